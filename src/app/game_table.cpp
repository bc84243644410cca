// The table of how well each game works.
#include <algorithm>
#include <cstdio>

#include "app/commands.h"
#include "app/game_files.h"
#include "app/game_names.h"
#include "base/version.h"

namespace vesk {
namespace {

constexpr const char* legend = R"(
This list is generated automatically and is not 100% accurate, particularly in
the Screen Flip column. Please report any errors that you find.

Here are the meanings of the columns:

Working
=======
  NO: Emulation is still in progress. Expect anything from major problems to a
    black screen.

Correct Colors
==============
    YES: The colors are identical to those of the real machine.
  CLOSE: The colors are nearly correct.
     NO: The colors are completely wrong.

  Note: Games whose color PROMs are not yet available show a NO GOOD DUMP KNOWN
  message at start-up, and still say YES here.

Sound
=====
  PARTIAL: The sound is incomplete or not entirely accurate.

  Note: Some machines make sound with analog circuitry, which is hard to emulate.

Screen Flip
===========
  Cocktail-table models turn the picture by 180 degrees for each player's turn,
  and some games have a Flip Screen DIP switch. In many cases this is not
  emulated yet.

Internal Name
=============
  The unique name to use on the command line.

  Note: A game's ROM set must be in the ROM path, either in a .zip file or in a
  subdirectory of this name. The former is suggested, because its files are then
  identified by their CRC.

)";

constexpr const char* frame =
    "+----------------------------------+-------+-------+-------+-------+----------+";

// Every status cell is seven characters wide, because the rows print them with a bare %s between
// the bars. A cell of another width would push the rest of its row out of the frame.
constexpr const char* yes = "  Yes  ";
constexpr const char* no = "   No  ";

// Protection that is not imitated counts as not working, just as in the driver line of the
// listinfo output.
bool works(const GameRecord& game) {
    return !(game.flags & (GAMEFLAG_NOT_WORKING | GAMEFLAG_PROTECTION));
}

const char* working_cell(const GameRecord& game) {
    if (works(game)) return yes;
    // The head is the name that a whole family shares: a clone's parent, or else the game itself.
    // A clone that fails is therefore marked "No(1)" if its parent or any sibling works, and a
    // parent if any of its clones does. The game itself is in the list too, but cannot match, as
    // it has already failed works().
    const std::string_view head = is_clone(game) ? game.parent_name : game.name;
    const bool variant_works = std::ranges::any_of(game_list(), [head](const GameRecord* other) {
        return works(*other) && (head == other->name || head == other->parent_name);
    });
    return variant_works ? " No(1) " : no;
}

const char* colors_cell(const GameRecord& game) {
    // Wrong colors outrank imperfect ones when a game has both flags.
    if (game.flags & GAMEFLAG_WRONG_COLORS) return no;
    return game.flags & GAMEFLAG_IMPERFECT_COLORS ? " Close " : yes;
}

const char* sound_cell(const GameRecord& game) {
    // Missing sound outranks everything else, so such a game shows no hint about samples.
    // Otherwise the two facts combine: imperfect sound with a sample list gives "Part(2)", and
    // samples alone give " Yes(2)".
    if (game.flags & GAMEFLAG_NO_SOUND) return no;
    const bool needs_samples = !sample_lists(game).empty();
    if (game.flags & GAMEFLAG_IMPERFECT_SOUND) return needs_samples ? "Part(2)" : "Partial";
    return needs_samples ? " Yes(2)" : yes;
}

}  // namespace

// Prints `shown` as it stands, so the caller must already have filtered it. `with_clones` only
// selects the note about variants and decides whether descriptions keep their bracketed part.
void print_game_table(GameSpan shown, bool with_clones) {
    std::printf("This is the complete list of games supported by VESK %s.\n", build_version);
    if (!with_clones) {
        std::puts(
            "Variants of the same game are not included, you can use the -listclones command\n"
            "to get a list of the alternate versions of a given game.");
    }
    // The raw string brings its own line breaks at both ends, and fputs adds no further one.
    std::fputs(legend, stdout);

    std::puts(frame);
    std::puts("|                                  |       |Correct|       |Screen | Internal |");
    std::puts("| Game Name                        |Working|Colors | Sound | Flip  |   Name   |");
    std::puts(frame);
    for (const GameRecord* game : shown) {
        // The description is padded and also cut to 33 characters, so a long title cannot break
        // the frame. The name is only padded.
        std::printf("| %-33.33s|%s|%s|%s|%s| %-8s |\n",
                    sorted_description(game->description, with_clones).c_str(), working_cell(*game),
                    colors_cell(*game), sound_cell(*game),
                    game->flags & GAMEFLAG_NO_COCKTAIL ? no : yes, game->name);
    }
    std::printf("%s\n\n", frame);
    std::puts("(1) There are variants of the game (usually bootlegs) that work correctly");
    std::puts("(2) Needs samples provided separately");
}

}  // namespace vesk

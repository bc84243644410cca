/*
 * Composes the texts of the start-up and information screens from the running game's record and
 * its machine description. Small helpers each return a finished piece, mostly with its own line
 * break, and the public functions join them in display order. Nothing is kept between calls, so a
 * text reflects the state of `Machine` at the time of the call, and `Machine` with its game must
 * be set up before any text about the game is asked for.
 */
#include "ui/info_text.h"

#include <algorithm>
#include <ranges>

#include "audio/sound_type.h"
#include "base/text.h"
#include "core/cpu_interface.h"
#include "core/machine.h"
#include "ui/ui_text.h"

namespace vesk {
namespace {

// Either flag keeps a game out of the list of working clones, and either one on the running game
// causes that list to be shown.
constexpr u32 unplayable = GAMEFLAG_NOT_WORKING | GAMEFLAG_PROTECTION;

struct Warning {
    u32 flag;
    UiString text;
};

// The warnings appear in the order of this table.
constexpr Warning blemishes[] = {
    {GAMEFLAG_IMPERFECT_COLORS, UI_STR_IMPERFECT_COLORS},
    {GAMEFLAG_WRONG_COLORS, UI_STR_WRONG_COLORS},
    {GAMEFLAG_IMPERFECT_VIDEO, UI_STR_IMPERFECT_VIDEO},
    {GAMEFLAG_IMPERFECT_SOUND, UI_STR_IMPERFECT_SOUND},
    {GAMEFLAG_NO_SOUND, UI_STR_NO_SOUND},
    {GAMEFLAG_NO_COCKTAIL, UI_STR_NO_COCKTAIL},
};

std::string line(UiString index) { return ui_string_lookup(index) + "\n"; }
std::string remark(UiString index) { return " (" + ui_string_lookup(index) + ")"; }

// Names the playable members of the game's family: the head and its direct clones. For a clone the
// head is its parent, so the parent and the sister clones are found. If there is no parent, or the
// parent is not a game itself, the game is its own head. The running game drops out through its
// flags, as this is called only when it is unplayable. With no names left the result is empty,
// without a title.
std::string working_clones(const GameRecord& game) {
    const GameRecord* head = game.parent();
    if (!head || head->flags & GAMEFLAG_NOT_A_GAME) head = &game;

    std::string names;
    for (const GameRecord* other : game_list()) {
        if (other->flags & unplayable) continue;
        if (other == head || other->parent() == head) names += string_printf("%s\n", other->name);
    }
    return names.empty() ? "" : "\n\n" + line(UI_STR_WORKING_CLONES) + "\n" + names;
}

// The fraction is padded with zeros to keep its place value: 3579545 gives " 3.579545 MHz" and
// 1000500 gives " 1.000500 MHz", while 999999 stays below the limit and gives " 999.999 kHz". The
// leading blank lets callers append the result directly to a name.
std::string frequency(int hertz) {
    constexpr int mega = 1000000;
    if (hertz >= mega) return string_printf(" %d.%06d MHz", hertz / mega, hertz % mega);
    return string_printf(" %d.%03d kHz", hertz / 1000, hertz % 1000);
}

std::string cpu_lines() {
    std::string text = ui_string_lookup(UI_STR_CPU) + ":\n";
    for (const CpuSlot& cpu : Machine->mdesc->used_cpus()) {
        text += cputype_name(cpu.cpu_type) + frequency(cpu.clock);
        if (cpu.cpu_type & CPU_FLAG_AUDIO) text += remark(UI_STR_SOUND_CPU);
        text += "\n";
    }
    return text;
}

std::string sound_lines() {
    std::string text = ui_string_lookup(UI_STR_SOUND);
    if (Machine->mdesc->sound_flags & SOUNDFLAG_STEREO) text += remark(UI_STR_STEREO);
    text += ":\n";
    for (const SoundSlot& sound : Machine->mdesc->used_sounds()) {
        const int count = sound_chip_count(sound);
        const auto chip_line = [&](int chip) {
            std::string chip_text = sound_type_name(sound);
            // A clock of 0 is left out, and the line then has the name alone.
            if (const int clock = sound_chip_clock(sound, chip)) chip_text += frequency(clock);
            return chip_text + "\n";
        };
        bool own_clocks = false;
        for (int chip = 1; chip < count; ++chip) {
            own_clocks |= sound_chip_clock(sound, chip) != sound_chip_clock(sound);
        }
        // Chips of one slot that run at clocks of their own are told apart, a line each.
        if (own_clocks) {
            for (int chip = 0; chip < count; ++chip) text += chip_line(chip);
            continue;
        }
        // Two chips at the same clock share one line that starts with "2x". A count of 0 gives the
        // line without a number.
        if (count) text += string_printf("%dx", count);
        text += chip_line(0);
    }
    return text;
}

std::string screen_lines() {
    if (Machine->mdesc->video_flags & VIDEO_VECTOR) return line(UI_STR_VECTOR_GAME);
    // Width and height are given as they stand in the visible area. A swapped orientation changes
    // just the letter, from H to V.
    return ui_string_lookup(UI_STR_SCREEN_RESOLUTION) + ":\n" +
           string_printf("%d x %d (%s) %f Hz\n", Machine->visible_area.width(),
                         Machine->visible_area.height(),
                         Machine->game->flags & ORIENT_SWAP_XY ? "V" : "H",
                         Machine->mdesc->frame_rate);
}

}  // namespace

std::string disclaimer_text() {
    constexpr std::string_view placeholder = "%s";
    std::string demand = line(UI_STR_NOT_ENTITLED);
    // The description is put in by hand, and the looked-up string is never used as a format. A
    // string without the placeholder is shown as it is, and a second placeholder would stay.
    if (const size_t at = demand.find(placeholder); at != demand.npos) {
        demand.replace(at, placeholder.size(), Machine->game->description);
    }
    return line(UI_STR_COPYRIGHT_WARNING) + "\n" + demand + "\n" +
           ui_string_lookup(UI_STR_OTHERWISE_TYPE_OK);
}

std::string warnings_text() {
    const GameRecord& game = *Machine->game;
    std::string text = line(UI_STR_KNOWN_PROBLEMS) + "\n";
    for (const Warning& warning : blemishes) {
        if (game.flags & warning.flag) text += line(warning.text);
    }
    // This assigns where the other lines append: for a game that does not work, the title and all
    // blemishes gathered so far are dropped. It must therefore come after the loop and before the
    // protection line, which is kept in both cases.
    if (game.flags & GAMEFLAG_NOT_WORKING) text = line(UI_STR_NOT_WORKING);
    if (game.flags & GAMEFLAG_PROTECTION) text += line(UI_STR_PROTECTION);
    if (game.flags & unplayable) text += working_clones(game);
    return text + "\n\n" + ui_string_lookup(UI_STR_TYPE_OK);
}

std::string game_info_text() {
    const GameRecord& game = *Machine->game;
    return string_printf("%s\n%s %s\n\n", game.description, game.year, game.manufacturer) +
           cpu_lines() + "\n" + sound_lines() + "\n" + screen_lines();
}

std::string choice_line(UiString choice) {
    return "\n\t" + ui_string_lookup(UI_STR_RIGHT_ARROW) + " " + ui_string_lookup(choice) + " " +
           ui_string_lookup(UI_STR_LEFT_ARROW);
}

// Works in place and swaps one character for another, so the length and all positions stay valid.
// A line break already in the text starts the count anew. A word longer than `width` has no blank
// on its line to break at, so it runs on until the next blank.
std::string wrap_text(std::string text, int width) {
    int line_start = 0;
    int last_blank = -1;
    for (int at = 0; at < int(text.size()); ++at) {
        // Noted before the test below, so that a blank just past the limit can become the break:
        // "abc def" with width 3 breaks at position 3 and leaves "abc" whole.
        if (text[at] == ' ') last_blank = at;
        if (text[at] == '\n') {
            line_start = at + 1;
        } else if (at - line_start >= width && last_blank >= line_start) {
            text[last_blank] = '\n';
            line_start = last_blank + 1;
        }
    }
    return text;
}

}  // namespace vesk

// The listings of games, and of what their records and machines say.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "app/commands.h"
#include "app/game_files.h"
#include "app/game_names.h"
#include "app/listinfo.h"
#include "audio/sound_type.h"
#include "base/text.h"
#include "core/cpu_interface.h"
#include "platform/osd_file.h"

namespace vesk {
namespace {

using Games = std::vector<const GameRecord*>;

// `text` selects the field that the pattern is held against, the name unless told otherwise.
// Clones are dropped first if the listing excludes them, so a pattern that names a clone exactly
// finds nothing then. The order of the games is kept.
Games filtered(const Listing& listing, const char* GameRecord::*text = &GameRecord::name) {
    Games shown;
    for (const GameRecord* game : listing.games) {
        if (!listing.with_clones && is_clone(*game)) continue;
        if (wildcard_matches(listing.pattern, game->*text)) shown.push_back(game);
    }
    return shown;
}

// Replaces the user's pattern and clone setting, so the listings built on this cover every parent,
// whatever was typed.
Games parents_of(const Listing& listing) { return filtered({listing.games, "*", false}); }

// --- Games ---------------------------------------------------------------------------------------

void list_short(const Listing& listing) {
    constexpr size_t names_per_line = 8;
    std::puts("\nVESK currently supports the following games:\n");
    size_t count = 0;
    for (const GameRecord* game : filtered(listing))
        std::printf("%-8s%s", game->name, ++count % names_per_line ? "  " : "\n");
    // Ends a line that is only partly filled and then leaves a blank one. After a multiple of
    // eight names the line is already ended, so only the blank one is needed: 10 names take the
    // first case, 16 the second.
    std::puts(count % names_per_line ? "\n" : "");
    // Leaves the line open for the total that follows. The first figure appears only if something
    // was filtered out.
    if (count != listing.games.size()) std::printf("Total ROM sets displayed: %4zu - ", count);
    std::printf("Total ROM sets supported: %4zu\n", listing.games.size());
}

void list_full(const Listing& listing) {
    std::puts("Name:     Description:");
    for (const GameRecord* game : filtered(listing)) {
        std::printf("%-10s\"%s\"\n", game->name,
                    sorted_description(game->description, listing.with_clones).c_str());
    }
}

void list_games(const Listing& listing) {
    // The pattern applies to the description here, not to the name as in the other listings, and
    // only its first eight characters are looked at.
    for (const GameRecord* game : filtered(listing, &GameRecord::description)) {
        std::printf("%-5s%-36s %s\n", game->year, game->manufacturer,
                    sorted_description(game->description, listing.with_clones).c_str());
    }
}

void list_clones(const Listing& listing) {
    std::puts("Name:    Clone of:");
    for (const GameRecord* game : listing.games) {
        // Matching the parent's name as well lets the name of an original list all of its clones.
        // That is why this goes through the games itself instead of calling filtered(), which
        // tests a single field and may drop the clones.
        const bool matches = wildcard_matches(listing.pattern, game->name) ||
                             wildcard_matches(listing.pattern, game->parent_name);
        if (matches && is_clone(*game)) std::printf("%-8s %-8s\n", game->name, game->parent_name);
    }
}

void list_source_files(const Listing& listing) {
    // Clones are always included, whatever the listing says.
    for (const GameRecord* game : filtered({listing.games, listing.pattern, true}))
        std::printf("%-8s %s\n", game->name, std::string(game->source_file()).c_str());
}

// --- ROMs and samples ----------------------------------------------------------------------------

int list_one_game(const std::string& name, void (*print)(const GameRecord&)) {
    // The name has to be complete, as wildcards have no meaning here; only upper and lower case
    // are ignored.
    const GameRecord* const game = find_game_ignoring_case(name);
    if (!game) {
        std::printf("Game \"%s\" not supported!\n", name.c_str());
        // Turns into the exit status of the program's listing, which succeeds in all other cases.
        return EXIT_FAILURE;
    }
    print(*game);
    return EXIT_SUCCESS;
}

void print_roms(const GameRecord& game) { print_rom_list(game.rom_list, game.name); }

void print_samples(const GameRecord& game) {
    // The shared set, if there is one, comes before its names and is marked by a '*'. An empty
    // name prints as a blank line, and repeated names are all shown, unlike in the listinfo
    // output.
    for (const SampleList& list : sample_lists(game)) {
        if (list.shared_set) std::printf("*%s\n", list.shared_set);
        for (const char* name : list.names) std::puts(name);
    }
}

void list_sample_directories(const Listing& listing) {
    std::puts("Name:     Samples dir:");
    // A game has one line per sample list, so it can appear more than once. Without a shared set,
    // its own name stands for the directory.
    for (const GameRecord* game : filtered(listing)) {
        for (const SampleList& list : sample_lists(*game))
            std::printf("%-10s%s\n", game->name, list.shared_set ? list.shared_set : game->name);
    }
}

void list_crcs(const Listing& listing) {
    // Covers all games, clones too, and pays no attention to the pattern.
    for (const GameRecord* game : listing.games) {
        for (const RomFile& file : rom_files(*game)) {
            // An unrecorded checksum leaves its eight columns blank, so that the names stay
            // aligned.
            const bool recorded = file.entry->checksum != Checksum::unrecorded;
            const std::string crc = recorded ? string_printf("%08x", file.entry->crc) : "";
            std::printf("%8s %-12s %s\n", crc.c_str(), file.entry->name, game->description);
        }
    }
}

void list_rom_sizes(const Listing& listing) {
    for (const GameRecord* game : parents_of(listing)) {
        u32 total = 0;
        // Adds up the lengths of all files, including those without a checksum.
        for (const RomFile& file : rom_files(*game)) total += file.length;
        std::printf("%-8s\t%-5s\t%u\n", game->name, game->year, total);
    }
}

// --- Machines ------------------------------------------------------------------------------------

void print_details_header() {
    // The column widths have to agree with the formats in list_details: nine characters for each
    // CPU and twelve for each sound slot, counting the blank after them.
    std::printf(" romname driver     ");
    for (int cpu = 1; cpu <= MAX_CPUS; ++cpu) std::printf("cpu %d    ", cpu);
    for (int sound = 1; sound <= MAX_SOUNDS; ++sound) std::printf("sound %d     ", sound);
    std::printf("name\n-------- ---------- ");
    for (int cpu = 1; cpu <= MAX_CPUS; ++cpu) std::printf("-------- ");
    for (int sound = 1; sound <= MAX_SOUNDS; ++sound) std::printf("----------- ");
    std::puts("--------------------------");
}

void list_details(const Listing& listing) {
    print_details_header();
    for (const GameRecord* game : filtered(listing)) {
        const MachineDescription md = build_machine_description(game->construct_fn);
        const std::string source(osd_basename(game->source_file()));
        std::printf("%-8s %-10s ", game->name, source.c_str());
        // Goes through all slots, not just those in use, because each needs its cell to keep the
        // later columns in place.
        for (const CpuSlot& cpu : md.cpus) {
            // Brackets mark a CPU that serves the sound. They take two characters from the name's
            // field, so both formats fill nine.
            std::printf(cpu.cpu_type & CPU_FLAG_AUDIO ? "[%-6s] " : "%-8s ",
                        cputype_name(cpu.cpu_type).c_str());
        }
        for (const SoundSlot& sound : md.sounds) {
            // With a count of one digit, "2x" and a field of nine are as wide as the plain field
            // of eleven.
            if (const int count = sound_chip_count(sound))
                std::printf("%dx%-9s ", count, sound_type_name(sound));
            else
                std::printf("%-11s ", sound_type_name(sound));
        }
        std::puts(game->description);
    }
}

// Games whose picture really is as tall as wide, or taller, on a horizontal monitor.
// clang-format off
constexpr std::string_view tall_on_purpose[] = {
    "crater", "mpatrol", "troangel", "travrusa", "kungfum", "battroad", "vigilant", "sonson",
    "brkthru", "darwin", "exprraid", "sidetrac", "targ", "spectar", "venture", "mtrap", "pepper2",
    "hardhat", "fax", "circus", "robotbwl", "crash", "ripcord", "starfire", "fireone", "renegade",
    "battlane", "megatack", "killcom", "challeng", "kaos", "formatz", "bankp", "liberatr", "toki",
    "stactics", "sprint1", "sprint2", "nitedrvr", "punchout", "spnchout", "armwrest", "route16",
    "stratvox", "irobot", "leprechn", "starcrus", "astrof", "tomahawk",
};
// clang-format on

void list_wrong_orientations(const Listing& listing) {
    for (const GameRecord* game : parents_of(listing)) {
        const MachineDescription md = build_machine_description(game->construct_fn);
        const Rectangle& area = md.initial_visible_area;
        // The area is that of the unrotated picture, which should be wider than tall even in a
        // vertical game. An area of 224 by 256 is therefore reported, and so is a square one.
        // Vector games have no pixels to judge by.
        if (md.video_flags & VIDEO_VECTOR || area.height() < area.width()) continue;
        // Adding a name to the table above is what silences the report for a game that has been
        // checked.
        if (std::ranges::count(tall_on_purpose, game->name)) continue;
        std::printf("%s %dx%d\n", game->name, area.width(), area.height());
    }
}

// A monitor cannot draw so many lines so often.
void list_wrong_frame_rates(const Listing& listing) {
    for (const GameRecord* game : parents_of(listing)) {
        const MachineDescription md = build_machine_description(game->construct_fn);
        const Rectangle& area = md.initial_visible_area;
        // Exactly 57 frames per second still passes.
        if (md.video_flags & VIDEO_VECTOR || md.frame_rate <= 57) continue;
        // Both limits belong to the reported range. At 60 frames per second, 240 lines pass and
        // 256 are reported, while pictures of more than 256 lines are not considered.
        if (area.height() < 245 || area.height() > 256) continue;
        std::printf("%s %dx%d %fHz\n", game->name, area.width(), area.height(), md.frame_rate);
    }
}

void list_palette_sizes(const Listing& listing) {
    for (const GameRecord* game : parents_of(listing)) {
        // Only the number of colors is wanted, but the whole machine has to be built to learn it.
        std::printf("%-8s\t%-5s\t%d\n", game->name, game->year,
                    build_machine_description(game->construct_fn).total_colors);
    }
}

// How many games of each year have each type as their main CPU.
void list_cpus_by_year(const Listing& listing) {
    // Starts after CPU_DUMMY, and so does the part of `counts` printed below; the two must change
    // together, or the figures move under the wrong heading. The leading tab leaves room for the
    // column of years.
    for (u32 type = CPU_DUMMY + 1; type < CPU_TYPE_COUNT; ++type)
        std::printf("\t%s", cputype_name(type).c_str());
    std::puts("");

    const Games parents = parents_of(listing);
    for (int year = 1980; year <= 1995; ++year) {
        // Begins at zero for each year. The main CPU's type is the index, so it has to be below
        // CPU_TYPE_COUNT. Games whose type is CPU_DUMMY are counted but not printed.
        std::array<int, CPU_TYPE_COUNT> counts{};
        for (const GameRecord* game : parents) {
            // Text such as "198?" is read as 198 and so falls in no year of the table. Testing the
            // year first also avoids building machines that are not needed.
            if (std::atoi(game->year) == year)
                ++counts[build_machine_description(game->construct_fn).cpus[0].type()];
        }
        std::printf("%d", year);
        for (const int count : std::span(counts).subspan(CPU_DUMMY + 1)) std::printf("\t%d", count);
        std::puts("");
    }
}

}  // namespace

// Only the two listings of a single game can fail, so they return their own status; the rest break
// out to the common success.
int run_listing(ListCommand command, const Listing& listing) {
    switch (command) {
    case LIST_NOTHING: break;
    case LIST_SHORT: list_short(listing); break;
    // Takes all games, as neither the pattern nor the clone setting applies to this output.
    case LIST_INFO: listinfo_write_all(stdout, listing.games); break;
    case LIST_FULL: list_full(listing); break;
    case LIST_SAMPLE_DIRECTORIES: list_sample_directories(listing); break;
    case LIST_ROMS: return list_one_game(listing.pattern, print_roms);
    case LIST_SAMPLES: return list_one_game(listing.pattern, print_samples);
    case LIST_DETAILS: list_details(listing); break;
    // The filtered vector is a temporary that lives until the call returns, which is long enough
    // for the table to read from it.
    case LIST_GAME_TABLE: print_game_table(filtered(listing), listing.with_clones); break;
    case LIST_GAMES: list_games(listing); break;
    case LIST_CLONES: list_clones(listing); break;
    case LIST_WRONG_ORIENTATION: list_wrong_orientations(listing); break;
    case LIST_WRONG_FPS: list_wrong_frame_rates(listing); break;
    case LIST_CRC: list_crcs(listing); break;
    case LIST_DUPLICATE_CRC: list_duplicate_crcs(listing.games); break;
    case LIST_WRONG_MERGE: list_wrong_merges(listing.games); break;
    case LIST_ROM_SIZE: list_rom_sizes(listing); break;
    case LIST_PALETTE_SIZE: list_palette_sizes(listing); break;
    case LIST_CPU: list_cpus_by_year(listing); break;
    case LIST_SOURCE_FILE: list_source_files(listing); break;
    }
    return EXIT_SUCCESS;
}

}  // namespace vesk

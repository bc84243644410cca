// Every option of Vesk. Those that a run needs go to `run_options`, the rest are here.
#pragma once

#include <span>

#include "app/option_parser.h"

namespace vesk {

enum ListCommand : int {
    LIST_NOTHING,
    LIST_SHORT,
    LIST_INFO,
    LIST_FULL,
    LIST_SAMPLE_DIRECTORIES,
    LIST_ROMS,
    LIST_SAMPLES,
    LIST_DETAILS,
    LIST_GAME_TABLE,
    LIST_GAMES,
    LIST_CLONES,
    LIST_WRONG_ORIENTATION,
    LIST_WRONG_FPS,
    LIST_CRC,
    LIST_DUPLICATE_CRC,
    LIST_WRONG_MERGE,
    LIST_ROM_SIZE,
    LIST_PALETTE_SIZE,
    LIST_CPU,
    LIST_SOURCE_FILE,
};

inline constexpr int VERIFY_ROMS = 1;
inline constexpr int VERIFY_SAMPLES = 2;
inline constexpr int VERIFY_EVERY_SET = 4;  // the good sets are named too
inline constexpr int VERIFY_TERSE = 8;      // no line for each file

enum IdentCommand : int { IDENT_NOTHING, IDENT_EACH_FILE, IDENT_SUMMARY };
enum SortCommand : int { SORT_NOTHING, SORT_BY_DESCRIPTION, SORT_BY_NAME };

struct FrontendOptions {
    int show_help = false;
    int list_command = LIST_NOTHING;
    int verify_command = 0;
    int ident_command = IDENT_NOTHING;
    int sort_command = SORT_NOTHING;
    bool list_clones = true;

    int createconfig = false;
    int showconfig = false;
    int showusage = false;
    bool readconfig = true;

    OptionalText playback;
    OptionalText record;
    bool log = false;
    bool sound = true;

    // As they were typed. `run_options` holds what they mean.
    std::string resolution = "auto";
    std::string debug_resolution = "auto";
    std::string screen_aspect = "4:3";
    float beam = 1;
    float flicker = 0;
};

extern FrontendOptions frontend_options;

// In the order of the usage listing and of a written option file.
std::span<const OptionRecord> option_table();

}  // namespace vesk

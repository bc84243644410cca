/*
 * Binds each option name to a variable in run_options or frontend_options, and supplies the
 * callbacks that check or convert what was stored. Most rows point straight at the variable that
 * matters. Where the typed form differs from the form a run needs, the row stores the typed one in
 * frontend_options and its callback derives the other into run_options. Callbacks run after the
 * parser has stored a value, and returning false makes it restore the old one. They do not run for
 * defaults, so the initial values of both structs have to agree by themselves.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>

#include "core/run_options.h"
#include "platform/effects.h"

namespace vesk {

// The table holds addresses of these members, so values are read and written in place and this
// object must keep static storage.
FrontendOptions frontend_options;

namespace {

// Short names for the table below. Both refer to objects with static storage, which makes the
// addresses of their members constants and allows the table to be constexpr.
constexpr RunOptions& run = run_options;
constexpr FrontendOptions& front = frontend_options;

// Inclusive, and applied to width and height alike.
constexpr int largest_screen_side = 8192;

// Returns false in every case, so a callback can report and refuse in a single expression.
bool refuse(const char* what, const char* argument) {
    std::fprintf(stderr, "error: invalid value for %s: %s\n", what, argument);
    return false;
}

// Such as "640x480" or "4:3". Empty unless the text is nothing but numbers and separators.
std::vector<int> read_numbers(std::string_view text, char separator) {
    std::vector<int> numbers;
    const char* const end = text.data() + text.size();
    for (const char* next = text.data();; ++next) {
        // Appends a zero and lets from_chars overwrite it. Unlike strtol it accepts neither
        // leading blanks nor a plus sign, but it does accept a minus, so callers have to check the
        // sign.
        const auto result = std::from_chars(next, end, numbers.emplace_back());
        next = result.ptr;
        // Empty text, a trailing separator as in "640x", and a number too large for an int all end
        // here through the error code. The end is tested before the character is read, since a
        // string_view need not be terminated.
        if (result.ec != std::errc() || (next != end && *next != separator)) return {};
        // Only reached after a whole number. In "640x480" the first round stops at the x, the
        // loop's increment steps over it, and the second round ends here with 640 and 480.
        if (next == end) return numbers;
    }
}

// "auto", or a width and a height with an optional depth.
std::optional<Resolution> read_resolution(std::string_view text) {
    // A default Resolution goes to the callers, which do not treat this case separately.
    if (text == "auto") return Resolution{};
    const std::vector<int> numbers = read_numbers(text, 'x');
    if (numbers.size() != 2 && numbers.size() != 3) return std::nullopt;

    // A depth that was left out becomes 0, which the check below lets through.
    const Resolution size{numbers[0], numbers[1], numbers.size() == 3 ? numbers[2] : 0};
    // minmax returns references, which is fine here because size is a named local that outlives
    // them. Testing the shorter side for a minus and the longer for the limit covers both sides,
    // and 0 is allowed.
    const auto [shorter, longer] = std::minmax(size.width, size.height);
    if (shorter < 0 || longer > largest_screen_side) return std::nullopt;
    if (size.depth != 0 && size.depth != 16 && size.depth != 24 && size.depth != 32)
        return std::nullopt;
    return size;
}

bool parse_resolution_option(const char* argument) {
    const auto size = read_resolution(argument);
    // Leaves before anything in run changes. The parser restores only the typed text, so a partial
    // update here would stay behind.
    if (!size) return refuse("resolution", argument);
    run.resolution = *size;
    // Vector games get the same size, so this option sets three fields that must stay in step.
    run.vector_width = size->width;
    run.vector_height = size->height;
    return true;
}

bool parse_debug_resolution_option(const char* argument) {
    const auto size = read_resolution(argument);
    if (!size) return refuse("debugres", argument);
    // A fresh object supplies the fallback, not the current values: a later "auto" on the command
    // line thus does not inherit a size that an earlier option had set.
    const RunOptions defaults;
    // Each side falls back on its own, so "800x0" sets the width to 800 and the height to its
    // default.
    run.debug_width = size->width ? size->width : defaults.debug_width;
    run.debug_height = size->height ? size->height : defaults.debug_height;
    return true;
}

bool parse_effect_option(const char* argument) {
    // The lookup serves only as a test. The parser has already stored the name in run.effect.
    return find_effect(argument) || refuse("effect", argument);
}

bool parse_aspect_option(const char* argument) {
    const std::vector<int> sides = read_numbers(argument, ':');
    // Excluding 0 and negative sides keeps the division below defined and its result positive.
    // "4:3:2" fails on the count.
    if (sides.size() != 2 || sides[0] <= 0 || sides[1] <= 0)
        return refuse("aspect ratio", argument);
    // Converted before dividing, as integers would turn 4:3 into 1 instead of about 1.333.
    run.screen_aspect = float(sides[0]) / float(sides[1]);
    return true;
}

bool check_bpp(const char* argument) {
    constexpr int depths[] = {0, 8, 15, 16, 32};
    // Looks at the stored number, not at the text, which is needed only for the message. A depth
    // written as "0x10" therefore passes as 16.
    return std::ranges::count(depths, run.bpp) != 0 || refuse("bpp", argument);
}

bool apply_beam(const char*) {
    // A beam of 1 becomes 65536 and one of 1.5 becomes 98304. The row's range of 1 to 16 was
    // checked before, so the product is at most 1048576 and fits an int.
    run.beam_width = int(front.beam * 0x10000);
    return true;
}

// From a percentage to a level of 0 to 255.
bool apply_flicker(const char*) {
    // The inner conversion drops the fraction: 50 percent is 127.5 and becomes 127, while 100
    // percent gives 255. The row's range keeps the percentage between 0 and 100.
    run.vector_flicker = float(int(front.flicker * 255.0 / 100));
    return true;
}

// SetInt points to an int, which is why the flags set this way are declared as int and not as
// bool.
constexpr SetInt turns_on(int& flag) { return {&flag, true}; }
// All listing commands share one variable, so of several on a command line the last one counts.
constexpr SetInt lists(ListCommand what) { return {&front.list_command, what}; }
// Takes an int because the bits are combined: verifysets stores 1 + 4 + 8 = 13. A second such
// option replaces the bits of the first and does not add to them.
constexpr SetInt verifies(int what) { return {&front.verify_command, what}; }
constexpr SetInt identifies(IdentCommand how) { return {&front.ident_command, how}; }
// Like the listing commands, the two orders exclude each other by sharing a variable.
constexpr SetInt sorts(SortCommand how) { return {&front.sort_command, how}; }

// clang-format off
constexpr OptionRecord options[] = {
    option_section("Frontend Related"),
    {"help", "h", turns_on(front.show_help), "show help message"},
    {"?", {}, turns_on(front.show_help), "show help message"},
    {"list", "ls", lists(LIST_SHORT),
     "List supported games matching gamename, or all, gamename may contain * and ? wildcards"},
    {"listfull", "ll", lists(LIST_FULL), "short name, full name"},
    {"listgames", {}, lists(LIST_GAMES), "year, manufacturer and full name"},
    {"listdetails", {}, lists(LIST_DETAILS), "detailed info"},
    {"gamelist", {}, lists(LIST_GAME_TABLE), "output gamelist.txt main body"},
    {"listsourcefile", {}, lists(LIST_SOURCE_FILE), "driver sourcefile"},
    {"listinfo", "li", lists(LIST_INFO), "all available info on driver"},
    {"listclones", "lc", lists(LIST_CLONES), "show clones"},
    {"listsamdir", {}, lists(LIST_SAMPLE_DIRECTORIES), "shared sample directory"},
    {"listcrc", {}, lists(LIST_CRC), "checksums"},
    {"listdupcrc", {}, lists(LIST_DUPLICATE_CRC), "duplicate crc's"},
    {"listwrongmerge", "lwm", lists(LIST_WRONG_MERGE), "wrong merge attempts"},
    {"listromsize", "lrs", lists(LIST_ROM_SIZE), "rom size"},
    {"listpalettesize", "lps", lists(LIST_PALETTE_SIZE), "palette size"},
    {"listcpu", {}, lists(LIST_CPU), "cpu's used"},
    {"wrongorientation", {}, lists(LIST_WRONG_ORIENTATION), "wrong orientation"},
    {"wrongfps", {}, lists(LIST_WRONG_FPS), "wrong fps"},
    {"clones", {}, &front.list_clones, "enable/disable clones"},
    {"listroms", {}, lists(LIST_ROMS)},
    {"listsamples", {}, lists(LIST_SAMPLES)},
    {"verifyroms", {}, verifies(VERIFY_ROMS)},
    {"verifysets", {}, verifies(VERIFY_ROMS | VERIFY_EVERY_SET | VERIFY_TERSE)},
    {"vset", {}, verifies(VERIFY_ROMS | VERIFY_EVERY_SET)},
    {"verifysamples", {}, verifies(VERIFY_SAMPLES | VERIFY_EVERY_SET)},
    {"vsam", {}, lists(LIST_SAMPLES)},
    {"romident", {}, identifies(IDENT_EACH_FILE)},
    {"isknown", {}, identifies(IDENT_SUMMARY)},
    {"sortname", {}, sorts(SORT_BY_DESCRIPTION), "sort by descriptive name"},
    {"sortdriver", {}, sorts(SORT_BY_NAME), "sort by driver"},

    option_section("Windows path and directory options"),
    {"rompath", "rp", &run.rompath, "path to romsets"},
    {"samplepath", "sp", &run.samplepath, "path to samplesets"},
    {"cfg_directory", {}, &run.cfg_directory, "directory to save configurations"},
    {"nvram_directory", {}, &run.nvram_directory, "directory to save nvram contents"},
    {"memcard_directory", {}, &run.memcard_directory, "directory to save memory card contents"},
    {"input_directory", {}, &run.input_directory, "directory to save input device logs"},
    {"hiscore_directory", {}, &run.hiscore_directory, "directory to save hiscores"},
    {"state_directory", {}, &run.state_directory, "directory to save states"},
    {"artwork_directory", {}, &run.artwork_directory, "directory for Artwork (Overlays etc.)"},
    {"snapshot_directory", {}, &run.snapshot_directory, "directory for screenshots (.png format)"},
    {"diff_directory", {}, &run.diff_directory, "directory for hard drive image difference files"},
    {"cheat_file", {}, &run.cheat_file, "cheat filename"},
    {"history_file", {}, &run.history_file},
    {"veskinfo_file", {}, &run.veskinfo_file},

    option_section("Windows video options"),
    {"autoframeskip", "afs", &run.autoframeskip, "skip frames to speed up emulation"},
    {"frameskip", "fs", &run.frameskip,
     "set frameskip explicitly (autoframeskip needs to be off)", {0, 12}},
    {"waitvsync", {}, &run.waitvsync, "wait for vertical sync (reduces tearing)"},
    {"triplebuffer", "tb", &run.triplebuffer, "triple buffering (only if fullscreen)"},
    {"window", "w", &run.window, "run in a window/run on full screen"},
    {"ddraw", "dd", &run.ddraw, "use DirectDraw for rendering"},
    {"hwstretch", "hws", &run.hwstretch, "stretch video using the hardware"},
    {"resolution", "r", &front.resolution, "set resolution", {}, parse_resolution_option},
    {"refresh", {}, &run.refresh, "set specific monitor refresh rate"},
    {"scanlines", "sl", &run.scanlines, "emulate win_old_scanlines"},
    {"switchres", {}, &run.switchres, "switch resolutions to best fit"},
    {"switchbpp", {}, &run.switchbpp, "switch color depths to best fit"},
    {"maximize", "max", &run.maximize, "start out maximized"},
    {"keepaspect", "ka", &run.keepaspect, "enforce aspect ratio"},
    {"matchrefresh", {}, &run.matchrefresh, "attempt to match the game's refresh rate"},
    {"syncrefresh", {}, &run.syncrefresh, "syncronize only to the monitor refresh"},
    {"dirty", {}, &run.dirty, "enable dirty video optimization"},
    {"throttle", {}, &run.throttle, "throttle speed to the game's framerate"},
    {"full_screen_brightness", "fsb", &run.full_screen_brightness,
     "sets the brightness in full screen mode", {0, 4}},
    {"frames_to_run", "ftr", &run.frames_to_run,
     "sets the number of frames to run within the game", {0, float(INT_MAX)}},
    {"effect", {}, &run.effect, "specify the blitting effect", {}, parse_effect_option},
    {"screen_aspect", {}, &front.screen_aspect,
     "specify an alternate monitor aspect ratio", {}, parse_aspect_option},
    {"sleep", {}, &run.sleep, "allow VESK to give back time to the system when it's not needed"},

    option_section("Input device options"),
    {"hotrod", {}, &run.hotrod, "preconfigure for hotrod"},
    {"hotrodse", {}, &run.hotrodse, "preconfigure for hotrod se"},
    {"mouse", {}, &run.mouse, "enable mouse input"},
    {"joystick", "joy", &run.joystick, "enable joystick input"},
    {"steadykey", "steady", &run.steadykey, "enable steadykey support"},

    option_section("Vesk CORE video options"),
    {"bpp", {}, &run.bpp, "specify the colordepth the core should render in bits per pixel (bpp), "
     "one of: auto(0), 8, 16, 32", {}, check_bpp},
    {"norotate", {}, &run.norotate, "do not apply rotation"},
    {"ror", {}, &run.ror, "rotate screen clockwise"},
    {"rol", {}, &run.rol, "rotate screen anti-clockwise"},
    {"flipx", {}, &run.flipx, "flip screen upside-down"},
    {"flipy", {}, &run.flipy, "flip screen left-right"},
    {"debug_resolution", "dr", &front.debug_resolution,
     "set resolution for debugger window", {}, parse_debug_resolution_option},
    {"gamma", {}, &run.gamma, "gamma correction", {0.5, 2}},

    option_section("Vesk CORE vector game options"),
    {"antialias", "aa", &run.antialias, "draw antialiased vectors"},
    {"translucency", "tl", &run.translucency, "draw translucent vectors"},
    {"beam", {}, &front.beam, "set beam width in vector games", {1, 16}, apply_beam},
    {"flicker", {}, &front.flicker, "set flickering in vector games", {0, 100}, apply_flicker},

    option_section("Vesk CORE sound options"),
    {"samplerate", "sr", &run.samplerate, "set samplerate", {5000, 50000}},
    {"samples", {}, &run.samples, "use samples"},
    {"resamplefilter", {}, &run.resamplefilter, "resample if samplerate does not match"},
    {"sound", {}, &front.sound, "enable/disable sound and sound CPUs"},
    {"volume", "vol", &run.volume, "volume (range [-32,0])", {-32, 0}},

    option_section("Vesk CORE misc options"),
    {"artwork", "art", &run.artwork, "use additional game artwork"},
    {"cheat", "c", &run.cheat, "enable/disable cheat subsystem"},
    {"debug", "d", &run.debug, "enable/disable debugger (only if available)"},
    {"playback", "pb", &front.playback, "playback an input file"},
    {"record", "rec", &front.record, "record an input file"},
    {"log", {}, &front.log, "generate error.log"},

    option_section("Configuration options"),
    {"createconfig", "cc", turns_on(front.createconfig), "create the default configuration file"},
    {"showconfig", "sc", turns_on(front.showconfig), "display running parameters in rc style"},
    {"showusage", "su", turns_on(front.showusage), "show this help"},
    {"readconfig", "rc", &front.readconfig, "enable/disable loading of configfiles"},
    {"verbose", "v", &run.verbose, "display additional diagnostic information"},
};
// clang-format on

}  // namespace

// The array has static storage, so the span and pointers to its rows stay valid throughout the
// run. When adding a row, keep both its names distinct from existing ones, as the parser takes the
// first match, and put it below the section title it should be listed under. A new bool also
// claims its name with "no" in front, unless another row has that very name, as norotate does.
std::span<const OptionRecord> option_table() { return options; }

}  // namespace vesk

// Everything that the command line and the option files decide about a run. The front end fills
// it in; `run_options = {}` brings back the defaults.
#pragma once

#include <optional>
#include <string>

#include "host/process.h"

namespace vesk {

class OsdFile;

// 0 leaves the choice to Vesk.
struct Resolution {
    int width = 0;
    int height = 0;
    int depth = 0;
};

struct RunOptions {
    // The front end owns these. Both recordings stand just after their header.
    OsdFile* record_file = nullptr;
    OsdFile* playback_file = nullptr;
    OsdFile* language_file = nullptr;

    // The wall clock as the run began, for a board's calendar. A recording keeps it, so that its
    // playback starts from the same date; unset, the host is asked.
    std::optional<HostDateTime> start_time;

    // Files. The two search paths separate their directories with ';'.
    std::string game_directory;  // from the game's argument; searched before `rompath`
    std::string rompath = "roms";
    std::string samplepath = "samples";
    std::string cfg_directory = "cfg";
    std::string nvram_directory = "nvram";
    std::string memcard_directory = "memcard";
    std::string input_directory = "inp";
    std::string hiscore_directory = "hi";
    std::string state_directory = "sta";
    std::string artwork_directory = "artwork";
    std::string snapshot_directory = "snap";
    std::string diff_directory = "diff";
    std::string cheat_file = "cheat.dat";
    std::string history_file = "history.dat";
    std::string veskinfo_file = "veskinfo.dat";

    // Pacing
    bool autoframeskip = true;
    int frameskip = 0;  // 0 to 12
    bool throttle = true;
    bool sleep = true;
    int frames_to_run = 0;  // 0 for no limit

    // The display
    bool window = false;
    bool ddraw = true;
    bool hwstretch = true;
    bool waitvsync = false;
    bool triplebuffer = false;
    Resolution resolution;
    int refresh = 0;
    bool scanlines = false;
    bool switchres = true;
    bool switchbpp = true;
    bool maximize = true;
    bool keepaspect = true;
    bool matchrefresh = false;
    bool syncrefresh = false;
    bool dirty = true;
    float full_screen_brightness = 0;  // 0 leaves it alone
    std::string effect = "none";       // a name from the effect table
    float screen_aspect = 4.0f / 3.0f;
    float gamma = 1;

    // Input devices
    bool hotrod = false;
    bool hotrodse = false;
    bool mouse = false;
    bool joystick = false;
    bool steadykey = false;

    // The machine's screen
    int bpp = 0;  // 0, 8, 15, 16 or 32
    bool norotate = false;
    bool ror = false;
    bool rol = false;
    bool flipx = false;
    bool flipy = false;
    bool artwork = true;
    int debug_width = 640;
    int debug_height = 480;

    // Vector games
    int vector_width = 0;  // 0 for 640 x 480
    int vector_height = 0;
    bool antialias = true;
    bool translucency = true;
    int beam_width = 0x10000;  // 16.16 fixed point
    float vector_flicker = 0;  // 0 to 255

    // Sound
    int samplerate = 44100;  // 0 while sound is off
    bool samples = true;
    bool resamplefilter = true;
    bool opl_emulation = true;
    int volume = 0;  // in decibels, -32 to 0

    bool cheat = false;
    bool debug = false;
    bool verbose = false;
    char savegame = 0;  // the state slot to load at the start, if any
};

extern RunOptions run_options;

inline HostDateTime run_start_time() { return run_options.start_time.value_or(host_local_time()); }

}  // namespace vesk

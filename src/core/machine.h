// The running machine. There is one at a time, on one thread.
#pragma once

#include <array>
#include <span>

#include "base/rectangle.h"
#include "core/game_record.h"
#include "core/machine_description.h"
#include "core/regions.h"

namespace vesk {

struct Bitmap;
struct GameSamples;
struct GraphicsElement;
struct InputPort;

struct UiArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A directory of what the run's services own: nothing here owns what it points at.
struct MachineRecord {
    const GameRecord* game = nullptr;
    const MachineDescription* mdesc = nullptr;
    std::array<MemoryRegion, MAX_REGIONS> regions;

    std::array<GraphicsElement*, MAX_GFX_SETS> gfx{};  // drivers may fill free slots
    Bitmap* screen_bitmap = nullptr;
    int screen_depth = 0;
    u32 orientation = 0;
    Rectangle visible_area;           // as the game sees it
    Rectangle physical_visible_area;  // in the rotated bitmap

    std::span<u32> pens;               // the pen of each colour
    std::span<u16> lookup_colortable;  // the game's colour table
    std::span<u32> colortable_pens;    // the same, as pens

    int audio_sample_rate = 0;  // 0 while sound is off
    GameSamples* loaded_samples = nullptr;

    // Both lists end in an IPT_END entry.
    InputPort* input_ports = nullptr;
    InputPort* input_ports_default = nullptr;

    GraphicsElement* ui_font = nullptr;
    int ui_font_width = 0;
    int ui_font_height = 0;
    UiArea ui_area;  // in the bitmap
    u32 ui_orientation = 0;

    Bitmap* debugger_bitmap = nullptr;
    GraphicsElement* debugger_font = nullptr;

    const char* start_failure = nullptr;  // the line that ends a start the game's init refused
};

extern MachineRecord running_machine;
inline constexpr MachineRecord* Machine = &running_machine;

// For a game's init function that cannot set its board up, such as from a ROM of the wrong
// length: the start ends with `line` (a literal, ending in a newline) and the game does not run.
inline void machine_fail_start(const char* line) {
    if (!Machine->start_failure) Machine->start_failure = line;
}

}  // namespace vesk

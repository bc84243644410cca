// A screen for trying Konami's video chips without a board: a palette without a colour table, the
// chips' ROM regions filled by the test, and the picture read back as pens.
#pragma once

#include <functional>
#include <span>

#include "core/machine_description.h"
#include "core/regions.h"
#include "support/screen_machine.h"
#include "video/bitmap.h"
#include "video/drawgfx.h"
#include "video/gfx.h"

namespace vesk {

class ChipScreen {
public:
    ChipScreen(int width = 512, int height = 256) : machine_(width, height, 16) {
        machine_.md.total_colors = 2048;
        machine_.md.video_flags = VIDEO_HAS_SHADOWS;
    }
    ~ChipScreen() { gfx_free_all(); }

    std::span<u8> region(int type, u32 length) { return machine_.add_region(type, length); }

    // After the regions: the palette and the tilemaps.
    void open() { machine_.open_screen(); }

    void clear() {
        bitmap_fill(machine_.screen(), 0);
        bitmap_fill(priority_map, 0);
    }

    Bitmap* bitmap() const { return machine_.screen(); }
    u32 at(int x, int y) const { return machine_.screen()->get_pixel(x, y); }

private:
    ScreenMachine machine_;
};

// A pen in every pixel of an element whose rows are four bytes, one a plane: the plane of the pen's
// lowest bit in the first byte of each four, or in the last.
inline void fill_planar_rows(std::span<u8> element, u32 pen, bool lowest_first) {
    for (size_t at = 0; at < element.size(); ++at) {
        const u32 plane = lowest_first ? at % 4 : 3 - at % 4;
        element[at] = (pen >> plane & 1) ? 0xff : 0x00;
    }
}

}  // namespace vesk

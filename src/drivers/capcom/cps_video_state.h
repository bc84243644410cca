// What the two halves of the CPS video share: the saved registers and object RAMs, and what the
// drawing derives from them. Only cps_video.cpp and cps_frame.cpp include this.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "drivers/capcom/cps_video.h"

namespace vesk {

struct Tilemap;

struct CpsVideo {
    std::array<u16, 0x80> registers{};
    std::array<u16, 4096> shadow_palette{};  // the last word converted of each colour
    std::array<u16, 0x400> object_buffer{};  // the CPS-1 list, copied at the end of frame
    std::array<std::array<u16, 0x1000>, 2> object_ram{};  // CPS-2
    u8 object_bank = 0;  // which RAM the CPU's first window reaches
    u8 draw_bank = 0;    // which RAM is drawn, as of the last end of frame
    u16 priority_control = 0;
};

struct CpsDrawing {
    int generation = 1;
    const CpsGameConfig* config = nullptr;
    std::array<Tilemap*, 3> layers{};
    std::array<u32, 3> map_base{};  // word indexes into the graphics RAM, as latched
    u32 objects_base = 0;
    u32 palette_base = 0;
    u32 row_scroll_base = 0;
    bool stars_a_on = false;
    bool stars_b_on = false;
    bool palette_known = false;  // false makes the next update convert every colour
    std::array<u8, 1024> empty_tile_pixels{};
    std::vector<u64> taken;  // a bit for each place that an object has taken in this frame
    int taken_words_per_row = 0;
    int taken_width = 0;
    int taken_height = 0;
    std::span<const u8> empty_tile;
};

extern CpsVideo cps_video;
extern CpsDrawing cps_drawing;

void cps_latch_video_registers();
void cps_set_tile_group_masks();
void cps_palette_update();
u16 cps_layer_control();

}  // namespace vesk

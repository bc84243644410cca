// The TC0100SCN tilemap chip of Taito's 68000 boards: two scrolling 8x8 background layers with
// a scroll for each line, and a text layer whose font the game writes into the chip's RAM. A
// board with two or three monitors side by side has a chip for each.
//
//     constexpr Tc0100scnTraits scn{.gfxnum = 1, .x_offset = 1};
//     bool video_start() { return tc0100scn_start(scn) && ...; }
//     {0xc00000, 0xc0ffff, tc0100scn_ram_r<0>, tc0100scn_ram_w<0>},
//     {0xc20000, 0xc2000f, tc0100scn_ctrl_r<0>, tc0100scn_ctrl_w<0>},
//     void video_update(Bitmap* bitmap, const Rectangle* clip) {
//         tc0100scn_update();
//         tc0100scn_draw_layer(bitmap, clip, 0, 0, TILEMAP_IGNORE_TRANSPARENCY, 1); ...
//     }
#pragma once

#include "base/rectangle.h"
#include "base/types.h"
#include "core/memory_map.h"

namespace vesk {

struct Bitmap;

// How a board wires the chips: their number, the graphics set of the background tiles, and
// where the picture sits on the screen, upright and flipped.
struct Tc0100scnTraits {
    int chips = 1;
    int gfxnum = 1;
    int x_offset = 0;
    int y_offset = 0;
    int flip_xoffs = 0;
    int flip_yoffs = 0;
    int flip_text_xoffs = 0;
    int flip_text_yoffs = 0;
    // Where the second and third monitors begin; 1024 draws every chip over the whole screen.
    int multiscrn_xoffs = 0;
};

// From the video start. False when a layer or the font can't be made.
bool tc0100scn_start(const Tc0100scnTraits& traits);

template <int Chip>
u16 tc0100scn_ram_r(u32 offset, u16 mem_mask);
template <int Chip>
void tc0100scn_ram_w(u32 offset, u16 data, u16 mem_mask);
template <int Chip>
u16 tc0100scn_ctrl_r(u32 offset, u16 mem_mask);
template <int Chip>
void tc0100scn_ctrl_w(u32 offset, u16 data, u16 mem_mask);
extern template u16 tc0100scn_ram_r<0>(u32, u16);
extern template u16 tc0100scn_ram_r<1>(u32, u16);
extern template u16 tc0100scn_ram_r<2>(u32, u16);
extern template void tc0100scn_ram_w<0>(u32, u16, u16);
extern template void tc0100scn_ram_w<1>(u32, u16, u16);
extern template void tc0100scn_ram_w<2>(u32, u16, u16);
extern template u16 tc0100scn_ctrl_r<0>(u32, u16);
extern template u16 tc0100scn_ctrl_r<1>(u32, u16);
extern template u16 tc0100scn_ctrl_r<2>(u32, u16);
extern template void tc0100scn_ctrl_w<0>(u32, u16, u16);
extern template void tc0100scn_ctrl_w<1>(u32, u16, u16);
extern template void tc0100scn_ctrl_w<2>(u32, u16, u16);

// A chip's RAM (64 KB) with its control words 0x20000 further on, as most boards map them.
template <int Chip, u32 At>
inline constexpr MapRow<u16> tc0100scn_at[] = {
    {At, At + 0xffff, tc0100scn_ram_r<Chip>, tc0100scn_ram_w<Chip>},
    {At + 0x20000, At + 0x2000f, tc0100scn_ctrl_r<Chip>, tc0100scn_ctrl_w<Chip>},
};

// Each chip's handlers by its own name.
inline constexpr auto& tc0100scn_ram_0_r = tc0100scn_ram_r<0>;
inline constexpr auto& tc0100scn_ram_0_w = tc0100scn_ram_w<0>;
inline constexpr auto& tc0100scn_ctrl_0_r = tc0100scn_ctrl_r<0>;
inline constexpr auto& tc0100scn_ctrl_0_w = tc0100scn_ctrl_w<0>;
inline constexpr auto& tc0100scn_ram_1_r = tc0100scn_ram_r<1>;
inline constexpr auto& tc0100scn_ram_1_w = tc0100scn_ram_w<1>;
inline constexpr auto& tc0100scn_ctrl_1_r = tc0100scn_ctrl_r<1>;
inline constexpr auto& tc0100scn_ctrl_1_w = tc0100scn_ctrl_w<1>;
inline constexpr auto& tc0100scn_ram_2_r = tc0100scn_ram_r<2>;
inline constexpr auto& tc0100scn_ram_2_w = tc0100scn_ram_w<2>;
inline constexpr auto& tc0100scn_ctrl_2_r = tc0100scn_ctrl_r<2>;
inline constexpr auto& tc0100scn_ctrl_2_w = tc0100scn_ctrl_w<2>;

// One write to the first two, or all three, chips: boards that show one picture on each screen.
void tc0100scn_ram_01_w(u32 offset, u16 data, u16 mem_mask);
void tc0100scn_ram_012_w(u32 offset, u16 data, u16 mem_mask);

// The first chip on a 32-bit bus: the even word in the high half.
u32 tc0100scn_ram32_r(u32 offset, u32 mem_mask);
void tc0100scn_ram32_w(u32 offset, u32 data, u32 mem_mask);
u32 tc0100scn_ctrl32_r(u32 offset, u32 mem_mask);
void tc0100scn_ctrl32_w(u32 offset, u32 data, u32 mem_mask);

void tc0100scn_tile_bank_w(u32 offset, u16 data);
void tc0100scn_set_colour_bases(int bg0, int bg1, int text);
void tc0100scn_set_chip_colour_bases(int chip0, int chip1, int chip2);
void tc0100scn_set_tile_mask(u32 mask);

// Once a frame, before drawing: the line scrolls, and the characters the game has changed.
void tc0100scn_update();

// Layer 0 and 1 are the backgrounds, 2 the text; a layer the chip has switched off, or any other
// number, draws nothing.
void tc0100scn_draw_layer(Bitmap* bitmap, const Rectangle* clip, int chip, int layer, u32 flags,
                          u32 priority);

// Whether the second background lies under the first.
bool tc0100scn_layers_swapped(int chip);

// 0 to 3 chips mapped on CPU 0, or -1 when a later chip is mapped without an earlier one.
int tc0100scn_chip_count();

}  // namespace vesk

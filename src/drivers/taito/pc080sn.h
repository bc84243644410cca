// The PC080SN tilemap chip of the earlier Taito 68000 boards: a background and a foreground layer
// of 8x8 tiles, 512 pixels square (1024 wide in the double-width arrangement), with a scroll for
// each line in the normal arrangement. Top Speed has two, and draws them line by line through a
// control RAM of its own that recolours the road's pixels.
//
//     constexpr Pc080snTraits sn{.gfxnum = 1};
//     {0xc00000, 0xc0ffff, pc080sn_ram_r<0>, pc080sn_ram_w<0>},
//     {0xc20000, 0xc20003, {}, pc080sn_yscroll_w<0>},
//     {0xc40000, 0xc40003, {}, pc080sn_xscroll_w<0>},
//     {0xc50000, 0xc50003, {}, pc080sn_ctrl_w<0>},
#pragma once

#include "base/rectangle.h"
#include "base/types.h"

namespace vesk {

struct Bitmap;

struct Pc080snTraits {
    int chips = 1;
    int gfxnum = 1;
    int x_offset = 0;
    int y_offset = 0;
    bool y_invert = false;  // the y scroll registers count the other way
    bool dblwidth = false;  // layers of 128x64 tiles, without line scrolls
};

// From the video start. False when a layer can't be made.
bool pc080sn_start(const Pc080snTraits& traits);

template <int Chip>
u16 pc080sn_ram_r(u32 offset, u16 mem_mask);
template <int Chip>
void pc080sn_ram_w(u32 offset, u16 data, u16 mem_mask);
// Word 0 is the background's, word 1 the foreground's.
template <int Chip>
void pc080sn_xscroll_w(u32 offset, u16 data, u16 mem_mask);
template <int Chip>
void pc080sn_yscroll_w(u32 offset, u16 data, u16 mem_mask);
// Word 0, bit 0 flips the screen.
template <int Chip>
void pc080sn_ctrl_w(u32 offset, u16 data, u16 mem_mask);
extern template u16 pc080sn_ram_r<0>(u32, u16);
extern template u16 pc080sn_ram_r<1>(u32, u16);
extern template void pc080sn_ram_w<0>(u32, u16, u16);
extern template void pc080sn_ram_w<1>(u32, u16, u16);
extern template void pc080sn_xscroll_w<0>(u32, u16, u16);
extern template void pc080sn_xscroll_w<1>(u32, u16, u16);
extern template void pc080sn_yscroll_w<0>(u32, u16, u16);
extern template void pc080sn_yscroll_w<1>(u32, u16, u16);
extern template void pc080sn_ctrl_w<0>(u32, u16, u16);
extern template void pc080sn_ctrl_w<1>(u32, u16, u16);

// Each chip's handlers by its own name.
inline constexpr auto& pc080sn_ram_0_r = pc080sn_ram_r<0>;
inline constexpr auto& pc080sn_ram_0_w = pc080sn_ram_w<0>;
inline constexpr auto& pc080sn_xscroll_0_w = pc080sn_xscroll_w<0>;
inline constexpr auto& pc080sn_yscroll_0_w = pc080sn_yscroll_w<0>;
inline constexpr auto& pc080sn_ctrl_0_w = pc080sn_ctrl_w<0>;
inline constexpr auto& pc080sn_ram_1_r = pc080sn_ram_r<1>;
inline constexpr auto& pc080sn_ram_1_w = pc080sn_ram_w<1>;
inline constexpr auto& pc080sn_xscroll_1_w = pc080sn_xscroll_w<1>;
inline constexpr auto& pc080sn_yscroll_1_w = pc080sn_yscroll_w<1>;
inline constexpr auto& pc080sn_ctrl_1_w = pc080sn_ctrl_w<1>;

// For boards that scroll a layer whole rather than line by line: every line of it takes `x`.
void pc080sn_set_scroll(int chip, int layer, int x, int y);
void pc080sn_set_transparent_pen(int chip, int layer, u32 pen);

// Once a frame, before drawing: the scrolls from the registers and the line scrolls.
void pc080sn_update();

// Layer 0 is the background, 1 the foreground.
void pc080sn_draw_layer(Bitmap* bitmap, const Rectangle* clip, int chip, int layer, u32 flags,
                        u32 priority);

// Line by line, each line's pixels recoloured by its word of `line_ram` (256 words).
void pc080sn_draw_layer_lines(Bitmap* bitmap, const Rectangle* clip, int chip, int layer, u32 flags,
                              u32 priority, const u16* line_ram);

}  // namespace vesk

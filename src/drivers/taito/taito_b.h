// The B system's video controller: two scroll layers of 16x16 tiles, scrolled in blocks of lines,
// an 8x8 text layer, and sprites that the end of each frame draws into one of two framebuffer
// pages, which the 68000 can read and write too. Hit the Ice adds a layer of pixels.
#pragma once

#include "base/rectangle.h"
#include "base/types.h"
#include "drivers/common/guest.h"

namespace vesk {

struct Bitmap;

// Where each part's colours begin: the layers' in colour codes, the sprites' in pens.
struct TaitobColours {
    u32 bg = 0;
    u32 fg = 0;
    u32 sprite = 0;
    u32 text = 0;
    bool pixel_layer = false;  // Hit the Ice's
};

bool taitob_video_start_core(const TaitobColours& colours);
template <TaitobColours Colours>
bool taitob_video_start() {
    return taitob_video_start_core(Colours);
}
inline constexpr auto& taitob_video_start_a =
    taitob_video_start<TaitobColours{.bg = 0xc0, .fg = 0x80, .sprite = 0x400, .text = 0}>;
inline constexpr auto& taitob_video_start_b =
    taitob_video_start<TaitobColours{.bg = 0x30, .fg = 0x20, .sprite = 0x100, .text = 0}>;
inline constexpr auto& taitob_video_start_c =
    taitob_video_start<TaitobColours{.bg = 0, .fg = 0x40, .sprite = 0x800, .text = 0xc0}>;
inline constexpr auto& hitice_video_start = taitob_video_start<TaitobColours{
    .bg = 0xc0, .fg = 0x80, .sprite = 0x400, .text = 0, .pixel_layer = true}>;

void taitob_video_eof();
void taitob_video_update(Bitmap* bitmap, const Rectangle* clip);

// The 68000's side, word offsets from the start of each range.
u16 taitob_videoram_r(u32 offset, u16 mem_mask);
void taitob_videoram_w(u32 offset, u16 data, u16 mem_mask);
u16 taitob_ctrl_r(u32 offset, u16 mem_mask);
void taitob_ctrl_w(u32 offset, u16 data, u16 mem_mask);
u16 taitob_framebuffer_r(u32 offset, u16 mem_mask);
void taitob_framebuffer_w(u32 offset, u16 data, u16 mem_mask);
u16 hitice_pixelram_r(u32 offset, u16 mem_mask);
void hitice_pixelram_w(u32 offset, u16 data, u16 mem_mask);
void hitice_pixel_scroll_w(u32 offset, u16 data, u16 mem_mask);

// Published by the controller's rows of the main CPU's map.
extern MappedRam<u16> taitob_spriteram;
extern MappedRam<u16> taitob_scrollram;

}  // namespace vesk

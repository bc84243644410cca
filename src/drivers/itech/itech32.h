// The Incredible Technologies 32-bit boards' video: one or two planes of 16-bit pixels that a
// blitter fills from the graphics ROMs, scaled, flipped, sheared or run-length coded, with a port
// that moves pixels one at a time, a fill that copies a row down the plane, and a programmable
// scanline interrupt.
#pragma once

#include "base/types.h"

namespace vesk {

struct Bitmap;
struct Rectangle;

namespace itech32 {

// Each flag given sets the main CPU's interrupt level afresh; the others keep theirs.
void update_interrupts(int vblank, int video, int scanline);
inline constexpr int UNCHANGED = -1;

// What a game's init tells the video before it starts.
struct VideoConfig {
    u32 vram_height = 1024;  // rows of each plane: 512 or 1024
    int planes = 1;
};
inline VideoConfig video_config;

// What the board's colour registers set; the video saves it with its own state.
struct Latches {
    u16 color[2]{};  // or'ed into every pixel drawn to the plane
    bool enabled[2]{};
    u8 grom_bank = 0;  // bits 24-31 of the blitter's source address
};
inline Latches latches;

// Where the Street Fighter board's bank register reaches: the graphics ROMs' length in 16 MB.
u8 grom_bank_mask();

// The registers as the three buses see them: word n, words 2n and 2n + 1, or long word n.
u16 timekill_video_r(u32 offset, u16 mem_mask);
void timekill_video_w(u32 offset, u16 data, u16 mem_mask);
u16 bloodstm_video_r(u32 offset, u16 mem_mask);
void bloodstm_video_w(u32 offset, u16 data, u16 mem_mask);
u32 video32_r(u32 offset, u32 mem_mask);
void video32_w(u32 offset, u32 data, u32 mem_mask);

bool video_start();
void video_update(Bitmap* bitmap, const Rectangle* clip);

}  // namespace itech32
}  // namespace vesk

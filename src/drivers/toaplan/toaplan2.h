// Toaplan's second video controller, on the boards of Teki Paki to Batsugun and on Raizing's that
// copied them: three layers of 16x16 tiles and 256 sprites of 8x8 tiles behind a pointer and data
// ports, and on later boards a fixed text layer whose characters may live in RAM.
#pragma once

#include <array>

#include "drivers/driver.h"

namespace vesk::toaplan2 {

// How the board is built; set by the game's start.
struct Setup {
    int controllers = 1;
    bool text = false;
    bool text_from_ram = false;  // Truxton II and FixEight; Batrider copies its own
    bool batrider = false;
    void (*sound_reset)(u16 data) = nullptr;  // what control register 0x0e does, if anything
};

void set_up(const Setup& setup);

template <int Controller>
void pointer_w(u32 offset, u16 data, u16 mem_mask);
template <int Controller>
u16 data_r(u32 offset, u16 mem_mask);
template <int Controller>
void data_w(u32 offset, u16 data, u16 mem_mask);
template <int Controller>
void select_w(u32 offset, u16 data, u16 mem_mask);
template <int Controller>
void control_w(u32 offset, u16 data, u16 mem_mask);

// The text layer.
u16 text_r(u32 offset, u16 mem_mask);
void text_w(u32 offset, u16 data, u16 mem_mask);
u16 line_select_r(u32 offset, u16 mem_mask);
void line_select_w(u32 offset, u16 data, u16 mem_mask);
u16 line_scroll_r(u32 offset, u16 mem_mask);
void line_scroll_w(u32 offset, u16 data, u16 mem_mask);
u16 characters_r(u32 offset, u16 mem_mask);
void characters_w(u32 offset, u16 data, u16 mem_mask);

// Batrider's character RAM window, its decode port and its bank registers.
void batrider_characters_w(u32 offset, u16 data, u16 mem_mask);
void batrider_decode_w(u32 offset, u16 data, u16 mem_mask);
void batrider_bank_w(u32 offset, u16 data, u16 mem_mask);

bool toaplan2_video_start();
void toaplan2_video_update(Bitmap* bitmap, const Rectangle* clip);
void dogyuun_video_update(Bitmap* bitmap, const Rectangle* clip);
void batsugun_video_update(Bitmap* bitmap, const Rectangle* clip);
void toaplan2_video_eof();
void batrider_video_eof();

}  // namespace vesk::toaplan2

// The game's window: its size and place, its events, and the way a frame takes into it.
#pragma once

#include "platform/picture.h"

namespace vesk {

// Titled for `Machine->game`, and hidden. A failure is reported.
[[nodiscard]] bool window_open();
void window_close();

// The arguments are those of `osd_open_display`. False when there is no window.
[[nodiscard]] bool window_prepare_display(int width, int height, int depth, u32 video_flags,
                                          u32 orientation);

// The first call also shows the window.
void window_resize_for_area(const Rectangle& visible);
bool window_visible();

// The bitmap must last until the next frame or `window_close`: repaints are made from it.
void window_update(const Frame& frame);

void window_toggle_full_screen();
void window_toggle_maximized();
void window_update_cursor();

void pump_window_messages();
void pump_window_messages_if_stale();

// From here on `osd_quit_requested` says so.
void request_quit();

// Bit 0 is Num Lock, bit 1 Caps Lock and bit 2 Scroll Lock. The desktop keeps these lights to
// itself.
inline u32 keyboard_leds_get() { return 0; }
inline void keyboard_leds_set(u32 /*lights*/) {}

}  // namespace vesk

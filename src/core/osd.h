// What a run needs of the platform: a display with its pens, a sound stream and the time of day.
// The platform defines these; its input devices are in osd_input.h.
#pragma once

#include <array>
#include <span>

#include "base/types.h"

namespace vesk {

struct Bitmap;

// Opens the window, still hidden, and the input devices for `Machine->game`. The exit also closes
// a window that never got a display.
[[nodiscard]] bool osd_init();
void osd_exit();

// Whether the display went away under the run, which then ended as a quit ends it, and failed.
bool osd_display_lost();

// --- Wall-clock time -----------------------------------------------------------------------------

inline constexpr i64 ticks_per_second = 1'000'000'000;
i64 ticker();

// --- The display ---------------------------------------------------------------------------------

// The size is that of the visible area, as it lies in the rotated bitmap. The frame rate is the
// machine description's.
[[nodiscard]] bool osd_open_display(int width, int height, int depth, u32 video_flags,
                                    u32 orientation);
void osd_shutdown_display();

// The part of the screen bitmap to show. The bounds are inclusive.
void osd_set_display_area(int min_x, int max_x, int min_y, int max_y);

// Whether the current frame will not be shown, so that drawing it would be wasted.
bool osd_frame_skipped();

// Once a frame, skipped or not: keeps the pace, shows the picture and polls the input devices.
void osd_update_frame(Bitmap* screen, u32 leds);

// For games with VIDEO_MARKS_DIRTY: what changed in the screen bitmap. The bounds are inclusive.
void osd_mark_dirty_area(int min_x, int min_y, int max_x, int max_y);

// A paused game is dimmed, and lets go of the mouse.
void osd_set_paused(bool paused);

void osd_take_snapshot(const Bitmap* bitmap);

// --- Pens ----------------------------------------------------------------------------------------

// `colors` holds red, green and blue of each colour in turn. On a palettized screen colour n is
// pen n, and the user interface's black and white follow the last. On a 15-bit or 32-bit screen
// the colours are pure red, green and blue, and `component_pens` gets their pens. Either way the
// colour table of `Machine->ui_font`, if there is one, is filled in.
void osd_allocate_pens(std::span<const u8> colors, std::array<u32, 3>& component_pens);

// Palettized screens only.
void osd_modify_pen(u32 pen, u8 red, u8 green, u8 blue);

void osd_set_gamma(float gamma);
float osd_get_gamma();
void osd_set_brightness(int percent);
int osd_get_brightness();

// --- Sound ---------------------------------------------------------------------------------------

// A frame is as long as the machine made it; stereo samples alternate, left first. To keep the
// host's buffer between its marks the output plays a frame up to MAX_SAMPLE_ADJUSTMENT samples
// longer or shorter, stretched evenly; the machine never knows. Without a sound device the run goes
// on in silence.
inline constexpr int MAX_SAMPLE_ADJUSTMENT = 16;
void osd_audio_start(bool stereo);
void osd_audio_push_frame(std::span<const i16> samples);
void osd_audio_stop();

// The master volume, -32 to 0 decibels.
void osd_set_attenuation(int decibels);
int osd_get_attenuation();

// Silences the output without stopping it.
void osd_enable_sound(bool enable);

// For a real OPL chip in the host. No host has one.
inline void osd_opl_select_register(int /*chip*/, u8 /*reg*/) {}
inline void osd_opl_write_data(int /*chip*/, u8 /*data*/) {}

}  // namespace vesk

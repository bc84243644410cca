// The vector monitor. Each frame is a list of beam positions; the lines between them are added
// into a 15-bit or 32-bit screen, and the last frame's lines are wiped first.
#pragma once

#include "base/rectangle.h"
#include "base/types.h"

namespace vesk {

struct Bitmap;

// For the memory map of a board with a vector generator. A 16-bit board sets `vectorram16`.
extern u8* vectorram;
extern u16* vectorram16;
extern u32 vectorram_size;

// Lists run by a vector generator. The frame-rate display reads and clears it.
inline int vector_update_count = 0;

[[nodiscard]] bool vector_video_start();
void vector_video_update(Bitmap* bitmap, const Rectangle* clip);

// Forgets the last machine's lists and settings.
void vector_reset();

// Coordinates are in the units of the visible area, with this many bits of fraction.
void vector_set_fraction_bits(int count);

// For cocktail tables.
void vector_mirror_x(bool on);
void vector_mirror_y(bool on);
void vector_exchange_xy(bool on);

void vector_new_list();

// Draws on from the previous point in a colour 0xRRGGBB. Intensity 0 only moves the beam.
void vector_append_point(int x, int y, u32 color, int intensity);

// The same, asking for the colour of every pixel.
void vector_append_point_callback(int x, int y, u32 (*color)(), int intensity);

// A saved state names a list's colour callbacks by the order in which they became known, so a
// board makes its own known at its video start, after `vector_video_start`.
void vector_add_color_callback(u32 (*color)());

// Confines the lines that follow.
void vector_append_clip(int x1, int y1, int x2, int y2);

// The user interface's sliders.
void vector_set_intensity(float factor);
float vector_read_intensity();
void vector_set_flicker(float amount);
float vector_read_flicker();

}  // namespace vesk

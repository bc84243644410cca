// What the Galaxian video shares with its star fields and backgrounds (galaxian_stars.cpp).
#pragma once

#include "drivers/driver.h"

namespace vesk {

using GalaxianDrawer = void (*)(Bitmap* bitmap);

// Sets a colour of the palette that a palette initialiser fills; one beyond the machine's colours
// is dropped.
void galaxian_set_color(std::span<u8> palette, u32 color, u8 red, u8 green, u8 blue);

// The pen of a colour; colours beyond the machine's show as colour 0.
u32 galaxian_pen(u32 color);

// A byte of a PROM region, 0 beyond its end.
u8 galaxian_prom_byte(int region, u32 index);

// From the palette: the star colours, the star table and the timers. Once in a run.
void galaxian_stars_init(std::span<u8> palette);

// From the video start. False, with a message, if the board has stars but no table of them.
bool galaxian_stars_start(bool has_stars);

void stars_draw_scrolling(Bitmap* bitmap);
void stars_draw_blinking(Bitmap* bitmap);
void stars_draw_blinking_left(Bitmap* bitmap);
void stars_draw_prom_gated(Bitmap* bitmap);
void stars_draw_blinking_scrolling(Bitmap* bitmap);

bool galaxian_stars_on();

void background_draw_enable(Bitmap* bitmap);
void background_draw_rgb(Bitmap* bitmap);
void background_draw_prom_columns(Bitmap* bitmap);
void background_draw_river(Bitmap* bitmap);
void background_draw_prom_rgb_columns(Bitmap* bitmap);
void background_draw_gradient(Bitmap* bitmap);
void background_draw_double_gradient(Bitmap* bitmap);

// The star table, for its self-check.
struct StarEntry {
    u16 x = 0;  // in half pixels
    u8 y = 0;
    u8 color = 0;
};
std::span<const StarEntry> galaxian_star_table();

}  // namespace vesk

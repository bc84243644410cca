// The palette turns a game's colours into pens, the values that are drawn into the screen. It also
// keeps the colour table, each colour's brightness, and the shadowed and highlighted copies, which
// follow the game's own colours in that order.
#pragma once

#include <array>
#include <span>

#include "base/types.h"

namespace vesk {

struct Rgb {
    u8 red = 0;
    u8 green = 0;
    u8 blue = 0;

    constexpr bool operator==(const Rgb&) const = default;
};

// A gun of 1 to 8 bits, widened to 8 by repeating it. Higher bits of `value` are ignored.
constexpr u8 expand_gun(u32 value, int width) {
    u32 level = u8(value << (8 - width));
    for (int filled = width; filled < 8; filled *= 2) level |= level >> filled;
    return u8(level);
}

// The pens of pure red, green and blue on a 15-bit or 32-bit screen.
extern std::array<u32, 3> direct_rgb_components;

// `palette_start` comes before graphics are decoded, `palette_init` once there is a display.
[[nodiscard]] bool palette_start();
[[nodiscard]] bool palette_init();
void palette_stop();

// The game's colours with their shadows and highlights.
u32 palette_total_colors();

// A colour beyond the palette is logged and ignored.
void palette_set_color(u32 color, u8 red, u8 green, u8 blue);
inline void palette_set_color(u32 color, Rgb rgb) {
    palette_set_color(color, rgb.red, rgb.green, rgb.blue);
}

// The colour as last set, before brightness. The user interface's two pens count as colours.
Rgb palette_get_color(u32 color);

// 1 leaves a colour as it is.
void palette_set_color_brightness(u32 color, double brightness);
void palette_set_shadow_brightness(double factor);
void palette_set_highlight_brightness(double factor);

u32 palette_black_pen();

// The `palette_init_fn` of boards with a 4-bit PROM for each gun: red, then green, then blue.
void palette_init_rgb_proms(std::span<u8> palette, std::span<u16> colortable,
                            std::span<const u8> color_prom);

}  // namespace vesk

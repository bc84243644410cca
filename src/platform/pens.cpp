/*
 * Turns the game's pens into host pixels. `pens_open` sizes the lookup, `osd_allocate_pens` fills
 * the palette to suit the machine's screen depth, and later colour changes only mark pens as
 * dirty. Gamma, brightness and pause dimming are folded into one table of 256 levels, and a change
 * to any of them marks every pen. The conversion waits until `rebuild_pen_lookups` is called,
 * which redoes the marked pens alone.
 */
#include "platform/pens.h"

#include <cmath>
#include <utility>
#include <vector>

#include "base/bits.h"
#include "base/log.h"
#include "core/machine.h"
#include "core/osd.h"
#include "core/run_options.h"
#include "platform/blit.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr float paused_dim = 0.65f;
constexpr u32 direct15_pens = 0x8000;
constexpr Rgb white{0xff, 0xff, 0xff};

struct Pens {
    std::vector<Rgb> palette_copy;
    // One flag for each entry of `palette_copy`. `palette_changed` must be set along with a flag,
    // or the rebuild returns before it looks at them.
    std::vector<u8> pen_dirty;
    bool palette_changed = false;
    u32 ui_white = 0;  // never corrected or dimmed, so that menus stay readable

    PixelLayout layout;
    std::vector<u32> lookup;

    float gamma = 1;
    float brightness_factor = 1;
    float pause_dim = 1;
    std::array<u8, 256> component_map{};
} pens;

void mark_all_pens_dirty() {
    pens.pen_dirty.assign(pens.palette_copy.size(), true);
    pens.palette_changed = true;
}

void rebuild_component_map() {
    for (size_t level = 0; level < pens.component_map.size(); ++level) {
        // Gamma comes first, then the two factors scale its result. With gamma 2 at full
        // brightness, level 64 becomes 128, or 83 while paused.
        const double corrected = std::pow(level * (1.0 / 255), 1.0 / pens.gamma) * 255;
        const double shown = corrected * pens.brightness_factor * pens.pause_dim;
        // Brightness above 100 percent can pass 255, which would not fit the byte.
        pens.component_map[level] = u8(std::clamp(shown + 0.5, 0.0, 255.0));
    }
    mark_all_pens_dirty();
}

u32 corrected_pixel(const PixelLayout& layout, Rgb color) {
    const auto& map = pens.component_map;
    return layout.pack(map[color.red], map[color.green], map[color.blue]);
}

Rgb color_at(std::span<const u8> colors, size_t index) {
    return {colors[3 * index], colors[3 * index + 1], colors[3 * index + 2]};
}

void set_ui_pens(u32 black_pen, u32 white_pen) {
    pens.ui_white = white_pen;
    if (!Machine->ui_font) return;
    // Two colour pairs, the second being the first reversed.
    const u32 table[] = {black_pen, white_pen, white_pen, black_pen};
    std::copy(std::begin(table), std::end(table), &Machine->ui_font->colortable[0]);
}

void pens_init_palettized(std::span<const u8> colors) {
    const u32 count = u32(colors.size() / 3);
    // Two pens more than the game's, for the menus: with 256 colours, pen 256 keeps the default
    // colour as black and 257 is set to white.
    pens.palette_copy.assign(count + 2, {});
    for (u32 pen = 0; pen < count; ++pen) pens.palette_copy[pen] = color_at(colors, pen);

    if (count + 2 <= PEN_LOOKUP_SIZE) {
        pens.palette_copy[count + 1] = white;
        set_ui_pens(count, count + 1);
    } else {
        // With no room for two more, the menus use the first and last entries of the lookup,
        // whatever colours those hold.
        set_ui_pens(0, PEN_LOOKUP_SIZE - 1);
    }
}

void pens_init_direct15(std::array<u32, 3>& component_pens) {
    pens.palette_copy.resize(direct15_pens);
    // The pen number is itself the colour, five bits a gun with red on top, so pen 0x7fff is
    // white.
    for (u32 pen = 0; pen < direct15_pens; ++pen) {
        pens.palette_copy[pen] = {expand_gun(bits(pen, 10, 5), 5), expand_gun(bits(pen, 5, 5), 5),
                                  expand_gun(bits(pen, 0, 5), 5)};
    }
    component_pens = {HOST_RGB555.red_mask, HOST_RGB555.green_mask, HOST_RGB555.blue_mask};
    set_ui_pens(0, direct15_pens - 1);
}

// The game's pens are finished pixels, which no later change of gamma or brightness reaches.
void pens_init_direct32(std::span<const u8> colors, std::array<u32, 3>& component_pens) {
    const PixelLayout layout(HOST_RGB888);
    for (size_t gun = 0; gun < std::min(colors.size() / 3, component_pens.size()); ++gun) {
        component_pens[gun] = corrected_pixel(layout, color_at(colors, gun));
    }
    set_ui_pens(0, layout.pack(white.red, white.green, white.blue));
}

}  // namespace

void pens_open() {
    pens = {.gamma = run_options.gamma};
    pens.lookup.assign(PEN_LOOKUP_SIZE, 0);
}

void pens_close() { pens = {}; }

void pens_set_paused(bool paused) {
    // Set, not multiplied, so that repeated calls do not dim further.
    pens.pause_dim = paused ? paused_dim : 1;
    rebuild_component_map();
}

bool rebuild_pen_lookups(const PixelLayout& layout) {
    // Pixels packed for another layout are all wrong, even where no colour changed.
    if (std::exchange(pens.layout, layout) != layout) mark_all_pens_dirty();
    if (!std::exchange(pens.palette_changed, false)) return false;

    // The palette can be larger than the lookup; pens past its end are not converted.
    const size_t count = std::min(pens.palette_copy.size(), pens.lookup.size());
    for (size_t pen = 0; pen < count; ++pen) {
        if (!std::exchange(pens.pen_dirty[pen], false)) continue;
        const Rgb color = pens.palette_copy[pen];
        pens.lookup[pen] = pen == pens.ui_white ? layout.pack(color.red, color.green, color.blue)
                                                : corrected_pixel(layout, color);
    }
    return true;
}

const u32* pen_lookup() { return pens.lookup.data(); }

void osd_allocate_pens(std::span<const u8> colors, std::array<u32, 3>& component_pens) {
    // Must come first, since the 32-bit case reads the map at once.
    rebuild_component_map();
    switch (Machine->screen_depth) {
    case 15: pens_init_direct15(component_pens); break;
    case 32: pens_init_direct32(colors, component_pens); break;
    default: pens_init_palettized(colors); break;
    }
    // The palette may have changed size since the map was rebuilt, so the flags are sized and set
    // again.
    mark_all_pens_dirty();
}

void osd_modify_pen(u32 pen, u8 red, u8 green, u8 blue) {
    if (Machine->screen_depth == 15 || Machine->screen_depth == 32) {
        error_log_printf("error: osd_modify_pen() called with rgb direct mode\n");
        return;
    }
    if (pen >= pens.palette_copy.size()) {
        error_log_printf("error: osd_modify_pen() called with pen %d, allocated colors = %d\n",
                         int(pen), int(pens.palette_copy.size()));
        return;
    }
    const Rgb color{red, green, blue};
    // Writing the same colour again leaves the pen clean, and so forces no redraw.
    if (pens.palette_copy[pen] == color) return;
    pens.palette_copy[pen] = color;
    pens.pen_dirty[pen] = true;
    pens.palette_changed = true;
}

void osd_set_gamma(float gamma) {
    pens.gamma = gamma;
    rebuild_component_map();
}

float osd_get_gamma() { return pens.gamma; }

void osd_set_brightness(int percent) {
    pens.brightness_factor = float(percent * 0.01);
    rebuild_component_map();
}

// Rounded, as the stored float may lie just below the percentage that was set.
int osd_get_brightness() { return int(std::lround(pens.brightness_factor * 100)); }

}  // namespace vesk

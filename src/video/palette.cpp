/*
 * Keeps a machine's palette in one shared state: each colour as it was set, the same colour as it
 * is shown, and the pens made from it. palette_start sizes the tables and registers them for saved
 * states; palette_init then fills them, runs the board's initialiser and obtains pens from the
 * display. After that, a change passes from palette_set_color through brightness and shading to
 * store_color and show_color. Machine's spans and shadow_pen_table point into this state until
 * palette_stop clears them.
 */
#include "video/palette.h"

#include <algorithm>
#include <vector>

#include "base/bits.h"
#include "base/log.h"
#include "core/hooks.h"
#include "core/machine.h"
#include "core/osd.h"
#include "core/save_state.h"
#include "video/drawgfx.h"
#include "video/gfx.h"
#include "video/resistor_weights.h"

namespace vesk {

std::array<u32, 3> direct_rgb_components;

namespace {

constexpr u32 MAX_COLORS = 0x10000;
constexpr double DEFAULT_SHADOW_FACTOR = 0.6;

// Palettized pens are colour numbers that the display looks up; in the direct modes a pen holds
// the colour itself.
enum class Mode { palettized, direct15, direct32 };

// Three bytes a colour, as palette-init functions and saved states have them.
struct ColorArray {
    Rgb get(u32 color) const {
        return {bytes[3 * color], bytes[3 * color + 1], bytes[3 * color + 2]};
    }

    void set(u32 color, Rgb rgb) {
        bytes[3 * color] = rgb.red;
        bytes[3 * color + 1] = rgb.green;
        bytes[3 * color + 2] = rgb.blue;
    }

    std::vector<u8> bytes;
};

struct Palette {
    Mode mode = Mode::palettized;
    // Until this is set, a palettized change is stored without telling the display, and a new
    // shade factor waits for palette_init to apply it.
    bool initialised = false;
    u32 base_colors = 0;
    u32 total_colors = 0;
    // With 256 base colours, shadows start at 256 and highlights at 512, or at 256 if there are no
    // shadows. The base colours occupy 0, so no copy can start there.
    u32 first_shadow = 0;  // 0 where there are none
    u32 first_highlight = 0;
    double shadow_factor = DEFAULT_SHADOW_FACTOR;
    double highlight_factor = 1 / DEFAULT_SHADOW_FACTOR;

    ColorArray colors;
    ColorArray actual_colors;  // after brightness
    std::vector<double> brightness;

    // The two tables of pens have an entry for every 16-bit value, so that no pixel looks beyond.
    std::vector<u32> pens;
    std::vector<u32> colortable_pens;
    std::vector<u16> lookup_colortable;
    std::vector<u16> shadow_pens;
};

Palette palette;

// A loaded state can hold any factor, even one that is not a number.
u8 scale_gun(u8 gun, double factor) {
    // Adding 0.5 rounds to nearest: 200 at 0.6 gives 120. NaN fails the comparison below and
    // becomes 0, as a negative level does.
    const double level = gun * factor + 0.5;
    return level > 0 ? u8(std::min(level, 255.0)) : 0;
}

Rgb scale_color(Rgb rgb, double factor) {
    return {scale_gun(rgb.red, factor), scale_gun(rgb.green, factor), scale_gun(rgb.blue, factor)};
}

// Brightens only until the strongest gun is full, which keeps the hue.
Rgb shade_color(Rgb rgb, double factor) {
    const int strongest = std::max({rgb.red, rgb.green, rgb.blue});
    // Negated so that NaN goes to scale_color and comes out black. A strongest gun of 0 takes the
    // same way, so stretch never divides by zero. {200, 100, 0} at 1.5 would reach 300 and becomes
    // {255, 128, 0}.
    if (!(strongest * factor + 0.5 >= 256)) return scale_color(rgb, factor);
    const auto stretch = [strongest](int gun) {
        return u8((gun * 255 + strongest / 2) / strongest);
    };
    return {stretch(rgb.red), stretch(rgb.green), stretch(rgb.blue)};
}

// Needs each component to be an unbroken run of GunBits ones, so that the division gives its
// lowest bit. For 0x7C00 and 5 bits that is 0x400; level 255 shifts down to 31, and 31 * 0x400 is
// 0x7C00.
template <int GunBits>
u32 direct_pen(Rgb rgb) {
    const auto gun = [](u8 level, u32 full) {
        return (level >> (8 - GunBits)) * (full / low_mask(GunBits));
    };
    return gun(rgb.red, direct_rgb_components[0]) + gun(rgb.green, direct_rgb_components[1]) +
           gun(rgb.blue, direct_rgb_components[2]);
}

void show_color(u32 color, Rgb rgb) {
    if (palette.mode == Mode::direct15) {
        palette.pens[color] = direct_pen<5>(rgb);
    } else if (palette.mode == Mode::direct32) {
        palette.pens[color] = direct_pen<8>(rgb);
    } else if (palette.initialised) {
        osd_modify_pen(color, rgb.red, rgb.green, rgb.blue);
    }
}

void show_all_colors() {
    for (u32 color = 0; color < palette.total_colors; ++color) {
        show_color(color, palette.actual_colors.get(color));
    }
}

// The nominal colour is stored even if the shown one stays the same, as at brightness 0, where
// every colour is black. A later change of brightness needs it.
void store_color(u32 color, Rgb nominal, Rgb actual) {
    palette.colors.set(color, nominal);
    if (palette.actual_colors.get(color) == actual) return;
    palette.actual_colors.set(color, actual);
    show_color(color, actual);
}

void recompute_base_colors() {
    for (u32 color = 0; color < palette.base_colors; ++color) {
        palette_set_color(color, palette.colors.get(color));
    }
}

void set_shade_factor(double& factor, double value) {
    if (factor == value) return;
    factor = value;
    if (palette.initialised) recompute_base_colors();
}

void allocate_tables(u32 color_table_len) {
    palette.colors.bytes.resize(3 * palette.total_colors);
    palette.actual_colors = palette.colors;
    palette.brightness.assign(palette.base_colors, 1.0);
    palette.pens.resize(MAX_COLORS);
    // Machine's spans, shadow_pen_table and the saved-state entries hold addresses inside these
    // vectors, which must therefore not be reallocated while the palette is in use.
    Machine->pens = std::span(palette.pens).first(palette.total_colors);
    Machine->colortable_pens = Machine->pens;
    if (color_table_len != 0) {
        palette.lookup_colortable.resize(color_table_len);
        palette.colortable_pens.resize(std::max(color_table_len, MAX_COLORS));
        Machine->lookup_colortable = palette.lookup_colortable;
        Machine->colortable_pens = std::span(palette.colortable_pens).first(color_table_len);
    }
    if (palette.mode != Mode::palettized) return;
    palette.shadow_pens.resize(MAX_COLORS);
    for (u32 pen = 0; pen < MAX_COLORS; ++pen) {
        // With 256 colours and shadows, pen 5 becomes 261 while 261 stays, so shading twice goes
        // no further. Without shadows, first_shadow is 0 and each pen maps to itself.
        palette.shadow_pens[pen] =
            u16(pen < palette.base_colors ? pen + palette.first_shadow : pen);
    }
    shadow_pen_table = palette.shadow_pens.data();
}

// Bits 0, 1 and 2 of the number switch red, green and blue fully on, so colour 3 is yellow and the
// pattern repeats every eight colours.
void fill_defaults() {
    for (u32 color = 0; color < palette.total_colors; ++color) {
        palette.colors.set(
            color, {expand_gun(color, 1), expand_gun(color >> 1, 1), expand_gun(color >> 2, 1)});
    }
    palette.actual_colors = palette.colors;
    for (size_t i = 0; i < palette.lookup_colortable.size(); ++i) {
        palette.lookup_colortable[i] = u16(i % std::max(palette.total_colors, 1u));
    }
}

// In the direct modes the display is asked only for the pens of the pure guns; show_all_colors
// needs those components to build the rest.
void allocate_pens() {
    if (palette.mode == Mode::palettized) {
        for (u32 color = 0; color < palette.total_colors; ++color) palette.pens[color] = color;
        return osd_allocate_pens(palette.actual_colors.bytes, direct_rgb_components);
    }
    constexpr u8 pure_guns[] = {255, 0, 0, 0, 255, 0, 0, 0, 255};
    osd_allocate_pens(pure_guns, direct_rgb_components);
    show_all_colors();
}

// Must follow allocate_pens, because it copies pen values. An entry that names a colour beyond the
// palette is reported and keeps its initial pen of 0.
void translate_color_table() {
    for (size_t i = 0; i < palette.lookup_colortable.size(); ++i) {
        const u16 color = palette.lookup_colortable[i];
        if (color < palette.total_colors) {
            palette.colortable_pens[i] = palette.pens[color];
        } else {
            ui_popup_message("colortable[%d] (=%d) out of range (total_colors = %d)", int(i), color,
                             int(palette.total_colors));
        }
    }
}

}  // namespace

bool palette_start() {
    // Clears the mode, sizes and factors of an earlier run, even if a check below fails.
    palette_stop();
    const MachineDescription& md = *Machine->mdesc;
    if ((md.video_flags & VIDEO_RGB_DIRECT) && md.color_table_len != 0) {
        error_log_printf("Error: VIDEO_RGB_DIRECT requires color_table_len to be 0.\n");
        return false;
    }
    const u32 base = u32(md.total_colors);
    const bool shadows = md.video_flags & VIDEO_HAS_SHADOWS;
    const bool highlights = md.video_flags & VIDEO_HAS_HIGHLIGHTS;
    const u32 total = base * (1 + shadows + highlights);
    if (total > MAX_COLORS) {
        error_log_printf("Error: palette has more than 65536 colors.\n");
        return false;
    }
    palette.base_colors = base;
    palette.total_colors = total;
    palette.first_shadow = shadows ? base : 0;
    palette.first_highlight = highlights ? total - base : 0;
    if (Machine->screen_depth == 15) palette.mode = Mode::direct15;
    if (Machine->screen_depth == 32) palette.mode = Mode::direct32;
    allocate_tables(u32(md.color_table_len));

    // Pens are not saved: after a load, show_all_colors makes them again from actual_colors.
    state_save_add_u8("palette", 0, "colors", palette.colors.bytes.data(), 3 * total);
    state_save_add_u8("palette", 0, "actual_colors", palette.actual_colors.bytes.data(), 3 * total);
    state_save_add_double("palette", 0, "brightness", palette.brightness.data(), base);
    // A board may dim or brighten its shadows as it runs; the copies that the factors make are in
    // the colours above, and the next colour the program sets must be shaded as they were.
    if (shadows) state_save_add_double("palette", 0, "shadow_factor", &palette.shadow_factor, 1);
    if (highlights) {
        state_save_add_double("palette", 0, "highlight_factor", &palette.highlight_factor, 1);
    }
    ss_register_postload_func(show_all_colors);
    return true;
}

bool palette_init() {
    fill_defaults();
    // An initialiser that writes the bytes directly changes only the nominal colours; the
    // recomputation below carries the base colours over to the shown ones.
    if (const auto init = Machine->mdesc->palette_init_fn) {
        init(palette.colors.bytes, palette.lookup_colortable, region_bytes(REGION_TYPE_PROMS));
    }
    // The first frame must already have its shadows, highlights and brightness.
    recompute_base_colors();
    allocate_pens();
    translate_color_table();
    // Set last, since osd_modify_pen must wait until the display has allocated its pens.
    palette.initialised = true;
    return true;
}

void palette_stop() {
    Machine->pens = {};
    Machine->lookup_colortable = {};
    Machine->colortable_pens = {};
    shadow_pen_table = nullptr;
    direct_rgb_components = {};
    palette = {};
}

u32 palette_total_colors() { return palette.total_colors; }

void palette_set_color(u32 color, u8 red, u8 green, u8 blue) {
    if (color >= palette.total_colors) {
        error_log_printf(
            "error: palette_set_color() called with color %d, but only %d allocated.\n", int(color),
            int(palette.total_colors));
        return;
    }
    const Rgb nominal{red, green, blue};
    // A shadow or highlight set directly is kept as given, without brightness, until its base
    // colour is next set and overwrites it.
    if (color >= palette.base_colors) return store_color(color, nominal, nominal);

    const double brightness = palette.brightness[color];
    const Rgb actual = brightness == 1 ? nominal : scale_color(nominal, brightness);
    store_color(color, nominal, actual);
    // Shading starts from the dimmed colour: 200 at brightness 0.5 is 100, which the default
    // factors turn into a shadow of 60 and a highlight of 167.
    if (palette.first_shadow != 0) {
        const Rgb shadow = shade_color(actual, palette.shadow_factor);
        store_color(palette.first_shadow + color, shadow, shadow);
    }
    if (palette.first_highlight != 0) {
        const Rgb highlight = shade_color(actual, palette.highlight_factor);
        store_color(palette.first_highlight + color, highlight, highlight);
    }
}

Rgb palette_get_color(u32 color) {
    if (color < palette.total_colors) return palette.colors.get(color);
    if (color == palette_black_pen()) return {};
    if (Machine->ui_font && color == Machine->ui_font->colortable[1]) return {255, 255, 255};
    ui_popup_message("palette_get_color() out of range");
    return {};
}

// Starts again from the nominal colour, so setting 0.5 and then 0.25 does not multiply them.
// Shadows, highlights and numbers beyond the palette are ignored without a message.
void palette_set_color_brightness(u32 color, double brightness) {
    if (color >= palette.base_colors || palette.brightness[color] == brightness) return;
    palette.brightness[color] = brightness;
    palette_set_color(color, palette.colors.get(color));
}

void palette_set_shadow_brightness(double factor) {
    set_shade_factor(palette.shadow_factor, factor);
}

void palette_set_highlight_brightness(double factor) {
    set_shade_factor(palette.highlight_factor, factor);
}

u32 palette_black_pen() { return Machine->ui_font ? Machine->ui_font->colortable[0] : 0; }

// Leaves both spans alone and sets colours through palette_set_color. With 256 base colours,
// colour 5 reads bytes 5, 261 and 517; a byte past the end of the PROM data counts as 0.
void palette_init_rgb_proms(std::span<u8>, std::span<u16>, std::span<const u8> color_prom) {
    const auto gun = [color_prom](u32 index) {
        const u8 data = index < color_prom.size() ? color_prom[index] : 0;
        return four_bit_gun(data);
    };
    const u32 count = palette.base_colors;
    for (u32 color = 0; color < count; ++color) {
        palette_set_color(color, gun(color), gun(count + color), gun(2 * count + color));
    }
}

}  // namespace vesk

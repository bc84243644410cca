// The star field of Galaga and Bosconian.
#include "drivers/namco/galaga_stars.h"

namespace vesk {

// Steps the register once for each of the 256 x 512 positions and keeps at most GALAGA_MAX_STARS
// stars, in the order they turn up.
GalagaStarField galaga_star_field(StarLines order) {
    GalagaStarField field;
    u32 shift = 0;
    u8 set = 0;
    for (int line = 0; line < 256; ++line) {
        const int o = order == StarLines::ascending ? line : 255 - line;
        for (int n = 511; n >= 0; --n) {
            // The feedback is 1 when bits 16 and 4 agree, so a register of 0 moves on; all ones
            // would repeat for ever.
            const u32 feedback = bit(shift, 16) == bit(shift, 4);
            shift = (shift << 1 | feedback) & 0x1ffff;
            // Bits 8 to 13, inverted: a register of 0x005ff gives ~5 & 0x3f, colour 0x3a.
            const u8 color = u8(~(shift >> 8) & 0x3f);
            if (bit(shift, 16) || (shift & 0xff) != 0xff || color == 0) continue;
            if (field.count == field.stars.size()) continue;
            field.stars[field.count++] = order == StarLines::ascending
                                             ? GalagaStar{u16(n), u16(o), color, set}
                                             : GalagaStar{u16(o), u16(n), color, set};
            // Reached just for stars that are kept, so a star's set is its index modulo 4.
            set = (set + 1) & 3;
        }
    }
    return field;
}

void galaga_prom_palette(std::span<const u8> prom) {
    for (u32 color = 0; color < 32; ++color) {
        palette_set_color(color, color_from_BBGGGRRR(prom[31 - color]));
    }
}

void galaga_class_palette(std::span<const u8> prom) {
    galaga_prom_palette(prom);
    constexpr u8 level[] = {0x00, 0x88, 0xcc, 0xff};
    for (u32 c = 0; c < 64; ++c) {
        // Two bits a component: 0x3a gives 0xcc, 0xcc, 0xff.
        palette_set_color(GALAGA_STAR_COLORS + c, level[c & 3], level[(c >> 2) & 3],
                          level[(c >> 4) & 3]);
    }
}

// A set belongs to two of the four pairs; selector 1 shows sets 0 and 1.
bool galaga_star_shows(u8 set, u32 selector) {
    constexpr u8 pairs[4][2] = {{0, 3}, {0, 1}, {2, 3}, {2, 1}};
    const u8* pair = pairs[selector & 3];
    return set == pair[0] || set == pair[1];
}

void galaga_plot_star(Bitmap* bitmap, int x, int y, u8 color) {
    const Rectangle& area = Machine->visible_area;
    if (x < area.min_x || x > area.max_x || y < area.min_y || y > area.max_y) return;
    // A star yields to whatever was drawn before it, an earlier star included.
    if (bitmap->get_pixel(x, y) != Machine->pens[0]) return;
    bitmap->put_pixel(x, y, Machine->pens[GALAGA_STAR_COLORS + (color & 0x3f)]);
}

}  // namespace vesk

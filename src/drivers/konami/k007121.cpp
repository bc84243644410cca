// The K007121's registers and sprites.
//
// A sprite entry: byte 0 the code's bits 2-9; byte 1 bits 0-1 code bits 10-11, bits 2-3 code bits
// 0-1, bits 4-7 the colour; byte 2 y (from 240 on, above the screen); byte 3 x; byte 4 bit 0 x's
// bit 8, bits 1-3 the size, bits 4-5 the flips, bits 6-7 code bits 12-13. With bit 6 of register 3
// the list holds 128 entries instead of 64. Bit 2 of register 6 selects another format, of 32-byte
// entries, drawn from the last.
#include "drivers/konami/k007121.h"

#include <algorithm>

#include "base/bits.h"
#include "core/machine.h"
#include "drivers/common/board.h"
#include "drivers/konami/konami_sprite_tiles.h"
#include "video/drawgfx.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

struct {
    u8 registers[K007121_CHIPS][8]{};
} chips;

u8 (&registers_of(int chip))[8] { return chips.registers[u32(chip) % K007121_CHIPS]; }

// The bits of registers 3 to 6 that the boards' tiles take their banks and colours from: the chip
// keeps no picture of its own, so a change reaches every tile already drawn.
constexpr u8 tile_bits[8] = {0, 0, 0, 0x01, 0xff, 0xff, 0x30, 0};

struct Entry {
    u8 code;
    u8 bank;  // and colour
    u8 y;
    u8 x;
    u8 attribute;
};

struct Drawing {
    int chip;
    Bitmap* bitmap;
    const Rectangle* clip;
    int base_color;
    int x_offset;
    u32 bank_base;
    int priority_mask;
    DrawMode mode;
};

void draw_entry(const Drawing& d, const Entry& e) {
    int x = e.x - (bit(e.attribute, 0) ? 256 : 0);
    const int y = e.y >= 240 ? e.y - 256 : e.y;
    const bool flip_x = bit(e.attribute, 4);
    const bool flip_y = bit(e.attribute, 5);
    const u32 color = u32(d.base_color) + (e.bank >> 4);
    u32 number = (e.code + ((e.bank & 3u) << 8) + ((e.attribute & 0xc0u) << 4)) << 2;
    number += bits(e.bank, 2, 2) + d.bank_base;
    const KonamiSpriteShape shape = konami_sprite_shape(bits(e.attribute, 1, 3), false);
    const bool flipped = K007121_flipped(d.chip);
    const GraphicsElement* const gfx = Machine->gfx[size_t(d.chip)];
    if (!gfx) return;
    for (int ty = 0; ty < shape.height; ++ty) {
        for (int tx = 0; tx < shape.width; ++tx) {
            const u32 code = konami_sprite_tile(shape, number, tx, ty, flip_x, flip_y);
            int sx = x + 8 * tx;
            int sy = y + 8 * ty;
            if (flipped) {
                sx = 248 - sx;
                sy = 248 - sy;
            }
            sx += d.x_offset;
            const bool fx = flip_x != flipped;
            const bool fy = flip_y != flipped;
            if (d.priority_mask == -1) {
                drawgfx(d.bitmap, gfx, code, color, fx, fy, sx, sy, d.clip, d.mode, 0);
            } else {
                pdrawgfx(d.bitmap, gfx, code, color, fx, fy, sx, sy, d.clip, d.mode, 0,
                         u32(d.priority_mask));
            }
        }
    }
}

}  // namespace

void K007121_vh_start() { start_state("K007121", chips, chips.registers); }

void K007121_ctrl_w(int chip, u32 offset, u8 data) {
    u8& reg = registers_of(chip)[offset & 7];
    if ((reg ^ data) & tile_bits[offset & 7]) tilemap_dirty_all(ALL_TILEMAPS);
    reg = data;
}

u8 K007121_register(int chip, int n) { return registers_of(chip)[u32(n) & 7]; }

bool K007121_flipped(int chip) { return bit(K007121_register(chip, 7), 3); }

void K007121_set_layer_flip(Tilemap* layer, int chip) {
    tilemap_set_flip_flags(layer, K007121_flipped(chip) ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
}

void K007121_mirror_within_visible_area(Tilemap* layer) {
    const Rectangle& area = Machine->visible_area;
    tilemap_set_xscroll_offset(layer, 0,
                               Machine->mdesc->screen_width - 1 - area.min_x - area.max_x);
}

K007121StripClips K007121_strip_clips(int chip, const Rectangle& clip) {
    const Rectangle& area = Machine->visible_area;
    Rectangle playfield = area;
    Rectangle strip = area;
    if (K007121_flipped(chip)) {
        playfield.max_x -= 40;
        strip.min_x = strip.max_x - 39;
    } else {
        playfield.min_x += 40;
        strip.max_x = strip.min_x + 39;
    }
    return {playfield.intersect(clip), strip.intersect(clip)};
}

u32 K007121_attribute_bank(int chip, u8 attribute) {
    const u8 r5 = K007121_register(chip, 5);
    const u32 a = attribute;
    const int f0 = bits(r5, 0, 2);
    const int f1 = bits(r5, 2, 2);
    const int f2 = bits(r5, 4, 2);
    const int f3 = bits(r5, 6, 2);
    return (a >> 7) | ((a >> (f0 + 2)) & 2) | ((a >> (f1 + 1)) & 4) | ((a >> f2) & 8) |
           (f3 ? (a >> (f3 - 1)) & 0x10 : 0);
}

u32 K007121_playfield_bank(int chip, u8 attribute, int replacing) {
    u32 bank = K007121_attribute_bank(chip, attribute) | (K007121_register(chip, 3) & 1u) << 5;
    const u32 mask = K007121_register(chip, 4) >> 4;
    return (bank & ~(mask << 1)) | ((K007121_register(replacing, 4) & mask) << 1);
}

void K007121_sprites_draw(int chip, Bitmap* bitmap, const Rectangle* clip,
                          std::span<const u8> sprites, int base_color, int x_offset, u32 bank_base,
                          int priority_mask) {
    // Flipped, the chip's 256 columns turn round within the visible area: those that lie
    // `x_offset` from its left edge upright lie as far from its right edge.
    const Rectangle& area = Machine->visible_area;
    if (K007121_flipped(chip)) x_offset = area.min_x + area.max_x - 255 - x_offset;
    Drawing d{chip, bitmap, clip, base_color, x_offset, bank_base, priority_mask, DRAW_COLOR};
    if (bit(K007121_register(chip, 6), 2)) {
        d.mode = DRAW_PEN;
        constexpr size_t stride = 32;
        for (size_t n = std::min<size_t>(64, sprites.size() / stride); n-- > 0;) {
            const u8* const e = &sprites[n * stride];
            if (e[0] == 0) continue;
            draw_entry(d, {e[0x0e], e[0x0f], e[0x06], e[0x04], e[0x08]});
        }
        return;
    }
    constexpr size_t stride = 5;
    const size_t wanted = bit(K007121_register(chip, 3), 6) ? 128 : 64;
    const size_t count = std::min(wanted, sprites.size() / stride);
    for (size_t i = 0; i < count; ++i) {
        const size_t n = priority_mask == -1 ? i : count - 1 - i;
        const u8* const e = &sprites[n * stride];
        draw_entry(d, {e[0], e[1], e[2], e[3], e[4]});
    }
}

void palette_init_K007121_pair(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    if (prom.size() < 0x400 || colortable.size() < 0x1000) return;
    for (u32 chip = 0; chip < 2; ++chip) {
        for (u32 p = 0; p < 8; ++p) {
            for (u32 i = 0; i < 256; ++i) {
                const u32 t = prom[256 * (2 * chip + (p & 1)) + i] & 0x0fu;
                colortable[(chip * 8 + p) * 256 + i] = u16(p % 2 == 0 && t == 0 ? 0 : 16 * p + t);
            }
        }
    }
}

}  // namespace vesk

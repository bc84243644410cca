// The scan-line sprite engine of Turbo, Subroc-3D and Buck Rogers. Eight line-buffer slots each
// serve two sprites, one of each bank of eight. A sprite is a start offset into the pen ROM, a
// row stride and a step across and down in 16.16; the position RAM's bits place the sprites that
// are on this frame, and a pen that marks the end stops a row wherever the step would land.
#include <cmath>

#include "core/regions.h"
#include "drivers/sega/turbo.h"

namespace vesk::sega {

TurboSprites turbo_sprites;
LedDigits turbo_leds;

bool TurboSprites::start(const SpritePens& pens) {
    pens_ = pens;
    sprites_ = {};
    // The pen of each half of a byte, the low half first.
    const std::span<const u8> rom{region_base(REGION_TYPE_GFX1), region_length(REGION_TYPE_GFX1)};
    sprite_pens_.assign(2 * rom.size(), 0);
    for (size_t i = 0; i < rom.size(); ++i) {
        sprite_pens_[2 * i] = rom[i] & 0x0f;
        sprite_pens_[2 * i + 1] = rom[i] >> 4;
    }
    // Each row of a character: its first half gives the low bit of each pixel, its second the high.
    const std::span<const u8> chars{region_base(REGION_TYPE_GFX2), region_length(REGION_TYPE_GFX2)};
    const size_t half = chars.size() / 2;
    char_rows_.assign(half, 0);
    for (size_t row = 0; row < half; ++row) {
        u16 packed = 0;
        for (int x = 0; x < 8; ++x) {
            packed |= u16(bit(chars[row], 7 - x) << (2 * x) | bit(chars[half + row], 7 - x)
                                                                  << (2 * x + 1));
        }
        char_rows_[row] = packed;
    }
    return !sprite_pens_.empty() && !char_rows_.empty();
}

void TurboSprites::prepare(std::span<const u8> sprite_ram, std::span<const u8> position_ram) {
    const bool later = pens_.subroc_form;
    const u32 stride = later ? 8 : 16;
    for (u32 i = 0; i < sprites_.size(); ++i) {
        const auto byte = [&](u32 n) { return wrapped(sprite_ram, i * stride + n); };
        const u32 offset = u32(byte(6) | byte(7) << 8);
        const int row_stride = i16(u16(byte(4) | byte(5) << 8));
        TurboSprite& sprite = sprites_[i];
        sprite.y_step = 0x40000 / (byte(3) + 4u);
        sprite.start_x = -1;
        if (later) {
            sprite.first_line = u8(~byte(0));
            sprite.end_line = u8(~byte(1)) - 1;
            sprite.offset = (offset * 2) & pens_.offset_mask;
            sprite.row_stride = row_stride * 2;
            sprite.x_step = u32(std::lround((1 - (byte(2) - 64) * 0.004) * 65536));
            sprite.flip = bit(byte(7), 7);
        } else {
            sprite.first_line = byte(0);
            sprite.end_line = byte(1);
            sprite.offset = offset & pens_.offset_mask;
            sprite.row_stride = row_stride;
            sprite.x_step = ((0x500u - 4u * byte(2)) << 16) / 0x500u;
            sprite.flip = false;
        }
    }
    const u32 places = std::min<u32>(u32(position_ram.size()), 512);
    for (u32 j = 0; j < places; ++j) {
        const u8 placed = position_ram[j];
        if (placed == 0) continue;
        const u32 bank = later ? (j & 1) * 8 : bit(j, 8) * 8;
        const int x = int(later ? (j & 0x1fe) >> 1 : j & 0xff);
        for (u32 b = 0; b < 8; ++b) {
            if (bit(placed, b)) sprites_[bank + b].start_x = x;
        }
    }
}

void TurboSprites::draw_sprite(LineBuffer& line, const TurboSprite& sprite, int slot, int y,
                               int start_column) const {
    if (y < sprite.first_line || y >= sprite.end_line || sprite.start_x < 0) return;
    if (i32(sprite.x_step) <= 0) return;
    const i32 step = sprite.flip ? -i32(sprite.x_step) : i32(sprite.x_step);
    const u32 row = ((u32(y - sprite.first_line) * sprite.y_step) >> 16) + 1;
    u32 position = (row * u32(sprite.row_stride) + sprite.offset) << 16;
    int x = sprite.start_x;
    if (x < start_column) {
        position += (u32(start_column - x) * u32(step)) & 0xffff;
        x = start_column;
    }
    const std::span<const u8> pens(sprite_pens_);
    const auto pen_at = [&](u32 source) { return wrapped(pens, source & pens_.offset_mask); };
    const int shift = pens_.shift * slot;
    for (; x < 256; ++x) {
        const u8 pen = pen_at(position >> 16);
        const u64 value = pens_.value[pen];
        if (value == end_marker) return;
        line.pixels[x] |= value << shift;
        line.priority[x] |= u8(pens_.priority[pen] << slot);
        const u32 next = position + u32(step);
        // Source pixels that a large step passes over can still end the row.
        const int moved = i16(u16((next >> 16) - (position >> 16)));
        const int direction = moved < 0 ? -1 : 1;
        for (int n = 1; n < moved * direction; ++n) {
            if (pens_.value[pen_at((position >> 16) + u32(n * direction))] == end_marker) return;
        }
        position = next;
    }
}

void TurboSprites::draw_line(LineBuffer& line, int y, u8 slot_mask, int start_column) const {
    for (int slot = 0; slot < 8; ++slot) {
        if (!bit(slot_mask, slot)) continue;
        draw_sprite(line, sprites_[slot], slot, y, start_column);
        draw_sprite(line, sprites_[slot + 8], slot, y, start_column);
    }
}

// --- The 8279 -----------------------------------------------------------------------------------

void turbo_leds_start() {
    start_state("turbo_leds", turbo_leds, turbo_leds.digits, turbo_leds.pointer,
                turbo_leds.increment);
}

void turbo_leds_reset() {
    turbo_leds.pointer = 0;
    turbo_leds.increment = 0;
}

// A data byte fills a pair of digits; a command moves the pointer, with or without stepping on
// after each byte, or clears them all.
void turbo_8279_w(u32 offset, u8 data) {
    LedDigits& leds = turbo_leds;
    if (!bit(offset, 0)) {
        const u32 pair = (leds.pointer & 15u) * 2;
        leds.digits[pair] = data & 15;
        leds.digits[pair + 1] = data >> 4;
        leds.pointer = u8((leds.pointer + leds.increment) & 15);
        return;
    }
    switch (data & 0xf0) {
    case 0x80:
    case 0x90:
        leds.pointer = data & 15;
        leds.increment = bit(data, 4);
        break;
    case 0xc0:
    case 0xd0: std::ranges::fill(leds.digits, 0); break;
    default: break;
    }
}

namespace {

// The LED elements are seven-segment digits: ten lines of eight dots each, a byte a line with the
// leftmost dot in bit 7. Segments a to g (top, upper right, lower right, bottom, lower left, upper
// left, middle) are bits 0 to 6 of each digit's pattern.
constexpr int digit_lines = 10;
constexpr u8 digit_segments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};

constexpr u8 digit_line(u8 segments, int line) {
    constexpr u8 across = 0x3c, left = 0x40, right = 0x02;
    u8 dots = 0;
    if ((line == 0 && bit(segments, 0)) || (line == 4 && bit(segments, 6)) ||
        (line == 8 && bit(segments, 3))) {
        dots |= across;
    }
    const bool upper = line >= 1 && line <= 3, lower = line >= 5 && line <= 7;
    if ((upper && bit(segments, 5)) || (lower && bit(segments, 4))) dots |= left;
    if ((upper && bit(segments, 1)) || (lower && bit(segments, 2))) dots |= right;
    return dots;
}

}  // namespace

void init_turbo() {
    const std::span<u8> elements{region_base(REGION_TYPE_GFX4), region_length(REGION_TYPE_GFX4)};
    std::ranges::fill(elements, 0);
    if (elements.size() < 0x102) return;
    for (int digit = 0; digit < 10; ++digit) {
        for (int line = 0; line < digit_lines; ++line) {
            elements[size_t(digit * digit_lines + line)] = digit_line(digit_segments[digit], line);
        }
    }
    elements[0x100] = 0xff;
    elements[0x101] = 0x00;
}

}  // namespace vesk::sega

// What Turbo, Subroc-3D and Buck Rogers share: a scan-line engine that scales up to sixteen
// sprites into a line buffer from a ROM of 4-bit pens, a layer of 2-bit characters, and an 8279
// that keeps the LED digits beside the playfield. Each board mixes the line in its own way.
#pragma once

#include <array>
#include <vector>

#include "drivers/driver.h"

namespace vesk::sega {

// How a board's pens reach the line buffer. A pen of `end_marker` ends a sprite's row; the others
// put their value into the slot's field of the pixel word, `shift` bits a slot, and their
// priority into the slot's bit of the priority byte.
struct SpritePens {
    std::array<u64, 16> value{};
    std::array<u8, 16> priority{};
    int shift = 1;
    u32 offset_mask = 0xffff;
    bool subroc_form = false;  // the later boards' sprite RAM: entries of 8 bytes, inverted lines
};

inline constexpr u64 end_marker = 0x12345678;

struct TurboSprite {
    u32 offset = 0;
    int row_stride = 0;
    u32 y_step = 0;  // 16.16
    int first_line = 0;
    int end_line = 0;  // exclusive
    u32 x_step = 0;    // 16.16
    int start_x = -1;  // not placed this frame
    bool flip = false;
};

struct LineBuffer {
    std::array<u64, 256> pixels{};
    std::array<u8, 256> priority{};
};

class TurboSprites {
public:
    // The sprite ROM, two pens a byte, and the character ROM, into their expanded forms.
    bool start(const SpritePens& pens);

    // Once a frame, from sprite RAM and the position RAM (512 bytes).
    void prepare(std::span<const u8> sprite_ram, std::span<const u8> position_ram);

    // The slots in `slot_mask` (and their second bank), from `start_column` to the right.
    void draw_line(LineBuffer& line, int y, u8 slot_mask, int start_column) const;

    // A character's row as eight 2-bit pixels, the leftmost in bits 0-1.
    u16 char_row(u32 code, int row) const {
        return wrapped(std::span(char_rows_), code * 8 + u32(row));
    }

    const std::array<TurboSprite, 16>& sprites() const { return sprites_; }

private:
    void draw_sprite(LineBuffer& line, const TurboSprite& sprite, int slot, int y,
                     int start_column) const;

    SpritePens pens_;
    std::vector<u8> sprite_pens_;
    std::vector<u16> char_rows_;
    std::array<TurboSprite, 16> sprites_{};
};

extern TurboSprites turbo_sprites;

// --- The LED controller -------------------------------------------------------------------------

struct LedDigits {
    u8 digits[32]{};  // four bits each
    u8 pointer = 0;
    u8 increment = 0;
};

extern LedDigits turbo_leds;

void turbo_8279_w(u32 offset, u8 data);

// The digits' state, once a run; the reset only points them at the first.
void turbo_leds_start();
void turbo_leds_reset();

// The LED elements: ten seven-segment digits, then the tachometer's lit and dark bars.
void init_turbo();

// Pixels x of an 8-wide group drawn from column x0: the 2 bits of the character under each.
constexpr u32 char_pixel(u16 row, int column) { return (row >> (2 * column)) & 3; }

}  // namespace vesk::sega

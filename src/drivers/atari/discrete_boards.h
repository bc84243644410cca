// What Atari's small black-and-white boards of 1976 to 1980 have in common: their inputs are read
// one or two bits an address, a steering wheel or dial is counted as rotation pulses, a three-step
// counter stands for the AC line or the sync chain, and the noise of the sound circuits comes from
// two 8-bit shift registers.
#pragma once

#include "base/bits.h"
#include "base/types.h"
#include "drivers/common/inputs.h"
#include "drivers/common/layouts.h"
#include "drivers/common/roms.h"
#include "video/artwork.h"
#include "video/generic.h"

namespace vesk {

// Two DIP switches of `pair` (0 the lowest bits), in bits 7-6 as the board's multiplexer puts them.
constexpr u8 switch_pair_high(u32 switches, u32 pair) {
    return u8(bits(switches, 2 * (pair & 3), 2) << 6);
}

// The same pair in bits 1-0.
constexpr u8 switch_pair_low(u32 switches, u32 pair) {
    return u8(bits(switches, 2 * (pair & 3), 2));
}

// A switch on the board that stays where it is put, such as the one that starts the test program.
constexpr auto board_toggle(u16 mask, const char* name, Active level = Active::low,
                            InputCode key = KEY_F2) {
    return with_key(input_bit(level, mask, IPT_SERVICE_SWITCH | IPF_TOGGLE, name), key);
}

constexpr auto self_test_switch(u16 mask, Active level = Active::low) {
    return board_toggle(mask, "Self Test", level);
}

// One bit a pixel, row after row from the left, element after element.
constexpr GraphicsLayout one_bit_layout(u16 width, u16 height, u32 total) {
    return {.width = width,
            .height = height,
            .total = total,
            .planes = 1,
            .plane_offset = {0},
            .x_offset = steps(0, width),
            .y_offset = steps(0, height, width),
            .element_increment = u16(width * height)};
}

// 64 characters of 8 x 8 whose rows are bits 4-7 of a byte and of the byte 512 further on: two
// ROMs of 512 bytes side by side, each giving half of every row.
inline constexpr GraphicsLayout split_row_characters{
    .width = 8,
    .height = 8,
    .total = 64,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = steps(4, 4) + steps(0x1004, 4),
    .y_offset = steps(0, 8, 8),
    .element_increment = 64,
};

// 64 characters of 8 x 8 whose rows are the low nibbles of two bytes.
inline constexpr GraphicsLayout low_nibble_characters{
    .width = 8,
    .height = 8,
    .total = 64,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = steps(4, 4) + steps(12, 4),
    .y_offset = steps(0, 8, 16),
    .element_increment = 128,
};

// Bytes made of two ROMs of four bits at the same place: the low nibbles from one, the high from
// the other; with `mirror`, both are seen there again.
constexpr auto nibble_pair(const char* low, const char* high, u32 offset, u32 length) {
    return join(rom_load(low, offset, length, low_nibbles),
                rom_load(high, offset, length, high_nibbles));
}

constexpr auto nibble_pair(const char* low, const char* high, u32 offset, u32 length, u32 mirror) {
    return join(rom_load(low, offset, length, low_nibbles), rom_reload(mirror, length),
                rom_load(high, offset, length, high_nibbles), rom_reload(mirror, length));
}

// One bit of a port, alone in bit 7.
constexpr u8 bit_in_7(u32 value, u32 n) { return u8(bit(value, n & 31) << 7); }

// A shifter with a button for each gear: the lowest pressed wins, 1 for bit 0; none keeps `gear`.
constexpr int gear_from_buttons(u32 buttons, int gear) {
    for (int n = 0; n < 4; ++n) {
        if (bit(buttons, unsigned(n))) return n + 1;
    }
    return gear;
}

// A wheel that gives a pulse for every four steps it turns. Each read pays out one pulse of what
// it has turned since the read before: +1 forward, -1 back, 0 when none are owed.
struct SteeringWheel {
    int last = 0;
    int owed = 0;

    int step(u32 dial) {
        int delta = int(dial & 0xff) - last;
        last = int(dial & 0xff);
        if (delta > 128) delta -= 256;
        if (delta < -128) delta += 256;
        owed += delta / 4;  // toward zero
        if (owed > 0) {
            --owed;
            return 1;
        }
        if (owed < 0) {
            ++owed;
            return -1;
        }
        return 0;
    }
};

// Counts 0, 1, 2, 0, ...; true on the step that comes back to 0.
struct ThreeStepCounter {
    int count = 0;

    bool step() {
        count = (count + 1) % 3;
        return count == 0;
    }
};

// Two shift registers that feed each other, clocked by a timer or an interrupt; `bit` is the
// noise that comes out.
struct NoiseShifter {
    u8 sr1 = 0;
    u8 sr2 = 0;
    bool bit = false;

    void step() {
        const u8 carry = u8(sr1 >> 7);
        sr1 = u8(sr1 << 1 | ((sr1 & 1) ^ (~sr2 >> 6 & 1)));
        bit = (sr2 >> 6) & 1;
        sr2 = u8(sr2 << 1 | carry);
    }
};

// A black-and-white picture under coloured film, whose pens follow the picture's two.
template <const auto& Film>
bool video_start_under_film() {
    if (!video_start_generic()) return false;
    artwork_build_overlay(Film, 2);
    return true;
}

}  // namespace vesk

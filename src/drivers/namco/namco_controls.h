// What the Namco boards with custom I/O chips share: their joystick's bits, and the packing of
// their sprites.
#pragma once

#include "drivers/common/inputs.h"
#include "drivers/common/layouts.h"

namespace vesk {

// Up, right, down and left from bit 0.
inline constexpr StickBits namco_stick{.up = 0x01, .down = 0x04, .left = 0x08, .right = 0x02};

// The same stick in the high nibble.
inline constexpr StickBits namco_stick_high{.up = 0x10, .down = 0x40, .left = 0x80, .right = 0x20};

// The fire button of a player's port on the Galaga-class boards' I/O chip, which the chip reads
// twice: bit 4 as a press it counts once, bit 5 as held. Bits 6 and 7 are unused.
constexpr auto namco_fire(int player) {
    return join(active_low(0x10, IPT_BUTTON1 | ipf_player(player) | ipf_impulse(1)),
                active_low(0x20, IPT_BUTTON1 | ipf_player(player)), active_low(0xc0, IPT_UNUSED));
}

// A sprite's four 8 x 8 quarters follow one another, each with both planes of four pixels in a
// byte: the left half of the quarter, then the right.
inline constexpr GraphicsLayout galaga_sprite_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 1),
    .planes = 2,
    .plane_offset = {0, 4},
    .x_offset = steps(0, 4) + steps(64, 4) + steps(128, 4) + steps(192, 4),
    .y_offset = steps(0, 8, 8) + steps(256, 8, 8),
    .element_increment = 512,
};

// The radar dots of Bosconian and Rally X: four pixels of a dot in each byte's high bits, from the
// right.
inline constexpr GraphicsLayout namco_radar_dot_layout{
    .width = 4,
    .height = 4,
    .total = 8,
    .planes = 2,
    .plane_offset = {6, 7},
    .x_offset = {24, 16, 8, 0},
    .y_offset = {96, 64, 32, 0},
    .element_increment = 128,
};

}  // namespace vesk

// Vindicators' tanks are driven by two sticks, one for each tread. For a player with one stick,
// its direction presses the tread directions that move the tank that way: the bits cleared of the
// port, for treads at bits 4-7 of the port (left up, right up, left down, right down) shifted up
// by `shift`.
#pragma once

#include "drivers/common/inputs.h"

namespace vesk {

// The stick's bits: up 1, down 2, left 4, right 8.
constexpr u16 treads_from_stick(u16 port, u32 stick, int shift = 0) {
    const bool up = stick & 1, down = stick & 2, left = stick & 4, right = stick & 8;
    u16 cleared = 0;
    if (up && left) {
        cleared = 0x20;
    } else if (up && right) {
        cleared = 0x10;
    } else if (up) {
        cleared = 0x30;
    } else if (down && left) {
        cleared = 0x80;
    } else if (down && right) {
        cleared = 0x40;
    } else if (down) {
        cleared = 0xc0;
    } else if (left) {
        cleared = 0x60;
    } else if (right) {
        cleared = 0x90;
    }
    return u16(port & ~(cleared << shift));
}

// That one stick, a cheat in each of its directions: bits 0-3 up, down, left and right, active
// high.
constexpr auto treads_stick_port(int player) {
    return port(stick_rows(IPT_STICK_UP | ipf_player(player) | IPF_FOUR_WAY | IPF_CHEAT_ONLY,
                           {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}, Active::high),
                active_high(0xfff0, IPT_UNUSED));
}

}  // namespace vesk

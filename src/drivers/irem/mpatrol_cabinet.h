// Moon Patrol's cabinet I/O, which Tropical Angel, 10-Yard Fight and Traverse USA share: port 5
// holds one 4-bit coinage switch and two 2-bit ones, and the coin mode switch (port 4 bit 2) says
// which of them the program sees in the high nibble of 0xd003.
//
//     {0xd003, 0xd003, mpatrol_dsw1_r, {}},
//     constexpr auto inputs = join(..., mpatrol_coinage_port);  // as port 5
#pragma once

#include "drivers/driver.h"

namespace vesk {

// Mode 1 moves the 4-bit switch up to bits 4-7; mode 2 gives the two 2-bit switches as they are.
inline u8 mpatrol_dsw1_r(u32) {
    const u8 coinage = u8(input_port_read(5));
    return u8(input_port_read(3) | (bit(input_port_read(4), 2) ? coinage << 4 : coinage & 0xf0));
}

// clang-format off
inline constexpr auto mpatrol_coinage_port = port(
    dip(0x0f, "Coinage Mode 1", {{0x09, "7 Coins/1 Credit"}, {0x0a, "6 Coins/1 Credit"},
                                 {0x0b, "5 Coins/1 Credit"}, {0x0c, "4 Coins/1 Credit"},
                                 {0x0d, "3 Coins/1 Credit"}, {0x0e, "2 Coins/1 Credit"},
                                 {0x0f, "1 Coin/1 Credit", is_default},
                                 {0x07, "1 Coin/2 Credits"}, {0x06, "1 Coin/3 Credits"},
                                 {0x05, "1 Coin/4 Credits"}, {0x04, "1 Coin/5 Credits"},
                                 {0x03, "1 Coin/6 Credits"}, {0x02, "1 Coin/7 Credits"},
                                 {0x01, "1 Coin/8 Credits"}, {0x00, "Free Play"}}),
    dip(0x30, "Coin A  Mode 2", {{0x10, "3 Coins/1 Credit"}, {0x20, "2 Coins/1 Credit"},
                                 {0x30, "1 Coin/1 Credit", is_default}, {0x00, "Free Play"}}),
    dip(0xc0, "Coin B  Mode 2", {{0xc0, "1 Coin/2 Credits", is_default},
                                 {0x80, "1 Coin/3 Credits"}, {0x40, "1 Coin/5 Credits"},
                                 {0x00, "1 Coin/6 Credits"}}));
// clang-format on

}  // namespace vesk

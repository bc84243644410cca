// The controls and coin switches that Data East's later 68000 boards have in common: two players
// of a joystick and up to three buttons, a port of coins with the vertical blank, and a coinage
// table of eight settings for each of two slots.
#pragma once

#include "drivers/common/inputs.h"
#include "drivers/common/switches.h"

namespace vesk {

// Up, down, left, right, buttons 1 and 2, then bit 6 (a third button where the board has one)
// and the start button in bit 7.
constexpr auto deco16_player(int player, bool third_button = false) {
    return port(joystick_8way(player, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(player, {0x10, 0x20}),
                active_low(0x40, third_button ? IPT_BUTTON3 | ipf_player(player) : IPT_UNKNOWN),
                active_low(0x80, player == 1 ? IPT_START1 : IPT_START2));
}

// Coins 1 to 3, and the vertical blank in bit 3.
constexpr auto deco16_coin_port =
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN3),
         active_high(0x08, IPT_VBLANK), active_low(0xf0, IPT_UNKNOWN));

// As the field's three bits read.
constexpr DipSetting deco16_coinage[] = {
    {0, "3 Coins/1 Credit"}, {1, "2 Coins/1 Credit"}, {7, "1 Coin/1 Credit", is_default},
    {6, "1 Coin/2 Credits"}, {5, "1 Coin/3 Credits"}, {4, "1 Coin/4 Credits"},
    {3, "1 Coin/5 Credits"}, {2, "1 Coin/6 Credits"},
};

// "Coin A" in bits 0-2 and "Coin B" in 3-5, with "Flip Screen" in bit 6.
constexpr auto deco16_coin_switches =
    join(dip_field(0x07, "Coin A", deco16_coinage), dip_field(0x38, "Coin B", deco16_coinage),
         on_when_low(0x40, "Flip Screen"));

// The smaller boards wire the same switches in the opposite order: each field's bits reversed.
constexpr DipSetting deco16_reversed_coinage[] = {
    {0, "3 Coins/1 Credit"}, {4, "2 Coins/1 Credit"}, {7, "1 Coin/1 Credit", is_default},
    {3, "1 Coin/2 Credits"}, {5, "1 Coin/3 Credits"}, {1, "1 Coin/4 Credits"},
    {6, "1 Coin/5 Credits"}, {2, "1 Coin/6 Credits"},
};

// "Coin A" in bits 5-7, "Coin B" in 2-4 and "Flip Screen" in bit 1; bit 0 is the board's own.
constexpr auto deco16_reversed_coin_switches =
    join(dip_field(0xe0, "Coin A", deco16_reversed_coinage),
         dip_field(0x1c, "Coin B", deco16_reversed_coinage), on_when_low(0x02, "Flip Screen"));

}  // namespace vesk

// The Technos control panel: an 8-way stick on the low four bits of each player's port, right,
// left, up and down, and two buttons above it; on the boards of the later 1980s the top two bits
// of the first player's port are the starts, of the second player's the coins.
#pragma once

#include "drivers/driver.h"

namespace vesk {

constexpr auto technos_player(int n) {
    return join(joystick_8way(n, {.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01}),
                buttons(n, {0x10, 0x20}));
}

inline constexpr auto technos_controls =
    join(port(technos_player(1), active_low(0x40, IPT_START1), active_low(0x80, IPT_START2)),
         port(technos_player(2), active_low(0x40, IPT_COIN1), active_low(0x80, IPT_COIN2)));

}  // namespace vesk

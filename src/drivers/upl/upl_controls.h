// The controls of UPL's later Z80 boards: two eight-way joysticks with two buttons each, and the
// system port of starts, service and coins. Every bit reads 0 while pressed.
#pragma once

#include "drivers/common/inputs.h"

namespace vesk {

constexpr auto upl_player(int number) {
    return port(joystick_8way(number, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}),
                buttons(number, {0x10, 0x20}), active_low(0xc0, IPT_UNKNOWN));
}

// Players 1 and 2, then the system port.
constexpr auto upl_controls = join(
    upl_player(1), upl_player(2),
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2), active_low(0x0c, IPT_UNKNOWN),
         active_low(0x10, IPT_SERVICE1), active_low(0x20, IPT_UNKNOWN), active_low(0x40, IPT_COIN1),
         active_low(0x80, IPT_COIN2)));

}  // namespace vesk

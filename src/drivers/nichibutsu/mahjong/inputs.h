// The inputs that Nichibutsu's mahjong games share. Ports 0 and 1 are the two banks of switches,
// port 2 the coins, and ports 3 to 7 the panel.
#pragma once

#include "drivers/common/mahjong.h"
#include "drivers/driver.h"

namespace vesk {

// Bits 0 and 1 are the board's own status bits.
constexpr auto coin_port(u32 bit5, u32 bit6, u32 bit7) {
    return port(active_low(0x03, IPT_UNUSED), active_low(0x04, IPT_SERVICE3),
                active_low(0x08, IPT_SERVICE2), service_mode(0x10), active_low(0x20, bit5),
                active_low(0x40, bit6), active_low(0x80, bit7));
}

inline constexpr auto mjsikaku_controls =
    join(coin_port(IPT_COIN2, IPT_START3, IPT_COIN1), mahjong_panel);

inline constexpr auto unknown_banks =
    join(port(unknown_switches<0xff>()), port(unknown_switches<0xff>()));

// clang-format off
inline constexpr auto eight_difficulties = dip(0x07, "Difficulty", {
    {7, "1 (Easy)", is_default}, {6, "2"}, {5, "3"}, {4, "4"}, {3, "5"}, {2, "6"}, {1, "7"},
    {0, "8 (Hard)"}});

inline constexpr auto four_difficulties = dip(0x03, "Difficulty", {
    {3, "1 (Easy)", is_default}, {2, "2"}, {1, "3"}, {0, "4 (Hard)"}});
// clang-format on

}  // namespace vesk

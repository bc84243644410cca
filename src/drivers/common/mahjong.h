// The standard mahjong control panel: five rows of six keys, active low. The letter keys stand for
// the tiles A to N.
#pragma once

#include "drivers/common/inputs.h"

namespace vesk {

// The input types have nothing for these keys, so each goes by its name and its own default.
constexpr auto panel_key(u16 mask, const char* name, InputCode key) {
    return with_key(active_low(mask, IPT_UNUSED, name), key);
}

// clang-format off
// The rows of the tiles and the calls, with the start key.
inline constexpr auto mahjong_rows = join(
    port(active_low(0x01, IPT_START1),     panel_key(0x02, "P1 Kan", KEY_LEFT_CONTROL),
         panel_key(0x04, "P1 M", KEY_M),   panel_key(0x08, "P1 I", KEY_I),
         panel_key(0x10, "P1 E", KEY_E),   panel_key(0x20, "P1 A", KEY_A),
         active_low(0xc0, IPT_UNUSED)),
    port(panel_key(0x01, "P1 Bet", KEY_2), panel_key(0x02, "P1 Reach", KEY_LEFT_SHIFT),
         panel_key(0x04, "P1 N", KEY_N),   panel_key(0x08, "P1 J", KEY_J),
         panel_key(0x10, "P1 F", KEY_F),   panel_key(0x20, "P1 B", KEY_B),
         active_low(0xc0, IPT_UNUSED)),
    port(active_low(0xc1, IPT_UNUSED),     panel_key(0x02, "P1 Ron", KEY_Z),
         panel_key(0x04, "P1 Chi", KEY_SPACE), panel_key(0x08, "P1 K", KEY_K),
         panel_key(0x10, "P1 G", KEY_G),   panel_key(0x20, "P1 C", KEY_C)),
    port(active_low(0xc3, IPT_UNUSED),
         panel_key(0x04, "P1 Pon", KEY_LEFT_ALT), panel_key(0x08, "P1 L", KEY_L),
         panel_key(0x10, "P1 H", KEY_H),   panel_key(0x20, "P1 D", KEY_D)));

// Those, and a fifth row of the gamble keys.
inline constexpr auto mahjong_panel = join(mahjong_rows,
    port(panel_key(0x01, "P1 Small", KEY_LEFT),      panel_key(0x02, "P1 Big", KEY_RIGHT),
         panel_key(0x04, "P1 Flip", KEY_X),          panel_key(0x08, "P1 Double Up", KEY_UP),
         panel_key(0x10, "P1 Take Score", KEY_DOWN), panel_key(0x20, "P1 Last Chance", KEY_V),
         active_low(0xc0, IPT_UNUSED)));
// clang-format on

}  // namespace vesk

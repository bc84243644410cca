// What Gaelco's Splash! and Big Karnak boards share: graphics ROMs of four planes, and a row of
// words from which the 68000 locks out and counts its two coin slots.
#pragma once

#include "drivers/driver.h"

namespace vesk {

// Four planes, each a quarter of the ROM; a 16x16 tile's right half lies 16 bytes after its left.
inline constexpr GraphicsLayout gaelco_tile_layout =
    with_total(planar_layout(8, 4), REGION_FRACTION(1, 4));
inline constexpr GraphicsLayout gaelco_sprite_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 4),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(0, 4), REGION_FRACTION(1, 4), REGION_FRACTION(2, 4),
                     REGION_FRACTION(3, 4)},
    .x_offset = steps(0, 8) + steps(128, 8),
    .y_offset = steps(0, 16, 8),
    .element_increment = 256};

// Which bits of which byte lock and count.
struct CoinWiring {
    bool high_byte;
    int lock_bit;
    bool locked_when_set;
    int count_bit;
};

// The first sixteen words lock the two slots out, the next sixteen count, eight words a slot.
template <CoinWiring W>
void gaelco_coin_w(u32 offset, u16 data, u16 mem_mask) {
    if (!(W.high_byte ? accessing_high_byte(mem_mask) : accessing_low_byte(mem_mask))) return;
    const u8 byte = W.high_byte ? high_byte(data) : low_byte(data);
    const int slot = (offset >> 3) & 1;
    switch (offset >> 3) {
    case 0:
    case 1: coin_lockout_set(slot, bit(byte, W.lock_bit) == W.locked_when_set); break;
    case 2:
    case 3: coin_counter_update(slot, bit(byte, W.count_bit)); break;
    default: break;
    }
}

}  // namespace vesk

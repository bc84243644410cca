// What Capcom's 8-bit boards share: the graphics layouts of their characters, tiles and sprites,
// colours from three 4-bit PROMs through lookup PROMs, and the usual panel of two players with two
// buttons each and two banks of switches.
#pragma once

#include "drivers/driver.h"

namespace vesk::capcom8 {

inline constexpr u32 half = REGION_FRACTION(1, 2);

// 8x8 in two bits, the two planes in the halves of each byte.
inline constexpr GraphicsLayout char_layout{.width = 8,
                                            .height = 8,
                                            .total = WHOLE_REGION,
                                            .planes = 2,
                                            .plane_offset = {4, 0},
                                            .x_offset = steps(0, 4) + steps(8, 4),
                                            .y_offset = steps(0, 8, 16),
                                            .element_increment = 128};

// 16x16 in three bits, a plane in each third of the region.
inline constexpr GraphicsLayout tile16_3_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 3),
    .planes = 3,
    .plane_offset = {0, REGION_FRACTION(1, 3), REGION_FRACTION(2, 3)},
    .x_offset = steps(0, 8) + steps(128, 8),
    .y_offset = steps(0, 16, 8),
    .element_increment = 256};

// 16x16 in four bits, two planes in each half of the region.
inline constexpr GraphicsLayout tile16_4_layout{
    .width = 16,
    .height = 16,
    .total = half,
    .planes = 4,
    .plane_offset = {half + 4, half, 4, 0},
    .x_offset = steps(0, 4) + steps(8, 4) + steps(256, 4) + steps(264, 4),
    .y_offset = steps(0, 16, 16),
    .element_increment = 512};

// Port 0 is the system port, ports 1 and 2 the players, ports 3 and 4 the switches.
constexpr auto player(int number) {
    return port(joystick_8way(number, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}),
                buttons(number, {0x10, 0x20}), active_low(0xc0, IPT_UNUSED));
}

inline constexpr auto standard_ports = join(
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2), active_low(0x3c, IPT_UNUSED),
         active_low(0x40, IPT_COIN2), active_low(0x80, IPT_COIN1)),
    player(1), player(2), port(unknown_switches<0xff>()), port(unknown_switches<0xff>()));

// The main CPU's two interrupts a frame: RST 08h in the middle, RST 10h at the vertical blank.
inline void two_rst_interrupts() {
    cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, cpu_getiloops() != 0 ? 0xcf : 0xd7);
}

// A row of the colour table in which a 4-bit lookup PROM picks among 16 colours from `first` on.
inline void lookup_row(std::span<u16> colortable, u32 at, std::span<const u8> prom, u32 from,
                       u16 first, u32 count = 256) {
    if (at + count > colortable.size() || from + count > prom.size()) return;
    colortable_from_nibbles(colortable.subspan(at, count), prom.subspan(from, count), first);
}

}  // namespace vesk::capcom8

// What the Konami 8-bit sound boards with two AY-3-8910 share: the counter that the second
// chip's port B reads to pace the music, and the RC filters on the six outputs that address lines
// choose.
#pragma once

#include "drivers/driver.h"

namespace vesk {

// Ten phases of `PhaseCycles` cycles of the sound CPU, read through a table of ten values.
template <u32 PhaseCycles = 512>
struct KonamiPhaseCounter {
    static constexpr u32 cycles_per_turn = 10 * PhaseCycles;

    u32 last = 0;
    u32 count = 0;

    u8 read(const u8 (&table)[10]) {
        const u32 cycles = cpu_gettotalcycles();
        count = (cycles - last + count % cycles_per_turn) % cycles_per_turn;
        last = cycles;
        return table[count / PhaseCycles];
    }
};

// Two capacitors for an output, chosen by two address lines from `first_line`; neither leaves it
// unfiltered.
void konami_rc_filter(int channel, u32 offset, int first_line);

// The filters that an AY's port drives on the chip's three outputs, from `first_channel` on: two
// bits for each, the first output's lowest; the low bit adds the smaller capacitor.
void konami_port_filters(int first_channel, u8 data, int smaller_farads = 47000);

// The K007232 output port that many boards wire to the volumes: the high nibble sets channel 0 on
// the first output, the low nibble channel 1 on the second.
void konami_k007232_split_volume(int chip, int data);

}  // namespace vesk

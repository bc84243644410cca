// The two MSM5205 voices of the Technos sound boards: each plays 4-bit samples from its own
// 64 KB half of the sample ROMs, from a start to an end address given in 512-byte steps, and
// stops by itself at the end.
#pragma once

#include "audio/pcm/msm5205.h"
#include "drivers/driver.h"

namespace vesk {

// Each array is indexed by voice.
struct DdragonAdpcm {
    std::array<int, 2> idle{1, 1};
    std::array<int, 2> pos{};  // byte offsets within the voice's half
    std::array<int, 2> end{};
    std::array<int, 2> data{-1, -1};  // the byte whose low nibble is still to be played, or -1
};

extern DdragonAdpcm ddragon_adpcm;

// Once per run, from the machine start; the voices' positions then survive resets.
void ddragon_adpcm_start();
// Both voices stopped, as after the board's reset.
void ddragon_adpcm_reset();

// Offsets 0-7: the voice is bit 0; bits 1-2 select start, end, start address and stop.
void ddragon_adpcm_w(u32 offset, u8 data);
// Bit n: voice n is stopped.
u8 ddragon_adpcm_status_r(u32);
void ddragon_adpcm_vclk(int chip);

extern const MSM5205Interface ddragon_msm5205;

}  // namespace vesk

// The sound unit of the N2A03: two square waves with envelope and sweep, a triangle, noise, and a
// delta-modulated sample channel that reads the CPU's memory and can interrupt it. The first unit
// belongs to the machine's first N2A03, the second to its second. It has no reset.
#pragma once

#include "audio/chip_port.h"
#include "audio/sound_type.h"

namespace vesk {

inline constexpr int MAX_NESAPU = 2;

// Each array has an entry for each chip.
struct NESInterface {
    static constexpr SoundType sound_type = SOUND_NINTENDO;

    int num = 0;
    int region[MAX_NESAPU]{};  // the CPU's address space, for samples
    int volume[MAX_NESAPU]{};
};

// Offsets 0 to 0x17, the CPU's 0x4000 to 0x4017. Each reads as it was last written.
u8 NESAPU_read(int chip, u32 offset);
void NESAPU_write(int chip, u32 offset, u8 data);

inline constexpr auto& NESAPU_0_r = chip_offset_r<NESAPU_read, 0>;
inline constexpr auto& NESAPU_0_w = chip_offset_w<NESAPU_write, 0>;
inline constexpr auto& NESAPU_1_r = chip_offset_r<NESAPU_read, 1>;
inline constexpr auto& NESAPU_1_w = chip_offset_w<NESAPU_write, 1>;

}  // namespace vesk

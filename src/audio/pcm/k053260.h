// Konami 053260: four channels of 8-bit or packed 4-bit samples, and eight bytes through which the
// main and the sound CPU talk.
//
//     00-07  plain bytes               2a      loop and packed flags
//     08-27  eight for each channel:   2c, 2d  pans
//            rate, size, start,        2e      the ROM, read through channel 0
//            bank, volume              2f      bit 0: ROM reading, bit 1: sound on
//     28     keys; 29 reads which channels play
#pragma once

#include "audio/chip_port.h"
#include "audio/sound_type.h"
#include "core/byte_lanes.h"

namespace vesk {

inline constexpr int MAX_K053260 = 2;

// Each array has an entry for each chip.
struct K053260Interface {
    static constexpr SoundType sound_type = SOUND_053260;

    int num = 0;
    int clock[MAX_K053260]{};
    int region[MAX_K053260]{};
    int mixing_level[MAX_K053260][2]{};
    void (*irq[MAX_K053260])(int){};  // called with 0, every 32 clocks
};

void K053260_write(int chip, u32 reg, u8 data);
u8 K053260_read(int chip, u32 reg);

inline constexpr auto& K053260_0_w = chip_offset_w<K053260_write, 0>;
inline constexpr auto& K053260_0_r = chip_offset_r<K053260_read, 0>;
inline constexpr auto& K053260_0_lsb_w = lsb_w<chip_offset_w<K053260_write, 0>>;
inline constexpr auto& K053260_0_lsb_r = lsb_r<chip_offset_r<K053260_read, 0>>;

inline constexpr auto& K053260_1_w = chip_offset_w<K053260_write, 1>;
inline constexpr auto& K053260_1_r = chip_offset_r<K053260_read, 1>;
inline constexpr auto& K053260_1_lsb_w = lsb_w<chip_offset_w<K053260_write, 1>>;
inline constexpr auto& K053260_1_lsb_r = lsb_r<chip_offset_r<K053260_read, 1>>;

}  // namespace vesk

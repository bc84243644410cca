// Konami 054539: eight channels of 8-bit, 16-bit or packed 4-bit samples, played forwards or
// backwards up to an end marker, with an echo that lives in the chip's RAM.
//
// The chip has 0x230 registers. Writes are heard from the start of the frame they are made in.
#pragma once

#include "audio/chip_port.h"
#include "audio/sound_type.h"

namespace vesk {

inline constexpr int MAX_K054539 = 2;

// Each array has an entry for each chip.
struct K054539Interface {
    static constexpr SoundType sound_type = SOUND_054539;

    int num = 0;
    int clock = 0;  // samples a second at a pitch of 0x10000
    int region[MAX_K054539]{};
    int mixing_level[MAX_K054539][2]{};  // plain levels, left and right

    // The gains, 0 to 1, of an analogue input that the chip pans for the board.
    void (*apan[MAX_K054539])(double left, double right){};

    void (*irq[MAX_K054539])(){};  // every 2 ms while it is enabled
};

void K054539_write(int chip, u32 reg, u8 data);
u8 K054539_read(int chip, u32 reg);

inline constexpr auto& K054539_0_w = chip_offset_w<K054539_write, 0>;
inline constexpr auto& K054539_0_r = chip_offset_r<K054539_read, 0>;

inline constexpr auto& K054539_1_w = chip_offset_w<K054539_write, 1>;
inline constexpr auto& K054539_1_r = chip_offset_r<K054539_read, 1>;

}  // namespace vesk

// The sound section of the Bally Astrocade's I/O chip: three square waves divided from a master
// oscillator, which vibrato or noise can bend, and noise that can be added to them. It has no
// reset.
#pragma once

#include "audio/chip_port.h"
#include "audio/sound_type.h"

namespace vesk {

inline constexpr int MAX_ASTROCADE = 4;

struct AstrocadeInterface {
    static constexpr SoundType sound_type = SOUND_ASTROCADE;

    int num = 0;
    int baseclock = 0;
    int volume[MAX_ASTROCADE]{};
};

// Registers 0 to 7. Number 8 is for the Z80's block output, and stands for the one that B names.
void astrocade_register_w(int chip, u32 reg, u8 data);

inline constexpr auto& astrocade_chip0_w = chip_offset_w<astrocade_register_w, 0>;
inline constexpr auto& astrocade_chip1_w = chip_offset_w<astrocade_register_w, 1>;

}  // namespace vesk

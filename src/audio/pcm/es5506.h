// Ensoniq ES5505 and ES5506: 32 voices of 16-bit or compressed samples, each with interpolation,
// four kinds of loop, a four-pole filter and ramps for its volumes and cut-offs. The fewer voices
// are active, the more samples a second the chip makes: each voice takes 16 clocks.
//
// Both show 16 registers at a time, chosen by the page in register 15. The ES5505's are words; the
// ES5506's have 32 bits and go through a byte port, highest byte first. A machine has chips of one
// kind. Their regions hold 16-bit words. The interrupt is not modelled.
#pragma once

#include "audio/chip_port.h"
#include "audio/sound_type.h"
#include "core/byte_lanes.h"

namespace vesk {

inline constexpr int MAX_ES5506 = 2;

// Each array has an entry for each chip. A region of 0 is a bank without a ROM.
struct ES5505Interface {
    static constexpr SoundType sound_type = SOUND_ES5505;

    int num = 0;
    int baseclock[MAX_ES5506]{};
    int region0[MAX_ES5506]{};
    int region1[MAX_ES5506]{};
    int mixing_level[MAX_ES5506]{};  // a `level_pair`
    void (*irq_callback[MAX_ES5506])(int state){};
    u16 (*read_port[MAX_ES5506])(){};
};

struct ES5506Interface {
    static constexpr SoundType sound_type = SOUND_ES5506;

    int num = 0;
    int baseclock[MAX_ES5506]{};
    int region0[MAX_ES5506]{};
    int region1[MAX_ES5506]{};
    int region2[MAX_ES5506]{};
    int region3[MAX_ES5506]{};
    int mixing_level[MAX_ES5506]{};
    void (*irq_callback[MAX_ES5506])(int state){};
    u16 (*read_port[MAX_ES5506])(){};
};

u16 ES5505_reg_read(int chip, u32 offset);
void ES5505_reg_write(int chip, u32 offset, u16 data, u16 mem_mask);

u8 ES5506_reg_read(int chip, u32 offset);
void ES5506_reg_write(int chip, u32 offset, u8 data);

// For both kinds: a number of words that the board adds to a voice's addresses.
void ES5506_set_voice_bank(int chip, u32 voice, u32 bank);

template <int Chip>
u16 ES5505_data_n_r(u32 offset, u16) {
    return ES5505_reg_read(Chip, offset);
}
template <int Chip>
void ES5505_data_n_w(u32 offset, u16 data, u16 mem_mask) {
    ES5505_reg_write(Chip, offset, data, mem_mask);
}
template <int Chip>
void ES5506_voice_bank_n_w(u32 voice, u32 bank) {
    ES5506_set_voice_bank(Chip, voice, bank);
}

inline constexpr auto& ES5505_data_0_r = ES5505_data_n_r<0>;
inline constexpr auto& ES5505_data_0_w = ES5505_data_n_w<0>;
inline constexpr auto& ES5506_data_0_r = chip_offset_r<ES5506_reg_read, 0>;
inline constexpr auto& ES5506_data_0_w = chip_offset_w<ES5506_reg_write, 0>;
inline constexpr auto& ES5506_data_0_lsb_r = lsb_r<chip_offset_r<ES5506_reg_read, 0>>;
inline constexpr auto& ES5506_data_0_lsb_w = lsb_w<chip_offset_w<ES5506_reg_write, 0>>;
inline constexpr auto& ES5506_voice_bank_0_w = ES5506_voice_bank_n_w<0>;

inline constexpr auto& ES5505_data_1_r = ES5505_data_n_r<1>;
inline constexpr auto& ES5505_data_1_w = ES5505_data_n_w<1>;
inline constexpr auto& ES5506_data_1_r = chip_offset_r<ES5506_reg_read, 1>;
inline constexpr auto& ES5506_data_1_w = chip_offset_w<ES5506_reg_write, 1>;
inline constexpr auto& ES5506_data_1_lsb_r = lsb_r<chip_offset_r<ES5506_reg_read, 1>>;
inline constexpr auto& ES5506_data_1_lsb_w = lsb_w<chip_offset_w<ES5506_reg_write, 1>>;
inline constexpr auto& ES5506_voice_bank_1_w = ES5506_voice_bank_n_w<1>;

}  // namespace vesk

// Yamaha YMZ280B: eight voices of ADPCM, 8-bit or 16-bit samples from up to 16 MB of ROM.
//
// The CPU writes a register's number and then its data. Each voice has four registers from 0x00 on
// (pitch, key and mode, level, pan), and four in each of the rows from 0x20, 0x40 and 0x60: the
// high, middle and low bytes of its start, loop start, loop end and stop addresses.
//
// The status has a bit for each voice that has ended; reading clears it and the interrupt.
#pragma once

#include "audio/chip_port.h"
#include "audio/sound_type.h"

namespace vesk {

inline constexpr int MAX_YMZ280B = 2;

// Each array has an entry for each chip.
struct YMZ280BInterface {
    static constexpr SoundType sound_type = SOUND_YMZ280B;

    int num = 0;
    int baseclock[MAX_YMZ280B]{};
    int region[MAX_YMZ280B]{};
    int mixing_level[MAX_YMZ280B]{};  // a `level_pair`
    void (*irq_callback[MAX_YMZ280B])(int state){};
};

void YMZ280B_select_register(int chip, u8 data);
void YMZ280B_write_register(int chip, u8 data);
u8 YMZ280B_read_status(int chip);

inline constexpr auto& YMZ280B_register_0_w = chip_data_w<YMZ280B_select_register, 0>;
inline constexpr auto& YMZ280B_data_0_w = chip_data_w<YMZ280B_write_register, 0>;
inline constexpr auto& YMZ280B_status_0_r = chip_data_r<YMZ280B_read_status, 0>;

inline constexpr auto& YMZ280B_register_1_w = chip_data_w<YMZ280B_select_register, 1>;
inline constexpr auto& YMZ280B_data_1_w = chip_data_w<YMZ280B_write_register, 1>;
inline constexpr auto& YMZ280B_status_1_r = chip_data_r<YMZ280B_read_status, 1>;

}  // namespace vesk

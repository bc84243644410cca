// NEC uPD7759: ADPCM speech.
//
// Standing alone, the chip plays numbered samples from its ROM: the number goes on the port, and
// START rises. As a slave it asks the CPU for the same data, byte by byte through the port; the
// first byte written only wakes it, and the second 0xff where a block could begin ends the sample.
#pragma once

#include "audio/chip_port.h"
#include "audio/sound_type.h"

namespace vesk {

inline constexpr int MAX_UPD7759 = 2;

enum UPD7759Mode { UPD7759_MODE_SLAVE, UPD7759_MODE_STANDALONE };

// Each array has an entry for each chip.
struct UPD7759Interface {
    static constexpr SoundType sound_type = SOUND_UPD7759;

    int num = 0;
    int volume[MAX_UPD7759]{};
    int region[MAX_UPD7759]{};
    UPD7759Mode mode = UPD7759_MODE_SLAVE;
    void (*drq_callback[MAX_UPD7759])(int chip){};  // a slave wants its next byte
};

// Where in its region the chip's ROM begins.
void UPD7759_set_bank_base(int chip, u32 base);

// The lines are high for any data but 0. RESET acts when low.
void UPD7759_reset_w(int chip, u8 data);
void UPD7759_start_w(int chip, u8 data);
void UPD7759_port_w(int chip, u8 data);

// The BUSY line: 0 while the chip plays, else 1.
u8 UPD7759_busy_r(int chip);

inline constexpr auto& UPD7759_reset_0_w = chip_data_w<UPD7759_reset_w, 0>;
inline constexpr auto& UPD7759_start_0_w = chip_data_w<UPD7759_start_w, 0>;
inline constexpr auto& UPD7759_port_0_w = chip_data_w<UPD7759_port_w, 0>;
inline constexpr auto& UPD7759_busy_0_r = chip_data_r<UPD7759_busy_r, 0>;

}  // namespace vesk

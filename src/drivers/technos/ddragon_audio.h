// The two MSM5205 voices of the Technos sound boards: each plays 4-bit samples from its own
// 64 KB half of the sample ROMs, from a start to an end address given in 512-byte steps, and
// stops by itself at the end.
#pragma once

#include "audio/fm/ym2151.h"
#include "audio/pcm/msm5205.h"
#include "audio/pcm/okim6295.h"
#include "audio/sound_latch.h"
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

// The Z80 sound board of Double Dragon II and the boards after it: a YM2151 and an OKIM6295,
// and the command latch.
// clang-format off
inline constexpr MapRow<u8> technos_sound_rows[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,   HANDLER_RAM},
    {0xa000, 0xa000, sound_latch_r, {}},
};

inline constexpr MapRow<u8> technos_ym2151_rows[] = {
    {0x8800, 0x8800, {},                YM2151_select_0_w},
    {0x8801, 0x8801, YM2151_status_0_r, YM2151_data_0_w},
};

inline constexpr MapRow<u8> technos_okim6295_rows[] = {
    {0x9800, 0x9800, OKIM6295_status_0_r, OKIM6295_data_0_w},
};
// clang-format on

inline constexpr auto technos_sound_map =
    join_maps(technos_sound_rows, technos_ym2151_rows, technos_okim6295_rows);
inline constexpr auto technos_ym2151_map = join_maps(technos_sound_rows, technos_ym2151_rows);

// The sound board of the 68000 boards, Double Dragon 3 to WWF WrestleFest: the same chips moved up
// to 0xc000, and the OKIM6295's two banks of samples. The Z80 is the machine's second CPU.
void technos_68000_ym2151_irq(int state);
// Bit 0 picks the half of the sample ROMs that the OKIM6295 plays.
void technos_68000_oki_bank_w(u32, u8 data);

// clang-format off
inline constexpr MapRow<u8> technos_68000_sound_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM,         HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM,         HANDLER_RAM},
    {0xc800, 0xc800, {},                  YM2151_select_0_w},
    {0xc801, 0xc801, YM2151_status_0_r,   YM2151_data_0_w},
    {0xd800, 0xd800, OKIM6295_status_0_r, OKIM6295_data_0_w},
    {0xe000, 0xe000, sound_latch_r,       {}},
    {0xe800, 0xe800, {},                  technos_68000_oki_bank_w},
};
// clang-format on

}  // namespace vesk

// The sound board of Data East's later 68000 boards: a HuC6280 that takes a command from the main
// CPU through a latch and plays a YM2203, a YM2151 and two OKI M6295s. The reduced board of the
// smaller games has no YM2203 and one M6295; the ARM boards' has no YM2203 and both M6295s. The
// YM2151's two control pins switch the M6295s' sample banks on the boards that wire them.
#pragma once

#include "audio/fm/ym2151.h"
#include "audio/fm/ym2203.h"
#include "audio/mixing_level.h"
#include "audio/pcm/okim6295.h"
#include "audio/sound_latch.h"
#include "audio/sound_type.h"
#include "core/cpu_type.h"
#include "core/interrupts.h"
#include "core/machine_description.h"
#include "core/memory_map.h"
#include "core/regions.h"
#include "cpu/h6280/h6280.h"

namespace vesk {

struct Deco16SoundBoard {
    bool ym2203 = true;
    int okis = 2;
    int first_oki_frequency = 7627;  // samples a second
    int first_oki_level = 75;
    int second_oki_level = 60;
};

inline constexpr Deco16SoundBoard deco16_standard_sound{};
inline constexpr Deco16SoundBoard deco16_reduced_sound{
    .ym2203 = false, .okis = 1, .first_oki_frequency = 7757, .first_oki_level = 50};
inline constexpr Deco16SoundBoard deco32_sound{.ym2203 = false, .first_oki_level = 95};

// The main CPU's command: the latch, and the sound CPU's first interrupt line held, or pulsed on
// the boards that do so.
inline constexpr SoundCommand deco16_sound_command{.cpu = 1};
inline constexpr SoundCommand deco16_pulsed_sound_command{.cpu = 1, .state = LINE_PULSE};

inline constexpr int DECO16_SOUND_CLOCK = 4'027'500;

// The YM2151's interrupt reaches the sound CPU's second line.
inline void deco16_sound_irq(int state) {
    cpu_set_irq_line(1, H6280_LINE_IRQ2, line_state(state != 0));
}

// clang-format off
template <Deco16SoundBoard Board>
constexpr MapRow<u8> deco16_sound_map[] = {
    {0x000000, 0x00ffff, HANDLER_ROM,  HANDLER_ROM},
    {0x100000, 0x100000, Board.ym2203 ? ReadHandler<u8>(YM2203_status_0_r) : HANDLER_NOP,
                         Board.ym2203 ? WriteHandler<u8>(YM2203_select_0_w) : HANDLER_NOP},
    {0x100001, 0x100001, Board.ym2203 ? ReadHandler<u8>(YM2203_status_0_r) : HANDLER_NOP,
                         Board.ym2203 ? WriteHandler<u8>(YM2203_data_0_w) : HANDLER_NOP},
    {0x110000, 0x110000, YM2151_status_0_r,   YM2151_select_0_w},
    {0x110001, 0x110001, YM2151_status_0_r,   YM2151_data_0_w},
    {0x120000, 0x120001, OKIM6295_status_0_r, OKIM6295_data_0_w},
    {0x130000, 0x130001, Board.okis > 1 ? ReadHandler<u8>(chip_data_r<OKIM6295_status_r, 1>)
                                        : HANDLER_NOP,
                         Board.okis > 1 ? WriteHandler<u8>(chip_data_w<OKIM6295_data_w, 1>)
                                        : HANDLER_NOP},
    {0x140000, 0x140001, sound_latch_r,       {}},
    {0x1f0000, 0x1f1fff, HANDLER_RAM,         HANDLER_RAM},
    {0x1fec00, 0x1fec01, {},                  h6280_timer_w},
    {0x1ff402, 0x1ff403, {},                  h6280_irq_status_w},
};
// clang-format on

template <Deco16SoundBoard Board>
constexpr YM2203Interface deco16_ym2203{
    .num = 1, .baseclock = DECO16_SOUND_CLOCK, .mixing_level = {level_pair(60, 60)}};

template <WriteFunction<u8> Pins>
constexpr YM2151Interface deco16_ym2151{.num = 1,
                                        .baseclock = 3'580'000,
                                        .mixing_level = {stereo_levels(45, 45)},
                                        .irq_handler = {deco16_sound_irq},
                                        .port_write = {Pins}};

template <Deco16SoundBoard Board>
constexpr OKIM6295Interface deco16_okim6295{
    .num = Board.okis,
    .frequency = {Board.first_oki_frequency, 15'255},
    .region = {REGION_TYPE_SOUND1, REGION_TYPE_SOUND2},
    .mixing_level = {Board.first_oki_level, Board.second_oki_level}};

// The sound CPU as the machine's second, with the board's chips. `Pins` takes the YM2151's
// control pins, where the board wires them.
template <Deco16SoundBoard Board, WriteFunction<u8> Pins = nullptr>
void add_deco16_sound_board(MachineDescription& md) {
    mdesc_add_cpu(md, "audio", CPU_H6280 | CPU_FLAG_AUDIO, DECO16_SOUND_CLOCK)
        ->memory(deco16_sound_map<Board>);
    if constexpr (Board.ym2203) mdesc_add_sound(md, "opn", deco16_ym2203<Board>);
    mdesc_add_sound(md, "opm", deco16_ym2151<Pins>);
    mdesc_add_sound(md, "oki", deco16_okim6295<Board>);
}

}  // namespace vesk

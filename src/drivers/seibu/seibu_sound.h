// The sound board that Seibu's and Tad's boards of 1988 to 1992 share: a Z80 with 2 KB of RAM, a
// YM3812 or a YM2151, an OKI M6295, a sound ROM in two banks, and a mailbox of seven words through
// which the main CPU (a 68000 or a V30) hands over commands and reads replies. The coin inputs and
// counters hang on the Z80.
//
// Two requests share the Z80's one interrupt line, each with half of the vector byte it reads in
// mode 0: the FM chip's timer 0xd7 (RST 10h, the music's tick) and a command 0xdf (RST 18h). The
// byte is the AND of the two, so with both pending the FM chip's is taken first.
//
// A board calls `seibu_sound_start` at machine start, takes `seibu_sound_init_cpu1` or `_cpu2` as
// its machine reset (the Z80's number), places the mailbox in its main CPU's map and gives the FM
// chip `seibu_fm_irq` as its interrupt.
#pragma once

#include "audio/fm/ym2151.h"
#include "audio/fm/ym3812.h"
#include "audio/pcm/okim6295.h"
#include "drivers/driver.h"

namespace vesk {

void seibu_sound_start();
void seibu_sound_init_cpu1();
void seibu_sound_init_cpu2();

// The FM chip's interrupt output.
void seibu_fm_irq(int state);

// --- The main CPU's side: seven words ------------------------------------------------------------
//
//   word 0, 1  write: the command's two bytes
//   word 2, 3  read:  the reply's two bytes
//   word 4     write: interrupts the Z80 with the command
//   word 5     read:  1 from the command's posting until the Z80 acknowledges it
//   word 6     write: posts the command

u16 seibu_main_word_r(u32 offset, u16 mem_mask);
void seibu_main_word_w(u32 offset, u16 data, u16 mem_mask);

// A V30's view of the same words, the low byte at the even address.
u8 seibu_main_byte_r(u32 offset);
void seibu_main_byte_w(u32 offset, u8 data);

// --- The Z80's side ------------------------------------------------------------------------------

void seibu_ack_w(u32 offset, u8 data);         // acknowledges the command
void seibu_irq_clear_w(u32 offset, u8 data);   // drops both requests at once
void seibu_rst18_ack_w(u32 offset, u8 data);   // drops the command's request
void seibu_sound_bank_w(u32 offset, u8 data);  // bit 0: which bank shows at 0x8000
u8 seibu_main_data_r(u32 offset);              // the command's bytes
u8 seibu_ack_state_r(u32 offset);              // 1 once the command is acknowledged
void seibu_reply_w(u32 offset, u8 data);       // the reply's bytes
void seibu_coin_w(u32 offset, u8 data);        // the two coin counters

// The Z80's map with either FM chip. Its region holds the fixed program at 0 and the two banks at
// 0x10000 and 0x18000.
// clang-format off
inline constexpr MapRow<u8> seibu_sound_rows[] = {
    {0x0000, 0x1fff, HANDLER_ROM,         HANDLER_ROM},
    {0x2000, 0x27ff, HANDLER_RAM,         HANDLER_RAM},
    {0x4000, 0x4000, {},                  seibu_ack_w},
    {0x4001, 0x4001, {},                  seibu_irq_clear_w},
    {0x4002, 0x4002, {},                  HANDLER_NOP},
    {0x4003, 0x4003, {},                  seibu_rst18_ack_w},
    {0x4007, 0x4007, {},                  seibu_sound_bank_w},
    {0x4010, 0x4011, seibu_main_data_r,   {}},
    {0x4012, 0x4012, seibu_ack_state_r,   {}},
    {0x4013, 0x4013, in_port_0_r,         {}},
    {0x4018, 0x4019, {},                  seibu_reply_w},
    {0x401b, 0x401b, {},                  seibu_coin_w},
    {0x6000, 0x6000, OKIM6295_status_0_r, OKIM6295_data_0_w},
    {0x8000, 0xffff, HANDLER_BANK1,       HANDLER_ROM},
};

inline constexpr MapRow<u8> seibu_ym3812_rows[] = {
    {0x4008, 0x4008, YM3812_status_0_r, YM3812_select_0_w},
    {0x4009, 0x4009, {},                YM3812_data_0_w},
};

inline constexpr MapRow<u8> seibu_ym2151_rows[] = {
    {0x4008, 0x4008, {},                YM2151_select_0_w},
    {0x4009, 0x4009, YM2151_status_0_r, YM2151_data_0_w},
};
// clang-format on

inline constexpr auto seibu_sound_map_ym3812 = join_maps(seibu_ym3812_rows, seibu_sound_rows);
inline constexpr auto seibu_sound_map_ym2151 = join_maps(seibu_ym2151_rows, seibu_sound_rows);

// The coin inputs, which the Z80 reads: each coin a pulse of four frames.
inline constexpr auto seibu_coins =
    port(active_high(0x01, IPT_COIN1 | ipf_impulse(4)),
         active_high(0x02, IPT_COIN2 | ipf_impulse(4)), active_high(0xfc, IPT_UNUSED));

// The chips as most boards have them.
inline constexpr int seibu_sound_clock = 3'579'545;

inline constexpr YM3812Interface seibu_ym3812{
    .num = 1, .baseclock = seibu_sound_clock, .mixing_level = {50}, .irq_handler = {seibu_fm_irq}};

inline constexpr YM2151Interface seibu_ym2151{.num = 1,
                                              .baseclock = seibu_sound_clock,
                                              .mixing_level = {level_pair(50, 50)},
                                              .irq_handler = {seibu_fm_irq}};

inline constexpr OKIM6295Interface seibu_okim6295{
    .num = 1, .frequency = {8000}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {40}};

// The sound ROM as most sets fill it: a 64 KB program whose first half is the fixed program and
// bank 1, and whose second half is bank 0.
constexpr auto seibu_sound_roms(int region) {
    return join(rom_region(region, 0x20000), rom_load(unknown_file_name(region), 0, 0x8000),
                rom_continue(0x10000, 0x8000), rom_copy(region, 0, 0x18000, 0x8000));
}

enum class SeibuFm { ym3812, ym2151 };

// The Z80 "sound" with the board's map, the FM chip "fm" and the M6295 "oki", added after the
// machine's other CPUs.
void seibu_sound_add(MachineDescription& md, SeibuFm fm = SeibuFm::ym3812);

}  // namespace vesk

// What all of Midway's MCR boards share: the Z80 boards' CTC, which makes every interrupt of the
// main CPU from pulses of the vertical blank, their control port and scroll registers; and the
// five sound boards of mcr_audio.cpp, which take commands from the main board.
#pragma once

#include "cpu/z80/daisy_chain.h"
#include "devices/z80ctc.h"
#include "drivers/driver.h"

namespace vesk {

// The sound boards a game has.
enum McrSoundBoard : u8 {
    MCR_SSIO = 0x01,      // a Z80 and two AY-3-8910s
    MCR_CSD = 0x02,       // a 68000 and a DAC behind a PIA
    MCR_SG = 0x04,        // the same, with more ROM
    MCR_TCS = 0x08,       // a 6809 and a DAC behind a PIA
    MCR_SNT = 0x10,       // a 6802 and a TMS5220
    MCR_WILLIAMS = 0x20,  // Williams's CVSD board
};

struct McrBoard {
    u8 flip_state = 0;
    u8 sound_boards = 0;  // found at the machine's start
    u16 scroll_x = 0;     // 11 bits
    u16 scroll_y = 0;     // 9 bits
};
extern McrBoard mcr;

// --- The Z80 boards ------------------------------------------------------------------------------

inline constexpr Z80DaisyList mcr_daisy_chain = {
    {{z80ctc_reset, z80ctc_interrupt, z80ctc_reti, 0}}};

// The main CPU's vertical-blank callback, twice a frame: a pulse on CTC trigger 2 each time, and
// on trigger 3 once a frame.
void mcr_vblank_interrupt();
void machine_start_mcr();
void machine_init_mcr();

void mcr_control_w(u32 offset, u8 data);
void mcr_mono_control_w(u32 offset, u8 data);
void mcr_scroll_w(u32 offset, u8 data);

u8 mcr_ctc_r(u32 offset);
void mcr_ctc_w(u32 offset, u8 data);
u8 ssio_reply_r(u32 offset);

// The port rows that every Z80 board has: its inputs, the SSIO's reply and the CTC.
// clang-format off
inline constexpr MapRow<u8> mcr_common_io[] = {
    {0x00, 0x00, in_port_0_r,  {}},
    {0x01, 0x01, in_port_1_r,  {}},
    {0x02, 0x02, in_port_2_r,  {}},
    {0x03, 0x03, in_port_3_r,  {}},
    {0x04, 0x04, in_port_4_r,  {}},
    {0x07, 0x07, ssio_reply_r, {}},
    {0x10, 0x10, in_port_0_r,  {}},
    {0xf0, 0xf3, mcr_ctc_r,    mcr_ctc_w},
};
// clang-format on

// --- Inputs -------------------------------------------------------------------------------------

// The other games' own switches are not known bit by bit; their coins, starts and sticks take the
// lines Tron's do. A game whose handlers read a port as an analog control has that control there.
inline constexpr auto mcr_coin_port =
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_START1),
         active_low(0x08, IPT_START2), buttons(1, {0x10}), active_low(0x20, IPT_TILT),
         active_low(0x40, IPT_COIN3), service_mode(0x80));

constexpr auto mcr_player_port(int player) {
    return port(joystick_8way(player, {.up = 0x04, .down = 0x08, .left = 0x01, .right = 0x02}),
                buttons(player, {0x10, 0x20}), unknown_switches<0xc0>());
}

inline constexpr auto mcr_switch_port = port(unknown_switches<0xff>());

// The SSIO board's switches, where Tron has player 2's button.
inline constexpr auto mcr_ssio_port =
    port(unknown_switches<0x0f>(), buttons(2, {0x10}), unknown_switches<0xe0>());

inline constexpr auto mcr_generic_ports =
    join(mcr_coin_port, mcr_player_port(1), mcr_player_port(2), mcr_switch_port, mcr_switch_port,
         mcr_switch_port);

// A port of one analog control: a dial or trackball turns without end, a wheel, yoke or pedal
// stops at its ends.
constexpr auto mcr_analog_port(u32 type, int player) {
    const bool endless = type == IPT_DIAL || type == IPT_TRACK_X || type == IPT_TRACK_Y;
    const u16 rest = type == IPT_PEDAL || endless ? 0x00 : 0x80;
    return port(
        analog(0xff, type | ipf_player(player),
               {.rest = rest, .max = u16(endless ? 0 : 0xff), .sensitivity = 50, .key_delta = 10}));
}

// --- The sound boards ----------------------------------------------------------------------------

void mcr_ssio_add(MachineDescription& md);
void mcr_csd_add(MachineDescription& md);
void mcr_sg_add(MachineDescription& md);
void mcr_tcs_add(MachineDescription& md);
void mcr_tcs_sg_add(MachineDescription& md);  // the two share one sound slot of two DACs
void mcr_snt_add(MachineDescription& md);

// Registers the boards' state once in a run, and finds which boards the machine has by their CPUs'
// tags; the Williams board, whose CPU has none, is named. The machine resets call the reset.
void mcr_sound_board_start(bool williams = false);
void mcr_sound_board_reset();

void ssio_command_w(u32 offset, u8 data);
void csd_command_w(u32 offset, u8 data);
void sg_command_w(u32 offset, u8 data);
u8 sg_reply_r(u32 offset);
void tcs_command_w(u32 offset, u8 data);
u8 tcs_reply_r(u32 offset);
void snt_command_w(u32 offset, u8 data);

// Each board CPU's reset line, held while `state` is nonzero.
void csd_reset_line_w(int state);
void sg_reset_line_w(int state);
void tcs_reset_line_w(int state);
void snt_reset_line_w(int state);

}  // namespace vesk

// The Z80 MCR boards' interrupt hardware and control ports. Every interrupt of the main CPU comes
// from its CTC: the vertical blank pulses two of the CTC's trigger inputs, channel 0's zero count
// drives a third, and the program sets the channels to count those pulses.
#include "drivers/midway/mcr.h"

namespace vesk {

McrBoard mcr;

namespace {

void mcr_ctc_irq(int state) {
    cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, z80_daisy_vector(0, state));
}

void pulse_trigger(int channel) {
    z80ctc_trigger(0, channel, true);
    z80ctc_trigger(0, channel, false);
}

}  // namespace

void mcr_vblank_interrupt() {
    pulse_trigger(2);
    if (cpu_getiloops() == 0) pulse_trigger(3);
}

void machine_start_mcr() {
    start_state("mcr", mcr, mcr.flip_state, mcr.scroll_x, mcr.scroll_y);
    z80ctc_config({.clock = {Machine->mdesc->cpus[0].clock},
                   .intr = {mcr_ctc_irq},
                   .zc0 = {z80ctc_0_trg1_w}});
    mcr_sound_board_start();
}

void machine_init_mcr() {
    z80ctc_reset(0);
    mcr.flip_state = 0;
    mcr_sound_board_reset();
}

void mcr_control_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    coin_counter_update(2, bit(data, 2));
    mcr.flip_state = bit(data, 6);
}

void mcr_mono_control_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    mcr.flip_state = bit(data, 6);
}

void mcr_scroll_w(u32 offset, u8 data) {
    switch (offset) {
    case 0: mcr.scroll_x = u16((mcr.scroll_x & 0x700) | data); break;
    case 1:
        mcr.scroll_x = u16((mcr.scroll_x & 0x0ff) | (data & 7) << 8);
        mcr.scroll_y = u16((mcr.scroll_y & 0x0ff) | bit(data, 7) << 8);
        break;
    case 2: mcr.scroll_y = u16((mcr.scroll_y & 0x100) | data); break;
    default: break;
    }
}

u8 mcr_ctc_r(u32 offset) { return z80ctc_read(0, offset); }
void mcr_ctc_w(u32 offset, u8 data) { z80ctc_write(0, offset, data); }

}  // namespace vesk

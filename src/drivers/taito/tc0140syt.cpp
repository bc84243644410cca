// The TC0140SYT. Each side has a mode register: modes 0 to 3 name a nibble register and advance
// by one with each access, mode 4 is the status (and, written by the main CPU, the sound CPU's
// reset line), and the sound side's modes 5 and 6 mask and unmask its NMI. The main CPU never
// raises the NMI itself: the request waits until the sound CPU next touches the chip with its
// NMI allowed, which is how the games' handshake expects it.
#include "drivers/taito/tc0140syt.h"

#include "base/bits.h"
#include "base/log.h"
#include "core/byte_lanes.h"
#include "core/interrupts.h"
#include "core/scheduler.h"
#include "drivers/common/board.h"

namespace vesk {
namespace {

constexpr u8 main_full_low = 0x01;   // nibbles 0-1 from the main CPU wait to be read
constexpr u8 main_full_high = 0x02;  // nibbles 2-3
constexpr u8 sound_full_low = 0x04;  // nibbles 0-1 from the sound CPU
constexpr u8 sound_full_high = 0x08;

class Tc0140syt {
public:
    void start() {
        start_state("tc0140syt", state_, state_.to_sound, state_.to_main, state_.main_mode,
                    state_.sound_mode, state_.status, state_.nmi_enable, state_.nmi_pending);
    }

    void main_port(u8 data) {
        state_.main_mode = data & 0x0f;
        if (state_.main_mode > 4) {
            error_log_printf("tc0140syt : error Master entering unknown mode[%02x]\n",
                             state_.main_mode);
        }
    }

    void main_write(u8 data) {
        data &= 0x0f;
        const u8 mode = state_.main_mode;
        if (mode < 4) {
            state_.to_sound[mode] = data;
            state_.main_mode = mode + 1;
            if (mode == 1 || mode == 3) {
                state_.status |= mode == 1 ? main_full_low : main_full_high;
                state_.nmi_pending = true;
            }
        } else if (mode == 4) {
            if (data != 0) {
                cpu_drive_reset_line(tc0140syt_sound_cpu, LINE_ASSERT);
            } else {
                cpu_drive_reset_line(tc0140syt_sound_cpu, LINE_CLEAR);
                cpu_spin_until_timeslice();
            }
        } else {
            error_log_printf("taitosnd: Master cpu written in mode [%02x] data[%02x]\n", mode,
                             data);
        }
    }

    u8 main_read() {
        const u8 mode = state_.main_mode;
        if (mode < 4) {
            if (mode == 1) state_.status &= ~sound_full_low;
            if (mode == 3) state_.status &= ~sound_full_high;
            state_.main_mode = mode + 1;
            return state_.to_main[mode];
        }
        if (mode == 4) return state_.status;
        error_log_printf("tc0140syt : Master cpu read in mode [%02x]\n", mode);
        return 0;
    }

    void sound_port(u8 data) {
        state_.sound_mode = data & 0x0f;
        if (state_.sound_mode > 6) {
            error_log_printf("tc0140syt error : Slave cpu unknown mode[%02x]\n", state_.sound_mode);
        }
    }

    void sound_write(u8 data) {
        data &= 0x0f;
        const u8 mode = state_.sound_mode;
        if (mode < 4) {
            state_.to_main[mode] = data;
            state_.sound_mode = mode + 1;
            if (mode == 1 || mode == 3) {
                state_.status |= mode == 1 ? sound_full_low : sound_full_high;
                cpu_spin_until_timeslice();
            }
        } else if (mode == 5 || mode == 6) {
            state_.nmi_enable = mode == 6;
        } else if (mode != 4) {
            error_log_printf("tc0140syt: Slave cpu written in mode [%02x] data[%02x]\n", mode,
                             data);
        }
        deliver_nmi();
    }

    u8 sound_read() {
        const u8 mode = state_.sound_mode;
        u8 value = 0;
        if (mode < 4) {
            if (mode == 1) state_.status &= ~main_full_low;
            if (mode == 3) state_.status &= ~main_full_high;
            state_.sound_mode = mode + 1;
            value = state_.to_sound[mode];
        } else if (mode == 4) {
            value = state_.status;
        } else {
            error_log_printf("tc0140syt : Slave cpu read in mode [%02x]\n", mode);
        }
        deliver_nmi();
        return value;
    }

private:
    // A command posted while the NMI was masked arrives at the sound CPU's first access after
    // unmasking it.
    void deliver_nmi() {
        if (!state_.nmi_pending || !state_.nmi_enable) return;
        cpu_set_irq_line(tc0140syt_sound_cpu, NMI_LINE, LINE_PULSE);
        state_.nmi_pending = false;
    }

    // The modes are stored as written, 0 to 15, so a loaded state indexes nothing out of range:
    // only modes below 4 name a register.
    struct {
        u8 to_sound[4] = {};
        u8 to_main[4] = {};
        u8 main_mode = 0;
        u8 sound_mode = 0;
        u8 status = 0;
        bool nmi_enable = false;
        bool nmi_pending = false;
    } state_;
};

Tc0140syt chip;

}  // namespace

void tc0140syt_start() { chip.start(); }

void tc0140syt_port_w(u32, u8 data) { chip.main_port(data); }
void tc0140syt_comm_w(u32, u8 data) { chip.main_write(data); }
u8 tc0140syt_comm_r(u32) { return chip.main_read(); }
void tc0140syt_port16_lsb_w(u32 offset, u16 data, u16 mem_mask) {
    lsb_w<tc0140syt_port_w>(offset, data, mem_mask);
}
void tc0140syt_comm16_lsb_w(u32 offset, u16 data, u16 mem_mask) {
    lsb_w<tc0140syt_comm_w>(offset, data, mem_mask);
}
u16 tc0140syt_comm16_lsb_r(u32 offset, u16 mem_mask) {
    return lsb_r<tc0140syt_comm_r>(offset, mem_mask);
}
void tc0140syt_port16_msb_w(u32 offset, u16 data, u16 mem_mask) {
    msb_w<tc0140syt_port_w>(offset, data, mem_mask);
}
void tc0140syt_comm16_msb_w(u32 offset, u16 data, u16 mem_mask) {
    msb_w<tc0140syt_comm_w>(offset, data, mem_mask);
}
u16 tc0140syt_comm16_msb_r(u32 offset, u16 mem_mask) {
    return msb_r<tc0140syt_comm_r>(offset, mem_mask);
}

void tc0140syt_slave_port_w(u32, u8 data) { chip.sound_port(data); }
void tc0140syt_slave_comm_w(u32, u8 data) { chip.sound_write(data); }
u8 tc0140syt_slave_comm_r(u32) { return chip.sound_read(); }

}  // namespace vesk

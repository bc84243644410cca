// The sound board's VIA: only its first timer and its interrupt flags are wired to anything. The
// timer runs at half the sound CPU's 2 MHz and interrupts it through FIRQ.
#include "drivers/itech/itech_sound.h"

#include "base/bits.h"
#include "base/log.h"
#include "core/cabinet.h"
#include "core/interrupts.h"
#include "core/timer.h"
#include "cpu/m6809/m6809.h"
#include "devices/ticket_dispenser.h"
#include "drivers/common/board.h"

namespace vesk::itech {
namespace {

enum ViaRegister : u8 { PORT_B = 0, T1_LOW = 4, T1_HIGH = 5, FLAGS = 13, ENABLES = 14 };
constexpr u8 T1_FLAG = 0x40;

struct {
    u8 regs[16]{};
    u8 flags = 0;
    u16 count = 0;
    u8 output = 0;
    Timer* timer = nullptr;
} sound;

void via_update_interrupts() {
    const u8 enables = sound.regs[ENABLES];
    const bool pending = bit(enables, 7) && (sound.flags & enables & 0x7f);
    cpu_set_irq_line(SOUND_CPU, M6809_FIRQ_LINE, line_state(pending));
}

void via_timer_cb(int) {
    sound.flags |= T1_FLAG;
    via_update_interrupts();
}

// Loaded with 0, the chip's counter still takes its two cycles of reload between expiries, so it
// fires at its fastest rather than never.
double via_period(u16 count) { return (count ? count : 2) * 0.5e-6; }

}  // namespace

void sound_board_start() {
    start_state("itech_sound", sound, sound.regs, sound.flags, sound.count, sound.output);
    sound.timer = board_timer("itech_sound", "via", via_timer_cb);
}

void sound_board_reset() {
    sound.count = 0;
    sound.flags = 0;
    timer_arm(sound.timer, TIMER_NEVER);
}

void output_port_w(u8 data, unsigned motor) {
    sound.output = data;
    ticket_dispenser_motor_w(0, bit(data, motor) ? 0xff : 0);
    coin_counter_update(0, bit(data, 5));
}

u8 output_port() { return sound.output; }

void via_w(u32 offset, u8 data) {
    offset &= 0x0f;
    sound.regs[offset] = data;
    switch (offset) {
    case PORT_B:
        error_log_printf("PIA port B write = %02x\n", data);
        output_port_w(data, 4);
        break;
    case T1_HIGH:
        sound.count = make_word(sound.regs[T1_HIGH], sound.regs[T1_LOW]);
        timer_arm(sound.timer, via_period(sound.count), 0, via_period(sound.count));
        sound.flags &= u8(~T1_FLAG);
        break;
    case FLAGS: sound.flags &= u8(~data); break;
    default: break;
    }
    via_update_interrupts();
}

u8 via_r(u32 offset) {
    switch (offset & 0x0f) {
    case T1_LOW:
        sound.flags &= u8(~T1_FLAG);
        via_update_interrupts();
        return 0;
    case FLAGS: {
        const bool any = sound.flags & sound.regs[ENABLES] & 0x7f;
        return u8((sound.flags & 0x7f) | (any ? 0x80 : 0));
    }
    default: return 0;
    }
}

}  // namespace vesk::itech

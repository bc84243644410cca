/*
 * Models the counter/timer chips, each with four channels that count trigger edges or run a
 * periodic emulator timer. Writes set a channel's mode, then its constant, which sets it going or
 * leaves it waiting for a trigger. Both kinds of channel end in reach_zero, which raises an
 * interrupt request and pulses the output. acknowledge and return_from_interrupt move a channel
 * from request to service and out again, and report puts the combined state on the interrupt line.
 * z80ctc_config must come first, as it creates the timers.
 */
#include "devices/z80ctc.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/log.h"
#include "core/save_state.h"
#include "core/timer.h"
#include "cpu/z80/daisy_chain.h"

namespace vesk {
namespace {

// The control word.
constexpr u8 IS_CONTROL_WORD = 0x01;
constexpr u8 RESET = 0x02;
constexpr u8 CONSTANT_FOLLOWS = 0x04;
constexpr u8 START_ON_TRIGGER = 0x08;
constexpr u8 RISING_EDGE = 0x10;
constexpr u8 PRESCALE_256 = 0x20;
constexpr u8 COUNTER_MODE = 0x40;
constexpr u8 INTERRUPT_ENABLE = 0x80;

constexpr int channel_count = 4;

// Declared ahead because configure hands it to the timers, while its body needs the chips defined
// after the class.
void z80ctc_timer_callback(int param);

class Z80Ctc {
public:
    void configure(const Z80CtcInterface& interface, int which) {
        clock_ = interface.clock[which];
        intr_ = interface.intr[which];
        const OutputPins outputs[] = {interface.zc0[which], interface.zc1[which],
                                      interface.zc2[which], nullptr};
        for (int n = 0; n < channel_count; ++n) {
            // The parameter numbers channels across all chips, and the callback splits it again:
            // chip 1, channel 2 is 6.
            channels_[n] = {.zero_count = outputs[n],
                            .timer = timer_new(z80ctc_timer_callback),
                            .timer_param = which * channel_count + n,
                            .may_time = !(interface.no_timer_mask[which] >> n & 1)};
        }
        reset();
        save_state(which);
    }

    // A loaded constant is brought back to what the chip can hold, and the interrupt
    // states to the two bits it reports.
    void bring_into_range() {
        for (Channel& channel : channels_) {
            channel.constant = std::clamp<u32>(channel.constant, 1, 256);
            channel.int_state &= Z80_INT_REQ | Z80_INT_IEO;
        }
        vector_ &= 0xf8;
    }

    // The vector and the trigger levels outlive a reset.
    void reset() {
        for (Channel& channel : channels_) {
            channel.mode = RESET;
            channel.awaits_trigger = false;
            channel.constant = 256;
            channel.int_state = 0;
            timer_arm(channel.timer, TIMER_NEVER);
        }
        report();
    }

    void write(int n, u8 data) {
        Channel& channel = channels_[n];
        // This test comes first because a constant may have any bits set, even the one that marks
        // a control word.
        if (channel.mode & CONSTANT_FOLLOWS) {
            load_constant(channel, data);
        } else if (data & IS_CONTROL_WORD) {
            error_log_printf("CTC ch.%d mode = %02x\n", n, data);
            set_mode(channel, data);
        } else if (n == 0) {
            // The low three bits are left for acknowledge, which adds twice the channel number:
            // vector 0x40 becomes 0x44 for channel 2.
            vector_ = data & 0xf8;
            error_log_printf("CTC Vector = %02x\n", vector_);
        }
    }

    u8 read(int n) const {
        const Channel& channel = channels_[n];
        // A full count of 256 does not fit in the byte and reads as 0.
        if (channel.mode & COUNTER_MODE) return u8(channel.down_counter);
        log_clock(channel);
        const double ticks = timer_remaining(channel.timer) / tick(channel);
        // The count is rounded up from the time left, so 41.5 ticks read as 42.
        return std::abs(ticks) <= 256 ? u8(int(ticks) + 1) : 0;
    }

    void trigger(int n, bool level) {
        Channel& channel = channels_[n];
        if (!active_edge(channel.trigger_level, level, channel.mode & RISING_EDGE)) return;
        if (channel.mode & COUNTER_MODE) {
            if (--channel.down_counter == 0) reach_zero(n);
        } else if (channel.awaits_trigger) {
            log_clock(channel);
            start_timer(channel);
        }
        channel.awaits_trigger = false;
    }

    void reach_zero(int n) {
        Channel& channel = channels_[n];
        // A request still pending is not raised again, but a channel under service can request
        // anew.
        if ((channel.mode & INTERRUPT_ENABLE) && !(channel.int_state & Z80_INT_REQ)) {
            channel.int_state |= Z80_INT_REQ;
            report();
        }
        // The output goes up and down at once, so an input wired to it gets both edges.
        drive(channel.zero_count, 1);
        drive(channel.zero_count, 0);
        channel.down_counter = channel.constant;
    }

    double period(int n) const {
        const Channel& channel = channels_[n];
        if (channel.mode & RESET) return 0;
        // At 4 MHz with the prescaler at 16, a constant of 100 gives 400 microseconds.
        if (!(channel.mode & COUNTER_MODE)) return tick(channel) * channel.constant;
        error_log_printf("CTC %d is CounterMode : Can't calcrate period\n", n);
        return 0;
    }

    int acknowledge() {
        // The lowest channel number has priority. With nothing to acknowledge, channel 0's vector
        // is returned.
        int n = first_channel_with(Z80_INT_REQ | Z80_INT_IEO);
        if (n == channel_count) {
            error_log_printf("CTC entry INT : non IRQ\n");
            n = 0;
        }
        if (channels_[n].int_state == Z80_INT_REQ) channels_[n].int_state = Z80_INT_IEO;
        report();
        return vector_ + 2 * n;
    }

    void return_from_interrupt() {
        const int n = first_channel_with(Z80_INT_IEO);
        // A request raised during service keeps its bit, so report can show it now.
        if (n != channel_count) channels_[n].int_state &= ~Z80_INT_IEO;
        report();
    }

private:
    void save_state(int which) {
        const std::string_view module = "z80ctc";
        state_save_add(module, which, "vector", vector_);
        for (int n = 0; n < channel_count; ++n) {
            Channel& channel = channels_[size_t(n)];
            const std::string name = "channel" + std::to_string(n) + " ";
            state_save_add(module, which, name + "mode", channel.mode);
            state_save_add(module, which, name + "awaits trigger", channel.awaits_trigger);
            state_save_add(module, which, name + "trigger level", channel.trigger_level);
            state_save_add(module, which, name + "constant", channel.constant);
            state_save_add(module, which, name + "down counter", channel.down_counter);
            state_save_add(module, which, name + "int state", channel.int_state);
            timer_save_schedule(channel.timer, module,
                                "timer" + std::to_string(which) + "." + std::to_string(n));
        }
    }

    struct Channel {
        OutputPins zero_count = nullptr;
        Timer* timer = nullptr;
        int timer_param = 0;
        bool may_time = true;

        u8 mode = RESET;
        bool awaits_trigger = false;
        bool trigger_level = false;
        u32 constant = 256;
        u32 down_counter = 0;
        int int_state = 0;
    };

    double tick(const Channel& channel) const {
        return (channel.mode & PRESCALE_256 ? 256.0 : 16.0) / clock_;
    }

    void log_clock(const Channel& channel) const {
        error_log_printf("CTC clock %f\n", 1 / tick(channel));
    }

    void start_timer(const Channel& channel) const {
        // A channel barred from timing keeps its mode and constant, but its timer is armed for no
        // expiry.
        const double period = channel.may_time ? tick(channel) * channel.constant : TIMER_NEVER;
        timer_arm(channel.timer, period, channel.timer_param, period);
    }

    void load_constant(Channel& channel, u8 data) const {
        channel.down_counter = channel.constant = data == 0 ? 256 : data;
        // With CONSTANT_FOLLOWS cleared, the next byte is taken as a control word or vector again.
        channel.mode &= ~(RESET | CONSTANT_FOLLOWS);
        if (channel.mode & COUNTER_MODE) return;
        if (channel.mode & START_ON_TRIGGER) {
            channel.awaits_trigger = true;
        } else {
            start_timer(channel);
        }
    }

    // Unless it is reset, a running timer keeps its period until the next constant.
    void set_mode(Channel& channel, u8 data) {
        channel.mode = data;
        // A new control word cancels a start that was waiting for a trigger.
        channel.awaits_trigger = false;
        if (!(data & RESET)) return;
        timer_arm(channel.timer, TIMER_NEVER);
        if (channel.int_state == 0) return;
        // This ends service as well as a request, so the channels after it are no longer hidden.
        channel.int_state = 0;
        report();
    }

    int first_channel_with(int state_bits) const {
        int n = 0;
        while (n < channel_count && !(channels_[n].int_state & state_bits)) ++n;
        return n;
    }

    // A channel under service hides those after it.
    void report() const {
        int state = 0;
        for (const Channel& channel : channels_) {
            // With channel 1 under service and channel 3 requesting, the line shows channel 1's
            // state alone until the return from interrupt.
            state |= channel.int_state;
            if (channel.int_state & Z80_INT_IEO) break;
        }
        drive(intr_, state);
    }

    int clock_ = 1;
    OutputLine intr_ = nullptr;
    u8 vector_ = 0;
    std::array<Channel, channel_count> channels_;
};

std::array<Z80Ctc, MAX_CTCS> chips;

// The channel comes back as the timer's parameter, which a loaded state may hold anything in.
void z80ctc_timer_callback(int param) {
    if (param < 0 || param >= MAX_CTCS * channel_count) return;
    chips[size_t(param / channel_count)].reach_zero(param % channel_count);
}

void z80ctc_postload() {
    for (Z80Ctc& chip : chips) chip.bring_into_range();
}

}  // namespace

void z80ctc_config(const Z80CtcInterface& interface) {
    // Clears all the chips, even those past interface.count. A count above MAX_CTCS makes at()
    // throw.
    chips = {};
    for (int which = 0; which < interface.count; ++which)
        chips.at(which).configure(interface, which);
    ss_register_postload_func(z80ctc_postload);
}

void z80ctc_write(int which, u32 offset, u8 data) { chips.at(which).write(offset & 3, data); }
u8 z80ctc_read(int which, u32 offset) { return chips.at(which).read(offset & 3); }

void z80ctc_trigger(int which, int channel, bool level) {
    chips.at(which).trigger(channel & 3, level);
}

double z80ctc_get_period(int which, int channel) { return chips.at(which).period(channel & 3); }
void z80ctc_reset(int which) { chips.at(which).reset(); }
int z80ctc_interrupt(int which) { return chips.at(which).acknowledge(); }
void z80ctc_reti(int which) { chips.at(which).return_from_interrupt(); }

}  // namespace vesk

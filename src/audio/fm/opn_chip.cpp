/*
 * Turns bus accesses into register writes for the FM voices, the SSG and the two sample units,
 * keeps the timers and the status flags, and mixes voices, samples and DAC into the output stream.
 * A write that can be heard in this stream first brings it up to the present and then changes the
 * registers, so earlier samples keep the old values. The prescaler's setting gives the timer unit,
 * from which the timers, the busy flag and the speed of the voices and sample units follow. Reset
 * and load both work that unit out before they run the timers.
 */
#include "audio/fm/opn_chip.h"

#include "base/log.h"
#include "core/machine.h"
#include "core/save_state.h"

namespace vesk {
namespace {

enum Register : u8 {
    SSG_REGISTERS = 0x10,  // all below are the SSG's
    SAMPLE_UNIT = 0x10,    // the YM2608's rhythm section, the YM2610's Delta-T unit
    END_FLAG_MASK = 0x1c,
    TIMER_A_HIGH = 0x24,
    TIMER_A_LOW = 0x25,
    TIMER_B_VALUE = 0x26,
    MODE = 0x27,
    CHANNELS_AND_IRQ_MASK = 0x29,
    DAC_DATA = 0x2a,
    DAC_ENABLE = 0x2b,
    PRESCALE_BY_6 = 0x2d,
    PRESCALE_BY_3 = 0x2e,
    PRESCALE_BY_2 = 0x2f,
    VOICE_REGISTERS = 0x30,
};

constexpr u8 timer_flags = 0x03;
constexpr u8 ym2608_delta_t_flag = 0x04;
constexpr u8 ym2608_rhythm_flag = 0x20;
// The same value as `busy_flag`, but the two never meet: this one lives in `end_flags_` and
// register 0x1c, the other is merged into a status as it is read.
constexpr u8 ym2610_delta_t_flag = 0x80;
constexpr u8 busy_flag = 0x80;

// Both tables are indexed by the prescaler's two selection bits: 2, the power-on setting, divides
// by 72 here and by 4 for the SSG.
constexpr int OPN_FM_PRESCALERS[] = {24, 24, 72, 36};
constexpr int OPN_SSG_PRESCALERS[] = {1, 1, 4, 2};
constexpr u8 power_on_prescaler = 2;

constexpr int dac_channel = 5;
constexpr u8 silent_rhythm_memory[12] = {};

}  // namespace

bool OpnChip::start_parts(const OpnModel& model, const Wiring& wiring,
                          std::span<const MixerInput> outputs) {
    model_ = model;
    wiring_ = wiring;
    status_.handler = wiring.irq_handler;
    core_.set_six_channels(!is(OpnKind::ym2203));
    core_.set_has_lfo(!is(OpnKind::ym2203));
    delta_t_.connect({wiring.delta_t_rom, is(OpnKind::ym2610) ? 8 : 5, 1});
    adpcm_a_.connect(is(OpnKind::ym2608) ? SampleRom(silent_rhythm_memory) : wiring.adpcm_a_rom,
                     is(OpnKind::ym2608));

    // These go in before `reset()`, which alters the first two only in part and the third not at
    // all. Register 0x29 ends up as 0x80 | 0x1f = 0x9f: six channels and all five mask bits. 0x80
    // is the DAC's midpoint, which `render` turns into 0.
    registers_[END_FLAG_MASK] = ym2610_delta_t_flag;
    registers_[CHANNELS_AND_IRQ_MASK] = 0x80;
    registers_[DAC_DATA] = 0x80;
    reset();
    register_state();
    return stream_.create_multi<&OpnChip::render>(this, outputs, Machine->audio_sample_rate);
}

void OpnChip::register_state() {
    const auto add = [&](const char* name, auto& item) {
        state_save_add(model_.name, wiring_.number, name, item);
    };
    add("regs", registers_);
    add("address", address_);
    add("prescaler", prescaler_select_);
    add("status", status_.flags);
    add("IRQ", status_.irq);
    add("arrivedFlag", end_flags_);
    add("busy left", busy_left_);
    timers_.register_state(add);
    // The YM2612 counts a timer's restart from its last overflow, which a state keeps with the
    // clock it was measured on.
    if (is(OpnKind::ym2612)) add("last expiry", last_expiry_);
    core_.register_state(model_.name, wiring_.number, is(OpnKind::ym2203) ? 3 : 6);
    if (is(OpnKind::ym2608) || is(OpnKind::ym2610)) {
        delta_t_.register_state(model_.name, wiring_.number);
        adpcm_a_.register_state(model_.name, wiring_.number);
    }
}

// A program that polls the busy flag after a write finds it set as long after a load as it would
// have before.
void OpnChip::before_save() {
    timers_.before_save();
    busy_left_ = std::max(busy_until_ - timer_current_time(), 0.0);
}

void OpnChip::after_load() {
    // The timer unit comes first, since `run_timers` and the limit on the busy time below depend
    // on it.
    apply_prescaler();
    apply_channels_and_mask();
    // No overflow lies ahead of the present.
    for (double& expiry : last_expiry_) expiry = loaded_within(expiry, 0, timer_current_time());
    timers_.after_load();
    run_timers();
    busy_until_ = timer_current_time() + loaded_within(busy_left_, 0, timer_unit_);
    core_.after_load();
    delta_t_.after_load();
    adpcm_a_.after_load();
}

void OpnChip::reset() {
    prescaler_select_ = power_on_prescaler;
    apply_prescaler();
    if (wiring_.ssg) wiring_.ssg->reset();

    std::fill_n(registers_.begin(), SSG_REGISTERS, 0);
    std::fill(&registers_[TIMER_A_HIGH], &registers_[MODE + 1], 0);
    // Keeps the Delta-T unit's bit as the program left it and drops the others.
    registers_[END_FLAG_MASK] &= ym2610_delta_t_flag;
    registers_[CHANNELS_AND_IRQ_MASK] |= 0x1f;
    registers_[DAC_ENABLE] = 0;
    end_flags_ = 0;
    busy_until_ = 0;
    status_.clear(0xff);
    apply_channels_and_mask();
    // Register 0x27 is 0 by now, so neither timer is asked to run.
    run_timers();

    core_.reset();
    delta_t_.reset();
    adpcm_a_.reset();
}

void OpnChip::apply_prescaler() {
    const int selection = model_.has_prescaler ? prescaler_select_ & 3 : power_on_prescaler;
    const int rate = Machine->audio_sample_rate;
    // Seconds for one of the chip's own samples. At 8 MHz with a clock divider of 2, selection 2
    // gives 72 * 2 / 8,000,000 = 18 microseconds; at 44,100 output samples a second the scale
    // below is then about 1.26. An output rate of 0 gives a scale of 0 instead of a division by
    // zero.
    timer_unit_ = double(OPN_FM_PRESCALERS[selection]) * model_.clock_divider / wiring_.clock;

    const double phase_scale = rate != 0 ? 1 / (timer_unit_ * rate) : 0;
    core_.set_phase_scale(phase_scale);
    delta_t_.set_clock_scale(phase_scale);
    adpcm_a_.set_clock_scale(phase_scale);
    if (wiring_.ssg) {
        wiring_.ssg->set_clock(2 * wiring_.clock /
                               (OPN_SSG_PRESCALERS[selection] * model_.clock_divider));
    }
}

// Only the YM2608 lets the program choose these.
void OpnChip::apply_channels_and_mask() {
    if (!is(OpnKind::ym2608)) return status_.set_mask(timer_flags);
    core_.set_six_channels(bit(registers_[CHANNELS_AND_IRQ_MASK], 7));
    status_.set_mask(registers_[CHANNELS_AND_IRQ_MASK] & 0x1f);
}

// --- Timers -------------------------------------------------------------------------------------

double OpnChip::period(FmTimer timer) const {
    // Timer A's ten bits are split eight and two. With 0x80 and 1 they make 513, and the timer
    // lasts 1024 - 513 = 511 units. The periods never reach 0: the shortest are 1 unit for A and
    // 16 for B.
    const int a = registers_[TIMER_A_HIGH] << 2 | (registers_[TIMER_A_LOW] & 3);
    return timer_unit_ * (timer == TIMER_A ? 1024 - a : 16 * (256 - registers_[TIMER_B_VALUE]));
}

void OpnChip::run_timers() {
    for (const FmTimer timer : {TIMER_B, TIMER_A}) {
        double seconds = period(timer);

        // A YM2612 timer that the program stops and starts in its interrupt keeps its spacing.
        const double lateness = timer_current_time() - last_expiry_[timer];
        // A 10 ms timer started again 0.3 ms after its overflow gets 9.7 ms, so overflows stay 10
        // ms apart. An expiry of 0 means there was none yet; a delay under 50 microseconds or of a
        // whole period or more leaves the period uncut.
        if (is(OpnKind::ym2612) && last_expiry_[timer] != 0 && lateness >= 50e-6 &&
            lateness < seconds) {
            seconds -= lateness;
        }
        timers_.run(timer, bit(registers_[MODE], timer), seconds);
    }
}

void OpnChip::expire(FmTimer timer) {
    last_expiry_[timer] = timer_current_time();
    // Writing registers 0x24 to 0x26 does not start a timer afresh: the new value is picked up
    // here, at the overflow, or when register 0x27 is written.
    timers_.restart(timer, period(timer));
    if (timer == TIMER_A) {
        // The samples before the overflow must be made before channel 3 is keyed.
        stream_.catch_up(model_.catch_up_interval_us);
        core_.timer_a_expired();
    }
    // With its enabling bit clear, a timer still restarts, and timer A can still key channel 3;
    // just the flag stays down.
    if (bit(registers_[MODE], 2 + timer)) status_.set(1 << timer);
}

// --- The bus ------------------------------------------------------------------------------------

u8 OpnChip::status_with_busy_flag() const {
    // Worked out from the time at each read, so nothing has to clear the flag when the wait is
    // over.
    return status_.flags | (timer_current_time() < busy_until_ ? busy_flag : 0);
}

u8 OpnChip::read(int port) {
    if (is(OpnKind::ym2612)) {
        if (port != 0)
            error_log_printf("YM2612 #%d:A=%d read unmapped area\n", wiring_.number, port);
        return status_.flags;
    }
    // Register 0xff is where a program asks which chip this is.
    if (address_[0] == 0xff && is(OpnKind::ym2608)) return 0;
    if (address_[0] == 0xff && is(OpnKind::ym2610) && port == 1) return 1;

    switch (port) {
    // Flags other than busy and the timers' are left out here; port 2 shows them.
    case 0: return status_with_busy_flag() & (busy_flag | timer_flags);
    case 1: return address_[0] < SSG_REGISTERS && wiring_.ssg ? wiring_.ssg->read() : 0;
    case 2:
        if (is(OpnKind::ym2610)) return end_flags_;
        return status_.flags | (adpcm_a_.last_key_command() != 0 ? ym2608_rhythm_flag : 0);
    default: return 0;
    }
}

void OpnChip::write(int port, u8 data) {
    switch (port) {
    case 0: return select(data);
    case 1: return write_first_bank(address_[0], data);
    case 2: address_[1] = data; return;
    default: return write_second_bank(address_[1], data);
    }
}

// The prescaler's registers act as soon as they are selected.
void OpnChip::select(u8 reg) {
    address_[0] = reg;
    if (reg < SSG_REGISTERS && wiring_.ssg) wiring_.ssg->select(reg);
    if (reg < PRESCALE_BY_6 || reg > PRESCALE_BY_2 || !model_.has_prescaler) return;
    // The bits add up until 0x2f clears both. From the power-on value 2, selecting 0x2e gives 3, a
    // divisor of 36; after 0x2f the same 0x2e gives 1, a divisor of 24.
    prescaler_select_ =
        reg == PRESCALE_BY_2 ? 0 : prescaler_select_ | (reg == PRESCALE_BY_6 ? 2 : 1);
    apply_prescaler();
}

void OpnChip::write_first_bank(u8 reg, u8 data) {
    if (model_.has_busy_flag) busy_until_ = timer_current_time() + timer_unit_;
    if (reg >= SSG_REGISTERS) stream_.catch_up(model_.catch_up_interval_us);
    if (reg < registers_.size()) registers_[reg] = data;

    if (reg < SSG_REGISTERS) {
        if (wiring_.ssg) wiring_.ssg->write(data);
    } else if (reg >= 2 * SAMPLE_UNIT) {
        write_control(reg, data);
    } else if (is(OpnKind::ym2608)) {
        adpcm_a_.write(reg - SAMPLE_UNIT, data);
    } else if (is(OpnKind::ym2610) && reg == END_FLAG_MASK) {
        // A set bit clears its end flag now and, kept in `registers_`, holds it down in
        // `add_samples` until it is written as 0. Writing 0x80 does both for the Delta-T unit.
        end_flags_ &= ~data;
    } else if (is(OpnKind::ym2610)) {
        delta_t_.write(reg - SAMPLE_UNIT, data);
    }
}

void OpnChip::write_control(u8 reg, u8 data) {
    core_.write(reg, data);

    if (reg == CHANNELS_AND_IRQ_MASK) apply_channels_and_mask();
    if (reg == MODE) {
        // Bits 4 and 5 clear flags 0 and 1 before the timers are run from bits 0 and 1. Writing
        // 0x15 clears flag 0, enables it and starts its timer.
        status_.clear(bits(data, 4, 2));
        run_timers();
    }
}

void OpnChip::write_second_bank(u8 reg, u8 data) {
    stream_.catch_up(model_.catch_up_interval_us);
    if (reg >= VOICE_REGISTERS) {
        // The core keeps the second bank from 0x100 on: 0xb4 becomes 0x1b4, the pan of channel 4.
        core_.write(0x100 + reg, data);
    } else if (is(OpnKind::ym2610)) {
        adpcm_a_.write(reg, data);
    } else if (is(OpnKind::ym2608)) {
        if (reg < 0x0c) delta_t_.write(reg, data);
        if (reg == 0x10 && bit(data, 7)) status_.clear(0xff);
    }
}

// --- The sound ----------------------------------------------------------------------------------

void OpnChip::warn_of_missing_channels() const {
    for (const int channel : {0, 3}) {
        // The last operator is heard in every algorithm, so its key tells whether the channel is
        // being played.
        if (bit(model_.heard_channels, channel) || !core_.last_operator_keyed(channel)) continue;
        error_log_printf(
            "YM2610-%d.CH%d is playing,Check whether the type of the chip is YM2610B\n",
            wiring_.number, channel);
    }
}

void OpnChip::add_samples(StereoSample& sum) {
    u8 ended = adpcm_a_.next(sum);
    if (delta_t_.playing()) {
        const i32 sample = delta_t_.next() >> model_.delta_t_shift;
        sum.left += delta_t_.heard_left() ? sample : 0;
        sum.right += delta_t_.heard_right() ? sample : 0;
        // Playing before the sample and not after it: the end is reported once, on the sample
        // where it happens.
        if (!delta_t_.playing()) ended |= ym2610_delta_t_flag;
    }
    if (is(OpnKind::ym2610)) {
        // An end that comes while its mask bit is set is dropped, not kept for later.
        end_flags_ |= ended & ~registers_[END_FLAG_MASK];
    } else if (ended & ym2610_delta_t_flag) {
        // The YM2608 reports the same end under its own bit, 0x04, in the main status.
        status_.set(ym2608_delta_t_flag);
    }
}

void OpnChip::render(StreamBuffers outputs) {
    if (is(OpnKind::ym2610)) warn_of_missing_channels();
    const bool has_samples = is(OpnKind::ym2608) || is(OpnKind::ym2610);

    // The channel that the DAC replaces stands still meanwhile.
    const bool dac_on = is(OpnKind::ym2612) && bit(registers_[DAC_ENABLE], 7);
    const u8 fm_channels = with_bit(model_.heard_channels, dac_channel,
                                    bit(model_.heard_channels, dac_channel) && !dac_on);
    // Must precede the test for rest, which relies on the levels and phase steps taken from the
    // latest registers.
    core_.refresh();
    const size_t length = outputs[0].size();
    // The channels dropped here have had their phases moved over the whole run already, so calling
    // `next` for them too would move them twice.
    const u8 sounding = core_.pass_over_resting(fm_channels, length);

    // With no channel sounding and neither sample unit playing, every sample is 0 and only the LFO
    // moves on.
    if (sounding == 0 && !dac_on && !adpcm_a_.playing() && !delta_t_.playing()) {
        core_.advance_lfo(u32(length));
        for (const StreamBuffer output : outputs) std::ranges::fill(output, 0);
        return;
    }
    for (size_t i = 0; i < length; ++i) {
        StereoSample sum;
        // Before the channels, so that they use this sample's LFO level, in step with what
        // `pass_over_resting` assumed.
        core_.advance_lfo();
        for (int channel = 0; sounding >> channel != 0; ++channel) {
            if (bit(sounding, channel))
                core_.add_panned(channel, core_.next(channel) >> model_.fm_shift, sum);
        }
        // 0x80 gives 0, 0xff gives 127 * 256 = 32,512 and 0 gives -32,768. The replaced channel's
        // pan still applies, but not `fm_shift`.
        if (dac_on) core_.add_panned(dac_channel, (registers_[DAC_DATA] - 0x80) * 256, sum);
        if (has_samples) add_samples(sum);

        outputs[0][i] = clip_sample(sum.left);
        // With a single output, the left sum alone is heard.
        if (outputs.size() > 1) outputs[1][i] = clip_sample(sum.right);
    }
}

}  // namespace vesk

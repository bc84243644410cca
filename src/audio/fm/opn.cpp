#include "audio/fm/opn.h"

#include <algorithm>
#include <utility>

#include "base/bits.h"
#include "base/text.h"
#include "core/save_state.h"

namespace vesk {
namespace {

enum Register : u32 {
    LFO = 0x22,
    MODE = 0x27,
    KEY = 0x28,

    // One for each operator.
    DETUNE_MULTIPLE = 0x30,
    TOTAL_LEVEL = 0x40,
    ATTACK = 0x50,
    DECAY = 0x60,
    SUSTAIN = 0x70,
    RELEASE = 0x80,
    SSG_ENVELOPE = 0x90,

    // One for each channel.
    FREQUENCY = 0xa0,
    FREQUENCY_LATCH = 0xa4,
    CH3_FREQUENCY = 0xa8,
    CH3_FREQUENCY_LATCH = 0xac,
    CONNECTION = 0xb0,
    PAN_AND_SENSITIVITY = 0xb4,

    SECOND_BANK = 0x100,
};

// The SSG-type envelope's register.
constexpr u8 SSG_HOLD = 0x01;
constexpr u8 SSG_ALTERNATE = 0x02;
constexpr u8 SSG_INVERT = 0x04;
constexpr u8 SSG_ENABLE = 0x08;

constexpr u8 OPN_KEYCODE_TABLE[] = {0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 3, 3, 3, 3, 3, 3};
constexpr double OPN_LFO_RATES[] = {3.98, 5.56, 6.02, 6.37, 6.88, 9.63, 48.1, 72.2};  // Hz at 8 MHz
constexpr double OPN_PM_DEPTHS[] = {0, 3.4, 6.7, 10, 14, 20, 40, 80};                 // cents
constexpr u8 OPN_AM_DEPTHS[] = {0, 15, 63, 127};

}  // namespace

void OpnCore::OpnSlot::key(bool on) {
    if (on == std::exchange(envelope.key, on)) return;
    if (!on) return envelope.release();
    phase = 0;
    envelope.state = FmEnvelope::ATTACK;
}

// The envelope starts over or stays, and either way may turn upside down.
void OpnCore::OpnSlot::finish_ssg_cycle() {
    if (!(ssg_eg & SSG_HOLD)) {
        envelope.state = FmEnvelope::ATTACK;
    } else if (std::exchange(ssg_holding, true)) {
        return;
    }
    if (ssg_eg & SSG_ALTERNATE) ssg_inverted = !ssg_inverted;
}

// Turned over, the envelope runs from its silent end to its loudest; the total level is added
// after, and lowers the operator whichever way its envelope runs.
inline u32 OpnCore::OpnSlot::attenuation() const {
    const u32 level = envelope.level();
    return (ssg_eg & SSG_ENABLE && ssg_inverted ? level ^ 0x3ff : level) + total_level;
}

inline u32 OpnCore::OpnSlot::next_level(u32 lfo_level) {
    const bool ssg = ssg_eg & SSG_ENABLE;
    const bool faded = envelope.advance(ssg);
    const u32 level = attenuation();
    if (ssg && faded) finish_ssg_cycle();
    return level + (am_depth * lfo_level >> 16);
}

// An operator whose envelope stands still stays where it is until it is keyed or written, and the
// LFO only adds to its attenuation: from the inaudible level on, it gives nothing, sample after
// sample.
inline bool OpnCore::OpnSlot::at_rest() const {
    return envelope.still() && attenuation() >= FM_INAUDIBLE;
}

// With every operator at rest and nothing left in the feedback, each operator's output is 0 and the
// feedback takes in only 0s: the channel is silent until it is keyed or written again.
inline bool OpnCore::OpnChannel::at_rest() const {
    return feedback.history == std::array<i32, 2>{} &&
           std::ranges::all_of(slots, [](const OpnSlot& slot) { return slot.at_rest(); });
}

// The LFO runs off the same prescaled clock, so it changes speed with the rest.
void OpnCore::set_phase_scale(double phase_scale) {
    phase_scale_ = phase_scale;
    rates_.build(phase_scale);
    apply_lfo();
    for (OpnChannel& channel : channels_) channel.stale = true;
}

// The LFO's setting outlasts a reset.
void OpnCore::reset() {
    std::fill(registers_.begin() + MODE, registers_.end(), 0);
    for (const u32 bank : {0u, u32{SECOND_BANK}})
        std::fill_n(&registers_[bank + PAN_AND_SENSITIVITY], 3, 0xc0);
    channels_ = {};
    ch3_notes_ = {};
    freq_latch_ = ch3_freq_latch_ = 0;
}

OpnCore::Note OpnCore::note_of(u8 latch, u8 low_bits) const {
    const u32 fnum = make_word(latch & 7, low_bits);
    const u32 block = bits(latch, 3, 3);
    return {u32(fnum * phase_scale_ * 4096) >> (7 - block),
            u8(4 * block + OPN_KEYCODE_TABLE[fnum >> 7])};
}

void OpnCore::apply_lfo() {
    const double hertz =
        has_lfo_ && bit(registers_[LFO], 3) ? OPN_LFO_RATES[registers_[LFO] & 7] : 0;
    lfo_step_ = u32(hertz * 144 / 8000000 * phase_scale_ * 0x1p32);
    if (lfo_step_ == 0) lfo_level_ = 0;
}

void OpnCore::write(u32 reg, u8 data) {
    registers_.at(reg) = data;
    if (reg == LFO) apply_lfo();
    if (reg == MODE) channels_[2].stale = true;
    if (reg == KEY && (data & 3) != 3) {
        OpnChannel& channel = channels_[(data & 3) + (six_channels_ && bit(data, 2) ? 3 : 0)];
        int n = 4;
        for (const SlotName name : {S1, S2, S3, S4}) channel.slots[name].key(bit(data, n++));
        channel.resting = false;
    }
    if (low_byte(reg) < DETUNE_MULTIPLE || (reg & 3) == 3) return;

    OpnChannel& channel = channels_[(reg & 3) + (reg & SECOND_BANK ? 3 : 0)];
    channel.stale = true;
    if ((reg & 0xf0) == SSG_ENVELOPE) {
        OpnSlot& slot = channel.slots[bits(reg, 2, 2)];
        slot.ssg_inverted = data & SSG_INVERT;
        slot.ssg_holding = false;
    }
    if ((reg & 0xfc) == FREQUENCY) channel.note = note_of(freq_latch_, data);
    if ((reg & 0xfc) == FREQUENCY_LATCH) freq_latch_ = data;
    if ((reg & ~3u) == CH3_FREQUENCY_LATCH) ch3_freq_latch_ = data;
    if ((reg & ~3u) == CH3_FREQUENCY) {
        ch3_notes_[reg & 3] = note_of(ch3_freq_latch_, data);
        channels_[2].stale = true;
    }
}

void OpnCore::timer_a_expired() {
    if (!bit(registers_[MODE], 7)) return;
    for (OpnSlot& slot : channels_[2].slots) slot.key(true);
    channels_[2].resting = false;
}

void OpnCore::refresh_channel(int n) {
    OpnChannel& channel = channels_[n];
    channel.resting = false;
    const u8* const own = &registers_[n / 3 * SECOND_BANK + n % 3];
    channel.algorithm = own[CONNECTION] & 7;
    channel.feedback.set_depth(bits(own[CONNECTION], 3, 3));
    const u8 pan_and_sensitivity = has_lfo_ ? own[PAN_AND_SENSITIVITY] : 0xc0;
    channel.pm_depth = i32(OPN_PM_DEPTHS[pan_and_sensitivity & 7] * 1.28);
    channel.heard_left = bit(pan_and_sensitivity, 7);
    channel.heard_right = bit(pan_and_sensitivity, 6);

    const bool special = n == 2 && registers_[MODE] >> 6 != 0;
    const Note special_notes[] = {ch3_notes_[1], ch3_notes_[0], ch3_notes_[2], channel.note};
    for (int name = 0; name < 4; ++name) {
        OpnSlot& slot = channel.slots[name];
        const u8* const op = own + 4 * name;
        const Note note = special ? special_notes[name] : channel.note;
        const u32 key_code = note.key_code & 31;
        const u32 halves = std::max(2 * (op[DETUNE_MULTIPLE] & 15), 1);

        slot.phase_step =
            (note.phase_step + rates_.detune(bits(op[DETUNE_MULTIPLE], 4, 3), key_code)) * halves >>
            1;
        slot.total_level = (op[TOTAL_LEVEL] & 0x7f) << 3;
        slot.am_depth = bit(op[DECAY], 7) ? OPN_AM_DEPTHS[bits(pan_and_sensitivity, 4, 2)] : 0;
        slot.ssg_eg = op[SSG_ENVELOPE];
        slot.envelope.write_attack(op[ATTACK]);
        slot.envelope.decay_rate = FmEnvelope::rate(op[DECAY]);
        slot.envelope.sustain_rate = FmEnvelope::rate(op[SUSTAIN]);
        slot.envelope.write_release(op[RELEASE]);
        slot.envelope.compute_steps(rates_, key_code);
    }
}

void OpnCore::refresh() {
    for (int n = 0; n < int(channels_.size()); ++n) {
        if (std::exchange(channels_[n].stale, false)) refresh_channel(n);
    }
}

i32 OpnCore::next(int n) {
    OpnChannel& channel = channels_[n];
    // Once at rest, a channel stays so until it is keyed or its registers are taken up again.
    if (!channel.resting) channel.resting = channel.at_rest();
    const i32 output = channel.resting ? 0 : operators_output(channel);
    step_phases(channel, vibrato(channel, lfo_level_));
    return output;
}

// The phases run on whether or not anything is heard.
void OpnCore::step_phases(OpnChannel& channel, i64 vibrato) {
    for (OpnSlot& slot : channel.slots) {
        slot.phase += slot.phase_step + u32(vibrato * slot.phase_step / 1024);
    }
}

// Nothing within a run keys a channel or takes up its registers, so one found at rest at its start
// stays so to its end. Without vibrato each phase moves by its step every sample, which is that
// many steps at once, wrapping as the sum would; with it, the LFO's levels over the run are worked
// out from where its counter stands, since `advance_lfo` moves it only afterwards.
u8 OpnCore::pass_over_resting(u8 channels, size_t count) {
    for (int n = 0; channels >> n != 0; ++n) {
        OpnChannel& channel = channels_[n];
        if (!bit(channels, n)) continue;
        if (!channel.resting) channel.resting = channel.at_rest();
        if (!channel.resting) continue;
        channels &= ~(1 << n);
        if (lfo_step_ == 0 || channel.pm_depth == 0) {
            for (OpnSlot& slot : channel.slots) slot.phase += u32(count) * slot.phase_step;
            continue;
        }
        u32 counter = lfo_counter_;
        for (size_t i = 0; i < count; ++i)
            step_phases(channel, vibrato(channel, lfo_level_at(counter += lfo_step_)));
    }
    return channels;
}

i32 OpnCore::operators_output(OpnChannel& channel) {
    std::array<u32, 4> levels{};
    for (int name = 0; name < 4; ++name) levels[name] = channel.slots[name].next_level(lfo_level_);

    const auto run = [&](SlotName name, i32 input) {
        return fm_operator_output(channel.slots[name].phase, u32(input) << 15, levels[name]);
    };
    const i32 s1 = channel.feedback.next(channel.slots[S1].phase, levels[S1]);
    i32 output = 0;
    switch (channel.algorithm) {
    case 0: output = run(S4, run(S3, run(S2, s1))); break;
    case 1: output = run(S4, run(S3, s1 + run(S2, 0))); break;
    case 2: output = run(S4, s1 + run(S3, run(S2, 0))); break;
    case 3: output = run(S4, run(S2, s1) + run(S3, 0)); break;
    case 4: output = run(S2, s1) + run(S4, run(S3, 0)); break;
    case 5: output = run(S2, s1) + run(S3, s1) + run(S4, s1); break;
    case 6: output = run(S2, s1) + run(S3, 0) + run(S4, 0); break;
    default: output = s1 + run(S2, 0) + run(S3, 0) + run(S4, 0);
    }
    return output;
}

void OpnCore::register_state(const std::string& module, int instance, int channel_count) {
    state_save_add(module, instance, "FM regs", registers_);
    state_save_add(module, instance, "freq latch", freq_latch_);
    state_save_add(module, instance, "slot3fh", ch3_freq_latch_);
    state_save_add(module, instance, "LFO counter", lfo_counter_);
    for (int n = 0; n < 3; ++n) {
        state_save_add(module, instance, string_printf("slot3fc %d", n), ch3_notes_[n].phase_step);
        state_save_add(module, instance, string_printf("slot3kc %d", n), ch3_notes_[n].key_code);
    }

    for (int n = 0; n < channel_count; ++n) {
        OpnChannel& channel = channels_[n];
        const std::string name = string_printf("%s.CH%d", module.c_str(), n);
        state_save_add(name, instance, "feedback", channel.feedback.history);
        state_save_add(name, instance, "phasestep", channel.note.phase_step);
        state_save_add(name, instance, "key code", channel.note.key_code);

        int number = 1;
        for (const SlotName slot_name : {S1, S2, S3, S4}) {
            OpnSlot& slot = channel.slots[slot_name];
            const std::string part = string_printf("%s.CH%d.SLOT%d", module.c_str(), n, number++);
            state_save_add(part, instance, "phasecount", slot.phase);
            state_save_add(part, instance, "state", slot.envelope.state);
            state_save_add(part, instance, "volume", slot.envelope.volume);
            state_save_add(part, instance, "key", slot.envelope.key);
            state_save_add(part, instance, "inverted", slot.ssg_inverted);
            state_save_add(part, instance, "holding", slot.ssg_holding);
        }
    }
}

void OpnCore::after_load() {
    apply_lfo();
    for (OpnChannel& channel : channels_) {
        channel.stale = true;
        for (OpnSlot& slot : channel.slots) slot.envelope.keep_in_range();
    }
}

}  // namespace vesk

// Attenuations are in 4,096 steps over 96 dB.
#include "audio/fm/opl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/bits.h"
#include "base/noise.h"
#include "base/text.h"
#include "core/save_state.h"

namespace vesk {
namespace {

constexpr double decibels_per_step = 0.0234375;
constexpr int inaudible = 4095;
constexpr int loudest = 67108863;

constexpr u8 OPL_MULTIPLES[] = {1, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 20, 24, 24, 30, 30};

// Of block 7, by the F-number's top four bits, in half steps. Each block below has 256 less.
constexpr int OPL_KEY_LEVELS[] = {0,    768,  1024, 1184, 1280, 1376, 1440, 1504,
                                  1536, 1600, 1632, 1664, 1696, 1728, 1760, 1792};

// A slot's output is one read from `linear`: a wave table gives an attenuation, plus `negative`
// for the lower half of the wave, and the envelope is added to it. Entries from 4095 up to
// `negative` stay zero, so the largest positive sum, 4095 + 4094 = 8189, reads silence and does
// not reach the negative half.
struct Tables {
    static constexpr int negative = 8192;

    Tables() {
        for (int step = 0; step < inaudible; ++step) {
            linear[step] = int(loudest / std::pow(10, step * decibels_per_step / 20));
            linear[negative + step] = -linear[step];
        }
        // The first 4,096 entries are the attack, which drops from 4088 to 15 by its middle and
        // ends at 0. The next 4,096 are the decay and release, a straight line in decibels. One
        // more entry lets the counter rest at the silent end.
        for (int i = 0; i < 4096; ++i) {
            envelope_shape[i] = u16(std::pow((4095 - i) / 4096.0, 8) * 4096);
            envelope_shape[4096 + i] = u16(i);
        }
        envelope_shape[8192] = inaudible;

        // Sine, its upper half, that half twice, and its rising quarters.
        for (int i = 0; i < 2048; ++i) {
            const int from_zero = std::min(i % 1024, 1024 - i % 1024);
            const double sine = std::sin(from_zero * std::numbers::pi / 1024);
            // The logarithm of 0 is infinite, so zero crossings are set to `inaudible`. Their
            // neighbours, at about 50 dB down, get 2144.
            const u16 level =
                u16(from_zero == 0 ? inaudible : -20 * std::log10(sine) / decibels_per_step);
            waves[0][i] = level + (i > 1024 ? negative : 0);
            waves[1][i] = i < 1024 ? level : inaudible;
            waves[2][i] = level;
            waves[3][i] = bit(i, 9) ? inaudible : level;
        }
        for (int i = 0; i < 512; ++i) {
            const double sine = std::sin(i * std::numbers::pi / 256);
            for (const int deep : {0, 1}) {
                // Deep tremolo adds 0 to 204 steps and shallow tremolo 0 to 42, so both fit a
                // byte. The deep vibrato factor runs from 253 to 258.
                am[deep][i] = u8((sine + 1) / 2 * (deep ? 4.8 : 1.0) / decibels_per_step);
                vibrato[deep][i] = u16(sine * 15.36 * (deep ? 0.14 : 0.07) + 256);
            }
        }
    }

    std::array<i32, 2 * negative> linear{};
    std::array<std::array<u16, 2048>, 4> waves{};  // places in `linear`
    std::array<u16, 8193> envelope_shape{};
    std::array<std::array<u8, 512>, 2> am{};
    std::array<std::array<u16, 512>, 2> vibrato{};  // in 256ths
} const tables;

}  // namespace

// --- A slot -------------------------------------------------------------------------------------

inline void OplVoices::OplSlot::enter(Phase next, i32 end) {
    eg_phase = next;
    // `eg_step` is a copy, so that a held or silent envelope can stand still at 0 while `steps`
    // keeps the rates from the registers.
    eg_step = steps[next];
    eg_end = end;
}

void OplVoices::OplSlot::key(bool on) {
    if (on) {
        phase = eg_counter = 0;
        enter(ATTACK, full);
    } else if (eg_phase != RELEASE) {
        // The release reads the second half of the shape table. A key-off during the attack
        // therefore moves the counter on to `full`, the loudest point, and fades from there. A
        // slot already in release is left alone.
        eg_counter = std::max(eg_counter, full);
        enter(RELEASE, silent);
    }
}

inline i32 OplVoices::OplSlot::next_envelope(i32 am) {
    // At a boundary the counter is set to the boundary itself and any overshoot is dropped, so the
    // next phase starts at an exact level.
    if ((eg_counter += eg_step) >= eg_end) [[unlikely]] {
        if (eg_phase == ATTACK) {
            eg_counter = full;
            enter(DECAY, sustain_level);
        } else if (eg_phase == DECAY) {
            eg_counter = sustain_level;
            // A slot that holds stays in DECAY with a step of 0 until its key goes up. Any other
            // slot runs on into the release while its key is still down.
            enter(holds ? DECAY : RELEASE, silent);
            if (holds) eg_step = 0;
        } else {
            eg_counter = silent;
            // With the end one past the counter and a step of 0, this branch is not taken again
            // until the slot is keyed or its registers change the step.
            eg_end = silent + 1;
            eg_step = 0;
        }
    }
    return tables.envelope_shape[eg_counter >> 16] + level + (am_on ? am : 0);
}

inline void OplVoices::OplSlot::advance(u32 step, u32 vibrato) {
    phase += vibrato_on ? step * vibrato >> 8 : step;
}

inline i32 OplVoices::OplSlot::output(i32 envelope, i32 modulation) const {
    if (envelope >= inaudible) return 0;
    // One period is 2048 << 13 = 2^24, and the mask wraps the sum. A modulator at full level,
    // nearly 2^26, shifts the carrier by almost four periods.
    return tables.linear[tables.waves[waveform][(phase + modulation) >> 13 & 2047] + envelope];
}

// --- A channel. A silent slot's phase stands still. ---------------------------------------------

void OplVoices::OplChannel::key(bool on) {
    if (on) history = {};
    for (OplSlot& slot : slots) slot.key(on);
}

void OplVoices::OplChannel::latch_level(OplSlot& slot) const {
    // With block 4 and top bits of 8, this is 1536 - 256 * 3 = 768 steps, or 18 dB before the
    // shift. Low notes would go below zero and are held at 0 in the next line.
    const int key_level = OPL_KEY_LEVELS[bits(freq_word, 6, 4)] - 256 * int(7 - (freq_word >> 10));
    slot.level = slot.total_level + (std::max(key_level, 0) >> slot.key_level_shift);
}

// Feedback is the sum of the last two outputs, scaled down by the shift. An inaudible slot pushes
// zeros into the history, so old output fades out of the feedback. Without feedback, an audible
// slot skips the history altogether.
inline i32 OplVoices::OplChannel::next_modulator(i32 am, u32 vibrato) {
    OplSlot& slot = slots[0];
    const i32 envelope = slot.next_envelope(am);
    if (envelope < inaudible) slot.advance(slot.phase_step, vibrato);
    if (feedback_shift == 0 && envelope < inaudible) return slot.output(envelope, 0);
    history = {slot.output(envelope, (history[0] + history[1]) >> feedback_shift), history[0]};
    return history[0];
}

inline i32 OplVoices::OplChannel::next_carrier(i32 am, u32 vibrato, i32 modulation) {
    OplSlot& slot = slots[1];
    const i32 envelope = slot.next_envelope(am);
    if (envelope < inaudible) slot.advance(slot.phase_step, vibrato);
    return slot.output(envelope, modulation);
}

// --- The chip -----------------------------------------------------------------------------------

void OplVoices::start(double phase_scale, bool has_waveforms) {
    phase_scale_ = phase_scale;
    has_waveforms_ = has_waveforms;
    noise_ = Noise(machine_noise.next());

    const auto step = [](double value) { return i32(std::min<double>(value, OplSlot::full - 1)); };
    // The index is four times a four-bit rate plus a key scaling of 0 to 15, so it ends at 75.
    // From 60 on the speed no longer rises. Four more on the index doubles the speed; one more
    // adds a quarter of the speed at the last multiple of four.
    for (int i = 4; i < 76; ++i) {
        const int rate = std::min(i, 60);
        const double speed =
            phase_scale * (1 + rate % 4 / 4.0) * (1 << (rate / 4 - 1)) * OplSlot::full;
        // The fastest attack covers all but one unit of the way in its first sample, and the
        // second sample enters the decay.
        attack_rates_[i] = rate == 60 ? OplSlot::full - 1 : step(speed / 141280);
        decay_rates_[i] = step(speed / 1956000);
    }

    // At a clock of 3.6 MHz, which is 50,000 of the chip's samples a second.
    const auto lfo_step = [&](double hertz) { return u32(hertz / 50000 * phase_scale * 0x1p32); };
    // The phase wraps at 2^32, which is one period. At a `phase_scale` of 1, 3.7 Hz gives a step
    // of 317,827, so a period lasts about 13,514 samples.
    am_step_ = lfo_step(3.7);
    vibrato_step_ = lfo_step(6.4);
}

// The noise and the two LFO phases run on through a reset. `after_load` relies on this, because it
// resets the voices after those values have been loaded.
void OplVoices::reset() {
    registers_ = {};
    channels_ = {};
    waveforms_on_ = csm_mode_ = note_select_ = false;
    rhythm_ = 0;
}

void OplVoices::compute_steps(const OplChannel& channel, OplSlot& slot) const {
    const u32 scaling = channel.note_code >> slot.rate_key_shift;
    for (const auto phase : {OplSlot::RELEASE, OplSlot::DECAY, OplSlot::ATTACK}) {
        const auto& table = phase == OplSlot::ATTACK ? attack_rates_ : decay_rates_;

        // A release rate of 0 still creeps, by the key scaling alone.
        const bool stands = slot.rates[phase] == 0 && phase != OplSlot::RELEASE;
        slot.steps[phase] = stands ? 0 : table[4 * slot.rates[phase] + scaling];
    }
    // Multiples are stored doubled so that the lowest, a half, is a whole number; the channel's
    // own step is for half the note's frequency.
    slot.phase_step = channel.phase_step * slot.multiple;
}

void OplVoices::set_note(OplChannel& channel, u32 freq_word) {
    if (freq_word == channel.freq_word) return;
    channel.freq_word = freq_word;
    // At a `phase_scale` of 1, F-number 580 in block 4 gives 593,920 >> 3 = 74,240. A multiple of
    // 2 makes that 148,480 of the 2^24 in a period, so a period takes about 113 samples.
    channel.phase_step = u32(phase_scale_ * (freq_word & 0x3ff) * 1024) >> (7 - (freq_word >> 10));
    // The block and the F-number's top bit give 0 to 15; with note select on, the second-highest
    // bit is ORed into the lowest place. Both the rates and the levels depend on the note, so both
    // slots are worked out again.
    channel.note_code = freq_word >> 9 | (note_select_ && bit(freq_word, 8));
    for (OplSlot& slot : channel.slots) {
        compute_steps(channel, slot);
        channel.latch_level(slot);
    }
}

void OplVoices::write_slot(OplChannel& channel, OplSlot& slot, u8 group, u8 data) {
    switch (group) {
    case 0x20:
        slot.multiple = OPL_MULTIPLES[data & 15];
        slot.rate_key_shift = bit(data, 4) ? 0 : 2;
        slot.holds = bit(data, 5);
        slot.vibrato_on = bit(data, 6);
        slot.am_on = bit(data, 7);
        compute_steps(channel, slot);
        channel.latch_level(slot);
        break;
    case 0x40:
        // A setting of 0 turns key scaling off: a shift by 31 leaves nothing of a level that is at
        // most 1792. Settings 1, 2 and 3 shift by 2, 1 and 0.
        slot.key_level_shift = data >> 6 != 0 ? 3 - (data >> 6) : 31;
        slot.total_level = (data & 0x3f) * 32;
        // In CSM mode the new total level waits for `csm_key_on`, unless a change of note or a
        // write to group 0x20 latches it sooner.
        if (!csm_mode_) channel.latch_level(slot);
        break;
    case 0x60:
        slot.rates[OplSlot::ATTACK] = data >> 4;
        slot.rates[OplSlot::DECAY] = data & 15;
        compute_steps(channel, slot);
        if (slot.eg_phase != OplSlot::RELEASE) slot.eg_step = slot.steps[slot.eg_phase];
        break;
    case 0x80:
        // Each unit is 128 steps, or 3 dB, so a setting of 4 sustains at 12 dB down. The top
        // setting counts as 31, which is 93 dB.
        slot.sustain_level = OplSlot::full + ((data >> 4 == 15 ? 31 : data >> 4) << 23);
        slot.rates[OplSlot::RELEASE] = data & 15;
        compute_steps(channel, slot);
        // A decay under way heads for the new level at once, since `eg_end` was copied when the
        // phase began.
        if (slot.eg_phase == OplSlot::DECAY) slot.eg_end = slot.sustain_level;
        if (slot.eg_phase == OplSlot::RELEASE) slot.eg_step = slot.steps[OplSlot::RELEASE];
        break;
    default:
        if (waveforms_on_) slot.waveform = data & 3;
    }
}

void OplVoices::write_rhythm(u8 data) {
    // Only bits that change while rhythm mode is on key a drum, so writing the same value twice
    // does not strike it again. Going from 0x20 to 0x30 keys both slots of channel 6.
    const u8 changed = bit(data, 5) ? data ^ rhythm_ : 0;
    rhythm_ = data;
    if (bit(changed, 4)) channels_[6].key(bit(data, 4));
    if (bit(changed, 3)) channels_[7].slots[1].key(bit(data, 3));
    if (bit(changed, 2)) channels_[8].slots[0].key(bit(data, 2));
    if (bit(changed, 1)) channels_[8].slots[1].key(bit(data, 1));
    if (bit(changed, 0)) channels_[7].slots[0].key(bit(data, 0));
}

void OplVoices::write(u8 reg, u8 data) {
    registers_[reg] = data;
    const u8 group = reg & 0xe0;
    if (reg == 0x01 && has_waveforms_) {
        waveforms_on_ = bit(data, 5);
        for (OplChannel& channel : channels_) {
            for (OplSlot& slot : channel.slots) slot.waveform = waveforms_on_ ? slot.waveform : 0;
        }
    } else if (reg == 0x08) {
        csm_mode_ = bit(data, 7);
        note_select_ = bit(data, 6);
    } else if (reg == 0xbd) {
        write_rhythm(data);
    } else if (reg >= 0xa0 && reg < 0xd0 && reg % 16 < channels_.size()) {
        OplChannel& channel = channels_[reg % 16];
        if (reg < 0xb0) return set_note(channel, with_bits(channel.freq_word, 0, 8, data));
        if (reg < 0xc0) {
            // The key acts on a change of its bit alone, so rewriting the pitch of a sounding note
            // does not restart its envelopes.
            if (channel.keyed != bit(data, 5)) channel.key(channel.keyed = bit(data, 5));
            return set_note(channel, with_bits(channel.freq_word, 8, 5, data));
        }
        channel.additive = bit(data, 0);
        // Settings 1 to 7 become shifts of 8 down to 2, each one doubling the feedback. A shift of
        // 0 stands for none.
        channel.feedback_shift = bits(data, 1, 3) != 0 ? 9 - bits(data, 1, 3) : 0;
    } else if ((group >= 0x20 && group < 0xa0) || group == 0xe0) {
        // Slots come in three rows of eight addresses: three modulators, then their carriers.
        const u32 row = bits(reg, 3, 2);
        // Register 0x2b, for example, has row 1 and column 3, which is the carrier of channel 3.
        // Columns 6 and 7 and the fourth row belong to no slot.
        const u32 column = reg & 7;
        if (row == 3 || column >= 6) return;
        OplChannel& channel = channels_[3 * row + column % 3];
        write_slot(channel, channel.slots[column / 3], group, data);
    }
}

// Restarts both slots of every channel whether or not it is keyed, and leaves `keyed` as it was.
// Levels are latched first so that the new notes sound with the totals written since the last
// key-on.
void OplVoices::csm_key_on() {
    for (OplChannel& channel : channels_) {
        for (OplSlot& slot : channel.slots) channel.latch_level(slot);
        channel.key(true);
    }
}

// Takes the place of channels 6 to 8 in rhythm mode. `next_envelope` moves its envelope on, so
// each slot's is called exactly once here. The weights add up to 16 slots at full level, just
// under 2^30, so the sum fits an i32.
i32 OplVoices::next_drums(i32 am, u32 vibrato) {
    OplChannel& bass = channels_[6];
    i32 sum = 2 * bass.next_carrier(am, vibrato, bass.next_modulator(am, vibrato));

    auto& [high_hat, snare] = channels_[7].slots;
    auto& [tom, cymbal] = channels_[8].slots;
    high_hat.advance(2 * high_hat.phase_step, vibrato);
    snare.advance(8 * channels_[7].phase_step, vibrato);
    tom.advance(tom.phase_step, vibrato);
    cymbal.advance(48 * channels_[8].phase_step, vibrato);

    // The drums borrow one another's oscillators.
    const i32 noise = bit(noise_.next(), 0) ? 256 : 0;
    // The noise is 0 or 256 steps, so it halves the amplitude at random. Here it stands in for an
    // envelope, which makes the cymbal's oscillator a modulator near full level, whatever its own
    // envelope is.
    const i32 tone = cymbal.output(noise, 0);
    sum += 8 * high_hat.output(snare.next_envelope(am) + noise, 0);
    sum += 2 * tom.output(tom.next_envelope(am), 0);
    sum += 2 * snare.output(cymbal.next_envelope(am), tone);
    return sum + 2 * snare.output(high_hat.next_envelope(am) + noise, tone);
}

i32 OplVoices::next() {
    const i32 am = tables.am[bit(rhythm_, 7)][(am_phase_ += am_step_) >> 23];
    const u32 vibrato = tables.vibrato[bit(rhythm_, 6)][(vibrato_phase_ += vibrato_step_) >> 23];
    const bool drums = bit(rhythm_, 5);

    i64 sum = drums ? next_drums(am, vibrato) : 0;
    for (int n = 0; n < (drums ? 6 : 9); ++n) {
        OplChannel& channel = channels_[n];
        // The modulator goes first because the carrier needs its output of the same sample. In
        // additive mode the carrier runs unmodulated and both are summed.
        const i32 modulator = channel.next_modulator(am, vibrato);
        sum += channel.next_carrier(am, vibrato, channel.additive ? 0 : modulator);
        if (channel.additive) sum += modulator;
    }
    // Nine additive channels can reach 18 times full level, about 1.2 * 2^30, so the sum is held
    // to the level of 16.
    return i32(std::clamp<i64>(sum, -(1 << 30), 1 << 30));
}

// --- Saved states -------------------------------------------------------------------------------

void OplVoices::register_state(std::string_view module, int instance) {
    // Rates, multiples, sustain levels and key states are not saved, because `after_load` gets
    // them back from the registers.
    state_save_add(module, instance, "regs", registers_);
    state_save_add(module, instance, "AM phase", am_phase_);
    state_save_add(module, instance, "vibrato phase", vibrato_phase_);
    state_save_add(module, instance, "noise", noise_.state());
    for (size_t n = 0; n < channels_.size(); ++n) {
        OplChannel& channel = channels_[n];
        const std::string name = string_printf("%.*s.CH%zu", int(module.size()), module.data(), n);
        state_save_add(name, instance, "feedback", channel.history);
        for (size_t s = 0; s < channel.slots.size(); ++s) {
            OplSlot& slot = channel.slots[s];
            const std::string part = string_printf("%s.SLOT%zu", name.c_str(), s + 1);
            state_save_add(part, instance, "phasecount", slot.phase);
            state_save_add(part, instance, "waveform", slot.waveform);
            state_save_add(part, instance, "level", slot.level);
            state_save_add(part, instance, "state", slot.eg_phase);
            state_save_add(part, instance, "volume", slot.eg_counter);
            state_save_add(part, instance, "end", slot.eg_end);
            state_save_add(part, instance, "step", slot.eg_step);
        }
    }
}

// Writing the registers again in their order keys the notes afresh; the phases and envelopes then
// take the loaded values, brought into the ranges that the tables allow.
void OplVoices::after_load() {
    // Both copies must be taken before `reset`, which clears the loaded channels and registers.
    const std::array<OplChannel, 9> loaded = channels_;
    const std::array<u8, 256> written = registers_;
    reset();
    // These two go first because later writes depend on them: waveforms are accepted only while
    // enabled, and note select enters each channel's note code.
    write(0x01, written[0x01]);
    write(0x08, written[0x08]);
    for (u32 reg = 0x20; reg < written.size(); ++reg) {
        if (reg != 0xbd) write(u8(reg), written[reg]);
    }
    write(0xbd, written[0xbd]);
    registers_ = written;  // with those that only the chip around the voices reads
    restore_motion(loaded);
}

// The running step and end are taken from the state and not from the registers, since a held slot
// has a step of 0 that its rates do not show.
void OplVoices::restore_motion(const std::array<OplChannel, 9>& loaded) {
    for (size_t n = 0; n < channels_.size(); ++n) {
        for (size_t s = 0; s < 2; ++s) {
            const OplSlot& from = loaded[n].slots[s];
            OplSlot& slot = channels_[n].slots[s];
            slot.phase = from.phase;
            slot.waveform = waveforms_on_ ? from.waveform & 3 : 0;
            slot.level = std::clamp(from.level, 0, inaudible);  // latched apart in CSM mode
            slot.eg_phase = std::min(from.eg_phase, OplSlot::ATTACK);
            // `next_envelope` uses the counter as a table index, so it must not pass `silent`. The
            // limit on the step keeps their sum from overflowing.
            slot.eg_counter = std::clamp(from.eg_counter, 0, OplSlot::silent);
            slot.eg_end = std::clamp(from.eg_end, 0, OplSlot::silent + 1);
            slot.eg_step = std::clamp(from.eg_step, 0, OplSlot::full - 1);
        }
        for (size_t i = 0; i < 2; ++i)
            channels_[n].history[i] = std::clamp(loaded[n].history[i], -loudest, loudest);
    }
}

}  // namespace vesk

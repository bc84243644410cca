// The operator of the four-operator chips, the YM2151 and the OPN family. It works in the
// logarithmic domain: the sine's attenuation and the envelope's are added, and one table turns the
// sum into an amplitude.
#pragma once

#include <algorithm>
#include <array>

#include "base/types.h"

namespace vesk {

struct FmWaveTables {
    FmWaveTables();

    // By twice the attenuation, in 256ths of 6 dB, plus the sign.
    std::array<i16, 13 * 512> linear;

    // The same kind of index, over one period.
    std::array<u16, 1024> logsin;
};

extern const FmWaveTables fm_wave_tables;

// An envelope level from which nothing is heard.
inline constexpr u32 FM_INAUDIBLE = 832;

// `phase` and `modulation` are 10.16 positions in the period.
inline i32 fm_operator_output(u32 phase, u32 modulation, u32 envelope) {
    if (envelope >= FM_INAUDIBLE) return 0;
    const u32 index =
        envelope * 8 + fm_wave_tables.logsin[((phase >> 16) + (modulation >> 16)) & 1023];
    return index < fm_wave_tables.linear.size() ? fm_wave_tables.linear[index] : 0;
}

// What depends on `phase_scale`, the chip's own samples for each output sample.
class FmRates {
public:
    void build(double phase_scale);

    // A rate is 0 for none, else 32 plus twice its five-bit value; the key scaling is added to it.
    u32 envelope_step(u32 rate) const { return envelope_steps_[rate]; }

    // Settings 4 to 7 are the negatives of 0 to 3. The key code has five bits.
    i32 detune(u32 setting, u32 key_code) const { return detune_[setting][key_code]; }

private:
    std::array<u32, 128> envelope_steps_{};
    std::array<std::array<i32, 32>, 8> detune_{};
};

// The attenuation is 10.16, from 0 to `silent`.
struct FmEnvelope {
    enum State : u8 { OFF, RELEASE, SUSTAIN, DECAY, ATTACK };
    static constexpr i32 silent = 0x3ffffff;

    State state = OFF;
    i32 volume = silent;
    bool key = false;

    // The registers.
    u8 key_scale_shift = 3;
    u8 attack_rate = 0;
    u8 decay_rate = 0;
    u8 sustain_rate = 0;
    u8 release_rate = 34;
    i32 sustain_level = 0;

    u32 attack_step = 0;
    u32 decay_step = 0;
    u32 sustain_step = 0;
    u32 release_step = 0;

    static u8 rate(u8 data) { return data & 31 ? 32 + 2 * (data & 31) : 0; }

    void write_attack(u8 data) {
        key_scale_shift = 3 - (data >> 6);
        attack_rate = rate(data);
    }

    void write_release(u8 data) {
        sustain_level = (data >> 4 == 15 ? 31 : data >> 4) * 32 << 16;
        release_rate = 34 + 4 * (data & 15);
    }

    void compute_steps(const FmRates& rates, u32 key_code) {
        constexpr u32 at_once = silent + 1;
        const u32 scaling = key_code >> key_scale_shift;
        attack_step =
            attack_rate + scaling < 94 ? rates.envelope_step(attack_rate + scaling) : at_once;
        decay_step = rates.envelope_step(decay_rate + scaling);
        sustain_step = rates.envelope_step(sustain_rate + scaling);
        release_step = rates.envelope_step(release_rate + scaling);
    }

    void release() { state = std::min(state, RELEASE); }

    // With `fourfold`, every whole step of decay and sustain counts four times. Returns true while
    // the sustain stands at its silent end.
    bool advance(bool fourfold = false) {
        switch (state) {
        case ATTACK: attack(); break;
        case DECAY:
            if (fade(decay_step, fourfold) < sustain_level) break;
            volume = sustain_level;
            state = SUSTAIN;
            break;
        case SUSTAIN:
            if (fade(sustain_step, fourfold) <= silent) break;
            volume = silent;
            return true;
        case RELEASE:
            if (fade(release_step, false) <= silent) break;
            volume = silent;
            state = OFF;
            break;
        default: break;
        }
        return false;
    }

    u32 level() const { return u32(volume) >> 16; }

    // Whether `advance` leaves the envelope as it is: off, or in a phase whose rate is 0 and short
    // of the level at which it would move on.
    bool still() const {
        switch (state) {
        case OFF: return true;
        case ATTACK: return attack_step == 0 && volume > 0xffff;
        case DECAY: return decay_step == 0 && volume < sustain_level;
        case SUSTAIN: return sustain_step == 0 && volume <= silent;
        case RELEASE: return release_step == 0 && volume <= silent;
        }
        return false;
    }

    // For after a saved state has been loaded.
    void keep_in_range() { volume = std::clamp(volume, 0, silent); }

private:
    i32 fade(u32 step, bool fourfold) {
        const i32 before = volume >> 16;
        volume += i32(step);
        if (fourfold) volume += 3 * ((volume >> 16) - before) << 16;
        return volume;
    }

    // Each whole step takes off a sixteenth of the attenuation and one more: an exponential curve.
    void attack() {
        const i32 before = volume >> 16;
        volume -= i32(attack_step);
        if (volume >= 0) {
            i32 steps = before - (volume >> 16);
            for (volume += steps << 16; steps > 0 && volume > 0xffff; --steps) {
                volume -= ((volume >> 20) + 1) << 16;
            }
        }
        if (volume > 0xffff) return;
        volume = std::max(volume, 0);
        state = DECAY;
    }
};

// The first operator of a channel modulates itself with its last two outputs, and passes its
// output on one sample late.
struct FmFeedback {
    std::array<i32, 2> history{};  // the older first
    u8 shift = 0;

    void set_depth(u32 depth) { shift = u8(depth != 0 ? depth + 6 : 0); }

    i32 next(u32 phase, u32 envelope) {
        const u32 modulation = (u32(history[0]) + u32(history[1])) << shift;
        history = {history[1], fm_operator_output(phase, modulation, envelope)};
        return i16(history[0]);
    }
};

}  // namespace vesk

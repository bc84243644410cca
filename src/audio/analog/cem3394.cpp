/*
 * Emulates the CEM3394 synthesizer voice as a sound stream. Control voltages arrive through
 * `set_voltage`, which turns each into a ready-made phase step, wave switch or volume, so that
 * rendering does no voltage arithmetic. `render` fetches the external input, passes it through the
 * filter, and mixes in the chip's own oscillator. The filter's modulation follows the oscillator's
 * phase, so it has to run before the oscillator moves on.
 */
#include "audio/analog/cem3394.h"

#include <cmath>

#include "audio/chip.h"

namespace vesk {
namespace {

// Phases and steps count a cycle as 2^28.
constexpr int phase_bits = 28;
// 64 bits wide, because steps and pulse widths may exceed a cycle: the largest step, 4096 cycles,
// is 2^40.
constexpr i64 one_cycle = i64{1} << phase_bits;

constexpr int pulse_height = 6450;
constexpr double most_cycles = 4096;  // in a sample, of a wide open filter
constexpr double most_volts = 1e6;    // that a loaded state may give

// The amplifiers give 0 dB at 4 V, and fall evenly to -20 dB at 2.5 V; below, steeply.
constexpr double full_gain_volts = 4;
constexpr double knee_volts = 2.5;

// At 3.25 V this is 0.75 * 20 / 1.5 = 10 dB. Both formulas give 20 dB at 2.5 V, so the curve has
// no jump there; at 1.5 V it has reached 40 dB.
double attenuation_db(double volts) {
    constexpr double most = 90;
    if (volts >= full_gain_volts) return 0;
    if (volts >= knee_volts) return (full_gain_volts - volts) * (20 / 1.5);
    return volts <= 0 ? most : std::min(20 * std::exp2(knee_volts - volts), most);
}

// 0 to 256.
int volume_of(double volts) {
    // 0.891251 is the factor for one decibel down. 4 V gives 256 and 2.5 V, at 20 dB, gives 25.
    // Below the knee the volume is a flat 0, although `attenuation_db` still tells the levels
    // apart.
    return volts < knee_volts ? 0 : int(std::pow(0.891251, attenuation_db(volts)) * 256);
}

double modulation_depth(double volts) {
    return volts < 0 ? 0.01 : volts > 3.5 ? 2.0 : volts * (1.99 / 3.5) + 0.01;
}

// 0 to 8192 and back.
int triangle_at(u32 phase) {
    // The 13 bits under the top phase bit make the ramp, and the top bit turns it round: 8191 just
    // before mid-cycle, 8192 at it, then down.
    const int ramp = bits(phase, 14, 13);
    return bit(phase, phase_bits - 1) ? 8192 - ramp : ramp;
}

class CEM3394Chip {
public:
    // `i` indexes the interface's arrays and is what the external callback is given; `number`
    // identifies the chip in saved states.
    bool start(const CEM3394Interface& interface, int i, int number) {
        number_ = i;
        external_ = interface.external[i];
        vco_zero_freq_ = interface.vco_zero_freq[i];
        filter_zero_freq_ = interface.filter_zero_freq[i];
        const MixerInput output{string_printf("CEM3394 #%d", i), interface.volume[i]};
        register_state(number);
        return stream_.create<&CEM3394Chip::render>(this, output, Machine->audio_sample_rate);
    }

    void set_voltage(CEM3394Input input, double volts) {
        if (volts == volts_[input]) return;
        // What is due so far has to be rendered with the old voltage before anything changes.
        stream_.catch_up();
        // Stored before the switch, since `parameter` reads the voltage from here.
        volts_[input] = volts;
        switch (input) {
        case CEM3394_VCO_FREQUENCY: vco_step_ = step_for(parameter(input)); break;
        case CEM3394_MODULATION_AMOUNT: modulation_ = u32(parameter(input) * one_cycle); break;
        case CEM3394_WAVE_SELECT: select_waves(volts); break;
        case CEM3394_PULSE_WIDTH:
            pulse_ = volts >= 0;
            // 0 V is a quarter of a cycle, 1 V half and 3 V a whole one. A negative voltage turns
            // the pulse off altogether.
            pulse_width_ = pulse_ ? i64((volts * 0.25 + 0.25) * one_cycle) : 0;
            break;
        case CEM3394_MIXER_BALANCE: balance(volts); break;
        case CEM3394_FILTER_FREQUENCY: filter_step_ = step_for(parameter(input)); break;
        case CEM3394_FINAL_GAIN: final_volume_ = volume_of(volts); break;
        default: break;
        }
    }

    double parameter(CEM3394Input input) const {
        const double volts = volts_[input];
        switch (input) {
        // Falls as the voltage rises: each 0.75 V halves the oscillator's frequency, and for the
        // filter below each 0.375 V does.
        case CEM3394_VCO_FREQUENCY: return vco_zero_freq_ * std::exp2(-volts / 0.75);
        case CEM3394_MODULATION_AMOUNT: return modulation_depth(volts);
        case CEM3394_PULSE_WIDTH: return std::clamp(volts * 0.5, 0.0, 1.0);
        case CEM3394_MIXER_BALANCE: return volts * 0.25;
        case CEM3394_FILTER_RESONANCE: return std::clamp(volts * 0.4, 0.0, 1.0);
        case CEM3394_FILTER_FREQUENCY: return filter_zero_freq_ * std::exp2(-volts / 0.375);
        case CEM3394_FINAL_GAIN: return attenuation_db(volts);
        default: return volts;
        }
    }

    // Voltages are kept finite, and what they set within what they can set.
    void after_load() {
        for (double& volts : volts_) volts = loaded_within(volts, -most_volts, most_volts);
        // The same ceiling that `step_for` applies, so a loaded step cannot exceed one that a
        // voltage could set.
        constexpr i64 fastest = i64(most_cycles) * one_cycle;
        vco_step_ = std::clamp<i64>(vco_step_, 0, fastest);
        filter_step_ = std::clamp<i64>(filter_step_, 0, fastest);
        pulse_width_ = std::clamp<i64>(pulse_width_, 0, i64(most_volts) * one_cycle);
        for (int* volume : {&internal_mix_, &external_mix_, &final_volume_})
            *volume = std::clamp(*volume, 0, 256);
    }

private:
    void register_state(int number) {
        const ChipState save{"CEM3394", number};
        save("volts", volts_);
        save("triangle", triangle_);
        save("sawtooth", sawtooth_);
        save("pulse", pulse_);
        save("pulse_width", pulse_width_);
        save("vco_phase", vco_phase_);
        save("vco_step", vco_step_);
        save("filter_phase", filter_phase_);
        save("filter_step", filter_step_);
        save("modulation", modulation_);
        save("held_sample", held_sample_);
        save("internal_mix", internal_mix_);
        save("external_mix", external_mix_);
        save("final_volume", final_volume_);
    }

    // A wide open filter is at many cycles a sample.
    static i64 step_for(double frequency) {
        // At 48000 samples a second, 12000 Hz is a quarter of a cycle per sample, or 2^26. The
        // lower bound of 1 avoids dividing by a sample rate of 0, and the limit is applied before
        // the conversion so that the result fits.
        const double cycles = frequency / std::max(Machine->audio_sample_rate, 1);
        return i64(std::min(cycles, most_cycles) * one_cycle);
    }

    void select_waves(double volts) {
        const auto within = [volts](double low, double high) {
            return volts >= low && volts <= high;
        };
        // 1.2 V selects both waves, -0.3 V the triangle and 3 V the sawtooth. Voltages between the
        // ranges select neither.
        const bool both = within(0.9, 1.5);
        triangle_ = both || within(-0.5, -0.2);
        sawtooth_ = both || within(2.3, 3.9);
    }

    // From the middle, one side fades fast while the other gains a little.
    void balance(double volts) {
        constexpr double middle = 3.55;
        // At 0 V both sides get 128. At 1 V the internal side drops to 27 while the external one
        // rises to 152; at -1 V they change places.
        const int fading = volume_of(middle - std::abs(volts));
        const int gaining = volume_of(middle + 0.1125 * std::abs(volts));
        internal_mix_ = volts >= 0 ? fading : gaining;
        external_mix_ = volts >= 0 ? gaining : fading;
    }

    // The filter is a sample and hold at twice its frequency, which the oscillator's triangle
    // bends.
    void filter(StreamBuffer samples) {
        // Shifting both factors down by 14 leaves the product in 2^28ths of a cycle. A filter step
        // of 0.25 cycle with a modulation of 1 gives 2^12 * 2^14 = 2^26, again 0.25. The bend runs
        // from this full swing at the triangle's bottom to about 0 at its top.
        const u32 swing = u32(filter_step_ >> 14) * (modulation_ >> 14);
        // A working copy: `next_vco_sample` goes over the same phases afterwards for this buffer
        // and advances the real one.
        u32 vco_phase = vco_phase_;
        for (i16& sample : samples) {
            const u32 bend = swing - (swing >> 13) * triangle_at(vco_phase);
            const u32 next = filter_phase_ + u32(filter_step_) + bend;
            // The top phase bit changes every half cycle, and that is when a new sample is taken;
            // in between, the held one is repeated.
            if (bit(next ^ filter_phase_, phase_bits - 1)) held_sample_ = sample;
            sample = held_sample_;
            filter_phase_ = next;
            vco_phase += u32(vco_step_);
        }
    }

    // A pulse narrower than a sample is one sample of less height.
    int pulse_at(u32 phase) const {
        // Keeps the pulse more than a step wide and leaves over a step of gap, so that sampling
        // misses neither. From about half a cycle per sample there is no room for both, and the
        // last line takes over: at a step of 0.6 cycle the width is about 0.4, giving some 4300 in
        // the sample where the phase wraps. A step of 0 returns before the division.
        const i64 widest = std::max<i64>(one_cycle - 1 - vco_step_, 0);
        const i64 width = std::min(std::max(pulse_width_, vco_step_ + 1), widest);
        if (width >= vco_step_) return phase < width ? pulse_height : 0;
        return phase + vco_step_ >= one_cycle ? int(width * pulse_height / vco_step_) : 0;
    }

    int next_vco_sample() {
        int sum = pulse_ ? pulse_at(vco_phase_) : 0;
        // The sawtooth runs from -8192 to 8191, whereas pulse and triangle do not go below 0.
        if (sawtooth_) sum += int(bits(vco_phase_, 14, 14)) - 8192;
        if (triangle_) sum += triangle_at(vco_phase_) * 5 / 4;
        vco_phase_ = bits(vco_phase_ + vco_step_, 0, phase_bits);
        return sum;
    }

    void render(StreamBuffer buffer) {
        // Two volumes of 0 to 256 multiply to one of the same range.
        int internal_volume = final_volume_ * internal_mix_ >> 8;
        const int external_volume = external_ ? final_volume_ * external_mix_ >> 8 : 0;
        if (vco_step_ > filter_step_)
            internal_volume = int(internal_volume / (vco_step_ - filter_step_));

        std::ranges::fill(buffer, 0);
        // Also keeps a null callback from being called, since without one the volume is 0. The
        // filter's phase stands still meanwhile.
        if (external_volume != 0) {
            external_(number_, buffer);
            filter(buffer);
        }

        const bool has_wave = triangle_ || sawtooth_ || pulse_;
        if (internal_volume != 0 && !has_wave && external_volume == 0)
            error_log_printf("%f V didn't cut it\n", volts_[CEM3394_WAVE_SELECT]);

        const bool vco_heard = internal_volume != 0 && has_wave;
        for (i16& sample : buffer) {
            // An unheard oscillator is not stepped, so its phase resumes where it stopped.
            const int internal = vco_heard ? next_vco_sample() : 0;
            // Full volume, 256, doubles a sample after the division by 128. An external 20000
            // would become 40000, which is why the sum is clipped.
            sample = clip_sample((internal * internal_volume + sample * external_volume) / 128);
        }
    }

    SoundStream stream_;
    int number_ = 0;
    CEM3394External external_ = nullptr;
    double vco_zero_freq_ = 0;
    double filter_zero_freq_ = 0;
    std::array<double, CEM3394_INPUT_COUNT> volts_{};

    bool triangle_ = false;
    bool sawtooth_ = false;
    bool pulse_ = false;
    i64 pulse_width_ = 0;
    u32 vco_phase_ = 0;
    i64 vco_step_ = 0;

    u32 filter_phase_ = 0;
    i64 filter_step_ = 0;
    u32 modulation_ = 0;
    i16 held_sample_ = 0;

    int internal_mix_ = 0;
    int external_mix_ = 0;
    int final_volume_ = 0;
};

ChipSet<CEM3394Chip, MAX_CEM3394> chips;

// Also with sound off, since boards tune themselves by the frequencies that they read back.
bool CEM3394_sh_start(const SoundSlot& slot) {
    const auto& interface = sound_interface<CEM3394Interface>(slot);
    register_state_hooks<chips>();
    return chips.add(interface.numchips, [&](CEM3394Chip& chip, int i) {
        return chip.start(interface, i, chips.number_of(chip));
    });
}

// The value indexes `volts_`, so it is checked before either public function uses it.
bool is_input(CEM3394Input input) { return input >= 0 && input < CEM3394_INPUT_COUNT; }

}  // namespace

extern const SoundTypeInfo sound_type_cem3394{
    .id = SOUND_CEM3394,
    .name = "CEM3394",
    .chip_count = interface_field<&CEM3394Interface::numchips>,
    .start = CEM3394_sh_start,
    .stop = [] { chips.clear(); },
};

void CEM3394_set_voltage(int chip, CEM3394Input input, double volts) {
    if (is_input(input)) chips[chip].set_voltage(input, volts);
}

// Worked out from the stored voltage alone, so it does not depend on how far the stream has been
// rendered.
double CEM3394_get_parameter(int chip, CEM3394Input input) {
    return is_input(input) ? chips[chip].parameter(input) : 0;
}

}  // namespace vesk

/*
 * Plays the SN76477, a sound chip whose behaviour is set by resistors, capacitors and voltages.
 * Setters change one component or pin at a time: each first has the stream catch up, then stores
 * the value and works out the rates that follow from it. For each sample the renderer advances the
 * generators that the mixer mode names, moves the envelope level along its ramp, and gives that
 * level as a positive or negative value. The envelope's direction is turned by the inhibit line
 * and by two timers, whose callback finds the chip by its number. After a load the stored rates
 * are held within bounds and not worked out again.
 */
#include "audio/analog/sn76477.h"

#include <cmath>

#include "audio/chip.h"
#include "audio/psg/rate_counter.h"
#include "core/timer.h"

namespace vesk {
namespace {

// These index the array of values, and the same order is used when the board's values are gathered
// and when they are saved.
enum Component {
    NOISE_RES,
    FILTER_RES,
    FILTER_CAP,
    DECAY_RES,
    ATTACK_DECAY_CAP,
    ATTACK_RES,
    AMPLITUDE_RES,
    FEEDBACK_RES,
    ONESHOT_RES,
    ONESHOT_CAP,
    PITCH_VOLTAGE,
    SLF_RES,
    SLF_CAP,
    VCO_RES,
    VCO_CAP,
    VCO_VOLTAGE,
    COMPONENT_COUNT,
};

using ComponentValues = std::array<double, COMPONENT_COUNT>;

// The order must be that of the enumeration, since the start hands the values out by counting.
ComponentValues components_of(const SN76477Interface& board, int i) {
    return {board.noise_res[i],     board.filter_res[i],       board.filter_cap[i],
            board.decay_res[i],     board.attack_decay_cap[i], board.attack_res[i],
            board.amplitude_res[i], board.feedback_res[i],     board.oneshot_res[i],
            board.oneshot_cap[i],   board.pitch_voltage[i],    board.slf_res[i],
            board.slf_cap[i],       board.vco_res[i],          board.vco_cap[i],
            board.vco_voltage[i]};
}

// The output is high while all of a mode's generators are.
struct MixerMode {
    // Used only in the log.
    const char* name;
    bool slf = false;
    bool vco = false;
    bool noise = false;
};

// Indexed by the three mixer pins, with A as the lowest bit: A and B high with C low is 3, the VCO
// with noise.
constexpr MixerMode mixer_modes[] = {
    {.name = "VCO", .vco = true},
    {.name = "SLF", .slf = true},
    {.name = "Noise", .noise = true},
    {.name = "VCO/Noise", .vco = true, .noise = true},
    {.name = "SLF/Noise", .slf = true, .noise = true},
    {.name = "SLF/VCO/Noise", .slf = true, .vco = true, .noise = true},
    {.name = "SLF/VCO", .slf = true, .vco = true},
    {.name = "Inhibit"},
};
// With no generator to pull it low the output would sit at a constant level, so the renderer tests
// for this mode and gives silence.
constexpr int MIXER_INHIBIT = 7;

// The values are those of the two envelope pins and also index the names.
enum EnvelopeMode { ENVELOPE_VCO, ENVELOPE_ONE_SHOT, ENVELOPE_MIXER_ONLY, ENVELOPE_ALTERNATING };
constexpr const char* envelope_mode_names[] = {"VCO", "One-Shot", "Mixer only",
                                               "VCO with alternating Polarity"};

// The envelope level runs from 0 to this, and the SLF's triangle wave from 0 to the volts below.
constexpr int full_level = 32767;
constexpr double top_volts = 5;

// Edges in a second, for each volt, of an oscillator far beyond hearing. Parts that would make one
// faster are taken to make this one, which keeps a sample's loops short.
constexpr double fastest_oscillator = 1e6;

// Of the output amplifier, well beyond clipping at any level.
constexpr double most_gain = 1e6;

struct Oscillator {
    double counter = 0;
    bool output = false;

    // Counts in units that avoid a division: each sample takes off the edge rate, and each edge
    // adds the sample rate. At 100000 edges and 48000 samples a second, a counter of 0 goes to
    // -100000 and comes back to 44000 after three edges; the next sample has two. A rate of 0
    // gives one edge from a fresh counter, and the output then stays high. The sample rate must be
    // above 0, or the loop would not end.
    bool advance(double edge_rate, int sample_rate) {
        for (counter -= edge_rate; counter <= 0; counter += sample_rate) output = !output;
        return output;
    }

    void register_state(const ChipState& save) {
        save("counter", counter);
        save("output", output);
    }
};

// Declared early because the class hands it to its timers, while it needs the set of chips, which
// is defined after the class.
void SN76477_envelope_toggle(int chip);

class SN76477Chip {
public:
    bool start(const SN76477Interface& interface, int i, int number) {
        number_ = number;
        name_ = string_printf("SN76477 #%d", i);
        // The low byte is the volume in percent, applied here to each sample; the stream gets the
        // whole mixing level.
        mixing_level_ = low_byte(interface.mixing_level[i]);
        if (!stream_.create<&SN76477Chip::render>(this, {name_, interface.mixing_level[i]},
                                                  Machine->audio_sample_rate)) {
            error_log_printf("%s stream_init failed\n", name_.c_str());
            return false;
        }
        // Must come before the components. A filter part of 0 equals what is already stored and so
        // tunes nothing, and the noise rate set here then stands.
        noise_rate_ = sample_rate_ = std::max(Machine->audio_sample_rate, 1);
        envelope_timer_ = timer_new(SN76477_envelope_toggle);
        oneshot_timer_ = timer_new(SN76477_envelope_toggle);

        for (int component = 0; const double value : components_of(interface, i))
            set(Component(component++), value);
        // The pins come after the components and the inhibit line comes last, since it starts the
        // envelope by the mode and the VCO rate of that moment.
        set_mixer(MIXER_INHIBIT);
        set_envelope(ENVELOPE_ALTERNATING);
        set_inhibit(true);
        register_state();
        return true;
    }

    // Rates and times are held to what the parts could give. The timers come back with the state,
    // as they stood.
    void after_load() {
        for (double& value : values_) value = loaded_within(value, -1e9, 1e9);
        gain_ = loaded_within(gain_, -most_gain, most_gain);
        // Keeps the loaded mode inside its table, as the next line does for the envelope.
        mixer_ &= 7;
        envelope_mode_ &= 3;
        for (double* rate : {&slf_rate_, &vco_rate_})
            *rate = loaded_within(*rate, 0, fastest_oscillator);
        for (Oscillator* oscillator : {&slf_, &vco_})
            oscillator->counter = loaded_within(oscillator->counter, 0, TIMER_NEVER);
        slf_volts_ = loaded_within(slf_volts_, 0, top_volts);
        noise_rate_ = std::clamp(noise_rate_, 0, int(2e9));
        noise_counter_ = std::clamp(noise_counter_, 0, sample_rate_);
        level_ = std::clamp(level_, 0, full_level);
        level_step_ = std::clamp(level_step_, -1, 1);
        level_rate_ = std::clamp(level_rate_, 0, int(2e9));
        level_counter_.keep_in_range(sample_rate_);
        envelope_period_ = envelope_period_ > 0
                               ? loaded_within(envelope_period_, shortest_envelope(), TIMER_NEVER)
                               : 0;
    }

    void set(Component component, double value) {
        // The noise resistor and the VCO voltage need no case below, or only a log line, because
        // the generators read them directly for each sample.
        if (!change(values_[component], value)) return;
        switch (component) {
        case FILTER_RES:
        case FILTER_CAP: tune_noise_filter(); break;
        // Only logged: the time is worked out when the envelope next turns, so a ramp under way
        // keeps its pace.
        case ATTACK_RES: log_attack(); break;
        case DECAY_RES: log_decay(); break;
        case ATTACK_DECAY_CAP:
            log_attack();
            log_decay();
            break;
        case AMPLITUDE_RES:
        case FEEDBACK_RES: set_gain(); break;
        case SLF_RES:
        case SLF_CAP: slf_rate_ = tune_oscillator("SLF", SLF_RES, SLF_CAP); break;
        case VCO_RES:
        // An envelope timer that is already running keeps its period; the new rate reaches it when
        // the inhibit line next changes.
        case VCO_CAP: vco_rate_ = tune_oscillator("VCO", VCO_RES, VCO_CAP); break;
        case VCO_VOLTAGE: log_vco_voltage(); break;
        case PITCH_VOLTAGE:
            error_log_printf("%s: VCO pitch voltage %f (%d%% duty cycle)\n", name(), value, 0);
            break;
        case ONESHOT_RES:
        case ONESHOT_CAP:
            error_log_printf("%s: ONE-SHOT time %fs\n", name(), oneshot_time());
            break;
        default: break;
        }
    }

    void set_mixer(int mode) {
        // The mode must be from 0 to 7, as it indexes the names; the public functions see to that.
        if (!change(mixer_, mode)) return;
        error_log_printf("%s: MIXER mode %d [%s]\n", name(), mode, mixer_modes[mode].name);
    }
    // Changes one bit and keeps the others: from mode 3, raising pin 2 gives 7.
    void set_mixer_pin(int pin, bool level) { set_mixer(with_bit(mixer_, pin, level)); }

    void set_envelope(int mode) {
        // Only stored here. The envelope follows the new mode when the inhibit line next changes.
        if (!change(envelope_mode_, mode)) return;
        error_log_printf("%s: ENVELOPE mode %d [%s]\n", name(), mode, envelope_mode_names[mode]);
    }
    void set_envelope_pin(int pin, bool level) {
        set_envelope(with_bit(envelope_mode_, pin, level));
    }

    void select_vco_source(bool from_slf) {
        if (!change(vco_from_slf_, from_slf)) return;
        error_log_printf("%s: VCO select %d [%s]\n", name(), from_slf,
                         from_slf ? "Internal (SLF)" : "External (Pin 16)");
    }

    void set_noise_clock(bool level) {
        // Shifts on the rising edge alone: a repeated level is no change, and a falling one is
        // merely remembered.
        if (change(noise_clock_, level) && level) shift_noise();
    }

    void set_inhibit(bool inhibit) {
        if (!change(inhibited_, inhibit)) return;
        attacking_ = inhibit;  // so that the first toggle goes the line's way
        // Both timers are stopped first, so that nothing armed under an earlier mode can still
        // turn the envelope.
        timer_arm(envelope_timer_, TIMER_NEVER);
        timer_arm(oneshot_timer_, TIMER_NEVER);
        switch (envelope_mode_) {
        case ENVELOPE_VCO: pace_envelope(1); break;
        case ENVELOPE_ALTERNATING: pace_envelope(2); break;
        case ENVELOPE_ONE_SHOT:
            toggle_envelope();
            // Enabling starts the attack at once, and the timer turns it into a decay when the
            // time is up. Without both parts there is no such turn.
            if (!inhibit && oneshot_time() > 0) timer_arm(oneshot_timer_, oneshot_time(), number_);
            break;
        case ENVELOPE_MIXER_ONLY: level_ = inhibit ? 0 : full_level; break;
        }
        error_log_printf("%s: ENABLE line %d [%s]\n", name(), inhibit,
                         inhibit ? "Inhibited" : "Enabled");
    }

    // A decay starts from the top, however far the attack had come.
    void toggle_envelope() {
        // The samples up to now still belong to the old ramp.
        stream_.catch_up();
        attacking_ = !attacking_;
        if (!attacking_) level_ = full_level;
        const double time = attacking_ ? attack_time() : decay_time();
        // An attack goes on from the present level, unlike a decay.
        level_step_ = attacking_ ? 1 : -1;
        // 10000 ohms and 1e-5 farads take 0.1 seconds, which is 327670 steps a second, or nearly 7
        // for each sample at 48000. Without a time the ramp takes one second. The cap keeps the
        // conversion within an int.
        level_rate_ = time > 0 ? int(std::min(full_level / time, 2e9)) : full_level;
    }

private:
    const char* name() const { return name_.c_str(); }

    void register_state() {
        const ChipState save{"SN76477", number_};
        // The rates are saved beside the components they come from, since loading does not tune
        // anything again.
        save("components", values_);
        save("gain", gain_);
        save("inhibited", inhibited_);
        save("mixer", mixer_);
        save("envelope_mode", envelope_mode_);
        save("vco_from_slf", vco_from_slf_);
        save("noise_clock", noise_clock_);
        slf_.register_state(save.part("SLF "));
        save("slf_rate", slf_rate_);
        save("slf_volts", slf_volts_);
        save("slf_rising", slf_rising_);
        vco_.register_state(save.part("VCO "));
        save("vco_rate", vco_rate_);
        save("noise_shift", noise_shift_);
        save("noise_rate", noise_rate_);
        save("noise_counter", noise_counter_);
        save("noise_output", noise_output_);
        save("envelope_period", envelope_period_);
        timer_save_schedule(envelope_timer_, "SN76477", "envelope " + std::to_string(number_));
        timer_save_schedule(oneshot_timer_, "SN76477", "one-shot " + std::to_string(number_));
        save("attacking", attacking_);
        save("level", level_);
        save("level_step", level_step_);
        save("level_rate", level_rate_);
        level_counter_.register_state(save, "level_counter");
    }

    // False where that is the value already.
    template <typename T>
    bool change(T& setting, T value) {
        // Equal values return early, which also spares the log. Otherwise the stream must catch up
        // before the value is stored, or samples already due would be rendered with the new one.
        if (setting == value) return false;
        stream_.catch_up();
        setting = value;
        return true;
    }

    // --- What follows from the components -------------------------------------------------------

    // 0 unless both are fitted.
    double time_constant(Component resistor, Component capacitor) const {
        // A negative value counts as a part that is not fitted.
        return std::max(values_[resistor], 0.0) * std::max(values_[capacitor], 0.0);
    }
    double attack_time() const { return time_constant(ATTACK_RES, ATTACK_DECAY_CAP); }
    double decay_time() const { return time_constant(DECAY_RES, ATTACK_DECAY_CAP); }
    // 100000 ohms and 1e-5 farads make one second, and so a pulse of 0.8 seconds.
    double oneshot_time() const { return time_constant(ONESHOT_RES, ONESHOT_CAP) * 0.8; }

    void log_attack() const { error_log_printf("%s: ATTACK time is %fs\n", name(), attack_time()); }
    void log_decay() const { error_log_printf("%s: DECAY time is %fs\n", name(), decay_time()); }

    void log_vco_voltage() const {
        const double factor = 2 * (top_volts - values_[VCO_VOLTAGE]);
        error_log_printf("%s: VCO ext. voltage %f (%f * %f = %f Hz)\n", name(),
                         values_[VCO_VOLTAGE], vco_rate_, factor, vco_rate_ * factor);
    }

    void tune_noise_filter() {
        const double time = time_constant(FILTER_RES, FILTER_CAP);
        // 100000 ohms and 1e-9 farads give 12800. Without a filter the rate is the sample rate, so
        // each sample takes a new bit. The cap leaves room for the noise counter to go below 0 by
        // a whole rate without overflowing.
        noise_rate_ = time > 0 ? int(std::min(1.28 / time, 2e9)) : sample_rate_;
        if (time > 0) error_log_printf("%s: NOISE FILTER freqency %d\n", name(), noise_rate_);
    }

    double tune_oscillator(const char* which, Component resistor, Component capacitor) const {
        const double time = time_constant(resistor, capacitor);
        // A rate of 0 stands for an oscillator without its parts, and the envelope tests for it
        // before dividing.
        if (time == 0) return 0;
        error_log_printf("%s: %s freqency %f\n", name(), which, 0.64 / time);
        // The log above shows the value before it is capped.
        return std::min(0.64 / time, fastest_oscillator);
    }

    void set_gain() {
        const bool fitted = values_[AMPLITUDE_RES] > 0;
        // A feedback of 100000 ohms over an amplitude resistor of 200000 gives 1.7. Without the
        // amplitude resistor the gain is 0 and the chip is silent, which also avoids dividing by
        // 0.
        gain_ = fitted ? std::clamp(values_[FEEDBACK_RES] * 3.4 / values_[AMPLITUDE_RES],
                                    -most_gain, most_gain)
                       : 0;
        // What follows only feeds the log, and the search may try all 32768 levels.
        if (!fitted || !error_log_enabled()) return;

        constexpr int level_count = full_level + 1;
        int first_clipped = 0;
        // With a gain of 1.7 this stops at level 19277, logged as 58%. If nothing clips it ends at
        // the level count, which the remainder below turns into 0%.
        while (first_clipped < level_count && amplified(first_clipped) <= full_level)
            ++first_clipped;
        const int peak = output_at(full_level);
        error_log_printf("%s: volume range from -%d to +%d (clip at %d%%)\n", name(), peak, peak,
                         first_clipped % level_count * 100 / level_count);
    }

    i64 amplified(int level) const {
        const int scaled = level * full_level / (full_level + 1);
        // Needs 64 bits: at the greatest gain the product is near 3.3e10. The product on the line
        // above still fits an int.
        return i64(gain_ * scaled);
    }
    // Clips before the volume is applied, as an overdriven amplifier would, so a low volume does
    // not undo the clipping. At 50 percent the peak is 16383.
    int output_at(int level) const { return clip_sample(amplified(level)) * mixing_level_ / 100; }

    // An envelope that toggled more often than the samples would only cost time.
    double shortest_envelope() const { return 1.0 / sample_rate_; }

    void pace_envelope(int vco_periods) {
        // With no VCO to set the pace, the envelope turns once and then stays on that ramp.
        if (vco_rate_ == 0) return toggle_envelope();
        // At a VCO rate of 64, one period is 15.6 milliseconds and two are 31.25.
        envelope_period_ = std::max(vco_periods / vco_rate_, shortest_envelope());
        timer_arm(envelope_timer_, envelope_period_, number_, envelope_period_);
    }

    // --- The generators -------------------------------------------------------------------------

    bool advance_vco() {
        // The triangle wave crosses all 5 volts in half of the SLF's period: at a rate of 4.8 and
        // 48000 samples a second it moves 0.001 volts a sample, and so takes 5000 samples each
        // way.
        const double change = 2 * top_volts * slf_rate_ / sample_rate_;
        slf_volts_ = std::clamp(slf_volts_ + (slf_rising_ ? change : -change), 0.0, top_volts);
        // The clamp lands exactly on either end, so comparing for equality works. The direction
        // changes only there.
        if (slf_volts_ == 0 || slf_volts_ == top_volts) slf_rising_ = slf_volts_ == 0;
        // The triangle wave is moved on even while the external voltage is in use, so switching
        // over finds it in motion.
        const double control = vco_from_slf_ ? slf_volts_ : values_[VCO_VOLTAGE];
        // An external voltage may be above 5, so the product is capped again, at about 104 edges a
        // sample at 48000.
        return vco_.advance(std::min(vco_rate_ * control, fastest_oscillator * top_volts),
                            sample_rate_);
    }

    void shift_noise() {
        // Turns the 17 bits left by 7 places and adds a constant, which gets the register away
        // from its starting value of 0: the first shifts give 0x18000, 0x18060 and 0x1b060.
        noise_shift_ = ((noise_shift_ >> 10) + (noise_shift_ << 7) + 0x18000) & low_mask(17);
    }

    // The filter is a sample and hold.
    bool advance_noise() {
        // Without the resistor the register moves only when the program raises the noise clock.
        if (values_[NOISE_RES] > 0) shift_noise();
        // At a rate of 12800 and 48000 samples a second the counter goes 48000, 35200, 22400, 9600
        // and then below 0, so a bit is held for four samples. The counter starts again from the
        // full rate and drops the remainder.
        noise_counter_ -= noise_rate_;
        if (noise_counter_ <= 0) {
            noise_counter_ = sample_rate_;
            noise_output_ = bit(noise_shift_, 0);
        }
        return noise_output_;
    }

    void render(StreamBuffer buffer) {
        // The generators and the envelope level stand still meanwhile, and go on from there
        // afterwards.
        if (inhibited_ || mixer_ == MIXER_INHIBIT) {
            std::ranges::fill(buffer, 0);
            return;
        }
        const MixerMode mode = mixer_modes[mixer_];
        for (i16& sample : buffer) {
            bool high = true;
            // The operator does not stop early, so each generator of the mode advances even when
            // another is low. Generators outside the mode stand still.
            if (mode.slf) high &= slf_.advance(slf_rate_, sample_rate_);
            if (mode.vco) high &= advance_vco();
            if (mode.noise) high &= advance_noise();
            // The counter tells how many steps are due in this sample, and the sign gives them
            // their direction.
            level_ += level_counter_.advance(level_rate_, sample_rate_) * level_step_;
            level_ = std::clamp(level_, 0, full_level);
            // Clipped again because a volume above 100 percent can take the result past 16 bits.
            sample = clip_sample(high ? output_at(level_) : -output_at(level_));
        }
    }

    std::string name_;
    // Passed along with each timer, so that the callback can find this chip.
    int number_ = -1;
    SoundStream stream_;
    // At least 1 once started, since it is a divisor and ends the oscillators' loop.
    int sample_rate_ = 1;
    int mixing_level_ = 0;
    ComponentValues values_{};
    double gain_ = 0;

    // Starts as false so that the start's own call to inhibit the chip counts as a change and
    // takes effect.
    bool inhibited_ = false;
    int mixer_ = 0;
    int envelope_mode_ = ENVELOPE_VCO;
    bool vco_from_slf_ = false;
    bool noise_clock_ = false;

    Oscillator slf_;
    double slf_rate_ = 0;   // edges in a second
    double slf_volts_ = 0;  // its triangle wave
    // Has no effect on the first sample's level if false, since 0 volts is the lower end; the wave
    // then turns upwards.
    bool slf_rising_ = false;

    Oscillator vco_;
    double vco_rate_ = 0;  // edges in a second, for each volt

    // 17 bits, of which the lowest is the noise.
    u32 noise_shift_ = 0;
    int noise_rate_ = 0;
    int noise_counter_ = 0;
    bool noise_output_ = false;

    // This one repeats and the next fires once; both turn the envelope.
    Timer* envelope_timer_ = nullptr;
    Timer* oneshot_timer_ = nullptr;
    double envelope_period_ = 0;  // as the envelope timer was last armed
    bool attacking_ = false;
    int level_ = 0;
    int level_step_ = 0;
    int level_rate_ = 0;  // steps in a second
    RateCounter level_counter_;
};

ChipSet<SN76477Chip, MAX_SN76477> chips;

void SN76477_envelope_toggle(int chip) { chips[chip].toggle_envelope(); }

bool SN76477_sh_start(const SoundSlot& slot) {
    const auto& interface = sound_interface<SN76477Interface>(slot);
    register_state_hooks<chips>();
    // The index picks the board's values, while the number is the chip's place in the set, which
    // the timers use.
    return chips.add(interface.num, [&](SN76477Chip& chip, int i) {
        return chip.start(interface, i, chips.number_of(chip));
    });
}

}  // namespace

extern const SoundTypeInfo sound_type_sn76477{
    .id = SOUND_SN76477,
    .name = "SN76477",
    .chip_count = interface_field<&SN76477Interface::num>,
    .start = SN76477_sh_start,
    .stop = [] { chips.clear(); },
};

// True silences the chip, and false lets it sound.
void SN76477_enable_w(int chip, bool inhibit) { chips[chip].set_inhibit(inhibit); }
// The mask keeps the mode within the table that the renderer indexes.
void SN76477_mixer_w(int chip, int mode) { chips[chip].set_mixer(mode & 7); }
void SN76477_mixer_a_w(int chip, bool level) { chips[chip].set_mixer_pin(0, level); }
void SN76477_mixer_b_w(int chip, bool level) { chips[chip].set_mixer_pin(1, level); }
void SN76477_mixer_c_w(int chip, bool level) { chips[chip].set_mixer_pin(2, level); }
void SN76477_envelope_w(int chip, int mode) { chips[chip].set_envelope(mode & 3); }
void SN76477_envelope_1_w(int chip, bool level) { chips[chip].set_envelope_pin(0, level); }
void SN76477_envelope_2_w(int chip, bool level) { chips[chip].set_envelope_pin(1, level); }
void SN76477_vco_w(int chip, bool from_slf) { chips[chip].select_vco_source(from_slf); }
void SN76477_noise_clock_w(int chip, bool level) { chips[chip].set_noise_clock(level); }

// From here on, each function passes one part or voltage to the common setter, which ignores a
// value that has not changed.
void SN76477_noise_res_w(int chip, double ohms) { chips[chip].set(NOISE_RES, ohms); }
void SN76477_filter_res_w(int chip, double ohms) { chips[chip].set(FILTER_RES, ohms); }
void SN76477_filter_cap_w(int chip, double farads) { chips[chip].set(FILTER_CAP, farads); }
void SN76477_decay_res_w(int chip, double ohms) { chips[chip].set(DECAY_RES, ohms); }
void SN76477_attack_decay_cap_w(int chip, double farads) {
    chips[chip].set(ATTACK_DECAY_CAP, farads);
}
void SN76477_attack_res_w(int chip, double ohms) { chips[chip].set(ATTACK_RES, ohms); }
void SN76477_amplitude_res_w(int chip, double ohms) { chips[chip].set(AMPLITUDE_RES, ohms); }
void SN76477_feedback_res_w(int chip, double ohms) { chips[chip].set(FEEDBACK_RES, ohms); }
void SN76477_vco_voltage_w(int chip, double volts) { chips[chip].set(VCO_VOLTAGE, volts); }
void SN76477_vco_cap_w(int chip, double farads) { chips[chip].set(VCO_CAP, farads); }
void SN76477_vco_res_w(int chip, double ohms) { chips[chip].set(VCO_RES, ohms); }
void SN76477_pitch_voltage_w(int chip, double volts) { chips[chip].set(PITCH_VOLTAGE, volts); }
void SN76477_slf_res_w(int chip, double ohms) { chips[chip].set(SLF_RES, ohms); }
void SN76477_slf_cap_w(int chip, double farads) { chips[chip].set(SLF_CAP, farads); }
void SN76477_oneshot_cap_w(int chip, double farads) { chips[chip].set(ONESHOT_CAP, farads); }
void SN76477_oneshot_res_w(int chip, double ohms) { chips[chip].set(ONESHOT_RES, ohms); }

}  // namespace vesk

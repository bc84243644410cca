#include "audio/psg/ay8910_chip.h"

#include <bit>
#include <cmath>

#include "audio/chip.h"
#include "core/cpu_interface.h"

namespace vesk {
namespace {

enum Register {
    TONE_PERIOD = 0,  // A, B and C, each low byte first
    NOISE_PERIOD = 6,
    ENABLE = 7,
    VOLUME = 8,  // A, B and C
    ENVELOPE_PERIOD = 11,
    ENVELOPE_SHAPE = 13,
    PORT_DATA = 14,  // A and B
};

constexpr std::array<u8, 16> register_masks = {0xff, 0x0f, 0xff, 0x0f, 0xff, 0x0f, 0x1f, 0xff,
                                               0x1f, 0x1f, 0x1f, 0xff, 0xff, 0x0f, 0xff, 0xff};

// The first bit of each of the enable register's fields
constexpr int tones_off = 0;
constexpr int noises_off = 3;
constexpr int ports_output = 6;

constexpr int volume_follows_envelope = 4;

enum ShapeBit { HOLD, ALTERNATE, ATTACK, CONTINUE };

constexpr int sample_bits = 15;
constexpr int sample_units = 1 << sample_bits;

// 1.5 dB apart, down to silence. The fixed volumes use every other one.
constexpr auto volume_table = [] {
    std::array<int, 32> table{};
    double volume = 32767;
    for (int level = 31; level > 0; --level) {
        table[level] = int(volume + 0.5);  // NOLINT: std::lround is not constexpr
        volume *= 0.8413951419545804;
    }
    return table;
}();

}  // namespace

// --- The envelope -------------------------------------------------------------------------------

void AY8910Chip::Envelope::restart(u8 shape) {
    // Without CONTINUE, one ramp ends in silence whichever way it went.
    rising_ = bit(shape, ATTACK);
    hold_ = !bit(shape, CONTINUE) || bit(shape, HOLD);
    alternate_ = bit(shape, CONTINUE) ? bit(shape, ALTERNATE) : rising_;
    holding_ = false;
    step_ = top;
    counter.count = counter.period;
}

void AY8910Chip::Envelope::advance_one_sample() {
    if (holding_) return;
    counter.count -= sample_units;
    if (counter.count > 0) return;
    // A step for every period that ended within the sample
    const i64 periods = -counter.count / counter.period + 1;
    counter.count += periods * counter.period;
    step_ -= int(periods);
    if (step_ >= 0) return;

    const bool odd_number_of_ramps = hold_ || (step_ & (top + 1));
    if (alternate_ && odd_number_of_ramps) rising_ = !rising_;
    holding_ = hold_;
    step_ = hold_ ? 0 : step_ & top;
}

void AY8910Chip::Envelope::register_state(const ChipState& save) {
    save("period", counter.period);
    save("count", counter.count);
    save("step", step_);
    save("attack", rising_);
    save("hold", hold_);
    save("alternate", alternate_);
    save("holding", holding_);
}

void AY8910Chip::Envelope::after_load() {
    counter.keep_in_range();
    step_ = std::clamp(step_, 0, top);
}

// --- The bus ------------------------------------------------------------------------------------

bool AY8910Chip::start(const Wiring& wiring) {
    wiring_ = wiring;
    set_clock(wiring.clock);

    std::array<MixerInput, channel_count> outputs;
    for (int channel = 0; channel < channel_count; ++channel) {
        outputs[channel] = {
            string_printf("%s #%d Ch %c", wiring.type_name, wiring.number, 'A' + channel),
            wiring.mixing_level};
    }
    return stream_.create_multi<&AY8910Chip::render>(this, outputs, Machine->audio_sample_rate);
}

void AY8910Chip::register_state() {
    const ChipState save{"AY8910", wiring_.number};
    save("register_latch", register_latch_);
    save("registers", registers_);
    save("step", step_);
    for (int channel = 0; channel < channel_count; ++channel) {
        const ChipState tone = save.part(string_printf("tone %c ", 'A' + channel));
        tone("period", tones_[channel].period);
        tone("count", tones_[channel].count);
        tone("output", tones_[channel].output);
    }
    save("noise_period", noise_.period);
    save("noise_count", noise_.count);
    save("noise_shift", noise_shift_);
    save("noise_output", noise_output_);
    envelope_.register_state(save.part("env_"));
}

// The board already knows the directions of the ports it had.
void AY8910Chip::after_load() {
    register_latch_ &= 0x0f;
    for (size_t number = 0; number < registers_.size(); ++number)
        registers_[number] &= register_masks[number];
    step_ =
        std::clamp<i64>(step_, 1, i64{1} << 40);  // far beyond any clock, and a period of it fits
    for (SquareWave& tone : tones_) tone.keep_in_range();
    noise_.keep_in_range();
    noise_shift_ &= 0x1ffff;
    envelope_.after_load();
    for (const int port : {0, 1}) announced_output_[port] = is_output(port);
}

void AY8910Chip::reset() {
    register_latch_ = 0;
    noise_shift_ = 1;
    noise_output_ = true;
    for (SquareWave& tone : tones_) tone.output = false;
    announced_output_ = {};
    for (int number = 0; number < PORT_DATA; ++number) apply(number, 0);
}

void AY8910Chip::set_clock(int clock) {
    step_ = units_per_tick(clock / 8.0, Machine->audio_sample_rate, sample_units);
}

void AY8910Chip::set_volume(int channel, int volume) {
    for (int output = 0; output < channel_count; ++output) {
        if (channel == output || channel == AY8910_ALL_CHANNELS)
            mixer_set_channel_volume(stream_.channel(output), volume);
    }
}

void AY8910Chip::write(u8 data) {
    const int number = register_latch_;
    if (number == ENVELOPE_SHAPE || (number < PORT_DATA && data != registers_[number]))
        stream_.catch_up();
    apply(number, data);
}

u8 AY8910Chip::read() {
    const int number = register_latch_;
    if (number >= PORT_DATA) read_port(number - PORT_DATA);
    return registers_[number];
}

void AY8910Chip::apply(int number, u8 data) {
    registers_[number] = data & register_masks[number];
    if (number < NOISE_PERIOD) {
        const int channel = number / 2;
        tones_[channel].change_period(std::max(period_of(TONE_PERIOD + 2 * channel), step_));
    } else if (number == NOISE_PERIOD) {
        noise_.change_period(std::max(registers_[NOISE_PERIOD] * step_, step_));
    } else if (number == ENABLE) {
        announce_port_directions();
    } else if (number == ENVELOPE_PERIOD || number == ENVELOPE_PERIOD + 1) {
        envelope_.counter.change_period(std::max<i64>({period_of(ENVELOPE_PERIOD), step_ / 2, 1}));
    } else if (number == ENVELOPE_SHAPE) {
        envelope_.restart(data);
    } else if (number >= PORT_DATA) {
        write_port(number - PORT_DATA);
    }
}

i64 AY8910Chip::period_of(int low_register) const {
    return load_le<u16>(&registers_[low_register]) * step_;
}

// --- The ports ----------------------------------------------------------------------------------

bool AY8910Chip::is_output(int port) const { return bit(registers_[ENABLE], ports_output + port); }

// The pins of an input are pulled high.
void AY8910Chip::announce_port_directions() {
    for (const int port : {0, 1}) {
        if (announced_output_[port] == is_output(port)) continue;
        announced_output_[port] = is_output(port);
        if (const auto write = wiring_.ports[port].write)
            write(0, is_output(port) ? registers_[PORT_DATA + port] : 0xff);
    }
}

void AY8910Chip::write_port(int port) {
    const u8 data = registers_[PORT_DATA + port];
    if (!is_output(port)) {
        error_log_printf("warning: write to 8910 #%d Port %c set as input - ignored\n",
                         wiring_.number, 'A' + port);
    } else if (const auto write = wiring_.ports[port].write) {
        write(0, data);
    } else if (error_log_enabled()) {
        error_log_printf("PC %04x: warning - write %02x to 8910 #%d Port %c\n",
                         activecpu_get_reg(REG_PC), data, wiring_.number, 'A' + port);
    }
}

void AY8910Chip::read_port(int port) {
    if (is_output(port)) {
        error_log_printf("warning: read from 8910 #%d Port %c set as output\n", wiring_.number,
                         'A' + port);
    } else if (const auto read = wiring_.ports[port].read) {
        registers_[PORT_DATA + port] = read(0);
    } else if (error_log_enabled()) {
        error_log_printf("PC %04x: warning - read 8910 #%d Port %c\n", activecpu_get_reg(REG_PC),
                         wiring_.number, 'A' + port);
    }
}

// --- The sound ----------------------------------------------------------------------------------

void AY8910Chip::render(StreamBuffers buffers) {
    const size_t length = buffers[0].size();
    const i64 time = i64(length) * sample_units;
    hold_off_the_unheard(time);
    if (registers_[VOLUME] == 0 && registers_[VOLUME + 1] == 0 && registers_[VOLUME + 2] == 0)
        return pass_over_silence(buffers, time);
    for (size_t i = 0; i < length; ++i) {
        const auto time_high = advance_one_sample();
        for (int channel = 0; channel < channel_count; ++channel)
            buffers[channel][i] = i16(time_high[channel] * channel_volume(channel) >> sample_bits);
        envelope_.advance_one_sample();
    }
}

// With every volume at 0 (and none following the envelope) nothing is heard, whatever the tones
// and the noise do; each is taken through the whole run at once, which leaves it as sample after
// sample would. The tones have been held off, so that none reaches an edge. The envelope still
// goes sample by sample: where it comes to hold, its count stays as that sample left it.
void AY8910Chip::pass_over_silence(StreamBuffers buffers, i64 time) {
    advance_noise(time);
    for (SquareWave& tone : tones_) tone.advance(time);
    for (const StreamBuffer buffer : buffers) std::ranges::fill(buffer, 0);
    for (size_t i = 0; i < buffers[0].size(); ++i) envelope_.advance_one_sample();
}

// A disabled tone stays high, which lets the noise through, or the volume alone serve as a DAC.
void AY8910Chip::hold_off_the_unheard(i64 time) {
    for (int channel = 0; channel < channel_count; ++channel) {
        const bool disabled = bit(registers_[ENABLE], tones_off + channel);
        if (disabled) tones_[channel].output = true;
        if (disabled || registers_[VOLUME + channel] == 0) tones_[channel].hold_off(time);
    }
    if (bits(registers_[ENABLE], noises_off, channel_count) == 0b111) noise_.hold_off(time);
}

namespace {

// The noise's register moves down a place at each shift, and a 1 that leaves at the bottom flips
// the two taps above. A bit among the 15 lowest thus reaches the bottom unchanged, and as many
// shifts as that can be taken at once: each bit that left flipped the taps as it went, which have
// moved down since by the shifts that followed.
constexpr int noise_bits = 17;
constexpr int noise_second_tap = 15;
constexpr int shifts_seen_ahead = 15;

u32 shifted_noise(u32 shift, int count) {
    const u32 gone = shift & ((1u << count) - 1);
    return shift >> count ^ gone << (noise_bits - count) ^ gone << (noise_second_tap - count);
}

// Takes the noise through `time`, and calls `stretch(length, output)` for each stretch of it
// between shifts.
template <typename Stretch>
void walk_noise(PeriodCounter& counter, u32& shift, bool& output, i64 time, Stretch stretch) {
    for (i64 left = time; left > 0;) {
        const i64 length = std::min(counter.count, left);
        stretch(length, output);
        left -= length;
        counter.count -= length;
        if (counter.count > 0) continue;
        counter.count = counter.period;
        output ^= bit(shift, 0) != bit(shift, 1);
        shift = shifted_noise(shift, 1);
    }
}

}  // namespace

// Takes the noise through `time` as `walk_noise` does, and gives how long it was high. The
// output flips at a shift whenever the two lowest bits differ, and the second lowest is the
// lowest after the shift: so the output stays the lowest bit, flipped or not as it was at the
// start, and of the whole stretches between shifts those that are high are counted from the
// register's bits, up to 15 at a time.
i64 AY8910Chip::advance_noise(i64 time) {
    const i64 first = std::min(noise_.count, time);
    noise_.count -= first;
    const i64 high = first * noise_output_;
    if (noise_.count > 0) return high;

    const i64 rest = time - first;
    const bool flipped = noise_output_ != bit(noise_shift_, 0);
    i64 high_stretches = 0;
    u32 shift = shifted_noise(noise_shift_, 1);
    for (i64 left = rest / noise_.period; left > 0;) {
        const int run = int(std::min<i64>(left, shifts_seen_ahead));
        const int ones = std::popcount(shift & ((1u << run) - 1));
        high_stretches += flipped ? run - ones : ones;
        shift = shifted_noise(shift, run);
        left -= run;
    }
    noise_shift_ = shift;
    noise_output_ = flipped != bit(shift, 0);
    const i64 last = rest % noise_.period;
    noise_.count = noise_.period - last;
    return high + high_stretches * noise_.period + last * noise_output_;
}

// Gives each channel's time spent high. Where the noise gates a tone that changes within the
// sample, the two are walked together from one shift of the noise to the next; a tone that
// holds its level is high for as long as the noise lets it through, and one that the noise does
// not gate is taken through the whole sample at once.
std::array<i64, AY8910Chip::channel_count> AY8910Chip::advance_one_sample() {
    const PeriodCounter noise_before = noise_;
    const u32 shift_before = noise_shift_;
    const bool output_before = noise_output_;
    const i64 noise_high = advance_noise(sample_units);

    std::array<i64, channel_count> time_high{};
    for (int channel = 0; channel < channel_count; ++channel) {
        SquareWave& tone = tones_[channel];
        if (bit(registers_[ENABLE], noises_off + channel)) {
            time_high[channel] = tone.advance(sample_units);
        } else if (tone.count > sample_units) {
            tone.count -= sample_units;
            time_high[channel] = tone.output ? noise_high : 0;
        } else {
            PeriodCounter counter = noise_before;
            u32 shift = shift_before;
            bool output = output_before;
            walk_noise(counter, shift, output, sample_units, [&](i64 length, bool gate_open) {
                time_high[channel] += tone.advance(length) * gate_open;
            });
        }
    }
    return time_high;
}

int AY8910Chip::channel_volume(int channel) const {
    const u8 volume = registers_[VOLUME + channel];
    if (bit(volume, volume_follows_envelope)) return volume_table[envelope_.level()];
    return volume == 0 ? 0 : volume_table[2 * volume + 1];
}

}  // namespace vesk

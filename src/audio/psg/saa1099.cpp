/*
 * Mixes six square waves and two noises into a left and a right stream, with one envelope scaling
 * each group of three channels. Selecting a register stores its number, and the data written
 * afterwards goes to that register, so the two calls depend on their order. Within a sample the
 * channels advance in turn and their edges drive the rest: the middle channel of a group clocks
 * its envelope, unless that is clocked from outside, and the first can set the pace of its noise.
 * While the chip is not enabled it gives zeros, and its tone and noise counters stand still.
 */
#include "audio/psg/saa1099.h"

#include "audio/chip.h"
#include "core/cpu_interface.h"

namespace vesk {
namespace {

enum Register {
    AMPLITUDE = 0x00,  // six of them
    FREQUENCY = 0x08,  // six
    OCTAVE = 0x10,     // three
    TONE_ENABLE = 0x14,
    NOISE_ENABLE = 0x15,
    NOISE_RATES = 0x16,
    ENVELOPE_0 = 0x18,
    ENVELOPE_1 = 0x19,
    CONTROL = 0x1c,
};

constexpr int channel_count = 6;
constexpr int group_size = 3;
constexpr int group_count = 2;

// Nibble 1 gives 2047 and 15 gives 30719. Multiplied by an envelope level of up to 16, that is at
// most 491504.
constexpr int amplitude_of(u32 nibble) { return nibble ? int(nibble) * 2048 - 1 : 0; }

// Works out its left and right levels at each clock and holds them in between, so a control write
// is not heard until the next clock.
class EnvelopeGenerator {
public:
    // e-xr sssi: enable, external clock, 3-bit resolution, shape, right side inverted.
    void write(u8 data) {
        control_ = data;
        step_ = 0;
    }

    bool has_external_clock() const { return bit(control_, 5); }

    // In sixteenths, and 0 until the first clock.
    const StereoSample& level() const { return level_; }

    // After the first 32 steps it goes round the second 32.
    void clock() {
        // Switched off, it passes the full amplitude, 16 sixteenths, which no shape reaches since
        // they stop at 15.
        if (!bit(control_, 7)) {
            level_ = {16, 16};
            return;
        }
        // Step 31 goes on to 32, and 63 wraps to 0 but keeps bit 5, which makes it 32 again. A
        // shape that runs once therefore stays at 0 after its end, until write() puts the step
        // back.
        step_ = (step_ + 1) % 64 | (step_ & 32);
        const int mask = bit(control_, 4) ? 14 : 15;
        const int value = shape_value();
        // With 3-bit resolution and the right side inverted, a value of 9 gives 9 & 14 = 8 on the
        // left and 6 & 14 = 6 on the right.
        level_ = {value & mask, (bit(control_, 0) ? 15 - value : value) & mask};
    }

    void register_state(const ChipState& save) {
        save("control", control_);
        save("step", step_);
        save("left", level_.left);
        save("right", level_.right);
    }

    void after_load() {
        step_ = std::clamp(step_, 0, 63);
        level_ = {std::clamp(level_.left, 0, 16), std::clamp(level_.right, 0, 16)};
    }

private:
    // Shapes 2 to 7 are in pairs: once, and repeated.
    int shape_value() const {
        const int rising = step_ % 16;
        const int falling = 15 - rising;
        // Steps 0 to 15 go up and 16 to 31 come down, so the peak of 15 lasts two steps.
        const int triangle = bit(step_, 4) ? falling : rising;
        switch (bits(control_, 1, 3)) {
        case 0: return 0;
        case 1: return 15;
        case 2: return step_ < 16 ? falling : 0;
        case 3: return falling;
        case 4: return step_ < 32 ? triangle : 0;
        case 5: return triangle;
        case 6: return step_ < 16 ? rising : 0;
        default: return rising;
        }
    }

    u8 control_ = 0;
    int step_ = 0;
    StereoSample level_;
};

// A shift register whose new bit is 1 when bits 14 and 6 agree, which lets it start from 0. The
// mixer hears its lowest bit.
struct NoiseGenerator {
    int rate_select = 0;
    double counter = 0;
    u32 shift = 0;

    void advance(double rate, int sample_rate) {
        // At a rate of 62500 and 44100 samples a second, a counter of 0 falls to -62500 and needs
        // two shifts to reach 25700. The next sample needs one and leaves 7300.
        for (counter -= rate; counter < 0; counter += sample_rate)
            shift = shift << 1 | (bit(shift, 14) == bit(shift, 6));
    }
};

struct Channel {
    int frequency = 0;
    int octave = 0;
    StereoSample amplitude;
    double edge_rate = 0;  // takes up a new pitch only at an edge
    double counter = 0;
    bool level = false;

    // Gives the number of edges in one sample.
    int advance(int sample_rate) {
        // A rate of 0 means that no pitch has been loaded yet, as load_pitch() cannot give 0.
        if (edge_rate == 0) load_pitch();
        int edges = 0;
        // This sample's edges are counted at the old rate. A pitch loaded in the loop counts from
        // the next sample.
        for (counter -= edge_rate; counter < 0; counter += sample_rate) {
            load_pitch();
            level = !level;
            ++edges;
        }
        return edges;
    }

    // An 8-bit frequency keeps the divisor between 256 and 511. Octave 4 with frequency 0 gives
    // 500000 / 511, about 978 edges a second, which is a tone of 489 Hz.
    void load_pitch() { edge_rate = (31250 << octave) / (511.0 - frequency); }
};

class SAA1099Chip {
public:
    bool start(int number, int left_level, int right_level) {
        number_ = number;
        sample_rate_ = Machine->audio_sample_rate;
        const std::string name = string_printf("SAA1099 #%d", number);
        const MixerInput outputs[] = {{name, mixer_level(left_level, MIXER_PAN_LEFT)},
                                      {name, mixer_level(right_level, MIXER_PAN_RIGHT)}};
        register_state();
        return stream_.create_multi<&SAA1099Chip::render>(this, outputs, sample_rate_);
    }

    // Whatever counts edges or shifts is held to what a sample can hold.
    void after_load() {
        // This is octave 7 with frequency 255: 4000000 / 256 = 15625 edges a second.
        const double highest_edge_rate = (31250 << 7) / 256.0;
        selected_ &= 0x1f;
        for (Channel& channel : channels_) {
            channel.frequency &= 0xff;
            channel.octave &= 7;
            channel.amplitude = {std::clamp(channel.amplitude.left, 0, amplitude_of(15)),
                                 std::clamp(channel.amplitude.right, 0, amplitude_of(15))};
            // A rate of 0 may stay, since advance() then loads one from the frequency and octave.
            channel.edge_rate = loaded_within(channel.edge_rate, 0, highest_edge_rate);
            channel.counter = loaded_within(channel.counter, 0, sample_rate_);
        }
        for (NoiseGenerator& noise : noises_) {
            noise.rate_select &= 3;
            noise.counter = loaded_within(noise.counter, 0, sample_rate_);
        }
        for (EnvelopeGenerator& envelope : envelopes_) envelope.after_load();
    }

    // Selecting either envelope's register is the external clock of both.
    void select(u8 reg) {
        if (reg > CONTROL) log("Unknown register selected");
        // Only five bits count, so 0x38 is logged as unknown and then selects 0x18.
        selected_ = bits(reg, 0, 5);
        if (selected_ != ENVELOPE_0 && selected_ != ENVELOPE_1) return;
        // The samples due so far have to be rendered at the old levels before a clock changes
        // them.
        stream_.catch_up();
        for (EnvelopeGenerator& envelope : envelopes_) {
            if (envelope.has_external_clock()) envelope.clock();
        }
    }

    void write(u8 data) {
        // Whatever was due before this write must still sound with the old register values.
        stream_.catch_up();
        const u32 low = bits(data, 0, 4);
        const u32 high = bits(data, 4, 4);
        if (selected_among(AMPLITUDE, channel_count)) {
            channels_[selected_ - AMPLITUDE].amplitude = {amplitude_of(low), amplitude_of(high)};
        } else if (selected_among(FREQUENCY, channel_count)) {
            channels_[selected_ - FREQUENCY].frequency = data;
        } else if (selected_among(OCTAVE, channel_count / 2)) {
            // Each octave register serves two channels: 0x53 written to register 0x11 gives
            // channel 2 octave 3 and channel 3 octave 5.
            channels_[2 * (selected_ - OCTAVE)].octave = low & 7;
            channels_[2 * (selected_ - OCTAVE) + 1].octave = high & 7;
        } else if (selected_ == TONE_ENABLE) {
            tone_enables_ = data;
        } else if (selected_ == NOISE_ENABLE) {
            noise_enables_ = data;
        } else if (selected_ == NOISE_RATES) {
            noises_[0].rate_select = low & 3;
            noises_[1].rate_select = high & 3;
        } else if (selected_among(ENVELOPE_0, group_count)) {
            envelopes_[selected_ - ENVELOPE_0].write(data);
        } else if (selected_ == CONTROL) {
            enabled_ = bit(data, 0);
            // Bit 1 acts once, on this write, and is not stored, while bit 0 stays in force.
            if (bit(data, 1)) synchronise();
        } else if (error_log_enabled()) {
            log(string_printf("Unknown operation (reg:%02x, data:%02x)", selected_, data).c_str());
        }
    }

private:
    bool selected_among(int first, int count) const {
        return selected_ >= first && selected_ < first + count;
    }

    void log(const char* text) const {
        if (!error_log_enabled()) return;
        error_log_printf("%04x: (SAA1099 #%d) %s\n", activecpu_get_reg(REG_PC), number_, text);
    }

    void register_state() {
        const ChipState save{"SAA1099", number_};
        save("selected", selected_);
        save("enabled", enabled_);
        save("tone_enables", tone_enables_);
        save("noise_enables", noise_enables_);
        for (int n = 0; Channel & channel : channels_) {
            const std::string prefix = string_printf("channel %d ", n++);
            save(prefix + "frequency", channel.frequency);
            save(prefix + "octave", channel.octave);
            save(prefix + "left", channel.amplitude.left);
            save(prefix + "right", channel.amplitude.right);
            save(prefix + "edge_rate", channel.edge_rate);
            save(prefix + "counter", channel.counter);
            save(prefix + "level", channel.level);
        }
        for (int group = 0; group < group_count; ++group) {
            const std::string prefix = string_printf("noise %d ", group);
            save(prefix + "rate", noises_[group].rate_select);
            save(prefix + "counter", noises_[group].counter);
            save(prefix + "shift", noises_[group].shift);
            envelopes_[group].register_state(save.part(string_printf("envelope %d ", group)));
        }
    }

    // Brings the six waves into step and leaves the registers alone. With its counter at 0, each
    // channel has an edge in the next sample rendered.
    void synchronise() {
        log("-reg 0x1c- Chip reset");
        for (Channel& channel : channels_) {
            channel.level = false;
            channel.counter = 0;
        }
    }

    // A group's first channel can pace its noise.
    double noise_rate(int group) const {
        // Settings 0 to 2 give 62500, 31250 and 15625 shifts a second, and 3 follows the edge rate
        // of channel 0 or 3.
        const int select = noises_[group].rate_select;
        return select == 3 ? channels_[group * group_size].edge_rate : 62500 >> select;
    }

    // A group's second channel paces its envelope.
    void mix_channel(int number, StereoSample& sum) {
        Channel& channel = channels_[number];
        const int group = number / group_size;
        EnvelopeGenerator& envelope = envelopes_[group];
        // The channel advances even with its tone and noise disabled, since its edges may clock
        // the envelope and its rate may pace the noise.
        int edges = channel.advance(sample_rate_);
        // The group's first channel has already been mixed by now, so it hears a new level one
        // sample after the other two.
        if (number % group_size == 1 && !envelope.has_external_clock()) {
            for (; edges > 0; --edges) envelope.clock();
        }

        const int left = channel.amplitude.left * envelope.level().left;
        const int right = channel.amplitude.right * envelope.level().right;
        const int noise = bit(noise_enables_, number) && bit(noises_[group].shift, 0);
        const int tone = bit(tone_enables_, number) && channel.level;
        // At amplitude 30719 and level 16, a high tone adds 30719 and a set noise bit takes off
        // 15359, so noise alone swings below 0. A channel with both disabled adds nothing.
        sum.left += tone * (left / 16) - noise * (left / 32);
        sum.right += tone * (right / 16) - noise * (right / 32);
    }

    void render(StreamBuffers buffers) {
        if (!enabled_) {
            for (const StreamBuffer buffer : buffers) std::ranges::fill(buffer, 0);
            return;
        }
        // Read once for the whole buffer: a pitch that channel 0 or 3 takes up meanwhile reaches
        // the noise in the next buffer.
        const double noise_rates[group_count] = {noise_rate(0), noise_rate(1)};
        for (size_t i = 0; i < buffers[0].size(); ++i) {
            StereoSample sum;
            for (int number = 0; number < channel_count; ++number) mix_channel(number, sum);
            for (int group = 0; group < group_count; ++group)
                noises_[group].advance(noise_rates[group], sample_rate_);
            // Dividing by the number of channels keeps the sum within 16 bits without clipping:
            // six at 30719 give 30719.
            buffers[0][i] = i16(sum.left / channel_count);
            buffers[1][i] = i16(sum.right / channel_count);
        }
    }

    SoundStream stream_;
    int number_ = 0;
    int sample_rate_ = 0;
    int selected_ = 0;

    bool enabled_ = false;
    u8 tone_enables_ = 0;
    u8 noise_enables_ = 0;
    std::array<Channel, channel_count> channels_{};
    std::array<NoiseGenerator, group_count> noises_{};
    std::array<EnvelopeGenerator, group_count> envelopes_{};
};

ChipSet<SAA1099Chip, MAX_SAA1099> chips;

bool SAA1099_sh_start(const SoundSlot& slot) {
    const auto& interface = sound_interface<SAA1099Interface>(slot);
    register_state_hooks<chips>();
    return chips.add(interface.numchips, [&](SAA1099Chip& chip, int i) {
        return chip.start(chips.number_of(chip), interface.volume[i][0], interface.volume[i][1]);
    });
}

}  // namespace

extern const SoundTypeInfo sound_type_saa1099{
    .id = SOUND_SAA1099,
    .name = "SAA1099",
    .chip_count = interface_field<&SAA1099Interface::numchips>,
    .start = SAA1099_sh_start,
    .stop = [] { chips.clear(); },
};

void SAA1099_select(int chip, u8 reg) { chips[chip].select(reg); }
// The selected register stays in force, so several writes may follow one select.
void SAA1099_write(int chip, u8 data) { chips[chip].write(data); }

}  // namespace vesk

/*
 * Synthesizes two groups of four voices, each group to its own mixer output. A register write
 * first brings the stream up to date, then either keys one voice or changes a setting for a whole
 * group. For each sample a voice advances its envelope to get a volume, then weighs its square
 * waves or the shared noise by it. Time within a sample is counted in units of 1/65536 sample, so
 * edges that fall between samples are kept. The noise generator belongs to the chip and moves once
 * a sample, after both groups have read it.
 */
#include "audio/psg/msm5232.h"

#include "audio/chip.h"
#include "audio/psg/rate_counter.h"

namespace vesk {
namespace {

// Below these are the voices' keys. Each is followed by the second group's.
enum Register { ATTACK = 8, DECAY = 10, CONTROL = 12, REGISTER_COUNT = 14 };

constexpr int footage_count = 4;  // 16', 8', 4' and 2'
constexpr int sample_units = 0x10000;

struct Pitch {
    int divider;
    int shift;  // the bit of the octave counter that is the 16' output
};

// Code 0 stands alone, and codes 1 to 84 are seven octaves of twelve semitones, in which the shift
// falls by one an octave. Code 14, for example, is note 13: divider 451 and shift 6. Codes 85 and
// 86 repeat code 84, and the size of the table decides where noise begins.
constexpr auto msm5232_pitch_table = [] {
    constexpr int semitones[12] = {478, 451, 426, 402, 379, 358, 338, 319, 301, 284, 268, 253};
    std::array<Pitch, 88> table{};
    table[0] = {506, 7};
    for (int note = 0; note < 84; ++note) table[1 + note] = {semitones[note % 12], 7 - note / 12};
    table[85] = table[86] = {253, 1};
    table[87] = {13, 7};
    return table;
}();

// A capacitor, charged and discharged through resistances that the registers choose.
class Envelope {
public:
    // Time constants are resistance times capacitance, stretched when the clock is slower than
    // nominal. The release time is copied from decay rate 0 and no register changes it later, so
    // set_decay(0) has to come first. The least capacitor keeps the times above zero, since they
    // are divided by.
    void connect(double farads, int clock) {
        constexpr double nominal_clock = 2119040;
        constexpr double least_capacitor = 1e-9;
        seconds_per_ohm_ = std::max(farads, least_capacitor) * nominal_clock / clock;
        set_attack(0);
        set_decay(0);
        release_time_ = decay_time_;
    }

    // The resistance doubles with each rate, from 1400 to 179200 ohms: with 1 uF at the nominal
    // clock, 1.4 to 179.2 ms.
    void set_attack(u8 rate) { attack_time_ = (1400 << bits(rate, 0, 3)) * seconds_per_ohm_; }

    // Bit 3 makes the resistance 6.25 times larger: rate 9 gives 28750 * 2 * 6.25 = 359375 ohms.
    void set_decay(u8 rate) {
        decay_time_ = (28750 << bits(rate, 0, 3)) * (bit(rate, 3) ? 6.25 : 1) * seconds_per_ohm_;
    }

    // An armed voice holds its level until it is keyed off.
    void set_armed(bool armed) { armed_ = armed; }
    // The level is not cleared, so a voice keyed on again rises from wherever it had fallen to.
    void key_on() { section_ = Section::attack; }
    void key_off() { section_ = armed_ ? Section::decay : Section::release; }

    // Gives the volume, 0 to 2048.
    int advance(int sample_rate) {
        // The level nears full ever more slowly, as a charging capacitor does. An unarmed voice
        // therefore turns to decay at 0x6665, about four fifths of full, without waiting for the
        // top. An armed one stays in this section until key_off.
        if (section_ == Section::attack) {
            level_ += distance_covered(full_level - level_, attack_time_, sample_rate);
            if (!armed_ && level_ > decay_threshold) section_ = Section::decay;
        } else {
            const double time = section_ == Section::decay ? decay_time_ : release_time_;
            level_ -= distance_covered(level_, time, sample_rate);
        }
        return level_ / 16;
    }

    // The owner of the voice registers the counter separately, through counter(). The seconds per
    // ohm are not saved, because connect derives them at start.
    template <typename Add>
    void register_state(Add add) {
        add("attack_time", attack_time_);
        add("decay_time", decay_time_);
        add("release_time", release_time_);
        add("armed", armed_);
        add("section", section_);
        add("level", level_);
    }

    // Time constants stay within what the registers can choose, which keeps each step in range.
    void keep_in_range(int sample_rate) {
        // The bounds are attack rate 0 and decay rate 15, the extremes that the setters can
        // produce. A loaded time of zero would otherwise be a divisor in distance_covered.
        const double shortest = 1400 * seconds_per_ohm_;
        const double longest = (28750 << 7) * 6.25 * seconds_per_ohm_;
        for (double* time : {&attack_time_, &decay_time_, &release_time_})
            *time = loaded_within(*time, shortest, longest);
        // A loaded section may hold a value that is none of the three, and it is then taken as
        // release.
        if (section_ != Section::attack && section_ != Section::decay) section_ = Section::release;
        level_ = std::clamp(level_, 0, full_level);
        counter_.keep_in_range(sample_rate);
    }

    RateCounter& counter() { return counter_; }

private:
    enum class Section { attack, decay, release };

    static constexpr int full_level = 0x8000;
    static constexpr int decay_threshold = 0x6665;

    // Speed is the remaining distance over the time constant, in level units a second, which gives
    // the exponential curve. From level 0 with 1.4 ms that is about 23.4 million a second, or some
    // 530 units a sample at 44100 Hz. The cap at the distance stops the level from passing its
    // target.
    int distance_covered(int distance, double time_constant, int sample_rate) {
        if (distance == 0) return 0;
        return std::min(counter_.advance(i64(distance / time_constant), sample_rate), distance);
    }

    double seconds_per_ohm_ = 1;
    double attack_time_ = 1;
    double decay_time_ = 1;
    double release_time_ = 1;
    bool armed_ = false;
    Section section_ = Section::release;
    int level_ = 0;
    RateCounter counter_;
};

class MSM5232Voice {
public:
    Envelope envelope;

    // 1ppp pppp keys a pitch on, or noise where there is no such pitch; 0--- ---- keys off.
    void key(u8 data, i64 units_per_clock) {
        // Key-off leaves the pitch alone, so the voice goes on sounding it while it fades.
        if (!bit(data, 7)) return envelope.key_off();
        envelope.key_on();
        const u32 code = bits(data, 0, 7);
        plays_noise_ = code >= msm5232_pitch_table.size();
        if (plays_noise_) return;
        const Pitch pitch = msm5232_pitch_table[code];
        // The octave counter steps every half divider, so its bit n has a period of divider << n
        // clocks. Code 1 gives 478 << 7 = 61184 clocks for the 16' output, about 34.6 Hz at
        // 2119040 Hz. A period of 0 would keep the loops in advance_tone and skip_tone from
        // ending, hence the minimum of 1. The running count is not reset, so the new period starts
        // at the next step.
        period_ = int(std::max<i64>(pitch.divider * units_per_clock / 2, 1));
        for (int footage = 0; footage < footage_count; ++footage)
            output_bits_[footage] = std::max(pitch.shift - footage, 0);
    }

    // `footages` has a bit for each that is heard.
    int next_sample(u8 footages, u32 noise_clocks, int sample_rate) {
        // The envelope moves before the test for silence, so it keeps its course even when no
        // footage is heard.
        const int volume = envelope.advance(sample_rate);
        if (volume == 0 || footages == 0) {
            // Silent, but its counters go on
            if (!plays_noise_) skip_tone();
            return 0;
        }
        const HighTimes high = plays_noise_ ? noise_times(noise_clocks) : advance_tone();
        int sum = 0;
        for (int footage = 0; footage < footage_count; ++footage) {
            // A footage that is high for the whole sample adds half the volume, one that is low
            // takes as much away, and an even split gives 0. At most that is 1024 each, so four
            // voices of four footages stay within 16384.
            if (bit(footages, footage)) sum += (high[footage] - sample_units / 2) * volume >> 16;
        }
        return sum;
    }

    template <typename Add>
    void register_state(Add add) {
        envelope.register_state(add);
        add("plays_noise", plays_noise_);
        add("period", period_);
        add("count", count_);
        add("octave_counter", octave_counter_);
        add("output_bits", output_bits_);
    }

    // Every value here guards a loop or a bit index: the period must be positive for the tone
    // loops to end, and the octave counter has bits 0 to 7.
    void keep_in_range(int sample_rate) {
        envelope.keep_in_range(sample_rate);
        period_ = std::max(period_, 1);
        count_ = std::max(count_, 0);
        for (int& output_bit : output_bits_) output_bit = std::clamp(output_bit, 0, 7);
    }

private:
    // How much of one sample's time each footage was high.
    using HighTimes = std::array<int, footage_count>;

    // The 2' output takes bit 0 of the count of edges and the 16' output bit 3, so each longer
    // footage changes half as often. Noise does not change within a sample, so a footage is high
    // for all of it or none.
    static HighTimes noise_times(u32 noise_clocks) {
        HighTimes high;
        for (int footage = 0; footage < footage_count; ++footage)
            high[footage] = bit(noise_clocks, footage_count - 1 - footage) * sample_units;
        return high;
    }

    // Walks through the sample from one step of the octave counter to the next, adding up how long
    // each footage's bit was set. With a count and period of 40000, the first 40000 units use the
    // old counter and the other 25536 the next, which leaves a count of 14464.
    HighTimes advance_tone() {
        HighTimes high{};
        for (int left = sample_units; left > 0;) {
            const int time = std::min(left, count_);
            for (int footage = 0; footage < footage_count; ++footage)
                high[footage] += bit(octave_counter_, output_bits_[footage]) * time;
            left -= time;
            count_ -= time;
            if (count_ > 0) break;
            count_ = period_;
            ++octave_counter_;
        }
        return high;
    }

    // As advance_tone, without the footages' times
    void skip_tone() {
        int left = sample_units;
        // A count equal to the time left also steps the counter, as in advance_tone, so a voice
        // keeps the same phase whether heard or not.
        for (; count_ <= left; count_ = period_, ++octave_counter_) left -= count_;
        count_ -= left;
    }

    bool plays_noise_ = false;
    int period_ = sample_units;
    int count_ = 0;
    u8 octave_counter_ = 0;
    std::array<int, footage_count> output_bits_{};
};

class MSM5232Chip {
public:
    bool start(const MSM5232Interface& interface, int i, int number, const char* type_name) {
        const int clock = std::max(interface.baseclock, 1);
        if (Machine->audio_sample_rate) sample_rate_ = Machine->audio_sample_rate;
        // How long one clock lasts, in units: at 2119040 Hz and 44100 samples a second, 1363 after
        // truncation.
        units_per_clock_ = i64{sample_units} * sample_rate_ / clock;
        // A step of 0x10000 is one shift, so this clocks the register at clock / 128. The same
        // clock and rate give 24602, about three shifts in eight samples.
        noise_step_ = u32(512.0 * clock / sample_rate_);
        for (int number = 0; number < MSM5232_VOICES; ++number) {
            voice(number).envelope.connect(interface.capacitor[i][number], clock);
            // Keying code 0 on and straight off gives the voice a real period and output bits, and
            // leaves it released at level 0.
            voice(number).key(0x80, units_per_clock_);
            voice(number).key(0x00, units_per_clock_);
        }
        const auto output = [&](char group) {
            return MixerInput{string_printf("%s #%d Group %c", type_name, i, group),
                              interface.mixing_level[i]};
        };
        const MixerInput outputs[] = {output('1'), output('2')};
        register_state(number);
        return stream_.create_multi<&MSM5232Chip::render>(this, outputs,
                                                          Machine->audio_sample_rate);
    }

    void write(u32 reg, u8 data) {
        if (reg >= REGISTER_COUNT) return;
        stream_.catch_up();
        if (reg < MSM5232_VOICES) return voice(reg).key(data, units_per_clock_);

        // The lowest bit of the register picks the group and the rest the setting: register 11 is
        // the decay of the second group.
        Group& group = groups_[reg % 2];
        const u32 setting = reg & ~1u;
        if (setting == CONTROL) group.footages = u8(bits(data, 0, footage_count));
        for (MSM5232Voice& member : group.voices) {
            switch (setting) {
            case ATTACK: member.envelope.set_attack(data); break;
            case DECAY: member.envelope.set_decay(data); break;
            case CONTROL: member.envelope.set_armed(bit(data, 4)); break;
            }
        }
    }

    void after_load() {
        for (Group& group : groups_) {
            group.footages &= low_mask(footage_count);
            for (MSM5232Voice& member : group.voices) member.keep_in_range(sample_rate_);
        }
        // The phase is below one shift between samples; a larger loaded value would make the next
        // advance_noise run many shifts at once.
        noise_phase_ &= 0xffff;
        noise_shift_ &= 0x1ffff;
    }

private:
    static constexpr int group_size = 4;

    void register_state(int number) {
        const ChipState save{"MSM5232", number};
        for (int v = 0; v < MSM5232_VOICES; ++v) {
            const ChipState voice_state = save.part(string_printf("voice %d ", v));
            voice(v).register_state(voice_state);
            voice(v).envelope.counter().register_state(voice_state, "counter");
        }
        for (int n = 0; Group & group : groups_)
            save(string_printf("group %d footages", n++), group.footages);
        save("noise_phase", noise_phase_);
        save("noise_shift", noise_shift_);
        save("noise_clocks", noise_clocks_);
    }

    struct Group {
        std::array<MSM5232Voice, group_size> voices{};
        u8 footages = 0;
    };

    MSM5232Voice& voice(int number) {
        return groups_[number / group_size].voices[number % group_size];
    }

    // The four noise outputs count the edges of a 17-bit shift register's.
    void advance_noise() {
        for (noise_phase_ += noise_step_; noise_phase_ >= 0x10000; noise_phase_ -= 0x10000) {
            const u32 before = noise_shift_;
            // The bit that falls out is fed back into bits 16 and 14. From 1 the register becomes
            // 0x14000, bit 16 changes, and the count of edges goes up by one.
            noise_shift_ = (before ^ bit(before, 0) * 0x28000) >> 1;
            noise_clocks_ += bit(before ^ noise_shift_, 16);
        }
    }

    void render(StreamBuffers buffers) {
        for (size_t i = 0; i < buffers[0].size(); ++i) {
            for (size_t output = 0; output < groups_.size(); ++output) {
                Group& group = groups_[output];
                int sum = 0;
                for (MSM5232Voice& member : group.voices)
                    sum += member.next_sample(group.footages, noise_clocks_, sample_rate_);
                buffers[output][i] = clip_sample(sum);
            }
            advance_noise();
        }
    }

    SoundStream stream_;
    int sample_rate_ = 44100;
    i64 units_per_clock_ = 1;
    std::array<Group, 2> groups_{};

    u32 noise_phase_ = 0;
    u32 noise_step_ = 0;
    // Starts at 1 because a register of all zeros would shift to zero for ever.
    u32 noise_shift_ = 1;
    u32 noise_clocks_ = 0;
};

ChipSet<MSM5232Chip, MAX_MSM5232> chips;

bool MSM5232_sh_start(const SoundSlot& slot) {
    const auto& interface = sound_interface<MSM5232Interface>(slot);
    register_state_hooks<chips>();
    return chips.add(interface.num, [&](MSM5232Chip& chip, int i) {
        return chip.start(interface, i, chips.number_of(chip), sound_type_name(slot));
    });
}

}  // namespace

extern const SoundTypeInfo sound_type_msm5232{
    .id = SOUND_MSM5232,
    .name = "MSM5232",
    .chip_count = interface_field<&MSM5232Interface::num>,
    .chip_clock = interface_field<&MSM5232Interface::baseclock>,
    .start = MSM5232_sh_start,
    .stop = [] { chips.clear(); },
};

void MSM5232_write(int chip, u32 reg, u8 data) { chips[chip].write(reg, data); }

}  // namespace vesk

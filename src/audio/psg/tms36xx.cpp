/*
 * Mixes up to twelve decaying square waves for each chip into one stream. A single strike and a
 * built-in tune take the same path: both choose a range of rows in a table, and rendering steps
 * through that range, striking the voices a row names. Calls from the board first bring the stream
 * up to date and then change the fields that rendering reads, so samples due before the call keep
 * the old settings. The configured rates stay out of the saved state, and loaded values are
 * clamped because rendering uses them as indexes and shifts.
 */
#include "audio/psg/tms36xx.h"

#include <bit>

#include "audio/chip.h"
#include "audio/psg/rate_counter.h"
#include "audio/psg/tms36xx_tunes.h"

namespace vesk {
namespace {

using namespace tms36xx;

// Serves both as the top of a voice's level and as the number of ticks in a row, so rate_for()
// converts decay times and tune speed alike. It is also the largest i16, on which the mix relies.
constexpr int full_level = 32767;

// The rate at which 32767 of something last that long; 0 where there is no such time.
int rate_for(double seconds) { return seconds > 0 ? int(full_level / seconds) : 0; }

// One footage of one group. Its wave swings between 0 and the level, not around 0.
struct Voice {
    int level = 0;
    int decay = 0;      // levels lost in a second
    int frequency = 0;  // edges in a second
    bool output = false;
    RateCounter level_counter;
    RateCounter phase_counter;

    void fade(int sample_rate) {
        if (level == 0) return;
        level -= level_counter.advance(decay, sample_rate);
        // Clearing the frequency as well lets next_sample() return at once until a row strikes the
        // voice again. A step may pass 0: level 2 less 3 gives -1, which becomes 0.
        if (level < 0) level = frequency = 0;
    }

    int next_sample(int sample_rate) {
        if (frequency == 0) return 0;
        // Only the parity of the edges matters: 3 edges within a sample flip the output, 2 leave
        // it where it was.
        output ^= bit(phase_counter.advance(frequency, sample_rate), 0);
        return output ? level : 0;
    }
};

class TMS36XXChip {
public:
    bool start(const TMS36XXInterface& interface, int i, int number) {
        name_ = interface.subtype[i] == TMS36XX_SUBTYPE_MM6221AA
                    ? string_printf("MM6221AA #%d", i)
                    : string_printf("TMS36%02d #%d", interface.subtype[i], i);
        if (!stream_.create<&TMS36XXChip::render>(this, {name_, interface.mixing_level[i]},
                                                  Machine->audio_sample_rate)) {
            error_log_printf("%s stream_init failed\n", name_.c_str());
            return false;
        }
        sample_rate_ = std::max(Machine->audio_sample_rate, 1);
        basefreq_ = interface.basefreq[i];
        // Half a second for a row gives 32767 / 0.5 = 65534 ticks a second. A time of 0 or less
        // has to be replaced, as rate_for() would give 0 and no row would fall due.
        speed_ = rate_for(interface.speed[i] > 0 ? interface.speed[i] : 1);

        u8 footages = 0;
        for (int footage = 0; footage < TMS36XX_FOOTAGES; ++footage) {
            const double seconds = interface.decay[i][footage];
            for (Group& group : groups_) group[footage].decay = rate_for(seconds);
            footages = with_bit(footages, footage, seconds > 0);
        }
        // The mask starts at 0, so with no footage set this returns early, the voice count stays 0
        // and render() gives silence until a footage is enabled.
        enable(footages);
        log_settings();
        register_state(number);
        return true;
    }

    // The tune and its rows are indexes, and the octave a shift.
    void after_load() {
        constexpr int tune_count = int(std::size(tms36xx_tunes));
        octave_ &= 3;
        group_ &= 1;
        if (tune_ < 0 || tune_ >= tune_count) tune_ = no_tune;
        // The end is clamped before the row, which takes it as its upper bound. advance_tune()
        // reads only rows below the end, so the highest index is tune_rows - 1.
        tune_end_ = std::clamp(tune_end_, 0, tune_rows);
        tune_row_ = std::clamp(tune_row_, 0, tune_end_);
        note_counter_ = std::clamp(note_counter_, -full_level, full_level);
        tune_counter_.keep_in_range(sample_rate_);
        for (Group& group : groups_) {
            for (Voice& voice : group) {
                voice.level = std::clamp(voice.level, 0, full_level);
                voice.frequency = std::max(voice.frequency, 0);
                voice.level_counter.keep_in_range(sample_rate_);
                voice.phase_counter.keep_in_range(sample_rate_);
            }
        }
        enable_mask_ &= low_mask(TMS36XX_FOOTAGES);
        // Derived from the mask and not saved, so it must be worked out after the mask has been
        // cut to its valid bits.
        count_voices();
    }

    void strike(int octave, int note) {
        if (note >= note_count) return;
        error_log_printf("%s octave:%X note:%X\n", name_.c_str(), octave, note);
        stream_.catch_up();
        // With both counters cleared, the first tick takes note_counter_ below 0 and the note
        // sounds then, without waiting for the row in progress to run out.
        tune_counter_ = {};
        note_counter_ = 0;
        for (Group& group : groups_) {
            for (Voice& voice : group) voice.level_counter = voice.phase_counter = {};
        }
        octave_ = octave;
        // A range of one row: note 5 plays row 5 and ends at 6. It also replaces tune_, so
        // selecting the tune that a strike interrupted starts it from its first row.
        play(single_note_tune, note, note + 1);
    }

    // Leaves note_counter_ alone, so the first row waits until the one in progress has run out. A
    // finished tune stays selected; to replay it, another tune or a strike must come between.
    void select_tune(int tune) {
        if (tune == tune_) return;
        error_log_printf("%s tune:%X\n", name_.c_str(), tune);
        stream_.catch_up();
        play(tune, 0, tune_rows);
    }

    // Disabled voices keep their levels and go on fading while others are rendered, so one enabled
    // again returns at the level it has reached by then.
    void enable(u8 footages) {
        constexpr const char* names[] = {" 16'", " 8'", " 5 1/3'", " 4'", " 2 2/3'", " 2'"};
        if (footages == enable_mask_) return;
        stream_.catch_up();
        enable_mask_ = footages;
        count_voices();
        error_log_printf("%s enable voices", name_.c_str());
        for (int footage = 0; footage < TMS36XX_FOOTAGES; ++footage) {
            if (!bit(footages, footage)) continue;
            error_log_printf("%s", names[footage]);
        }
        error_log_printf("%s\n", footages ? "" : " none");
    }

    void catch_up() const { stream_.catch_up(); }

private:
    using Group = std::array<Voice, TMS36XX_FOOTAGES>;

    void register_state(int number) {
        const ChipState save{"TMS36XX", number};
        save("octave", octave_);
        save("group", group_);
        save("enable_mask", enable_mask_);
        save("tune", tune_);
        save("tune_row", tune_row_);
        save("tune_end", tune_end_);
        save("note_counter", note_counter_);
        tune_counter_.register_state(save, "tune_counter");
        for (int g = 0; g < int(groups_.size()); ++g) {
            for (int footage = 0; footage < TMS36XX_FOOTAGES; ++footage) {
                Voice& voice = groups_[g][footage];
                // Voices are numbered across both groups: group 1, footage 2 is voice 1 * 6 + 2 =
                // 8.
                const std::string prefix =
                    string_printf("voice %d ", g * TMS36XX_FOOTAGES + footage);
                save(prefix + "level", voice.level);
                save(prefix + "frequency", voice.frequency);
                save(prefix + "output", voice.output);
                voice.level_counter.register_state(save, prefix + "level_counter");
                voice.phase_counter.register_state(save, prefix + "phase_counter");
            }
        }
    }

    void count_voices() { voice_count_ = std::popcount(enable_mask_) * int(groups_.size()); }

    void log_settings() const {
        const char* name = name_.c_str();
        const Group& voices = groups_[0];
        error_log_printf("%s samplerate    %d\n", name, sample_rate_);
        error_log_printf("%s basefreq      %d\n", name, basefreq_);
        error_log_printf("%s decay         %d,%d,%d,%d,%d,%d\n", name, voices[0].decay,
                         voices[1].decay, voices[2].decay, voices[3].decay, voices[4].decay,
                         voices[5].decay);
        error_log_printf("%s speed         %d\n", name, speed_);
    }

    void play(int tune, int first_row, int end) {
        tune_ = tune;
        tune_row_ = first_row;
        tune_end_ = end;
    }

    // Rows go to the two groups in turn, so that each rings on under the next.
    void advance_tune() {
        const int ticks = tune_counter_.advance(speed_, sample_rate_);
        note_counter_ -= ticks;
        if (ticks == 0 || note_counter_ > 0) return;
        // Added, not assigned, to keep the overshoot: from 1, 3 ticks give -2 and then 32765.
        // Coming before the test for the end, it keeps the counter cycling after the last row.
        note_counter_ += full_level;
        if (tune_row_ >= tune_end_) return;

        // Flips on empty rows too, so notes two rows apart share a group and the later one takes
        // over the voice.
        group_ ^= 1;
        const Row& row = tms36xx_tunes[tune_][tune_row_++];
        for (int footage = 0; footage < TMS36XX_FOOTAGES; ++footage) {
            if (row[footage] == 0) continue;
            Voice& voice = groups_[group_][footage];
            // With a base of 100, octave 1 and a pitch of 2048 this gives 2048 * 200 / 1024 = 400
            // edges a second, a tone of 200 Hz.
            voice.frequency = row[footage] * (basefreq_ << octave_) / 1024;
            voice.level = full_level;
        }
    }

    void render(StreamBuffer buffer) {
        // Levels, phases and the row counter stand still here and go on from the same place later.
        // The test also keeps the division below from meeting a count of 0.
        if (tune_ == no_tune || voice_count_ == 0) {
            std::ranges::fill(buffer, 0);
            return;
        }
        for (i16& sample : buffer) {
            // Fading comes before the tune's step, so a voice struck in this sample is heard at
            // full level.
            for (Group& group : groups_) {
                for (Voice& voice : group) voice.fade(sample_rate_);
            }
            advance_tune();

            int sum = 0;
            for (int footage = 0; footage < TMS36XX_FOOTAGES; ++footage) {
                if (!bit(enable_mask_, footage)) continue;
                for (Group& group : groups_) sum += group[footage].next_sample(sample_rate_);
            }
            // Each voice adds at most 32767, so the sum divided by the number of voices fits an
            // i16.
            sample = i16(sum / voice_count_);
        }
    }

    std::string name_;
    SoundStream stream_;
    int sample_rate_ = 1;
    int basefreq_ = 0;
    int octave_ = 0;

    std::array<Group, 2> groups_{};
    int group_ = 0;  // the one struck last
    u8 enable_mask_ = 0;
    int voice_count_ = 0;

    int tune_ = no_tune;
    int tune_row_ = 0;
    int tune_end_ = 0;
    int speed_ = 0;  // ticks in a second, of which a row lasts 32767
    RateCounter tune_counter_;
    int note_counter_ = 0;  // ticks until the next row
};

ChipSet<TMS36XXChip, MAX_TMS36XX> chips;

bool TMS36XX_sh_start(const SoundSlot& slot) {
    const auto& interface = sound_interface<TMS36XXInterface>(slot);
    register_state_hooks<chips>();
    return chips.add(interface.num, [&](TMS36XXChip& chip, int i) {
        return chip.start(interface, i, chips.number_of(chip));
    });
}

void TMS36XX_sh_update() {
    for (const TMS36XXChip& chip : chips) chip.catch_up();
}

}  // namespace

extern const SoundTypeInfo sound_type_tms36xx{
    .id = SOUND_TMS36XX,
    .name = "TMS36XX",
    .chip_count = interface_field<&TMS36XXInterface::num>,
    .start = TMS36XX_sh_start,
    .stop = [] { chips.clear(); },
    .update = TMS36XX_sh_update,
};

void TMS36XX_note_w(int chip, int octave, int note) { chips[chip].strike(octave & 3, note & 15); }

// Two bits reach tunes 0 to 3, so the table of single notes cannot be selected from here: 4
// becomes 0.
void TMS36XX_select_tune(int chip, int tune) { chips[chip].select_tune(tune & 3); }

void TMS36XX_voice_enable(int chip, int mask) {
    chips[chip].enable(u8(bits(mask, 0, TMS36XX_FOOTAGES)));
}

}  // namespace vesk

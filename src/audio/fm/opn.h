// The voices of the OPN family: three or six channels of four FM operators, and an LFO.
#pragma once

#include <array>
#include <string>

#include "audio/fm/fm_operator.h"
#include "audio/sample_math.h"

namespace vesk {

class OpnCore {
public:
    // The chip's own samples for each output sample. Notes keep their pitch until they are written
    // again.
    void set_phase_scale(double phase_scale);
    void reset();

    // Registers 0x22, 0x27, 0x28 and 0x30 up; the second bank is from 0x100 on.
    void write(u32 reg, u8 data);

    // Without it, key commands meant for channels 4 to 6 reach channels 1 to 3.
    void set_six_channels(bool enabled) { six_channels_ = enabled; }

    // The YM2203 has neither the LFO nor the pan and sensitivity: whatever its registers 0x22 and
    // 0xb4-0xb6 hold, a saved state's included, its channels are heard plain on both sides.
    void set_has_lfo(bool has) { has_lfo_ = has; }

    // In composite-sine mode, timer A keys channel 3.
    void timer_a_expired();

    bool last_operator_keyed(int channel) const {
        return channels_[channel].slots[S4].envelope.key;
    }

    // Before a run of samples: takes up the registers written since the last one.
    void refresh();

    // Before a run of `count` samples, of the channels among `channels` (a bit each): those at rest
    // give 0 throughout, and their phases are moved on here as `next` would move them over the
    // run. Gives the others, which `next` is called for.
    u8 pass_over_resting(u8 channels, size_t count);

    // For each sample: the LFO's step, where the chip has one, and then each channel's output.
    // Or the LFO's steps of a whole run of samples at once, where no channel sounds in it.
    void advance_lfo(u32 samples = 1) {
        if (lfo_step_ == 0 || samples == 0) return;
        lfo_level_ = lfo_level_at(lfo_counter_ += samples * lfo_step_);
    }
    i32 next(int channel);

    void add_panned(int channel, i32 sample, StereoSample& sum) const {
        sum.left += channels_[channel].heard_left ? sample : 0;
        sum.right += channels_[channel].heard_right ? sample : 0;
    }

    void register_state(const std::string& module, int instance, int channel_count);
    void after_load();

private:
    // In the order of their registers.
    enum SlotName { S1, S3, S2, S4 };

    struct Note {
        u32 phase_step = 0;
        u8 key_code = 0;
    };

    struct OpnSlot {
        FmEnvelope envelope;
        u32 phase = 0;
        u32 phase_step = 0;
        u32 total_level = 0;
        u32 am_depth = 0;
        u8 ssg_eg = 0;  // the SSG-type envelope's register
        bool ssg_inverted = false;
        bool ssg_holding = false;

        void key(bool on);
        u32 next_level(u32 lfo_level);
        void finish_ssg_cycle();

        // The envelope's level seen through the total level and the SSG-type inversion.
        u32 attenuation() const;
        bool at_rest() const;
    };

    struct OpnChannel {
        std::array<OpnSlot, 4> slots;
        FmFeedback feedback;
        Note note;
        u8 algorithm = 0;
        i32 pm_depth = 0;
        bool heard_left = true;
        bool heard_right = true;
        bool stale = true;
        bool resting = false;  // found at rest since it was last keyed or refreshed

        bool at_rest() const;
    };

    // A triangle from 0 to 65,536 over the counter's period.
    static u32 lfo_level_at(u32 counter) {
        const u32 position = counter >> 23;
        return 256 * (position < 256 ? position : 512 - position);
    }
    i64 vibrato(const OpnChannel& channel, u32 lfo_level) const {
        return lfo_step_ != 0 ? (i32(lfo_level) - 32768) * channel.pm_depth / 65536 : 0;
    }
    static void step_phases(OpnChannel& channel, i64 vibrato);

    Note note_of(u8 latch, u8 low_bits) const;
    void apply_lfo();
    void refresh_channel(int n);
    i32 operators_output(OpnChannel& channel);

    double phase_scale_ = 0;
    FmRates rates_;
    bool six_channels_ = false;
    bool has_lfo_ = true;

    std::array<u8, 512> registers_{};
    std::array<OpnChannel, 6> channels_;
    u8 freq_latch_ = 0;
    std::array<Note, 3> ch3_notes_;  // in its special mode, channel 3 has a note for each operator
    u8 ch3_freq_latch_ = 0;
    u32 lfo_counter_ = 0;
    u32 lfo_step_ = 0;
    u32 lfo_level_ = 0;  // a triangle from 0 to 65,536
};

}  // namespace vesk

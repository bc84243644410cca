// The voices of the OPL family, without the timers, the ports and the sample player around them.
#pragma once

#include <array>
#include <string_view>

#include "base/noise.h"
#include "base/types.h"

namespace vesk {

class OplVoices {
public:
    // `phase_scale` is the chip's own samples for each output sample.
    void start(double phase_scale, bool has_waveforms);
    void reset();

    // Registers 0x01, 0x08 and 0x20 up.
    void write(u8 reg, u8 data);

    // In composite-sine mode, timer 1 keys every channel afresh.
    bool csm_mode() const { return csm_mode_; }
    void csm_key_on();

    // One output sample, 13 bits finer than a 16-bit one.
    i32 next();

    // A state keeps the registers as they were written and what moves by itself: the phases, the
    // envelopes, the levels that composite-sine mode latches and the rhythm section's noise. A load
    // rebuilds the rest from the registers.
    void register_state(std::string_view module, int instance);
    void after_load();

private:
    // The envelope's counter runs through the attack curve up to `full`, then through a rising
    // attenuation up to `silent`.
    struct OplSlot {
        enum Phase : u8 { RELEASE, DECAY, ATTACK };
        static constexpr i32 full = 0x10000000;
        static constexpr i32 silent = 0x20000000;

        // The registers.
        u8 multiple = 1;  // in halves
        bool am_on = false;
        bool vibrato_on = false;
        bool holds = false;
        u8 rate_key_shift = 2;
        u8 key_level_shift = 31;
        u8 waveform = 0;
        std::array<u8, 3> rates{};  // by phase
        i32 total_level = 0;
        i32 sustain_level = full;

        // What follows from them and from the channel's note.
        std::array<i32, 3> steps{};
        i32 level = 0;
        u32 phase_step = 0;

        u32 phase = 0;
        Phase eg_phase = RELEASE;
        i32 eg_counter = silent;
        i32 eg_end = silent + 1;
        i32 eg_step = 0;

        void enter(Phase next, i32 end);
        void key(bool on);
        i32 next_envelope(i32 am);
        void advance(u32 step, u32 vibrato);
        i32 output(i32 envelope, i32 modulation) const;
    };

    struct OplChannel {
        std::array<OplSlot, 2> slots;  // modulator and carrier
        u32 freq_word = 0;             // the block above the ten-bit F-number
        u32 note_code = 0;
        u32 phase_step = 0;
        bool keyed = false;
        bool additive = false;
        u8 feedback_shift = 0;
        std::array<i32, 2> history{};  // the newer first

        void key(bool on);
        void latch_level(OplSlot& slot) const;
        i32 next_modulator(i32 am, u32 vibrato);
        i32 next_carrier(i32 am, u32 vibrato, i32 modulation);
    };

    void restore_motion(const std::array<OplChannel, 9>& loaded);
    void write_slot(OplChannel& channel, OplSlot& slot, u8 group, u8 data);
    void write_rhythm(u8 data);
    void set_note(OplChannel& channel, u32 freq_word);
    void compute_steps(const OplChannel& channel, OplSlot& slot) const;
    i32 next_drums(i32 am, u32 vibrato);

    double phase_scale_ = 0;
    bool has_waveforms_ = false;
    std::array<i32, 76> attack_rates_{};
    std::array<i32, 76> decay_rates_{};

    std::array<u8, 256> registers_{};
    std::array<OplChannel, 9> channels_;
    bool waveforms_on_ = false;
    bool csm_mode_ = false;
    bool note_select_ = false;
    u8 rhythm_ = 0;
    u32 am_phase_ = 0;
    u32 am_step_ = 0;
    u32 vibrato_phase_ = 0;
    u32 vibrato_step_ = 0;

    // The drums' noise is drawn at the output rate, which the user chooses; drawn from the
    // machine's generator it would change what the game's program is handed from there.
    Noise noise_;
};

}  // namespace vesk

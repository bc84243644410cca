// The voice that the TMS5110 and TMS5220 have in common. It reads a frame of parameters every 200
// samples and glides towards it in eight steps, exciting the filter with a chirp or with noise.
#pragma once

#include <functional>
#include <span>

#include "audio/speech/lpc_lattice.h"
#include "base/noise.h"

namespace vesk {

class ChipState;

class TmsSynthesizer {
public:
    // Gives the next field of the speech data, of that many bits.
    using FieldReader = std::function<u32(int width)>;

    // At the start of each run. The unvoiced frames' noise is drawn at the output rate, which the
    // user chooses: it has a generator of its own, so that what the game's program is handed from
    // the machine's does not follow that choice.
    void start() { noise_ = Noise(machine_noise.next()); }

    // Clears the frames, the counters and the filter. The noise runs on.
    void reset() {
        const Noise noise = noise_;
        *this = {};
        noise_ = noise;
    }

    // The number of pitches, 32 or 64, sets the width of the pitch field. Reads nothing after a
    // stop frame.
    void parse_frame(std::span<const u8> pitch_table, const FieldReader& read);

    // Whether the frame just parsed is a stop frame, and whether the one before it was.
    bool is_stopping() const { return new_.energy == stop_energy; }
    bool has_stopped() const { return old_.energy == stop_energy; }

    // When this is true, a frame must be parsed before the next sample.
    bool needs_frame() const { return sample_count_ == 0; }

    // Gives silence, and stays at the start of a frame, once the speech has stopped.
    i16 next_sample();

    void register_state(const ChipState& save);
    void keep_in_range();

private:
    static constexpr u16 stop_energy = 511;

    void begin_frame();
    void interpolate(int divisor);
    int excitation();

    LpcFrame old_;
    LpcFrame new_;
    LpcFrame current_;
    LpcFrame target_;
    LpcLattice lattice_;
    int sample_count_ = 0;
    int pitch_count_ = 0;
    Noise noise_;
};

}  // namespace vesk

/*
 * Turns frames of energy, pitch and reflection coefficients into samples. parse_frame() shifts the
 * new frame to old and reads the next one, and the chip has to call it whenever needs_frame() is
 * true, before it asks for a sample. next_sample() then starts from the old frame, moves the
 * current values towards the target every 25 samples and sends a chirp or noise through the
 * lattice. A stop frame passes through the same two places: as the new frame it makes the old one
 * fade, and as the old one it gives silence.
 */
#include "audio/speech/tms_synthesizer.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "audio/chip.h"
#include "base/bits.h"
#include "base/noise.h"

namespace vesk {
namespace {

constexpr int samples_per_frame = 200;
constexpr int samples_per_step = 25;
constexpr int unvoiced_stages = 4;

// Entry 0 is silence and the last one equals stop_energy, so a field of four ones ends the speech.
constexpr u16 energy_table[16] = {0, 3, 5, 7, 10, 14, 20, 29, 40, 57, 81, 114, 161, 227, 321, 511};

constexpr i16 k1[32] = {-32064, -31872, -31808, -31680, -31552, -31424, -31232, -30848,
                        -30592, -30336, -30016, -29696, -29376, -28928, -28480, -27968,
                        -26368, -24256, -21632, -18368, -14528, -10048, -5184,  0,
                        5184,   10048,  14528,  18368,  21632,  24256,  26368,  27968};
constexpr i16 k2[32] = {-20992, -19328, -17536, -15552, -13440, -11200, -8768, -6272,
                        -3712,  -1088,  1536,   4160,   6720,   9216,   11584, 13824,
                        15936,  17856,  19648,  21248,  22656,  24000,  25152, 26176,
                        27072,  27840,  28544,  29120,  29632,  30080,  30464, 32384};
constexpr i16 k3[16] = {-28160, -24832, -21248, -17920, -14336, -11008, -7424, -4096,
                        -512,   2816,   6400,   9728,   13312,  16640,  20224, 23552};
constexpr i16 k4[16] = {-20992, -17408, -13824, -10240, -6656, -3072, 256,   3840,
                        7424,   11008,  14592,  18176,  21760, 25344, 28928, 32256};
constexpr i16 k5[16] = {-20992, -17920, -15104, -12032, -8960, -6144, -3072, -256,
                        2816,   5888,   8704,   11776,  14592, 17664, 20736, 23552};
constexpr i16 k6[16] = {-16384, -13568, -10752, -7936, -5120, -2304, 768,   3584,
                        6400,   9216,   12032,  14848, 17664, 20480, 23296, 26112};
constexpr i16 k7[16] = {-19712, -16640, -13568, -10496, -7424, -4352, -1280, 1792,
                        4864,   7936,   11008,  14080,  17152, 20224, 23040, 26112};
constexpr i16 k8[8] = {-16384, -10240, -4096, 1792, 7936, 14080, 20224, 26112};
constexpr i16 k9[8] = {-16384, -11264, -6144, -1024, 4096, 9472, 14592, 19712};
constexpr i16 k10[8] = {-13056, -8448, -3840, 1024, 5632, 8192, 15104, 19712};
// The table sizes set the field widths, 5, 5, five times 4 and three times 3, which makes 39 bits.
// All values stay below 32768 in size, as a lattice filter needs to be stable.
constexpr std::span<const i16> k_tables[LPC_STAGES] = {k1, k2, k3, k4, k5, k6, k7, k8, k9, k10};

constexpr i8 chirp[] = {0,  42, -44, 50,  -78, 18,  37,  20,  2,   -31, -59, 2,  95, 90,
                        5,  15, 38,  -4,  -91, -91, -42, -35, -36, -4,  37,  43, 34, 33,
                        15, -1, -8,  -18, -19, -17, -9,  -10, -6,  0,   3,   2,  1};

// What share of the way that is left each step covers.
constexpr int interpolation_divisors[] = {8, 8, 8, 4, 4, 2, 2, 1};

template <typename T>
T read_entry(std::span<const T> table, const TmsSynthesizer::FieldReader& read) {
    // The size must be a power of two: 32 entries ask for five bits, and a reader that returns no
    // more than that can't index past the end.
    return table[read(std::countr_zero(table.size()))];
}

}  // namespace

void TmsSynthesizer::parse_frame(std::span<const u8> pitch_table, const FieldReader& read) {
    // The new frame starts out as zeros, and the early returns below rely on it: fields that
    // aren't read stay 0.
    old_ = std::exchange(new_, {});
    if (has_stopped()) return;

    new_.energy = read_entry<u16>(energy_table, read);
    if (new_.energy == 0 || is_stopping()) return;

    const bool repeat = read(1);
    new_.pitch = read_entry(pitch_table, read);
    // A repeat frame has its own energy and pitch but takes over the coefficients, so no further
    // bits may be read for it.
    if (repeat) {
        new_.k = old_.k;
        return;
    }
    const int stages = new_.pitch ? LPC_STAGES : unvoiced_stages;
    for (int i = 0; i < stages; ++i) new_.k[i] = read_entry(k_tables[i], read);
}

i16 TmsSynthesizer::next_sample() {
    if (needs_frame()) {
        // The sample count isn't advanced here, so needs_frame() stays true and speech can begin
        // again on the very next sample.
        if (has_stopped()) {
            pitch_count_ = 0;
            return 0;
        }
        begin_frame();
    } else if (sample_count_ % samples_per_step == 0) {
        interpolate(interpolation_divisors[sample_count_ / samples_per_step]);
    }

    // The first 25 samples play the old frame unchanged, and the last 25 play the target itself,
    // as the last divisor is 1.
    const i32 output = lattice_.filter(excitation(), current_.k);
    sample_count_ = (sample_count_ + 1) % samples_per_frame;
    // A glide from a voiced to an unvoiced frame brings the pitch down to 0, which must not reach
    // the modulo.
    pitch_count_ = current_.pitch ? (pitch_count_ + 1) % current_.pitch : 0;
    // Both ends are limited before the narrowing to i16; -512 * 64 is -32768, the lowest value it
    // holds.
    return i16(output > 511 ? 0x7f00 : std::max(output, -512) * 64);
}

// Silence stays silent for a whole frame, and the last frame before a stop only fades.
void TmsSynthesizer::begin_frame() {
    current_ = old_;
    if (current_.energy == 0 || is_stopping()) {
        // Pitch and coefficients stay as they are, so the sound dies away without changing its
        // colour.
        target_ = current_;
        target_.energy = 0;
        return;
    }
    target_ = new_;
    if (current_.pitch != 0) return;
    // A repeat frame may have brought along all ten coefficients of a voiced one, and the target
    // may be voiced too. Noise is shaped by the first four throughout its frame.
    for (int i = unvoiced_stages; i < LPC_STAGES; ++i) current_.k[i] = target_.k[i] = 0;
}

void TmsSynthesizer::interpolate(int divisor) {
    const auto approach = [divisor](auto& value, int target) {
        // Energy from 40 to 114 runs 49, 57, 71, 81, 97, 105, 114. Each division rounds towards
        // zero, and the final divisor of 1 makes up what was lost.
        value += (target - value) / divisor;
    };
    approach(current_.energy, target_.energy);
    if (old_.pitch != 0) approach(current_.pitch, target_.pitch);
    for (int i = 0; i < LPC_STAGES; ++i) approach(current_.k[i], target_.k[i]);
}

void TmsSynthesizer::register_state(const ChipState& save) {
    // The current and target frames are saved as well, since a state may be taken in the middle of
    // a glide.
    const std::pair<const char*, LpcFrame*> frames[] = {
        {"old", &old_}, {"new", &new_}, {"current", &current_}, {"target", &target_}};
    for (const auto& [name, frame] : frames) {
        const ChipState part = save.part(name);
        part(" energy", frame->energy);
        part(" pitch", frame->pitch);
        part(" K", frame->k);
    }
    save("x", lattice_.x);
    save("sample count", sample_count_);
    save("pitch count", pitch_count_);
    save("noise", noise_.state());
}

// The counts serve as indexes.
void TmsSynthesizer::keep_in_range() {
    // The highest count, 199, gives step 7, the last of the divisors.
    sample_count_ = std::clamp(sample_count_, 0, samples_per_frame - 1);
    pitch_count_ = std::clamp(pitch_count_, 0, 0xff);
}

int TmsSynthesizer::excitation() {
    // The old frame decides the kind of sound for all 200 samples, while the strength follows the
    // glide. With energy 114 noise is 28 or -28. A chirp is played once per pitch period, cut
    // short if the period is shorter and followed by zeros if it is longer.
    if (old_.energy == 0) return 0;
    if (old_.pitch == 0) return (bit(noise_.next(), 0) ? 1 : -1) * current_.energy / 4;
    return pitch_count_ < std::ssize(chirp) ? chirp[pitch_count_] * current_.energy / 256 : 0;
}

}  // namespace vesk

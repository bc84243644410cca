/*
 * Plays one voice: each output sample is interpolated between two neighbouring ROM words, sent
 * through four filter stages, scaled by two gains and added to the mix. Position, filter history,
 * envelope and control bits live in the voice and carry over between calls. Moving on comes last
 * for each sample, and there a loop point can send the voice back, turn it round or stop it. A
 * stopped voice adds nothing, but its envelope runs on.
 */
#include "audio/pcm/es5506_voice.h"

namespace vesk {
namespace {

using Voice = ES5506Voice;

enum LoopMode : u32 { NO_LOOP = 0x00, REPEAT = 0x08, REPEAT_ONCE = 0x10, BACK_AND_FORTH = 0x18 };

// eeemmmmm: an exponent and a signed mantissa, whose leading bit is implied unless the exponent is
// 0. A half is added below the mantissa.
constexpr auto compressed_table = [] {
    std::array<i16, 256> table{};
    for (int code = 0; code < 256; ++code) {
        const int exponent = code >> 5;
        const u16 mantissa = u16(code << 11 | 0x400);
        // Code 0xff has the mantissa 0xfc00; halved, with the inverse of its sign on top, it is
        // 0x7e00, or 32256. Code 0x20 gives 0x8200 >> 6, or -504.
        const u16 completed = with_bit<u16>(mantissa >> 1, 15, !bit(mantissa, 15));
        table[code] = i16(exponent == 0 ? i16(mantissa) >> 7 : i16(completed) >> (7 - exponent));
    }
    return table;
}();

// The top four bits of a volume are an exponent, and the next eight a mantissa.
int gain(const Voice::Ramped& volume) {
    // A step of the exponent doubles the gain, and 2048 is unity: 0xc000 gives 0x100 << 11 >> 8 =
    // 2048, 0xffff gives 32704 and 0 gives 0.
    return int((0x100 | bits(volume.value, 4, 8)) << 11 >> (20 - bits(volume.value, 12, 4)));
}

int interpolated_sample(const Voice& voice, SampleRom rom) {
    int from = rom.signed_word(voice.word_address());
    int to = rom.signed_word(voice.word_address() + 1);
    if (voice.control & Voice::COMPRESSED) {
        from = compressed_table[high_byte(from)];
        to = compressed_table[high_byte(to)];
    }
    const int fraction = int(bits(voice.accum, 0, Voice::fraction_bits));
    return from + ((to - from) * fraction >> Voice::fraction_bits);
}

i32 low_pass(i64 output, i64 input, int k) { return i32(output + (input - output) * k / 16384); }

i32 high_pass(i64 output, i64 input, i64 previous_input, int k) {
    return i32(input - previous_input + k * output / 32768 + output / 2);
}

i32 filter_sample(Voice& voice, int sample) {
    using enum Voice::FilterValue;
    auto& o = voice.filter;
    const int k1 = voice.k1.value >> 2;
    const int k2 = voice.k2.value >> 2;
    const bool ends_in_low_pass = voice.control & Voice::STAGE4_IS_LOW_PASS;

    o[O1N1] = low_pass(o[O1N1], sample, k1);
    // Saved before stage 2 overwrites it: a high-pass stage 3 subtracts its input of one sample
    // ago. O3N2 serves stage 4 in the same way.
    o[O2N2] = o[O2N1];
    o[O2N1] = low_pass(o[O2N1], o[O1N1], k1);
    o[O3N2] = o[O3N1];
    if (voice.control & Voice::STAGE3_TAKES_K1) {
        o[O3N1] = low_pass(o[O3N1], o[O2N1], k1);
    } else if (ends_in_low_pass) {
        o[O3N1] = low_pass(o[O3N1], o[O2N1], k2);
    } else {
        o[O3N1] = high_pass(o[O3N1], o[O2N1], o[O2N2], k2);
    }
    o[O4N1] = ends_in_low_pass ? low_pass(o[O4N1], o[O3N1], k2)
                               : high_pass(o[O4N1], o[O3N1], o[O3N2], k2);
    return o[O4N1];
}

void run_envelope(Voice& voice, size_t samples) {
    const int steps = int(std::min<size_t>(samples, voice.envelope_count));
    const auto move = [&](Voice::Ramped& ramped) {
        if (ramped.slow && voice.filter_count % 8 != 0) return;
        // Held at the ends of the range, since a wrap would turn the loudest volume into silence.
        ramped.value = u16(std::clamp(ramped.value + steps * ramped.ramp, 0, 0xffff));
    };
    move(voice.left_vol);
    move(voice.right_vol);
    move(voice.k1);
    move(voice.k2);
    voice.envelope_count -= steps;
    voice.filter_count += steps;
}

void pass_loop_point(Voice& voice, u32 passed, u32 other, u32 accum_mask) {
    // Unsigned wrap lets this serve both directions: going backwards past 200 to 190 it is -10, so
    // a turn lands on 210 and a repeat 10 before the loop end.
    const u32 overshoot = voice.accum - passed;
    voice.control |= Voice::IRQ_PENDING;
    switch (voice.control & Voice::LOOP_MODE) {
    case NO_LOOP: voice.control |= Voice::STOP0; break;
    case REPEAT_ONCE:
        // The loop points are no longer watched after this, so the second pass runs on beyond the
        // end.
        voice.control = (voice.control & ~Voice::LOOP_MODE) | Voice::IGNORE_LOOP_END;
        [[fallthrough]];
    case REPEAT: voice.accum = (other + overshoot) & accum_mask; break;
    case BACK_AND_FORTH:
        voice.accum = (passed - overshoot) & accum_mask;
        voice.control ^= Voice::BACKWARDS;
        break;
    }
}

void advance(Voice& voice, u32 accum_mask) {
    const bool watches_loop = !(voice.control & Voice::IGNORE_LOOP_END);
    if (voice.control & Voice::BACKWARDS) {
        voice.accum = (voice.accum - voice.freq_count) & accum_mask;
        if (voice.accum < voice.loop_start && watches_loop) [[unlikely]]
            pass_loop_point(voice, voice.loop_start, voice.loop_end, accum_mask);
    } else {
        voice.accum = (voice.accum + voice.freq_count) & accum_mask;
        if (voice.accum > voice.loop_end && watches_loop) [[unlikely]]
            pass_loop_point(voice, voice.loop_end, voice.loop_start, accum_mask);
    }
}

}  // namespace

// The work is done on a copy, which the compiler can keep in registers.
[[gnu::flatten]] void ES5506Voice::add_to(StereoMix mix, SampleRom rom, u32 accum_mask) {
    if (loop_start == loop_end) control |= STOP0;

    Voice voice = *this;
    i64 left_gain = gain(left_vol);
    i64 right_gain = gain(right_vol);
    size_t done = 0;
    for (; done < mix.size() && !voice.is_stopped(); ++done) {
        const i32 output = rom.size() ? filter_sample(voice, interpolated_sample(voice, rom)) : 0;
        if (voice.envelope_count != 0) {
            run_envelope(voice, 1);
            left_gain = gain(voice.left_vol);
            right_gain = gain(voice.right_vol);
        }
        mix[done].left = i32(mix[done].left + (output * left_gain >> 11));
        mix[done].right = i32(mix[done].right + (output * right_gain >> 11));
        advance(voice, accum_mask);
    }
    // Does nothing unless the voice stopped early.
    run_envelope(voice, mix.size() - done);
    *this = voice;
}

}  // namespace vesk

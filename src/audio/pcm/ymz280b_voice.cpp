/*
 * Turns a voice's ROM data into 16-bit samples, up to `stop` or round its loop while the key is
 * held. The position and the ADPCM state stay in the voice, so each call goes on where the last
 * one ended, whatever the length of `out`.
 */
#include "audio/pcm/ymz280b_voice.h"

namespace vesk {
namespace {

// By code, in eighths of the step.
constexpr int ymz280b_diff_table[16] = {1,  3,  5,  7,  9,  11,  13,  15,
                                        -1, -3, -5, -7, -9, -11, -13, -15};

// By code without its sign, in 256ths.
constexpr int YMZ280B_STEP_SCALE[8] = {230, 230, 230, 230, 307, 409, 512, 614};

bool jumps_back(const YMZ280BVoice& voice) {
    // Not a test for equality: 16-bit samples move on four nibbles at a time and can step over the
    // loop's end, and the end can be moved while the voice plays.
    return voice.keyon && voice.position >= voice.loop_end;
}

// Every pass of a loop starts from the same state, and so sounds the same.
void follow_adpcm_loop(YMZ280BVoice& voice) {
    // Caught on the first arrival only. A loop that begins at `start` is never caught here, as the
    // position has already moved on, but `restart` has set the same fresh state for it.
    if (voice.position == voice.loop_start && voice.loop_count == 0) {
        voice.loop_signal = voice.signal;
        voice.loop_step = voice.step;
    }
    if (!jumps_back(voice)) return;
    voice.position = voice.loop_start;
    voice.signal = voice.loop_signal;
    voice.step = voice.loop_step;
    ++voice.loop_count;
}

template <bool Looping>
size_t decode_adpcm(YMZ280BVoice& voice, SampleRom data, std::span<i16> out) {
    size_t made = 0;
    for (; made < out.size() && voice.position < voice.stop; ++made) {
        const u8 code = data.nibble_high_first(voice.position++);
        // From a fresh start, code 7 adds 127 * 15 / 8 = 238 and takes the step to 127 * 614 >> 8
        // = 304. Code 0 would take it to 114, which is held at 127.
        voice.signal = clip_sample(voice.signal + voice.step * ymz280b_diff_table[code] / 8);
        voice.step = std::clamp(voice.step * YMZ280B_STEP_SCALE[code & 7] >> 8,
                                YMZ280BVoice::smallest_step, YMZ280BVoice::largest_step);
        out[made] = i16(voice.signal);
        if constexpr (Looping) follow_adpcm_loop(voice);
    }
    return out.size() - made;
}

template <int Bytes>
size_t decode_pcm(YMZ280BVoice& voice, SampleRom data, std::span<i16> out) {
    size_t made = 0;
    for (; made < out.size() && voice.position < voice.stop; ++made) {
        // A byte becomes the upper half of the sample: 0x40 gives 0x4000, and 0x80 gives -32768.
        out[made] = i16(data.little_endian(voice.position / 2, Bytes) << (16 - 8 * Bytes));
        voice.position += 2 * Bytes;
        if (voice.looping && jumps_back(voice)) voice.position = voice.loop_start;
    }
    return out.size() - made;
}

}  // namespace

void YMZ280BVoice::restart() {
    playing = true;
    position = start;
    signal = loop_signal = 0;
    step = loop_step = smallest_step;
    loop_count = 0;
}

size_t YMZ280B_decode_adpcm(YMZ280BVoice& voice, SampleRom data, std::span<i16> out) {
    return voice.looping ? decode_adpcm<true>(voice, data, out)
                         : decode_adpcm<false>(voice, data, out);
}

size_t YMZ280B_decode(YMZ280BVoice& voice, SampleRom data, std::span<i16> out) {
    switch (voice.mode) {
    case YMZ280BVoice::Mode::adpcm: return YMZ280B_decode_adpcm(voice, data, out);
    case YMZ280BVoice::Mode::pcm8: return decode_pcm<1>(voice, data, out);
    case YMZ280BVoice::Mode::pcm16: return decode_pcm<2>(voice, data, out);
    // The position does not move, so a silent voice never comes to its end.
    default: std::ranges::fill(out, 0); return 0;
    }
}

}  // namespace vesk

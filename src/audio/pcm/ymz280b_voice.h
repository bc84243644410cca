// One voice of the YMZ280B, and the decoding of its samples.
#pragma once

#include "audio/rate_converter.h"
#include "audio/sample_rom.h"

namespace vesk {

struct YMZ280BVoice {
    enum class Mode : u8 { silent, adpcm, pcm8, pcm16 };

    static constexpr i32 smallest_step = 0x7f;
    static constexpr i32 largest_step = 0x6000;

    bool playing = false;
    bool keyon = false;
    bool looping = false;  // while the key is held
    Mode mode = Mode::silent;
    u16 fnum = 0;
    u8 level = 0;
    u8 pan = 0;

    // In nibbles. The codes at `loop_end` and at `stop` are not played.
    u32 start = 0;
    u32 stop = 0;
    u32 loop_start = 0;
    u32 loop_end = 0;
    u32 position = 0;

    // The ADPCM decoder, now and as it first came to the start of the loop.
    i32 signal = 0;
    i32 step = smallest_step;
    i32 loop_signal = 0;
    i32 loop_step = smallest_step;
    u32 loop_count = 0;

    i32 output_left = 0;  // in 256ths
    i32 output_right = 0;
    RateConverter<> converter;

    void restart();
    bool is_at_end() const { return mode != Mode::silent && position >= stop; }
};

// These give how many samples at the end of `out` were not made, because the voice came to `stop`.
size_t YMZ280B_decode_adpcm(YMZ280BVoice& voice, SampleRom data, std::span<i16> out);
size_t YMZ280B_decode(YMZ280BVoice& voice, SampleRom data, std::span<i16> out);  // in any mode

}  // namespace vesk

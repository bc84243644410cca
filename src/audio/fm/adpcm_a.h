// The ADPCM-A unit: the YM2610's six sample channels, which play at one fixed rate. The YM2608 has
// the same six as its rhythm section.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "audio/sample_math.h"
#include "audio/sample_rom.h"

namespace vesk {

class AdpcmAUnit {
public:
    // The memory holds four-bit codes or, with `pcm16`, ready 16-bit samples.
    void connect(SampleRom rom, bool pcm16) {
        rom_ = rom;
        pcm16_ = pcm16;
    }

    // The host's samples for each output sample. The unit plays one for every three.
    void set_clock_scale(double scale) { pitch_step_ = u32(float(scale) * 65536.0 / 3); }

    void reset();
    void write(u32 reg, u8 data);
    u8 last_key_command() const { return registers_[0]; }
    bool playing() const {
        return std::ranges::any_of(channels_, [](const AdpcmAChannel& one) { return one.playing; });
    }

    // Adds one output sample to `sum`. Gives a bit for each channel that has reached its end.
    u8 next(StereoSample& sum);

    void register_state(std::string_view module, int instance);
    void after_load();

private:
    struct AdpcmAChannel {
        bool playing = false;
        u32 address = 0;  // in nibbles, or in 16-bit samples
        u16 fraction = 0;
        i32 accumulator = 0;
        i32 step = 0;
        i32 output = 0;  // held until the next code
    };

    u32 start_address(int n) const {
        return make_word(registers_[0x18 + n], registers_[0x10 + n]) << 8;
    }
    u32 end_address(int n) const {
        return make_word(registers_[0x28 + n], registers_[0x20 + n]) << 8 | 0xff;
    }
    void key_on(int n);
    void apply_level(int n);
    bool decode(int n, u32 count);

    SampleRom rom_;
    bool pcm16_ = false;
    u32 pitch_step_ = 0;
    std::array<u8, 0x30> registers_{};
    std::array<AdpcmAChannel, 6> channels_;
};

}  // namespace vesk

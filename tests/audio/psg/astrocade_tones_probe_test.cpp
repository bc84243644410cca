// The Astrocade's three tones, each at its own frequency and volume register: a tone's divider is
// master x tone / F (each register stored plus one, F the clocks to a sample), and half its wave
// lasts divider + 1 samples; high or low by its volume x 256.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/psg/astrocade.h"
#include "support/sound_machine.h"

namespace vesk {
namespace {

// 100 clocks to a sample at 44,100 samples a second.
constexpr AstrocadeInterface one_chip{.num = 1, .baseclock = 4410000, .volume = {100}};

struct ToneCase {
    std::string name;
    std::vector<std::pair<u32, u8>> writes;
    int divider;
    int volume;
};

const ToneCase tone_cases[] = {
    {"tone A (register 1) at volume A (register 6, bits 0-3)",
     {{0, 99}, {1, 9}, {6, 0x0f}},
     100 * 10 / 100,
     15},
    {"tone B (register 2) at volume B (register 6, bits 4-7)",
     {{0, 99}, {2, 19}, {6, 0x70}},
     100 * 20 / 100,
     7},
    {"tone C (register 3) at volume C (register 5, bits 0-3)",
     {{0, 99}, {3, 29}, {5, 0x03}},
     100 * 30 / 100,
     3},
    {"tone A at 0xff, the largest, under a master of 0xfe",
     {{0, 0xfe}, {1, 0xff}, {6, 0x0f}},
     255 * 256 / 100,
     15},
};

TEST(AstrocadeTonesProbe, EachToneAtItsRegisters) {
    for (const ToneCase& row : tone_cases) {
        SCOPED_TRACE(row.name);
        SoundMachine machine(one_chip);
        machine.start();
        for (const auto& [reg, data] : row.writes) astrocade_chip0_w(reg, data);
        machine.skip_frames(2);
        const Waveform tone = machine.record(0.5).left;
        const double pitch = 44100.0 / (2 * (row.divider + 1));
        EXPECT_NEAR(tone.pitch(), pitch, pitch / 100);
        EXPECT_EQ(tone.swing(), 2 * row.volume * 256);
    }
}

}  // namespace
}  // namespace vesk

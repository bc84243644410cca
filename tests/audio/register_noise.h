// The test that every sound chip has to pass: noise written to all of its registers, with sound on
// and off and across loads of damaged states, does no harm, makes some sound, and makes the same
// sound the next time; and, where the chip saves its state, the same sound after a load. A chip
// joins with a row in its own test file:
//
//     INSTANTIATE_TEST_SUITE_P(DAC, RegisterNoise, testing::Values(NoiseRow{
//         .describe = [](SoundMachine& machine) { machine.add_sound(interface); },
//         .poke = [](Noise& noise) { DAC_level_w(0, u8(noise.next())); },
//     }));
#pragma once

#include <gtest/gtest.h>

#include "base/noise.h"
#include "support/sound_machine.h"

namespace vesk {

struct NoiseRow {
    // Adds the chip and its regions. The test fills every region with noise.
    void (*describe)(SoundMachine& machine) = nullptr;

    // A few accesses at random. Over thousands of calls they should reach everything the chip has.
    void (*poke)(Noise& noise) = nullptr;

    // False for a chip that noise alone cannot be expected to make heard.
    bool audible = true;

    // True for a chip that a saved state brings back whole: a loaded machine plays on exactly as
    // the saved one did, whether it is the same machine told other things meanwhile or a fresh one.
    bool saves_state = false;
};

class RegisterNoise : public testing::TestWithParam<NoiseRow> {};

}  // namespace vesk

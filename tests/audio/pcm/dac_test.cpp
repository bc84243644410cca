/*
 * Checks that a DAC holds the level last written to it, for 8-bit and 16-bit data, signed and
 * unsigned, and that the moment of a write decides when the level changes. The writes go through
 * the handlers a board would use, and the recorded output is measured. Random writes close the
 * file.
 */
#include "audio/pcm/dac.h"

#include "audio/register_noise.h"

namespace vesk {
namespace {

constexpr DACInterface two_dacs{.num = 2, .mixing_level = {100, 50}};

TEST(DAC, HoldsTheLevelOfEveryKindOfData) {
    // An 8-bit value is spread over 16 bits by 257: 0x80 becomes 32896, which is halved to 16448
    // as unsigned data, or less 32768 is 128 as signed. DAC 1 is mixed at 50, hence 128 / 2.
    const std::pair<void (*)(), int> cases[] = {
        {[] { DAC_data_0_w(0, 0xff); }, 32767},
        {[] { DAC_data_0_w(0, 0x80); }, 16448},
        {[] { DAC_signed_data_0_w(0, 0x00); }, -32768},
        {[] { DAC_signed_data_0_w(0, 0x7f); }, -129},
        {[] { DAC_signed_data_1_w(0, 0x80); }, 128 / 2},
        {[] { DAC_data_16bit_w(0, 0xffff); }, 32767},
        {[] { DAC_signed_data_16bit_w(0, 0x8001); }, 1},
        {[] { DAC_level_w(2, 0xff); }, 0},
        // The handlers take the data whatever the offset; the 16-bit forms at their ends; DAC
        // numbers either side of the board's reach no DAC.
        {[] { DAC_data_0_w(0xffff, 0xff); }, 32767},
        {[] { DAC_signed_data_0_w(0x1234, 0xff); }, 32767},
        {[] {
             DAC_data_0_w(0, 0xff);
             DAC_data_0_w(0x8000, 0x00);
         },
         0},
        {[] { DAC_data_16bit_w(0, 0x0001); }, 0},
        {[] { DAC_data_16bit_w(0, 0xfffe); }, 32767},
        {[] { DAC_signed_data_16bit_w(0, 0x0000); }, -32768},
        {[] { DAC_signed_data_16bit_w(0, 0xffff); }, 32767},
        {[] {
             DAC_signed_data_16bit_w(0, 0xffff);
             DAC_signed_data_16bit_w(0, 0x8000);
         },
         0},
        {[] {
             DAC_level_w(-1, 0xff);
             DAC_level_w(MAX_DAC, 0xff);
             DAC_signed_data_16bit_w(1000, 0xffff);
         },
         0},
    };
    for (const auto& [write, level] : cases) {
        // A new machine for each case, so that no level is left over from the one before.
        SoundMachine machine(two_dacs);
        machine.start();
        write();
        EXPECT_EQ(machine.record_frames(2).left.mean(), level);
    }
}

TEST(DAC, TakesItsTimingFromTheWrites) {
    SoundMachine machine(two_dacs);
    machine.start();
    for (int edge = 0; edge < 200; ++edge) {
        // Two writes make one cycle, 2 * 0.5 ms = 1 ms, so the pitch is 1000 Hz.
        DAC_data_0_w(0, edge % 2 ? 0 : 0xff);
        machine.run_for(0.0005);
    }
    EXPECT_NEAR(machine.record_frames(1).left.pitch(), 1000, 2);
}

constexpr NoiseRow noise_row{
    .describe = [](SoundMachine& machine) { machine.add_sound(two_dacs); },
    .poke =
        [](Noise& noise) {
            const int dac = int(noise.below(MAX_DAC));
            DAC_signed_level_w(dac, u8(noise.next()));
        },
    .saves_state = true,
};
INSTANTIATE_TEST_SUITE_P(DAC, RegisterNoise, testing::Values(noise_row));

}  // namespace
}  // namespace vesk

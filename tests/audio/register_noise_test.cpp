#include "audio/register_noise.h"

#include "core/state_image.h"

namespace vesk {
namespace {

// The header stays whole, so that the state is accepted.
void load_damaged_state(Noise& noise) {
    constexpr size_t header_size = 24;
    std::vector<u8> image = state_image_save();
    noise.fill(std::span(image).subspan(header_size));
    EXPECT_TRUE(state_image_load(image));
}

void start_on_noisy_regions(const NoiseRow& row, SoundMachine& machine, Noise& noise) {
    row.describe(machine);
    for (const MemoryRegion& region : Machine->regions) noise.fill({region.base, region.length});
    machine.start();
}

Recording play_noise(const NoiseRow& row, int sample_rate) {
    constexpr int bursts = 400;
    constexpr int pokes_in_a_burst = 10;
    Noise noise(1);
    SoundMachine machine(sample_rate);
    start_on_noisy_regions(row, machine, noise);

    for (int burst = 0; burst < bursts; ++burst) {
        for (int i = 0; i < pokes_in_a_burst; ++i) row.poke(noise);
        if (burst == bursts / 2) sound_system_reset();
        if (burst > bursts / 2 && burst % 50 == 0) load_damaged_state(noise);
        machine.run_for(noise.below(2000) * 1e-6);
    }
    return machine.record_frames(2);
}

TEST_P(RegisterNoise, SoundsTheSameEveryTime) {
    const Recording first = play_noise(GetParam(), 44100);
    const Recording second = play_noise(GetParam(), 44100);
    EXPECT_TRUE(first.left.swing() > 0 || first.right.swing() > 0 || !GetParam().audible);
    EXPECT_TRUE(first.left.samples == second.left.samples);
    EXPECT_TRUE(first.right.samples == second.right.samples);
}

TEST_P(RegisterNoise, IsHarmlessAtTheLowestRateAndWithSoundOff) {
    EXPECT_FALSE(play_noise(GetParam(), 5000).left.samples.empty());
    EXPECT_TRUE(play_noise(GetParam(), SoundMachine::sound_off).left.samples.empty());
}

// The state is saved and loaded at the end of a frame. The frame after it is not compared: its
// first sample can be one that the stream made before the load.
TEST_P(RegisterNoise, PlaysOnTheSameFromALoadedState) {
    const NoiseRow& row = GetParam();
    if (!row.saves_its_sound) GTEST_SKIP() << "the chip saves nothing";
    std::vector<u8> image;
    Recording after_saving;
    {
        Noise noise(1);
        SoundMachine machine;
        start_on_noisy_regions(row, machine, noise);
        for (int poke = 0; poke < 2000; ++poke) {
            row.poke(noise);
            machine.run_for(noise.below(200) * 1e-6);
        }
        machine.skip_frames(1);
        image = state_image_save();
        machine.skip_frames(1);
        after_saving = machine.record_frames(2);
    }
    Noise noise(1);
    SoundMachine machine;
    start_on_noisy_regions(row, machine, noise);
    machine.skip_frames(1);
    ASSERT_TRUE(state_image_load(image));
    machine.skip_frames(1);
    const Recording after_loading = machine.record_frames(2);
    EXPECT_TRUE(!after_saving.left.is_silent() || !after_saving.right.is_silent() || !row.audible);
    EXPECT_TRUE(after_saving.left.samples == after_loading.left.samples);
    EXPECT_TRUE(after_saving.right.samples == after_loading.right.samples);
}

}  // namespace
}  // namespace vesk

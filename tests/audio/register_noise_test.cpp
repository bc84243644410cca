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

// Noise on the registers, with a reset and loads of damaged states in between; then `finish`.
template <typename Finish>
auto play_noise(const NoiseRow& row, int sample_rate, Finish finish) {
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
    return finish(machine);
}

Recording play_noise(const NoiseRow& row, int sample_rate) {
    return play_noise(row, sample_rate,
                      [](SoundMachine& machine) { return machine.record_frames(2); });
}

TEST_P(RegisterNoise, SoundsTheSameEveryTime) {
    const Recording first = play_noise(GetParam(), 44100);
    const Recording second = play_noise(GetParam(), 44100);
    EXPECT_TRUE(first.left.swing() > 0 || first.right.swing() > 0 || !GetParam().audible);
    EXPECT_TRUE(first.left.samples == second.left.samples);
    EXPECT_TRUE(first.right.samples == second.right.samples);
}

// A state saved at the end of a frame, and loaded at the end of another after the chip has been
// told other things, plays on as it did the first time under the same accesses, from its first
// sample. Times are whole fractions of a power of two, so that an access lands on the same sample
// at any hour. Loaded at once, the state saves as it was: a time kept against the present comes
// back exact only at the moment it was saved.
TEST_P(RegisterNoise, PlaysOnAlikeFromALoadedState) {
    if (!GetParam().saves_state) GTEST_SKIP() << "keeps nothing in a saved state";
    Noise noise(2);
    SoundMachine machine(48000);
    machine.md.frame_rate = 64;
    GetParam().describe(machine);
    for (const MemoryRegion& region : Machine->regions) noise.fill({region.base, region.length});
    machine.start();
    const auto stir = [&](Noise& source) {
        for (int burst = 0; burst < 200; ++burst) {
            for (int i = 0; i < 10; ++i) GetParam().poke(source);
            machine.run_for(source.below(128) * 0x1p-16);
        }
    };
    const auto play_on = [&] {
        Noise same(3);
        stir(same);
        return machine.record_frames(1);
    };

    stir(noise);
    machine.skip_frames(1);
    const std::vector<u8> state = state_image_save();
    ASSERT_TRUE(state_image_load(state));
    EXPECT_TRUE(state_image_save() == state) << "a loaded state saves differently";
    const Recording first = play_on();
    stir(noise);
    machine.skip_frames(1);
    ASSERT_TRUE(state_image_load(state));
    const Recording again = play_on();
    EXPECT_TRUE(first.left.samples == again.left.samples);
    EXPECT_TRUE(first.right.samples == again.right.samples);
}

// What the machine's generator hands a board's program next does not follow how many samples the
// chip renders, which the output rate that the user chose sets.
TEST_P(RegisterNoise, LeavesTheMachinesNoiseAloneWhateverTheOutputRate) {
    const auto heard_and_next_noise = [](int sample_rate) {
        return play_noise(GetParam(), sample_rate, [](SoundMachine& machine) {
            const Recording last = machine.record_frames(2);
            return std::pair(last.left.swing() + last.right.swing(), machine_noise.next());
        });
    };
    const auto [heard_at_44100, at_44100] = heard_and_next_noise(44100);
    const auto [heard_at_48000, at_48000] = heard_and_next_noise(48000);
    EXPECT_TRUE(heard_at_44100 > 0 || heard_at_48000 > 0 || !GetParam().audible);
    EXPECT_EQ(at_44100, at_48000);
}

TEST_P(RegisterNoise, IsHarmlessAtTheLowestRateAndWithSoundOff) {
    EXPECT_FALSE(play_noise(GetParam(), 5000).left.samples.empty());
    EXPECT_TRUE(play_noise(GetParam(), SoundMachine::sound_off).left.samples.empty());
}

// The state is saved and loaded at the end of a frame; what is played after it is the same from the
// first sample on.
TEST_P(RegisterNoise, PlaysOnTheSameFromALoadedState) {
    const NoiseRow& row = GetParam();
    if (!row.saves_state) GTEST_SKIP() << "keeps nothing in a saved state";
    std::vector<u8> image;
    bool was_playing = false;
    const Recording after_saving = play_noise(row, 48000, [&](SoundMachine& machine) {
        const Recording before = machine.record_frames(1);
        was_playing = !before.left.is_silent() || !before.right.is_silent();
        image = state_image_save();
        return machine.record_frames(3);
    });
    EXPECT_TRUE(was_playing || !row.audible);

    Noise noise(1);
    SoundMachine machine(48000);
    start_on_noisy_regions(row, machine, noise);
    machine.skip_frames(1);
    ASSERT_TRUE(state_image_load(image));
    const Recording after_loading = machine.record_frames(3);
    EXPECT_TRUE(after_saving.left.samples == after_loading.left.samples);
    EXPECT_TRUE(after_saving.right.samples == after_loading.right.samples);
}

}  // namespace
}  // namespace vesk

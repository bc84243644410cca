/*
 * Plays short register programs on one N2A03 sound chip and checks the recorded left channel
 * against pitches, levels and silences worked out from the clock. The fixture fills memory, starts
 * the machine and enables four channels before a test writes its notes through send; the interrupt
 * test builds its own two-CPU machine. The noise row gives random register writes to a shared
 * suite.
 */
#include "audio/psg/nes_apu.h"

#include "audio/register_noise.h"
#include "core/cpu_interface.h"

namespace vesk {
namespace {

constexpr NESInterface one_chip{.num = 1, .region = {REGION_TYPE_CPU1}, .volume = {100}};
constexpr double cpu_clock = 1789772.727;

void send(u32 offset, std::initializer_list<u8> registers) {
    for (const u8 data : registers) NESAPU_0_w(offset++, data);
}

struct NESAPU : testing::Test {
    NESAPU() {
        // 0xc040 is 0xc000 + 64 x 1, the address FollowsTheDeltasOfASample plays from.
        std::ranges::fill(machine.add_region(REGION_TYPE_CPU1, 0x10000).subspan(0xc040, 8), 0xff);
        machine.start();
        send(0x15, {0x0f});
    }

    SoundMachine machine{one_chip};
};

TEST_F(NESAPU, PlaysASquareForItsLength) {
    send(0x04, {0x5a, 0x00, 0xff, 4 << 3});  // a quarter low, volume 10, 19 frames
    const Waveform note = machine.record_frames(25).left;
    const Waveform held = note.between(0, 18.9 / 60);
    EXPECT_NEAR(held.pitch(), cpu_clock / 16 / 256, 1);
    EXPECT_EQ(held.swing(), 20 * 256);
    EXPECT_NEAR(held.mean(), 5 * 256, 30);
    EXPECT_TRUE(note.between(19.1 / 60, 1).is_silent());
    // A read gives back the byte last written, so the finished note does not clear its bit.
    EXPECT_EQ(NESAPU_0_r(0x15), 0x0f);
}

TEST_F(NESAPU, FadesByItsEnvelope) {
    send(0x00, {0x83, 0x00, 0x7f, 1 << 3});  // a step in each frame
    const Waveform note = machine.record_frames(20).left;
    // The envelope starts from 15 and has taken five steps by now: 15 - 5 = 10.
    EXPECT_EQ(note.between(4.1 / 60, 4.9 / 60).highest(), 10 * 256);
    EXPECT_TRUE(note.between(15.0 / 60, 1).is_silent());
}

TEST_F(NESAPU, StaysSilentOnceASweepHasRunOutOfRange) {
    // Sweep shift 1 adds half the period at each step: 16 becomes 24, so P + 1 goes from 17 to 25
    // and the pitch drops by a factor of about 1.47.
    send(0x00, {0xbf, 0x81, 0x10, 0x00});
    const Waveform sweep = machine.record(1).left;
    EXPECT_GT(sweep.between(0, 0.008).pitch(), 1.4 * sweep.between(0.009, 0.016).pitch());
    EXPECT_TRUE(sweep.between(0.1, 1).is_silent());
}

TEST_F(NESAPU, CutsTheTriangleByItsLinearCounter) {
    // The linear counter loses one each quarter frame, so 40 ends the note after 10 frames.
    send(0x08, {40, 0x00, 0x7f, 1 << 3});
    const Waveform note = machine.record_frames(12).left;
    EXPECT_NEAR(note.between(0, 9.9 / 60).pitch(), cpu_clock / 32 / 128, 1);
    EXPECT_EQ(note.swing(), 32 * 256);
    EXPECT_TRUE(note.between(10.1 / 60, 1).is_silent());
}

TEST_F(NESAPU, RepeatsShortNoise) {
    // Mode bit 7 makes the noise repeat every 93 steps of 202 clocks, about 95 Hz, which gathers
    // its energy at multiples of that rate.
    const double repeat_rate = cpu_clock / 202 / 93;
    const auto harmonics = [&](u8 mode) {
        send(0x0c, {0x3f, 0x00, mode, 0x00});
        const Waveform noise = machine.record(1).left;
        double sum = 0;
        for (int n = 1; n <= 10; ++n) sum += noise.amplitude_at(n * repeat_rate);
        return sum;
    };
    const double long_noise = harmonics(0x08);
    EXPECT_GT(harmonics(0x88), 3 * long_noise);
}

TEST_F(NESAPU, FollowsTheDeltasOfASample) {
    send(0x10, {0x00, 0x20, 0x01, 0x01});
    send(0x15, {0x10});
    const Waveform sample = machine.record(0.1).left;
    // From -32: seven bits of the empty shift register, 64 up, and 65 down.
    EXPECT_EQ(sample.highest(), 12 * 256);
    // -32 - 7 + 64 = 25 is heard as 12; 25 - 65 = -40 as -20.
    EXPECT_EQ(sample.samples.back(), -20 * 256);
}

TEST(NESAPUInterrupt, ReachesItsOwnCpuOnceAtASamplesEnd) {
    static constexpr MapRow<u8> ram[] = {{0x0000, 0xffff, HANDLER_RAM, HANDLER_RAM}};
    constexpr u8 program[] = {0x58, 0x4c, 0x01, 0x00, 0xe6, 0x80, 0x40};  // CLI; JMP *; INC; RTI
    SoundMachine machine(one_chip);
    machine.add_cpu(CPU_N2A03).memory(ram);
    machine.add_cpu(CPU_Z80).memory(ram);
    const std::span<u8> memory = machine.add_region(REGION_TYPE_CPU1, 0x10000);
    std::ranges::copy(program, memory.begin());
    // With 0xffff at 0 the interrupt vector points at the INC, so byte 0x80 counts the interrupts.
    memory[0xfffe] = 4;
    machine.add_region(REGION_TYPE_CPU2, 0x10000);
    machine.start();

    send(0x10, {0x8f, 0x00, 0xff, 0x08});  // runs past the end of memory
    send(0x15, {0x10});
    machine.skip_frames(10);
    EXPECT_EQ(region_base(REGION_TYPE_CPU1)[0x80], 1);
    EXPECT_EQ(region_base(REGION_TYPE_CPU2)[0x1fd], 0);
}

constexpr NoiseRow noise_row{
    .describe =
        [](SoundMachine& machine) {
            machine.add_sound(one_chip);
            machine.add_region(REGION_TYPE_CPU1, 0xe000);
        },
    .poke =
        [](Noise& noise) {
            const u32 offset = noise.below(0x20);
            NESAPU_0_w(offset, NESAPU_0_r(offset) ^ u8(noise.next()));
            // With num at 1 this addresses a second chip that the machine does not have.
            NESAPU_1_w(offset, 0xff);
        },
    .saves_state = true,
};
INSTANTIATE_TEST_SUITE_P(Nintendo, RegisterNoise, testing::Values(noise_row));

}  // namespace
}  // namespace vesk

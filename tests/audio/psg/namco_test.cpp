#include "audio/psg/namco.h"

#include "audio/register_noise.h"
#include "core/save_state.h"
#include "support/log_capture.h"

namespace vesk {
namespace {

using Writes = std::initializer_list<std::pair<u32, u8>>;

std::array<u8, 64> registers;
std::array<u8, 256> wave_memory;

// Only waveform 5 is not silent: a square wave from -8 to 7.
void add_namco(SoundMachine& machine, const NamcoInterface& interface) {
    registers.fill(0);
    wave_memory.fill(0x88);
    std::fill_n(&wave_memory[5 * 16], 8, 0xff);
    std::fill_n(&wave_memory[5 * 16 + 8], 8, 0x00);
    namco_sound_registers = registers.data();
    namco_wave_memory = wave_memory.data();

    const std::span<u8> prom = machine.add_region(REGION_TYPE_SOUND1, 256);
    std::ranges::fill(prom, 0xa8);
    std::fill_n(&prom[5 * 32], 16, 0xaf);
    std::fill_n(&prom[5 * 32 + 16], 16, 0xa0);
    machine.add_sound(interface);
    machine.make_stereo();
}

void write(WriteFunction<u8> handler, Writes writes) {
    for (const auto& [offset, data] : writes) handler(offset, data);
}

TEST(Namco, PlaysTheSameVoiceThroughEveryLayout) {
    struct Layout {
        NamcoInterface interface;
        WriteFunction<u8> handler;
        Writes writes;  // frequency 0x4230, volume 10 and, in stereo, 5 on the right
    };
    const Layout layouts[] = {
        {{44100, 3, 100, REGION_TYPE_SOUND1},
         namco_nibble_sound_w,
         {{0x0f, 5}, {0x1b, 0xf3}, {0x1c, 2}, {0x1d, 4}, {0x1f, 10}}},
        {{44100, 8, 100, REGION_TYPE_SOUND1},
         namco_8byte_sound_w,
         {{0x3b, 10}, {0x3c, 0x30}, {0x3d, 0x42}, {0x3e, 0x50}}},
        {{44100, 6, 100, REGION_TYPE_SOUND1, true},
         namco_polepos_sound_w,
         {{28, 0x30}, {29, 0x42}, {30, 0x80}, {31, 0x21}, {0x3f, 0x45}}},
        {{44100, 8, 100, NAMCO_WAVE_RAM, true},
         namcos1_sound_w,
         {{8, 10}, {9, 0x50}, {10, 0x42}, {11, 0x30}, {12, 5}}},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(&layout - layouts);
        SoundMachine machine;
        add_namco(machine, layout.interface);
        machine.start();
        write(layout.handler, layout.writes);

        const Recording played = machine.record(0.2);
        const int voices = layout.interface.voices;
        EXPECT_NEAR(played.left.pitch(), 44100.0 * 0x4230 / 0x100000, 1);
        EXPECT_EQ(played.left.highest(), 7 * 10 * 256 / voices);
        EXPECT_EQ(played.right.lowest(), -8 * (layout.interface.stereo ? 5 : 10) * 256 / voices);
        EXPECT_EQ(played.right.pitch(), played.left.pitch());
    }
}

TEST(Namco, ResumesWhereItWasDisabled) {
    const auto second_frame_heard = [](int frames_disabled) {
        SoundMachine machine;
        add_namco(machine, {44100, 8, 100, REGION_TYPE_SOUND1});
        machine.start();
        write(namco_8byte_sound_w, {{3, 10}, {5, 0x42}, {6, 0x50}});
        machine.skip_frames(1);
        namco_sound_enable_by_address_w(0, 1);
        EXPECT_TRUE(machine.record_frames(frames_disabled).left.between(0.001, 1).is_silent());
        namco_sound_enable_w(0, 1);
        return machine.record_frames(1).left.between(0.001, 1).samples;
    };
    EXPECT_EQ(second_frame_heard(0), second_frame_heard(3));
}

TEST(Namco, TakesAVoicesNoiseSwitchFromTheVoiceBefore) {
    SoundMachine machine;
    add_namco(machine, {44100, 8, 100, NAMCO_WAVE_RAM});
    machine.start();
    write(namcos1_sound_w, {{0, 15}, {3, 0x40}, {7 * 8 + 4, 0x80}});
    EXPECT_EQ(machine.record(0.1).left.swing(), 2 * 7 * 7 * 32);

    LogCapture log;
    namcos1_sound_w(64, 0);
    EXPECT_EQ(log.text(), "NAMCOS1 sound: Attempting to write past the 64 registers segment\n");
    EXPECT_EQ(namco_sound_r(3), 0x40);
}

TEST(Namco, PlaysTheDividerToneFromTheHighNibbleOn) {
    SoundMachine machine;
    add_namco(machine, {44100, 1, 100, NAMCO_WAVE_RAM});
    machine.start();
    namco_wavedata_w(0, 0x88);
    namco_wavedata_w(1, 0xa9);
    write(namco_divider_tone_w, {{0, 200}, {1, 100}});  // one step to a sample
    const Waveform played = machine.record(0.1).left;
    EXPECT_EQ(played.samples[1], 2 * 8 * 256);
    EXPECT_EQ(played.samples[2], 1 * 8 * 256);
    EXPECT_NEAR(played.pitch(), 44100.0 / 32, 1);

    namco_divider_tone_w(1, 0xff);
    EXPECT_TRUE(machine.record(0.05).left.between(0.001, 1).is_silent());
}

void poke(Noise& noise) {
    constexpr WriteFunction<u8> handlers[] = {namco_nibble_sound_w,  namco_8byte_sound_w,
                                              namco_polepos_sound_w, namcos1_sound_w,
                                              namco_divider_tone_w,  namco_wavedata_w};
    const u32 value = noise.next();
    handlers[noise.below(std::size(handlers))]((value >> 8) % 80, u8(value));
}

constexpr NoiseRow noise_rows[] = {
    {[](SoundMachine& machine) {
         add_namco(machine, {96000, 3, 100, REGION_TYPE_SOUND1});
     },
     poke},
    {[](SoundMachine& machine) {
         add_namco(machine, {12000, 8, 50, NAMCO_WAVE_RAM, true});
     },
     poke},
};
INSTANTIATE_TEST_SUITE_P(Namco, RegisterNoise, testing::ValuesIn(noise_rows));

// The registers and the waveforms are the board's memory, which the board saves; here the test
// saves them as a board would.
constexpr NoiseRow saved_voice_row{
    .describe =
        [](SoundMachine& machine) {
            add_namco(machine, {24000, 8, 100, NAMCO_WAVE_RAM});
            state_save_add("board", 0, "sound registers", registers);
            state_save_add("board", 0, "wave memory", wave_memory);
        },
    .poke =
        [](Noise& noise) {
            const u32 value = noise.next();
            namcos1_sound_w((value >> 8) % 64, u8(value));
        },
    .saves_state = true,
};
INSTANTIATE_TEST_SUITE_P(NamcoVoices, RegisterNoise, testing::Values(saved_voice_row));

}  // namespace
}  // namespace vesk

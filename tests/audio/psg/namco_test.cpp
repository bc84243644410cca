#include "audio/psg/namco.h"

#include <vector>

#include "audio/register_noise.h"
#include "base/bits.h"
#include "core/save_state.h"
#include "core/state_image.h"
#include "support/log_capture.h"
#include "support/state_entries.h"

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

// Every voice of each layout at its own registers: waveform 5, a frequency of the voice's own and
// volume 10 (5 on the right in stereo), heard at rate x frequency / 2^20 Hz, the loudest sample
// 7 x 10 x 256 / voices.
using VoiceWrites = std::vector<std::pair<u32, u8>>;

u32 frequency_of(int voice) { return 0x2000 + 0x400 * u32(voice); }

VoiceWrites nibble_writes(int v) {
    const u32 f = frequency_of(v);
    VoiceWrites writes = {{0x05 + 5 * v, 5}, {0x15 + 5 * v, 10}};
    if (v == 0) writes.push_back({0x10, u8(f & 0x0f)});
    for (int nibble = 1; nibble < 5; ++nibble)
        writes.push_back({u32(0x10 + nibble + 5 * v), u8(f >> (4 * nibble) & 0x0f)});
    return writes;
}

VoiceWrites eight_byte_writes(int v) {
    const u32 f = frequency_of(v);
    const u32 at = 8 * u32(v);
    return {{at + 3, 10}, {at + 4, u8(f)}, {at + 5, u8(f >> 8)}, {at + 6, u8(5 << 4 | f >> 16)}};
}

// The left volume from the high nibbles of bytes 10 and 11, the right from their low nibbles and
// the high nibble of byte 0x2b, whose low bits are the waveform.
VoiceWrites pole_position_writes(int v) {
    const u32 f = frequency_of(v);
    const u32 at = 4 * u32(v);
    return {
        {8 + at, u8(f)}, {9 + at, u8(f >> 8)}, {10 + at, 0xa1}, {11 + at, 0x04}, {0x2b + at, 0x05}};
}

VoiceWrites system_1_writes(int v) {
    const u32 f = frequency_of(v);
    const u32 at = 8 * u32(v);
    return {{at, 10},
            {at + 1, u8(5 << 4 | f >> 16)},
            {at + 2, u8(f >> 8)},
            {at + 3, u8(f)},
            {at + 4, 5}};
}

struct VoiceLayout {
    const char* name;
    NamcoInterface interface;
    WriteFunction<u8> handler;
    VoiceWrites (*writes)(int voice);
};

const VoiceLayout voice_layouts[] = {
    {"nibbles", {44100, 3, 100, REGION_TYPE_SOUND1}, namco_nibble_sound_w, nibble_writes},
    {"eight bytes", {44100, 8, 100, REGION_TYPE_SOUND1}, namco_8byte_sound_w, eight_byte_writes},
    {"Pole Position",
     {44100, 6, 100, REGION_TYPE_SOUND1, true},
     namco_polepos_sound_w,
     pole_position_writes},
    {"System 1 window", {44100, 8, 100, NAMCO_WAVE_RAM, true}, namcos1_sound_w, system_1_writes},
};

TEST(NamcoLayoutsProbe, EveryVoiceAtItsOwnRegisters) {
    for (const VoiceLayout& layout : voice_layouts) {
        for (int voice = 0; voice < layout.interface.voices; ++voice) {
            SCOPED_TRACE(testing::Message() << layout.name << ", voice " << voice);
            SoundMachine machine;
            add_namco(machine, layout.interface);
            machine.start();
            for (const auto& [offset, data] : layout.writes(voice)) layout.handler(offset, data);

            const Recording played = machine.record(0.2);
            const int voices = layout.interface.voices;
            EXPECT_NEAR(played.left.pitch(), 44100.0 * frequency_of(voice) / 0x100000, 1);
            EXPECT_EQ(played.left.highest(), 7 * 10 * 256 / voices);
            EXPECT_EQ(played.right.lowest(),
                      -8 * (layout.interface.stereo ? 5 : 10) * 256 / voices);
        }
    }
}

// A noise voice (switched on by bit 7 of the voice before's byte 4) is clocked by the low byte of
// its frequency alone: with that byte 0 it is silent, whatever the higher bits hold.
TEST(NamcoLayoutsProbe, ANoiseVoiceWithoutALowFrequencyByteIsSilent) {
    for (const u8 low : {0x00, 0x40}) {
        SCOPED_TRACE(int(low));
        SoundMachine machine;
        add_namco(machine, {44100, 8, 100, NAMCO_WAVE_RAM});
        machine.start();
        // Voice 3 plays noise.
        write(namcos1_sound_w, {{8 * 2 + 4, 0x80},
                                {8 * 3, 15},
                                {8 * 3 + 1, 0x0f},
                                {8 * 3 + 2, 0xff},
                                {8 * 3 + 3, low}});
        EXPECT_EQ(machine.record(0.1).left.is_silent(), low == 0);
    }
}

// A zero divisor silences the divider tone as 0xff does, and a later pair brings it back; writes
// past offset 1 do nothing.
TEST(NamcoLayoutsProbe, TheDividerToneAtAZeroDivisorAndPastItsTwoOffsets) {
    SoundMachine machine;
    add_namco(machine, {44100, 1, 100, NAMCO_WAVE_RAM});
    machine.start();
    namco_wavedata_w(0, 0x88);
    namco_wavedata_w(1, 0xa9);
    write(namco_divider_tone_w, {{0, 0}, {1, 100}});
    EXPECT_TRUE(machine.record(0.05).left.between(0.001, 1).is_silent());

    write(namco_divider_tone_w, {{0, 200}, {1, 100}, {2, 0xff}, {3, 0}});
    const Waveform played = machine.record(0.1).left.between(0.01, 1);
    EXPECT_NEAR(played.pitch(), 44100.0 / 32, 1);
    EXPECT_EQ(played.highest(), 2 * 8 * 256);
}

// The noise voice, sample by sample from the start against the chip's steps: each sample adds
// +/- 7 x (volume >> 1) by the noise state, then the counter gains trunc(output rate / chip rate x
// low byte x 16) and the 17-bit register shifts once for each 0x1000 it passes: a shift toggles the
// state when bits 0 and 1 differ, and feeds 0x28000 back when bit 0 is set. Voice 3 of the System 1
// window plays it (bit 7 of voice 2's byte 4); a chip rate apart from the output rate is read at
// the end from the voice's own register and counter, which the state holds.
struct NoiseVoice {
    u32 seed = 1, counter = 0;
    bool state = false;

    int next(int volume, u32 increment) {
        const int level = state ? 7 * (volume >> 1) : -7 * (volume >> 1);
        counter += increment;
        for (; counter >= 0x1000; counter -= 0x1000) {
            if (bit(seed, 0) != bit(seed, 1)) state = !state;
            if (bit(seed, 0)) seed ^= 0x28000;
            seed >>= 1;
        }
        return level;
    }
};

TEST(NamcoLayoutsProbe, TheNoiseVoiceShiftsItsRegisterAtItsIncrement) {
    const struct {
        const char* name;
        int output_rate, chip_rate;
        u32 frequency;
        u8 volume;
        u32 increment;
    } rows[] = {
        {"low byte 0x40: a shift every fourth sample", 44100, 44100, 0x00040, 15, 0x40 * 16},
        {"low byte 0xff: 4080, nearly a shift a sample", 44100, 44100, 0x000ff, 15, 0xff * 16},
        {"the bits above the low byte count for nothing", 44100, 44100, 0xfff45, 15, 0x45 * 16},
        {"volume 3 is heard as 7 x 1", 44100, 44100, 0x00080, 3, 0x80 * 16},
        {"volume 1 is heard as 0: silence", 44100, 44100, 0x00080, 1, 0x80 * 16},
        {"twice the output rate: increments of half", 22050, 44100, 0x00041, 15, 0x41 * 8},
        {"half the output rate: increments of twice", 44100, 22050, 0x00033, 15, 0x33 * 32},
        {"12000 to 44100: trunc(3.675 x 0x21 x 16) = 1940", 44100, 12000, 0x00021, 15, 1940},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SoundMachine machine(row.output_rate);
        add_namco(machine, {row.chip_rate, 8, 100, NAMCO_WAVE_RAM});
        machine.start();
        write(namcos1_sound_w, {{8 * 2 + 4, 0x80},
                                {8 * 3, row.volume},
                                {8 * 3 + 1, u8(row.frequency >> 16)},
                                {8 * 3 + 2, u8(row.frequency >> 8)},
                                {8 * 3 + 3, u8(row.frequency)}});
        const std::vector<i16> heard = machine.record(0.25).left.samples;
        NoiseVoice model;
        if (row.output_rate == row.chip_rate) {
            std::vector<int> expected;
            for (size_t n = 0; n < heard.size(); ++n)
                expected.push_back(model.next(row.volume, row.increment) * 256 / 8);
            EXPECT_TRUE(std::equal(heard.begin(), heard.end(), expected.begin()));
            continue;
        }
        const std::vector<u8> state = state_image_save();
        const NoiseVoice saved{state_entry<u32>(state, "namco 3 noise_seed"),
                               state_entry<u32>(state, "namco 3 noise_counter"),
                               state_entry<bool>(state, "namco 3 noise_state")};
        bool met = false;
        for (int n = 0; n < row.chip_rate && !met; ++n) {
            model.next(row.volume, row.increment);
            met = model.seed == saved.seed && model.counter == saved.counter &&
                  model.state == saved.state && n + 1 >= row.chip_rate / 5;
        }
        EXPECT_TRUE(met) << "no count of samples near a quarter second leaves register "
                         << saved.seed << " and counter " << saved.counter;
    }
}

// The mixer table at the loudest sums the voices can reach: every voice in phase on waveform 5 at
// volume 15 sums to -8 x 15 or 7 x 15 a voice, which the table gives as sum x 256 / voices:
// -30720 and 26880 whatever the number of voices, neither clipped nor wrapped.
TEST(NamcoLayoutsProbe, TheMixerTableAtTheLoudestSums) {
    const struct {
        const char* name;
        NamcoInterface interface;
        WriteFunction<u8> handler;
        VoiceWrites (*writes)(int voice);
    } rows[] = {
        {"nibbles, 3 voices",
         {44100, 3, 100, REGION_TYPE_SOUND1},
         namco_nibble_sound_w,
         [](int v) {
             return VoiceWrites{
                 {0x05 + 5 * u32(v), 5}, {0x13 + 5 * u32(v), 2}, {0x15 + 5 * u32(v), 15}};
         }},
        {"eight bytes, 8 voices",
         {44100, 8, 100, REGION_TYPE_SOUND1},
         namco_8byte_sound_w,
         [](int v) {
             return VoiceWrites{
                 {8 * u32(v) + 3, 15}, {8 * u32(v) + 5, 0x20}, {8 * u32(v) + 6, 0x50}};
         }},
        {"System 1 window, 8 voices, both sides",
         {44100, 8, 100, NAMCO_WAVE_RAM, true},
         namcos1_sound_w,
         [](int v) {
             return VoiceWrites{{8 * u32(v), 15},
                                {8 * u32(v) + 1, 0x50},
                                {8 * u32(v) + 2, 0x20},
                                {8 * u32(v) + 4, 15}};
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SoundMachine machine;
        add_namco(machine, row.interface);
        machine.start();
        for (int v = 0; v < row.interface.voices; ++v) {
            for (const auto& [offset, data] : row.writes(v)) row.handler(offset, data);
        }
        const Recording played = machine.record(0.1);
        for (const Waveform* side : {&played.left, &played.right}) {
            EXPECT_EQ(side->lowest(), -30720);
            EXPECT_EQ(side->highest(), 26880);
        }
    }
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

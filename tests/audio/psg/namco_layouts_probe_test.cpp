// Every voice of each Namco register layout at its own registers: waveform 5 (a square from -8 to
// 7), a frequency of the voice's own and volume 10 (5 on the right in stereo), heard at
// rate x frequency / 2^20 Hz, the loudest sample 7 x 10 x 256 / voices.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "audio/psg/namco.h"
#include "support/sound_machine.h"

namespace vesk {
namespace {

std::array<u8, 64> registers;
std::array<u8, 256> wave_memory;

// Only waveform 5 is not silent, in the PROM (a byte a step) and in wave memory (a nibble).
void add_namco(SoundMachine& machine, const NamcoInterface& interface) {
    registers.fill(0);
    wave_memory.fill(0x88);
    std::fill_n(&wave_memory[5 * 16], 8, 0xff);
    std::fill_n(&wave_memory[5 * 16 + 8], 8, 0x00);
    namco_sound_registers = registers.data();
    namco_wave_memory = wave_memory.data();

    const std::span<u8> prom = machine.add_region(REGION_TYPE_SOUND1, 256);
    std::ranges::fill(prom, 0x08);
    std::fill_n(&prom[5 * 32], 16, 0x0f);
    std::fill_n(&prom[5 * 32 + 16], 16, 0x00);
    machine.add_sound(interface);
    machine.make_stereo();
}

using Writes = std::vector<std::pair<u32, u8>>;

u32 frequency_of(int voice) { return 0x2000 + 0x400 * u32(voice); }

Writes nibble_writes(int v) {
    const u32 f = frequency_of(v);
    Writes writes = {{0x05 + 5 * v, 5}, {0x15 + 5 * v, 10}};
    if (v == 0) writes.push_back({0x10, u8(f & 0x0f)});
    for (int nibble = 1; nibble < 5; ++nibble)
        writes.push_back({u32(0x10 + nibble + 5 * v), u8(f >> (4 * nibble) & 0x0f)});
    return writes;
}

Writes eight_byte_writes(int v) {
    const u32 f = frequency_of(v);
    const u32 at = 8 * u32(v);
    return {{at + 3, 10}, {at + 4, u8(f)}, {at + 5, u8(f >> 8)}, {at + 6, u8(5 << 4 | f >> 16)}};
}

// The left volume from the high nibbles of bytes 10 and 11, the right from their low nibbles and
// the high nibble of byte 0x2b, whose low bits are the waveform.
Writes pole_position_writes(int v) {
    const u32 f = frequency_of(v);
    const u32 at = 4 * u32(v);
    return {
        {8 + at, u8(f)}, {9 + at, u8(f >> 8)}, {10 + at, 0xa1}, {11 + at, 0x04}, {0x2b + at, 0x05}};
}

Writes system_1_writes(int v) {
    const u32 f = frequency_of(v);
    const u32 at = 8 * u32(v);
    return {{at, 10},
            {at + 1, u8(5 << 4 | f >> 16)},
            {at + 2, u8(f >> 8)},
            {at + 3, u8(f)},
            {at + 4, 5}};
}

struct Layout {
    const char* name;
    NamcoInterface interface;
    WriteFunction<u8> handler;
    Writes (*writes)(int voice);
};

const Layout layouts[] = {
    {"nibbles", {44100, 3, 100, REGION_TYPE_SOUND1}, namco_nibble_sound_w, nibble_writes},
    {"eight bytes", {44100, 8, 100, REGION_TYPE_SOUND1}, namco_8byte_sound_w, eight_byte_writes},
    {"Pole Position",
     {44100, 6, 100, REGION_TYPE_SOUND1, true},
     namco_polepos_sound_w,
     pole_position_writes},
    {"System 1 window", {44100, 8, 100, NAMCO_WAVE_RAM, true}, namcos1_sound_w, system_1_writes},
};

TEST(NamcoLayoutsProbe, EveryVoiceAtItsOwnRegisters) {
    for (const Layout& layout : layouts) {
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
        for (const auto& [offset, data] : Writes{{8 * 2 + 4, 0x80},  // voice 3 plays noise
                                                 {8 * 3, 15},
                                                 {8 * 3 + 1, 0x0f},
                                                 {8 * 3 + 2, 0xff},
                                                 {8 * 3 + 3, low}})
            namcos1_sound_w(offset, data);
        EXPECT_EQ(machine.record(0.1).left.is_silent(), low == 0);
    }
}

}  // namespace
}  // namespace vesk

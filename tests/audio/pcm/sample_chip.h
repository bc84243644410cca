// For the tests of chips that play from a ROM into two outputs.
#pragma once

#include <algorithm>
#include <initializer_list>

#include "audio/register_noise.h"
#include "base/bits.h"

namespace vesk {

using Samples = std::vector<i16>;

inline constexpr int sample_region = REGION_TYPE_SOUND1;
inline constexpr int left_level = mixer_level(100, MIXER_PAN_LEFT);
inline constexpr int right_level = mixer_level(100, MIXER_PAN_RIGHT);

// A running stereo machine with one chip and a ROM of zeros.
class SampleChipMachine : public SoundMachine {
public:
    template <typename Interface>
    SampleChipMachine(const Interface& interface, u32 rom_size, int sample_rate = 48000)
        : SoundMachine(interface, sample_rate) {
        make_stereo();
        rom = add_region(sample_region, rom_size);
        start();
    }

    void put(u32 address, std::initializer_list<int> bytes) {
        std::ranges::copy(bytes, rom.begin() + address);
    }

    // A square wave of 32 bytes to a period.
    void put_square(u32 address, u32 length, u8 high, u8 low) {
        for (u32 i = 0; i < length; ++i) rom[address + i] = i % 32 < 16 ? high : low;
    }

    std::span<u8> rom;
};

inline Samples first(size_t count, const Waveform& wave) {
    return {wave.samples.begin(), wave.samples.begin() + count};
}

// Writes to registers that follow one another.
template <typename Write>
void write_from(Write write, u32 reg, std::initializer_list<int> values) {
    for (const int value : values) write(reg++, u8(value));
}

// For a NoiseRow. The ROM ends well inside what the chip can address.
template <const auto& Interface, u32 RomSize>
void describe_with_rom(SoundMachine& machine) {
    machine.add_sound(Interface);
    machine.make_stereo();
    machine.add_region(sample_region, RomSize);
}

// Reads and writes of noise at offsets below the limit.
template <auto& Read, auto& Write, u32 Limit>
void poke_bytes(Noise& noise) {
    Read(noise.below(Limit));
    for (int i = 0; i < 4; ++i) {
        const u32 offset = noise.below(Limit);
        Write(offset, u8(noise.next()));
    }
}

}  // namespace vesk

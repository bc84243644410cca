// The memory that a chip fetches its samples from. Guests choose the addresses, so every chip reads
// through this: beyond the end there are only zeros.
#pragma once

#include <cstring>
#include <span>

#include "base/bits.h"
#include "core/regions.h"

namespace vesk {

class SampleRom {
public:
    constexpr SampleRom() = default;
    constexpr explicit SampleRom(std::span<const u8> bytes) : bytes_(bytes) {}

    // Empty where the machine has no such region, or gives it up before it runs.
    static SampleRom of_region(int region);

    constexpr size_t size() const { return bytes_.size(); }
    constexpr bool contains(u64 address) const { return address < bytes_.size(); }

    constexpr u8 byte(u64 address) const { return contains(address) ? bytes_[address] : 0; }
    constexpr i8 signed_byte(u64 address) const { return i8(byte(address)); }

    // A sample whose silence is 0x80, as a signed one. Beyond the end it is silent too.
    constexpr int offset_byte(u64 address) const {
        return contains(address) ? bytes_[address] - 0x80 : 0;
    }

    // Nibbles are counted from the start of the ROM, two to a byte.
    constexpr u8 nibble_high_first(u64 n) const { return u8(bits(byte(n / 2), n % 2 ? 0 : 4, 4)); }
    constexpr u8 nibble_low_first(u64 n) const { return u8(bits(byte(n / 2), n % 2 ? 4 : 0, 4)); }

    // A number of up to four bytes.
    constexpr u32 big_endian(u64 address, int length) const {
        u32 value = 0;
        for (int i = 0; i < length; ++i) value = value << 8 | byte(address + i);
        return value;
    }
    constexpr u32 little_endian(u64 address, int length) const {
        u32 value = 0;
        for (int i = length - 1; i >= 0; --i) value = value << 8 | byte(address + i);
        return value;
    }

    // For a region of 16-bit words, which loading has left in the host's order.
    i16 signed_word(u64 index) const {
        i16 word = 0;
        if (index < size() / sizeof word) std::memcpy(&word, &bytes_[2 * index], sizeof word);
        return word;
    }

    // What lies from `offset` on: a bank.
    constexpr SampleRom from(u64 offset) const {
        return contains(offset) ? SampleRom(bytes_.subspan(offset)) : SampleRom();
    }

private:
    std::span<const u8> bytes_;
};

}  // namespace vesk

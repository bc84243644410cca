// The SH-2's view of the address space: external memory, the cache's spaces and the on-chip
// registers, and the fetch of instructions.
#pragma once

#include <algorithm>

#include "core/bus.h"
#include "cpu/sh2/peripherals.h"
#include "cpu/sh2/state.h"
#include "cpu/zero_run.h"

namespace vesk::sh2 {

using Memory = Bus32beA32;

// The top bits of an address choose its class. Below the first of these lies external memory, seen
// with and without the cache.
inline constexpr u32 CACHE_CONTROL_SPACE = 0x40000000;  // nothing answers
inline constexpr u32 CACHE_DATA_SPACE = 0xc0000000;     // left to the board's map
inline constexpr u32 ONCHIP_SPACE = 0xe0000000;
inline constexpr u32 EXTERNAL_MASK = 0x07ffffff;

template <typename T>
[[gnu::noinline]] T read_upper_space(u32 address) {
    if (address < CACHE_DATA_SPACE) return T(0xa5a5a5a5);
    if (address < ONCHIP_SPACE) return Memory::read<T>(address);
    u8 bytes[sizeof(T)];
    for (u8& byte : bytes) byte = sh2_internal_r(address++);
    return load_be<T>(bytes);
}

template <typename T>
[[gnu::noinline]] void write_upper_space(u32 address, T value) {
    if (address < CACHE_DATA_SPACE) return;
    if (address < ONCHIP_SPACE) return Memory::write(address, value);
    u8 bytes[sizeof(T)];
    store_be(bytes, value);
    for (const u8 byte : bytes) sh2_internal_w(address++, byte);
}

template <typename T>
[[gnu::always_inline]] inline T read(u32 address) {
    return address < CACHE_CONTROL_SPACE ? Memory::read<T>(address & EXTERNAL_MASK)
                                         : read_upper_space<T>(address);
}

template <typename T>
[[gnu::always_inline]] inline void write(u32 address, T value) {
    if (address >= CACHE_CONTROL_SPACE) return write_upper_space(address, value);
    Memory::write(address & EXTERNAL_MASK, value);
}

// Instructions come the same way as data.
[[gnu::always_inline]] inline u16 sh2_fetch(u32 address) { return read<u16>(address); }

// How many words of zeros, up to `limit`, fetches from the even `address` on would read from one
// stretch of the bus that reads without side effects.
inline u32 zero_words_on_bus(u32 address, u32 limit) {
    const QuietStretch stretch = Memory::quiet_stretch(address);
    const u32 most = std::min(limit, stretch.size / 2);
    if (!stretch.host) return most;

    // The host holds each long word in its own order: the word at 2 first, then the one at 0.
    const u8* host = stretch.host;
    const auto word_is_zero = [&](u32 offset) { return zero_units<u16>(host + (offset ^ 2), 1); };
    u32 count = 0;
    if (address & 2) {
        if (most == 0 || !word_is_zero(2)) return 0;
        count = 1;
        host += 4;
    }
    const u32 long_words = zero_units<u32>(host, (most - count) / 2);
    count += 2 * long_words;
    host += 4 * long_words;
    if (count < most && word_is_zero(0)) ++count;
    return count;
}

// The same across the classes of address: the cache's control space reads as no zeros.
inline u32 zero_words_at(u32 address, u32 limit) {
    u32 count = 0;
    while (count < limit) {
        const u32 at = address + 2 * count;
        u32 found = 0;
        if (at < CACHE_CONTROL_SPACE) {
            found = zero_words_on_bus(at & EXTERNAL_MASK, limit - count);
        } else if (at >= ONCHIP_SPACE) {
            found = sh2_internal_zero_words(at, limit - count);
        } else if (at >= CACHE_DATA_SPACE) {
            found = zero_words_on_bus(at, limit - count);
        }
        if (found == 0) break;
        count += found;
    }
    return count;
}

}  // namespace vesk::sh2

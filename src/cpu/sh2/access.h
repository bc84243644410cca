// The SH-2's view of the address space: external memory, the cache's spaces and the on-chip
// registers, and the fetch of instructions.
#pragma once

#include "core/bus.h"
#include "cpu/sh2/peripherals.h"
#include "cpu/sh2/state.h"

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

}  // namespace vesk::sh2

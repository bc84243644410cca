// The ASAP's fetches, loads and stores. An unaligned access does not go on into the next word.
#pragma once

#include "cpu/asap/state.h"

namespace vesk::asap {

[[gnu::noinline]] inline u32 fetch_unaligned(u32 address) {
    u32 word = 0;
    for (u32 n = 0; n < 4; ++n) word |= u32{Memory::fetch_opcode<u8>(address + n)} << 8 * n;
    return word;
}

inline u32 fetch(u32 address) {
    return address % 4 == 0 ? Memory::fetch_opcode<u32>(address) : fetch_unaligned(address);
}

inline u32 load_word(u32 address) { return Memory::read_dword(address) >> 8 * (address % 4); }

inline u16 load_half(u32 address) {
    return address % 2 == 0 ? Memory::read_word(address) : u16(load_word(address));
}

inline void store_word(u32 address, u32 value) {
    switch (address % 4) {
    case 0: return Memory::write_dword(address, value);
    case 1: mem_write(address, u8(value)); return mem_write(address + 1, u16(value >> 8));
    case 2: return mem_write(address, u16(value));
    case 3: return mem_write(address, u8(value));
    }
}

// The exception: at an odd address, this begins a byte further on.
inline void store_half(u32 address, u16 value) {
    if (address % 2 == 0) return Memory::write_word(address, value);
    mem_write(address + 1, low_byte(value));
    if (address % 4 == 1) mem_write(address + 2, high_byte(value));
}
}  // namespace vesk::asap

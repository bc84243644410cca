// A narrower device on some lanes of a wider bus: any byte or word handler, as a handler of the
// bus.
//
//     {0x400000, 0x400001, lsb_r<status_r, 0xff>, lsb_w<command_w>},   // 16-bit bus
//     {0x800000, 0x800003, byte_lane_r<status_r, 3>, byte_lane_w<command_w, 3>},  // 32-bit bus
//
// Lanes are counted from the least significant, whatever the CPU's byte order. A read gives the
// lanes the device does not drive as the board's bus reads them there: `Other` in every such byte
// (0 unless the board says otherwise; some boards read 0xff). A write that leaves the device's
// lanes alone does not reach it. The offset is the bus's own, passed through as it stands.
#pragma once

#include "base/bits.h"
#include "core/memory_map.h"

namespace vesk {

// --- 16-bit buses -------------------------------------------------------------------------------

template <ReadFunction<u8> Read, u8 Other = 0x00>
u16 lsb_r(u32 offset, u16) {
    return make_word(Other, Read(offset));
}

template <ReadFunction<u8> Read, u8 Other = 0x00>
u16 msb_r(u32 offset, u16) {
    return make_word(Read(offset), Other);
}

template <WriteFunction<u8> Write>
void lsb_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) Write(offset, low_byte(data));
}

template <WriteFunction<u8> Write>
void msb_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask)) Write(offset, high_byte(data));
}

// --- 32-bit buses -------------------------------------------------------------------------------

// The bits of the lanes from `Lane` on that a T covers, and `Other` in every byte outside them.
template <typename T, int Lane>
inline constexpr u32 lane_bits = u32{T(~T{0})} << (Lane * 8);
template <typename T, int Lane, u8 Other>
inline constexpr u32 other_lanes = ~lane_bits<T, Lane>& u32{Other} * 0x01010101u;

// `Lane` is 0 to 3 for a byte device, 0 or 2 for a word device (the low or the high half).
template <ReadFunction<u8> Read, int Lane, u8 Other = 0x00>
u32 byte_lane_r(u32 offset, u32) {
    static_assert(Lane >= 0 && Lane < 4);
    return other_lanes<u8, Lane, Other> | u32{Read(offset)} << (Lane * 8);
}

template <WriteFunction<u8> Write, int Lane>
void byte_lane_w(u32 offset, u32 data, u32 mem_mask) {
    static_assert(Lane >= 0 && Lane < 4);
    if ((mem_mask & lane_bits<u8, Lane>) == 0) Write(offset, u8(data >> (Lane * 8)));
}

// A word device sees the access masked as on a 16-bit bus.
template <ReadFunction<u16> Read, int Lane, u8 Other = 0x00>
u32 word_lane_r(u32 offset, u32 mem_mask) {
    static_assert(Lane == 0 || Lane == 2);
    return other_lanes<u16, Lane, Other> | u32{Read(offset, u16(mem_mask >> (Lane * 8)))}
                                               << (Lane * 8);
}

template <WriteFunction<u16> Write, int Lane>
void word_lane_w(u32 offset, u32 data, u32 mem_mask) {
    static_assert(Lane == 0 || Lane == 2);
    const u16 mask = u16(mem_mask >> (Lane * 8));
    if (mask != 0xffff) Write(offset, u16(data >> (Lane * 8)), mask);
}

}  // namespace vesk

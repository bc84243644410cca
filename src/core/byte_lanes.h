// An 8-bit device on one byte lane of a 16-bit bus: any byte handler, as a word handler.
//
//     {0x400000, 0x400001, lsb_r<status_r>, lsb_w<command_w>},
#pragma once

#include "base/bits.h"
#include "core/memory_map.h"

namespace vesk {

template <ReadFunction<u8> Read>
u16 lsb_r(u32 offset, u16) {
    return Read(offset);
}

template <ReadFunction<u8> Read>
u16 msb_r(u32 offset, u16) {
    return make_word(Read(offset), 0);
}

// A write that leaves the lane alone does not reach the device.
template <WriteFunction<u8> Write>
void lsb_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) Write(offset, low_byte(data));
}

template <WriteFunction<u8> Write>
void msb_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask)) Write(offset, high_byte(data));
}

}  // namespace vesk

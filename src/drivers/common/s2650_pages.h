// Boards of the Signetics 2650 that decode A12 and not A13-A14 for their RAM and I/O: page
// 0x1000-0x1fff is seen again above each of the other ROM pages, at 0x3000, 0x5000 and 0x7000.
//
//     {0x3000, 0x3fff, s2650_page1_mirror_r, s2650_page1_mirror_w},
#pragma once

#include "core/bus.h"

namespace vesk {

// Through the CPU's own map, so that each address reaches what page 1 has there.
inline u8 s2650_page1_mirror_r(u32 offset) { return mem_read<u8>(0x1000 + (offset & 0xfff)); }
inline void s2650_page1_mirror_w(u32 offset, u8 data) {
    mem_write<u8>(0x1000 + (offset & 0xfff), data);
}

}  // namespace vesk

// Boards of the Signetics 2650 that decode A12 and not A13-A14 for their RAM and I/O: page
// 0x1000-0x1fff is seen again above each of the other ROM pages, at 0x3000, 0x5000 and 0x7000.
//
//     {0x3000, 0x3fff, s2650_page1_mirror_r, s2650_page1_mirror_w},
//
// A board whose ROM fills the first 4 KB of pages 2, 4 and 6 ends its map with `s2650_upper_pages`:
//
//     constexpr auto hunchbks_map = join_maps(page_0_and_1_rows, s2650_upper_pages);
#pragma once

#include "core/bus.h"
#include "core/memory_map.h"

namespace vesk {

// Through the CPU's own map, so that each address reaches what page 1 has there.
inline u8 s2650_page1_mirror_r(u32 offset) { return mem_read<u8>(0x1000 + (offset & 0xfff)); }
inline void s2650_page1_mirror_w(u32 offset, u8 data) {
    mem_write<u8>(0x1000 + (offset & 0xfff), data);
}

// clang-format off
inline constexpr MapRow<u8> s2650_upper_pages[] = {
    {0x2000, 0x2fff, HANDLER_ROM,          HANDLER_ROM},
    {0x3000, 0x3fff, s2650_page1_mirror_r, s2650_page1_mirror_w},
    {0x4000, 0x4fff, HANDLER_ROM,          HANDLER_ROM},
    {0x5000, 0x5fff, s2650_page1_mirror_r, s2650_page1_mirror_w},
    {0x6000, 0x6fff, HANDLER_ROM,          HANDLER_ROM},
    {0x7000, 0x7fff, s2650_page1_mirror_r, s2650_page1_mirror_w},
};
// clang-format on

}  // namespace vesk

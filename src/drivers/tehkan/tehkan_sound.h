// The sound board of Solomon's Key and Pinball Action: a Z80 with 2 KB of RAM, the main CPU's
// command in a latch at 8000, and three AY-3-8910 at 1.5 MHz on its ports. The boards wire its
// interrupts each their own way.
#pragma once

#include <array>

#include "audio/psg/ay8910.h"
#include "core/memory_map.h"

namespace vesk {

inline constexpr int tehkan_sound_clock = 3'072'000;

// The program fills 0000 up to `RomEnd`.
template <u32 RomEnd>
inline constexpr auto tehkan_sound_map = std::to_array<MapRow<u8>>({
    {0x0000, RomEnd, HANDLER_ROM, HANDLER_NOP},
    {0x4000, 0x47ff, HANDLER_RAM, HANDLER_RAM},
    {0x8000, 0x8000, sound_latch_r, {}},
    {0xffff, 0xffff, {}, HANDLER_NOP},
});

inline constexpr MapRow<u8> tehkan_sound_ports[] = {
    {0x10, 0x10, {}, AY8910_select_0_w}, {0x11, 0x11, {}, AY8910_data_0_w},
    {0x20, 0x20, {}, AY8910_select_1_w}, {0x21, 0x21, {}, AY8910_data_1_w},
    {0x30, 0x30, {}, AY8910_select_2_w}, {0x31, 0x31, {}, AY8910_data_2_w},
};

constexpr AY8910Interface tehkan_sound_ay8910(int level) {
    return {.num = 3, .baseclock = 1'500'000, .mixing_level = {level, level, level}};
}

}  // namespace vesk

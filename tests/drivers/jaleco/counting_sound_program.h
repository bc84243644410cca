// A 68000 program for a board's sound CPU, in place of its own, that counts the interrupts it
// takes: for the Jaleco boards whose main CPU raises the sound CPU's level with a command.
#pragma once

#include <initializer_list>
#include <vector>

#include "core/regions.h"
#include "support/board_rig.h"

namespace vesk {

// A 68000 program for the CPU of that region that counts its level-2 and level-4 interrupts in the
// words at `ram` + 2 and `ram` + 4, its stack below `ram` + 0x3f00.
inline RomFiller counting_sound_program(u32 ram, int region = REGION_TYPE_CPU2) {
    const auto words = [](std::initializer_list<u16> list) {
        std::vector<u8> bytes;
        for (const u16 w : list) bytes.insert(bytes.end(), {u8(w >> 8), u8(w)});
        return bytes;
    };
    const u16 high = u16(ram >> 16), low = u16(ram);
    return region_with(region, {{0x000, words({high, u16(low + 0x3f00), 0x0000, 0x0400})},
                                {0x068, words({0x0000, 0x0500})},
                                {0x070, words({0x0000, 0x0520})},
                                {0x400, words({0x46fc, 0x2000, 0x60fe})},
                                {0x500, words({0x5279, high, u16(low + 2), 0x4e73})},
                                {0x520, words({0x5279, high, u16(low + 4), 0x4e73})}});
}

}  // namespace vesk

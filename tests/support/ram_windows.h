// Whether the RAM windows of a board's maps reach the memory the map gives them, from their first
// address to their last: bytes written through one CPU and read back through another (or the same
// one at another address), and words written at a window's first and last address and at the
// first address past it.
//
//     const CpuWindowCase cases[] = {{"game", {{1, 0xc800, 0x11}}, {{0, 0xd800, 0x11}}},
//                                    read_back("game", {{0, 0xe000, 0x22}, {0, 0xe7ff, 0x33}})};
//     expect_cpu_windows(cases);
//     const RamWindowCase rams[] = {{"game", {{0x040000, 0x040ffe}}}};
//     expect_ram_windows(rams);
#pragma once

#include <gtest/gtest.h>

#include <ios>
#include <span>
#include <vector>

#include "support/board_rig.h"

namespace vesk {

// A byte at an address of one CPU's map.
struct CpuAccess {
    int cpu;
    u32 address;
    u8 value;
};

struct CpuWindowCase {
    const char* game;
    std::vector<CpuAccess> writes;  // in this order
    std::vector<CpuAccess> reads;   // after all of them
};

// A case whose reads are its own writes: each byte read back at the place and through the CPU
// that wrote it.
inline CpuWindowCase read_back(const char* game, std::vector<CpuAccess> accesses) {
    return {game, accesses, accesses};
}

// Each case on a board of its own: every write, then every read against its byte.
inline void expect_cpu_windows(std::span<const CpuWindowCase> cases) {
    for (const CpuWindowCase& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        for (const CpuAccess& w : c.writes) board.write(w.address, w.value, w.cpu);
        for (const CpuAccess& r : c.reads) {
            EXPECT_EQ(board.read(r.address, r.cpu), r.value)
                << std::hex << "CPU " << r.cpu << " at 0x" << r.address;
        }
    }
}

// The first and the last word address of a window of the main CPU's map (the same for a window
// one word long).
struct RamWindow {
    u32 first, last;
};

struct RamWindowCase {
    const char* game;
    std::vector<RamWindow> windows;
};

// Each window of a case, on one board, gets three words of its own: at its first address, its
// last, and the first past it; its first and last then still hold theirs. (A window one word long
// has its one word checked once.)
inline void expect_ram_windows(std::span<const RamWindowCase> cases) {
    for (const RamWindowCase& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        u16 value = 0x1200;
        for (const RamWindow& w : c.windows) {
            const u16 first = ++value, last = ++value, past = ++value;
            board.write<u16>(w.first, first);
            board.write<u16>(w.last, last);
            board.write<u16>(w.last + 2, past);
            if (w.first != w.last) {
                EXPECT_EQ(board.read<u16>(w.first), first) << std::hex << "at 0x" << w.first;
            }
            EXPECT_EQ(board.read<u16>(w.last), last) << std::hex << "at 0x" << w.last;
        }
    }
}

}  // namespace vesk

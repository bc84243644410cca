// Which page of program each Capcom board's bank register puts in its window: every byte of the
// programs tells where in its region it lies, and the window is read after each write.
#include <gtest/gtest.h>

#include <vector>

#include "core/rom_loader.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

u8 mark(u32 offset) { return u8(offset >> 12 ^ offset >> 20 ^ offset); }

// Each byte of every CPU's program is the mark of its place in the region.
void marked_programs(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    if (region < REGION_TYPE_CPU1 || region > REGION_TYPE_CPU8) return;
    size_t i = 0;
    for (const RomModule& chunk : file.chunks) {
        for (u32 at = 0; at < chunk.length && i < bytes.size(); ++at, ++i) {
            bytes[i] = mark(chunk.offset + at);
        }
    }
}

TEST(CapcomBanks, EachBankRegisterPutsItsPageInTheWindow) {
    struct Case {
        const char* game;
        int cpu;
        u32 reg;
        bool port;
        u8 value;
        u32 window;
        u32 page;  // the region offset the window starts at
    };
    const Case cases[] = {
        {"1942", 0, 0xc806, false, 2, 0x8000, 0x10000 + 2 * 0x4000},
        {"1942", 0, 0xc806, false, 7, 0x8000, 0x10000 + 3 * 0x4000},
        {"gunsmoke", 0, 0xc804, false, 0x08, 0x8000, 0x10000 + 0x08 * 0x1000},
        {"gunsmoke", 0, 0xc804, false, 0xf7, 0x8000, 0x10000 + 0x04 * 0x1000},
        {"1943", 0, 0xc804, false, 0x14, 0x8000, 0x10000 + 0x14 * 0x1000},
        {"1943", 0, 0xc804, false, 0xe3, 0x8000, 0x10000},
        {"lwings", 0, 0xf80e, false, 0x06, 0x8000, 0x10000 + 6 * 0x2000},
        {"lwings", 0, 0xf80e, false, 0xfb, 0x8000, 0x10000 + 2 * 0x2000},
        {"sidearms", 0, 0xc801, false, 3, 0x8000, 0x10000 + 3 * 0x4000},
        {"blktiger", 0, 0x01, true, 5, 0x8000, 0x10000 + 5 * 0x4000},
        {"pang", 0, 0x02, true, 7, 0x8000, 0x10000 + 7 * 0x4000},
        {"cbasebal", 0, 0x00, true, 0x0b, 0x8000, 0x10000 + 0x0b * 0x4000},
        {"madgear", 1, 0xf00a, false, 1, 0x8000, 0x10000 + 0x4000},
        {"madgear", 1, 0xf00a, false, 2, 0x8000, 0x10000},
        {"sf1", 2, 0x02, true, 3, 0x8000, 0x8000 + 3 * 0x8000},
    };
    for (const Case& test : cases) {
        BoardRig board(test.game, marked_programs);
        if (test.port) {
            board.out(test.reg, test.value, test.cpu);
        } else {
            board.write(test.reg, test.value, test.cpu);
        }
        for (const u32 at : {0x0000u, 0x0123u, 0x1fffu, 0x3fffu}) {
            EXPECT_EQ(board.read(test.window + at, test.cpu), mark(test.page + at))
                << test.game << " " << int(test.value) << " at " << std::hex << at;
        }
    }
}

}  // namespace
}  // namespace vesk

// The Galaxian boards' character RAM and its mirror, at the first and last address of each and
// the first past the mirror: a byte written to the RAM reads back at the same place of the mirror,
// and on Jump Bug a byte written to the mirror reads back from the RAM.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

struct Mirror {
    const char* game;
    u32 ram, mirror;  // the first address of each, 1 KB apart
    bool mirror_writes;
};

constexpr Mirror mirrors[] = {
    {"galaxian", 0x5000, 0x5400, false},
    {"mooncrst", 0x9000, 0x9400, false},
    {"jumpbug", 0x4800, 0x4c00, true},
};

TEST(GalaxianMirrorProbe, TheCharacterRamReadsBackThroughItsMirror) {
    for (const Mirror& m : mirrors) {
        SCOPED_TRACE(m.game);
        BoardRig board(m.game);
        for (const u32 at : {0x000u, 0x001u, 0x3feu, 0x3ffu}) {
            const u8 value = u8(0x5a ^ at);
            board.write(m.ram + at, value);
            EXPECT_EQ(board.read(m.mirror + at), value) << std::hex << at;
            if (!m.mirror_writes) continue;
            board.write(m.mirror + at, u8(~value));
            EXPECT_EQ(board.read(m.ram + at), u8(~value)) << std::hex << at;
        }
        // The first address past the mirror is not the RAM's.
        board.write(m.ram, 0x77);
        EXPECT_NE(board.read(m.mirror + 0x400), 0x77);
    }
}

}  // namespace
}  // namespace vesk

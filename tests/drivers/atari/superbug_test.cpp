// Super Bug: lamps on the address lines, and crash and skid from the playfield under the car.
#include <gtest/gtest.h>

#include "base/bits.h"
#include "core/cabinet.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

TEST(SuperBug, TheLampsFollowTheAddress) {
    BoardRig board("superbug");
    board.write(0x0269, 0x00);
    EXPECT_TRUE(bit(led_state, 0));
    EXPECT_TRUE(bit(led_state, 1));
    board.write(0x0260, 0xff);
    EXPECT_FALSE(bit(led_state, 0));
    EXPECT_FALSE(bit(led_state, 1));
}

// Bit 6 of the first input set says crash, of the second skid; both come out at offset 6.
struct Under {
    u8 tile;
    bool crash;
    bool skid;
};

TEST(SuperBug, TheCarCrashesOnDarkPensAndSkidsOnOthers) {
    for (const Under under : {Under{0x00, true, false}, Under{0x10, false, true}}) {
        BoardRig board("superbug");
        for (u32 tile = 0; tile < 0x100; ++tile) board.write(0x0500 + tile, under.tile);
        board.write(0x0180, 0x00);
        board.draw();
        const u8 flags = board.read(0x0206);
        EXPECT_EQ(bit(flags, 0), under.crash) << int(under.tile);
        EXPECT_EQ(bit(flags, 7), under.skid) << int(under.tile);
        board.write(0x0140, 0);
        board.write(0x0160, 0);
        EXPECT_EQ(board.read(0x0206) & 0x81, 0);
    }
}

}  // namespace
}  // namespace vesk

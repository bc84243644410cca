// The Gee Bee and Warp & Warp boards: the ball, and Warp & Warp's stick read as a dial.
#include <gtest/gtest.h>

#include "core/input_code.h"
#include "core/input_port_list.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

TEST(WarpWarpBoard, ReadsTheStickAsADialWhoseFirstDirectionWins) {
    BoardRig board("warpwarp");
    // With nothing held the dial reads 255. Making a port entry's default its whole mask holds
    // that direction, so up and down are both held for the frame that follows, and 23 is the
    // reading of just one.
    EXPECT_EQ(board.read(0xc010), 255);
    for (InputPort& entry : input_port_entries()) {
        const u32 type = input_type(entry.type);
        if (type == IPT_STICK_UP || type == IPT_STICK_DOWN) entry.default_value = entry.mask;
    }
    board.run_frames(1);
    EXPECT_EQ(board.read(0xc010), 23);
}

TEST(WarpWarpBoard, DrawsTheBallOnlyWhereItIsWhole) {
    BoardRig board("warpwarp");
    const auto ball_at = [&](u8 x, u8 y) {
        board.write(0xc000, x);
        board.write(0xc001, y);
        board.draw();
        return board.extent_of(246);
    };
    EXPECT_EQ(ball_at(100, 100), (Rectangle{160, 163, 152, 155}));
    EXPECT_TRUE(ball_at(1, 100).empty()) << "an x byte below 2 hides it";
    EXPECT_TRUE(ball_at(100, 14).empty()) << "it would cross the bottom of the visible area";
}

TEST(GeeBeeBoard, KeepsTheBallsPlaceInverted) {
    BoardRig board("geebee");
    board.write(0x7006, 1);  // the ball on
    // Written inverted, the bytes count forwards: 100 gives x 105 and 50 gives y 48.
    board.write(0x6000, 0xff - 100);
    board.write(0x6001, 0xff - 50);
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{105, 108, 48, 51}));
}

}  // namespace
}  // namespace vesk

#include <gtest/gtest.h>

#include "core/input_port.h"
#include "support/board_rig.h"
#include "support/fake_host.h"

namespace vesk {
namespace {

constexpr u32 video = 0x00200000;
constexpr u32 video_read = 0x00400000;

void latch(BoardRig& board, u8 value) { board.write<u32>(video + 4, u32(value) << 24); }

// The board reads a gun's counters as the axis scaled to the screen's 400 x 240, moved on by the
// beam's offset.
TEST(Policetr, TheGunsPositionReachesTheVideoRegisters) {
    BoardRig board("policetr");
    const auto expected_x = [] {
        return ((input_port_read(3) * 400 >> 8) + 0x50) << 20 | 1u << 29;
    };
    const auto expected_y = [] { return ((input_port_read(4) * 240 >> 8) + 0x17) << 20; };

    latch(board, 0);
    const u32 rest_x = board.read<u32>(video_read);
    EXPECT_EQ(rest_x, expected_x());
    latch(board, 1);
    const u32 rest_y = board.read<u32>(video_read);
    EXPECT_EQ(rest_y, expected_y());

    fake_host.hold(KEY_RIGHT);
    fake_host.hold(KEY_DOWN);
    board.run_frames(3);
    latch(board, 0);
    EXPECT_GT(board.read<u32>(video_read), rest_x);
    EXPECT_EQ(board.read<u32>(video_read), expected_x());
    latch(board, 1);
    EXPECT_GT(board.read<u32>(video_read), rest_y);
    latch(board, 0);
    EXPECT_EQ(board.read<u32>(video_read), expected_x());
    latch(board, 1);
    EXPECT_EQ(board.read<u32>(video_read), expected_y());
}

// An entry at 0x100: a 4 x 2 fill of colour 0x5a from the mask, whose next entry is itself.
TEST(Policetr, AListThatLinksToItselfEndsAndFillsItsRectangle) {
    BoardRig board("policetr");
    board.write<u32>(video + 4, 0x30u << 24);  // the clip's far corner
    board.write<u32>(video + 8, 0x0ff1ff);
    const u32 entry[8] = {0, 0, 0, 0, 1u << 12 | 3, 8u << 12 | 16, 0x5aff0000, 0x100};
    for (u32 i = 0; i < 8; ++i) board.write<u32>(0x100 + 4 * i, entry[i]);
    board.write<u32>(video, 0x100);  // would run for ever
    board.draw();
    EXPECT_EQ(board.extent_of(0x5a), (Rectangle{16, 19, 8, 9}));
}

TEST(Policetr, TheSampleRomsReadBackRoundTheirRegion) {
    BoardRig board("policetr");
    board.write<u32>(0x00800000, 0xffffffff);  // the bank, with bit 31 of the control clear
    board.write<u32>(0x00700000, 0xffffffff);  // and the address
    EXPECT_EQ(board.read<u32>(0x00600000) & ~0xff00u, 0u);
}

}  // namespace
}  // namespace vesk

// Video Pinball: the ball beside the marker cells that the program sets.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/fake_host.h"

namespace vesk {
namespace {

// Blank characters and a solid ball, which has the ROM of 32 bytes.
void solid_ball(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) {
        std::ranges::fill(bytes, bytes.size() == 0x20 ? 0xff : 0);
    }
}

void mark(BoardRig& board, std::initializer_list<u32> cells) {
    for (u32 offset = 0; offset < 0x600; ++offset) board.write(0x0200 + offset, 0);
    for (const u32 cell : cells) board.write(0x0200 + cell, 0x80);
}

// Cell 90 is row 2, column 26: at (16 + 256 + 32, 8 x 26 + 36).
TEST(VideoPinball, TheBallLiesBesideTheChosenMarker) {
    BoardRig board("videopin", solid_ball);
    mark(board, {100, 90, 60, 40});
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{304, 311, 244, 251}));
    board.write(0x0804, 0x2e);  // 2 across and 14 down from the corner
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{306, 313, 258, 265}));
}

TEST(VideoPinball, WithoutFourMarkersThereIsNoBall) {
    BoardRig board("videopin", solid_ball);
    mark(board, {100, 90, 60});
    board.draw();
    EXPECT_TRUE(board.extent_of(1).empty());
    mark(board, {100, 90, 60, 40, 20});
    board.draw();
    EXPECT_TRUE(board.extent_of(1).empty());
}

// Button 4 is the plunger. Held long, its sensor closes three reads after the release: bit 1 while
// the count runs, neither bit at the read that reaches 0, and both from then on.
TEST(VideoPinball, APlungerHeldLongClosesItsSensorAtOnce) {
    BoardRig board("videopin");
    EXPECT_EQ(board.read(0x0800) & 3, 3);
    fake_host.hold(KEY_LEFT_SHIFT);
    board.run_frames(130);
    fake_host.release(KEY_LEFT_SHIFT);
    board.run_frames(2);
    std::string reads;
    for (int read = 0; read < 5; ++read) reads += char('0' + (board.read(0x0800) & 3));
    EXPECT_EQ(reads, "22033");
}

// Held for a moment, it takes five reads for each frame short of two seconds.
TEST(VideoPinball, APlungerHeldBrieflyClosesItsSensorLater) {
    BoardRig board("videopin");
    fake_host.hold(KEY_LEFT_SHIFT);
    board.run_frames(30);
    fake_host.release(KEY_LEFT_SHIFT);
    board.run_frames(2);
    int reads = 1;
    while ((board.read(0x0800) & 3) != 0 && reads < 1000) ++reads;
    EXPECT_GE(reads, 5 * 88 + 3);
    EXPECT_LE(reads, 5 * 92 + 3);
}

}  // namespace
}  // namespace vesk

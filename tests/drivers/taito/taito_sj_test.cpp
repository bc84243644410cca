#include <gtest/gtest.h>

#include "core/regions.h"
#include "core/state_image.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

constexpr int mcu = 2;

TEST(TaitoSJ, TheGraphicsPointerAdvancesAndItsUpperHalfReadsNothing) {
    BoardRig board("junglek");
    region_bytes(REGION_TYPE_GFX1)[0x7fff] = 0x5c;
    board.write(0xd509, 0xff);
    board.write(0xd50a, 0x7f);
    EXPECT_EQ(board.read(0xd404), 0x5c);
    region_bytes(REGION_TYPE_GFX1)[0] = 0x11;
    EXPECT_EQ(board.read(0xd404), 0x00);  // 0x8000
    board.write(0xd509, 0xff);
    board.write(0xd50a, 0xff);
    EXPECT_EQ(board.read(0xd404), 0x00);  // 0xffff, and the pointer wraps to 0
    EXPECT_EQ(board.read(0xd404), 0x11);
}

// A state loaded in a new run shows the colours of the run that saved it, those that its program
// set and those that it never set.
TEST(TaitoSJ, ALoadedStateKeepsTheColoursItWasSavedWith) {
    BoardRig board("junglek");
    board.write(0xd200, 0x5a);
    board.write(0xd201, 0xc3);
    board.run_frames(1);
    const std::vector<u8> state = state_image_save();

    board.restart();
    ASSERT_TRUE(state_image_load(state));
    EXPECT_EQ(state_image_save(), state);
}

// The Z80 sends a byte, the 68705 takes it; the 68705 sends one, the Z80 reads it. Each move
// passes through a zero-time timer, so a frame runs between the steps.
TEST(TaitoSJ, ABytePassesBothWaysThroughThe68705Link) {
    BoardRig board("elevator");
    EXPECT_EQ(board.read(0x8801) & 3, 1);  // nothing sent either way
    EXPECT_EQ(board.read(0x0002, mcu), 0x02);

    board.write(0x8800, 0xa7);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x0002, mcu) & 1, 1);  // the 68705 sees a byte waiting
    board.write(0x0001, 0xfd, mcu);             // bit 1 low: take it
    board.run_frames(1);
    EXPECT_EQ(board.read(0x0000, mcu), 0xa7);
    EXPECT_EQ(board.read(0x0002, mcu) & 1, 0);

    board.write(0x0000, 0x3e, mcu);
    board.write(0x0001, 0xfb, mcu);  // bit 2 low: send port A
    board.run_frames(1);
    EXPECT_EQ(board.read(0x8801) & 2, 2);  // a byte waits for the Z80
    EXPECT_EQ(board.read(0x8800), 0x3e);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x8801) & 2, 0);
}

// The 68705 can write the Z80's memory: the address a byte at a time, then each write moves on.
TEST(TaitoSJ, The68705WritesTheZ80sMemoryThroughItsAddressLatch) {
    BoardRig board("elevator");
    board.write(0x0000, 0x80, mcu);
    board.write(0x0001, 0x7f, mcu);  // high byte
    board.write(0x0000, 0xff, mcu);
    board.write(0x0001, 0xbf, mcu);  // low byte
    board.write(0x0000, 0x42, mcu);
    board.write(0x0001, 0xef, mcu);  // write, and move on within the page
    board.write(0x0000, 0x43, mcu);
    board.write(0x0001, 0xef, mcu);
    EXPECT_EQ(board.read(0x80ff), 0x42);
    EXPECT_EQ(board.read(0x8000), 0x43);
}

// Sprites at x 250 and 5 are neighbours on the wrapping screen and touch; slots 16-23 do not exist.
TEST(TaitoSJ, SpritesThatTouchAcrossTheScreensEdgeSetTheirCollisionBits) {
    BoardRig board("junglek");
    for (u32 i = 0; i < 32; ++i) board.write(0x9000 + i, 0xff);  // sprite 0 of bank 0: solid
    board.write_bytes(0xd100, {6, 100, 0, 0});                   // sprite 0 at x 5
    board.write_bytes(0xd104, {251, 100, 0, 0});                 // sprite 1 at x 250
    board.write_bytes(0xd100 + 4 * 16, {6, 100, 0, 0});          // slot 16, over sprite 0
    board.draw();
    EXPECT_EQ(board.read(0xd400), 0x03);
    EXPECT_EQ(board.read(0xd401), 0x00);
    EXPECT_EQ(board.read(0xd402), 0x00);

    board.write(0xd508, 0);
    board.write_bytes(0xd104, {30, 100, 0, 0});  // 25 pixels apart
    board.draw();
    EXPECT_EQ(board.read(0xd400), 0x00);
}

// The players, coins and starts are read at 0xd408-0xd40d.
TEST(TaitoSJ, EveryControlReachesThePortsTheProgramReads) {
    for (const char* game : {"junglek", "elevator"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        EXPECT_EQ(controls_out_of_range<u8>(board, 0xd408, 0xd40e), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vesk

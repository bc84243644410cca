// Ultra Tank: the tanks and shells drawn from zero page.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/fake_host.h"

namespace vesk {
namespace {

// Blank characters, so that only the objects show.
void blank_characters(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0);
}

Rectangle around(int x, int y) { return {x - 16, x - 1, y - 16, y - 1}; }

// Tank 1 at (100, 60) and shell 1 at (200, 160), both in colour 0 (white on grey).
TEST(UltraTank, TheTanksVanishWhileTheFlagIsSetButTheShellsStay) {
    BoardRig board("ultratnk", blank_characters);
    board.write_bytes(0x90, {100, 0, 0, 0x00, 0, 0, 200, 0});
    board.write_bytes(0x98, {60, 0x08, 0, 0, 0, 0, 160, 0x08});
    board.draw();
    EXPECT_FALSE(board.extent_of(1).intersect(around(100, 60)).empty());
    EXPECT_FALSE(board.extent_of(1).intersect(around(200, 160)).empty());
    board.write(0x93, 0x80);
    board.draw();
    const Rectangle white = board.extent_of(1);
    EXPECT_TRUE(white.intersect(around(100, 60)).empty()) << white.min_x << " " << white.min_y;
    EXPECT_FALSE(white.intersect(around(200, 160)).empty());
}

TEST(UltraTank, OnlyTheOddCollisionAddressesAreSet) {
    BoardRig board("ultratnk");
    EXPECT_EQ(board.read(0x2040), 0x00);
    EXPECT_EQ(board.read(0x2041), 0x80);
    EXPECT_EQ(board.read(0x2043), 0x80);
}

// Both of player 1's treads forward raise bits 0-3 of the sticks' port; the latch then loses bits
// 6 and 2 (read at offsets 1 and 5) and keeps port 3's bits 4 and 0 (offsets 3 and 7).
TEST(UltraTank, PlayerOnesTreadsClearTheirLatchBits) {
    BoardRig board("ultratnk");
    fake_host.hold(KEY_E);
    fake_host.hold(KEY_I);
    board.run_frames(1);
    board.write(0x2040, 5);
    std::string latch;
    for (u32 offset = 0; offset < 8; ++offset) latch += board.read(0x2000 + offset) ? '1' : '0';
    EXPECT_EQ(latch, "10111011");
    fake_host.release(KEY_E);
    fake_host.release(KEY_I);
    board.run_frames(1);
    board.write(0x2040, 5);  // nothing held
    EXPECT_EQ(board.read(0x2001), 0x80);
}

}  // namespace
}  // namespace vesk

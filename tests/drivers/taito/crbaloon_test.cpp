#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Port 2's low nibble after the balloon is drawn at (100, 100), over characters of these ROMs.
u8 collision_bits(const RomFiller& fill, u32 port = 0x02) {
    BoardRig board("crbaloon", fill);
    board.out(0x03, 100);
    board.out(0x04, 132);
    board.draw();
    return board.in(port)&0x0f;
}

// It reads 0111 until the balloon covers a drawn character, then 1000.
TEST(Crbaloon, TheBalloonOverTheBackgroundCollides) {
    EXPECT_EQ(collision_bits(patterned_rom_with({{"gfx1.bin", {}}})), 0x07);
    EXPECT_EQ(collision_bits(patterned_rom), 0x08);
    EXPECT_EQ(collision_bits(patterned_rom, 0x0e), 0x08);  // the ports repeat every four
}

TEST(Crbaloon, PortThreesHighNibbleNeedsTheSelect) {
    BoardRig board("crbaloon");
    EXPECT_EQ(board.in(0x03) & 0xf0, 0x00);
    board.out(0x08, 0x02);
    EXPECT_EQ(board.in(0x03) & 0xf0, 0xf0);  // switches that read high
}

}  // namespace
}  // namespace vesk

// Crystal Castles: the bit-mode port reaches video RAM one pixel at a time and steps its registers.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

TEST(CrystalCastles, TheBitModePortStepsItsRegisters) {
    BoardRig board("ccastles");
    board.write_bytes(0x9f00, {0, 1, 0, 0});  // x steps up, y stays
    board.write(0x9c80, 0xff);                // no scroll
    board.write(0x9d00, 0xff);
    board.write_bytes(0x0000, {4, 30});  // x 4 of line 30, the picture's line 6
    board.write(0x0002, 0x90);
    board.write(0x0002, 0xa0);
    EXPECT_EQ(board.read(0x0000), 6);
    EXPECT_EQ(board.read(0x0001), 30);
    EXPECT_EQ(board.read((30 << 7) + 2), 0x9a);
    board.draw();
    EXPECT_EQ(board.color_at(4, 6), 16u + 9);
    EXPECT_EQ(board.color_at(5, 6), 16u + 10);

    // Above video RAM nothing is plotted, but the registers still step; a read there returns 0
    // and leaves them.
    board.write_bytes(0x0000, {10, 3});
    board.write(0x0002, 0xf0);
    EXPECT_EQ(board.read(0x0000), 11);
    EXPECT_EQ(board.read(0x0001), 3);
    EXPECT_EQ(board.read(0x0002), 0);
    EXPECT_EQ(board.read(0x0000), 11);

    // A read in range steps, and gives the pixel's nibble in the high bits.
    board.write_bytes(0x0000, {4, 30});
    board.write_bytes(0x9f00, {1, 0});  // x stays, y steps
    EXPECT_EQ(board.read(0x0002), 0x90);
    EXPECT_EQ(board.read(0x0001), 31);
}

// The program may also store into video RAM directly, and that shows at once.
TEST(CrystalCastles, AByteStoredInVideoRamShows) {
    BoardRig board("ccastles");
    board.write(0x9c80, 0xff);  // no scroll
    board.write(0x9d00, 0xff);
    board.draw();                      // the first picture is drawn whole from RAM
    board.write((30 << 7) + 2, 0x5c);  // x 4 and 5 of the picture's line 6
    board.draw();
    EXPECT_EQ(board.color_at(4, 6), 16u + 5);
    EXPECT_EQ(board.color_at(5, 6), 16u + 12);
}

// A sprite of priority hides behind bitmap pixels of colours 8-15, but not behind 0-7.
TEST(CrystalCastles, SpritesHideBehindTheBrightColours) {
    BoardRig board("ccastles");
    board.write_bytes(0x9f00, {0, 1, 0, 0});  // x steps along a line
    board.write(0x9c80, 0xff);
    board.write(0x9d00, 0xff);
    for (u8 line = 0; line < 16; ++line) {
        for (const auto& [x, colour] : {std::pair<u8, u8>{40, 0x80}, {80, 0x70}}) {
            board.write_bytes(0x0000, {x, u8(24 + 100 + line)});
            for (int n = 0; n < 8; ++n) board.write(0x0002, colour);
        }
    }
    for (u32 n = 0; n < 0x100; n += 4) board.write_bytes(0x8f00 + n, {0, 232, 0, 0});
    board.write(0x9f07, 1);
    board.write_bytes(0x8f00, {1, 216 - 100, 0x80, 40});
    board.write_bytes(0x8f04, {1, 216 - 100, 0x80, 80});
    board.draw();
    int shown_over_dim = 0;
    for (int y = 100; y < 116; ++y) {
        for (int x = 0; x < 8; ++x) {
            const u32 over_bright = board.color_at(40 + x, y);
            EXPECT_TRUE(over_bright == 0 || over_bright == 16 + 8) << x << "," << y;
            const u32 over_dim = board.color_at(80 + x, y);
            shown_over_dim += over_dim != 0 && over_dim != 16 + 7;
        }
    }
    EXPECT_GT(shown_over_dim, 0);
}

}  // namespace
}  // namespace vesk

#include <gtest/gtest.h>

#include "core/regions.h"
#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

TEST(Fortyl, TheBarrelShifterPicksEightBitsOfTheLastTwoBytes) {
    BoardRig board("40love");
    board.write(0x8801, 3);
    board.write(0x8803, 0x81);
    board.write(0x8803, 0x42);
    EXPECT_EQ(board.read(0x8803), 0x14);
    board.write(0x8801, 0);
    EXPECT_EQ(board.read(0x8803), 0x42);
}

// Colour 0x16c shows where a pixel of value 2 (plane 0 alone) was written.
TEST(Fortyl, ThePixelRamShownIsTheBankTheProgramDoesNotReach) {
    BoardRig board("40love", patterned_rom_with({{"gfx1.bin", {}}, {"gfx2.bin", {}}}));
    board.write(0x880c, 0x04);             // the program reaches bank 1; bank 0 is shown
    board.write(0xc000 + 100 * 32, 0x01);  // plane 0's first pixel of row 100
    board.draw();
    EXPECT_TRUE(board.extent_of(0x16c).empty());

    board.write(0x880c, 0x00);  // and now the other way round
    board.draw();
    EXPECT_EQ(board.extent_of(0x16c), (Rectangle{383, 383, 155, 155}));  // turned round
}

// One byte of each plane of row 100 of the pixel RAM, written into bank 0 and shown. Bit 0 of a
// byte is its leftmost pixel, plane 0 the value's high bit; colours 0x1e3, 0x16c and 0x1ec show
// values 1 to 3. The bank is drawn at x 128 on, turned round in both axes unless the screen is
// flipped.
TEST(Fortyl, EachPixelRamPlaneAndPixelLandsWhereTheFlipPutsIt) {
    struct Case {
        u8 plane0, plane1;
        bool flipped;
        int x, y;
        u32 color;
    };
    const Case cases[] = {
        {0x01, 0x00, false, 359, 155, 0x16c}, {0x00, 0x01, false, 359, 155, 0x1e3},
        {0x01, 0x01, false, 359, 155, 0x1ec}, {0x80, 0x00, false, 352, 155, 0x16c},
        {0x01, 0x00, true, 152, 100, 0x16c},  {0x00, 0x80, true, 159, 100, 0x1e3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.plane0) << " " << int(c.plane1) << " " << c.flipped);
        BoardRig board("40love", graphics_with({}));
        board.write(0x880c, c.flipped ? 0x01 : 0x00);  // the program reaches bank 0
        board.write(0xc000 + 100 * 32 + 3, c.plane0);
        board.write(0xe000 + 100 * 32 + 3, c.plane1);
        board.write(0x880c, c.flipped ? 0x05 : 0x04);  // and bank 0 is shown
        board.draw();
        EXPECT_EQ(board.extent_of(c.color), pixel(c.x, c.y));
    }
}

// Sprite 1's top left pixel in each of its four planes: bit 4 and bit 0 of its first byte in each
// half of the region, the upper half's the pen's high bits. Colour 0 takes colour code 8. At
// (50, 100) the sprite shows at x 128 + 50 and y 242 - 101; flipped, at 128 + 240 - 50 and 101,
// turned round.
TEST(Fortyl, EachSpritePlaneLandsWhereTheFlipPutsIt) {
    struct Case {
        u32 offset;
        u8 byte;
        bool flipped;
        int x, y;
        u32 pen;
    };
    const Case cases[] = {
        {64, 0x01, false, 178, 141, 1},          {64, 0x10, false, 178, 141, 2},
        {0x8000 + 64, 0x01, false, 178, 141, 4}, {0x8000 + 64, 0x10, false, 178, 141, 8},
        {64, 0x20, false, 179, 141, 2},          {64, 0x10, true, 333, 116, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " " << int(c.byte) << " " << c.flipped);
        BoardRig board("40love", graphics_with({{REGION_TYPE_GFX1, c.offset, {c.byte}}}));
        board.write(0x880c, c.flipped ? 0x01 : 0x00);
        board.write_bytes(0x9840, {100, 0x01, 0x00, 50});
        board.draw();
        EXPECT_EQ(board.extent_of(128 + c.pen), pixel(c.x, c.y));
    }
}

// Tile 1 in colour 3 (colours 48-63) at column 10 or 30 of row 10, its rows packed as the sprites'.
// With a row's scroll byte 0 the row stands (0 + 81 - 161) = -80 scrolled, the layer's origin at
// x 80, and the control's byte 1 lifts it from y 1. Flipped, the scroll is 81 and the layer is
// mirrored against the 512 x 256 screen: column 30 at 81 + 504 - 240, row 10 at 1 + 248 - 80, the
// tile turned round.
TEST(Fortyl, ATileLandsWhereItsRowScrollPutsIt) {
    struct Case {
        u32 column;
        u8 scroll_y, scroll_x;
        bool flipped;
        int x, y;
    };
    const Case cases[] = {
        {10, 0, 0, false, 160, 81},
        {10, 8, 0, false, 160, 73},
        {10, 0, 0x10, false, 144, 81},
        {30, 0, 0, true, 352, 176},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << " " << int(c.scroll_y) << " "
                                        << int(c.scroll_x) << " " << c.flipped);
        BoardRig board("40love", graphics_with({{REGION_TYPE_GFX2, 16, {0x10}}}));
        board.write(0x880c, c.flipped ? 0x01 : 0x00);
        board.write(0x9801, c.scroll_y);
        board.write(0x9880 + 2 * 10, 0x03);
        board.write(0x9880 + 2 * 10 + 1, c.scroll_x);
        board.write(0x9000 + 64 * 10 + c.column, 1);
        board.draw();
        EXPECT_EQ(board.extent_of(48 + 2), pixel(c.x, c.y));
    }
}

// The switch banks, ports 0 to 2, read at 0x880c, 0x880d and 0x8808.
TEST(Fortyl, TheSwitchBanksReadAtTheirOwnAddresses) {
    BoardRig board("40love");
    const std::pair<u32, u8> banks[] = {{0x880c, 0x5a}, {0x880d, 0xc3}, {0x8808, 0x96}};
    for (int port = 0; port < 3; ++port) set_switches(port, banks[port].second);
    for (const auto& [address, value] : banks) EXPECT_EQ(board.read(address), value) << address;
}

TEST(Fortyl, TheSoundCpuAnswersWithAFlag) {
    BoardRig board("40love");
    EXPECT_EQ(board.read(0x8805), 0xfd);
    board.write(0xd800, 0x5a, 1);
    EXPECT_EQ(board.read(0x8805), 0xff);
    EXPECT_EQ(board.read(0x8804), 0x5a);
    EXPECT_EQ(board.read(0x8805), 0xfd);
}

}  // namespace
}  // namespace vesk

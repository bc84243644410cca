#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

// Character 1's top row, written into the character RAM's lowest plane, shows as pen 1 wherever
// the foreground names it.
TEST(Buggychl, ForegroundCharactersComeFromTheirRam) {
    BoardRig board("buggychl");
    board.draw();
    EXPECT_TRUE(board.extent_of(1).empty());

    board.write(0xa000 + 8 * 1, 0xff);
    board.write(0xc800 + 32 * 10 + 5, 1);
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{40, 47, 80, 80}));
}

// One byte of character 1 in one plane, the character named by the foreground at column 5, row 10
// (at 40, 80), the control byte's flips set or not. The planes lie 0x800 bytes apart, the first
// of the layout (0x1800) the pen's high bit; a byte's bit 0 is the character's leftmost pixel.
// Flipped, the tile moves to column 31 - 5 and row 31 - 10 and is itself turned over.
TEST(Buggychl, EachCharacterPlaneAndPixelLandsWhereTheFlipsPutIt) {
    struct Case {
        u32 offset;  // into the character RAM, from character 1's first byte
        u8 byte;
        u8 control;
        int x, y;
        u32 pen;
    };
    const Case cases[] = {
        {0x0000, 0x01, 0x00, 40, 80, 1},   {0x0800, 0x01, 0x00, 40, 80, 2},
        {0x1000, 0x01, 0x00, 40, 80, 4},   {0x1800, 0x01, 0x00, 40, 80, 8},
        {0x0000, 0x80, 0x00, 47, 80, 1},   {0x0003, 0x04, 0x00, 42, 83, 1},
        {0x0000, 0x01, 0x03, 215, 175, 1}, {0x0000, 0x01, 0x02, 215, 80, 1},
        {0x0000, 0x01, 0x01, 40, 175, 1},  {0x1803, 0x04, 0x03, 213, 172, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << " byte " << int(c.byte)
                                        << " control " << int(c.control));
        BoardRig board("buggychl");
        board.write(0xd100, c.control);
        board.write(0xa000 + 8 + c.offset, c.byte);
        board.write(0xc800 + 32 * 10 + 5, 1);
        board.draw();
        EXPECT_EQ(board.extent_of(c.pen), pixel(c.x, c.y));
    }
}

// With the sky on, each pixel shows colour 128 + x / 2 on every row; with it off, colour 0. The
// sprites' graphics are blank.
TEST(Buggychl, TheSkyShadesFromLeftToRight) {
    BoardRig board("buggychl", graphics_with({}));
    board.write(0xd100, 0x08);
    board.draw();
    for (const auto& [x, y] : {std::pair{0, 16}, {1, 100}, {2, 239}, {130, 50}, {255, 200}})
        EXPECT_EQ(board.color_at(x, y), u32(128 + x / 2)) << x << ", " << y;
    board.write(0xd100, 0x00);
    board.draw();
    EXPECT_EQ(board.color_at(200, 100), 0u);
}

// While the background shows, the foreground's columns 22 to 31 are solid, their pen 0 in colour
// 0 hiding the sky; columns 0 to 21 let it through, as do all columns with the background off.
// Flipped in x, the solid columns are the leftmost ten. The background's own pen 0 (colour 32) is
// clear, and the sprites' graphics blank.
TEST(Buggychl, TheForegroundsRightColumnsAreSolidWhileTheBackgroundShows) {
    const struct {
        u8 control;
        int x;
        u32 color;
    } cases[] = {
        {0x0c, 175, 128 + 87}, {0x0c, 176, 0},       {0x0c, 255, 0},       {0x08, 176, 128 + 88},
        {0x0e, 79, 0},         {0x0e, 80, 128 + 40}, {0x0a, 79, 128 + 39},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.control) << " " << c.x);
        BoardRig board("buggychl", graphics_with({}));
        board.write(0xd100, c.control);
        board.draw();
        EXPECT_EQ(board.color_at(c.x, 100), c.color);
    }
}

// The three switch banks, ports 0 to 2, read at 0xd600-0xd602.
TEST(Buggychl, TheSwitchBanksReadAtTheirOwnAddresses) {
    BoardRig board("buggychl");
    const u8 values[] = {0x5a, 0xc3, 0x96};
    for (int port = 0; port < 3; ++port) set_switches(port, values[port]);
    for (int port = 0; port < 3; ++port)
        EXPECT_EQ(board.read(0xd600 + u32(port)), values[port]) << port;
}

}  // namespace
}  // namespace vesk

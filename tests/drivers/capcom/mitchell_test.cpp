// Mitchell's boards: the window that the video bank turns to the object RAM, the palette bank,
// the frame's phase in the system port, and which input port each of the player ports reads.
#include <gtest/gtest.h>

#include "support/control_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

TEST(Mitchell, AnyVideoBankButZeroShowsTheObjectRam) {
    BoardRig board("pang");
    board.out(0x07, 2);
    board.write(0xd010, 0x5a);
    EXPECT_EQ(board.read(0xd010), 0x5a);
    board.out(0x07, 0);
    EXPECT_EQ(board.read(0xd010), 0x00);
    board.out(0x07, 1);
    EXPECT_EQ(board.read(0xd010), 0x5a);
}

TEST(Mitchell, ThePaletteBankReachesTheUpperColoursOnThePangBoardOnly) {
    {
        BoardRig board("pang");
        board.out(0x00, 0x20);
        board.write(0xc000, 0x0f);
        EXPECT_EQ(palette_get_color(1024), (Rgb{0, 0, 255}));
        EXPECT_EQ(palette_get_color(0), (Rgb{0, 0, 0}));
    }
    BoardRig board("mgakuen");
    board.out(0x00, 0x20);
    board.write(0xc000, 0x0f);
    EXPECT_EQ(palette_get_color(0), (Rgb{0, 0, 255}));
}

// Before the first frame runs, the board stands between the vertical blank and the mid-frame
// interrupt.
TEST(Mitchell, Mgakuen2ReadsTheFramesPhaseWithBit3Inverted) {
    {
        BoardRig board("pang");
        EXPECT_EQ(board.in(0x05) & 0x09, 0x01);
    }
    BoardRig board("mgakuen2");
    EXPECT_EQ(board.in(0x05) & 0x09, 0x09);
}

// In the key-matrix mode, port 0x00 reads input port 1; ports 0x01 and 0x02 read player 1's or 2's
// row i (input ports 2 + i and 7 + i) for the first bit 0x80 >> i set in the row mask written to
// port 0x01, and 0xff without one.
TEST(Mitchell, TheKeyMatrixReadsTheRowOfTheFirstBitSet) {
    BoardRig board("mgakuen");
    const std::vector<u16> ports = ports_of_their_own(14);
    for (int port = 2; port < 12; ++port) ASSERT_NE(ports[size_t(port)], ports[size_t(port + 1)]);
    EXPECT_EQ(board.in(0x00), u8(ports[1]));
    EXPECT_EQ(board.in(0x03), u8(ports[12]));  // the switches
    EXPECT_EQ(board.in(0x04), u8(ports[13]));
    struct Case {
        u8 rows;
        int row;  // -1 for none
    };
    for (const Case test :
         {Case{0x00, -1}, Case{0x80, 0}, Case{0x40, 1}, Case{0x20, 2}, Case{0x10, 3}, Case{0x08, 4},
          Case{0x88, 0}, Case{0x18, 3}, Case{0x07, -1}}) {
        board.out(0x01, test.rows);
        EXPECT_EQ(board.in(0x01), test.row < 0 ? 0xff : u8(ports[size_t(2 + test.row)]))
            << int(test.rows);
        EXPECT_EQ(board.in(0x02), test.row < 0 ? 0xff : u8(ports[size_t(7 + test.row)]))
            << int(test.rows);
    }
}

// In the plain modes port 0x00 reads input port 1, 0x01 port 2 and 0x02 port 3, and port 0x05 the
// EEPROM's bit in bit 7 and bits 1, 2, 4, 5 and 6 of input port 0. A first start of spang, with no
// saved file, sees Start 1 (bit 3) held for the first 1000 reads of port 0x00.
TEST(Mitchell, ThePlainPortsReadTheirInputPorts) {
    {
        BoardRig board("pang");
        const std::vector<u16> ports = ports_of_their_own(14);
        EXPECT_EQ(board.in(0x00), u8(ports[1]));
        EXPECT_EQ(board.in(0x01), u8(ports[2]));
        EXPECT_EQ(board.in(0x02), u8(ports[3]));
        EXPECT_EQ(board.in(0x05) & 0x76, ports[0] & 0x76);
    }
    BoardRig board("spang");
    const std::vector<u16> ports = ports_of_their_own(14);
    for (int read = 0; read < 1000; ++read) {
        ASSERT_EQ(board.in(0x00), u8(ports[1] & ~0x08)) << read;
    }
    EXPECT_EQ(board.in(0x00), u8(ports[1]));
    EXPECT_EQ(board.in(0x01), u8(ports[2]));
}

// Capcom Baseball's window at 0xc000: bank 1 (bits 6-7 of port 0x00) is the palette, of which
// 0x000-0x7ff is RAM; above it reads return 0 and writes are lost. Bank 2 is the text RAM, banks
// 0 and 3 the scroll RAM.
TEST(Cbasebal, TheWindowsPaletteBankEndsAt0x7ff) {
    BoardRig board("cbasebal");
    board.out(0x00, 0x40);
    board.write(0xc010, 0x5a);
    board.write(0xc900, 0xa5);
    EXPECT_EQ(board.read(0xc010), 0x5a);
    EXPECT_EQ(board.read(0xc900), 0x00);
    board.out(0x00, 0x80);
    board.write(0xc900, 0x33);
    board.out(0x00, 0x00);
    board.write(0xc900, 0x44);
    board.out(0x00, 0xc0);
    EXPECT_EQ(board.read(0xc900), 0x44);  // bank 3 is the scroll RAM, as bank 0
    board.out(0x00, 0x80);
    EXPECT_EQ(board.read(0xc900), 0x33);
    board.out(0x00, 0x40);
    EXPECT_EQ(board.read(0xc900), 0x00);
}

}  // namespace
}  // namespace vesk

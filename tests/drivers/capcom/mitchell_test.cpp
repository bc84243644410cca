// Mitchell's boards: the window that the video bank turns to the object RAM, the palette bank,
// the frame's phase in the system port, and which input port each of the player ports reads.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "core/rom_loader.h"
#include "drivers/dataeast/port_values.h"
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

// A program that reads port 0x05 at each of its two interrupts a frame and logs the phase bits:
// 0x01 after the vertical blank's, 0x08 after the mid-frame one (on mgakuen2 0x09 and 0x00).
TEST(Mitchell, ThePhaseBitsChangeAtEachInterruptOfTheFrame) {
    const RomFiller program = [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_CPU1 || file.entry->offset != 0) return;
        std::ranges::fill(bytes.first(0x100), 0);
        const auto put = [&](u32 at, std::initializer_list<u8> code) {
            std::ranges::copy(code, bytes.begin() + at);
        };
        // ld sp,0xf000; ld hl,0xe000; ld (0xe100),hl; im 1; ei; jr $
        put(0x00,
            {0x31, 0x00, 0xf0, 0x21, 0x00, 0xe0, 0x22, 0x00, 0xe1, 0xed, 0x56, 0xfb, 0x18, 0xfe});
        // push hl; push af; ld hl,(0xe100); in a,(5); ld (hl),a; inc hl; ld (0xe100),hl; pop af;
        // pop hl; ei; reti
        put(0x38, {0xe5, 0xf5, 0x2a, 0x00, 0xe1, 0xdb, 0x05, 0x77, 0x23, 0x22, 0x00, 0xe1, 0xf1,
                   0xe1, 0xfb, 0xed, 0x4d});
    };
    for (const auto& [game, after_blank, after_middle] :
         {std::tuple{"pang", 0x01, 0x08}, std::tuple{"mgakuen2", 0x09, 0x00}}) {
        BoardRig board(game, program);
        board.run_frames(4);
        const u32 logged = board.read<u8>(0xe100) | board.read<u8>(0xe101) << 8;
        ASSERT_GE(logged, 0xe000u + 6) << game;
        std::vector<int> phases;
        for (u32 at = 0xe000; at < logged; ++at) phases.push_back(board.read(at) & 0x09);
        // Whichever comes first, the two alternate.
        const int first = phases[0] == after_blank ? after_blank : after_middle;
        const int second = first == after_blank ? after_middle : after_blank;
        for (size_t i = 0; i < phases.size(); ++i) {
            EXPECT_EQ(phases[i], i % 2 == 0 ? first : second) << game << " read " << i;
        }
    }
}

// Block's dial mode: a write of 0x08 to port 0x01 latches both dials as their references, 0x80
// turns the player ports to the buttons, any other byte to the dials. A dial read gives the
// signed byte from the reference (250 lies 106 below 100), times 4 up to 63; a first turn the other
// way than the flag says reads 0 and turns the flag, which the buttons' bit 3 shows. Reads do not
// move the reference.
TEST(Mitchell, BlocksDialsCountFromTheirReferenceAndTurnTheirFlag) {
    BoardRig board("block");
    set_port(4, 100);
    set_port(5, 50);
    board.out(0x01, 0x08);
    board.out(0x01, 0x01);
    struct Step {
        int player;  // 1 or 2
        u16 dial;
        u8 read;
    };
    for (const Step step : {Step{1, 103, 0}, Step{1, 103, 12}, Step{1, 203, 252}, Step{1, 97, 0},
                            Step{1, 97, 12}, Step{1, 250, 252}, Step{2, 60, 0}, Step{2, 60, 40},
                            Step{2, 50, 0}, Step{2, 49, 0}, Step{2, 49, 4}}) {
        SCOPED_TRACE(testing::Message() << step.player << ": " << step.dial);
        set_port(3 + step.player, step.dial);
        EXPECT_EQ(board.in(u32(step.player)), step.read);
    }
    // The buttons, bit 3 the flag: player 1's clear (turned down last), and player 2's.
    set_port(2, 0xff);
    set_port(3, 0x00);
    board.out(0x01, 0x80);
    EXPECT_EQ(board.in(0x01), 0xf7);
    EXPECT_EQ(board.in(0x02), 0x00);
    set_port(5, 51);  // player 2 turns up once more: the flag is set
    board.out(0x01, 0x00);
    EXPECT_EQ(board.in(0x02), 0);
    board.out(0x01, 0x80);
    EXPECT_EQ(board.in(0x02), 0x08);
    set_port(1, 0x5a);  // port 0x00 reads the coins and starts in either mode
    EXPECT_EQ(board.in(0x00), 0x5a);
}

}  // namespace
}  // namespace vesk

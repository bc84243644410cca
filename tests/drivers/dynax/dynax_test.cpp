// Sports Match's blitter: runs of pixels from a command stream in ROM, into the chosen pixel maps,
// and the address it leaves for the next blit; the controls that reach the program; and Don Den
// Lover's blitter ROM port and font register.
#include <gtest/gtest.h>

#include <vector>

#include "core/machine.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

enum Port : u8 {
    START = 0x01,
    X = 0x02,
    Y = 0x03,
    ADDRESS_0 = 0x04,
    DESTINATION = 0x32,
    PEN = 0x33,
};

// Map row r is screen row r + 8 while nothing scrolls.
constexpr int top = 8;

void blit(BoardRig& board, u8 x, u8 y, u8 flags) {
    board.out(X, x);
    board.out(Y, y);
    board.out(START, flags);
}

void at_address(BoardRig& board, u32 address) {
    for (u8 n = 0; n < 3; ++n) board.out(ADDRESS_0 + n, u8(address >> 8 * n));
}

RomFiller stream(std::vector<u8> bytes) { return patterned_rom_with({{"gfx1-1.bin", bytes}}); }

// Layer 0 takes colour code 0: pen p is colour p.
u32 pen(u32 p) { return Machine->pens[p]; }

constexpr Rectangle run(int from, int to, int y) { return {from, to, y, y}; }
bool drawn(const Rectangle& extent) { return extent.max_x >= 0; }

TEST(Sprtmtch, TheBlitterDrawsARunOfPixels) {
    BoardRig board("sprtmtch", stream({0x31, 0x2f, 0x21, 0x00, 0x52, 0x00}));
    board.out(DESTINATION, 0x01);
    at_address(board, 0);
    blit(board, 10, 20, 0);
    board.draw();
    EXPECT_EQ(board.extent_of(pen(3)), run(10, 10, 20 + top));
    EXPECT_EQ(board.extent_of(pen(2)), run(10, 10, 21 + top)) << "after a line feed";

    blit(board, 100, 50, 0);  // goes on from the end of the first
    board.draw();
    EXPECT_EQ(board.extent_of(pen(5)), run(100, 101, 50 + top));
}

TEST(Sprtmtch, CountsFollowTheirCommandAndTheirNewX) {
    BoardRig board("sprtmtch", stream({0x5c, 0x03, 0x6c, 0x00, 0x1d, 0x20, 0x02, 0x00}));
    board.out(DESTINATION, 0x01);
    at_address(board, 0);
    blit(board, 10, 20, 0);
    board.draw();
    EXPECT_EQ(board.extent_of(pen(5)), run(10, 12, 20 + top));
    EXPECT_FALSE(drawn(board.extent_of(pen(6)))) << "a count of 0 draws nothing";
    EXPECT_EQ(board.extent_of(pen(1)), run(10 + 0x20, 11 + 0x20, 20 + top));
}

TEST(Sprtmtch, ThePenRegisterAndTheClearReachOnlyTheChosenMaps) {
    BoardRig board("sprtmtch", stream({0x33, 0x00}));
    board.out(PEN, 0x70);
    at_address(board, 0);
    board.out(DESTINATION, 0x00);
    blit(board, 10, 20, 0x02);
    board.draw();
    EXPECT_FALSE(drawn(board.extent_of(pen(7)))) << "no map chosen";
    board.out(DESTINATION, 0x01);
    at_address(board, 0);
    blit(board, 10, 20, 0x02);
    board.draw();
    EXPECT_EQ(board.extent_of(pen(7)), run(10, 12, 20 + top));
    blit(board, 0, 21, 0x01);  // clears from row 21 down: the run stays
    board.draw();
    EXPECT_EQ(board.extent_of(pen(7)), run(10, 12, 20 + top));
    blit(board, 0, 20, 0x01);
    board.draw();
    EXPECT_FALSE(drawn(board.extent_of(pen(7))));
}

// Don Den Lover's program reads its blitter ROM a byte at a time from 0x200000 on; an address past
// the ROM wraps round it.
TEST(Ddenlovr, TheBlitterRomPortReadsOnAndWrapsRoundTheRom) {
    BoardRig board("ddenlovr", patterned_rom_with({{"gfx1-1.bin", {0x11, 0x22}}}));
    const auto set_address = [&](u32 address) {
        for (u16 n = 0; n < 3; ++n) {
            board.write<u16>(0xe00080, u16(0x0d + n));  // selects a byte of the address
            board.write<u16>(0xe00082, u16(address >> 8 * n & 0xff));
        }
    };
    set_address(0x200000);
    EXPECT_EQ(board.read<u16>(0xe00086) & 0xff, 0x11);
    EXPECT_EQ(board.read<u16>(0xe00086) & 0xff, 0x22);
    set_address(0x200000 + 0x280000);  // one ROM's length further on
    EXPECT_EQ(board.read<u16>(0xe00086) & 0xff, 0x11);
}

// Don Den Lover's register 0x24 draws the font character named by the blitter address at the
// blitter's x and y, straight onto the screen: registers 0x14 and 0x02 set x and y, 0x54 and 0x42
// the same plus 0x100. Character 'A' at (16, 32), then at x 0x110 through 0x54, shows alike; at
// y 0x110 through 0x42 it lies below the screen.
TEST(Ddenlovr, TheFontRegisterDrawsAtTheRegistersPlace) {
    BoardRig board("ddenlovr");
    ASSERT_NE(Machine->ui_font, nullptr);
    const auto reg = [&](u16 number, u16 value) {
        board.write<u16>(0xe00080, number);
        board.write<u16>(0xe00082, value);
    };
    const auto block = [&](int x0, int y0) {
        std::vector<u32> pens;
        for (int y = y0; y < y0 + Machine->ui_font_height; ++y) {
            for (int x = x0; x < x0 + Machine->ui_font_width; ++x)
                pens.push_back(board.color_at(x, y));
        }
        return pens;
    };
    reg(0x0d, 'A');
    reg(0x0e, 0);
    reg(0x0f, 0);
    board.draw();
    const std::vector<u32> blank = block(16, 32);
    reg(0x14, 0x10);
    reg(0x02, 0x20);
    reg(0x24, 0);
    board.draw();
    const std::vector<u32> drawn = block(16, 32);
    EXPECT_NE(drawn, blank);
    EXPECT_EQ(block(272, 32), blank);
    reg(0x54, 0x10);
    reg(0x24, 0);
    board.draw();
    EXPECT_EQ(block(272, 32), drawn);
    const std::vector<u32> low = block(16, 200);
    reg(0x14, 0x10);
    reg(0x42, 0x10);
    reg(0x24, 0);
    board.draw();
    EXPECT_EQ(block(16, 200), low);
    EXPECT_EQ(block(16, 16), blank) << "y 0x110 is not taken round to 0x10";
}

TEST(Sprtmtch, EveryControlReachesTheProgram) {
    BoardRig board("sprtmtch");
    EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
    EXPECT_EQ(controls_out_of_ports(board, {0x20, 0x21, 0x22}), std::vector<std::string>{});
}

}  // namespace
}  // namespace vesk

// Sichuan II's coinage switch and bank register, and Vigilante's foreground over its landscape
// and status rows.
#include <gtest/gtest.h>

#include "core/input_port.h"
#include "core/machine.h"
#include "support/element_probe.h"
#include "video/bitmap.h"

namespace vesk {
namespace {

// One 4-bit switch, read in either meaning as the coin mode says: its low half under Mode 1,
// its high half (the Mode 2 coin settings) otherwise.
TEST(Shisen, TheCoinageNibbleFollowsTheCoinMode) {
    BoardRig board("sichuan2");
    const u8 mode1 = board.in(0x00);
    EXPECT_EQ(mode1 & 0xf0, (input_port_read(5) & 0x0f) << 4);
    EXPECT_EQ(mode1 & 0x0f, input_port_read(3) & 0x0f);
}

// A bank switch that changes the character bank redraws every cell from the new bank.
TEST(Shisen, TheCharacterBankComesWithTheProgramBank) {
    BoardRig board("sichuan2", graphics_of(0));
    board.write_bytes(0xd000, {0x34, 0x12});  // code 0x234, colour 1
    EXPECT_EQ(corner_of({.set = 0, .code = 0x234, .color = 1}), pixel(0, 0));
    board.out(0x02, 0x03);  // the program bank alone
    EXPECT_EQ(corner_of({.set = 0, .code = 0x234, .color = 1}), pixel(0, 0));
    board.out(0x02, 0x2b);  // character bank 5
    EXPECT_EQ(corner_of({.set = 0, .code = 0x5234, .color = 1}), pixel(0, 0));
}

// The status rows stay put while the rows below scroll.
TEST(Vigilante, OnlyTheRowsBelowTheStatusAreaScroll) {
    BoardRig board("vigilant", graphics_of(0));
    board.out(0x84, 0x40);  // no landscape
    const auto put = [&](int row, int column, u8 code) {
        board.write_bytes(0xd000 + 2 * (64 * row + column), {code, 0x09});
    };
    put(2, 16, 0x21);
    put(10, 17, 0x22);
    board.out(0x80, 8);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x21, .color = 9}), pixel(128, 16));
    EXPECT_EQ(corner_of({.set = 0, .code = 0x22, .color = 9}), pixel(128, 80));
}

// Above the landscape nothing lies behind the status rows' clear pen, so it shows as their own
// colour rather than as whatever the frame before left there.
TEST(Vigilante, TheStatusRowsCoverWhatAnEarlierFrameLeft) {
    BoardRig board("vigilant", graphics_of(0));
    board.out(0x84, 0x00);                             // the landscape shown
    board.write_bytes(0xd000 + 2 * 16, {0x21, 0x03});  // row 0, a colour whose clear pen is clear
    constexpr u32 left_over = 0x1ff;
    bitmap_fill(Machine->screen_bitmap, left_over);
    board.draw();
    EXPECT_EQ(board.color_at(128, 0), 256 + 3 * 16);
    EXPECT_TRUE(board.extent_of(left_over).empty());
}

}  // namespace
}  // namespace vesk

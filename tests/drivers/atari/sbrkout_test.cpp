// Super Breakout: the switches read in pairs, the paddle over a byte of zero page, and the
// selector buttons choose the game, which stays chosen when they are let go.
#include <gtest/gtest.h>

#include "support/control_probe.h"

namespace vesk {
namespace {

TEST(SuperBreakout, TheSwitchPairsComeInTheBoardsOrder) {
    BoardRig board("sbrkout");
    EXPECT_EQ(board.read(0x0830), 0x00);  // "Language": English
    EXPECT_EQ(board.read(0x0831), 0x80);  // "Coinage": 1 coin 1 credit
    EXPECT_EQ(board.read(0x0832), 0x80);  // "Lives" and the top bit of "Extended Play"
    EXPECT_EQ(board.read(0x0833), 0x00);  // the rest of "Extended Play"
}

TEST(SuperBreakout, TheGameSelectStartsProgressive) {
    BoardRig board("sbrkout");
    board.run_frames(1);
    EXPECT_EQ(board.read(0x0828), 0);
    EXPECT_EQ(board.read(0x082f), 0);
}

TEST(SuperBreakout, ZeroPageByte1fReadsThePaddle) {
    BoardRig board("sbrkout");
    board.write(0x001f, 0x55);
    EXPECT_EQ(board.read(0x001f), 0x00);
    EXPECT_EQ(board.read(0x001e), 0x00);
    board.write(0x001e, 0x55);
    EXPECT_EQ(board.read(0x001e), 0x55);
}

TEST(SuperBreakout, TheSelectorButtonsChooseTheGameAndItStays) {
    struct Case {
        u32 button;
        u8 cavity, doubles;  // what 0x0828 and 0x082f read after it
    };
    const Case cases[] = {
        {IPT_BUTTON3, 0x00, 0x80}, {IPT_BUTTON4, 0x80, 0x00}, {IPT_BUTTON2, 0x00, 0x00}};
    BoardRig board("sbrkout");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button - IPT_BUTTON1 + 1);
        // The selectors read high while pressed: pressed, then let go.
        hold_active_low(c.button, 1, false);
        board.run_frames(1);
        hold_active_low(c.button, 1, true);
        board.run_frames(1);
        EXPECT_EQ(board.read(0x0828), c.cavity);
        EXPECT_EQ(board.read(0x082f), c.doubles);
    }
}

}  // namespace
}  // namespace vesk

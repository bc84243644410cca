// Beezer: pixels two to a byte, one above the other, and the window that shows ROM or I/O.
#include <gtest/gtest.h>

#include "support/control_probe.h"

namespace vesk {
namespace {

TEST(Beezer, AByteHoldsTwoPixelsOneAboveTheOther) {
    BoardRig board("beezer");
    board.write(0x1234, 0xa5);
    board.draw();
    EXPECT_EQ(board.color_at(0x34, 0x24), 10u);
    EXPECT_EQ(board.color_at(0x34, 0x25), 5u);
}

TEST(Beezer, TheWindowShowsABankOfRomOrTheIoChips) {
    std::vector<u8> banked(0x3001);
    banked[0x3000] = 0x5a;  // 0x13000 of the region: the banked ROMs start at 0x10000
    BoardRig board("beezer", patterned_rom_with({{"cpu1-2.bin", banked}}));
    board.write(0xd000, 0x09);  // ROM 1, upper half
    EXPECT_EQ(board.read(0xc000), 0x5a);
    board.write(0xd000, 0x00);
    EXPECT_EQ(board.read(0xc000), 0x00) << "nothing answers there";
    EXPECT_EQ(board.read(0xca00), 0x00) << "the line counter";
}

// The main VIA's port A chooses what the latch takes in; port B reads the latch back.
TEST(Beezer, EveryControlReachesTheLatch) {
    BoardRig board("beezer");
    board.write(0xd000, 0x00);  // the I/O chips in the window
    board.write(0xce03, 0xff);  // port A drives
    const auto missed = controls_out_of_reach<u8>(board, [&] {
        std::vector<u8> values;
        for (const u8 select : {u8{0}, u8{1}, u8{2}}) {
            board.write(0xce01, 0x08 | select);  // the sound CPU runs, the latch loads
            values.push_back(board.read(0xce00));
        }
        return values;
    });
    EXPECT_TRUE(missed.empty()) << testing::PrintToString(missed);
}

}  // namespace
}  // namespace vesk

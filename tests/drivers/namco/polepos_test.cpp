// Pole Position: the custom I/O chip's credits, and Pole Position II's multiplier.
#include <gtest/gtest.h>

#include "core/input_code.h"
#include "core/input_port_list.h"
#include "core/scheduler.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 data_window = 0x9000;
constexpr u32 control = 0x9100;

void set_coin(bool held) {
    for (InputPort& entry : input_port_entries()) {
        if (input_type(entry.type) == IPT_COIN1) entry.default_value = held ? 0 : entry.mask;
    }
}

TEST(PolePositionCustomIo, CountsCoinsOnTheirFallingEdge) {
    BoardRig board("polepos");
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);  // the test is the program
    board.write(control, 0x00);
    EXPECT_EQ(board.read(control), 0x00) << "the chip ignores the Z80 until it is enabled";
    EXPECT_EQ(board.read(data_window), 0xff);

    board.write(0xa001, 1);
    board.write(control, 0x00);
    EXPECT_EQ(board.read(control), 0xe0);
    EXPECT_EQ(board.read(data_window), 0xa0) << "no coinage yet: free play";

    board.write(control, 0xa1);
    board.write_bytes(data_window + 1, {1, 1, 1, 1});
    board.write(control, 0x91);
    EXPECT_EQ(board.read(data_window), 0x00) << "a coin a credit, and none yet";
    board.write(control, 0x71);
    board.read(data_window);  // the chip takes its first look at the coins
    set_coin(true);
    board.run_frames(1);
    EXPECT_EQ(board.read(data_window), 0x01);
    EXPECT_EQ(board.read(data_window), 0x01) << "a coin held down counts once";

    board.write(control, 0x10);
    EXPECT_EQ(board.read(control), 0x10);
}

TEST(PolePositionTwo, TheMultiplierGivesTheLastProductAByteAtATime) {
    BoardRig board("polepos2");
    const auto ic25 = [&](u32 word) { return board.read<u16>(0x4000 + 2 * word, 1); };
    EXPECT_EQ(ic25(0x0fe), 0x0000);  // A = -2
    EXPECT_EQ(ic25(0x103), 0x0000);  // B = 3, and the product is made
    EXPECT_EQ(ic25(0x000), 0xfafa);
    EXPECT_EQ(ic25(0x100), 0xffff);
}

}  // namespace
}  // namespace vesk

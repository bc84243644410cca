// Irem's early boards: the M10's colour codes, and Oli-Boo-Chu's sound command.
#include <gtest/gtest.h>

#include "support/element_probe.h"

namespace vesk {
namespace {

// The colour table holds six pairs of pens; a colour byte past them wraps round.
TEST(M10, ACellsColourWrapsRoundTheSixColourCodes) {
    for (const auto& [written, shown] : {std::pair{2, 2}, {6, 0}, {0xff, 3}}) {
        BoardRig board("skychut", graphics_of(0));
        board.write(0x4000 + 64, 5);  // row 2 is the picture's top
        board.write(0x4800 + 64, u8(written));
        EXPECT_EQ(corner_of({.set = 0, .code = 5, .color = u32(shown)}), pixel(0, 16)) << written;
    }
}

// The sound CPU learns the highest line of sixteen that is set, counted from bit 15; each byte's
// write sends the word as it then stands.
TEST(Olibochu, TheSoundCommandIsItsHighestSetBit) {
    BoardRig board("olibochu");
    const auto sent = [&](u32 address, u8 data) {
        board.write(address, data);
        board.run_frames(1);
        return board.read(0x7000, 1);
    };
    constexpr u32 high = 0xa800, low = 0xa801;
    EXPECT_EQ(sent(low, 0x04), 13);
    EXPECT_EQ(sent(high, 0x80), 0);
    EXPECT_EQ(sent(low, 0x01), 0);  // 0x8001
    EXPECT_EQ(sent(high, 0x00), 15);
    EXPECT_EQ(sent(low, 0x00), 15);  // nothing is sent: the latch keeps the last
}

}  // namespace
}  // namespace vesk

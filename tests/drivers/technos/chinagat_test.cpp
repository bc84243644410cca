// China Gate: the sprite wrap of its video, and the first bootleg's 8748 sound board.
#include <gtest/gtest.h>

#include "cpu/i8039/i8039.h"
#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr int mcu = 3;

// A sprite whose x or y works out between -15 and -8 comes back in at the other edge.
TEST(ChinagatVideo, ASpriteJustPastTheLeftEdgeWrapsRound) {
    BoardRig board("chinagat", graphics_of(0x00));
    board.write(0x3f00, 0x04);  // upright
    // x = 240 - 250 = -10, which wraps to 246; y = 240 - 140 = 100.
    board.write_bytes(0x3800, {140, 0x80, 0x02, 0x10, 250});
    EXPECT_EQ(corner_of({.set = 1, .code = 0x210, .color = 0}), pixel(246, 100));
}

// Both CPUs' bank registers reach eight pages, of which their regions hold six: 6 and 7 fold back.
TEST(ChinagatBoard, TheBankRegistersStayInsideThePrograms) {
    BoardRig board("chinagat");
    for (const auto& [cpu, reg] : {std::pair{0, 0x3f01u}, std::pair{1, 0x2000u}}) {
        board.write(reg, 0, cpu);
        const u8 page0 = board.read(0x4321, cpu);
        board.write(reg, 1, cpu);
        const u8 page1 = board.read(0x4321, cpu);
        board.write(reg, 6, cpu);
        EXPECT_EQ(board.read(0x4321, cpu), page0);
        board.write(reg, 7, cpu);
        EXPECT_EQ(board.read(0x4321, cpu), page1);
    }
}

// T1 reads high once for each VCLK, however often the 8748 looks.
TEST(Saiyugb1Sound, TheMcuSeesEachVclkOnce) {
    BoardRig board("saiyugb1");
    board.run_frames(1);
    EXPECT_EQ(board.in(MCS48_PORT_T1, mcu), 1);
    EXPECT_EQ(board.in(MCS48_PORT_T1, mcu), 0);
}
}  // namespace
}  // namespace vesk

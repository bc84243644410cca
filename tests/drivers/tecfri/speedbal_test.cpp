// Speed Ball's layers laid out down the columns from the right, and its bit-reversed sprite codes.
#include <gtest/gtest.h>

#include "support/element_probe.h"

namespace vesk {
namespace {

TEST(Speedbal, LayersRunDownTheColumnsFromTheRight) {
    BoardRig board("speedbal", graphics_of(0x00));
    board.write_bytes(0xe000 + 2 * 17, {0x05, 0x3c});  // colour 12, code bits 8-9 = 3
    EXPECT_EQ(corner_of({.set = 1, .code = 0x305, .color = 12}), pixel(224, 16));
    board.write_bytes(0xe800 + 2 * 34, {0x07, 0x12});
    EXPECT_EQ(corner_of({.set = 0, .code = 0x107, .color = 2}), pixel(240, 16));
}

// The sprites' ROMs are inverted: 0xff leaves them clear.
TEST(Speedbal, SpriteCodesReachTheBoardBitReversed) {
    BoardRig board("speedbal", graphics_of(0xff));
    board.write_bytes(0xff00, {0x40, 0x01, 0x05, 0x30});  // y, code, colour, x
    EXPECT_EQ(corner_of({.set = 2, .code = 0x180, .color = 5}), pixel(243 - 0x30, 239 - 0x40));
    board.write(0xff02, 0x45);  // bit 6 set: no 256
    EXPECT_EQ(corner_of({.set = 2, .code = 0x080, .color = 5}), pixel(243 - 0x30, 239 - 0x40));
}

}  // namespace
}  // namespace vesk

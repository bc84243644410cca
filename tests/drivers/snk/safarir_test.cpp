/*
 * Scrolls a background tile out from under the foreground, then switches RAM banks to show its
 * code stays behind.
 */
#include <gtest/gtest.h>

#include "support/element_probe.h"

namespace vesk {
namespace {

TEST(SafariRally, TheBackgroundWrapsUnderTheForegroundInEitherBank) {
    BoardRig board("safarir", graphics_of(0));
    board.write(0x2400 + 4 * 32, 0x85);
    board.write(0x2000 + 6 * 32 + 5, 0x06);
    const ElementUse road{0, 5, 1};
    EXPECT_EQ(corner_of({1, 6, 0}), pixel(40, 48));
    EXPECT_EQ(corner_of(road), nowhere);  // under the opaque columns
    // Column 0 less 24 wraps to 256 - 24 = 232.
    board.write(0x2c00, 24);
    EXPECT_EQ(corner_of(road), pixel(232, 32));

    // The cell was written only with bank 0 chosen, so here it reads 0.
    board.write(0x2800, 1);
    EXPECT_EQ(corner_of(road), nowhere);
    EXPECT_EQ(board.read(0x2400 + 4 * 32), 0);
    board.write(0x2800, 0);
    EXPECT_EQ(board.read(0x2400 + 4 * 32), 0x85);
}

}  // namespace
}  // namespace vesk

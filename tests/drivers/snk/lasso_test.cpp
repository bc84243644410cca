// Lasso: the bitmap CPU's overlay, drawn over the characters in colour 63.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr int bitmap_cpu = 1;

TEST(LassoVideo, TheOverlayShowsEachSetBitLeftmostFirst) {
    BoardRig board("lasso", graphics_of(0x00));
    board.write(0x2000 + 40 * 32 + 3, 0x81, bitmap_cpu);  // line 40, x 24-31
    board.draw();
    EXPECT_EQ(board.color_at(24, 40), 63u);
    EXPECT_EQ(board.color_at(31, 40), 63u);
    EXPECT_NE(board.color_at(25, 40), 63u);
}

TEST(LassoBoard, TheMainCpuSeesTheBitmapCpusRam) {
    BoardRig board("lasso");
    board.write(0x0123, 0x5a, bitmap_cpu);
    EXPECT_EQ(board.read(0x1123), 0x5a);
    board.write(0x1456, 0x6b);
    EXPECT_EQ(board.read(0x0456, bitmap_cpu), 0x6b);
}

}  // namespace
}  // namespace vesk

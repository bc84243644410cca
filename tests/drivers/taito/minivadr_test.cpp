#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "video/bitmap.h"
#include "video/generic.h"

namespace vesk {
namespace {

TEST(Minivadr, AByteIsEightPixelsHighestBitLeftmost) {
    BoardRig board("minivadr");
    board.write(0xa000 + 16 * 32 + 1, 0x80);
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{8, 8, 16, 16}));
}

TEST(Minivadr, LinesOutsideTheVisibleOnesAreNeverPlotted) {
    BoardRig board("minivadr");
    board.write(0xa000 + 10 * 32, 0xff);
    board.write(0xa000 + 240 * 32 + 3, 0xff);
    EXPECT_EQ(board.read(0xa000 + 10 * 32), 0xff);
    vh_set_attribute(nullptr, 0);  // as a loaded state does: everything is plotted again
    board.draw();
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(generic_bitmap->get_pixel(x, 10), 0u);
        EXPECT_EQ(generic_bitmap->get_pixel(24 + x, 240), 0u);
    }
    EXPECT_EQ(board.extent_of(1), (Rectangle{256, -1, 240, -1}));
}

}  // namespace
}  // namespace vesk

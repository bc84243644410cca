#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

// The background's 16 colours come from palette row 0x30 plus the row select of register 1: blue
// and green in the even byte of an entry, red in the odd.
TEST(Lkage, TheBackgroundsColoursFollowTheRowSelect) {
    BoardRig board("lkage");
    board.write_bytes(0xe800 + 0x30 * 32, {0x12, 0x03});
    board.write_bytes(0xe800 + 0x31 * 32, {0x45, 0x06});
    board.draw();
    EXPECT_EQ(palette_get_color(128), (Rgb{3 * 17, 1 * 17, 2 * 17}));

    board.write(0xf001, 0x10);
    board.draw();
    EXPECT_EQ(palette_get_color(128), (Rgb{6 * 17, 4 * 17, 5 * 17}));
}

}  // namespace
}  // namespace vesk

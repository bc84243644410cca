// The Tecmo 16-bit board: oblong sprite blocks and signed positions.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"
#include "words.h"

namespace vesk {
namespace {

// Eight wide and one high: the column bits of the code are cleared, the row bits kept.
TEST(Tecmo16, AnOblongSpriteAlignsItsCodeToItsShape) {
    BoardRig board("ginkun", graphics_of(0));
    write_words(board, 0x130000, {0x0004, 0x003f, 0x0003, 0x0040, 0x0020});
    EXPECT_EQ(corner_of({.set = 2, .code = 0x2a}), pixel(0x20, 0x40));
    EXPECT_EQ(corner_of({.set = 2, .code = 0x2a + 4}), pixel(0x20 + 16, 0x40));
    EXPECT_EQ(corner_of({.set = 2, .code = 0x2a + 21}), pixel(0x20 + 56, 0x40));
}

// A y of 0xfff0 is 16 above the top: of a block eight high, row 4 shows on line 16.
TEST(Tecmo16, APositionIsSigned) {
    BoardRig board("ginkun", graphics_of(0));
    write_words(board, 0x130000, {0x0004, 0x0040, 0x000c, 0xfff0, 0x0020});
    EXPECT_EQ(corner_of({.set = 2, .code = 0x40 + 32}), pixel(0x20, 16));
}

}  // namespace
}  // namespace vesk

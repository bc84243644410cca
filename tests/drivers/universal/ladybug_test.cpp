#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Sprites in the first two blocks of 64 bytes are never shown; the third block's are, and so are
// those of block 0x380, where the walk starts; a block's sixteenth entry (+0x3c) is shown when
// the fifteen before it are listed. The large sprites of block 0x380 lie on lines 216-231, of
// which 216-223 are in sight.
TEST(LadyBug, TheFirstTwoSpriteBlocksAreNotShown) {
    struct Case {
        u32 block;
        bool shown;
    };
    for (const Case& c : {Case{0x40, false}, Case{0x80, true}, Case{0x380, true}}) {
        SCOPED_TRACE(c.block);
        BoardRig board("ladybug");
        const std::vector<u32> empty = draw_picture();
        board.write_bytes(0x7000 + c.block, {0xc0, 0x04, 0x03, 0x80});
        EXPECT_EQ(draw_picture() != empty, c.shown);
    }
    BoardRig board("ladybug");
    const std::vector<u32> empty = draw_picture();
    for (u32 n = 0; n < 15; ++n) board.write_bytes(0x7380 + 4 * n, {0x40, 0x04, 0x03, 0x80});
    EXPECT_EQ(draw_picture(), empty) << "fifteen listed entries, none active";
    board.write_bytes(0x7380 + 0x3c, {0xc0, 0x04, 0x03, 0x80});
    EXPECT_NE(draw_picture(), empty) << "the sixteenth";
}

// An entry after the end of a block's list is not drawn, active or not.
TEST(LadyBug, ABlocksListEndsAtItsFirstEmptyEntry) {
    BoardRig board("ladybug");
    const std::vector<u32> empty = draw_picture();
    board.write_bytes(0x7084, {0xc0, 0x04, 0x03, 0x80});
    EXPECT_EQ(draw_picture(), empty);
}

}  // namespace
}  // namespace vesk

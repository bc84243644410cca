// The Lemmings board: a column of two sprite tiles shows the two tiles of its entry, and the
// bitmap layer takes its pixels from the words the program writes.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Sprite elements of one pen each: element e is all pen e % 16, its four planes in the quarters
// of the region.
void pen_per_element(const RomFile& file, std::span<u8> bytes) {
    std::ranges::fill(bytes, 0);
    if (file.region->region != REGION_TYPE_GFX1) return;
    const size_t quarter = bytes.size() / 4;
    for (size_t element = 0; element < quarter / 32; ++element) {
        for (size_t plane = 0; plane < 4; ++plane) {
            if (!((element >> plane) & 1)) continue;
            std::fill_n(bytes.begin() + plane * quarter + element * 32, 32, u8{0xff});
        }
    }
}

// Entry of the first generator at (100, 100), two tiles high from code 0x12: the first tile of the
// column lies on top unless it is flipped in y, and neither is a tile of the next entry.
TEST(Lemmings, ATwoTileSpriteShowsItsOwnTwoTiles) {
    const struct {
        u16 flip_y;
        u32 upper, lower;
    } cases[] = {{0x0000, 0x12, 0x13}, {0x4000, 0x13, 0x12}};
    for (const auto& c : cases) {
        BoardRig board("lemmings", pen_per_element);
        board.write<u16>(0x120000, u16(c.flip_y | 0x0200 | 100));
        board.write<u16>(0x120002, 0x12);
        board.write<u16>(0x120004, 100);
        board.write<u16>(0x1c0000, 0);  // into the buffer, copied at the end of the frame
        board.run_frames(1);
        board.draw();
        EXPECT_EQ(board.color_at(108, 92), 512 + (c.upper & 15)) << c.flip_y;
        EXPECT_EQ(board.color_at(108, 108), 512 + (c.lower & 15)) << c.flip_y;
        EXPECT_EQ(board.color_at(108, 124), board.color_at(0, 16)) << c.flip_y;
    }
}

TEST(Lemmings, TheBitmapTakesTwoPixelsAWord) {
    BoardRig board("lemmings", pen_per_element);
    board.write<u16>(0x300000 + 2 * ((20 * 2048 + 10) / 2), 0x0305);
    board.draw();
    EXPECT_EQ(board.color_at(10, 20), 0x103u);
    EXPECT_EQ(board.color_at(11, 20), 0x105u);
}

}  // namespace
}  // namespace vesk

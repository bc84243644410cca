#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// The colour map's byte for a cell of 16 x 8 pixels gives all eight pixels of a frame-buffer byte
// their colour: its low nibble, or its high one once colour register 1 is set.
TEST(Cosmic, TheColourMapColoursEachByte) {
    BoardRig board("panic", [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region == REGION_TYPE_USER1) std::ranges::fill(bytes, 0x53);
    });
    board.write(0x4000 + 32 * 40 + 2, 0x81);  // line 40, pixels 16 and 23
    board.draw();
    EXPECT_EQ(board.color_at(16, 40), 3u);
    EXPECT_EQ(board.color_at(23, 40), 3u);
    EXPECT_EQ(board.color_at(17, 40), 0u);
    board.write(0x700d, 0x80);
    board.draw();
    EXPECT_EQ(board.color_at(16, 40), 5u);
}

}  // namespace
}  // namespace vesk

#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// A background x of 0 turns the background off, whatever is painted in it.
TEST(Popeye, AnXOfZeroBlanksTheBackground) {
    BoardRig board("popeye");
    board.write(0x8c00, 0x00);
    const std::vector<u32> blank = draw_picture();
    for (u32 block = 0; block < 0x2000; block += 7) board.write(0xc000 + block, 0x1f);
    EXPECT_EQ(draw_picture(), blank);
    board.write(0x8c00, 0x01);
    EXPECT_NE(draw_picture(), blank);
}

// The characters' chip holds 4 KB, of which the board sees the second half: a character whose
// pattern is set only there shows its pen 1, colour 16.
TEST(Popeye, TheCharactersComeFromTheSecondHalfOfTheirChip) {
    BoardRig board("popeye", [](const RomFile& file, std::span<u8> bytes) {
        if (file.region->region != REGION_TYPE_GFX1) return patterned_rom(file, bytes);
        ASSERT_EQ(bytes.size(), 0x1000u);
        std::ranges::fill(bytes.first(0x800), 0x00);
        std::ranges::fill(bytes.last(0x800), 0xff);
    });
    board.write(0x8c00, 0x00);
    board.write(0xa000 + 64, 0x00);  // code 0 at column 0 of the third row
    board.write(0xa400 + 64, 0x00);
    board.draw();
    EXPECT_EQ(board.color_at(0, 32), 16u);
}

}  // namespace
}  // namespace vesk

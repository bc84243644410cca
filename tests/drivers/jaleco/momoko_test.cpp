#include <gtest/gtest.h>

#include <algorithm>

#include "support/element_probe.h"

namespace vesk {
namespace {

// Every background tile of high priority, with colour 0.
void high_background(const RomFile& file, std::span<u8> bytes) {
    graphics_of(0x00)(file, bytes);
    if (file.region->region == REGION_TYPE_USER2) std::ranges::fill(bytes, 0x10);
}

// Sprite entry y, code, attributes (colour 2, not mirrored), x.
void sprite(BoardRig& board, u32 entry, u8 code, u8 x) {
    board.write_bytes(0xd064 + 4 * entry, {239 - 100, code, 0x12, x});
}

TEST(Momoko, TheFirstNineSpritesLieUnderTheBackgroundsHighPriorityPens) {
    BoardRig board("momoko", high_background);
    fill_element(1, 0, 8);
    sprite(board, 8, 0x21, 60);
    sprite(board, 9, 0x22, 120);
    EXPECT_EQ(corner_of({3, 0x21, 2}), nowhere);
    EXPECT_EQ(corner_of({3, 0x22, 2}), pixel(120, 100));
}

// The text's line counter has eight bits: a scroll past the bottom comes round to the top.
TEST(Momoko, TheTextScrollWrapsRoundItsRam) {
    BoardRig board("momoko", [](const RomFile& file, std::span<u8> bytes) {
        graphics_of(0x00)(file, bytes);
        if (file.region->region != REGION_TYPE_GFX1) return;
        bytes[9] = bytes[9 + 0x800] = 0xf0;  // slice 9, line 1 of character 1: all pen 1
    });
    board.write(0xe801, 1);     // colour and scroll from the line PROM, which scrolls line 16
    board.write(0xe800, 0xf1);  // line 16 shows line 1
    board.write(0xe001, 1);     // the character of row 0, column 1
    board.draw();
    EXPECT_EQ(board.color_at(8, 16), 16u * 4 + 1);
}

}  // namespace
}  // namespace vesk

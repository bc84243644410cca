#include <gtest/gtest.h>

#include "support/element_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Entry: y, x / 2, then the word of size, flips and code.
void sprite(BoardRig& board, u16 word) {
    board.write_bytes(0xd000, {100, 100, u8(word), u8(word >> 8)});
}

TEST(SkyFox, ASpriteTakesItsPiecesFourToARowOfTheirBlock) {
    BoardRig board("skyfox", graphics_of(0xff));
    sprite(board, 0x0118);  // 16 x 16: block 0x10, the quarter that starts at piece 2
    EXPECT_EQ(corner_of({0, 0x12, 0}), pixel(200, 100));
    EXPECT_EQ(corner_of({0, 0x13, 0}), pixel(208, 100));
    EXPECT_EQ(corner_of({0, 0x16, 0}), pixel(200, 108));
    EXPECT_EQ(corner_of({0, 0x17, 0}), pixel(208, 108));

    sprite(board, 0x0080);  // bit 7 alone leaves it one piece
    EXPECT_EQ(corner_of({0, 0x08, 0}), pixel(200, 100));
    EXPECT_EQ(corner_of({0, 0x09, 0}), nowhere);
}

// Each PROM gives one gun of the sprites' 256 colours: red, then green, then blue.
void gun_proms(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_PROMS) return;
    const u8 value = u8(1u << (file.entry->offset / 0x100));
    std::ranges::fill(bytes, value);
}

TEST(SkyFox, EachPromGivesOneGunOfTheSpriteColours) {
    BoardRig board("skyfox", gun_proms);
    EXPECT_EQ(palette_get_color(0), (Rgb{0x0e, 0x1f, 0x43}));
    EXPECT_EQ(palette_get_color(255), (Rgb{0x0e, 0x1f, 0x43}));
    EXPECT_EQ(palette_get_color(256 + 0x40), (Rgb{0x40, 0x40, 0x40})) << "the points' greys";
}

}  // namespace
}  // namespace vesk

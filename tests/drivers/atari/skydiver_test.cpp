// Sky Diver: the title's lamps and the wide sprites.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Blank characters but for the title's letters, which are solid.
void solid_letters(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0xff);
    if (file.region->region == REGION_TYPE_GFX2) std::ranges::fill(bytes, 0);
}

TEST(SkyDiver, OnlyTheLitLampsLettersShow) {
    BoardRig board("skydiver", solid_letters);
    for (u32 offset = 0; offset < 0x380; ++offset) board.write(0x0400 + offset, 0xc0);  // black
    board.draw();
    const Rectangle title{0, 63, 224, 231};
    EXPECT_TRUE(board.extent_of(1).intersect(title).empty());
    board.write(0x0809, 0);  // lamp Y on
    board.draw();
    EXPECT_EQ(board.extent_of(1).intersect(title), (Rectangle{16, 23, 224, 231}));
}

void solid_sprites(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX2) std::ranges::fill(bytes, 0xff);
    if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0);
}

// Sprite 0 in colour 0, whose lit pixels are pen 1.
TEST(SkyDiver, TheHigherCodesAreTwiceAsWide) {
    BoardRig board("skydiver", solid_sprites);
    board.write(0x0010, 0xe8 - 40);  // x 40
    board.write(0x0018, 0xf0 - 50);  // y 50
    board.write(0x0019, 0x07);       // code 7
    board.draw();
    EXPECT_EQ(board.extent_of(1).width(), 16);
    board.write(0x0019, 0x60);  // code 24
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{40, 71, 50, 65}));
}

}  // namespace
}  // namespace vesk

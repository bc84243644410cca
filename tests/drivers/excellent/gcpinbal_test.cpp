#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Sprite tile 0x10 is solid pen 15; every other element is pen 0.
void marked_roms(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    if (region == REGION_TYPE_GFX1 || region == REGION_TYPE_GFX2) std::ranges::fill(bytes, 0);
    if (region == REGION_TYPE_GFX3) {
        std::ranges::fill(bytes, 0);
        std::fill_n(bytes.begin() + 0x10 * 128, 128, 0xff);
    }
}

void write_sprite(BoardRig& board, std::initializer_list<u16> words) {
    u32 address = 0xc80000;
    for (const u16 word : words) {
        board.write<u16>(address, word);
        address += 2;
    }
}

constexpr u32 sprite_pen = 0x60 * 16 + 15;

// A column of four tiles, flipped: the first tile goes at the bottom, 48 lines down.
TEST(Gcpinbal, AFlippedColumnStartsFromItsBottom) {
    BoardRig board("gcpinbal", marked_roms);
    write_sprite(board, {100, 0, 40, 0, 0x1b, 0x10, 0, 0});
    board.draw();
    EXPECT_EQ(board.extent_of(sprite_pen), (Rectangle{100, 115, 88, 103}));

    write_sprite(board, {100, 0, 40, 0, 0x9b, 0x10, 0, 0});  // bit 7: the entry is off
    board.draw();
    EXPECT_TRUE(board.extent_of(sprite_pen).empty());
}

// Every switch's default setting has its bit set, "Demo Sounds" On among them.
TEST(Gcpinbal, TheSwitchesReadTheirDefaults) {
    BoardRig board("gcpinbal");
    EXPECT_EQ(board.read<u16>(0xd80080), 0xffff);
}

}  // namespace
}  // namespace vesk

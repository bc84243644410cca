// Mad Motor's sprites: a sprite of several columns takes one entry of the list for each, and an
// entry with bit 15 of its first word set starts a sprite of its own instead.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Every sprite element all pen 1 (the lowest plane is the region's first quarter), the rest pen 0.
void solid_sprites(const RomFile& file, std::span<u8> bytes) {
    std::ranges::fill(bytes, 0);
    if (file.region->region == REGION_TYPE_GFX4) std::fill_n(bytes.begin(), bytes.size() / 4, 0xff);
}

constexpr u32 sprite_ram = 0x3e8000;
constexpr u32 sprite_pen = 256 + 1;  // colour 0, pen 1

int sprite_pixels_at(BoardRig& board, int left) {
    int count = 0;
    for (int y = 128; y < 144; ++y) {
        for (int x = left; x < left + 16; ++x) count += board.color_at(x, y) == sprite_pen;
    }
    return count;
}

TEST(MadMotor, ASpritesColumnsEndAtAnEntryThatStartsAnother) {
    for (const bool early_end : {false, true}) {
        BoardRig board("madmotor", solid_sprites);
        board.write<u16>(sprite_ram, 0x0400 | 112);  // four columns, y
        board.write<u16>(sprite_ram + 4, 112);       // x: the columns at 128, 112, 96 and 80
        if (early_end) {
            board.write<u16>(sprite_ram + 16, 0x8000 | 112);  // the third entry starts a sprite
            board.write<u16>(sprite_ram + 20, 0);             // at 240
        }
        board.draw();
        EXPECT_EQ(sprite_pixels_at(board, 112), 256) << early_end;
        EXPECT_EQ(sprite_pixels_at(board, 96), early_end ? 0 : 256);
        EXPECT_EQ(sprite_pixels_at(board, 240), early_end ? 256 : 0);
    }
}

}  // namespace
}  // namespace vesk

// Capcom's 8-bit boards: 1942's stacked sprites and background palette banks, and Commando's
// sprite banks.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "core/rom_loader.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// Characters of the clear pen (0 on 1942, 3 on Commando); every lookup PROM names colour 5 of
// its group.
template <u8 Characters>
void plain_colours(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    if (region == REGION_TYPE_GFX1) std::ranges::fill(bytes, Characters);
    if (region == REGION_TYPE_PROMS) {
        for (size_t i = 768; i < bytes.size(); ++i) bytes[i] = 5;
    }
}

TEST(C1942, ASpriteOfHeightTwoIsFourTilesTall) {
    BoardRig board("1942", plain_colours<0x00>);
    board.write_bytes(0xcc00, {0x01, 2 << 6, 64, 100});  // code 1, colour 0, at 100, 64
    board.draw();
    const Rectangle sprite = board.extent_of(Machine->pens[64 + 5]);
    EXPECT_GE(sprite.min_y, 64);
    EXPECT_GT(sprite.max_y - sprite.min_y, 48);
    EXPECT_LT(sprite.max_y, 64 + 64);
}

TEST(C1942, ThePaletteBankRecoloursTheBackground) {
    BoardRig board("1942", plain_colours<0x00>);
    board.draw();
    EXPECT_EQ(board.color_at(120, 120), Machine->pens[0 + 5]);
    board.write(0xc805, 2);
    board.draw();
    EXPECT_EQ(board.color_at(120, 120), Machine->pens[32 + 5]);
}

int sprite_pixels(BoardRig& board, int x, int y) {
    int count = 0;
    for (int dy = 0; dy < 16; ++dy) {
        for (int dx = 0; dx < 16; ++dx) {
            const u32 pen = board.color_at(x + dx, y + dy);
            count += pen >= Machine->pens[128] && pen < Machine->pens[192];
        }
    }
    return count;
}

TEST(Commando, SpritesOfTheFourthBankAreNotDrawn) {
    BoardRig board("commando", plain_colours<0xff>);
    board.write(0xc804, 0x80);                         // upright
    board.write_bytes(0xfe00, {0x10, 0xc0, 64, 100});  // bank 3
    board.write_bytes(0xfe04, {0x10, 0x40, 64, 160});  // bank 1
    board.run_frames(1);                               // the board copies its sprite RAM
    board.draw();
    EXPECT_EQ(sprite_pixels(board, 100, 64), 0);
    EXPECT_GT(sprite_pixels(board, 160, 64), 0);
}

}  // namespace
}  // namespace vesk

// The Contra board: its ROM banks, the sprite buffer that register 3 fills, and the K007121's
// sprites in their places, turned with the screen.
#include <gtest/gtest.h>

#include "core/cabinet.h"
#include "drivers/konami/marked_roms.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// Program bytes that name their 8 KB bank; graphics that are clear but for tile 4, all pen 1,
// which chip 0's sprites show as colour 1.
void marked_rom(const RomFile& file, std::span<u8> bytes) {
    mark_roms(file, bytes, 13, {{REGION_TYPE_GFX1, 64, 80}});
}

TEST(Contra, BanksPastTheRegionLeaveTheBankAsItWas) {
    BoardRig board("contra", marked_rom);
    board.write(0x7000, 9);
    EXPECT_EQ(board.read(0x6000), 0x22000 >> 13);
    board.write(0x7000, 0x0c);  // 0x28000, past the region's end
    EXPECT_EQ(board.read(0x6000), 0x22000 >> 13);
}

TEST(Contra, EachPulseOfACoinCounterBitCountsACoin) {
    BoardRig board("contra");
    const u32 before = coin_counts[0];
    for (const u8 data : {0x01, 0x00, 0x01, 0x01, 0x00, 0x03}) board.write(0x0018, data);
    EXPECT_EQ(coin_counts[0] - before, 3u);
}

constexpr u32 chip0 = 0x0000;

// One sprite in the list at 0x3000, which register 3 then buffers.
void one_sprite(BoardRig& board, std::initializer_list<u8> entry) {
    board.write_bytes(0x3000, entry);
    board.write(chip0 + 3, 0x08);
}

TEST(Contra, SpritesComeFromTheListThatRegister3Names) {
    BoardRig board("contra", marked_rom);
    board.write_bytes(0x3000, {0x01, 0x00, 0x20, 0x10, 0x06});  // tile 4 at (16, 32), 8x8
    board.write(chip0 + 3, 0x00);                               // buffers the list at 0x3800
    board.draw();
    EXPECT_TRUE(board.extent_of(1).empty());
    board.write(chip0 + 3, 0x08);
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{56, 63, 32, 39})) << "40 pixels right";
}

TEST(Contra, SpriteTilesFollowTheFlipsAndTheTurnedScreen) {
    BoardRig board("contra", marked_rom);
    one_sprite(board, {0x01, 0x00, 0x20, 0x10, 0x10});  // 16x16 of tiles 4-7, flipped across
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{64, 71, 32, 39}));

    // The screen turned round its 280 visible columns: x 40-47 of the upright one at 232-239.
    board.write(chip0 + 7, 0x08);
    one_sprite(board, {0x01, 0x00, 0x20, 0x00, 0x06});
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{232, 239, 216, 223}));
}

}  // namespace
}  // namespace vesk

// The K007342 and K007420 boards: a K007420 sprite at its place, zoomed, turned with the screen and
// repeated 256 lines up, and the K007342's tiles, scrolled by the line and by the column.
#include <gtest/gtest.h>

#include "drivers/konami/marked_roms.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// Clear graphics but for tile 4 of the sprites and tile 1 of the layers, all pen 1.
void one_tile_each(const RomFile& file, std::span<u8> bytes) {
    mark_roms(file, bytes, 13, {{REGION_TYPE_GFX1, 32, 64}, {REGION_TYPE_GFX2, 128, 160}});
}

constexpr u32 k007420 = 0x2000;
constexpr u32 scroll_ram = 0x2200;
constexpr u32 registers = 0x2600;
constexpr int sprite_pen_1 = 64 + 1;  // Battlantis's sprites take palette entries from 64

TEST(Battlantis, AK007420SpriteAtFullSizeAndZoomedTwice) {
    BoardRig board("battlnts", one_tile_each);
    // Code 1 becomes tile 4; y 192 is line 64; size 0x30 is one tile; zoom 0x80 full size.
    board.write_bytes(k007420, {192, 0x01, 0x00, 16, 0x30, 0x80});
    board.draw();
    EXPECT_EQ(board.extent_of(sprite_pen_1), (Rectangle{16, 23, 64, 71}));
    board.write(k007420 + 5, 0x40);
    board.draw();
    EXPECT_EQ(board.extent_of(sprite_pen_1), (Rectangle{16, 31, 64, 79}));
    board.write(k007420 + 5, 0x00);  // no sprite
    board.draw();
    EXPECT_TRUE(board.extent_of(sprite_pen_1).empty());
}

TEST(Battlantis, AK007342TileLandsInItsPage) {
    BoardRig board("battlnts", one_tile_each);
    // Layer 0's codes lie 0x800 on: column 2, row 3.
    board.write(0x0800 + 3 * 32 + 2, 1);
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{16, 23, 24, 31}));
}

TEST(Battlantis, AK007420SpriteTurnsWithTheScreenAndWrapsUp256Lines) {
    BoardRig board("battlnts", one_tile_each);
    board.write_bytes(k007420, {192, 0x01, 0x00, 16, 0x30, 0x80});
    board.write(registers + 0, 0x10);  // the K007342's screen turned
    board.draw();
    EXPECT_EQ(board.extent_of(sprite_pen_1), (Rectangle{232, 239, 184, 191}));

    // Four times the size, 32 pixels each way, from line 256: below the screen.
    board.write(registers + 0, 0x00);
    board.write(k007420, 0);
    board.write(k007420 + 5, 0x20);
    board.draw();
    EXPECT_TRUE(board.extent_of(sprite_pen_1).empty());
    board.write(registers + 2, 0x80);  // sprite wrap: drawn again 256 lines up, from line 0
    board.draw();
    EXPECT_EQ(board.extent_of(sprite_pen_1), (Rectangle{16, 47, 16, 31}));
}

// Layer 0's tile at column 2, row 3 (x 16-23, lines 24-31), under each scroll mode of register 2.
TEST(Battlantis, TheK007342ScrollsLayer0ByTheLineOrByTheColumn) {
    BoardRig board("battlnts", one_tile_each);
    board.write(0x0800 + 3 * 32 + 2, 1);
    for (int line = 24; line < 28; ++line) board.write(scroll_ram + 2 * u32(line), 8);
    board.write(scroll_ram + 2 * 2, 4);  // the third band of 8 columns
    board.write(registers + 2, 0x14);    // an x scroll for each line
    board.draw();
    EXPECT_EQ(board.color_at(8, 24), 1u);
    EXPECT_EQ(board.color_at(16, 24), 0u);
    EXPECT_EQ(board.color_at(16, 28), 1u);
    EXPECT_EQ(board.extent_of(1), (Rectangle{8, 23, 24, 31}));

    board.write(registers + 2, 0x0c);  // a y scroll for each 8 columns
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{16, 23, 20, 27}));
}

// At rest every line of a player's port is high but the switch on bit 7 of player 1's: a variant
// that puts a switch on one of the unused lines keeps the other one.
TEST(BattlantisInputs, ThePlayersPortsAtRestReadHighButPlayerOnesSwitch) {
    for (const auto& [game, player1, player2] : {std::tuple{"battlnts", 0x2e02u, 0x2e01u},
                                                 {"thehustl", 0x2e02u, 0x2e01u},
                                                 {"bladestl", 0x2e01u, 0x2e02u}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        EXPECT_EQ(board.read(player1) & 0x7f, 0x7f);
        EXPECT_EQ(board.read(player2), 0xff);
    }
}

}  // namespace
}  // namespace vesk

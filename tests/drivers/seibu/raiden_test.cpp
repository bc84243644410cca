// The Raiden and Dynamite Duke boards: the sprites' ranks and positions, the later board's scroll
// registers, and Dynamite Duke's layer switches, tile banks and its background's front pens.
#include <gtest/gtest.h>

#include <string_view>

#include "support/element_probe.h"
#include "video/generic.h"

namespace vesk {
namespace {

constexpr u32 sprites = 0x7000;  // the main CPU's
constexpr int sub = 1;

void put_sprite(BoardRig& board, u32 entry, std::array<u8, 8> bytes) {
    for (u32 i = 0; i < 8; ++i) board.write(sprites + 8 * entry + i, bytes[i]);
    spriteram_buffer_eof();
}

TEST(RaidenVideo, SpritesShowByTheirLastByteAndTheirSign) {
    BoardRig board("raiden", graphics_of(0xff));
    put_sprite(board, 0, {0x40, 0x03, 0x23, 0x01, 0x50, 0x40, 0, 0x0f});
    EXPECT_EQ(corner_of({.set = 3, .code = 0x123, .color = 3}), pixel(0x50, 0x40));

    put_sprite(board, 0, {0x40, 0x03, 0x23, 0x01, 0x50, 0x40, 0, 0x0e});
    EXPECT_EQ(corner_of({.set = 3, .code = 0x123, .color = 3}), nowhere);

    put_sprite(board, 0, {0x40, 0x03, 0x23, 0x01, 0x10, 0x41, 0, 0x0f});  // x = 0x10 - 256
    EXPECT_EQ(corner_of({.set = 3, .code = 0x123, .color = 3}), nowhere);

    put_sprite(board, 0, {0x40, 0x23, 0x23, 0x01, 0x50, 0x80, 0, 0x0f});  // above, flipped across
    EXPECT_EQ(corner_of({.set = 3, .code = 0x123, .color = 3}), pixel(0x5f, 0x40));
}

// The sprite RAM is 0x7000-0x7fff on each board, 512 entries of 8 bytes: an entry at its first
// place and at its last (0x7ff8) shows, the same bytes at 0x8000, past it, nowhere (on the later
// board 0x8000 is the common RAM; on Dynamite Duke the scroll registers, its sprites on).
TEST(RaidenVideo, TheSpriteRamEndsAtItsLastEntry) {
    for (const char* game : {"raiden", "raidena", "dynduke"}) {
        for (const auto& [at, shown] : {std::pair{0x7000u, pixel(0x50, 0x40)},
                                        {0x7ff8u, pixel(0x50, 0x40)},
                                        {0x8000u, nowhere}}) {
            SCOPED_TRACE(testing::Message() << game << std::hex << " at 0x" << at);
            BoardRig board(game, graphics_of(0xff));
            if (std::string_view(game) == "dynduke") board.write(0xb006, 0x00);
            board.write_bytes(at, {0x40, 0x03, 0x23, 0x01, 0x50, 0x40, 0, 0x0f});
            spriteram_buffer_eof();
            EXPECT_EQ(corner_of({.set = 3, .code = 0x123, .color = 3}), shown);
        }
    }
}

TEST(RaidenVideo, TheLaterBoardBuildsTenBitScrollsFromTwoBytes) {
    BoardRig board("raidena", graphics_of(0xff));
    board.write(0xf002, 0x30);
    board.write(0xf004, 0x81);  // background y 0x300 + 2 + 1: line 259 of the layer at the top
    // Column 5, row 18 of the column-major background: 16 x 18 - 259 = 29.
    const u32 tile = 0x2000 + 2 * (18 + 5 * 32);
    board.write(tile, 0x45, sub);
    board.write(tile + 1, 0x20, sub);
    EXPECT_EQ(corner_of({.set = 1, .code = 0x045, .color = 2}), pixel(80, 29));
}

// Dynamite Duke's sub CPU holds the background at 0x6000, in columns of 32 tiles.
constexpr u32 dynduke_back = 0x6000 + 2 * (4 + 5 * 32);  // column 5, row 4: at (80, 64)

TEST(DyndukeVideo, LayersAndSpritesAreOffUntilTheControlByteIsWritten) {
    BoardRig board("dynduke", graphics_of(0xff));
    board.write(dynduke_back, 0x23, sub);
    board.write(dynduke_back + 1, 0x10, sub);
    put_sprite(board, 0, {0x40, 0x03, 0x23, 0x01, 0x50, 0x60, 0, 0x0f});
    EXPECT_EQ(corner_of({.set = 1, .code = 0x023, .color = 1}), nowhere);
    EXPECT_EQ(corner_of({.set = 3, .code = 0x123, .color = 3}), nowhere);

    board.write(0xb006, 0x00);
    EXPECT_EQ(corner_of({.set = 1, .code = 0x023, .color = 1}), pixel(80, 64));
    EXPECT_EQ(corner_of({.set = 3, .code = 0x123, .color = 3}), pixel(0x50, 0x40));

    board.write(0xb006, 0x02);  // the background's second colour bank
    EXPECT_EQ(corner_of({.set = 1, .code = 0x023, .color = 17}), pixel(80, 64));
}

TEST(DyndukeVideo, TheBackgroundsUpperPensCoverTheLowerRanksOfSprites) {
    BoardRig board("dynduke", graphics_of(0xff));  // every background pixel pen 31, in front
    board.write(0xb006, 0x00);
    for (const auto& [rank, shown] :
         {std::pair{0, false}, std::pair{1, false}, std::pair{2, true}, std::pair{3, true}}) {
        put_sprite(board, 0, {0x40, 0x03, 0x23, 0x01, 0x50, u8(rank << 5), 0, 0x0f});
        EXPECT_EQ(corner_of({.set = 3, .code = 0x123, .color = 3}),
                  shown ? pixel(0x50, 0x40) : nowhere)
            << rank;
    }
}

TEST(DyndukeVideo, EitherByteOfTheTileBankMovesBothLayers) {
    BoardRig board("dynduke", graphics_of(0xff));
    board.write(0xb006, 0x00);
    board.write(dynduke_back, 0x23, sub);
    board.write(0xa000, 0x11, sub);
    EXPECT_EQ(corner_of({.set = 1, .code = 0x1023, .color = 0}), pixel(80, 64));
    board.write(0xa001, 0x00, sub);
    EXPECT_EQ(corner_of({.set = 1, .code = 0x0023, .color = 0}), pixel(80, 64));
}

}  // namespace
}  // namespace vesk

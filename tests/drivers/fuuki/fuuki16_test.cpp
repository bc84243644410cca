// Fuuki 16-bit board: sprite blocks and their zoom, the 8-bit layer's colours, and the sound bank.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "support/control_probe.h"
#include "support/element_probe.h"
#include "video/gfx.h"

namespace vesk {
namespace {

constexpr u32 sprites = 0x600000;

// Unused entries are disabled, so that only the tested ones are drawn.
void disable_sprites(BoardRig& board) {
    for (u32 entry = 0; entry < 1024; ++entry) board.write<u16>(sprites + 8 * entry, 0x0400);
}

void sprite(BoardRig& board, u32 entry, std::array<u16, 4> words) {
    for (u32 i = 0; i < 4; ++i) board.write<u16>(sprites + 8 * entry + 2 * i, words[i]);
}

TEST(Fuuki16, SpriteBlocksCountTheirTilesAcrossThenDown) {
    BoardRig board("gogomile", graphics_of(0xff));
    disable_sprites(board);
    sprite(board, 3, {0x1000 | 40, 0x1000 | 30, 5, 0x10});  // 2 x 2 tiles
    EXPECT_EQ(corner_of({.set = 0, .code = 0x11, .color = 5}), pixel(56, 30));
    EXPECT_EQ(corner_of({.set = 0, .code = 0x12, .color = 5}), pixel(40, 46));
    sprite(board, 3, {0x1800 | 40, 0x1000 | 30, 5, 0x10});  // flipped across
    EXPECT_EQ(corner_of({.set = 0, .code = 0x10, .color = 5}), pixel(71, 30));
    sprite(board, 3, {0x1c00 | 40, 0x1000 | 30, 5, 0x10});  // disabled
    EXPECT_EQ(corner_of({.set = 0, .code = 0x10, .color = 5}), nowhere);
    sprite(board, 3, {0x3ff, 0x1000 | 30, 5, 0x10});  // x is signed: -1
    EXPECT_EQ(corner_of({.set = 0, .code = 0x10, .color = 5}), nowhere);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x11, .color = 5}), nowhere);
}

TEST(Fuuki16, ZoomedColumnsStartAtAnEighthOfTheZoom) {
    BoardRig board("gogomile", graphics_of(0xff));
    disable_sprites(board);
    sprite(board, 0, {0x2000 | 40, 30, 0xf005, 0x20});  // 3 across, x zoom 68
    // Each tile is scaled by (zoom + 8) / 128: its first row of 16 takes two lines of 17.
    EXPECT_EQ(corner_of({.set = 0, .code = 0x21, .color = 5}), (Rectangle{48, 48, 30, 31}));
    EXPECT_EQ(corner_of({.set = 0, .code = 0x22, .color = 5}), (Rectangle{57, 57, 30, 31}));
}

// Entry 0 is drawn last, on top: a list of blocks that cover the screen four times over still
// reaches it.
TEST(Fuuki16, EverySpriteOfTheListIsDrawn) {
    BoardRig board("gogomile", graphics_of(0xff));
    disable_sprites(board);
    for (u32 entry = 0; entry < 4; ++entry) {
        sprite(board, entry, {0xf000, 0xf000, u16(entry + 1), u16(0x100 * (entry + 1))});
    }
    EXPECT_EQ(corner_of({.set = 0, .code = 0x100, .color = 1}), pixel(0, 0));
}

TEST(Fuuki16, EightBitTilesTakeTheirColoursInsideTheSecondBank) {
    BoardRig board("gogomile");
    const GraphicsElement* layer0 = Machine->gfx[1];
    EXPECT_EQ(layer0->colortable[3 * 256 + 0x00], 0x430);
    EXPECT_EQ(layer0->colortable[3 * 256 + 0xff], 0x52f);
    EXPECT_EQ(layer0->colortable[63 * 256 + 0x10], 0x400);  // wrapped round the bank
}

TEST(Fuuki16, SoundBanksPastTheThirdAreIgnored) {
    std::vector<u8> sound(0x20000);
    for (u32 bank = 0; bank < 3; ++bank) sound[0x8000 + bank * 0x8000] = u8(0xa0 + bank);
    BoardRig board("gogomile", patterned_rom_with({{"cpu2.bin", sound}}));
    board.out(0x00, 2, 1);
    EXPECT_EQ(board.read(0x8000, 1), 0xa2);
    board.out(0x00, 3, 1);
    EXPECT_EQ(board.read(0x8000, 1), 0xa2);
    board.out(0x00, 1, 1);
    EXPECT_EQ(board.read(0x8000, 1), 0xa1);
}

TEST(Fuuki16, TheTextLayersScrollSixteenPixelsFurther) {
    BoardRig board("gogomile", graphics_of(0xff));
    board.write<u16>(0x506000 + 4 * (64 * 2 + 3), 0x0123);  // layer 2, column 3, row 2
    board.write<u16>(0x506000 + 4 * (64 * 2 + 3) + 2, 0x0007);
    EXPECT_EQ(corner_of({.set = 3, .code = 0x123, .color = 7}), pixel(8, 16));
}

// The coins and starts in the first word, both players in the second.
TEST(Fuuki16, EveryControlReachesTheWordsTheProgramReads) {
    for (const char* game : {"gogomile", "pbancho"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
        EXPECT_EQ(controls_out_of_words(board, {0x800000, 0x810000}), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vesk

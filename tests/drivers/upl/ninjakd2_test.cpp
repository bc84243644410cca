// Ninja Kid II and Mutant Night: the background's switch, the sprites' trails in the overdraw
// mode, the foreground's empty cells, the bank register, and Mutant Night's sprites that last one
// frame.
#include <gtest/gtest.h>

#include "core/bus.h"
#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr int background_tiles = 0;
constexpr int sprites = 1;
constexpr int characters = 2;

// Tile 1 in colour 5 at column 3, row 4 of the background.
void place_tile(BoardRig& board) {
    fill_element(background_tiles, 1, 7);
    board.write_bytes(0xd800 + 2 * (4 * 32 + 3), {0x01, 0x05});
}

TEST(NinjaKid2, TurningTheBackgroundOffShowsPenZeroAndOnRedrawsIt) {
    BoardRig board("ninjakd2", graphics_of(0x00));
    place_tile(board);
    board.draw();
    EXPECT_EQ(board.color_at(50, 70), 5u * 16 + 7);

    board.write(0xc20c, 0);
    board.draw();
    EXPECT_EQ(board.color_at(50, 70), 0u);
    board.write(0xc20c, 1);
    board.draw();
    EXPECT_EQ(board.color_at(50, 70), 5u * 16 + 7);
}

void place_sprite(BoardRig& board, u32 sprite_ram, u8 flags, u8 code, int x, int y) {
    board.write_bytes(sprite_ram + 11, {u8(y), u8(x), flags, code, 0x03});
}

TEST(NinjaKid2, InTheOverdrawModeAMovingSpriteLeavesATrail) {
    BoardRig board("ninjakd2", graphics_of(0x00));
    fill_element(sprites, 2, 4);
    const u32 sprite_color = 256 + 3 * 16 + 4;
    board.write(0xc203, 1);
    place_sprite(board, 0xfa00, 0x02, 2, 100, 100);
    board.draw();
    place_sprite(board, 0xfa00, 0x02, 2, 150, 100);
    board.draw();
    EXPECT_EQ(board.color_at(105, 105), sprite_color);
    EXPECT_EQ(board.color_at(155, 105), sprite_color);

    board.write(0xc203, 0);  // a new mode wipes the trail
    board.draw();
    EXPECT_NE(board.color_at(105, 105), sprite_color);
    EXPECT_EQ(board.color_at(155, 105), sprite_color);
}

TEST(NinjaKid2, AForegroundCellIsSkippedOnlyWhenBothItsBytesAreZero) {
    BoardRig board("ninjakd2", graphics_of(0x00));
    fill_element(characters, 0, 6);
    board.write_bytes(0xd000 + 2 * (8 * 32 + 1), {0x00, 0x02});
    board.draw();
    EXPECT_EQ(board.color_at(8, 64), 512u + 2 * 16 + 6);
    EXPECT_NE(board.color_at(16, 64), 512u + 6);  // the cell beside it, all zero
}

TEST(MutantNight, AnExplosionSpriteIsDrawnOnceAndThenTurnedOff) {
    BoardRig board("mnight", graphics_of(0x00));
    fill_element(sprites, 0x21, 4);
    place_sprite(board, 0xda00, 0x02, 0x21, 100, 100);
    board.draw();
    EXPECT_EQ(board.color_at(105, 105), 256u + 3 * 16 + 4);
    EXPECT_EQ(board.read(0xda00 + 11 + 2), 0);

    fill_element(2, 4, 4);  // double-size sprite 4, from code 0x10
    place_sprite(board, 0xda00, 0x06, 0x10, 100, 100);
    board.draw();
    EXPECT_EQ(board.extent_of(256u + 3 * 16 + 4), (Rectangle{100, 131, 100, 131}));
}

// The bank register is a latch, not RAM: an opcode fetched from its address, as a program that
// runs through the registers fetches it, is what the memory behind it held before the write,
// which no state holds and so must not change.
TEST(NinjaKid2, TheBankRegisterLeavesTheMemoryBehindItAlone) {
    for (const auto& [game, bank_register] :
         {std::pair{"ninjakd2", 0xc202u}, {"mnight", 0xfa02u}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        const CpuContextScope scope(0);
        const u8 before = Bus8A16::fetch_opcode<u8>(bank_register);
        board.write(bank_register, u8(~before));
        EXPECT_EQ(board.read(bank_register), u8(~before));
        EXPECT_EQ(Bus8A16::fetch_opcode<u8>(bank_register), before);
    }
}

}  // namespace
}  // namespace vesk

// Namco NB-1: a sprite built through the layout and tile tables, with the indexes that run past
// their tables, and the coins that the board counts in place of its MCU.
#include <gtest/gtest.h>

#include "core/input_port_list.h"
#include "drivers/namco/namco_boards.h"

namespace vesk {
namespace {

constexpr u32 layouts = 0x604000;
constexpr u32 tiles = 0x608000;
constexpr u32 records = 0x610000;
constexpr u32 list = 0x614000;
constexpr u32 banks = 0x680000;

// One 16 x 16 sprite of colour 3 at (100, 80), from layout `entry`, whose tile word is `tile`.
void place_sprite(BoardRig& board, u16 entry, u16 tile) {
    board.write<u32>(layouts + 8 * (entry & 0x7ff), 0x0010'0011);  // tile 0x10, one by one
    board.write<u32>(layouts + 8 * (entry & 0x7ff) + 4, 0);
    board.write<u32>(tiles + 2 * 0x10, u32(tile) << 16);
    board.write<u32>(banks, 0x0000'0002);  // bank word 1 is 2
    board.write<u32>(records, u32(entry) << 16);
    board.write<u32>(records + 4, u32(0x26 + 100) << 16 | (0x19 + 80));
    board.write<u32>(records + 8, 16 << 16 | 16);
    board.write<u32>(records + 12, 3 << 16);
    board.write<u32>(list, 0x0100'0000);  // record 0, the last
}

TEST(NamconB1Sprites, ASpriteLiesWhereItsRecordPutsIt) {
    StoppedBoard board("gslgr94u");
    place_sprite(board, 1, 1 << 11 | 5);
    board.draw();
    const Rectangle drawn = extent_of_bank(board, 3);
    ASSERT_FALSE(drawn.empty());
    EXPECT_GE(drawn.min_x, 100);
    EXPECT_LE(drawn.max_x, 115);
    EXPECT_GE(drawn.min_y, 80);
    EXPECT_LE(drawn.max_y, 95);

    board.write<u32>(tiles + 2 * 0x10, 0x8000'0000);  // an empty tile
    board.draw();
    EXPECT_TRUE(extent_of_bank(board, 3).empty());
}

// The layout index has 16 bits for 2,048 entries, the tile word 4 bank bits for 8 bank words:
// both wrap round their tables, as the missing address lines make them.
TEST(NamconB1Sprites, IndexesPastTheirTablesWrap) {
    StoppedBoard board("gslgr94u");
    place_sprite(board, 1, 1 << 11 | 5);
    board.draw();
    const std::vector<u32> expected = draw_picture();

    place_sprite(board, 0x801, 1 << 11 | 5);
    board.draw();
    EXPECT_EQ(draw_picture(), expected) << "layout entry 0x801 is entry 1";

    place_sprite(board, 1, 9 << 11 | 5);
    board.draw();
    EXPECT_EQ(draw_picture(), expected) << "bank 9 is bank 1";
}

void hold_coin(bool held) {
    for (InputPort& entry : input_port_entries()) {
        if (input_type(entry.type) == IPT_COIN1) entry.default_value = held ? entry.mask : 0;
    }
}

TEST(NamconB1Mcu, TheBoardCountsEachCoinOnceInTheMailbox) {
    StoppedBoard board("gslgr94u");
    const auto count = [&] { return board.read<u32>(0x20601c) & 0xffff; };
    board.run_frames(1);
    EXPECT_EQ(count(), 0);
    hold_coin(true);
    board.run_frames(2);
    EXPECT_EQ(count(), 1) << "a coin held is one coin";
    hold_coin(false);
    board.run_frames(2);
    hold_coin(true);
    board.run_frames(2);
    EXPECT_EQ(count(), 2);
}

}  // namespace
}  // namespace vesk

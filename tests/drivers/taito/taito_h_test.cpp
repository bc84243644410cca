// The H system's chained sprites from the TC0080VCO's tables, upright and flipped.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 vco = 0x400000;
constexpr u32 sprite_table = 0x10200, scroll_registers = 0x10400;

void vco_word(BoardRig& board, u32 word, u16 value) { board.write<u16>(vco + 2 * word, value); }

// Entry 127, one row of four tiles at zoom 63 (unzoomed), its chain from `start` x 4.
void chained_sprite(BoardRig& board, u16 x, u16 y, u16 start) {
    const u16 words[4] = {y, x, 63 << 8, start};
    for (u32 i = 0; i < 4; ++i) vco_word(board, sprite_table + 4 * 127 + i, words[i]);
}

TEST(TaitoH, AChainedSpriteTakesItsTilesFromTheChainTables) {
    BoardRig board("syvalion", graphics_of(0x00));
    vco_word(board, 0x1000, 0x12);           // chain tile 4096: code
    vco_word(board, 0x8000 + 0x1000, 3);     // and colour
    vco_word(board, 0x1001, 0x13);           // the next tile of the row
    chained_sprite(board, 100, 100, 0x400);  // from tile 0x400 x 4
    EXPECT_EQ(corner_of({.code = 0x12, .color = 3}), pixel(101, 102));
    EXPECT_EQ(corner_of({.code = 0x13}), pixel(117, 102));

    // Flipped, the picture is turned half round within the visible area, x 0-511 and lines 48-447.
    vco_word(board, scroll_registers, 0x0c00);
    EXPECT_EQ(corner_of({.code = 0x12, .color = 3}), pixel(511 - 101, 495 - 102));

    // The chain tables' first 4096 entries are no tiles; a chain start of 0 is no sprite.
    vco_word(board, scroll_registers, 0);
    vco_word(board, 4, 0x12);
    vco_word(board, 0x8000 + 4, 3);
    chained_sprite(board, 100, 100, 1);
    EXPECT_EQ(corner_of({.code = 0x12, .color = 3}), nowhere);
}

}  // namespace
}  // namespace vesk

// The Rally X board: the playfield tiles that stand in front of the cars, and the coin lock.
#include <gtest/gtest.h>

#include "core/cabinet.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

// With these scrolls the playfield's tile (c, r) lies at (8c, 8r).
void scroll_to_origin(BoardRig& board) {
    board.write(0xa130, 3);
    board.write(0xa140, 240);
}

TEST(RallyXVideo, ATileWithAttributeBitFiveHidesTheSpritesAndOthersDoNot) {
    BoardRig board("rallyx", graphics_of(0));
    scroll_to_origin(board);
    constexpr u32 tile = 5 * 32 + 5;  // at (40, 40)
    board.write(0x8400 + tile, 0x42);
    fill_element(0, 0x42, 1);
    board.write_bytes(0x8014, {0x07 << 2, 41});  // sprite 0, code 7, x 40
    board.write_bytes(0x8814, {224 - 40, 1});    // y 40, colour 1

    board.write(0x8c00 + tile, 0x00);
    EXPECT_EQ(corner_of({1, 7, 1}), pixel(40, 40)) << "an ordinary tile lies under the car";
    board.write(0x8c00 + tile, 0x20);
    EXPECT_EQ(corner_of({1, 7, 1}), nowhere) << "a tile of bit 5 stands in front of it";
}

TEST(RallyXBoard, OnlyTheValueOneUnlocksTheCoinSlot) {
    BoardRig board("rallyx");
    for (const auto& [data, locked] : {std::pair{1, false}, {0, true}, {3, true}}) {
        board.write(0xa186, u8(data));
        EXPECT_EQ(coin_lockouts[0], locked) << "data " << data;
    }
}

}  // namespace
}  // namespace vesk

#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Every character and sprite is solid pen 3 of its colour.
void solid_graphics(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0xff);
}

constexpr u32 pen_of(u32 color) { return 4 * color + 3; }

// Rows 0-3 of a column share one attribute; even a scroll of 0 moves the column up a line, so that
// of those rows only row 2 (from y 15) and row 3 reach the visible area, which starts at y 16.
TEST(Ambush, ColumnsScrollOneByOne) {
    BoardRig board("ambush", solid_graphics);
    board.write(0xc101, 0x06);  // column 1, rows 0-3: colour 6
    board.draw();
    EXPECT_EQ(board.extent_of(pen_of(6)), (Rectangle{8, 15, 16, 30}));
    board.write(0xc081, 0x08);
    board.draw();
    EXPECT_EQ(board.extent_of(pen_of(6)), (Rectangle{8, 15, 16, 22}));
}

// A block whose attribute has bit 4 set is drawn over the sprites, else under them.
TEST(Ambush, ThePriorityBitLiftsABlockOverTheSprites) {
    BoardRig board("ambush", solid_graphics);
    board.write(0xc100, 0x15);                     // column 0, rows 0-3: colour 5, in front
    board.write_bytes(0xc200, {228, 0, 0x02, 0});  // an 8x8 sprite of colour 2 at (0, 20)
    board.draw();
    EXPECT_EQ(board.extent_of(pen_of(5)), (Rectangle{0, 7, 16, 30}));
    EXPECT_TRUE(board.extent_of(pen_of(2)).empty());

    board.write(0xc100, 0x05);
    board.draw();
    EXPECT_EQ(board.extent_of(pen_of(2)), (Rectangle{0, 7, 20, 27}));
}

// The side flag says from which edge a sprite comes in; near the other edge it is not shown.
TEST(Ambush, ASpriteNearTheWrongEdgeIsNotShown) {
    struct Case {
        u8 x, flags;
        bool shown;
    };
    for (const Case c : {Case{0x30, 0x12, false}, Case{0x30, 0x02, true}, Case{0xd0, 0x02, false},
                         Case{0xd0, 0x12, true}}) {
        BoardRig board("ambush", solid_graphics);
        board.write_bytes(0xc200, {128, 0, c.flags, c.x});
        board.draw();
        EXPECT_EQ(board.extent_of(pen_of(2)).empty(), !c.shown) << int(c.x) << " " << int(c.flags);
    }
}

}  // namespace
}  // namespace vesk

// Super Locomotive: sprite lines from the sprite ROM, in either copy of their colours.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/board_rig.h"
#include "support/element_probe.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

// Tiles that show pen 0, and a sprite ROM with a line of pixels 1 and 2 at 0x100, ended by 15,
// and from 0x4000 on lines with no 15 at all.
void sprite_graphics(const RomFile& file, std::span<u8> bytes) {
    switch (file.region->region) {
    case REGION_TYPE_GFX1: std::ranges::fill(bytes, 0); return;
    case REGION_TYPE_GFX2:
        std::ranges::fill(bytes, 0);
        bytes[0x100] = 0x12;
        bytes[0x101] = 0xf0;
        std::fill(bytes.begin() + 0x4000, bytes.end(), 0x11);
        return;
    default: return patterned_rom(file, bytes);
    }
}

void put_sprite(BoardRig& board, u8 top, u8 bottom, u8 x, u8 palette, u16 address) {
    board.write_bytes(0xc000, {top, bottom, x, palette, 0, 0, u8(address), u8(address >> 8)});
}

TEST(SuperLocomotive, ControlBit5MovesTheSpritesToTheUpperCopyOfTheirColours) {
    BoardRig board("suprloco", sprite_graphics);
    put_sprite(board, 100, 102, 50, 2, 0x100);
    board.draw();
    EXPECT_EQ(board.color_at(50, 101), 256 + 2 * 16 + 1u);
    EXPECT_EQ(board.extent_of(256 + 2 * 16 + 2), (Rectangle{51, 51, 101, 102}));
    EXPECT_EQ(board.color_at(52, 101), 0u) << "pen 15 ends the line";
    board.write(0xe801, 0x20);
    board.draw();
    EXPECT_EQ(board.color_at(50, 101), 512 + 2 * 16 + 1u);
}

// A line whose ROM holds no 15 ends at the screen's edge instead of reading on without end.
TEST(SuperLocomotive, ALineWithoutAnEndStopsAtTheRightEdge) {
    BoardRig board("suprloco", sprite_graphics);
    put_sprite(board, 100, 104, 100, 0, 0x4000);
    board.draw();
    EXPECT_EQ(board.extent_of(257), (Rectangle{100, 247, 101, 104}));
}

// The RAM holds 28 of the layer's 32 rows, as many as the 224 lines that show. Turned over, the
// screen shows lines 32-255 of the bitmap, mirrored: row 0's tile lies on the last eight of them,
// 248-255, once, and a full redraw leaves it there.
TEST(SuperLocomotive, AFlippedScreenShowsTheFirstRowOnTheLastLines) {
    BoardRig board("suprloco", sprite_graphics);
    fill_element(0, 5, 1);
    board.write(0xe801, 0x80);
    board.draw();
    board.write(0xf000 + 2 * 3, 5);  // row 0, column 3
    board.draw();
    const Rectangle shown = board.extent_of(1);
    EXPECT_EQ(shown.min_y, 248);
    EXPECT_EQ(shown.max_y, 255);
    tilemap_dirty_all(ALL_TILEMAPS);
    board.draw();
    EXPECT_EQ(board.extent_of(1), shown);
}

}  // namespace
}  // namespace vesk

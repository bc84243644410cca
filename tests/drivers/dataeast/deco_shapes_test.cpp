// The first 68000 board generation's playfield shapes and scroll modes, and the sprite columns of
// the Data East 16-bit boards, from their descriptions: a tile at a known cell of each shape's
// memory layout, scrolled into view; rows and columns scrolled by their tables at each count code;
// a column of two tiles, flipped and not; a flashing sprite; Mad Motor's sprites of two columns.
#include <gtest/gtest.h>

#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

struct Write {
    u32 address;
    u16 data;
};

struct Seen {
    ElementUse element;
    Rectangle corner;
};

struct Case {
    const char* game;
    const char* what;
    std::vector<Write> writes;
    std::vector<Seen> seen;
    int frames = 0;  // 1: looked at on an odd frame
};

// Robocop's playfield registers, tile RAMs and tables.
constexpr u32 pf1_c0 = 0x240000, pf1_c1 = 0x240010, pf1_col = 0x242000, pf1_data = 0x244000;
constexpr u32 pf2_c0 = 0x246000, pf2_c1 = 0x246010, pf2_col = 0x248000, pf2_row = 0x248400,
              pf2_data = 0x24a000;
constexpr u32 pf3_c0 = 0x24c000, pf3_c1 = 0x24c010, pf3_col = 0x24c800, pf3_data = 0x24d000;

constexpr u16 tile = 0x3123;  // code 0x123, colour 3
const ElementUse pf1_tile{0, 0x123, 3}, pf2_tile{1, 0x123, 3}, pf3_tile{2, 0x123, 3};

const Case cases[] = {
    // Playfields 2 and 3: pages of 16 x 16 tiles, wide (64 x 16 tiles), square (32 x 32, shape
    // 1 or 3) or tall (16 x 64). Cell (18, 3) of the square shape is word 2 + 48 + 512.
    {"robocop",
     "pf2 square",
     {{pf2_c0 + 6, 1}, {pf2_c1, 256}, {pf2_data + 2 * 562, tile}},
     {{pf2_tile, pixel(32, 48)}}},
    {"robocop",
     "pf2 shape 3 as square",
     {{pf2_c0 + 6, 3}, {pf2_c1, 256}, {pf2_data + 2 * 562, tile}},
     {{pf2_tile, pixel(32, 48)}}},
    {"robocop",
     "pf2 tall, cell (2, 35)",
     {{pf2_c0 + 6, 2}, {pf2_c1 + 2, 512}, {pf2_data + 2 * 562, tile}},
     {{pf2_tile, pixel(32, 48)}}},
    {"robocop",
     "pf2 wide, cell (34, 3)",
     {{pf2_c1, 512}, {pf2_data + 2 * 562, tile}},
     {{pf2_tile, pixel(32, 48)}}},
    // Playfield 1: pages of 32 x 32 tiles of 8 x 8; wide 128 x 32, square 64 x 64, tall 32 x 128.
    {"robocop",
     "pf1 wide, cell (36, 6)",
     {{pf1_c1, 256}, {pf1_data + 2 * 1220, tile}},
     {{pf1_tile, pixel(32, 48)}}},
    {"robocop",
     "pf1 square, cell (4, 38)",
     {{pf1_c0 + 6, 1}, {pf1_c1 + 2, 256}, {pf1_data + 2 * 1220, tile}},
     {{pf1_tile, pixel(32, 48)}}},
    {"robocop",
     "pf1 tall, cell (4, 70)",
     {{pf1_c0 + 6, 2}, {pf1_c1 + 2, 512}, {pf1_data + 2 * 2244, tile}},
     {{pf1_tile, pixel(32, 48)}}},
    // Row scroll: count code 4 gives 16 rows of the wide shape's 256 lines; lines 48-63 are row 3.
    {"robocop",
     "pf2 by rows",
     {{pf2_c0, 4}, {pf2_c1 + 6, 4}, {pf2_row + 2 * 3, 16}, {pf2_data + 2 * 50, tile}},
     {{pf2_tile, pixel(16, 48)}}},
    // Codes 8-15 give one row: entry 0 moves the whole layer.
    {"robocop",
     "pf2 by one row",
     {{pf2_c0, 4},
      {pf2_c1 + 6, 9},
      {pf2_row, 16},
      {pf2_row + 2 * 3, 64},
      {pf2_data + 2 * 50, tile}},
     {{pf2_tile, pixel(16, 48)}}},
    // Column scroll, code 0: playfield 2 has 4 columns of the wide shape's 1,024 pixels, playfield
    // 3 eight; entry 1 moves pixels 128-255 of playfield 3 only.
    {"robocop",
     "pf2 by columns",
     {{pf2_c0, 8}, {pf2_col, 16}, {pf2_data + 2 * 50, tile}},
     {{pf2_tile, pixel(32, 32)}}},
    {"robocop",
     "pf3 by columns of 128 pixels",
     {{pf3_c0, 8}, {pf3_col + 2, 16}, {pf3_data + 2 * (9 + 48), tile}},
     {{pf3_tile, pixel(144, 32)}}},
    // Playfield 1's 32 columns of 32 pixels scroll only while entry 0 is not 0.
    {"robocop",
     "pf1 columns off",
     {{pf1_c0, 8}, {pf1_col + 2, 16}, {pf1_data + 2 * 196, tile}},
     {{pf1_tile, pixel(32, 48)}}},
    {"robocop",
     "pf1 columns on",
     {{pf1_c0, 8}, {pf1_col, 1}, {pf1_col + 2, 16}, {pf1_data + 2 * 196, tile}},
     {{pf1_tile, pixel(32, 32)}}},
    // A column of two tiles at x = 100, y = 60 (its lower tile at (140, 180)): the first tile of
    // the pair on top, or with flip y at the bottom and each tile flipped.
    {"robocop",
     "two tiles",
     {{0xffc000, 0x8800 | 60}, {0xffc002, 0x125}, {0xffc004, 0x3000 | 100}, {0x30c012, 0}},
     {{{3, 0x124, 3}, pixel(140, 164)}, {{3, 0x125, 3}, pixel(140, 180)}}},
    {"robocop",
     "two tiles flipped in y",
     {{0xffc000, 0xc800 | 60}, {0xffc002, 0x124}, {0xffc004, 0x3000 | 100}, {0x30c012, 0}},
     {{{3, 0x125, 3}, pixel(140, 179)}, {{3, 0x124, 3}, pixel(140, 195)}}},
    // A flashing sprite is drawn on even frames only: after one frame the number is odd.
    {"robocop",
     "flashing",
     {{0xffc000, 0x8000 | 60}, {0xffc002, 0x123}, {0xffc004, 0x3800 | 100}, {0x30c012, 0}},
     {{{3, 0x123, 3}, pixel(140, 180)}}},
    {"robocop",
     "flashing, odd frame",
     {{0xffc000, 0x8000 | 60}, {0xffc002, 0x123}, {0xffc004, 0x3800 | 100}, {0x30c012, 0}},
     {{{3, 0x123, 3}, nowhere}},
     1},
    // The later boards' column of two: height in word 0 bits 9-10.
    {"cninja",
     "two tiles",
     {{0x1a4000, 0x0200 | 60}, {0x1a4002, 0x125}, {0x1a4004, 3 << 9 | 100}, {0x1b4000, 0}},
     {{{3, 0x124, 3}, pixel(140, 164)}, {{3, 0x125, 3}, pixel(140, 180)}}},
    {"supbtime",
     "two tiles flipped in y",
     {{0x120000, 0x4200 | 60}, {0x120002, 0x124}, {0x120004, 3 << 9 | 100}},
     {{{2, 0x125, 3}, pixel(204, 179)}, {{2, 0x124, 3}, pixel(204, 195)}}},
    {"darkseal",
     "flashing, odd frame",
     {{0x240000, 0x80},
      {0x120000, 0x1000 | 60},
      {0x120002, 0x123},
      {0x120004, 3 << 9 | 100},
      {0x180006, 0}},
     {{{3, 0x123, 3}, nowhere}},
     1},
    // Mad Motor's width code 1: two columns from one entry, the second 16 pixels to the left with
    // the codes of the next column of tiles; Mad Motor's flashing sprites show on odd frames.
    {"madmotor",
     "two columns",
     {{0x3e8000, 0x0200 | 60}, {0x3e8002, 0x130}, {0x3e8004, 0x3000 | 100}},
     {{{3, 0x130, 3}, pixel(140, 180)}, {{3, 0x131, 3}, pixel(124, 180)}}},
    {"madmotor",
     "flashing, even frame",
     {{0x3e8000, 60}, {0x3e8002, 0x123}, {0x3e8004, 0x3800 | 100}},
     {{{3, 0x123, 3}, nowhere}}},
    {"madmotor",
     "flashing, odd frame",
     {{0x3e8000, 60}, {0x3e8002, 0x123}, {0x3e8004, 0x3800 | 100}},
     {{{3, 0x123, 3}, pixel(140, 180)}},
     1},
};

TEST(DecoShapes, TilesAndSpriteColumnsLandWhereTheBoardPutsThem) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " " + c.what);
        BoardRig board(c.game, graphics_of(0x00));
        for (const Write& write : c.writes) board.write<u16>(write.address, write.data);
        // Until the frame number is odd.
        for (int frame = 0; c.frames && frame < 3 && !(cpu_frame_number() & 1); ++frame)
            board.run_frames(1);
        ASSERT_EQ(cpu_frame_number() & 1, c.frames & 1);
        for (const Seen& seen : c.seen) {
            EXPECT_EQ(corner_of(seen.element), seen.corner) << "element " << seen.element.code;
        }
    }
}

}  // namespace
}  // namespace vesk

// The scroll modes that the later Data East boards' frame drawers apply, from their descriptions:
// a tile at a known cell, moved by a row or a column of its table at the count codes each board
// reads, or by a shape that a register chooses. A row that moves lines 48-63, or a single line
// among them, moves the tile's first pixel left; a column moves it up.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

struct Write {
    u32 address;
    u32 data;
    int width = 16;
};

struct Case {
    const char* game;
    const char* what;
    std::vector<Write> writes;
    ElementUse element;
    Rectangle corner;
};

constexpr u32 paged = 2 * (2 + 32 * 3);   // cell (2, 3) of a tile layer in pages of 32 x 32
constexpr u32 text64 = 2 * (4 + 64 * 6);  // cell (4, 6) of a text layer 64 wide

const Case cases[] = {
    // Funky Jet: word 6 of exactly 0xc0 gives the text four rows of 128 lines, each moved by
    // its word of the table; any other value none.
    {"funkyjet",
     "text rows at c0",
     {{0x30000c, 0xc0}, {0x340000, 16}, {0x320000 + text64, 0x3123}},
     {0, 0x123, 3},
     pixel(16, 48)},
    {"funkyjet",
     "no rows at c1",
     {{0x30000c, 0xc1}, {0x340000, 16}, {0x320000 + text64, 0x3123}},
     {0, 0x123, 3},
     pixel(32, 48)},
    // Crude Buster: pf2 by 64 columns of 16 pixels from word 512 of its table; pf1 by 512 rows
    // of one line; the text by 256 rows of one line.
    {"cbuster",
     "pf2 columns",
     {{0x0b5000, 0x80}, {0x0b600c, 0x20}, {0x0ac000 + 2 * 514, 16}, {0x0a8000 + paged, 0x3123}},
     {2, 0x123, 3},
     pixel(32, 32)},
    {"cbuster",
     "pf1 rows",
     {{0x0b5000, 0x80}, {0x0b600c, 0x4000}, {0x0ae000 + 2 * 48, 16}, {0x0aa000 + paged, 0x3123}},
     {1, 0x123, 3},
     pixel(16, 48)},
    {"cbuster",
     "text rows",
     {{0x0b5000, 0x80}, {0x0b500c, 0x40}, {0x0a4000 + 2 * 48, 16}, {0x0a0000 + text64, 0x3123}},
     {0, 0x123, 3},
     pixel(16, 48)},
    // Caveman Ninja: pf3's column scroll sets only columns 32-63, from word 512 of its table on;
    // cell (34, 3), scrolled into view, is column 34. pf2 has three columns at count code 4,
    // else 64: with three, pixels 0-340 are its first.
    {"cninja",
     "pf3 right-half column",
     {{0x150002, 512},
      {0x15000c, 0x20},
      {0x15c000 + 2 * 514, 16},
      {0x154000 + 2 * (2 + 96 + 1024), 0x3123}},
     {1, 0x1123, 3},
     pixel(32, 32)},
    {"cninja",
     "pf3 left-half column kept",
     {{0x15000c, 0x20}, {0x15c000 + 2 * 514, 16}, {0x154000 + paged, 0x3123}},
     {1, 0x1123, 3},
     pixel(32, 48)},
    {"cninja",
     "pf2 three columns",
     {{0x14000a, 0x0400}, {0x14000c, 0x2000}, {0x14e000 + 2 * 512, 16}, {0x146000 + paged, 0x3123}},
     {2, 0x123, 3},
     pixel(32, 32)},
    {"cninja",
     "pf2 64 columns",
     {{0x14000a, 0x0000}, {0x14000c, 0x2000}, {0x14e000 + 2 * 512, 16}, {0x146000 + paged, 0x3123}},
     {2, 0x123, 3},
     pixel(32, 48)},
    // Mad Motor: pf1 by 512 rows of one line from word 512 of its table; pf3 tall while its word
    // 3 is 2, wide for any other value.
    {"madmotor",
     "pf1 rows",
     {{0x184000 + 2 * (512 + 48), 16}, {0x188000 + 2 * (4 + 32 * 6), 0x3123}},
     {0, 0x123, 3},
     pixel(16, 48)},
    {"madmotor",
     "pf3 tall, cell (2, 35)",
     {{0x1a0006, 2}, {0x1a0012, 512}, {0x1a4000 + 2 * 562, 0x3123}},
     {2, 0x123, 3},
     pixel(32, 48)},
    {"madmotor",
     "pf3 wide at 1, cell (34, 3)",
     {{0x1a0006, 1}, {0x1a0010, 512}, {0x1a4000 + 2 * 562, 0x3123}},
     {2, 0x123, 3},
     pixel(32, 48)},
    // Captain America: the column bit adds word 512 of the table to the whole layer's y; the row
    // bit gives pf3 512 rows of one line at count code 0.
    {"captaven",
     "pf2 column bit",
     {{0x180014, 0x8080, 32},
      {0x180018, 0x2000, 32},
      {0x1a4000 + 4 * 512, 16, 32},
      {0x194000 + 4 * 98, 0x3123, 32}},
     {1, 0x123, 19},
     pixel(32, 32)},
    {"captaven",
     "pf3 rows",
     {{0x1c0014, 0x80, 32},
      {0x1c0018, 0x40, 32},
      {0x1e0000 + 4 * 48, 16, 32},
      {0x1d0000 + 4 * 98, 0xc123, 32}},
     {2, 0x123, 3},
     pixel(16, 48)},
};

TEST(DecoScrolls, EachLayerScrollsAsItsBoardSetsItUp) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " " + c.what);
        BoardRig board(c.game, graphics_of(0x00));
        for (const Write& w : c.writes) {
            if (w.width == 32) {
                board.write<u32>(w.address, w.data);
            } else {
                board.write<u16>(w.address, u16(w.data));
            }
        }
        EXPECT_EQ(corner_of(c.element), c.corner);
    }
}

}  // namespace
}  // namespace vesk

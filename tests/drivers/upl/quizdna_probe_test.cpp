// The Quiz DNA boards against the values their description gives: the screen black until the
// program sets the video enable, each colour's three 5-bit guns from its two bytes, and the two
// switch banks behind the YM2203's ports; and a sprite partly off each edge.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/sprite_edges.h"
#include "video/palette.h"

namespace vesk {
namespace {

TEST(QuizDnaProbe, TheScreenIsBlackUntilTheVideoEnable) {
    BoardRig board("quizdna", graphics_of(0x11));
    board.write(0xf000 + 2, 0xff);
    board.write(0xf000 + 3, 0x7f);  // colour 1 white
    board.draw();
    EXPECT_EQ(board.color_at(200, 100), palette_black_pen());
    board.out(0xd0, 0x20);
    board.draw();
    EXPECT_NE(board.color_at(200, 100), palette_black_pen());
}

// lo 0xa5 at the even address and hi 0x5a at the odd: red {hi 3-0, hi 4} = 0x15, green
// {lo 7-4, hi 5} = 0x14, blue {lo 3-0, hi 6} = 0x0b, each 5-bit value widened as v << 3 | v >> 2.
TEST(QuizDnaProbe, EachColourTakesItsGunsFromBothBytes) {
    for (const auto& [game, palette] :
         {std::pair{"quizdna", 0xf000u}, {"gakupara", 0xf000u}, {"gekiretu", 0xe000u}}) {
        BoardRig board(game);
        board.write(palette + 10, 0xa5);
        board.write(palette + 11, 0x5a);
        EXPECT_EQ(palette_get_color(5), (Rgb{0xad, 0xa5, 0x5a})) << game;
    }
}

// Port 1 (the second bank) is the YM2203's port A, register 14; port 0 its port B, register 15.
TEST(QuizDnaProbe, TheSwitchBanksAreTheYmPorts) {
    for (const char* game : {"quizdna", "gakupara", "gekiretu"}) {
        BoardRig board(game);
        set_switches(0, 0x5a);
        set_switches(1, 0xa5);
        for (const auto& [reg, value] : {std::pair{14, 0xa5}, {15, 0x5a}}) {
            board.out(0xe0, u8(reg));
            EXPECT_EQ(board.in(0xe1), value) << game << " register " << reg;
        }
    }
}

// A one-tile sprite partly off each edge of the shown area (x 64-447, lines 16-239), in each of
// its own flips (byte 6 bits 7 and 6), on the screen upright (the program writes the flipped
// places itself). x = (X + 0x38) AND 0x1ff, standing negative past 0x1f0, and y = Y AND 0x1ff, so
// that X = (x - 0x38) AND 0x1ff; one tile tall (byte 1 bits 6-7 clear), code 0x123, colour 5.
// Quiz Gekiretsu Scramble keeps its sprites at 0xf000.
TEST(QuizDnaProbe, ASpritePartlyOffEachEdgeShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"left", 60, 100, 4, 0, 3, 0, 64, 100},
        {"right", 444, 100, 3, 0, 4, 0, 447, 100},
        {"top", 200, 12, 0, 4, 0, 3, 200, 16},
        {"bottom", 200, 236, 0, 3, 0, 4, 200, 239},
    };
    for (const auto& [game, sprites] :
         {std::pair{"quizdna", 0xe000u}, {"gakupara", 0xe000u}, {"gekiretu", 0xf000u}}) {
        expect_sprite_edges(
            game, edges, {.set = 2, .code = 0x123, .color = 5}, own_flip_x | own_flip_y,
            [sprites](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
                b.out(0xd0, 0x20);  // the video on
                const u32 x = u32(e.x - 0x38) & 0x1ff;
                b.write_bytes(sprites, {u8(e.y), u8(e.y >> 8 & 1), u8(x), u8(x >> 8), 0x23, 0x01,
                                        u8(0x05 | flip_y << 6 | flip_x << 7), 0});
            },
            graphics_with({}));
    }
}

// The video RAMs from their first byte to their last, read back through ROM bank 0, the video
// mirror: a foreground byte at 0x8000 + o or 0x9000 + o (o = offset AND 0xfff) lands in both
// copies, 0x8000 + o and 0x9000 + o; a background byte at 0xa000-0xbfff at its own place. The
// sprite RAM (0xe000-0xe1ff, Gekiretsu's 0xf000-0xf1ff) and the palette (0xf000-0xffff, Gekiretsu's
// 0xe000-0xefff) read back as RAM, and the RAM between holds its own bytes.
TEST(QuizDnaProbe, EachVideoWindowFromItsFirstByteToItsLast) {
    struct Access {
        u32 address;
        u8 value;
    };
    struct Case {
        const char* game;
        u8 bank_zero;
        std::vector<Access> writes, reads;
    } const cases[] = {
        {"quizdna",
         0x00,
         {{0x8000, 0x11},
          {0x9fff, 0x12},
          {0x9001, 0x13},
          {0xa000, 0x14},
          {0xbfff, 0x15},
          {0xe000, 0x16},
          {0xe1ff, 0x17},
          {0xe200, 0x18},
          {0xefff, 0x19},
          {0xf000, 0x1a},
          {0xffff, 0x1b}},
         {{0x8000, 0x11},
          {0x9000, 0x11},
          {0x8fff, 0x12},
          {0x9fff, 0x12},
          {0x8001, 0x13},
          {0x9001, 0x13},
          {0xa000, 0x14},
          {0xbfff, 0x15},
          {0xe000, 0x16},
          {0xe1ff, 0x17},
          {0xe200, 0x18},
          {0xefff, 0x19},
          {0xf000, 0x1a},
          {0xffff, 0x1b}}},
        {"gekiretu",
         0x0a,
         {{0x8fff, 0x21},
          {0xe000, 0x22},
          {0xefff, 0x23},
          {0xf000, 0x24},
          {0xf1ff, 0x25},
          {0xf200, 0x26}},
         {{0x8fff, 0x21},
          {0x9fff, 0x21},
          {0xe000, 0x22},
          {0xefff, 0x23},
          {0xf000, 0x24},
          {0xf1ff, 0x25},
          {0xf200, 0x26}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        board.out(0xc0, c.bank_zero);
        for (const Access& w : c.writes) board.write(w.address, w.value);
        for (const Access& r : c.reads) {
            EXPECT_EQ(board.read(r.address), r.value) << std::hex << "at 0x" << r.address;
        }
    }
}

}  // namespace
}  // namespace vesk

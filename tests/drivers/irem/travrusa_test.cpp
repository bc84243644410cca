// 10-Yard Fight's radar panel and Traverse USA's status area.
#include <gtest/gtest.h>

#include "core/state_image.h"
#include "support/element_probe.h"
#include "support/sprite_edges.h"

namespace vesk {
namespace {

// Each line of the radar takes sixteen bytes of four pixels, the first and last plotting nothing;
// the panel shows only while its byte is 0.
TEST(Yard, TheRadarPanelShowsWhileItsByteIsClear) {
    BoardRig board("yard", graphics_of(0));
    board.write(0x9000 + 8 * 16 + 3, 0x01);  // line 8, the third column's first pixel
    board.draw();
    EXPECT_EQ(board.color_at(208, 8), 272u + 8 + 1);  // the colours of lines 8-11
    board.write(0xa800, 1);
    board.draw();
    EXPECT_NE(board.color_at(208, 8), 272u + 8 + 1);
}

// The radar's RAM is in a saved state: a new run that loads it shows the radar of the run that
// saved it, and pixels never written the colour of a clear byte.
TEST(Yard, ALoadedStateShowsTheRadarItWasSavedWith) {
    BoardRig board("yard", graphics_of(0));
    board.write(0x9000 + 8 * 16 + 3, 0x01);
    const std::vector<u8> state = state_image_save();
    board.draw();
    EXPECT_EQ(board.color_at(208, 8), 272u + 8 + 1);
    EXPECT_EQ(board.color_at(212, 8), 272u + 8);

    board.restart();
    ASSERT_TRUE(state_image_load(state));
    board.draw();
    EXPECT_EQ(board.color_at(208, 8), 272u + 8 + 1);
    EXPECT_EQ(board.color_at(212, 8), 272u + 8);
}

// The radar's RAM from its first byte to its last: byte a plots line a >> 4, pixels
// ((a AND 15) - 1) x 4 to + 3, each pixel bit i plus 2 x bit i + 4 of the byte, in the four
// colours of its group of four lines. Byte 0x36 gives the pixels 2, 3, 1, 0. The panel shows
// its lines 8-247 and its radar columns 8-55 at x 208-255; the bytes of lines past 247 and the
// two unplotted columns change nothing there.
TEST(Yard, EachRadarByteLandsOnItsOwnLineAndColumns) {
    struct Row {
        u32 line, column;
    };
    const Row rows[] = {{8, 3}, {8, 14}, {12, 3}, {131, 9}, {247, 3}, {247, 14}};
    BoardRig board("yard", graphics_of(0));
    for (const Row& r : rows) board.write(0x9000 + 16 * r.line + r.column, 0x36);
    // Each a line's neighbour in the RAM: the next line's column 0 and the line's column 15.
    for (const u32 a : {0x9000u + 16 * 9, 0x9000u + 16 * 8 + 15, 0x9000u + 16 * 248 + 14, 0x9fffu,
                        0x9ffeu, 0x9f03u}) {
        board.write(a, 0xff);
    }
    board.draw();
    const u32 pixels[4] = {2, 3, 1, 0};
    for (const Row& r : rows) {
        for (u32 i = 0; i < 4; ++i) {
            const int x = int(200 + (r.column - 1) * 4 + i);
            EXPECT_EQ(board.color_at(x, int(r.line)), 272 + (r.line & 0xfc) + pixels[i])
                << "line " << r.line << " column " << r.column << " pixel " << i;
        }
    }
    // A clear byte's pixels in their line's colour 0.
    EXPECT_EQ(board.color_at(212, 8), 272u + 8);
    EXPECT_EQ(board.color_at(208, 9), 272u + 8);
}

TEST(Travrusa, SpritesNeverCoverTheStatusArea) {
    BoardRig board("travrusa", graphics_of(0));
    const auto sprite = [&](u32 entry, int y, u8 code) {
        board.write_bytes(0xc800 + 4 * entry, {u8(240 - y), 0x01, code, 100});
    };
    sprite(0, 100, 0x11);
    sprite(1, 200, 0x12);
    EXPECT_EQ(corner_of({.set = 1, .code = 0x11, .color = 1}), pixel(100, 100));
    EXPECT_EQ(corner_of({.set = 1, .code = 0x12, .color = 1}), nowhere);
}

// A Traverse USA sprite partly off each edge of the area it may cover (dots 8-247, lines 0-191),
// in each of its own flips (byte 1 bits 6 and 7): at (((byte 3 + 8) AND 0xff) - 8, 240 - byte 0),
// so that byte 3 = 252 puts it 4 dots left of the raster; on the flipped screen (0xd001 bit 0)
// at (240 - x, byte 0), turned, its part at the opposite edge.
TEST(Travrusa, ASpritePartlyOffEachEdgeShowsItsPart) {
    const SpriteEdge edges[] = {
        {"left", -4, 100, 12, 5, 11, 5, 8, 105},
        {"right", 240, 100, 7, 5, 8, 5, 247, 105},
        {"top", 100, -4, 5, 4, 5, 3, 105, 0},
        {"bottom", 100, 184, 5, 7, 5, 8, 105, 191},
    };
    expect_sprite_edges(
        "travrusa", edges, {.set = 1, .code = 0x21, .color = 3}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            b.write_bytes(0xc800,
                          {u8(240 - e.y), u8(0x03 | flip_x << 6 | flip_y << 7), 0x21, u8(e.x)});
        },
        graphics_of(0), [](BoardRig& b) { b.write(0xd001, 0x01); });
}

}  // namespace
}  // namespace vesk

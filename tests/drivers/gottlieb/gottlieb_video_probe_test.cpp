// The Gottlieb board's picture worked out from its rules: the characters' packed nibbles and the
// sprites' four planes pixel by pixel, where a character and a sprite land with the screen flipped
// each way and not, the sprites under the background where its priority bit says, the palette's
// resistor weights, and every control port where the program reads it.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "support/drawn_once.h"
#include "support/element_probe.h"
#include "support/half_turn.h"
#include "support/port_reads.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 videoram = 0x3800;
constexpr u32 spriteram = 0x3000;
constexpr u32 palette = 0x5000;
constexpr u32 video_outputs = 0x5803;

// Character 1: row 0 pens 1-8, row 1 pens 9-15 and 0, row 7 all pen 1. Sprite 1: row 0 has plane
// 0 on pixel 0, plane 1 on pixel 1, plane 2 on pixel 2 and plane 3 on pixel 15, each a quarter
// of the region apart.
RomFiller known_graphics() {
    return graphics_with({
        {REGION_TYPE_GFX1, 32, {0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0xde, 0xf0}},
        {REGION_TYPE_GFX1, 32 + 28, {0x11, 0x11, 0x11, 0x11}},
        {REGION_TYPE_GFX2, 32, {0x80}},
        {REGION_TYPE_GFX2, 0x2000 + 32, {0x40}},
        {REGION_TYPE_GFX2, 0x4000 + 32, {0x20}},
        {REGION_TYPE_GFX2, 0x6000 + 33, {0x01}},
    });
}

// What the program clears before it draws: every cell to character 0, every sprite off.
void clear_screen(BoardRig& board) {
    for (u32 cell = 0; cell < 0x400; ++cell) board.write(videoram + cell, 0x00);
    for (u32 i = 0; i < 0x100; ++i) board.write(spriteram + i, 0x00);
}

// Plane 0 gives a pen's most significant bit; a character's pixel 0 is its byte's high nibble.
TEST(GottliebVideoProbe, EveryLayoutPixelByPixel) {
    BoardRig board("qbert", known_graphics());
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(decoded_pen(0, 1, x, 0), u32(x + 1)) << x;
        EXPECT_EQ(decoded_pen(0, 1, x, 1), u32((x + 9) & 15)) << x;
    }
    const struct {
        int x;
        u32 pen;
    } sprite_pixels[] = {{0, 8}, {1, 4}, {2, 2}, {3, 0}, {8, 0}, {15, 1}};
    for (const auto& p : sprite_pixels) EXPECT_EQ(decoded_pen(1, 1, p.x, 0), p.pen) << p.x;
    EXPECT_EQ(decoded_pen(1, 1, 0, 1), 0u);
}

// A character in column 3 of row 2 lies at (24, 16); flipped in x its column is 31 - 3 and it
// faces the other way, flipped in y its row is 29 - 2. A sprite of y byte 100 and x byte 50 lies
// at (50 - 4, 100 - 13), at 240 - 46 flipped in x and 228 - 87 flipped in y, facing so too.
TEST(GottliebVideoProbe, EachLayerWhereItLandsFlippedAndNot) {
    struct Case {
        u8 outputs;
        Rectangle character;
        Rectangle sprite;
    };
    const Case cases[] = {
        {0x00, pixel(24, 16), pixel(46, 87)},
        {0x02, pixel(224 + 7, 16), pixel(194 + 15, 87)},
        {0x04, pixel(24, 216 + 7), pixel(46, 141 + 15)},
        {0x06, pixel(224 + 7, 216 + 7), pixel(194 + 15, 141 + 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.outputs));
        BoardRig board("qbert");
        clear_screen(board);
        board.write(videoram + 2 * 32 + 3, 0x05);
        board.write_bytes(spriteram, {100, 50, u8(~0x07), 0});
        board.draw();  // unflipped first: a flip redraws every cell
        board.write(video_outputs, c.outputs);
        EXPECT_EQ(corner_of({.set = 0, .code = 0x05}), c.character);
        EXPECT_EQ(corner_of({.set = 1, .code = 0x07}), c.sprite);
    }
}

// A sprite cut by an edge of the screen shows its part there, and on a screen flipped across
// shows the same part at the other edge: upright at x byte - 4 (so from -4 to 251), flipped at
// 240 - that, the mirror across the 256 columns.
TEST(GottliebVideoProbe, ASpriteAtEachEdgeShowsItsPartFlippedAndNot) {
    struct Case {
        u8 x;
        int left, right;  // of what shows upright
    };
    for (const Case& c : {Case{0, 0, 11}, {255, 251, 255}, {50, 46, 61}}) {
        for (const bool flipped : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "x byte " << int(c.x) << (flipped ? ", flipped" : ""));
            BoardRig board("qbert");
            clear_screen(board);
            fill_element(1, 0x07, 1);
            board.write_bytes(spriteram, {100, c.x, u8(~0x07), 0});
            board.write(video_outputs, flipped ? 0x02 : 0x00);
            board.draw();
            const Rectangle shown = board.extent_of(Machine->gfx[1]->colortable[1]);
            const Rectangle expected{flipped ? 255 - c.right : c.left,
                                     flipped ? 255 - c.left : c.right, 87, 102};
            EXPECT_EQ(shown, expected);
        }
    }
}

// The whole picture, the background in noise and sprites at and near the edges, upright and
// flipped both ways. The board mirrors the background and the sprites across; down, a sprite lands
// 4 lines below its mirror (228 - y where the mirror over the 240 lines is 224 - y), which the
// program meets by writing its y bytes 4 more on a flipped screen.
TEST(GottliebVideoProbe, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    constexpr u8 sprites[][2] = {{100, 0}, {5, 50}, {200, 255}, {230, 128}, {20, 3}, {140, 250}};
    expect_half_turns({"qbert",
                       {{"background", [](BoardRig& b) { write_noise(b, videoram, 0x3c0, 7); }},
                        {"sprites",
                         [&](BoardRig& b) {
                             for (u32 i = 0; i < std::size(sprites); ++i) {
                                 b.write_bytes(spriteram + 4 * i,
                                               {sprites[i][0], sprites[i][1], u8(~(0x10 + i)), 0});
                             }
                         }}},
                       [&](BoardRig& b, bool on) {
                           b.write(video_outputs, on ? 0x06 : 0x00);
                           for (u32 i = 0; i < std::size(sprites); ++i)
                               b.write(spriteram + 4 * i, u8(sprites[i][0] + (on ? 4 : 0)));
                       },
                       [](BoardRig& b) {
                           clear_screen(b);
                           write_noise(b, palette, 0x20, 8);
                       },
                       // Characters each of their own.
                       numbered_regions({REGION_TYPE_GFX1, REGION_TYPE_GFX2},
                                        [](u32 at) { return u8(((at + 1) * 2654435761u) >> 24); }),
                       true});
}

// The last two entries of the sprite list are never drawn.
TEST(GottliebVideoProbe, WhichSpriteEntriesAreDrawn) {
    const struct {
        u32 entry;
        std::array<u8, 4> bytes;
        bool drawn;
    } cases[] = {
        {0, {100, 50, u8(~0x07), 0}, true},
        {61, {100, 50, u8(~0x07), 0}, true},
        {62, {100, 50, u8(~0x07), 0}, false},
        {63, {100, 50, u8(~0x07), 0}, false},
    };
    for (const auto& c : cases) {
        BoardRig board("qbert");
        clear_screen(board);
        for (u32 i = 0; i < 4; ++i) board.write(spriteram + 4 * c.entry + i, c.bytes[i]);
        EXPECT_EQ(!corner_of({.set = 1, .code = 0x07}).empty(), c.drawn) << c.entry;
    }
}

// With the priority bit set, the background hides a sprite wherever its pixel is not colour 0.
TEST(GottliebVideoProbe, TheBackgroundOverTheSpritesWhereItHasColour) {
    struct Case {
        u8 outputs;
        u8 cell;  // the character under the sprite's first pixel
        u32 seen;
    };
    // The sprite's pixel 0 is pen 8; character 1's row 7 is pen 1, character 0 is pen 0.
    for (const Case& c : {Case{0x00, 1, 8}, Case{0x01, 1, 1}, Case{0x01, 0, 8}}) {
        BoardRig board("qbert", known_graphics());
        board.write(video_outputs, c.outputs);
        clear_screen(board);
        board.write(videoram + 10 * 32 + 5, c.cell);            // (40, 80) to (47, 87)
        board.write_bytes(spriteram, {100, 50, u8(~0x01), 0});  // at (46, 87)
        board.draw();
        EXPECT_EQ(board.color_at(46, 87), c.seen) << int(c.outputs) << " " << int(c.cell);
    }
}

// Two bytes a colour: the odd one's low nibble red, the even one's high nibble green and low
// nibble blue, each through resistors of weights 0x10, 0x21, 0x46 and 0x88.
TEST(GottliebVideoProbe, ThePaletteThroughItsResistors) {
    BoardRig board("qbert");
    const struct {
        u32 color;
        u8 even;
        u8 odd;
        Rgb rgb;
    } cases[] = {
        {5, 0x5a, 0x03, {0x31, 0x56, 0xa9}},
        {15, 0xf0, 0xff, {0xff, 0xff, 0x00}},
        {0, 0x81, 0xf4, {0x46, 0x88, 0x10}},
    };
    for (const auto& c : cases) {
        board.write(palette + 2 * c.color, c.even);
        board.write(palette + 2 * c.color + 1, c.odd);
        EXPECT_EQ(palette_get_color(c.color), c.rgb) << c.color;
    }
}

TEST(GottliebVideoProbe, EveryPortWhereItsHandlerReadsIt) {
    expect_port_reads(
        "qbert", {{0x5800, 0}, {0x5801, 1}, {0x5804, 4}, {0xe5800, 0}, {0xe5801, 1}, {0xe5804, 4}});
    expect_port_reads("reactor", {{0x7000, 0}, {0x7001, 1}, {0x7004, 4}});
    expect_port_reads("mach3", {{0x5800, 0}, {0x5801, 1}, {0x5804, 4}});
}

// The trackball reads count from where the last write to its reset port left them.
TEST(GottliebVideoProbe, TheTrackballCountsFromItsOrigin) {
    BoardRig board("reactor");
    set_port(2, 0x30);
    set_port(3, 0x50);
    board.write(0x7001, 0);
    set_port(2, 0x35);
    set_port(3, 0x4e);
    EXPECT_EQ(board.read(0x7002), 0x05);
    EXPECT_EQ(board.read(0x7003), 0xfe);
}

// Three Stooges' bits 5-6 of its output port choose which stick port 0x5804 reads in its low
// nibble: 1 port 5's low nibble, 2 its high nibble, otherwise port 4's; the high nibble is port
// 4's.
TEST(GottliebVideoProbe, ThreeStoogesChoosesItsStick) {
    BoardRig board("3stooges");
    set_port(4, 0xa3);
    set_port(5, 0x6c);
    for (const auto& [select, read] :
         {std::pair{0x00, 0xa3}, {0x20, 0xac}, {0x40, 0xa6}, {0x60, 0xa3}}) {
        board.write(video_outputs, u8(select));
        EXPECT_EQ(board.read(0x5804), read) << select;
    }
}

// What a write fills: Krull's characters decoded from their RAM and the cells drawn into the
// background bitmap. After a picture, a write and another picture, the screen is the one a board
// drawing once after the same writes shows.
TEST(GottliebVideoProbe, WhatAWriteFillsShowsAsTheMemoryHoldsIt) {
    const auto scene = [](BoardRig& b) {
        clear_screen(b);
        write_noise(b, palette, 0x20, 8);
        write_noise(b, 0x4000, 0x1000, 9);
        write_noise(b, videoram, 0x3c0, 10);
    };
    const AfterWrite cases[] = {
        {"a character's row", "krull", scene, byte_at(0x4000 + 32 * 0x21 + 5, 0x5a)},
        {"a cell", "krull", scene, byte_at(videoram + 12 * 32 + 7, 0x21)},
        {"the last character's last byte", "krull", scene, byte_at(0x4fff, 0xa5)},
    };
    expect_drawn_as_once(cases);
}

}  // namespace
}  // namespace vesk

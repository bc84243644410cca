// Metro's video controller against the values its description gives: a layer's 8x8 and 16x16
// tiles of 4 and 8 bits pixel by pixel where the cell, the origin and the scroll put them, on the
// upright and the flipped screen; a sprite of each depth where its words and the sprite origins
// put it, flipped too; the sprites' order by entry and by priority field, and against the layers'
// groups; the back colour, the blank bit, the palette word's guns; a tile table change seen at the
// next frame.
#include <gtest/gtest.h>

#include <vector>

#include "base/bits.h"
#include "support/element_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

// The graphics as the decoder reads them (the region's bytes after the board complements them),
// zero elsewhere: four files, each holding two bytes of every eight.
RomFiller metro_graphics(std::vector<GraphicsBytes> fills) {
    return [fills = std::move(fills)](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_GFX1) return;
        std::ranges::fill(bytes, 0xff);
        const u32 lane = file.entry->offset / 2;
        for (const GraphicsBytes& fill : fills) {
            for (u32 i = 0; i < fill.bytes.size(); ++i) {
                const u32 at = fill.offset + i;
                if ((at % 8) / 2 != lane) continue;
                const u32 in_file = at / 8 * 2 + at % 2;
                if (in_file < bytes.size()) bytes[in_file] = u8(~fill.bytes[i]);
            }
        }
    };
}

struct Controller {
    u32 base;
    u32 registers;  // the video registers' offset
    u32 scroll;
    u32 control;
    int width, height;
};
constexpr Controller daitorid{0x400000, 0x79700, 0x78870, 0x788ac, 320, 224};
constexpr Controller pururun{0xc00000, 0x79700, 0x78870, 0x788ac, 320, 224};
constexpr Controller gakusai{0x200000, 0x79700, 0x78850, 0x7880e, 320, 240};

void write_words(BoardRig& board, u32 address, std::initializer_list<u16> words) {
    for (const u16 word : words) board.write<u16>(std::exchange(address, address + 2), word);
}

void table_entry(BoardRig& board, const Controller& c, u32 n, u32 entry) {
    write_words(board, c.base + 0x78000 + 4 * n, {u16(entry >> 16), u16(entry)});
}

// Row 0 of a tile: for 4 bits pixel i has pen i + 1, two a byte with the first in the low nibble;
// for 8 bits pixel i is 0x11 x (i % 15 + 1) + i / 15.
std::vector<u8> row_bytes(int width, bool eight_bit) {
    std::vector<u8> bytes;
    for (int i = 0; i < width; i += eight_bit ? 1 : 2) {
        bytes.push_back(eight_bit ? u8(0x11 * (i % 15 + 1) + i / 15)
                                  : u8((i % 15 + 1) | (((i + 1) % 15 + 1) << 4)));
    }
    return bytes;
}
u32 row_pen(int i, bool eight_bit) {
    return eight_bit ? u32(0x11 * (i % 15 + 1) + i / 15) : u32(i % 15 + 1);
}

// Layer 0's word at row 2, column 3 of its map names table entry 5 and tile 3 of its group. The
// origin (x 16, y 8) puts the window at map column 2 and row 1, whatever the tiles' size, so the
// word is the window's cell (1, 1); the scroll words take the origin and 5 and 3 more, which
// moves the window 5 left and 3 up: the tile's row 0 starts at (size - 5 + offset, size - 3)
// upright, and there in the picture turned round on the flipped screen, with the flipped offset.
TEST(MetroVideoProbe, ALayersTileLandsPixelByPixelWhereItsCellOriginAndScrollPutIt) {
    struct Case {
        const char* what;
        const char* game;
        const Controller& c;
        u32 entry;
        bool big;        // screen control bit 5
        u32 element;     // 32-byte units
        bool eight_bit;  // as drawn
        u32 color_base;
        int x_offset, x_offset_flipped;
    } const cases[] = {
        {"4-bit 8x8", "daitorid", daitorid, 0x02300100, false, 0x103, false,
         (0x23 ^ 0x0f) * 16 + 0x1000, -2, 2},
        {"8-bit 8x8", "daitorid", daitorid, 0x03f00200, false, 0x206, true, 0x13 * 256, -2, 2},
        {"the same entry on a 4-bit board", "pururun", pururun, 0x03f00200, false, 0x203, false,
         (0x3f ^ 0x0f) * 16 + 0x1000, 0, 0},
        {"4-bit 16x16", "gakusai", gakusai, 0x02300100, true, 0x10c, false,
         (0x23 ^ 0x0f) * 16 + 0x1000, 0, 0},
        {"8-bit 16x16", "gakusai", gakusai, 0x03f00200, true, 0x218, true, 0x13 * 256, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int size = c.big ? 16 : 8;
        BoardRig board(
            c.game,
            metro_graphics({{REGION_TYPE_GFX1, c.element * 32, row_bytes(size, c.eight_bit)}}));
        const Controller& v = c.c;
        table_entry(board, v, 5, c.entry);
        // With 16x16 tiles the window's cell (3, 2) is drawn 16 pixels a cell.
        board.write<u16>(v.base + 2 * (2 * 256 + 3), 0x0053);
        write_words(board, v.base + 0x78860, {8, 16});  // origin y 8, x 16: row 1, column 2
        write_words(board, v.base + v.scroll, {8 + 3, 16 + 5});
        board.write<u16>(v.base + v.registers + 2 * 9, 0x00ff);  // back colour 0x1000
        const int x0 = size - 5, y0 = size - 3;
        for (const bool flipped : {false, true}) {
            board.write<u16>(v.base + v.control, u16((c.big ? 0x20 : 0) | (flipped ? 1 : 0)));
            board.draw();
            for (int i = 0; i < size; ++i) {
                const int x =
                    flipped ? v.width - 1 - (x0 + i + c.x_offset_flipped) : x0 + i + c.x_offset;
                const int y = flipped ? v.height - 1 - y0 : y0;
                EXPECT_EQ(board.color_at(x, y), c.color_base + row_pen(i, c.eight_bit))
                    << "pixel " << i << (flipped ? " flipped" : "");
            }
        }
    }
}

// Sprite entry 0 at x 40, y 50 with the origins 170 - 160 = 10 and 117 - 112 = 5: at (30, 45),
// 16 x 8 (word 2 bits 11-13 at 1) at the natural zoom (index 29), mirrored by word 2 bit 15 and
// upside down by bit 14; on the flipped screen at (320 - 30 - 16, 224 - 45 - 8), both flips
// inverted.
TEST(MetroVideoProbe, ASpriteOfEachDepthLandsWhereItsWordsAndTheOriginsPutIt) {
    struct Case {
        const char* what;
        u16 colour;  // word 2 bits 4-7
        bool eight_bit;
        u32 color_base;  // with the bank register at 2
    } const cases[] = {
        {"4-bit", 5, false, 0x1000 + (2 * 16 + (5 ^ 0xf)) * 16},
        {"8-bit", 0xf, true, (0x10 + 2) * 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board(
            "daitorid",
            metro_graphics({{REGION_TYPE_GFX1, 0x2345 * 32, row_bytes(16, c.eight_bit)}}));
        const Controller& v = daitorid;
        write_words(board, v.base + v.registers, {1, 0, 117, 170, 2});
        for (const u16 flips : {0x0000, 0x8000, 0x4000, 0xc000}) {
            write_words(board, v.base + 0x74000,
                        {40, u16(29 << 10 | 50), u16(flips | 1 << 11 | c.colour << 4), 0x2345});
            for (const bool flipped : {false, true}) {
                board.write<u16>(v.base + v.control, flipped ? 1 : 0);
                board.draw();
                const bool mirrored = bit(flips, 15) != flipped;
                const bool upside_down = bit(flips, 14) != flipped;
                for (int i = 0; i < 16; ++i) {
                    const int x = (flipped ? 320 - 30 - 16 : 30) + (mirrored ? 15 - i : i);
                    const int y = (flipped ? 224 - 45 - 8 : 45) + (upside_down ? 7 : 0);
                    EXPECT_EQ(board.color_at(x, y), c.color_base + row_pen(i, c.eight_bit))
                        << "pixel " << i << " flips " << flips << (flipped ? " flipped" : "");
                }
            }
        }
    }
}

// A 16 x 8 sprite partly off each edge of Dai Toride's 320 x 224 screen shows its part there: with
// the origins 170 - 160 = 10 across and 120 - 112 = 8 down, x word 2 is -8 and y word 1 is -7.
// Row 0 of the sprite is its pattern: at the left edge screen column 0 shows its pixel 8 (7 when
// mirrored), at the right edge (x 312) column 319 shows pixel 7 (8); upside down at y -7 row 0 is
// on line 0, and at y 223 on line 223. On the flipped screen the same pixel lands at the opposite
// edge, the mirror across the 320 x 224 raster.
TEST(MetroVideoProbe, ASpritePartlyOffEachEdgeShowsItsPartThere) {
    struct Case {
        const char* what;
        u16 x_word, y_word, flips;
        int screen_x, screen_y, pixel;  // where the row's pixel lands
    } const cases[] = {
        {"left", 2, 58, 0x0000, 0, 50, 8},
        {"left, mirrored", 2, 58, 0x8000, 0, 50, 7},
        {"right", 322, 58, 0x0000, 319, 50, 7},
        {"right, mirrored", 322, 58, 0x8000, 319, 50, 8},
        {"top, upside down", 40, 1, 0x4000, 30, 0, 0},
        {"bottom", 40, 231, 0x0000, 30, 223, 0},
    };
    const u32 color_base = 0x1000 + (2 * 16 + (5 ^ 0xf)) * 16;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("daitorid",
                       metro_graphics({{REGION_TYPE_GFX1, 0x2345 * 32, row_bytes(16, false)}}));
        const Controller& v = daitorid;
        write_words(board, v.base + v.registers, {1, 0, 120, 170, 2});
        write_words(board, v.base + 0x74000,
                    {c.x_word, u16(29 << 10 | c.y_word), u16(c.flips | 1 << 11 | 5 << 4), 0x2345});
        for (const bool flipped : {false, true}) {
            board.write<u16>(v.base + v.control, flipped ? 1 : 0);
            board.draw();
            const int x = flipped ? 319 - c.screen_x : c.screen_x;
            const int y = flipped ? 223 - c.screen_y : c.screen_y;
            EXPECT_EQ(board.color_at(x, y), color_base + row_pen(c.pixel, false))
                << (flipped ? "flipped" : "upright");
        }
    }
}

// An 8 x 8 sprite at zoom index n is 8 x the table's entry / 256 pixels on each side: 29 the
// natural size, 0 the largest.
TEST(MetroVideoProbe, ASpritesZoomIndexScalesItByItsEntry) {
    BoardRig board("daitorid",
                   metro_graphics({{REGION_TYPE_GFX1, 0x40 * 32, std::vector<u8>(32, 0x33)}}));
    const Controller& v = daitorid;
    write_words(board, v.base + v.registers, {1, 0, 112, 160});  // origins 0
    struct Case {
        u16 index;
        int side;
    } const cases[] = {{29, 8}, {0, 85}, {5, 32}, {13, 16}, {55, 4}, {63, 2}};
    for (const Case& c : cases) {
        write_words(board, v.base + 0x74000, {100, u16(c.index << 10 | 50), 0x0010, 0x40});
        board.draw();
        const Rectangle seen = board.extent_of(0x1000 + (1 ^ 0xf) * 16 + 3);
        EXPECT_EQ(seen.max_x - seen.min_x + 1, c.side) << "index " << c.index;
        EXPECT_EQ(seen.max_y - seen.min_y + 1, c.side) << "index " << c.index;
        EXPECT_EQ(seen.min_x, 100) << "index " << c.index;
    }
}

// Two 8x8 sprites over one another and over layer 0's solid tile: entry 0 is over entry 1 when
// their priority fields match, the field nearer 0 is over the other, and the sprites lie over the
// layers of their group and the groups above it, under those below.
TEST(MetroVideoProbe, SpritesStandByFieldThenEntryAndByTheLayersGroups) {
    BoardRig board("daitorid",
                   metro_graphics({{REGION_TYPE_GFX1, 0x40 * 32, std::vector<u8>(32, 0x11)},
                                   {REGION_TYPE_GFX1, 0x41 * 32, std::vector<u8>(32, 0x22)}}));
    const Controller& v = daitorid;
    // Sprite x and y origins 0; two entries; the sprites behind group 2.
    write_words(board, v.base + v.registers, {2, 2 << 8, 112, 160});
    board.write<u16>(v.base + 0x78860 + 2, 0);
    board.write<u16>(v.base + 2 * (1 * 256 + 2), 0x8123);  // a solid tile over (16-23, 8-15)
    const auto sprite = [&](u32 entry, u32 field, u16 element, u16 colour) {
        write_words(board, v.base + 0x74000 + 8 * entry,
                    {u16(field << 11 | 18), u16(29 << 10 | 10), u16(colour << 4), element});
    };
    const u32 first = 0x1000 + (1 ^ 0xf) * 16 + 1;   // colour 1, pen 1
    const u32 second = 0x1000 + (2 ^ 0xf) * 16 + 2;  // colour 2, pen 2
    const u32 solid = 0x1000 + (0x123 ^ 0x0ff);
    struct Case {
        const char* what;
        u32 field0, field1;
        u16 layer_priorities;  // register 8
        u32 seen;              // at (20, 12)
    } const cases[] = {
        {"same field: entry 0 on top", 3, 3, 3, first},
        {"field 0 over field 1", 1, 0, 3, second},
        {"field 2 over field 7", 7, 2, 3, second},
        {"the layer in group 2, under the sprites", 3, 3, 2, first},
        {"the layer in group 1, over them", 3, 3, 1, solid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sprite(0, c.field0, 0x40, 1);
        sprite(1, c.field1, 0x41, 2);
        board.write<u16>(v.base + v.registers + 2 * 8, c.layer_priorities);
        board.draw();
        EXPECT_EQ(board.color_at(20, 12), c.seen);
    }
    // Field 0x1f hides a sprite; a count of 512 draws none.
    board.write<u16>(v.base + v.registers + 2 * 8, 3);
    sprite(0, 0x1f, 0x40, 1);
    board.draw();
    EXPECT_EQ(board.color_at(20, 12), second);
    board.write<u16>(v.base + v.registers, 512);
    board.draw();
    EXPECT_EQ(board.color_at(20, 12), solid);
}

TEST(MetroVideoProbe, TheBackColourTheBlankBitAndThePaletteWords) {
    BoardRig board("daitorid", metro_graphics({}));
    const Controller& v = daitorid;
    // Before the program writes anything: back colour 0x1000 + (0 | 0xff), every layer clear.
    board.draw();
    EXPECT_EQ(board.color_at(100, 100), 0x10ffu);
    board.write<u16>(v.base + v.registers + 2 * 9, 0x0312);
    board.write<u16>(v.base + 2 * 0, 0x8456);  // a solid tile at the layer's first cell
    board.write<u16>(v.base + 0x78862, 0);
    board.draw();
    EXPECT_EQ(board.color_at(100, 100), 0x1000u + 0x300 + (~0x12 & 0xff));
    EXPECT_EQ(board.color_at(4, 4), 0x1000u + (0x456 ^ 0x0ff));
    board.write<u16>(v.base + v.control, 2);  // blank: the back colour alone
    board.draw();
    EXPECT_EQ(board.color_at(4, 4), 0x1000u + 0x300 + (~0x12 & 0xff));

    // Green bits 11-15, red 6-10, blue 1-5, bit 0 ignored; word n sets colour n ^ 0xff.
    struct Case {
        u32 word_offset;
        u16 word;
        u32 color;
        Rgb rgb;
    } const cases[] = {
        {0, 0x0001, 0xff, {0, 0, 0}},
        {0, u16(0x11 << 11 | 0x02 << 6 | 0x1f << 1), 0xff, {0x10, 0x8c, 0xff}},
        {0x1f00, u16(0x1f << 6), 0x1fff, {0xff, 0, 0}},
        {0x123, u16(0x01 << 1), 0x1dc, {0, 0, 0x08}},
    };
    for (const Case& c : cases) {
        board.write<u16>(v.base + 0x70000 + 2 * c.word_offset, c.word);
        EXPECT_EQ(palette_get_color(c.color), c.rgb) << std::hex << c.word;
    }
}

// The tile table is read at the frame: a new colour in an entry shows at the next frame in every
// cell that names it, and a layer word outside the window shows once the origin brings it in.
TEST(MetroVideoProbe, TheTableAndTheWindowAreSeenAtTheNextFrame) {
    BoardRig board("pururun",
                   metro_graphics({{REGION_TYPE_GFX1, 0x10 * 32, std::vector<u8>(32, 0x77)}}));
    const Controller& v = pururun;
    table_entry(board, v, 1, 0x00000010);
    board.write<u16>(v.base + 2 * (0 * 256 + 1), 0x0010);
    board.draw();
    EXPECT_EQ(board.color_at(10, 2), 0x1000u + (0x00 ^ 0x0f) * 16 + 7);
    table_entry(board, v, 1, 0x04200010);
    board.draw();
    EXPECT_EQ(board.color_at(10, 2), 0x1000u + (0x42 ^ 0x0f) * 16 + 7);

    board.write<u16>(v.base + 2 * (0 * 256 + 65), 0x0010);  // column 65: outside the window
    write_words(board, v.base + 0x78860, {0, 64 * 8});
    write_words(board, v.base + v.scroll, {0, 64 * 8});
    board.draw();
    EXPECT_EQ(board.color_at(10, 2), 0x1000u + (0x42 ^ 0x0f) * 16 + 7);
}

// Blazing Tornado's rotate/zoom layer: screen (x, y) shows map x = start x + x incxx + y incyx,
// y = start y + x incxy + y incyy, in 16.16 from the six control words. Tile 0x123 at cell
// (20, 4), map (160, 32), byte a pixel, in colour 30, opaque. Upright (c3 = c4 = 2048) its row 0
// lies along screen row 32 - 21 - c1 / 8 from x 160 - 69 - c0 / 8; turned (c2 = c5 = 2048) down
// screen column 32 - 69 - c1 / 8 from y 160 - 21 - c0 / 8.
TEST(MetroVideoProbe, BlazingTornadosRotateZoomLayerLandsWhereItsControlWordsPutIt) {
    std::vector<u8> row;
    for (int i = 0; i < 8; ++i) row.push_back(u8(0x10 + 0x13 * i));
    struct Case {
        const char* what;
        i16 control[6];
        int x, y, step_x, step_y;
    } const cases[] = {
        {"upright", {80, 40, 0, 2048, 2048, 0}, 81, 6, 1, 0},
        {"turned", {800, -480, 2048, 0, 0, 2048}, 23, 39, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("blzntrnd", inverted_graphics_with({REGION_TYPE_GFX1, REGION_TYPE_GFX3},
                                                          {{REGION_TYPE_GFX3, 0x123 * 64, row}}));
        board.write<u16>(0x400000 + 2 * (4 * 256 + 20), 0x8123);  // bit 15 is no part of the tile
        for (u32 n = 0; n < 6; ++n) board.write<u16>(0x600000 + 2 * n, u16(c.control[n]));
        board.draw();
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(board.color_at(c.x + c.step_x * i, c.y + c.step_y * i),
                      30 * 256 + row[size_t(i)])
                << "pixel " << i;
        }
    }
}

}  // namespace
}  // namespace vesk

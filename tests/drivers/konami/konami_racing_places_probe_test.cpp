// Where WEC Le Mans 24 draws its own layers, road and sprites, and Hexion its two tile layers with
// the screen flipped and not, against places worked out from the boards' scroll and offset rules;
// Hexion's colours from its three PROMs before the program writes anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "base/bits.h"
#include "core/machine.h"
#include "core/regions.h"
#include "support/drawn_once.h"
#include "support/element_probe.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 txtram = 0x108000, pageram = 0x100000, roadram = 0x060000, spriteram = 0x130000;

void wecleman_picture_on(BoardRig& board) { board.write<u16>(0x140004, 0x40); }

// The text layer of 64 x 32 tiles lies 176 pixels left; the background and foreground of four
// pages each take 176 plus the x scroll word of each band of eight screen lines and their own y
// scroll. A tile word's colour code is bits 9-11 above bits 12-15. With 0x77e = 0x1111 every
// quarter of the foreground shows page 1, of the background page 0.
TEST(WeclemanPlaces, EachLayerLiesWhereItsScrollsPutIt) {
    BoardRig board("wecleman", graphics_of(0x00));
    wecleman_picture_on(board);
    board.write<u16>(txtram + 2 * 0x77e, 0x1111);
    // Text tile at column 30, row 3: x 240 - 176.
    board.write<u16>(txtram + 2 * (3 * 64 + 30), 0x1023);
    // Background word of page 0 at row 5, column 30: band 5 scrolls by 8.
    board.write<u16>(pageram + 2 * (5 * 64 + 30), 0x1021);
    board.write<u16>(txtram + 2 * (0x7c0 + 2 * 5 + 1), 8);
    // Foreground word of page 1 at row 5, column 30, 16 lines up: band 3 scrolls by 16.
    board.write<u16>(pageram + 2 * (2048 + 5 * 64 + 30), 0x3022);
    board.write<u16>(txtram + 2 * 0x792, 16);
    board.write<u16>(txtram + 2 * (0x7c0 + 2 * 3), 16);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x23, .color = 1}), pixel(64, 24));
    EXPECT_EQ(corner_of({.set = 0, .code = 0x21, .color = 1}), pixel(56, 40));
    EXPECT_EQ(corner_of({.set = 0, .code = 0x22, .color = 3}), pixel(48, 24));
}

// A road line of priority 2 at line 50: scroll word 552 + 24 puts the ring's pixel 576 at x 0,
// in its second half (tiles 24-31 for control byte 3) at tile 1; the colour from the third block.
TEST(WeclemanPlaces, ARoadLineStartsWhereItsScrollPutsIt) {
    BoardRig board("wecleman", graphics_of(0x00));
    wecleman_picture_on(board);
    board.write<u16>(roadram + 2 * 50, 0x0203, 1);
    board.write<u16>(roadram + 2 * (0x100 + 50), 552, 1);
    board.write<u16>(roadram + 2 * (0x200 + 50), 5, 1);
    EXPECT_EQ(corner_of({.set = 1, .code = 25, .color = 5}), pixel(0, 50));
    EXPECT_EQ(corner_of({.set = 1, .code = 26, .color = 5}), pixel(64, 50));
    EXPECT_EQ(corner_of({.set = 1, .code = 0, .color = 5}), nowhere);
}

// A sprite of two units of eight pixels and eight lines, its source at address 0x100 of bank 0:
// at x = word 1 - 192 and y = word 0's low byte, in colour code 3, facing down unless word 1's bit
// 9 flips it. Its source holds pen 1 in the first pixel and pen 2 in the rest.
TEST(WeclemanPlaces, ASpriteLiesWhereItsWordsPutIt) {
    for (const bool flip_y : {false, true}) {
        BoardRig board("wecleman", graphics_of(0x00));
        wecleman_picture_on(board);
        const std::span<u8> rom = region_bytes(REGION_TYPE_GFX1);
        std::fill_n(rom.begin() + 0x800, 16 * 8, u8{2});
        rom[0x800] = 1;
        const u16 entry[8] = {u16((108 << 8) | 100),
                              u16((flip_y ? 0x200 : 0) | (200 + 192)),
                              0x0302,
                              0x0100,
                              0,
                              0,
                              0,
                              0};
        for (u32 i = 0; i < 8; ++i) board.write<u16>(spriteram + 2 * i, entry[i]);
        board.write<u16>(spriteram + 16, 0xffff);
        board.draw();
        EXPECT_EQ(board.color_at(200, flip_y ? 107 : 100), 48 + 1u) << flip_y;
        EXPECT_EQ(board.color_at(201, 100), 48 + 2u) << flip_y;
        EXPECT_EQ(board.color_at(215, 107 - (flip_y ? 7 : 0)), 48 + 2u) << flip_y;
        EXPECT_NE(board.color_at(216, 100), 48 + 2u) << flip_y;
        EXPECT_NE(board.color_at(200, 108), 48 + 2u) << flip_y;
    }
}

// A sprite of two units (16 pixels) by 8 lines partly off each edge of the 320 x 224 picture,
// facing each way: its x is word 1's nine bits less 192 and its y word 0's low byte, and the part
// on the screen shows at that edge. Its source at 0x800 holds pen 1 in each line's first pixel,
// pen 3 in its last, pen 2 between, and pen 4 throughout its last line; a sprite flipped in x
// names the last unit of its first line (the source is then read from its end).
TEST(WeclemanPlaces, ASpritePartlyOffAnEdgeShowsItsPartThere) {
    struct Row {
        const char* what;
        int x, y;
        bool flip_x, flip_y;
        Rectangle first, last, bottom_line;  // where pens 1, 3 and 4 show
    };
    const Row rows[] = {
        {"left edge", -8, 100, false, false, nowhere, {7, 7, 100, 106}, {0, 7, 107, 107}},
        {"left edge, flipped in x",
         -8,
         100,
         true,
         false,
         {7, 7, 100, 106},
         nowhere,
         {0, 7, 107, 107}},
        {"right edge", 312, 100, false, false, {312, 312, 100, 106}, nowhere, {312, 319, 107, 107}},
        {"right edge, flipped in x",
         312,
         100,
         true,
         false,
         nowhere,
         {312, 312, 100, 106},
         {312, 319, 107, 107}},
        {"bottom edge",
         100,
         220,
         false,
         false,
         {100, 100, 220, 223},
         {115, 115, 220, 223},
         nowhere},
        {"bottom edge, flipped in y",
         100,
         220,
         false,
         true,
         {100, 100, 221, 223},
         {115, 115, 221, 223},
         {100, 115, 220, 220}},
        // No start byte lies above line 0: the top line a sprite reaches is line 0, and an entry
        // whose end byte lies below its start byte has a negative height and is hidden whole,
        // not drawn round across the top edge.
        {"top edge", 100, 0, false, false, {100, 100, 0, 6}, {115, 115, 0, 6}, {100, 115, 7, 7}},
        {"across the top edge: start byte 252, end byte 4", 100, -4, false, false, nowhere, nowhere,
         nowhere},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        BoardRig board("wecleman", graphics_of(0x00));
        wecleman_picture_on(board);
        const std::span<u8> rom = region_bytes(REGION_TYPE_GFX1);
        for (u32 line = 0; line < 8; ++line) {
            u8* const at = &rom[0x800 + 16 * line];
            std::fill_n(at, 16, u8(line == 7 ? 4 : 2));
            if (line < 7) at[0] = 1, at[15] = 3;
        }
        const u16 entry[8] = {u16(((row.y + 8) & 0xff) << 8 | (row.y & 0xff)),
                              u16((row.flip_y ? 0x200 : 0) | ((row.x + 192) & 0x1ff)),
                              0x0302,
                              u16(row.flip_x ? 0x8101 : 0x0100),
                              0,
                              0,
                              0,
                              0};
        for (u32 i = 0; i < 8; ++i) board.write<u16>(spriteram + 2 * i, entry[i]);
        board.write<u16>(spriteram + 16, 0xffff);
        board.draw();
        const auto shown = [&](u32 pen) {
            const Rectangle at = board.extent_of(48 + pen);
            return at.empty() ? nowhere : at;
        };
        EXPECT_EQ(shown(1), row.first) << "its first column";
        EXPECT_EQ(shown(3), row.last) << "its last column";
        EXPECT_EQ(shown(4), row.bottom_line) << "its last line";
    }
}

// A tile word written to a page shows in every quarter of the background (0x77f) or foreground
// (0x77e) that shows that page, at once: page = word offset >> 11, row = (offset >> 6) AND 31,
// column = offset AND 63, tile row x 128 + column in quarter 0, plus 64, 4096 and 4160 in quarters
// 1-3. The board has drawn its picture before the write, and must draw what a fresh board that
// took the same writes draws; the page's first and last words, in each quarter of each layer,
// each scrolled to (100, 100).
TEST(WeclemanPlaces, ATileWrittenToAPageShowsInEveryQuarterShowingIt) {
    std::vector<AfterWrite> cases;
    static const char* const names[2][4][2] = {
        {{"background quarter 0, first word", "background quarter 0, last word"},
         {"background quarter 1, first word", "background quarter 1, last word"},
         {"background quarter 2, first word", "background quarter 2, last word"},
         {"background quarter 3, first word", "background quarter 3, last word"}},
        {{"foreground quarter 0, first word", "foreground quarter 0, last word"},
         {"foreground quarter 1, first word", "foreground quarter 1, last word"},
         {"foreground quarter 2, first word", "foreground quarter 2, last word"},
         {"foreground quarter 3, first word", "foreground quarter 3, last word"}}};
    for (const int layer : {0, 1}) {
        for (const u32 quarter : {0u, 1u, 2u, 3u}) {
            for (const bool last : {false, true}) {
                const u32 row = last ? 31 : 0, column = last ? 63 : 0;
                // Page 2 in this quarter (the nibble each quarter takes), page 0 in the rest.
                constexpr int nibble[4] = {4, 0, 12, 8};
                const u16 pages = u16(2 << nibble[quarter]);
                const int map_x = int(512 * (quarter & 1) + 8 * column);
                const int map_y = int(256 * (quarter >> 1) + 8 * row);
                const auto before = [=](BoardRig& b) {
                    wecleman_picture_on(b);
                    fill_element(0, 0x21, 1);
                    b.write<u16>(txtram + 2 * (layer == 0 ? 0x77f : 0x77e), pages);
                    for (u32 band = 0; band < 28; ++band) {
                        const u32 word = 0x7c0 + 2 * band + (layer == 0 ? 1 : 0);
                        b.write<u16>(txtram + 2 * word, u16((map_x - 176 - 100) & 0x3ff));
                    }
                    b.write<u16>(txtram + 2 * (layer == 0 ? 0x793 : 0x792),
                                 u16((map_y - 100) & 0x1ff));
                };
                const auto write = [=](BoardRig& b) {
                    b.write<u16>(pageram + 2 * (2 * 2048 + row * 64 + column), 0x1021);
                };
                cases.push_back(
                    {names[layer][quarter][last], "wecleman", before, write, graphics_of(0x00)});
            }
        }
    }
    expect_drawn_as_once(cases);
}

// Hexion's layers: tile i of each at column i % 64, row i / 64, four bytes a tile (code low, code
// high, colour); layer 1 four pixels right and four up. 0xf4c0 bit 5 turns the whole picture.
TEST(HexionPlaces, EachLayerLiesWhereItsScrollAndTheFlipPutIt) {
    BoardRig board("hexion", graphics_of(0x00));
    board.write(0xf480, 0x80);  // video RAM writes on
    const u32 tile = 5 * 64 + 20;
    for (const u8 layer : {0, 1}) {
        board.write(0xdfff, 3);
        board.write(0xc000, layer);
        board.write(0xdfff, 0);
        board.write_bytes(0xc000 + 4 * tile, {u8(0x21 + layer), 0x00, 0x03});
    }
    for (const bool flipped : {false, true}) {
        board.write(0xf4c0, flipped ? 0x30 : 0x10);
        const ElementUse front{.set = 0, .code = 0x21, .color = 3};
        const ElementUse back{.set = 0, .code = 0x22, .color = 3};
        EXPECT_EQ(corner_of(front), flipped ? pixel(511 - 160, 255 - 40) : pixel(160, 40));
        EXPECT_EQ(corner_of(back), flipped ? pixel(511 - 164, 255 - 36) : pixel(164, 36));
    }
}

// Colour n from byte n of each PROM, bits 0-3 weighted 14, 31, 67 and 143.
TEST(HexionPlaces, TheColoursComeFromThePromsAtTheStart) {
    BoardRig board("hexion");
    const std::span<const u8> proms = region_bytes(REGION_TYPE_PROMS);
    const auto gun = [&](u32 at) {
        const u8 v = proms[at];
        return u8(14 * bit(v, 0) + 31 * bit(v, 1) + 67 * bit(v, 2) + 143 * bit(v, 3));
    };
    for (const u32 n : {0u, 1u, 0x5au, 0xa5u, 0xffu}) {
        EXPECT_EQ(palette_get_color(n), (Rgb{gun(n), gun(0x100 + n), gun(0x200 + n)})) << n;
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// WEC Le Mans 24 draws, over pen 0, the road lines of priority 2, the background, the foreground,
// the road lines of priority 4, the sprites and the text. Two of them at (64, 40), each in a
// colour of its own, the road on line 40 alone: the later lies on top.
TEST(WeclemanPlaces, TheLayersTheRoadAndTheSpritesLieInTheirOrder) {
    enum Element { road2, bg, fg, road4, sprite, text };
    const auto put = [](BoardRig& b, Element e) {
        const u32 cell = 5 * 64 + 30;  // x 240 - 176, y 40
        switch (e) {
        case bg: b.write<u16>(pageram + 2 * cell, 0x1021); break;
        case fg: b.write<u16>(pageram + 2 * (2048 + cell), 0x2022); break;
        case text: b.write<u16>(txtram + 2 * cell, 0x3023); break;
        case road2:
        case road4:
            // The ring's pixel 0 at x 0: tile 1 from x 64, in colour 5.
            b.write<u16>(roadram + 2 * 40, e == road2 ? 0x0200 : 0x0400, 1);
            b.write<u16>(roadram + 2 * (0x100 + 40), 1000, 1);
            b.write<u16>(roadram + 2 * (0x200 + 40), 5, 1);
            break;
        case sprite: {
            std::fill_n(region_bytes(REGION_TYPE_GFX1).begin() + 0x800, 16 * 8, u8{2});
            const u16 entry[8] = {(48 << 8) | 40, 64 + 192, 0x0602, 0x0100, 0, 0, 0, 0};
            for (u32 i = 0; i < 8; ++i) b.write<u16>(spriteram + 2 * i, entry[i]);
            b.write<u16>(spriteram + 16, 0xffff);
            break;
        }
        }
    };
    const auto pen_of = [](Element e) {
        const auto tile = [](int set, u32 color) {
            const GraphicsElement* gfx = Machine->gfx[set];
            return gfx->colortable[color * gfx->pens_per_color + 1];
        };
        switch (e) {
        case bg: return tile(0, 1);
        case fg: return tile(0, 2);
        case text: return tile(0, 3);
        case sprite: return 16 * 6 + 2u;
        default: return tile(1, 5);
        }
    };
    const std::pair<Element, Element> pairs[] = {{road2, bg},     {bg, fg},       {fg, road4},
                                                 {road4, sprite}, {sprite, text}, {road2, text}};
    for (const auto& [below, above] : pairs) {
        for (const bool swapped : {false, true}) {
            BoardRig board("wecleman", graphics_of(0x00));
            wecleman_picture_on(board);
            board.write<u16>(txtram + 2 * 0x77e, 0x1111);  // the foreground shows page 1
            for (const u32 code : {0x21u, 0x22u, 0x23u}) fill_element(0, code, 1);
            fill_element(1, 1, 1);
            put(board, swapped ? above : below);
            put(board, swapped ? below : above);
            board.draw();
            EXPECT_EQ(board.color_at(66, 40), pen_of(above)) << below << " under " << above;
        }
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Hot Chase draws, over pen 0, K051316 chip 0, the road, the sprites and chip 1. Two of them at
// (200, 100): the later lies on top. Each chip's tile 0 where its start registers put it (offsets
// -88 and -16, one map pixel a screen pixel); a road line 100 whose tile 0 starts at x 192 (bits
// 10-18 of its long word 480 / 2); a sprite of two units and eight lines there.
TEST(WeclemanPlaces, HotChasesChipsRoadAndSpritesLieInTheirOrder) {
    enum Element { chip0, road, sprite, chip1 };
    const auto put = [](BoardRig& b, Element e) {
        if (e == chip0 || e == chip1) {
            const u32 ram = e == chip0 ? 0x100000 : 0x102000;
            const u16 start_x = u16(8 * (1 - 200)), start_y = u16(8 * (0 - 100));
            const u8 r[12] = {u8(start_x >> 8), u8(start_x), 8, 0, 0, 0,
                              u8(start_y >> 8), u8(start_y), 0, 0, 8, 0};
            for (u32 i = 0; i < 12; ++i) b.write<u16>(ram + 0x1000 + 2 * i, r[i]);
            b.write<u16>(ram, 0x21);
            b.write<u16>(ram + 2 * 0x400, e == chip0 ? 0x04 : 0x02);
        } else if (e == road) {
            b.write<u16>(0x020000 + 4 * 100, 0x0003, 1);
            b.write<u16>(0x020000 + 4 * 100 + 2, 0xc000, 1);
        } else {
            std::fill_n(region_bytes(REGION_TYPE_GFX1).begin() + 0x800, 16 * 8, u8{2});
            const u16 entry[8] = {(108 << 8) | 100, 200 + 192, 0x0602, 0x0100, 0, 0, 0, 0};
            for (u32 i = 0; i < 8; ++i) b.write<u16>(spriteram + 2 * i, entry[i]);
            b.write<u16>(spriteram + 16, 0xffff);
        }
    };
    const auto pen_of = [](Element e) {
        const auto tile = [](int set, u32 color) {
            const GraphicsElement* gfx = Machine->gfx[set];
            return gfx->colortable[color * gfx->pens_per_color + 1];
        };
        switch (e) {
        case chip0: return tile(1, 1);
        case chip1: return tile(2, 4);
        case sprite: return 16 * 6 + 2u;
        default: return ~0u;  // the road's colour is not compared
        }
    };
    const std::pair<Element, Element> pairs[] = {
        {chip0, road}, {road, sprite}, {sprite, chip1}, {chip0, sprite}, {road, chip1}};
    for (const auto& [below, above] : pairs) {
        BoardRig board("hotchase", graphics_of(0x00));
        board.write<u16>(0x140004, 0x40);
        fill_element(1, 0x21, 1);
        fill_element(2, 0x21, 1);
        fill_element(0, 0, 1);
        put(board, below);
        put(board, above);
        board.draw();
        const u32 shown = board.color_at(204, 100);
        if (above == road) {
            EXPECT_NE(shown, pen_of(below)) << below << " under " << above;
            EXPECT_NE(shown, 0u) << below << " under " << above;
        } else {
            EXPECT_EQ(shown, pen_of(above)) << below << " under " << above;
        }
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Hexion's Z80 three times a frame: an NMI at each of the first two, the IRQ (mode 0, RST 38h) at
// the last, at the vertical blank. A program of our own counts each, the IRQs at a000 and the NMIs
// at a001, over four frames.
TEST(HexionPlaces, ItsZ80TakesTwoNmisAndAnIrqEachFrame) {
    const auto program = [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_CPU1 || file.entry->offset != 0x10000) return;
        std::fill_n(bytes.begin(), 0x100, u8{0});
        const auto put = [&](u32 at, std::initializer_list<u8> code) {
            std::ranges::copy(code, bytes.begin() + at);
        };
        put(0x00, {0x31, 0xf0, 0xbf, 0xfb, 0x18, 0xfe});  // ld sp,bff0h; ei; jr $
        // push hl; ld hl,n; inc (hl); pop hl; then ei; ret, or retn
        put(0x38, {0xe5, 0x21, 0x00, 0xa0, 0x34, 0xe1, 0xfb, 0xc9});
        put(0x66, {0xe5, 0x21, 0x01, 0xa0, 0x34, 0xe1, 0xed, 0x45});
    };
    BoardRig board("hexion", program);
    board.run_frames(1);
    const u8 irqs = board.read(0xa000), nmis = board.read(0xa001);
    board.run_frames(4);
    EXPECT_EQ(board.read(0xa000) - irqs, 4);
    EXPECT_EQ(board.read(0xa001) - nmis, 8);
}

}  // namespace
}  // namespace vesk

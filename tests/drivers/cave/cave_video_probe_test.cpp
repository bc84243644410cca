// The Cave video, probed from its data sheet: each layout pixel by pixel, a layer's tile where its
// scroll and flip put it, the sprites' pixels in the order each board's start unpacks them, where
// they land with the sprite screen flipped and not, their priorities against the layers, and what
// shows before the program writes anything.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "support/element_probe.h"
#include "support/half_off_edges.h"

namespace vesk {
namespace {

using Bytes = GraphicsBytes;

void write_words(BoardRig& board, u32 address, std::initializer_list<u16> words) {
    for (const u16 word : words) board.write<u16>(std::exchange(address, address + 2), word);
}

// The pen that colour-table entry `index` gives.
u32 pen_of(u32 index) {
    const std::span<const u32> pens =
        Machine->colortable_pens.empty() ? Machine->pens : Machine->colortable_pens;
    return pens[index % pens.size()];
}

int screen_width() { return Machine->mdesc->screen_width; }
int screen_height() { return Machine->mdesc->screen_height; }

// --- Layers -------------------------------------------------------------------------------------

// A layer's 8x8 tile 1 in colour 0x2d (every bit of the six-bit field told apart), its first row's
// bytes given, and the pens of that row's eight
// pixels worked out from the layout's plane and pixel offsets.
struct LayerRow {
    const char* game;
    int layer;
    u32 vram, control;
    bool small_form;  // its RAM mapped as the map of small tiles alone
    int region;
    u32 row_offset;  // of tile 1's first row in the region
    std::vector<u8> row;
    u32 first_color, pens_per_color;
    std::array<u32, 8> pens;
    std::vector<Bytes> more = {};
};

// clang-format off
const LayerRow layer_rows[] = {
    // 4 bits: planes 0-3 of each nibble, the left pixel in the high one.
    {"donpachi", 0, 0x300000, 0x700000, false, REGION_TYPE_GFX2, 32,
     {0x12, 0x34, 0x56, 0x78}, 0x4400, 16, {1, 2, 3, 4, 5, 6, 7, 8}},
    {"hotdogst", 1, 0x900000, 0xb80000, false, REGION_TYPE_GFX3, 32,
     {0x9a, 0xbc, 0xde, 0xf1}, 0x4000, 16, {9, 10, 11, 12, 13, 14, 15, 1}},
    // 8 bits: planes 8-11 of a pixel's nibble are its high half, 0-3 its low; pixels at 0, 4, 16,
    // 20, 32, 36, 48, 52.
    {"esprade", 0, 0x500000, 0x900000, false, REGION_TYPE_GFX2, 64,
     {0x12, 0xab, 0x34, 0xcd, 0x56, 0xef, 0x78, 0x90}, 0x4000, 256,
     {0xa1, 0xb2, 0xc3, 0xd4, 0xe5, 0xf6, 0x97, 0x08}},
    {"ddonpach", 2, 0x700000, 0xb00000, true, REGION_TYPE_GFX4, 64,
     {0x12, 0xab, 0x34, 0xcd, 0x56, 0xef, 0x78, 0x90}, 0x4000, 256,
     {0xa1, 0xb2, 0xc3, 0xd4, 0xe5, 0xf6, 0x97, 0x08}},
    // 6 bits: planes 8 and 9 are the pen's top two bits.
    {"mazinger", 1, 0x400000, 0x600000, true, REGION_TYPE_GFX3, 64,
     {0x12, 0xab, 0x34, 0xcd, 0x56, 0xef, 0x78, 0x90}, 0x4400, 64,
     {0x21, 0x22, 0x33, 0x34, 0x35, 0x36, 0x27, 0x08}},
    // Sailor Moon's layer 2: the low four bits as 4 bits; the top two from the second half, which
    // the start unpacks from the third quarter: byte 0xe4 gives pixels 0-3 the tops 0, 1, 2, 3.
    {"sailormn", 2, 0x900000, 0xb00000, false, REGION_TYPE_GFX4, 32,
     {0x12, 0x34, 0x56, 0x78}, 0x4c00, 64, {0x01, 0x12, 0x23, 0x34, 0x05, 0x06, 0x07, 0x08},
     {{REGION_TYPE_GFX4, 0x200000 + 16, {0xe4}}}},
};
// clang-format on

class CaveLayer : public testing::TestWithParam<LayerRow> {};

// Tile 1 at column 2, row 3 of the map of small tiles. The x offset of a layer of small tiles is
// 19 - (n + 9), the y offset -18; unflipped, the x scroll is word 0 - video register 0 - offset,
// flipped word 0 - register + offset + 2 (and so for y), and a flipped layer is mirrored about the
// screen: tilemap pixel X of scroll s lands at X - s, or at width - 1 - (X - s).
TEST_P(CaveLayer, ATilesFirstRowLandsWhereTheScrollAndFlipPutIt) {
    const LayerRow& row = GetParam();
    std::vector<Bytes> fills = row.more;
    fills.push_back({row.region, row.row_offset, row.row});
    BoardRig board(row.game, graphics_with(fills));
    const int cell = 3 * 64 + 2;
    // The map of small tiles is at word 0x2000 on, or at word 0 where it is mapped alone.
    const u32 entry = row.vram + 2 * ((row.small_form ? 0 : 0x2000) + 2 * u32(cell));
    write_words(board, entry, {0x2d00, 0x0001});
    const int ox = 19 - (row.layer + 9);
    const int width = screen_width();
    const int height = screen_height();
    struct Flip {
        bool x, y;
    };
    for (const Flip flip : {Flip{false, false}, {true, false}, {false, true}, {true, true}}) {
        SCOPED_TRACE(testing::Message() << "flip x " << flip.x << " y " << flip.y);
        const u16 word0 = flip.x ? u16(-(ox + 2) & 0x1ff) : u16(0x8000 | (ox & 0x1ff));
        const u16 word1 = flip.y ? u16(16) : u16(0x8000 | (512 - 18));
        write_words(board, row.control, {word0, word1, 0});
        board.draw();
        for (int i = 0; i < 8; ++i) {
            const int x = flip.x ? width - 1 - (16 + i) : 16 + i;
            const int y = flip.y ? height - 1 - 24 : 24;
            EXPECT_EQ(board.color_at(x, y),
                      pen_of(row.first_color + 0x2d * row.pens_per_color + row.pens[size_t(i)]))
                << "pixel " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, CaveLayer, testing::ValuesIn(layer_rows),
                         [](const auto& test) { return std::string(test.param.game); });

// A 16x16 tile shows the four small tiles 4c to 4c + 3, left to right and top to bottom; its
// x offset is 19 - (n + 1).
TEST(CaveLayers, ABigTileIsFourSmallOnesInOrder) {
    BoardRig board("donpachi", graphics_with({{REGION_TYPE_GFX2, 4 * 32, {0x10}},
                                              {REGION_TYPE_GFX2, 5 * 32, {0x20}},
                                              {REGION_TYPE_GFX2, 6 * 32, {0x30}},
                                              {REGION_TYPE_GFX2, 7 * 32, {0x40}}}));
    write_words(board, 0x300000 + 2 * (1 * 64 + 2), {0x0100, 0x0001});  // row 1, column 1
    write_words(board, 0x700000, {0x8000 | 18, 0xa000 | (512 - 18), 0});
    board.draw();
    const u32 base = 0x4400 + 1 * 16;
    EXPECT_EQ(board.color_at(16, 16), pen_of(base + 1));
    EXPECT_EQ(board.color_at(24, 16), pen_of(base + 2));
    EXPECT_EQ(board.color_at(16, 24), pen_of(base + 3));
    EXPECT_EQ(board.color_at(24, 24), pen_of(base + 4));
}

// Two layers' tiles at one place, each of category 0: the layer of the higher priority is drawn
// later, and of two of one priority, the higher-numbered one. A tile of a higher category is
// drawn later whatever the layers' priorities.
TEST(CaveLayers, TheirOrderFollowsTheTilesCategoryThenTheLayersPriorityThenTheirNumber) {
    BoardRig board("donpachi",
                   graphics_with({{REGION_TYPE_GFX2, 32, {0x10}}, {REGION_TYPE_GFX3, 32, {0x20}}}));
    struct Case {
        u16 priority_0, priority_1;  // the layers'
        u16 category_0, category_1;  // the tiles'
        int shown;
    };
    // clang-format off
    const Case cases[] = {
        {1, 0, 0, 0, 0}, {0, 1, 0, 0, 1}, {2, 2, 0, 0, 1},
        {3, 0, 0, 1, 1}, {0, 3, 2, 1, 0},
    };
    // clang-format on
    const int cell = 3 * 64 + 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.priority_0 << c.priority_1 << c.category_0 << c.category_1);
        write_words(board, 0x300000 + 2 * (0x2000 + 2 * cell), {u16(c.category_0 << 14), 1});
        write_words(board, 0x200000 + 2 * (0x2000 + 2 * cell),
                    {u16(c.category_1 << 14 | 0x100), 1});
        write_words(board, 0x700000, {0x8000 | 10, 0x8000 | (512 - 18), c.priority_0});
        write_words(board, 0x600000, {0x8000 | 9, 0x8000 | (512 - 18), c.priority_1});
        board.draw();
        EXPECT_EQ(board.color_at(16, 24),
                  c.shown == 0 ? pen_of(0x4400 + 1) : pen_of(0x4400 + 16 + 2));
    }
}

// Before the program writes anything the control words are 0: every layer shown, flipped both
// ways, of priority 0; where no layer has a pixel the screen is the first colour of the first
// graphics set.
TEST(CaveLayers, AtTheStartTheScreenIsTheFirstLayersFirstColour) {
    for (const auto& [game, first] :
         {std::pair{"donpachi", 0x4400u}, {"esprade", 0x4000u}, {"pwrinst2", 0x1800u}}) {
        SCOPED_TRACE(game);
        BoardRig board(game, graphics_with({}));
        board.draw();
        EXPECT_EQ(board.color_at(0, 0), pen_of(first));
        EXPECT_EQ(board.color_at(100, 100), pen_of(first));
    }
}

// --- Sprites ------------------------------------------------------------------------------------

// Sprite code 2, 16x16, colour 0x2b (s2 bits 8-13), priority 3, at (100, 50); its first two pixels
// from the packed bytes as the game's start unpacks them.
struct SpriteRow {
    const char* game;
    u32 sprites, registers;
    int type;
    std::vector<u8> packed;  // at the region offset below
    u32 offset;
    u32 pixel_0, pixel_1;
};

// clang-format off
const SpriteRow sprite_rows[] = {
    // Low nibble first, the packed bytes in the region's first half: code 2 at byte 256.
    {"dfeveron", 0x400000, 0x800000, 0, {0x21, 0x43}, 256, 1, 2},
    {"hotdogst", 0xf00000, 0xa80000, 2, {0x65, 0x87}, 256, 5, 6},
    // Four bytes give eight pixels from the second's high nibble on.
    {"donpachi", 0x500000, 0x900000, 1, {0x21, 0x43, 0x65, 0x87}, 256, 4, 3},
    // A pair of bytes trades nibbles: (0x12, 0x34) becomes (0x24, 0x13).
    {"esprade", 0x400000, 0x800000, 0, {0x12, 0x34}, 512, 0x24, 0x13},
};
// clang-format on

void write_sprite(BoardRig& board, const SpriteRow& row, int x, int y, u16 attributes,
                  u16 zoom = 0x100) {
    const u16 size = 0x0101;
    if (row.type == 1) {
        write_words(board, row.sprites, {attributes, 2, u16(x), u16(y), size});
    } else if (row.type == 2) {
        write_words(board, row.sprites, {u16(x), u16(y), attributes, 2, zoom, zoom, size});
    } else {
        write_words(board, row.sprites,
                    {u16(x * 64), u16(y * 64), attributes, 2, zoom, zoom, size});
    }
}

class CaveSprite : public testing::TestWithParam<SpriteRow> {};

// With video register 0's bit 15 the sprite lands at width - x - 16 and faces the other way; bit
// 15 of register 1 does so for y.
TEST_P(CaveSprite, ItsPixelsLandWhereItsFlipsAndTheScreensPutThem) {
    const SpriteRow& row = GetParam();
    BoardRig board(row.game, graphics_with({{REGION_TYPE_GFX1, row.offset, row.packed}}));
    const u32 zero = pen_of(0x2b * 256);
    const u32 first = pen_of(0x2b * 256 + row.pixel_0);
    const u32 second = pen_of(0x2b * 256 + row.pixel_1);
    ASSERT_NE(first, zero);
    const int width = screen_width();
    const int height = screen_height();
    struct Case {
        bool flip_x, flip_y, screen_x, screen_y;
        int x0, x1, y;
    };
    const Case cases[] = {
        {false, false, false, false, 100, 101, 50},
        {true, false, false, false, 115, 114, 50},
        {false, true, false, false, 100, 101, 65},
        {false, false, true, false, width - 101, width - 102, 50},
        {true, false, true, false, width - 116, width - 115, 50},
        {false, false, false, true, 100, 101, height - 51},
        {false, true, false, true, 100, 101, height - 66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "flips " << c.flip_x << c.flip_y << " screen " << c.screen_x << c.screen_y);
        const u16 attributes = u16(0x2b30 | (c.flip_x ? 8 : 0) | (c.flip_y ? 4 : 0));
        write_sprite(board, row, 100, 50, attributes);
        write_words(board, row.registers,
                    {u16(c.screen_x ? 0x8000 : 0), u16(c.screen_y ? 0x8000 : 0)});
        board.draw();
        EXPECT_EQ(board.color_at(c.x0, c.y), first);
        EXPECT_EQ(board.color_at(c.x1, c.y), second);
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, CaveSprite, testing::ValuesIn(sprite_rows),
                         [](const auto& test) { return std::string(test.param.game); });

// Doubled in x, source pixel k is drawn at 2k and the pixels between are left as they were.
TEST(CaveSprites, ADoubledSpriteLeavesThePixelsBetweenItsSteps) {
    const SpriteRow& row = sprite_rows[0];
    BoardRig board(row.game, graphics_with({{REGION_TYPE_GFX1, row.offset, row.packed}}));
    write_sprite(board, row, 100, 50, 0x0330, 0x200);
    board.draw();
    EXPECT_EQ(board.color_at(100, 50), pen_of(3 * 256 + 1));
    EXPECT_EQ(board.color_at(101, 50), pen_of(0x4400));
    EXPECT_EQ(board.color_at(102, 50), pen_of(3 * 256 + 2));
}

// A sprite of priority p shows over a layer tile of category c where p > c: sprites of priority
// p are drawn before the tiles of category p.
TEST(CaveSprites, ASpriteShowsOverTilesOfALowerCategoryOnly) {
    BoardRig board("donpachi", graphics_with({{REGION_TYPE_GFX1, 256, {0x21, 0x43}},
                                              {REGION_TYPE_GFX2, 32, {0x10}}}));
    const int cell = 3 * 64 + 2;
    write_words(board, 0x700000, {0x8000 | 10, 0x8000 | (512 - 18), 0});
    for (u16 category = 0; category < 4; ++category) {
        write_words(board, 0x300000 + 2 * (0x2000 + 2 * cell), {u16(category << 14), 1});
        for (u16 priority = 0; priority < 4; ++priority) {
            SCOPED_TRACE(testing::Message() << "category " << category << " priority " << priority);
            // The sprite's pixel 2 (pen 2) over the tile's pixel 0 at (16, 24).
            write_words(board, 0x500000, {u16(0x0300 | priority << 4), 2, 14, 24, 0x0101});
            board.draw();
            EXPECT_EQ(board.color_at(16, 24),
                      priority > category ? pen_of(3 * 256 + 2) : pen_of(0x4400 + 1));
        }
    }
}

// Tile 1 at column 2, row 3 of the small tiles, its first two rows each of their own pens.
// Line scroll: screen line i shows layer row (i + y scroll), moved on by the line table's x scroll
// of line i. Line select: a band of lines whose sources follow one another, from line j of source
// s, shows rows from y scroll + s on; a line alone shows row y scroll + s.
TEST(CaveLayers, LineScrollsAndLineSelectsMoveTheLinesTheyName) {
    BoardRig board("donpachi", graphics_with({{REGION_TYPE_GFX2, 32, {0x12, 0x34}},
                                              {REGION_TYPE_GFX2, 36, {0x9a, 0xbc}}}));
    const int cell = 3 * 64 + 2;
    write_words(board, 0x300000 + 2 * (0x2000 + 2 * cell), {0x0000, 0x0001});
    const u32 table = 0x300000 + 2 * 0x800;  // x scroll of line i at word 2i, source at 2i + 1
    const auto pen = [](u32 p) { return pen_of(0x4400 + p); };

    // Line 24 moved 5 to the left, line 25 not at all.
    write_words(board, table + 4 * 24, {5, 0});
    write_words(board, 0x700000, {0xc000 | 10, 0x8000 | (512 - 18), 0});
    board.draw();
    EXPECT_EQ(board.color_at(11, 24), pen(1));
    EXPECT_EQ(board.color_at(12, 24), pen(2));
    EXPECT_EQ(board.color_at(16, 25), pen(9));

    // Flipped in y, row 24 shows on line 239 - 24, still moved by the table's entry for line 24:
    // the scroll goes with the row, which the flip mirrors.
    write_words(board, 0x700000, {0xc000 | 10, 16, 0});
    board.draw();
    EXPECT_EQ(board.color_at(11, 239 - 24), pen(1));
    write_words(board, table + 4 * 24, {0, 0});

    // Line select: lines 40 and 41 take sources 24 and 25, the others 0.
    write_words(board, table + 4 * 40, {0, 24, 0, 25});
    write_words(board, 0x700000, {0x8000 | 10, 0xc000 | (512 - 18), 0});
    board.draw();
    EXPECT_EQ(board.color_at(16, 40), pen(1));
    EXPECT_EQ(board.color_at(17, 40), pen(2));
    EXPECT_EQ(board.color_at(16, 41), pen(9));
    EXPECT_EQ(board.color_at(16, 24), pen(0)) << "line 24 shows row 0";
}

// A 16 x 16 sprite of pen 1 throughout, half off each edge of the screen, in each of its own flips
// (attribute bits 3 and 2) and on the sprite screen flipped both ways (video registers 0 and 1 bit
// 15): it shows the part the screen holds, at that edge, and flipped at the mirror of that part.
// The places are the 10-bit positions, of which 512 or more lie to the left or above: in 1/64
// pixels (Dangun Feveron), in pixels after the attributes (Hotdog Storm), unzoomed (DonPachi).
TEST(CaveSprites, ASpritePartlyOffEachEdgeShowsItsPartThere) {
    for (const SpriteRow& row : {sprite_rows[0], sprite_rows[1], sprite_rows[2]}) {
        for (const bool screen_flipped : {false, true}) {
            for (int flips = 0; flips < 4; ++flips) {
                SCOPED_TRACE(testing::Message() << row.game << " flips " << flips
                                                << (screen_flipped ? ", screen flipped" : ""));
                BoardRig board(
                    row.game, graphics_with({{REGION_TYPE_GFX1, 256, std::vector<u8>(128, 0x11)}}));
                const u32 pen = pen_of(0x2b * 256 + 1);
                const Rectangle& shown = Machine->visible_area;
                for (const HalfOffEdge& e : half_off_edges(shown)) {
                    SCOPED_TRACE(e.edge);
                    write_sprite(board, row, e.x & 0x3ff, e.y & 0x3ff, u16(0x2b30 | flips << 2));
                    const u16 flip = screen_flipped ? 0x8000 : 0;
                    write_words(board, row.registers, {flip, flip});
                    board.draw();
                    EXPECT_EQ(board.extent_of(pen), part_shown(e, shown, screen_flipped));
                }
            }
        }
    }
}

// Code 2's first row: pixels 0-3 and, at byte 4 of the packed pair, pixel 8 of pen 5.
RomFiller sprite_row() {
    return graphics_with({{REGION_TYPE_GFX1, 256, {0x21, 0x43, 0x00, 0x00, 0x65}}});
}

// Shrunk to one pixel, a sprite of 16 is drawn one pixel wide from its middle (source pixel 8),
// half a pixel to the left; a position of 512 or more lies 1024 to the left.
TEST(CaveSprites, AShrunkSpriteShowsItsMiddleAndAFarPositionWrapsLeft) {
    {
        BoardRig board("dfeveron", sprite_row());
        write_words(board, 0x400000, {100 * 64, 50 * 64, 0x0330, 2, 0x10, 0x100, 0x0101});
        board.draw();
        EXPECT_EQ(board.color_at(99, 50), pen_of(3 * 256 + 5));
        EXPECT_EQ(board.color_at(100, 50), pen_of(0x4400));
    }
    {
        BoardRig board("hotdogst", sprite_row());
        write_words(board, 0xf00000, {0x3f8, 50, 0x0330, 2, 0x100, 0x100, 0x0101});
        board.draw();
        EXPECT_EQ(board.color_at(0, 50), pen_of(3 * 256 + 5));
    }
}

// A layer mapped as its small tiles alone still has its big tiles: each word goes to both maps.
TEST(CaveLayers, TheSmallTileFormFillsTheBigTilesMapToo) {
    BoardRig board("ddonpach", graphics_with({{REGION_TYPE_GFX4, 4 * 64, {0x12, 0xab}}}));
    write_words(board, 0x700000 + 2 * (1 * 64 + 2), {0x0100, 0x0001});  // row 1, column 1
    write_words(board, 0xb00000, {0x8000 | 16, 0xa000 | (512 - 18), 0});
    board.draw();
    EXPECT_EQ(board.color_at(16, 16), pen_of(0x4000 + 1 * 256 + 0xa1));
}

// The 8x8-form windows at their ends: a word written anywhere in the window lands at its offset
// masked to 0x1fff and 0x2000 words on, so the lower half's last word (0x3ffe) and the upper half's
// first and last (0x4000, 0x7ffe) each read back at both places, Mazinger's upper halves read as
// RAM. DoDonPachi's window is 0x10000 bytes: a write in its second 0x8000 (0x8000, 0xfffe) folds
// onto the same words, and its own place, which no write reaches, reads the 0 it starts with.
// Mazinger's and DonPachi's windows are the layer's 0x8000 bytes: a word written just past one
// (0x8000) reaches neither map, and reads 0 there.
TEST(CaveLayers, EachSmallTileWindowFoldsItsWordsOntoBothMaps) {
    struct Window {
        const char* game;
        u32 base;
        bool second_half;
    } const windows[] = {
        {"mazinger", 0x400000, false},
        {"mazinger", 0x500000, false},
        {"donpachi", 0x400000, false},
        {"ddonpach", 0x700000, true},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(testing::Message() << w.game << " at 0x" << std::hex << w.base);
        BoardRig board(w.game);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        const struct {
            u32 written, folded;  // byte offsets in the window
            u16 value;
        } writes[] = {{0x3ffe, 0x3ffe, 0x1357}, {0x4000, 0x0000, 0x2468}, {0x7ffe, 0x3ffe, 0x369c}};
        for (const auto& c : writes) {
            board.write<u16>(w.base + c.written, c.value);
            EXPECT_EQ(board.read<u16>(w.base + c.folded), c.value) << std::hex << c.written;
            EXPECT_EQ(board.read<u16>(w.base + c.folded + 0x4000), c.value)
                << std::hex << c.written;
        }
        if (!w.second_half) {
            board.write<u16>(w.base + 0x8000, 0x4a5b);
            EXPECT_EQ(board.read<u16>(w.base), 0x2468) << "past the window";
            EXPECT_EQ(board.read<u16>(w.base + 0x4000), 0x2468) << "past the window";
            EXPECT_EQ(board.read<u16>(w.base + 0x8000), 0) << "past the window";
            continue;
        }
        for (const auto& [written, folded] : {std::pair{0x8000u, 0x0000u}, {0xfffeu, 0x3ffeu}}) {
            board.write<u16>(w.base + written, 0x4a5b);
            EXPECT_EQ(board.read<u16>(w.base + folded), 0x4a5b) << std::hex << written;
            EXPECT_EQ(board.read<u16>(w.base + folded + 0x4000), 0x4a5b) << std::hex << written;
            EXPECT_EQ(board.read<u16>(w.base + written), 0) << std::hex << written;
        }
    }
}

// DoDonPachi's cell (1, 1) of the small-tile map, written through its window's upper half
// (0x704000 on) or its second 0x8000 bytes (0x708000 on), shows as one written at 0x700000 does.
TEST(CaveLayers, ACellWrittenThroughTheUpperHalfShows) {
    for (const u32 base : {0x704000u, 0x708000u}) {
        SCOPED_TRACE(testing::Message() << std::hex << base);
        BoardRig board("ddonpach", graphics_with({{REGION_TYPE_GFX4, 4 * 64, {0x12, 0xab}}}));
        write_words(board, base + 2 * (1 * 64 + 2), {0x0100, 0x0001});  // row 1, column 1
        write_words(board, 0xb00000, {0x8000 | 16, 0xa000 | (512 - 18), 0});
        board.draw();
        EXPECT_EQ(board.color_at(16, 16), pen_of(0x4000 + 1 * 256 + 0xa1));
    }
}

// Each board's palette init: 4-bit k * 256 + j = k * 16 + j; Dodonpachi 0x8000 + k * 16 + j =
// 0x4000 + k * 256 + j; Mazinger and Sailor Moon k * 256 + j = k * 16 + j for 256 pens, and their
// 6-bit layer's 0x4400 (0x4c00) + k * 64 + j = 1024 (3072) + (k & 15) * 64 + j.
TEST(CaveColours, EachBoardsTableFollowsItsPaletteInit) {
    struct Entry {
        const char* game;
        u32 entry, color;
    };
    // clang-format off
    const Entry entries[] = {
        {"dfeveron", 5 * 256 + 3, 5 * 16 + 3},   {"hotdogst", 63 * 256 + 15, 63 * 16 + 15},
        {"ddonpach", 0x8000 + 5 * 16 + 3, 0x4000 + 5 * 256 + 3},
        {"mazinger", 5 * 256 + 200, 5 * 16 + 200}, {"mazinger", 0x4400 + 0x13 * 64 + 3, 1024 + 3 * 64 + 3},
        {"sailormn", 0x4c00 + 0x13 * 64 + 3, 3072 + 3 * 64 + 3},
    };
    // clang-format on
    std::string game;
    std::unique_ptr<BoardRig> board;
    for (const Entry& e : entries) {
        if (game != e.game) {
            game = e.game;
            board.reset();
            board = std::make_unique<BoardRig>(e.game);
        }
        EXPECT_EQ(Machine->lookup_colortable[e.entry], e.color) << e.game << " " << e.entry;
    }
}

// The layers' pictures are kept from frame to frame: a loaded state shows the saved run's tiles.
TEST(CaveLayers, ALoadedStateShowsTheSavedTiles) {
    BoardRig board("donpachi", graphics_with({{REGION_TYPE_GFX2, 32, {0x10}}}));
    const int cell = 3 * 64 + 2;
    const u32 entry = 0x300000 + 2 * (0x2000 + 2 * u32(cell));
    write_words(board, 0x700000, {0x8000 | 10, 0x8000 | (512 - 18), 0});
    write_words(board, entry, {0x0000, 0x0001});
    board.draw();
    ASSERT_EQ(board.color_at(16, 24), pen_of(0x4400 + 1));
    const std::vector<u8> image = state_image_save();
    write_words(board, entry, {0x0000, 0x0002});
    board.draw();
    ASSERT_EQ(board.color_at(16, 24), pen_of(0x4400));
    ASSERT_TRUE(state_image_load(image));
    board.draw();
    EXPECT_EQ(board.color_at(16, 24), pen_of(0x4400 + 1));
}

}  // namespace
}  // namespace vesk

// Where the Atari Games video managers put each layer's pixels on the boards that wire them: a
// playfield tile, a motion object and a character, each of graphics ROMs that give every pixel of
// a row its own pen, worked out from the board's layouts; and which of two objects lies on top.
#include "drivers/atari/atari_layers_probe.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/machine.h"
#include "core/rom_module.h"
#include "drivers/atari/atari_mo.h"
#include "drivers/atari/atari_pf.h"
#include "drivers/atari/atarigen.h"
#include "support/board_rig.h"

namespace vesk {
namespace {
using namespace atari_layers;

// --- Gauntlet -----------------------------------------------------------------------------------

// Playfield and objects: 8 x 8, four planes a quarter of the region apart, three quarters first.
constexpr u32 gauntlet_tiles_bits = 0x40000 * 8;
const Layout gauntlet_tiles{
    {gauntlet_tiles_bits * 3 / 4, gauntlet_tiles_bits / 2, gauntlet_tiles_bits / 4, 0},
    steps_of(0, 8, 1),
    steps_of(0, 8, 8),
    64};
// Characters: two planes at bits 0 and 4 of each byte, two bytes a row.
const Layout atari_characters{{0, 4}, {0, 1, 2, 3, 8, 9, 10, 11}, steps_of(0, 8, 16), 128};

constexpr u32 gauntlet_tile = 0x123;    // the playfield's code, whose bit 11 the board inverts
constexpr u32 gauntlet_object = 0x456;  // likewise the objects'
constexpr u32 gauntlet_char = 0x041;

BoardRig gauntlet_board() {
    RegionImage tiles{std::vector<u8>(0x40000, 0), true};
    put_element(tiles.bytes, gauntlet_tiles, gauntlet_tile, sixteen_pens);
    put_element(tiles.bytes, gauntlet_tiles, gauntlet_object, sixteen_pens);
    RegionImage chars{std::vector<u8>(0x4000, 0), false};
    put_element(chars.bytes, atari_characters, gauntlet_char, four_pens);
    return BoardRig("gauntlet", images_of({{REGION_TYPE_GFX2, tiles}, {REGION_TYPE_GFX1, chars}}));
}

// An object of entry `entry` whose list holds only itself, one tile at (x, top) on the screen.
void gauntlet_object_at(BoardRig& board, u32 entry, u32 code, u32 color, int x, int top, bool hflip,
                        u32 link) {
    constexpr u32 ram = 0x902000;
    const u32 y = u32(512 - (top + 8)) & 0x1ff;  // the bottom edge measured upward
    board.write<u16>(ram + 2 * (0x000 + entry), u16(code));
    board.write<u16>(ram + 2 * (0x400 + entry), u16(u32(x) << 7 | color));
    board.write<u16>(ram + 2 * (0x800 + entry), u16(y << 7 | (hflip ? 0x40 : 0)));
    board.write<u16>(ram + 2 * (0xc00 + entry), u16(link));
}

TEST(AtariLayersProbe, GauntletPlacesEachLayerAndItsPens) {
    struct Case {
        const char* what;
        bool hflip;
    } const cases[] = {{"facing right", false}, {"flipped", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board = gauntlet_board();
        // Playfield: cell (col 5, row 3) is word row + 64 x col; colour bits 12-14, and the board
        // adds 8 (its colour base), so colour 3 shows 11.
        board.write<u16>(0x900000 + 2 * (3 + 64 * 5),
                         u16((gauntlet_tile ^ 0x800) | 3 << 12 | (c.hflip ? 0x8000 : 0)));
        // Object: entry 0, alone in its list, colour 5, at x 120, top 100.
        gauntlet_object_at(board, 0, gauntlet_object ^ 0x800, 5, 120, 100, c.hflip, 0);
        // Character: opaque, colour 0x12 (bit 4 spreads to bit 5: 0x22), at (col 7, row 9).
        board.write<u16>(0x905000 + 2 * (9 * 64 + 7), u16(0x8000 | 0x12 << 10 | gauntlet_char));
        board.run_frames(2);
        board.draw();
        expect_element(board, {40, 24, 8, 8, c.hflip, 0x200 + 11 * 16, sixteen_pens}, "playfield");
        expect_element(board, {120, 100, 8, 8, c.hflip, 0x100 + 5 * 16, sixteen_pens}, "object");
        expect_element(board, {56, 72, 8, 8, false, 0x22 * 4, four_pens}, "character");
        EXPECT_EQ(board.color_at(0, 0), 0x200 + 8 * 16u) << "the empty playfield in colour 8";
    }
}

// Two objects over each other: the one later in the list is on top, whatever their colours.
TEST(AtariLayersProbe, GauntletDrawsTheLaterObjectOfTheListOnTop) {
    for (const bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "colours swapped" : "as listed");
        BoardRig board = gauntlet_board();
        const u32 first = swapped ? 6 : 2, second = swapped ? 2 : 6;
        gauntlet_object_at(board, 0, gauntlet_object ^ 0x800, first, 120, 100, false, 1);
        gauntlet_object_at(board, 1, gauntlet_object ^ 0x800, second, 124, 100, false, 0);
        board.run_frames(2);
        board.draw();
        EXPECT_EQ(board.color_at(120, 100), 0x100 + first * 16 + sixteen_pens(0, 0));
        EXPECT_EQ(board.color_at(124, 100), 0x100 + second * 16 + sixteen_pens(0, 0));
    }
}

// Pens 2-15 that differ from element to element, so that each tile shows which it is.
Pattern pens_of(u32 element) {
    return [element](u32 x, u32 y) { return (x + 3 * y + element) % 14 + 2; };
}

// An object of 2 x 2 tiles numbers them row by row from its top left, or from its top right when
// it faces left.
TEST(AtariLayersProbe, GauntletNumbersAnObjectsTilesRowByRow) {
    for (const bool hflip : {false, true}) {
        SCOPED_TRACE(hflip ? "flipped" : "facing right");
        RegionImage tiles{std::vector<u8>(0x40000, 0), true};
        for (u32 k = 0; k < 4; ++k) put_element(tiles.bytes, gauntlet_tiles, 0x300 + k, pens_of(k));
        BoardRig board("gauntlet", images_of({{REGION_TYPE_GFX2, tiles}}));
        constexpr u32 ram = 0x902000;
        // Two tiles wide and high, its bottom edge 116 lines up from the bottom: top at 100.
        const u32 y = u32(512 - (100 + 16)) & 0x1ff;
        board.write<u16>(ram + 0x0000, u16(0x300 ^ 0x800));
        board.write<u16>(ram + 0x0800, u16(120 << 7 | 4));
        board.write<u16>(ram + 0x1000, u16(y << 7 | 1 << 3 | 1 | (hflip ? 0x40 : 0)));
        board.write<u16>(ram + 0x1800, 0);
        board.run_frames(2);
        board.draw();
        for (u32 k = 0; k < 4; ++k) {
            const int column = int(k % 2), row = int(k / 2);
            const int left = 120 + 8 * (hflip ? 1 - column : column);
            expect_element(board, {left, 100 + 8 * row, 8, 8, hflip, 0x100 + 4 * 16, pens_of(k)},
                           ("tile " + std::to_string(k)).c_str());
        }
    }
}

// An object partly off each edge of the 336 x 240 screen, facing each way: its x field of 9 bits
// past the visible right edge counts from the left (less 512), as does its top past the bottom, so
// that the part on the screen shows at that edge, its columns or rows where its facing puts them.
TEST(AtariLayersProbe, GauntletShowsThePartOfAnObjectOffAnEdgeAtThatEdge) {
    struct Case {
        const char* what;
        int x, top;
    } const cases[] = {
        {"4 columns off the left", -4, 100},
        {"4 columns off the right", 332, 100},
        {"4 rows off the top", 120, -4},
        {"4 rows off the bottom", 120, 236},
    };
    for (const Case& c : cases) {
        for (const bool hflip : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (hflip ? ", facing left" : ", facing right"));
            BoardRig board = gauntlet_board();
            constexpr u32 ram = 0x902000;
            const u32 y = u32(512 - (c.top + 8)) & 0x1ff;
            board.write<u16>(ram + 0x0000, u16(gauntlet_object ^ 0x800));
            board.write<u16>(ram + 0x0800, u16((u32(c.x) & 0x1ff) << 7 | 5));
            board.write<u16>(ram + 0x1000, u16(y << 7 | (hflip ? 0x40 : 0)));
            board.write<u16>(ram + 0x1800, 0);
            board.run_frames(2);
            board.draw();
            int shown = 0;
            for (int row = 0; row < 8; ++row) {
                for (int column = 0; column < 8; ++column) {
                    const int sx = c.x + column, sy = c.top + row;
                    if (sx < 0 || sx > 335 || sy < 0 || sy > 239) continue;
                    const u32 pen = sixteen_pens(u32(hflip ? 7 - column : column), u32(row));
                    EXPECT_EQ(board.color_at(sx, sy), 0x100 + 5 * 16 + pen) << sx << "," << sy;
                    ++shown;
                }
            }
            EXPECT_EQ(shown, 32);
            // Nothing of it at the far edge.
            EXPECT_TRUE(board.extent_of(0x100 + 5 * 16 + sixteen_pens(0, 0)).width() <= 8);
        }
    }
}

// A scroll changed from scanline 100 on: the playfield's rows above keep the old scroll; the
// objects' band from 100 takes the new one, and the band before still draws on line 100 itself.
TEST(AtariLayersProbe, GauntletBandsHoldTheirScrolls) {
    BoardRig board = gauntlet_board();
    board.write<u16>(0x900000 + 2 * (3 + 64 * 5), u16((gauntlet_tile ^ 0x800) | 3 << 12));
    board.write<u16>(0x900000 + 2 * (20 + 64 * 5), u16((gauntlet_tile ^ 0x800) | 3 << 12));
    gauntlet_object_at(board, 0, gauntlet_object ^ 0x800, 5, 200, 96, false, 1);
    gauntlet_object_at(board, 1, gauntlet_object ^ 0x800, 6, 200, 150, false, 0);
    board.run_frames(2);
    ataripf_set_xscroll(0, 16, 100);
    atarimo_set_xscroll(0, 16, 100);
    board.draw();
    expect_element(board, {40, 24, 8, 8, false, 0x200 + 11 * 16, sixteen_pens}, "playfield above");
    expect_element(board, {24, 160, 8, 8, false, 0x200 + 11 * 16, sixteen_pens}, "playfield below");
    expect_element(board, {184, 150, 8, 8, false, 0x100 + 6 * 16, sixteen_pens}, "object below");
    const u32 object = 0x100 + 5 * 16;
    EXPECT_EQ(board.color_at(200, 99), object + sixteen_pens(0, 3)) << "line 99, old place";
    EXPECT_EQ(board.color_at(200, 100), object + sixteen_pens(0, 4)) << "line 100, old place";
    EXPECT_EQ(board.color_at(184, 100), object + sixteen_pens(0, 4)) << "line 100, new place";
    EXPECT_NE(board.color_at(200, 101), object + sixteen_pens(0, 5)) << "line 101, old place";
    EXPECT_EQ(board.color_at(184, 101), object + sixteen_pens(0, 5)) << "line 101, new place";
}

// The y scroll word's bits 0-1 bank the playfield's codes by 0x1000 (bits 16-17 of the tile
// value); its bits 7-15 scroll the playfield and the objects.
TEST(AtariLayersProbe, GauntletsYScrollWordBanksThePlayfield) {
    RegionImage tiles{std::vector<u8>(0x40000, 0), true};
    put_element(tiles.bytes, gauntlet_tiles, 0x1000 | gauntlet_tile, sixteen_pens);
    BoardRig board("gauntlet", images_of({{REGION_TYPE_GFX2, tiles}}));
    board.write<u16>(0x900000 + 2 * (3 + 64 * 5), u16((gauntlet_tile ^ 0x800) | 3 << 12));
    board.write<u16>(0x905f6e, u16(16 << 7 | 1));
    board.run_frames(2);
    board.draw();
    expect_element(board, {40, 8, 8, 8, false, 0x200 + 11 * 16, sixteen_pens}, "bank 1, 16 up");
}

// Each band of 8 lines starts its list where its SLIP word says (word (line + y scroll) / 8): an
// object that only the words of lines 96-111 reach shows there, and nowhere without them.
TEST(AtariLayersProbe, GauntletsSlipRamStartsEachBandsList) {
    for (const bool slipped : {false, true}) {
        SCOPED_TRACE(slipped ? "the SLIP words name it" : "they do not");
        BoardRig board = gauntlet_board();
        gauntlet_object_at(board, 5, gauntlet_object ^ 0x800, 5, 120, 100, false, 5);
        if (slipped) {
            board.write<u16>(0x905f80 + 2 * 12, 5);
            board.write<u16>(0x905f80 + 2 * 13, 5);
        }
        board.run_frames(2);
        board.draw();
        const Rectangle shown = board.extent_of(0x100 + 5 * 16 + sixteen_pens(0, 0));
        EXPECT_EQ(!shown.empty(), slipped);
        if (slipped)
            expect_element(board, {120, 100, 8, 8, false, 0x100 + 5 * 16, sixteen_pens},
                           "object 5");
    }
}

// --- Atari System 1 -----------------------------------------------------------------------------

// With PROMs of zeros every group of tiles is bank 1 at four bits a pixel: planes 0x40000 bits
// apart from the region's start, the first the highest; playfield colour 15, objects 7.
constexpr u32 sy1_plane = 0x40000;
const Layout sy1_tiles{
    {3 * sy1_plane, 2 * sy1_plane, sy1_plane, 0}, steps_of(0, 8, 1), steps_of(0, 8, 8), 64};

BoardRig system1_board() {
    RegionImage tiles{std::vector<u8>(0x60000, 0), true};
    put_element(tiles.bytes, sy1_tiles, 0x12, sixteen_pens);
    put_element(tiles.bytes, sy1_tiles, 0x34, sixteen_pens);
    RegionImage chars{std::vector<u8>(0x2000, 0), false};
    put_element(chars.bytes, atari_characters, 0x41, four_pens);
    RegionImage proms{std::vector<u8>(0x400, 0), false};
    return BoardRig("marble", images_of({{REGION_TYPE_GFX2, tiles},
                                         {REGION_TYPE_GFX1, chars},
                                         {REGION_TYPE_PROMS, proms}}));
}

// An object whose second word is 0xffff is a marker of the scanline interrupt, not a picture.
TEST(AtariLayersProbe, System1DrawsNoMarker) {
    RegionImage tiles{std::vector<u8>(0x60000, 0), true};
    for (u32 code = 0; code < 0x100; ++code)
        put_element(tiles.bytes, sy1_tiles, code, sixteen_pens);
    RegionImage proms{std::vector<u8>(0x400, 0), false};
    BoardRig board("marble", images_of({{REGION_TYPE_GFX2, tiles},
                                        {REGION_TYPE_GFX1, {std::vector<u8>(0x2000), false}},
                                        {REGION_TYPE_PROMS, proms}}));
    constexpr u32 mo = 0xa02000;
    board.write<u16>(mo + 2 * 0x00, u16(148 << 5));
    board.write<u16>(mo + 2 * 0x80, u16(120 << 5));
    board.write<u16>(mo + 2 * 0xc0, 0x0000);
    for (const u16 word1 : {u16(0xfffe), u16(0xffff)}) {
        board.write<u16>(mo + 2 * 0x40, word1);
        board.run_frames(2);
        board.draw();
        EXPECT_EQ(board.color_at(120, 100) == 0x100 + 7 * 16 + sixteen_pens(0, 0), word1 != 0xffff)
            << std::hex << word1;
    }
}

TEST(AtariLayersProbe, System1PlacesEachLayerAndItsPens) {
    for (const bool hflip : {false, true}) {
        SCOPED_TRACE(hflip ? "flipped" : "facing right");
        BoardRig board = system1_board();
        // Playfield cell (col 5, row 3) is word 64 x row + col.
        board.write<u16>(0xa00000 + 2 * (3 * 64 + 5), u16(0x12 | (hflip ? 0x8000 : 0)));
        // Object 0 of bank 0, alone: its words 64 apart. y counts up from the bottom edge, with
        // the objects' fixed scroll of 256: a tile whose top is at 100 has y 148.
        constexpr u32 mo = 0xa02000;
        board.write<u16>(mo + 2 * 0x00, u16(148 << 5 | (hflip ? 0x8000 : 0)));
        board.write<u16>(mo + 2 * 0x40, 0x0034);
        board.write<u16>(mo + 2 * 0x80, u16(120 << 5));
        board.write<u16>(mo + 2 * 0xc0, 0x0000);
        // Character 0x41, opaque, colour 5, at (col 7, row 9).
        board.write<u16>(0xa03000 + 2 * (9 * 64 + 7), u16(0x2000 | 5 << 10 | 0x41));
        board.run_frames(2);
        board.draw();
        expect_element(board, {40, 24, 8, 8, hflip, 0x200 + 15 * 16, sixteen_pens}, "playfield");
        expect_element(board, {120, 100, 8, 8, hflip, 0x100 + 7 * 16, sixteen_pens}, "object");
        expect_element(board, {56, 72, 8, 8, false, 5 * 4, four_pens}, "character");
    }
}

// Groups of 5 and 6 bits a pixel (PROM 2 bit 4, and bit 5): planes 0x40000 bits apart, the
// first the highest; the colour (NOT PROM 2) AND 15 for the playfield, AND 7 for the objects,
// shifted down by the extra bits, in colours of 32 or 64 pens. Peter Pack-Rat's graphics ROMs fill
// bank 1's six planes.
TEST(AtariLayersProbe, System1DecodesItsDeeperGroupsPixelByPixel) {
    for (const u32 depth : {5u, 6u}) {
        SCOPED_TRACE(std::to_string(depth) + " bits");
        Layout layout{{}, steps_of(0, 8, 1), steps_of(0, 8, 8), 64};
        for (u32 plane = 0; plane < depth; ++plane)
            layout.planes.push_back((depth - 1 - plane) * sy1_plane);
        const u32 pens = 1u << depth;
        const Pattern pattern = [pens](u32 x, u32 y) {
            return (x * 5 + y * 11 + 3) % (pens - 1) + 1;
        };
        RegionImage tiles{std::vector<u8>(0x90000, 0), true};
        put_element(tiles.bytes, layout, 0x12, pattern);
        put_element(tiles.bytes, layout, 0x34, pattern);
        RegionImage proms{std::vector<u8>(0x400, 0), false};
        std::fill_n(proms.bytes.begin() + 0x200, 0x200, u8(depth == 5 ? 0x10 : 0x30));
        BoardRig board("peterpak", images_of({{REGION_TYPE_GFX2, tiles},
                                              {REGION_TYPE_GFX1, {std::vector<u8>(0x2000), false}},
                                              {REGION_TYPE_PROMS, proms}}));
        board.write<u16>(0xa00000 + 2 * (3 * 64 + 5), 0x0012);
        constexpr u32 mo = 0xa02000;
        board.write<u16>(mo + 2 * 0x00, u16(148 << 5));
        board.write<u16>(mo + 2 * 0x40, 0x0034);
        board.write<u16>(mo + 2 * 0x80, u16(120 << 5));
        board.write<u16>(mo + 2 * 0xc0, 0x0000);
        board.run_frames(2);
        board.draw();
        const u32 shift = depth - 4;
        const u32 pf_color = (0xfu >> shift), mo_color = (0x7u >> shift);
        expect_element(board, {40, 24, 8, 8, false, 0x200 + pf_color * pens, pattern}, "playfield");
        expect_element(board, {120, 100, 8, 8, false, 0x100 + mo_color * pens, pattern}, "object");
    }
}

// The bank select: bit 2 gives the playfield's tiles the upper 128 rows of the PROMs (here colour
// 1, the lower rows colour 0), bits 3-5 the bank of objects shown.
TEST(AtariLayersProbe, System1BankSelectPicksTheGroupsAndTheObjects) {
    RegionImage tiles{std::vector<u8>(0x60000, 0), true};
    put_element(tiles.bytes, sy1_tiles, 0x12, sixteen_pens);
    put_element(tiles.bytes, sy1_tiles, 0x34, sixteen_pens);
    RegionImage proms{std::vector<u8>(0x400, 0), false};
    std::fill_n(proms.bytes.begin() + 0x200, 0x80, u8(0x0f));
    std::fill_n(proms.bytes.begin() + 0x280, 0x80, u8(0x0e));
    BoardRig board("marble", images_of({{REGION_TYPE_GFX2, tiles},
                                        {REGION_TYPE_GFX1, {std::vector<u8>(0x2000), false}},
                                        {REGION_TYPE_PROMS, proms}}));
    board.write<u16>(0xa00000 + 2 * (3 * 64 + 5), 0x0012);
    // Object 0 of bank 2 (256 words a bank), alone, at x 120, top 100.
    constexpr u32 mo = 0xa02000 + 2 * 2 * 256;
    board.write<u16>(mo + 2 * 0x00, u16(148 << 5));
    board.write<u16>(mo + 2 * 0x40, 0x0034);
    board.write<u16>(mo + 2 * 0x80, u16(120 << 5));
    board.write<u16>(mo + 2 * 0xc0, 0x0000);
    for (const bool banked : {false, true}) {
        SCOPED_TRACE(banked ? "bank bits set" : "bank 0");
        board.write<u16>(0x860000, u16(0x80 | (banked ? 2 << 3 | 4 : 0)));
        board.run_frames(2);
        board.draw();
        expect_element(board, {40, 24, 8, 8, false, 0x200 + (banked ? 16u : 0u), sixteen_pens},
                       "playfield");
        const u32 object = 0x100 + 7 * 16 + sixteen_pens(0, 0);
        EXPECT_EQ(board.color_at(120, 100) == object, banked) << "bank 2's object";
    }
}

// --- Atari System 2 -----------------------------------------------------------------------------

// The text: two planes at bits 0 and 4, as the other boards'. The objects: 16 x 16, of pens that
// read the same whichever half of the region gives the high planes: pen 5 at the top left, 10
// elsewhere, so that place and facing show.
const Layout sy2_objects_low{
    {0, 4}, {0, 1, 2, 3, 8, 9, 10, 11, 16, 17, 18, 19, 24, 25, 26, 27}, steps_of(0, 16, 32), 512};

u32 corner_pen(u32 x, u32 y) { return x == 0 && y == 0 ? 5 : 10; }

BoardRig system2_board(const char* game,
                       RegionImage playfield = {std::vector<u8>(0x80000, 0), false}) {
    // Each half of the object region gives two planes: both halves the same 2-bit pattern.
    RegionImage objects{std::vector<u8>(0x40000, 0), true};
    const auto half_pen = [](u32 x, u32 y) { return corner_pen(x, y) & 3; };
    Layout upper = sy2_objects_low;
    for (u32& plane : upper.planes) plane += 0x20000 * 8;
    put_element(objects.bytes, sy2_objects_low, 0x21, half_pen);
    put_element(objects.bytes, upper, 0x21, half_pen);
    RegionImage chars{std::vector<u8>(0x2000, 0), false};
    put_element(chars.bytes, atari_characters, 0x41, four_pens);
    return BoardRig(game, images_of({{REGION_TYPE_GFX1, playfield},
                                     {REGION_TYPE_GFX2, objects},
                                     {REGION_TYPE_GFX3, chars}}));
}

TEST(AtariLayersProbe, System2PlacesTheObjectsAndTheText) {
    for (const char* game : {"paperboy", "apb"}) {
        for (const bool hflip : {false, true}) {
            SCOPED_TRACE(std::string(game) + (hflip ? " flipped" : " facing right"));
            BoardRig board = system2_board(game);
            // Through the T-11's window onto video RAM: text at word 0, objects at 0xc00.
            constexpr u32 window = 0x2000;
            // Object 0, alone (its link to itself): 16 x 16, top 100, x 120, colour 2.
            const u32 entry = window + 2 * 0xc00;
            board.write<u16>(entry + 0, u16(u32(512 - 116) << 6));
            board.write<u16>(entry + 2, u16(0x21 | (hflip ? 0x4000 : 0)));
            board.write<u16>(entry + 4, u16(120 << 6));
            board.write<u16>(entry + 6, u16(2 << 12));
            // Character 0x41, colour 5, at (col 7, row 9) of 64 columns.
            board.write<u16>(window + 2 * (9 * 64 + 7), u16(5 << 13 | 0x41));
            board.run_frames(2);
            board.draw();
            expect_element(board, {120, 100, 16, 16, hflip, 2 * 16, corner_pen}, "object");
            // Pen 0 of a character shows what lies below: the empty playfield's colour 0.
            const Pattern text = [](u32 x, u32 y) {
                return four_pens(x, y) ? 0x40 + 5 * 4 + four_pens(x, y) : 0x80;
            };
            expect_element(board, {56, 72, 8, 8, false, 0, text}, "character");
        }
    }
}

// An object partly off each edge, facing either way, shows the part that lies on the screen at
// that edge and nothing at the far one. Each board keeps its places in fields wider than its
// screen: a place past the visible maximum counts back by the field's range, so that a left or a
// top edge a few pixels above 0 is written as the range less those pixels.
struct ObjectEdge {
    const char* what;
    int x, top;  // the object's left column and top row on the screen
};

// Every pixel of an object of `size` whose own pixel (column, row) is `own` that lies within
// `width` x `height` shows there; no other pixel of the object's sixteen colours shows anywhere.
void expect_object_part(const BoardRig& board, const ObjectEdge& e, int size, int width, int height,
                        u32 colors, const std::function<u32(int, int)>& own) {
    int shown = 0;
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            const int sx = e.x + column, sy = e.top + row;
            if (sx < 0 || sx >= width || sy < 0 || sy >= height) continue;
            EXPECT_EQ(board.color_at(sx, sy), colors + own(column, row)) << sx << "," << sy;
            ++shown;
        }
    }
    EXPECT_EQ(shown, size * size / 2);
    int anywhere = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const u32 c = board.color_at(x, y);
            if (c >= colors && c < colors + 16) ++anywhere;
        }
    }
    EXPECT_EQ(anywhere, shown) << "the object's pens elsewhere on the screen";
}

// System 1: 8 x 8 objects on a 336 x 240 screen, x a 9-bit field (336-511 count back to -176
// to -1); y a 9-bit field counted up from the bottom edge under the objects' fixed scroll of 256,
// so that a top row t is y (-(t + 8) - 256) AND 511.
TEST(AtariLayersProbe, System1ShowsThePartOfAnObjectOffAnEdgeAtThatEdge) {
    const ObjectEdge edges[] = {
        {"4 columns off the left", -4, 100},
        {"4 columns off the right", 332, 100},
        {"4 rows off the top", 120, -4},
        {"4 rows off the bottom", 120, 236},
    };
    for (const ObjectEdge& e : edges) {
        for (const bool hflip : {false, true}) {
            SCOPED_TRACE(std::string(e.what) + (hflip ? ", facing left" : ", facing right"));
            BoardRig board = system1_board();
            constexpr u32 mo = 0xa02000;
            const u32 y = u32(-(e.top + 8) - 256) & 0x1ff;
            board.write<u16>(mo + 2 * 0x00, u16(y << 5 | (hflip ? 0x8000 : 0)));
            board.write<u16>(mo + 2 * 0x40, 0x0034);
            board.write<u16>(mo + 2 * 0x80, u16((u32(e.x) & 0x1ff) << 5));
            board.write<u16>(mo + 2 * 0xc0, 0x0000);
            board.run_frames(2);
            board.draw();
            expect_object_part(board, e, 8, 336, 240, 0x100 + 7 * 16, [hflip](int column, int row) {
                return sixteen_pens(u32(hflip ? 7 - column : column), u32(row));
            });
        }
    }
}

// System 2: 16 x 16 objects on a 512 x 384 screen, x a 10-bit field (512-1023 count back to
// -512 to -1), y a 9-bit field counted up from the bottom edge (a top row t is y
// (-(t + 16)) AND 511; 384-511 count back to -128 to -1). The element's pens read the same
// whichever half of the region gives the high planes: 5 in the left five columns of rows 0-2 and
// right of them below, 10 elsewhere.
TEST(AtariLayersProbe, System2ShowsThePartOfAnObjectOffAnEdgeAtThatEdge) {
    const auto half = [](u32 x, u32 y) -> u32 { return (x < 5) == (y < 3) ? 1 : 2; };
    const Pattern pens = [half](u32 x, u32 y) { return half(x, y) * 5; };
    RegionImage objects{std::vector<u8>(0x40000, 0), true};
    Layout upper = sy2_objects_low;
    for (u32& plane : upper.planes) plane += 0x20000 * 8;
    put_element(objects.bytes, sy2_objects_low, 0x22, half);
    put_element(objects.bytes, upper, 0x22, half);
    const ObjectEdge edges[] = {
        {"8 columns off the left", -8, 100},
        {"8 columns off the right", 504, 100},
        {"8 rows off the top", 120, -8},
        {"8 rows off the bottom", 120, 376},
    };
    for (const char* game : {"paperboy", "apb"}) {
        for (const ObjectEdge& e : edges) {
            for (const bool hflip : {false, true}) {
                SCOPED_TRACE(std::string(game) + ", " + e.what +
                             (hflip ? ", facing left" : ", facing right"));
                BoardRig board(game,
                               images_of({{REGION_TYPE_GFX1, {std::vector<u8>(0x80000, 0), false}},
                                          {REGION_TYPE_GFX2, objects},
                                          {REGION_TYPE_GFX3, {std::vector<u8>(0x2000), false}}}));
                const u32 entry = 0x2000 + 2 * 0xc00;
                board.write<u16>(entry + 0, u16((u32(-(e.top + 16)) & 0x1ff) << 6));
                board.write<u16>(entry + 2, u16(0x22 | (hflip ? 0x4000 : 0)));
                board.write<u16>(entry + 4, u16((u32(e.x) & 0x3ff) << 6));
                board.write<u16>(entry + 6, u16(2 << 12));
                board.run_frames(2);
                board.draw();
                expect_object_part(board, e, 16, 512, 384, 2 * 16, [&](int column, int row) {
                    return pens(u32(hflip ? 15 - column : column), u32(row));
                });
            }
        }
    }
}

// On 720, whose object ROMs hold 8192 tiles: the code's high bits from word 0, a column of two
// tiles numbered downward, and a neighbour placed right of the object before it whatever its own
// x says.
TEST(AtariLayersProbe, System2ObjectsTakeHighCodesColumnsAndNeighbours) {
    const auto corner_of_element = [](u32 element) {
        return [element](u32 x, u32 y) { return x == element % 16 && y == 0 ? 5u : 10u; };
    };
    RegionImage objects{std::vector<u8>(0x100000, 0), true};
    Layout upper = sy2_objects_low;
    for (u32& plane : upper.planes) plane += 0x80000 * 8;
    for (const u32 element : {0x821u, 0x822u, 0x030u}) {
        const auto half = [&](u32 x, u32 y) { return corner_of_element(element)(x, y) & 3; };
        put_element(objects.bytes, sy2_objects_low, element, half);
        put_element(objects.bytes, upper, element, half);
    }
    BoardRig board("720", images_of({{REGION_TYPE_GFX1, {std::vector<u8>(0x20000, 0), false}},
                                     {REGION_TYPE_GFX2, objects}}));
    constexpr u32 ram = 0x2000 + 2 * 0xc00;
    // Object 0: code 0x021 with high bits 1, two tiles high, top 100, x 120, links to object 1.
    board.write<u16>(ram + 0, u16(u32(512 - 132) << 6 | 1));
    board.write<u16>(ram + 2, u16(0x0800 | 0x021));
    board.write<u16>(ram + 4, u16(120 << 6));
    board.write<u16>(ram + 6, u16(1 << 3));
    // Object 1: a neighbour, its own x 300; links back to object 0, which ends the list.
    board.write<u16>(ram + 8, u16(u32(512 - 116) << 6));
    board.write<u16>(ram + 10, u16(0x8000 | 0x030));
    board.write<u16>(ram + 12, u16(300 << 6));
    board.write<u16>(ram + 14, 0);
    board.run_frames(2);
    board.draw();
    expect_element(board, {120, 100, 16, 16, false, 0, corner_of_element(0x821)}, "the top tile");
    expect_element(board, {120, 116, 16, 16, false, 0, corner_of_element(0x822)}, "the one below");
    expect_element(board, {136, 100, 16, 16, false, 0, corner_of_element(0x030)}, "the neighbour");
}

// --- Priorities ---------------------------------------------------------------------------------

// Gauntlet: under pen 1 of an object the playfield shows again, in its colour's shadow (colour XOR
// 8) under an object of colour 1-15, as it is under one of colour 0, whose callback answers for all
// its tiles at once; the object's other pens cover it.
TEST(AtariLayersProbe, GauntletShowsThePlayfieldsShadowUnderPen1) {
    const Pattern object = [](u32 x, u32 y) { return x < 4 ? 1u : sixteen_pens(x, y); };
    for (const u32 color : {0u, 5u}) {
        SCOPED_TRACE(color);
        RegionImage tiles{std::vector<u8>(0x40000, 0), true};
        put_element(tiles.bytes, gauntlet_tiles, gauntlet_tile, sixteen_pens);
        put_element(tiles.bytes, gauntlet_tiles, gauntlet_object, object);
        BoardRig board("gauntlet", images_of({{REGION_TYPE_GFX2, tiles}}));
        // The playfield tile in colour 3 (showing 11) at cell (15, 12), under the object at
        // (120, 96).
        board.write<u16>(0x900000 + 2 * (12 + 64 * 15), u16((gauntlet_tile ^ 0x800) | 3 << 12));
        gauntlet_object_at(board, 0, gauntlet_object ^ 0x800, color, 120, 96, false, 0);
        board.run_frames(2);
        board.draw();
        const Pattern shown = [&](u32 x, u32 y) {
            const u32 playfield = color ? 11 ^ 8 : 11;
            return x < 4 ? 0x200 + playfield * 16 + sixteen_pens(x, y)
                         : 0x100 + color * 16 + object(x, y);
        };
        expect_element(board, {120, 96, 8, 8, false, 0, shown}, "the object over the playfield");
    }
}

// System 2: the playfield's pens 8-15 cover an object where the two priorities say, a table of
// object priority (rows) by playfield priority (columns).
TEST(AtariLayersProbe, System2PlayfieldCoversObjectsByTheirPriorities) {
    constexpr bool covers[4][4] = {
        {true, true, false, false},
        {false, true, true, false},
        {false, false, true, true},
        {true, false, false, true},
    };
    // Both halves of the playfield's region give pen 10 (covering) on the left half of the tile,
    // pen 5 (see-through) on the right.
    const Layout low{{0, 4}, {0, 1, 2, 3, 8, 9, 10, 11}, steps_of(0, 8, 16), 128};
    Layout high = low;
    for (u32& plane : high.planes) plane += 0x10000 * 8;
    RegionImage playfield{std::vector<u8>(0x20000, 0), false};
    const auto half = [](u32 x, u32) { return x < 4 ? 2u : 1u; };
    put_element(playfield.bytes, low, 0x12, half);
    put_element(playfield.bytes, high, 0x12, half);
    for (int mo = 0; mo < 4; ++mo) {
        for (int pf = 0; pf < 4; ++pf) {
            SCOPED_TRACE("object " + std::to_string(mo) + ", playfield " + std::to_string(pf));
            BoardRig board = system2_board("paperboy", playfield);
            // No device pages the playfield into the T-11's window: its manager's own handler.
            ataripf_0_simple_w(13 * 128 + 15, u16(pf << 14 | 1 << 11 | 0x12), 0);
            const u32 entry = 0x2000 + 2 * 0xc00;
            board.write<u16>(entry + 0, u16(u32(512 - 116) << 6));
            board.write<u16>(entry + 2, u16(0x21));
            board.write<u16>(entry + 4, u16(120 << 6));
            board.write<u16>(entry + 6, u16(mo << 14 | 2 << 12));
            board.run_frames(2);
            board.draw();
            // The tile's left half at (120-123, 104): pen 10 of colour 1.
            const u32 object_pen = board.color_at(121, 104);
            EXPECT_EQ(object_pen == 0x80 + 16 + 10, covers[mo][pf]) << object_pen;
            EXPECT_EQ(board.color_at(125, 104), 2 * 16 + 10u) << "pen 5 leaves the object";
        }
    }
}

// System 1: with the priority register naming playfield pens, those pens of a playfield tile in
// colour 0 cover an object of the lower class; the tile's other pens, and tiles of other colours,
// leave it.
TEST(AtariLayersProbe, System1PriorityPensOfColour0CoverTheObjects) {
    const Pattern playfield = [](u32 x, u32) { return x < 4 ? 6u : 9u; };
    for (const u16 prom2 : {u16(0x0f), u16(0x0e)}) {
        SCOPED_TRACE(prom2 == 0x0f ? "colour 0" : "colour 1");
        RegionImage tiles{std::vector<u8>(0x60000, 0), true};
        put_element(tiles.bytes, sy1_tiles, 0x12, playfield);
        put_element(tiles.bytes, sy1_tiles, 0x34, sixteen_pens);
        // Playfield groups: bank 1 at four bits, colour (NOT PROM 2) AND 15.
        RegionImage proms{std::vector<u8>(0x400, 0), false};
        std::fill_n(proms.bytes.begin() + 0x200, 0x100, u8(prom2));
        BoardRig board("marble", images_of({{REGION_TYPE_GFX2, tiles},
                                            {REGION_TYPE_GFX1, {std::vector<u8>(0x2000), false}},
                                            {REGION_TYPE_PROMS, proms}}));
        board.write<u16>(0x840000, 1 << 6);  // pen 6 hides the objects
        board.write<u16>(0xa00000 + 2 * (13 * 64 + 15), 0x0012);
        constexpr u32 mo = 0xa02000;
        board.write<u16>(mo + 2 * 0x00, u16(144 << 5));  // one tile, top 104
        board.write<u16>(mo + 2 * 0x40, 0x0034);
        board.write<u16>(mo + 2 * 0x80, u16(120 << 5));
        board.write<u16>(mo + 2 * 0xc0, 0x0000);
        board.run_frames(2);
        board.draw();
        const u32 color = ~prom2 & 15u;
        const Pattern shown = [&](u32 x, u32 y) {
            return x < 4 && color == 0 ? 0x200 + 6 : 0x100 + 7 * 16 + sixteen_pens(x, y);
        };
        expect_element(board, {120, 104, 8, 8, false, 0, shown}, "the object");
    }
}

// Batman's objects are drawn each band from the last of the list to the first: the first lies on
// top, whatever the colours. Its tile is of pen 15, all planes set wherever they lie; priority 3
// keeps the playfields from being drawn over it.
TEST(AtariLayersProbe, BatmanDrawsItsListBackwardsSoTheFirstIsOnTop) {
    for (const bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "colours swapped" : "as listed");
        RegionImage objects{std::vector<u8>(0x100000, 0), true};
        for (u32 quarter = 0; quarter < 4; ++quarter) {
            std::fill_n(objects.bytes.begin() + quarter * 0x40000 + 0x21 * 8, 8, u8(0xff));
        }
        BoardRig board("batman", images_of({{REGION_TYPE_GFX2, objects}}));
        constexpr u32 ram = 0x3f6000;
        const u32 first = swapped ? 6 : 2, second = swapped ? 2 : 6;
        const auto object = [&](u32 entry, u32 color, u32 x, u32 link) {
            board.write<u16>(ram + 8 * entry + 0, u16(link));
            board.write<u16>(ram + 8 * entry + 2, 0x0021);
            board.write<u16>(ram + 8 * entry + 4, u16(x << 7 | 0x30 | color));
            board.write<u16>(ram + 8 * entry + 6, u16(u32(512 - 108) << 7));
        };
        object(0, first, 120, 1);
        object(1, second, 124, 0);
        board.run_frames(2);
        board.draw();
        EXPECT_EQ(board.color_at(122, 100), 0x100 + first * 16 + 15) << "the first on top";
        EXPECT_EQ(board.color_at(130, 100), 0x100 + second * 16 + 15);
    }
}

// Batman's second playfield has a see-through pen 0, the first none: where the second's tile has
// pen 0 the first shows. Tiles of pen 15 (every plane set, wherever the planes lie) on the left
// half of the second's, all of the first's.
TEST(AtariLayersProbe, BatmansSecondPlayfieldShowsTheFirstThroughPen0) {
    RegionImage tiles{std::vector<u8>(0x100000, 0), true};
    for (u32 quarter = 0; quarter < 4; ++quarter) {
        std::fill_n(tiles.bytes.begin() + quarter * 0x40000 + 0x12 * 8, 8, u8(0xff));
        std::fill_n(tiles.bytes.begin() + quarter * 0x40000 + 0x34 * 8, 8, u8(0xf0));
    }
    BoardRig board("batman", images_of({{REGION_TYPE_GFX3, tiles}}));
    constexpr u32 cell = 3 + 64 * 5;
    board.write<u16>(0x3f2000 + 2 * cell, 0x0012);
    board.write<u16>(0x3f0000 + 2 * cell, 0x0034);
    board.run_frames(2);
    board.draw();
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(board.color_at(40 + x, 24), x < 4 ? 0x200 + 15u : 0x300 + 15u) << x;
    }
}

// The scroll registers written between frames, as in the vertical blank: System 1's x and y
// (taken whole there) and System 2's, whose words hold the scroll in bits 6-15 (x) and bits 6-13
// with bit 14 as bit 8 (y), on APB's turned screen too.
TEST(AtariLayersProbe, TheScrollRegistersMoveThePlayfield) {
    {
        SCOPED_TRACE("System 1");
        BoardRig board = system1_board();
        board.write<u16>(0xa00000 + 2 * (3 * 64 + 5), 0x0012);
        board.run_frames(1);
        board.write<u16>(0x800000, 24);
        board.write<u16>(0x820000, 16);
        board.run_frames(1);
        board.draw();
        expect_element(board, {16, 8, 8, 8, false, 0x200 + 15 * 16, sixteen_pens}, "playfield");
    }
    for (const char* game : {"paperboy", "apb"}) {
        SCOPED_TRACE(game);
        const Layout low{{0, 4}, {0, 1, 2, 3, 8, 9, 10, 11}, steps_of(0, 8, 16), 128};
        Layout high = low;
        for (u32& plane : high.planes) plane += 0x10000 * 8;
        RegionImage playfield{std::vector<u8>(0x20000, 0), false};
        const auto half = [](u32 x, u32 y) { return corner_pen(x, y) & 3; };
        put_element(playfield.bytes, low, 0x12, half);
        put_element(playfield.bytes, high, 0x12, half);
        BoardRig board = system2_board(game, playfield);
        ataripf_0_simple_w(13 * 128 + 15, 0x0012, 0);  // at (120, 104)
        board.run_frames(1);
        board.write<u16>(0x1700, u16(24 << 6));
        board.write<u16>(0x1780, u16(16 << 6));
        board.run_frames(1);
        board.draw();
        expect_element(board, {96, 88, 8, 8, false, 0x80, corner_pen}, "playfield");
    }
}

}  // namespace
}  // namespace vesk

// Hole Land and Crazy Rally: each game's tiles and sprites pixel by pixel where they land, with
// the screen flipped and not, the palette offset, the sprites between the halves of Hole Land's
// split layer, Crazy Rally's scroll, the ports behind the PSGs and their levels, worked out from
// the board's own description.
#include <gtest/gtest.h>

#include "drivers/dataeast/port_values.h"
#include "support/channel_levels.h"
#include "support/dots.h"
#include "support/element_probe.h"
#include "support/flip_sweep.h"
#include "support/reset_probe.h"
#include "support/state_probe.h"

namespace vesk {
namespace {

constexpr u32 sprite_quarter = 0x8000 / 4;

// The tiles' ROM holds every byte complemented. Both games' tiles: two bytes a row, pixel p's top
// bit at bit offset p + 4 and its low bit at p (p < 4), pixels 4-7 a byte on. Tile 0x105: pixel
// 0 pen 3, 1 pen 2, 2 pen 1, 4 pen 2, row 1 pixel 0 pen 1.
std::vector<GraphicsBytes> tile_marks() {
    return {{REGION_TYPE_GFX1, 0x105 * 16, {0xac, 0x08, 0x80}}};
}

RomFiller inverted_tiles(std::vector<GraphicsBytes> marks) {
    return inverted_graphics_with({REGION_TYPE_GFX1}, std::move(marks));
}

// Hole Land's sprites: 64 bytes an element; four pixels a byte in the order 0, 2, 1, 3 (each
// pixel's top bit 4 bits after its low bit), groups a byte apart; row 8g + 2q + h in quarter q,
// 8g bytes and 32h on. Sprite 5: row 0 pens 3, 2, 1, 0, then 1; row 1 pen 2; row 2 pen 1; row 8
// pen 3.
std::vector<GraphicsBytes> holeland_marks() {
    std::vector<GraphicsBytes> marks = tile_marks();
    const u32 base = 5 * 64;
    marks.push_back({REGION_TYPE_GFX2, base, {0xca, 0x80}});
    marks.push_back({REGION_TYPE_GFX2, base + 32, {0x08}});
    marks.push_back({REGION_TYPE_GFX2, sprite_quarter + base, {0x80}});
    marks.push_back({REGION_TYPE_GFX2, base + 8, {0x88}});
    return marks;
}

// Crazy Rally's sprites: 16 bytes an element; each byte holds four pixels from the right, each
// pixel's top bit above its low one; row 4g + k in quarter 3 - k, 4g bytes on. Sprite 0x105: row 0
// pens 3, 2, 0, 1, then 2; row 1 pen 1; row 4 pen 2.
std::vector<GraphicsBytes> crzrally_marks() {
    std::vector<GraphicsBytes> marks = tile_marks();
    const u32 base = 0x105 * 16;
    marks.push_back({REGION_TYPE_GFX2, 3 * sprite_quarter + base, {0x4b, 0x02}});
    marks.push_back({REGION_TYPE_GFX2, 2 * sprite_quarter + base, {0x01}});
    marks.push_back({REGION_TYPE_GFX2, 3 * sprite_quarter + base + 4, {0x02}});
    return marks;
}

struct Case {
    const char* name;
    std::vector<std::pair<u32, u8>> writes;
    std::vector<Dot> dots;
};

void expect_cases(const char* game, const RomFiller& roms, std::span<const Case> cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardRig board(game, roms);
        for (const auto& [address, value] : c.writes) board.write(address, value);
        board.draw();
        expect_dots(board, c.dots);
    }
}

// Hole Land doubles every tile pixel; tile 67 (row 2, column 3) is at (48, 32). Colour c gives
// entries 4c on. A sprite at (x, y) = (byte 2, 236 - byte 0) is drawn at twice that.
TEST(HolelandProbe, HoleLandsTilesAndSpritesLandWithTheirPens) {
    const u32 tile = 0xe400 + 67, attribute = 0xe000 + 67;
    const Case cases[] = {
        {"a tile in colour 2",
         {{tile, 0x05}, {attribute, 0x21}},
         {{48, 32, 11},
          {49, 33, 11},
          {50, 32, 10},
          {52, 32, 9},
          {56, 32, 10},
          {48, 34, 9},
          {54, 32, 8}}},
        {"flipped in x", {{tile, 0x05}, {attribute, 0x25}}, {{63, 32, 11}, {61, 32, 10}}},
        {"flipped in y", {{tile, 0x05}, {attribute, 0x29}}, {{48, 47, 11}, {48, 45, 9}}},
        {"the palette offset 48",
         {{tile, 0x05}, {attribute, 0x21}, {0xc000, 1}, {0xc001, 0x81}},
         {{48, 32, 4 * 50 + 3}}},
        {"the palette offset 16",
         {{tile, 0x05}, {attribute, 0x21}, {0xc000, 0x03}},
         {{48, 32, 4 * 18 + 3}}},
        {"the screen flipped in x",
         {{tile, 0x05}, {attribute, 0x21}, {0xc006, 1}},
         {{463, 32, 11}, {461, 32, 10}}},
        {"the screen flipped in y",
         {{tile, 0x05}, {attribute, 0x21}, {0xc007, 0x80}},
         {{48, 479, 11}, {48, 477, 9}}},
        {"a sprite in colour 3",
         {{0xf003, 0x10}, {0xf004, 0x85}, {0xf005, 0x20}, {0xf006, 0x30}},
         {{64, 440, 15},
          {65, 440, 14},
          {66, 440, 13},
          {68, 440, 13},
          {64, 441, 14},
          {64, 442, 13},
          {64, 448, 15}}},
        {"a sprite flipped in x",
         {{0xf003, 0x10}, {0xf004, 0x85}, {0xf005, 0x20}, {0xf006, 0x34}},
         {{95, 440, 15}, {94, 440, 14}}},
        {"a sprite with the screen flipped in x",
         {{0xf003, 0x10}, {0xf004, 0x05}, {0xf005, 0x20}, {0xf006, 0x30}, {0xc006, 1}},
         {{447, 440, 15}, {446, 440, 14}}},
        {"a sprite with the screen flipped in y",
         {{0xf003, 0x10}, {0xf004, 0x05}, {0xf005, 0x20}, {0xf006, 0x30}, {0xc007, 1}},
         {{64, 71, 15}, {64, 70, 14}}},
        {"a sprite with the palette offset",
         {{0xf003, 0x10}, {0xf004, 0x05}, {0xf005, 0x20}, {0xf006, 0x30}, {0xc001, 1}},
         {{64, 440, 4 * 35 + 3}}},
    };
    expect_cases("holeland", inverted_tiles(holeland_marks()), cases);
}

// Split group 0 lies wholly behind the sprites; in group 1 pen 0 lies behind and pens 1-3 in
// front. The sprite's pen 3 at (64, 440) is over tile 27 x 32 + 4's pixel (0, 8).
TEST(HolelandProbe, HoleLandsSpritesLieBetweenTheHalves) {
    struct Stack {
        const char* name;
        u8 attribute;
        u8 pen;
        u32 shown;
    } const stacks[] = {
        {"group 0, pen 1", 0x20, 1, 15},
        {"group 1, pen 1", 0x10, 1, 4 * 1 + 1},
        {"group 1, pen 3", 0x10, 3, 4 * 1 + 3},
        {"group 1, pen 0", 0x10, 0, 15},
    };
    for (const Stack& s : stacks) {
        BoardRig board("holeland", inverted_tiles(holeland_marks()));
        fill_element(0, 0x40, s.pen);
        board.write(0xe400 + 27 * 32 + 4, 0x40);
        board.write(0xe000 + 27 * 32 + 4, s.attribute);
        board.write_bytes(0xf003, {0x10, 0x05, 0x20, 0x30});
        board.draw();
        EXPECT_EQ(board.color_at(64, 440), s.shown) << s.name;
    }
}

// Crazy Rally's map runs by columns: tile 35 (column 1, row 3) is at (8, 24), moved left by the
// scroll. Its sprites take code bit 8 and colour bit 4 from the attribute's bit 0, and no palette
// offset, which the tiles behind do take.
TEST(HolelandProbe, CrazyRallysTilesAndSpritesLandWithTheirPens) {
    const u32 tile = 0xe400 + 35, attribute = 0xe000 + 35;
    const Case cases[] = {
        {"a tile in colour 2",
         {{tile, 0x05}, {attribute, 0x21}},
         {{8, 24, 11}, {9, 24, 10}, {10, 24, 9}, {11, 24, 8}, {12, 24, 10}, {8, 25, 9}}},
        {"scrolled", {{tile, 0x05}, {attribute, 0x21}, {0xf000, 3}}, {{5, 24, 11}, {6, 24, 10}}},
        {"the palette offset 32",
         {{tile, 0x05}, {attribute, 0x21}, {0xf801, 1}},
         {{8, 24, 4 * 34 + 3}}},
        {"a sprite",
         {{0xe803, 176}, {0xe804, 0x05}, {0xe805, 100}, {0xe806, 0x21}, {0xf801, 1}},
         {{100, 60, 4 * 18 + 3},
          {101, 60, 4 * 18 + 2},
          {102, 60, 4 * 32},
          {103, 60, 4 * 18 + 1},
          {104, 60, 4 * 18 + 2},
          {100, 61, 4 * 18 + 1},
          {100, 64, 4 * 18 + 2}}},
    };
    expect_cases("crzrally", inverted_tiles(crzrally_marks()), cases);
}

// Chip 0's ports A and B read ports 0 and 1, chip 1's ports 2 and 3.
TEST(HolelandProbe, EachPortReadsBehindItsPsg) {
    for (const char* game : {"holeland", "crzrally"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        constexpr u8 values[] = {0x3c, 0x5a, 0xa6, 0x69};
        for (int port = 0; port < 4; ++port) set_port(port, values[port]);
        const std::tuple<u8, u8, u8> reads[] = {{0x04, 14, values[0]},
                                                {0x04, 15, values[1]},
                                                {0x06, 14, values[2]},
                                                {0x06, 15, values[3]}};
        for (const auto& [chip_port, reg, expected] : reads) {
            board.out(chip_port, reg);
            EXPECT_EQ(board.in(chip_port), expected) << int(chip_port) << " register " << int(reg);
        }
        expect_channel_levels({{{"AY-8910 #0", 25}, {"AY-8910 #1", 25}}});
    }
}

// The palette offset's latches and the screen's flips come back with a loaded state, and the
// tiles show them.
TEST(HolelandProbe, ALoadedStateShowsTheSavedOffsetAndFlip) {
    BoardRig board("holeland", inverted_tiles(holeland_marks()));
    board.write(0xe400 + 67, 0x05);
    board.write(0xe000 + 67, 0x21);
    expect_a_load_to_show_the_saved_writes(
        board, [&] { board.write(0xc000, 1); },
        [&] {
            board.write(0xc001, 1);
            board.write(0xc006, 1);
        },
        [&] {
            board.draw();
            return std::vector<u32>{board.color_at(48, 32), board.color_at(463, 32)};
        });
}

// Hole Land with its video RAM, scroll and sprites in noise: drawn upright and then flipped by
// both its latches, across and down, the flipped screen shows the upright picture turned half
// round; after a machine reset Hole Land's and Sauro's pictures are what their memory holds.
TEST(HolelandProbe, TheFlippedScreenTurnsTheWholePictureAndAResetKeepsItsMemory) {
    expect_flip_sweep({"Hole Land", "holeland", 1, {}, [](BoardRig& b, bool on) {
                           b.write(0xc006, on);
                           b.write(0xc007, on);
                       }});
    expect_reset_keeps_caches({"holeland", 1});
    expect_reset_keeps_caches({"sauro", 2});
}

}  // namespace
}  // namespace vesk

// Where each layer and the sprites of Data East's 16-bit boards land, with the screen flipped and
// not: one tile at a known cell of each layer and one sprite, each found by its own top left
// pixel, which gives away both its place and which way it faces. The places are worked out from
// the boards' descriptions: a tile at column c and row r lies at (c x w, r x h) less the scroll;
// a flipped screen shows the mirror image of the whole picture; a sprite of the later boards lies
// at (240 - x, 240 - y) on a screen 256 wide and (304 - x, 240 - y) on one 320 wide, and flipped
// at (x, y), mirrored, so that its own first pixel is at (x + 15, y + 15).
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

struct Write {
    u32 address;
    u16 data;
};

struct Place {
    const char* what;
    ElementUse element;
    std::vector<Write> writes;
    Rectangle unflipped;
    Rectangle flipped;
};

struct Board {
    const char* game;
    Write flip;     // flips the screen
    Write upright;  // does not
    std::vector<Place> places;
    int frames = 0;  // run before looking, for what the end of a frame copies
};

// The cell (2, 3) of a 16 x 16 layer and (4, 6) of an 8 x 8 one both start at (32, 48).
constexpr Rectangle cell = pixel(32, 48);
constexpr Rectangle mirrored_256 = pixel(255 - 32, 255 - 48);
constexpr Rectangle mirrored_320 = pixel(319 - 32, 255 - 48);

// A sprite with x = 100 and y = 60.
constexpr Rectangle sprite_256 = pixel(240 - 100, 240 - 60);
constexpr Rectangle sprite_320 = pixel(304 - 100, 240 - 60);
constexpr Rectangle sprite_flipped = pixel(100 + 15, 60 + 15);

// The older entry format: word 0 bit 15 enables it, the colour is in word 2's top four bits.
std::vector<Write> older_sprite(u32 list, std::vector<Write> after = {}) {
    std::vector<Write> writes{{list, 0x8000 | 60}, {list + 2, 0x123}, {list + 4, 0x3000 | 100}};
    writes.insert(writes.end(), after.begin(), after.end());
    return writes;
}

// The later format: the colour in bits 9 and up of word 2.
std::vector<Write> later_sprite(u32 list, std::vector<Write> after = {}) {
    std::vector<Write> writes{{list, 60}, {list + 2, 0x123}, {list + 4, 3 << 9 | 100}};
    writes.insert(writes.end(), after.begin(), after.end());
    return writes;
}

Place tile(const char* what, int set, u32 address, Rectangle flipped = mirrored_256,
           u32 element = 0x123, u32 color = 3, Rectangle unflipped = cell) {
    return {what, {set, element, color}, {{address, 0x3123}}, unflipped, flipped};
}

// The memory index of cell (4, 6) of a text layer 64 tiles wide, and of (2, 3) of a tile layer in
// pages of 32 x 32, as words.
constexpr u32 text64 = 2 * (4 + 64 * 6);
constexpr u32 paged = 2 * (2 + 32 * 3);

std::vector<Board> boards() {
    return {
        {"robocop",
         {0x240000, 0x80},
         {0x240000, 0},
         {// Playfield 1 is 128 x 32 tiles of 8 x 8 in pages of 32 x 32, the others 64 x 16 of
          // 16 x 16 in pages of 16 x 16, while their shape registers are 0.
          tile("text", 0, 0x244000 + 2 * (4 + 32 * 6)),
          tile("pf2", 1, 0x24a000 + 2 * (2 + 16 * 3)),
          tile("pf3", 2, 0x24d000 + 2 * (2 + 16 * 3)),
          {"sprite",
           {3, 0x123, 3},
           older_sprite(0xffc000, {{0x30c012, 0}}),
           sprite_256,
           sprite_flipped}}},
        {"stadhero",
         {0x240000, 0x80},
         {0x240000, 0},
         {tile("text", 0, 0x200000 + 2 * (4 + 32 * 6)),
          tile("playfield", 1, 0x260000 + 2 * (2 + 16 * 3)),
          {"sprite", {2, 0x123, 3}, older_sprite(0xffc000), sprite_256, sprite_flipped}}},
        {"madmotor",
         {0x180000, 0x80},
         {0x180000, 0},
         {tile("pf1", 0, 0x188000 + 2 * (4 + 32 * 6)),
          tile("pf2", 1, 0x198000 + 2 * (2 + 16 * 3)),
          tile("pf3", 2, 0x1a4000 + 2 * (2 + 16 * 3)),
          {"sprite",
           {3, 0x123, 3},
           {{0x3e8000, 60}, {0x3e8002, 0x123}, {0x3e8004, 0x3000 | 100}},
           sprite_256,
           sprite_flipped}}},
        {"vaportra",
         {0x2c0000, 0},
         {0x2c0000, 0x80},
         {tile("text", 0, 0x280000 + text64),
          tile("pf1", 1, 0x200000 + paged),
          tile("pf2", 2, 0x282000 + paged),
          tile("pf3", 3, 0x202000 + paged),
          {"sprite",
           {4, 0x123, 3},
           older_sprite(0xff8000, {{0x30c000, 0}}),
           sprite_256,
           sprite_flipped}}},
        {"cbuster",
         {0x0b5000, 0},
         {0x0b5000, 0x80},
         {tile("text", 0, 0x0a0000 + text64),
          tile("pf1", 1, 0x0aa000 + paged),
          tile("pf2", 2, 0x0a8000 + paged),
          tile("pf3", 3, 0x0a2000 + paged),
          {"sprite",
           {4, 0x123, 3},
           later_sprite(0x0b0000, {{0x0bc000, 0}}),
           sprite_256,
           sprite_flipped}}},
        {"darkseal",
         {0x240000, 0},
         {0x240000, 0x80},
         {tile("text", 0, 0x262000 + text64),
          tile("pf2", 1, 0x260000 + paged),
          tile("pf3", 2, 0x202000 + paged),
          {"sprite",
           {3, 0x123, 3},
           later_sprite(0x120000, {{0x180006, 0}}),
           sprite_256,
           sprite_flipped}}},
        {"supbtime",
         {0x300000, 0x80},
         {0x300000, 0},
         {tile("text", 0, 0x320000 + text64, mirrored_320),
          tile("pf2", 1, 0x322000 + paged, mirrored_320),
          {"sprite", {2, 0x123, 3}, later_sprite(0x120000), sprite_320, sprite_flipped}}},
        // China Town's pf2 scrolls by word 3 - 1, and by word 3 + 1 when flipped.
        {"chinatwn",
         {0x300000, 0x80},
         {0x300000, 0},
         {tile("text", 0, 0x320000 + text64, mirrored_320),
          tile("pf2", 1, 0x322000 + paged, pixel(319 - 31, 207), 0x123, 3, pixel(33, 48))}},
        // Tumble Pop's layers scroll by their words less 1, or plus 1 when flipped.
        {"tumblep",
         {0x300000, 0x80},
         {0x300000, 0},
         {tile("pf1 large", 2, 0x320000 + paged, pixel(319 - 31, 207), 0x123, 3, pixel(33, 48)),
          {"pf1 small",
           {0, 0x123, 3},
           {{0x30000c, 0x80}, {0x320000 + text64, 0x3123}},
           pixel(33, 48),
           pixel(319 - 31, 207)},
          tile("pf2", 1, 0x322000 + paged, pixel(319 - 31, 207), 0x123, 3, pixel(33, 48)),
          {"sprite", {3, 0x123, 3}, later_sprite(0x1a0000), sprite_320, sprite_flipped}}},
        // The bootleg's pf1 by word 1 - 5, flipped word 1 - 3; its pf2 as Tumble Pop's.
        {"tumblepb",
         {0x300000, 0x80},
         {0x300000, 0},
         {tile("pf1 large", 2, 0x320000 + paged, pixel(319 - 35, 207), 0x123, 3, pixel(37, 48)),
          tile("pf2", 1, 0x322000 + paged, pixel(319 - 31, 207), 0x123, 3, pixel(33, 48)),
          {"sprite", {3, 0x123, 3}, later_sprite(0x160000), sprite_320, sprite_flipped}}},
        // With block A's word 7 at 0, pf3 and pf4 take their tiles from bank 0x1000; pf4's
        // colours start at code 48.
        {"cninja",
         {0x140000, 0x80},
         {0x140000, 0},
         {tile("pf1", 0, 0x144000 + text64),
          tile("pf2", 2, 0x146000 + paged),
          tile("pf3", 1, 0x154000 + paged, mirrored_256, 0x1123),
          tile("pf4", 1, 0x156000 + paged, mirrored_256, 0x1123, 48 + 3),
          {"sprite",
           {3, 0x123, 3},
           later_sprite(0x1a4000, {{0x1b4000, 0}}),
           sprite_256,
           sprite_flipped}}},
        {"edrandy",
         {0x140000, 0x80},
         {0x140000, 0},
         {tile("pf1", 0, 0x144000 + text64),
          tile("pf2", 2, 0x146000 + paged),
          tile("pf3", 1, 0x154000 + paged, mirrored_256, 0x1123),
          tile("pf4", 1, 0x156000 + paged, mirrored_256, 0x1123, 48 + 3),
          {"sprite",
           {3, 0x123, 3},
           later_sprite(0x1bc000, {{0x1ac000, 0}}),
           sprite_256,
           sprite_flipped}}},
        // Robocop 2 flips while block B's bit 7 is clear; its banks are 0 for word 7 at 0.
        {"robocop2",
         {0x140000, 0},
         {0x140000, 0x80},
         {tile("pf1", 0, 0x144000 + text64, mirrored_320),
          tile("pf2", 2, 0x146000 + paged, mirrored_320),
          tile("pf3", 1, 0x154000 + paged, mirrored_320),
          tile("pf4", 1, 0x156000 + paged, mirrored_320, 0x123, 48 + 3),
          {"sprite",
           {3, 0x123, 3},
           later_sprite(0x180000, {{0x198000, 0}}),
           sprite_320,
           sprite_flipped}}},
        {"funkyjet",
         {0x300000, 0x80},
         {0x300000, 0},
         {tile("text", 0, 0x320000 + text64, mirrored_320),
          tile("pf2", 1, 0x322000 + paged, mirrored_320),
          {"sprite", {2, 0x123, 3}, later_sprite(0x160000), sprite_320, sprite_flipped}}},
    };
}

TEST(DecoPlaces, EveryLayerAndTheSpritesLandWhereTheBoardPutsThem) {
    for (const Board& board : boards()) {
        for (const Place& place : board.places) {
            SCOPED_TRACE(std::string(board.game) + " " + place.what);
            BoardRig rig(board.game, graphics_of(0x00));
            // At the start every register is 0: the boards that flip on a clear bit start
            // flipped.
            for (const Write& write : place.writes) rig.write<u16>(write.address, write.data);
            EXPECT_EQ(corner_of(place.element),
                      board.flip.data == 0 ? place.flipped : place.unflipped)
                << "at the start";
            for (const bool flipped : {false, true}) {
                const Write& flip = flipped ? board.flip : board.upright;
                rig.write<u16>(flip.address, flip.data);
                for (const Write& write : place.writes) rig.write<u16>(write.address, write.data);
                EXPECT_EQ(corner_of(place.element), flipped ? place.flipped : place.unflipped)
                    << (flipped ? "flipped" : "upright");
            }
        }
    }
}

// Lemmings' character layer lies in columns (the index is row + 32 x column) and its sprites at
// their own x and y, with no flip of the screen.
TEST(DecoPlaces, LemmingsCharactersAndSpritesLandAtTheirPlaces) {
    BoardRig rig("lemmings", graphics_of(0x00));
    rig.write<u16>(0x200000 + 2 * (6 + 32 * 4), 0x3123);
    EXPECT_EQ(corner_of({2, 0x123, 3}), cell);
    rig.write<u16>(0x120000, 60);
    rig.write<u16>(0x120002, 0x123);
    rig.write<u16>(0x120004, 3 << 9 | 100);
    rig.write<u16>(0x1c0000, 0);
    rig.run_frames(1);
    EXPECT_EQ(corner_of({0, 0x123, 3}), pixel(100, 60));
}

}  // namespace
}  // namespace vesk

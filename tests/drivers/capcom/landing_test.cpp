// Where Capcom's 8-bit boards put each layer's elements, with the screen flipped and not: one tile,
// character or sprite at a known place, found by its own top left pixel, which shows both where it
// landed and which way it faces.
#include <gtest/gtest.h>

#include <vector>

#include "core/machine.h"
#include "core/regions.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

struct Write {
    u32 address;
    u8 data;
    u32 count = 1;  // a run of the same byte
};

struct MapByte {
    int region;
    u32 offset;
    u8 data;
};

struct Landing {
    const char* game;
    const char* what;
    u8 graphics;  // every byte of every graphics ROM
    std::vector<Write> writes;
    std::vector<MapByte> map;  // bytes of a tile-map ROM
    ElementUse use;
    Rectangle corner;
};

void print(const Rectangle& r, std::ostream& os) {
    os << "(" << r.min_x << ".." << r.max_x << ", " << r.min_y << ".." << r.max_y << ")";
}

void check(const Landing& landing) {
    BoardRig board(landing.game, graphics_of(landing.graphics));
    for (const Write& write : landing.writes) {
        for (u32 i = 0; i < write.count; ++i) board.write(write.address + i, write.data);
    }
    for (const MapByte& byte : landing.map) region_bytes(byte.region)[byte.offset] = byte.data;
    if (Machine->mdesc->video_eof_fn) Machine->mdesc->video_eof_fn();  // a buffered sprite RAM
    const Rectangle corner = corner_of(landing.use);
    std::ostringstream shown;
    print(corner, shown);
    EXPECT_EQ(corner, landing.corner)
        << landing.game << ", " << landing.what << ": at " << shown.str();
}

// Column 2, row 4 of a 32-column character layer: cell 130, at (16, 32).
constexpr u32 cell = 4 * 32 + 2;

// The flip rule of the PROM-colour boards: a flipped screen puts an 8x8 character at (248 - x,
// 248 - y), a 16x16 sprite at (240 - x, 240 - y) and a 32x32 tile at (224 - x, 224 - y), each
// turned both ways. A sprite at (100, 64) lands at (140, 176); turned, its own corner is at its
// far side, (155, 191).
TEST(PromColourBoards, EveryLayerLandsWhereItsFlipPutsIt) {
    const Landing landings[] = {
        // Gun.Smoke: characters turned both ways unless the screen is flipped; bit 6 of 0xc804
        // flips, bit 7 shows the characters; 0xd806 bit 4 the background, bit 5 the sprites.
        {"gunsmoke",
         "character",
         0x00,
         {{0xc804, 0x80}, {0xd000 + cell, 0x15}, {0xd400 + cell, 0x01}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(16 + 7, 32 + 7)},
        {"gunsmoke",
         "character, flipped",
         0x00,
         {{0xc804, 0xc0}, {0xd000 + cell, 0x15}, {0xd400 + cell, 0x01}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(232, 216)},
        {"gunsmoke",
         "sprite",
         0x00,
         {{0xc804, 0x00},
          {0xd806, 0x20},
          {0xf000, 0x21},
          {0xf001, 0x01},
          {0xf002, 64},
          {0xf003, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(100, 64)},
        {"gunsmoke",
         "sprite, flipped",
         0x00,
         {{0xc804, 0x40},
          {0xd806, 0x20},
          {0xf000, 0x21},
          {0xf001, 0x01},
          {0xf002, 64},
          {0xf003, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(155, 191)},
        {"gunsmoke",
         "sprite turned upside down",
         0x00,
         {{0xc804, 0x00},
          {0xd806, 0x20},
          {0xf000, 0x21},
          {0xf001, 0x11},
          {0xf002, 64},
          {0xf003, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(100, 79)},
        {"gunsmoke",
         "sprite turned upside down, flipped",
         0x00,
         {{0xc804, 0x40},
          {0xd806, 0x20},
          {0xf000, 0x21},
          {0xf001, 0x11},
          {0xf002, 64},
          {0xf003, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(155, 176)},
        // Window column 6, row 2 at (64, 64): map entry 16 x (8 - 6) + 2 x 2 = 36.
        {"gunsmoke",
         "background tile",
         0x00,
         {{0xc804, 0x00}, {0xd806, 0x10}},
         {{REGION_TYPE_GFX4, 36, 0x2a}, {REGION_TYPE_GFX4, 37, 0x04}},
         {.set = 1, .code = 0x2a, .color = 1},
         pixel(64, 64)},
        {"gunsmoke",
         "background tile, flipped",
         0x00,
         {{0xc804, 0x40}, {0xd806, 0x10}},
         {{REGION_TYPE_GFX4, 36, 0x2a}, {REGION_TYPE_GFX4, 37, 0x04}},
         {.set = 1, .code = 0x2a, .color = 1},
         pixel(160 + 31, 160 + 31)},

        // 1943: its own flip turns the sprites and characters, never the backgrounds.
        {"1943",
         "character",
         0x00,
         {{0xc804, 0x80}, {0xd000 + cell, 0x15}, {0xd400 + cell, 0x01}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(16, 32)},
        {"1943",
         "character, flipped",
         0x00,
         {{0xc804, 0xc0}, {0xd000 + cell, 0x15}, {0xd400 + cell, 0x01}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(232 + 7, 216 + 7)},
        {"1943",
         "sprite",
         0x00,
         {{0xc804, 0x00},
          {0xd806, 0x40},
          {0xf000, 0x21},
          {0xf001, 0x01},
          {0xf002, 64},
          {0xf003, 100}},
         {},
         {.set = 3, .code = 0x21, .color = 1},
         pixel(100, 64)},
        {"1943",
         "sprite, flipped",
         0x00,
         {{0xc804, 0x40},
          {0xd806, 0x40},
          {0xf000, 0x21},
          {0xf001, 0x01},
          {0xf002, 64},
          {0xf003, 100}},
         {},
         {.set = 3, .code = 0x21, .color = 1},
         pixel(155, 191)},
        {"1943",
         "background 1 tile, flipped",
         0x00,
         {{0xc804, 0x40}, {0xd806, 0x10}},
         {{REGION_TYPE_GFX5, 36, 0x2a}, {REGION_TYPE_GFX5, 37, 0x04}},
         {.set = 1, .code = 0x2a, .color = 1},
         pixel(64, 64)},
        {"1943",
         "background 2 tile, flipped",
         0x00,
         {{0xc804, 0x40}, {0xd806, 0x20}},
         {{REGION_TYPE_GFX5, 0x8000 + 36, 0x2a}, {REGION_TYPE_GFX5, 0x8000 + 37, 0x04}},
         {.set = 2, .code = 0x2a, .color = 1},
         pixel(64, 64)},

        // Vulgus: bit 7 of 0xc804 flips. Its characters are clear where the lookup gives colour
        // 47, which pen 3 of colour 3 does with the counting PROMs.
        {"vulgus",
         "character",
         0x00,
         {{0xd000 + cell, 0x15}, {0xd400 + cell, 0x01}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(16, 32)},
        {"vulgus",
         "character, flipped",
         0x00,
         {{0xc804, 0x80}, {0xd000 + cell, 0x15}, {0xd400 + cell, 0x01}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(239, 223)},
        {"vulgus",
         "sprite",
         0xff,
         {{0xd400, 0x03, 0x400}, {0xcc00, 0x21}, {0xcc01, 0x01}, {0xcc02, 64}, {0xcc03, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(100, 64)},
        {"vulgus",
         "sprite, flipped",
         0xff,
         {{0xc804, 0x80},
          {0xd400, 0x03, 0x400},
          {0xcc00, 0x21},
          {0xcc01, 0x01},
          {0xcc02, 64},
          {0xcc03, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(155, 191)},

        // 1942: bit 7 of 0xc804 flips; characters clear on pen 0.
        {"1942",
         "character",
         0x00,
         {{0xd000 + cell, 0x15}, {0xd400 + cell, 0x01}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(16, 32)},
        {"1942",
         "character, flipped",
         0x00,
         {{0xc804, 0x80}, {0xd000 + cell, 0x15}, {0xd400 + cell, 0x01}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(239, 223)},
        {"1942",
         "sprite",
         0x00,
         {{0xcc00, 0x21}, {0xcc01, 0x01}, {0xcc02, 64}, {0xcc03, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(100, 64)},
        {"1942",
         "sprite, flipped",
         0x00,
         {{0xc804, 0x80}, {0xcc00, 0x21}, {0xcc01, 0x01}, {0xcc02, 64}, {0xcc03, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(155, 191)},
        // Column 4, row 4: tile 68 at offset (68 & 0x0f) | ((68 & 0x1f0) << 1) = 0x84.
        {"1942",
         "background tile",
         0x00,
         {{0xd800 + 0x84, 0x2a}, {0xd800 + 0x94, 0x01}},
         {},
         {.set = 1, .code = 0x2a, .color = 1},
         pixel(64, 64)},

        // Higemaru: bit 7 of 0xc800 flips; 16-byte sprite entries at 0xd880.
        {"higemaru",
         "character",
         0x00,
         {{0xd000 + cell, 0x15}, {0xd400 + cell, 0x01}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(16, 32)},
        {"higemaru",
         "character, flipped",
         0x00,
         {{0xc800, 0x80}, {0xd000 + cell, 0x15}, {0xd400 + cell, 0x01}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(239, 223)},
        {"higemaru",
         "sprite",
         0x00,
         {{0xd880, 0x21}, {0xd884, 0x01}, {0xd888, 64}, {0xd88c, 100}},
         {},
         {.set = 1, .code = 0x21, .color = 1},
         pixel(100, 64)},
        {"higemaru",
         "sprite, flipped",
         0x00,
         {{0xc800, 0x80}, {0xd880, 0x21}, {0xd884, 0x01}, {0xd888, 64}, {0xd88c, 100}},
         {},
         {.set = 1, .code = 0x21, .color = 1},
         pixel(155, 191)},

        // Commando: flipped while bit 7 of 0xc804 is clear; characters clear on pen 3, sprites on
        // pen 15.
        {"commando",
         "character",
         0xff,
         {{0xc804, 0x80}, {0xd000 + cell, 0x15}, {0xd400 + cell, 0x01}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(16, 32)},
        {"commando",
         "character, flipped",
         0xff,
         {{0xc804, 0x00}, {0xd000 + cell, 0x15}, {0xd400 + cell, 0x01}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(239, 223)},
        {"commando",
         "sprite turned sideways",
         0xff,
         {{0xc804, 0x80}, {0xfe00, 0x21}, {0xfe01, 0x14}, {0xfe02, 64}, {0xfe03, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(115, 64)},
        {"commando",
         "sprite turned sideways, flipped",
         0xff,
         {{0xc804, 0x00}, {0xfe00, 0x21}, {0xfe01, 0x14}, {0xfe02, 64}, {0xfe03, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(140, 191)},

        // Exed Exes has no flip. Column 2, row 2 of the background: map entry 2 + 8 x 2 = 18;
        // column 4, row 3 of the foreground: map byte 4 + 48.
        {"exedexes",
         "character",
         0x00,
         {{0xc804, 0x80}, {0xd000 + cell, 0x15}, {0xd400 + cell, 0x01}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(16, 32)},
        {"exedexes",
         "background tile turned sideways",
         0x00,
         {{0xd807, 0x10}},
         {{REGION_TYPE_GFX5, 0x4000 + 18, 0x6a}, {REGION_TYPE_GFX5, 0x4040 + 18, 0x01}},
         {.set = 1, .code = 0x2a, .color = 1},
         pixel(95, 64)},
        {"exedexes",
         "foreground tile",
         0x00,
         {{0xd807, 0x20}},
         {{REGION_TYPE_GFX5, 52, 0x2b}},
         {.set = 2, .code = 0x2b, .color = 0},
         pixel(64, 48)},
        {"exedexes",
         "sprite turned upside down",
         0x00,
         {{0xd807, 0x40}, {0xf000, 0x21}, {0xf001, 0x21}, {0xf002, 64}, {0xf003, 100}},
         {},
         {.set = 3, .code = 0x21, .color = 1},
         pixel(100, 79)},

        // Son Son has no flip; the rows below the fifth scroll by minus the scroll register.
        {"sonson",
         "character in a still row",
         0x00,
         {{0x3000, 0x10}, {0x1000 + cell, 0x15}, {0x1400 + cell, 0x04}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(16, 32)},
        {"sonson",
         "character in a scrolled row",
         0x00,
         {{0x3000, 0x08}, {0x1000 + 10 * 32 + 12, 0x15}, {0x1400 + 10 * 32 + 12, 0x04}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(96 - 8, 80)},
        {"sonson",
         "sprite",
         0x00,
         {{0x2020, 64}, {0x2021, 0xc1}, {0x2022, 0x21}, {0x2023, 100}},
         {},
         {.set = 1, .code = 0x21, .color = 1},
         pixel(100, 64)},
        {"sonson",
         "sprite turned both ways",
         0x00,
         {{0x2020, 64}, {0x2021, 0x01}, {0x2022, 0x21}, {0x2023, 100}},
         {},
         {.set = 1, .code = 0x21, .color = 1},
         pixel(115, 79)},
    };
    for (const Landing& landing : landings) check(landing);
}

}  // namespace
}  // namespace vesk

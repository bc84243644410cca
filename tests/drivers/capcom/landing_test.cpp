// Where Capcom's 8-bit boards (with PROM colours, with palette RAM, Mitchell's) put each layer's
// elements with the screen flipped and not: one tile, character or sprite at a known place, found
// by its own top left pixel, which shows both where it landed and which way it faces.
#include <gtest/gtest.h>

#include <vector>

#include "core/machine.h"
#include "core/regions.h"
#include "support/drawn_once.h"
#include "support/element_probe.h"
#include "support/half_turn.h"

namespace vesk {
namespace {

struct Write {
    u32 address;
    u8 data;
    u32 count = 1;  // a run of the same byte
    bool port = false;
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
    // PROM bytes that differ from one colour code to the next, where a row tells colours apart
    // (the counting PROMs give every code of a lookup the same pens).
    bool colours_apart = false;
};

RomFiller with_colours_apart(u8 graphics) {
    return [base = graphics_of(graphics)](const RomFile& file, std::span<u8> rom) {
        base(file, rom);
        if (file.region->region != REGION_TYPE_PROMS) return;
        for (size_t i = 0; i < rom.size(); ++i)
            rom[i] = u8((u32(file.entry->offset + i) * 0x9e3779b1u) >> 28);
    };
}

void print(const Rectangle& r, std::ostream& os) {
    os << "(" << r.min_x << ".." << r.max_x << ", " << r.min_y << ".." << r.max_y << ")";
}

void check(const Landing& landing) {
    BoardRig board(landing.game, landing.colours_apart ? with_colours_apart(landing.graphics)
                                                       : graphics_of(landing.graphics));
    for (const Write& write : landing.writes) {
        for (u32 i = 0; i < write.count; ++i) {
            if (write.port) {
                board.out(write.address + i, write.data);
            } else {
                board.write(write.address + i, write.data);
            }
        }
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
        // The background scrolled by x 0x123 and y 0x145 (0xc808-0xc80b, low byte first): column
        // 20, row 22 (entry 20 x 32 + 22 = 0x296, its attributes 0x400 on) at (320 - 291,
        // 352 - 325).
        {"commando",
         "background tile, scrolled",
         0xff,
         {{0xc804, 0x80},
          {0xc808, 0x23},
          {0xc809, 0x01},
          {0xc80a, 0x45},
          {0xc80b, 0x01},
          {0xd800 + 0x296, 0x21},
          {0xdc00 + 0x296, 0x01}},
         {},
         {.set = 1, .code = 0x21, .color = 1},
         pixel(29, 27)},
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
        // Scrolled: the foreground by x 0x123, y 0x145 (0xd800-0xd803), its column 4, row 3 at
        // x 0x163, y 0x175: map byte 6 + 0x70 + 0x100 + 0x800, drawn at (64 - 3, 48 - 5); the
        // background by 0x234 (0xd804-0xd805), its column 2, row 2 at x 0x274: entry 3 + 16 +
        // 0x100, drawn at (64 - 20, 64).
        {"exedexes",
         "foreground tile, scrolled",
         0x00,
         {{0xd807, 0x20}, {0xd800, 0x23}, {0xd801, 0x01}, {0xd802, 0x45}, {0xd803, 0x01}},
         {{REGION_TYPE_GFX5, 0x976, 0x2b}},
         {.set = 2, .code = 0x2b, .color = 0},
         pixel(61, 43)},
        {"exedexes",
         "background tile, scrolled",
         0x00,
         {{0xd807, 0x10}, {0xd804, 0x34}, {0xd805, 0x02}},
         {{REGION_TYPE_GFX5, 0x4000 + 0x113, 0x2a}, {REGION_TYPE_GFX5, 0x4040 + 0x113, 0x01}},
         {.set = 1, .code = 0x2a, .color = 1},
         pixel(44, 64)},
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

        // Every bit of each colour field: the characters' six bits (Vulgus, 1942, 1943's five),
        // the sprites' four (Gun.Smoke, 1943, 1942, Higemaru) and Son Son's five.
        {"vulgus",
         "character in colour 0x2d",
         0x00,
         {{0xd000 + cell, 0x15}, {0xd400 + cell, 0x2d}},
         {},
         {.set = 0, .code = 0x15, .color = 0x2d},
         pixel(16, 32),
         true},
        {"1942",
         "character in colour 0x32",
         0x00,
         {{0xd000 + cell, 0x15}, {0xd400 + cell, 0x32}},
         {},
         {.set = 0, .code = 0x15, .color = 0x32},
         pixel(16, 32),
         true},
        {"1943",
         "character in colour 0x1e",
         0x00,
         {{0xc804, 0x80}, {0xd000 + cell, 0x15}, {0xd400 + cell, 0x1e}},
         {},
         {.set = 0, .code = 0x15, .color = 0x1e},
         pixel(16, 32),
         true},
        {"gunsmoke",
         "sprite in colour 0x0e",
         0x00,
         {{0xc804, 0x00},
          {0xd806, 0x20},
          {0xf000, 0x21},
          {0xf001, 0x0e},
          {0xf002, 64},
          {0xf003, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 0x0e},
         pixel(100, 64),
         true},
        {"1943",
         "sprite in colour 0x0d",
         0x00,
         {{0xc804, 0x00},
          {0xd806, 0x40},
          {0xf000, 0x21},
          {0xf001, 0x0d},
          {0xf002, 64},
          {0xf003, 100}},
         {},
         {.set = 3, .code = 0x21, .color = 0x0d},
         pixel(100, 64),
         true},
        {"1942",
         "sprite in colour 0x0e",
         0x00,
         {{0xcc00, 0x21}, {0xcc01, 0x0e}, {0xcc02, 64}, {0xcc03, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 0x0e},
         pixel(100, 64),
         true},
        {"higemaru",
         "sprite in colour 0x0e",
         0x00,
         {{0xd880, 0x21}, {0xd884, 0x0e}, {0xd888, 64}, {0xd88c, 100}},
         {},
         {.set = 1, .code = 0x21, .color = 0x0e},
         pixel(100, 64),
         true},
        {"sonson",
         "sprite in colour 0x1a",
         0x00,
         {{0x2020, 64}, {0x2021, 0xda}, {0x2022, 0x21}, {0x2023, 100}},
         {},
         {.set = 1, .code = 0x21, .color = 0x1a},
         pixel(100, 64),
         true},
    };
    for (const Landing& landing : landings) check(landing);
}

// The background palette bank (0xc805, data & 3) recolours every background tile at the next
// picture, as a fresh board that took the same writes draws it; bits above the bank's two are
// none of it. Vulgus' characters of colour 3 are clear (pen 3 looks up colour 47).
TEST(PromColourBoards, ThePaletteBankRecoloursTheWholeBackgroundAtOnce) {
    const auto vulgus = [](BoardRig& b) {
        write_noise<u8>(b, 0xd800, 0x800, 3);
        for (u32 i = 0; i < 0x400; ++i) b.write(0xd400 + i, 0x03);
    };
    const auto c1942 = [](BoardRig& b) { write_noise<u8>(b, 0xd800, 0x400, 3); };
    const AfterWrite cases[] = {
        {"bank 2", "vulgus", vulgus, byte_at(0xc805, 0x02)},
        {"bank 3, from 0xff", "vulgus", vulgus, byte_at(0xc805, 0xff)},
        {"bank 1, from 0xfd", "1942", c1942, byte_at(0xc805, 0xfd)},
    };
    expect_drawn_as_once(cases);
    // Bits 2-7 pick no bank of their own: 0xfe shows what 0x02 does.
    std::vector<u32> pictures[2];
    for (const u8 data : {0x02, 0xfe}) {
        BoardRig board("vulgus");
        vulgus(board);
        board.write(0xc805, data);
        pictures[data == 0xfe] = draw_picture();
    }
    EXPECT_TRUE(pictures[0] == pictures[1]);
}

// The palette-RAM boards keep the same flip rule; on the 512-pixel screens a sprite lands at
// (496 - x, 240 - y) and an 8x8 cell of a 64 x 32 layer at (504 - x, 248 - y). Column 12, row 4
// of such a layer lies at (96, 32).
TEST(PaletteRamBoards, EveryLayerLandsWhereItsFlipPutsIt) {
    const Landing landings[] = {
        // Ghosts'n Goblins: flipped while bit 0 of 0x3d00 is clear.
        {"gng",
         "character",
         0xff,
         {{0x3d00, 1}, {0x2000 + cell, 0x15}, {0x2400 + cell, 0x01}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(16, 32)},
        {"gng",
         "character, flipped",
         0xff,
         {{0x3d00, 0}, {0x2000 + cell, 0x15}, {0x2400 + cell, 0x01}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(239, 223)},
        {"gng",
         "sprite turned sideways",
         0xff,
         {{0x3d00, 1}, {0x1e00, 0x21}, {0x1e01, 0x14}, {0x1e02, 64}, {0x1e03, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(115, 64)},
        {"gng",
         "sprite turned sideways, flipped",
         0xff,
         {{0x3d00, 0}, {0x1e00, 0x21}, {0x1e01, 0x14}, {0x1e02, 64}, {0x1e03, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(140, 191)},
        // Column 4, row 4 of the column-major background: tile 132.
        {"gng",
         "background tile",
         0xff,
         {{0x3d00, 1}, {0x2800 + 132, 0x2a}, {0x2c00 + 132, 0x03}},
         {},
         {.set = 1, .code = 0x2a, .color = 3},
         pixel(64, 64)},

        // Speed Rumbler: bit 0 of 0x4009 flips; text entries are attribute, then code, by column.
        {"srumbler",
         "character",
         0xff,
         {{0x4009, 0}, {0x5000 + 2 * (12 * 32 + 4), 0x04}, {0x5001 + 2 * (12 * 32 + 4), 0x15}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(96, 32)},
        {"srumbler",
         "character, flipped",
         0xff,
         {{0x4009, 1}, {0x5000 + 2 * (12 * 32 + 4), 0x04}, {0x5001 + 2 * (12 * 32 + 4), 0x15}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(408 + 7, 216 + 7)},
        {"srumbler",
         "sprite",
         0xff,
         {{0x4009, 0}, {0x1e00, 0x21}, {0x1e01, 0x04}, {0x1e02, 64}, {0x1e03, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(100, 64)},
        {"srumbler",
         "sprite past x 255",
         0xff,
         {{0x4009, 0}, {0x1e00, 0x21}, {0x1e01, 0x05}, {0x1e02, 64}, {0x1e03, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(356, 64)},
        {"srumbler",
         "sprite, flipped",
         0xff,
         {{0x4009, 1}, {0x1e00, 0x21}, {0x1e01, 0x04}, {0x1e02, 64}, {0x1e03, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(396 + 15, 176 + 15)},

        // Legendary Wings: flipped while bit 0 of 0xf80e is clear.
        {"lwings",
         "character",
         0xff,
         {{0xf80e, 1}, {0xe000 + cell, 0x15}, {0xe400 + cell, 0x01}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(16, 32)},
        {"lwings",
         "character, flipped",
         0xff,
         {{0xf80e, 0}, {0xe000 + cell, 0x15}, {0xe400 + cell, 0x01}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(239, 223)},
        {"lwings",
         "sprite turned sideways",
         0xff,
         {{0xf80e, 1}, {0xde00, 0x21}, {0xde01, 0x0a}, {0xde02, 64}, {0xde03, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(115, 64)},
        {"lwings",
         "sprite turned sideways, flipped",
         0xff,
         {{0xf80e, 0}, {0xde00, 0x21}, {0xde01, 0x0a}, {0xde02, 64}, {0xde03, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(140, 191)},
        {"lwings",
         "background tile",
         0xff,
         {{0xf80e, 1}, {0xe800 + 132, 0x2a}, {0xec00 + 132, 0x03}},
         {},
         {.set = 1, .code = 0x2a, .color = 3},
         pixel(64, 64)},

        // Trojan's sprites are always turned upside down, Avengers' while bit 4 is clear.
        {"trojan",
         "sprite",
         0xff,
         {{0xf80e, 1}, {0xde00, 0x21}, {0xde01, 0x02}, {0xde02, 64}, {0xde03, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(100, 79)},
        {"trojan",
         "sprite, flipped",
         0xff,
         {{0xf80e, 0}, {0xde00, 0x21}, {0xde01, 0x02}, {0xde02, 64}, {0xde03, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(155, 176)},
        {"trojan",
         "character, flipped",
         0xff,
         {{0xf80e, 0}, {0xe000 + cell, 0x15}, {0xe400 + cell, 0x01}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(239, 223)},
        {"avengers",
         "sprite",
         0xff,
         {{0xf80e, 1}, {0xde00, 0x21}, {0xde01, 0x12}, {0xde02, 64}, {0xde03, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(100, 64)},
        {"avengers",
         "sprite, flipped",
         0xff,
         {{0xf80e, 0}, {0xde00, 0x21}, {0xde01, 0x12}, {0xde02, 64}, {0xde03, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(155, 191)},

        // Side Arms: its own flip flag, bit 7 of 0xc804; 0xc80c bit 0 shows the sprites.
        {"sidearms",
         "character",
         0xff,
         {{0xd000 + 4 * 64 + 12, 0x15}, {0xd800 + 4 * 64 + 12, 0x01}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(96, 32)},
        {"sidearms",
         "character, flipped",
         0xff,
         {{0xc804, 0x80}, {0xd000 + 4 * 64 + 12, 0x15}, {0xd800 + 4 * 64 + 12, 0x01}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(415, 223)},
        {"sidearms",
         "sprite",
         0xff,
         {{0xc80c, 0x01}, {0xf000, 0x21}, {0xf001, 0x01}, {0xf002, 64}, {0xf003, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(100, 64)},
        {"sidearms",
         "sprite, flipped",
         0xff,
         {{0xc804, 0x80},
          {0xc80c, 0x01},
          {0xf000, 0x21},
          {0xf001, 0x01},
          {0xf002, 64},
          {0xf003, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(411, 191)},

        // Black Tiger: port 4 bit 6 flips, bit 7 hides the text; port 12 bits 1 and 2 hide the
        // background and the sprites.
        {"blktiger",
         "character",
         0xff,
         {{0x04, 0x00, 1, true}, {0xd000 + cell, 0x15}, {0xd400 + cell, 0x01}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(16, 32)},
        {"blktiger",
         "character, flipped",
         0xff,
         {{0x04, 0x40, 1, true}, {0xd000 + cell, 0x15}, {0xd400 + cell, 0x01}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(239, 223)},
        {"blktiger",
         "sprite turned sideways",
         0xff,
         {{0x0c, 0x00, 1, true}, {0xfe00, 0x21}, {0xfe01, 0x09}, {0xfe02, 64}, {0xfe03, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(115, 64)},
        {"blktiger",
         "sprite turned sideways, flipped",
         0xff,
         {{0x04, 0x40, 1, true},
          {0x0c, 0x00, 1, true},
          {0xfe00, 0x21},
          {0xfe01, 0x09},
          {0xfe02, 64},
          {0xfe03, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(140, 191)},
    };
    for (const Landing& landing : landings) check(landing);
}

// Before the program writes a register, it holds 0: Black Tiger's then shows the text, the
// background and the sprites, since each is hidden by a bit set; the boards whose screen flips
// while a bit is clear start flipped.
TEST(CapcomBoards, ARegisterShowsWhatItsBitsAt0SayFromTheStart) {
    const Landing landings[] = {
        {"gng",
         "character",
         0xff,
         {{0x2000 + cell, 0x15}, {0x2400 + cell, 0x01}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(239, 223)},
        {"lwings",
         "character",
         0xff,
         {{0xe000 + cell, 0x15}, {0xe400 + cell, 0x01}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(239, 223)},
        {"trojan",
         "sprite",
         0xff,
         {{0xde00, 0x21}, {0xde01, 0x02}, {0xde02, 64}, {0xde03, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(155, 176)},
        {"commando",
         "character",
         0xff,
         {{0xd000 + cell, 0x15}, {0xd400 + cell, 0x01}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(239, 223)},
        {"blktiger",
         "character",
         0xff,
         {{0xd000 + cell, 0x15}, {0xd400 + cell, 0x01}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(16, 32)},
        {"blktiger",
         "sprite",
         0xff,
         {{0xfe00, 0x21}, {0xfe01, 0x01}, {0xfe02, 64}, {0xfe03, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(100, 64)},
        // Tile 0x21 of the tall layout's page 0: column 1, row 2.
        {"blktiger",
         "background tile",
         0xff,
         {{0xc000 + 2 * 0x21, 0x2a}, {0xc001 + 2 * 0x21, 0x08}},
         {},
         {.set = 1, .code = 0x2a, .color = 1},
         pixel(16, 32)},
    };
    for (const Landing& landing : landings) check(landing);
}

// Mitchell's and Capcom Baseball's boards: objects at (496 - x, 240 - y) on a flipped screen,
// cells of their 64-column layers at (504 - x, 248 - y), each turned.
TEST(MitchellBoards, EveryLayerLandsWhereItsFlipPutsIt) {
    constexpr u32 cell = 4 * 64 + 12;  // at (96, 32)
    const Landing landings[] = {
        // Pang: port 0x00 bit 2 flips; port 0x07 turns the window at 0xd000 to the object RAM.
        {"pang",
         "tile",
         0xff,
         {{0xd000 + 2 * cell, 0x15}, {0xc800 + cell, 0x01}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(96, 32)},
        {"pang",
         "tile, flipped",
         0xff,
         {{0x00, 0x04, 1, true}, {0xd000 + 2 * cell, 0x15}, {0xc800 + cell, 0x01}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(415, 223)},
        {"pang",
         "object",
         0xff,
         {{0x07, 1, 1, true}, {0xd000, 0x21}, {0xd001, 0x01}, {0xd002, 64}, {0xd003, 100}},
         {},
         {.set = 1, .code = 0x21, .color = 1},
         pixel(100, 64)},
        {"pang",
         "object, flipped",
         0xff,
         {{0x00, 0x04, 1, true},
          {0x07, 1, 1, true},
          {0xd000, 0x21},
          {0xd001, 0x01},
          {0xd002, 64},
          {0xd003, 100}},
         {},
         {.set = 1, .code = 0x21, .color = 1},
         pixel(411, 191)},
        // Capcom Baseball: port 0x13 bit 1 flips; port 0x00 bits 6-7 pick the window's RAM, 2
        // the text, 0 the scroll layer's.
        {"cbasebal",
         "text",
         0xff,
         {{0x00, 0x80, 1, true}, {0xc000 + cell, 0x15}, {0xc800 + cell, 0x01}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(96, 32)},
        {"cbasebal",
         "text, flipped",
         0xff,
         {{0x13, 0x02, 1, true},
          {0x00, 0x80, 1, true},
          {0xc000 + cell, 0x15},
          {0xc800 + cell, 0x01}},
         {},
         {.set = 0, .code = 0x15, .color = 1},
         pixel(415, 223)},
        // Column 4, row 4 of the scroll layer: cell 260, bytes 520 and 521.
        {"cbasebal",
         "scroll tile",
         0xff,
         {{0x00, 0x00, 1, true}, {0xc000 + 520, 0x2a}, {0xc000 + 521, 0x10}},
         {},
         {.set = 1, .code = 0x2a, .color = 1},
         pixel(64, 64)},
        {"cbasebal",
         "sprite",
         0xff,
         {{0xfe00, 0x21}, {0xfe01, 0x01}, {0xfe02, 64}, {0xfe03, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(100, 64)},
        {"cbasebal",
         "sprite, flipped",
         0xff,
         {{0x13, 0x02, 1, true}, {0xfe00, 0x21}, {0xfe01, 0x01}, {0xfe02, 64}, {0xfe03, 100}},
         {},
         {.set = 2, .code = 0x21, .color = 1},
         pixel(411, 191)},
    };
    for (const Landing& landing : landings) check(landing);
}

}  // namespace
}  // namespace vesk

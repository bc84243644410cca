// Konami's 8-bit boards of 1982-1986 and Kaneko's Fast Freddie: what each character layer shows
// before the program writes a byte; each layer's character and a sprite where the board's
// description places it, the screen flipped and not, and a sprite across the side edges; and which
// lies on top, in the passes each board draws. A flipped screen turns the picture round and each
// element with it, so that the element's own first pixel ends at its far corner.
#include <gtest/gtest.h>

#include <string>

#include "support/board_rig.h"
#include "support/place_probe.h"

namespace vesk {
namespace {

// With nothing written, every cell holds code 0 in the colour that an attribute of 0 gives, and
// the corners of the cells that the visible area shows span this rectangle. Super Basketball
// and Shao-Lin's Road scroll their right columns by the complement of a scroll byte of 0, one
// line up; Finalizer's background stands 16 pixels right.
TEST(Konami8BoardPlaces, EveryCellShowsCodeZeroFromTheStart) {
    struct Start {
        const char* game;
        u32 color;
        Rectangle corners;
    };
    const Start starts[] = {
        {"timeplt", 0, {0, 248, 16, 232}},  {"pooyan", 0, {0, 248, 16, 232}},
        {"rocnrope", 0, {0, 248, 16, 232}}, {"trackfld", 0, {0, 248, 16, 232}},
        {"hyperspt", 0, {0, 248, 16, 232}}, {"roadf", 0, {0, 248, 16, 232}},
        {"sbasketb", 0, {0, 248, 16, 239}}, {"mikie", 0, {0, 248, 16, 232}},
        {"yiear", 0, {0, 248, 16, 232}},    {"circusc", 0, {0, 248, 16, 232}},
        {"tp84", 0, {0, 248, 16, 232}},     {"gberet", 0, {8, 240, 16, 232}},
        {"mrgoemon", 0, {8, 240, 16, 232}}, {"jailbrek", 0, {8, 240, 16, 232}},
        {"finalizr", 0, {8, 272, 16, 232}}, {"ironhors", 0, {8, 240, 16, 232}},
        {"pingpong", 0, {0, 248, 16, 232}}, {"shaolins", 0, {0, 248, 16, 239}},
        {"gyruss", 0, {0, 248, 16, 232}},   {"pandoras", 0, {0, 248, 16, 232}},
        {"fastfred", 0, {0, 248, 16, 232}}, {"jumpcoas", 0, {0, 248, 16, 232}},
    };
    for (const Start& start : starts) {
        BoardRig board(start.game, graphics_of(0));
        EXPECT_EQ(corner_of({.set = 0, .code = 0, .color = start.color}), start.corners)
            << start.game;
    }
}

// A second sprite, code 2, made opaque in pen 2, so that the two tell apart.
void second_sprite(int set = 1) { fill_element(set, 2, 2); }

// Time Pilot and Gyruss draw their sprites from the copies of their list taken line by line, so
// a frame runs before the picture is looked at.
std::function<void(BoardRig&)> then_a_frame(std::function<void(BoardRig&)> write) {
    return [write](BoardRig& b) {
        write(b);
        b.run_frames(1);
    };
}

// In each case a character of code 1 at cell (10, 10), at (80, 80), and a 16 x 16 sprite of code 1
// at (80, 80), both opaque in pen 1; looked at (84, 84). Pen 1 of colour 0 looks up palette
// entry 1 for a sprite and 0x11 for a character; a sprite of code 2 shows 2. The character's
// attribute chooses its pass; of two sprites, the one the board draws last lies on top.
TEST(Konami8BoardPlaces, EachPassStacksItsTilesAndSpritesInTheBoardsOrder) {
    // Time Pilot: attribute bit 4 draws the tile again over the sprites; the list from its last
    // entry to its first, so entry 0 on top.
    const auto timeplt = [](u8 attr, u8 code0, u8 code1) {
        return then_a_frame([=](BoardRig& b) {
            b.write(0xa400 + 10 * 32 + 10, 1);
            b.write(0xa000 + 10 * 32 + 10, attr);
            b.write_bytes(0xb010, {80, code0, 80, code1});
            b.write_bytes(0xb410, {0x40, 161, 0x40, 161});
            second_sprite();
        });
    };
    const Stack timeplt_stacks[] = {
        {"tile of class 0 under the sprite", timeplt(0x00, 1, 0), 1},
        {"tile of class 1 over it", timeplt(0x10, 1, 0), 0x11},
        {"entry 0 over entry 1", timeplt(0x00, 1, 2), 1},
        {"entry 0 over entry 1, swapped", timeplt(0x00, 2, 1), 2},
    };
    expect_stacks("timeplt", timeplt_stacks, 84, 84, {{0, 1}, {1, 1}});

    // Green Beret: tiles of priority 0 (attribute bit 7 clear) cover the sprites with their pens
    // that do not look up colour 0x10; the list in RAM order, the later entry on top.
    const auto gberet = [](u8 attr, u8 code, u8 code0, u8 code1) {
        return [=](BoardRig& b) {
            b.write(0xc800 + 10 * 64 + 10, code);
            b.write(0xc000 + 10 * 64 + 10, attr);
            b.write_bytes(0xd100, {code0, 0, 80, 80, code1, 0, 80, 80});
            second_sprite();
        };
    };
    const Stack gberet_stacks[] = {
        {"tile of priority 0 over the sprite", gberet(0x00, 1, 1, 0), 0x11},
        {"tile of priority 1 under it", gberet(0x80, 1, 1, 0), 1},
        {"priority 0, its pens of colour 0x10 see through", gberet(0x00, 0, 1, 0), 1},
        {"entry 1 over entry 0", gberet(0x80, 1, 1, 2), 2},
        {"entry 1 over entry 0, swapped", gberet(0x80, 1, 2, 1), 1},
    };
    expect_stacks("gberet", gberet_stacks, 84, 84, {{0, 1}, {1, 1}});

    // Circus Charlie: tiles with attribute bit 4 clear over the sprites; the list at 3800 while
    // 0005 bit 0 is 0, in RAM order.
    const auto circusc = [](u8 attr, u8 code0, u8 code1) {
        return [=](BoardRig& b) {
            b.write(0x3400 + 10 * 32 + 10, 1);
            b.write(0x3000 + 10 * 32 + 10, attr);
            b.write_bytes(0x3800, {code0, 0, 80, 80, code1, 0, 80, 80});
            second_sprite();
        };
    };
    const Stack circusc_stacks[] = {
        {"tile of priority 0 over the sprite", circusc(0x00, 1, 0), 0x11},
        {"tile of priority 1 under it", circusc(0x10, 1, 0), 1},
        {"entry 1 over entry 0", circusc(0x10, 1, 2), 2},
        {"entry 1 over entry 0, swapped", circusc(0x10, 2, 1), 1},
    };
    expect_stacks("circusc", circusc_stacks, 84, 84, {{0, 1}, {1, 1}});

    // Pandora's Palace: tiles with attribute bit 5 clear over the sprites; 64 sprites in RAM
    // order from 0x800 of the shared RAM (y byte 160 puts the top at 80).
    const auto pandoras = [](u8 attr, u8 code0, u8 code1) {
        return [=](BoardRig& b) {
            b.write(0x1400 + 10 * 32 + 10, 1);
            b.write(0x1000 + 10 * 32 + 10, attr);
            b.write_bytes(0x0800, {160, 80, code0, 0xc0, 160, 80, code1, 0xc0});
            second_sprite();
        };
    };
    const Stack pandoras_stacks[] = {
        {"tile of priority 0 over the sprite", pandoras(0x00, 1, 0), 0x11},
        {"tile of priority 1 under it", pandoras(0x20, 1, 0), 1},
        {"entry 1 over entry 0", pandoras(0x20, 1, 2), 2},
        {"entry 1 over entry 0, swapped", pandoras(0x20, 2, 1), 1},
    };
    expect_stacks("pandoras", pandoras_stacks, 84, 84, {{0, 1}, {1, 1}});

    // Gyruss: a character with attribute bit 4 is drawn again over the sprites, opaque, its pens
    // of 0 included; the list from the last entry to the first. Byte 1 = 2 is set 1's code 1.
    const auto gyruss = [](u8 attr, u8 code, u8 code0, u8 code1) {
        return then_a_frame([=](BoardRig& b) {
            b.write(0x8400 + 10 * 32 + 10, code);
            b.write(0x8000 + 10 * 32 + 10, attr);
            const u8 entries[] = {80, code0, 0x40, 161, 80, code1, 0x40, 161};
            for (u32 i = 0; i < 8; ++i) b.write(0x4040 + i, entries[i], 1);
            second_sprite();
        });
    };
    const Stack gyruss_stacks[] = {
        {"character under the sprite", gyruss(0x00, 1, 2, 0), 1},
        {"character of bit 4 over it", gyruss(0x10, 1, 2, 0), 0x11},
        {"character of bit 4, pen 0, over it", gyruss(0x10, 0, 2, 0), 0x10},
        {"entry 0 over entry 1", gyruss(0x00, 1, 2, 4), 1},
        {"entry 0 over entry 1, swapped", gyruss(0x00, 1, 4, 2), 2},
    };
    expect_stacks("gyruss", gyruss_stacks, 84, 84, {{0, 1}, {1, 1}});
}

// In each board, a character of code 1 and colour 3 at cell (5, 10), at (40, 80), and a sprite of
// code 1 and colour 5 at x 0x50 and a y byte of 0x60, where each description puts them. A board
// that turns its characters with the screen but gives its sprites no flipped place (Time Pilot,
// Pooyan, Roc'n Rope, Gyruss, Pandora's Palace) leaves its sprites where they were.
const u32 cell = 10 * 32 + 5;
const u32 wide_cell = 10 * 64 + 5;
constexpr Rectangle character_at = pixel(40, 80);
constexpr Rectangle character_turned = pixel(215, 175);
constexpr ElementUse character{.set = 0, .code = 1, .color = 3};
constexpr ElementUse sprite{.set = 1, .code = 1, .color = 5};

std::function<void(BoardRig&, bool)> flip_at(u32 address, u8 on, u8 off = 0) {
    return [=](BoardRig& b, bool flipped) { b.write(address, flipped ? on : off); };
}

const PlacedBoard boards[] = {
    // Time Pilot's top is 241 - y; the flip is on while c302 bit 0 is clear.
    {"timeplt",
     then_a_frame(writes({writes_at(0xa400 + cell, {1}), writes_at(0xa000 + cell, {3}),
                          writes_at(0xb010, {0x50, 1}), writes_at(0xb410, {0x45, 0x60})})),
     flip_at(0xc302, 0, 1),
     {{"character", character, character_at, character_turned},
      {"sprite", sprite, pixel(0x50, 145), pixel(0x50, 145)}}},
    // Pooyan and Roc'n Rope: x = 240 - byte, bit 7 clear flips y.
    {"pooyan",
     writes({writes_at(0x8400 + cell, {1}), writes_at(0x8000 + cell, {3}),
             writes_at(0x9010, {0xa0, 1}), writes_at(0x9410, {0x85, 0x60})}),
     flip_at(0xa187, 1),
     {{"character", character, character_at, character_turned},
      {"sprite", sprite, pixel(0x50, 0x60), pixel(0x50, 0x60)}}},
    {"rocnrope",
     writes({writes_at(0x4c00 + cell, {1}), writes_at(0x4800 + cell, {3}),
             writes_at(0x4400, {0xa0, 1}), writes_at(0x4000, {0x85, 0x60})}),
     flip_at(0x8080, 0, 1),
     {{"character", character, character_at, character_turned},
      {"sprite", sprite, pixel(0x50, 0x60), pixel(0x50, 0x60)}}},
    // Track & Field: the sprite drawn at x - 1, its top 241 - y; flipped, at y + 1 turned in y
    // alone. The flipped row 21 scrolls by 256 in the 512-pixel bitmap.
    {"trackfld",
     writes({writes_at(0x3000 + wide_cell, {1}), writes_at(0x3800 + wide_cell, {3}),
             writes_at(0x1c00, {0x50, 1}), writes_at(0x1800, {0x45, 0x60})}),
     flip_at(0x1080, 1),
     {{"character", character, character_at, character_turned},
      {"sprite", sprite, pixel(0x4f, 145), pixel(0x4f, 0x61 + 15)}}},
    {"hyperspt",
     writes({writes_at(0x2000 + wide_cell, {1}), writes_at(0x2800 + wide_cell, {3}),
             writes_at(0x1000, {0x45, 0x60, 1, 0x50})}),
     flip_at(0x1480, 1),
     {{"character", character, character_at, character_turned},
      {"sprite", sprite, pixel(0x50, 145), pixel(0x50, 0x61 + 15)}}},
    // Super Basketball: column 5 is one of the still ones, and flipped column 26.
    {"sbasketb",
     writes({writes_at(0x3400 + cell, {1}), writes_at(0x3000 + cell, {3}),
             writes_at(0x3800, {1, 0x05, 0x50, 0x60})}),
     flip_at(0x3c80, 1),
     {{"character", character, character_at, character_turned},
      {"sprite", sprite, pixel(0x50, 0x60), pixel(255 - 0x50, 255 - 0x60)}}},
    // Mikie: top 244 - y; flipped, y - 2 turned in y, its x and x flip kept.
    {"mikie",
     writes({writes_at(0x3c00 + cell, {1}), writes_at(0x3800 + cell, {3}),
             writes_at(0x2800, {0x15, 0x60, 1, 0x50})}),
     flip_at(0x2006, 1),
     {{"character", character, character_at, character_turned},
      {"sprite", sprite, pixel(0x50, 148), pixel(0x50, 0x5e + 15)}}},
    // Yie Ar Kung-Fu: two bytes a character; entry 0 one line lower than 240 - y, and flipped at
    // y + 1 turned in y alone.
    {"yiear",
     writes({writes_at(0x5800 + 2 * cell, {0x00, 1}), writes_at(0x5000, {0x40, 0x60}),
             writes_at(0x5400, {0x50, 1})}),
     flip_at(0x4000, 1),
     {{"character", {.set = 0, .code = 1, .color = 0}, character_at, character_turned},
      {"sprite", {.set = 1, .code = 1, .color = 0}, pixel(0x50, 145), pixel(0x50, 0x61 + 15)}}},
    // Circus Charlie and Pandora's Palace: the cells under the sprite, upright and turned, of the
    // priority that the sprites cover.
    {"circusc",
     writes({writes_at(0x3400 + cell, {1}), writes_at(0x3000 + cell, {3}),
             writes_at(0x3000 + 12 * 32 + 10, {0x10}), writes_at(0x3000 + 19 * 32 + 21, {0x10}),
             writes_at(0x3800, {1, 0x05, 0x50, 0x60})}),
     flip_at(0x0000, 1),
     {{"character", character, character_at, character_turned},
      {"sprite", sprite, pixel(0x50, 0x60), pixel(255 - 0x50, 255 - 0x60)}}},
    // Mega Zone: x = byte 3 + 32 and y = -byte 1 - 17; flipped, byte 3 - 11 and y + 2, neither
    // turned.
    {"megazone",
     writes_at(0x3000, {0x45, 0x8f, 1, 0x50}),
     flip_at(0x0005, 1),
     {{"sprite", sprite, pixel(0x70, 0x60), pixel(0x45, 0x62)}}},
    // Green Beret: a sprite of attribute bit 7 at x 250 - 256 = -6, mirrored so that its first
    // pixel shows at 9.
    {"gberet",
     writes({writes_at(0xd100, {1, 0x05, 0x50, 0x60}), writes_at(0xd104, {2, 0x96, 250, 0x40})}),
     flip_at(0xe044, 0x08),
     {{"sprite", sprite, pixel(0x50, 0x60), pixel(255 - 0x50, 255 - 0x60)},
      {"sprite at -6", {.set = 1, .code = 2, .color = 6}, pixel(9, 0x40), pixel(246, 191)}}},
    {"gberet",
     writes({writes_at(0xc800 + wide_cell, {1}), writes_at(0xc000 + wide_cell, {3})}),
     {},
     {{"character", character, character_at, {}}}},
    {"jailbrek",
     writes({writes_at(0x0800 + wide_cell, {1}), writes_at(0x0000 + wide_cell, {3}),
             writes_at(0x1000, {1, 0x05, 0x50, 0x60})}),
     flip_at(0x2044, 0x08),
     {{"character", character, character_at, character_turned},
      {"sprite", sprite, pixel(0x50, 0x60), pixel(255 - 0x50, 255 - 0x60)}}},
    // Shao-Lin's Road: column 5 one line up; a sprite of 32 bytes, in use by byte 0, its top
    // 248 - byte 4 and its left 240 - byte 6.
    {"shaolins",
     writes({writes_at(0x3c00 + cell, {1}), writes_at(0x3800 + cell, {3}),
             writes_at(0x3100, {1, 0, 0, 0, 0x98, 0, 0xa0, 0, 1, 0x45})}),
     {},
     {{"character", character, pixel(40, 79), {}}, {"sprite", sprite, pixel(0x50, 0x60), {}}}},
    {"pingpong",
     writes({writes_at(0x8400 + cell, {1}), writes_at(0x8000 + cell, {3}),
             writes_at(0x9003, {0x05, 0x91, 1, 0x50})}),
     {},
     {{"character", character, character_at, {}}, {"sprite", sprite, pixel(0x50, 0x60), {}}}},
    {"gyruss",
     then_a_frame(writes({writes_at(0x8400 + cell, {1}), writes_at(0x8000 + cell, {3}),
                          [](BoardRig& b) {
                              const u8 entry[] = {0x50, 2, 0x45, 0x60};
                              for (u32 i = 0; i < 4; ++i) b.write(0x4040 + i, entry[i], 1);
                          }})),
     flip_at(0xc185, 1),
     {{"character", character, character_at, character_turned},
      {"sprite", sprite, pixel(0x50, 145), pixel(0x50, 145)}}},
    // Pandora's Palace: top 240 - y; bits 6 and 7 clear flip the sprite.
    {"pandoras",
     writes({writes_at(0x1400 + cell, {1}), writes_at(0x1000 + cell, {3}),
             writes_at(0x1000 + 18 * 32 + 10, {0x20}), writes_at(0x1000 + 13 * 32 + 21, {0x20}),
             writes_at(0x0800, {0x60, 0x50, 1, 0xc5})}),
     flip_at(0x1805, 1),
     {{"character", character, character_at, character_turned},
      {"sprite", sprite, pixel(0x50, 144), pixel(0x50, 144)}}},
    // Fast Freddie: the column's colour from the attribute RAM; a sprite's top 240 - byte 0, bit 7
    // clear flipping it in y.
    {"fastfred",
     writes({writes_at(0xd000 + cell, {1}), writes_at(0xd800 + 11, {3}),
             writes_at(0xd840, {0x90, 0x81, 5, 0x50})}),
     [](BoardRig& b, bool flipped) {
         b.write(0xf006, flipped);
         b.write(0xf007, flipped);
     },
     {{"character", character, character_at, character_turned},
      {"sprite", sprite, pixel(0x50, 0x60), pixel(255 - 0x50, 255 - 0x60)}}},
};

TEST(Konami8BoardPlaces, EachLayerAndSpriteLandsWhereItsFlipPutsIt) {
    for (const PlacedBoard& board : boards) expect_places(board);
}

// The sprite rules of each board that the first table leaves out, upright.
const PlacedBoard sprite_rules[] = {
    // Track & Field draws each sprite at x - 1 and x - 257: mirrored (bit 6 clear), one at x 0
    // shows its first pixel at 14, one at 250 at 8 from its copy at -7. Hyper Sports draws at x
    // and x - 256: one at 250 at 9.
    {"trackfld",
     writes({writes_at(0x1c00, {0, 1, 250, 2}), writes_at(0x1800, {0x05, 0x60, 0x06, 0x20})}),
     {},
     {{"mirrored at 0", sprite, pixel(14, 145), {}},
      {"mirrored at 250", {.set = 1, .code = 2, .color = 6}, pixel(8, 241 - 0x20), {}}}},
    {"hyperspt", writes_at(0x1000, {0x06, 0x20, 2, 250}), {},
     {{"mirrored at 250", {.set = 1, .code = 2, .color = 6}, pixel(9, 241 - 0x20), {}}}},
    // Super Basketball's second list at 3900 with 3c85's bit 0, where an entry at (0, 0) is
    // left out.
    {"sbasketb",
     writes({writes_at(0x3c85, {1}), writes_at(0x3800, {2, 0x06, 0x30, 0x30}),
             writes_at(0x3900, {1, 0x05, 0x50, 0x60, 3, 0x07, 0, 0})}),
     {},
     {{"the second list's", sprite, pixel(0x50, 0x60), {}},
      {"the first list's", {.set = 1, .code = 2, .color = 6}, nowhere, {}},
      {"at (0, 0)", {.set = 1, .code = 3, .color = 7}, nowhere, {}}}},
    // Shao-Lin's Road leaves out an entry whose byte 0 or byte 6 is 0.
    {"shaolins",
     writes({writes_at(0x3100, {0, 0, 0, 0, 0x98, 0, 0xa0, 0, 1, 0x45}),
             writes_at(0x3120, {1, 0, 0, 0, 0x98, 0, 0, 0, 2, 0x46})}),
     {},
     {{"byte 0 of 0", sprite, nowhere, {}},
      {"byte 6 of 0", {.set = 1, .code = 2, .color = 6}, nowhere, {}}}},
    // Time Pilot '84: the sub CPU's list, its top 240 - y and its colour (attribute & 15) + 16 x
    // (colour group & 7), under the side panels at x 0-15.
    {"tp84",
     then_a_frame(writes({writes_at(0x2800, {0x02}), [](BoardRig& b) {
                              const u8 list[] = {0x50, 1, 0x45, 0x60, 4, 2, 0x46, 0x60};
                              for (u32 i = 0; i < 8; ++i) b.write(0x67a0 + i, list[i], 1);
                          }})),
     {},
     {{"sprite", {.set = 1, .code = 1, .color = 5 + 32}, pixel(0x50, 240 - 0x60), {}},
      {"under the panel", {.set = 1, .code = 2, .color = 6 + 32}, nowhere, {}}}},
    // Finalizer: x = byte 3 + 16; a 32 x 32 block of codes g to g + 3 mirrored, g at x + 16; a
    // 16 x 8 pair mirrored, its even code at x + 8.
    {"finalizr",
     writes_at(0x3000, {1, 0x50, 0x60, 0x50, 0x00, 4, 0x60, 0x40, 0x80, 0x30, 2, 0x70, 0x80,
                        0x30, 0x24}),
     {},
     {{"16 x 16", sprite, pixel(0x60, 0x60), {}},
      {"32 x 32, g", {.set = 1, .code = 4, .color = 6}, pixel(0xa0 + 15, 0x40), {}},
      {"32 x 32, g + 1", {.set = 1, .code = 5, .color = 6}, pixel(0x90 + 15, 0x40), {}},
      {"32 x 32, g + 2", {.set = 1, .code = 6, .color = 6}, pixel(0xa0 + 15, 0x50), {}},
      {"16 x 8, c", {.set = 2, .code = 8, .color = 7}, pixel(0x48 + 7, 0x80), {}},
      {"16 x 8, c + 1", {.set = 2, .code = 9, .color = 7}, pixel(0x40 + 7, 0x80), {}}}},
    // Iron Horse: the list at 3000 until 0003's bit 3; an 8 x 16 pair flipped in y, its code with
    // bit 1 clear at y + 8; a 16 x 16 of code c >> 2.
    {"ironhors",
     writes_at(0x3000, {3, 0x50, 0x60, 0x50, 0x48, 5, 0x60, 0x40, 0x90, 0x00}),
     {},
     {{"8 x 16, c", {.set = 2, .code = 12, .color = 5}, pixel(0x50, 0x68 + 7), {}},
      {"8 x 16, c + 2", {.set = 2, .code = 14, .color = 5}, pixel(0x50, 0x60 + 7), {}},
      {"16 x 16", {.set = 1, .code = 5, .color = 6}, pixel(0x90, 0x40), {}}}},
    // Jail Break's 32 values scroll columns of its 512-pixel bitmap, 16 pixels wide, while 2042
    // bit 2 is set: column 2's value of 8 lifts the character at (40, 80) by 8.
    {"jailbrek",
     writes({writes_at(0x0800 + wide_cell, {1}), writes_at(0x0000 + wide_cell, {3}),
             writes_at(0x2002, {8}), writes_at(0x2042, {4})}),
     {},
     {{"character", character, pixel(40, 72), {}}}},
    // Mega Zone: the background 32 pixels right and, turned, in place; the panel's column 2 at
    // x 16 and, turned, at 8 x (35 - 2). (Their colour code, (attribute & 15) | 0x10, is taken
    // modulo the 16 codes of the set: attribute 3 shows as code 3.)
    {"megazone",
     writes({writes_at(0x2000 + cell, {1}), writes_at(0x2800 + cell, {3}),
             writes_at(0x2400 + 10 * 32 + 2, {2}), writes_at(0x2c00 + 10 * 32 + 2, {3})}),
     flip_at(0x0005, 1),
     {{"background", character, pixel(72, 80), character_turned},
      {"panel", {.set = 0, .code = 2, .color = 3}, pixel(16, 80), pixel(264 + 7, 175)}}},
    // The Green Beret bootleg: 0xf900 scrolls rows 6-28 by the byte + 56, so that cell (12, 10)
    // shows at x 40; its sprites' y byte second, their top 240 - y.
    {"gberetb",
     writes({writes_at(0xc800 + 10 * 64 + 12, {1}), writes_at(0xc000 + 10 * 64 + 12, {3}),
             writes_at(0xf900, {0}), writes_at(0xe900, {1, 0x60, 0x50, 0x05})}),
     {},
     {{"character", character, pixel(40, 80), {}},
      {"sprite", sprite, pixel(0x50, 240 - 0x60), {}}}},
    // Gyruss: byte 1's bit 0 takes the right halves of set 2, code byte 1 >> 1 with attribute
    // bit 5 as its bit 7.
    {"gyruss",
     then_a_frame([](BoardRig& b) {
         const u8 entry[] = {0x58, 3, 0x65, 0x60};
         for (u32 i = 0; i < 4; ++i) b.write(0x4040 + i, entry[i], 1);
     }),
     {},
     {{"right half", {.set = 2, .code = 0x81, .color = 5}, pixel(0x58, 145), {}}}},
    // Fast Freddie clips its sprites to x 16-255.
    {"fastfred", writes_at(0xd840, {0x90, 0x81, 5, 8}), {},
     {{"at x 8", sprite, nowhere, {}}}},
};

TEST(Konami8BoardPlaces, EachBoardsSpriteRulesPlaceItsSprites) {
    for (const PlacedBoard& board : sprite_rules) expect_places(board);
}

// Tutankham's picture, and Juno First's: byte n holds the pixels x = 2n & 0xff (its low nibble) and
// x + 1 of row n >> 7, each nibble a pen of the palette RAM. An x flip turns x to x ^ 0xff and
// holds columns 0-7 still in place of 24-31; a y flip turns the row and the scroll's sense.
TEST(Konami8BoardPlaces, TutankhamsPictureBytesLandWhereTheirFlipsAndScrollPutThem) {
    struct Pixel {
        const char* what;
        std::function<void(BoardRig&)> write;
        int x, y;
        u32 pen;
    };
    // Byte 0x4010 at (0x20, 128), byte 0x4070 at (0xe0, 128), in the still columns.
    const auto picture = [](std::vector<std::pair<u32, u8>> registers) {
        return [registers](BoardRig& b) {
            b.write(0x4010, 0x21);
            b.write(0x4070, 0x43);
            for (const auto& [address, data] : registers) b.write(address, data);
        };
    };
    const Pixel pixels[] = {
        {"the left pixel", picture({}), 0x20, 128, 1},
        {"the right pixel", picture({}), 0x21, 128, 2},
        {"flipped in x", picture({{0x8206, 1}}), 0xdf, 128, 1},
        {"flipped in x, the right", picture({{0x8206, 1}}), 0xde, 128, 2},
        {"flipped in y", picture({{0x8207, 1}}), 0x20, 127, 1},
        {"scrolled up by 5", picture({{0x8100, 5}}), 0x20, 123, 1},
        {"a still column", picture({{0x8100, 5}}), 0xe0, 128, 3},
        {"flipped in y, scrolled down", picture({{0x8207, 1}, {0x8100, 5}}), 0x20, 132, 1},
        {"flipped in x, column 27 scrolled", picture({{0x8206, 1}, {0x8100, 5}}), 0xdf, 123, 1},
        {"flipped in x, column 3 still", picture({{0x8206, 1}, {0x8100, 5}}), 0x1f, 128, 3},
    };
    for (const Pixel& p : pixels) {
        BoardRig board("tutankhm");
        p.write(board);
        board.draw();
        EXPECT_EQ(board.color_at(p.x, p.y), p.pen) << p.what;
    }

    // Juno First's blitter plots each byte it writes: a block of 0x0f copied to 0x4000, row 128,
    // as 0xf0, its left pixels 0 and its right 15.
    BoardRig juno("junofrst", graphics_of(0x0f));
    for (const auto& [reg, data] : {std::pair{0u, 0x80}, {1u, 0x00}, {2u, 0x00}, {3u, 0x01}})
        juno.write(0x8070 + reg, u8(data));
    juno.draw();
    EXPECT_EQ(juno.color_at(0, 128), 0u);
    EXPECT_EQ(juno.color_at(1, 128), 15u);
    EXPECT_EQ(juno.color_at(15, 128 + 15), 15u);
}

// Each board's character bits: at cell (5, 10) code 1 with an attribute of its code bits and its
// x flip, at cell (5, 12) code 2 with its y flip (where the board has them), each in colour 3, on a
// map `columns` wide. Jail Break's characters do not flip, Road Fighter's bit 5 is a code bit alone
// and Shao-Lin's Road has no x flip; Pooyan's code bit 8 falls outside its 256 characters.
PlacedBoard facing(const char* game, u32 videoram, u32 colorram, u32 columns, u8 attr_x,
                   ElementUse use_x, Rectangle at_x, u8 attr_y, ElementUse use_y, Rectangle at_y) {
    const u32 a = 10 * columns + 5, b = 12 * columns + 5;
    return {game,
            writes({writes_at(videoram + a, {1}), writes_at(colorram + a, {attr_x}),
                    writes_at(videoram + b, {2}), writes_at(colorram + b, {attr_y})}),
            {},
            {{"x", use_x, at_x, {}}, {"y", use_y, at_y, {}}}};
}

constexpr ElementUse code(u32 c) { return {.set = 0, .code = c, .color = 3}; }

TEST(Konami8BoardPlaces, EachBoardsCharacterBitsGiveItsCodeAndFacing) {
    constexpr Rectangle mirrored = pixel(47, 80), upside_down = pixel(40, 103);
    const PlacedBoard boards[] = {
        facing("timeplt", 0xa400, 0xa000, 32, 0x63, code(0x101), mirrored, 0x83, code(2),
               upside_down),
        facing("pooyan", 0x8400, 0x8000, 32, 0x63, code(1), mirrored, 0x83, code(2), upside_down),
        facing("rocnrope", 0x4c00, 0x4800, 32, 0xc3, code(0x101), mirrored, 0x23, code(2),
               upside_down),
        facing("trackfld", 0x3000, 0x3800, 64, 0x93, code(0x201), mirrored, 0x23, code(2),
               upside_down),
        facing("hyperspt", 0x2000, 0x2800, 64, 0xd3, code(0x301), mirrored, 0x23, code(2),
               upside_down),
        facing("roadf", 0x2000, 0x2800, 64, 0x93, code(0x101), mirrored, 0x23, code(0x202),
               pixel(40, 96)),
        facing("sbasketb", 0x3400, 0x3000, 32, 0x63, code(0x101), mirrored, 0x83, code(2),
               upside_down),
        facing("mikie", 0x3c00, 0x3800, 32, 0x63, code(0x101), mirrored, 0x83, code(2),
               upside_down),
        facing("circusc", 0x3400, 0x3000, 32, 0x63, code(0x101), mirrored, 0x83, code(2),
               upside_down),
        facing("tp84", 0x4000, 0x4800, 32, 0x73, code(0x301), mirrored, 0x83, code(2), upside_down),
        facing("megazone", 0x2000, 0x2800, 32, 0xc3, code(0x101), pixel(79, 80), 0x23, code(2),
               pixel(72, 103)),
        facing("gberet", 0xc800, 0xc000, 64, 0x53, code(0x101), mirrored, 0x23, code(2),
               upside_down),
        facing("jailbrek", 0x0800, 0x0000, 64, 0xd3, code(0x301), pixel(40, 80), 0x23, code(2),
               pixel(40, 96)),
        facing("finalizr", 0x2400, 0x2000, 32, 0xd3, code(0x301), pixel(63, 80), 0x23, code(2),
               pixel(56, 103)),
        facing("ironhors", 0x2400, 0x2000, 32, 0x53, code(0x101), mirrored, 0x23, code(0x202),
               upside_down),
        facing("pingpong", 0x8400, 0x8000, 32, 0x63, code(0x101), mirrored, 0x83, code(2),
               upside_down),
        facing("shaolins", 0x3c00, 0x3800, 32, 0x53, code(0x101), pixel(40, 79), 0x23, code(2),
               pixel(40, 102)),
        facing("gyruss", 0x8400, 0x8000, 32, 0x63, code(0x101), mirrored, 0x83, code(2),
               upside_down),
        facing("pandoras", 0x1400, 0x1000, 32, 0x53, code(0x101), mirrored, 0x83, code(2),
               upside_down),
    };
    for (const PlacedBoard& board : boards) expect_places(board);

    // The bank registers: Mikie's, Iron Horse's and Shao-Lin's Road's palette banks of 16 codes
    // over both characters and sprites (bank 2: codes 0x23 and 0x25), Super Basketball's over
    // its sprites; Time Pilot '84's colour group 0x0a, (2 << 6) | (8 << 1) over the characters'
    // codes; Finalizer's and Iron Horse's character banks of 1024 codes; Fast Freddie's latches,
    // code bits 8 and 9 and colour bit 3.
    const PlacedBoard banks[] = {
        {"mikie",
         writes({writes_at(0x2200, {2}), writes_at(0x3c00 + cell, {1}),
                 writes_at(0x3800 + cell, {3}), writes_at(0x2800, {0x15, 0x60, 1, 0x50})}),
         {},
         {{"character", {.set = 0, .code = 1, .color = 0x23}, character_at, {}},
          {"sprite", {.set = 1, .code = 1, .color = 0x25}, pixel(0x50, 148), {}}}},
        {"ironhors",
         writes({writes_at(0x0a00, {2}), writes_at(0x0003, {1}), writes_at(0x2400 + cell, {1}),
                 writes_at(0x2000 + cell, {3}), writes_at(0x3000, {5, 0x60, 0x40, 0x90, 0x00})}),
         {},
         {{"character", {.set = 0, .code = 0x401, .color = 0x23}, character_at, {}},
          {"sprite", {.set = 1, .code = 5, .color = 0x26}, pixel(0x90, 0x40), {}}}},
        {"shaolins",
         writes({writes_at(0x1800, {2}), writes_at(0x3c00 + cell, {1}),
                 writes_at(0x3800 + cell, {3}),
                 writes_at(0x3100, {1, 0, 0, 0, 0x98, 0, 0xa0, 0, 1, 0x45})}),
         {},
         {{"character", {.set = 0, .code = 1, .color = 0x23}, pixel(40, 79), {}},
          {"sprite", {.set = 1, .code = 1, .color = 0x25}, pixel(0x50, 0x60), {}}}},
        {"sbasketb",
         writes({writes_at(0x3c20, {2}), writes_at(0x3800, {1, 0x05, 0x50, 0x60})}),
         {},
         {{"sprite", {.set = 1, .code = 1, .color = 0x25}, pixel(0x50, 0x60), {}}}},
        {"tp84",
         writes({writes_at(0x2800, {0x0a}), writes_at(0x4000 + cell, {1}),
                 writes_at(0x4800 + cell, {3})}),
         {},
         {{"character", {.set = 0, .code = 1, .color = 3 + 128 + 16}, character_at, {}}}},
        {"finalizr",
         writes({writes_at(0x0003, {1}), writes_at(0x2400 + cell, {1}),
                 writes_at(0x2000 + cell, {3})}),
         {},
         {{"character", {.set = 0, .code = 0x401, .color = 3}, pixel(56, 80), {}}}},
        {"fastfred",
         writes({writes_at(0xf004, {1}), writes_at(0xf005, {1}), writes_at(0xf002, {1}),
                 writes_at(0xd000 + cell, {1}), writes_at(0xd800 + 11, {3})}),
         {},
         {{"character", {.set = 0, .code = 0x301, .color = 11}, character_at, {}}}},
    };
    for (const PlacedBoard& board : banks) expect_places(board);

    // Yie Ar Kung-Fu's two bytes a character, the attribute first: bit 4 the code's bit 8, bit 7
    // the x flip, bit 6 the y flip; colour 0.
    expect_places({"yiear",
                   writes({writes_at(0x5800 + 2 * cell, {0x90, 1}),
                           writes_at(0x5800 + 2 * (12 * 32 + 5), {0x40, 2})}),
                   {},
                   {{"x", {.set = 0, .code = 0x101, .color = 0}, mirrored, {}},
                    {"y", {.set = 0, .code = 2, .color = 0}, upside_down, {}}}});
}

// Each board's scroll registers, upright: a value of 8 moves the character at (40, 80), or at
// (80, 80) in a scrolled column, left or up as the board's description signs it. Circus Charlie's
// columns 0-9 stand still; Super Basketball and Shao-Lin's Road add one line to their byte.
TEST(Konami8BoardPlaces, EachScrollMovesItsLayerTheWayItsBoardSignsIt) {
    const auto at = [](const char* game, u32 videoram, u32 colorram, u32 columns, u32 column,
                       std::vector<std::pair<u32, u8>> scrolls, Rectangle shown) {
        const u32 offset = 10 * columns + column;
        return PlacedBoard{game,
                           [=](BoardRig& b) {
                               b.write(videoram + offset, 1);
                               b.write(colorram + offset, 3);
                               for (const auto& [address, data] : scrolls) b.write(address, data);
                           },
                           {},
                           {{"character", character, shown, {}}}};
    };
    const PlacedBoard boards[] = {
        at("circusc", 0x3400, 0x3000, 32, 12, {{0x1c00, 8}}, pixel(96, 72)),
        at("circusc", 0x3400, 0x3000, 32, 5, {{0x1c00, 8}}, pixel(40, 80)),
        at("pandoras", 0x1400, 0x1000, 32, 5, {{0x1a00, 8}}, pixel(40, 72)),
        at("trackfld", 0x3000, 0x3800, 64, 5, {{0x1840 + 10, 8}}, pixel(32, 80)),
        at("hyperspt", 0x2000, 0x2800, 64, 5, {{0x10c0 + 20, 8}}, pixel(32, 80)),
        at("gberet", 0xc800, 0xc000, 64, 5, {{0xe000 + 10, 8}}, pixel(32, 80)),
        at("jailbrek", 0x0800, 0x0000, 64, 5, {{0x2000 + 10, 8}}, pixel(32, 80)),
        // The Green Beret bootleg: one scroll of 56 more than its register for rows 6-28, whose
        // ninth bit is the address it was written at (0xf901 sets it, 0xf900 clears it); 0xf902
        // lies past it. Scrolls of 64 and 320 bring columns 20 and 60 of the 512-pixel map to
        // 96 and 160; unscrolled, column 20 lands 56 left, at 104.
        at("gberetb", 0xc800, 0xc000, 64, 20, {{0xf900, 8}}, pixel(96, 80)),
        at("gberetb", 0xc800, 0xc000, 64, 60, {{0xf901, 8}}, pixel(160, 80)),
        at("gberetb", 0xc800, 0xc000, 64, 20, {{0xf901, 8}, {0xf900, 8}}, pixel(96, 80)),
        at("gberetb", 0xc800, 0xc000, 64, 20, {{0xf902, 8}}, pixel(104, 80)),

        at("ironhors", 0x2400, 0x2000, 32, 5, {{0x0020 + 10, 8}}, pixel(32, 80)),
        at("megazone", 0x2000, 0x2800, 32, 5, {{0x1000, 8}, {0x1800, 8}}, pixel(64, 72)),
        at("tp84", 0x4000, 0x4800, 32, 5, {{0x3c00, 8}, {0x3e00, 8}}, pixel(32, 72)),
        at("finalizr", 0x2400, 0x2000, 32, 5, {{0x0001, 8}}, pixel(48, 80)),
        at("sbasketb", 0x3400, 0x3000, 32, 10, {{0x3f80, 8}}, pixel(80, 71)),
        at("shaolins", 0x3c00, 0x3800, 32, 10, {{0x2000, 8}}, pixel(80, 71)),
    };
    for (const PlacedBoard& board : boards) expect_places(board);
    // Fast Freddie's column 5 by its attribute byte 10, its colour from byte 11.
    expect_places({"fastfred",
                   writes({writes_at(0xd000 + cell, {1}), writes_at(0xd800 + 10, {8, 3})}),
                   {},
                   {{"character", character, pixel(40, 72), {}}}});
}

// Finalizer's and Iron Horse's size field: Finalizer takes byte 4 bits 2-4, where 12 is one 8 x 8
// sprite and 16 (the first of the blocks) and 28 (the last) a 32 x 32 block of four; Iron Horse
// takes bits 2-3 alone, so bit 4 set leaves a 16 x 16 sprite and 0x1c is one 8 x 8 sprite. Each
// entry: code 1, colour 5, y 0x60, x byte 0x50 (Finalizer 16 further right). A block's second
// sprite, code 2, stands 16 to the right of its first; the 8 x 8 sprite is code 4 of set 2.
TEST(Konami8BoardPlaces, FinalizerAndIronHorseTakeTheSizeFromTheirOwnBits) {
    const auto entry = [](const char* game, u8 byte4, std::vector<Place> places) {
        return PlacedBoard{game, writes_at(0x3000, {1, 0x50, 0x60, 0x50, byte4}), {}, places};
    };
    const ElementUse first{.set = 1, .code = 1, .color = 5};
    const ElementUse second{.set = 1, .code = 2, .color = 5};
    const ElementUse small{.set = 2, .code = 4, .color = 5};
    const PlacedBoard boards[] = {
        entry("finalizr", 0x0c,
              {{"size 12: 8 x 8", small, pixel(0x60, 0x60), {}},
               {"size 12: no block", second, nowhere, {}}}),
        entry("finalizr", 0x10,
              {{"size 16: a block", first, pixel(0x60, 0x60), {}},
               {"size 16: its second", second, pixel(0x70, 0x60), {}}}),
        entry("finalizr", 0x1c,
              {{"size 28: a block", first, pixel(0x60, 0x60), {}},
               {"size 28: its second", second, pixel(0x70, 0x60), {}}}),
        entry("ironhors", 0x10,
              {{"bit 4 alone: 16 x 16", first, pixel(0x50, 0x60), {}},
               {"bit 4 alone: no block", second, nowhere, {}}}),
        entry("ironhors", 0x1c,
              {{"bits 2-4: 8 x 8", small, pixel(0x50, 0x60), {}},
               {"bits 2-4: no block", second, nowhere, {}}}),
    };
    for (const PlacedBoard& board : boards) expect_places(board);
}

// Finalizer's and Iron Horse's sprite list: 0003's bit 3 draws the list at 3800 in place of the
// one at 3000 (Finalizer's spriteram_2 and Iron Horse's spriteram, each board naming its lists
// the other way round); its other bits choose no list. One 16 x 16 entry in each list, code 1 at
// 3000 and code 2 at 3800, each in a colour and place of its own.
TEST(Konami8BoardPlaces, FinalizerAndIronHorseDrawTheListThatBit3Chooses) {
    const ElementUse first{.set = 1, .code = 1, .color = 5};
    const ElementUse second{.set = 1, .code = 2, .color = 6};
    for (const auto& [game, left] : {std::pair{"finalizr", 16}, {"ironhors", 0}}) {
        for (const u8 latch : {0x00, 0x08, 0xf7, 0xfb}) {
            SCOPED_TRACE(testing::Message() << game << ", 0003 = " << std::hex << int(latch));
            const bool other = (latch & 0x08) != 0;
            expect_places(
                {game,
                 writes({writes_at(0x3000, {1, 0x50, 0x60, 0x50, 0x00}),
                         writes_at(0x3800, {2, 0x60, 0x40, 0x90, 0x00}),
                         writes_at(0x0003, {latch})}),
                 {},
                 {{"the list at 3000", first, other ? nowhere : pixel(0x50 + left, 0x60), {}},
                  {"the list at 3800", second, other ? pixel(0x90 + left, 0x40) : nowhere, {}}}});
        }
    }
}

// Finalizer's and Iron Horse's sprite sizes partly off each edge, in each of the entry's own flips:
// 16 x 16, the 16 x 8 and 8 x 16 pairs of 8 x 8 sprites, one 8 x 8, and Finalizer's 32 x 32 block
// of four. Each piece of the entry lands where the size rule puts it (a pair's pieces and the
// block's halves swapped under the flip of their axis), and each piece's own first and last pixel
// show where that place puts them, or nowhere where they fall outside what the screen shows: on
// Iron Horse x 8-247, on Finalizer x 24-263 (its character panels, drawn after the sprites, cover
// 8-23 and 264-279), and lines 16-239 on both. Finalizer's x is byte 3 less 256 by byte 4 bit 0,
// plus 16; Iron Horse's the x byte, drawn again 256 to the left as its eight-bit counter runs on.
// Each entry: code byte 1, colour 5, so that the 16 x 16 code is 1 (the block 1-4) and the first
// 8 x 8 code 4 (the pairs 4 and 5, 4 and 6).
TEST(Konami8BoardPlaces, FinalizerAndIronHorseSizesShowTheirPartAtEachEdge) {
    struct Piece {
        int set;
        u32 code;
        int x, y, size_x, size_y;
    };
    // The board's size rule, worked on its own.
    const auto pieces = [](u8 size, bool fx, bool fy, int x, int y) {
        std::vector<Piece> p;
        switch (size) {
        case 0: p = {{1, 1, x, y, 16, 16}}; break;
        case 4: p = {{2, 4, fx ? x + 8 : x, y, 8, 8}, {2, 5, fx ? x : x + 8, y, 8, 8}}; break;
        case 8: p = {{2, 4, x, fy ? y + 8 : y, 8, 8}, {2, 6, x, fy ? y : y + 8, 8, 8}}; break;
        case 12: p = {{2, 4, x, y, 8, 8}}; break;
        default: {
            const int l = fx ? 16 : 0, t = fy ? 16 : 0;
            p = {{1, 1, x + l, y + t, 16, 16},
                 {1, 2, x + 16 - l, y + t, 16, 16},
                 {1, 3, x + l, y + 16 - t, 16, 16},
                 {1, 4, x + 16 - l, y + 16 - t, 16, 16}};
        }
        }
        return p;
    };
    struct Board {
        const char* game;
        std::vector<u8> sizes;
        int left, right;  // the columns where a sprite shows
        int copy;         // where the x counter draws it again, 0 for nowhere
        int middle;       // where x byte 100 puts the entry
        // x bytes (with byte 4 bit 0 on Finalizer) across the left and right edges, and where
        // each puts the entry
        struct Across {
            u8 byte3;
            bool ninth;
            int x;
        };
        std::vector<Across> across;
    };
    const Board boards[] = {
        {"finalizr",
         {0, 4, 8, 12, 16},
         24,
         263,
         0,
         116,
         {{252, true, 252 - 256 + 16}, {4, false, 20}, {244, false, 260}}},
        {"ironhors",
         {0, 4, 8, 12},
         8,
         247,
         -256,
         100,
         {{4, false, 4}, {250, false, 250}, {236, false, 236}}},
    };
    const auto shown = [](const Board& b, int x, int y) {
        const bool across = x >= b.left && x <= b.right;
        const bool copied = b.copy != 0 && x + b.copy >= b.left && x + b.copy <= b.right;
        if (y < 16 || y > 239 || (!across && !copied)) return nowhere;
        return pixel(across ? x : x + b.copy, y);
    };
    for (const Board& b : boards) {
        BoardRig board(b.game, graphics_of(0));
        for (const u8 size : b.sizes) {
            for (int flips = 0; flips < 4; ++flips) {
                const bool fx = (flips & 1) != 0;
                const bool fy = (flips & 2) != 0;
                struct Spot {
                    u8 byte3;
                    bool ninth;
                    int x;
                    u8 y;
                };
                std::vector<Spot> spots;
                for (const auto& a : b.across) spots.push_back({a.byte3, a.ninth, a.x, 100});
                spots.push_back({100, false, b.middle, 12});
                spots.push_back({100, false, b.middle, 232});
                for (const Spot& spot : spots) {
                    SCOPED_TRACE(std::string(b.game) + " size " + std::to_string(size) +
                                 (fx ? " flip x" : "") + (fy ? " flip y" : "") + " at x " +
                                 std::to_string(spot.x) + " y " + std::to_string(spot.y));
                    const u8 byte4 =
                        u8(size | (spot.ninth ? 1 : 0) | (fx ? 0x20 : 0) | (fy ? 0x40 : 0));
                    writes_at(0x3000, {1, 0x50, spot.y, spot.byte3, byte4})(board);
                    for (const Piece& piece : pieces(size, fx, fy, spot.x, spot.y)) {
                        const ElementUse use{.set = piece.set, .code = piece.code, .color = 5};
                        const int last_x = piece.size_x - 1, last_y = piece.size_y - 1;
                        // The first pixel lands at the far side of the piece in its flipped axis.
                        EXPECT_EQ(own_pixel_of(use, 0, 0), shown(b, piece.x + (fx ? last_x : 0),
                                                                 piece.y + (fy ? last_y : 0)))
                            << "code " << piece.code << " first pixel";
                        EXPECT_EQ(
                            own_pixel_of(use, last_x, last_y),
                            shown(b, piece.x + (fx ? 0 : last_x), piece.y + (fy ? 0 : last_y)))
                            << "code " << piece.code << " last pixel";
                    }
                }
            }
        }
    }
}

// Time Pilot '84's side panels: of the panel layer's 32 columns, only 0, 1, 30 and 31 show, at
// x 0-15 and 240-255. Columns 0, 1, 2, 29, 30 and 31 of row 12 each hold a code and colour of
// their own (codes 1-6 in colours 1-6, the colour group 0); columns 2 and 29, the first past each
// panel, show nowhere.
TEST(Konami8BoardPlaces, TimePilot84sPanelsShowOnlyTheirOwnColumns) {
    const u32 columns[] = {0, 1, 2, 29, 30, 31};
    const Rectangle shown[] = {pixel(0, 96), pixel(8, 96),   nowhere,
                               nowhere,      pixel(240, 96), pixel(248, 96)};
    PlacedBoard board{"tp84",
                      [&](BoardRig& b) {
                          for (u32 i = 0; i < 6; ++i) {
                              b.write(0x4400 + 12 * 32 + columns[i], u8(i + 1));
                              b.write(0x4c00 + 12 * 32 + columns[i], u8(i + 1));
                          }
                      },
                      {},
                      {}};
    const char* names[] = {"column 0",  "column 1",  "column 2",
                           "column 29", "column 30", "column 31"};
    for (u32 i = 0; i < 6; ++i) {
        board.places.push_back({names[i], {.set = 0, .code = i + 1, .color = i + 1}, shown[i], {}});
    }
    expect_places(board);
}

// A sprite whose x byte puts it across the side edges shows its first columns at the
// right edge and its last ones at the left, as an eight-bit x counter that runs past 255 goes on
// from 0. At an x byte of 250, its own columns 0-5 land on 250-255 and columns 6-15 on 0-9:
// column 0 at 250 and column 15 at 250 + 15 - 256 = 9, the other way round when the sprite is
// mirrored. Pooyan and Roc'n Rope place a sprite at 240 less its byte: a byte of 246 puts it at
// -6, its columns 6-15 on 0-9 and columns 0-5 on the right edge, 256 further. Super Basketball
// and Circus Charlie place a sprite at 240 - x on the flipped screen, mirrored and turned in y:
// there x byte 250 lands at -10, its column 0 at 5, column 15 at 246 (the mirror of 9), its
// first row on line 240 - 0x60 + 15. Each sprite is code 1 in pen 1 of its colour.
TEST(Konami8BoardPlaces, ASpriteAcrossTheSideEdgesShowsItsColumnsAtBoth) {
    struct Edge {
        const char* game;
        const char* what;
        std::function<void(BoardRig&)> write;
        ElementUse sprite;
        Rectangle first_column, last_column;
        int last = 15;  // the sprite's own last column
    };
    const auto timeplt = [](u8 attr) {
        return then_a_frame(writes({writes_at(0xb010, {250, 1}), writes_at(0xb410, {attr, 0x60})}));
    };
    const auto pooyan = [](u32 list, u32 list_2, u8 attr) {
        return writes({writes_at(list, {246, 1}), writes_at(list_2, {attr, 0x60})});
    };
    const auto gyruss = [](u8 attr) {
        return then_a_frame([=](BoardRig& b) {
            const u8 entry[] = {252, 2, attr, 0x60};
            for (u32 i = 0; i < 4; ++i) b.write(0x4040 + i, entry[i], 1);
        });
    };
    const auto shaolins = [](u8 attr) {
        return writes_at(0x3100, {1, 0, 0, 0, 0x98, 0, 246, 0, 1, attr});
    };
    const auto colours = [](u32 at, u8 value) {
        return [=](BoardRig& b) {
            for (u32 i = 0; i < 0x400; ++i) b.write(at + i, value);
        };
    };
    const ElementUse colour_5{.set = 1, .code = 1, .color = 5};
    const ElementUse colour_0{.set = 1, .code = 1, .color = 0};
    const Edge edges[] = {
        // Time Pilot: top 241 - y; attribute bit 6 clear mirrors the sprite.
        {"timeplt", "", timeplt(0x45), colour_5, pixel(250, 145), pixel(9, 145)},
        {"timeplt", "mirrored", timeplt(0x05), colour_5, pixel(9, 145), pixel(250, 145)},
        // Pooyan and Roc'n Rope: bit 6 set mirrors, bit 7 set keeps it upright.
        {"pooyan", "", pooyan(0x9010, 0x9410, 0x85), colour_5, pixel(250, 0x60), pixel(9, 0x60)},
        {"pooyan", "mirrored", pooyan(0x9010, 0x9410, 0xc5), colour_5, pixel(9, 0x60),
         pixel(250, 0x60)},
        {"rocnrope", "", pooyan(0x4400, 0x4000, 0x85), colour_5, pixel(250, 0x60), pixel(9, 0x60)},
        {"rocnrope", "mirrored", pooyan(0x4400, 0x4000, 0xc5), colour_5, pixel(9, 0x60),
         pixel(250, 0x60)},
        // Road Fighter, on Hyper Sports' drawing: attribute (bit 6 clear mirrors), y (top
        // 241 - y), code, x; drawn at x and x - 256. Flipped, at y + 1 turned in y, x as upright.
        {"roadf", "", writes_at(0x1000, {0x45, 0x60, 1, 250}), colour_5, pixel(250, 145),
         pixel(9, 145)},
        {"roadf", "mirrored", writes_at(0x1000, {0x05, 0x60, 1, 250}), colour_5, pixel(9, 145),
         pixel(250, 145)},
        {"roadf", "on the flipped screen",
         writes({writes_at(0x1480, {1}), writes_at(0x1000, {0x45, 0x60, 1, 250})}), colour_5,
         pixel(250, 0x61 + 15), pixel(9, 0x61 + 15)},
        // Mr. Goemon, on Green Beret's: code, attribute (bit 4 mirrors, bit 7 x - 256), x, y, in
        // its visible area x 8-247: x byte 250 with bit 7 at -6, its column 0 hidden and column
        // 15 at 9; without bit 7 at 250, wholly right of the picture. Flipped, at 240 - x and
        // 240 - y with both own flips inverted: -6 lands at 246, its column 15 there.
        {"mrgoemon", "", writes_at(0xd100, {1, 0x85, 250, 0x60}), colour_5, nowhere,
         pixel(9, 0x60)},
        {"mrgoemon", "mirrored", writes_at(0xd100, {1, 0x95, 250, 0x60}), colour_5, pixel(9, 0x60),
         nowhere},
        {"mrgoemon", "without bit 7", writes_at(0xd100, {1, 0x05, 250, 0x60}), colour_5, nowhere,
         nowhere},
        {"mrgoemon", "on the flipped screen",
         writes({writes_at(0xe044, {8}), writes_at(0xd100, {1, 0x85, 250, 0x60})}), colour_5,
         nowhere, pixel(246, 144 + 15)},
        {"mrgoemon", "mirrored on the flipped screen",
         writes({writes_at(0xe044, {8}), writes_at(0xd100, {1, 0x95, 250, 0x60})}), colour_5,
         pixel(246, 144 + 15), nowhere},
        // Super Basketball: code, attribute (bit 6 mirrors), x, y.
        {"sbasketb", "", writes_at(0x3800, {1, 0x05, 250, 0x60}), colour_5, pixel(250, 0x60),
         pixel(9, 0x60)},
        {"sbasketb", "mirrored", writes_at(0x3800, {1, 0x45, 250, 0x60}), colour_5, pixel(9, 0x60),
         pixel(250, 0x60)},
        {"sbasketb", "on the flipped screen",
         writes({writes_at(0x3c80, {1}), writes_at(0x3800, {1, 0x05, 250, 0x60})}), colour_5,
         pixel(5, 255 - 0x60), pixel(246, 255 - 0x60)},
        // Mikie: attribute (bit 4 clear mirrors), y (top 244 - y), code, x.
        {"mikie", "", writes_at(0x2800, {0x15, 0x60, 1, 250}), colour_5, pixel(250, 148),
         pixel(9, 148)},
        {"mikie", "mirrored", writes_at(0x2800, {0x05, 0x60, 1, 250}), colour_5, pixel(9, 148),
         pixel(250, 148)},
        // Yie Ar Kung-Fu: attribute (bit 6 clear mirrors) and y, then x and code; the first
        // entry one line below 240 - y.
        {"yiear", "", writes({writes_at(0x5000, {0x40, 0x60}), writes_at(0x5400, {250, 1})}),
         colour_0, pixel(250, 145), pixel(9, 145)},
        {"yiear", "mirrored",
         writes({writes_at(0x5000, {0x00, 0x60}), writes_at(0x5400, {250, 1})}), colour_0,
         pixel(9, 145), pixel(250, 145)},
        // Circus Charlie: the list at 3800 while 0005 bit 0 is clear, code, attribute (bit 6
        // mirrors), x, y; every cell of the priority that the sprites cover.
        {"circusc", "", writes({colours(0x3000, 0x10), writes_at(0x3800, {1, 0x05, 250, 0x60})}),
         colour_5, pixel(250, 0x60), pixel(9, 0x60)},
        {"circusc", "mirrored",
         writes({colours(0x3000, 0x10), writes_at(0x3800, {1, 0x45, 250, 0x60})}), colour_5,
         pixel(9, 0x60), pixel(250, 0x60)},
        {"circusc", "on the flipped screen",
         writes({colours(0x3000, 0x10), writes_at(0x0000, {1}),
                 writes_at(0x3800, {1, 0x05, 250, 0x60})}),
         colour_5, pixel(5, 255 - 0x60), pixel(246, 255 - 0x60)},
        // Gyruss: the sub CPU's list, x, code byte (bit 0 the set), attribute (bit 6 clear
        // mirrors), y (top 241 - y); each entry is an 8 x 16 half, so x 252 puts its column 0 at
        // 252 and column 7 at 252 + 7 - 256 = 3.
        {"gyruss", "", gyruss(0x45), colour_5, pixel(252, 145), pixel(3, 145), 7},
        {"gyruss", "mirrored", gyruss(0x05), colour_5, pixel(3, 145), pixel(252, 145), 7},
        // Shao-Lin's Road: in use by byte 0, top 248 - byte 4, left 240 - byte 6 (246: at -6, its
        // columns 0-5 on the right edge), attribute byte 9 (bit 6 clear mirrors).
        {"shaolins", "", shaolins(0x45), colour_5, pixel(250, 0x60), pixel(9, 0x60)},
        {"shaolins", "mirrored", shaolins(0x05), colour_5, pixel(9, 0x60), pixel(250, 0x60)},
        // Iron Horse: code, colour and bank, y, x, size and flips (bit 5 mirrors), its visible
        // area x 8-247: at x 250 its own column 0 is hidden, and column 15 shows at 9.
        {"ironhors", "", writes_at(0x3000, {1, 0x50, 0x60, 250, 0x00}), colour_5, nowhere,
         pixel(9, 0x60)},
        {"ironhors", "mirrored", writes_at(0x3000, {1, 0x50, 0x60, 250, 0x20}), colour_5,
         pixel(9, 0x60), nowhere},
        // Ping Pong: attribute (bit 6 mirrors), y (top 241 - y), code, x.
        {"pingpong", "", writes_at(0x9003, {0x05, 0x91, 1, 250}), colour_5, pixel(250, 96),
         pixel(9, 96)},
        {"pingpong", "mirrored", writes_at(0x9003, {0x45, 0x91, 1, 250}), colour_5, pixel(9, 96),
         pixel(250, 96)},
        // Pandora's Palace: y (top 240 - y), x, code, attribute (bits 6 and 7 clear mirror);
        // every cell of the priority that the sprites cover.
        {"pandoras", "", writes({colours(0x1000, 0x20), writes_at(0x0800, {0x60, 250, 1, 0xc5})}),
         colour_5, pixel(250, 144), pixel(9, 144)},
        {"pandoras", "mirrored",
         writes({colours(0x1000, 0x20), writes_at(0x0800, {0x60, 250, 1, 0x85})}), colour_5,
         pixel(9, 144), pixel(250, 144)},
        // Mega Zone: left byte 3 + 32 on its 288-pixel screen, no counter wrapping round, so at
        // 250 its columns 0-5 land on 282-287 and the rest lie past the right edge; attribute bit
        // 6 clear mirrors. Flipped, left byte 3 - 11: at 0 its columns 11-15 land on 0-4, left of
        // the panel that the flipped screen moves to the right. Top -byte 1 - 17, 0x8f giving
        // 0x60, two lines lower flipped.
        {"megazone", "", writes_at(0x3000, {0x45, 0x8f, 1, 250}), colour_5, pixel(282, 0x60),
         pixel(287, 0x60), 5},
        {"megazone", "its column 6 past the right edge", writes_at(0x3000, {0x45, 0x8f, 1, 250}),
         colour_5, pixel(282, 0x60), nowhere, 6},
        {"megazone", "mirrored", writes_at(0x3000, {0x05, 0x8f, 1, 250}), colour_5, nowhere,
         pixel(282, 0x60)},
        {"megazone", "mirrored, its column 10 at the right edge",
         writes_at(0x3000, {0x05, 0x8f, 1, 250}), colour_5, nowhere, pixel(287, 0x60), 10},
        {"megazone", "on the flipped screen",
         writes({writes_at(0x0005, {1}), writes_at(0x3000, {0x45, 0x8f, 1, 0})}), colour_5, nowhere,
         pixel(0, 0x62), 11},
        {"megazone", "on the flipped screen, its column 10 past the left edge",
         writes({writes_at(0x0005, {1}), writes_at(0x3000, {0x45, 0x8f, 1, 0})}), colour_5, nowhere,
         nowhere, 10},
        {"megazone", "mirrored on the flipped screen",
         writes({writes_at(0x0005, {1}), writes_at(0x3000, {0x05, 0x8f, 1, 0})}), colour_5,
         pixel(4, 0x62), nowhere},
    };
    for (const Edge& edge : edges) {
        SCOPED_TRACE(std::string(edge.game) + " " + edge.what);
        BoardRig board(edge.game, graphics_of(0));
        edge.write(board);
        EXPECT_EQ(own_pixel_of(edge.sprite, 0, 0), edge.first_column);
        EXPECT_EQ(own_pixel_of(edge.sprite, edge.last, 0), edge.last_column);
    }
}

// A sprite half off the top and the bottom edge of the picture, upright and in its own y flip:
// its own rows 0 and 15 (column 0) show where the board's top rule puts them, or nowhere where
// they fall outside the lines shown (16-239; Ping Pong cuts its sprites at 32 and 231). Each entry
// is placed at x 100 without its own x flip, code 1 in pen 1 of its colour. `top` is the y byte
// that puts the sprite's first line 8 above the first line shown, `bottom` the one that puts its
// rows 0-7 on the last eight lines (the board's top rule worked back by hand); `flip` gives the
// entry the board's y flip.
TEST(Konami8BoardPlaces, ASpriteAcrossTheTopAndBottomEdgesShowsItsRowsThere) {
    struct Format {
        const char* game;
        std::function<std::function<void(BoardRig&)>(u8 y, bool flip)> entry;
        u8 top, bottom;
        ElementUse sprite;
        int first_line = 16, last_line = 239;
        int x = 100;  // where its column 0 lands
        // Sets the screen's flip, which inverts each sprite's own y flip where `turns` is set.
        std::function<void(BoardRig&)> flip_screen = {};
        bool turns = true;
    };
    const auto colours = [](u32 at, u8 value) {
        return [=](BoardRig& b) {
            for (u32 i = 0; i < 0x400; ++i) b.write(at + i, value);
        };
    };
    const auto on_cpu_1 = [](u32 at, std::vector<u8> bytes) {
        return then_a_frame([=](BoardRig& b) {
            for (u32 i = 0; i < bytes.size(); ++i) b.write(at + i, bytes[i], 1);
        });
    };
    // One list entry's bytes, its y byte at `y_at` and its flip byte at `flip_at` upright or
    // flipped in y.
    const auto listed = [](u32 at, std::vector<u8> bytes, size_t y_at, size_t flip_at, u8 upright,
                           u8 flipped) {
        return [=](u8 y, bool flip) {
            std::vector<u8> e = bytes;
            e[y_at] = y;
            e[flip_at] = flip ? flipped : upright;
            return writes_at(at, e);
        };
    };
    const auto trackfld = [](u8 y, bool flip) {
        return writes(
            {writes_at(0x1c00, {100, 1}), writes_at(0x1800, {u8(flip ? 0xc5 : 0x45), y})});
    };
    const auto circusc = [=](u8 y, bool flip) {
        return writes(
            {colours(0x3000, 0x10), writes_at(0x3800, {1, u8(flip ? 0x85 : 0x05), 100, y})});
    };
    const auto yiear = [](u8 y, bool flip) {
        return writes(
            {writes_at(0x5000, {u8(flip ? 0xc0 : 0x40), y}), writes_at(0x5400, {100, 1})});
    };
    const ElementUse colour_5{.set = 1, .code = 1, .color = 5};
    const ElementUse colour_0{.set = 1, .code = 1, .color = 0};
    const Format formats[] = {
        // Time Pilot: top 241 - y, bit 7 flips y, bit 6 clear flips x.
        {"timeplt",
         [](u8 y, bool flip) {
             return then_a_frame(writes(
                 {writes_at(0xb010, {100, 1}), writes_at(0xb410, {u8(flip ? 0xc5 : 0x45), y})}));
         },
         233, 9, colour_5},
        // Pooyan: y as it stands, bit 7 clear flips y; x 240 - byte.
        {"pooyan",
         [](u8 y, bool flip) {
             return writes(
                 {writes_at(0x9010, {140, 1}), writes_at(0x9410, {u8(flip ? 0x05 : 0x85), y})});
         },
         8, 232, colour_5},
        {"rocnrope",
         [](u8 y, bool flip) {
             return writes(
                 {writes_at(0x4400, {140, 1}), writes_at(0x4000, {u8(flip ? 0x05 : 0x85), y})});
         },
         8, 232, colour_5},
        // Track & Field: x and code, attribute (bit 7 flips y) and y, top 241 - y, drawn at x - 1.
        {"trackfld",
         trackfld,
         233, 9, colour_5, 16, 239, 99},
        // Hyper Sports: attribute, y (top 241 - y), code, x, drawn at x.
        {"hyperspt",
         listed(0x1000, {0, 0, 1, 100}, 1, 0, 0x45, 0xc5),
         233, 9, colour_5},
        // Road Fighter draws its sprites as Hyper Sports does.
        {"roadf", listed(0x1000, {0, 0, 1, 100}, 1, 0, 0x45, 0xc5), 233, 9, colour_5},
        {"roadf", listed(0x1000, {0, 0, 1, 100}, 1, 0, 0x45, 0xc5), 7, 231, colour_5, 16, 239, 100,
         writes_at(0x1480, {1})},
        // Mr. Goemon as Green Beret, upright and on the flipped screen.
        {"mrgoemon", listed(0xd100, {1, 0, 100, 0}, 3, 1, 0x05, 0x25), 8, 232, colour_5},
        {"mrgoemon", listed(0xd100, {1, 0, 100, 0}, 3, 1, 0x05, 0x25), 232, 8, colour_5, 16, 239,
         155, writes_at(0xe044, {8})},
        // Green Beret and Jail Break: code, attribute (bit 5 flips y), x, y as it stands.
        {"gberet",
         listed(0xd100, {1, 0, 100, 0}, 3, 1, 0x05, 0x25),
         8, 232, colour_5},
        {"jailbrek",
         listed(0x1000, {1, 0, 100, 0}, 3, 1, 0x05, 0x25),
         8, 232, colour_5},
        // The Green Beret bootleg: code, y (top 240 - y), x, attribute (bit 5 flips y).
        {"gberetb", listed(0xe900, {1, 0, 100, 0}, 1, 3, 0x05, 0x25), 232, 8, colour_5},
        // Finalizer and Iron Horse: code, colour in bits 4-7, y as it stands, x (on Finalizer
        // 16 further right), size 0 and bit 6 flipping y.
        {"finalizr",
         listed(0x3000, {1, 0x50, 0, 100, 0}, 2, 4, 0x00, 0x40),
         8, 232, colour_5, 16, 239, 116},
        {"ironhors",
         listed(0x3000, {1, 0x50, 0, 100, 0}, 2, 4, 0x00, 0x40),
         8, 232, colour_5},
        // Fast Freddie: y (top 240 - y), code with bit 7 clear flipping y, colour, x.
        {"fastfred",
         listed(0xd840, {0, 0, 5, 100}, 0, 1, 0x81, 0x01),
         232, 8, colour_5},
        // Jump Coaster: the same at d040, bit 6 clear flipping x and bit 7 flipping y.
        {"jumpcoas",
         listed(0xd040, {0, 0, 5, 100}, 0, 1, 0x41, 0xc1),
         232, 8, colour_5},
        // Super Basketball and Circus Charlie: code, attribute (bit 7 flips y), x, y as it stands.
        {"sbasketb",
         listed(0x3800, {1, 0, 100, 0}, 3, 1, 0x05, 0x85),
         8, 232, colour_5},
        {"circusc",
         circusc,
         8, 232, colour_5},
        // Mikie: attribute (bit 4 clear flips x, bit 5 flips y), y (top 244 - y), code, x.
        {"mikie",
         listed(0x2800, {0, 0, 1, 100}, 1, 0, 0x15, 0x35),
         236, 12, colour_5},
        // Yie Ar Kung-Fu: the first entry one line below 240 - y; bit 7 flips y.
        {"yiear",
         yiear,
         233, 9, colour_0},
        // Its entries from the twentieth on at 240 - y.
        {"yiear",
         [](u8 y, bool flip) {
             return writes({writes_at(0x5000 + 38, {u8(flip ? 0xc0 : 0x40), y}),
                            writes_at(0x5400 + 38, {100, 1})});
         },
         232, 8, colour_0},
        // Time Pilot '84: the sub CPU's list, x, code, attribute (bit 7 flips y), top 240 - y.
        {"tp84",
         [=](u8 y, bool flip) {
             return on_cpu_1(0x67a0, {100, 1, u8(flip ? 0xc5 : 0x45), y});
         },
         232, 8, colour_5},
        // Gyruss: the sub CPU's list, x, code byte 2 (set 1, code 1), attribute, top 241 - y.
        {"gyruss",
         [=](u8 y, bool flip) {
             return on_cpu_1(0x4040, {100, 2, u8(flip ? 0xc5 : 0x45), y});
         },
         233, 9, colour_5},
        // Its right half: code byte 3, set 2 and code 1.
        {"gyruss",
         [=](u8 y, bool flip) {
             return on_cpu_1(0x4040, {100, 3, u8(flip ? 0xc5 : 0x45), y});
         },
         233, 9, {.set = 2, .code = 1, .color = 5}},
        // Ping Pong: attribute (bit 7 flips y), y (top 241 - y), code, x; cut at lines 32 and 231,
        // so the y bytes put the first row 8 above line 32 and 8 above line 231.
        {"pingpong",
         listed(0x9003, {0, 0, 1, 100}, 1, 0, 0x05, 0x85),
         217, 17, colour_5, 32, 231},
        // Shao-Lin's Road: in use by byte 0, top 248 - byte 4, left 240 - byte 6, attribute
        // byte 9 (bit 7 flips y).
        {"shaolins",
         listed(0x3100, {1, 0, 0, 0, 0, 0, 140, 0, 1, 0}, 4, 9, 0x45, 0xc5),
         240, 16, colour_5},
        // Pandora's Palace: y (top 240 - y), x, code, attribute (bits 6 and 7 clear flip).
        {"pandoras",
         [=](u8 y, bool flip) {
             return writes(
                 {colours(0x1000, 0x20), writes_at(0x0800, {y, 100, 1, u8(flip ? 0x45 : 0xc5)})});
         },
         232, 8, colour_5},
        // On the flipped screen: Super Basketball, Circus Charlie, Green Beret and Jail Break
        // place a sprite at 240 - x and 240 - y, their own x flip inverted too (column 0 at
        // 240 - 100 + 15); Mikie at y - 2; Yie Ar Kung-Fu's first entries and Track & Field and
        // Hyper Sports at y + 1, their x as upright.
        {"sbasketb", listed(0x3800, {1, 0, 100, 0}, 3, 1, 0x05, 0x85), 232, 8, colour_5, 16, 239,
         155, writes_at(0x3c80, {1})},
        {"circusc", circusc, 232, 8, colour_5, 16, 239, 155, writes_at(0x0000, {1})},
        {"gberet", listed(0xd100, {1, 0, 100, 0}, 3, 1, 0x05, 0x25), 232, 8, colour_5, 16, 239,
         155, writes_at(0xe044, {8})},
        {"jailbrek", listed(0x1000, {1, 0, 100, 0}, 3, 1, 0x05, 0x25), 232, 8, colour_5, 16, 239,
         155, writes_at(0x2044, {8})},
        {"mikie", listed(0x2800, {0, 0, 1, 100}, 1, 0, 0x15, 0x35), 10, 234, colour_5, 16, 239,
         100, writes_at(0x2006, {1})},
        {"yiear", yiear, 7, 231, colour_0, 16, 239, 100, writes_at(0x4000, {1})},
        {"trackfld", trackfld, 7, 231, colour_5, 16, 239, 99, writes_at(0x1080, {1})},
        {"hyperspt", listed(0x1000, {0, 0, 1, 100}, 1, 0, 0x45, 0xc5), 7, 231, colour_5, 16, 239,
         100, writes_at(0x1480, {1})},
        // Mega Zone: attribute (bit 7 flips y), y, code, x; top (-y - 17) & 0xff, left x + 32 on
        // its 288-pixel screen; flipped by 0005, top 2 lower and left x - 11, its own flips as
        // they stand.
        {"megazone", listed(0x3000, {0, 0, 1, 100}, 1, 0, 0x45, 0xc5), 231, 7, colour_5, 16, 239,
         132},
        {"megazone", listed(0x3000, {0, 0, 1, 100}, 1, 0, 0x45, 0xc5), 233, 9, colour_5, 16, 239,
         89, writes_at(0x0005, {1}), false},
        // Fast Freddie and Jump Coaster flipped in y by f007: top y, own y flip inverted.
        {"fastfred", listed(0xd840, {0, 0, 5, 100}, 0, 1, 0x81, 0x01), 8, 232, colour_5, 16, 239,
         100, writes_at(0xf007, {1})},
        {"jumpcoas", listed(0xd040, {0, 0, 5, 100}, 0, 1, 0x41, 0xc1), 8, 232, colour_5, 16, 239,
         100, writes_at(0xf007, {1})},
    };
    for (const Format& f : formats) {
        for (const bool flip : {false, true}) {
            for (const bool bottom : {false, true}) {
                SCOPED_TRACE(std::string(f.game) + (f.flip_screen ? " on the flipped screen" : "") +
                             (bottom ? " bottom" : " top") + (flip ? ", flipped in y" : ""));
                const int top = bottom ? f.last_line - 7 : f.first_line - 8;
                const auto shown = [&](int row) {
                    const int line = top + (flip != (f.flip_screen && f.turns) ? 15 - row : row);
                    return line >= f.first_line && line <= f.last_line ? pixel(f.x, line) : nowhere;
                };
                BoardRig board(f.game, graphics_of(0));
                if (f.flip_screen) f.flip_screen(board);
                f.entry(bottom ? f.bottom : f.top, flip)(board);
                EXPECT_EQ(own_pixel_of(f.sprite, 0, 0), shown(0));
                EXPECT_EQ(own_pixel_of(f.sprite, 0, 15), shown(15));
            }
        }
    }
}

}  // namespace
}  // namespace vesk

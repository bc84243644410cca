// The Champion Baseball board and Exciting Soccer against the values their description gives:
// the sample DACs heard at the output through the offset-binary table, the colours from the
// palette PROM's weighted bits through the lookup PROMs, and each layout's planes and pixels
// where the background and the sprites put them.
#include <gtest/gtest.h>

#include <vector>

#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/fake_host.h"
#include "support/heard.h"
#include "support/sprite_edges.h"
#include "video/palette.h"

namespace vesk {
namespace {

// The sound CPU's DAC takes a 6-bit sample shifted up two bits, through the offset-binary table
// (257 x v - 32768): 0 is the bottom, 0x20 just above the middle, 0x3f near the top; heard at the
// channel's mixing level.
TEST(ChampbasProbe, EachDacIsOffsetBinaryAtItsLevel) {
    struct Case {
        const char* game;
        u32 address;
        int level;
    } const cases[] = {
        {"champbas", 0xc000, 70},
        {"exctsccr", 0xc008, 50},
        {"exctsccr", 0xc009, 50},
        {"exctsccb", 0xc000, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " " << std::hex << c.address);
        BoardRig board(c.game);
        for (int cpu = 0; cpu < 2; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        fake_host.keep_samples = true;
        for (const u8 data : {u8(0x20), u8(0x00), u8(0x3f), u8(0x10), u8(0x30)}) {
            board.write(c.address, data, 1);
            heard(board, 1);
            const double expected = (257.0 * (data << 2) - 32768) * c.level / 100.0;
            EXPECT_NEAR(heard(board, 2).mean(), expected, 60 + 0.005 * std::abs(expected))
                << int(data);
        }
        fake_host.keep_samples = false;
    }
}

// Zeros but for the bytes given.
std::vector<u8> bytes_at(size_t length, std::initializer_list<std::pair<size_t, u8>> set) {
    std::vector<u8> rom(length, 0);
    for (const auto& [at, value] : set) rom.at(at) = value;
    return rom;
}

// Palette bytes: red 33, 71, 151 from bits 0-2, green from bits 3-5, blue 71, 151 from bits 6-7.
TEST(ChampbasProbe, TheColoursWeighTheirBits) {
    for (const char* game : {"champbas", "exctsccr"}) {
        SCOPED_TRACE(game);
        BoardRig board(game, patterned_rom_with({{"champbb.pr2", bytes_at(0x20, {{5, 0x5a}})},
                                                 {"prom1.e1", bytes_at(0x20, {{5, 0x5a}})}}));
        // 0x5a: red bit 1; green bits 3 and 4 (its bits 0 and 1); blue bit 6 (its bit 0).
        EXPECT_EQ(palette_get_color(5), (Rgb{71, 33 + 71, 71}));
        EXPECT_EQ(palette_get_color(4), (Rgb{0, 0, 0}));
    }
}

// Champion Baseball's characters: two planes, bit offsets 0 and 4 of each byte (plane 0 the
// pen's high bit), pixels 0-3 in the row's second 8 bytes (from bit 7 and bit 3 down), pixels 4-7
// in its first; a cell n at (8 x (n & 31), 8 x (n >> 5)) in colour (colour byte & 0x1f) | 0x20,
// each pen through the low nibble of lookup entry 4 x colour + pen. Character 1, row 0, pens:
// 1 2 3 0 2 1 0 3.
TEST(ChampbasProbe, ACharactersPixelsThroughTheLookup) {
    std::vector<u8> lookup(0x100, 0);
    for (u8 pen = 0; pen < 4; ++pen) lookup[4 * 0x21 + pen] = u8(0xf0 | (pen + 8));
    BoardRig board("champbas",
                   patterned_rom_with({{"champbb.4", bytes_at(0x2000, {{16, 0x95}, {24, 0x6a}})},
                                       {"champbb.pr1", lookup}}));
    for (u32 cell = 0; cell < 0x400; ++cell) board.write(0x8000 + cell, 0);
    board.write(0x8000 + 69, 1);
    board.write(0x8400 + 69, 0xc1);  // colour 1, the top bits not taken
    board.draw();
    const u8 pens[8] = {1, 2, 3, 0, 2, 1, 0, 3};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(board.color_at(40 + x, 16), pens[x] + 8u) << x;
}

// A sprite of set 2 (from 0x1000 of the first graphics ROM, 64 bytes each): pixel 0 in byte 8,
// 4-7 in byte 16, 12-15 in byte 0; at ((0x110 - x byte) & 0xff) - 16 and y byte - 16, turned by
// its code byte's bit 0; a pen whose looked-up colour is 0 is not drawn.
TEST(ChampbasProbe, ASpritesPixelsAndPlace) {
    std::vector<u8> lookup(0x100, 0);
    lookup[4 * 6 + 1] = 1, lookup[4 * 6 + 2] = 2, lookup[4 * 6 + 3] = 3;
    const u32 sprite = 0x1000 + 3 * 64;
    BoardRig board(
        "champbas",
        patterned_rom_with(
            {{"champbb.4",
              bytes_at(0x2000, {{sprite + 8, 0x08}, {sprite + 16, 0x80}, {sprite + 0, 0x88}})},
             {"champbb.pr1", lookup}}));
    for (u32 cell = 0; cell < 0x400; ++cell) board.write(0x8000 + cell, 0);
    for (u32 at = 0x8ff0; at < 0x9000; ++at) board.write(at, 0);
    for (u32 at = 0xa060; at < 0xa070; ++at) board.write(at, 0);
    board.write_bytes(0x8ffe, {3 << 2, 6});
    board.write_bytes(0xa06e, {116, 0x110 - 116});  // at (100, 100)
    board.draw();
    EXPECT_EQ(board.color_at(100, 100), 1u);
    EXPECT_EQ(board.color_at(104, 100), 2u);
    EXPECT_EQ(board.color_at(112, 100), 3u);
    const u32 behind = board.color_at(101, 100);  // pen 0: the background shows
    EXPECT_EQ(behind, board.color_at(101, 140));

    board.write(0x8ffe, 3 << 2 | 1);
    board.draw();
    EXPECT_EQ(board.color_at(115, 100), 1u);
    EXPECT_EQ(board.color_at(111, 100), 2u);
    EXPECT_EQ(board.color_at(103, 100), 3u);

    board.write(0x8fff, 0x40 + 6);  // the colour taken modulo its 64 codes
    board.draw();
    EXPECT_EQ(board.color_at(115, 100), 1u);
    EXPECT_EQ(board.color_at(103, 100), 3u);
}

// Exciting Soccer's characters: three planes, the high one 0x4000 bytes on, in the low nibble for
// set 0 and in the high one for set 1 (which starts at 0x2000), the other two as Champion
// Baseball's; colour code k's pens 0-3 from the second lookup PROM at 4k, pens 4-7 at 0x80 + 4k.
// Character 1, row 0: pixel 0 takes the high plane of set 0, pixel 4 that of set 1.
TEST(ExctsccrProbe, BothCharacterSetsTellTheirPlanesApart) {
    const std::vector<u8> low_planes = bytes_at(0x2000, {{16 + 8, 0x24}, {16, 0x88}});
    std::vector<u8> lookup(0x100, 0);
    for (u8 pen = 0; pen < 4; ++pen) {
        lookup[4 * 3 + pen] = u8(8 + pen);
        lookup[0x80 + 4 * 3 + pen] = u8(12 + pen);
    }
    struct Case {
        u8 bank;
        u32 pixels[5];  // the colours of pixels 0, 1, 2, 3 and 4
    } const cases[] = {
        {0, {8 + 4, 8 + 1, 8 + 2, 8 + 0, 8 + 3}},
        {1, {8 + 0, 8 + 1, 8 + 2, 8 + 0, 8 + 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bank " << int(c.bank));
        BoardRig board(
            "exctsccr",
            patterned_rom_with({{"4_a5.bin", low_planes},
                                {"5_b5.bin", low_planes},
                                {"6_c5.bin", bytes_at(0x2000, {{16 + 8, 0x08}, {16, 0x80}})},
                                {"prom3.k5", lookup}}));
        board.write(0xa002, c.bank);
        for (u32 cell = 0; cell < 0x3f0; ++cell) board.write(0x8000 + cell, 0);
        board.write(0x8000 + 69, 1);
        board.write(0x8400 + 69, 0xe3);  // colour 3, the top bits not taken
        board.draw();
        for (int x = 0; x < 5; ++x) EXPECT_EQ(board.color_at(40 + x, 16), c.pixels[x]) << x;
    }
}

// Exciting Soccer's sprite colours, from entry 128 of the colour table: codes 0-14 take lookup
// bytes 16c + pen (those with bit 3 clear, in order), code 15 bytes 248 + pen, codes 16-31 the
// second PROM's 0x40 + 4k (pens 0-3) and 0xc0 + 4k (pens 4-7), each plus 16; code 29's pen 7 is 16.
// A first list sprite (code byte 0x3f0 + i, colour byte i + 1, set 2 + its bit 4) at (256 - x
// byte, y byte - 16); its sets' three planes as the characters', 64 bytes a sprite. Sprite 2, row
// 0: pixels 0-3 in pens 7, 1, 4 and 2.
TEST(ExctsccrProbe, TheSpriteColoursFromBothLookupProms) {
    std::vector<u8> first(0x100), second(0x100);
    for (u32 j = 0; j < 0x100; ++j) {
        first[j] = u8((j * 5 + 3) & 0x0f);
        second[j] = u8((j * 3 + 7) & 0x0f);
    }
    const auto lookup = [&](u32 j) { return j < 0x100 ? first[j] : second[j - 0x100]; };
    constexpr u32 sprite = 0x1000 + 2 * 64 + 8;
    const u8 pens[] = {7, 1, 4, 2};
    for (const u8 color : {u8(3), u8(15), u8(18), u8(29)}) {
        SCOPED_TRACE(testing::Message() << "colour " << int(color));
        BoardRig board("exctsccr",
                       patterned_rom_with({{"4_a5.bin", bytes_at(0x2000, {{sprite, 0x9c}})},
                                           {"5_b5.bin", bytes_at(0x2000, {{sprite, 0x9c}})},
                                           {"6_c5.bin", bytes_at(0x2000, {{sprite, 0xaa}})},
                                           {"prom2.8r", first},
                                           {"prom3.k5", second}}));
        board.write_bytes(0x8000, {2 << 2, color});
        board.write_bytes(0xa060, {76, 156});
        board.draw();
        for (int x = 0; x < 4; ++x) {
            const u32 pen = pens[x];
            u32 entry = 0;
            if (color < 15) entry = lookup(16 * color + pen);
            if (color == 15) entry = lookup(248 + pen);
            if (color >= 16)
                entry = lookup(pen < 4 ? 0x140 + 4 * (color - 16) + pen
                                       : 0x1c0 + 4 * (color - 16) + pen - 4);
            const u32 expected = color == 29 && pen == 7 ? 16 : 16 + entry;
            EXPECT_EQ(board.color_at(100 + x, 60), expected) << x;
        }
    }
}

// A one-tile sprite partly off each edge that its place reaches (lines 16-239 shown), in each of
// its own flips (code byte bits 0 and 1); neither board flips its screen. Champion Baseball's x
// is ((0x110 - byte) AND 0xff) - 16, -16..239, and Exciting Soccer's 256 - byte, 1..256; both
// take y as byte - 16. So byte 4 stands for x -4 on the one and 252 on the other. The side rows
// lie at y 12, rows 0-3 above the shown lines. Exciting Soccer's second list, the same places
// from its own bytes, is tried with colour 5 of set 4.
TEST(ChampbasProbe, ASpritePartlyOffEachEdgeShowsItsPartThere) {
    const SpriteEdge left{"left", -4, 12, 4, 4, 4, 3, 0, 16};
    const SpriteEdge right{"right", 252, 12, 3, 4, 3, 3, 255, 16};
    const SpriteEdge top{"top", 100, 10, 0, 6, 0, 5, 100, 16};
    const SpriteEdge bottom{"bottom", 100, 232, 0, 7, 0, 8, 100, 239};
    struct Board {
        const char* game;
        int set;
        u32 codes, places;  // an entry's code byte and colour byte, its y and x bytes
        u8 color_byte;
        std::vector<SpriteEdge> edges;
    } const boards[] = {
        {"champbas", 2, 0x8ffe, 0xa06e, 5, {left, top, bottom}},
        {"exctsccr", 2, 0x800e, 0xa06e, 5, {left, right, top, bottom}},
        {"exctsccr", 4, 0x880e, 0xa04e, 5, {left, right, top, bottom}},
    };
    for (const Board& board : boards) {
        expect_sprite_edges(
            board.game, board.edges, {.set = board.set, .code = 0x23, .color = 5},
            own_flip_x | own_flip_y,
            [&](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
                b.write_bytes(board.codes,
                              {u8(0x23 << 2 | flip_y << 1 | flip_x), board.color_byte});
                b.write_bytes(board.places, {u8(e.y + 16), u8(256 - e.x)});
            },
            graphics_with({}));
    }
}

}  // namespace
}  // namespace vesk

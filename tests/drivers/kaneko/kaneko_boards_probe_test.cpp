// Gals Panic and the Comad boards, Air Buster, the Power Instinct bootleg, Oh My God! and Blomby
// Car against the values their descriptions give: where each layer's tiles and each sprite land
// and face, with the screen flipped and not, the colours their words make, and what the latches
// and the multiplier read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "core/machine.h"
#include "core/regions.h"
#include "core/rom_loader.h"
#include "core/run_options.h"
#include "core/scheduler.h"
#include "support/element_probe.h"
#include "support/interrupt_log.h"
#include "support/serial_eeprom_probe.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

u8 gun5(u32 v) { return u8(v << 3 | v >> 2); }

// --- Gals Panic and the Comad boards ------------------------------------------------------------

// Galpanic's entry: attribute word 3, x word 4, y word 5, code word 6 plus 256 x word 7 bits 0-4,
// word 7 bit 7 flip x and bit 6 flip y, drawn 16 lines up. Comad's: word 0 flips and colour,
// word 1 code, words 2 and 3 the place in 1/64 pixel.
TEST(GalpanicProbe, EachSpriteFormatLandsAndFacesAsItsWordsSay) {
    struct Case {
        const char* game;
        std::array<u16, 8> words;
        u32 code, color;
        Rectangle corner;
    };
    const Case cases[] = {
        {"galpanic", {0, 0, 0, 2 << 4, 100, 80, 5, 0}, 5, 2, pixel(100, 64)},
        {"galpanic", {0, 0, 0, 2 << 4, 100, 80, 5, 0x80}, 5, 2, pixel(115, 64)},
        {"galpanic", {0, 0, 0, 2 << 4, 100, 80, 5, 0x40}, 5, 2, pixel(100, 79)},
        {"galpanic", {0, 0, 0, 2 << 4, 100, 80, 5, 0x21}, 5 + 256, 2, pixel(100, 64)},
        {"galpanic", {0, 0, 0, 2 << 4 | 1, 356, 80, 5, 0}, 5, 2, pixel(100, 64)},
        {"fantasia", {3 << 2, 7, 100 * 64, 80 * 64}, 7, 3, pixel(100, 80)},
        {"fantasia", {3 << 2 | 2, 7, 100 * 64, 80 * 64}, 7, 3, pixel(115, 80)},
        {"fantasia", {3 << 2 | 1, 7, 100 * 64, 80 * 64}, 7, 3, pixel(100, 95)},
        {"missw96", {3 << 2, 7, 0xffc0, 80 * 64}, 7, 3, nowhere},  // at x 1023
    };
    for (const Case& c : cases) {
        BoardRig board(c.game, graphics_of(0));
        const bool galpanic = std::string_view(c.game) == "galpanic";
        for (u32 i = 0; i < (galpanic ? 8u : 4u); ++i)
            board.write<u16>(0x700000 + 2 * i, c.words[i]);
        EXPECT_EQ(corner_of({0, c.code, c.color}), c.corner)
            << c.game << " " << c.words[0] << " " << c.words[3] << " " << c.words[7];
    }
}

// GGGGGRRRRRBBBBBx: the palette word green 1, red 2, blue 3 is colour (16, 8, 24), as is the
// cube's colour 0x400 + (green << 10 | red << 5 | blue).
TEST(GalpanicProbe, ThePaletteWordsAndTheCubeAgree) {
    for (const char* game : {"galpanic", "fantasia"}) {
        BoardRig board(game);
        board.write<u16>(0x600000 + 2 * 5, 1 << 11 | 2 << 6 | 3 << 1);
        const Rgb expected{gun5(2), gun5(1), gun5(3)};
        EXPECT_EQ(palette_get_color(5), expected) << game;
        EXPECT_EQ(palette_get_color(0x400 + (1 << 10 | 2 << 5 | 3)), expected) << game;
    }
}

// --- Power Instinct -----------------------------------------------------------------------------

// The background's column c, row r is word (r / 16) x 0x1000 + 16c + r % 16, scrolled by
// bytes 0 and 1 less 32 across and bytes 2 and 3 down; the text layer's column c, row r is word
// 32c + r, fixed 32 pixels in. (Every pixel is pen 15, the text's and the sprites' clear pen.)
TEST(PowerinsProbe, EachLayersTilesLandWhereTheirWordsAndScrollsSay) {
    struct Case {
        u32 word;  // of the background, or of the text from 0x170000 on
        u16 value;
        u16 bank;
        std::array<u16, 4> scroll;
        int set;
        u32 code, color;
        Rectangle corner;
    };
    const Case cases[] = {
        {0x140000 + 2 * (2 * 16 + 3), 0x1005, 0, {}, 0, 5, 1, pixel(64, 48)},
        {0x140000 + 2 * (2 * 16 + 3), 0x1805, 0, {}, 0, 5, 17, pixel(64, 48)},
        {0x140000 + 2 * (2 * 16 + 3), 0x1005, 1, {}, 0, 0x805, 1, pixel(64, 48)},
        // Row 20 lies in the second page; scrolled 272 down it shows at line 48.
        {0x140000 + 2 * (0x1000 + 2 * 16 + 4), 0x1005, 0, {0, 0, 1, 16}, 0, 5, 1, pixel(64, 48)},
        {0x140000 + 2 * (2 * 16 + 3), 0x1005, 0, {0, 40, 0, 0}, 0, 5, 1, pixel(24, 48)},
        {0x170000 + 2 * (3 * 32 + 4), 0x2009, 0, {0, 40, 0, 0}, 1, 9, 2, pixel(56, 32)},
        {0x171000 + 2 * (3 * 32 + 4), 0x2009, 0, {}, 1, 9, 2, pixel(56, 32)},  // the mirror
    };
    for (const Case& c : cases) {
        BoardRig board("powerins", graphics_of(0xff));
        board.write<u16>(c.word, c.value);
        board.write<u16>(0x100018, c.bank);
        for (u32 i = 0; i < 4; ++i) board.write<u16>(0x130000 + 2 * i, c.scroll[i]);
        EXPECT_EQ(corner_of({c.set, c.code, c.color}), c.corner)
            << std::hex << c.word << " " << c.value;
    }
}

// A sprite 3 tiles wide and 2 high runs its codes down each column; on a flipped screen it
// starts from the last code, counts down, and each tile is turned half round, its own flip x
// (word 1 bit 12) turned back. x is 10 bits signed.
TEST(PowerinsProbe, ASpritesTilesRunDownEachColumnAndFlipWithTheScreen) {
    struct Case {
        bool flipped;
        u16 word1, x;
        u32 code;
        Rectangle corner;
    };
    // Unflipped at (100 + 32, 50); flipped x = 320 - 100 - 48 - 32 = 140, y = 256 - 50 - 32 = 174.
    const Case cases[] = {
        {false, 0x12, 100, 0x120, pixel(132, 50)},
        {false, 0x12, 100, 0x121, pixel(132, 66)},
        {false, 0x12, 100, 0x122, pixel(148, 50)},
        {false, 0x12, 100, 0x125, pixel(164, 66)},
        {true, 0x12, 100, 0x125, pixel(140 + 15, 174 + 15)},
        {true, 0x12, 100, 0x124, pixel(140 + 15, 190 + 15)},
        {true, 0x12, 100, 0x123, pixel(156 + 15, 174 + 15)},
        {true, 0x12, 100, 0x120, pixel(172 + 15, 190 + 15)},
        {false, 0x1012, 100, 0x120, pixel(132 + 15, 50)},  // its own flip x
        {true, 0x1012, 100, 0x125, pixel(140, 174 + 15)},
        {false, 0x12, 0x3f0, 0x120, pixel(16, 50)},  // x -16
    };
    for (const Case& c : cases) {
        BoardRig board("powerins", graphics_of(0xff));
        board.write<u16>(0x100014, c.flipped);
        const u32 entry = 0x188000;
        const std::array<u16, 8> words{1, c.word1, 0, 0x120, c.x, 0, 50, 3};
        for (u32 i = 0; i < 8; ++i) board.write<u16>(entry + 2 * i, words[i]);
        EXPECT_EQ(corner_of({2, c.code, 3}), c.corner)
            << "flipped " << c.flipped << " " << std::hex << c.word1 << " " << c.x << " " << c.code;
    }
    // Bit 8 of word 1 is bit 15 of every code.
    BoardRig board("powerins", graphics_of(0xff));
    const std::array<u16, 8> words{1, 0x100, 0, 0x7fff, 100, 0, 50, 3};
    for (u32 i = 0; i < 8; ++i) board.write<u16>(0x188000 + 2 * i, words[i]);
    EXPECT_EQ(corner_of({2, 0xffff % Machine->gfx[2]->element_count, 3}), pixel(132, 50));
}

// RRRRGGGGBBBBRGBx: each gun's four bits in bits 4-7, its extra bit in bit 3.
TEST(PowerinsProbe, ThePaletteTakesEachGunsExtraBit) {
    BoardRig board("powerins");
    board.write<u16>(0x120000 + 2 * 7, 0x1230 | 0x8 | 0x2);
    EXPECT_EQ(palette_get_color(7), (Rgb{0x18, 0x20, 0x38}));
}

// --- Oh My God! ---------------------------------------------------------------------------------

// The layer shows its pixel x + hscroll - 0x81ec at screen x, its line y + vscroll - 0x81ef at y;
// a sprite lands at word 0 - 29, word 1; word 3 bit 15 turns it; the page register picks the
// list.
TEST(OhmygodProbe, TheLayerAndTheSpritesLandWhereTheirWordsSay) {
    {
        BoardRig board("ohmygod", graphics_of(0));
        const u32 tile = 0x304000 + 4 * (5 * 64 + 20);  // column 20, row 5
        board.write<u16>(tile, 3 << 8);
        board.write<u16>(tile + 2, 0x42);
        EXPECT_EQ(corner_of({0, 0x42, 3}), pixel(160 + 0x1ec - 512, 40 + 0x1ef - 512));
        board.write<u16>(0x400000, 0x81ec);
        board.write<u16>(0x400002, 0x81ef);
        EXPECT_EQ(corner_of({0, 0x42, 3}), pixel(160, 40));
    }
    struct Case {
        u32 list;
        u16 page;
        u16 code;
        Rectangle corner;
    };
    const Case cases[] = {
        {0x700000, 0, 0x10, pixel(200, 50)},
        {0x700000, 0, 0x8010, pixel(215, 50)},
        {0x702000, 0x8000, 0x10, pixel(200, 50)},
        {0x702000, 0, 0x10, nowhere},
    };
    for (const Case& c : cases) {
        BoardRig board("ohmygod", graphics_of(0));
        board.write<u16>(0xd00000, c.page);
        const std::array<u16, 4> words{229, 50, 3, c.code};
        for (u32 i = 0; i < 4; ++i) board.write<u16>(c.list + 2 * i, words[i]);
        EXPECT_EQ(corner_of({1, 0x10, 3}), c.corner) << std::hex << c.list << " " << c.page;
    }
}

// With the sound off the status port's busy bits come up in turn: 0xf1, 0xf2, 0xf4, 0xf8, 0xf0,
// and round again.
TEST(OhmygodProbe, WithTheSoundOffTheStatusCountsThroughTheVoices) {
    const int rate = run_options.samplerate;
    {
        BoardRig board("ohmygod", [](const RomFile& file, std::span<u8> bytes) {
            run_options.samplerate = 0;
            patterned_rom(file, bytes);
        });
        for (const u16 expected : {0xf1, 0xf2, 0xf4, 0xf8, 0xf0, 0xf1, 0xf2})
            EXPECT_EQ(board.read<u16>(0xb00000) & 0xff, expected);
    }
    run_options.samplerate = rate;
}

// --- Blomby Car ---------------------------------------------------------------------------------

// Four planes a quarter of the region apart, pen bit 3 from the last quarter; of each plane's 32
// bytes, byte r is the left half of row r and byte 16 + r its right half, leftmost in the top bit.
void plane_bits(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_GFX1) return;
    // The region's bytes from this file on, whichever files fill it.
    const auto set = [&](size_t at, u8 value) {
        if (at >= file.entry->offset && at - file.entry->offset < bytes.size())
            bytes[at - file.entry->offset] = value;
    };
    std::ranges::fill(bytes, 0);
    constexpr size_t quarter = 0x80000;
    set(0 * quarter + 0, 0x80);   // row 0, pixel 0: pen 1
    set(1 * quarter + 0, 0x40);   // pixel 1: pen 2
    set(2 * quarter + 0, 0x20);   // pixel 2: pen 4
    set(3 * quarter + 0, 0x10);   // pixel 3: pen 8
    set(0 * quarter + 16, 0x80);  // row 0, pixel 8: pen 1
    set(3 * quarter + 1, 0x01);   // row 1, pixel 7: pen 8
}

TEST(BlmbycarProbe, TilesArePackedInQuarterPlanesAndLandWhereTheirWordsSay) {
    BoardRig board("blmbycar", plane_bits);
    const u32 tile = 0x106000 + 4 * (2 * 64 + 3);  // the background's column 3, row 2
    board.write<u16>(tile, 0);
    board.write<u16>(tile + 2, 0);
    board.draw();
    const int x = 48, y = 32;
    EXPECT_EQ(board.color_at(x + 0, y), 1u);
    EXPECT_EQ(board.color_at(x + 1, y), 2u);
    EXPECT_EQ(board.color_at(x + 2, y), 4u);
    EXPECT_EQ(board.color_at(x + 3, y), 8u);
    EXPECT_EQ(board.color_at(x + 4, y), 0u);
    EXPECT_EQ(board.color_at(x + 8, y), 1u);
    EXPECT_EQ(board.color_at(x + 7, y + 1), 8u);
    EXPECT_EQ(board.color_at(x + 6, y + 1), 0u);
}

// A layer tile's word 1: colour bits 0-4, flip x bit 6, flip y bit 7; the x scroll word moves it
// left. A sprite: y = 240 - word 0 (9 bits signed), x = word 3 - 16, colour 32 + word 2 bits 0-3,
// flips bits 14 and 15; word 3 bit 14 hides it and an end mark in word 0 ends the list there.
TEST(BlmbycarProbe, LayersAndSpritesLandAndFaceAsTheirWordsSay) {
    // Scroll words: the foreground's y at 0x10c000 and x at 0x10c002, the background's y at
    // 0x10c004 and x at 0x10c006; each layer scrolled by its own x and by its own y in turn.
    struct TileCase {
        u32 layer;
        u16 attr;
        u32 scroll_at;
        u16 scroll;
        u32 color;
        Rectangle corner;
    };
    const TileCase tiles[] = {
        {0x106000, 2, 0x10c006, 0, 2, pixel(48, 32)},
        {0x106000, 2 | 0x40, 0x10c006, 0, 2, pixel(63, 32)},
        {0x106000, 2 | 0x80, 0x10c006, 0, 2, pixel(48, 47)},
        {0x106000, 0x12, 0x10c006, 0, 0x12, pixel(48, 32)},  // colour bit 4
        {0x104000, 2, 0x10c002, 0, 2, pixel(48, 32)},
        {0x104000, 0x12, 0x10c002, 0, 0x12, pixel(48, 32)},
        {0x104000, 2, 0x10c002, 8, 2, pixel(40, 32)},
        {0x104000, 2, 0x10c000, 4, 2, pixel(48, 28)},
        {0x106000, 2, 0x10c006, 8, 2, pixel(40, 32)},
        {0x106000, 2, 0x10c004, 4, 2, pixel(48, 28)},
    };
    for (const TileCase& c : tiles) {
        BoardRig board("blmbycar", graphics_of(0));
        const u32 tile = c.layer + 4 * (2 * 64 + 3);
        board.write<u16>(tile, 0x42);
        board.write<u16>(tile + 2, c.attr);
        board.write<u16>(c.scroll_at, c.scroll);
        EXPECT_EQ(corner_of({0, 0x42, c.color}), c.corner)
            << std::hex << c.layer << " " << c.attr << " " << c.scroll_at << " " << c.scroll;
    }
    struct SpriteCase {
        std::array<u16, 4> first, second;
        Rectangle corner;
    };
    const SpriteCase sprites[] = {
        {{140, 0x42, 2, 116}, {0x8000}, pixel(100, 100)},
        {{140, 0x42, 2 | 0x4000, 116}, {0x8000}, pixel(115, 100)},
        {{140, 0x42, 2 | 0x8000, 116}, {0x8000}, pixel(100, 115)},
        {{0x1ff, 0x42, 2, 116}, {0x8000}, pixel(100, 241)},  // 9 bits signed: -1
        {{140, 0x42, 2, 116 | 0x4000}, {0x8000}, nowhere},
        {{0x8000 | 140, 0x42, 2, 116}, {0x8000}, nowhere},
    };
    for (const SpriteCase& c : sprites) {
        BoardRig board("blmbycar", graphics_of(0));
        for (u32 i = 0; i < 4; ++i) {
            board.write<u16>(0x444000 + 2 * (3 + i), c.first[i]);
            board.write<u16>(0x444000 + 2 * (7 + i), c.second[i]);
        }
        EXPECT_EQ(corner_of({0, 0x42, 34}), c.corner)
            << c.first[0] << " " << c.first[2] << " " << c.first[3];
    }
}

// A sprite with word 2 bit 3 hides behind category-1 tiles, and lies before category-0 ones.
TEST(BlmbycarProbe, ASpritesBit3PutsItBehindCategoryOneTiles) {
    for (const u16 category : {0, 0x20}) {
        for (const u16 behind : {0, 8}) {
            BoardRig board("blmbycar", graphics_of(0xff));
            const u32 tile = 0x104000 + 4 * (2 * 64 + 3);
            board.write<u16>(tile, 0x42);
            board.write<u16>(tile + 2, u16(2 | category));
            // At (52, 36), over the tile at (48, 32).
            const std::array<u16, 4> sprite{240 - 36, 0x43, u16(1 | behind), 52 + 16};
            for (u32 i = 0; i < 4; ++i) board.write<u16>(0x444000 + 2 * (3 + i), sprite[i]);
            board.write<u16>(0x444000 + 2 * 7, 0x8000);
            board.draw();
            const bool hidden = category && behind;
            // The tile's pens are colour 2's, the sprite's colour 32 + its bits 0-3; all pixels
            // pen 15.
            EXPECT_EQ(board.color_at(56, 40), hidden ? 16 * 2 + 15 : 16 * (32 + (1 | behind)) + 15)
                << "category " << category << " bit 3 " << behind;
        }
    }
}

// Of two sprites at one place the later record, the last before the end, lies in front, whichever
// colour each has.
TEST(BlmbycarProbe, TheLaterRecordLiesInFront) {
    for (const auto& [first, second] : {std::pair<u16, u16>{1, 2}, {2, 1}}) {
        BoardRig board("blmbycar", graphics_of(0xff));
        const std::array<u16, 8> records{240 - 36, 0x42, first,  52 + 16,
                                         240 - 36, 0x43, second, 52 + 16};
        for (u32 i = 0; i < 8; ++i) board.write<u16>(0x444000 + 2 * (3 + i), records[i]);
        board.write<u16>(0x444000 + 2 * 11, 0x8000);
        board.draw();
        EXPECT_EQ(board.color_at(56, 40), 16 * (32 + second) + 15u) << first << " " << second;
    }
}

// xxxxBBBBRRRRGGGG, each gun v x 17; the lower window writes the same colours.
TEST(BlmbycarProbe, ThePaletteWordsMakeTheirColours) {
    BoardRig board("blmbycar");
    board.write<u16>(0x204000 + 2 * 9, 0x0123);
    EXPECT_EQ(palette_get_color(9), (Rgb{2 * 17, 3 * 17, 1 * 17}));
    board.write<u16>(0x200000 + 2 * 10, 0x0321);
    EXPECT_EQ(palette_get_color(10), (Rgb{2 * 17, 1 * 17, 3 * 17}));
}

// --- Air Buster ---------------------------------------------------------------------------------

constexpr int main_cpu = 0, video_cpu = 1, audio_cpu = 2;

// The background's x scroll is s6 + 256 x (h bit 2) + dx and its y scroll s4 + 256 x (h bit 3) +
// dy, the foreground's s2 and s0 with h bits 0 and 1, where h is the complement of port 0x0c's
// byte: dx -148 and dy -256, or flipped -106 and -511 on the mirrored layer.
TEST(AirbustrProbe, EachLayerLandsWhereItsScrollsSay) {
    struct Case {
        bool foreground;
        bool flipped;
        u8 column, row;
        std::array<u8, 5> ports;  // 0x04, 0x06, 0x08, 0x0a, 0x0c
        Rectangle corner;
    };
    // Unflipped a layer pixel (x, y) shows at (x - scroll x, y - scroll y); flipped the layer is
    // mirrored, at (255 + scroll x - x, 255 + scroll y - y), all round 512.
    const Case cases[] = {
        {false, false, 2, 20, {0, 0, 0, 0, 0xff}, pixel(32 + 148, 320 + 256 - 512)},
        {false, false, 10, 5, {0, 0, 0, 0, 0x00}, pixel(160 + 148 - 256, 80 + 256 - 256)},
        {false, false, 2, 20, {0, 0, 16, 8, 0xff}, pixel(32 + 148 - 8, 320 + 256 - 16 - 512)},
        {true, false, 2, 20, {16, 8, 0, 0, 0xff}, pixel(32 + 148 - 8, 320 + 256 - 16 - 512)},
        {false, true, 2, 10, {0, 0, 0, 0, 0xff}, pixel(255 - 106 - 32, 255 - 511 - 160 + 512)},
        // Each layer's first and last tile, its code and attribute bytes at the first and last
        // places of the two halves of its RAM (tile i at i and 0x400 + i).
        {true, false, 0, 0, {156, 48, 0, 0, 0xff}, pixel(100, 100)},
        {true, false, 31, 31, {100, 0, 0, 0, 0xff}, pixel(496 + 148 - 512, 496 + 256 - 100 - 512)},
        {false, false, 0, 0, {0, 0, 156, 48, 0xff}, pixel(100, 100)},
        {false, false, 31, 31, {0, 0, 100, 0, 0xff}, pixel(496 + 148 - 512, 496 + 256 - 100 - 512)},
        // Each ninth bit alone: port 0x0c bit 0 foreground x, 1 foreground y, 2 background x, 3
        // background y, each 256 more when its bit is clear.
        {true, false, 10, 20, {0, 0, 0, 0, 0xfe}, pixel(160 + 148 - 256, 320 + 256 - 512)},
        {true, false, 2, 5, {0, 0, 0, 0, 0xfd}, pixel(32 + 148, 80 + 256 - 256)},
        {false, false, 10, 20, {0, 0, 0, 0, 0xfb}, pixel(160 + 148 - 256, 320 + 256 - 512)},
        {false, false, 2, 5, {0, 0, 0, 0, 0xf7}, pixel(32 + 148, 80 + 256 - 256)},
    };
    for (const Case& c : cases) {
        BoardRig board("airbustr", graphics_of(0));
        const u32 tiles = c.foreground ? 0xc000 : 0xc800;
        const u32 i = u32(c.row) * 32 + c.column;
        board.write(tiles + i, 0x23, video_cpu);
        board.write(tiles + 0x400 + i, 2 << 4 | 1, video_cpu);
        for (u32 n = 0; n < 5; ++n) board.out(0x04 + 2 * n, c.ports[n], video_cpu);
        // The odd ports between them store nothing.
        for (u32 port = 0x05; port < 0x0c; port += 2) board.out(port, 0x55, video_cpu);
        if (c.flipped) board.out(0x00, 0x12, video_cpu);
        EXPECT_EQ(corner_of({0, 0x123, c.foreground ? 2u : 18u}), c.corner)
            << "foreground " << c.foreground << " flipped " << c.flipped;
    }
}

// A sprite's five byte columns: attribute at 0x300, x at 0x400, y at 0x500, code at 0x600 and
// 0x700; with the screen flipped it lands at (240 - x, 240 - y) turned half round.
TEST(AirbustrProbe, SpritesLandWhereTheirColumnsSay) {
    for (const bool flipped : {false, true}) {
        BoardRig board("airbustr", graphics_of(0));
        if (flipped) board.out(0x00, 0x12, video_cpu);
        const u32 n = 5;
        board.write(0xc000 + 0x300 + n, 3 << 4, main_cpu);
        board.write(0xc000 + 0x400 + n, 100, main_cpu);
        board.write(0xc000 + 0x500 + n, 80, main_cpu);
        board.write(0xc000 + 0x600 + n, 0x45, main_cpu);
        board.write(0xc000 + 0x700 + n, 0x01, main_cpu);
        EXPECT_EQ(corner_of({1, 0x145, 3}), flipped ? pixel(140 + 15, 160 + 15) : pixel(100, 80))
            << "flipped " << flipped;
    }
}

// Latch status 4 + 2 x (command pending) + (no reply pending); the multiplier's two products.
TEST(AirbustrProbe, TheLatchesAndTheMultiplierReadAsTheDescriptionSays) {
    BoardRig board("airbustr");
    EXPECT_EQ(board.in(0x0e, video_cpu), 5);
    board.out(0x02, 0x33, video_cpu);
    EXPECT_EQ(board.in(0x0e, video_cpu), 7);
    board.run_frames(1);  // the latch takes the byte at the next turn of the CPUs
    EXPECT_EQ(board.in(0x06, audio_cpu), 0x33);
    EXPECT_EQ(board.in(0x0e, video_cpu), 5);
    board.out(0x06, 0x44, audio_cpu);
    EXPECT_EQ(board.in(0x0e, video_cpu), 4);
    board.run_frames(1);
    EXPECT_EQ(board.in(0x02, video_cpu), 0x44);
    EXPECT_EQ(board.in(0x0e, video_cpu), 5);

    board.write(0xeff0, 0x34, main_cpu);
    board.write(0xeff1, 0x12, main_cpu);
    board.write(0xeff2, 0x56, main_cpu);
    board.write(0xeff3, 0x00, main_cpu);
    // 0x1234 x 0x0056 = 0x61d78.
    EXPECT_EQ(board.read(0xeff2, main_cpu), 0x78);
    EXPECT_EQ(board.read(0xeff3, main_cpu), 0x1d);
    EXPECT_EQ(board.read(0xefe0, main_cpu), 0);
    EXPECT_EQ(board.read(0xeff1, main_cpu), 0x12);
}

// xGGGGGRRRRRBBBBB, low byte first; each gun v x 255 / 31.
TEST(AirbustrProbe, ThePaletteBytesMakeTheirColours) {
    BoardRig board("airbustr");
    const u16 word = 1 << 10 | 30 << 5 | 17;
    board.write(0xd000 + 2 * 6, u8(word), video_cpu);
    board.write(0xd000 + 2 * 6 + 1, u8(word >> 8), video_cpu);
    EXPECT_EQ(palette_get_color(6), (Rgb{30 * 255 / 31, 1 * 255 / 31, 17 * 255 / 31}));
}

// --- After a reset -----------------------------------------------------------------------------

u8 window_byte(u32 at) { return region_bytes(REGION_TYPE_SOUND1)[at]; }

// What each board's reset makes anew, and what it keeps, in the middle of a run.
TEST(KanekoResetProbe, EachResetLeavesWhatItsBoardsDescriptionSays) {
    {
        // Oh My God!: the bank back to 0, copied.
        BoardRig board("ohmygod");
        board.write<u16>(0x900000, 0x0050);
        ASSERT_EQ(window_byte(0x20000 + 9), window_byte(0x40000 + 5 * 0x20000 + 9));
        request_machine_reset();
        board.run_frames(1);
        EXPECT_EQ(window_byte(0x20000 + 9), window_byte(0x40000 + 9));
    }
    {
        // Power Instinct: the current bank forgotten, so that the same bank copies again.
        BoardRig board("powerins");
        board.write<u16>(0x100030, 2);
        region_bytes(REGION_TYPE_SOUND1)[0x30000] = u8(~window_byte(0x60000));
        request_machine_reset();
        board.run_frames(1);
        board.write<u16>(0x100030, 2);
        EXPECT_EQ(window_byte(0x30000), window_byte(0x60000));
    }
    {
        // The gtmr boards: the trigger latches cleared.
        BoardRig board("gtmr");
        board.write<u16>(0x200010, 3 << 8);
        board.write<u16>(0x200012, 0x100);
        board.write<u16>(0x200100, 0x1234);
        for (const u32 trigger : {0x2a0000, 0x2b0000, 0x2c0000}) board.write<u16>(trigger, 0xffff);
        request_machine_reset();
        board.run_frames(1);
        board.write<u16>(0x2d0000, 0xffff);
        EXPECT_EQ(board.read<u16>(0x200100), 0x1234) << "three triggers were cleared";
    }
    {
        // Sand Scorpion: the latches' flags kept, as its reset leaves them.
        BoardRig board("sandscrp");
        board.write<u16>(0xe40000, 0xc0);
        request_machine_reset();
        board.run_frames(1);
        EXPECT_EQ(board.read<u16>(0xe40000) & 0xc0, 0xc0);
    }
    {
        // Air Buster: both latch flags cleared.
        BoardRig board("airbustr");
        board.out(0x02, 0x33, video_cpu);
        board.out(0x06, 0x44, audio_cpu);
        ASSERT_EQ(board.in(0x0e, video_cpu), 6);
        request_machine_reset();
        board.run_frames(1);
        EXPECT_EQ(board.in(0x0e, video_cpu) & 3, 1);
    }
}

// --- The Kaneko boards' own logic ---------------------------------------------------------------

// Sand Scorpion's Z80 window: bank n at n x 0x4000 for 0-2, (n + 1) x 0x4000 for 3-7, past the
// hole; a value above 7 takes its low three bits.
TEST(KanekoBoardsProbe, SandScorpionsZ80BanksSkipTheHole) {
    BoardRig board("sandscrp");
    const std::span<const u8> program = region_bytes(REGION_TYPE_CPU2);
    for (const auto& [data, offset] :
         {std::pair{2u, 0x8000u}, {3u, 0x10000u}, {7u, 0x20000u}, {0x0bu, 0x10000u}}) {
        board.out(0x00, u8(data), 1);
        EXPECT_EQ(board.read(0x8000, 1), program[offset]) << data;
        EXPECT_EQ(board.read(0xbfff, 1), program[offset + 0x3fff]) << data;
    }
}

// The AY-8910 register is the word's offset; a write of the high byte alone sets it to that
// byte, a whole word to its low byte.
TEST(KanekoBoardsProbe, AnAyRegisterTakesTheHighByteWrittenAlone) {
    BoardRig board("berlwall");
    board.write<u16>(0x800000 + 2 * 2, 0x1234);
    EXPECT_EQ(board.read<u16>(0x800000 + 2 * 2) & 0xff, 0x34);
    board.write<u8>(0x800000 + 2 * 2, 0x56);  // the high byte alone
    EXPECT_EQ(board.read<u16>(0x800000 + 2 * 2) & 0xff, 0x56);
    board.write<u16>(0x800200 + 2 * 3, 0x0009);  // the second chip
    EXPECT_EQ(board.read<u16>(0x800200 + 2 * 3) & 0x0f, 0x09);
}

// Sand Scorpion's latches: the 68000's command raises bit 7 of its status and bit 6 of the
// Z80's; the Z80's reply bit 6 of the one and bit 7 of the other; each read clears its own.
TEST(KanekoBoardsProbe, SandScorpionsLatchesFlagWhatIsPending) {
    BoardRig board("sandscrp");
    EXPECT_EQ(board.read<u16>(0xe40000) & 0xc0, 0);
    board.write<u16>(0xe00000, 0x0042);
    EXPECT_EQ(board.read<u16>(0xe40000) & 0xc0, 0x80);
    EXPECT_EQ(board.in(0x08, 1) & 0xc0, 0x40);
    board.run_frames(1);  // the latch takes the byte at the next turn of the CPUs
    EXPECT_EQ(board.in(0x07, 1), 0x42);
    EXPECT_EQ(board.read<u16>(0xe40000) & 0xc0, 0);
    board.out(0x06, 0x24, 1);
    EXPECT_EQ(board.read<u16>(0xe40000) & 0xc0, 0x40);
    EXPECT_EQ(board.in(0x08, 1) & 0xc0, 0x80);
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(0xe00000) & 0xff, 0x24);
    EXPECT_EQ(board.in(0x08, 1) & 0xc0, 0);
}

// The sample ROMs hold no phrase but where `valid` says: each other table entry names an address
// past the chip's 256 KB, which plays nothing.
RomFiller phrases_at(std::vector<std::pair<int, u32>> valid) {
    return [valid](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        const int region = file.region->region;
        if (region != REGION_TYPE_SOUND1 && region != REGION_TYPE_SOUND2) return;
        std::ranges::fill(bytes, 0xff);
        for (const auto& [in, at] : valid) {
            if (in != region || at < file.entry->offset ||
                at - file.entry->offset + 6 > bytes.size())
                continue;
            const u8 entry[6] = {0x00, 0x04, 0x00, 0x00, 0x08, 0x00};  // 0x400 to 0x800
            std::copy_n(entry, 6, bytes.begin() + (at - file.entry->offset));
        }
    };
}

// Whether the chip's first voice plays the phrase asked for, through the 68000's word at `data`.
bool plays(BoardRig& board, u32 data, u32 status, int phrase) {
    board.write<u16>(data, 0x08);  // the first voice stopped
    board.write<u16>(data, u16(0x80 | phrase));
    board.write<u16>(data, 0x10);
    return board.read<u16>(status) & 1;
}

// The gtmr boards: chip 0's phrases 0-31 from its first 64 KB, 32-127 from bank b x 0x10000;
// chip 1's base (data bit 0) x 0x40000. Shogun Warriors: chip 0's base bits 0-1 x 0x10000, chip
// 1's bits 4-5.
TEST(KanekoBoardsProbe, EachChipPlaysItsPhrasesFromTheBankItsWritesChoose) {
    {
        BoardRig board("gtmr", phrases_at({{REGION_TYPE_SOUND1, 8 * 31},
                                           {REGION_TYPE_SOUND1, 0x50000 + 8 * 32},
                                           {REGION_TYPE_SOUND2, 0x40000 + 8 * 3}}));
        board.write<u16>(0xe00000, 5);
        EXPECT_TRUE(plays(board, 0x800000, 0x800000, 31)) << "31 from the first 64 KB";
        EXPECT_TRUE(plays(board, 0x800000, 0x800000, 32)) << "32 from bank 5";
        board.write<u16>(0xe00000, 4);
        EXPECT_FALSE(plays(board, 0x800000, 0x800000, 32)) << "32 from bank 4";
        EXPECT_FALSE(plays(board, 0x880000, 0x880000, 3));
        board.write<u16>(0xe80000, 1);
        EXPECT_TRUE(plays(board, 0x880000, 0x880000, 3)) << "chip 1 from 0x40000";
    }
    BoardRig board("shogwarr", phrases_at({{REGION_TYPE_SOUND1, 0x20000 + 8 * 7},
                                           {REGION_TYPE_SOUND2, 0x30000 + 8 * 9}}));
    board.write<u16>(0xe00000, 0x32);
    EXPECT_TRUE(plays(board, 0x400000, 0x400000, 7));
    EXPECT_TRUE(plays(board, 0x480000, 0x480000, 9));
    board.write<u16>(0xe00000, 0x23);
    EXPECT_FALSE(plays(board, 0x400000, 0x400000, 7));
    EXPECT_FALSE(plays(board, 0x480000, 0x480000, 9));
}

// --- Interrupts ---------------------------------------------------------------------------------

// The interrupt log's program, for a board whose program ROMs hold the even and the odd bytes.
RomFiller interleaved(const InterruptLog& log) {
    return [log](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_CPU1 || file.entry->offset > 1) return;
        std::vector<u8> image(0x800);
        RomModule whole = *file.entry;
        whole.offset = 0;
        RomFile as_one = file;
        as_one.entry = &whole;
        log.program()(as_one, image);
        for (size_t i = 0; i < image.size() / 2 && i < bytes.size(); ++i)
            bytes[i] = image[2 * i + file.entry->offset];
    };
}

// The calls of a frame count down to 0, the one at the vertical blank: the Kaneko boards take
// IRQ 3, 4, then 5, Shogun Warriors 2, 3, then none, Gals Panic 5, then 3.
TEST(KanekoBoardsProbe, EachBoardTakesItsInterruptsInTheOrderItsGeneratorGives) {
    struct Case {
        const char* game;
        InterruptLog log;
        std::vector<u16> levels;  // of one frame
    };
    const Case cases[] = {
        {"berlwall", {.stack = 0x208000, .log = 0x200100}, {3, 4, 5}},
        {"mgcrystl", {.stack = 0x308000, .log = 0x300100}, {3, 4, 5}},
        {"shogwarr", {.stack = 0x108000, .log = 0x100100}, {2, 3}},
        {"galpanic", {.stack = 0x510000, .log = 0x500100}, {5, 3}},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game, interleaved(c.log));
        board.run_frames(3);
        const size_t n = c.levels.size();
        for (u32 i = 0; i < 2 * n; ++i)
            EXPECT_EQ(c.log.entry(board, i), c.levels[i % n]) << c.game << " interrupt " << i;
    }
}

// A Z80 program in interrupt mode 2 that logs each vector it is given: its table at 0x1000 sends
// vector 0xfd to a handler writing 0xfd to the next byte of the log, and 0xff to one writing 0xff.
RomFiller vector_logs(u16 stack, u16 log) {
    return [stack, log](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        const int region = file.region->region;
        if ((region != REGION_TYPE_CPU1 && region != REGION_TYPE_CPU2) || file.entry->offset != 0)
            return;
        std::fill_n(bytes.begin(), 0x2100, 0);
        const u8 start[] = {0x31, u8(stack), u8(stack >> 8),  // ld sp,stack
                            0x3e, 0x10,      0xed,
                            0x47,                           // ld a,0x10; ld i,a
                            0xed, 0x5e,                     // im 2
                            0x21, u8(log),   u8(log >> 8),  // ld hl,log
                            0xfb, 0x18,      0xfe};         // ei; jr $
        std::ranges::copy(start, bytes.begin());
        const u8 table[] = {0x00, 0x20, 0x10, 0x20};  // at 0x10fd: 0x2000, at 0x10ff: 0x2010
        std::ranges::copy(table, bytes.begin() + 0x10fd);
        for (const auto& [at, vector] : {std::pair{0x2000, 0xfd}, {0x2010, 0xff}}) {
            const u8 handler[] = {0x36, u8(vector), 0x23,
                                  0xfb, 0xed,       0x4d};  // ld (hl),v; inc hl; ei; reti
            std::ranges::copy(handler, bytes.begin() + at);
        }
    };
}

// Each interrupt flips bit 1 of its CPU's vector before raising it: the main CPU's starts at
// 0xff and takes 0xfd first, the video CPU's at 0xfd and takes 0xff first.
TEST(AirbustrProbe, EachGameCpuTakesTheOtherOfItsTwoVectorsEachTime) {
    // Both programs share the table's place; the main CPU logs into its RAM at 0xd100, the video
    // CPU into its own at 0xe100.
    BoardRig board("airbustr", [](const RomFile& file, std::span<u8> bytes) {
        const bool video = file.region->region == REGION_TYPE_CPU2;
        vector_logs(video ? 0xe800 : 0xe000, video ? 0xe100 : 0xd100)(file, bytes);
    });
    board.run_frames(3);
    for (u32 n = 0; n < 4; ++n) {
        EXPECT_EQ(board.read(0xd100 + n, main_cpu), n % 2 ? 0xff : 0xfd) << n;
        EXPECT_EQ(board.read(0xe100 + n, video_cpu), n % 2 ? 0xfd : 0xff) << n;
    }
}

// --- The EEPROM boards ---------------------------------------------------------------------------

// Bakuretsu Breaker's and Magical Crystals' serial EEPROM: its reset line through the second
// AY-8910's port B (bit 0 clear asserts it), clock and data in bits 0 and 1 of the low byte at
// 0xd00000, its data out in bit 0 of that chip's port A. A word written after the unlock
// command reads back after the read command's leading zero, top bit first.
class KanekoEeprom {
public:
    explicit KanekoEeprom(BoardRig& board) : board_(board) {
        ay(7, 0x80);  // port B out, port A in
    }
    void deselect() { ay(15, 0); }
    void select() { ay(15, 1); }
    void send(const std::string& bits) {
        for (const char b : bits) {
            const u16 level = b == '1' ? 2 : 0;
            put(level);
            put(level | 1);
            put(level);
        }
    }
    u32 out() { return board_.read<u16>(0x400200 + 2 * 14) & 1; }
    u32 clock_out() {
        put(1);
        const u32 value = out();
        put(0);
        return value;
    }

private:
    void ay(u32 reg, u8 value) { board_.write<u16>(0x400200 + 2 * reg, value); }
    void put(u16 value) { board_.write<u16>(0xd00000, value); }
    BoardRig& board_;
};

TEST(KanekoBoardsProbe, AnEepromWordWrittenReadsBackThroughTheBoardsBits) {
    for (const char* game : {"bakubrkr", "mgcrystl"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        KanekoEeprom chip(board);
        expect_a_written_word_to_read_back(chip);
    }
}

}  // namespace
}  // namespace vesk

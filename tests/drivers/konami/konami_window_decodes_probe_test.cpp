// The windows that share one range of addresses between a Konami chip and something else, each
// case's first and last address and the first past it, each written with a value of its own: the
// K052109 and K051960/K051937 window of the 8-bit boards, and the sprite RAM of the later TMNT
// boards, Moo Mesa and Xexex, of which the sprite chip takes some words and plain RAM the rest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/konami/k051316.h"
#include "drivers/konami/k051960.h"
#include "drivers/konami/k052109.h"
#include "drivers/konami/k053245.h"
#include "drivers/konami/k053247.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// Crime Fighters' window at 0x2000: 0x3800-0x3807 the K051937, 0x3c00-0x3fff the K051960's RAM,
// all else the K052109.
TEST(KonamiWindowDecodes, TheSharedWindowOfTheTileAndSpriteChips) {
    struct Case {
        u32 offset;
        u8 value;
        enum { tiles, sprites } chip;
        u32 chip_offset;
    };
    const Case cases[] = {
        {0x37ff, 0x11, Case::tiles, 0x37ff},  {0x3808, 0x22, Case::tiles, 0x3808},
        {0x3bff, 0x33, Case::tiles, 0x3bff},  {0x3c00, 0x44, Case::sprites, 0x000},
        {0x3fff, 0x55, Case::sprites, 0x3ff},
    };
    BoardRig board("crimfght");
    constexpr u32 base = 0x2000;
    for (const Case& c : cases) board.write(base + c.offset, c.value);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(board.read(base + c.offset), c.value);
        if (c.chip == Case::tiles) {
            EXPECT_EQ(K052109_r(c.chip_offset), c.value);
        } else {
            EXPECT_EQ(K051960_r(c.chip_offset), c.value);
            EXPECT_NE(K052109_r(c.offset), c.value) << "the tile chip's RAM behind it";
        }
    }
    // The K051937's register 0 at 0x3800 (bit 0 the interrupt enable); it reads as a counter
    // that alternates. Its last register, 0x3807, has no function and reads 0.
    EXPECT_FALSE(K051960_is_IRQ_enabled());
    board.write(base + 0x3800, 0x01);
    EXPECT_TRUE(K051960_is_IRQ_enabled());
    EXPECT_NE(board.read(base + 0x3800), board.read(base + 0x3800));
    board.write(base + 0x3807, 0x66);
    EXPECT_EQ(board.read(base + 0x3807), 0x00);
    EXPECT_NE(K052109_r(0x3807), 0x66) << "the tile chip's RAM behind it";
}

// Word offsets o of each board's sprite window: the later TMNT boards' K053245 takes the words
// whose bits 0, 4 and 5 are clear, as word ((o >> 1) & 7) | ((o & 0x1fc0) >> 3) of its 0x400;
// Moo Mesa's and Bucky O'Hare's K053247 takes the
// words whose bits 3-6 are clear, as word (o & 7) | ((o & 0x7f80) >> 4); Xexex's those whose bits
// 0, 4 and 5 are clear, as word ((o & 0x0e) >> 1) | ((o & 0x3fc0) >> 3). The other words are plain
// RAM.
TEST(KonamiWindowDecodes, TheSpriteWindowsGiveTheChipItsWordsAndTheRamTheRest) {
    struct Case {
        u32 word;
        int chip_word;  // -1 for plain RAM
    };
    struct Board {
        const char* game;
        u32 base;
        std::vector<Case> cases;
        bool k053245 = false;  // else the K053247
    };
    const std::vector<Case> moo_cases = {{0x0000, 0x000}, {0x0007, 0x007}, {0x0008, -1},
                                         {0x007f, -1},    {0x0080, 0x008}, {0x0087, 0x00f},
                                         {0x7f80, 0x7f8}, {0x7f87, 0x7ff}, {0x7f88, -1}};
    const std::vector<Case> k053245_cases = {{0x0000, 0x000}, {0x0001, -1},    {0x000e, 0x007},
                                             {0x000f, -1},    {0x0010, -1},    {0x003f, -1},
                                             {0x0040, 0x008}, {0x1fce, 0x3ff}, {0x1fcf, -1}};
    const Board boards[] = {
        {"lgtnfght", 0x0b0000, k053245_cases, true},
        {"blswhstl", 0x300000, k053245_cases, true},
        {"glfgreat", 0x104000, k053245_cases, true},
        {"tmnt2", 0x180000, k053245_cases, true},
        {"moo", 0x190000, moo_cases},
        {"bucky", 0x090000, moo_cases},
        {"xexex",
         0x090000,
         {{0x0000, 0x000},
          {0x0001, -1},
          {0x000e, 0x007},
          {0x000f, -1},
          {0x0010, -1},
          {0x003f, -1},
          {0x0040, 0x008},
          {0x3fce, 0x7ff},
          {0x3fcf, -1}}},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        for (const Case& c : b.cases) board.write<u16>(b.base + 2 * c.word, u16(0x1000 + c.word));
        for (const Case& c : b.cases) {
            SCOPED_TRACE(c.word);
            const u16 value = u16(0x1000 + c.word);
            EXPECT_EQ(board.read<u16>(b.base + 2 * c.word), value);
            const auto chip_word = [&](u32 w) {
                return b.k053245 ? K053245_word_r(w, 0) : K053247_word_r(w, 0);
            };
            if (c.chip_word >= 0) {
                EXPECT_EQ(chip_word(u32(c.chip_word)), value);
            } else {
                for (u32 w = 0; w < (b.k053245 ? 0x400u : 0x800u); ++w)
                    ASSERT_NE(chip_word(w), value) << w;
            }
        }
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Hexion's window at 0xc000-0xdffe: with a tile ROM page selected (0xf500, bits 0-6 the page of
// 4 KB), its first 0x1000 bytes read that page of the tile ROM; the rest, and all of it without a
// page, follow the bank control at 0xdfff: 0 the video RAM of the layer in the window (written
// only while 0xf480 bit 7 enables it), 2 the 0x800 bytes of work RAM, else 0.
TEST(KonamiWindowDecodes, HexionsWindowReadsTheRomPageThenWhatTheBankControlChooses) {
    const auto rom_byte = [](u32 offset) { return u8(offset >> 8 ^ offset ^ 0x5a); };
    BoardRig board("hexion", numbered_regions({REGION_TYPE_GFX1}, rom_byte));
    board.write(0xf480, 0x80);  // video RAM writes enabled
    board.write(0xdfff, 0x00);
    for (const u32 offset : {0x0000u, 0x0fffu, 0x1000u, 0x1ffeu}) {
        board.write(0xc000 + offset, u8(0x10 + (offset >> 8)));
    }
    board.write(0xdfff, 0x02);
    for (const u32 offset : {0x0000u, 0x07ffu})
        board.write(0xc000 + offset, u8(0x80 + (offset >> 8)));

    struct Case {
        u8 page, control;
        u32 offset;
        int shows;  // -1 for the ROM's byte
    };
    const Case cases[] = {
        {0x81, 0, 0x0000, -1},   {0x81, 0, 0x0fff, -1},   {0x81, 0, 0x1000, 0x20},
        {0x81, 0, 0x1ffe, 0x2f}, {0x00, 0, 0x0000, 0x10}, {0x00, 0, 0x0fff, 0x1f},
        {0x00, 2, 0x0000, 0x80}, {0x00, 2, 0x07ff, 0x87}, {0x00, 2, 0x0800, 0x00},
        {0x00, 1, 0x0000, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + " " + std::to_string(c.control) + " " +
                     std::to_string(c.offset));
        board.write(0xf500, c.page);
        board.write(0xdfff, c.control);
        const u8 expected =
            c.shows < 0 ? rom_byte(c.offset + (c.page & 0x7fu) * 0x1000) : u8(c.shows);
        EXPECT_EQ(board.read(0xc000 + c.offset), expected);
    }
}

// Hexion's fill (0xf480 bit 6): the video RAM of layer (work RAM byte 0) AND 1 takes work RAM
// byte 1 in all its 0x2000 bytes, the other layer keeping its own; read back through the window
// at its first and last byte.
TEST(KonamiWindowDecodes, HexionsFillTakesTheLayerAndByteItsWorkRamNames) {
    struct Case {
        u8 layer_byte;
        int filled;  // the layer
    };
    for (const Case& c : {Case{0x00, 0}, Case{0x01, 1}, Case{0x03, 1}, Case{0xfe, 0}}) {
        SCOPED_TRACE(std::to_string(c.layer_byte));
        BoardRig board("hexion");
        board.write(0xf480, 0x80);  // video RAM writes enabled
        board.write(0xdfff, 0x00);
        for (const u8 layer : {0, 1}) {
            board.write(0xdfff, 0x03);
            board.write(0xc000, layer);
            board.write(0xdfff, 0x00);
            board.write(0xc000, u8(0x30 + layer));
            board.write(0xdffe, u8(0x40 + layer));
        }
        board.write(0xdfff, 0x02);
        board.write(0xc000, c.layer_byte);
        board.write(0xc001, 0x5a);
        board.write(0xf480, 0xc0);
        for (const u8 layer : {0, 1}) {
            board.write(0xdfff, 0x03);
            board.write(0xc000, layer);
            board.write(0xdfff, 0x00);
            const bool filled = layer == c.filled;
            EXPECT_EQ(board.read(0xc000), filled ? 0x5a : 0x30 + layer) << "layer " << int(layer);
            EXPECT_EQ(board.read(0xdffe), filled ? 0x5a : 0x40 + layer) << "layer " << int(layer);
        }
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// The windows of the KONAMI CPU boards, switched by their bank bits. The Simpsons (0x1fc2):
// bit 0 lays the palette over 0x0000-0x0fff, bit 1 the K053247's 4 KB over 0x2000-0x2fff and 4 KB
// of RAM over 0x3000-0x3fff; else both are the K052109's, as is 0x1000 either way. Vendetta
// (0x5fe2, the K052109 from 0x4000): bit 0 lays the K053247 over 0x4000-0x4fff and the palette
// over 0x6000-0x6fff; else both are the K052109's, as are 0x5000 and 0x7000 either way.
// Parodius DA! (0x3fc4): bit 0 lays the palette over the RAM at 0x0000-0x07ff (bit 2 its second
// half), bit 1 the K053245 over the K052109 at 0x2000-0x27ff. Surprise Attack (0x5fc4): bit 1
// the palette, else bit 0 the K053245, else RAM, at 0x0000-0x07ff.
TEST(KonamiWindowDecodes, TheKonamiCpuBoardsWindowsShowWhatTheirBankBitsChoose) {
    enum Behind { tiles, sprites, other };  // other: the palette or the extra RAM
    struct Case {
        u8 bits;
        u32 address;
        u8 value;
        Behind behind;
    };
    struct Board {
        const char* game;
        u32 bank_register, tiles_from;
        std::vector<Case> cases;
        bool k053245 = false;  // else the K053247
    };
    const Board boards[] = {
        {"simpsons",
         0x1fc2,
         0x0000,
         {{0x02, 0x2000, 0x11, sprites},
          {0x02, 0x2fff, 0x22, sprites},
          {0x02, 0x3000, 0x33, other},
          {0x02, 0x3fff, 0x44, other},
          {0x01, 0x0000, 0x55, other},
          {0x01, 0x0fff, 0x66, other},
          {0x01, 0x1000, 0x77, tiles},
          {0x00, 0x0000, 0x88, tiles},
          {0x00, 0x2000, 0x99, tiles}}},
        {"vendetta",
         0x5fe2,
         0x4000,
         {{0x01, 0x4000, 0x11, sprites},
          {0x01, 0x4fff, 0x22, sprites},
          {0x01, 0x5000, 0x33, tiles},
          {0x01, 0x6000, 0x44, other},
          {0x01, 0x6fff, 0x55, other},
          {0x01, 0x7000, 0x66, tiles},
          {0x00, 0x4000, 0x77, tiles},
          {0x00, 0x6000, 0x88, tiles}}},
        {"parodius",
         0x3fc4,
         0x2000,
         {{0x00, 0x0000, 0x11, other},
          {0x00, 0x07ff, 0x22, other},
          {0x01, 0x0000, 0x33, other},
          {0x01, 0x07ff, 0x44, other},
          {0x05, 0x0000, 0x55, other},
          {0x02, 0x2000, 0x66, sprites},
          {0x02, 0x27ff, 0x77, sprites},
          {0x02, 0x2800, 0x88, tiles},
          {0x00, 0x2000, 0x99, tiles}},
         true},
        {"surpratk",
         0x5fc4,
         0x4000,
         {{0x01, 0x0000, 0x11, sprites},
          {0x01, 0x07ff, 0x22, sprites},
          {0x02, 0x0000, 0x33, other},
          {0x03, 0x07ff, 0x44, other},
          {0x06, 0x0000, 0x55, other},
          {0x00, 0x0000, 0x66, other},
          {0x00, 0x07ff, 0x77, other}},
         true},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        const u32 sprite_bytes = b.k053245 ? 0x800 : 0x1000;
        const auto sprite_byte = [&](u32 i) { return b.k053245 ? K053245_r(i) : K053247_r(i); };
        for (const Case& c : b.cases) {
            board.write(b.bank_register, c.bits);
            board.write(c.address, c.value);
        }
        for (const Case& c : b.cases) {
            SCOPED_TRACE(std::to_string(c.bits) + " " + std::to_string(c.address));
            board.write(b.bank_register, c.bits);
            EXPECT_EQ(board.read(c.address), c.value);
            const u32 tile_offset = c.address - b.tiles_from;
            switch (c.behind) {
            case tiles: EXPECT_EQ(K052109_r(tile_offset), c.value); break;
            case sprites: EXPECT_EQ(sprite_byte(c.address & (sprite_bytes - 1)), c.value); break;
            case other:
                if (c.address >= b.tiles_from) {
                    EXPECT_NE(K052109_r(tile_offset), c.value) << "the tile chip behind it";
                }
                for (u32 i = 0; i < sprite_bytes; ++i) ASSERT_NE(sprite_byte(i), c.value) << i;
                break;
            }
        }
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Chequered Flag's windows over its RAM at 0x1000-0x1fff: with bit 5 of 0x3002 the K051316 0's
// RAM at 0x1000-0x17ff and the palette at 0x1800-0x1fff, without it the RAM; 0x2800-0x2fff the
// K051316 1's RAM either way.
TEST(KonamiWindowDecodes, ChequeredFlagsWindowsShowTheChipsOrTheRam) {
    enum Behind { zoom_0, zoom_1, other };  // other: the palette or the RAM
    struct Case {
        u8 bits;
        u32 address;
        u8 value;
        Behind behind;
    };
    const Case cases[] = {
        {0x20, 0x1000, 0x11, zoom_0}, {0x20, 0x17ff, 0x22, zoom_0}, {0x20, 0x1800, 0x33, other},
        {0x20, 0x1fff, 0x44, other},  {0x00, 0x1000, 0x55, other},  {0x00, 0x17ff, 0x66, other},
        {0x00, 0x1800, 0x77, other},  {0x00, 0x1fff, 0x88, other},  {0x00, 0x2800, 0x99, zoom_1},
        {0x20, 0x2fff, 0xaa, zoom_1},
    };
    BoardRig board("chqflag");
    for (const Case& c : cases) {
        board.write(0x3002, c.bits);
        board.write(c.address, c.value);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bits) + " " + std::to_string(c.address));
        board.write(0x3002, c.bits);
        EXPECT_EQ(board.read(c.address), c.value);
        switch (c.behind) {
        case zoom_0: EXPECT_EQ(K051316_ram_0_r(c.address & 0x7ff), c.value); break;
        case zoom_1: EXPECT_EQ(K051316_ram_1_r(c.address & 0x7ff), c.value); break;
        case other:
            for (u32 i = 0; i < 0x800; ++i) ASSERT_NE(K051316_ram_0_r(i), c.value) << i;
            break;
        }
    }
}

}  // namespace
}  // namespace vesk

#include <gtest/gtest.h>

#include "base/bits.h"
#include "core/machine.h"
#include "core/regions.h"
#include "support/element_probe.h"
#include "support/layout_probe.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

// `count` bit offsets from `first` down, `step` apart.
std::vector<u32> down(u32 first, int count, u32 step) {
    std::vector<u32> offsets;
    for (int n = 0; n < count; ++n) offsets.push_back(first - u32(n) * step);
    return offsets;
}

u8 gun(u8 nibble) {
    return u8(14 * bit(nibble, 0) + 31 * bit(nibble, 1) + 67 * bit(nibble, 2) +
              143 * bit(nibble, 3));
}

// Bits 0-3 as they stand, bits 4-7 in the other order.
u16 turned_high_bits(u8 byte) {
    u16 entry = byte & 0x0f;
    for (int b = 4; b < 8; ++b)
        if (bit(byte, b)) entry |= u16(1 << (11 - b));
    return entry;
}

// Colour i: blue, green, red from the PROM's three pages of nibbles, weighted 14, 31, 67, 143.
// Text entry j is j / 2 for odd j and 0 for even; then the backgrounds' and sprites' lookups.
TEST(RetofinvProbe, ColoursAndLookupsComeFromThePromsFromTheStart) {
    BoardRig board("retofinv");
    const std::span<const u8> prom = region_bytes(REGION_TYPE_PROMS);
    for (u32 i : {0u, 1u, 0x5au, 0xa7u, 255u}) {
        EXPECT_EQ(palette_get_color(i),
                  (Rgb{gun(prom[512 + i] & 15), gun(prom[256 + i] & 15), gun(prom[i] & 15)}))
            << i;
    }
    const std::span<const u16> table = Machine->lookup_colortable;
    for (u32 j : {0u, 1u, 2u, 77u, 510u, 511u}) EXPECT_EQ(table[j], j % 2 ? j / 2 : 0) << j;
    for (u32 k : {0u, 5u, 300u, 1023u}) {
        EXPECT_EQ(table[512 + k], turned_high_bits(prom[1792 + k])) << "background " << k;
        EXPECT_EQ(table[1536 + k], turned_high_bits(prom[768 + k])) << "sprite " << k;
    }
}

TEST(RetofinvProbe, TheThreeSetsDecodeBitByBitAsLaidOut) {
    BoardRig board("retofinv");
    expect_layout(
        {0, REGION_TYPE_GFX1, 0x2000, 0, 512, {0}, run(0, 8), down(56, 8, 8), 64, 0, 256});
    expect_layout({1,
                   REGION_TYPE_GFX2,
                   0x4000,
                   0,
                   512,
                   {0, 0x10004, 0x10000, 4},
                   down(67, 4, 1) + down(3, 4, 1),
                   down(56, 8, 8),
                   128,
                   512,
                   64});
    expect_layout({2,
                   REGION_TYPE_GFX3,
                   0x8000,
                   0,
                   256,
                   {0, 0x20004, 0x20000, 4},
                   down(195, 4, 1) + down(131, 4, 1) + down(67, 4, 1) + down(3, 4, 1),
                   down(312, 8, 8) + down(56, 8, 8),
                   512,
                   1536,
                   64});
}

struct TextTile {
    u32 index;
    Rectangle shown, flipped;  // the element's top left pixel
};

// Playfield tile 32i + j at (8 (33 - j), 8 (31 - i)); the right border's tiles 960 + i and
// 992 + i at x 280 and 272, the left's i + 32 and i at 0 and 8. Flipped, x and y come from the
// other formulas and the tile is turned over both ways.
TEST(RetofinvProbe, TextTilesLandWhereTheirIndexPutsThemFlippedOrNot) {
    for (const TextTile& tile : {
             TextTile{32 * 4 + 2, pixel(248, 216), pixel(39, 39)},
             TextTile{960 + 5, pixel(280, 208), pixel(7, 47)},
             TextTile{992 + 5, pixel(272, 208), pixel(15, 47)},
             TextTile{32 + 5, pixel(0, 208), pixel(287, 47)},
             TextTile{5, pixel(8, 208), pixel(279, 47)},
         }) {
        for (const bool flipped : {false, true}) {
            BoardRig board("retofinv", graphics_of(0));
            board.write(0xb800, flipped);
            board.write(0xb802, 1);
            board.write(0x8000 + tile.index, 0x23);
            board.write(0x8400 + tile.index, 0x41);
            EXPECT_EQ(corner_of({.set = 0, .code = 0x123, .color = 0x41}),
                      flipped ? tile.flipped : tile.shown)
                << tile.index << " flipped " << flipped;
        }
    }
}

// Blank graphics, and lookup PROMs numbered by their offsets, so that no two colour codes share
// their entries.
RomFiller blank_graphics_and_numbered_lookups() {
    return [](const RomFile& file, std::span<u8> bytes) {
        graphics_of(0)(file, bytes);
        if (file.region->region != REGION_TYPE_PROMS) return;
        for (u32 i = 0; i < bytes.size(); ++i) bytes[i] = u8(file.entry->offset + i);
    };
}

// Background tile (r, c) at (8 (31 - c) + 16, 8 (31 - r)), or (8c + 16, 8r) turned over.
TEST(RetofinvProbe, BackgroundTilesTakeTheBankAndTheFlip) {
    for (const bool flipped : {false, true}) {
        BoardRig board("retofinv", blank_graphics_and_numbered_lookups());
        board.write(0xb800, flipped);
        board.write(0xb801, 1);
        board.write(0xa000 + 32 * 4 + 2, 0x45);
        board.write(0xa400 + 32 * 4 + 2, 0xe9);  // colour 0x29: bits 0-5
        EXPECT_EQ(corner_of({.set = 1, .code = 0x145, .color = 0x29}),
                  flipped ? pixel(39, 39) : pixel(248, 216))
            << "flipped " << flipped;
    }
}

struct SpriteCase {
    u8 size;  // bit 2 tall, bit 3 wide
    bool flipped;
    std::vector<std::pair<u32, Rectangle>> pieces;  // code, its top left pixel
};

// Sprite 0 at x 310 - 2 x 100 = 110 (the fine bit set) and y 2 x 50 + 1 = 101, code 0x40.
TEST(RetofinvProbe, SpritesOfEachSizeArePlacedAndOrderedAsTheFlipSays) {
    constexpr int x = 110, y = 101;
    for (const SpriteCase& c : {
             SpriteCase{0x00, false, {{0x40, pixel(x, y)}}},
             SpriteCase{0x00, true, {{0x40, pixel(x + 15, y + 15)}}},
             SpriteCase{0x04, false, {{0x42, pixel(x, y)}, {0x40, pixel(x, y + 16)}}},
             SpriteCase{0x04, true, {{0x40, pixel(x + 15, y + 15)}, {0x42, pixel(x + 15, y + 31)}}},
             SpriteCase{0x08, false, {{0x43, pixel(x - 16, y)}, {0x41, pixel(x - 16, y + 16)}}},
             SpriteCase{0x08, true, {{0x41, pixel(x + 31, y + 15)}, {0x43, pixel(x + 31, y + 31)}}},
             SpriteCase{0x0c,
                        false,
                        {{0x42, pixel(x, y)},
                         {0x40, pixel(x, y + 16)},
                         {0x43, pixel(x - 16, y)},
                         {0x41, pixel(x - 16, y + 16)}}},
             SpriteCase{0x0c,
                        true,
                        {{0x40, pixel(x - 1, y + 15)},
                         {0x42, pixel(x - 1, y + 31)},
                         {0x41, pixel(x + 15, y + 15)},
                         {0x43, pixel(x + 15, y + 31)}}},
         }) {
        BoardRig board("retofinv", blank_graphics_and_numbered_lookups());
        board.write(0xb800, c.flipped);
        board.write_bytes(0x8f00, {0x40, 0xfa});  // colour 0x3a: bits 0-5
        board.write_bytes(0x9700, {u8(0x80 | c.size), 0x80});
        board.write_bytes(0x9f00, {50, 100});
        for (const auto& [code, corner] : c.pieces)
            EXPECT_EQ(corner_of({.set = 2, .code = code, .color = 0x3a}), corner)
                << "size " << int(c.size) << " flipped " << c.flipped << " code " << code;
    }
}

// A lone sprite of code 0x98 shows 0x97.
TEST(RetofinvProbe, ALoneSpriteOf0x98Shows0x97) {
    BoardRig board("retofinv", graphics_of(0));
    board.write_bytes(0x8f00, {0x98, 0x05});
    board.write_bytes(0x9700, {0x00, 0x80});
    board.write_bytes(0x9f00, {50, 100});
    EXPECT_EQ(corner_of({.set = 2, .code = 0x97, .color = 5}), pixel(110, 100));
    EXPECT_EQ(corner_of({.set = 2, .code = 0x98, .color = 5}), nowhere);
}

// The main CPU reads at 0xf800 the last byte the sound CPU wrote at its 0x6000, on every board.
TEST(RetofinvProbe, TheMainCpuReadsBackTheSoundCpusByte) {
    for (const char* game : {"retofinv", "retofin1"}) {
        BoardRig board(game);
        for (const u8 value : {u8(0x5a), u8(0x00), u8(0xff)}) {
            board.write(0x6000, value, 2);
            EXPECT_EQ(board.read(0xf800), value) << game;
        }
    }
}

}  // namespace
}  // namespace vesk

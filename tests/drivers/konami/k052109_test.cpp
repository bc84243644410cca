// The K052109's banks, flips, read-back and scrolls, and the K051960's sprites of each size, their
// order and the K051937's registers, on a screen without a board.
#include "drivers/konami/k052109.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/regions.h"
#include "drivers/konami/k051960.h"
#include "drivers/konami/konami_chip_screen.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

std::vector<K052109Tile> tiles_seen;
u32 tile_flags = 0;

// Tile colour = the code's low byte, so that the picture names the tile.
void record_tile(K052109Tile& tile) {
    tiles_seen.push_back(tile);
    tile.flags = tile_flags;
    tile.color = tile.code & 0x7f;
}

// Tiles with a pixel in their leftmost column only: pen 1 in even tiles, pen 2 in odd ones.
class K052109Test : public testing::Test {
protected:
    void SetUp() override {
        const std::span<u8> rom = screen.region(REGION_TYPE_GFX1, 0x8000);
        for (u32 tile = 0; tile < rom.size() / 32; ++tile) {
            for (u32 row = 0; row < 8; ++row) rom[32 * tile + 4 * row + tile % 2] = 0x80;
        }
        screen.open();
        tiles_seen.clear();
        tile_flags = 0;
        ASSERT_TRUE(K052109_vh_start(REGION_TYPE_GFX1, 0, 1, 2, 3, record_tile));
    }

    void draw(int layer) {
        screen.clear();
        K052109_tilemap_update();
        K052109_tilemap_draw(screen.bitmap(), nullptr, layer, 0, 0);
    }

    ChipScreen screen;
};

TEST_F(K052109Test, TheTileCallbackReceivesTheBankOfTheColourBytesField) {
    K052109_w(0x1d80, 0x5a);  // banks 0xa and 5
    K052109_w(0x1f00, 0x03);  // banks 3 and 0
    const u8 fields[4] = {0x00, 0x04, 0x08, 0x0c};
    for (u32 tile = 0; tile < 4; ++tile) {
        K052109_w(0x0800 + tile, fields[tile] | 0x01);
        K052109_w(0x2800 + tile, u8(0x10 + tile));
    }
    draw(1);
    struct Expected {
        int bank;
        u32 color;
    };
    const Expected expected[4] = {{2, 0x09}, {1, 0x05}, {0, 0x0d}, {0, 0x01}};
    for (const K052109Tile& seen : tiles_seen) {
        if (seen.code < 0x10 || seen.code > 0x13) continue;
        EXPECT_EQ(seen.layer, 1);
        EXPECT_EQ(seen.bank, expected[seen.code - 0x10].bank) << seen.code;
        EXPECT_EQ(seen.color, expected[seen.code - 0x10].color) << seen.code;
    }

    // Only the tiles of field 1 are fetched again when bank 1 alone changes.
    tiles_seen.clear();
    K052109_w(0x1d80, 0x9a);
    draw(1);
    ASSERT_EQ(tiles_seen.size(), 1u);
    EXPECT_EQ(tiles_seen[0].code, 0x11u);
    EXPECT_EQ(tiles_seen[0].bank, 2);

    // A write to the extra code bytes makes the fields the banks themselves.
    K052109_w(0x4800 + 1, 0x01);
    draw(1);
    EXPECT_EQ(tiles_seen.back().code, 0x111u);
    EXPECT_EQ(tiles_seen.back().bank, 0);
    EXPECT_EQ(tiles_seen.back().color, 0x05u);
}

TEST_F(K052109Test, AnUnchangedByteFetchesNothingAndTheFlipEnableGatesTheFlips) {
    K052109_w(0x2000, 0x02);  // layer F, tile 0: code 2, colour 2
    draw(0);
    EXPECT_EQ(screen.at(0, 0), 2u * 16 + 1);
    EXPECT_EQ(screen.at(7, 0), 0u);
    tiles_seen.clear();
    K052109_w(0x2000, 0x02);
    draw(0);
    EXPECT_TRUE(tiles_seen.empty());

    // The callback asks for a flip in x; only the enable lets it through.
    tile_flags = TILEINFO_FLIP_X;
    K052109_w(0x1e80, 0x06);
    draw(0);
    EXPECT_EQ(screen.at(7, 0), 2u * 16 + 1);
    K052109_w(0x1e80, 0x00);
    draw(0);
    EXPECT_EQ(screen.at(0, 0), 2u * 16 + 1);
    EXPECT_EQ(screen.at(7, 0), 0u);
}

TEST_F(K052109Test, WithRmrdAssertedReadsGiveTheRomThroughTheCallback) {
    K052109_w(0x0005, 0x77);
    EXPECT_EQ(K052109_r(0x0005), 0x77);
    K052109_set_RMRD_line(1);
    EXPECT_EQ(K052109_r(0x0020), 0x00);  // tile 1, row 0, plane 0
    EXPECT_EQ(K052109_r(0x0021), 0x80);
    EXPECT_EQ(K052109_r(0x0001), 0x00);  // tile 0
    EXPECT_EQ(K052109_r(0x0000), 0x80);
    K052109_set_RMRD_line(0);
    EXPECT_EQ(K052109_r(0x0005), 0x77);
}

TEST_F(K052109Test, AWordCarriesTheColourAboveAndTheCodeBelow) {
    K052109_word_w(5, 0x1234, 0);
    EXPECT_EQ(K052109_r(0x0005), 0x12);
    EXPECT_EQ(K052109_r(0x2005), 0x34);
    K052109_word_w(5, 0xabcd, 0x00ff);
    EXPECT_EQ(K052109_word_r(5, 0), 0xab34);
}

TEST_F(K052109Test, ScrollsByEightLinesTakeOnePairForEachBand) {
    for (u32 tile = 0; tile < 64 * 32; ++tile) K052109_w(0x2800 + tile, 0x02);  // pen 1 at x 0
    K052109_w(0x1c80, 0x02);
    K052109_w(0x1a00, 6 + 3);  // lines 0-7: three pixels on
    K052109_w(0x1a10, 6 + 5);  // lines 8-15 take the pair of line 8
    K052109_w(0x1a02, 6 + 1);  // line 1's own pair is not used
    draw(1);
    for (const int y : {0, 1, 7}) {
        EXPECT_EQ(screen.at(8 - 3, y), 2u * 16 + 1) << y;
        EXPECT_EQ(screen.at(0, y), 0u) << y;
    }
    EXPECT_EQ(screen.at(8 - 5, 8), 2u * 16 + 1);
}

// --- K051960
// --------------------------------------------------------------------------------------

u32 sprite_priority = 0;

void plain_sprite(KonamiSprite& sprite) { sprite.priority = sprite_priority; }

// Sprite tile n is solid pen n % 15 + 1.
class K051960Test : public testing::Test {
protected:
    void SetUp() override {
        const std::span<u8> rom = screen.region(REGION_TYPE_GFX2, 0x10000);
        for (u32 tile = 0; tile < rom.size() / 128; ++tile) {
            fill_planar_rows(rom.subspan(128 * tile, 128), tile % 15 + 1, false);
        }
        screen.open();
        sprite_priority = 0;
        ASSERT_TRUE(K052109_vh_start(REGION_TYPE_GFX2, 0, 1, 2, 3, record_tile));
        ASSERT_TRUE(K051960_vh_start(REGION_TYPE_GFX2, 0, 1, 2, 3, plain_sprite));
    }

    // Entry n: active with that order, the size, code, colour, and x and y on the screen.
    void sprite(u32 n, u8 order, int size, u32 code, u8 color, int x, int y, u8 flips = 0) {
        const u32 y_field = u32(256 - y) & 0x1ff;
        const u8 entry[8] = {u8(0x80 | order),
                             u8(size << 5 | code >> 8),
                             u8(code),
                             color,
                             u8(y_field >> 8 | (flips & 2)),
                             u8(y_field),
                             u8(x >> 8 | (flips & 1) << 1),
                             u8(x)};
        for (u32 i = 0; i < 8; ++i) K051960_w(8 * n + i, entry[i]);
    }

    void draw() {
        screen.clear();
        K051960_sprites_draw(screen.bitmap(), nullptr, 0, 0);
    }

    ChipScreen screen;
};

TEST_F(K051960Test, EachSizeDrawsItsBlockOfTiles) {
    const int widths[8] = {1, 2, 1, 2, 4, 2, 4, 8};
    const int heights[8] = {1, 1, 2, 2, 2, 4, 4, 8};
    for (int size = 0; size < 8; ++size) {
        for (u32 i = 0; i < 0x400; ++i) K051960_w(i, 0);
        sprite(0, 0, size, 0, 1, 100, 40);
        draw();
        // Tile 0 is pen 1 at the top left; every tile of the block shows, and nothing beyond it.
        const int right = 100 + 16 * widths[size] - 1, bottom = 40 + 16 * heights[size] - 1;
        EXPECT_EQ(screen.at(100, 40), 16u + 1) << size;
        EXPECT_NE(screen.at(right, bottom), 0u) << size;
        EXPECT_NE(screen.at(right, 40), 0u) << size;
        EXPECT_NE(screen.at(100, bottom), 0u) << size;
        EXPECT_EQ(screen.at(right + 1, 40), 0u) << size;
        EXPECT_EQ(screen.at(100, bottom + 1), 0u) << size;
    }
}

TEST_F(K051960Test, TheBlocksTilesFollowTheirArrangementAndFlips) {
    sprite(0, 0, 7, 0x40, 3, 100, 40, 1);  // 8 x 8, flipped in x
    draw();
    // Column 0 of the top row shows tile 0x40 + 21; the rightmost shows 0x40 itself.
    EXPECT_EQ(screen.at(100, 40), 3u * 16 + (0x40 + 21) % 15 + 1);
    EXPECT_EQ(screen.at(100 + 7 * 16, 40), 3u * 16 + 0x40 % 15 + 1);
    // Row 1 of column 1 (unflipped: tile + 1 + 2).
    sprite(0, 0, 3, 0x41, 3, 100, 40);  // 2 x 2, its low bits cleared to 0x40
    draw();
    EXPECT_EQ(screen.at(100 + 16, 40 + 16), 3u * 16 + (0x40 + 3) % 15 + 1);
}

TEST_F(K051960Test, TheLaterEntryOfAnOrderCodeWinsAndHigherCodesLieOnTop) {
    sprite(0, 5, 0, 1, 1, 100, 40);
    sprite(1, 5, 0, 2, 2, 140, 40);  // replaces entry 0
    sprite(2, 9, 0, 3, 3, 148, 40);  // over entry 1's right half
    draw();
    EXPECT_EQ(screen.at(100, 40), 0u);
    EXPECT_EQ(screen.at(140, 40), 2u * 16 + 3);
    EXPECT_EQ(screen.at(150, 40), 3u * 16 + 4);
    // The wrapped second column of a sprite at 0x1f8.
    sprite(3, 10, 1, 4, 4, 0x1f8, 80);
    draw();
    EXPECT_EQ(screen.at(8, 80), 4u * 16 + 6);
}

TEST_F(K051960Test, TheK051937ReadsAlternateAndReadBackGoesThroughTheBanks) {
    EXPECT_EQ(K051937_r(0), 0);
    EXPECT_EQ(K051937_r(0), 1);
    EXPECT_EQ(K051937_r(0), 0);
    EXPECT_EQ(K051937_r(4), 0);  // read-back off
    K051960_w(0x10, 0x5a);
    EXPECT_EQ(K051960_r(0x10), 0x5a);

    K051937_w(0, 0x21);  // read-back on, interrupts enabled
    EXPECT_TRUE(K051960_is_IRQ_enabled());
    EXPECT_FALSE(K051960_is_NMI_enabled());
    K051937_w(2, 0x01);  // tile 8, line 0 (of 32)
    // Tile 8 is pen 9: planes 3 and 0, in the first and last byte of each row.
    EXPECT_EQ(K051960_r(0x00), 0xff);
    EXPECT_EQ(K051960_r(0x01), 0x00);
    EXPECT_EQ(K051937_r(7), 0xff);
    EXPECT_EQ(K052109_051960_r(0x3c01), 0x00);
    EXPECT_EQ(K052109_051960_r(0x3800), 1);
}

TEST_F(K051960Test, AgainstThePriorityMapTheFrontmostIsDrawnFirst) {
    sprite(0, 9, 0, 1, 1, 100, 40);
    sprite(1, 5, 0, 2, 2, 108, 40);
    screen.clear();
    K051960_sprites_draw(screen.bitmap(), nullptr, -1, -1);
    EXPECT_EQ(screen.at(110, 40), 16u + 2);  // order 9 is drawn first and keeps its pixels
    EXPECT_EQ(screen.at(100, 40), 16u + 2);

    // A mask that hides behind priority code 1.
    sprite_priority = 0x02;
    screen.clear();
    bitmap_fill(priority_map, 1);
    K051960_sprites_draw(screen.bitmap(), nullptr, -1, -1);
    EXPECT_EQ(screen.at(100, 40), 0u);
}

}  // namespace
}  // namespace vesk

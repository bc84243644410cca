// The later Konami chips on a screen without a board: the K053245's copied list, zoom limit, code
// window and mirrors; the K053247's grid start, order slots and mirrored rows; the K054157's pages;
// the K053251's palette banks and the K054000's boxes.
#include "drivers/konami/k053245.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/regions.h"
#include "drivers/konami/k053247.h"
#include "drivers/konami/k053251.h"
#include "drivers/konami/k054000.h"
#include "drivers/konami/k054157.h"
#include "drivers/konami/konami_chip_screen.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

// Tile n solid in pen n % 15 + 1, colour 1.
u32 pen_of(u32 tile) { return 16 + tile % 15 + 1; }

void colour_one(KonamiSprite& sprite) { sprite.color = 1; }

class K053245Test : public testing::Test {
protected:
    void SetUp() override {
        const std::span<u8> rom = screen.region(REGION_TYPE_GFX2, 0x10000);
        for (u32 tile = 0; tile < rom.size() / 128; ++tile) {
            fill_planar_rows(rom.subspan(128 * tile, 128), tile % 15 + 1, true);
        }
        screen.open();
        ASSERT_TRUE(K053245_vh_start(REGION_TYPE_GFX2, 0, 1, 2, 3, colour_one));
    }

    // An active sprite of that size (log2 of width and height) centred at (200, 100).
    void sprite(u32 n, u16 code, int width_bits, u16 zoom = 0x40, u16 attributes = 0) {
        const std::array<u16, 8> entry = {u16(0xc000 | width_bits << 8),
                                          code,
                                          u16(-107),
                                          u16(200 - 0x5d),
                                          zoom,
                                          0,
                                          attributes,
                                          0};
        for (u32 i = 0; i < 8; ++i) K053245_word_w(8 * n + i, entry[i], 0);
    }

    void draw() {
        screen.clear();
        K053245_sprites_draw(screen.bitmap(), nullptr);
    }

    ChipScreen screen;
};

TEST_F(K053245Test, TheListIsDrawnFromTheCopyThatRegisterSixTakes) {
    sprite(0, 0x41, 0);  // bits 1-4 clear, which the chip would reorder
    draw();
    EXPECT_EQ(screen.at(192, 92), 0u);
    K053244_w(6, 0);
    draw();
    EXPECT_EQ(screen.at(192, 92), pen_of(0x41));
    EXPECT_EQ(screen.at(207, 107), pen_of(0x41));
    EXPECT_EQ(screen.at(208, 107), 0u);

    sprite(0, 0x41, 0, 0x2001);  // too small to show
    K053244_r(6);
    draw();
    EXPECT_EQ(screen.at(200, 100), 0u);
}

TEST_F(K053245Test, ABlockWrapsWithinItsWindowAndMirrorsItsLeftHalf) {
    sprite(0, 0x7e, 2);  // four columns from 0x7e: 0x7e, 0x7f, 0x40, 0x41
    K053244_w(6, 0);
    draw();
    const u32 expected[4] = {0x7e, 0x7f, 0x40, 0x41};
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(screen.at(200 - 32 + 16 * column, 100), pen_of(expected[column])) << column;
    }

    sprite(0, 0x40, 1, 0x40, 0x0100);  // two columns, mirrored in x
    K053244_w(6, 0);
    draw();
    EXPECT_EQ(screen.at(184, 100), pen_of(0x40));
    EXPECT_EQ(screen.at(200, 100), pen_of(0x40));
}

TEST_F(K053245Test, TheRomReadsBackThroughItsAddressRegisters) {
    K053244_w(5, 0x10);
    K053244_w(9, 0x01);  // tile 0's second row, whose first byte holds plane 0 of pen 1
    EXPECT_EQ(K053244_r(0x0d), 0xff);  // byte 4
    EXPECT_EQ(K053244_r(0x0c), 0x00);  // byte 5
    K053244_w(5, 0);
    EXPECT_EQ(K053244_r(0x0d), 0);
}

// --- K053247 ------------------------------------------------------------------------------------

class K053247Test : public testing::Test {
protected:
    void SetUp() override {
        const std::span<u8> rom = screen.region(REGION_TYPE_GFX2, 0x10000);
        for (u32 at = 0; at < rom.size(); ++at) rom[at] = u8((at / 128 % 15 + 1) * 0x11);
        // Tile 2 with its top half pen 1 and its bottom half clear.
        for (u32 at = 0; at < 128; ++at) rom[2 * 128 + at] = at < 64 ? 0x11 : 0;
        screen.open();
        ASSERT_TRUE(K053247_vh_start(REGION_TYPE_GFX2, 0, 0, 0, 1, 2, 3, colour_one));
    }

    void sprite(u32 n, u16 order, u16 code, u16 attributes = 0, bool active = true) {
        const std::array<u16, 8> entry = {
            u16((active ? 0xc000 : 0) | order), code, u16(-100), 200, 0x40, 0, attributes, 0};
        for (u32 i = 0; i < 8; ++i) K053247_word_w(8 * n + i, entry[i], 0);
    }

    void draw() {
        screen.clear();
        K053247_sprites_draw(screen.bitmap(), nullptr);
    }

    ChipScreen screen;
};

TEST_F(K053247Test, ACodesLowBitsPlaceItInItsGridAndInactiveEntriesHoldTheirSlot) {
    sprite(0, 3, 0x55);
    draw();
    EXPECT_EQ(screen.at(192, 92), pen_of(0x55));
    sprite(1, 3, 0x10, 0, false);
    draw();
    EXPECT_EQ(screen.at(192, 92), 0u);
}

TEST_F(K053247Test, AMirroredRowOfOneTileIsDrawnBothWays) {
    sprite(0, 3, 2);
    draw();
    EXPECT_EQ(screen.at(192, 92), 17u);
    EXPECT_EQ(screen.at(192, 107), 0u);
    sprite(0, 3, 2, 0x8000);
    draw();
    EXPECT_EQ(screen.at(192, 92), 17u);
    EXPECT_EQ(screen.at(192, 107), 17u);
}

TEST_F(K053247Test, ObjchaOpensTheRomWindow) {
    K053246_w(4, 0x40);  // byte 0x80: tile 1
    EXPECT_EQ(K053246_r(0), 0);
    K053246_set_OBJCHA_line(1);
    EXPECT_EQ(K053246_word_r(0, 0), 0x2222);
    K053246_w(5, 0x10);
    EXPECT_TRUE(K053246_is_IRQ_enabled());
}

// --- K054157 ------------------------------------------------------------------------------------

std::vector<K054157Tile> layer_tiles_seen;

void record_layer_tile(K054157Tile& tile) { layer_tiles_seen.push_back(tile); }

constexpr std::array<int, 16> no_offsets{};

class K054157Test : public testing::Test {
protected:
    void start(bool big) {
        screen.region(REGION_TYPE_GFX1, 0x8000);
        screen.open();
        layer_tiles_seen.clear();
        ASSERT_TRUE(
            K054157_vh_start(REGION_TYPE_GFX1, big, no_offsets, 0, 1, 2, 3, record_layer_tile));
    }

    ChipScreen screen{512, 512};
};

TEST_F(K054157Test, TheBigBoardsPageSelectReachesTheSecondHalfOfLayerThree) {
    start(true);
    K054157_reg_word_w(0x0b, 1, 0);  // layer 3 on its 64 x 64 map
    K054157_reg_word_w(0x19, 0x09, 0);
    const auto draw = [&] {
        layer_tiles_seen.clear();
        K054157_tilemap_update();
        K054157_tilemap_draw(screen.bitmap(), nullptr, 3, 0, 0);
    };
    draw();
    K054157_ram_word_w(1, 0x1234, 0);  // the code of the page's first tile
    EXPECT_EQ(K054157_ram_half_word_r(0, 0), 0x1234);
    draw();
    ASSERT_EQ(layer_tiles_seen.size(), 1u);
    EXPECT_EQ(layer_tiles_seen[0].layer, 3);
    EXPECT_EQ(layer_tiles_seen[0].code, 0x1234u);
}

TEST_F(K054157Test, APageTheBoardLacksReadsZeroAndKeepsItsWritesOut) {
    start(false);
    for (const u16 select : {0x10, 0x11, 0x18, 0x19}) {
        K054157_reg_word_w(0x19, select, 0);
        K054157_ram_word_w(3, 0xbeef, 0);
        EXPECT_EQ(K054157_ram_word_r(3, 0), 0) << select;
    }
    for (const u16 select : {0x00, 0x01, 0x08, 0x09}) {
        K054157_reg_word_w(0x19, select, 0);
        EXPECT_EQ(K054157_ram_word_r(3, 0), 0) << select;
    }
}

// --- K053251 and K054000 ---------------------------------------------------------------------

TEST(K053251, RegisterNineGivesThePaletteBanksOfTheFirstThreeInputs) {
    ChipScreen screen;
    screen.open();
    K053251_vh_start();
    K053251_w(9, 0x39);
    EXPECT_EQ(K053251_get_palette_index(0), 32);
    EXPECT_EQ(K053251_get_palette_index(1), 64);
    EXPECT_EQ(K053251_get_palette_index(2), 96);
    K053251_w(10, 0xff);
    EXPECT_EQ(K053251_get_palette_index(3), 112);
    EXPECT_EQ(K053251_get_palette_index(4), 112);
    EXPECT_EQ(K053251_get_priority(10), 0x3f);
}

// Larger lies further back. The fixed steps keep equal values in place, except that a larger
// value from behind can pass over them, as the boards' own sort does.
TEST(K053251, TheLayerSortPutsLargerPrioritiesFurtherBack) {
    struct Case {
        std::array<int, 4> priority;
        std::array<int, 4> order;
    };
    const Case cases[] = {
        {{2, 2, 2, 2}, {0, 1, 2, 3}},
        {{0, 3, 1, 2}, {1, 3, 2, 0}},
        {{1, 1, 2, 0}, {2, 1, 0, 3}},
        {{5, 9, 9, 1}, {1, 2, 0, 3}},
    };
    for (const Case& c : cases) EXPECT_EQ(K053251_sort_layers(c.priority).order, c.order);
    EXPECT_EQ(K053251_sort_layers(std::array{1, 1, 2}).order, (std::array{2, 1, 0}));
}

// The boards draw the sorted layers with codes 1, 2, 4 (and 8) and hide a sprite behind the codes
// that have their bit in its mask. A sprite lies behind each layer whose priority is smaller than
// its class, and in front of the rest, whatever the order of the layers' numbers.
template <size_t N>
void expect_sprites_between_the_right_layers(const std::array<int, N>& layerpri) {
    const K053251Layers<N> layers = K053251_sort_layers(layerpri);
    for (int p = 0; p < 0x40; ++p) {
        const u32 mask = k053251_sprite_mask(p, layers);
        for (size_t place = 0; place < N; ++place) {
            const size_t layer = size_t(layers.order[place]);
            const bool hidden = (mask >> (1u << place) & 1) != 0;
            EXPECT_EQ(hidden, p > layerpri[layer])
                << "class " << p << ", layer " << layer << " of priority " << layerpri[layer];
        }
    }
}

TEST(K053251, ASpriteLiesBehindTheLayersOfSmallerPriorityAndBeforeTheRest) {
    // Drawn as layers 1, 2, 0: class 0x18 lies behind layer 0 alone.
    const K053251Layers<3> layers = K053251_sort_layers(std::array{0x10, 0x30, 0x20});
    EXPECT_EQ(layers.order, (std::array{1, 2, 0}));
    EXPECT_EQ(k053251_sprite_mask(0x18, layers), 0xf0u);
    for (const auto& layerpri : {std::array{0x10, 0x30, 0x20}, std::array{0x20, 0x10, 0x30},
                                 std::array{0x30, 0x20, 0x10}, std::array{0x08, 0x28, 0x28}}) {
        expect_sprites_between_the_right_layers(layerpri);
    }
    for (const auto& layerpri :
         {std::array{0x10, 0x30, 0x20, 0x18}, std::array{0x3f, 0, 0x20, 0x08},
          std::array{0x20, 0x20, 0x04, 0x30}}) {
        expect_sprites_between_the_right_layers(layerpri);
    }
}

TEST(K054000, BoxesThatTouchOverlap) {
    TestMachine machine;
    K054000_start();
    const auto write_triple = [](u32 first, int value) {
        for (u32 i = 0; i < 3; ++i) K054000_w(first + i, u8(value >> (16 - 8 * i)));
    };
    write_triple(0x01, 100);  // box A at (100, 100), half-sizes 10
    write_triple(0x09, 100);
    K054000_w(6, 9);
    K054000_w(7, 9);
    write_triple(0x15, 122);  // box B at (122, 100)
    write_triple(0x11, 100);
    K054000_w(0x0e, 10);
    K054000_w(0x0f, 10);
    EXPECT_EQ(K054000_r(0x18), 1);  // A reaches 110, B from 111: apart
    K054000_w(0x0e, 11);
    EXPECT_EQ(K054000_r(0x18), 0);  // both at 110: touching
    EXPECT_EQ(K054000_r(0x17), 0);
}

}  // namespace
}  // namespace vesk

// Every pixel of the Konami chips' graphics layouts, and where each chip puts an element with the
// screen flipped and not. The ROMs are built bit by bit from each chip's layout: a pen that differs
// from pixel to pixel and from row to row, never all ones, so that planes traded or pixels turned
// round show.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <span>

#include "core/regions.h"
#include "drivers/konami/k051316.h"
#include "drivers/konami/k051960.h"
#include "drivers/konami/k052109.h"
#include "drivers/konami/k053245.h"
#include "drivers/konami/k053247.h"
#include "drivers/konami/k054157.h"
#include "drivers/konami/konami_chip_screen.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

// The pen of pixel (x, y) of the probed element: 1 to 14, no two neighbours alike.
u32 pen_at(int x, int y) { return 1 + u32(x + 3 * y) % 14; }

// Bit offset b of memory: bit 7 - b % 8 of byte b / 8.
void set_bit(std::span<u8> rom, u64 offset) { rom[offset / 8] |= u8(0x80 >> (offset % 8)); }

// Writes pen_at into an element of `size` pixels square: `bit_of(x, y, plane)` is the bit offset,
// from the element's start, of the pen's bit `plane` (0 the lowest).
void write_element(std::span<u8> element, int size, int planes,
                   const std::function<u64(int, int, int)>& bit_of) {
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            for (int plane = 0; plane < planes; ++plane) {
                if (pen_at(x, y) >> plane & 1) set_bit(element, bit_of(x, y, plane));
            }
        }
    }
}

// Where pixel (x, y) of an element drawn at (left, top) lands, facing as told.
struct Facing {
    int left;
    int top;
    bool flip_x;
    bool flip_y;
};

// Every pixel of a `size` square element, colour `color`, as the facing puts it.
void expect_element(const ChipScreen& screen, const Facing& f, int size, u32 color,
                    const char* what) {
    int wrong = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int sx = f.left + (f.flip_x ? size - 1 - x : x);
            const int sy = f.top + (f.flip_y ? size - 1 - y : y);
            if (screen.at(sx, sy) != 16 * color + pen_at(x, y) && wrong++ < 4) {
                ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") at (" << sx << ", "
                              << sy << ") is " << screen.at(sx, sy) << ", not "
                              << 16 * color + pen_at(x, y);
            }
        }
    }
    EXPECT_EQ(wrong, 0) << what;
}

// --- K052109 ------------------------------------------------------------------------------------

u32 tile_flags_given = 0;

void keep_tile(K052109Tile& tile) { tile.flags = tile_flags_given; }

// Tile 1 holds the pattern: rows of four bytes, one a plane; the plane arguments 0 1 2 3 put the
// pen's lowest bit in the first byte (the chip stores its plane arguments in reverse).
TEST(KonamiLayouts, K052109TilesLieWhereTheFlipsPutThem) {
    ChipScreen screen;
    const std::span<u8> rom = screen.region(REGION_TYPE_GFX1, 0x8000);
    write_element(rom.subspan(32, 32), 8, 4,
                  [](int x, int y, int plane) { return u64(32 * y + 8 * plane + x); });
    screen.open();
    ASSERT_TRUE(K052109_vh_start(REGION_TYPE_GFX1, 0, 1, 2, 3, keep_tile));

    struct Case {
        const char* what;
        u8 flip_register;  // 0x1e80
        u8 color_byte;
        u32 callback_flags;
        Facing facing;  // of the tile at column 2, row 1 of layer F
    };
    const Case cases[] = {
        {"at the start", 0x00, 0x01, 0, {16, 8, false, false}},
        {"colour bit 1 without its enable", 0x00, 0x03, 0, {16, 8, false, false}},
        {"colour bit 1 with its enable", 0x04, 0x03, 0, {16, 8, false, true}},
        {"the callback's flip x without its enable",
         0x00,
         0x01,
         TILEINFO_FLIP_X,
         {16, 8, false, false}},
        {"the callback's flip x with its enable",
         0x02,
         0x01,
         TILEINFO_FLIP_X,
         {16, 8, true, false}},
        // The 512 x 256 map turned half round on a screen of its size.
        {"the screen flipped", 0x01, 0x01, 0, {512 - 24, 256 - 16, true, true}},
    };
    const u32 cell = 2 + 64 * 1;
    for (const Case& c : cases) {
        tile_flags_given = c.callback_flags;
        K052109_w(0x1e80, c.flip_register);
        K052109_w(cell, c.color_byte);
        K052109_w(0x2000 + cell, 1);
        tilemap_dirty_all(ALL_TILEMAPS);
        screen.clear();
        K052109_tilemap_update();
        K052109_tilemap_draw(screen.bitmap(), nullptr, 0, 0, 0);
        expect_element(screen, c.facing, 8, c.color_byte & 0xf3, c.what);
    }
    tile_flags_given = 0;
}

// --- K051960 ------------------------------------------------------------------------------------

void sprite_as_given(KonamiSprite&) {}

// Sprite tile 1 holds the pattern: 16 x 16, each row of eight pixels four bytes one a plane, the
// right half 32 bytes on, the lower half 64; plane arguments 0 1 2 3 put the pen's highest bit in
// the first byte.
TEST(KonamiLayouts, K051960SpritesLieWhereTheFlipsPutThem) {
    ChipScreen screen;
    const std::span<u8> rom = screen.region(REGION_TYPE_GFX2, 0x10000);
    write_element(rom.subspan(128, 128), 16, 4, [](int x, int y, int plane) {
        return u64((x / 8) * 256 + x % 8 + (y / 8) * 512 + (y % 8) * 32 + (3 - plane) * 8);
    });
    screen.open();
    ASSERT_TRUE(K051960_vh_start(REGION_TYPE_GFX2, 0, 1, 2, 3, sprite_as_given));

    struct Case {
        const char* what;
        u8 control;  // K051937 register 0
        bool flip_x, flip_y;
        Facing facing;  // of a 1 x 1 sprite at x 100, y 40
    };
    const Case cases[] = {
        {"plain", 0x00, false, false, {100, 40, false, false}},
        {"flipped in x", 0x00, true, false, {100, 40, true, false}},
        {"flipped in y", 0x00, false, true, {100, 40, false, true}},
        // x = 512 - 16 - 100, y = 256 - 16 - 40, both flips inverted.
        {"the screen flipped", 0x08, false, false, {396, 200, true, true}},
        {"the screen flipped, the sprite too", 0x08, true, true, {396, 200, false, false}},
    };
    for (const Case& c : cases) {
        K051937_w(0, c.control);
        const u32 y_field = 256 - 40;
        const u8 entry[8] = {0x80,
                             0x00,
                             0x01,
                             0x05,
                             u8(y_field >> 8 | (c.flip_y ? 2 : 0)),
                             u8(y_field),
                             u8(c.flip_x ? 2 : 0),
                             100};
        for (u32 i = 0; i < 8; ++i) K051960_w(i, entry[i]);
        screen.clear();
        K051960_sprites_draw(screen.bitmap(), nullptr, 0, 0);
        expect_element(screen, c.facing, 16, 5, c.what);
    }
    K051937_w(0, 0);
}

// --- K053245 ------------------------------------------------------------------------------------

// The K051960's layout with its plane arguments reversed: 0 1 2 3 put the lowest bit first.
TEST(KonamiLayouts, K053245SpritesLieWhereTheFlipsPutThem) {
    ChipScreen screen;
    const std::span<u8> rom = screen.region(REGION_TYPE_GFX2, 0x10000);
    write_element(rom.subspan(128, 128), 16, 4, [](int x, int y, int plane) {
        return u64((x / 8) * 256 + x % 8 + (y / 8) * 512 + (y % 8) * 32 + plane * 8);
    });
    screen.open();
    ASSERT_TRUE(K053245_vh_start(REGION_TYPE_GFX2, 0, 1, 2, 3, sprite_as_given));

    struct Case {
        const char* what;
        u8 flip_screen;  // K053244 register 5
        u16 flips;       // word 0 bits 12 (x) and 13 (y)
        u16 mirrors;     // word 6 bits 8 (x) and 9 (y)
        Facing facing;
    };
    // Word 3 = 107 and word 2 = 20, with a y offset of -128: the centre comes to
    // (107 + 0x5d, -(20 - 128 + 7)) = (200, 101), and flipped to (512 - 107 + 0x5d, -(-20 - 128 +
    // 7)) = (498, 141); the 16-pixel sprite lies 8 pixels up and left of it.
    const Case cases[] = {
        {"plain", 0x00, 0x0000, 0x0000, {192, 93, false, false}},
        {"flipped in x", 0x00, 0x1000, 0x0000, {192, 93, true, false}},
        {"flipped in y", 0x00, 0x2000, 0x0000, {192, 93, false, true}},
        {"the screen flipped in x", 0x01, 0x0000, 0x0000, {490, 93, true, false}},
        {"the screen flipped in y", 0x02, 0x0000, 0x0000, {192, 133, false, true}},
        {"the screen flipped both ways", 0x03, 0x0000, 0x0000, {490, 133, true, true}},
        // Mirrored, the column is left as it is (flip x 0, the column in the left half) and the row
        // turned (flip y 0, the row not in the lower half).
        {"the screen flipped, the sprite mirrored", 0x03, 0x0000, 0x0300, {490, 133, false, true}},
    };
    K053244_w(2, 0xff);
    K053244_w(3, 0x80);
    for (const Case& c : cases) {
        K053244_w(5, c.flip_screen);
        const std::array<u16, 8> entry = {u16(0x8000 | 0x4000 | c.flips), 1, 20, 107, 0x40, 0,
                                          u16(c.mirrors | 0x05),          0};
        for (u32 i = 0; i < 8; ++i) K053245_word_w(i, entry[i], 0);
        K053244_w(6, 0);
        screen.clear();
        K053245_sprites_draw(screen.bitmap(), nullptr);
        expect_element(screen, c.facing, 16, 5, c.what);
    }
    K053244_w(5, 0);
}

// --- K053247 ------------------------------------------------------------------------------------

// Packed nibbles, the pixels of each 16 bits in the order 2 3 0 1; rows of 64 bits; the plane
// arguments are bit offsets, 0 the pen's highest bit.
TEST(KonamiLayouts, K053247SpritesLieWhereTheFlipsPutThem) {
    ChipScreen screen;
    const std::span<u8> rom = screen.region(REGION_TYPE_GFX2, 0x10000);
    constexpr int x_bits[16] = {8, 12, 0, 4, 24, 28, 16, 20, 40, 44, 32, 36, 56, 60, 48, 52};
    write_element(rom.subspan(128, 128), 16, 4,
                  [&](int x, int y, int plane) { return u64(x_bits[x] + 64 * y + (3 - plane)); });
    screen.open();
    ASSERT_TRUE(K053247_vh_start(REGION_TYPE_GFX2, 0, 0, 0, 1, 2, 3, sprite_as_given));

    struct Case {
        const char* what;
        u8 flip_screen;  // K053246 register 5
        u16 flips;       // word 0 bits 12 (x) and 13 (y)
        u16 mirrors;     // word 6 bits 14 (x) and 15 (y)
        Facing facing;
    };
    // Word 3 = -100 and word 2 = 20, with offsets x -300 and y -120: the centre comes to
    // (-100 + 300, -(20 - 120)) = (200, 100), and flipped to (100 + 300, -(-20 - 120)) = (400,
    // 140).
    const Case cases[] = {
        {"plain", 0x00, 0x0000, 0x0000, {192, 92, false, false}},
        {"flipped in x", 0x00, 0x1000, 0x0000, {192, 92, true, false}},
        {"flipped in y", 0x00, 0x2000, 0x0000, {192, 92, false, true}},
        {"the screen flipped in x", 0x01, 0x0000, 0x0000, {392, 92, true, false}},
        {"the screen flipped in y", 0x02, 0x0000, 0x0000, {192, 132, false, true}},
        {"the screen flipped, mirrored in x", 0x01, 0x0000, 0x4000, {392, 92, false, false}},
    };
    const u16 x_offset = u16(-300), y_offset = u16(-120);
    K053246_w(0, u8(x_offset >> 8));
    K053246_w(1, u8(x_offset));
    K053246_w(2, u8(y_offset >> 8));
    K053246_w(3, u8(y_offset));
    for (const Case& c : cases) {
        K053246_w(5, c.flip_screen);
        // Order code 5: the entries after it, all 0, hold slot 0.
        const std::array<u16, 8> entry = {u16(0x8000 | 0x4000 | c.flips | 5),
                                          1,
                                          20,
                                          u16(-100),
                                          0x40,
                                          0,
                                          u16(c.mirrors | 0x05),
                                          0};
        for (u32 i = 0; i < 8; ++i) K053247_word_w(i, entry[i], 0);
        screen.clear();
        K053247_sprites_draw(screen.bitmap(), nullptr);
        expect_element(screen, c.facing, 16, 5, c.what);
    }
}

// --- K051316 ------------------------------------------------------------------------------------

void roz_tile(u32&, u32&, u32&) {}

// The map's tile 0 holds the pattern; the chip's registers put map pixel (0, 0) at the screen's
// top left, one map pixel a screen pixel (the step 0x800, the start 89 and 16 pixels of it on).
void start_roz(ChipScreen& screen, int bpp) {
    const std::span<u8> rom = screen.region(REGION_TYPE_GFX3, 0x20000);
    if (bpp == 4) {
        // Packed nibbles, x offsets 0, 4 ... 60, rows of 64 bits, planes 0-3 (0 the highest).
        write_element(rom.first(128), 16, 4,
                      [](int x, int y, int plane) { return u64(4 * x + 64 * y + (3 - plane)); });
    } else {
        // A byte a pixel; rows of 128 bits.
        write_element(rom.first(256), 16, 8,
                      [](int x, int y, int plane) { return u64(8 * x + 128 * y + (7 - plane)); });
    }
    screen.open();
    ASSERT_TRUE(K051316_vh_start(0, REGION_TYPE_GFX3, bpp, TILEMAP_TYPE_PEN, 0, roz_tile));
    const u8 registers[12] = {0x02, 0xc8, 0x08, 0x00, 0x00, 0x00,
                              0x00, 0x80, 0x00, 0x00, 0x08, 0x00};
    for (u32 r = 0; r < 12; ++r) K051316_reg_w(0, r, registers[r]);
    K051316_ram_w<0>(0x400, 3);  // tile 0, colour 3
    K051316_ram_w<0>(1, 2);      // its neighbour another tile, so that tile 0 ends where it should
}

TEST(KonamiLayouts, K051316TilesOfFourAndEightBitsAPixel) {
    for (const int bpp : {4, 8}) {
        ChipScreen screen;
        start_roz(screen, bpp);
        screen.clear();
        K051316_zoom_draw(0, screen.bitmap(), nullptr, 0, 0);
        int wrong = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const u32 expected = (3u << bpp) + pen_at(x, y);
                if (screen.at(x, y) != expected && wrong++ < 4) {
                    ADD_FAILURE() << bpp << " bits: (" << x << ", " << y << ") is "
                                  << screen.at(x, y) << ", not " << expected;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << bpp;
        gfx_free_all();
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// --- Which of two overlapping sprites lies on top ---------------------------------------------

// Sprites a and b, 16 pixels wide, a's left edge at 192 and b's at 200, each the pattern tile in
// its own colour: which colour shows at (204, 100), where they overlap. Both chips draw against
// the priority map, the first drawn keeping its pixels: the K053245 from order code 127 down, so
// that the larger code lies on top; the K053247 from code 0 up, so that the smaller one does. The
// list's order does not count.
struct Overlap {
    u32 entry_a, entry_b;
    u16 order_a, order_b;
    u16 color_a, color_b;
};
constexpr Overlap overlaps[] = {
    {0, 1, 5, 9, 2, 3},
    {0, 1, 9, 5, 2, 3},
    {0, 1, 5, 9, 3, 2},
    {1, 0, 5, 9, 2, 3},
};

TEST(KonamiLayouts, TheK053245PutsTheLargerOrderCodeOnTop) {
    ChipScreen screen;
    const std::span<u8> rom = screen.region(REGION_TYPE_GFX2, 0x10000);
    write_element(rom.subspan(128, 128), 16, 4, [](int x, int y, int plane) {
        return u64((x / 8) * 256 + x % 8 + (y / 8) * 512 + (y % 8) * 32 + plane * 8);
    });
    screen.open();
    ASSERT_TRUE(K053245_vh_start(REGION_TYPE_GFX2, 0, 1, 2, 3, sprite_as_given));
    for (const Overlap& o : overlaps) {
        const auto put = [](u32 n, u16 order, int centre_x, u16 color) {
            const std::array<u16, 8> entry = {
                u16(0xc000 | order), 1, u16(-107), u16(centre_x - 0x5d), 0x40, 0, color, 0};
            for (u32 i = 0; i < 8; ++i) K053245_word_w(8 * n + i, entry[i], 0);
        };
        put(o.entry_a, o.order_a, 200, o.color_a);
        put(o.entry_b, o.order_b, 208, o.color_b);
        K053244_w(6, 0);
        screen.clear();
        K053245_sprites_draw(screen.bitmap(), nullptr);
        const u16 top = o.order_a > o.order_b ? o.color_a : o.color_b;
        EXPECT_EQ(screen.at(204, 100) / 16, top) << o.order_a << " " << o.color_a;
    }
}

TEST(KonamiLayouts, TheK053247PutsTheSmallerOrderCodeOnTop) {
    ChipScreen screen;
    const std::span<u8> rom = screen.region(REGION_TYPE_GFX2, 0x10000);
    constexpr int x_bits[16] = {8, 12, 0, 4, 24, 28, 16, 20, 40, 44, 32, 36, 56, 60, 48, 52};
    write_element(rom.subspan(128, 128), 16, 4,
                  [&](int x, int y, int plane) { return u64(x_bits[x] + 64 * y + (3 - plane)); });
    screen.open();
    ASSERT_TRUE(K053247_vh_start(REGION_TYPE_GFX2, 0, 0, 0, 1, 2, 3, sprite_as_given));
    for (const Overlap& o : overlaps) {
        const auto put = [](u32 n, u16 order, int centre_x, u16 color) {
            const std::array<u16, 8> entry = {
                u16(0xc000 | order), 1, u16(-100), u16(centre_x), 0x40, 0, color, 0};
            for (u32 i = 0; i < 8; ++i) K053247_word_w(8 * n + i, entry[i], 0);
        };
        put(o.entry_a, o.order_a, 200, o.color_a);
        put(o.entry_b, o.order_b, 208, o.color_b);
        screen.clear();
        K053247_sprites_draw(screen.bitmap(), nullptr);
        const u16 top = o.order_a < o.order_b ? o.color_a : o.color_b;
        EXPECT_EQ(screen.at(204, 100) / 16, top) << o.order_a << " " << o.color_a;
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// --- K054157 ------------------------------------------------------------------------------------

void keep_layer_tile(K054157Tile&) {}

// Packed nibbles, the pixels of each 16 bits in the order 2 3 0 1, rows of 32 bits; the plane
// arguments are bit offsets, 0 the pen's highest bit. Tile 131 of layer 0 (column 3, row 2 of its
// 64 x 32 map, words 262 and 263 of the first page: its colour, then its code) shows at the start,
// and register 0's bits 4 and 5 turn every layer round across the 512 x 256 map.
TEST(KonamiLayouts, K054157TilesLieWhereTheFlipsPutThem) {
    ChipScreen screen;
    const std::span<u8> rom = screen.region(REGION_TYPE_GFX1, 0x8000);
    constexpr int x_bits[8] = {8, 12, 0, 4, 24, 28, 16, 20};
    write_element(rom.subspan(32, 32), 8, 4,
                  [&](int x, int y, int plane) { return u64(x_bits[x] + 32 * y + (3 - plane)); });
    screen.open();
    constexpr std::array<int, 16> no_offsets{};
    ASSERT_TRUE(K054157_vh_start(REGION_TYPE_GFX1, false, no_offsets, 0, 1, 2, 3, keep_layer_tile));
    K054157_ram_word_w(2 * 131, 5, 0);
    K054157_ram_word_w(2 * 131 + 1, 1, 0);
    struct Case {
        const char* what;
        u16 flips;  // register 0
        Facing facing;
    };
    const Case cases[] = {
        {"at the start", 0x00, {24, 16, false, false}},
        {"the screen flipped", 0x30, {512 - 32, 256 - 24, true, true}},
    };
    for (const Case& c : cases) {
        K054157_reg_word_w(0, c.flips, 0);
        screen.clear();
        K054157_tilemap_update();
        K054157_tilemap_draw(screen.bitmap(), nullptr, 0, 0, 0);
        expect_element(screen, c.facing, 8, 5, c.what);
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// --- Shadows ------------------------------------------------------------------------------------

void low_colour(KonamiSprite& sprite) { sprite.color &= 0x1f; }

// Pen 15 of a sprite whose shadow bit is set shades what lies below it, and is drawn as a pen
// otherwise: the K051960's colour bit 7, the K053245's word 6 bit 7, the K053247's word 6 bit 10.
TEST(KonamiLayouts, PenFifteenShadesOnlyUnderTheShadowBit) {
    struct Chip {
        const char* name;
        std::function<void(bool)> draw;  // tile 2, all pen 15, colour 5, its top left at (192, 92)
    };
    ChipScreen screen;
    const std::span<u8> rom = screen.region(REGION_TYPE_GFX2, 0x10000);
    std::fill_n(rom.begin() + 2 * 128, 128, u8(0xff));
    screen.open();
    ASSERT_TRUE(K051960_vh_start(REGION_TYPE_GFX2, 0, 1, 2, 3, low_colour));
    ASSERT_TRUE(K053245_vh_start(REGION_TYPE_GFX2, 0, 1, 2, 3, low_colour));
    ASSERT_TRUE(K053247_vh_start(REGION_TYPE_GFX2, 0, 0, 0, 1, 2, 3, low_colour));
    const Chip chips[] = {
        {"K051960",
         [&](bool shadow) {
             const u32 y_field = 256 - 92;
             const u8 entry[8] = {
                 0x80,        0x00, 0x02, u8(shadow ? 0x85 : 0x05), u8(y_field >> 8),
                 u8(y_field), 0x00, 192};
             for (u32 i = 0; i < 8; ++i) K051960_w(i, entry[i]);
             K051960_sprites_draw(screen.bitmap(), nullptr, 0, 0);
         }},
        {"K053245",
         [&](bool shadow) {
             // Code 4: the chip moves its bit 2 to bit 1, which names tile 2.
             const std::array<u16, 8> entry = {
                 0xc000, 4, u16(-107), u16(200 - 0x5d), 0x40, 0, u16(shadow ? 0x85 : 0x05), 0};
             for (u32 i = 0; i < 8; ++i) K053245_word_w(i, entry[i], 0);
             K053244_w(6, 0);
             K053245_sprites_draw(screen.bitmap(), nullptr);
         }},
        {"K053247",
         [&](bool shadow) {
             const std::array<u16, 8> entry = {
                 0xc005, 2, u16(-100), 200, 0x40, 0, u16(shadow ? 0x0405 : 0x0005), 0};
             for (u32 i = 0; i < 8; ++i) K053247_word_w(i, entry[i], 0);
             K053247_sprites_draw(screen.bitmap(), nullptr);
         }},
    };
    for (const Chip& chip : chips) {
        for (const bool shadow : {false, true}) {
            screen.clear();
            chip.draw(shadow);
            if (shadow) {
                EXPECT_NE(screen.at(195, 95), 16u * 5 + 15) << chip.name;
            } else {
                EXPECT_EQ(screen.at(195, 95), 16u * 5 + 15) << chip.name;
            }
        }
    }
}

}  // namespace
}  // namespace vesk

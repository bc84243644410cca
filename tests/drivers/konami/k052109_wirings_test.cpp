// The K052109 and K051960 on each wiring of them: a Crime Fighters board, where an 8-bit CPU
// reaches both chips through one window, and a TMNT board, where a 68000 reaches the tile chip a
// word a tile (its colour byte above its code byte) and the sprite chip two bytes a word. A tile of
// the fixed layer and a sprite, each where its chip puts it with the screen flipped and not.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/machine.h"
#include "core/rom_loader.h"
#include "core/scheduler.h"
#include "drivers/konami/k052109.h"
#include "support/element_probe.h"
#include "video/gfx.h"

namespace vesk {
namespace {

struct Wiring {
    const char* game;
    // The tile at a chip offset, its colour byte and code byte; a K051937 register; a K051960
    // entry of eight bytes at entry 0.
    std::function<void(BoardRig&, u32, u8, u8)> tile;
    std::function<void(BoardRig&, u8)> flip;  // register 0x1e80
    std::function<void(BoardRig&, u32, u8)> control;
    std::function<void(BoardRig&, const std::array<u8, 8>&)> sprite;
    u8 tile_color_byte;  // of colour code 1 above each layer's base, the code left as written
    u32 sprite_color;    // what colour byte 0x01 gives
    u32 layer_base[3];   // the colour codes of layers F, A and B
};

const Wiring wirings[] = {
    // The window lies at 0x2000: the chip's offset is the address less 0x2000, the K051937 at
    // 0x3800 and the K051960 from 0x3c00 in it. Layer F's colour is (byte & 0xc0) >> 6; a sprite's
    // colour 16 + (byte & 0x0f).
    {"crimfght",
     [](BoardRig& b, u32 at, u8 color, u8 code) {
         b.write<u8>(0x2000 + at, color);
         b.write<u8>(0x4000 + at, code);
     },
     [](BoardRig& b, u8 data) { b.write<u8>(0x2000 + 0x1e80, data); },
     [](BoardRig& b, u32 r, u8 data) { b.write<u8>(0x5800 + r, data); },
     [](BoardRig& b, const std::array<u8, 8>& e) {
         for (u32 i = 0; i < 8; ++i) b.write<u8>(0x5c00 + i, e[i]);
     },
     0x40,
     17,
     {0, 4, 8}},
    // Word n of 0x100000 is tile n of the chip (below 0x800), colour above and code below; the
    // K051937's registers and the K051960's bytes two to a word, the even one above. Layer F's
    // colour is (byte & 0xe0) >> 5; a sprite's 16 + (byte & 0x0f).
    {"tmnt",
     [](BoardRig& b, u32 at, u8 color, u8 code) {
         // The chip's offset bits 11-12 come from the word offset's bits 12-13.
         b.write<u16>(0x100000 + 2 * ((at & 0x1800) << 1 | (at & 0x7ff)), u16(color << 8 | code));
     },
     // Word 0x3680 folds to the chip's 0x1e80: its bits 12-13 become the offset's 11-12.
     [](BoardRig& b, u8 data) { b.write<u16>(0x100000 + 2 * 0x3680, u16(data << 8)); },
     [](BoardRig& b, u32 r, u8 data) {
         b.write<u16>(0x140000 + (r & ~1u), u16(r & 1 ? data : data << 8));
     },
     [](BoardRig& b, const std::array<u8, 8>& e) {
         for (u32 i = 0; i < 8; i += 2) b.write<u16>(0x140400 + i, u16(e[i] << 8 | e[i + 1]));
     },
     0x20,
     17,
     {0, 32, 40}},
};

// The tile at column 20, row 5 of the fixed layer (map pixel (160, 40)), never scrolled: with
// register 0x1e80 bit 0 the 512 x 256 map turns half round, its top left pixel at (351, 215).
// A 1 x 1 sprite at x 200, y 100: with the K051937's flip it lies at x 512 - 16 - 200 and y
// 256 - 16 - 100, turned both ways, its top left pixel at (311, 155).
TEST(K052109Wirings, TheFixedLayerAndTheSpritesLieWhereTheFlipsPutThem) {
    for (const Wiring& w : wirings) {
        SCOPED_TRACE(w.game);
        BoardRig board(w.game, graphics_of(0x00));
        w.tile(board, 5 * 64 + 20, w.tile_color_byte, 0x21);
        const u32 y_field = 256 - 100;
        w.sprite(board, {0x80, 0x00, 0x10, 0x01, u8(y_field >> 8), u8(y_field), 0x00, 200});

        const ElementUse tile{.set = 0, .code = 0x21, .color = 1};
        const ElementUse sprite{.set = 1, .code = 0x10, .color = w.sprite_color};
        EXPECT_EQ(corner_of(tile), pixel(160, 40));
        EXPECT_EQ(corner_of(sprite), pixel(200, 100));

        w.flip(board, 0x01);
        w.control(board, 0, 0x08);
        EXPECT_EQ(corner_of(tile), pixel(351, 215));
        EXPECT_EQ(corner_of(sprite), pixel(311, 155));
    }
}

// Layers A and B with their scroll registers at 0: the chip takes 6 from every x scroll, which
// puts the layer's origin 6 pixels right, the tile at column 20, row 5 at (166, 40).
TEST(K052109Wirings, TheScrollingLayersLieSixPixelsRightOfTheFixedOne) {
    for (const Wiring& w : wirings) {
        SCOPED_TRACE(w.game);
        for (const u32 layer : {1u, 2u}) {
            BoardRig board(w.game, graphics_of(0x00));
            w.tile(board, layer * 0x800 + 5 * 64 + 20, w.tile_color_byte, 0x21);
            const ElementUse tile{.set = 0, .code = 0x21, .color = w.layer_base[layer] + 1};
            EXPECT_EQ(corner_of(tile), pixel(166, 40)) << layer;
        }
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Crime Fighters draws layer A, the sprites of priority 2, layer B, those of priority 1, layer F,
// those of priority 0, and never those of priority 3; the sprite callback takes the priority from
// the colour byte's bits 4-6 (0x00 gives 1, 0x10 0, 0x20 3, 0x40 2). A sprite at (208, 100) under
// an opaque tile of layer B (column 25, row 12, six pixels right: x 206-213, y 96-103) or of
// layer F (column 26, row 12: x 208-215): its corner shows or not.
TEST(K052109Wirings, CrimeFightersSpritesLieBetweenTheLayersTheirPriorityGives) {
    struct Case {
        u8 color;
        int layer;  // -1 none, 2 B, 0 F
        bool shows;
    };
    const Case cases[] = {
        {0x10, 2, true},  {0x10, 0, true},  {0x00, 2, true},  {0x00, 0, false},
        {0x40, -1, true}, {0x40, 2, false}, {0x40, 0, false}, {0x20, -1, false},
    };
    for (const Case& c : cases) {
        BoardRig board("crimfght", graphics_of(0x00));
        if (c.layer >= 0) {
            const u32 at = u32(c.layer) * 0x800 + 12 * 64 + (c.layer == 2 ? 25 : 26);
            board.write<u8>(0x2000 + at, 0x00);
            board.write<u8>(0x4000 + at, 0x30);
            fill_element(0, 0x30, 3);
        }
        const u32 y_field = 256 - 100;
        const u8 entry[8] = {0x80, 0x00, 0x10, c.color, u8(y_field >> 8), u8(y_field), 0x00, 208};
        for (u32 i = 0; i < 8; ++i) board.write<u8>(0x5c00 + i, entry[i]);
        const Rectangle corner = corner_of({.set = 1, .code = 0x10, .color = 16});
        EXPECT_EQ(corner == pixel(208, 100), c.shows) << int(c.color) << " " << c.layer;
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// The chips are made at the video start, not at a machine reset: what the program wrote to them
// stays through a reset, the tile RAM, the flip register and the K051937's flags (read back
// through the window with the ROM-read line clear, as the reset leaves it).
TEST(K052109Wirings, AResetLeavesTheChipsAsTheProgramLeftThem) {
    BoardRig board("crimfght", graphics_of(0x00));
    board.write<u8>(0x2000 + 0x0123, 0x5a);
    board.write<u8>(0x2000 + 0x1e80, 0x01);
    board.write<u8>(0x5c00 + 0x10, 0xa5);
    request_machine_reset();
    board.run_frames(1);
    EXPECT_EQ(board.read<u8>(0x2000 + 0x0123), 0x5a);
    EXPECT_EQ(board.read<u8>(0x2000 + 0x1e80), 0x01);
    EXPECT_EQ(board.read<u8>(0x5c00 + 0x10), 0xa5);
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Punk Shot draws its K051960 sprites against the priority map, the frontmost first: of two
// sprites at one place the larger order code lies on top, whatever their list places and colours.
// The K053251's layer priorities at 0x3f put every sprite class (0x20-0x38) in front of the
// layers.
TEST(K052109Wirings, PunkShotsLargerOrderCodeLiesOnTop) {
    struct Case {
        u8 order_a, order_b;
        u8 color_a, color_b;
        bool swapped_places;
    };
    const Case cases[] = {
        {5, 9, 1, 2, false}, {9, 5, 1, 2, false}, {5, 9, 2, 1, false}, {5, 9, 1, 2, true}};
    for (const Case& c : cases) {
        BoardRig board("punkshot", graphics_of(0x00));
        for (const u32 input : {2u, 3u, 4u}) board.write<u16>(0x0a0060 + 2 * input, 0x3f);
        fill_element(1, 0x10, 3);
        fill_element(1, 0x20, 3);
        const auto put = [&](u32 n, u8 order, u8 code, u8 color) {
            const u32 y_field = 256 - 100;
            const u8 e[8] = {u8(0x80 | order), 0x00,        code, color,
                             u8(y_field >> 8), u8(y_field), 0x00, 200};
            for (u32 i = 0; i < 8; i += 2) {
                board.write<u16>(0x110400 + 8 * n + i, u16(e[i] << 8 | e[i + 1]));
            }
        };
        put(c.swapped_places ? 1 : 0, c.order_a, 0x10, c.color_a);
        put(c.swapped_places ? 0 : 1, c.order_b, 0x20, c.color_b);
        const bool a_on_top = c.order_a > c.order_b;
        const ElementUse a{.set = 1, .code = 0x10, .color = c.color_a};
        const ElementUse b{.set = 1, .code = 0x20, .color = c.color_b};
        EXPECT_EQ(corner_of(a_on_top ? a : b), pixel(200, 100)) << int(c.order_a);
        EXPECT_EQ(corner_of(a_on_top ? b : a), nowhere) << int(c.order_a);
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Punk Shot's sprite ROM is one image of 16-bit words whose halves the start interleaves word by
// word (the first half's words to the even places). A sprite tile is laid out for the K051960
// with plane arguments 0 1 2 3: rows of four bytes, one a plane, the pen's highest bit first, the
// right half 32 bytes on and the lower half 64. Tile 1 holds a pen for every pixel, written into
// the image where the interleave takes it from; drawn at (200, 100) in colour 1 it shows every
// pixel in place.
TEST(K052109Wirings, PunkShotsSpriteRomDecodesPixelByPixel) {
    const auto pen_of = [](int x, int y) { return 1 + u32(x + 3 * y) % 14; };
    const auto fill = [&](const RomFile& file, std::span<u8> bytes) {
        std::ranges::fill(bytes, 0);
        if (file.region->region != REGION_TYPE_GFX2) {
            if (file.region->region != REGION_TYPE_GFX1) patterned_rom(file, bytes);
            return;
        }
        std::vector<u8> tiles(bytes.size());
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                for (int plane = 0; plane < 4; ++plane) {
                    if (!(pen_of(x, y) >> plane & 1)) continue;
                    const u32 offset = 1024 + u32((x / 8) * 256 + x % 8 + (y / 8) * 512 +
                                                  (y % 8) * 32 + (3 - plane) * 8);
                    tiles[offset / 8] |= u8(0x80 >> (offset % 8));
                }
            }
        }
        const size_t words = bytes.size() / 2;
        for (size_t w = 0; w < words; ++w) {
            const size_t from = w < words / 2 ? 2 * w : 2 * (w - words / 2) + 1;
            bytes[2 * w] = tiles[2 * from];
            bytes[2 * w + 1] = tiles[2 * from + 1];
        }
    };
    BoardRig board("punkshot", fill);
    for (const u32 input : {2u, 3u, 4u}) board.write<u16>(0x0a0060 + 2 * input, 0x3f);
    const u32 y_field = 256 - 100;
    const u8 e[8] = {0x80, 0x00, 0x01, 0x01, u8(y_field >> 8), u8(y_field), 0x00, 200};
    for (u32 i = 0; i < 8; i += 2) board.write<u16>(0x110400 + i, u16(e[i] << 8 | e[i + 1]));
    board.draw();
    const GraphicsElement* const gfx = Machine->gfx[1];
    int wrong = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const u32 expected = gfx->colortable[gfx->pens_per_color + pen_of(x, y)];
            if (board.color_at(200 + x, 100 + y) != expected && wrong++ < 4) {
                ADD_FAILURE() << "(" << x << ", " << y << ") is "
                              << board.color_at(200 + x, 100 + y) << ", not " << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// The 68000 boards' window onto the K052109 at 0x100000: word offset o reaches the chip's byte
// ((o & 0x3000) >> 1) | (o & 0x7ff), its high byte there and its low byte 0x2000 on; the second
// 0x800 words of each 0x1000 fold onto the first. Punk Shot's writes take one lane: the high byte
// at the offset (a whole word writes it alone), a low byte alone at offset + 0x2000.
TEST(K052109Wirings, TheWordWindowFoldsEachOffsetOntoItsChipByte) {
    struct Fold {
        u32 word, chip;
    };
    const Fold folds[] = {{0x0000, 0x000},  {0x07ff, 0x7ff},  {0x0800, 0x000}, {0x0fff, 0x7ff},
                          {0x1000, 0x800},  {0x17ff, 0xfff},  {0x1800, 0x800}, {0x2000, 0x1000},
                          {0x2abc, 0x12bc}, {0x3800, 0x1800}, {0x3fff, 0x1fff}};
    for (const Fold& f : folds) {
        SCOPED_TRACE(std::to_string(f.word));
        const u32 at = 0x100000 + 2 * f.word;
        {
            BoardRig board("tmnt");
            board.write<u16>(at, 0xa55a);
            EXPECT_EQ(K052109_r(f.chip), 0xa5);
            EXPECT_EQ(K052109_r(f.chip + 0x2000), 0x5a);
            EXPECT_EQ(board.read<u16>(at), 0xa55a);
        }
        {
            BoardRig board("punkshot");
            board.write<u16>(at, 0xa55a);
            EXPECT_EQ(K052109_r(f.chip), 0xa5);
            EXPECT_EQ(K052109_r(f.chip + 0x2000), 0x00) << "a whole word writes the high byte";
            board.write<u8>(at + 1, 0x3c);
            EXPECT_EQ(K052109_r(f.chip), 0xa5);
            EXPECT_EQ(K052109_r(f.chip + 0x2000), 0x3c);
            EXPECT_EQ(board.read<u16>(at), 0xa53c);
        }
    }
}

}  // namespace
}  // namespace vesk

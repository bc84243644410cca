// Which tile a video RAM write marks for redrawing, on the Namco boards whose handlers pick the
// layer and the tile from bits of the offset: the video RAM full of noise and drawn, then one byte
// changed at the first and the last address of each layer's case and the first past it, and the
// picture drawn again. It must be the picture of a board that held the same RAM before it drew
// anything, where every tile is fetched afresh. Each scrolling layer is scrolled to where the
// screen straddles its wrap, so that its first and its last tile both show.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "base/noise.h"
#include "drivers/namco/layout_probe.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

struct Span {
    u32 from, to;  // the video RAM as the CPU sees it, inclusive
};

struct Decode {
    const char* game;
    std::function<void(BoardRig&)> setup;  // banks and registers, before the RAM
    std::vector<Span> ram;
    std::vector<u32> writes;  // the addresses probed
    bool words = false;
    // Whether each write must show (a board of one layer, every cell probed in sight).
    bool shows = false;
    RomFiller roms = scrambled_graphics();
};

void fill(BoardRig& b, const Decode& d) {
    Noise noise(7);
    for (const Span& s : d.ram) {
        for (u32 a = s.from; a <= s.to; a += d.words ? 2 : 1) {
            if (d.words) {
                b.write<u16>(a, u16(noise.next()));
            } else {
                b.write(a, u8(noise.next()));
            }
        }
    }
}

void change(BoardRig& b, const Decode& d, u32 address) {
    if (d.words) {
        b.write<u16>(address, u16(b.read<u16>(address) ^ 0x5a5a));
    } else {
        b.write(address, u8(b.read(address) ^ 0x5a));
    }
}

void expect_decodes(const Decode& d) {
    for (const u32 address : d.writes) {
        SCOPED_TRACE(testing::Message() << d.game << " write at 0x" << std::hex << address);
        std::vector<u32> first, redrawn;
        {
            BoardRig board(d.game, d.roms);
            d.setup(board);
            fill(board, d);
            first = draw_picture();
            change(board, d, address);
            redrawn = draw_picture();
        }
        BoardRig fresh(d.game, d.roms);
        d.setup(fresh);
        fill(fresh, d);
        change(fresh, d, address);
        const std::vector<u32> expected = draw_picture();
        ASSERT_EQ(redrawn.size(), expected.size());
        size_t wrong = 0;
        for (size_t i = 0; i < expected.size(); ++i) wrong += redrawn[i] != expected[i];
        EXPECT_EQ(wrong, 0u) << "pixels of a stale tile";
        if (d.shows) {
            EXPECT_NE(expected, first) << "nothing shows";
        }
    }
}

void no_setup(BoardRig&) {}

// System 86: x = register + 36 - 16 (34, 37, 35 for layers 1-3), y = register + 25.
void system86_scrolls(BoardRig& b) {
    const u32 at[4] = {0x9000, 0x9004, 0x9400, 0x9404};
    const int start[4] = {36, 34, 37, 35};
    for (int layer = 0; layer < 4; ++layer) {
        const int x = 500 - start[layer] + 16;
        b.write_bytes(at[layer], {u8(x >> 8), u8(x), u8(250 - 25)});
    }
}

// Sky Kid: the address is the scroll, x = offset + 35, y = offset + 27.
void skykid_scrolls(BoardRig& b) {
    b.write(0x6200 + 500 - 35, 0);
    b.write(0x6000 + 250 - 27, 0);
}

// Baraduke: x = register + 26 (layer 1: 24), y = register + 25.
void baraduke_scrolls(BoardRig& b) {
    b.write_bytes(0xb000, {u8((500 - 26) >> 8), u8(500 - 26), u8(250 - 25)});
    b.write_bytes(0xb004, {u8((500 - 24) >> 8), u8(500 - 24), u8(250 - 25)});
}

// Xevious: background x + 20 and y + 16, foreground x + 32 and y + 18.
void xevious_scrolls(BoardRig& b) {
    const auto latch = [&](u32 reg, int value) {
        b.write(0xd000 + 16 * reg + u32(value >> 8 & 1), u8(value));
    };
    latch(0, 500 - 20);
    latch(1, 500 - 32);
    latch(2, 250 - 16);
    latch(3, 250 - 18);
}

// System 2: x = word + 48 (46, 45, 44 for layers 1-3), y = word + 24; the layers are 512 high.
void system2_scrolls(BoardRig& b) {
    const int start[4] = {48, 46, 45, 44};
    for (u32 layer = 0; layer < 4; ++layer) {
        b.write<u16>(0x420000 + 2 * (1 + 4 * layer), u16(500 - start[layer]));
        b.write<u16>(0x420000 + 2 * (3 + 4 * layer), u16(500 - 24));
    }
}

// System 1: the sprite chip and the last video RAM page (layer 3 at 0x2000, the text layers at
// 0x3010 and 0x3810) in banks 0 and 1, layer 0's page at 0x4000; every layer at pass 0.
void system1_banks(BoardRig& b) {
    const auto select = [&](int bank, u32 chip) {
        b.write(0xe000 + 0x200 * bank, u8(chip >> 8));
        b.write(0xe001 + 0x200 * bank, u8(chip));
    };
    select(0, 0x17e);
    select(1, 0x17b);
    select(2, 0x178);
    // x = 176 - register, y = 264 - register (layer 3: 180, 8): the screen from 500 and 250 on.
    b.write_bytes(0x1000, {0x01, 0xbc, 0x00, 0x0e});  // 176 + 12 - 512, 264 - 250
    b.write_bytes(0x100c, {0x01, 0xc0, 0x00, 0x0e});  // 180 + 12 - 512, 8 - 250 + 256
    for (u32 layer = 0; layer < 6; ++layer) b.write(0x1010 + layer, 0);
    b.write(0x0ff6, 1);
}

// Pac-Land: rows 5-28 of the front layer scroll by -register, of the back by 2 - register; at 300
// both show column 63 and column 0 side by side (the screen's dots 24-311).
void pacland_scrolls(BoardRig& b) {
    b.write(0x3801, 300 - 256);
    b.write(0x3a01, 300 - 256);
}

// NA-1: the character and shape RAMs in noise, every tile's pixels of its own; each layer's scroll
// words for every line: x = word + 58 - 2 x layer at 500, and y with bit 14, the line shown being
// the word's low nine bits, from layer line 368 at screen line 0, so that lines 32-255 straddle
// the layer's wrap.
void na1_setup(BoardRig& b) {
    Noise noise(3);
    b.write<u16>(0xefff00 + 2 * 0x47, 1);  // the display on
    b.write<u16>(0xefff00 + 2 * 6, 2);
    for (u32 word = 0; word < 0x20000; ++word) b.write<u16>(0xf40000 + 2 * word, u16(noise.next()));
    b.write<u16>(0xefff00 + 2 * 6, 3);
    for (u32 word = 0; word < 0x4000; ++word) b.write<u16>(0xf40000 + 2 * word, u16(noise.next()));
    for (u32 layer = 0; layer < 4; ++layer) {
        for (u32 y = 0; y < 256; ++y) {
            b.write<u16>(0xffe000 + 2 * (0x200 * layer + y), u16(442 + 2 * layer));
            b.write<u16>(0xffe000 + 2 * (0x200 * layer + 0x100 + y),
                         u16(0x4000 | ((y + 368) & 0x1ff)));
        }
    }
}

// Pac-Land's front layer made clear (its look-up all 0x7f, which becomes the clear 0xff), so that
// the back one shows whole.
RomFiller pacland_front_clear() {
    return [](const RomFile& file, std::span<u8> bytes) {
        scrambled_graphics()(file, bytes);
        if (file.region->region != REGION_TYPE_PROMS) return;
        for (u32 i = 0; i < bytes.size(); ++i) {
            const u32 at = file.entry->offset + i;
            if (at >= 0xc00 && at < 0x1000) bytes[i] = 0x7f;
        }
    };
}

// NB-1: one layer drawn alone (the others at level 8, never drawn); layers 0-3 scrolled with x =
// long + 0x30 - (0, 2, 3, 4) and y = long + 0x18, each at 500.
std::function<void(BoardRig&)> nb1_layer_alone(u32 alone) {
    return [alone](BoardRig& b) {
        const u32 less[4] = {0, 2, 3, 4};
        for (u32 layer = 0; layer < 4; ++layer) {
            b.write<u32>(0x660000 + 8 * layer, 500 - 0x30 + less[layer]);
            b.write<u32>(0x660004 + 8 * layer, 500 - 0x18);
        }
        for (u32 layer = 0; layer < 6; ++layer) {
            b.write<u16>(0x660020 + 2 * layer, layer == alone ? 0 : 8);
        }
    };
}

// The NB-1's tile RAM in words, with one layer drawn alone.
Decode nb1_layer(u32 layer, std::vector<u32> writes) {
    return {"gslgr94u", nb1_layer_alone(layer), {{0x640000, 0x64ffff}}, std::move(writes), true};
}

const Decode decodes[] = {
    {"shadowld",
     system1_banks,
     {{0x2000, 0x3fff}, {0x4000, 0x5fff}},
     {0x2000, 0x2fff, 0x300f, 0x3010, 0x37ef, 0x37f0, 0x380f, 0x3810, 0x3fef, 0x3ff0, 0x4000,
      0x5fff}},
    {"rthunder",
     system86_scrolls,
     {{0x0000, 0x3fff}},
     {0x0000, 0x0fff, 0x1000, 0x1fff, 0x2000, 0x2fff, 0x3000, 0x3fff}},
    {"skykid", skykid_scrolls, {{0x2000, 0x2fff}}, {0x2000, 0x27ff, 0x2800, 0x2fff}},
    {"baraduke", baraduke_scrolls, {{0x2000, 0x3fff}}, {0x2000, 0x2fff, 0x3000, 0x3fff}},
    {"xevious",
     xevious_scrolls,
     {{0xb000, 0xcfff}},
     {0xb000, 0xb7ff, 0xb800, 0xbfff, 0xc000, 0xc7ff, 0xc800, 0xcfff}},
    {"mirninja",
     system2_scrolls,
     {{0x400000, 0x40ffff}},
     {0x400000, 0x401ffe, 0x402000, 0x407ffe, 0x40800e, 0x408010, 0x408fee, 0x408ff0, 0x40880e,
      0x408810, 0x4097ee, 0x4097f0},
     true},
    // Front tiles 0x0000-0x0fff, back 0x1000-0x1fff, two bytes a tile: each layer's first and last
    // byte, and the first and last cell in sight of its fixed rows (row 2 column 3, row 29 column
    // 38, in the screen's lines 16-239) and of its scrolled ones (row 5 column 0, row 28 column
    // 63); the back one under a clear front layer.
    {"pacland",
     pacland_scrolls,
     {{0x0000, 0x1fff}},
     {0x0000, 0x0106, 0x0280, 0x0e7f, 0x0ecd, 0x0fff, 0x1000}},
    {"pacland",
     pacland_scrolls,
     {{0x0000, 0x1fff}},
     {0x0fff, 0x1000, 0x1106, 0x1280, 0x1e7f, 0x1ecd, 0x1fff},
     false,
     false,
     pacland_front_clear()},
    // Layer by word offset bits 12-13: each layer's first and last word.
    {"bkrtmaq",
     na1_setup,
     {{0xff0000, 0xff7fff}},
     {0xff0000, 0xff1ffe, 0xff2000, 0xff3ffe, 0xff4000, 0xff5ffe, 0xff6000, 0xff7ffe},
     true},
    // Layers 0-3 by long offset bits 11-12 (0x2000 bytes each), the fixed layers 4 and 5 from words
    // 0x4008 and 0x4408 (1008 words each); each layer drawn alone, its first and last word and the
    // words before and after it.
    nb1_layer(0, {0x640000, 0x641ffe, 0x642000}),
    nb1_layer(1, {0x641ffe, 0x642000, 0x643ffe, 0x644000}),
    nb1_layer(2, {0x643ffe, 0x644000, 0x645ffe, 0x646000}),
    nb1_layer(3, {0x645ffe, 0x646000, 0x647ffe, 0x648000}),
    nb1_layer(4, {0x64800e, 0x648010, 0x6487ee, 0x6487f0}),
    nb1_layer(5, {0x64880e, 0x648810, 0x648fee, 0x648ff0}),
};

// The Galaga-class character RAM: rows 0-1 are the two columns at the right, rows 2-29 the middle
// 28 columns, rows 30-31 the two at the left; the first and the last cell that shows of each, in
// the code RAM at `codes` and the colour RAM 0x400 on (Dig Dug's characters take their colours
// from their codes, and have none).
std::vector<u32> galaga_class_cells(u32 codes, bool colors = true) {
    std::vector<u32> at;
    for (const u32 ram : {codes, codes + 0x400}) {
        if (ram != codes && !colors) break;
        for (const u32 cell : {0x002u, 0x03du, 0x040u, 0x3bfu, 0x3c2u, 0x3fdu})
            at.push_back(ram + cell);
    }
    return at;
}

// The Mappy family's: the scrolling playfield's first cell and the last of its first 28 rows, the
// right columns (0x780-0x7bf) and the left ones (0x7c0-0x7ff), codes and colours 0x800 on.
std::vector<u32> mappy_cells() {
    std::vector<u32> at;
    for (const u32 ram : {0x0000u, 0x0800u}) {
        for (const u32 cell : {0x000u, 0x37fu, 0x782u, 0x7bdu, 0x7c2u, 0x7fdu})
            at.push_back(ram + cell);
    }
    return at;
}

const Decode character_decodes[] = {
    {"galaga", no_setup, {{0x8000, 0x87ff}}, galaga_class_cells(0x8000), false, true},
    {"digdug", no_setup, {{0x8000, 0x83ff}}, galaga_class_cells(0x8000, false), false, true},
    {"superpac", no_setup, {{0x0000, 0x07ff}}, galaga_class_cells(0x0000), false, true},
    {"grobda", no_setup, {{0x0000, 0x07ff}}, galaga_class_cells(0x0000), false, true},
    {"gaplus", no_setup, {{0x0000, 0x07ff}}, galaga_class_cells(0x0000), false, true},
    {"mappy", no_setup, {{0x0000, 0x0fff}}, mappy_cells(), false, true},
};

TEST(NamcoTileDecodeProbe, AWriteRedrawsTheTileItsAddressNames) {
    for (const Decode& d : decodes) expect_decodes(d);
    for (const Decode& d : character_decodes) expect_decodes(d);
}

}  // namespace
}  // namespace vesk

// The colours of Data East's boards from Karate Champ to Act-Fancer, from their PROMs (the rig's
// PROMs count up) by each board's weights, and from Act-Fancer's palette RAM.
#include <gtest/gtest.h>

#include <functional>

#include "core/regions.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

u8 bit_of(u8 byte, int n) { return (byte >> n) & 1; }

// Bits 0-3 of a nibble weighted 14, 31, 67, 143.
u8 four_bits(u8 nibble) {
    return u8(14 * bit_of(nibble, 0) + 31 * bit_of(nibble, 1) + 67 * bit_of(nibble, 2) +
              143 * bit_of(nibble, 3));
}

TEST(DecoEarlyPalettes, EachColourTakesItsGunsFromThePromsByTheBoardsWeights) {
    struct Board {
        const char* game;
        u32 colors;
        std::function<Rgb(std::span<const u8> prom, u32 i)> color;
    };
    const auto nibbles = [](u32 blue_at) {
        return [=](std::span<const u8> p, u32 i) {
            return Rgb{four_bits(p[i] & 15), four_bits(p[i] >> 4), four_bits(p[i + blue_at] & 15)};
        };
    };
    const Board boards[] = {
        {"kchamp", 256,
         [](std::span<const u8> p, u32 i) {
             return Rgb{u8((p[i] & 15) * 17), u8((p[i + 256] & 15) * 17),
                        u8((p[i + 512] & 15) * 17)};
         }},
        {"firetrap", 256, nibbles(256)},
        {"brkthru", 256, nibbles(256)},
        {"pcktgal", 512, nibbles(512)},
        {"sidepckt", 256,
         [](std::span<const u8> p, u32 i) {
             return Rgb{four_bits(p[i] >> 4), four_bits(p[i] & 15), four_bits(p[i + 256] & 15)};
         }},
        {"exprraid", 256,
         [](std::span<const u8> p, u32 i) {
             return Rgb{four_bits(p[i] & 15), four_bits(p[i + 256] & 15),
                        four_bits(p[i + 512] & 15)};
         }},
        {"shootout", 256,
         [](std::span<const u8> p, u32 i) {
             const u8 b = p[i];
             return Rgb{u8(33 * bit_of(b, 0) + 71 * bit_of(b, 1) + 151 * bit_of(b, 2)),
                        u8(33 * bit_of(b, 3) + 71 * bit_of(b, 4) + 151 * bit_of(b, 5)),
                        u8(71 * bit_of(b, 6) + 151 * bit_of(b, 7))};
         }},
    };
    for (const Board& board : boards) {
        const BoardRig rig(board.game);
        const std::span<const u8> prom = region_bytes(REGION_TYPE_PROMS);
        for (const u32 i : {0u, 1u, 37u, 128u, 200u, 255u, 300u, 511u}) {
            if (i >= board.colors) continue;
            EXPECT_EQ(palette_get_color(i), board.color(prom, i)) << board.game << " " << i;
        }
    }
}

// Act-Fancer's palette RAM: two bytes a colour, the low byte (green and red) first.
TEST(DecoEarlyPalettes, ActFancersPaletteRamHoldsTheLowByteFirst) {
    BoardRig board("actfancr");
    board.write(0x120000 + 2 * 300, 0x53);
    board.write(0x120000 + 2 * 300 + 1, 0x0a);
    EXPECT_EQ(palette_get_color(300), (Rgb{0x33, 0x55, 0xaa}));
}

// Karate Champ's colour table is the identity from the start: a character of colour 3 shows pen
// 0 as colour 128 + 4 x 3, before the program has written anything but the cell.
TEST(DecoEarlyPalettes, KarateChampsColourTableIsTheIdentity) {
    BoardRig board("kchamp", graphics_of(0));
    board.write(0xe400 + 10 * 32 + 5, 0x18);
    board.draw();
    EXPECT_EQ(board.color_at(40, 80), 128u + 4 * 3);
    EXPECT_EQ(board.color_at(48, 80), 128u);
}

}  // namespace
}  // namespace vesk

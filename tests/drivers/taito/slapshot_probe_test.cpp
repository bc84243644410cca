// Slap Shot as its program sees it: the palette's word pairs, the service word, the two high
// sprite planes spread out of the ROMs' last quarter, the sprite layout of six planes, and a
// sprite's tile number from its extension word.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/machine.h"
#include "core/regions.h"
#include "drivers/dataeast/port_values.h"
#include "support/element_probe.h"
#include "support/layout_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 palette = 0x900000;

// Colour n: red the low byte of word 2n, green and blue the high and low bytes of word 2n + 1;
// only a write to the odd word sets it.
TEST(SlapshotProbe, AColourTakesItsPairOfWordsWhenTheSecondIsWritten) {
    BoardRig board("slapshot");
    const Rgb before = palette_get_color(0x123);
    board.write<u16>(palette + 4 * 0x123, 0xff12);
    EXPECT_EQ(palette_get_color(0x123), before) << "the first word alone";
    board.write<u16>(palette + 4 * 0x123 + 2, 0x3456);
    EXPECT_EQ(palette_get_color(0x123), (Rgb{0x12, 0x34, 0x56}));
    board.write<u16>(palette + 4 * 0x123, 0x0078);
    EXPECT_EQ(palette_get_color(0x123), (Rgb{0x12, 0x34, 0x56})) << "until the second is written";
    board.write(palette + 4 * 0x123 + 3, 0x9a);  // its low byte alone
    EXPECT_EQ(palette_get_color(0x123), (Rgb{0x78, 0x34, 0x9a}));
    EXPECT_EQ(board.read<u16>(palette + 4 * 0x123), 0x0078);
}

// Word 3 of 0xc00020: port 3 but for bit 4, which is port 5's; the other words the I/O chip's
// registers, each in the high byte.
TEST(SlapshotProbe, TheServiceWordTakesBit4FromPort5) {
    BoardRig board("slapshot");
    for (int port = 0; port < 6; ++port) set_port(port, own_port_value(port));
    const u16 port_3 = own_port_value(3) & 0xff, port_5 = own_port_value(5) & 0xff;
    EXPECT_EQ(board.read<u16>(0xc00026) >> 8, (port_3 & 0xef) | (port_5 & 0x10));
    set_port(5, u16(own_port_value(5) ^ 0x10));
    EXPECT_EQ(board.read<u16>(0xc00026) >> 8, (port_3 & 0xef) | (~port_5 & 0x10));
    for (const u32 reg : {0u, 1u, 2u}) {
        EXPECT_EQ(board.read<u16>(0xc00020 + 2 * reg), board.read<u16>(0xc00000 + 2 * reg)) << reg;
        EXPECT_EQ(board.read<u16>(0xc00020 + 2 * reg) >> 8, own_port_value(int(reg)) & 0xff) << reg;
    }
}

// Each byte b of the last quarter becomes two of the second half: ((b & 3) << 2) | (((b >> 2) & 3)
// << 6), then (((b >> 4) & 3) << 2) | (b & 0xc0).
TEST(SlapshotProbe, TheHighPlanesSpreadOutOfTheLastQuarter) {
    BoardRig board("slapshot", [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_GFX2 || file.entry->offset != 0x300000) return;
        bytes[0] = 0x1b;
        bytes[1] = 0xe4;
        bytes[bytes.size() - 1] = 0x77;
    });
    const std::span<const u8> gfx = region_bytes(REGION_TYPE_GFX2);
    const u8 expected[] = {0x8c, 0x04, 0x40, 0xc8};
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(gfx[0x200000 + i], expected[i]) << i;
    EXPECT_EQ(gfx[0x3ffffe], 0x4c);
    EXPECT_EQ(gfx[0x3fffff], 0x4c);
}

// Six planes, the pen's top two at bits 0 and 1 of the second half's bytes, then 0-3; pixels by
// nibbles 4, 0, 12, 8, ... in rows of 64 bits, over the first half.
TEST(SlapshotProbe, TheSpriteLayoutGivesEachPlaneAndPixel) {
    BoardRig board("slapshot");
    constexpr u32 half = 0x200000 * 8;
    expect_layout({0,
                   REGION_TYPE_GFX2,
                   0x400000,
                   0,
                   0x200000 * 8 / 1024,
                   {half, half + 1, 0, 1, 2, 3},
                   {4, 0, 12, 8, 20, 16, 28, 24, 36, 32, 44, 40, 52, 48, 60, 56},
                   run(0, 16, 64),
                   1024,
                   0,
                   256});
}

// The TC0480SCP's tiles: four planes in each nibble, pixels by nibbles 4, 0, 20, 16, 12, 8, 28,
// 24 and the same 32 bits on, in rows of 64 bits.
TEST(SlapshotProbe, TheTileLayoutGivesEachPlaneAndPixel) {
    BoardRig board("slapshot");
    expect_layout({1,
                   REGION_TYPE_GFX1,
                   0x100000,
                   0,
                   0x100000 * 8 / 1024,
                   {0, 1, 2, 3},
                   {4, 0, 20, 16, 12, 8, 28, 24, 36, 32, 52, 48, 44, 40, 60, 56},
                   run(0, 16, 64),
                   1024,
                   0,
                   256});
}

// A sprite's tile number: its extension word's high byte over the low byte of its word 0. Its
// colour byte 0x14 draws colour 5 of the sprites' 64-pen codes.
TEST(SlapshotProbe, ASpritesTileNumberTakesItsExtensionWordsHighByte) {
    BoardRig board("slapshot", graphics_of(0x00));
    const u16 control[] = {0, 0, 0, 0x8000, 0, 0, 0, 0};  // sprites on, area 0
    const u16 sprite[] = {0x0345, 0, 200, 60, 0x0014, 0, 0, 0};
    for (u32 w = 0; w < 8; ++w) {
        board.write<u16>(0x600000 + 2 * w, control[w]);
        board.write<u16>(0x600010 + 2 * w, sprite[w]);
    }
    board.write<u16>(0x700000 + 2 * 1, 0x12ab);
    for (const u32 reg : {6u, 7u}) board.write<u16>(0xb00000 + 2 * reg, 0xff00);  // over the layers
    Machine->mdesc->video_eof_fn();  // the sprites shown are those of the frame before
    Machine->mdesc->video_eof_fn();
    EXPECT_NE(corner_of({.set = 0, .code = 0x1245, .color = 5}), nowhere);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x0345, .color = 5}), nowhere);
}

// A sprite at x 200, y 60 lands at (200 - 96 - 3, 60): the hide offset 3. A control entry's word 5
// bit 13 flips the screen: the hide offset turns to -3, and the sprite lands at 319 - 16 - (200 -
// 96 + 3) and 256 - 16 - 60, turned. In a chain of x zoom 0x38 (200 of 256) the second column lies
// (200 >> 4) = 12 pixels on, with no rounding term.
TEST(SlapshotProbe, SpritesFlipAcross319AndChainWithoutRounding) {
    struct Case {
        const char* what;
        u16 control_5;
        std::vector<std::array<u16, 5>> entries;
        u16 code;
        Rectangle found;
    };
    for (const Case& c : {Case{"upright", 0, {{0x0045, 0, 200, 60, 0x0014}}, 0x45, pixel(101, 60)},
                          Case{"flipped",
                               0x2000,
                               {{0x0045, 0, 200, 60, 0x0014}},
                               0x45,
                               pixel(319 - 16 - 107 + 15, 256 - 16 - 60 + 15)},
                          Case{"a chain's second column",
                               0,
                               {{0x0010, 0x0038, 200, 60, 0x0814}, {0x0011, 0x0038, 0, 0, 0xd814}},
                               0x11,
                               pixel(101 + 12, 60)}}) {
        BoardRig board("slapshot", graphics_of(0x00));
        const u16 control[] = {0, 0, 0, 0x8000, 0, c.control_5};
        for (u32 w = 0; w < 6; ++w) board.write<u16>(0x600000 + 2 * w, control[w]);
        for (u32 n = 0; n < c.entries.size(); ++n) {
            for (u32 w = 0; w < 5; ++w)
                board.write<u16>(0x600010 + 16 * n + 2 * w, c.entries[n][w]);
        }
        for (const u32 reg : {6u, 7u}) board.write<u16>(0xb00000 + 2 * reg, 0xff00);
        Machine->mdesc->video_eof_fn();
        Machine->mdesc->video_eof_fn();
        const Rectangle first = corner_of({.set = 0, .code = c.code, .color = 5});
        EXPECT_EQ(first.empty() ? nowhere : pixel(first.min_x, first.min_y), c.found) << c.what;
    }
}

}  // namespace
}  // namespace vesk

#include <gtest/gtest.h>

#include <array>

#include "core/regions.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

// A colour's two bytes lie in two planes, and bit 5 of the control picks which of two banks of
// colours the program reaches.
TEST(Flstory, ThePaletteIsTwoBanksOfTwoPlanes) {
    BoardRig board("flstory");
    board.write(0xdd05, 0x12);  // colour 5, low byte
    board.write(0xde05, 0x03);  // and high byte
    EXPECT_EQ(board.read(0xdd05), 0x12);
    EXPECT_EQ(board.read(0xde05), 0x03);

    board.write(0xdf03, 0x20);  // the second bank
    EXPECT_EQ(board.read(0xdd05), 0x00);
    board.write(0xdd05, 0x44);
    board.write(0xdf03, 0x00);
    EXPECT_EQ(board.read(0xdd05), 0x12);

    // The pair is xxxxBBBBGGGGRRRR: colour 5 red 2, green 1, blue 3; the second bank's colour 5 is
    // colour 261, red 4, green 4, blue 0.
    const auto nibbles = [](const Rgb& rgb) {
        return std::array<int, 3>{rgb.red >> 4, rgb.green >> 4, rgb.blue >> 4};
    };
    EXPECT_EQ(nibbles(palette_get_color(5)), (std::array<int, 3>{2, 1, 3}));
    EXPECT_EQ(nibbles(palette_get_color(261)), (std::array<int, 3>{4, 4, 0}));
}

// Sprite 0 showing sprite 1 at (50, 100) in colour 3, named by the draw list's first byte (the
// list's last, 0xdc9f). Its top left pixel is bit 4 or bit 0 of its first byte in each half of the
// region, the upper half's the pen's high bits; colour code 3 of the sprites is colours 304-319.
// Not flipped, it shows at (50, 239 - 100); flipped, at (240 - 50, 100 - 1), turned round.
TEST(Flstory, EachSpritePlaneLandsWhereTheFlipPutsIt) {
    struct Case {
        u32 offset;
        u8 byte;
        u8 gfxctrl;
        int x, y;
        u32 pen;
        u8 byte1 = 0x03;  // bits 0-3 colour, 4-5 code bits 8-9, 6 flip x, 7 flip y
    };
    const Case cases[] = {
        {64, 0x01, 0x01, 50, 139, 1},
        {64, 0x10, 0x01, 50, 139, 2},
        {0x10000 + 64, 0x01, 0x01, 50, 139, 4},
        {0x10000 + 64, 0x10, 0x01, 50, 139, 8},
        {64, 0x20, 0x01, 51, 139, 2},
        {64, 0x10, 0x02, 205, 114, 2},
        // The sprite's own flips, and turned by the screen's; its code and colour bits.
        {64, 0x01, 0x01, 65, 139, 1, 0x43},
        {64, 0x01, 0x01, 50, 154, 1, 0x83},
        {64, 0x01, 0x02, 190, 114, 1, 0x43},
        {64, 0x01, 0x02, 205, 99, 1, 0x83},
        {0x4040, 0x01, 0x01, 50, 139, 1, 0x13},
        {0x8040, 0x01, 0x01, 50, 139, 1, 0x23},
        {64, 0x01, 0x01, 50, 139, 1, 0x0b},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " " << int(c.byte) << " " << int(c.gfxctrl));
        BoardRig board("flstory", graphics_with({{REGION_TYPE_GFX1, c.offset, {c.byte}}}));
        board.write(0xdf03, c.gfxctrl);
        board.write_bytes(0xdc00, {100, c.byte1, 0x01, 50});
        board.draw();
        EXPECT_EQ(board.extent_of(256 + 16 * (c.byte1 & 15u) + c.pen), pixel(c.x, c.y));
    }
}

// A sprite at x 250 runs off the right edge and shows its rest at the left: columns 250-255 and
// 0-9. Flipped, at 240 - 250 = -10, it shows columns 0-5 and the rest at the right, 246-255.
TEST(Flstory, ASpriteAcrossTheSideEdgesShowsAtBoth) {
    const struct {
        u8 gfxctrl;
        int y;
        std::array<int, 4> shown;
        std::array<int, 2> clear;
    } cases[] = {{0x01, 140, {0, 9, 250, 255}, {10, 249}}, {0x02, 100, {0, 5, 246, 255}, {6, 245}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.gfxctrl));
        BoardRig board("flstory", graphics_of(0x00));
        fill_element(1, 1, 1);
        board.write(0xdf03, c.gfxctrl);
        board.write_bytes(0xdc00, {100, 0x03, 0x01, 250});
        board.draw();
        constexpr u32 pen = 256 + 16 * 3 + 1;
        for (const int x : c.shown) EXPECT_EQ(board.color_at(x, c.y), pen) << x;
        for (const int x : c.clear) EXPECT_NE(board.color_at(x, c.y), pen) << x;
    }
}

// A tile at column 6, row 17 lands at (48, 136), or turned round at (207, 119) on a flipped
// screen; its code is byte 0 + (attributes & 0xc0) x 4 + 1024 + 2048 x the character bank, its
// colour the attributes' bits 0-3, bit 3 flipping it in x and bit 4 in y. Its top left pixel is
// bit 0 of the element's first byte: pen 1.
TEST(Flstory, ATileTakesItsCodeBankColourAndFlipsFromItsBytes) {
    struct Case {
        u8 attributes;
        u8 gfxctrl;
        u32 element;
        int x, y;
        u32 colour;
    };
    const Case cases[] = {
        {0x00, 0x01, 0x405, 48, 136, 0},  {0x40, 0x01, 0x505, 48, 136, 0},
        {0x80, 0x01, 0x605, 48, 136, 0},  {0x00, 0x11, 0xc05, 48, 136, 0},
        {0x05, 0x01, 0x405, 48, 136, 5},  {0x08, 0x01, 0x405, 55, 136, 8},
        {0x10, 0x01, 0x405, 48, 143, 0},  {0x00, 0x00, 0x405, 207, 119, 0},
        {0x08, 0x00, 0x405, 200, 119, 8}, {0x10, 0x00, 0x405, 207, 112, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.attributes) << " " << int(c.gfxctrl));
        BoardRig board("flstory", graphics_with({{REGION_TYPE_GFX1, 16 * c.element, {0x01}}}));
        board.write(0xdf03, c.gfxctrl ^ 0xff);  // a change, then the value
        board.write(0xdf03, c.gfxctrl);
        board.write(0xc000 + 2 * (17 * 32 + 6), 0x05);
        board.write(0xc000 + 2 * (17 * 32 + 6) + 1, c.attributes);
        board.draw();
        EXPECT_EQ(board.extent_of(16 * c.colour + 1), pixel(c.x, c.y));
    }
}

// The switch banks, ports 0 to 2, read at 0xd800-0xd802.
TEST(Flstory, TheSwitchBanksReadAtTheirOwnAddresses) {
    BoardRig board("flstory");
    const u8 values[] = {0x5a, 0xc3, 0x96};
    for (int port = 0; port < 3; ++port) set_switches(port, values[port]);
    for (int port = 0; port < 3; ++port)
        EXPECT_EQ(board.read(0xd800 + u32(port)), values[port]) << port;
}

// Tile 1024 (code 0) all of one pen in colour 2 under sprite 0, sprite 1 all of pen 1 in colour 3,
// at (50, 100): the tile's pens 14 and 15 are its front half, over the sprites of group 0 and under
// those of group 1; a tile with attribute bit 5 is drawn again over both, all but pen 15.
TEST(Flstory, TheSpriteGroupsLieBetweenTheHalvesOfTheTiles) {
    struct Case {
        u8 tile_pen;  // 5 or 14
        u8 attributes;
        u8 group;
        u32 color;  // at the sprite's middle
    };
    const Case cases[] = {
        {5, 0x02, 0x00, 305}, {14, 0x02, 0x00, 46}, {14, 0x02, 0x80, 305},
        {5, 0x22, 0x80, 37},  {14, 0x22, 0x80, 46}, {5, 0x02, 0x80, 305},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.tile_pen) << " " << int(c.attributes) << " " << int(c.group));
        const auto fill = [&](const RomFile& file, std::span<u8> bytes) {
            if (file.region->region != REGION_TYPE_GFX1) return patterned_rom(file, bytes);
            std::ranges::fill(bytes, 0);
            const size_t half = bytes.size() / 2;
            // Pen 5 sets the low nibble's planes of both halves; pen 14 the upper half's two
            // planes and the lower half's high nibble.
            std::fill_n(bytes.begin() + 0x4000, 16, c.tile_pen == 5 ? 0x0f : 0xf0);
            std::fill_n(bytes.begin() + ptrdiff_t(half) + 0x4000, 16,
                        c.tile_pen == 5 ? 0x0f : 0xff);
            std::fill_n(bytes.begin() + 64, 64, 0x0f);
        };
        BoardRig board("flstory", fill);
        board.write(0xdf03, 0x01);
        board.write(0xc000 + 2 * (17 * 32 + 6) + 1, c.attributes);
        board.write_bytes(0xdc00, {100, 0x03, 0x01, 50});
        for (u32 i = 0; i < 32; ++i) board.write(0xdc80 + i, c.group);
        board.draw();
        EXPECT_EQ(board.color_at(54, 143), c.color);
    }
}

}  // namespace
}  // namespace vesk

#include <gtest/gtest.h>

#include "core/regions.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

// The background's 16 colours come from palette row 0x30 plus the row select of register 1: blue
// and green in the even byte of an entry, red in the odd.
TEST(Lkage, TheBackgroundsColoursFollowTheRowSelect) {
    BoardRig board("lkage");
    board.write_bytes(0xe800 + 0x30 * 32, {0x12, 0x03});
    board.write_bytes(0xe800 + 0x31 * 32, {0x45, 0x06});
    board.draw();
    EXPECT_EQ(palette_get_color(128), (Rgb{3 * 17, 1 * 17, 2 * 17}));

    board.write(0xf001, 0x10);
    board.draw();
    EXPECT_EQ(palette_get_color(128), (Rgb{6 * 17, 4 * 17, 5 * 17}));
}

// Text tile 1 at column 5, row 10, in colour 2 of the tiles (colours 160-175). The four planes
// are the region's quarters, the second quarter the pen's high bit, then the first, the fourth and
// the third; a byte's bit 0 is a row's leftmost pixel. Register 2's bits 0 and 1 clear flip x and
// y; below 0xf0 only the text shows, opaque. The text's origin stands 9 pixels left of the screen's
// edge, or 15 when flipped in x: the tile's corner is at (40 - 9, 80), or flipped at
// (215 - 15, 175), the tile turned round.
TEST(Lkage, EachTextPlaneAndPixelLandsWhereTheFlipsPutIt) {
    struct Case {
        u32 offset;
        u8 byte;
        u8 vreg2;
        int x, y;
        u32 pen;
    };
    const Case cases[] = {
        {0x4008, 0x01, 0x03, 31, 80, 8},  {0x0008, 0x01, 0x03, 31, 80, 4},
        {0xc008, 0x01, 0x03, 31, 80, 2},  {0x8008, 0x01, 0x03, 31, 80, 1},
        {0x0008, 0x80, 0x03, 38, 80, 4},  {0x000b, 0x02, 0x03, 32, 83, 4},
        {0x0008, 0x01, 0xf3, 31, 80, 4},  {0x0008, 0x01, 0x00, 200, 175, 4},
        {0x0008, 0x01, 0x01, 31, 175, 4}, {0x0008, 0x01, 0x02, 200, 80, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " " << int(c.byte) << " " << int(c.vreg2));
        BoardRig board("lkage", graphics_with({{REGION_TYPE_GFX1, c.offset, {c.byte}}}));
        board.write(0xf002, c.vreg2);
        board.write(0xf400 + 32 * 10 + 5, 1);
        board.draw();
        EXPECT_EQ(board.extent_of(160 + c.pen), pixel(c.x, c.y));
    }
}

// Sprite 0 at x 100, y 100 in colour 3 (colours 48-63), its pixel 0 of row 0 in the second
// quarter's plane (pen 8). Not flipped it stands at (100 - 23, 256 - 100 - 16 - 1); flipped both
// ways at (234 - 100, 100 - 1), turned round. The sprite names code 1, or code 3 twice as high:
// then code 3 is the lower half and code 2 the upper, 16 rows above it.
TEST(Lkage, EachSpriteLandsWhereTheFlipsPutIt) {
    struct Case {
        u32 code;  // whose first byte holds the pixel
        u8 attributes;
        u8 vreg2;
        int x, y;
        u32 colour = 3;
    };
    const Case cases[] = {
        {1, 0x30, 0xf3, 77, 139},
        {1, 0x30, 0xf0, 149, 114},
        {1, 0x31, 0xf3, 92, 139},
        {3, 0x38, 0xf3, 77, 139},
        {2, 0x38, 0xf3, 77, 123},
        {1, 0x32, 0xf3, 77, 154},
        // Byte 2's bit 2 is the code's bit 8, and bits 4-6 the colour.
        {0x101, 0x54, 0xf3, 77, 139, 5},
        {0x001, 0x60, 0xf3, 77, 139, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.code << " " << int(c.attributes) << " " << int(c.vreg2));
        BoardRig board("lkage", graphics_with({{REGION_TYPE_GFX1, 0x4000 + 32 * c.code, {0x01}}}));
        board.write(0xf002, c.vreg2);
        board.write_bytes(0xf100, {100, 100, c.attributes, u8(c.code | 1)});
        board.draw();
        EXPECT_EQ(board.extent_of(16 * c.colour + 8), pixel(c.x, c.y));
    }
}

// The sprites' colours from palette RAM's first rows, the foreground's from row 0x20 plus the row
// select and the text's from row 0x11 whatever the select.
TEST(Lkage, EachLayersColoursComeFromItsOwnRow) {
    BoardRig board("lkage");
    board.write(0xf001, 0x20);
    board.write_bytes(0xe800 + 5 * 2, {0x12, 0x03});
    board.write_bytes(0xe800 + 0x22 * 32 + 2, {0x45, 0x06});
    board.write_bytes(0xe800 + 0x11 * 32 + 4, {0x78, 0x09});
    board.draw();
    EXPECT_EQ(palette_get_color(5), (Rgb{3 * 17, 1 * 17, 2 * 17}));
    EXPECT_EQ(palette_get_color(145), (Rgb{6 * 17, 4 * 17, 5 * 17}));
    EXPECT_EQ(palette_get_color(162), (Rgb{9 * 17, 7 * 17, 8 * 17}));
}

// Sprite 1 all of pen 8 in colour 3 at x 100, y 100 (its corner at 77, 139), over foreground tile
// 1 all of pen 4 (colours 144-159) at column 11, row 17 and text tile 1 at the same cell: a sprite
// with priority bit 1 lies under the foreground's solid pixels, one with bit 0 over them, and the
// text over both.
TEST(Lkage, TheSpritesPriorityBitPutsThemUnderOrOverTheForeground) {
    struct Case {
        bool foreground, text;
        u8 attributes;
        u32 color;  // at (80, 142)
    };
    const Case cases[] = {
        {true, false, 0x30, 56},
        {true, false, 0xb0, 148},
        {false, false, 0xb0, 56},
        {true, true, 0x30, 164},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.foreground << " " << c.text << " " << int(c.attributes));
        const auto fill = [](const RomFile& file, std::span<u8> bytes) {
            if (file.region->region != REGION_TYPE_GFX1) return patterned_rom(file, bytes);
            std::ranges::fill(bytes, 0);
            std::fill_n(bytes.begin() + 8, 8, 0xff);  // tile 1, the first quarter's plane
            std::fill_n(bytes.begin() + ptrdiff_t(bytes.size() / 4) + 32, 32, 0xff);  // sprite 1
        };
        BoardRig board("lkage", fill);
        board.write(0xf002, 0xf3);
        if (c.foreground) board.write(0xf800 + 17 * 32 + 11, 1);
        if (c.text) board.write(0xf400 + 17 * 32 + 11, 1);
        board.write_bytes(0xf100, {100, 100, c.attributes, 1});
        board.draw();
        EXPECT_EQ(board.color_at(80, 142), c.color);
    }
}

}  // namespace
}  // namespace vesk

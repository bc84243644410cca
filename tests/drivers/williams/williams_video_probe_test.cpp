// The Williams bitmap video, probed from its data sheet: the bitmap's pixels where its column-major
// bytes put them, the second generation's tiles pixel by pixel with their scroll, flip and colour,
// Blaster's line colours and backgrounds, and each palette's guns.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

u32 pen(u32 color) { return Machine->pens[color]; }

// The byte at (x / 2) * 256 + y holds pixel x (even) in its high nibble and x + 1 in its low.
TEST(WilliamsVideo, TheBitmapsBytesRunDownTheColumnsTheEvenPixelHigh) {
    for (const char* game : {"defender", "robotron", "blaster", "mysticm"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        const int x = 100, y = 60;
        board.write(u32(x / 2 * 256 + y), 0x9c);
        board.draw();
        EXPECT_EQ(board.color_at(x, y), pen(9));
        EXPECT_EQ(board.color_at(x + 1, y), pen(12));
        if (game != std::string_view("mysticm")) {
            EXPECT_EQ(board.color_at(x, y + 1), pen(0));
        }
    }
}

// The tiles: 24 x 16, pixels 0 and 1 from a byte of the first third, 2 and 3 from the same byte of
// the second, 4 and 5 of the third, then 6 and 7 from the next byte of the first third, and so on;
// the high nibble is the left pixel. Tile 1's first row is bytes 64-67 of each third.
std::vector<u8> tile_rom() {
    std::vector<u8> rom(0xc000);
    const u8 thirds[3][4] = {
        {0x12, 0x34, 0x56, 0x78}, {0x9a, 0xbc, 0xde, 0xf1}, {0x23, 0x45, 0x67, 0x89}};
    for (u32 third = 0; third < 3; ++third) {
        for (u32 i = 0; i < 4; ++i) rom[third * 0x4000 + 64 + i] = thirds[third][i];
    }
    return rom;
}

constexpr u8 tile_row[24] = {0x1, 0x2, 0x9, 0xa, 0x2, 0x3, 0x3, 0x4, 0xb, 0xc, 0x4, 0x5,
                             0x5, 0x6, 0xd, 0xe, 0x6, 0x7, 0x7, 0x8, 0xf, 0x1, 0x8, 0x9};

RomFiller with_tiles() {
    const std::vector<u8> rom = tile_rom();
    return [rom](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_GFX1) return;
        std::ranges::fill(bytes, 0);
        std::copy_n(rom.begin(), std::min(rom.size(), bytes.size()), bytes.begin());
    };
}

// Tile k of a row lies at 24k less the scroll: (high & 1) * 12 + (low >> 7) * 6 + (low & 7) and
// the game's signed x offset; its colour is the game's for its 16-line row, from pen 16 on.
TEST(WilliamsVideo, ASecondGenerationTilesPixelsLandInTheirOrder) {
    struct Case {
        const char* game;
        u8 tile;  // as the map holds it
        u8 scroll_low, scroll_high;
        int row;
        int x;  // of the tile's left edge
        u32 color;
        bool flipped;
    };
    // clang-format off
    const Case cases[] = {
        {"mysticm", 0x01, 0x00, 0x00, 2, 24,          1, false},
        {"mysticm", 0x81, 0x00, 0x00, 2, 24,          1, true},
        {"mysticm", 0x01, 0x83, 0x01, 6, 24 - 12 - 6 - 3, 0, false},
        {"tshoot",  0x01, 0x00, 0x00, 5, 24,          2, false},
        {"joust2",  0x01, 0x00, 0x00, 2, 24 + 2,      0, false},  // x offset 0xfe
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " row " << c.row << " tile " << int(c.tile));
        BoardRig board(c.game, with_tiles());
        board.write(0xc800, 0);
        board.write(0xcb40, c.scroll_low);
        board.write(0xcb60, c.scroll_high);
        // Tile k = 1 from the scroll's first column.
        board.write(0xc000 + u32((c.scroll_high >> 1) + 1) * 16 + u32(c.row), c.tile);
        board.draw();
        for (int i = 0; i < 24; ++i) {
            const int x = c.flipped ? c.x + 23 - i : c.x + i;
            if (x < Machine->visible_area.min_x) continue;
            EXPECT_EQ(board.color_at(x, c.row * 16), pen(16 + c.color * 16 + tile_row[i]))
                << "pixel " << i;
        }
    }
}

// A line colour is the byte inverted, read as BBGGGRRR, each 3-bit gun spread as r << 5 | r << 2
// | r >> 1 and the 2-bit blue times 85, into pen 16 + the line's place below the first visible.
TEST(WilliamsVideo, BlastersLineColoursAndBackgrounds) {
    BoardRig board("blaster");
    const int first = Machine->visible_area.min_y;
    const int y = first + 20;
    board.write(0xbb00 + u32(y), 0xa9);  // inverted 0x56: blue 1, green 2, red 6
    EXPECT_EQ(palette_get_color(u32(y - first + 16)), (Rgb{0xdb, 0x49, 85}));
    board.write(0xbb00 + u32(y), 0x00);
    EXPECT_EQ(palette_get_color(u32(y - first + 16)), (Rgb{0xff, 0xff, 0xff}));

    // With the video control's bit 0, a line whose control bit 0 is set gives pen 0 of itself and
    // the lines below it its colour; without it pen 0 is pen 0.
    board.write(0xbc00 + u32(y), 0x01);
    board.write(0xc9c0, 0x01);
    board.draw();
    EXPECT_EQ(board.color_at(50, y - 1), pen(0));
    EXPECT_EQ(board.color_at(50, y), pen(u32(y - first + 16)));
    EXPECT_EQ(board.color_at(50, y + 5), pen(u32(y - first + 16)));
    board.write(0xc9c0, 0x00);
    board.draw();
    EXPECT_EQ(board.color_at(50, y), pen(0));

    // With bit 1 of both, the line is erased once it is shown.
    board.write(u32(50 / 2 * 256 + y), 0x77);
    board.write(0xbc00 + u32(y), 0x02);
    board.write(0xc9c0, 0x02);
    board.draw();
    EXPECT_EQ(board.color_at(50, y), pen(7));
    board.draw();
    EXPECT_EQ(board.color_at(50, y), pen(0));
}

// The bitmap at the screen's edges: the first and last visible column and line each show their
// own nibble, not their neighbour's outside the visible area. A pixel's byte is (x / 2) * 256 + y,
// the even pixel in the high nibble.
TEST(WilliamsVideo, TheBitmapsEdgesShowTheirOwnPixels) {
    for (const char* game : {"defender", "robotron", "blaster", "mysticm"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        const Rectangle visible = Machine->visible_area;
        const auto put = [&](int x, int y, u8 pen) {
            const u32 at = u32(x / 2 * 256 + y);
            const u8 byte = board.read(at);
            board.write(at, x & 1 ? u8((byte & 0xf0) | pen) : u8((byte & 0x0f) | pen << 4));
        };
        const int mid_x = 100, mid_y = 60;
        put(visible.min_x - 1, mid_y, 9);
        put(visible.min_x, mid_y, 5);
        put(visible.max_x, mid_y, 6);
        put(visible.max_x + 1, mid_y, 10);
        put(mid_x, visible.min_y - 1, 11);
        put(mid_x, visible.min_y, 3);
        put(mid_x, visible.max_y, 4);
        put(mid_x, visible.max_y + 1, 12);
        board.draw();
        EXPECT_EQ(board.color_at(visible.min_x, mid_y), pen(5));
        EXPECT_EQ(board.color_at(visible.max_x, mid_y), pen(6));
        EXPECT_EQ(board.color_at(mid_x, visible.min_y), pen(3));
        EXPECT_EQ(board.color_at(mid_x, visible.max_y), pen(4));
    }
}

// Blaster's line colours at the first and last visible line give pens 16 and 16 + the lines
// between; a line outside the visible area gives no pen, so neither the foreground pen 15 above the
// first nor pen 0, where the count would come round past 255, below the last.
TEST(WilliamsVideo, BlastersLineColoursAtTheScreensEdges) {
    BoardRig board("blaster");
    const Rectangle visible = Machine->visible_area;
    const int last_pen = visible.max_y - visible.min_y + 16;
    for (u32 color = 0; color < 256; ++color) palette_set_color(color, {0x12, 0x34, 0x56});
    board.write(0xbb00 + u32(visible.min_y - 1), 0x00);
    board.write(0xbb00 + u32(visible.max_y + 1), 0x00);
    for (const u32 color : {0u, 15u, u32(last_pen + 1) & 0xff})
        EXPECT_EQ(palette_get_color(color), (Rgb{0x12, 0x34, 0x56})) << "pen " << color;
    board.write(0xbb00 + u32(visible.min_y), 0xff);  // inverted: black
    board.write(0xbb00 + u32(visible.max_y), 0x00);  // inverted: white
    EXPECT_EQ(palette_get_color(16), (Rgb{0, 0, 0}));
    EXPECT_EQ(palette_get_color(u32(last_pen)), (Rgb{0xff, 0xff, 0xff}));
}

// Over a frame drawn band by band as the beam runs, the background a line sets holds for every
// line below it, across the bands, down to the last visible line; the next frame starts again from
// pen 0 at the first visible line.
TEST(WilliamsVideo, BlastersLineBackgroundHoldsAcrossTheBandsOfAFrame) {
    BoardRig board("blaster");
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    const Rectangle visible = Machine->visible_area;
    const int y = visible.min_y + 40;
    board.write(0xbc00 + u32(y), 0x01);
    board.write(0xc9c0, 0x01);
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        board.run_frames(1);
        EXPECT_EQ(board.color_at(150, visible.min_y), pen(0));
        EXPECT_EQ(board.color_at(150, y - 1), pen(0));
        for (const int line : {y, y + 1, y + 20, y + 100, visible.max_y})
            EXPECT_EQ(board.color_at(150, line), pen(u32(y - visible.min_y + 16))) << line;
    }
}

// An entry's high nibble picks an intensity of 0, 3, 4, ..., 17, which scales its 4-bit guns:
// red the low byte's low nibble, green its high, blue the high byte's low nibble. On Mystic
// Marathon pens 32-47 show the background bank with its bit 0 set.
TEST(WilliamsVideo, SecondGenerationPensShowTheirBanksEntries) {
    BoardRig board("mysticm");
    board.write(0xc800, 3);
    board.write(0xcb20, 2);
    board.write_bytes(0x8000 + 2 * (3 * 16 + 1), {0x5a, 0x2c});  // intensity 4
    EXPECT_EQ(palette_get_color(33), (Rgb{40, 20, 48}));
    board.write_bytes(0x8000 + 2 * (2 * 16 + 1), {0x11, 0x11});  // intensity 3
    EXPECT_EQ(palette_get_color(17), (Rgb{3, 3, 3}));
    board.write(0xcb00, 5);
    board.write_bytes(0x8000 + 2 * (5 * 16 + 15), {0xff, 0xff});  // intensity 17
    EXPECT_EQ(palette_get_color(15), (Rgb{255, 255, 255}));
}

}  // namespace
}  // namespace vesk

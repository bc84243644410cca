/*
 * Checks how bitmaps are created and how pixels, boxes, fills, rows and the crosshair reach them.
 * The random tests make the same change to a Picture, a plain model, and to the bitmap, and
 * compare the two after each round. The tests further down work out exact positions instead: they
 * take all_pixels before drawing, set the entries they expect to change and compare again, so a
 * write into the margins fails too. priority_map is a global pointer, aimed at a living bitmap
 * before rows are drawn and their marks compared.
 */
#include <optional>

#include "video/drawing_fixture.h"

namespace vesk {
namespace {

using Bitmaps = DrawingTest;

TEST_F(Bitmaps, AreMadeInTheScreensOrientation) {
    Machine->orientation = ORIENT_ROT90;
    // Under this orientation a logical 256 x 218 becomes 218 columns by 256 rows. A stored row
    // takes 256 pixels with its margins, at two bytes each 512.
    const Bitmap* const tracked = tracked_bitmap_create(256, 218);
    EXPECT_EQ(tracked->bounds(), (Rectangle{0, 217, 0, 255}));
    EXPECT_EQ(tracked->row_pixels, 256);
    EXPECT_EQ(tracked->row_bytes, 512);
    // A physical size is taken as given, without exchanging width and height.
    EXPECT_EQ(bitmap_create_physical(256, 224, 8)->width, 256);

    // An unsupported depth, a negative size and a size past the limit give null instead of a
    // bitmap.
    EXPECT_EQ(bitmap_create_depth(8, 8, 24), nullptr);
    EXPECT_EQ(bitmap_create(-1, 8), nullptr);
    EXPECT_EQ(bitmap_create(8, MAX_BITMAP_SIZE + 1), nullptr);
}

TEST_F(Bitmaps, PixelAccessKeepsItsOrientationUntilSelectedAgain) {
    const BitmapPtr bitmap = bitmap_create(224, 288);
    Machine->orientation = ORIENT_ROT90;
    bitmap->put_pixel(10, 20, 1);
    // Changing Machine->orientation alone does not turn a bitmap that exists. Selected again, (10,
    // 20) goes to row 10 and column 223 - 20 = 203.
    bitmap_select_pixel_ops(bitmap.get());
    bitmap->put_pixel(10, 20, 2);
    EXPECT_EQ(bitmap->row<u16>(20)[10], 1);
    EXPECT_EQ(bitmap->row<u16>(10)[203], 2);
}

TEST_F(Bitmaps, PixelsBoxesAndFillsAgreeWithTheModel) {
    on_every_screen([&](int depth) {
        Picture screen = noise_picture(21, 14, depth);
        const BitmapPtr bitmap = screen.to_bitmap();
        for (int round = 0; round < 20; ++round) {
            const u32 pen = noise.next();
            const int x = between(-4, 24);
            const int y = between(-4, 17);
            // The far edges may lie up to three before the start, so empty boxes are drawn too and
            // must change nothing.
            const Rectangle box{x, x + between(-3, 12), y, y + between(-3, 12)};
            ASSERT_EQ(bitmap->get_pixel(x, y), screen.contains(x, y) ? screen.at(x, y) : 0);

            if (coin()) {
                bitmap->put_box(x, y, box.width(), box.height(), pen);
            } else {
                bitmap_fill(bitmap.get(), pen, &box);
            }
            // The complement goes on top of the box's corner, so the plotted pixel can be told
            // from the box.
            bitmap->put_pixel(x, y, ~pen);
            for_each_pixel(screen, &box, [&](int u, int v) { screen.set(u, v, pen); });
            if (screen.contains(x, y)) screen.set(x, y, ~pen);
            ASSERT_TRUE(shows(*bitmap, screen));
        }
    });
}

TEST_F(Bitmaps, RowsAgreeWithTheModel) {
    on_every_screen([&](int depth) {
        Picture screen = noise_picture(21, 14, depth);
        Picture priority = noise_picture(21, 14, 8);
        const BitmapPtr bitmap = screen.to_bitmap();
        const BitmapPtr priority_bitmap = priority.to_bitmap();
        priority_map = priority_bitmap.get();
        for (int round = 0; round < 24; ++round) {
            std::vector<u8> bytes(between(0, 30));
            for (u8& value : bytes) value = u8(coin() ? between(0, 2) : 255);
            const std::vector<u16> words(bytes.begin(), bytes.end());
            const std::span<const u32> table = coin() ? pens : std::span<u32>();
            const int transparent = between(NO_TRANSPARENCY, 1);
            const int x = between(-8, 16);
            const int y = between(-1, 14);
            // Rounds take turns: bytes, words, then bytes with priority, the last marking 9 in the
            // map.
            const bool with_priority = round % 3 == 2;

            if (round % 3 == 0) bitmap_draw_row8(bitmap.get(), x, y, bytes, table, transparent);
            if (round % 3 == 1) bitmap_draw_row16(bitmap.get(), x, y, words, table, transparent);
            if (with_priority)
                bitmap_draw_row8_pri(bitmap.get(), x, y, bytes, table, transparent, 0, 9);

            std::vector<u8> expected(bytes.size());
            for (int i = 0; i < int(bytes.size()); ++i) {
                if (!screen.contains(x + i, y)) continue;
                if (bytes[i] != transparent) {
                    // A value past the end of the table draws 0; without a table the value is
                    // itself the pen.
                    const u32 pen = bytes[i] < table.size() ? table[bytes[i]] : 0;
                    screen.set(x + i, y, table.empty() ? bytes[i] : pen);
                    if (with_priority) priority.set(x + i, y, 9);
                }
                // Taken after the model's change and cut to a byte; places off the screen keep the
                // 0 they were made with.
                expected[i] = u8(screen.at(x + i, y));
            }
            ASSERT_TRUE(shows(*bitmap, screen));
            ASSERT_TRUE(shows(*priority_bitmap, priority));
            // The read overwrites bytes, so the row must have been drawn and modelled by now.
            bitmap_read_row8(bitmap.get(), x, y, bytes);
            ASSERT_EQ(bytes, expected);
        }
    });
}

TEST_F(Bitmaps, ARowsOwnOrientationCancelsTheMachines) {
    Machine->orientation = ORIENT_ROT90;
    const BitmapPtr bitmap = bitmap_create(16, 16);
    constexpr u8 values[] = {1, 2};
    // The row is given the machine's own orientation, and the two cancel: it runs along physical
    // row 5 from column 3. Turned once, it would start at row 3, column 15 - 5 = 10.
    bitmap_draw_row8_pri(bitmap.get(), 3, 5, values, {}, NO_TRANSPARENCY, ORIENT_ROT90, 1);
    EXPECT_EQ(bitmap->row<u16>(5)[3], 1);
    EXPECT_EQ(bitmap->row<u16>(5)[4], 2);
}

TEST_F(Bitmaps, TheCrosshairHasAnOpenCentreAndIsClipped) {
    u32 font_pens[] = {0, 0x7fff};
    GraphicsElement font{.colortable = font_pens};
    Machine->ui_font = &font;
    Picture screen(21, 14, 16);
    const BitmapPtr bitmap = screen.to_bitmap();
    // The clip cuts off column 0 and starts above the bitmap, so the left arm ends at column 1 and
    // the upper one at row 0.
    const Rectangle clip{1, 20, -9, 13};

    bitmap_draw_crosshair(bitmap.get(), 3, 2, &clip);
    for_each_pixel(screen, &clip, [&](int x, int y) {
        const int distance = std::abs(x - 3) + std::abs(y - 2);
        // Exactly one of the two matches on an arm; both match at the centre, which stays open.
        // Arms reach 5 pixels: to column 8 on the right and row 7 below.
        if ((x == 3) != (y == 2) && distance <= 5) screen.set(x, y, 0x7fff);
    });
    EXPECT_TRUE(shows(*bitmap, screen));
}

// Every pixel of a bitmap, the margins around it included.
std::vector<u32> all_pixels(const Bitmap& bitmap) {
    std::vector<u32> pixels;
    with_pixel_type(bitmap.depth, [&]<typename Pixel>(Pixel) {
        for (int y = -BITMAP_MARGIN; y < bitmap.height + BITMAP_MARGIN; ++y) {
            // row_pixels counts the margins, so starting one margin to the left covers a whole
            // stored row, and a pixel's index is (row + BITMAP_MARGIN) * row_pixels +
            // BITMAP_MARGIN + column.
            const Pixel* const row = bitmap.row<Pixel>(y) - BITMAP_MARGIN;
            pixels.insert(pixels.end(), row, row + bitmap.row_pixels);
        }
    });
    return pixels;
}

// The corners of a 7 x 5 picture and the places just past them, plotted and boxed in each
// orientation and depth. A logical (x, y) lies at physical column x and row y, exchanged first
// under ORIENT_SWAP_XY, the column then mirrored across the physical width under ORIENT_FLIP_X and
// the row across the physical height under ORIENT_FLIP_Y; the pen is cut to the pixel's width and
// read back without sign. What lies outside changes nothing, margins included.
TEST_F(Bitmaps, EachCornerIsReachedWhereItsOrientationPutsIt) {
    struct Place {
        int x, y;
        bool inside;
    };
    constexpr Place places[] = {{0, 0, true},   {6, 0, true},   {0, 4, true},   {6, 4, true},
                                {-1, 0, false}, {7, 0, false},  {0, -1, false}, {6, 5, false},
                                {7, 5, false},  {-1, -1, false}};
    // The top bit is set in each width the pen is cut to (0xef, 0xcdef and the whole), so an
    // extended sign would show in get_pixel.
    constexpr u32 pen = 0x89abcdef;
    on_every_screen([&](int depth) {
        const u32 orientation = Machine->orientation;
        const bool swapped = orientation & ORIENT_SWAP_XY;
        const u32 stored = depth == 8 ? 0xef : depth == 32 ? pen : 0xcdef;
        for (const Place& place : places) {
            SCOPED_TRACE(testing::Message() << "at " << place.x << ", " << place.y);
            for (const bool boxed : {false, true}) {
                const BitmapPtr bitmap = bitmap_create_depth(7, 5, depth);
                ASSERT_EQ(bitmap->width, swapped ? 5 : 7);
                // A fresh bitmap's own content is the starting point, so nothing is assumed about
                // what creation leaves there.
                std::vector<u32> expected = all_pixels(*bitmap);
                if (boxed) {
                    // A box of 3 x 3 around the place, running off the picture on every side
                    // but the corner's own.
                    const int left = place.x <= 0 ? place.x - 2 : place.x;
                    // The box meets the picture in one pixel or none: from 0 it runs over -2 to 0,
                    // from 6 over 6 to 8, and from -1 over -3 to -1.
                    const int top = place.y <= 0 ? place.y - 2 : place.y;
                    bitmap->put_box(left, top, 3, 3, pen);
                } else {
                    bitmap->put_pixel(place.x, place.y, pen);
                }
                if (place.inside) {
                    int column = swapped ? place.y : place.x;
                    int row = swapped ? place.x : place.y;
                    // Under ORIENT_ROT90 (6, 0) becomes column 0 and row 6, and on the 5 wide
                    // bitmap the column is mirrored to 4.
                    if (orientation & ORIENT_FLIP_X) column = bitmap->width - 1 - column;
                    if (orientation & ORIENT_FLIP_Y) row = bitmap->height - 1 - row;
                    expected[size_t(row + BITMAP_MARGIN) * bitmap->row_pixels + BITMAP_MARGIN +
                             column] = stored;
                    EXPECT_EQ(bitmap->get_pixel(place.x, place.y), stored);
                }
                ASSERT_EQ(all_pixels(*bitmap), expected) << (boxed ? "boxed" : "plotted");
            }
        }
    });
}

// Where a logical (x, y) of a bitmap lies among all_pixels, in the machine's orientation; none
// outside the picture.
std::optional<size_t> index_of(const Bitmap& bitmap, int x, int y) {
    const u32 orientation = Machine->orientation;
    const bool swapped = orientation & ORIENT_SWAP_XY;
    int column = swapped ? y : x;
    int row = swapped ? x : y;
    // Tested before mirroring, against the physical size; mirroring then keeps the column and row
    // in range.
    if (column < 0 || row < 0 || column >= bitmap.width || row >= bitmap.height) return {};
    if (orientation & ORIENT_FLIP_X) column = bitmap.width - 1 - column;
    if (orientation & ORIENT_FLIP_Y) row = bitmap.height - 1 - row;
    return size_t(row + BITMAP_MARGIN) * bitmap.row_pixels + BITMAP_MARGIN + column;
}

// A pixel pair on a 7 x 5 picture and a 4 x 6 one, at the corners of each and past them: each
// bitmap takes the pen where its own size puts it, and neither anything outside itself.
TEST_F(Bitmaps, APixelPairLandsInEachBitmapByItsOwnSize) {
    // (6, 4) lies in the wide bitmap alone, (3, 5) in the tall one alone, (3, 4) in both and (7,
    // 4) in neither.
    constexpr std::pair<int, int> places[] = {{0, 0},  {6, 4}, {3, 5}, {3, 4}, {6, 0}, {0, 5},
                                              {-1, 0}, {7, 4}, {4, 2}, {0, 6}, {3, -1}};
    on_every_screen([&](int depth) {
        const u32 stored = depth == 8 ? 0x5a : 0x1a5a;
        for (const auto& [x, y] : places) {
            SCOPED_TRACE(testing::Message() << "at " << x << ", " << y);
            const BitmapPtr wide = bitmap_create_depth(7, 5, depth);
            const BitmapPtr tall = bitmap_create_depth(4, 6, depth);
            std::vector<u32> wide_pixels = all_pixels(*wide), tall_pixels = all_pixels(*tall);
            bitmap_plot_pixel_pair(wide.get(), tall.get(), x, y, 0x1a5a);
            // Mirroring has to use each bitmap's own width: under ORIENT_FLIP_X alone (3, 4) is at
            // column 3 of the 7 wide one and column 0 of the 4 wide one.
            if (const auto at = index_of(*wide, x, y)) wide_pixels[*at] = stored;
            if (const auto at = index_of(*tall, x, y)) tall_pixels[*at] = stored;
            ASSERT_EQ(all_pixels(*wide), wide_pixels) << "7 x 5";
            ASSERT_EQ(all_pixels(*tall), tall_pixels) << "4 x 6";
        }
    });
}

// Runs at the corners of a 7 x 5 picture: ending on the first pixel, starting on the last, across
// the whole width and past both sides, on the rows just outside, and empty. Drawn with pens of
// their own, priority marks beside them, and read back with 0 for what lies outside.
TEST_F(Bitmaps, RowsAtTheCornersRunOnlyOverThePicture) {
    struct Run {
        const char* what;
        int x, y, length;
    };
    constexpr Run runs[] = {
        {"ending on the first pixel", -3, 0, 4},
        {"starting on the last", 6, 4, 5},
        {"across the top, both sides", -2, 0, 11},
        {"across the bottom, exactly", 0, 4, 7},
        {"the last column alone", 6, 0, 1},
        {"the row above", -1, -1, 9},
        {"the row below", 0, 5, 7},
        {"empty", 0, 0, 0},
    };
    on_every_screen([&](int depth) {
        const u32 mask = depth == 8 ? 0xff : 0xffff;
        for (const Run& run : runs) {
            SCOPED_TRACE(run.what);
            const BitmapPtr bitmap = bitmap_create_depth(7, 5, depth);
            const BitmapPtr priority = bitmap_create_depth(7, 5, 8);
            priority_map = priority.get();
            std::vector<u8> values(size_t(run.length));
            std::vector<u32> row_pens(256);
            for (int i = 0; i < run.length; ++i) values[size_t(i)] = u8(i + 1);
            // Pens start at 0x300, so a value written without the table would differ, except at 8
            // bits, where the cut leaves the value itself.
            for (u32 v = 0; v < 256; ++v) row_pens[v] = 0x300 + v;

            std::vector<u32> pixels = all_pixels(*bitmap), marks = all_pixels(*priority);
            std::vector<u8> expected(values.size());
            for (int i = 0; i < run.length; ++i) {
                // The first run has its value 4 at column 0 and stores pen 0x304 there; the three
                // values before it are off the picture.
                if (const auto at = index_of(*bitmap, run.x + i, run.y)) {
                    pixels[*at] = (0x300 + u32(i + 1)) & mask;
                    marks[*at] = 7;
                    expected[size_t(i)] = u8(0x300 + i + 1);
                }
            }
            bitmap_draw_row8_pri(bitmap.get(), run.x, run.y, values, row_pens, NO_TRANSPARENCY, 0,
                                 7);
            ASSERT_EQ(all_pixels(*bitmap), pixels);
            ASSERT_EQ(all_pixels(*priority), marks);
            const BitmapPtr again = bitmap_create_depth(7, 5, depth);
            bitmap_draw_row8(again.get(), run.x, run.y, values, row_pens, NO_TRANSPARENCY);
            ASSERT_EQ(all_pixels(*again), pixels);

            // Filled with 0xee so that a place off the picture passes only if the read writes a 0
            // there.
            std::vector<u8> read(values.size(), 0xee);
            bitmap_read_row8(bitmap.get(), run.x, run.y, read);
            ASSERT_EQ(read, expected);
        }
    });
    // The last map went with its loop, and the global must not keep pointing to it.
    priority_map = nullptr;
}

}  // namespace
}  // namespace vesk

#include "video/drawing_fixture.h"

namespace vesk {
namespace {

using Bitmaps = DrawingTest;

TEST_F(Bitmaps, AreMadeInTheScreensOrientation) {
    Machine->orientation = ORIENT_ROT90;
    const Bitmap* const tracked = tracked_bitmap_create(256, 218);
    EXPECT_EQ(tracked->bounds(), (Rectangle{0, 217, 0, 255}));
    EXPECT_EQ(tracked->row_pixels, 256);
    EXPECT_EQ(tracked->row_bytes, 512);
    EXPECT_EQ(bitmap_create_physical(256, 224, 8)->width, 256);

    EXPECT_EQ(bitmap_create_depth(8, 8, 24), nullptr);
    EXPECT_EQ(bitmap_create(-1, 8), nullptr);
    EXPECT_EQ(bitmap_create(8, MAX_BITMAP_SIZE + 1), nullptr);
}

TEST_F(Bitmaps, PixelAccessKeepsItsOrientationUntilSelectedAgain) {
    const BitmapPtr bitmap = bitmap_create(224, 288);
    Machine->orientation = ORIENT_ROT90;
    bitmap->put_pixel(10, 20, 1);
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
            const Rectangle box{x, x + between(-3, 12), y, y + between(-3, 12)};
            ASSERT_EQ(bitmap->get_pixel(x, y), screen.contains(x, y) ? screen.at(x, y) : 0);

            if (coin()) {
                bitmap->put_box(x, y, box.width(), box.height(), pen);
            } else {
                bitmap_fill(bitmap.get(), pen, &box);
            }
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
            const bool with_priority = round % 3 == 2;

            if (round % 3 == 0) bitmap_draw_row8(bitmap.get(), x, y, bytes, table, transparent);
            if (round % 3 == 1) bitmap_draw_row16(bitmap.get(), x, y, words, table, transparent);
            if (with_priority)
                bitmap_draw_row8_pri(bitmap.get(), x, y, bytes, table, transparent, 0, 9);

            std::vector<u8> expected(bytes.size());
            for (int i = 0; i < int(bytes.size()); ++i) {
                if (!screen.contains(x + i, y)) continue;
                if (bytes[i] != transparent) {
                    const u32 pen = bytes[i] < table.size() ? table[bytes[i]] : 0;
                    screen.set(x + i, y, table.empty() ? bytes[i] : pen);
                    if (with_priority) priority.set(x + i, y, 9);
                }
                expected[i] = u8(screen.at(x + i, y));
            }
            ASSERT_TRUE(shows(*bitmap, screen));
            ASSERT_TRUE(shows(*priority_bitmap, priority));
            bitmap_read_row8(bitmap.get(), x, y, bytes);
            ASSERT_EQ(bytes, expected);
        }
    });
}

TEST_F(Bitmaps, ARowsOwnOrientationCancelsTheMachines) {
    Machine->orientation = ORIENT_ROT90;
    const BitmapPtr bitmap = bitmap_create(16, 16);
    constexpr u8 values[] = {1, 2};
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
    const Rectangle clip{1, 20, -9, 13};

    bitmap_draw_crosshair(bitmap.get(), 3, 2, &clip);
    for_each_pixel(screen, &clip, [&](int x, int y) {
        const int distance = std::abs(x - 3) + std::abs(y - 2);
        if ((x == 3) != (y == 2) && distance <= 5) screen.set(x, y, 0x7fff);
    });
    EXPECT_TRUE(shows(*bitmap, screen));
}

}  // namespace
}  // namespace vesk

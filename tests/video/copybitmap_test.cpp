#include <optional>

#include "video/drawing_fixture.h"

namespace vesk {
namespace {

class Copybitmap : public DrawingTest {
protected:
    u32 pen_of(u32 color) const { return color < pens.size() ? pens[color] : 0; }

    std::optional<u32> model(bool mapped, DrawMode mode, u32 key, u32 value, u32 under) const {
        if (mode == DRAW_OPAQUE) return mapped ? pen_of(value) : value;
        if (mode == DRAW_OPAQUE_RAW) return value;
        if (mode == DRAW_BLEND) return pen_of(under | value << key % 32);
        if (mode == DRAW_BLEND_RAW) return under | value << key % 32;
        if (mode == DRAW_PEN_RAW && value != key) return value;
        if (mode == DRAW_PEN && !mapped && value != key) return value;
        if (mode == DRAW_COLOR && !mapped && value != pens[key]) return value;
        return std::nullopt;
    }

    std::vector<int> any_scrolls(int count) {
        std::vector<int> scrolls;
        for (int i = 0; i < count; ++i) {
            scrolls.push_back(i > 0 && coin() ? scrolls.back() : between(-100, 100));
        }
        return scrolls;
    }
};

int modulo(int value, int size) { return (value % size + size) % size; }

TEST_F(Copybitmap, AgreesWithTheModel) {
    pens[1] = 3;
    on_every_screen([&](int depth) {
        for (int round = 0; round < 4 * (DRAW_ALPHA + 1); ++round) {
            const DrawMode mode = DrawMode(round / 4);
            const bool mapped = round % 2;
            const Picture source = noise_picture(13, 9, noise.below(4) ? depth : 16, 8);
            Picture screen = noise_picture(21, 14, depth, 4);
            const BitmapPtr bitmap = screen.to_bitmap();
            const bool flipx = coin();
            const bool flipy = coin();
            const int sx = between(-8, 16);
            const int sy = between(-6, 10);
            const u32 key = mode == DRAW_COLOR ? 1 : noise.below(3) + 32 * noise.below(2);
            const Rectangle* const clip = any_clip(screen);

            (mapped ? copybitmap_mapped : copybitmap)(bitmap.get(), source.to_bitmap().get(), flipx,
                                                      flipy, sx, sy, clip, mode, key);
            for_each_pixel(screen, clip, [&](int x, int y) {
                const int u = flipx ? source.width - 1 - (x - sx) : x - sx;
                const int v = flipy ? source.height - 1 - (y - sy) : y - sy;
                if (!source.contains(u, v)) return;
                const auto pen = model(mapped, mode, key, source.at(u, v), screen.at(x, y));
                if (pen) screen.set(x, y, *pen);
            });
            ASSERT_TRUE(shows(*bitmap, screen)) << "mode " << mode << ", mapped " << mapped;
        }
    });
}

TEST_F(Copybitmap, ScrollAgreesWithTheModel) {
    constexpr std::pair<int, int> shapes[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {5, 0},
                                              {0, 5}, {5, 1}, {1, 5}, {2, 2}};
    on_every_screen([&](int depth) {
        for (const auto& shape : shapes) {
            const std::vector<int> rows = any_scrolls(shape.first);
            const std::vector<int> columns = any_scrolls(shape.second);
            const bool tiled = shape == std::pair(1, 1);
            const Picture source = noise_picture(tiled ? 7 : 27, tiled ? 5 : 16, depth, 8);
            Picture screen = noise_picture(21, 16, depth);
            const BitmapPtr bitmap = screen.to_bitmap();
            const Rectangle* const clip = any_clip(screen);

            copybitmap_scroll(bitmap.get(), source.to_bitmap().get(), rows, columns, clip,
                              DRAW_PEN);
            for_each_pixel(screen, clip, [&](int x, int y) {
                if (rows.size() > 1 && columns.size() > 1) return;
                int u = rows.size() == 1 ? modulo(x - rows[0], source.width) : x;
                int v = columns.size() == 1 ? modulo(y - columns[0], source.height) : y;

                // What is left over after the last whole band is not drawn.
                if (rows.size() > 1) {
                    const size_t band = v / (source.height / rows.size());
                    if (band >= rows.size()) return;
                    u = modulo(x - rows[band], source.width);
                } else if (columns.size() > 1) {
                    const size_t band = u / (source.width / columns.size());
                    if (band >= columns.size()) return;
                    v = modulo(y - columns[band], source.height);
                }
                if (source.at(u, v) != 0) screen.set(x, y, source.at(u, v));
            });
            ASSERT_TRUE(shows(*bitmap, screen)) << shape.first << " rows, " << shape.second;
        }
    });
}

TEST_F(Copybitmap, RotationAndZoomAgreeWithTheModel) {
    pens[1] = 3;
    constexpr DrawMode modes[] = {DRAW_OPAQUE, DRAW_PEN, DRAW_COLOR, DRAW_PEN_RAW};
    on_every_screen([&](int depth) {
        for (int round = 0; round < 32; ++round) {
            const DrawMode mode = modes[round % 4];
            const bool wraps = bit(round, 2);
            const bool rotates = bit(round, 3);
            const u32 code = bit(round, 4) ? 0x104 : 0;
            const auto any_step = [&] { return between(-2 * SCALE_ONE, 2 * SCALE_ONE); };
            const int start_x = 5 * any_step();
            const int start_y = 3 * any_step();
            const int xx = coin() ? SCALE_ONE : any_step();
            const int xy = rotates ? any_step() : 0;
            const int yx = rotates ? any_step() : 0;
            const int yy = any_step();

            const Picture source = noise_picture(16, 8, depth, 5);
            Picture screen = noise_picture(21, 14, depth);
            Picture priority = noise_picture(21, 14, 8);
            const BitmapPtr bitmap = screen.to_bitmap();
            const BitmapPtr priority_bitmap = priority.to_bitmap();
            priority_map = priority_bitmap.get();
            const Rectangle* const clip = any_clip(screen);

            copyrozbitmap(bitmap.get(), source.to_bitmap().get(), start_x, start_y, xx, xy, yx, yy,
                          wraps, clip, mode, 1, code);
            for_each_pixel(screen, clip, [&](int x, int y) {
                int u = (start_x + x * xx + y * yx) >> 16;
                int v = (start_y + x * xy + y * yy) >> 16;
                if (wraps) u = modulo(u, source.width);
                if (wraps) v = modulo(v, source.height);
                if (mode == DRAW_PEN_RAW || !source.contains(u, v)) return;
                if (!model(false, mode, 1, source.at(u, v), 0)) return;
                screen.set(x, y, source.at(u, v));
                priority.set(x, y, priority.at(x, y) | code);
            });
            ASSERT_TRUE(shows(*bitmap, screen)) << "round " << round;
            ASSERT_TRUE(shows(*priority_bitmap, priority)) << "round " << round;
        }
    });
}

TEST_F(Copybitmap, AnOpaqueRotationCopiesEveryValueAndNeedsNoPriorityMap) {
    const BitmapPtr source = bitmap_create_depth(4, 4, 32);
    const BitmapPtr bitmap = bitmap_create_depth(4, 4, 32);
    bitmap_fill(source.get(), 0xffffffff);
    copyrozbitmap(bitmap.get(), source.get(), 0, 0, SCALE_ONE, 0, 0, SCALE_ONE, false, nullptr,
                  DRAW_OPAQUE, 0xffffffff, 1);
    EXPECT_EQ(bitmap->get_pixel(3, 3), 0xffffffff);
}

}  // namespace
}  // namespace vesk

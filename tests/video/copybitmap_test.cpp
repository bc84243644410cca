/*
 * Compares copies of one bitmap to another, plain, scrolled, and rotated or zoomed, with the same
 * copy worked out one pixel at a time. The random tests turn a Picture of noise into a bitmap,
 * copy onto it, then repeat the copy on the Picture; for plain and rotated copies, model decides
 * what a draw mode does to a pixel. The later tests use tables of extreme or edge positions and
 * work out which source pixel belongs at a screen pixel. Their sources hold a different value in
 * each pixel, so a shift by one is noticed.
 */
#include <limits>
#include <optional>

#include "video/drawing_fixture.h"

namespace vesk {
namespace {

class Copybitmap : public DrawingTest {
protected:
    u32 pen_of(u32 color) const { return color < pens.size() ? pens[color] : 0; }

    // Gives the pixel a mode leaves when value falls on under, or none where the screen is kept.
    // The meaning of key changes with the mode: a transparent value for the pen modes, an index
    // into pens for DRAW_COLOR and a shift for the blends.
    std::optional<u32> model(bool mapped, DrawMode mode, u32 key, u32 value, u32 under) const {
        if (mode == DRAW_OPAQUE) return mapped ? pen_of(value) : value;
        if (mode == DRAW_OPAQUE_RAW) return value;
        // % binds before << and << before |, so value is shifted by key modulo 32: a key of 33
        // shifts by 1.
        if (mode == DRAW_BLEND) return pen_of(under | value << key % 32);
        if (mode == DRAW_BLEND_RAW) return under | value << key % 32;
        if (mode == DRAW_PEN_RAW && value != key) return value;
        // Mapped copies draw nothing in DRAW_PEN and DRAW_COLOR, so both fall through to none, as
        // does a mode without a line here.
        if (mode == DRAW_PEN && !mapped && value != key) return value;
        // The colour is compared as a pen: with pens[1] = 3 and key 1, source value 3 is left out,
        // not 1.
        if (mode == DRAW_COLOR && !mapped && value != pens[key]) return value;
        return std::nullopt;
    }

    std::vector<int> any_scrolls(int count) {
        std::vector<int> scrolls;
        for (int i = 0; i < count; ++i) {
            // About half of the later bands repeat the one before, so runs of bands with one
            // scroll come up as well as bands that differ.
            scrolls.push_back(i > 0 && coin() ? scrolls.back() : between(-100, 100));
        }
        return scrolls;
    }
};

// The remainder in C++ takes the sign of value, hence the second step: for -3 and 12, -3 + 12 = 9.
// The size must be above 0.
int modulo(int value, int size) { return (value % size + size) % size; }

TEST_F(Copybitmap, AgreesWithTheModel) {
    pens[1] = 3;
    on_every_screen([&](int depth) {
        // Four rounds for each mode up to DRAW_ALPHA, two of them mapped.
        for (int round = 0; round < 4 * (DRAW_ALPHA + 1); ++round) {
            const DrawMode mode = DrawMode(round / 4);
            const bool mapped = round % 2;
            // About one source in four is 16 bits deep whatever the screen is, so copies between
            // depths are covered.
            const Picture source = noise_picture(13, 9, noise.below(4) ? depth : 16, 8);
            Picture screen = noise_picture(21, 14, depth, 4);
            const BitmapPtr bitmap = screen.to_bitmap();
            const bool flipx = coin();
            const bool flipy = coin();
            const int sx = between(-8, 16);
            const int sy = between(-6, 10);
            // Outside DRAW_COLOR the keys are 0 to 2 or 32 to 34; as shifts, the second set must
            // act like the first.
            const u32 key = mode == DRAW_COLOR ? 1 : noise.below(3) + 32 * noise.below(2);
            const Rectangle* const clip = any_clip(screen);

            (mapped ? copybitmap_mapped : copybitmap)(bitmap.get(), source.to_bitmap().get(), flipx,
                                                      flipy, sx, sy, clip, mode, key);
            for_each_pixel(screen, clip, [&](int x, int y) {
                // A flip mirrors the source, not the place on the screen: at x = sx the last of
                // the 13 columns shows, 12.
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
            // One scroll each way tiles, so this source is smaller than the screen; the others
            // cover it.
            const bool tiled = shape == std::pair(1, 1);
            const Picture source = noise_picture(tiled ? 7 : 27, tiled ? 5 : 16, depth, 8);
            Picture screen = noise_picture(21, 16, depth);
            const BitmapPtr bitmap = screen.to_bitmap();
            const Rectangle* const clip = any_clip(screen);

            copybitmap_scroll(bitmap.get(), source.to_bitmap().get(), rows, columns, clip,
                              DRAW_PEN);
            for_each_pixel(screen, clip, [&](int x, int y) {
                // Several bands both ways at once draw nothing.
                if (rows.size() > 1 && columns.size() > 1) return;
                int u = rows.size() == 1 ? modulo(x - rows[0], source.width) : x;
                // A single column scroll is undone before the rows are split, so with 5 rows and 1
                // column the bands belong to source lines and move with them.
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
        // The 32 rounds take each mix of mode, wrapping, rotation and code once.
        for (int round = 0; round < 32; ++round) {
            const DrawMode mode = modes[round % 4];
            const bool wraps = bit(round, 2);
            const bool rotates = bit(round, 3);
            // The map is 8 bits deep, so of 0x104 its pixels can take 0x04.
            const u32 code = bit(round, 4) ? 0x104 : 0;
            const auto any_step = [&] { return between(-2 * SCALE_ONE, 2 * SCALE_ONE); };
            // Starts lie up to 10 columns and 6 lines to either side of the source's corner, so a
            // copy may miss the source in part or altogether.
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
                // Positions are 16.16 fixed point. The shift rounds down, so a point just left of
                // the source gives -1, outside, where a division would give column 0.
                int u = (start_x + x * xx + y * yx) >> 16;
                int v = (start_y + x * xy + y * yy) >> 16;
                if (wraps) u = modulo(u, source.width);
                if (wraps) v = modulo(v, source.height);
                // DRAW_PEN_RAW must leave both screen and map alone in this kind of copy.
                if (mode == DRAW_PEN_RAW || !source.contains(u, v)) return;
                if (!model(false, mode, 1, source.at(u, v), 0)) return;
                screen.set(x, y, source.at(u, v));
                // The code is added to the marks already there, and just under pixels that were
                // drawn.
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
    // The value passed as transparent is the one the source is full of, so a copy that compared it
    // in DRAW_OPAQUE would leave (3, 3) unset. Code 1 asks for marks, though this test sets up no
    // map.
    copyrozbitmap(bitmap.get(), source.get(), 0, 0, SCALE_ONE, 0, 0, SCALE_ONE, false, nullptr,
                  DRAW_OPAQUE, 0xffffffff, 1);
    EXPECT_EQ(bitmap->get_pixel(3, 3), 0xffffffff);
}

// Scroll values and steps at their extremes, worked out from the normalisation s mod n (s >= 0)
// or n - (-s mod n) (s < 0) and from source pixel ((start + x * incxx + y * incyx) >> 16, ...).
// Every source pixel has a value of its own, and what no copy reaches keeps the screen's noise.
TEST_F(Copybitmap, ExtremeScrollsAndStepsLandWhereTheirArithmeticPutsThem) {
    // The negation of this value does not fit in an int, so scrolling by it tells whether the sign
    // is handled without overflow.
    constexpr int low = std::numeric_limits<int>::min();
    constexpr int high = std::numeric_limits<int>::max();
    struct Scroll {
        std::vector<int> rows;
        std::vector<int> columns;
        int width, height;
        // The source pixel that screen pixel (x, y) shows, or none.
        std::optional<std::pair<int, int>> (*shows)(int x, int y);
    };
    using P = std::optional<std::pair<int, int>>;
    const Scroll scrolls[] = {
        // One row scroll: -3, minus the width, past minus the width, the width, the extremes.
        {{-3},
         {},
         12,
         4,
         [](int x, int y) -> P {
             return {{(x + 3) % 12, y}};
         }},
        {{-12},
         {},
         12,
         4,
         [](int x, int y) -> P {
             return {{x, y}};
         }},
        {{-13},
         {},
         12,
         4,
         [](int x, int y) -> P {
             return {{(x + 1) % 12, y}};
         }},
        {{12},
         {},
         12,
         4,
         [](int x, int y) -> P {
             return {{x, y}};
         }},
        {{low},
         {},
         12,
         4,
         [](int x, int y) -> P {
             // 2^31 mod 12 is 8, so the scroll is 12 - 8 = 4 to the right, and x - 4 is x + 8
             // modulo 12.
             return {{(x + 8) % 12, y}};
         }},
        {{high},
         {},
         12,
         4,
         [](int x, int y) -> P {
             // 2^31 - 1 leaves 7, and x - 7 is x + 5 modulo 12.
             return {{(x + 5) % 12, y}};
         }},
        // One column scroll the same way down.
        {{},
         {-5},
         12,
         5,
         [](int x, int y) -> P {
             return {{x, y}};
         }},
        {{},
         {low},
         12,
         5,
         [](int x, int y) -> P {
             // 2^31 mod 5 is 3, so the scroll is 5 - 3 = 2 down; the largest int leaves 2 as well,
             // hence the same formula below.
             return {{x, (y + 3) % 5}};
         }},
        {{},
         {high},
         12,
         5,
         [](int x, int y) -> P {
             return {{x, (y + 3) % 5}};
         }},
        // Three bands of two lines on a source of 7: the first and last band scrolled their own
        // way, and line 6, below the last band, untouched.
        {{-12, 5, low},
         {},
         12,
         7,
         [](int x, int y) -> P {
             if (y == 6) return std::nullopt;
             // -12 is no shift on 12 columns, 5 to the right is 7 to the left, and the lowest int
             // is 8 to the left as above.
             const int shift[] = {0, 7, 8};
             return {{(x + shift[y / 2]) % 12, y}};
         }},
        // Three bands of two columns on a source 7 wide; column 6 untouched.
        {{},
         {high, 0, -1},
         7,
         5,
         [](int x, int y) -> P {
             if (x == 6) return std::nullopt;
             const int shift[] = {3, 0, 1};
             return {{x, (y + shift[x / 2]) % 5}};
         }},
        // More bands than lines or columns: every band is empty, and nothing is drawn.
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, 12, 7, [](int, int) -> P { return std::nullopt; }},
        {{}, {std::vector<int>(13, 1)}, 12, 5, [](int, int) -> P { return std::nullopt; }},
        // Both scrolled by one value: the source tiles the screen.
        {{-7},
         {low},
         5,
         3,
         [](int x, int y) -> P {
             return {{(x + 2) % 5, (y + 2) % 3}};
         }},
        // Two bands of rows moved down together by -1 (3 lines): screen line y shows source line
        // (y + 1) mod 4, scrolled by its band's value.
        {{2, low},
         {-1},
         12,
         4,
         [](int x, int y) -> P {
             const int v = (y + 1) % 4;
             return {{(x + (v < 2 ? 10 : 8)) % 12, v}};
         }},
        // Two bands of columns moved right together by the largest scroll (7 columns of 12).
        {{high},
         {-1, 3},
         12,
         5,
         [](int x, int y) -> P {
             // The source column is found first and then picks the band: x = 0 shows column 5 of
             // the first band, x = 1 column 6 of the second.
             const int u = (x + 5) % 12;
             return {{u, (y + (u < 6 ? 1 : 2)) % 5}};
         }},
    };
    on_every_screen([&](int depth) {
        for (const Scroll& row : scrolls) {
            Picture source(row.width, row.height, depth);
            for (int y = 0; y < row.height; ++y) {
                for (int x = 0; x < row.width; ++x) source.set(x, y, 1 + x + 16 * y);
            }
            // A source scrolled both ways tiles a screen larger than itself.
            const bool tiled = row.rows.size() == 1 && row.columns.size() == 1;
            Picture screen = noise_picture(row.width + (tiled ? 9 : 0),
                                           row.height + (tiled ? 6 : 0), depth, 0x80);
            // Screen pixels get bit 7, while source values stay at 108 or below, so a pixel tells
            // whether it was copied.
            for (u32& pixel : screen.pixels) pixel |= 0x80;
            const BitmapPtr bitmap = screen.to_bitmap();
            copybitmap_scroll(bitmap.get(), source.to_bitmap().get(), row.rows, row.columns,
                              nullptr, DRAW_OPAQUE);
            for_each_pixel(screen, nullptr, [&](int x, int y) {
                if (const P at = row.shows(x, y))
                    screen.set(x, y, source.at(at->first, at->second));
            });
            ASSERT_TRUE(shows(*bitmap, screen))
                << row.rows.size() << " rows, " << row.columns.size() << " columns, first "
                << (row.rows.empty() ? row.columns[0] : row.rows[0]);
        }
    });

    struct Step {
        const char* name;
        // Unsigned, so a negative start is kept modulo 2^32: -5 pixels is 0xfffb0000.
        u32 start_x, start_y;
        int xx, xy, yx, yy;
        bool wraps;
        // Source column and row of screen pixel (x, y), with 16 bits of fraction dropped; a
        // position outside the 16 x 8 source leaves the pixel alone unless the copy wraps.
        P (*shows)(int x, int y);
    };
    constexpr int one = SCALE_ONE;
    const Step steps[] = {
        {"left of the source", u32(-5 * one), 0, one, 0, 0, one, false,
         [](int x, int y) -> P {
             return x >= 5 && x < 21 && y < 8 ? P{{x - 5, y}} : std::nullopt;
         }},
        {"at the source's width", u32(16 * one), 0, one, 0, 0, one, false,
         [](int, int) -> P { return std::nullopt; }},
        {"half a pixel in", u32(one / 2), 0, one, 0, 0, one, false,
         [](int x, int y) -> P {
             // The half pixel is lost when the fraction is dropped, so nothing moves.
             return x < 16 && y < 8 ? P{{x, y}} : std::nullopt;
         }},
        {"above the source", 0, u32(-3 * one), one, 0, 0, one, false,
         [](int x, int y) -> P {
             return x < 16 && y >= 3 && y < 11 ? P{{x, y - 3}} : std::nullopt;
         }},
        {"read backwards from the last column", u32(15 * one), 0, -one, 0, 0, one, false,
         [](int x, int y) -> P {
             return x < 16 && y < 8 ? P{{15 - x, y}} : std::nullopt;
         }},
        {"half zoom from the last column", u32(15 * one), 0, one / 2, 0, 0, one, false,
         [](int x, int y) -> P {
             // 15 and 15.5 both drop to 15, and 16 is past the edge.
             return x < 2 && y < 8 ? P{{15, y}} : std::nullopt;
         }},
        {"the largest step", 0, 0, high, 0, 0, high, false,
         [](int x, int y) -> P {
             // One step is almost 32768 pixels. Modulo 2^32, odd x give 2^31 - x, column 32767,
             // and even x above 0 give -x, column -1 when read as signed; both are outside.
             return x == 0 && y == 0 ? P{{0, 0}} : std::nullopt;
         }},
        {"turned a quarter", 0, 0, 0, one, one, 0, false,
         [](int x, int y) -> P {
             // The column grows with y and the row with x, so the 16 x 8 source fills 8 columns
             // and 16 lines.
             return x < 8 && y < 16 ? P{{y, x}} : std::nullopt;
         }},
        {"turned, starting outside", u32(-2 * one), u32(-1 * one), 0, one, one, 0, false,
         [](int x, int y) -> P {
             return x >= 1 && x < 9 && y >= 2 && y < 18 ? P{{y - 2, x - 1}} : std::nullopt;
         }},
        {"wrapped past the width", u32(300 * one), 0, one, 0, 0, one, true,
         [](int x, int y) -> P {
             // 300 is 18 * 16 + 12, so the copy starts at source column 12.
             return P{{(x + 12) % 16, y % 8}};
         }},
        {"wrapped from above and to the left", u32(-1 * one), u32(-9 * one), one, 0, 0, one, true,
         [](int x, int y) -> P {
             return P{{(x + 15) % 16, (y + 7) % 8}};
         }},
        {"wrapped with the largest steps", 0, 0, high, low, low, high, true,
         [](int x, int y) -> P {
             // The column is x * high + y * low = (x - y) * 2^31 - x, whose bits 16-19 are those
             // of -x: all set for any x > 0. The row likewise has those of -y.
             return P{{x > 0 ? 15 : 0, y > 0 ? 7 : 0}};
         }},
    };
    on_every_screen([&](int depth) {
        Picture source(16, 8, depth);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 16; ++x) source.set(x, y, 1 + x + 16 * y);
        }
        for (const Step& row : steps) {
            Picture screen = noise_picture(21, 19, depth, 0x80);
            for (u32& pixel : screen.pixels) pixel |= 0x80;
            const BitmapPtr bitmap = screen.to_bitmap();
            copyrozbitmap(bitmap.get(), source.to_bitmap().get(), row.start_x, row.start_y, row.xx,
                          row.xy, row.yx, row.yy, row.wraps, nullptr, DRAW_OPAQUE, 0, 0);
            for_each_pixel(screen, nullptr, [&](int x, int y) {
                if (const P at = row.shows(x, y))
                    screen.set(x, y, source.at(at->first, at->second));
            });
            ASSERT_TRUE(shows(*bitmap, screen)) << row.name;
        }
    });
}

// A 13 x 9 source copied with one column or one line on the 21 x 14 screen, at each edge and in
// each flip, and from positions as far off as an int goes: screen pixel (x, y) shows source pixel
// (x - sx, y - sy), mirrored in the source under a flip.
TEST_F(Copybitmap, ACopyWithOneColumnOnTheScreenOrFarOffShowsItsPart) {
    constexpr int low = std::numeric_limits<int>::min();
    constexpr int high = std::numeric_limits<int>::max();
    struct Row {
        int sx, sy;
    };
    // The first six leave one column, one line or one corner on the screen, the next four lie just
    // past an edge, and the rest are at the ends of int.
    constexpr Row rows[] = {{-12, 0}, {20, 5},   {3, -8},    {3, 13},     {-12, -8}, {20, 13},
                            {-13, 0}, {21, 0},   {0, -9},    {0, 14},     {low, 0},  {high, 0},
                            {0, low}, {0, high}, {low, low}, {high, high}};
    on_every_screen([&](int depth) {
        Picture source(13, 9, depth);
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 13; ++x) source.set(x, y, 1 + x + 16 * y);
        }
        for (const Row& row : rows) {
            for (int flips = 0; flips < 4; ++flips) {
                const bool flipx = flips & 1;
                const bool flipy = flips & 2;
                Picture screen = noise_picture(21, 14, depth, 0x80);
                for (u32& pixel : screen.pixels) pixel |= 0x80;
                const BitmapPtr bitmap = screen.to_bitmap();
                copybitmap(bitmap.get(), source.to_bitmap().get(), flipx, flipy, row.sx, row.sy,
                           nullptr, DRAW_OPAQUE);
                for_each_pixel(screen, nullptr, [&](int x, int y) {
                    // 64 bits are needed, since x minus the lowest int does not fit in an int.
                    const i64 u = i64{x} - row.sx;
                    const i64 v = i64{y} - row.sy;
                    if (!source.contains(u, v)) return;
                    // Cut back to int after contains, when u is 0 to 12 and v is 0 to 8. At sx =
                    // -12 the one column on the screen is source column 12, or 0 when flipped.
                    screen.set(x, y, source.at(int(flipx ? 12 - u : u), int(flipy ? 8 - v : v)));
                });
                ASSERT_TRUE(shows(*bitmap, screen))
                    << "at " << row.sx << ", " << row.sy << ", flips " << flips;
            }
        }
    });
}

}  // namespace
}  // namespace vesk

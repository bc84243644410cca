/*
 * Checks the blitter against a slow model that works out each target pixel by itself. A Blit owns
 * the source pixels, the lookup table and the target, and holds a request pointing into them; a
 * test adjusts that request, runs blit_run() and compares actual() with expected(). The target
 * starts out filled with a marker byte, which shows both writes past a row's end and pixels that a
 * partial update left alone.
 */
#include "platform/blit.h"

#include <gtest/gtest.h>

#include "base/bits.h"

namespace vesk {
namespace {

constexpr int width = 37;  // two groups and five pixels
constexpr int height = 19;
// Multiplied by 0x01010101 it gives 0xa5a5a5a5, an untouched 32-bit pixel.
constexpr u8 untouched = 0xa5;

// The patterns' rows, written out in full.
std::vector<std::string> pattern_rows(EffectId effect) {
    // Each digit is a mask of the guns to dim at that column: 1 is blue, 2 green and 4 red. A 6
    // dims red and green and leaves blue as it is; a 7 dims all three. Columns repeat every eight
    // pixels.
    switch (effect) {
    case EffectId::rgb4: return {"77772147", "21472147", "21477777", "21472147"};
    case EffectId::rgb3: return {"36363636", "53535353", "65656565"};
    case EffectId::scan75v: return {"07070707"};
    default: return {};
    }
}

struct Blit {
    Blit(int source_depth, int target_depth, Scale scale, int blank_rows, EffectId effect)
        : format(target_depth == 16 ? HOST_RGB565 : HOST_RGB888) {
        // Each of the 703 pixels has its own pen, so a pixel fetched from the wrong place shows.
        // The product wraps at 32 bits, and its top 24 bits are the colour.
        for (u32 i = 0; i < width * height; ++i) {
            pens.push_back(u16(i));
            colors.push_back((i * 0x9e3779b1) >> 8);
            lookup.push_back(host_pixel(colors.back()));
        }
        // Four spare bytes end each row. At double width and 16 bits that makes 37 * 2 * 2 + 4 =
        // 152 bytes.
        const int pitch = width * scale.x * target_depth / 8 + 4;
        target.assign(pitch * height * (scale.y + blank_rows), untouched);
        const bool direct = source_depth == 32;
        // The request points into this object's own vectors. Changing a pen or colour in place
        // therefore reaches the next blit, but a copied Blit would still point at the first one's
        // data.
        request = {.target = target.data(),
                   .target_pitch = pitch,
                   .target_depth = target_depth,
                   .target_layout = format,
                   .scale = scale,
                   .blank_rows = blank_rows,
                   .effect = effect,
                   .source = direct ? reinterpret_cast<u8*>(colors.data())
                                    : reinterpret_cast<u8*>(pens.data()),
                   .source_pitch = width * (direct ? 4 : 2),
                   .source_depth = source_depth,
                   .lookup = lookup.data(),
                   .width = width,
                   .height = height};
    }

    u32 host_pixel(u32 rgb) const {
        if (format.depth == 32) return rgb;
        // Keeps the top five, six and five bits of red, green and blue: 0xff8000 becomes 0xf800 |
        // 0x0400 = 0xfc00.
        return bits(rgb, 19, 5) << 11 | bits(rgb, 10, 6) << 5 | bits(rgb, 3, 5);
    }

    u32 actual(int x, int y) const {
        const int size = request.target_depth / 8;
        // Four bytes are loaded whatever the pixel size, and the mask drops the surplus. At the
        // last pixel of the target, the spare bytes of the row keep the load inside the vector.
        return load_le<u32>(&target[y * request.target_pitch + x * size]) & low_mask(8 * size);
    }

    // One component of one target pixel, worked out on its own. Gun 2 is red.
    u32 expected_component(u32 level, int gun, int x, int y) const {
        // One source row becomes scale.y drawn rows followed by the blank ones, which are black.
        const int rows = request.scale.y + request.blank_rows;
        const int row = y % rows;
        if (row >= request.scale.y) return 0;

        const auto pattern = pattern_rows(request.effect);
        // The model applies patterns to 16-bit sources on 16-bit and 32-bit targets. Other depths
        // fall through to the switch below, whose default leaves the pixel plain.
        if (!pattern.empty() && request.source_depth != 32 && request.target_depth != 24) {
            // The pattern is counted from the bottom of the picture. For rgb4, y = 0 gives 2 * 19
            // + 1 = 39, and 39 % 4 is row 3; y = 1 gives row 2. The first code is then 2, which
            // dims green.
            const int code =
                pattern[(2 * (height - y / 2) + 1 - row) % pattern.size()][x % 8] - '0';
            return bit(code, gun) ? level - level / 4 : level;
        }
        // Scanlines darken the last of the rows drawn from a source row. With a vertical scale of
        // 1 that is also the first, and it stays at full level.
        if (row == 0 || row != request.scale.y - 1) return level;
        switch (request.effect) {
        case EffectId::scan25: return level / 4;
        case EffectId::scan50: return level / 2;
        // The two forms round differently, and the model follows the blitter in both: a level of
        // 31 becomes 24 in the two full groups of 16 pixels and 21 in the last five.
        case EffectId::scan75: return x / request.scale.x < 32 ? level - level / 4 : level / 4 * 3;
        default: return level;
        }
    }

    u32 expected(int x, int y) const {
        const int rows = request.scale.y + request.blank_rows;
        const size_t at = size_t(y / rows) * width + x / request.scale.x;
        const u32 plain = request.source_depth == 32 ? host_pixel(colors[at]) : lookup[pens[at]];
        // In the order of the gun numbers, so that the index matches the bits of a pattern's code.
        const u32 masks[] = {format.blue_mask, format.green_mask, format.red_mask};
        u32 pixel = 0;
        for (int gun = 0; gun < 3; ++gun) {
            const int shift = std::countr_zero(masks[gun]);
            pixel |= expected_component((plain & masks[gun]) >> shift, gun, x, y) << shift;
        }
        return pixel;
    }

    testing::AssertionResult matches() const {
        for (int y = 0; y < height * (request.scale.y + request.blank_rows); ++y) {
            for (int x = 0; x < width * request.scale.x; ++x) {
                if (actual(x, y) != expected(x, y)) {
                    return testing::AssertionFailure() << "wrong at " << x << "," << y;
                }
            }
            // The first spare byte after the row's pixels, where an overrun would land.
            if (target[(y + 1) * request.target_pitch - 4] != untouched) {
                return testing::AssertionFailure() << "row " << y << " overruns";
            }
        }
        return testing::AssertionSuccess();
    }

    HostPixelFormat format;
    std::vector<u16> pens;
    std::vector<u32> colors;
    std::vector<u32> lookup;
    std::vector<u8> target;
    BlitRequest request;
};

// Eleven shapes at two source and three target depths make 66 blits.
TEST(Blit, MatchesThePerPixelModel) {
    const struct {
        Scale scale;
        int blank_rows;
        EffectId effect;
    } shapes[] = {
        {{1, 1}, 0, EffectId::none},    {{3, 4}, 0, EffectId::none},
        {{2, 2}, 1, EffectId::none},    {{1, 2}, 0, EffectId::scan25},
        {{2, 1}, 0, EffectId::scan25},  {{2, 2}, 0, EffectId::scan50},
        {{3, 3}, 0, EffectId::scan75},  {{2, 2}, 0, EffectId::rgb4},
        {{2, 2}, 0, EffectId::rgb3},    {{2, 2}, 0, EffectId::sharp},
        {{2, 2}, 0, EffectId::scan75v},
    };
    for (const auto& shape : shapes) {
        for (const int source_depth : {16, 32}) {
            for (const int target_depth : {16, 24, 32}) {
                Blit blit(source_depth, target_depth, shape.scale, shape.blank_rows, shape.effect);
                blit_run(blit.request, true);
                EXPECT_TRUE(blit.matches()) << source_depth << " to " << target_depth
                                            << " bits, effect " << int(shape.effect);
            }
        }
    }
}

TEST(Blit, IncrementalUpdateWritesOnlyDirtyBlocks) {
    Blit blit(16, 32, {2, 2}, 1, EffectId::scan75);
    // The map is in screen coordinates, so source pixel 0,0 is at 100,50.
    DirtyMap map({100, 100 + width - 1, 50, 50 + height - 1});
    map.clear();
    map.mark({116, 131, 0, 65});    // the second group of the first row
    map.mark({136, 500, 66, 500});  // the corner
    map.mark({0, 99, 0, 500});      // outside
    blit.request.dirty_map = &map;
    blit_run(blit.request, false);

    for (int y = 0; y < 3 * height; ++y) {
        for (int x = 0; x < 2 * width; ++x) {
            // Blocks are 16 source pixels square: 32 target pixels across and, with two drawn rows
            // and a blank one for each source row, 48 down. The blank rows (y % 3 == 2) aren't
            // written by a partial update, so they keep the marker even inside a dirty block.
            const bool dirty = x / 32 == (y < 48 ? 1 : 2) && y % 3 != 2;
            ASSERT_EQ(blit.actual(x, y), dirty ? blit.expected(x, y) : untouched * 0x01010101u)
                << x << "," << y;
        }
    }
}

TEST(Blit, ConvertsAgainOnlyTheGroupsWhosePixelsChanged) {
    for (const int source_depth : {16, 32}) {
        Blit blit(source_depth, 32, {2, 2}, 0, EffectId::scan75);
        std::vector<u8> shown(width * height * source_depth / 8);
        blit.request.shown = shown.data();
        // The full run leaves in `shown` what the next run compares the source with.
        blit_run(blit.request, true);

        // Row 5's first group keeps its pixels and is spoilt in the target; in its second group a
        // pixel takes another pen, or another colour.
        std::fill_n(&blit.target[10 * blit.request.target_pitch], 4, untouched);
        // Row 5, column 20, which is in the group of columns 16 to 31. Both pens and colours
        // change there, so the same steps serve either source depth.
        const int changed = 5 * width + 20;
        blit.pens[changed] = u16(width * height - 1);
        blit.colors[changed] = blit.colors[width * height - 1];
        blit_run(blit.request, false);

        for (int y = 0; y < 2 * height; ++y) {
            for (int x = 0; x < 2 * width; ++x) {
                // The spoilt pixel has to survive: if it were repaired, an unchanged group would
                // have been converted again.
                const bool spoilt = y == 10 && x == 0;
                ASSERT_EQ(blit.actual(x, y), spoilt ? untouched * 0x01010101u : blit.expected(x, y))
                    << source_depth << " bits, at " << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace vesk

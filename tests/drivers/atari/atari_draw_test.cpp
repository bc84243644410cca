/*
 * Random tiles are drawn twice, once through drawgfx or pdrawgfx_mask and once through
 * atari_draw_tile or its masked form, and both ways must leave equal bitmaps and equal priority
 * maps. make_set builds the tiles in one of three storage forms and has to run before compare,
 * which does the drawing at one depth. Both sides share one random shadow table through a global,
 * but each has its own priority map.
 */
#include "drivers/atari/atari_draw.h"

#include <algorithm>

#include "video/drawing_fixture.h"

namespace vesk {
namespace {

constexpr int tile_width = 16;
constexpr int tile_height = 8;
constexpr u32 tile_count = 6;

// Tile 0 is all pen 0, tile 1 has no pen 0, the others are noise; bytes sets reach past 15.
class AtariDrawTile : public DrawingTest {
protected:
    AtariDrawTile() {
        for (u16& pen : shadows) pen = u16(noise.next());
        shadow_pen_table = shadows.data();
    }

    void make_set(bool bytes, bool packed) {
        constexpr u32 row_bytes = tile_width;
        GraphicsLayout layout{tile_width, tile_height, tile_count};
        layout.planes = bytes ? 8 : 4;
        // Without GFX_RAW_LAYOUT the four planes are bits 4-7 counted from the top of each byte,
        // its low nibble: pen 9 is stored as 0x09.
        layout.plane_offset = {packed || bytes ? GFX_RAW_LAYOUT : 4, 5, 6, 7};
        for (u32 x = 0; x < tile_width; ++x) layout.x_offset[x] = x * 8;
        for (u32 y = 0; y < tile_height; ++y) layout.y_offset[y] = y * row_bytes * 8;
        layout.element_increment = tile_height * row_bytes * 8;
        // Clearing matters twice: tile 0 is never written below, and the pixels are ORed in.
        rom.assign(tile_count * layout.element_increment / 8, 0);
        for (u32 code = 1; code < tile_count; ++code) {
            for (int y = 0; y < tile_height; ++y) {
                for (int x = 0; x < tile_width; ++x) {
                    // The product of two draws makes 0 frequent and stays within 15, so a pen fits
                    // a nibble.
                    u32 value = code == 1 ? between(1, 15) : between(0, 3) * between(0, 5);
                    if (bytes) value += 32 * between(0, 1) * between(0, 7);
                    u8* const row = &rom[code * layout.element_increment / 8 + y * row_bytes];
                    // Packed rows hold the even pixel in the low nibble: pen 9 at x 5 goes into
                    // row[2] as 0x90.
                    row[packed ? x / 2 : x] |= u8(packed ? value << x % 2 * 4 : value);
                }
            }
        }
        set = gfx_element_create(rom, layout);
        gfx = set.get();
        gfx_set_colors(*gfx, 40, 3);
    }

    // Margins are compared too, so a stray write outside the visible area fails. Both bitmaps must
    // share one depth and size, as only those of a are read.
    static bool same(const Bitmap& a, const Bitmap& b) {
        return with_pixel_type(a.depth, [&]<typename Pixel>(Pixel) {
            for (int y = -BITMAP_MARGIN; y < a.height + BITMAP_MARGIN; ++y) {
                const Pixel* const first = a.row<Pixel>(y) - BITMAP_MARGIN;
                if (!std::equal(first, first + a.row_pixels, b.row<Pixel>(y) - BITMAP_MARGIN)) {
                    return false;
                }
            }
            return true;
        });
    }

    // Draws the same calls both ways over the same pictures, and compares bitmaps and maps.
    void compare(int depth, bool masked) {
        const Picture screen = noise_picture(40, 30, depth);
        Picture marks(40, 30, 8);
        for (u32& byte : marks.pixels) byte = noise.below(4) ? noise.below(32) : noise.below(256);
        BitmapPtr expected = screen.to_bitmap(), got = screen.to_bitmap();
        BitmapPtr expected_marks = marks.to_bitmap(), got_marks = marks.to_bitmap();
        constexpr DrawMode modes[] = {DRAW_OPAQUE, DRAW_PEN, DRAW_PENS, DRAW_OPAQUE_RAW};
        // Nothing is reset between calls: each draws over the last one's result, and checking
        // after each names the first that differs.
        for (int n = 0; n < 60; ++n) {
            // Codes 6 and 7 lie past the last tile.
            const u32 code = noise.below(tile_count + 2);
            const u32 color = noise.below(5);
            const bool flipx = coin(), flipy = coin();
            // The ranges reach wholly off each side: at x -20 the tile ends at -5, and x 44 is
            // past the width of 40.
            const int x = between(-20, 44), y = between(-12, 34);
            const Rectangle* const clip = any_clip(screen);
            const DrawMode mode = modes[noise.below(4)];
            const u32 transparent = mode == DRAW_PENS ? noise.next() : noise.below(20);
            const u32 mask = noise.next();
            priority_map = expected_marks.get();
            if (masked) {
                pdrawgfx_mask(expected.get(), gfx, code, color, flipx, flipy, x, y, clip, mode,
                              transparent, mask);
            } else {
                drawgfx(expected.get(), gfx, code, color, flipx, flipy, x, y, clip, mode,
                        transparent);
            }
            // With one map for both, the second draw would meet the marks left by the first.
            priority_map = got_marks.get();
            if (masked) {
                atari_draw_tile_masked(got.get(), gfx, code, color, flipx, flipy, x, y, clip, mode,
                                       transparent, mask);
            } else {
                atari_draw_tile(got.get(), gfx, code, color, flipx, flipy, x, y, clip, mode,
                                transparent);
            }
            ASSERT_TRUE(same(*expected, *got)) << "call " << n << ", mode " << int(mode);
            ASSERT_TRUE(same(*expected_marks, *got_marks)) << "call " << n;
        }
    }

    std::vector<u8> rom;
    GfxPtr set;
    // Points into set; null until make_set runs.
    GraphicsElement* gfx = nullptr;
    std::array<u16, 0x10000> shadows{};
};

TEST_F(AtariDrawTile, DrawsWhatTheGeneralDrawingDraws) {
    for (const auto& [bytes, packed] : {std::pair{false, false}, {true, false}, {false, true}}) {
        make_set(bytes, packed);
        for (const bool masked : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "bytes " << bytes << ", packed " << packed << ", masked " << masked);
            on_every_screen([&](int depth) { compare(depth, masked); });
            // A failed ASSERT in compare leaves only compare, so the loops are ended here.
            if (HasFailure()) return;
        }
    }
}

}  // namespace
}  // namespace vesk

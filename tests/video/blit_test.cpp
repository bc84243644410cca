#include "video/blit.h"

#include "video/drawing_fixture.h"

namespace vesk {
namespace {

class BlitRows : public DrawingTest {};

// Rows of sprites over a priority map, long enough to be drawn sixteen and eight pixels at a time,
// and often sixteen wide, as most sprites are, along the element, back along it and enlarged,
// against one pixel at a time. The map holds runs of
// bytes that earlier sprites marked, and bytes that darken.
TEST_F(BlitRows, RowsUnderPriorityAgreeWithTheModel) {
    constexpr int width = 40, height = 3, stride = 96;
    constexpr PriorityEffect of_pen{PRIORITY_SHADOW, u8(~PRIORITY_SHADOW), 31};
    for (int round = 0; round < 400; ++round) {
        std::vector<u8> values(stride * height);
        for (u8& value : values) value = u8(noise.below(16));
        const u32 first = noise.below(0x10000);
        std::vector<u32> element_pens(16);
        const bool run_on = round % 4 != 0;
        for (u32 v = 0; v < 16; ++v) element_pens[v] = run_on ? first + v : noise.below(0x10000);
        const u32 transparent = noise.below(3);
        // Masks of noise, and of one or two runs of codes, such as hide a sprite behind layers.
        const auto any_run = [&] {
            const u32 from = noise.below(32), count = noise.below(33 - from);
            return count == 32 ? ~0u : ((1u << count) - 1) << from;
        };
        const u32 mask = round % 3 == 0 ? noise.next() | (coin() ? 1u << 31 : 0)
                                        : any_run() | (coin() ? any_run() : 0);

        const BitmapPtr screen = bitmap_create_depth(width, height, 16);
        const BitmapPtr priorities = bitmap_create_depth(width, height, 8);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                screen->row<u16>(y)[x] = u16(noise.next());
                u8 byte = noise.below(3) ? 31 : u8(noise.below(32));
                if (y == 1 && noise.below(8) == 0) byte |= PRIORITY_SHADOW;
                priorities->row<u8>(y)[x] = byte;
            }
        }
        const int min_x = between(0, 8);
        const int max_x = round % 4 == 1 ? min_x + 15 : between(min_x, width - 1);
        const std::ptrdiff_t step = std::array<int, 3>{1, -1, 2}[noise.below(3)];
        const u8* const corner = values.data() + (step < 0 ? width - 1 : 0);

        std::vector<u16> wanted_pixels(width * height);
        std::vector<u8> wanted_bytes(width * height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                u16 pixel = screen->row<u16>(y)[x];
                u8 byte = priorities->row<u8>(y)[x];
                const bool inside = x >= min_x && x <= max_x;
                const u8 value = inside ? corner[y * stride + (x - min_x) * step] : 0;
                if (inside && value != transparent) {
                    if (!bit(mask, byte & PRIORITY_CODE)) pixel = u16(element_pens[value]);
                    byte = u8((byte & of_pen.kept) | of_pen.set);
                }
                wanted_pixels[size_t(y * width + x)] = pixel;
                wanted_bytes[size_t(y * width + x)] = byte;
            }
        }

        blit({.dest = screen.get(),
              .area = {min_x, max_x, 0, height - 1},
              .source = {corner, step, stride},
              .mode = DRAW_PEN,
              .transparent = transparent,
              .pens = element_pens.data(),
              .pen_base = 0,
              .pen_modes = nullptr,
              .alpha_pen = 0,
              .priority = {priorities.get(), mask, 0, 0, of_pen, of_pen},
              .value_count = 16});
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                ASSERT_EQ(screen->row<u16>(y)[x], wanted_pixels[size_t(y * width + x)])
                    << "round " << round << ", at " << x << ", " << y;
                ASSERT_EQ(priorities->row<u8>(y)[x], wanted_bytes[size_t(y * width + x)])
                    << "round " << round << ", at " << x << ", " << y;
            }
        }
    }
}

// Without a priority map, an element whose pens run on draws each value added to the first pen;
// any one pen out of step, however far along the element's values, and the pens are looked up.
// The transparent value's pen may be anything.
TEST_F(BlitRows, PensThatRunOnAreFoundWhateverTheirCount) {
    constexpr int width = 24, height = 2;
    for (int round = 0; round < 600; ++round) {
        const int count = std::array{1, 2, 15, 16, 17, 40, 256}[noise.below(7)];
        std::vector<u8> values(size_t(width * height));
        for (u8& value : values) value = u8(noise.below(u32(count)));
        const u32 first = noise.below(0x10000);
        std::vector<u32> element_pens(static_cast<size_t>(count));
        for (u32 v = 0; v < u32(count); ++v) element_pens[v] = first + v;
        if (coin()) element_pens[noise.below(u32(count))] = noise.below(0x10000);
        const u32 transparent = coin() ? 0 : noise.below(u32(count) + 1);

        const BitmapPtr screen = bitmap_create_depth(width, height, 16);
        std::vector<u16> wanted(size_t(width * height));
        for (size_t i = 0; i < wanted.size(); ++i) {
            const u16 under = u16(noise.next());
            screen->row<u16>(int(i) / width)[int(i) % width] = under;
            wanted[i] = values[i] == transparent ? under : u16(element_pens[values[i]]);
        }
        blit({.dest = screen.get(),
              .area = {0, width - 1, 0, height - 1},
              .source = {values.data(), 1, width},
              .mode = DRAW_PEN,
              .transparent = transparent,
              .pens = element_pens.data(),
              .value_count = count});
        for (size_t i = 0; i < wanted.size(); ++i) {
            ASSERT_EQ(screen->row<u16>(int(i) / width)[int(i) % width], wanted[i])
                << "round " << round << ", " << count << " values, pixel " << i;
        }
    }
}

}  // namespace
}  // namespace vesk

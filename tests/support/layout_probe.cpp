/*
 * Checks a game's graphics decoding against a layout written out by hand. The board's decode entry
 * is first compared field by field, then used to decode a region of noise. Sample elements are
 * read back pixel by pixel and compared with pens that expected_pen() gathers bit by bit from the
 * same noise, so the decoder's own arithmetic isn't used to check itself.
 */
#include "support/layout_probe.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "base/noise.h"
#include "core/machine.h"
#include "core/machine_description.h"
#include "video/gfx.h"

namespace vesk {
namespace {

// As the description counts: bit b of the source, 0 past its end.
u32 source_bit(std::span<const u8> source, u64 b) {
    // Bit 0 is the top bit of byte 0: b = 10 is in byte 1, shifted down by 5.
    return b / 8 < source.size() ? source[b / 8] >> (7 - b % 8) & 1 : 0;
}

u32 expected_pen(const Layout& layout, std::span<const u8> source, u32 code, int x, int y) {
    u32 pen = 0;
    for (const u32 plane : layout.planes) {
        const u64 b = u64{code} * layout.element_bits + plane + layout.x[x] + layout.y[y];
        // The first plane listed ends up as the pen's highest bit: planes giving 1, 0, 1 make pen
        // 5.
        pen = pen << 1 | source_bit(source, b);
    }
    return pen;
}

// The decoded pen at the element's own (x, y), whatever the monitor's turn.
u32 decoded_pen(const GraphicsElement& gfx, u32 code, int x, int y) {
    const u8* const pixels = gfx.pixels_of(code).data();
    // Rows and columns change places when just one of the two holds; when both or neither do, the
    // element is read as it stands.
    const bool transposed = bool(Machine->orientation & ORIENT_SWAP_XY) != gfx.swapped();
    const int row = transposed ? x : y;
    const int column = transposed ? y : x;
    const u8* const line = pixels + row * gfx.row_stride;
    return gfx.packed() ? packed_pixel(line, column) : line[column];
}

}  // namespace

std::vector<u32> run(u32 first, int count, u32 step) {
    std::vector<u32> offsets;
    for (int i = 0; i < count; ++i) offsets.push_back(first + u32(i) * step);
    return offsets;
}

std::vector<u32> operator+(std::vector<u32> a, const std::vector<u32>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// An element of size 16 takes 32 bytes per plane, in two strips 8 pixels wide. Rows step by 8
// bits, so a strip ends at bit 15 * 8 + 7 = 127, and the left half comes from the second strip, at
// 128.
Layout byte_rows(int set, int region, u32 bytes, u32 count, std::vector<u32> planes, int size,
                 int first_color, int colors) {
    return {set,
            region,
            bytes,
            0,
            count,
            std::move(planes),
            size == 8 ? run(0, 8) : run(128, 8) + run(0, 8),
            run(0, size, 8),
            u32(size * size),
            first_color,
            colors};
}

void expect_layout(const Layout& layout) {
    SCOPED_TRACE("set " + std::to_string(layout.set));
    const GraphicsDecodeEntry& entry = Machine->mdesc->gfx_decode_list[size_t(layout.set)];
    EXPECT_EQ(entry.region, layout.region);
    EXPECT_EQ(entry.start, layout.start);
    EXPECT_EQ(entry.first_color_code, layout.first_color);
    EXPECT_EQ(entry.color_code_count, layout.colors);

    std::vector<u8> region(layout.region_bytes);
    // Seeded by the set's number, so a failure repeats exactly while each set gets its own noise.
    Noise noise(u64(layout.set) + 1);
    for (u8& byte : region) byte = u8(noise.next());
    const std::span<const u8> source = std::span<const u8>(region).subspan(layout.start);
    const GfxPtr gfx =
        gfx_element_create(source, gfx_resolve_layout(*entry.layout, layout.region_bytes));
    ASSERT_TRUE(gfx);
    ASSERT_EQ(gfx->element_count, layout.count);
    const int size = int(layout.x.size());
    // The first two, one past the middle and the last: 0, 1, 515 and 1023 of 1,024. In small sets
    // some of these fall past the end.
    for (const u32 code : {0u, 1u, layout.count / 2 + 3, layout.count - 1}) {
        if (code >= layout.count) continue;  // sets of one or two elements
        for (int y = 0; y < int(layout.y.size()); ++y) {
            for (int x = 0; x < size; ++x) {
                ASSERT_EQ(decoded_pen(*gfx, code, x, y), expected_pen(layout, source, code, x, y))
                    << "element " << code << " at " << x << ", " << y;
            }
        }
    }
}

}  // namespace vesk

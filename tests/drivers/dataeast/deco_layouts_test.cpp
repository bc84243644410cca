// Every graphics layout of Data East's 16-bit and 32-bit boards, pixel by pixel: a region of noise
// decoded by the board's own decode list, against each pen worked out from the bit offsets that
// the board's description gives (bit b is bit 7 - b % 8 of byte b / 8; the first plane gives the
// pen's top bit). Noise gives every plane and every pixel of a row a bit of its own, so planes or
// pixels that trade places show; each set's region, start, count and colours are checked too.
#include <gtest/gtest.h>

#include "base/noise.h"
#include "core/machine.h"
#include "core/machine_description.h"
#include "support/board_rig.h"
#include "video/gfx.h"

namespace vesk {
namespace {

std::vector<u32> run(u32 first, int count, u32 step = 1) {
    std::vector<u32> offsets;
    for (int i = 0; i < count; ++i) offsets.push_back(first + u32(i) * step);
    return offsets;
}

std::vector<u32> operator+(std::vector<u32> a, const std::vector<u32>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Layout {
    int set;
    int region;
    u32 region_bytes;
    u32 start = 0;  // bytes into the region
    u32 count;
    std::vector<u32> planes;  // the pen's top bit first
    std::vector<u32> x;
    std::vector<u32> y;
    u32 element_bits;
    int first_color;
    int colors;
};

// One byte a row: 8 x 8, or 16 x 16 with the right half first (pixels 0-7 128 bits on).
Layout byte_rows(int set, int region, u32 bytes, u32 count, std::vector<u32> planes, int size,
                 int first_color, int colors = 16) {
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

// Two-byte rows, eight pixels a byte, rows 16 bits apart; 16 x 16 with the left half 256 bits
// after the right.
Layout two_byte_rows(int set, int region, u32 bytes, u32 count, std::vector<u32> planes, int size,
                     int first_color, int colors = 16, u32 start = 0) {
    return {set,
            region,
            bytes,
            start,
            count,
            std::move(planes),
            size == 8 ? run(0, 8) : run(256, 8) + run(0, 8),
            run(0, size, 16),
            size == 8 ? 128u : 512u,
            first_color,
            colors};
}

// Four-byte rows, rows 32 bits apart, the left half 512 bits on.
Layout four_byte_rows(int set, int region, u32 bytes, u32 count, std::vector<u32> planes,
                      int first_color, int colors) {
    return {set,
            region,
            bytes,
            0,
            count,
            std::move(planes),
            run(512, 8) + run(0, 8),
            run(0, 16, 32),
            1024,
            first_color,
            colors};
}

// As the description counts: bit b of the source, 0 past its end.
u32 source_bit(std::span<const u8> source, u64 b) {
    return b / 8 < source.size() ? source[b / 8] >> (7 - b % 8) & 1 : 0;
}

u32 expected_pen(const Layout& layout, std::span<const u8> source, u32 code, int x, int y) {
    u32 pen = 0;
    for (const u32 plane : layout.planes) {
        const u64 b = u64{code} * layout.element_bits + plane + layout.x[x] + layout.y[y];
        pen = pen << 1 | source_bit(source, b);
    }
    return pen;
}

// The decoded pen at the element's own (x, y), whatever the monitor's turn.
u32 decoded_pen(const GraphicsElement& gfx, u32 code, int x, int y) {
    const u8* const pixels = gfx.pixels_of(code).data();
    const bool transposed = bool(Machine->orientation & ORIENT_SWAP_XY) != gfx.swapped();
    const int row = transposed ? x : y;
    const int column = transposed ? y : x;
    const u8* const line = pixels + row * gfx.row_stride;
    return gfx.packed() ? packed_pixel(line, column) : line[column];
}

void expect_layout(const Layout& layout) {
    SCOPED_TRACE("set " + std::to_string(layout.set));
    const GraphicsDecodeEntry& entry = Machine->mdesc->gfx_decode_list[size_t(layout.set)];
    EXPECT_EQ(entry.region, layout.region);
    EXPECT_EQ(entry.start, layout.start);
    EXPECT_EQ(entry.first_color_code, layout.first_color);
    EXPECT_EQ(entry.color_code_count, layout.colors);

    std::vector<u8> region(layout.region_bytes);
    Noise noise(u64(layout.set) + 1);
    for (u8& byte : region) byte = u8(noise.next());
    const std::span<const u8> source = std::span<const u8>(region).subspan(layout.start);
    const GfxPtr gfx =
        gfx_element_create(source, gfx_resolve_layout(*entry.layout, layout.region_bytes));
    ASSERT_TRUE(gfx);
    ASSERT_EQ(gfx->element_count, layout.count);
    const int size = int(layout.x.size());
    for (const u32 code : {0u, 1u, layout.count / 2 + 3, layout.count - 1}) {
        for (int y = 0; y < int(layout.y.size()); ++y) {
            for (int x = 0; x < size; ++x) {
                ASSERT_EQ(decoded_pen(*gfx, code, x, y), expected_pen(layout, source, code, x, y))
                    << "element " << code << " at " << x << ", " << y;
            }
        }
    }
}

struct Board {
    const char* game;
    std::vector<Layout> layouts;
};

constexpr int gfx1 = REGION_TYPE_GFX1, gfx2 = REGION_TYPE_GFX2, gfx3 = REGION_TYPE_GFX3,
              gfx4 = REGION_TYPE_GFX4;

// Region quarters and halves in bits.
constexpr u32 quarter(u32 bytes) { return bytes * 2; }
constexpr u32 half(u32 bytes) { return bytes * 4; }

std::vector<Board> boards() {
    const auto dec0_char = [](int first_color) {
        return byte_rows(0, gfx1, 0x20000, 0x1000,
                         {0, 2 * quarter(0x20000), quarter(0x20000), 3 * quarter(0x20000)}, 8,
                         first_color);
    };
    const auto dec0_tile = [](int set, int region, int first_color) {
        const u32 q = quarter(0x80000);
        return byte_rows(set, region, 0x80000, 0x1000, {q, 3 * q, 0, 2 * q}, 16, first_color);
    };
    // Planes at half + 8, half, 8 and 0; half the region's elements.
    const auto halves = [](int set, int region, u32 bytes, int size, int first_color,
                           int colors = 16) {
        const u32 h = half(bytes);
        return two_byte_rows(set, region, bytes, bytes * 8 / (size == 8 ? 128 : 512) / 2,
                             {h + 8, h, 8, 0}, size, first_color, colors);
    };
    const auto eight_planes = [](int set, int region, u32 bytes, int first_color, int colors) {
        const u32 q = quarter(bytes);
        return two_byte_rows(set, region, bytes, bytes * 8 / 512 / 4,
                             {3 * q + 8, 3 * q, 2 * q + 8, 2 * q, q + 8, q, 8, 0}, 16, first_color,
                             colors);
    };
    const auto byte_pixels = [](int set, u32 first_plane) {
        return Layout{set,
                      gfx4,
                      0x800000,
                      0,
                      0x800000 * 8 / 2048,
                      run(first_plane, 4),
                      {24, 16, 8, 0, 56, 48, 40, 32, 88, 80, 72, 64, 120, 112, 104, 96},
                      run(0, 16, 128),
                      2048,
                      0,
                      32};
    };
    const auto lemmings_sprite = [](int set, int region, int first_color) {
        return Layout{set,
                      region,
                      0x40000,
                      0,
                      0x800,
                      {0x180000, 0x100000, 0x80000, 0},
                      run(7, 8, u32(-1)) + run(135, 8, u32(-1)),
                      run(120, 16, u32(-8)),
                      256,
                      first_color,
                      16};
    };

    return {
        {"robocop",
         {dec0_char(0), dec0_tile(1, gfx2, 512), dec0_tile(2, gfx3, 768), dec0_tile(3, gfx4, 256)}},
        {"midres",
         {dec0_char(256), dec0_tile(1, gfx2, 512), dec0_tile(2, gfx3, 768), dec0_tile(3, gfx4, 0)}},
        {"stadhero",
         {byte_rows(0, gfx1, 0x18000, 4096, {0, 0x40000, 0x80000}, 8, 0),
          byte_rows(1, gfx2, 0x30000, 2048, {0x100000, 0x80000, 0}, 16, 512),
          byte_rows(2, gfx3, 0x80000, 4096, {0x300000, 0x200000, 0x100000, 0}, 16, 256)}},
        {"madmotor",
         {byte_rows(0, gfx1, 0x20000, 4096, {0xc0000, 0x40000, 0x80000, 0}, 8, 0),
          byte_rows(1, gfx2, 0x40000, 2048, {0x180000, 0x80000, 0x100000, 0}, 16, 512),
          byte_rows(2, gfx3, 0x80000, 4096, {0x300000, 0x100000, 0x200000, 0}, 16, 768),
          byte_rows(3, gfx4, 0x100000, 8192, {0x600000, 0x400000, 0x200000, 0}, 16, 256)}},
        {"vaportra",
         {two_byte_rows(0, gfx1, 0x80000, 4096, {8, 0, 0x200008, 0x200000}, 8, 0),
          two_byte_rows(1, gfx2, 0x100000, 4096, {0x400008, 0x400000, 8, 0}, 16, 768),
          two_byte_rows(2, gfx1, 0x80000, 4096, {8, 0, 0x200008, 0x200000}, 16, 512),
          two_byte_rows(3, gfx2, 0x100000, 4096, {0x400008, 0x400000, 8, 0}, 16, 1024, 16, 0x40000),
          two_byte_rows(4, gfx3, 0x100000, 8192, {8, 0, 0x400008, 0x400000}, 16, 256)}},
        {"cbuster",
         {two_byte_rows(0, gfx1, 0x20000, 4096, {0x80008, 8, 0x80000, 0}, 8, 0),
          four_byte_rows(1, gfx2, 0x80000, 4096, {24, 16, 8, 0}, 1024, 16),
          four_byte_rows(2, gfx2, 0x80000, 4096, {24, 16, 8, 0}, 768, 16),
          four_byte_rows(3, gfx3, 0x80000, 4096, {24, 16, 8, 0}, 512, 16),
          two_byte_rows(4, gfx4, 0x180000, 10240, {0x500008, 0x500000, 8, 0}, 16, 256, 80)}},
        {"darkseal",
         {byte_rows(0, gfx1, 0x20000, 4096, {0, 0x80000, 0x40000, 0xc0000}, 8, 0),
          two_byte_rows(1, gfx2, 0x80000, 4096, {8, 0, 0x200008, 0x200000}, 16, 768),
          two_byte_rows(2, gfx3, 0x80000, 4096, {8, 0, 0x200008, 0x200000}, 16, 1024),
          two_byte_rows(3, gfx4, 0x100000, 8192, {8, 0, 0x400008, 0x400000}, 16, 256, 32)}},
        {"supbtime",
         {two_byte_rows(0, gfx1, 0x80000, 4096, {0x200008, 0x200000, 8, 0}, 8, 256),
          two_byte_rows(1, gfx1, 0x80000, 4096, {0x200008, 0x200000, 8, 0}, 16, 512),
          two_byte_rows(2, gfx2, 0x100000, 8192, {8, 0, 0x400008, 0x400000}, 16, 0)}},
        {"tumblep",
         {halves(0, gfx1, 0x80000, 8, 256), halves(1, gfx1, 0x80000, 16, 512),
          halves(2, gfx1, 0x80000, 16, 256), halves(3, gfx2, 0x100000, 16, 0)}},
        {"cninja",
         {byte_rows(0, gfx1, 0x20000, 4096, {0x40000, 0xc0000, 0, 0x80000}, 8, 0),
          halves(1, gfx2, 0x100000, 16, 512, 64), halves(2, gfx3, 0x80000, 16, 256),
          four_byte_rows(3, gfx4, 0x200000, 0x200000 / 128, {16, 0, 24, 8}, 768, 32)}},
        {"robocop2",
         {byte_rows(0, gfx1, 0x20000, 4096, {0x40000, 0xc0000, 0, 0x80000}, 8, 0),
          halves(1, gfx2, 0x180000, 16, 512, 64), halves(2, gfx3, 0x100000, 16, 256),
          four_byte_rows(3, gfx4, 0x300000, 0x300000 / 128, {16, 0, 24, 8}, 768, 32),
          two_byte_rows(4, gfx2, 0x180000, 4096,
                        {0x800008, 0x800000, 0x200008, 0x200000, 0x600008, 0x600000, 8, 0}, 16, 512,
                        1)}},
        {"lemmings", {lemmings_sprite(0, gfx1, 512), lemmings_sprite(1, gfx2, 768)}},
        {"funkyjet",
         {halves(0, gfx1, 0x80000, 8, 256), halves(1, gfx1, 0x80000, 16, 512),
          halves(2, gfx2, 0x100000, 16, 0)}},
        {"captaven",
         {halves(0, gfx1, 0x80000, 8, 512, 32), halves(1, gfx1, 0x80000, 16, 512, 32),
          eight_planes(2, gfx2, 0x500000, 1024, 4),
          four_byte_rows(3, gfx3, 0x400000, 0x400000 / 128, {16, 0, 24, 8}, 0, 32)}},
        {"fghthist",
         {halves(0, gfx1, 0x100000, 8, 0), halves(1, gfx1, 0x100000, 16, 256),
          halves(2, gfx2, 0x100000, 16, 512, 32),
          four_byte_rows(3, gfx3, 0x800000, 0x800000 / 128, {16, 0, 24, 8}, 1024, 128)}},
        {"dragngun",
         {halves(0, gfx1, 0x20000, 8, 512), halves(1, gfx2, 0x100000, 16, 768),
          eight_planes(2, gfx3, 0x400000, 1024, 4), byte_pixels(3, 0), byte_pixels(4, 4)}},
    };
}

TEST(DecoLayouts, EverySetDecodesAsItsBoardGivesIt) {
    for (const Board& board : boards()) {
        SCOPED_TRACE(board.game);
        const BoardRig rig(board.game);
        for (const Layout& layout : board.layouts) expect_layout(layout);
    }
}

}  // namespace
}  // namespace vesk

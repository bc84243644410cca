// Capcom's graphics layouts, pixel by pixel: ROMs of noise, so that every plane and every pixel of
// a row has bits of its own, decoded by each board and compared with the bits that its layout's
// offsets name (plane 0 the pen's most significant bit; bit offset b is bit 7 - b % 8 of byte
// b / 8).
#include <gtest/gtest.h>

#include <vector>

#include "core/machine.h"
#include "core/rom_loader.h"
#include "support/board_rig.h"
#include "video/gfx.h"

namespace vesk {
namespace {

// The product wraps at 32 bits, and its low byte alone would repeat every 256 offsets; folding in
// bits 13 and up and 21 and up makes one page differ from the next. The value depends on nothing
// but the offset, so expected_pen can recompute any byte without keeping a copy of the ROM.
u8 noise_at(size_t offset) {
    const u32 v = u32(offset) * 2654435761u;
    return u8(v >> 13 ^ v >> 21 ^ v);
}

// Graphics regions are overwritten after patterned_rom has run; other regions keep what it put
// there. The index restarts at 0 on each call and expected_pen also counts from 0, so the two
// agree only if the span starts where the decoded data does.
void noisy_graphics(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    if (region < REGION_TYPE_GFX1 || region > REGION_TYPE_GFX8) return;
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = noise_at(i);
}

std::vector<u32> run(u32 first, u32 count) {
    std::vector<u32> offsets;
    for (u32 i = 0; i < count; ++i) offsets.push_back(first + i);
    return offsets;
}

// Taking the left operand by value lets sums be chained without changing the named vectors in
// them.
std::vector<u32> operator+(std::vector<u32> a, const std::vector<u32>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<u32> steps_of(u32 step, u32 count) {
    std::vector<u32> offsets;
    for (u32 i = 0; i < count; ++i) offsets.push_back(i * step);
    return offsets;
}

// The lengths of x and y are the element's width and height, and set is an index into
// Machine->gfx.
struct Layout {
    const char* game;
    const char* what;
    int set;
    std::vector<u32> planes;  // bit offsets, most significant first
    std::vector<u32> x;
    std::vector<u32> y;
    u32 increment;  // bits an element
};

// With planes {4, 0}, char_x, rows 16 apart and increment 128, code 1 at x 5, y 2 reads bit 128 +
// 4 + 32 + 9 = 173 first, which is byte 21 shifted right by 2, then bit 169, the same byte shifted
// by 6. Each step shifts the pen left, so the first plane listed ends up on top.
u32 expected_pen(const Layout& layout, u32 code, int x, int y) {
    u32 pen = 0;
    for (const u32 plane : layout.planes) {
        // Widening code first keeps the product from wrapping at 32 bits.
        const u64 at =
            u64{code} * layout.increment + plane + layout.y[size_t(y)] + layout.x[size_t(x)];
        pen = pen << 1 | ((noise_at(size_t(at / 8)) >> (7 - at % 8)) & 1);
    }
    return pen;
}

TEST(CapcomLayouts, EveryPixelOfEveryPlaneComesFromWhereItsLayoutSays) {
    // Halves and thirds of the regions, in bits.
    constexpr u32 higemaru_half = 0x4000 * 8 / 2;
    constexpr u32 blktiger_half = 0x40000 * 8 / 2;
    constexpr u32 sidearms_half = 0x40000 * 8 / 2;
    constexpr u32 gng_third = 0x18000 * 8 / 3;
    constexpr u32 sonson_third = 0xc000 * 8 / 3;
    // From here on the factor is already the size of one half in bytes, so nothing is divided.
    constexpr u32 pang_tiles_half = 0x80000 * 8;
    constexpr u32 sprites_half = 0x20000 * 8;
    constexpr u32 cbasebal_half = 0x40000 * 8;
    // A byte holds four pixels of two planes: plane offset 0 takes its high nibble and 4 its low
    // one, so pixel 4 moves on to bit 8.
    const std::vector<u32> char_x = run(0, 4) + run(8, 4);
    // The right eight columns follow all 16 rows of the left ones, 16 * 16 = 256 bits on.
    const std::vector<u32> tile16_x = run(0, 4) + run(8, 4) + run(256, 4) + run(264, 4);
    // Four strips eight pixels wide, each 32 rows of 16 bits, hence 512 apart.
    const std::vector<u32> tile32_x = char_x + (run(512, 4) + run(520, 4)) +
                                      (run(1024, 4) + run(1032, 4)) + (run(1536, 4) + run(1544, 4));
    // Where planes are split over halves or thirds, the increment counts the bits in one part
    // only: a 16 by 16 sprite of four planes has 1024 bits, 512 in each half.
    const Layout layouts[] = {
        {"higemaru", "characters", 0, {4, 0}, char_x, steps_of(16, 8), 128},
        {"blktiger", "characters", 0, {4, 0}, char_x, steps_of(16, 8), 128},
        {"gng", "characters", 0, {4, 0}, char_x, steps_of(16, 8), 128},
        {"higemaru",
         "sprites",
         1,
         {higemaru_half + 4, higemaru_half, 4, 0},
         tile16_x,
         steps_of(16, 16),
         512},
        {"blktiger",
         "background",
         1,
         {blktiger_half + 4, blktiger_half, 4, 0},
         tile16_x,
         steps_of(16, 16),
         512},
        {"sonson",
         "sprites, their thirds reversed",
         1,
         {2 * sonson_third, sonson_third, 0},
         run(0, 8) + run(128, 8),
         steps_of(8, 16),
         256},
        {"gng",
         "background, its thirds reversed",
         1,
         {2 * gng_third, gng_third, 0},
         run(0, 8) + run(128, 8),
         steps_of(8, 16),
         256},
        {"sidearms",
         "background",
         1,
         {sidearms_half + 4, sidearms_half, 4, 0},
         tile32_x,
         steps_of(16, 32),
         2048},
        {"pang",
         "tiles",
         0,
         {pang_tiles_half + 4, pang_tiles_half, 4, 0},
         char_x,
         steps_of(16, 8),
         128},
        {"pang",
         "sprites",
         1,
         {sprites_half + 4, sprites_half, 4, 0},
         tile16_x,
         steps_of(16, 16),
         512},
        {"mgakuen", "tiles", 0, {12, 8, 4, 0}, run(0, 4) + run(16, 4), steps_of(32, 8), 256},
        {"cbasebal", "text", 0, {0, 4}, {11, 10, 9, 8, 3, 2, 1, 0}, steps_of(16, 8), 128},
        {"cbasebal",
         "scroll tiles",
         1,
         {cbasebal_half + 4, cbasebal_half, 4, 0},
         tile16_x,
         steps_of(16, 16),
         512},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(std::string(layout.game) + " " + layout.what);
        // The board must stay in scope for the whole iteration, since gfx is a reference reached
        // through Machine.
        BoardRig board(layout.game, noisy_graphics);
        const GraphicsElement& gfx = *Machine->gfx[layout.set];
        // The comparison below indexes one byte per pen in row order, which holds only for
        // elements neither swapped nor packed.
        ASSERT_FALSE(gfx.swapped() || gfx.packed());
        // Sizes are asserted before the loops because expected_pen indexes x and y unchecked.
        ASSERT_EQ(gfx.width, int(layout.x.size()));
        ASSERT_EQ(gfx.height, int(layout.y.size()));
        // Code 0 tests the offsets alone, 1 and 77 bring in the increment, and the last element
        // reaches the end of the set.
        for (const u32 code : {0u, 1u, 77u, gfx.element_count - 1}) {
            const std::span<const u8> pixels = gfx.pixels_of(code);
            // Counting mismatches gives one failure per element instead of one per pixel.
            int wrong = 0;
            for (int y = 0; y < gfx.height; ++y) {
                for (int x = 0; x < gfx.width; ++x) {
                    wrong +=
                        pixels[size_t(y * gfx.row_stride + x)] != expected_pen(layout, code, x, y);
                }
            }
            EXPECT_EQ(wrong, 0) << "element " << code;
        }
    }
}

}  // namespace
}  // namespace vesk

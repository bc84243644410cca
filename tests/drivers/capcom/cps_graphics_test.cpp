// The CPS graphics conversion, pixel by pixel: a region of noise converted in place as the game's
// init converts its ROMs, then read through the three element sets, against the bits each pixel
// takes by the conversion's rule (pixel j of a 4-byte group is bit 7 - j of the bytes, with the
// values 1, 2, 4 and 8) and, on CPS-2, after each 2 MB bank is put in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/machine.h"
#include "core/regions.h"
#include "drivers/capcom/cps_video.h"
#include "support/board_rig.h"
#include "video/gfx.h"

namespace vesk {
namespace {

u8 noise_at(size_t offset) {
    const u32 v = u32(offset) * 2654435761u;
    return u8(v >> 13 ^ v >> 21 ^ v);
}

// The bank's units of 8 bytes: the first half put in order, then the second, then unit h/2 + i
// exchanged with unit h + i for i below h/2.
void unshuffle(std::vector<u64>& units, size_t first, size_t count) {
    if (count == 2) return;
    const size_t h = count / 2;
    unshuffle(units, first, h);
    unshuffle(units, first + h, h);
    for (size_t i = 0; i < h / 2; ++i) std::swap(units[first + h / 2 + i], units[first + h + i]);
}

// The pen of pixel j of the 4-byte group at `group` of the bytes as they stand before conversion.
u32 pen_of(const std::vector<u8>& before, size_t group, int j) {
    u32 pen = 0;
    for (int plane = 0; plane < 4; ++plane)
        pen |= u32((before[group + size_t(plane)] >> (7 - j)) & 1) << plane;
    return pen;
}

u32 pixel_of(const GraphicsElement& gfx, u32 code, int x, int y) {
    const std::span<const u8> pixels = gfx.pixels_of(code);
    const u8 byte = pixels[size_t(y * gfx.row_stride + x / 2)];
    return x % 2 == 0 ? byte & 0x0fu : byte >> 4;
}

TEST(CpsGraphics, EveryPixelComesFromItsBitOfEachPlane) {
    for (const int generation : {1, 2}) {
        SCOPED_TRACE(generation);
        BoardRig board(generation == 1 ? "ffight" : "ssf2");
        const std::span<u8> region = region_bytes(REGION_TYPE_GFX1);
        std::vector<u8> before(region.size());
        for (size_t i = 0; i < before.size(); ++i) before[i] = noise_at(i);
        std::ranges::copy(before, region.begin());
        if (generation == 1) {
            cps_gfx_convert();
        } else {
            cps2_gfx_convert();
            constexpr size_t bank = 0x200000;
            for (size_t start = 0; start + bank <= before.size(); start += bank) {
                std::vector<u64> units(bank / 8);
                for (size_t u = 0; u < units.size(); ++u) {
                    u64 unit = 0;
                    for (size_t b = 0; b < 8; ++b)
                        unit |= u64{before[start + 8 * u + b]} << (8 * b);
                    units[u] = unit;
                }
                unshuffle(units, 0, units.size());
                for (size_t u = 0; u < units.size(); ++u) {
                    for (size_t b = 0; b < 8; ++b)
                        before[start + 8 * u + b] = u8(units[u] >> (8 * b));
                }
            }
        }
        // Set 0: 8x8 from byte 4 of each 8-byte row, 64 bytes a tile; set 1: 16x16, rows of 8
        // bytes, 128 a tile; set 2: 32x32, rows of 16 bytes, 512 a tile.
        struct Set {
            int number;
            int size;
            size_t origin;
            size_t row;
            size_t tile;
        };
        for (const Set set : {Set{0, 8, 4, 8, 64}, Set{1, 16, 0, 8, 128}, Set{2, 32, 0, 16, 512}}) {
            const GraphicsElement& gfx = *Machine->gfx[set.number];
            ASSERT_TRUE(gfx.packed() && !gfx.swapped());
            for (const u32 code : {0u, 1u, 0x1234u % gfx.element_count, gfx.element_count - 1}) {
                int wrong = 0;
                for (int y = 0; y < set.size; ++y) {
                    for (int x = 0; x < set.size; ++x) {
                        const size_t group =
                            code * set.tile + set.origin + size_t(y) * set.row + size_t(x / 8) * 4;
                        wrong += pixel_of(gfx, code, x, y) != pen_of(before, group, x % 8);
                    }
                }
                EXPECT_EQ(wrong, 0) << "set " << set.number << ", tile " << code;
            }
        }
    }
}

}  // namespace
}  // namespace vesk

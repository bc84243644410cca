// Mag Max's road over ROMs of noise, line by line against its description's own steps in 16-bit
// arithmetic: the strips the two PROMs choose, the perspective half above ground and the flat half
// below, the map and pixel ROMs, and the scroll registers' unused bits.
#include <gtest/gtest.h>

#include <span>

#include "core/regions.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u16 scroll_x = 0xc123;  // bits 14-15 unused
constexpr u16 scroll_y = 0x1250;  // only the low byte counts: line 176 is the first underground

// The pen of pixel x of line v, as the description's steps give it.
u32 road_pen(std::span<const u8> r, std::span<const u8> banks, int x, int v) {
    const auto strip = [&](u32 i) {
        const u32 b = banks[i] * 16u + banks[256 + i];
        return (b & 0x1f) << 8 | (b & 0x10) << 10 | (b & 0xe0) >> 1;
    };
    const u32 b = (scroll_y & 0xffu) + u32(v);
    const u32 h = b & 0x100;
    const u32 scroll = scroll_x & 0x3fffu;
    u32 f;
    if (h) {
        f = u32(x) + scroll;
    } else {
        const u32 l = (b & 0x1fe) << 6;
        f = x < 128 ? r[l + u32(x)] + 0xff01u + u32(x) + scroll
                    : u32(x) + scroll + (r[l + 255 - u32(x)] ^ 0xffu);
    }
    f &= 0xffff;
    const u32 g = strip((f >> 6) & 0xff);
    const u32 e = (h << 5 | (b & 0xf8)) | (g & 0x1f00) | (f & 0x38) >> 3;
    const u32 d = (h << 5 | (b & 7) << 2) | r[0x4000 + e] << 5 | (f & 6) >> 1 | (g & 0x4000);
    const u32 p = (f & 1) ? r[0x8000 + d] >> 4 : r[0x8000 + d] & 0x0f;
    // Underground the last two rows of colours lie past the 256; they come round to the first.
    return ((h ? 160 : 32) + ((p & 0x0f) | (g & 0x70))) & 0xff;
}

TEST(NichibutsuRoadProbe, EveryPixelOfTheRoadAsItsStepsGiveIt) {
    BoardRig board("magmax", numbered_regions({REGION_TYPE_USER1, REGION_TYPE_USER2},
                                              [](u32 at) { return u8((at * 2654435761u) >> 24); }));
    board.write<u16>(0x30012, scroll_x);
    board.write<u16>(0x30014, scroll_y);
    board.draw();
    const std::span<const u8> r = region_bytes(REGION_TYPE_USER1);
    const std::span<const u8> banks = region_bytes(REGION_TYPE_USER2);
    int wrong = 0;
    for (int v = 16; v <= 239; ++v) {
        for (int x = 0; x < 256; ++x) {
            if (board.color_at(x, v) == road_pen(r, banks, x, v)) continue;
            if (++wrong <= 4) {
                ADD_FAILURE() << "at (" << x << ", " << v << "): " << board.color_at(x, v)
                              << ", the steps give " << road_pen(r, banks, x, v);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace vesk

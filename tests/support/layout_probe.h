// Checks a graphics set of the running machine pixel by pixel: a region of noise decoded through
// the set's own decode entry, against each pen worked out from bit offsets that a test gives (bit
// b is bit 7 - b % 8 of byte b / 8; the first plane gives the pen's top bit). Noise gives every
// plane and every pixel of a row a bit of its own, so planes or pixels that trade places show; the
// set's region, start, count and colours are checked too.
//
//     BoardRig rig("kchamp");
//     expect_layout(byte_rows(0, REGION_TYPE_GFX1, 0x8000, 2048, {0x20000, 0}, 8, 128, 32));
#pragma once

#include <vector>

#include "base/types.h"

namespace vesk {

// `count` offsets from `first`, `step` apart.
std::vector<u32> run(u32 first, int count, u32 step = 1);

std::vector<u32> operator+(std::vector<u32> a, const std::vector<u32>& b);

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
                 int first_color, int colors = 16);

void expect_layout(const Layout& layout);

}  // namespace vesk

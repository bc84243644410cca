// How tiles and sprites are packed in a ROM region, and which regions a machine decodes.
#pragma once

#include <array>

#include "base/types.h"

namespace vesk {

inline constexpr int MAX_GFX_SETS = 32;
inline constexpr int MAX_GFX_PLANES = 8;
inline constexpr int MAX_GFX_SIZE = 64;

// As the first plane offset: the region holds ready pixels, one or two to a byte, and is used in
// place. `x_offset[0]` is then the first pixel's bit offset and `y_offset[0]` the bits in a row.
inline constexpr u32 GFX_RAW_LAYOUT = 0x12345678;

// As an element count or a bit offset: that share of the region. An offset may be added to it.
constexpr u32 REGION_FRACTION(u32 numerator, u32 denominator) {
    return 0x80000000 | numerator << 27 | denominator << 23;
}

// All offsets are in bits, counted from the most significant bit of a byte.
struct GraphicsLayout {
    u16 width;
    u16 height;
    u32 total;
    u16 planes;
    std::array<u32, MAX_GFX_PLANES> plane_offset;  // the pen's most significant bit first
    std::array<u32, MAX_GFX_SIZE> x_offset;
    std::array<u32, MAX_GFX_SIZE> y_offset;
    u16 element_increment;
};

struct GraphicsDecodeEntry {
    int region;
    u32 start;  // in bytes
    const GraphicsLayout* layout;
    int first_color_code;  // where the set's pens begin in the colour table
    int color_code_count;
};

}  // namespace vesk

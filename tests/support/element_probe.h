// Finds where a board draws one of its tiles or sprites, whatever its ROMs' layout.
//
//     BoardRig board("seicross", graphics_of(0x00));
//     ... write the sprite's RAM ...
//     EXPECT_EQ(corner_of({.set = 1, .code = 0x85, .color = 3}), pixel(40, 100));
#pragma once

#include <vector>

#include "base/rectangle.h"
#include "support/board_rig.h"

namespace vesk {

// As `patterned_rom`, but the graphics are nothing but this byte: that of the clear pen.
RomFiller graphics_of(u8 byte);

// Bytes put at an offset of a graphics region.
struct GraphicsBytes {
    int region;
    u32 offset;
    std::vector<u8> bytes;
};

// As `patterned_rom`, but the graphics are zero save for these bytes: for a layout's pixels one by
// one.
RomFiller graphics_with(std::vector<GraphicsBytes> fills);

// As `graphics_with`, for boards whose ROMs of these regions hold every byte complemented: the
// bytes given are those the decoder reads, and the rest of the region reads as zero.
RomFiller inverted_graphics_with(std::vector<int> inverted, std::vector<GraphicsBytes> fills);

// The same for regions loaded from groups of ROMs that each hold one byte in `lanes` of a stretch
// (pairs of even and odd bytes, or fours): the offsets are the region's.
RomFiller interleaved_graphics_with(u32 lanes, std::vector<GraphicsBytes> fills);
inline RomFiller paired_graphics_with(std::vector<GraphicsBytes> fills) {
    return interleaved_graphics_with(2, std::move(fills));
}

struct ElementUse {
    int set = 0;
    u32 code = 0;
    u32 color = 0;
    // The pens `own_pixel_of` clears the element to and marks its one pixel with: a board whose
    // sprites leave another pen clear, or draw only some of their pens, names its own.
    u8 clear_pen = 0;
    u8 marked_pen = 1;
};

// Where the element's own top left pixel shows in that colour code, which gives away both its place
// and its flips. `nowhere` if it is hidden, or has another colour.
Rectangle corner_of(const ElementUse& use);

// Where the element's own pixel (x, y) shows in that colour, the element made clear but for it:
// each of its columns, say, of a sprite drawn across an edge. The element is filled with the use's
// clear pen and the pixel given its marked pen.
Rectangle own_pixel_of(const ElementUse& use, int x, int y);

inline constexpr Rectangle nowhere{0, -1, 0, -1};
constexpr Rectangle pixel(int x, int y) { return {x, x, y, y}; }

// Makes an element opaque, so that it hides what lies behind it.
void fill_element(int set, u32 code, u8 pen);

// The pen that a set decoded at the element's own (x, y), however the screen is turned.
u32 decoded_pen(int set, u32 code, int x, int y);

}  // namespace vesk

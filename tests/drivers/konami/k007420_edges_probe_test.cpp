// The K007420's sprites partly off each edge of Rock 'n Rage's 256 x 224 picture (x 0-255, y
// 16-239): its x is byte 3 less 256 when byte 4's bit 7 is set, its y 256 less byte 0, and on the
// K007342's turned screen 256 - 8 less each, both flips inverted. An 8 x 8 sprite four pixels off
// an edge shows its four columns (rows) on the screen at that edge, each own pixel in its place by
// the sprite's flips, and nothing of the four that are off.
#include <gtest/gtest.h>

#include <string>

#include "support/element_probe.h"

namespace vesk {
namespace {

struct Row {
    const char* what;
    u8 y_byte, x_byte, attributes;  // byte 4 without the size: bit 7 x bit 8, bits 2-3 flips
    bool turned;
    int own_x, own_y;  // a pixel of the sprite's own
    Rectangle shown;   // where it shows
};

const Row rows[] = {
    // x -4: columns 4-7 at x 0-3.
    {"left edge", 156, 252, 0x80, false, 4, 0, pixel(0, 100)},
    {"left edge", 156, 252, 0x80, false, 3, 0, nowhere},
    {"left edge, flipped in x", 156, 252, 0x84, false, 3, 0, pixel(0, 100)},
    {"left edge, flipped in x", 156, 252, 0x84, false, 4, 0, nowhere},
    // x 252: columns 0-3 at x 252-255.
    {"right edge", 156, 252, 0x00, false, 3, 0, pixel(255, 100)},
    {"right edge", 156, 252, 0x00, false, 4, 0, nowhere},
    {"right edge, flipped in x", 156, 252, 0x04, false, 4, 0, pixel(255, 100)},
    // y 12: rows 4-7 at y 16-19.
    {"top edge", 244, 100, 0x00, false, 0, 4, pixel(100, 16)},
    {"top edge", 244, 100, 0x00, false, 0, 3, nowhere},
    {"top edge, flipped in y", 244, 100, 0x08, false, 0, 3, pixel(100, 16)},
    // y 236: rows 0-3 at y 236-239.
    {"bottom edge", 20, 100, 0x00, false, 0, 3, pixel(100, 239)},
    {"bottom edge", 20, 100, 0x00, false, 0, 4, nowhere},
    {"bottom edge, flipped in y", 20, 100, 0x08, false, 0, 4, pixel(100, 239)},
    // Turned: x -4 becomes 256 - (-4) - 8 = 252, facing the other way: columns 4-7 at x 255-252;
    // y 100 becomes 148, its own row 0 at 155.
    {"left edge, turned", 156, 252, 0x80, true, 4, 0, pixel(255, 155)},
    {"left edge, turned", 156, 252, 0x80, true, 3, 0, nowhere},
    {"right edge, turned", 156, 252, 0x00, true, 3, 0, pixel(0, 155)},
    // y 12 becomes 236: rows 4-7 at y 239-236.
    {"top edge, turned", 244, 100, 0x00, true, 0, 4, pixel(155, 239)},
    {"bottom edge, turned", 20, 100, 0x00, true, 0, 3, pixel(155, 16)},
    {"bottom edge, turned", 20, 100, 0x00, true, 0, 4, nowhere},
};

TEST(K007420Edges, ASpritePartlyOffAnEdgeShowsItsPartAtThatEdge) {
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.what) + (row.turned ? "" : ", upright") + ", own pixel (" +
                     std::to_string(row.own_x) + ", " + std::to_string(row.own_y) + ")");
        BoardRig board("rockrage", graphics_of(0x00));
        // Colour bits 7 and 6 add the video register times 512 and 256, bits 4-5 the tile's low
        // bits: code 0x10 in colour 0xd0 is tile 0xc41 in colour 0.
        board.write(0x2f00, 0x01);
        const u8 bytes[] = {row.y_byte, 0x10, 0xd0, row.x_byte, u8(0x30 | row.attributes), 0x80};
        for (u32 i = 0; i < std::size(bytes); ++i) board.write(0x2000 + i, bytes[i]);
        if (row.turned) board.write(0x2600, 0x10);
        EXPECT_EQ(own_pixel_of({.set = 1, .code = 0xc41, .color = 0}, row.own_x, row.own_y),
                  row.shown);
    }
}

}  // namespace
}  // namespace vesk

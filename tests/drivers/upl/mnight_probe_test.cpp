// The Mutant Night board against the values its description gives: a small and a double-size
// sprite at their place, with code bit 10 from attribute bit 3, and the explosion codes that a
// drawing clears from sprite RAM.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 sprites = 0xda00 + 11;

// Bytes 11-15 of an entry: Y, X, attributes, code, colour. Attribute 0x02 enables a sprite, 0x04
// makes it double size (element 2, code >> 2), 0x08 adds 0x400 to the code.
TEST(MnightProbe, SpritesLandWhereTheirBytesSay) {
    struct Case {
        u8 attribute, code;
        int set;
        u32 element_code;
    };
    for (const Case& c : {Case{0x02, 0x39, 1, 0x39}, {0x0a, 0x39, 1, 0x439}, {0x06, 0x24, 2, 9}}) {
        BoardRig board("mnight", graphics_of(0xff));
        board.write_bytes(sprites, {60, 100, c.attribute, c.code, 2});
        EXPECT_EQ(corner_of({.set = c.set, .code = c.element_code, .color = 2}), pixel(100, 60))
            << int(c.attribute);
    }
}

// Attributes exactly 0x02 or 0x12 with a code of 0x20-0x25 or 0xd0-0xd5 are cleared once drawn.
TEST(MnightProbe, AnExplosionShowsForOneDrawing) {
    struct Case {
        u8 attribute, code;
        bool cleared;
    };
    for (const Case& c : {Case{0x02, 0x20, true},
                          {0x12, 0xd5, true},
                          {0x02, 0x26, false},
                          {0x22, 0x21, false},
                          {0x0a, 0x21, false}}) {
        BoardRig board("mnight", graphics_of(0xff));
        board.write_bytes(sprites, {60, 100, c.attribute, c.code, 2});
        board.draw();
        EXPECT_EQ(board.read(sprites + 2), c.cleared ? 0 : c.attribute)
            << int(c.attribute) << " " << int(c.code);
    }
}

}  // namespace
}  // namespace vesk

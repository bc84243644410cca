// Time Limit: the background's nine bits of x scroll, the sprites' scattered code bits.
#include <gtest/gtest.h>

#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 background = 0x9000, sprites = 0x9800, scroll_x = 0xc800;

TEST(Timelimt, TheBackgroundScrollsByNineBits) {
    BoardRig board("timelimt", graphics_of(0x00));
    board.write(background + 4 * 64 + 40, 0x21);  // at 320, 32 in the layer
    board.write(scroll_x, 0x34);
    board.write(scroll_x + 1, 0x01);
    EXPECT_EQ(corner_of({.set = 1, .code = 0x21}), pixel(320 - 0x134, 32));
    board.write(scroll_x, 0x30);  // keeps bit 8
    EXPECT_EQ(corner_of({.set = 1, .code = 0x21}), pixel(320 - 0x130, 32));
}

TEST(Timelimt, ASpritesTopCodeBitsComeSwappedFromItsThirdByte) {
    struct Case {
        u8 attributes;
        u32 code;
    };
    for (const Case& c : {Case{0x83, 0x45}, Case{0x43, 0x85}, Case{0xc3, 0xc5}}) {
        BoardRig board("timelimt", graphics_of(0x00));
        board.write_bytes(sprites + 8, {100, 0x05, c.attributes, 60});
        EXPECT_EQ(corner_of({.set = 2, .code = c.code, .color = 3}), pixel(60, 140))
            << int(c.attributes);
    }
}

}  // namespace
}  // namespace vesk

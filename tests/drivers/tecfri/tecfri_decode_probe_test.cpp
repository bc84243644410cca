// Speed Ball's windows from their first address to their last, and the addresses just outside
// them: the background's kept tiles redrawn by either byte of a pair, the characters, the colours
// and the sprite list.
#include <gtest/gtest.h>

#include <set>

#include "support/colors_changed.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

// Background tile t at (16 (15 - t / 16), 16 (t mod 16)); tiles 0 and 255 lie on lines 0-15 and
// 240-255, outside the visible 16-239, so tiles 1 and 254 stand for the window's ends. With every
// tile pen 0, a colour byte (the pair's second) written after a picture is drawn shows in the
// next: colour 5 of the background's base 0x200.
TEST(SpeedbalDecodeProbe, EitherByteOfABackgroundPairRedrawsItsTile) {
    struct Case {
        u32 address;
        u8 data;
        int x, y;
        u32 shown;
    };
    const Case cases[] = {
        {0xe003, 0x05, 240, 16, 0x250},  // tile 1's colour
        {0xe1fd, 0x05, 0, 224, 0x250},   // tile 254's colour
        {0xe1fc, 0x01, 0, 224, 0x200},   // tile 254's code, still pen 0
        {0xe200, 0x05, 240, 16, 0x200},  // past the window
    };
    for (const Case& c : cases) {
        BoardRig board("speedbal", graphics_of(0));
        board.draw();
        board.write(c.address, c.data);
        board.draw();
        EXPECT_EQ(board.color_at(c.x, c.y), c.shown) << std::hex << c.address;
    }
}

// Characters 2 and 1021, at (248, 16) and (0, 232), the first and last the screen shows of the
// window's ends; colour 5 of the characters' base. A sprite list's first entry (0xff00) and its
// last (0xfffc): code byte 0x80 reversed is 1, bit 6 set adds nothing, at (243 - x, 239 - y).
TEST(SpeedbalDecodeProbe, TheCharactersAndSpritesAtTheirWindowsEnds) {
    struct Case {
        u32 address;
        std::vector<u8> bytes;
        ElementUse element;
        Rectangle shown;
    };
    const Case cases[] = {
        {0xe804, {0x12, 0x05}, {.set = 0, .code = 0x012, .color = 5}, pixel(248, 16)},
        {0xeffa, {0x12, 0x05}, {.set = 0, .code = 0x012, .color = 5}, pixel(0, 232)},
        {0xff00, {100, 0x80, 0x45, 100}, {.set = 2, .code = 1, .color = 5}, pixel(143, 139)},
        {0xfffc, {100, 0x80, 0x45, 100}, {.set = 2, .code = 1, .color = 5}, pixel(143, 139)},
    };
    for (const Case& c : cases) {
        BoardRig board("speedbal", graphics_of(0));
        for (u32 i = 0; i < c.bytes.size(); ++i) board.write(c.address + i, c.bytes[i]);
        EXPECT_EQ(corner_of(c.element), c.shown) << std::hex << c.address;
    }
}

// 0x300 colours of two bytes, the high one first, at 0xf000-0xf5ff; the characters before and the
// work RAM past hold none.
TEST(SpeedbalDecodeProbe, ThePaletteWindowsFirstAndLastColour) {
    const std::pair<u32, std::set<u32>> cases[] = {
        {0xefff, {}}, {0xf000, {0}}, {0xf5ff, {0x2ff}}, {0xf600, {}}};
    for (const auto& [address, changed] : cases) {
        BoardRig board("speedbal");
        EXPECT_EQ(colors_changed_by([&] { board.write(address, 0xff); }), changed)
            << std::hex << address;
    }
}

}  // namespace
}  // namespace vesk

// The Gottlieb board's memory windows from their first address to their last, and the first
// address past each: sprite RAM, the video RAM with its write mirror, the character RAM and the
// palette, at their own addresses and at the mirrors 0xe3800-0xe5803. Each case writes a value of
// its own and looks for it where the window keeps it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/board_rig.h"
#include "video/generic.h"
#include "video/palette.h"

namespace vesk {
namespace {

u32 packed(const Rgb& c) { return u32(c.red) << 16 | u32(c.green) << 8 | c.blue; }

// The resistor weights of a gun's four bits.
u32 weighted(u8 v) {
    return 0x10u * (v & 1) + 0x21u * (v >> 1 & 1) + 0x46u * (v >> 2 & 1) + 0x88u * (v >> 3 & 1);
}

// A colour's two bytes: red in the odd byte's low nibble, green and blue in the even byte's.
u32 color_of(u8 even, u8 odd) {
    return weighted(odd & 15) << 16 | weighted(even >> 4) << 8 | weighted(even & 15);
}

TEST(GottliebDecodeProbe, EachWindowFromItsFirstAddressToItsLast) {
    BoardRig board("qbert");
    struct Case {
        const char* what;
        std::vector<std::pair<u32, u8>> writes;
        std::function<u32()> seen;
        u32 expected;
    };
    const auto ram_at = [&](u32 address) {
        return [&board, address] { return u32(board.read(address)); };
    };
    const auto sprite_byte = [](u32 i) { return [i] { return u32(spriteram[i]); }; };
    const auto color = [](u32 n) { return [n] { return packed(palette_get_color(n)); }; };
    const Case cases[] = {
        {"sprite RAM, first byte", {{0x3000, 0x21}}, sprite_byte(0), 0x21},
        {"sprite RAM, last byte", {{0x30ff, 0x22}}, sprite_byte(0xff), 0x22},
        {"past sprite RAM", {{0x3100, 0x23}}, sprite_byte(0), 0x21},
        {"video RAM, first cell", {{0x3800, 0x31}}, ram_at(0x3800), 0x31},
        {"video RAM, last cell", {{0x3bff, 0x32}}, ram_at(0x3bff), 0x32},
        {"video RAM's write mirror, first cell", {{0x3c00, 0x33}}, ram_at(0x3800), 0x33},
        {"video RAM's write mirror, last cell", {{0x3fff, 0x34}}, ram_at(0x3bff), 0x34},
        {"high mirror of the video RAM, first cell", {{0xe3800, 0x35}}, ram_at(0x3800), 0x35},
        {"high mirror of the video RAM's mirror, last cell",
         {{0xe3fff, 0x36}},
         ram_at(0x3bff),
         0x36},
        {"character RAM, first byte", {{0x4000, 0x41}}, ram_at(0x4000), 0x41},
        {"character RAM, last byte", {{0x4fff, 0x42}}, ram_at(0x4fff), 0x42},
        {"high mirror of the character RAM, first byte", {{0xe4000, 0x43}}, ram_at(0x4000), 0x43},
        {"high mirror of the character RAM, last byte", {{0xe4fff, 0x44}}, ram_at(0x4fff), 0x44},
        {"palette, colour 0", {{0x5000, 0x5a}, {0x5001, 0x03}}, color(0), color_of(0x5a, 0x03)},
        {"palette, colour 15", {{0x501e, 0xa5}, {0x501f, 0x0c}}, color(15), color_of(0xa5, 0x0c)},
        {"past the palette", {{0x5020, 0x00}, {0x5021, 0x00}}, color(0), color_of(0x5a, 0x03)},
        {"high mirror of the palette, colour 0",
         {{0xe5000, 0x18}, {0xe5001, 0x06}},
         color(0),
         color_of(0x18, 0x06)},
        {"high mirror of the palette, colour 15",
         {{0xe501e, 0x81}, {0xe501f, 0x09}},
         color(15),
         color_of(0x81, 0x09)},
        {"past the high mirror of the palette",
         {{0xe5020, 0x00}, {0xe5021, 0x00}},
         color(0),
         color_of(0x18, 0x06)},
    };
    for (const Case& c : cases) {
        for (const auto& [address, value] : c.writes) board.write(address, value);
        EXPECT_EQ(c.seen(), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace vesk

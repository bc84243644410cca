// The early Toaplan Z80 boards' picture: each layer's character and a sprite where the Part's
// scrolls and the flip put them, on Performan, Tiger Heli and the English Slap Fight bootleg with
// its scroll registers elsewhere. Ports 2 and 3 flip and unflip the screen.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/machine.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

// The character at column 10, row 5 of a 64 x 32 layer of a 512 x 256 screen: upright at (80, 40)
// less the scroll; flipped the layer is mirrored in both axes and its origin moves to the scroll,
// so the corner lands at scroll + 511 - 80 across and scroll + 255 - 40 down.
TEST(SlapFightVideo, EveryLayerAndSpriteLandsWhereItsScrollAndTheFlipPutIt) {
    struct Write {
        u16 address;
        u8 value;
    };
    struct Case {
        const char* game;
        const char* name;
        bool flipped;
        std::array<Write, 5> writes;
        int set;
        u32 code, colour;
        Rectangle corner;
    };
    const Case cases[] = {
        // Performan: X scroll -16 upright and 0x108 flipped, Y 0. Code from the colour byte's
        // bits 0-1, colour from bits 3-6.
        {"perfrman",
         "layer",
         false,
         {{{0x9000 + 64 * 5 + 10, 0x23}, {0x9800 + 64 * 5 + 10, 0x29}}},
         0,
         0x123,
         5,
         pixel(96, 40)},
        {"perfrman",
         "layer flipped",
         true,
         {{{0x9000 + 64 * 5 + 10, 0x23}, {0x9800 + 64 * 5 + 10, 0x29}}},
         0,
         0x123,
         5,
         pixel(0x108 + 511 - 80 - 512, 255 - 40)},
        // Performan's sprites at (x + 3, y - 1), flipped at (0x109 - x, 0xef - y) turned; colour
        // (bits 1-2) + 4 x bit 0.
        {"perfrman",
         "sprite",
         false,
         {{{0xa000, 0x40}, {0xa001, 100}, {0xa002, 0x03}, {0xa003, 50}}},
         1,
         0x40,
         5,
         pixel(103, 49)},
        {"perfrman",
         "sprite flipped",
         true,
         {{{0xa000, 0x40}, {0xa001, 100}, {0xa002, 0x03}, {0xa003, 50}}},
         1,
         0x40,
         5,
         pixel(0x109 - 100 + 15, 0xef - 50 + 15)},
        // Tiger Heli's fixed layer: X 0 or 0x128, Y -1. Code bits 8-9 from the colour byte's bits
        // 0-1, colour its bits 2-7.
        {"tigerh",
         "fixed layer",
         false,
         {{{0xf000 + 64 * 5 + 10, 0x23}, {0xf800 + 64 * 5 + 10, 0x15}}},
         0,
         0x123,
         5,
         pixel(80, 41)},
        {"tigerh",
         "fixed layer flipped",
         true,
         {{{0xf000 + 64 * 5 + 10, 0x23}, {0xf800 + 64 * 5 + 10, 0x15}}},
         0,
         0x123,
         5,
         pixel(0x128 + 511 - 80 - 512, -1 + 255 - 40)},
        // The background: X = high << 8 | low, Y - 1, or + 0x128 and Y + 15 flipped. Code bits 8-11
        // from the colour byte's low nibble, colour its high nibble.
        {"tigerh",
         "background",
         false,
         {{{0xd000 + 64 * 5 + 10, 0x45}, {0xd800 + 64 * 5 + 10, 0x73}, {0xe800, 8}, {0xe802, 4}}},
         1,
         0x345,
         7,
         pixel(72, 37)},
        {"tigerh",
         "background flipped",
         true,
         {{{0xd000 + 64 * 5 + 10, 0x45}, {0xd800 + 64 * 5 + 10, 0x73}, {0xe800, 8}, {0xe802, 4}}},
         1,
         0x345,
         7,
         pixel(8 + 0x128 + 511 - 80 - 512, (4 + 15 + 255 - 40) % 256)},
        {"tigerh",
         "background scrolled by its high byte",
         false,
         {{{0xd000 + 64 * 5 + 10, 0x45},
           {0xd800 + 64 * 5 + 10, 0x73},
           {0xe800, 0xf0},
           {0xe801, 1},
           {0xe802, 4}}},
         1,
         0x345,
         7,
         pixel(80 - 0x1f0 + 512, 37)},
        {"slapbtuk",
         "background, the bootleg's registers",
         false,
         {{{0xd000 + 64 * 5 + 10, 0x45}, {0xd800 + 64 * 5 + 10, 0x73}, {0xe803, 8}, {0xe802, 4}}},
         1,
         0x345,
         7,
         pixel(72, 37)},
        // Sprites: code bits 8-9 from byte 2's bits 6-7, colour bits 1-4, x bit 8 bit 0; at
        // (x - 13, y), flipped (0x132 - x, 0xf0 - y) turned.
        {"tigerh",
         "sprite",
         false,
         {{{0xe000, 0x40}, {0xe001, 100}, {0xe002, 0x4a}, {0xe003, 50}}},
         2,
         0x140,
         5,
         pixel(87, 50)},
        {"tigerh",
         "sprite past x 255",
         false,
         {{{0xe000, 0x40}, {0xe001, 4}, {0xe002, 0x4b}, {0xe003, 50}}},
         2,
         0x140,
         5,
         pixel(260 - 13, 50)},
        {"tigerh",
         "sprite flipped",
         true,
         {{{0xe000, 0x40}, {0xe001, 100}, {0xe002, 0x4a}, {0xe003, 50}}},
         2,
         0x140,
         5,
         pixel(0x132 - 100 + 15, 0xf0 - 50 + 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + ", " + c.name);
        BoardRig board(c.game, graphics_of(0x00));
        for (const auto& [address, value] : c.writes) {
            if (address) board.write(address, value);
        }
        board.out(c.flipped ? 2 : 3, 0);
        if (c.set == (std::string(c.game) == "perfrman" ? 1 : 2)) board.run_frames(1);
        const Rectangle& area = Machine->visible_area;
        const bool visible = c.corner.min_x >= area.min_x && c.corner.min_x <= area.max_x;
        EXPECT_EQ(corner_of({.set = c.set, .code = c.code, .color = c.colour}),
                  visible ? c.corner : nowhere);
    }
}

}  // namespace
}  // namespace vesk

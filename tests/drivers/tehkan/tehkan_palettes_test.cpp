// The palette RAM of the Tecmo 8-bit and 68000 boards, Bomb Jack and Senjyo: each colour's guns
// from the bytes or the word that the program writes.
#include <gtest/gtest.h>

#include <functional>

#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

TEST(TehkanPalettes, EachColourTakesItsGunsFromItsBytes) {
    struct Case {
        const char* game;
        std::function<void(BoardRig&)> write;
        u32 color;
        Rgb rgb;
    };
    const Case cases[] = {
        // Blue in the even byte's low nibble, red and green in the odd byte's.
        {"rygar",
         [](BoardRig& b) {
             b.write_bytes(0xe800 + 2 * 300, {0x0a, 0x53});
         },
         300,
         {0x55, 0x33, 0xaa}},
        {"gemini",
         [](BoardRig& b) {
             b.write_bytes(0xe000 + 2 * 300, {0x0a, 0x53});
         },
         300,
         {0x55, 0x33, 0xaa}},
        // A word of xxxxBBBBGGGGRRRR.
        {"gaiden",
         [](BoardRig& b) { b.write<u16>(0x078000 + 2 * 700, 0x0a53); },
         700,
         {0x33, 0x55, 0xaa}},
        // The low byte (green, red) at the even address.
        {"bombjack",
         [](BoardRig& b) {
             b.write_bytes(0x9c00 + 2 * 100, {0x53, 0x0a});
         },
         100,
         {0x33, 0x55, 0xaa}},
        // IIBBGGRR: each gun (colour bits << 2 | intensity) x 17, the intensity only where the
        // colour bits are not 0.
        {"starforc", [](BoardRig& b) { b.write(0x9c00 + 200, 0xe7); }, 200, {255, 119, 187}},
        {"starforc", [](BoardRig& b) { b.write(0x9c00 + 201, 0x33); }, 201, {204, 0, 204}},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game);
        c.write(board);
        EXPECT_EQ(palette_get_color(c.color), c.rgb) << c.game << " " << c.color;
    }
}

}  // namespace
}  // namespace vesk

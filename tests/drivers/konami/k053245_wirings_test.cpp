// The K053244/K053245 on each wiring of it: a Sunset Riders board, where a 68000 reaches the
// sprite words through a window that passes on only the words the chip holds and the registers two
// to a word, and a Rollergames board, where an 8-bit CPU reaches both a byte at a time. A sprite
// where the chip puts it with the screen flipped each way and not.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "support/element_probe.h"

namespace vesk {
namespace {

struct Wiring {
    const char* game;
    std::function<void(BoardRig&, u32, u16)> word;  // word k of entry 0
    std::function<void(BoardRig&, u32, u8)> reg;    // a K053244 register
    int set;
    u16 color_word;  // drawn whatever the priorities
    u32 color;       // the colour code it gives
};

const Wiring wirings[] = {
    // Word k of sprite n lies at word offset n << 6 | k << 1 of the window; register r in the
    // word r & ~1, the even one in the high byte. The colour is the K053251's sprite base (0 at
    // the start) + (colour & 0x1f).
    {"ssriders", [](BoardRig& b, u32 k, u16 data) { b.write<u16>(0x180000 + 2 * (k << 1), data); },
     [](BoardRig& b, u32 r, u8 data) { b.write<u8>(0x5a0000 + 2 * (r & ~1u) + (r & 1), data); }, 1,
     0x01, 1},
    // The sprite RAM at 0x1000 a byte at a time, the even byte a word's high one; the registers at
    // 0x0300. Colour bit 4 sets the priority mask 0, and the colour is 16 + (colour & 0x0f).
    {"rollerg",
     [](BoardRig& b, u32 k, u16 data) {
         b.write<u8>(0x1000 + 2 * k, u8(data >> 8));
         b.write<u8>(0x1000 + 2 * k + 1, u8(data));
     },
     [](BoardRig& b, u32 r, u8 data) { b.write<u8>(0x0300 + r, data); }, 0, 0x11, 17},
};

// A 1 x 1 sprite with word 3 = 256 and word 2 = 20, the K053244's y offset -127: its centre comes
// to (256 + 0x5d, -(20 - 127 + 7)) = (349, 100), and with the screen flipped to (512 - 256 + 0x5d,
// -(-20 - 127 + 7)) = (349, 140), turned the way of each flip; its 16 pixels lie 8 up and left
// of the centre.
TEST(K053245Wirings, ASpriteLiesWhereTheFlipsPutIt) {
    struct Case {
        u8 flips;  // register 5
        Rectangle corner;
    };
    const Case cases[] = {
        {0x00, pixel(341, 92)},
        {0x01, pixel(356, 92)},
        {0x02, pixel(341, 147)},
        {0x03, pixel(356, 147)},
    };
    for (const Wiring& w : wirings) {
        SCOPED_TRACE(w.game);
        BoardRig board(w.game, graphics_of(0x00));
        const u16 y_offset = u16(-127);
        w.reg(board, 2, u8(y_offset >> 8));
        w.reg(board, 3, u8(y_offset));
        const std::array<u16, 8> entry = {0x8005, 0x0040, 20, 256, 0x40, 0x40, w.color_word, 0};
        for (u32 k = 0; k < 8; ++k) w.word(board, k, entry[k]);
        for (const Case& c : cases) {
            w.reg(board, 5, c.flips);
            w.reg(board, 6, 0);  // the copy into the drawing buffer
            const ElementUse sprite{.set = w.set, .code = 0x40, .color = w.color};
            EXPECT_EQ(corner_of(sprite), c.corner) << int(c.flips);
        }
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Sunset Riders orders its layers by the K053251's priorities of inputs 2, 4 and 3 (layers F, A
// and B), the largest furthest back: with 0x10, 0x30 and 0x20, A is drawn first (priority 1), B
// (2), then F (4). The sort's compare-and-swap steps carry the priorities with the layers, so
// that a sprite's class p = 0x20 | (colour & 0x60) >> 2 is taken against the places' priorities,
// front to back: none hides it when p <= 0x10 (F's), priority 4 (F) when p <= 0x20 (B's),
// priorities 2 and 4 when p <= 0x30 (A's), every layer otherwise. The sprite's corner at
// (192, 92) under an opaque tile of one layer: F's at column 24, row 11, or A's or B's at column
// 23 (six pixels right, x 190-197).
TEST(K053245Wirings, SunsetRidersSpritesLieBetweenTheLayersTheK053251Orders) {
    struct Case {
        u16 color;
        int layer;  // -1 none, 0 F, 1 A, 2 B
        bool shows;
    };
    const Case cases[] = {
        {0x00, 0, false}, {0x00, 2, true}, {0x20, 0, false}, {0x20, 2, false},
        {0x20, 1, true},  {0x40, 1, true}, {0x60, 1, false}, {0x60, -1, true},
    };
    for (const Case& c : cases) {
        BoardRig board("ssriders", graphics_of(0x00));
        const u8 priorities[3][2] = {{2, 0x10}, {4, 0x30}, {3, 0x20}};
        for (const auto& [input, value] : priorities) {
            board.write<u16>(0x5c0700 + 2 * input, value);
        }
        if (c.layer >= 0) {
            const u32 at = u32(c.layer) * 0x800 + 11 * 64 + (c.layer == 0 ? 24 : 23);
            board.write<u16>(0x600000 + 2 * at, 0x0030);
            fill_element(0, 0x30, 3);
        }
        const std::array<u16, 8> entry = {0x8005, 0x0040, u16(-107), 107, 0x40, 0x40, c.color, 0};
        for (u32 k = 0; k < 8; ++k) board.write<u16>(0x180000 + 2 * (k << 1), entry[k]);
        board.write<u8>(0x5a0000 + 2 * 6, 0);
        const Rectangle corner = corner_of({.set = 1, .code = 0x40, .color = 0});
        EXPECT_EQ(corner == pixel(192, 92), c.shows) << int(c.color) << " " << c.layer;
    }
}

}  // namespace
}  // namespace vesk

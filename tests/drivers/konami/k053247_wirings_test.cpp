// The K053246/K053247 on each wiring of it: a Simpsons board, where an 8-bit CPU reaches the
// sprite RAM a byte at a time through a window the EEPROM latch opens, and a Moo Mesa board, where
// a 68000 reaches it through a window that passes on only the words the chip holds. A sprite where
// the chip and the board's offsets put it with the screen flipped each way and not.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "support/element_probe.h"

namespace vesk {
namespace {

struct Wiring {
    const char* game;
    std::function<void(BoardRig&)> open;            // the sprite window
    std::function<void(BoardRig&, u32, u16)> word;  // word k of entry 0
    u32 registers;                                  // the K053246's, a byte each
    int dx, dy;                                     // given at the chip's start
};

const Wiring wirings[] = {
    // Bit 1 of the EEPROM latch at 0x1fc2 lays the sprite RAM over 0x2000, the even byte of each
    // word first; the K053246 at 0x1fa0. Offsets 53 and 23.
    {"simpsons", [](BoardRig& b) { b.write<u8>(0x1fc2, 0x02); },
     [](BoardRig& b, u32 k, u16 data) {
         b.write<u8>(0x2000 + 2 * k, u8(data >> 8));
         b.write<u8>(0x2000 + 2 * k + 1, u8(data));
     },
     0x1fa0, 53, 23},
    // Word offset o of 0x190000 with (o & 0x78) = 0 is the chip's word (o & 7) | (o & 0x7f80) >> 4;
    // the K053246 at 0x0c2000, the even register in a word's high byte. Offsets -52 and 24.
    {"moo", [](BoardRig&) {},
     [](BoardRig& b, u32 k, u16 data) { b.write<u16>(0x190000 + 2 * k, data); }, 0x0c2000, -52, 24},
};

// A 1 x 1 sprite with word 3 = -50 and word 2 = 20, colour word 1 (priority class 0, drawn
// whatever lies there, colour code 1), the K053246's offsets chosen so that its centre comes to
// (200, 100): x = word 3 + dx - x offset, y = -(word 2 + dy + y offset). With the screen flipped
// word 3 and word 2 are negated, which brings the centre to (300, 140), turned the way of each
// flip; its 16 pixels lie 8 up and left of the centre.
TEST(K053247Wirings, ASpriteLiesWhereTheFlipsPutIt) {
    struct Case {
        u8 flips;  // register 5
        Rectangle corner;
    };
    const Case cases[] = {
        {0x00, pixel(192, 92)},
        {0x01, pixel(292 + 15, 92)},
        {0x02, pixel(192, 132 + 15)},
        {0x03, pixel(292 + 15, 132 + 15)},
    };
    for (const Wiring& w : wirings) {
        SCOPED_TRACE(w.game);
        BoardRig board(w.game, graphics_of(0x00));
        const int x_word = -50, y_word = 20;
        const u16 x_offset = u16(x_word + w.dx - 200);
        const u16 y_offset = u16(-(100 + y_word + w.dy));
        const u8 registers[4] = {u8(x_offset >> 8), u8(x_offset), u8(y_offset >> 8), u8(y_offset)};
        for (u32 r = 0; r < 4; ++r) board.write<u8>(w.registers + r, registers[r]);
        w.open(board);
        const std::array<u16, 8> entry = {0xc005, 0x0040, u16(y_word), u16(x_word),
                                          0x40,   0x40,   0x0001,      0};
        for (u32 k = 0; k < 8; ++k) w.word(board, k, entry[k]);
        for (const Case& c : cases) {
            board.write<u8>(w.registers + 5, c.flips);
            const ElementUse sprite{.set = 1, .code = 0x40, .color = 1};
            EXPECT_EQ(corner_of(sprite), c.corner) << int(c.flips);
        }
    }
}

}  // namespace
}  // namespace vesk

// The UPL boards' flipped screens against their upright ones: with every layer's RAM, the sprites
// and the palette full of noise and the background scrolled, a flipped screen shows the upright
// picture turned half round. These boards shift the background by 7 of its scroll's steps more
// upright than flipped: the program, which sets the flip itself, writes a scroll 7 less when it
// flips, and the picture comes together.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/half_turn.h"

namespace vesk {
namespace {

struct Bytes {
    u32 address, count;
};

struct Case {
    const char* what;
    const char* game;
    std::vector<Bytes> fills;                   // every layer, the sprites and the palette
    std::function<void(BoardRig&, bool)> flip;  // the flip, and the scroll written with it
};

// A scroll latched on an AY-3-8910's ports A (x) and B (y), through its select and data addresses.
void ay_scroll(BoardRig& b, u32 select, u32 data, u8 x, u8 y) {
    b.write(select, 7);
    b.write(data, 0xc0);  // both ports out
    b.write(select, 14);
    b.write(data, x);
    b.write(select, 15);
    b.write(data, y);
}

const Case cases[] = {
    {"Nova 2001: background, foreground and sprites",
     "nova2001",
     {{0xa000, 0x800}, {0xa800, 0x800}, {0xb000, 0x800}},
     [](BoardRig& b, bool on) {
         b.write(0xbfff, u8(on ? 0 : 1));
         ay_scroll(b, 0xc002, 0xc000, u8(on ? 0x35 - 7 : 0x35), 0x4b);
     }},
    {"Ninjakun: the background layer, the foreground twice and sprites",
     "ninjakun",
     {{0xc000, 0x800}, {0xc800, 0x800}, {0xd000, 0x800}, {0xd800, 0x200}},
     [](BoardRig& b, bool on) {
         b.write(0xa003, u8(on));
         for (const auto& [reg, value] : {std::pair{14, on ? 0x35 - 7 : 0x35}, {15, 0x4b}}) {
             b.write(0x8002, u8(reg));
             b.write(0x8003, u8(value));
         }
     }},
    {"Raiders5: background, foreground and sprites",
     "raiders5",
     {{0x8000, 0x800}, {0x8800, 0x800}, {0x9000, 0x800}, {0xd000, 0x200}},
     [](BoardRig& b, bool on) {
         b.write(0xa002, u8(on));
         b.write(0xa000, u8(on ? 0x35 - 7 : 0x35));
         b.write(0xa001, 0x4b);
     }},
    {"Penguin-Kun Wars: both flips at once",
     "pkunwar",
     {{0x8000, 0x800}, {0x8800, 0x800}},
     [](BoardRig& b, bool on) { b.out(0x00, u8(on ? 3 : 0)); }},
    {"XX Mission: the 512-pixel background, foreground and sprites",
     "xxmissio",
     {{0xc000, 0x800}, {0xc800, 0x800}, {0xd000, 0x800}, {0xd800, 0x300}},
     [](BoardRig& b, bool on) {
         b.write(0xa003, u8(on));
         ay_scroll(b, 0x8002, 0x8003, u8(on ? 0x35 - 7 : 0x35), 0x4b);
     }},
};

TEST(UplHalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        BoardRig board(test.game);
        u64 seed = 1;
        for (const Bytes& f : test.fills) write_noise<u8>(board, f.address, f.count, seed++);
        test.flip(board, false);
        const Picture upright = picture_of(board);
        test.flip(board, true);
        expect_half_turn(upright, picture_of(board), test.what);
    }
}

}  // namespace
}  // namespace vesk

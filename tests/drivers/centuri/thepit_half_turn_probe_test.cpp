// The Pit board's flipped screen, whole: characters, colours, column scrolls and sprites in noise,
// drawn upright and then with both flip latches (0xb006 and 0xb007) set. A flipped sprite lies at
// 241 - byte 3 across, two pixels right of the mirror of its upright place (239 - byte 3), and the
// first four entries, drawn a line lower after the flip, at byte 0 + 1 down, two lines below their
// mirror (byte 0 - 1); so the program writes x two more, and the first four entries' y two less,
// for the flipped screen. Each sprite's place is kept where both ways of writing it are drawn
// (neither byte 0 nor byte 3 zero). Byte 3 = 0xfd, a sprite whose first two columns show at the
// right edge upright, is written 0xff flipped and must show its two columns at the left edge; only
// byte 3 = 0xfe, one column at the right edge, has no flipped byte to reach its mirror.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "support/board_rig.h"
#include "support/flip_sweep.h"
#include "support/half_turn.h"

namespace vesk {
namespace {

constexpr u32 sprites = 0x9840;  // eight entries of four bytes

// Each entry's y (byte 0) brought into 3-255 and x (byte 3) into 1-253.
void drawn_both_ways(BoardRig& b) {
    for (u32 entry = 0; entry < 8; ++entry) {
        const u32 at = sprites + 4 * entry;
        b.write(at, u8(3 + b.read(at) % 253));
        b.write(at + 3, u8(1 + b.read(at + 3) % 253));
    }
}

// The latches and, as the program writes them for the screen they are on, the sprites' places:
// upright as they stand when the screen is set upright, flipped moved from those.
std::function<void(BoardRig&, bool)> thepit_flip() {
    auto upright = std::make_shared<std::array<u8, 16>>();
    return [=](BoardRig& b, bool flipped) {
        for (u32 entry = 0; entry < 8; ++entry) {
            const u32 at = sprites + 4 * entry;
            u8& y = (*upright)[2 * entry];
            u8& x = (*upright)[2 * entry + 1];
            if (!flipped) {
                y = b.read(at);
                x = b.read(at + 3);
            }
            b.write(at, u8(y - (flipped && entry < 4 ? 2 : 0)));
            b.write(at + 3, u8(x + (flipped ? 2 : 0)));
        }
        b.write(0xb006, flipped ? 1 : 0);
        b.write(0xb007, flipped ? 1 : 0);
    };
}

class ThePitHalfTurn : public testing::TestWithParam<FlipSweep> {};

TEST_P(ThePitHalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    expect_flip_sweep(GetParam());
}

const FlipSweep thepit_sweeps[] = {
    {"Round-Up", "roundup", 1, drawn_both_ways, thepit_flip()},
    {"The Pit", "thepit", 2, drawn_both_ways, thepit_flip()},
    {"Intrepid", "intrepid", 3, drawn_both_ways, thepit_flip()},
    {"Port Man", "portman", 4, drawn_both_ways, thepit_flip()},
    {"Funny Mouse", "funnymou", 5, drawn_both_ways, thepit_flip()},
};

INSTANTIATE_TEST_SUITE_P(Boards, ThePitHalfTurn, testing::ValuesIn(thepit_sweeps));

}  // namespace
}  // namespace vesk

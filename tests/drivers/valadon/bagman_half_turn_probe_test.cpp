// The Bagman board's flipped screen, whole: video RAM, colours and sprites in noise, drawn upright
// and then with both flip latches (0xa001 and 0xa002) set. A flipped sprite lies at 241 - x and
// y + 1, a pixel right of and two lines below the mirror of its upright place (240 - byte 3 and
// byte 2 - 1), so the program writes x one more and y two less for the flipped screen; each
// sprite's place is kept where both ways of writing it are drawn (neither byte 0).
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "support/board_rig.h"
#include "support/flip_sweep.h"
#include "support/half_turn.h"

namespace vesk {
namespace {

constexpr u32 sprites = 0x9800;  // eight entries of four bytes at the start of the colour RAM

// Each entry's y (byte 2) and x (byte 3) brought into 3-254 and 1-254, the first six at the
// edges: x 1 (whole at the left edge), 2, 240, 241 (a column in past the right edge), 250 and 254
// (two columns at the right edge, whose mirror byte 255 puts two columns at the left), with y 3
// (two lines at the bottom), 4, 250, 254 and two between. Only x 255 (one column at the right
// edge) and y 2 (one line at the bottom) are left out: their mirrors would be byte 0, which
// hides the sprite.
void drawn_both_ways(BoardRig& b) {
    constexpr u8 edge_x[] = {1, 2, 240, 241, 250, 254};
    constexpr u8 edge_y[] = {3, 4, 250, 254, 120, 60};
    for (u32 entry = 0; entry < 8; ++entry) {
        const u32 at = sprites + 4 * entry;
        b.write(at + 2, u8(3 + b.read(at + 2) % 252));
        b.write(at + 3, u8(1 + b.read(at + 3) % 254));
        if (entry < std::size(edge_x)) {
            b.write(at + 2, edge_y[entry]);
            b.write(at + 3, edge_x[entry]);
        }
    }
}

// The latches and, as the program writes them for the screen they are on, the sprites' places:
// upright as they stand when the screen is set upright, flipped moved from those.
std::function<void(BoardRig&, bool)> bagman_flip() {
    auto upright = std::make_shared<std::array<u8, 16>>();
    return [=](BoardRig& b, bool flipped) {
        for (u32 entry = 0; entry < 8; ++entry) {
            const u32 at = sprites + 4 * entry;
            u8& y = (*upright)[2 * entry];
            u8& x = (*upright)[2 * entry + 1];
            if (!flipped) {
                y = b.read(at + 2);
                x = b.read(at + 3);
            }
            b.write(at + 2, u8(y - (flipped ? 2 : 0)));
            b.write(at + 3, u8(x + (flipped ? 1 : 0)));
        }
        b.write(0xa001, flipped ? 1 : 0);
        b.write(0xa002, flipped ? 1 : 0);
    };
}

class BagmanHalfTurn : public testing::TestWithParam<FlipSweep> {};

TEST_P(BagmanHalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    expect_flip_sweep(GetParam());
}

const FlipSweep bagman_sweeps[] = {
    {"Bagman", "bagman", 1, drawn_both_ways, bagman_flip()},
    {"Super Bagman", "sbagman", 2, drawn_both_ways, bagman_flip()},
    {"Pickin'", "pickin", 3, drawn_both_ways, bagman_flip()},
};

INSTANTIATE_TEST_SUITE_P(Boards, BagmanHalfTurn, testing::ValuesIn(bagman_sweeps));

}  // namespace
}  // namespace vesk

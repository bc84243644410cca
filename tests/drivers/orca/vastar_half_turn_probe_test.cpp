// The Vastar board's flipped screen, whole: the three tile layers, their column scrolls and the
// sprites in noise, drawn upright and then with the flip latch (port 0x01) set. The board turns
// the layers, the sprites' y and their own flips; a sprite's x is the program's, which writes
// 240 - x for the flipped screen.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "support/board_rig.h"
#include "support/flip_sweep.h"
#include "support/half_turn.h"

namespace vesk {
namespace {

constexpr u32 sprite_x = 0xcc01;  // odd bytes of the third sprite table, one a sprite

// Each x brought into 0-240, where neither way of writing it wraps; the sprites in front.
void drawn_both_ways(BoardRig& b) {
    b.write(0xc000, 3);
    for (u32 s = 0; s < 32; ++s) b.write(sprite_x + 2 * s, u8(b.read(sprite_x + 2 * s) % 241));
}

std::function<void(BoardRig&, bool)> vastar_flip() {
    auto upright = std::make_shared<std::array<u8, 32>>();
    return [=](BoardRig& b, bool flipped) {
        for (u32 s = 0; s < 32; ++s) {
            if (!flipped) (*upright)[s] = b.read(sprite_x + 2 * s);
            b.write(sprite_x + 2 * s, u8(flipped ? 240 - (*upright)[s] : (*upright)[s]));
        }
        b.out(0x01, flipped ? 1 : 0);
    };
}

class VastarHalfTurn : public testing::TestWithParam<FlipSweep> {};

TEST_P(VastarHalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    expect_flip_sweep(GetParam());
}

const FlipSweep vastar_sweeps[] = {
    {"Vastar", "vastar", 1, drawn_both_ways, vastar_flip()},
};

INSTANTIATE_TEST_SUITE_P(Boards, VastarHalfTurn, testing::ValuesIn(vastar_sweeps));

}  // namespace
}  // namespace vesk

// The Vastar board's flipped screen, whole: the three tile layers, their column scrolls and the
// sprites in noise, drawn upright and then with the flip latch (port 0x01) set. The board turns
// the layers, the sprites' y and their own flips; a sprite's x is the program's, which writes
// 240 - x for the flipped screen. A sprite partly off one side edge upright has its mirror partly
// off the other. Each of the three drawing orders.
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

// The drawing order (0: sprites over background 1 only; 2: background 1's own pixels over them as
// well; 3: sprites in front of every layer), and the first sprites at and across the side edges
// (whole at either edge, a column or a few in, partly off), the others at x as the noise left it.
// A tall sprite is drawn again 256 lines on, so that one placed above the top shows at the bottom:
// flipped, its mirror shows at the top.
std::function<void(BoardRig&)> drawn_both_ways(u8 priority) {
    return [=](BoardRig& b) {
        constexpr u8 edges[] = {0, 3, 240, 241, 250, 255, 236, 12};
        b.write(0xc000, priority);
        for (u32 s = 0; s < std::size(edges); ++s) b.write(sprite_x + 2 * s, edges[s]);
        // Two tall sprites placed above the top (y bytes 245 and 250), one across a side edge too.
        for (const auto& [s, y, x] : {std::array<u32, 3>{8, 245, 100}, {9, 250, 250}}) {
            b.write(0xc400 + 2 * s, u8(y));
            b.write(0xc800 + 2 * s, u8(b.read(0xc800 + 2 * s) | 0x08));
            b.write(sprite_x + 2 * s, u8(x));
        }
    };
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
    {"Vastar, sprites in front", "vastar", 1, drawn_both_ways(3), vastar_flip()},
    {"Vastar, sprites over background 1", "vastar", 2, drawn_both_ways(0), vastar_flip()},
    {"Vastar, sprites between background 1's two passes", "vastar", 3, drawn_both_ways(2),
     vastar_flip()},
};

INSTANTIATE_TEST_SUITE_P(Boards, VastarHalfTurn, testing::ValuesIn(vastar_sweeps));

}  // namespace
}  // namespace vesk

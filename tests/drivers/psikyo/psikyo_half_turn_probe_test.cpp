// The Psikyo 68EC020 boards' flipped screen, whole: every register, both layers' RAM and line
// scrolls and the sprite list in noise, drawn upright and then with the "Flip Screen" switch on.
// Flipped, the monitor shows the upright picture turned half round, in the frame the switch is
// first seen. The sprites are left at their full size: a shrunk sprite's tiles overlap their
// neighbours by a pixel, so that its flipped place is its mirror only to within that pixel.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/flip_sweep.h"
#include "support/half_turn.h"

namespace vesk {
namespace {

// Each of the 768 entries' zoom steps (bits 12-15 of words 0 and 1) cleared.
void unzoomed(BoardRig& b) {
    for (u32 entry = 0; entry < 768; ++entry) {
        for (const u32 at : {0x400000 + 8 * entry, 0x400002 + 8 * entry})
            b.write<u16>(at, b.read<u16>(at) & 0x0fff);
    }
}

// The switch is bit 0 of the third port, on when low.
void flip_switch(BoardRig&, bool flipped) { set_switches(2, flipped ? 0xfffe : 0xffff); }

class PsikyoHalfTurn : public testing::TestWithParam<FlipSweep> {};

TEST_P(PsikyoHalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    expect_flip_sweep(GetParam());
}

const FlipSweep psikyo_sweeps[] = {
    {"Sengoku Ace", "sngkace", 11, unzoomed, flip_switch},
    {"Sengoku Ace", "sngkace", 2, unzoomed, flip_switch},
    {"Gunbird", "gunbird", 3, unzoomed, flip_switch},
    {"Battle K-Road", "btlkrodj", 4, unzoomed, flip_switch},
    {"Strikers 1945", "s1945", 5, unzoomed, flip_switch},
    {"Sengoku Blade", "sngkblad", 6, unzoomed, flip_switch},
};

INSTANTIATE_TEST_SUITE_P(Boards, PsikyoHalfTurn, testing::ValuesIn(psikyo_sweeps));

}  // namespace
}  // namespace vesk

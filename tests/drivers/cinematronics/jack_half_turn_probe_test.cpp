// Jack the Giantkiller's board's flipped screen, whole: video RAM, colours and sprites in noise,
// drawn upright and then flipped by the read or write of 0xb507 (0xb506 sets it upright).
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/flip_sweep.h"
#include "support/half_turn.h"

namespace vesk {
namespace {

void jack_flip(BoardRig& b, bool flipped) { b.write(flipped ? 0xb507 : 0xb506, 0); }

class JackHalfTurn : public testing::TestWithParam<FlipSweep> {};

TEST_P(JackHalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    expect_flip_sweep(GetParam());
}

const FlipSweep jack_sweeps[] = {
    {"Jack the Giantkiller", "jack", 1, {}, jack_flip},
    {"Zzyzzyxx", "zzyzzyxx", 2, {}, jack_flip},
    {"Super Casino", "sucasino", 3, {}, jack_flip},
};

INSTANTIATE_TEST_SUITE_P(Boards, JackHalfTurn, testing::ValuesIn(jack_sweeps));

}  // namespace
}  // namespace vesk

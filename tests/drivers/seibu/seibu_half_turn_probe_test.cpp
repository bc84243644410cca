// The Seibu boards' flipped screen, whole: every register, tile RAM and sprite list in noise, the
// sprite list copied to its buffer as the frame's end would, drawn upright and then with the
// board's flip bit set. Flipped, the monitor shows the upright picture turned half round: each
// layer at the mirror of its place across the visible area, facing the other way, the sprites
// over the same places of the layers as before.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "support/board_rig.h"
#include "support/flip_sweep.h"
#include "support/half_turn.h"

namespace vesk {
namespace {

void end_of_frame(BoardRig&) {
    if (Machine->mdesc->video_eof_fn) Machine->mdesc->video_eof_fn();
}

// Both of Wiz's flip latches at once, each a byte of its own.
void wiz_flip(BoardRig& b, bool flipped) {
    b.write(0xf006, flipped ? 1 : 0);
    b.write(0xf007, flipped ? 1 : 0);
}

class SeibuHalfTurn : public testing::TestWithParam<FlipSweep> {};

TEST_P(SeibuHalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    expect_flip_sweep(GetParam());
}

const FlipSweep seibu_sweeps[] = {
    {"Raiden", "raiden", 1, end_of_frame, flip_byte(0x0b006, 0x02)},
    {"Raiden", "raiden", 2, end_of_frame, flip_byte(0x0b006, 0x02)},
    {"Raiden (alternate hardware)", "raidena", 3, end_of_frame, flip_byte(0x0b006, 0x02)},
    // Bits 0, 2 and 3 switch a layer or the sprites off when set.
    {"Dynamite Duke", "dynduke", 4, end_of_frame, flip_byte(0x0b006, 0x40)},
    {"Dynamite Duke", "dynduke", 5, end_of_frame, flip_byte(0x0b006, 0x40, 0x02)},
    {"Cabal", "cabal", 6, end_of_frame, flip_word(0xc0080, 0x20)},
    {"Cabal", "cabal", 7, end_of_frame, flip_word(0xc0080, 0x20)},
    // The control word flips with bit 15 clear; bit 8 puts the second playfield in front.
    {"Toki", "toki", 8, end_of_frame, flip_word(0xa0050, 0x8000, 0x0000, false)},
    {"Toki", "toki", 9, end_of_frame, flip_word(0xa0050, 0x8000, 0x0100, false)},
    // Bits 4 to 7 switch the foreground, background, sprites and text on.
    {"Empire City", "empcity", 10, end_of_frame, flip_byte(0xd807, 0x01, 0xf0)},
    {"Empire City", "empcity", 11, end_of_frame, flip_byte(0xd807, 0x01, 0xf0)},
    {"Knuckle Joe", "kncljoe", 12, end_of_frame, flip_byte(0xd801, 0x01)},
    {"Knuckle Joe", "kncljoe", 13, end_of_frame, flip_byte(0xd801, 0x01, 0x04)},
    {"Wiz", "wiz", 14, end_of_frame, wiz_flip},
    {"Stinger", "stinger", 15, end_of_frame, wiz_flip},
    {"Scion", "scion", 16, end_of_frame, wiz_flip},
};

INSTANTIATE_TEST_SUITE_P(Boards, SeibuHalfTurn, testing::ValuesIn(seibu_sweeps));

}  // namespace
}  // namespace vesk

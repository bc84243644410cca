// The Jaleco boards' flipped screen, whole: every register, layer RAM and sprite list in noise, any
// buffered list copied as the frame's end would, drawn upright and then with the board's flip bit
// set. Flipped, the monitor shows the upright picture turned half round: each layer at the mirror
// of its place across the visible area, facing the other way, the sprites over the same places of
// the layers as before. The Mega System 1 video is one chip on five boards, a row for each.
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

class JalecoHalfTurn : public testing::TestWithParam<FlipSweep> {};

TEST_P(JalecoHalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    expect_flip_sweep(GetParam());
}

const FlipSweep jaleco_sweeps[] = {
    // Mega System 1: bit 0 of the screen register, in the block where each board puts it.
    {"Mega System 1, Legend of Makai", "lomakai", 1, end_of_frame, flip_word(0x084300, 0x01)},
    {"Mega System 1 A, P-47", "p47", 2, end_of_frame, flip_word(0x084300, 0x01)},
    {"Mega System 1 A, Rod-Land", "rodland", 3, end_of_frame, flip_word(0x084300, 0x01)},
    {"Mega System 1 B, Avenging Spirit", "avspirit", 4, end_of_frame, flip_word(0x044300, 0x01)},
    {"Mega System 1 C, 64th. Street", "64street", 5, end_of_frame, flip_word(0x0c2308, 0x01)},
    {"Mega System 1 C, Cybattler", "cybattlr", 6, end_of_frame, flip_word(0x0c2308, 0x01)},
    {"Mega System 1 D, Peek-a-Boo!", "peekaboo", 7, end_of_frame, flip_word(0x0c2308, 0x01)},
    // Tetris Plus 2: bit 1 of the first system register.
    {"Tetris Plus 2", "tetrisp2", 8, end_of_frame, flip_word(0xba0000, 0x02)},
    {"Rock'n Tread", "rockn1", 9, end_of_frame, flip_word(0xba0000, 0x02)},
    // Ginga NinkyouDen: bit 0 of the flip register, the screen flipped while it is clear.
    {"Ginga NinkyouDen", "ginganin", 10, end_of_frame, flip_word(0x06000c, 0x01, 0x0000, false)},
    {"Argus", "argus", 11, end_of_frame, flip_byte(0xc201, 0x80)},
    {"Valtric", "valtric", 12, end_of_frame, flip_byte(0xc201, 0x80)},
    {"Butasan", "butasan", 13, end_of_frame, flip_byte(0xc201, 0x80)},
    {"Exerion", "exerion", 14, end_of_frame, flip_byte(0xc000, 0x01)},
    {"City Connection", "citycon", 15, end_of_frame, flip_byte(0x3000, 0x01)},
    {"Momoko 120%", "momoko", 16, end_of_frame, flip_byte(0xd402, 0x01)},
    {"Sky Fox", "skyfox", 17, end_of_frame, flip_byte(0xe008, 0x01)},
};

INSTANTIATE_TEST_SUITE_P(Boards, JalecoHalfTurn, testing::ValuesIn(jaleco_sweeps));

}  // namespace
}  // namespace vesk

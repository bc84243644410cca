// The Midway 8080 black-and-white boards' flipped screens against their upright ones: the frame
// buffer and the registers full of noise, the cabinet set to cocktail, and the flip given by bit 5
// of the sound port; the whole picture is compared with the upright one turned half round.
#include <gtest/gtest.h>

#include "support/flip_sweep.h"

namespace vesk {
namespace {

void cocktail(BoardRig&) { set_switches(3, 0x01); }

std::function<void(BoardRig&, bool)> sound_port_flip(u32 port) {
    return [=](BoardRig& b, bool flipped) { b.out(port, flipped ? 0x20 : 0); };
}

const FlipSweep sweeps[] = {
    {"invaders", "invaders", 1, cocktail, sound_port_flip(0x05)},
    {"ballbomb", "ballbomb", 1, cocktail, sound_port_flip(0x05)},
};

TEST(Bw8080HalfTurnProbe, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    for (const FlipSweep& sweep : sweeps) expect_flip_sweep(sweep);
}

}  // namespace
}  // namespace vesk

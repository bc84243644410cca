// Nintendo boards' flipped screens against their upright ones: every register, list and video RAM
// full of noise, then the picture drawn upright and flipped and compared as one turned half round.
// The Donkey Kong boards flip while bit 0 of the latch is 0. (Radar Scope's grid comes from the
// other half of its PROM on a flipped screen, as the PROM holds it turned; noise in it shows
// nothing of the flip.)
#include <gtest/gtest.h>

#include "support/flip_sweep.h"

namespace vesk {
namespace {

const FlipSweep sweeps[] = {
    {"dkong", "dkong", 1, {}, flip_byte(0x7d82, 0x01, 0, false)},
    {"dkongjr", "dkongjr", 1, {}, flip_byte(0x7d82, 0x01, 0, false)},
    {"dkong3", "dkong3", 1, {}, flip_byte(0x7e82, 0x01, 0, false)},
    {"hunchbkd", "hunchbkd", 1, {}, flip_byte(0x1582, 0x01, 0, false)},
};

TEST(NintendoHalfTurnProbe, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    for (const FlipSweep& sweep : sweeps) expect_flip_sweep(sweep);
}

}  // namespace
}  // namespace vesk

// Afega's flipped screen, whole: both layers, their scrolls and the sprite list in noise, drawn
// with the switches' flip bits (8 across and 9 down, each flipping when clear) both set, and then
// both clear.
#include <gtest/gtest.h>

#include "support/flip_sweep.h"
#include "support/reset_probe.h"

namespace vesk {
namespace {

void flip_switches(BoardRig&, bool flipped) { set_switches(2, flipped ? 0x00ff : 0xffff); }

TEST(AfegaFlipProbe, TheFlippedScreenIsTheUprightPictureTurnedHalfRound) {
    for (const u64 seed : {1, 2}) {
        expect_flip_sweep({"Stagger I", "stagger1", seed, {}, flip_switches});
        expect_flip_sweep({"Guardian Storm", "grdnstrm", seed + 2, {}, flip_switches});
    }
}

TEST(AfegaFlipProbe, ThePictureAfterAResetIsWhatTheMemoryHolds) {
    expect_reset_keeps_caches({"stagger1", 1});
    expect_reset_keeps_caches({"grdnstrm", 2});
}

}  // namespace
}  // namespace vesk

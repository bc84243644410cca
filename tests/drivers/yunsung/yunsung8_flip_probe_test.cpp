// Yun Sung's 8-bit boards' flipped screen, whole: both layers' RAM banks, the scrolls and the
// layer controls in noise, drawn upright and then with bit 0 of port 6 set.
#include <gtest/gtest.h>

#include "support/flip_sweep.h"
#include "support/half_turn.h"
#include "support/reset_probe.h"

namespace vesk {
namespace {

std::function<void(BoardRig&, bool)> port_6() {
    return [](BoardRig& b, bool flipped) { b.out(0x06, flipped ? 1 : 0); };
}

// Every RAM behind the window in noise, its colours among them, as the video bank (port 0) picks
// each in turn; both layers on (bits 4 and 5 of the bank port clear).
void fill_both_rams(BoardRig& b) {
    for (u8 bank = 0; bank < 4; ++bank) through(0x00, bank, bytes(0xc000, 0x2000, 10 + bank))(b);
    b.out(0x01, 0);
}

TEST(Yunsung8FlipProbe, TheFlippedScreenIsTheUprightPictureTurnedHalfRound) {
    for (const u64 seed : {1, 2}) {
        expect_flip_sweep({"Cannon Ball", "cannball", seed, fill_both_rams, port_6()});
        expect_flip_sweep({"Magix", "magix", seed + 2, fill_both_rams, port_6()});
    }
}

TEST(Yunsung8FlipProbe, ThePictureAfterAResetIsWhatTheMemoryHolds) {
    expect_reset_keeps_caches({"cannball", 1});
    expect_reset_keeps_caches({"magix", 2});
    expect_reset_keeps_caches({"magicbub", 3});
    expect_reset_keeps_caches({"shocking", 4});
}

}  // namespace
}  // namespace vesk

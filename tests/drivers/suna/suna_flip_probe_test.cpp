// SunA's flipped screens, whole: the sprite RAM (whose entries draw every block, text strip and
// background column these boards show), the banks and the palettes in noise, drawn upright and
// then with the board's flip bit set. Whatever blocks, chains and banks the noise chose, the
// flipped screen shows the upright picture turned half round.
#include <gtest/gtest.h>

#include "support/flip_sweep.h"
#include "support/reset_probe.h"

namespace vesk {
namespace {

class SunaFlip : public testing::TestWithParam<FlipSweep> {};

TEST_P(SunaFlip, TheFlippedScreenIsTheUprightPictureTurnedHalfRound) {
    expect_flip_sweep(GetParam());
}

// Hard Head: bit 2 of its control port; Rough Ranger bit 5 beside its bank; Brick Zone bit 0
// beside its sprite bank (the seed's bit 1); Star Fighter and Hard Head 2 bit 0 of their flip
// port; the 16-bit boards bit 0 of their word, beside the palette bank in bit 2.
INSTANTIATE_TEST_SUITE_P(
    Boards, SunaFlip,
    testing::Values(FlipSweep{"Hard Head", "hardhead", 1, {}, flip_byte(0xdb80, 0x04)},
                    FlipSweep{"Rough Ranger", "rranger", 2, {}, flip_byte(0xc002, 0x20, 0x01)},
                    FlipSweep{"Brick Zone", "brickzn", 3, {}, flip_byte(0xc060, 0x01, 0x02)},
                    FlipSweep{"Star Fighter", "starfigh", 4, {}, flip_byte(0xc300, 0x01)},
                    FlipSweep{"Hard Head 2", "hardhea2", 5, {}, flip_byte(0xc300, 0x01)},
                    FlipSweep{
                        "Back Street Soccer", "bssoccer", 6, {}, flip_word(0xa00002, 0x01, 0x04)},
                    FlipSweep{"Ultra Balloon", "uballoon", 7, {}, flip_word(0x600004, 0x01)}));

class SunaReset : public testing::TestWithParam<ResetSweep> {};

TEST_P(SunaReset, ThePictureAfterAResetIsWhatTheMemoryHolds) {
    expect_reset_keeps_caches(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Boards, SunaReset,
                         testing::Values(ResetSweep{"hardhead", 1}, ResetSweep{"brickzn", 2},
                                         ResetSweep{"hardhea2", 3}, ResetSweep{"bssoccer", 4},
                                         ResetSweep{"uballoon", 5}));

}  // namespace
}  // namespace vesk

// The smaller boards' flipped screens, whole: every RAM, register and list of the board in noise,
// drawn upright and then with the flip set as the program sets it. Whatever tiles, sprites and
// scrolls the noise chose, the flipped screen shows the upright picture turned half round. After
// a machine reset over the same noise, each board draws what its memory then holds.
#include <gtest/gtest.h>

#include "support/flip_sweep.h"
#include "support/reset_probe.h"

namespace vesk {
namespace {

class SingleBoardsHalfTurn : public testing::TestWithParam<FlipSweep> {};

TEST_P(SingleBoardsHalfTurn, TheFlippedScreenIsTheUprightPictureTurnedHalfRound) {
    expect_flip_sweep(GetParam());
}

// A PIA's control register setting its CA2 or CB2 line as an output, high or low.
std::function<void(BoardRig&, bool)> pia_line(u32 control, bool flipped_high) {
    return [=](BoardRig& b, bool on) { b.write(control, on == flipped_high ? 0x38 : 0x30); };
}

// The flip port on the main CPU; the background's x scroll, which takes the flip in at its next
// write, on the second CPU.
void super_cross_flip(BoardRig& b, bool on) {
    b.out(0x07, on ? 0x02 : 0x00);
    b.out(0x00, 0x35, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, SingleBoardsHalfTurn,
    testing::Values(FlipSweep{"New York New York", "nyny", 10, {}, pia_line(0xa20a, true)},
                    FlipSweep{"Super Cross 2", "sprcros2", 14, {}, super_cross_flip},
                    FlipSweep{"Space Firebird", "spacefb", 17, {}, port_flip(0x00, 0x00, 0x01)}));

class SingleBoardsReset : public testing::TestWithParam<ResetSweep> {};

TEST_P(SingleBoardsReset, ThePictureAfterAResetIsWhatTheMemoryHolds) {
    expect_reset_keeps_caches(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Boards, SingleBoardsReset,
    testing::Values(ResetSweep{"mrflea", 1}, ResetSweep{"thief", 2}, ResetSweep{"beezer", 3},
                    ResetSweep{"leprechn", 4}, ResetSweep{"speedbal", 6}, ResetSweep{"nyny", 11},
                    ResetSweep{"spiders", 12}, ResetSweep{"reikaids", 13},
                    ResetSweep{"mjkojink", 14}, ResetSweep{"policetr", 15}, ResetSweep{"pass", 16},
                    ResetSweep{"gcpinbal", 17}, ResetSweep{"stlforce", 18},
                    ResetSweep{"mugsmash", 19}, ResetSweep{"sprcros2", 20},
                    ResetSweep{"mosaic", 23}, ResetSweep{"spacefb", 24}, ResetSweep{"omegrace", 25},
                    ResetSweep{"dday", 26}, ResetSweep{"hexa", 27}, ResetSweep{"redalert", 28},
                    ResetSweep{"stactics", 29}, ResetSweep{"kingofb", 30},
                    ResetSweep{"starcrus", 32}, ResetSweep{"aztarac", 33}, ResetSweep{"mole", 34},
                    ResetSweep{"thehand", 35}, ResetSweep{"mrjong", 36}, ResetSweep{"polyplay", 37},
                    ResetSweep{"btoads", 38}, ResetSweep{"royalmah", 39}, ResetSweep{"amspdwy", 41},
                    ResetSweep{"chinhero", 42}, ResetSweep{"shangkid", 43},
                    ResetSweep{"dynamski", 44}, ResetSweep{"othldrby", 45}));

}  // namespace
}  // namespace vesk

// After a machine reset in the middle of a run, with the frame buffer, colour RAM and ports full
// of noise, each 8080 and Z80 bitmap board draws what its memory holds: the frame bitmap, drawn
// byte by byte as the program writes, agrees with the frame buffer the reset leaves.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

void cocktail(BoardRig&) { set_switches(3, 0x01); }

const ResetSweep resets[] = {
    {"invaders", 1, cocktail},
    {"invadpt2", 1, cocktail},
    {"ballbomb", 1, cocktail},
    {"invad2ct", 1, cocktail},
    {"schaser", 1},
    {"polaris", 1},
    {"sheriff", 1},
    {"helifire", 1},
    {"sstrngr2", 1},
    {"seawolf", 1},
    {"phantom2", 1},
    {"astinvad", 1, cocktail},
    {"spaceint", 1},
    {"m79amb", 1},
    {"lupin3", 1},
    {"rollingc", 1},
    {"bowler", 1},
    {"desertgu", 1},
    {"280zzzap", 1},
    {"blueshrk", 1},
    {"boothill", 1},
    {"checkmat", 1},
    {"clowns", 1},
    {"einnings", 1},
    {"gunfight", 1},
    {"invaddlx", 1},
    {"invrvnge", 1},
    {"ozmawars", 1},
    {"schasrcv", 1},
    {"shuffle", 1},
    {"sicv", 1},
    {"spcenctr", 1},
    {"sstrangr", 1},
    {"tornbase", 1},
};

TEST(Bw8080ResetCachesProbe, AResetLeavesTheFrameBitmapAgreeingWithTheFrameBuffer) {
    for (const ResetSweep& sweep : resets) expect_reset_keeps_caches(sweep);
}

}  // namespace
}  // namespace vesk

// After a machine reset in the middle of a run, with every register, list and video RAM full of
// noise, each of Sun's boards draws what its memory holds: no bitmap drawn byte by byte, dirty
// mark, graphics-processor memory or blitter picture kept from before the reset disagrees with it.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep resets[] = {
    {"route16", 1},  {"speakres", 1}, {"ttmahjng", 1}, {"kangaroo", 1},
    {"arabian", 1},  {"goindol", 1},  {"shanghai", 1}, {"shangha2", 1},
    {"shangha3", 1}, {"heberpop", 1}, {"blocken", 1},
};

TEST(SunsoftResetCachesProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const ResetSweep& sweep : resets) expect_reset_keeps_caches(sweep);
}

}  // namespace
}  // namespace vesk

// After a machine reset in the middle of a run, with every register, list and video RAM full of
// noise, each Alpha Denshi board draws what its memory holds: no dirty mark, drawn bitmap, decoded
// element or bank pointer kept from before the reset disagrees with it.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep resets[] = {
    {"champbas", 1}, {"exctsccr", 1}, {"kouyakyu", 1}, {"sstingry", 1},
    {"kyros", 1},    {"paddlema", 1}, {"timesold", 1}, {"skysoldr", 1},
    {"goldmedl", 1}, {"skyadvnt", 1}, {"gangwars", 1}, {"sbasebal", 1},
};

TEST(AlphaResetCachesProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const ResetSweep& sweep : resets) expect_reset_keeps_caches(sweep);
}

}  // namespace
}  // namespace vesk

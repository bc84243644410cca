// After a machine reset in the middle of a run, with every register, list and video RAM full of
// noise, each Game Plan board draws what its memory holds: no dirty mark, drawn bitmap, decoded
// element or bank pointer kept from before the reset disagrees with it.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep resets[] = {
    {"killcom", 1},
    {"kaos", 1},
    {"challeng", 1},
};

TEST(GameplanResetCachesProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const ResetSweep& sweep : resets) expect_reset_keeps_caches(sweep);
}

}  // namespace
}  // namespace vesk

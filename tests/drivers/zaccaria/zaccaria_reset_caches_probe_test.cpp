// After a machine reset in the middle of a run, with every register, list and video RAM full of
// noise, each Zaccaria board draws what its memory holds: no dirty mark, drawn bitmap, decoded
// element or bank pointer kept from before the reset disagrees with it.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep resets[] = {
    {"sia2650", 1},
    {"embargo", 1},
    {"monymony", 1},
    {"jackrabt", 1},
};

TEST(ZaccariaResetCachesProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const ResetSweep& sweep : resets) expect_reset_keeps_caches(sweep);
}

}  // namespace
}  // namespace vesk

// After a machine reset in the middle of a run, with every register, list and video RAM full of
// noise, each UPL board draws what its memory holds: no dirty mark, drawn bitmap, decoded element
// or bank pointer kept from before the reset disagrees with it.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep resets[] = {
    {"nova2001", 1}, {"ninjakun", 1}, {"raiders5", 1}, {"pkunwar", 1},
    {"xxmissio", 1}, {"ninjakd2", 1}, {"mnight", 1},   {"omegaf", 1},
    {"robokid", 1},  {"quizdna", 1},  {"gakupara", 1}, {"gekiretu", 1},
};

TEST(UplResetCachesProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const ResetSweep& sweep : resets) expect_reset_keeps_caches(sweep);
}

}  // namespace
}  // namespace vesk

// After a machine reset in the middle of a run, with every register, list and video RAM full of
// noise, each board draws what its memory holds: no dirty mark, drawn bitmap, decoded element or
// bank pointer kept from before the reset disagrees with it.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep resets[] = {
    {"marineb", 1}, {"changes", 1},  {"hoccer", 1},   {"springer", 1},
    {"wanted", 1},  {"espial", 1},   {"zodiack", 1},  {"dogfight", 1},
    {"percuss", 1}, {"funkybee", 1}, {"skylancr", 1}, {"vastar", 1},
};

TEST(OrcaResetCachesProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const ResetSweep& sweep : resets) expect_reset_keeps_caches(sweep);
}

}  // namespace
}  // namespace vesk

// After a machine reset in the middle of a run, with every register, list and video RAM full of
// noise, each board draws what its memory holds: no dirty mark, drawn bitmap, decoded element or
// bank pointer kept from before the reset disagrees with it.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep resets[] = {
    {"berlwall", 1}, {"bakubrkr", 1}, {"mgcrystl", 1}, {"blazeon", 1},  {"gtmr", 1},
    {"sandscrp", 1}, {"shogwarr", 1}, {"galpanic", 1}, {"fantasia", 1}, {"airbustr", 1},
    {"powerins", 1}, {"ohmygod", 1},  {"blmbycar", 1},
};

TEST(KanekoResetCachesProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const ResetSweep& sweep : resets) expect_reset_keeps_caches(sweep);
}

}  // namespace
}  // namespace vesk

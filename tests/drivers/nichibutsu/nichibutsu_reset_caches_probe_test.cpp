// After a machine reset in the middle of a run, with every register, list and video RAM full of
// noise, each of Nichibutsu's 8-bit and 68000 scrolling boards draws what its memory holds: no
// dirty mark, character drawn into its bitmap, ROM bank or decoded road strip kept from before the
// reset disagrees with it.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep resets[] = {
    {"cclimber", 1}, {"yamato", 1},   {"swimmer", 1},  {"friskyt", 1}, {"seicross", 1},
    {"wiping", 1},   {"clshroad", 1}, {"firebatl", 1}, {"magmax", 1},  {"cop01", 1},
    {"mightguy", 1}, {"terracre", 1}, {"terracra", 1}, {"galivan", 1}, {"ninjemak", 1},
    {"terraf", 1},   {"kodure", 1},   {"cclimbr2", 1}, {"armedf", 1},
};

TEST(NichibutsuResetCachesProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const ResetSweep& sweep : resets) expect_reset_keeps_caches(sweep);
}

}  // namespace
}  // namespace vesk

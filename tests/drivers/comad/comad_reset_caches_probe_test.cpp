// After a machine reset in the middle of a run, with every register, list and video RAM full of
// noise, each of Comad's boards draws what its memory holds: no dirty mark or bitmap drawn word by
// word kept from before the reset disagrees with it.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep resets[] = {{"pushman", 1}, {"zerozone", 1}, {"galspnbl", 1}, {"hotpinbl", 1}};

TEST(ComadResetCachesProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const ResetSweep& sweep : resets) expect_reset_keeps_caches(sweep);
}

}  // namespace
}  // namespace vesk

// After a machine reset in the middle of a run, with every register and video RAM of the
// Incredible Technologies bowling, 8-bit and 32-bit boards full of noise, each board draws what its
// memory holds: no dirty row, latch or bank pointer kept from before the reset disagrees with it.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep resets[] = {{"capbowl", 1},  {"bowlrama", 1}, {"timekill", 1}, {"hardyard", 1},
                             {"bloodstm", 1}, {"pairs", 1},    {"drivedge", 1}, {"sftm", 1},
                             {"sftm110", 1},  {"shufshot", 1}, {"wfortune", 1}, {"sstrike", 1},
                             {"slikshot", 1}, {"hstennis", 1}, {"arlingtn", 1}, {"peggle", 1},
                             {"rimrockn", 1}, {"ninclown", 1}, {"gtg2", 1},     {"gtg2j", 1},
                             {"neckneck", 1}};

TEST(ItechResetCachesProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const ResetSweep& sweep : resets) expect_reset_keeps_caches(sweep);
}

}  // namespace
}  // namespace vesk

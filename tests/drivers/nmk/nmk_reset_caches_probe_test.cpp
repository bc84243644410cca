// After a machine reset in the middle of a run, with every register, list and video RAM full of
// noise, each NMK board draws what its memory holds: no dirty mark, drawn bitmap, decoded element
// or bank pointer kept from before the reset disagrees with it.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep resets[] = {
    {"urashima", 1}, {"vandyke", 1},  {"tharrier", 1}, {"mustang", 1}, {"acrobatm", 1},
    {"bioship", 1},  {"tdragon", 1},  {"strahl", 1},   {"hachamf", 1}, {"macross", 1},
    {"gunnail", 1},  {"macross2", 1}, {"tdragon2", 1}, {"bjtwin", 1},  {"sabotenb", 1},
};

TEST(Nmk16ResetCachesProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const ResetSweep& sweep : resets) expect_reset_keeps_caches(sweep);
}

}  // namespace
}  // namespace vesk

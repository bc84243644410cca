// After a machine reset in the middle of a run, with every register, list and video RAM full of
// noise, each board draws what its memory holds: no dirty mark, drawn bitmap, decoded element or
// bank pointer kept from before the reset disagrees with it.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep resets[] = {
    {"pspikes", 1},  {"karatblz", 1}, {"spinlbrk", 1}, {"turbofrc", 1}, {"aerofgt", 1},
    {"nekkyoku", 1}, {"idolmj", 1},   {"fromance", 1}, {"pipedrm", 1},  {"hatris", 1},
    {"ojankohs", 1}, {"ojankoy", 1},  {"ccasino", 1},  {"fromanc2", 1}, {"fromanc4", 1},
    {"rabiolep", 1}, {"svolley", 1},  {"tail2nos", 1}, {"welltris", 1},
};

TEST(VsystemResetCachesProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const ResetSweep& sweep : resets) expect_reset_keeps_caches(sweep);
}

}  // namespace
}  // namespace vesk

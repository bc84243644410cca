// After a machine reset in the middle of a run, with every register, list and video RAM full of
// noise, each board draws what its memory holds: no dirty mark, drawn bitmap, decoded element or
// bank pointer kept from before the reset disagrees with it.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep resets[] = {
    {"mrdo", 1},     {"docastle", 1}, {"ladybug", 1},  {"cheekyms", 1},
    {"cosmica", 1},  {"panic", 1},    {"redclash", 1}, {"cosmicg", 1},
    {"magspot2", 1}, {"nomnlnd", 1},  {"zerohour", 1}, {"dorunrun", 1},
};

TEST(UniversalResetCachesProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const ResetSweep& sweep : resets) expect_reset_keeps_caches(sweep);
}

}  // namespace
}  // namespace vesk

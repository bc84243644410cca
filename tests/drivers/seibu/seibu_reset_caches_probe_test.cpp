// After a machine reset in the middle of a run, with every register, list and video RAM full of
// noise, each board draws what its memory holds: no dirty mark, drawn bitmap, decoded element or
// bank pointer kept from before the reset disagrees with it.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep resets[] = {
    {"raiden", 1},   {"raidena", 1},  {"dynduke", 1},  {"cabal", 1},   {"toki", 1},
    {"tokib", 1},    {"bloodbro", 1}, {"skysmash", 1}, {"dcon", 1},    {"sdgndmps", 1},
    {"empcity", 1},  {"kncljoe", 1},  {"wiz", 1},      {"stinger", 1}, {"scion", 1},
    {"weststry", 1}, {"cabalbl", 1},
};

TEST(SeibuResetCachesProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const ResetSweep& sweep : resets) expect_reset_keeps_caches(sweep);
}

}  // namespace
}  // namespace vesk

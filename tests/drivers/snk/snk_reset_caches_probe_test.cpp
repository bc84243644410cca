// After a machine reset in the middle of a run, with every register, list and video RAM full of
// noise, each SNK board draws what its memory holds: no dirty mark, drawn bitmap, decoded element
// or bank pointer kept from before the reset disagrees with it.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep resets[] = {
    {"tnk3", 1},     {"athena", 1},   {"ikari", 1},    {"victroad", 1}, {"gwar", 1},
    {"gwara", 1},    {"bermudat", 1}, {"psychos", 1},  {"chopper", 1},  {"tdfever", 1},
    {"ftsoccer", 1}, {"aso", 1},      {"hal21", 1},    {"sgladiat", 1}, {"marvins", 1},
    {"madcrash", 1}, {"vangrd2", 1},  {"joyfulr", 1},  {"lasso", 1},    {"chameleo", 1},
    {"wwjgtin", 1},  {"pow", 1},      {"searchar", 1}, {"ikari3", 1},   {"streetsm", 1},
    {"prehisle", 1}, {"sasuke", 1},   {"satansat", 1}, {"vanguard", 1}, {"fantasy", 1},
    {"pballoon", 1}, {"nibbler", 1},
};

TEST(SnkResetCachesProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const ResetSweep& sweep : resets) expect_reset_keeps_caches(sweep);
}

}  // namespace
}  // namespace vesk

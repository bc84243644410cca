// After a machine reset in the middle of a run, with every register, list and video RAM full of
// noise, each board draws what its memory holds: no dirty mark, drawn bitmap, decoded element or
// bank pointer kept from before the reset disagrees with it.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep resets[] = {
    {"lomakai", 1},  {"p47", 1},      {"avspirit", 1}, {"64street", 1}, {"peekaboo", 1},
    {"bigrun", 1},   {"cischeat", 1}, {"f1gpstar", 1}, {"scudhamm", 1}, {"tetrisp2", 1},
    {"rockn1", 1},   {"rocknms", 1},  {"exerion", 1},  {"citycon", 1},  {"pinbo", 1},
    {"momoko", 1},   {"argus", 1},    {"valtric", 1},  {"butasan", 1},  {"psychic5", 1},
    {"ginganin", 1}, {"skyfox", 1},   {"edf", 1},      {"soldamj", 1},  {"jitsupro", 1},
    {"rockn2", 1},   {"rockn3", 1},   {"bigstrik", 1}, {"chimerab", 1}, {"rodlandj", 1},
};

TEST(JalecoResetCachesProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const ResetSweep& sweep : resets) expect_reset_keeps_caches(sweep);
}

}  // namespace
}  // namespace vesk

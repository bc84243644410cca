// After a machine reset in the middle of a run, with every register, list and video RAM full of
// noise, each board draws what its memory holds: no dirty mark, drawn bitmap, decoded element or
// bank pointer kept from before the reset disagrees with it.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep resets[] = {
    {"dkong", 1},    {"dkong3", 1},   {"hunchbkd", 1}, {"mario", 1},    {"popeye", 1},
    {"punchout", 1}, {"radarscp", 1}, {"pc_rnatk", 1}, {"pc_grdus", 1}, {"pc_mtoid", 1},
    {"vsskykid", 1}, {"vsgradus", 1}, {"balonfgt", 1}, {"drmario", 1},  {"dkongjr", 1},
    {"masao", 1},    {"popeyebl", 1}, {"spacefb", 1},
};

TEST(NintendoResetCachesProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const ResetSweep& sweep : resets) expect_reset_keeps_caches(sweep);
}

}  // namespace
}  // namespace vesk

// After a machine reset in the middle of a run, with every register, list and video RAM full of
// noise, each board draws what its memory holds: no dirty mark, drawn bitmap, decoded element or
// bank pointer kept from before the reset disagrees with it.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep resets[] = {
    {"mpatrol", 1},  {"troangel", 1}, {"yard", 1},     {"travrusa", 1}, {"kungfum", 1},
    {"ldrun", 1},    {"spelunk2", 1}, {"vigilant", 1}, {"iremm10", 1},  {"olibochu", 1},
    {"firebarr", 1}, {"spacbeam", 1}, {"wpksoc", 1},   {"battroad", 1}, {"kidniki", 1},
    {"ldrun2", 1},   {"ldrun3", 1},   {"ldrun4", 1},   {"lotlot", 1},   {"spelunkr", 1},
    {"youjyudn", 1}, {"kikcubic", 1},
};

TEST(Irem8BitResetCachesProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const ResetSweep& sweep : resets) expect_reset_keeps_caches(sweep);
}

}  // namespace
}  // namespace vesk

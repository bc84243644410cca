// After a machine reset in the middle of a run, with every register, list and video RAM full of
// noise, each board draws what its memory holds: no dirty mark, drawn bitmap, decoded element or
// bank pointer kept from before the reset disagrees with it.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep resets[] = {
    {"drgnunit", 1}, {"thunderl", 1}, {"blandia", 1},  {"atehate", 1},  {"blockcar", 1},
    {"krzybowl", 1}, {"kiwame", 1},   {"umanclub", 1}, {"extdwnhl", 1}, {"msgundam", 1},
    {"oisipuzl", 1}, {"twineagl", 1}, {"tndrcade", 1}, {"calibr50", 1}, {"usclssic", 1},
    {"downtown", 1}, {"metafox", 1},  {"srmp2", 1},    {"srmp3", 1},    {"mjyuugi", 1},
    {"hanaawas", 1}, {"myangel", 1},  {"pzlbowl", 1},  {"keithlcy", 1}, {"survarts", 1},
    {"drifto94", 1}, {"mslider", 1},  {"hypreact", 1}, {"twineag2", 1}, {"srmp4", 1},
};

TEST(SetaResetCachesProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const ResetSweep& sweep : resets) expect_reset_keeps_caches(sweep);
}

}  // namespace
}  // namespace vesk

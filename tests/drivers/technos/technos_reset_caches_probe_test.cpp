// After a machine reset in the middle of a run, with every register, list and video RAM full of
// noise, each Technos board draws what its memory holds: no dirty mark, drawn bitmap, decoded
// element or bank pointer kept from before the reset disagrees with it.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep resets[] = {
    {"ddragon", 1},  {"ddragon2", 1}, {"chinagat", 1}, {"ddragon3", 1}, {"ctribe", 1},
    {"renegade", 1}, {"xsleena", 1},  {"spdodgeb", 1}, {"wwfsstar", 1}, {"wwfwfest", 1},
    {"vball", 1},    {"blockout", 1}, {"battlane", 1}, {"scregg", 1},   {"tagteam", 1},
    {"ssozumo", 1},  {"mystston", 1}, {"bogeyman", 1}, {"matmania", 1}, {"maniach", 1},
};

TEST(TechnosResetCachesProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const ResetSweep& sweep : resets) expect_reset_keeps_caches(sweep);
}

}  // namespace
}  // namespace vesk

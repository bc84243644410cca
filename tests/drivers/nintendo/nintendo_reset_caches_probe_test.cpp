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
    {"masao", 1},    {"popeyebl", 1}, {"spacefb", 1},  {"armwrest", 1}, {"btlecity", 1},
    {"cluclu", 1},   {"cstlevna", 1}, {"duckhunt", 1}, {"excitbkj", 1}, {"goonies", 1},
    {"herbiedk", 1}, {"hogalley", 1}, {"iceclmrj", 1}, {"ladygolf", 1}, {"pc_1942", 1},
    {"pc_cshwk", 1}, {"pc_duckh", 1}, {"pc_gntlt", 1}, {"pc_goons", 1}, {"pc_miket", 1},
    {"pc_moglf", 1}, {"pc_pwrst", 1}, {"pc_tenis", 1}, {"platoon", 1},  {"rbibb", 1},
    {"spnchotj", 1}, {"spnchout", 1}, {"starlstr", 1}, {"topgun", 1},   {"vsbball", 1},
    {"vspinbal", 1}, {"vsslalom", 1}, {"vstennis", 1}, {"vsxevus", 1},  {"wrecking", 1},
};

TEST(NintendoResetCachesProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const ResetSweep& sweep : resets) expect_reset_keeps_caches(sweep);
}

}  // namespace
}  // namespace vesk

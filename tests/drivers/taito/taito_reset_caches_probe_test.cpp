// After a machine reset in the middle of a run, with every register, list and video RAM full of
// noise, the F3 and Taito L boards draw what their memory holds: no dirty mark, decoded RAM
// character, sprite list or bank pointer kept from before the reset disagrees with it.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

TEST(TaitoResetCachesProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    const ResetSweep resets[] = {
        // F3: the text and pivot characters decoded from RAM, the playfield and pivot tilemaps,
        // the buffered sprite list and the flip its walk leaves, the pivot clip.
        {"ringrage", 1},
        {"ridingf", 1},
        {"trstar", 1},
        {"dariusg", 1},
        {"kirameki", 1},
        {"ringrage", 2},
        {"pbobble2", 2},
        // Taito L: the characters decoded from RAM, the RAM pages behind the windows, the
        // backgrounds' tilemaps.
        {"raimais", 1},
        {"fhawk", 1},
        {"plotting", 1},
        {"puzznic", 1},
        {"cubybop", 1},
        {"plotting", 2},
        {"palamed", 2},
    };
    for (const ResetSweep& sweep : resets) expect_reset_keeps_caches(sweep);
}

}  // namespace
}  // namespace vesk

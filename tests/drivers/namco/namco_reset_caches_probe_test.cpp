// After a machine reset in the middle of a run, with every register, list and video RAM full of
// noise, each board draws what its memory holds: no dirty mark, drawn bitmap, decoded element or
// bank pointer kept from before the reset disagrees with it.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep resets[] = {
    {"shadowld", 1}, {"rthunder", 1}, {"skykid", 1},   {"baraduke", 1}, {"mirninja", 1},
    {"xevious", 1},  {"galaxian", 1}, {"mooncrst", 1}, {"zigzag", 1},   {"galaga", 1},
    {"digdug", 1},   {"bosco", 1},    {"mappy", 1},    {"superpac", 1}, {"grobda", 1},
    {"gaplus", 1},   {"toypop", 1},   {"rallyx", 1},   {"locomotn", 1}, {"pacland", 1},
    {"polepos", 1},  {"geebee", 1},   {"warpwarp", 1}, {"tankbatt", 1}, {"numanath", 1},
    {"nebulray", 1}, {"ncv1", 1},     {"bkrtmaq", 1},  {"exvania", 1},  {"phozon", 1},
    {"digdug2", 1},  {"polepos2", 1},
};

TEST(NamcoResetCachesProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const ResetSweep& sweep : resets) expect_reset_keeps_caches(sweep);
}

}  // namespace
}  // namespace vesk

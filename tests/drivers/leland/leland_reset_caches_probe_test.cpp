// After a machine reset in the middle of a run, with every register and video RAM of the Leland
// and Ataxx-generation boards full of noise, each board draws what its memory holds: no rendered
// row, bank pointer or tile kept from before the reset disagrees with it.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep resets[] = {{"ataxx", 1},    {"wsf", 1},      {"indyheat", 1}, {"brutforc", 1},
                             {"cerberus", 1}, {"mayhem", 1},   {"powrplay", 1}, {"alleymas", 1},
                             {"dangerz", 1},  {"basebal2", 1}, {"dblplay", 1},  {"strkzone", 1},
                             {"redlin2p", 1}, {"quarterb", 1}, {"viper", 1},    {"teamqb", 1},
                             {"aafb", 1},     {"aafbd2p", 1},  {"aafbc", 1},    {"offroad", 1},
                             {"offroadt", 1}, {"pigout", 1}};

TEST(LelandResetCachesProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const ResetSweep& sweep : resets) expect_reset_keeps_caches(sweep);
}

}  // namespace
}  // namespace vesk

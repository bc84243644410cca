// The Cave boards after a machine reset: each layer's drawn cells, in either tile size, and the
// sprite records still agree with the memory the reset leaves, so that the picture is the one a
// board started afresh draws from that state.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep sweeps[] = {
    {"donpachi", 1}, {"dfeveron", 2},  {"ddonpach", 3}, {"esprade", 4},
    {"uopoko", 5},   {"mazinger", 6},  {"sailormn", 7}, {"hotdogst", 8},
    {"pwrinst2", 9}, {"metmqstr", 10}, {"guwange", 11},
};

class CaveReset : public testing::TestWithParam<ResetSweep> {};

TEST_P(CaveReset, WhatTheWritesFilledStillAgreesWithMemory) {
    expect_reset_keeps_caches(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Boards, CaveReset, testing::ValuesIn(sweeps));

}  // namespace
}  // namespace vesk

// The Blockade and VIC Dual boards after a machine reset: the characters decoded from RAM and the
// cells drawn still agree with the memory the reset leaves, so that the picture is the one a board
// started afresh draws from that state.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep sweeps[] = {
    {"blockade", 1}, {"comotion", 2}, {"depthch", 3}, {"safari", 4}, {"carnival", 5}, {"headon", 6},
};

class GremlinReset : public testing::TestWithParam<ResetSweep> {};

TEST_P(GremlinReset, WhatTheWritesFilledStillAgreesWithMemory) {
    expect_reset_keeps_caches(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Boards, GremlinReset, testing::ValuesIn(sweeps));

}  // namespace
}  // namespace vesk

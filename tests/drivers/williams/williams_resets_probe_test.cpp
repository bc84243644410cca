// The Williams boards after a machine reset: the bitmap, the second generation's tiles and the
// banked ROM still agree with the memory the reset leaves, so that the picture is the one a board
// started afresh draws from that state.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep sweeps[] = {
    {"defender", 1}, {"robotron", 2}, {"blaster", 3}, {"mysticm", 4},
    {"tshoot", 5},   {"inferno", 6},  {"joust2", 7},
};

class WilliamsReset : public testing::TestWithParam<ResetSweep> {};

TEST_P(WilliamsReset, WhatTheWritesFilledStillAgreesWithMemory) {
    expect_reset_keeps_caches(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Boards, WilliamsReset, testing::ValuesIn(sweeps));

}  // namespace
}  // namespace vesk

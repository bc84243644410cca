// The Century CVS board after a machine reset: its RAM characters, tiles and sprites still agree
// with the memory the reset leaves, so that the picture is the one a board started afresh draws
// from that state.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep sweeps[] = {
    {"cosmos", 1},
    {"darkwar", 2},
};

class CvsReset : public testing::TestWithParam<ResetSweep> {};

TEST_P(CvsReset, WhatTheWritesFilledStillAgreesWithMemory) {
    expect_reset_keeps_caches(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Boards, CvsReset, testing::ValuesIn(sweeps));

}  // namespace
}  // namespace vesk

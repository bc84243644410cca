// The Pit and Time Limit boards after a machine reset in the middle of a run: the cells drawn into
// the background bitmap, Intrepid's bank and the flips still agree with the memory the reset
// leaves, so that the picture is the one a board started afresh draws from that state.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep sweeps[] = {
    {"thepit", 1}, {"roundup", 2}, {"intrepid", 3}, {"funnymou", 4}, {"timelimt", 5},
};

class CenturiReset : public testing::TestWithParam<ResetSweep> {};

TEST_P(CenturiReset, WhatTheWritesFilledStillAgreesWithMemory) {
    expect_reset_keeps_caches(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Boards, CenturiReset, testing::ValuesIn(sweeps));

}  // namespace
}  // namespace vesk

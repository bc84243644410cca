// The Meadows boards after a machine reset: the background cells drawn into their bitmap and the
// sprites drawn where they changed still agree with the memory the reset leaves, so that the
// picture is the one a board started afresh draws from that state.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep sweeps[] = {
    {"deadeye", 1}, {"gypsyjug", 2}, {"lazercmd", 3}, {"medlanes", 4}, {"bbonk", 5},
};

class MeadowsReset : public testing::TestWithParam<ResetSweep> {};

TEST_P(MeadowsReset, WhatTheWritesFilledStillAgreesWithMemory) {
    expect_reset_keeps_caches(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Boards, MeadowsReset, testing::ValuesIn(sweeps));

}  // namespace
}  // namespace vesk

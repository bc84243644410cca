// The Gottlieb boards after a machine reset: the characters decoded from their RAM and the cells
// drawn into the background bitmap (Exterminator's two bitmaps and the slave's buffer choice)
// still agree with the memory the reset leaves, so that the picture is the one a board started
// afresh draws from that state.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep sweeps[] = {
    {"qbert", 1}, {"krull", 2}, {"reactor", 3}, {"mplanets", 4}, {"3stooges", 5}, {"exterm", 6},
};

class GottliebReset : public testing::TestWithParam<ResetSweep> {};

TEST_P(GottliebReset, WhatTheWritesFilledStillAgreesWithMemory) {
    expect_reset_keeps_caches(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Boards, GottliebReset, testing::ValuesIn(sweeps));

}  // namespace
}  // namespace vesk

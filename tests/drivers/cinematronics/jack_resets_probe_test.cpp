// The Jack the Giantkiller boards after a machine reset in the middle of a run: the cells drawn
// into the background bitmap and the flip still agree with the memory the reset leaves, so that the
// picture is the one a board started afresh draws from that state.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep sweeps[] = {
    {"jack", 1},
    {"zzyzzyxx", 2},
    {"freeze", 3},
    {"sucasino", 4},
};

class JackReset : public testing::TestWithParam<ResetSweep> {};

TEST_P(JackReset, WhatTheWritesFilledStillAgreesWithMemory) {
    expect_reset_keeps_caches(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Boards, JackReset, testing::ValuesIn(sweeps));

}  // namespace
}  // namespace vesk

// The Kyugo boards after a machine reset: the background cells drawn into their bitmap still agree
// with the memory the reset leaves, so that the picture is the one a board started afresh draws
// from that state.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep sweeps[] = {
    {"gyrodine", 1}, {"sonofphx", 2}, {"flashgal", 3}, {"srdmissn", 4}, {"airwolf", 5},
};

class KyugoReset : public testing::TestWithParam<ResetSweep> {};

TEST_P(KyugoReset, WhatTheWritesFilledStillAgreesWithMemory) {
    expect_reset_keeps_caches(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Boards, KyugoReset, testing::ValuesIn(sweeps));

}  // namespace
}  // namespace vesk

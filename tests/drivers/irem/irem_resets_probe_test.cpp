// The Irem M72, M90, M92 and M107 boards after a machine reset: their tilemaps, split halves and
// buffered sprites still agree with the memory the reset leaves, so that the picture is the one a
// board started afresh draws from that state.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep sweeps[] = {
    {"rtype", 1},    {"rtype2", 2},    {"hharry", 3},  {"majtitle", 4},
    {"poundfor", 5}, {"bombrman", 6},  {"bmaster", 7}, {"rtypeleo", 8},
    {"lethalth", 9}, {"dsoccr94", 10}, {"shisen", 11},
};

class IremReset : public testing::TestWithParam<ResetSweep> {};

TEST_P(IremReset, WhatTheWritesFilledStillAgreesWithMemory) {
    expect_reset_keeps_caches(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Boards, IremReset, testing::ValuesIn(sweeps));

}  // namespace
}  // namespace vesk

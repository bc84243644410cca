// The MCR, Bally/Sente and Gridlee boards after a machine reset: the tiles drawn cell by cell into
// their bitmaps, the sprites mixed into them and the banked ROM still agree with the memory the
// reset leaves, so that the picture is the one a board started afresh draws from that state.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep sweeps[] = {
    {"solarfox", 1}, {"kick", 2},      {"tron", 3},      {"wacko", 4},    {"domino", 5},
    {"journey", 6},  {"tapper", 7},    {"sarge", 8},     {"spyhunt", 9},  {"dotron", 10},
    {"crater", 11},  {"xenophob", 12}, {"zwackery", 13}, {"stocker", 14}, {"gridlee", 15},
};

class McrReset : public testing::TestWithParam<ResetSweep> {};

TEST_P(McrReset, WhatTheWritesFilledStillAgreesWithMemory) {
    expect_reset_keeps_caches(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Boards, McrReset, testing::ValuesIn(sweeps));

}  // namespace
}  // namespace vesk

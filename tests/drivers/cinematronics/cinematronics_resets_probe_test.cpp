// The Cinematronics boards after a machine reset in the middle of a run: Jack's cells drawn into
// the background bitmap and its flip, and the vector games' lists (the CCPU's, Demon's sound board,
// Cosmic Chasm's display processor) still agree with the memory the reset leaves, so that the
// picture is the one a board started afresh draws from that state.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep sweeps[] = {
    {"jack", 1},   {"zzyzzyxx", 2}, {"freeze", 3}, {"sucasino", 4}, {"spacewar", 5}, {"starcas", 6},
    {"ripoff", 7}, {"speedfrk", 8}, {"solarq", 9}, {"demon", 10},   {"boxingb", 11}, {"cchasm", 12},
};

class CinematronicsReset : public testing::TestWithParam<ResetSweep> {};

TEST_P(CinematronicsReset, WhatTheWritesFilledStillAgreesWithMemory) {
    expect_reset_keeps_caches(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Boards, CinematronicsReset, testing::ValuesIn(sweeps));

}  // namespace
}  // namespace vesk

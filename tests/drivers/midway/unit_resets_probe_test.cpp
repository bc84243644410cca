// The TMS34010 boards after a machine reset in the middle of a run, with video RAM, the blitter's
// registers and the control registers full of noise: the picture is the one a board started afresh
// draws from the state the reset leaves (the graphics bank, the pixel plane and the display start
// among it).
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep sweeps[] = {
    {"narc", 1},      {"trog", 2},     {"smashtv", 3}, {"mkla4", 4},  {"term2", 5},
    {"totcarn", 6},   {"mk", 7},       {"mk2", 8},     {"nbajam", 9}, {"mk3", 10},
    {"wwfmania", 11}, {"openice", 12}, {"revx", 13},
};

class UnitReset : public testing::TestWithParam<ResetSweep> {};

TEST_P(UnitReset, WhatTheWritesFilledStillAgreesWithMemory) {
    expect_reset_keeps_caches(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Boards, UnitReset, testing::ValuesIn(sweeps));

}  // namespace
}  // namespace vesk

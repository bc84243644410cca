// The Toaplan boards after a machine reset: their layers, the background bitmap of Twin Cobra,
// decoded text characters and buffered sprites still agree with the memory the reset leaves, so
// that the picture is the one a board started afresh draws from that state.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep sweeps[] = {
    {"rallybik", 1},  {"truxton", 2},   {"hellfire", 3},  {"tekipaki", 4},
    {"dogyuun", 5},   {"truxton2", 6},  {"batrider", 7},  {"battleg", 8},
    {"twincobr", 9},  {"wardner", 10},  {"perfrman", 11}, {"tigerh", 12},
    {"slapfigh", 13}, {"snowbros", 14}, {"wintbob", 15},  {"mjsister", 16},
};

class ToaplanBoardReset : public testing::TestWithParam<ResetSweep> {};

TEST_P(ToaplanBoardReset, WhatTheWritesFilledStillAgreesWithMemory) {
    expect_reset_keeps_caches(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Boards, ToaplanBoardReset, testing::ValuesIn(sweeps));

}  // namespace
}  // namespace vesk

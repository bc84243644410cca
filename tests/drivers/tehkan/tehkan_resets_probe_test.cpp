// The Tehkan and Tecmo boards after a machine reset: whatever their writes had filled (characters
// and backgrounds drawn cell by cell into bitmaps, tilemaps, banks) still agrees with the memory
// the reset leaves, so that the picture is the one a board started afresh draws from that state.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep sweeps[] = {
    {"rygar", 1},   {"silkworm", 2},  {"gaiden", 3},   {"bombjack", 4},
    {"senjyo", 5},  {"starforc", 6},  {"tehkanwc", 7}, {"wc90", 8},
    {"solomon", 9}, {"pbaction", 10}, {"spbactn", 11}, {"fstarfrc", 12},
};

class TehkanReset : public testing::TestWithParam<ResetSweep> {};

TEST_P(TehkanReset, WhatTheWritesFilledStillAgreesWithMemory) {
    expect_reset_keeps_caches(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Boards, TehkanReset, testing::ValuesIn(sweeps));

}  // namespace
}  // namespace vesk

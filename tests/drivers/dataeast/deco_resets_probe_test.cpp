// Data East's boards after a machine reset: whatever their writes had filled (a background drawn
// cell by cell into a bitmap, characters decoded from RAM, sprite copies, banks) still agrees with
// the memory the reset leaves, so that the picture is the one a state load draws afresh.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

void cocktail(BoardRig&) { set_switches(3, 0x40); }

const ResetSweep sweeps[] = {
    {"btime", 1},     {"bnj", 2, cocktail}, {"lnc", 3},       {"zoar", 4},      {"disco", 5},
    {"decocass", 6},  {"cobracom", 7},      {"srdarwin", 8},  {"oscar", 9},     {"karnov", 10},
    {"astrof", 11},   {"firetrap", 12},     {"brkthru", 13},  {"sidepckt", 14}, {"pcktgal", 15},
    {"actfancr", 16}, {"kchamp", 17},       {"exprraid", 18}, {"shootout", 19}, {"hbarrel", 20},
    {"slyspy", 21},   {"vaportra", 22},     {"darkseal", 23}, {"cninja", 24},   {"lemmings", 25},
    {"captaven", 26}, {"battlera", 27},
};

class DecoReset : public testing::TestWithParam<ResetSweep> {};

TEST_P(DecoReset, WhatTheWritesFilledStillAgreesWithMemory) {
    expect_reset_keeps_caches(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Boards, DecoReset, testing::ValuesIn(sweeps));

}  // namespace
}  // namespace vesk

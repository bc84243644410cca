// Konami's 8-bit boards after a machine reset: whatever their writes had filled (characters drawn
// cell by cell into bitmaps, tilemaps, the bitmap plotted at each write, banks) still agrees with
// the memory the reset leaves, so that the picture is the one a board started afresh draws from
// that state.
#include <gtest/gtest.h>

#include "support/reset_probe.h"

namespace vesk {
namespace {

// Time Pilot, Time Pilot '84 and Gyruss are left out: their sprites come from copies made line by
// line as the beam passes, which the next frame makes again and no state keeps, so a board started
// afresh shows them only after a frame of its own.
const ResetSweep sweeps[] = {
    {"pooyan", 2},    {"rocnrope", 3},  {"tutankhm", 4},  {"junofrst", 5},  {"trackfld", 6},
    {"hyperspt", 7},  {"sbasketb", 8},  {"mikie", 9},     {"yiear", 10},    {"circusc", 11},
    {"megazone", 13}, {"gberet", 14},   {"mrgoemon", 15}, {"jailbrek", 16}, {"finalizr", 17},
    {"ironhors", 18}, {"pingpong", 19}, {"shaolins", 20}, {"pandoras", 22}, {"scramble", 23},
    {"frogger", 24},
};

class Konami8Reset : public testing::TestWithParam<ResetSweep> {};

TEST_P(Konami8Reset, WhatTheWritesFilledStillAgreesWithMemory) {
    expect_reset_keeps_caches(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Boards, Konami8Reset, testing::ValuesIn(sweeps));

}  // namespace
}  // namespace vesk

// The TMS34010 boards after a machine reset in the middle of a run, with video RAM, the blitter's
// registers and the control registers full of noise: the picture is the one a board started afresh
// draws from the state the reset leaves (the graphics bank, the pixel plane and the display start
// among it).
#include <gtest/gtest.h>

#include <vector>

#include "core/machine.h"
#include "core/regions.h"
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

// The Williams sound board behind the Y-unit and the T-unit at each machine reset, two in a run:
// the board, its bank moved by its own register, starts again from its first bank (region offset
// 0x10000) as its reset leaves it: the CVSD board's bank 5 (ROM 1, page 1: 0x38000), the twin
// board's 6 (0x20000) and the ADPCM board's 3 (0x28000).
TEST(UnitSoundBoardReset, EachResetStartsTheBoardFromItsFirstBank) {
    struct Case {
        const char* game;
        u32 bank_register;
        u8 bank;
        u32 window;
        u32 moved;  // the region offset that the bank shows
    };
    const Case cases[] = {
        {"trog", 0x7800, 0x05, 0x8000, 0x38000},
        {"narc", 0x3800, 0x06, 0x4000, 0x20000},
        {"mkla4", 0x2000, 0x03, 0x4000, 0x28000},
        {"mk", 0x2000, 0x03, 0x4000, 0x28000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, numbered_regions({REGION_TYPE_CPU2}, [](u32 offset) {
                           return u8(offset * 0x1d + (offset >> 13));
                       }));
        const std::span<const u8> rom = region_bytes(REGION_TYPE_CPU2);
        // Sixteen bytes from the window's start, against sixteen of the region.
        const auto shown = [&] {
            std::vector<u8> bytes;
            for (u32 i = 0; i < 16; ++i) bytes.push_back(board.read(c.window + 0x100 + i, 1));
            return bytes;
        };
        const auto region_at = [&](u32 offset) {
            return std::vector<u8>(rom.begin() + offset + 0x100, rom.begin() + offset + 0x110);
        };
        ASSERT_NE(region_at(c.moved), region_at(0x10000));
        board.write(c.bank_register, c.bank, 1);
        EXPECT_EQ(shown(), region_at(c.moved));
        for (int reset = 0; reset < 2; ++reset) Machine->mdesc->machine_reset_fn();
        EXPECT_EQ(shown(), region_at(0x10000));
    }
}

}  // namespace
}  // namespace vesk

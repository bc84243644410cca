// Ninja Kid II's sample player against the values its description gives: the ROM's bytes are
// unsigned, made signed by their top bit, and heard at the sample channel's volume of 25.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/regions.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/heard.h"
#include "support/sound_machine.h"

namespace vesk {
namespace {

double mean_heard(BoardRig& board, int frames) { return heard(board, frames).mean(); }

// Sample 0 (from 0x0000) all 0xc0, sample 1 (from 0x0a00) all 0x40, sample 2 (from 0x2700) all
// 0x80: 0x40, -0x40 and 0 as signed bytes, so 16384, -16384 and 0 at 25%.
void level_roms(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_SOUND1) return;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const size_t at = i + file.entry->offset;
        bytes[i] = at < 0x0a00 ? 0xc0 : at < 0x2700 ? 0x40 : 0x80;
    }
}

TEST(Ninjakd2Probe, TheSampleBytesAreUnsignedAroundTheMiddle) {
    for (const char* game : {"ninjak2a", "rdaction"}) {
        SCOPED_TRACE(game);
        BoardRig board(game, level_roms);
        for (int cpu = 0; cpu < 2; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        fake_host.keep_samples = true;
        for (const auto& [start, level] : {std::pair{0x00, 16384}, {0x0a, -16384}, {0x27, 0}}) {
            board.write(0xf000, u8(start), 1);
            mean_heard(board, 1);
            const double expected = level * 25 / 100.0;
            EXPECT_NEAR(mean_heard(board, 2), expected, 60 + 0.02 * std::abs(expected)) << start;
        }
        board.write(0xf000, 0xf0, 1);
        mean_heard(board, 1);
        EXPECT_NEAR(mean_heard(board, 2), 0, 60) << "stopped";
        fake_host.keep_samples = false;
    }
}

}  // namespace
}  // namespace vesk

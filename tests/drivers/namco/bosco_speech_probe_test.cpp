// Bosconian's speech against what its description gives: the ROM's nibbles as samples at 4 kHz,
// each phrase from its start for its length of the unpacked buffer.
#include <gtest/gtest.h>

#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/heard.h"
#include "support/sound_machine.h"

namespace vesk {
namespace {

// Phrase 1 starts at sample 0x40 (byte 0x20) and lasts 0x11ae samples, 1.131 s at 4 kHz. The ROM
// holds 0x77 before it (7 x 17 - 128 = -9, twice: a level line) and 0xf0 from it on (0 x 17 - 128
// then 15 x 17 - 128: -128 and 127 by turns, a square of 2 kHz).
TEST(BosconianSpeechProbe, APhrasePlaysItsNibblesAt4kHzForItsLength) {
    const RomFiller fill = [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_SOUND2) return;
        for (u32 i = 0; i < bytes.size(); ++i) {
            bytes[i] = file.entry->offset + i < 0x20 ? 0x77 : 0xf0;
        }
    };
    BoardRig board("bosco", fill);
    for (int cpu = 0; cpu < 3; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    fake_host.keep_samples = true;
    EXPECT_LT(heard(board, 6).swing(), 100) << "silent before a phrase";

    board.write(0x9100, 0x82, 1);
    board.write(0x9000, 1, 1);
    board.write(0x9002, 0, 1);
    const Waveform played = heard(board, 76);  // 1.25 s
    const Waveform speech = played.between(0.05, 1.1);
    EXPECT_NEAR(speech.pitch(), 2000, 20);
    EXPECT_GT(speech.swing(), 4000);
    EXPECT_LT(played.between(1.15, 1.25).swing(), 100) << "the phrase ends after 0x11ae samples";
    EXPECT_GT(played.between(1.1, 1.12).swing(), 4000) << "and not before";
}

}  // namespace
}  // namespace vesk

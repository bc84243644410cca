// What a machine reset in the middle of a run leaves on the Williams, Cave and Kyugo boards: the
// banks back at their first pages, the Cave sound CPU's answers emptied, and Kyugo's sub CPU held
// until the main CPU lets it go again.
#include <gtest/gtest.h>

#include "core/cpu_type.h"
#include "core/scheduler.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// With the ROM paged over the bitmap (or another Defender bank, or a second-generation bank), a
// reset puts the bitmap's RAM back at 0x0000; the byte written there reads back.
TEST(ResetProbe, TheWilliamsBanksGoBackToTheBitmap) {
    struct Case {
        const char* game;
        u32 bank;
        u8 data;
    };
    for (const Case& c : {Case{"robotron", 0xc900, 0x01},
                          {"defender", 0xd000, 0x01},
                          {"blaster", 0xc900, 0x01},
                          {"mysticm", 0xc800, 0x01}}) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        board.write(0x0100, 0x5a);
        board.write(c.bank, c.data);  // the ROM over the bitmap, or a ROM page at 0xc000
        board.run_frames(1);
        request_machine_reset();
        board.run_frames(1);
        for (int cpu = 0; cpu < 2; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        if (c.game == std::string_view("defender")) {
            board.write(0xc010, 0xa5);  // the I/O page's memory again
            EXPECT_EQ(board.read(0xc010), 0xa5);
        } else {
            board.write(0x0100, 0x5a);
            EXPECT_EQ(board.read(0x0100), 0x5a);
        }
    }
}

// Reset A empties the buffer of the sound CPU's answers, and so does B (Mazinger).
TEST(ResetProbe, TheCaveSoundCpusAnswersAreEmptied) {
    for (const auto& [game, buffer] :
         {std::pair{"mazinger", 0x30006eu}, {"sailormn", 0xb8006eu}, {"metmqstr", 0xa8006eu}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        for (int cpu = 0; cpu < 2; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        if (game != std::string_view("metmqstr")) {  // whose Z80 has no port for them
            board.out(0x10, 0x12, 1);
            board.out(0x10, 0x34, 1);
            EXPECT_EQ(board.read<u16>(buffer), 0x12);
        }
        request_machine_reset();
        board.run_frames(1);
        for (int cpu = 0; cpu < 2; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        EXPECT_EQ(board.read<u16>(buffer), 0xff) << "empty";
    }
}

// The main CPU let the sub CPU go; after a reset it is held again until the main CPU's port says.
TEST(ResetProbe, KyugosSubCpuIsHeldAgain) {
    BoardRig board("airwolf");
    board.out(0x0a, 1);
    board.run_frames(2);
    EXPECT_NE(cpunum_get_reg(1, REG_PC), 0u);
    request_machine_reset();
    board.run_frames(1);
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    const u32 held_at = cpunum_get_reg(1, REG_PC);
    board.run_frames(2);
    EXPECT_EQ(cpunum_get_reg(1, REG_PC), held_at);
}

}  // namespace
}  // namespace vesk

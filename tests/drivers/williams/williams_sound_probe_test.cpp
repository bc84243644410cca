// The Williams bitmap boards' DAC heard at the output: the byte the sound CPU writes through its
// PIA, unsigned (0 silent, the swing upward from there) at the DAC's mixing level of 50.
#include <gtest/gtest.h>

#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/heard.h"
#include "support/sound_machine.h"

namespace vesk {
namespace {

double level_after(BoardRig& board) {
    heard(board, 1);
    return heard(board, 2).mean();
}

TEST(WilliamsSoundProbe, TheDacThroughItsUnsignedLevels) {
    struct Case {
        const char* game;
        int cpu;
        u32 pia;   // the sound PIA's port register, its control one above
        u32 port;  // 0 for port A, 2 for port B
    };
    for (const Case& c :
         {Case{"robotron", 1, 0x0400, 0}, {"sinistar", 1, 0x0400, 0}, {"mysticm", 1, 0x2000, 2}}) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        for (int cpu = 0; cpu < 2; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        fake_host.keep_samples = true;
        board.write(c.pia + c.port + 1, 0x00, c.cpu);  // the direction register
        board.write(c.pia + c.port, 0xff, c.cpu);      // all outputs
        board.write(c.pia + c.port + 1, 0x04, c.cpu);  // the port
        for (const u8 data : {u8(0x00), u8(0xff), u8(0x80), u8(0x00)}) {
            board.write(c.pia + c.port, data, c.cpu);
            EXPECT_NEAR(level_after(board), (data * 0x101) / 2 * 50 / 100.0, 40) << int(data);
        }
        fake_host.keep_samples = false;
    }
}

}  // namespace
}  // namespace vesk

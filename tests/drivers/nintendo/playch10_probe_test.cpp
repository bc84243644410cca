// The BIOS board's hold on the game CPU: ports 4 and 5 drive its reset and halt lines, and the
// game CPU waits from every machine reset until the BIOS lets it go.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "core/scheduler.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr int bios_cpu = 0;
constexpr int game_cpu = 1;

// The BIOS Z80 waits in a loop of its own at its reset address, so only the probe writes ports.
RomFiller idle_bios() { return region_with(REGION_TYPE_CPU1, {{0x0000, {0x18, 0xfe}}}); }

struct HoldCase {
    const char* what;
    int reset_port;  // the byte written at port 4, or -1 for none
    int halt_port;   // at port 5
    bool machine_reset;
    bool stopped;
};

const HoldCase hold_cases[] = {
    {"from power-on", -1, -1, false, true},
    {"reset released, halt still held", 1, -1, false, true},
    {"halt released, reset still held", -1, 1, false, true},
    {"both released", 1, 1, false, false},
    {"both released, then a machine reset", 1, 1, true, true},
    {"both released, then reset held again", 0, 1, false, true},
};

TEST(PlayChoice10Probe, TheGameCpuWaitsForTheBiosToReleaseIt) {
    for (const HoldCase& c : hold_cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("pc_mtoid", idle_bios());
        board.run_frames(1);
        if (c.reset_port == 0) {
            board.out(4, 1, bios_cpu);
            board.out(5, 1, bios_cpu);
            board.run_frames(1);
        }
        if (c.reset_port >= 0) board.out(4, u8(c.reset_port), bios_cpu);
        if (c.halt_port >= 0) board.out(5, u8(c.halt_port), bios_cpu);
        board.run_frames(1);
        if (c.machine_reset) {
            request_machine_reset();
            board.run_frames(1);
        }
        EXPECT_EQ(cpu_is_suspended(game_cpu, SUSPEND_REASON_RESET | SUSPEND_REASON_HALT),
                  c.stopped);
    }
}

}  // namespace
}  // namespace vesk

// Major Havoc: the interrupt clock that both CPUs share.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/scheduler.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// The gamma CPU counts its interrupts in 0x0000-0x0001, acknowledging each.
std::vector<u8> counting_program() {
    std::vector<u8> rom(0x4000);
    const u8 code[] = {0x58, 0x4c, 0x01, 0x80};  // CLI; JMP *
    const u8 handler[] = {0xe6, 0x00, 0xd0, 0x02, 0xe6, 0x01, 0x8d, 0x00, 0x40, 0x40};
    std::ranges::copy(code, rom.begin());
    std::ranges::copy(handler, rom.begin() + 0x10);
    const u8 vectors[] = {0x19, 0x80, 0x00, 0x80, 0x10, 0x80};  // NMI, reset, IRQ
    std::ranges::copy(vectors, rom.end() - 6);
    return rom;
}

int interrupts_in(BoardRig& board, int frames) {
    board.write(0x0000, 0, 1);
    board.write(0x0001, 0, 1);
    board.run_frames(frames);
    return board.read(0x0000, 1) | board.read(0x0001, 1) << 8;
}

// Each interrupt comes 8 ticks of the 4,882 Hz clock after the last acknowledge, however often
// the board has been reset.
TEST(MajorHavoc, OneInterruptClockForTheWholeRun) {
    BoardRig board("mhavoc", patterned_rom_with({{"136025.108", counting_program()}}));
    board.write(0x1600, 0x08);          // lets the gamma CPU run
    const int expected = 4882 / 8 / 2;  // in 25 frames at 50 a second
    EXPECT_NEAR(interrupts_in(board, 25), expected, 10);
    for (int reset = 0; reset < 3; ++reset) {
        request_machine_reset();
        board.run_frames(1);
    }
    board.write(0x1600, 0x08);
    EXPECT_NEAR(interrupts_in(board, 25), expected, 10);
}

}  // namespace
}  // namespace vesk

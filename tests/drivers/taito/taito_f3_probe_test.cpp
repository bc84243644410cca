// The Taito F3 sound board as its program sees it: the shared RAM's bytes, the 68681's registers
// and counter/timer, the effects processor's registers, the ROM banks and what a reset leaves.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/machine.h"
#include "core/memory.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/channel_levels.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;
constexpr u32 duart = 0x280000;  // one register a word, in the low byte
constexpr u32 dsp = 0x260000;

void duart_w(BoardRig& board, u32 reg, u8 value) {
    board.write<u16>(duart + reg * 2, value, sound_cpu);
}
u16 duart_r(BoardRig& board, u32 reg) { return board.read<u16>(duart + reg * 2, sound_cpu); }

// Word n of the sound CPU's window is the main CPU's byte 0xc00000 + n, in its upper half; the
// 68681's registers read 0xff but for the status, start and stop; the effects processor reads
// back what was written but at 0x12 and 0x16.
TEST(TaitoF3SoundProbe, TheRegistersReadWhatTheBoardGives) {
    BoardRig board("ringrage");
    board.write<u32>(0xc00000, 0x11223344);
    const u16 lanes[] = {0x1100, 0x2200, 0x3300, 0x4400};
    for (u32 n = 0; n < 4; ++n) {
        EXPECT_EQ(board.read<u16>(0x140000 + 2 * n, sound_cpu), lanes[n]) << n;
    }
    board.write<u16>(0x140002, 0xabcd, sound_cpu);
    EXPECT_EQ(board.read<u32>(0xc00000), 0x11ab3344u);

    const struct {
        u32 reg;
        u16 value;
    } duart_reads[] = {{0, 0xff}, {3, 0xff}, {5, 0x00}, {12, 0xff}, {14, 1}, {15, 0}};
    for (const auto& [reg, value] : duart_reads) EXPECT_EQ(duart_r(board, reg), value) << reg;

    const struct {
        u32 reg;
        u16 written, read;
    } dsp_regs[] = {
        {0x12, 0x1234, 0}, {0x16, 0x1234, 0x27}, {0x40, 0x1234, 0x1234}, {0xff, 0xbeef, 0xbeef}};
    for (const auto& [reg, written, read] : dsp_regs) {
        board.write<u16>(dsp + 2 * reg, written, sound_cpu);
        EXPECT_EQ(board.read<u16>(dsp + 2 * reg, sound_cpu), read) << std::hex << reg;
    }
    board.write(dsp + 2 * 0x40, 0x56, sound_cpu);  // the upper byte alone
    EXPECT_EQ(board.read<u16>(dsp + 2 * 0x40, sound_cpu), 0x5634);
}

// Mode 6 interrupts every counter x 8 cycles of 16 MHz, over and over; mode 3 once, after
// counter x 128. Counter 0x9000 in mode 6 is 18.4 ms, so its status shows from the second frame
// on; 0x0c00 in mode 3 is 24.6 ms, seen in the second frame alone. Each read clears the status.
TEST(TaitoF3SoundProbe, TheCounterTimerFiresAsItsModeSays) {
    const struct {
        u16 counter;
        u8 mode;
        u8 seen[4];
    } cases[] = {
        {0x9000, 0x60, {0, 8, 8, 8}},
        {0x0c00, 0x30, {0, 8, 0, 0}},
        {0x0100, 0x50, {0, 0, 0, 0}},  // timer from IP2/16: not imitated
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        BoardRig board("ringrage");
        duart_w(board, 5, 0x08);
        duart_w(board, 6, u8(c.counter >> 8));
        duart_w(board, 7, u8(c.counter));
        duart_w(board, 4, c.mode);
        for (int frame = 0; frame < 4; ++frame) {
            board.run_frames(1);
            EXPECT_EQ(duart_r(board, 5), c.seen[frame]) << "frame " << frame + 1;
        }
    }
}

// A reset points the banks at 0x100000, 0x120000 and 0x140000 of the region, copies the program's
// vectors to address 0, holds the sound CPU and leaves the timer idle; a board of one window
// shows the whole program from 0x100000 at 0xc00000. Both outputs of the ES5505 at level 100.
TEST(TaitoF3SoundProbe, AResetLeavesTheBanksVectorsAndTimerAsItsStepsSay) {
    {
        BoardRig board("ringrage");
        const std::span<u8> program = region_bytes(REGION_TYPE_CPU2);
        // The region holds the program as the 68000 reads it, a word to an element.
        u16* const words = reinterpret_cast<u16*>(program.data());
        const u16 vectors[] = {0x00ff, 0xfff0, 0x00c0, 0x0008};
        std::ranges::copy(vectors, words + 0x100000 / 2);
        words[0x120000 / 2] = 0x5aa5;
        duart_w(board, 5, 0x08);
        duart_w(board, 6, 0x01);
        duart_w(board, 4, 0x60);        // every 128 us
        board.write<u32>(0xc80000, 0);  // the sound CPU let run
        board.run_frames(1);
        duart_r(board, 5);
        request_machine_reset();
        board.run_frames(1);
        duart_r(board, 5);  // what fired before the reset took
        board.run_frames(2);
        EXPECT_EQ(duart_r(board, 5), 0) << "the timer is idle";
        EXPECT_EQ(bank_base(1), program.data() + 0x100000);
        EXPECT_EQ(bank_base(2), program.data() + 0x120000);
        EXPECT_EQ(board.read<u16>(0xc20000, sound_cpu), 0x5aa5);
        for (u32 n = 0; n < 4; ++n) EXPECT_EQ(board.read<u16>(2 * n, sound_cpu), vectors[n]) << n;
        constexpr ChannelLevel levels[] = {{"ES5505", 100}};
        expect_channel_levels(levels);
    }
    {
        BoardRig board("undrfire");
        const std::span<u8> program = region_bytes(REGION_TYPE_CPU2);
        reinterpret_cast<u16*>(program.data())[0x13fffe / 2] = 0xa55a;
        EXPECT_EQ(board.read<u16>(0xc3fffe, sound_cpu), 0xa55a);
    }
}

}  // namespace
}  // namespace vesk

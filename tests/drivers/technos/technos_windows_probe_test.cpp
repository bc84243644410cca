// The Double Dragon boards' shared RAM from its first address to its last: the main CPU's
// 0x2000-0x2fff is the sub CPU's 0x8000-0x8fff (Double Dragon II's sub CPU's 0xc000-0xcfff), each
// byte written through one CPU read back through the other, and the sub CPU's answer: only its
// write to the first shared byte sets the busy bit (bit 4 of 0x3802) again, not a write to the
// next byte, nor the main CPU's to the first. China Gate's and Xain'd Sleena's CPUs share one RAM.
#include <gtest/gtest.h>

#include <utility>

#include "core/input_port.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/port_reads.h"

namespace vesk {
namespace {

constexpr int main_cpu = 0, sub_cpu = 1;

TEST(TechnosWindowsProbe, TheSharedRamFromItsFirstByteToItsLastAndTheSubCpusAnswer) {
    for (const auto& [game, sub_base] : {std::pair{"ddragon", 0x8000u}, {"ddragon2", 0xc000u}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        board.write(0x2fff, 0x12, main_cpu);
        board.write(sub_base + 0x001, 0x13, sub_cpu);
        EXPECT_EQ(board.read(sub_base + 0xfff, sub_cpu), 0x12);
        EXPECT_EQ(board.read(0x2001, main_cpu), 0x13);

        board.write(0x3808, 0x14, main_cpu);  // bit 4: the busy bit cleared
        const auto busy = [&] { return board.read(0x3802, main_cpu) & 0x10; };
        EXPECT_EQ(busy(), 0x00);
        board.write(sub_base + 0x001, 0x21, sub_cpu);
        EXPECT_EQ(busy(), 0x00) << "the sub CPU's write to the second byte";
        board.write(0x2000, 0x22, main_cpu);
        EXPECT_EQ(busy(), 0x00) << "the main CPU's write to the first byte";
        board.write(sub_base, 0x23, sub_cpu);
        EXPECT_EQ(busy(), 0x10) << "the sub CPU's write to the first byte";
        EXPECT_EQ(board.read(0x2000, main_cpu), 0x23);
    }
}

// China Gate's one 8 KB RAM at 0x0000-0x1fff of both CPUs, and its sprite RAM at 0x3800-0x397f,
// each from its first byte to its last.
TEST(TechnosWindowsProbe, ChinaGatesCpusShareOneRamFromItsFirstByteToItsLast) {
    BoardRig board("chinagat");
    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    }
    board.write(0x0000, 0x31, main_cpu);
    board.write(0x1fff, 0x32, sub_cpu);
    board.write(0x3800, 0x33, main_cpu);
    board.write(0x397f, 0x34, main_cpu);
    EXPECT_EQ(board.read(0x0000, sub_cpu), 0x31);
    EXPECT_EQ(board.read(0x1fff, main_cpu), 0x32);
    EXPECT_EQ(board.read(0x3800, main_cpu), 0x33);
    EXPECT_EQ(board.read(0x397f, main_cpu), 0x34);
}

// Xain'd Sleena's CPUs share 0x0000-0x1fff likewise.
TEST(TechnosWindowsProbe, XainsCpusShareTheirFirst8KFromItsFirstByteToItsLast) {
    BoardRig board("xsleena");
    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    }
    board.write(0x0000, 0x41, main_cpu);
    board.write(0x1fff, 0x42, sub_cpu);
    EXPECT_EQ(board.read(0x0000, sub_cpu), 0x41);
    EXPECT_EQ(board.read(0x1fff, main_cpu), 0x42);
}

// The Double Dragon boards' other registers: 0x3802 reads input port 4 with the busy bit ORed
// into bit 4; 0x380b-0x380d are RAM; a byte written at 0x380e is the sound CPU's latch (at its
// 0x1000 on Double Dragon, 0xa000 on Double Dragon II). China Gate's command register is 0x3e00,
// read at the sound CPU's 0xa000.
TEST(TechnosWindowsProbe, TheRegistersBesideTheSharedRam) {
    constexpr int sound_cpu = 2;
    struct Board {
        const char* game;
        u32 command, latch;
        bool busy_port;
    } const boards[] = {
        {"ddragon", 0x380e, 0x1000, true},
        {"ddragon2", 0x380e, 0xa000, true},
        {"chinagat", 0x3e00, 0xa000, false},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        if (b.busy_port) {
            set_port(4, port_probe_values[4]);
            const u8 mask = u8(named_bits(4) & ~0x10);
            EXPECT_EQ(board.read(0x3802) & mask, port_probe_values[4] & mask);
            EXPECT_EQ(board.read(0x3802) & 0x10, 0x10) << "busy since the reset";
            board.write(0x3808, 0x14);
            EXPECT_EQ(board.read(0x3802) & mask, port_probe_values[4] & mask);
            EXPECT_EQ(board.read(0x3802) & 0x10, 0x00) << "the busy bit cleared";
            for (const u32 address : {0x380bu, 0x380cu, 0x380du}) {
                board.write(address, u8(address));
            }
            for (const u32 address : {0x380bu, 0x380cu, 0x380du}) {
                EXPECT_EQ(board.read(address), u8(address)) << std::hex << address;
            }
        }
        board.write(b.command, 0xa7);
        board.run_frames(1);
        EXPECT_EQ(board.read(b.latch, sound_cpu), 0xa7);
        board.write(b.command, 0x3c);
        board.run_frames(1);
        EXPECT_EQ(board.read(b.latch, sound_cpu), 0x3c);
    }
}

}  // namespace
}  // namespace vesk

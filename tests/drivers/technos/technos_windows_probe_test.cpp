// The Double Dragon boards' shared RAM from its first address to its last: the main CPU's
// 0x2000-0x2fff is the sub CPU's 0x8000-0x8fff (Double Dragon II's sub CPU's 0xc000-0xcfff), each
// byte written through one CPU read back through the other, and the sub CPU's answer: only its
// write to the first shared byte sets the busy bit (bit 4 of 0x3802) again, not a write to the
// next byte, nor the main CPU's to the first. China Gate's and Xain'd Sleena's CPUs share one RAM.
#include <gtest/gtest.h>

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "core/cpu_interface.h"
#include "core/input_port.h"
#include "core/regions.h"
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

// Each CPU of these boards given a small program that counts one interrupt line in its RAM: the
// 6309s count IRQ (vector 0xfff8; NMI and FIRQ answered with RTI), the HD63701 and the Z80s NMI
// (0xfffc, 0x0066). A sound command raises the sound CPU's line (Double Dragon: IRQ held, so
// one count a command; Double Dragon II and China Gate: NMI pulsed); a 0x3808 write with bit 4
// clear while the busy bit is clear pulses the sub CPU's NMI (one with bit 4 set only clears the
// busy bit), China Gate's 0x3e04 holds its sub CPU's IRQ; 0x380f holds the main CPU's IRQ.
void place(std::span<u8> bytes, u32 at, const std::vector<u8>& code) {
    std::ranges::copy(code, bytes.begin() + at);
}

void place_vector(std::span<u8> bytes, u32 at, u32 target) {
    bytes[at] = u8(target >> 8);
    bytes[at + 1] = u8(target);
}

// A 6309's handlers after its program at `start`: IRQ at + 0x100 counting at `irq`, FIRQ at + 0x110
// given, NMI at + 0x120 answered with RTI.
void place_6309_handlers(std::span<u8> bytes, u32 start, u16 irq, const std::vector<u8>& firq) {
    place(bytes, start + 0x100, {0x7c, u8(irq >> 8), u8(irq), 0x3b});  // INC irq; RTI
    place(bytes, start + 0x110, firq);
    place(bytes, start + 0x120, {0x3b});
    place_vector(bytes, 0xfff8, start + 0x100);
    place_vector(bytes, 0xfff6, start + 0x110);
    place_vector(bytes, 0xfffc, start + 0x120);
}

// A 6309 at `start` counting IRQs at `count`, its stack below `stack`.
void load_6309(int cpu, int region, u32 start, u16 stack, u16 count) {
    const std::span<u8> bytes = region_bytes(region);
    place(bytes, start, {0x10, 0xce, u8(stack >> 8), u8(stack), 0x1c, 0xef, 0x20, 0xfe});
    place_6309_handlers(bytes, start, count, {0x3b});
    cpunum_set_reg(cpu, REG_PC, start);
}

// An HD63701 counting NMIs.
void load_63701(int cpu, int region, u32 start, u16 stack, u16 count) {
    const std::span<u8> bytes = region_bytes(region);
    place(bytes, start, {0x8e, u8(stack >> 8), u8(stack), 0x20, 0xfe});
    place(bytes, start + 0x100, {0x7c, u8(count >> 8), u8(count), 0x3b});
    place_vector(bytes, 0xfffc, start + 0x100);
    cpunum_set_reg(cpu, REG_PC, start);
}

// A Z80 counting NMIs.
void load_z80(int cpu, int region, u16 stack, u16 count) {
    const std::span<u8> bytes = region_bytes(region);
    place(bytes, 0x0000, {0x31, u8(stack), u8(stack >> 8), 0x18, 0xfe});
    place(bytes, 0x0066, {0x21, u8(count), u8(count >> 8), 0x34, 0xed, 0x45});
    cpunum_set_reg(cpu, REG_PC, 0);
}

TEST(TechnosWindowsProbe, EachHandlerRaisesItsCpusOwnLine) {
    constexpr int sound_cpu = 2;
    struct Board {
        const char* game;
        u32 command;
        u16 sound_count, sub_count;
        bool main_irq;  // 0x380f
    } const boards[] = {
        {"ddragon", 0x380e, 0x0010, 0x0200, true},
        {"ddragon2", 0x380e, 0x8010, 0xd010, true},
        {"chinagat", 0x3e00, 0x8010, 0x0030, false},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        const std::string_view game = b.game;
        load_6309(main_cpu, REGION_TYPE_CPU1, 0x8000, 0x0f00, 0x0020);
        if (game == "ddragon") {
            load_63701(sub_cpu, REGION_TYPE_CPU2, 0xc000, 0x0fff, b.sub_count);
            load_6309(sound_cpu, REGION_TYPE_CPU3, 0x8000, 0x0f00, b.sound_count);
        } else if (game == "ddragon2") {
            load_z80(sub_cpu, REGION_TYPE_CPU2, 0xe000, b.sub_count);
            load_z80(sound_cpu, REGION_TYPE_CPU3, 0x8800, b.sound_count);
        } else {
            load_6309(sub_cpu, REGION_TYPE_CPU2, 0x8000, 0x1f00, b.sub_count);
            load_z80(sound_cpu, REGION_TYPE_CPU3, 0x8800, b.sound_count);
        }
        board.run_frames(1);
        const auto counts = [&] {
            return std::vector<int>{board.read(0x0020, main_cpu), board.read(b.sub_count, sub_cpu),
                                    board.read(b.sound_count, sound_cpu)};
        };
        EXPECT_EQ(counts(), (std::vector<int>{0, 0, 0})) << "before any";
        for (int n = 1; n <= 2; ++n) {
            board.write(b.command, u8(n));
            board.run_frames(1);
        }
        EXPECT_EQ(counts(), (std::vector<int>{0, 0, 2})) << "two sound commands";
        if (b.main_irq) {
            board.write(0x3808, 0x14);  // the busy bit cleared, no pulse
            board.run_frames(1);
            EXPECT_EQ(counts(), (std::vector<int>{0, 0, 2})) << "the busy bit cleared";
            for (int n = 1; n <= 2; ++n) {
                board.write(0x3808, 0x04);
                board.run_frames(1);
            }
            EXPECT_EQ(counts(), (std::vector<int>{0, 2, 2})) << "two pulses of the sub CPU";
            board.write(0x380f, 0);
            board.run_frames(1);
            EXPECT_EQ(counts(), (std::vector<int>{1, 2, 2})) << "the main CPU's IRQ";
        } else {
            for (int n = 1; n <= 2; ++n) {
                board.write(0x3e04, 0);
                board.run_frames(1);
            }
            EXPECT_EQ(counts(), (std::vector<int>{0, 2, 2})) << "two of the sub CPU's IRQs";
        }
    }
}

// A 6309 that masks IRQ and FIRQ at once and waits until the byte at `lift` is not 0, then lifts
// the mask and waits on, counting each IRQ at `irq` and each FIRQ at `irq` + 1; NMI answered with
// RTI.
void load_masked_6309(int cpu, int region, u32 start, u16 stack, u16 irq) {
    const std::span<u8> bytes = region_bytes(region);
    const u16 firq = irq + 1, lift = irq + 2;
    // LDS #stack; ORCC #$50; 1: TST lift; BEQ 1b; ANDCC #$AF; BRA *
    place(bytes, start,
          {0x10, 0xce, u8(stack >> 8), u8(stack), 0x1a, 0x50, 0x7d, u8(lift >> 8), u8(lift), 0x27,
           0xfb, 0x1c, 0xaf, 0x20, 0xfe});
    place_6309_handlers(bytes, start, irq, {0x7c, u8(firq >> 8), u8(firq), 0x3b});  // INC firq
    cpunum_set_reg(cpu, REG_PC, start);
}

// A held line stays raised until its CPU takes it, a pulsed one does not: each 6309 line that the
// boards hold is raised while its CPU masks it, and is taken once the mask is lifted two frames
// later, once, and not again. The frame's FIRQ (held) and its NMI (pulsed) come at each vertical
// blank, so a FIRQ masked over two blanks is taken once on the lift and then once a frame; the
// IRQs are held by 0x380f (the main CPU's), a sound command on Double Dragon (the sound CPU's)
// and 0x3e04 on China Gate (the sub CPU's).
TEST(TechnosWindowsProbe, AHeldLineWaitsForItsCpuThroughTheMask) {
    constexpr int sound_cpu = 2;
    constexpr u16 counts = 0x0040;  // IRQs, FIRQs, the lift
    struct Case {
        const char* game;
        int cpu;
        bool firq;    // the frame's FIRQ; else an IRQ raised by the write
        u32 address;  // written by the main CPU
    } const cases[] = {
        {"ddragon", main_cpu, true, 0},        {"ddragon", main_cpu, false, 0x380f},
        {"ddragon", sound_cpu, false, 0x380e}, {"ddragon2", main_cpu, true, 0},
        {"ddragon2", main_cpu, false, 0x380f}, {"chinagat", main_cpu, true, 0},
        {"chinagat", sub_cpu, false, 0x3e04},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.game << " cpu " << c.cpu << (c.firq ? " FIRQ" : " IRQ"));
        BoardRig board(c.game);
        const std::string_view game = c.game;
        // Every 6309 masked, the other CPUs waiting; China Gate's two 6309s share their RAM, so
        // the sub CPU counts 0x10 bytes further on.
        load_masked_6309(main_cpu, REGION_TYPE_CPU1, 0x8000, 0x0f00, counts);
        if (game == "ddragon") {
            load_63701(sub_cpu, REGION_TYPE_CPU2, 0xc000, 0x0fff, 0x0200);
            load_masked_6309(sound_cpu, REGION_TYPE_CPU3, 0x8000, 0x0f00, counts);
        } else if (game == "ddragon2") {
            load_z80(sub_cpu, REGION_TYPE_CPU2, 0xe000, 0xd010);
            load_z80(sound_cpu, REGION_TYPE_CPU3, 0x8800, 0x8010);
        } else {
            load_masked_6309(sub_cpu, REGION_TYPE_CPU2, 0x8000, 0x1f00, counts + 0x10);
            load_z80(sound_cpu, REGION_TYPE_CPU3, 0x8800, 0x8010);
        }
        const u32 base = counts + (game == "chinagat" && c.cpu == sub_cpu ? 0x10 : 0);
        const auto taken = [&] { return int(board.read(base + (c.firq ? 1 : 0), c.cpu)); };
        board.run_frames(1);
        if (c.address) board.write(c.address, 0x01);
        board.run_frames(2);
        EXPECT_EQ(taken(), 0) << "masked";
        board.write(base + 2, 1, c.cpu);
        board.run_frames(1);
        EXPECT_EQ(taken(), 1) << "the mask lifted";
        board.run_frames(1);
        EXPECT_EQ(taken(), c.firq ? 2 : 1) << "a frame later";
    }
}

}  // namespace
}  // namespace vesk

// What the HuC6280's vectors cannot show: block transfers, ports, interrupts and the timer.
#include "cpu/h6280/h6280.h"

#include <gmock/gmock.h>

#include "base/bits.h"
#include "base/noise.h"
#include "core/cpu_interface.h"
#include "core/interrupts.h"
#include "core/regions.h"
#include "core/state_image.h"
#include "cpu/cpu_cases.h"
#include "support/state_entries.h"
#include "support/test_machine.h"

namespace vesk {
namespace {

using testing::ElementsAre;

constexpr int PC = H6280_REG_PC, P = H6280_REG_P, A = H6280_REG_A;

// After reset, every logical page is physical page 0.
TEST(H6280, BlockTransfersPortsAndTiming) {
    const MemoryUnits source = {0x1000, {1, 2, 3}};
    // clang-format off
    run_cases({CPU_H6280, 0x0400}, {
        {"TII", {0x73, 0x00, 0x10, 0x00, 0x11, 3, 0}, {}, {{PC, 0x407}}, 35, 1, {source}, {{0x1100, {1, 2, 3, 0}}}},
        {"TDD", {0xc3, 0x02, 0x10, 0x03, 0x10, 3, 0}, {}, {}, 35, 1, {source}, {{0x1000, {1, 1, 2, 3}}}},
        {"TIN", {0xd3, 0x00, 0x10, 0x00, 0x11, 3, 0}, {}, {}, 35, 1, {source}, {{0x1100, {3, 0}}}},
        {"TIA", {0xe3, 0x00, 0x10, 0x00, 0x11, 3, 0}, {}, {}, 35, 1, {source}, {{0x1100, {3, 2, 0}}}},
        {"TAI", {0xf3, 0x00, 0x10, 0x00, 0x11, 3, 0}, {}, {}, 35, 1, {source}, {{0x1100, {1, 2, 1, 0}}}},
        {"length 0 is 64 KB", {0xf3, 0x00, 0x10, 0x00, 0x10, 0, 0}, {}, {}, 17 + 6 * 0x10000, 1,
         {source}, {{0x0ffe, {1, 2}}}},
        {"ST0, ST1, ST2", {0x03, 7, 0x13, 8, 0x23, 9}, {}, {}, 12, 3, {}, {}, {}, {{0, 7}, {2, 8}, {3, 9}}},
        {"TAM moves the code at once", {0x53, 0x01}, {{A, 0x20}}, {{A, 0x21}}, 7, 2, {{0x40402, {0x1a}}}},
        {"BRA", {0x80, 0xf0}, {}, {{PC, 0x3f2}}, 4},
        {"BSR", {0x44, 0x10}, {}, {{PC, 0x412}}, 8},
        {"BBR taken", {0x3f, 0x10, 0x10}, {}, {{PC, 0x413}}, 8},
        {"BBS not taken", {0xbf, 0x10, 0x10}, {}, {{PC, 0x403}}, 6},
    });
    // clang-format on
}

// The page registers map each 8 KB of logical addresses; the zero page and the stack lie in
// logical page 1, and a block transfer translates every byte afresh.
TEST(H6280, TranslatesThroughThePageRegisters) {
    const std::vector<u32> map_pages_1_and_2 = {0xa9, 0x10, 0x53, 0x02, 0xa9, 0x20, 0x53, 0x04};
    const auto then = [&](std::vector<u32> code) {
        code.insert(code.begin(), map_pages_1_and_2.begin(), map_pages_1_and_2.end());
        return code;
    };
    // clang-format off
    run_cases({CPU_H6280, 0x0400}, {
        {"STA zp and PHA", then({0x85, 0x05, 0x48}), {}, {{REG_SP_CONTENTS, 0x2000}}, 14 + 4 + 3, 6,
         {}, {{0x20005, {0x20}}, {0x201fe, {0, 0x20}}}},
        {"LDA (zp),Y", then({0xb1, 0xfe}), {{H6280_REG_Y, 1}}, {{A, 0x5a}}, 14 + 7, 5,
         {{0x200fe, {0xff, 0x3f}}, {0x40000, {0x5a}}}},
        {"TII across a page", then({0x73, 0xfe, 0x3f, 0x00, 0x06, 3, 0}), {}, {}, 14 + 35, 5,
         {{0x21ffe, {1, 2}}, {0x40000, {3}}}, {{0x0600, {1, 2, 3}}}},
        {"TMA takes the highest selected page", then({0x43, 0x03}), {}, {{A, 0x10}}, 14 + 4, 5},
    });
    // clang-format on
}

// NOPs from 0x0400 on, where the program and all handlers lie.
struct InterruptRig : CpuRig {
    static constexpr u32 start = 0x0400, irq2 = 0x0800, irq1 = 0x0c00, timer = 0x1000, nmi = 0x1400;

    InterruptRig() : CpuRig(CPU_H6280) {
        load(start, std::vector<u32>(0x1800, 0xea));
        load(0x1ff6, {irq2, irq1, timer, nmi, start}, 2);
        reset();
    }

    CpuContextScope context{0};
};

TEST(H6280, TakesTheFirstEnabledSourceWhenUnmasked) {
    const struct {
        u8 mask;
        u32 handler;
        std::vector<int> acknowledged;
        u8 status_after;
    } cases[] = {
        {0, InterruptRig::irq1, {H6280_LINE_IRQ1}, 7},
        {2, InterruptRig::irq2, {H6280_LINE_IRQ2}, 7},
        {3, InterruptRig::timer, {}, 3},
    };
    for (const auto& test : cases) {
        InterruptRig rig;
        rig.load(rig.start, {0xf8, 0x58});  // SED, CLI
        for (int line = 0; line < 3; ++line) rig.set_line(line, LINE_ASSERT);
        h6280_irq_status_w(0, test.mask);
        EXPECT_EQ(rig.run(4), 4 + 7);
        EXPECT_EQ(rig.get(PC), test.handler);
        EXPECT_EQ(rig.get(P), 0x06u);
        EXPECT_EQ(rig.peek(0x1fd, 3), 0x04020au);
        EXPECT_EQ(rig.acknowledged, test.acknowledged);
        EXPECT_EQ(h6280_irq_status_r(1), test.status_after);
    }
}

// With I set a request only waits; PLP and RTI look again once they have restored P.
TEST(H6280, PlpTakesARequestThatWaited) {
    InterruptRig rig;
    rig.load(rig.start, {0x48, 0x28});  // PHA of 0, PLP
    rig.set_line(H6280_LINE_IRQ1, LINE_ASSERT);
    EXPECT_EQ(rig.step(), 3);
    EXPECT_EQ(rig.get(PC), rig.start + 1);
    EXPECT_EQ(rig.step(), 4 + 7);
    EXPECT_EQ(rig.get(PC), rig.irq1);
    EXPECT_EQ(rig.acknowledged, std::vector<int>{H6280_LINE_IRQ1});
}

TEST(H6280, RtiTakesARequestThatWaited) {
    InterruptRig rig;
    rig.load(rig.start, {0x40});  // RTI to 0x0500 with P = 0
    rig.load(0x1fd, {0x00, 0x00, 0x05});
    rig.set(H6280_REG_S, 0xfc);
    rig.set_line(H6280_LINE_IRQ2, LINE_ASSERT);
    EXPECT_EQ(rig.step(), 7 + 7);
    EXPECT_EQ(rig.get(PC), rig.irq2);
    EXPECT_EQ(rig.peek(0x1fd, 3), 0x050000u);
}

// A line's state is a whole int: 0x100 is asserted. A saved state keeps each line's state in a
// byte, as states saved before did, and a nonzero one loads as asserted.
TEST(H6280, KeepsEachLineStateWholeAndLoadsTheSavedBytes) {
    const struct {
        int reg;
        const char* entry;
        size_t item;
        u8 status_bit;  // in the interrupt status; none for the NMI
    } lines[] = {
        {H6280_REG_NMI, "h6280 0 nmi_state", 0, 0},
        {H6280_REG_IRQ1, "h6280 0 irq_state", 0, 0x02},
        {H6280_REG_IRQ2, "h6280 0 irq_state", 1, 0x01},
        {H6280_REG_IRQT, "h6280 0 irq_state", 2, 0x04},
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(line.reg);
        InterruptRig rig;
        h6280_irq_status_w(0, 7);  // every source masked, so that nothing is taken
        rig.set(line.reg, 0x100);
        EXPECT_EQ(rig.get(line.reg), 0x100u);
        if (line.status_bit) {
            EXPECT_EQ(h6280_irq_status_r(1), line.status_bit);
        }

        std::vector<u8> image = state_image_save();
        EXPECT_EQ(image.at(state_entry_offset(image, line.entry) + line.item), 0xff);
        rig.set(line.reg, LINE_CLEAR);
        ASSERT_TRUE(state_image_load(image));
        EXPECT_NE(rig.get(line.reg), 0u) << "asserted after the load";
        if (line.status_bit) {
            EXPECT_EQ(h6280_irq_status_r(1), line.status_bit);
        }

        // A state whose byte holds 1, as every asserted line was saved before.
        image.at(state_entry_offset(image, line.entry) + line.item) = 1;
        ASSERT_TRUE(state_image_load(image));
        EXPECT_EQ(rig.get(line.reg), 1u);
    }
}

TEST(H6280, NmiIsTakenOnceAndPaidForInTheNextSlice) {
    InterruptRig rig;
    rig.set_line(NMI_LINE, LINE_ASSERT);
    rig.set_line(NMI_LINE, LINE_ASSERT);
    EXPECT_EQ(rig.step(), 7 + 2);
    EXPECT_EQ(rig.get(PC), rig.nmi + 1);
}

TEST(H6280, TimerFiresOncePerStartAndAcknowledge) {
    InterruptRig rig;
    const auto fires_within = [&](int cycles) {
        rig.set(P, 0);
        rig.set(PC, rig.start);
        rig.run(cycles);
        return rig.get(PC) == rig.timer;
    };
    h6280_timer_w(0, 1);
    h6280_timer_w(1, 1);
    EXPECT_FALSE(fires_within(1024));
    EXPECT_EQ(h6280_timer_r(0), 1);
    EXPECT_FALSE(fires_within(1022));
    EXPECT_TRUE(fires_within(2));
    EXPECT_EQ(h6280_timer_r(1), 0);

    h6280_timer_w(1, 1);
    EXPECT_FALSE(fires_within(4000));
    EXPECT_EQ(h6280_timer_r(0), 0x7f);
    h6280_irq_status_w(1, 0);
    EXPECT_TRUE(fires_within(2048));
}

TEST(H6280, BranchToItselfGivesUpTheSliceUnseenByTheTimer) {
    InterruptRig rig;
    rig.load(rig.start, {0x80, 0xfe});
    h6280_timer_w(0, 3);
    h6280_timer_w(1, 1);
    EXPECT_EQ(rig.run(10'001), 10'001);
    EXPECT_THAT((std::array{h6280_timer_r(0), h6280_timer_r(1)}), ElementsAre(3, 1));
}

// Noise that maps pages 0x80-0xff reaches the timer and the interrupt controller, mirrored there.
u8 on_chip_r(u32 offset) {
    return bit(offset, 1) ? h6280_irq_status_r(offset & 1) : h6280_timer_r(offset & 1);
}

void on_chip_w(u32 offset, u8 data) {
    if (bit(offset, 1)) {
        h6280_irq_status_w(offset & 1, data);
    } else {
        h6280_timer_w(offset & 1, data);
    }
}

// RAM below physical 0x2000, and the timer and the interrupt controller in page 1. The program
// runs from 0x1000 with IRQ1 asserted, and its handler branches to itself.
struct OnChipMachine {
    static constexpr u16 data = 0x1100, irq1 = 0x1800;

    explicit OnChipMachine(std::span<const u8> program, std::span<const u8> data_bytes = {}) {
        static constexpr MapRow<u8> map[] = {
            {0x0000, 0x1fff, HANDLER_RAM, HANDLER_RAM},
            {0x2000, 0x3fff, on_chip_r, on_chip_w},
        };
        machine.add_cpu(CPU_H6280, 7'159'090).memory(map);
        const std::span<u8> memory = machine.add_region(REGION_TYPE_CPU1, 0x2000);
        std::ranges::copy(program, &memory[0x1000]);
        std::ranges::copy(data_bytes, &memory[data]);
        std::ranges::copy(std::array<u8, 2>{0x80, 0xfe}, &memory[irq1]);  // BRA to itself
        std::ranges::copy(std::array<u8, 2>{0x00, 0x18}, &memory[0x1ff8]);
        std::ranges::copy(std::array<u8, 2>{0x00, 0x10}, &memory[0x1ffe]);
        machine.start();
        cpu_set_irq_line(0, H6280_LINE_IRQ1, LINE_ASSERT);
        machine.run_for(0.0001);
    }

    TestMachine machine;
};

// An interrupt entry whose pushes land on the interrupt controller unmasks a request with its
// second push, and still ends: the request waits, for I is already set.
TEST(H6280, EntersAnInterruptWhateverItsPushesReach) {
    // LDA #1, TAM #2 maps the stack onto the controller; CLI at 0x1004 takes IRQ1.
    const OnChipMachine machine(std::array<u8, 5>{0xa9, 0x01, 0x53, 0x02, 0x58});
    EXPECT_EQ(cpunum_get_reg(0, H6280_REG_PC), OnChipMachine::irq1);
    EXPECT_EQ(cpunum_get_reg(0, H6280_REG_IM), 0x05u);  // the low byte of the pushed 0x1005
}

// A block transfer whose writes unmask a request takes it only if it is still unmasked at the end.
TEST(H6280, TakesNoInterruptInTheMiddleOfABlockTransfer) {
    // LDA #1, TAM #4 maps logical 0x4000 onto the controller; LDA #7, STA $4002 masks every
    // source; CLI; TIN $1100,$4002,#2 writes two masks there; BRA to itself.
    constexpr u8 program[] = {0xa9, 0x01, 0x53, 0x04, 0xa9, 0x07, 0x8d, 0x02, 0x40, 0x58,
                              0xd3, 0x00, 0x11, 0x02, 0x40, 0x02, 0x00, 0x80, 0xfe};
    constexpr u16 after_transfer = 0x1011;
    const struct {
        std::array<u8, 2> masks;
        u32 pc;
    } cases[] = {
        {{0x00, 0x07}, after_transfer},
        {{0x07, 0x00}, OnChipMachine::irq1},
    };
    for (const auto& test : cases) {
        const OnChipMachine machine(program, test.masks);
        EXPECT_EQ(cpunum_get_reg(0, H6280_REG_PC), test.pc);
        EXPECT_EQ(cpunum_get_reg(0, H6280_REG_IM), test.masks[1]);
        const u8* ram = region_base(REGION_TYPE_CPU1);
        if (test.pc != after_transfer) {
            EXPECT_EQ(ram[0x1fe] | ram[0x1ff] << 8, after_transfer);
        }
    }
}

TEST(H6280, RunsOnWhateverNoiseWritesToItsTimerAndInterruptController) {
    static constexpr MapRow<u8> map[] = {
        {0x000000, 0x0fffff, HANDLER_RAM, HANDLER_RAM},
        {0x100000, 0x1fffff, on_chip_r, on_chip_w},
    };
    for (u64 seed = 0; seed < 100; ++seed) {
        TestMachine machine;
        machine.add_cpu(CPU_H6280, 7'159'090).memory(map);
        Noise noise(seed);
        noise.fill(machine.add_region(REGION_TYPE_CPU1, 0x100000));
        machine.start();
        for (int slice = 0; slice < 20; ++slice) {
            const int line = int(noise.below(4));
            cpu_set_irq_line(0, line == 3 ? NMI_LINE : line, int(noise.below(2)));
            machine.run_for(0.0005);
        }
    }
}

}  // namespace
}  // namespace vesk

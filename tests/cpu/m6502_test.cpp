// What the 6502 family's vectors cannot show: timing, interrupts, idle loops, unstable opcodes.
#include "cpu/m6502/m6502.h"

#include <gmock/gmock.h>

#include "base/text.h"
#include "core/cpu_interface.h"
#include "cpu/cpu_cases.h"
#include "support/log_capture.h"

namespace vesk {
namespace {

using testing::ElementsAre;

// The names are short because the case tables below use them in each row.
constexpr int PC = M6502_REG_PC, S = M6502_REG_S, P = M6502_REG_P;
constexpr int A = M6502_REG_A, X = M6502_REG_X, Y = M6502_REG_Y;
// RB joins bits 4 and 5, which the core shows as set in P. The copy that an interrupt pushes has
// only bit 5 of the two.
constexpr u32 N = 0x80, V = 0x40, RB = 0x30, D = 0x08, I = 0x04, Z = 0x02, C = 0x01;
constexpr u32 origin = 0x0400, nmi_handler = 0x8000, irq_handler = 0xa000;

// clang-format off
TEST(M6502, TimingAndQuirks) {
    // A row gives the code, registers before and after, cycles, instructions to run, and memory
    // before and after. STA (zp),Y takes its pointer from 0xff and, wrapping in page zero, 0x00:
    // 0x12f0 + 0x20 = 0x1310. JMP (0x10ff) likewise takes its high byte from 0x1000, not 0x1100.
    run_cases({CPU_M6502, origin}, {
        {"branch not taken", {0xd0, 0x10}, {{P, Z}}, {{PC, 0x402}}, 2},
        {"branch taken", {0xf0, 0x10}, {{P, Z}}, {{PC, 0x412}}, 3},
        {"branch to another page", {0xf0, 0xf0}, {{P, Z}}, {{PC, 0x3f2}}, 4},
        {"abs,X crosses for nothing", {0xbd, 0xf0, 0x12}, {{X, 0x20}}, {{M6502_REG_EA, 0x1310}}, 4},
        {"STA (zp),Y crosses", {0x91, 0xff}, {{A, 7}, {Y, 0x20}}, {}, 7, 1,
         {{0xff, {0xf0}}, {0x00, {0x12}}}, {{0x1310, {7}}}},
        {"JMP () stays in its page", {0x6c, 0xff, 0x10}, {}, {{PC, 0x5634}}, 5, 1,
         {{0x10ff, {0x34, 0x12}}, {0x1000, {0x56}}}},
        {"an undefined opcode", {0x0c}, {}, {{PC, 0x401}}, 2},
    });
    // BBR and BBS test bit 7 of address 0x10, which is set, so only BBS branches: 0x403 - 0x10 =
    // 0x3f3, on the page before. The pointer of JMP (,X) is at 0x12f0 + 0x0f = 0x12ff, and its
    // high byte comes from 0x1300, without the wrap of the 6502.
    run_cases({CPU_M65C02, origin}, {
        {"BIT # sets only Z", {0x89, 0x40}, {{P, N}}, {{P, N | Z}}, 2},
        {"BRA", {0x80, 0x10}, {}, {{PC, 0x412}}, 3},
        {"BBR not taken", {0x7f, 0x10, 0x10}, {}, {{PC, 0x403}}, 7, 1, {{0x10, {0x80}}}},
        {"BBS to another page", {0xff, 0x10, 0xf0}, {}, {{PC, 0x3f3}}, 9, 1, {{0x10, {0x80}}}},
        {"JMP (,X) straddles pages", {0x7c, 0xf0, 0x12}, {{X, 0x0f}}, {{PC, 0x1234}}, 1, 1,
         {{0x12ff, {0x34, 0x12}}}},
    });
    // The stores AND the register with the high byte of the final address plus one. SHX writes to
    // 0x12f0 + 0x20 = 0x1310, so it stores 0xfb & 0x14 = 0x10. SHA stores 0xf3 & 0x9f & 0x7f =
    // 0x13, and SHS also leaves 0xf3 & 0x9f = 0x93 in S.
    run_cases({CPU_M6510, origin}, {
        {"XAA", {0x8b, 0x7f}, {{X, 0xfb}}, {{A, 0x6a}}},
        {"LXA", {0xab, 0x7f}, {{A, 0x01}}, {{A, 0x6f}, {X, 0x6f}}},
        {"SHX", {0x9e, 0xf0, 0x12}, {{X, 0xfb}, {Y, 0x20}}, {}, 2, 1, {}, {{0x1310, {0x10}}}},
        {"SHY", {0x9c, 0x00, 0x7e}, {{Y, 0xf3}}, {}, 5, 1, {}, {{0x7e00, {0x73}}}},
        {"SHA", {0x9f, 0x00, 0x7e}, {{A, 0xf3}, {X, 0x9f}}, {}, 6, 1, {}, {{0x7e00, {0x13}}}},
        {"SHS", {0x9b, 0x00, 0x7e}, {{A, 0xf3}, {X, 0x9f}}, {{S, 0x93}}, 5, 1, {}, {{0x7e00, {0x13}}}},
    });
}
// clang-format on

// The data sheet gives each opcode that the 65C02 leaves undefined a length and a time.
TEST(M65C02, SkipsItsReservedOpcodesWhole) {
    const struct {
        std::vector<int> opcodes;
        u32 length;
        int cycles;
    } groups[] = {
        {{0x02, 0x22, 0x42, 0x62, 0x82, 0xc2, 0xe2}, 2, 2},
        {{0x44}, 2, 3},
        {{0x54, 0xd4, 0xf4}, 2, 4},
        {{0xdc, 0xfc}, 3, 4},
        {{0x5c}, 3, 8},
        {{0x03, 0x13, 0x23, 0x33, 0x43, 0x53, 0x63, 0x73, 0x83, 0x93, 0xa3,
          0xb3, 0xc3, 0xd3, 0xe3, 0xf3, 0x0b, 0x1b, 0x2b, 0x3b, 0x4b, 0x5b,
          0x6b, 0x7b, 0x8b, 0x9b, 0xab, 0xbb, 0xcb, 0xdb, 0xeb, 0xfb},
         1,
         1},
    };
    CpuRig rig(CPU_M65C02);
    for (const auto& group : groups) {
        for (const int opcode : group.opcodes) {
            // If the core took an operand for an instruction, X would count it; PC shows the
            // length by itself.
            rig.load(origin, {u32(opcode), 0xe8, 0xe8, 0xe8});  // INX after it, as its operands
            rig.set(PC, origin);
            rig.set(X, 0);
            const u32 status = rig.get(P);
            // A capture for each opcode keeps the expected text down to one line. The list of
            // memory writes, in contrast, belongs to the shared rig, so it must stay empty through
            // the whole loop.
            LogCapture log;
            EXPECT_EQ(rig.step(), group.cycles) << std::hex << opcode;
            EXPECT_EQ(rig.get(PC), origin + group.length) << std::hex << opcode;
            EXPECT_EQ(log.text(), string_printf("M6502 illegal opcode 0400: %02x\n", opcode));
            EXPECT_EQ(rig.get(X), 0u);
            EXPECT_EQ(rig.get(P), status);
            EXPECT_TRUE(rig.memory_writes.empty());
        }
    }
}

// The vectors have few valid decimal operands, so here are all of them.
TEST(M6502, DecimalSumsAndDifferences) {
    // Only the last two digits are kept: 134 becomes 0x34. The hundreds go into bit 8 through
    // with_carry().
    const auto bcd = [](int n) { return u32(n / 10 % 10 << 4 | n % 10); };
    CpuRig rig(CPU_M6502);
    // Returns A with the carry above it in bit 8, so one comparison checks both. The other flags
    // are not looked at.
    const auto run = [&](u8 opcode, int a, int b, u32 carry) {
        rig.byte(origin) = opcode;
        rig.byte(origin + 1) = bcd(b);
        rig.set(PC, origin);
        rig.set(A, bcd(a));
        rig.set(P, D | carry);
        rig.step();
        return (rig.get(P) & C) << 8 | rig.get(A);
    };
    const auto with_carry = [&](int n) { return u32(n >= 100) << 8 | bcd(n); };
    // One counter covers each pair of operands with both carries: 12345 gives a = 61, b = 72 and
    // carry = 1, whose sum of 134 is expected as 0x134.
    for (int n = 0; n < 100 * 100 * 2; ++n) {
        const int a = n / 200, b = n / 2 % 100, carry = n % 2;
        ASSERT_EQ(run(0x69, a, b, carry), with_carry(a + b + carry)) << a << " + " << b;
        // Subtraction adds the nines' complement of b, and carry set means no borrow: 5 - 7 with
        // carry gives 99 + 5 - 7 + 1 = 98, so A is 0x98 and carry is clear.
        ASSERT_EQ(run(0xe9, a, b, carry), with_carry(99 + a - b + carry)) << a << " - " << b;
    }
}

TEST(M6510, WritesTheOldValueFirstAndJamsOnKill) {
    CpuRig rig(CPU_M6510);
    // The program lies at address 0 and PC is not set, so the test counts on a new rig starting
    // there.
    rig.load(0, {0xe6, 0x10, 0xc7, 0x10, 0x02});  // INC $10, DCP $10, KILL
    rig.byte(0x10) = 0x7f;
    LogCapture log;
    rig.run(5 + 5 + 2);
    // INC writes the old 0x7f and then 0x80; DCP adds a single write, its result 0x7f.
    EXPECT_THAT(rig.memory_writes,
                ElementsAre(BusByte{0x10, 0x7f}, BusByte{0x10, 0x80}, BusByte{0x10, 0x7f}));
    EXPECT_EQ(log.text(), "M6510 KILL opcode 0004: 02\n");
    // PC staying on the KILL at address 4 shows that more time does not get the core past it.
    rig.run(100);
    EXPECT_EQ(rig.get(PC), 4u);
}

// --- Interrupts ---------------------------------------------------------------------------------

// Reset with D set, before `code`. Both handlers are INY, RTI.
struct InterruptRig : CpuRig {
    // The three words at 0xfffa are the NMI, reset and IRQ vectors. Because of the INY, Y counts
    // how many handlers have run.
    InterruptRig(CpuType type, const std::vector<u32>& code) : CpuRig(type) {
        load(0xfffa, {nmi_handler, origin, irq_handler}, 2);
        load(origin, code);
        for (const u32 handler : {nmi_handler, irq_handler}) load(handler, {0xc8, 0x40});
        set(P, N | D | C);
        // Reset reads its vector, so it has to follow the loads. It also sets I, which is why the
        // tests start with IRQ masked.
        reset();
    }
};

TEST(M6502, UnmaskedIrqComesBeforeTheNextInstruction) {
    InterruptRig rig(CPU_M6502, {0xea, 0x58, 0xe8});  // NOP, CLI, INX
    EXPECT_EQ(rig.get(P), RB | D | I | Z);
    rig.set_line(M6502_LINE_IRQ, LINE_ASSERT);
    EXPECT_EQ(rig.run(4), 4);
    // One step enters the interrupt for 7 cycles and runs the handler's INY for 2, which clears Z.
    EXPECT_EQ(rig.step(), 7 + 2);
    EXPECT_EQ(rig.get(PC), irq_handler + 1);
    EXPECT_EQ(rig.get(P), RB | D | I);
    EXPECT_EQ(rig.peek(0x1fd), 0x20 | D | Z);
    EXPECT_EQ(rig.peek(0x1fe, 2), origin + 2);

    // RTI brings back the clear I, so the interrupt is taken again before INX can run: X is still
    // 0 and there are two acknowledgements.
    rig.run(6 + 1);  // RTI, with the line still asserted
    EXPECT_EQ(rig.get(X), 0u);
    EXPECT_THAT(rig.acknowledged, ElementsAre(0, 0));
}

TEST(M65C02, UnmaskedIrqComesAfterTheNextInstructionAndClearsD) {
    InterruptRig rig(CPU_M65C02, {0xf8, 0x28, 0xe8});  // SED, PLP, INX
    EXPECT_EQ(rig.get(P), RB | I | Z);
    rig.byte(0x100) = D;
    rig.set_line(M6502_LINE_IRQ, LINE_ASSERT);
    EXPECT_EQ(rig.run(5), 3 * 2 + 7);
    EXPECT_EQ(rig.get(PC), irq_handler);
    EXPECT_EQ(rig.get(X), 1u);
    EXPECT_EQ(rig.get(P), RB | I);
}

TEST(M6502, NmiAndOverflowFollowEdges) {
    InterruptRig rig(CPU_M6502, {});
    rig.set_line(NMI_LINE, LINE_ASSERT);
    // The second assertion is no new edge. S at 0xfc shows one entry of three bytes, made without
    // running any instruction.
    rig.set_line(NMI_LINE, LINE_ASSERT);
    EXPECT_EQ(rig.get(PC), nmi_handler);
    EXPECT_EQ(rig.get(S), 0xfcu);

    rig.set_line(M6502_LINE_SO, LINE_ASSERT);
    EXPECT_FALSE(rig.get(P) & V);
    // V is set when the SO line is released, not when it is asserted.
    rig.set_line(M6502_LINE_SO, LINE_CLEAR);
    EXPECT_TRUE(rig.get(P) & V);
}

TEST(M6502, JumpToItselfGivesUpTheSliceAndAPulseEndsIt) {
    InterruptRig rig(CPU_M6502, {0x58, 0x4c, 0x01, 0x04});
    // After CLI, JMPs of 3 cycles cannot fill the other 998 exactly: 333 of them would end at
    // 1001. A result of 1000 shows that the loop gave up the rest of the slice.
    EXPECT_EQ(rig.run(1000), 1000);
    rig.set_line(M6502_LINE_IRQ, LINE_ASSERT);
    // The line is clear again before the core runs, yet Y shows that the handler ran once.
    rig.set_line(M6502_LINE_IRQ, LINE_CLEAR);
    EXPECT_EQ(rig.run(1000), 1000);
    EXPECT_EQ(rig.get(Y), 1u);
}

TEST(N2A03, ItsAudioUnitInterruptsAtOnceUnlessMasked) {
    InterruptRig rig(CPU_N2A03, {0x58});
    n2a03_enter_irq();
    EXPECT_EQ(rig.get(PC), origin);
    rig.step();
    n2a03_enter_irq();
    EXPECT_EQ(rig.get(PC), irq_handler);
}

TEST(N2A03, ItsAudioUnitLeavesAnotherActiveCpuAlone) {
    CpuRig rig(CPU_N2A03, {.memory = CpuRig::Memory::plain, .second_type = CPU_M6800});
    rig.load(0xfffe, {irq_handler}, 2);
    rig.set(PC, origin);
    rig.set(P, RB);
    {
        // With the M6800 active, the request must still reach the N2A03, whose PC and stack are
        // checked after the scope ends.
        const CpuContextScope other(1);
        n2a03_enter_irq();
    }
    EXPECT_EQ(rig.get(PC), irq_handler);
    EXPECT_EQ(rig.peek(0x1fe, 2), origin);
}

}  // namespace
}  // namespace vesk

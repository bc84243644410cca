// The TMS32010, on programs whose results are worked out by hand.
#include "cpu/tms32010/tms32010.h"

#include <gtest/gtest.h>

#include "core/cpu_interface.h"
#include "core/interrupts.h"
#include "cpu/cpu_cases.h"

namespace vesk {
namespace {

// Runs short hand-assembled opcode sequences on an emulated TMS32010 and compares registers,
// memory, ports and cycle counts with known values. The table tests hand their rows to run_cases
// with one shared setup, so a row relies on the STR and data words that prepare installs, not on
// what the row above it left. In a row the opcodes come first, then registers set beforehand,
// registers expected, cycles, instructions, memory and ports. The other tests drive a CpuRig
// directly, because they change an input line or look at state between steps.
constexpr int PC = TMS32010_REG_PC, STR = TMS32010_REG_STR, ACC = TMS32010_REG_ACC;
constexpr int P = TMS32010_REG_P, T = TMS32010_REG_T;
constexpr int AR0 = TMS32010_REG_AR0, AR1 = TMS32010_REG_AR1;
// BOTTOM - 1 is the stack slot just above the bottom one; a push moves its content down into
// BOTTOM.
constexpr int BOTTOM = REG_SP_CONTENTS, TOP = REG_SP;
// The STR bits that read as one even with no flag up. Each name below adds one bit to them, so OV
// | OVM is 0xdefe.
constexpr u32 PLAIN = 0x1efe;
constexpr u32 OV = PLAIN | 0x8000, OVM = PLAIN | 0x4000, INTM = PLAIN | 0x2000;
constexpr u32 ARP = PLAIN | 0x0100, DP = PLAIN | 0x0001;

// load takes byte addresses while the CPU counts 16-bit words: byte 0x100 is word 0x80, the first
// of data page 1. The words at 0 are operands of different kinds: a small number, -1, the least
// value and a mixed pattern.
void prepare(CpuRig& rig) {
    rig.set(STR, PLAIN);
    rig.load(0, {3, 0xffff, 0x8000, 0x1234}, 2);
    rig.load(0x100, {0x0055}, 2);
}

constexpr CpuCaseSetup setup = {.type = CPU_TMS320C10, .unit_bytes = 2, .prepare = prepare};

// clang-format off
TEST(Tms32010, OverflowsOnlyWhenTheSumDoesNotFit) {
    // OV is expected clear after a sum that fits, even if it was set before. Without OVM a sum
    // wraps: 3 << 4 added to 0x7ffffff0 gives 0x80000020. ADDH and SUBH saturate the upper half
    // only, so the low 0x1234 survives.
    run_cases(setup, {
        {"ADD a negative", {0x7e80, 0x0001}, {{STR, OV | OVM}}, {{ACC, 0x7f}, {STR, OVM}}, 2, 2},
        {"ADD wraps", {0x0400}, {{ACC, 0x7ffffff0}}, {{ACC, 0x80000020}, {STR, OV}}, 1},
        {"ADD saturates up", {0x0000}, {{ACC, 0x7ffffffe}, {STR, OVM}}, {{ACC, 0x7fffffff}, {STR, OV | OVM}}},
        {"ADD saturates down", {0x0f02}, {{ACC, 0x90000000}, {STR, OVM}}, {{ACC, 0x80000000}, {STR, OV | OVM}}},
        {"SUB a negative", {0x1101}, {{STR, OVM}}, {{ACC, 2}, {STR, OVM}}},
        {"SUB saturates up", {0x1001}, {{ACC, 0x7fffffff}, {STR, OVM}}, {{ACC, 0x7fffffff}, {STR, OV | OVM}}},
        {"SUB saturates down", {0x1000}, {{ACC, 0x80000001}, {STR, OVM}}, {{ACC, 0x80000000}, {STR, OV | OVM}}},
        {"ADDH a negative", {0x6001}, {{ACC, 0x00051234}, {STR, OVM}}, {{ACC, 0x00041234}, {STR, OVM}}},
        {"ADDH saturates", {0x6000}, {{ACC, 0x7ffe1234}, {STR, OVM}}, {{ACC, 0x7fff1234}, {STR, OV | OVM}}},
        {"SUBH through zero", {0x6200}, {{ACC, 0x00011234}, {STR, OVM}}, {{ACC, 0xfffe1234}, {STR, OVM}}},
        {"SUBH saturates", {0x6200}, {{ACC, 0x80011234}, {STR, OVM}}, {{ACC, 0x80001234}, {STR, OV | OVM}}},
        {"ADDS", {0x6101}, {{ACC, 1}}, {{ACC, 0x10000}, {STR, PLAIN}}},
        {"SUBS", {0x6301}, {}, {{ACC, 0xffff0001}, {STR, PLAIN}}},
        {"APAC", {0x7f8f}, {{ACC, 5}, {P, 0xfffffffe}, {STR, OVM}}, {{ACC, 3}, {STR, OVM}}},
        {"SPAC", {0x7f90}, {{ACC, 5}, {P, 0xfffffffe}, {STR, OVM}}, {{ACC, 7}, {STR, OVM}}},
    });
}

// Sixteen SUBC steps divide 65 by 3, leaving remainder 2 in the upper half and quotient 21 (0x15)
// in the lower. MPY has one special case: 0x8000 by 0x8000 gives 0xc0000000, not 0x40000000.
TEST(Tms32010, AccumulatorAndMultiplier) {
    run_cases(setup, {
        {"LAC", {0x2402}, {}, {{ACC, 0xfff80000}}},
        {"ZALH", {0x6503}, {{ACC, 1}}, {{ACC, 0x12340000}}},
        {"ZALS", {0x6602}, {{ACC, 0x10000}}, {{ACC, 0x8000}}},
        {"ZAC", {0x7f89}, {{ACC, 1}}, {{ACC, 0}}},
        {"XOR", {0x7801}, {{ACC, 0x111100ff}}, {{ACC, 0x1111ff00}}},
        {"AND", {0x7901}, {{ACC, 0x111100ff}}, {{ACC, 0xff}}},
        {"OR", {0x7a02}, {{ACC, 0x11118001}}, {{ACC, 0x11118001}}},
        {"ABS", {0x7f88}, {{ACC, 0xfffffffb}}, {{ACC, 5}}},
        {"ABS of the least", {0x7f88}, {{ACC, 0x80000000}}, {{ACC, 0x80000000}}},
        {"ABS saturates", {0x7f8b, 0x7f88, 0x7f8a}, {{ACC, 0x80000000}}, {{ACC, 0x7fffffff}, {STR, PLAIN}}, 3, 3},
        {"SUBC divides", std::vector<u32>(16, 0x6400), {{ACC, 65}}, {{ACC, 0x00020015}}, 16, 16},
        {"LT, MPY, PAC", {0x6a01, 0x6d00, 0x7f8e}, {}, {{T, 0xffff}, {ACC, 0xfffffffd}}, 3, 3},
        {"MPY of the least", {0x6d02}, {{T, 0x8000}}, {{P, 0xc0000000}}},
        {"MPYK", {0x9fff}, {{T, 3}}, {{P, 0xfffffffd}}},
        {"LTA", {0x6c03}, {{ACC, 1}, {P, 2}}, {{T, 0x1234}, {ACC, 3}}},
        {"LTD", {0x6b00}, {{ACC, 1}, {P, 4}}, {{T, 3}, {ACC, 5}}, 1, 1, {}, {{0, {3, 3}}}},
    });
}

// Only the low nine bits of an auxiliary register step, so 0x83ff becomes 0x8200. When the
// register is its own pointer, LAR keeps the loaded value and SAR stores the stepped one. TBLR
// passes its address through the stack, which costs the bottom entry: 7 is copied down over it.
TEST(Tms32010, AddressingAndMoves) {
    run_cases(setup, {
        {"LDPK, page 1", {0x6e01, 0x2000}, {}, {{ACC, 0x55}, {STR, DP}}, 2, 2},
        {"LDP", {0x6f00}, {}, {{STR, DP}}},
        {"nine bits step", {0x20a8}, {{AR0, 0x83ff}}, {{AR0, 0x8200}, {STR, PLAIN}}},
        {"down, then ARP", {0x2091}, {{AR0, 0x103}}, {{ACC, 0x1234}, {AR0, 0x102}, {STR, ARP}}},
        {"both ways", {0x68b0}, {{AR1, 5}, {STR, ARP}}, {{AR1, 5}, {STR, PLAIN}}},
        {"LARK", {0x71f0}, {{AR1, 0xffff}}, {{AR1, 0xf0}}},
        {"LAR of the pointer", {0x38a8}, {{AR0, 3}}, {{AR0, 0x1234}}},
        {"LAR of the other", {0x39a8}, {{AR0, 3}}, {{AR0, 4}, {AR1, 0x1234}}},
        {"SAR of the pointer", {0x30a8}, {{AR0, 1}}, {}, 1, 1, {}, {{2, {2}}}},
        {"SACL, SACH", {0x5000, 0x5c01}, {{ACC, 0x12345678}}, {}, 2, 2, {}, {{0, {0x5678, 0x2345}}}},
        {"DMOV", {0x6902}, {}, {}, 1, 1, {}, {{4, {0x8000, 0x8000}}}},
        {"SST on page 1", {0x7c01}, {{STR, OV}}, {}, 1, 1, {}, {{0x102, {OV}}}},
        {"SST leaves ARP", {0x7ca1}, {}, {{STR, PLAIN}, {AR0, 1}}, 1, 1, {}, {{0, {PLAIN}}}},
        {"LST keeps INTM", {0x7b02}, {{STR, INTM | OVM}}, {{STR, INTM | OV}}},
        {"TBLR", {0x6700}, {{ACC, 0xf100}, {BOTTOM - 1, 7}}, {{BOTTOM, 7}}, 3, 1, {}, {{0, {0x6700}}}},
        {"TBLW", {0x7d03}, {{ACC, 0xffffffff}}, {}, 3, 1, {}, {{0x9ffe, {0x1234}}}},
        {"IN", {0x4200}, {}, {}, 2, 1, {}, {{0, {0xabcd}}}, {{4, 0xab}, {5, 0xcd}}},
        {.name = "OUT", .code = {0x4f03}, .cycles = 2, .port_writes = {{14, 0x12}, {15, 0x34}}},
    });
}

// BANZ tests nine bits, so 0x200 counts as zero, yet it still decrements to 0x3ff. Code starts at
// word 0x100, hence 0x102 after a two-word branch that is not taken. The fifth POP still finds 6
// because popping leaves the bottom slot as it was.
TEST(Tms32010, FlowAndStack) {
    run_cases(setup, {
        {"B", {0xf900, 0xffff}, {}, {{PC, 0xffff}}, 2},
        {"BANZ", {0xf400, 9}, {{AR0, 1}}, {{PC, 9}, {AR0, 0}}, 2},
        {"BANZ on nine bits", {0xf400, 9}, {{AR0, 0x200}}, {{PC, 0x102}, {AR0, 0x3ff}}, 2},
        {"BV", {0xf500, 9}, {{STR, OV}}, {{PC, 9}, {STR, PLAIN}}},
        {"BV not taken", {0xf500, 9}, {}, {{PC, 0x102}}},
        {"CALL", {0xf800, 0xf009}, {}, {{PC, 9}, {TOP, 0x102}}, 2},
        {"CALA, RET", {0x7f8c, 0, 0x7f8d}, {{ACC, 0x1102}, {TOP, 7}}, {{PC, 0x101}, {TOP, 7}}, 4, 2},
        {"PUSH", {0x7f9c}, {{ACC, 0xffff}, {BOTTOM, 1}, {BOTTOM - 1, 2}}, {{TOP, 0xfff}, {BOTTOM, 2}}, 2},
        {"POP repeats the bottom", std::vector<u32>(5, 0x7f9d), {{BOTTOM, 6}}, {{ACC, 6}}, 10, 5},
        {"DINT", {0x7f01}, {}, {{STR, INTM}}},
        {"illegal words take time", {0xa000, 0x7f83}, {}, {{PC, 0x102}}, 2, 2},
    });
}
// clang-format on

TEST(Tms32010, BranchesOnTheAccumulator) {
    // BLZ to BZ: a mark for each of -1, 0 and 1 on which it branches.
    const char* const taken[] = {"x..", "xx.", "..x", ".xx", "x.x", ".x."};
    // n - 1 wraps for n = 0 to 0xffffffff, the accumulator's -1.
    for (u32 branch = 0; branch < std::size(taken); ++branch) {
        for (u32 n = 0; n < 3; ++n) {
            const u32 next = taken[branch][n] == 'x' ? 9 : 0x102;
            const u32 opcode = 0xfa00 + (branch << 8);
            run_cases(setup, {{taken[branch], {opcode, 9}, {{ACC, n - 1}}, {{PC, next}}, 2}});
        }
    }
}

// The first branch has to fall through with the line clear; if it jumped to 9, the second one, to
// 20, would not be reached.
TEST(Tms32010, BranchesOnBio) {
    CpuRig rig(CPU_TMS320C10);
    rig.load(TMS32010_PROGRAM_BASE, {0xf600, 9, 0xf600, 20}, 2);
    rig.step();
    rig.set_line(TMS32010_BIO_LINE, LINE_ASSERT);
    rig.step();
    EXPECT_EQ(rig.get(PC), 20u);
}

TEST(Tms32010, TakesAnInterruptOnceAfterEint) {
    for (const LineState state : {LINE_ASSERT, LINE_HOLD}) {
        CpuRig rig(CPU_TMS320C10);
        cpunum_reset(0, nullptr, standard_irq_ack(0));
        cpu_set_irq_line(0, TMS32010_INT_LINE, state);
        rig.machine.run_for(1e-5);

        rig.load(TMS32010_PROGRAM_BASE, {0x7f82, 0x7f80, 0x7f82, 0x7f8d}, 2);  // EINT NOP EINT RET
        rig.set(PC, 0);
        EXPECT_EQ(rig.step(), 1);
        // Entry takes 3 cycles and the EINT at word 2 one more, leaving PC at 3. A second entry
        // would run word 2 again instead of the RET, so the next step proves that the request was
        // used up, even with the line still asserted.
        EXPECT_EQ(rig.step(), 4);
        EXPECT_EQ(rig.get(PC), 3u);
        EXPECT_EQ(rig.step(), 2);
        EXPECT_EQ(rig.get(PC), 1u);
    }
}

TEST(Tms32010, Texts) {
    CpuRig rig(CPU_TMS320C10);
    EXPECT_EQ(cpunum_flags(0), "OMI.arp0.....dp0");
    rig.set(BOTTOM, 0x123);
    EXPECT_EQ(cpunum_dump_reg(0, TMS32010_REG_STK0), "STK0:0123");
    // The slot set through BOTTOM shows in the STK0 text, but asking for STK0 by number gives 0.
    EXPECT_EQ(rig.get(TMS32010_REG_STK0), 0u);
}

}  // namespace
}  // namespace vesk

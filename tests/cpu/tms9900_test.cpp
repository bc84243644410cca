// The TMS9980A and TMS9995, on programs whose results are worked out by hand.
#include "cpu/tms9900/tms9900.h"

#include <gmock/gmock.h>

#include "core/cpu_interface.h"
#include "core/state_image.h"
#include "cpu/cpu_cases.h"

namespace vesk {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Words = std::vector<u32>;

constexpr int PC = TMS9900_REG_PC, WP = TMS9900_REG_WP, ST = TMS9900_REG_ST;
// These are the top seven bits of ST. The low four are the interrupt mask, so C | 5 is a carry
// with mask 5.
constexpr u32 L = 0x8000, A = 0x4000, EQ = 0x2000, C = 0x1000, OV = 0x0800, OP = 0x0400, X = 0x0200;
// R12 holds the CRU base as twice the bit number: 0x20 there means bit 0x10.
constexpr u32 origin = 0x0100, workspace = 0x0200, r12 = workspace + 24;

// Every external word then costs the TMS9995 4 cycles, and a byte none.
constexpr Tms9995Config no_waits = {false};

// Vector n leads to the workspace at 0x1000 + 0x20n and the code at 0x2000 + 0x10n, which loops.
void prepare(CpuRig& rig) {
    // The first 16 vectors belong to the interrupt levels and the next 16 to XOP, so XOP 1 uses
    // vector 17: workspace 0x1220 and code 0x2110.
    for (u32 n = 0; n < 32; ++n) {
        rig.load(4 * n, {0x1000 + 0x20 * n, 0x2000 + 0x10 * n}, 2);
        // A jump to itself keeps PC at the entry, so PC tells which vector was taken however many
        // steps follow.
        rig.load(0x2000 + 0x10 * n, {0x10ff}, 2);
    }
    // WP and PC are set by hand so that a program starts in its own workspace and not in that of
    // vector 0.
    rig.set(WP, workspace);
    rig.set(PC, origin);
}

constexpr CpuCaseSetup on_9980 = {CPU_TMS9980, origin, 2, nullptr, prepare};
constexpr CpuCaseSetup on_9995 = {CPU_TMS9995, origin, 2, &no_waits, prepare};

// One instruction on R0 and up, which pointers reach at 0x0200 + 2n. No cycles: not on that chip.
struct Case {
    const char* name;
    Words code;
    // Words from R0 upwards, placed in memory at the workspace.
    Words before;
    u32 st_before;
    // Expected words from R0 upwards; an empty list expects nothing of memory.
    Words after;
    // The whole of ST, so flags that the instruction leaves alone are repeated here.
    u32 st_after;
    int cycles_9980;
    // A word add fetches one word, reads two and writes one, which is 16 of its 32 cycles. AB pays
    // for its fetch alone, and so takes 16 + 4 = 20.
    int cycles_9995;
};

void run_on_both(const std::vector<Case>& cases) {
    for (const CpuCaseSetup& setup : {on_9980, on_9995}) {
        // Names the chip in a failure, as both run the same case names.
        SCOPED_TRACE(cputype_name(setup.type));
        for (const Case& test : cases) {
            const int cycles = setup.type == CPU_TMS9980 ? test.cycles_9980 : test.cycles_9995;
            if (cycles == 0) continue;
            // No instruction in these tables jumps. X of LI takes its immediate from the word
            // after X, so it too ends past both words.
            const u32 next = origin + 2 * u32(test.code.size());
            run_cases(setup, {{.name = test.name,
                               .code = test.code,
                               .before = {{ST, test.st_before}},
                               .after = {{ST, test.st_after}, {PC, next}},
                               .cycles = cycles,
                               .memory_before = {{workspace, test.before}},
                               .memory_after = {{workspace, test.after}}}});
        }
    }
}

// A rig with the vectors in place and a program at origin, for tests that look at the state
// between steps.
struct Program : CpuRig {
    Program(CpuType type, const Words& code) : CpuRig(type, {.configuration = &no_waits}) {
        prepare(*this);
        load(origin, code, 2);
    }

    void steps(int count) {
        while (count--) step();
    }
    // The line is released before the CPU runs again, so a request can be seen later just if its
    // edge was latched.
    void pulse(int line) {
        set_line(line, LINE_ASSERT);
        set_line(line, LINE_CLEAR);
    }
    // Follows WP, so after a context switch it reads the registers of the new workspace.
    u32 r(u32 n) { return peek(get(WP) + 2 * n, 2); }
};

// clang-format off
TEST(Tms9900, TwoOperands) {
    // Byte instructions work on the high byte of a register and keep the low one: AB adds 0x81 and
    // 0x80 to get 0x01 with a carry and leaves 0x22. C is set when a subtraction does not borrow,
    // so 1 - 2 clears it. Word instructions leave OP alone. DIV divides R1:R2, here 0x00010001, by
    // 2 and gives 0x8000 with remainder 1; it overflows when the high word is not below the
    // divisor, which covers a divisor of 0.
    run_on_both({
        {"A overflows", {0xa040}, {1, 0x7fff}, C, {1, 0x8000}, L | OV, 22, 32},
        {"A carries", {0xa040}, {1, 0xffff}, OP, {1, 0}, EQ | C | OP, 22, 32},
        {"AB", {0xb040}, {0x8111, 0x8022}, 0, {0x8111, 0x0122}, L | A | C | OV | OP, 22, 20},
        {"S borrows", {0x6040}, {2, 1}, C, {2, 0xffff}, L, 22, 32},
        {"S overflows", {0x6040}, {1, 0x8000}, 0, {1, 0x7fff}, L | A | C | OV, 22, 32},
        {"SB", {0x7040}, {0x0500, 0x0577}, OP, {0x0500, 0x0077}, EQ | C, 22, 20},
        {"C", {0x8040}, {1, 0xffff}, EQ | C, {1, 0xffff}, A | C, 20, 28},
        {"CB", {0x9040}, {0x8000, 0x0300}, 0, {}, L | OP, 20, 20},
        {"SZC", {0x4040}, {0x0ff0, 0x1234}, 0, {0x0ff0, 0x1004}, L | A, 22, 32},
        {"SZCB", {0x5040}, {0x0fff, 0x9234}, OP, {0x0fff, 0x9034}, L, 22, 20},
        {"SOC", {0xe040}, {0x8001, 0x0101}, 0, {0x8001, 0x8101}, L, 22, 32},
        {"SOCB", {0xf040}, {0x03ff, 0x0600}, 0, {0x03ff, 0x0700}, L | A | OP, 22, 20},
        {"COC", {0x2040}, {0x0101, 0x0f0f}, 0, {}, EQ, 20, 28},
        {"COC fails", {0x2040}, {0x0111, 0x0f0f}, L | EQ, {}, L, 20, 28},
        {"CZC", {0x2440}, {0x1010, 0x0f0f}, 0, {}, EQ, 20, 28},
        {"CZC fails", {0x2440}, {0x1011, 0x0f0f}, EQ, {}, 0, 20, 28},
        {"XOR", {0x2840}, {0xff00, 0x0ff0}, 0, {0xff00, 0xf0f0}, L, 22, 32},
        {"MPY", {0x3840}, {0xffff, 0xffff}, EQ, {0xffff, 0xfffe, 1}, EQ, 62, 112},
        {"DIV", {0x3c40}, {2, 1, 1}, OV, {2, 0x8000, 1}, 0, 104, 136},
        {"DIV overflows", {0x3c40}, {2, 2, 1}, 0, {2, 2, 1}, OV, 22, 36},
        {"DIV by zero", {0x3c40}, {0, 0, 1}, 0, {0, 0, 1}, OV, 22, 36},
    });
}

TEST(Tms9900, AddressingModes) {
    // Word accesses drop bit 0 of the address, so 0x205 reaches R2 at 0x204. Index sums wrap at 16
    // bits: 0xfffe + 0x206 is 0x204. In the case with both operands stepped, the source moves R1
    // to 0x206 before the destination is worked out, so the 7 lands in R3 and R1 ends at 0x208.
    run_on_both({
        {"register", {0xc040}, {7}, 0, {7, 7}, L | A, 22, 24},
        {"indirect, odd", {0xc011}, {0, 0x205, 7}, 0, {7, 0x205}, L | A, 28, 32},
        {"symbolic", {0xc020, 0x204}, {2, 0, 7}, 0, {7}, L | A, 32, 32},
        {"indexed", {0xc021, 0x206}, {0, 0xfffe, 7}, 0, {7}, L | A, 34, 44},
        {"both stepped", {0xcc71}, {0, 0x204, 7}, 0, {0, 0x208, 7, 7}, L | A, 46, 64},
        {"stepped by a byte", {0xd031}, {0x1122, 0x205, 7}, 0, {0x0722, 0x206}, L | A | OP, 32, 36},
        {"odd byte written", {0xd440}, {0x0300, 0x205, 0x1122}, OP, {0x0300, 0x205, 0x1103}, L | A, 28, 24},
        {"source word first", {0xc820, 0x200, 0x202}, {7}, 0, {7, 7}, L | A, 42, 40},
    });
}

TEST(Tms9900, OneOperandAndImmediates) {
    // ABS sets its flags from the operand before the change: 0xfffb becomes 5 but gives L without
    // A. LIMI takes the low four bits of its operand, so 0xfff2 turns a mask of 5 into 2.
    run_on_both({
        {"CLR", {0x04c0}, {7}, L, {0}, L, 14, 20},
        {"SETO", {0x0700}, {7}, EQ, {0xffff}, EQ, 14, 20},
        {"NEG 0", {0x0500}, {0}, 0, {0}, EQ | C, 18, 24},
        {"NEG least", {0x0500}, {0x8000}, C, {0x8000}, L | OV, 18, 24},
        {"INV", {0x0540}, {0xff00}, 0, {0x00ff}, L | A, 16, 24},
        {"INC", {0x0580}, {0xffff}, 0, {0}, EQ | C, 16, 24},
        {"INCT", {0x05c0}, {0x7ffe}, 0, {0x8000}, L | OV, 16, 24},
        {"DEC", {0x0600}, {1}, 0, {0}, EQ | C, 16, 24},
        {"DECT", {0x0640}, {1}, C, {0xffff}, L, 16, 24},
        {"SWPB", {0x06c0}, {0x1234}, 0, {0x3412}, 0, 16, 64},
        {"ABS positive", {0x0740}, {5}, C | OV, {5}, L | A, 16, 24},
        {"ABS negative", {0x0740}, {0xfffb}, 0, {5}, L, 20, 24},
        {"ABS least", {0x0740}, {0x8000}, 0, {0x8000}, L | OV, 20, 24},
        {"X of LI", {0x0480, 9}, {0x0201}, 0, {0x0201, 9}, L | A, 24, 36},
        {"LI", {0x0201, 0x8000}, {}, 0, {0, 0x8000}, L, 18, 24},
        {"LI with bit 4", {0x0210, 5}, {}, 0, {5}, L | A, 18, 0},
        {"AI", {0x0220, 0xffff}, {2}, 0, {1}, L | A | C, 22, 32},
        {"ANDI", {0x0240, 0x00f0}, {0x0f0f}, 0, {0}, EQ, 22, 32},
        {"ORI", {0x0260, 0x0011}, {0x0101}, 0, {0x0111}, L | A, 22, 32},
        {"CI", {0x0280, 1}, {0x8000}, 0, {0x8000}, L, 20, 28},
        {"STWP", {0x02a0}, {}, 0, {workspace}, 0, 12, 20},
        {"STST", {0x02c0}, {}, C | OP | 3, {C | OP | 3}, C | OP | 3, 12, 20},
        {"LIMI", {0x0300, 0xfff2}, {}, C | 5, {}, C | 2, 20, 28},
        {"RSET", {0x0360}, {}, C | 5, {}, C, 14, 32},
        {"undefined", {0x07b0}, {2}, 0, {2}, 0, 8, 0},
    });
}

TEST(Tms9900, Shifts) {
    // A count of 0 in the opcode takes the low four bits of R0, and 0 there means 16. So R0 = 0x10
    // shifts by 16 and 0x12 by 2. C is the last bit shifted out. SLA sets OV if the sign changes
    // at any step, even when it ends as it began. On the TMS9980 each place costs 2 cycles and a
    // count from R0 another 12.
    run_on_both({
        {"SLA changes the sign", {0x0a10}, {0x4000}, C, {0x8000}, L | OV, 20, 36},
        {"SLA keeps it", {0x0a20}, {0xe001}, OV, {0x8004}, L | C, 22, 40},
        {"SLA changes it back", {0x0a20}, {0x4001}, 0, {4}, L | A | C | OV, 22, 40},
        {"SRA by 16", {0x0801}, {0x10, 0x8000}, 0, {0x10, 0xffff}, L | C, 62, 108},
        {"SRL by R0", {0x0901}, {0x12, 0x8002}, 0, {0x12, 0x2000}, L | A | C, 34, 52},
        {"SRC", {0x0b40}, {0x1234}, C, {0x4123}, L | A, 26, 48},
    });
}

TEST(Tms9995, OwnInstructions) {
    // MPYS and DIVS keep their 32-bit value in R0:R1. -7 / 2 gives -3 in R0 and -1 in R1. A
    // quotient that does not fit in 16 signed bits, such as 0x10000 / -1, sets OV and leaves both
    // registers.
    run_on_both({
        {"LST", {0x0081}, {0, 0x1424}, 0, {}, 0x1424, 0, 8},
        {"MPYS", {0x01c2}, {0xfffe, 0, 3}, 0, {0xffff, 0xfffa}, L, 0, 120},
        {"MPYS tests 32 bits", {0x01c2}, {0x100, 0, 0x100}, 0, {1, 0}, L | A, 0, 120},
        {"DIVS", {0x0182}, {0xffff, 0xfff9, 2}, OV, {0xfffd, 0xffff}, L, 0, 156},
        {"DIVS out of range", {0x0182}, {1, 0, 0xffff}, 0, {1, 0}, OV, 0, 56},
        {"DIVS by zero", {0x0182}, {0, 5, 0}, 0, {0, 5}, OV, 0, 56},
        {"DIVS of the least by -1", {0x0182}, {0x8000, 0, 0xffff}, 0, {0x8000, 0}, OV, 0, 56},
    });
    // The 8 cycles of LST above are its two external words. In the second case LI writes an LST
    // into R0 at 0xf000, on the chip, and B runs it from there, so nothing is left to pay for; it
    // must still cost 1.
    run_cases(on_9995, {
        {"LWP", {0x0090}, {}, {{WP, 0x1234}}, 8, 1, {{workspace, {0x1234}}}},
        {"LST on the chip takes time", {0x0200, 0x0081, 0x0440}, {{WP, 0xf000}}, {{PC, 0xf002}}, 20 + 16 + 1, 3},
    });
}

TEST(Tms9900, CallsAndReturns) {
    for (const CpuCaseSetup& setup : {on_9980, on_9995}) {
        // The chips differ in cycles, and in ST after RTWP: the TMS9980 keeps 0xfe0f of 0xffff.
        const bool old = setup.type == CPU_TMS9980;
        // Branch targets lose bit 0, while LWPI keeps it. BLWP and XOP save the old WP, PC and ST
        // in R13 to R15 of the new workspace, so with WP 0x10a0 they start at 0x10ba. XOP also
        // puts its operand's address in R11, two registers below.
        run_cases(setup, {
            {"B", {0x0460, 0x0301}, {}, {{PC, 0x0300}}, old ? 20 : 24},
            {"BL", {0x06a0, 0x0300}, {}, {{PC, 0x0300}}, old ? 26 : 36, 1, {}, {{0x216, {0x104}}}},
            {"LWPI", {0x02e0, 0x0301}, {}, {{WP, 0x0301}}, old ? 14 : 24},
            {"BLWP", {0x0420, 0x0014}, {{ST, C}}, {{WP, 0x10a0}, {PC, 0x2050}}, old ? 48 : 76, 1, {},
             {{0x10ba, {workspace, 0x104, C}}}},
            {"XOP", {0x2c60, 0x0333}, {{ST, C}}, {{WP, 0x1220}, {PC, 0x2110}, {ST, C | X}}, old ? 62 : 96, 1, {},
             {{0x1236, {0x0333, 0, workspace, 0x104, C}}}},
            {"RTWP", {0x0380}, {}, {{WP, 0x300}, {PC, 0x400}, {ST, old ? 0xfe0fu : 0xffffu}}, old ? 22 : 40, 1,
             {{0x21a, {0x300, 0x400, 0xffff}}}},
            {"X of X", {0x0480}, {}, {{PC, 0x102}}, 0, 2, {{workspace, {0x0481, 0x0582, 6}}}, {{0x204, {7}}}},
        });
    }
}

TEST(Tms9900, Cru) {
    // Bit numbers wrap at 11 bits, so SBO with -1 from base 0 sets bit 0x7ff. Inputs are read
    // eight bits at a time: bit 10 is bit 2 of port 1. LDCR sends the low bit first, and up to
    // eight bits come from the high byte, so 3 bits of 0x05 go out as 1, 0, 1. The STCR starts at
    // bit 0x7fc, halfway through port 0xff, and joins 1, 0x32 and 8 into 0x8321. In the last case
    // IDLE runs for two steps and so signals twice.
    run_cases(on_9980, {
        {.name = "SBO wraps", .code = {0x1dff}, .cycles = 16, .port_writes = {{0x7ff, 1}}},
        {.name = "SBZ", .code = {0x1e02}, .memory_before = {{r12, {0x20}}}, .port_writes = {{0x12, 0}}},
        {.name = "TB", .code = {0x1f0a}, .after = {{ST, EQ}}, .port_values = {{1, 0x04}}},
        {.name = "TB clear", .code = {0x1f0a}, .before = {{ST, EQ}}, .after = {{ST, 0}}, .port_values = {{1, 0xfb}}},
        {.name = "LDCR", .code = {0x30c0}, .after = {{ST, L | A}}, .cycles = 34,
         .memory_before = {{workspace, {0x05ff}}, {r12, {0x20}}}, .port_writes = {{0x10, 1}, {0x11, 0}, {0x12, 1}}},
        {.name = "STCR of 16 wraps", .code = {0x3400}, .after = {{ST, L}}, .cycles = 70,
         .memory_before = {{r12, {0xff8}}}, .memory_after = {{workspace, {0x8321}}},
         .port_values = {{0xff, 0x1f}, {0, 0x32}, {1, 0xf8}}},
        {.name = "signals", .code = {0x0360, 0x03a0, 0x03c0, 0x03e0, 0x0341}, .after = {{PC, 0x10a}}, .steps = 6,
         .port_writes = {{0x1800, 0}, {0x0800, 1}, {0x1000, 1}, {0x1800, 1}, {0x1000, 0}, {0x1000, 0}}},
    });
    // Four bits of 0xf7 are 7, stored in the odd byte with zeros above; the even byte stays 0x11.
    // In the second case 0xff reads back as 0xe3, as bits 2 to 4 ignore what is written.
    run_cases(on_9995, {
        {.name = "STCR to an odd byte", .code = {0x3520, 0x8001}, .after = {{ST, L | A | OP}}, .cycles = 63,
         .memory_before = {{0x8000, {0x1122}}}, .memory_after = {{0x8000, {0x1107}}}, .port_values = {{0, 0xf7}}},
        {.name = "the latches cannot be written", .code = {0x3000, 0x3401}, .steps = 2,
         .memory_before = {{workspace, {0xa5ff}}, {r12, {0x1ee0}}}, .memory_after = {{0x202, {0xa5e3}}}},
    });
}
// clang-format on

TEST(Tms9900, Jumps) {
    const u32 statuses[] = {0, L, A, L | A, EQ, L | EQ, C, OV, OP};
    // JMP to JOP: a mark for each of the statuses above under which it jumps.
    const char* const taken[] = {"xxxxxxxxx", "xx....xxx", "x.x.xxxxx", "....xx...", ".x.xxx...",
                                 "..xx.....", "xxxx..xxx", "xxxxxx.xx", "......x..", "xxxxxxx.x",
                                 "x.x...xxx", ".x.x.....", "........x"};
    for (u32 jump = 0; jump < std::size(taken); ++jump) {
        // The condition is in the high byte of the opcode, and 0xfd is -3 words from the next
        // instruction, which gives origin - 4.
        Program rig(CPU_TMS9980, {0x10fd + (jump << 8)});
        for (size_t n = 0; n < std::size(statuses); ++n) {
            const bool jumps = taken[jump][n] == 'x';
            rig.set(PC, origin);
            rig.set(ST, statuses[n]);
            EXPECT_EQ(rig.step(), jumps ? 12 : 10);
            EXPECT_EQ(rig.get(PC), jumps ? origin - 4 : origin + 2) << jump << " " << n;
        }
    }
}

TEST(Tms9900, AnEndlessChainOfXOnlyUsesUpTime) {
    Program rig(CPU_TMS9995, {0x0480});
    // R0 holds the same X R0, so each X executes another one.
    rig.load(workspace, {0x0480}, 2);
    // The chain has to notice that the budget is spent; it may overrun by less than 20 cycles.
    EXPECT_LT(rig.run(10000000), 10000020);
    EXPECT_EQ(rig.get(PC), origin + 2);
    // A reset must also drop the unfinished chain, or the next step would go on with it.
    rig.reset();
    rig.step();
    EXPECT_EQ(rig.get(PC), 0x2000u);
}

TEST(Tms9980, WritesWholeWordsOnFourteenLines) {
    Program rig(CPU_TMS9980, {0xd800, 0xc301});  // MOVB R0,@>C301
    rig.load(workspace, {0x5500}, 2);
    rig.load(0x0300, {0x1122}, 2);
    rig.clear_traffic();
    rig.step();
    // The neighbour is written back with the value just read, 0x11, and the even byte goes first.
    EXPECT_THAT(rig.memory_writes, ElementsAre(BusByte{0x300, 0x11}, BusByte{0x301, 0x55}));
}

TEST(Tms9980, TakesALevelOnceUnmaskedAndReturns) {
    Program rig(CPU_TMS9980, {0x0300, 2, 0x0300, 3});  // LIMI 2, LIMI 3
    // RTWP takes the place of the loop at the entry of level 3.
    rig.load(0x2030, {0x0380}, 2);
    rig.irq_vector = TMS9980_LEVEL_3;
    rig.set_line(0, LINE_ASSERT);
    EXPECT_EQ(rig.step(), 20);
    // The mask now lets level 3 in, and the entry, 32 cycles, is part of the same step.
    EXPECT_EQ(rig.step(), 20 + 32);
    EXPECT_EQ(rig.get(PC), 0x2030u);
    // The mask drops to one below the level taken, so the line, which is still held, does not
    // interrupt again.
    EXPECT_EQ(rig.get(ST), 2u);

    // RTWP brings back a mask of 3, and a held line would then be taken a second time.
    rig.set_line(0, LINE_CLEAR);
    rig.step();
    EXPECT_EQ(cpunum_dump_reg(0, PC) + cpunum_dump_reg(0, WP), "PC :0108WP :0200");
    EXPECT_EQ(cpunum_flags(0), "..............II");
    EXPECT_THAT(rig.acknowledged, ElementsAre(0));
}

TEST(Tms9980, LoadEndsIdleAndAResetCodeResets) {
    Program rig(CPU_TMS9980, {0x0340});
    // The last four bytes of the 14-bit address space hold the vector of LOAD.
    rig.load(0x3ffc, {0x0300, 0x0400}, 2);
    // Long enough for the CPU to be waiting in IDLE when the request comes.
    rig.run(100);
    rig.irq_vector = TMS9980_LOAD;
    rig.set_line(0, LINE_ASSERT);
    rig.step();
    EXPECT_EQ(rig.get(PC), 0x0400u);
    // The saved PC is past IDLE, so a return does not wait again.
    EXPECT_EQ(rig.r(14), origin + 2);

    rig.irq_vector = TMS9980_RESET;
    rig.set_line(0, LINE_ASSERT);
    rig.step();
    EXPECT_EQ(rig.get(PC), 0x2000u);
}

TEST(Tms9995, LatchesEdgesButLetsACalledRoutineStart) {
    Program rig(CPU_TMS9995, {0x0420, 0x0014});  // BLWP through vector 5
    rig.load(0x2010, {0x0380}, 2);
    // A mask of 4 admits both requests.
    rig.set(ST, 4);
    rig.pulse(TMS9995_INT4_LINE);
    rig.pulse(TMS9995_INT1_LINE);
    // BLWP reaches its first instruction before any request is taken. That instruction runs and
    // level 1 enters; its RTWP returns and level 4 enters at once.
    for (const u32 pc : {0x2050, 0x2010, 0x2040, 0x2040}) {
        rig.step();
        EXPECT_EQ(rig.get(PC), pc);
    }
    EXPECT_EQ(rig.get(ST), 0u);
    // Level 1 goes first although level 4 was pulsed before it.
    EXPECT_THAT(rig.acknowledged, ElementsAre(TMS9995_INT1_LINE, TMS9995_INT4_LINE));
}

TEST(Tms9995, AnOverflowTakesTheEntryOfALesserRequest) {
    Program rig(CPU_TMS9995, {0x1000});
    // 0x20 enables the overflow interrupt, and the low 4 is the mask.
    rig.set(ST, OV | 0x0024);
    rig.pulse(TMS9995_INT4_LINE);
    rig.step();
    // The overflow has level 2 and so wins over the latched level 4.
    EXPECT_EQ(rig.get(PC), 0x2020u);
    EXPECT_EQ(rig.get(ST), OV);
    // INT4 has not been served, so it must not be acknowledged.
    EXPECT_THAT(rig.acknowledged, IsEmpty());
}

TEST(Tms9995, TrapsUndefinedOpcodes) {
    for (const u32 opcode : {0x007f, 0x00a0, 0x017f, 0x0210, 0x02e1, 0x0320, 0x0780, 0x0fff}) {
        Program rig(CPU_TMS9995, {opcode});
        rig.load(0x2020, {0x020c, 0x1fda, 0x1f00}, 2);  // LI R12 and TB of the flag
        // Outside inputs read 0, so the EQ at the end can come from nothing but the flag on the
        // chip.
        rig.idle_port_value = 0;
        rig.set(ST, 0x002f);
        rig.steps(3);
        EXPECT_EQ(rig.get(PC), 0x2026u) << opcode;
        // LI of 0x1fda gives L and A, and TB of the set flag gives EQ. The entry has lowered the
        // mask to 1 and cleared the overflow enable.
        EXPECT_EQ(rig.get(ST), L | A | EQ | 1) << opcode;
    }
}

TEST(Tms9995, KeepsItsLoadVectorOnTheChipAndWaitsOnlyOutside) {
    CpuRig rig(CPU_TMS9995);
    // The workspace is on the chip, so register accesses add no waits to the counts below.
    rig.load(0, {0xf000, origin}, 2);
    rig.load(origin, {0x0200, 0x0400, 0xc800, 0xfffe, 0xd800, 0xf0fc, 0x1000}, 2);
    rig.reset();
    // With the default configuration an external word costs 12 cycles, so the two words of LI add
    // 24 to its own 12.
    EXPECT_EQ(rig.step(), 12 + 24);
    EXPECT_EQ(rig.step(), 16 + 24);
    // The target 0xf0fc is outside the chip, and its byte adds 4. The store to 0xfffe before it
    // added nothing.
    EXPECT_EQ(rig.step(), 16 + 24 + 4);
    // The write to 0xfffe is missing here because it stayed on the chip.
    EXPECT_THAT(rig.memory_writes, ElementsAre(BusByte{0xf0fc, 0x04}));
    rig.set_line(NMI_LINE, LINE_ASSERT);
    rig.step();
    // The PC of the load vector is the word at 0xfffe, which the program set to 0x0400.
    EXPECT_EQ(rig.get(PC), 0x0400u);
}

// Starts the decrementer with R0 as its count and R1's high byte as its two flags, then keeps
// reading it into R2.
const Words decrementer_program = {0x020c, 0x1ee0, 0xc800, 0xfffa, 0x3081,
                                   0x0300, 0x0004, 0xc0a0, 0xfffa, 0x10fd};

TEST(Tms9995, CountsEvents) {
    Program rig(CPU_TMS9995, decrementer_program);
    // With both flags set the decrementer counts pulses on INT4 instead of time.
    rig.load(workspace, {3, 0x0300}, 2);
    rig.steps(4);
    for (const u32 count : {2, 1}) {
        rig.pulse(TMS9995_INT4_LINE);
        // One step reads the count into R2 and the other jumps back. The mask of 4 is open, yet
        // the pulses do not interrupt as level 4.
        rig.steps(2);
        EXPECT_EQ(rig.r(2), count);
    }
    rig.pulse(TMS9995_INT4_LINE);
    rig.step();
    // Reaching zero raises level 3.
    EXPECT_EQ(rig.get(PC), 0x2030u);
    // The count has been reloaded with 3, and the program read it before the interrupt. WP has
    // moved by now, so r(2) would look in the wrong workspace.
    EXPECT_EQ(rig.peek(workspace + 4, 2), 3u);
}

// The other CPU's registers are the live ones whenever a timer fires.
TEST(Tms9995, TimesItsOwnCpuAcrossASavedState) {
    const CpuRig::Options options = {.memory = CpuRig::Memory::plain, .second_type = CPU_TMS9995};
    std::vector<u8> image;
    {
        // This rig is gone before the next one is built, so nothing but the image carries over.
        CpuRig rig(CPU_TMS9995, options);
        prepare(rig);
        rig.load(origin, decrementer_program, 2);
        // Here just the second flag is set, which starts the decrementer as a timer.
        rig.load(workspace, {1000, 0x0200}, 2);
        rig.machine.run_for(8300e-6);
        // Half of the count is gone after 8300 microseconds, so all of it takes about 16600.
        EXPECT_NEAR(rig.peek(workspace + 4, 2), 500, 20);
        image = state_image_save();
    }
    CpuRig rig(CPU_TMS9995, options);
    // The new rig gets no program, vectors or registers of its own; all of them come from the
    // image.
    ASSERT_TRUE(state_image_load(image));
    rig.machine.run_for(7500e-6);
    // At 15800 microseconds in all the interrupt is not due yet, and at 16800 it is. A timer
    // started afresh by the load would need until about 24900.
    EXPECT_EQ(rig.get(WP), workspace);
    rig.machine.run_for(1000e-6);
    EXPECT_EQ(rig.get(PC), 0x2030u);
}

}  // namespace
}  // namespace vesk

/*
 * Runs hand-encoded instructions on the 26-bit ARM and compares registers, memory, cycles and log
 * text. R15 holds the program counter together with the flags, interrupt masks and mode, so one
 * expected value checks them all. Tables of rows go through run_cases, and run_calculations first
 * expands its shorter rows of operands, result and flags into such cases. The tests of conditions
 * and interrupts drive a CpuRig directly, setting R15 and the lines between steps.
 */
#include "cpu/arm/arm.h"

#include <gmock/gmock.h>

#include "base/bits.h"
#include "core/memory.h"
#include "cpu/cpu_cases.h"
#include "support/log_capture.h"

namespace vesk {
namespace {

constexpr int R0 = ARM_REG_R0, R1 = ARM_REG_R1, R2 = ARM_REG_R2, R3 = ARM_REG_R3;
constexpr int R13 = ARM_REG_R13, R14 = ARM_REG_R14, R15 = ARM_REG_R15;
// These bits surround the program counter in bits 2 to 25. User mode is 0, so N | 0x100 means user
// mode with interrupts enabled.
constexpr u32 N = 1u << 31, Z = 1u << 30, C = 1u << 29, V = 1u << 28, I = 1u << 27, F = 1u << 26;
constexpr u32 FIQ = 1, IRQ = 2, SVC = 3;

// Programs start at 0x100 in user mode with all flags clear.
constexpr CpuCaseSetup setup = {
    .type = CPU_ARM, .unit_bytes = 4, .prepare = [](CpuRig& rig) { rig.set(R15, 0); }};

// An instruction that makes R0 out of R1, R2 and R3. R0 starts as 0x55.
struct Calculation {
    const char* name;
    u32 word, r1, r2, r3, flags_before;
    u32 result, flags_after;
};

// The starting 0x55 lets TST, TEQ, CMP and CMN show that they leave R0 alone. A row is one
// instruction of 3 cycles that ends at 0x104, multiplications included.
void run_calculations(const std::vector<Calculation>& rows) {
    for (const Calculation& c : rows) {
        run_cases(setup,
                  {{c.name,
                    {c.word},
                    {{R0, 0x55}, {R1, c.r1}, {R2, c.r2}, {R3, c.r3}, {R15, c.flags_before | 0x100}},
                    {{R0, c.result}, {R15, c.flags_after | 0x104}},
                    3}});
    }
}

// clang-format off
TEST(Arm, Operations) {
    // C after a subtraction means no borrow, and SBCS with C clear takes off one more, so 5 - 5
    // gives 0xffffffff. Logical operations take C from the shifter: 2 rotated right by 2 is
    // 0x80000000 and sets it, while an unrotated 0xff keeps the old one. R15 as an operand reads 8
    // ahead, 0x108, and brings its status bits only when it is the second operand.
    run_calculations({
        {"ANDS keeps C and V",  0xe0110002, 0xf0,       0x0f,       0, C | V, 0,          Z | C | V},
        {"EORS",                0xe0310002, 0x800000ff, 0x0f,       0, 0,     0x800000f0, N},
        {"SUBS overflows",      0xe0510002, 0x80000000, 1,          0, 0,     0x7fffffff, C | V},
        {"SUBS borrows",        0xe0510002, 1,          2,          0, C,     0xffffffff, N},
        {"RSBS",                0xe0710002, 1,          3,          0, 0,     2,          C},
        {"ADDS overflows",      0xe0910002, 0x7fffffff, 1,          0, C,     0x80000000, N | V},
        {"ADD leaves flags",    0xe0810002, 0xffffffff, 1,          0, N,     0,          N},
        {"ADCS carries on",     0xe0b10002, 0xfffffffe, 1,          0, C,     0,          Z | C},
        {"SBCS borrows on",     0xe0d10002, 5,          5,          0, 0,     0xffffffff, N},
        {"RSCS borrows on",     0xe0f10002, 5,          5,          0, 0,     0xffffffff, N},
        {"RSCS",                0xe0f10002, 2,          5,          0, C,     3,          C},
        {"TST",                 0xe1110002, 1,          2,          0, C,     0x55,       Z | C},
        {"TEQ, shifter's carry", 0xe13100a2, 1,         3,          0, 0,     0x55,       Z | C},
        {"CMP",                 0xe1510002, 7,          7,          0, 0,     0x55,       Z | C},
        {"CMN",                 0xe1710002, 0x80000000, 0x80000000, 0, 0,     0x55,       Z | C | V},
        {"ORRS",                0xe1910002, 0x31,       0x03,       0, Z,     0x33,       0},
        {"BICS",                0xe1d10002, 0xff,       0x0f,       0, 0,     0xf0,       0},
        {"MVNS",                0xe1f00002, 0,          0x0f,       0, 0,     0xfffffff0, N},
        {"MOVS #rotated",       0xe3b00102, 0,          0,          0, 0,     0x80000000, N | C},
        {"MOVS #plain",         0xe3b000ff, 0,          0,          0, C,     0xff,       C},
        {"MUL",                 0xe0000291, 0xffffffff, 3,          0, Z,     0xfffffffd, Z},
        {"MLAS",                0xe0303291, 0xffffffff, 3,          3, C | V, 0,          Z | C | V},
        {"PC first: no status", 0xe28f0000, 0,          0,          0, N,     0x108,      N},
        {"PC second: status",   0xe1a0000f, 0,          0,          0, N,     N | 0x108,  N},
    });
}

TEST(Arm, Shifts) {
    // C is the last bit shifted out: 0x18000001 left by 4 loses 0001 and sets it. An immediate
    // amount of 0 stands for 32 in LSR and ASR, and for RRX in ROR. A register gives only its low
    // byte, so 0x100 counts as 0 and changes neither value nor C. ROR by 36 acts as ROR by 4.
    run_calculations({
        {"LSL #4",    0xe1b00202, 0, 0x18000001, 0,     0, 0x80000010, N | C},
        {"LSR #1",    0xe1b000a2, 0, 0x80000001, 0,     0, 0x40000000, C},
        {"LSR #32",   0xe1b00022, 0, 0x80000000, 0,     0, 0,          Z | C},
        {"ASR #4",    0xe1b00242, 0, 0x80000007, 0,     C, 0xf8000000, N},
        {"ASR #32",   0xe1b00042, 0, 0x80000000, 0,     0, 0xffffffff, N | C},
        {"ROR #8",    0xe1b00462, 0, 0x80,       0,     0, 0x80000000, N | C},
        {"RRX",       0xe1b00062, 0, 2,          0,     C, 0x80000001, N},
        {"LSR by 0",  0xe1b00332, 0, 2,          0x100, C, 2,          C},
        {"LSL by 32", 0xe1b00312, 0, 1,          32,    0, 0,          Z | C},
        {"LSL by 33", 0xe1b00312, 0, 0xffffffff, 33,    C, 0,          Z},
        {"LSR by 33", 0xe1b00332, 0, 0xffffffff, 33,    C, 0,          Z},
        {"ASR by 99", 0xe1b00352, 0, 0x80000000, 99,    0, 0xffffffff, N | C},
        {"ROR by 32", 0xe1b00372, 0, 0x80000000, 32,    0, 0x80000000, N | C},
        {"ROR by 36", 0xe1b00372, 0, 0x17,       36,    C, 0x70000001, 0},
    });
}

TEST(Arm, SingleTransfers) {
    // An unaligned load rotates the aligned word: address 0x201 turns 0x44332211 right by 8 into
    // 0x11443322. An unaligned store writes the aligned word without rotating.
    const std::vector<MemoryUnits> data = {{0x200, {0x44332211, 0x88776655}}};
    run_cases(setup, {
        {"LDR R0,[R1,#4]", {0xe5910004}, {{R1, 0x200}}, {{R0, 0x88776655}, {R1, 0x200}}, 3, 1, data},
        {"LDR R0,[R1,#-4]!", {0xe5310004}, {{R1, 0x204}}, {{R0, 0x44332211}, {R1, 0x200}}, 3, 1, data},
        {"LDR R0,[R1],R2,LSL #2", {0xe6910102}, {{R1, 0x200}, {R2, 3}},
         {{R0, 0x44332211}, {R1, 0x20c}}, 3, 1, data},
        {"LDR unaligned", {0xe5910000}, {{R1, 0x201}}, {{R0, 0x11443322}}, 3, 1, data},
        {"LDRB R0,[PC,#0xff]", {0xe5df00ff}, {}, {{R0, 0x88}}, 3, 1, data},
        {"LDR PC keeps the status", {0xe591f000}, {{R1, 0x200}, {R15, N | 0x100}},
         {{R15, N | 0x332210}}, 3, 1, data},
        {"STRB R0,[R1],#-1", {0xe4410001}, {{R0, 0x1ab}, {R1, 0x202}}, {{R1, 0x201}}, 3, 1, data,
         {{0x200, {0x44ab2211}}}},
        {"STR PC, unaligned", {0xe581f000}, {{R1, 0x203}, {R15, Z | 0x100}}, {}, 3, 1, data,
         {{0x200, {Z | 0x108, 0x88776655}}}},
    });
}

TEST(Arm, BlockTransfers) {
    const std::vector<MemoryUnits> data = {{0x200, {1, 2, N | 0x400}}};
    // The lowest register goes with the lowest address, even when counting down. A loaded base
    // wins over the write-back; a stored base is the old value if it comes first in the list and
    // the updated one if second, hence 0x208 in both last rows. The ^ form restores the status if
    // R15 is loaded and otherwise transfers the user-mode registers.
    run_cases(setup, {
        {"LDMIA R1!,{R0,R2}", {0xe8b10005}, {{R1, 0x200}}, {{R0, 1}, {R2, 2}, {R1, 0x208}}, 3, 1, data},
        {"LDMIB, unaligned", {0xe9910005}, {{R1, 0x1fd}}, {{R0, 1}, {R2, 2}, {R1, 0x1fd}}, 3, 1, data},
        {"LDMDA R1!,{R0,R2}", {0xe8310005}, {{R1, 0x204}}, {{R0, 1}, {R2, 2}, {R1, 0x1fc}}, 3, 1, data},
        {"a loaded base stays", {0xe8b10003}, {{R1, 0x200}}, {{R0, 1}, {R1, 2}}, 3, 1, data},
        {"LDMIA R1,{PC}", {0xe8918000}, {{R1, 0x208}, {R15, Z | 0x100}}, {{R15, Z | 0x400}}, 3, 1, data},
        {"LDMIA R13!,{R14,PC}^", {0xe8fdc000}, {{R15, I | SVC | 0x100}, {ARM_REG_SR13, 0x204}},
         {{R15, N | 0x400}, {ARM_REG_SR13, 0x20c}, {ARM_REG_SR14, 2}, {R13, 0}}, 3, 1, data},
        {"LDMIA R1,{R8,R13}^", {0xe8d12100}, {{R15, FIQ | 0x100}, {R1, 0x200}},
         {{ARM_REG_R8, 1}, {R13, 2}, {ARM_REG_FR8, 0}, {ARM_REG_FR13, 0}}, 3, 1, data},
        {"STMDB R1!,{R0,PC}", {0xe9218001}, {{R0, 7}, {R1, 0x208}, {R15, C | 0x100}},
         {{R1, 0x200}, {R15, C | 0x104}}, 3, 1, {}, {{0x200, {7, C | 0x10c}}}},
        {"STMIA R13,{R13}^", {0xe8cd2000}, {{R15, SVC | 0x100}, {R13, 9}, {ARM_REG_SR13, 0x200}},
         {}, 3, 1, {}, {{0x200, {9}}}},
        {"the base first", {0xe9210006}, {{R1, 0x208}}, {}, 3, 1, {}, {{0x200, {0x208}}}},
        {"the base second", {0xe8a10003}, {{R1, 0x200}}, {}, 3, 1, {}, {{0x204, {0x208}}}},
    });
}

TEST(Arm, FlowAndStatus) {
    run_cases(setup, {
        {"B", {0xea000001}, {}, {{R15, 0x10c}, {R14, 0}}, 3},
        {"BL", {0xebfffffc}, {{R15, V | IRQ | 0x100}},
         {{R15, V | IRQ | 0xf8}, {ARM_REG_IR14, V | IRQ | 0x104}}, 3},
        {"B wraps", {0xeaffffbd}, {}, {{R15, 0x03fffffc}}},
        {"running over the top", {}, {{R15, V | 0x03fffffc}}, {{R15, V}}, 3, 1,
         {{0x03fffffc, {0xe1a00000}}}},
        {"BL at the top", {}, {{R15, 0x03fffffc}}, {{R15, 0}, {R14, 0}}, 3, 1,
         {{0x03fffffc, {0xebffffff}}}},
        {"MOV PC,R1", {0xe1a0f001}, {{R1, N | 0x203}}, {{R15, 0x200}}},
        {"MOVS PC in user mode", {0xe1b0f001}, {{R1, N | I | SVC | 0x200}}, {{R15, N | 0x200}}},
        {"TEQP", {0xe331f000}, {{R15, I | SVC | 0x100}, {R1, C | FIQ | 0x800}}, {{R15, C | FIQ | 0x104}}},
        {"SWI", {0xef123456}, {{R15, C | 0x100}},
         {{R15, C | I | SVC | 8}, {ARM_REG_SR14, C | 0x104}}, 3},
        {"SWI and MOVS PC,R14", {0xef000000}, {{R15, C | 0x100}}, {{R15, C | 0x104}}, 6, 2,
         {{8, {0xe1b0f00e}}}},
    });
}
// clang-format on

TEST(Arm, LogsUndefinedInstructionsAndAWriteBackIntoR15) {
    // Has to exist before the cases run, to catch what they log.
    LogCapture log;
    run_cases(
        setup,
        {
            {"coprocessor", {0xee000000}, {}, {{R15, 0x104}}, 4},
            {"LDMDB PC!,{R0}", {0xe93f0001}, {}, {{R0, 7}, {R15, 0x100}}, 3, 1, {{0xfc, {7}}}},
        });
    EXPECT_THAT(log.text(), testing::HasSubstr("00000100:  Undefined instruction\n"));
    EXPECT_THAT(log.text(), testing::HasSubstr("00000100:  Illegal LDRM writeback to r15\n"));
}

TEST(Arm, Conditions) {
    CpuRig rig(CPU_ARM);
    for (u32 flags = 0; flags < 16; ++flags) {
        const bool n = bit(flags, 3), z = bit(flags, 2), c = bit(flags, 1), v = bit(flags, 0);
        // One entry per pair of codes; the odd code is the opposite of the even one, so 14 always
        // runs and 15 never does.
        const bool even_holds[] = {z, c, n, v, c && !z, n == v, !z && n == v, true};
        for (u32 code = 0; code < 16; ++code) {
            rig.load(0, {code << 28 | 0x01a00000}, 4);
            rig.set(R15, flags << 28);
            // MOV R0,R0 changes nothing, so the cycles tell whether it ran: 3 if the condition
            // holds, 4 if not.
            EXPECT_EQ(rig.step(), even_holds[code / 2] != bit(code, 0) ? 3 : 4) << code;
        }
    }
}

TEST(Arm, InterruptsWaitUntilUnmaskedAndFiqComesFirst) {
    CpuRig rig(CPU_ARM);
    EXPECT_EQ(rig.get(R15), I | F | SVC);
    rig.load(0, {0xe330f000}, 4);                 // TEQP R0,#0
    // Both vectors, 0x18 for IRQ and 0x1c for FIQ, hold the same return. R14 is 4 past the address
    // to resume at, hence the subtraction, and the S form restores the status.
    rig.load(0x18, {0xe25ef004, 0xe25ef004}, 4);  // SUBS PC,R14,#4
    rig.set_line(ARM_IRQ_LINE, LINE_ASSERT);
    rig.set_line(ARM_FIQ_LINE, LINE_ASSERT);
    EXPECT_EQ(rig.get(REG_PC), 0u);

    rig.step();
    EXPECT_EQ(rig.get(R15), I | F | FIQ | 0x1c);
    EXPECT_EQ(rig.entry().info(nullptr, CPU_INFO_FLAGS), "----IF FIRQ");
    rig.set_line(ARM_FIQ_LINE, LINE_CLEAR);
    rig.step();
    // The return to 4 restores the unmasked status, so the waiting IRQ is taken before the
    // instruction there runs.
    EXPECT_EQ(rig.get(R15), I | IRQ | 0x18);
    rig.set_line(ARM_IRQ_LINE, LINE_CLEAR);
    rig.step();
    EXPECT_EQ(rig.get(R15), 4u);
    EXPECT_EQ(rig.acknowledged, (std::vector{ARM_FIQ_LINE, ARM_IRQ_LINE}));
}

TEST(Arm, ALineRaisedByAStoreIsServedAfterIt) {
    CpuRig rig(CPU_ARM);
    // The line rises in the middle of the store. A lambda without captures cannot reach the rig,
    // so it goes through the CPU table.
    install_mem_write32_handler(
        0, 0x200, 0x203,
        +[](u32, u32, u32) { cpu_type_table[CPU_ARM]->set_irq_line(ARM_IRQ_LINE, LINE_ASSERT); });
    rig.load(0, {0xe5800200}, 4);  // STR R0,[R0,#0x200]
    // Replaces the masked SVC mode of a reset with user mode, where the IRQ can come in.
    rig.set(R15, 0);
    rig.step();
    EXPECT_EQ(rig.get(R15), I | IRQ | 0x18);
    // The store at 0 was completed, as 8 is 4 past the next instruction.
    EXPECT_EQ(rig.get(ARM_REG_IR14), 8u);
}

}  // namespace
}  // namespace vesk

// The 2650: every operation and mode by hand, decimal arithmetic in full, and interrupts.
#include "cpu/s2650/s2650.h"

#include <gtest/gtest.h>

#include "core/cpu_interface.h"
#include "cpu/cpu_cases.h"

namespace vesk {
namespace {

constexpr int PC = S2650_REG_PC, PS = S2650_REG_PS, R0 = S2650_REG_R0, R1 = S2650_REG_R1;
constexpr int R3 = S2650_REG_R3, R1_ALT = S2650_REG_R1_ALT;
// PS holds both status bytes, the upper one in bits 8 to 15. NEG and POS form the condition code,
// and neither of them set means zero or equal.
constexpr u32 SENSE = 0x8000, II = 0x2000, NEG = 0x80, POS = 0x40, IDC = 0x20, RS = 0x10;
constexpr u32 WC = 0x08, OVF = 0x04, COM = 0x02, C = 0x01;

// The entries are numbered downwards from REG_SP_CONTENTS, and n is the place in the stack itself,
// not the distance from its top. A call raises SP and then stores, so the first call from SP 0
// fills entry 1.
constexpr int stack_entry(int n) { return REG_SP_CONTENTS - n; }

// The code sits in the second 0x2000-byte page, so an address wrongly taken from page 0 misses its
// operand. PS is cleared because reset leaves WC and COM set, and the ports must idle at 0 or the
// sense input would show up in PS.
const CpuCaseSetup setup = {.type = CPU_S2650, .origin = 0x2100, .prepare = [](CpuRig& rig) {
                                rig.set(PS, 0);
                                rig.idle_port_value = 0;
                            }};

TEST(S2650, DataOperationsInEveryMode) {
    const struct {
        const char* name;
        // row is the opcode with mode and register taken out. After a subtraction, C and IDC mean
        // that no borrow happened: 0x85 - 0x11 sets both, and 0x00 - 0x01 clears both. With WC
        // set, a clear C takes one more away, which gives 0xfe.
        u32 row, before, operand, status_before, result, status;
    } operations[] = {
        {"LOD", 0x00, 0x11, 0x80, POS | C, 0x80, NEG | C},
        {"EOR", 0x20, 0xcc, 0xaa, 0, 0x66, POS},
        {"AND", 0x40, 0xf0, 0x0f, NEG, 0x00, 0},
        {"IOR", 0x60, 0xcc, 0xaa, 0, 0xee, NEG},
        {"ADD through zero is no overflow", 0x80, 0xf0, 0x20, C | OVF, 0x10, POS | C},
        {"ADD overflows", 0x80, 0x7f, 0x01, 0, 0x80, NEG | IDC | OVF},
        {"ADD with carry", 0x80, 0x01, 0x0f, WC | C, 0x11, POS | IDC | WC},
        {"SUB borrows", 0xa0, 0x00, 0x01, C | IDC, 0xff, NEG},
        {"SUB overflows", 0xa0, 0x85, 0x11, 0, 0x74, POS | IDC | OVF | C},
        {"SUB with borrow", 0xa0, 0x00, 0x01, WC, 0xfe, NEG | WC},
        {"COM signed", 0xe0, 0x80, 0x7f, 0, 0x80, NEG},
        {"COM unsigned", 0xe0, 0x80, 0x7f, COM, 0x80, POS | COM},
        {"COM equal", 0xe0, 0x42, 0x42, NEG, 0x42, 0},
    };
    for (const auto& op : operations) {
        SCOPED_TRACE(op.name);
        const std::vector<RegisterValue> r1 = {{R1, op.before}, {PS, op.status_before}};
        const std::vector<RegisterValue> r1_after = {{R1, op.result}, {PS, op.status}};
        // In the register and indexed modes R1 is the operand or the index, so R0 takes the
        // result; in the other modes it is R1.
        const auto r0_with_r1 = [&](u32 value) -> std::vector<RegisterValue> {
            return {{R0, op.before}, {R1, value}, {PS, op.status_before}};
        };
        const auto r0_after = [&](u32 value) -> std::vector<RegisterValue> {
            return {{R0, op.result}, {R1, value}, {PS, op.status}};
        };
        // The pointer at 0x2110 reads 0xc010, but addresses have 15 bits, so it leads to 0x4010,
        // in another page than the code.
        const std::vector<MemoryUnits> memory = {
            {0x20f0, {op.operand}}, {0x2110, {0xc0, 0x10}}, {0x4010, {op.operand}}};
        // Relative offsets are seven bits, signed, from the next instruction: 0x6e is -0x12, and
        // 0x2102 - 0x12 is 0x20f0. Indexing changes R1 first and then adds it within the page: 15
        // becomes 16 and 0x00e0 leads to 0x20f0, while 0 becomes 255 and 0x1ff1 wraps round to the
        // same place.
        const u32 row = op.row;
        // clang-format off
        run_cases(setup, {
            {"register", {row + 1}, r0_with_r1(op.operand), r0_after(op.operand), 2},
            {"immediate", {row + 5, op.operand}, r1, r1_after, 2},
            {"relative", {row + 9, 0x6e}, r1, r1_after, 3, 1, memory},
            {"relative indirect", {row + 9, 0x8e}, r1, r1_after, 5, 1, memory},
            {"absolute", {row + 13, 0x00, 0xf0}, r1, r1_after, 4, 1, memory},
            {"absolute indirect", {row + 13, 0x81, 0x10}, r1, r1_after, 6, 1, memory},
            {"incremented", {row + 13, 0x20, 0xe0}, r0_with_r1(15), r0_after(16), 4, 1, memory},
            {"decremented", {row + 13, 0x5f, 0xf1}, r0_with_r1(0), r0_after(255), 4, 1, memory},
            {"indexed indirect", {row + 13, 0xe1, 0x10}, r0_with_r1(0), r0_after(0), 6, 1, memory},
        });
        // clang-format on
    }
}

// A rotate sets OVF when the sign changes. With WC it goes through C and copies bit 5 of the
// result to IDC: 0x91 with C clear gives 0x22, C and IDC. SPSU drops the two unused bits, so 0x1b
// gives 0x03, plus 0x80 from the sense port. Setting RS when it is already set must not swap the
// banks back, which is what the doubled PPSL checks.
TEST(S2650, StoresRotatesStatusAndPorts) {
    // clang-format off
    run_cases(setup, {
        {"STRZ", {0xc1}, {{R0, 0x80}}, {{R1, 0x80}, {PS, NEG}}, 2},
        {"NOP", {0xc0}, {{R0, 0x80}}, {{PS, 0}, {PC, 0x2101}}, 2},
        {"unused", {0x10, 0x91, 0xb6, 0xc5}, {{R0, 0xff}}, {{PS, 0}, {PC, 0x2104}}, 8, 4},
        {"STRR", {0xc9, 0x10}, {{R1, 7}}, {{PS, 0}}, 3, 1, {}, {{0x2112, {7}}}},
        {"STRA indexed", {0xcd, 0x63, 0x00}, {{R0, 9}, {R1, 2}}, {}, 4, 1, {}, {{0x2302, {9}}}},
        {"RRL", {0xd1}, {{R1, 0x81}}, {{R1, 0x03}, {PS, POS | OVF}}, 2},
        {"RRL with carry", {0xd1}, {{R1, 0x91}, {PS, WC}},
         {{R1, 0x22}, {PS, POS | IDC | WC | OVF | C}}},
        {"RRR", {0x51}, {{R1, 0x81}}, {{R1, 0xc0}, {PS, NEG}}, 2},
        {"RRR with carry", {0x51}, {{R1, 0x02}, {PS, WC | IDC | C}},
         {{R1, 0x81}, {PS, NEG | WC | OVF}}},
        {"TMI all", {0xf5, 0x81}, {{R1, 0x83}, {PS, POS}}, {{PS, 0}}, 3},
        {"TMI some", {0xf5, 0x81}, {{R1, 0x80}}, {{PS, NEG}}},
        {"TPSL", {0xb5, 0x41}, {{PS, POS | C}}, {{PS, C}}, 2},
        {.name = "TPSU", .code = {0xb4, 0x80}, .before = {{PS, POS}}, .after = {{PS, 0}},
         .port_values = {{S2650_IO_SENSE, 0x80}}},
        {.name = "SPSU", .code = {0x12}, .before = {{PS, 0x1b00}}, .after = {{R0, 0x83}},
         .port_values = {{S2650_IO_SENSE, 0xff}}},
        {"SPSL", {0x13}, {{PS, WC | C}}, {{R0, WC | C}, {PS, POS | WC | C}}},
        {"LPSU", {0x92}, {{R0, 0xff}}, {{PS, 0xe700}, {S2650_REG_FO, 1}}},
        {"LPSL", {0x93}, {{R0, RS}, {R1, 1}}, {{PS, RS}, {R1, 0}, {R1_ALT, 1}}},
        {"PPSU", {0x76, 0xff}, {}, {{PS, 0x6700}}},
        {"CPSU", {0x74, 0x80}, {{PS, SENSE | II}}, {{PS, II}}},
        {"PPSL twice", {0x77, RS, 0x77, RS}, {{R3, 3}}, {{R3, 0}, {S2650_REG_R3_ALT, 3}}, 4, 2},
        {"CPSL", {0x75, RS}, {{PS, RS | C}, {R1_ALT, 5}}, {{PS, C}, {R1, 5}}},
        {.name = "REDC, REDD, REDE", .code = {0x30, 0x71, 0x57, 0x42},
         .after = {{R0, 1}, {R1, 2}, {R3, 0x83}, {PS, NEG}}, .cycles = 7, .steps = 3,
         .port_values = {{S2650_IO_CONTROL, 1}, {S2650_IO_DATA, 2}, {0x42, 0x83}}},
        {.name = "WRTC, WRTD, WRTE", .code = {0xb0, 0xf1, 0xd7, 0x42},
         .before = {{R0, 1}, {R1, 2}, {R3, 3}}, .cycles = 7, .steps = 3,
         .port_writes = {{S2650_IO_CONTROL, 1}, {S2650_IO_DATA, 2}, {0x42, 3}}},
    });
    // clang-format on
}

TEST(S2650, ConditionalTransfers) {
    const struct {
        const char* name;
        u32 relative_opcode;
        RegisterValue taken, not_taken;
        // SP after a taken branch: 1 if it is a call, 0 if not. BIR and BDR change the register
        // before they test it, so 0 is taken by both, and 0xff or 1 ends at zero and is not.
        u32 depth;
    } transfers[] = {
        {"BCT", 0x19, {PS, POS}, {PS, NEG}, 0}, {"BST", 0x3a, {PS, NEG}, {PS, 0}, 1},
        {"BRN", 0x59, {R1, 1}, {R1, 0}, 0},     {"BSN", 0x79, {R1, 0x80}, {R1, 0}, 1},
        {"BCF", 0x98, {PS, POS}, {PS, 0}, 0},   {"BSF", 0xb9, {PS, 0}, {PS, POS}, 1},
        {"BIR", 0xd9, {R1, 0}, {R1, 0xff}, 0},  {"BDR", 0xf9, {R1, 0}, {R1, 1}, 0},
    };
    for (const auto& t : transfers) {
        SCOPED_TRACE(t.name);
        // Bit 2 of the opcode makes the branch absolute, with a full 15-bit address that may leave
        // the page. The cases not taken set the indirect bit and still cost three cycles, so the
        // pointer is not followed.
        const u32 relative = t.relative_opcode, absolute = relative + 4;
        // clang-format off
        run_cases(setup, {
            {"relative", {relative, 0x7c}, {t.taken}, {{PC, 0x20fe}, {REG_SP, t.depth}}, 3},
            {"absolute", {absolute, 0x65, 0x43}, {t.taken}, {{PC, 0x6543}, {REG_SP, t.depth}}, 3},
            {"relative, not taken", {relative, 0x80}, {t.not_taken}, {{PC, 0x2102}}, 3},
            {"absolute, not taken", {absolute, 0x80, 0}, {t.not_taken}, {{PC, 0x2103}}, 3},
        });
        // clang-format on
    }
}

// Zero-page branches count from address 0 and wrap within the first page: 0x45 is -0x3b, or
// 0x1fc5. A pointer at 0x1fff has its second byte at 0. Only the low 13 bits of PC count up, so
// 0x3fff is followed by 0x2000. The stack wraps as well: a call at SP 7 stores in entry 0, and a
// return from SP 0 leaves 7.
TEST(S2650, PagesAndTheReturnStack) {
    // clang-format off
    run_cases(setup, {
        {"ZBRR", {0x9b, 0x45}, {}, {{PC, 0x1fc5}}, 3},
        {"ZBSR through a pointer that wraps", {0xbb, 0xff}, {},
         {{PC, 0x4567}, {stack_entry(1), 0x2102}}, 5, 1, {{0x1fff, {0x45}}, {0, {0x67}}}},
        {"BXA leaves the page", {0x9f, 0x1f, 0xff}, {{R3, 1}}, {{PC, 0x2000}}, 3},
        {"BSXA with a full stack", {0xbf, 0x00, 0x10}, {{R3, 1}, {REG_SP, 7}},
         {{PC, 0x11}, {PS, 0}, {stack_entry(0), 0x2103}}},
        {"running off a page", {}, {{PC, 0x3fff}}, {{PC, 0x2000}, {REG_PREVIOUSPC, 0x3fff}}},
        {"RETC", {0x17}, {{stack_entry(0), 0x1234}}, {{PC, 0x1234}, {PS, 0x0700}}, 2},
        {"RETC, not taken", {0x15}, {}, {{PC, 0x2101}, {PS, 0}}},
        {"RETE, not taken", {0x35}, {{PS, II}}, {{PC, 0x2101}, {PS, II}}, 3},
    });
    // clang-format on
}

TEST(S2650, DecimalSumsAndDifferencesAreRight) {
    // The hundreds are dropped, as they are in the register: 125 gives 0x25.
    const auto bcd = [](u32 n) { return n / 10 % 10 << 4 | n % 10; };
    CpuRig rig(CPU_S2650);
    // The 0x66 makes decimal carries happen in binary: 58 + 67 is 0x58 + 0x66 + 0x67, or 0x25 with
    // both carries, and DAR leaves it alone. For 12 + 34 the sum is 0xac without carries, and DAR
    // adds 10 to each digit, which gives 0x46.
    rig.load(0, {0x84, 0x66, 0x81, 0x94, 0xa1, 0x94});  // ADDI 66, ADDZ, DAR; SUBZ, DAR
    for (u32 n = 0; n < 100 * 100; ++n) {
        const u32 a = n / 100, b = n % 100;
        rig.set(PC, 0);
        // WC must be off, or the carry of the pair before would get into this sum.
        rig.set(PS, 0);
        rig.set(R0, bcd(a));
        rig.set(R1, bcd(b));
        // ADDI and ADDZ take four cycles, so DAR still starts inside the six.
        rig.run(6);
        ASSERT_EQ(rig.get(R0), bcd(a + b)) << a << " + " << b;
        ASSERT_EQ(rig.get(PS) & C, a + b > 99);
        // This goes on from the sum in R0 and from the SUBZ that comes next, so neither PC nor the
        // registers are set again here.
        rig.run(4);
        ASSERT_EQ(rig.get(R0), bcd(a)) << a << " + " << b << " - " << b;
    }
}

TEST(S2650, AnInterruptEndsHaltAndWaitsWhileInhibited) {
    CpuRig rig(CPU_S2650);
    EXPECT_EQ(rig.get(PS), WC | COM);
    rig.load(0, {0x40, 0x00, 0x00, 0x45, 0x00});
    rig.load(0x4500, {0x37});  // RETE
    // A halted processor uses up the slice and stays on the HALT.
    EXPECT_EQ(rig.run(100), 100);
    EXPECT_EQ(rig.get(PC), 0u);

    // Bit 7 makes the vector indirect: the handler's address is read from 3, where 0x45 0x00 was
    // loaded.
    rig.irq_vector = 0x83;
    rig.set_line(S2650_LINE_IRQ, LINE_ASSERT);
    EXPECT_EQ(rig.get(PC), 0x4500u);
    EXPECT_EQ(rig.get(S2650_REG_HALT), 0u);

    // Entry has set II, so the second request waits. RETE clears II and the request is taken in
    // the same step, before the instruction at 1 runs; 1 is therefore the return address again.
    // 0x45 counts back from the end of page 0, to 0x1fc5.
    rig.irq_vector = 0x45;
    rig.set_line(S2650_LINE_IRQ, LINE_ASSERT);
    EXPECT_EQ(rig.acknowledged.size(), 1u);
    rig.step();
    EXPECT_EQ(rig.get(PC), 0x1fc5u);
    EXPECT_EQ(rig.get(PS) >> 8, 0x21u);
    EXPECT_EQ(rig.get(stack_entry(1)), 1u);

    // The line was never lowered, so the request is still there each time II is cleared.
    rig.load(0x1fc5, {0x92, 0x75, 0x00});  // LPSU lets the request wait, CPSL takes it
    rig.step();
    EXPECT_EQ(rig.acknowledged.size(), 2u);
    rig.step();
    EXPECT_EQ(rig.acknowledged.size(), 3u);
}

TEST(S2650, SenseAndFlagPins) {
    CpuRig rig(CPU_S2650);
    // The dump shows the state of the line, while the register read goes through the sense port.
    EXPECT_EQ(cpunum_dump_reg(0, S2650_REG_SI), "SI:0");
    EXPECT_EQ(rig.get(S2650_REG_SI), 1u);  // the port idles high
    rig.set_line(S2650_LINE_SENSE, LINE_ASSERT);
    EXPECT_EQ(cpunum_dump_reg(0, S2650_REG_SI), "SI:1");
    EXPECT_TRUE(rig.acknowledged.empty());

    // PPSU with 0x40 sets the flag bit, which the pin then follows.
    rig.load(0, {0x76, 0x40});
    EXPECT_FALSE(s2650_get_flag());
    rig.step();
    EXPECT_TRUE(s2650_get_flag());
}

}  // namespace
}  // namespace vesk

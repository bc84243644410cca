// The 6805 family: every operation and mode by hand, the small address space, and interrupts.
#include "cpu/m6805/m6805.h"

#include <gmock/gmock.h>

#include "base/bits.h"
#include "core/cpu_interface.h"
#include "cpu/cpu_cases.h"
#include "support/log_capture.h"

namespace vesk {
namespace {

// Checks the 6805 core against results worked out by hand. Tables of operations are expanded over
// the addressing modes by adding an operation's column to each mode's opcode row and handing the
// cases to run_cases, which compares registers, cycles and memory. Branches, illegal opcodes and
// interrupts instead drive a CpuRig directly: load code, set registers or lines, step, then read
// back. The M68705 and HD63705 cases cover what differs there, such as vectors, address width and
// interrupt lines.
constexpr int PC = M6805_REG_PC, S = M6805_REG_S, CC = M6805_REG_CC;
constexpr int A = M6805_REG_A, X = M6805_REG_X;
constexpr u32 H = 0x10, I = 0x08, N = 0x04, Z = 0x02, C = 0x01;

// Opcode rows 0xa0 to 0xf0 take the same operation through immediate, direct, extended and three
// indexed modes. Flags set beforehand show what an operation clears, keeps or ignores: ADD gets C
// but still gives 0x78 + 0x08 = 0x80, while ADC turns 0xff + 0 + C into 0x00.
TEST(M6805, RegisterOperationsInEveryMode) {
    const struct {
        const char* name;
        u32 column, before, operand, flags_before;
        RegisterValue result;
        u32 flags;
    } operations[] = {
        {"SUB", 0x0, 0x00, 0x01, H | C, {A, 0xff}, H | N | C},
        {"CMP", 0x1, 0x42, 0x42, N | C, {A, 0x42}, Z},
        {"SBC", 0x2, 0x00, 0x00, C, {A, 0xff}, N | C},
        {"CPX", 0x3, 0x00, 0xfe, C, {X, 0xff}, 0},
        {"AND", 0x4, 0xcc, 0xaa, C, {A, 0x88}, N | C},
        {"BIT", 0x5, 0x0f, 0xf0, 0, {A, 0x0f}, Z},
        {"LDA", 0x6, 0x11, 0x80, Z, {A, 0x80}, N},
        {"EOR", 0x8, 0xcc, 0xaa, N, {A, 0x66}, 0},
        {"ADC", 0x9, 0xff, 0x00, C, {A, 0x00}, H | Z | C},
        {"ORA", 0xa, 0xcc, 0xaa, 0, {A, 0xee}, N},
        {"ADD", 0xb, 0x78, 0x08, C, {A, 0x80}, H | N},
        {"LDX", 0xe, 0x11, 0x00, 0, {X, 0x00}, Z},
    };
    for (const auto& op : operations) {
        // X is 0xff in every mode so that indexing has to carry out of the low byte: 0x0301 + 0xff
        // reaches 0x400 and 0xff + 0xff reaches 0x1fe. CPX relies on the same value, comparing
        // 0xff with 0xfe. The extended operand 0x1234 lands on 0x234 because the upper address
        // bits are dropped.
        const std::vector<RegisterValue> before = {
            {A, op.before}, {CC, op.flags_before}, {X, 0xff}};
        const std::vector<RegisterValue> after = {op.result, {CC, op.flags}};
        // clang-format off
        run_cases({CPU_M6805}, {
            {op.name, {0xa0 + op.column, op.operand}, before, after, 2},
            {op.name, {0xb0 + op.column, 0x40}, before, after, 4, 1, {{0x040, {op.operand}}}},
            {op.name, {0xc0 + op.column, 0x12, 0x34}, before, after, 5, 1, {{0x234, {op.operand}}}},
            {op.name, {0xd0 + op.column, 0x03, 0x01}, before, after, 6, 1, {{0x400, {op.operand}}}},
            {op.name, {0xe0 + op.column, 0xff}, before, after, 5, 1, {{0x1fe, {op.operand}}}},
            {op.name, {0xf0 + op.column}, before, after, 4, 1, {{0x0ff, {op.operand}}}},
        });
        // clang-format on
    }
}

// Rows 0x30 to 0x70 modify memory, A or X. The three memory modes all reach address 0x30:
// directly, as X 0x20 plus offset 0x10, and through X alone. DEC, INC, TST and CLR must leave C as
// it was, whereas NEG of 0 clears it.
TEST(M6805, ModifyingOperationsOnEveryTarget) {
    const struct {
        const char* name;
        u32 column, before, flags_before, after, flags;
    } operations[] = {
        {"NEG", 0x0, 0x80, 0, 0x80, N | C}, {"NEG of 0", 0x0, 0x00, C, 0x00, Z},
        {"COM", 0x3, 0x0f, 0, 0xf0, N | C}, {"LSR", 0x4, 0x81, N, 0x40, C},
        {"ROR", 0x6, 0x02, C, 0x81, N},     {"ASR", 0x7, 0x81, 0, 0xc0, N | C},
        {"LSL", 0x8, 0x88, C, 0x10, C},     {"ROL", 0x9, 0x40, C, 0x81, N},
        {"DEC", 0xa, 0x80, C, 0x7f, C},     {"INC", 0xc, 0xff, 0, 0x00, Z},
        {"TST", 0xd, 0x80, C, 0x80, N | C}, {"CLR keeps C", 0xf, 0x55, N | C, 0x00, Z | C},
    };
    for (const auto& op : operations) {
        const RegisterValue given = {CC, op.flags_before}, flags = {CC, op.flags};
        const std::vector<MemoryUnits> before = {{0x30, {op.before}}}, after = {{0x30, {op.after}}};
        // clang-format off
        run_cases({CPU_M6805}, {
            {op.name, {0x30 + op.column, 0x30}, {given}, {flags}, 6, 1, before, after},
            {op.name, {0x40 + op.column}, {{A, op.before}, given}, {{A, op.after}, flags}, 4},
            {op.name, {0x50 + op.column}, {{X, op.before}, given}, {{X, op.after}, flags}, 4},
            {op.name, {0x60 + op.column, 0x10}, {{X, 0x20}, given}, {flags}, 7, 1, before, after},
            {op.name, {0x70 + op.column}, {{X, 0x30}, given}, {flags}, 6, 1, before, after},
        });
        // clang-format on
    }
}

TEST(M6805, BranchConditions) {
    // The flags that stop each even opcode; the odd ones are the opposites.
    const u32 stopped_by[] = {0, C | Z, C, Z, H, N, I};
    CpuRig rig(CPU_M6805);
    // Columns 14 and 15 are left out because they test the interrupt line, not a flag; they have
    // cases of their own below.
    for (u32 column = 0; column < 14; ++column) {
        for (u32 flags = 0; flags < 0x20; ++flags) {
            rig.load(0x100, {0x20 + column, 0x80});
            rig.set(PC, 0x100);
            rig.set(CC, flags);
            rig.step();
            // The comparison flips the outcome for odd columns. With column 3 and only Z set, the
            // mask C | Z matches, the left side is false, the low bit is 1, and the branch is
            // taken. Offset 0x80 is -128 from the following instruction, so 0x102 becomes 0x82.
            const bool taken = !(flags & stopped_by[column / 2]) != bit(column, 0);
            EXPECT_EQ(rig.get(PC), taken ? 0x82 : 0x102) << column << " with " << flags;
        }
    }
}

// clang-format off
TEST(M6805, OtherInstructions) {
    run_cases({CPU_M6805}, {
        {"BRSET", {0x06, 0x30, 0x10}, {}, {{PC, 0x113}, {CC, I | C}}, 10, 1, {{0x30, {0x08}}}},
        {"BRCLR", {0x07, 0x30, 0x10}, {}, {{PC, 0x103}, {CC, I | C}}, 10, 1, {{0x30, {0x08}}}},
        {"BSET, BCLR", {0x1e, 0x30, 0x11, 0x30}, {}, {}, 14, 2, {{0x30, {0x03}}}, {{0x30, {0x82}}}},
        {"BIL", {0x2e, 0x10}, {{M6805_REG_IRQ_STATE, 1}}, {{PC, 0x112}}, 4},
        {"BIH", {0x2f, 0x10}, {}, {{PC, 0x112}}, 4},
        {"a branch to itself uses up the slice", {0x20, 0xfe}, {}, {{PC, 0x100}}, 1 + 4},
        {"so does a bit test", {0x01, 0x30, 0xfd}, {}, {{PC, 0x100}}, 1 + 10},
        {"STA", {0xc7, 0x12, 0x34}, {{A, 0x80}}, {{CC, I | N}}, 6, 1, {}, {{0x234, {0x80}}}},
        {"STX", {0xff}, {{X, 0x30}}, {}, 5, 1, {}, {{0x30, {0x30}}}},
        {"TAX, SEC, CLI", {0x97, 0x99, 0x9a}, {{A, 0x80}}, {{X, 0x80}, {CC, C}}, 6, 3},
        {"TXA, CLC, SEI", {0x9f, 0x98, 0x9b}, {{X, 0x80}, {CC, C}}, {{A, 0x80}, {CC, I}}, 6, 3},
        {"RSP", {0x9c}, {{S, 0x65}}, {{S, 0x7f}}, 2},
        {"code wraps with the address space", {0xcc, 0x12, 0x34}, {},
         {{PC, 0x1235}, {REG_PC, 0x235}, {A, 1}}, 8, 2, {{0x234, {0x4c}}}},
        {"BSR wraps the stack", {0xad, 0xf0}, {{S, 0x60}}, {{PC, 0xf2}, {S, 0x7e}}, 8, 1,
         {}, {{0x60, {0x02}}, {0x7f, {0x01}}}},
        {"JSR, RTS", {0xfd}, {{X, 0x30}, {S, 0x60}}, {{PC, 0x101}, {S, 0x60}}, 13, 2, {{0x30, {0x81}}}},
        {"SWI", {0x83}, {{A, 1}, {X, 2}, {CC, C}}, {{PC, 0x345}, {CC, I | C}}, 11, 1,
         {{0x7fc, {0x03, 0x45}}}, {{0x7b, {C, 1, 2, 0x01, 0x01}}}},
    });
    // An asserted IRQ does not stop BIH here. SWI keeps a full 16-bit vector, and its five pushed
    // bytes take S from 0x17f to 0x17a.
    run_cases({CPU_HD63705}, {
        {"BIH looks at NMI", {0x2f, 0x10}, {{M6805_REG_IRQ_STATE, 1}}, {{PC, 0x112}}},
        {"SWI", {0x83}, {}, {{PC, 0xc345}, {S, 0x17a}}, 11, 1, {{0x1ffa, {0xc3, 0x45}}}},
    });
}
// clang-format on

TEST(M6805, IllegalOpcodesAreLoggedAndTakeTime) {
    CpuRig rig(CPU_M6805);
    int illegal = 0;
    for (u32 opcode = 0; opcode < 256; ++opcode) {
        // Reloading and resetting PC each time keeps an earlier jump or branch from affecting
        // where the next opcode is fetched.
        rig.load(0x100, {opcode});
        rig.set(PC, 0x100);
        LogCapture log;
        EXPECT_GT(rig.step(), 0);
        illegal += log.text() == "M6805: illegal opcode\n";
    }
    EXPECT_EQ(illegal, 49);
}

TEST(M68705, LatchesAPulseAndFindsItsVectorsByItsAddressMask) {
    const u32 address_mask = 0xfff;
    CpuRig rig(CPU_M68705, {.configuration = &address_mask});
    // Three two-byte vectors from 0xffa: the interrupt handler at 0x900, an unused zero, and the
    // reset entry at 0x122.
    rig.load(0xffa, {0x0900, 0, 0x0122}, 2);
    rig.load(0x122, {0x9a});        // CLI
    rig.load(0x900, {0x4c, 0x80});  // INCA, RTI
    rig.reset();
    // The request is gone before CLI unmasks it, so it is served only if it was latched.
    rig.set_line(NMI_LINE, LINE_ASSERT);
    rig.set_line(M6805_LINE_IRQ, LINE_CLEAR);

    EXPECT_EQ(rig.step(), 2);
    // One step covers both the interrupt entry, 11 cycles, and the handler's INCA, 4 cycles.
    EXPECT_EQ(rig.step(), 11 + 4);
    // The return address 0x123 is stacked with the bits above the 12-bit mask set.
    EXPECT_EQ(rig.peek(0x7e, 2), 0xf123u);
    EXPECT_EQ(rig.step(), 9);
    EXPECT_EQ(rig.get(PC), 0x123u);
    // RTI brings back the stacked A, undoing the handler's INCA.
    EXPECT_EQ(rig.get(A), 0u);
    // A further step gives a latch that was not cleared the chance to interrupt again; the single
    // acknowledgement shows that it does not.
    rig.step();
    EXPECT_THAT(rig.acknowledged, testing::ElementsAre(0));
}

TEST(HD63705, ServesItsLinesInOrderOfPriority) {
    const u32 vectors[] = {0x1ffc, 0x1ff8, 0x1fec, 0x1fea, 0x1ff6, 0x1ff4, 0x1ff2, 0x1ff0, 0x1fee};
    CpuRig rig(CPU_HD63705);
    // Everything is asserted at once, so the order of service comes from priority alone.
    for (int line = 0; line < HD63705_LINE_COUNT; ++line) rig.set_line(line, LINE_ASSERT);
    rig.set_line(NMI_LINE, LINE_ASSERT);
    for (const u32 vector : vectors) {
        // Each vector gets its own handler, 0x1ffc leading to 0x2ffc, so PC tells which line was
        // served.
        const u32 handler = vector + 0x1000;
        rig.load(vector, {handler}, 2);
        // CLI lets the next line interrupt this handler on the following step. No handler returns,
        // so the frames pile up on the stack.
        rig.byte(handler) = 0x9a;  // CLI
        rig.step();
        EXPECT_EQ(rig.get(PC), handler + 1);
    }
}

}  // namespace
}  // namespace vesk

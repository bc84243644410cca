// A step of the ASAP is four instructions, not counting delay slots.
#include "cpu/asap/asap.h"

#include <gtest/gtest.h>

#include "base/bits.h"
#include "cpu/cpu_cases.h"

namespace vesk {
namespace {

constexpr int PC = ASAP_REG_PC, PS = ASAP_REG_PS;
constexpr int R(int n) { return ASAP_REG_R0 + n; }
constexpr u32 C = 1, V = 2, Z = 4, N = 8, IE = 0x10, PIE = 0x20;

constexpr u32 FLAGS = 1 << 21;
// A second operand from 0xffe0 up names a register and a lower one is the number itself, so 0xffdf
// is the largest immediate.
constexpr u32 in_register(u32 n) { return 0xffe0 + n; }

constexpr u32 op(u32 opcode, u32 dst, u32 src1, u32 src2) {
    return opcode << 27 | dst << 22 | src1 << 16 | src2;
}

// The offset counts words from the branch itself. It takes the low 22 bits, and dst is the link
// register for opcode 2 but the condition for opcode 1.
constexpr u32 branch(u32 opcode, u32 dst, i32 words) {
    return op(opcode, dst, 0, bits(words, 0, 22));
}

// Writes to R0 are lost and it reads as 0.
constexpr u32 NOP = op(8, 0, 0, 0);
constexpr u32 count_in(u32 n) { return op(8, n, n, 1); }

// A step runs on past the instruction under test, and a word of 0 there would be trap 0. The NOPs
// reach up to 0x1ff and so cover the trap and interrupt vectors too.
void fill_with_nops(CpuRig& rig) { rig.load(0, std::vector<u32>(0x80, NOP), 4); }

constexpr CpuCaseSetup setup = {.type = CPU_ASAP, .unit_bytes = 4, .prepare = fill_with_nops};

TEST(Asap, Operations) {
    struct Row {
        // Opcodes 3 and 4 add src2 times 4 and times 2, so 1 and 2 give 9. Opcode 5 is src2 -
        // src1. Shifts by 32 or more leave only zeros or sign bits, but the rotation, opcode 27,
        // takes 33 as 1 and turns 0x80000001 into 3.
        u32 opcode, src1, src2, flags_before;
        u32 result, flags_after;
    };
    // clang-format off
    const Row rows[] = {
        {3,  1,          2,          C | V, 9,          0},
        {3,  0x40000000, 0,          0,     0x40000000, C | V},
        {4,  0xc0000000, 3,          0,     0xc0000006, N | C},
        {4,  0x40000000, 3,          0,     0x40000006, V},
        {5,  1,          3,          0,     2,          C},
        {6,  0xff,       0x0f,       C | V, 0xf0,       C | V},
        {7,  0xff,       0x0f,       0,     0xffffff0f, N},
        {8,  0x7fffffff, 1,          C,     0x80000000, N | V},
        {8,  0xffffffff, 1,          0,     0,          Z | C},
        {9,  5,          5,          0,     0,          Z | C},
        {9,  0,          1,          C,     0xffffffff, N},
        {9,  0x80000000, 1,          0,     0x7fffffff, C | V},
        {10, 0xfffffffe, 1,          C,     0,          Z | C},
        {11, 5,          5,          0,     0xffffffff, N},
        {11, 5,          3,          C,     2,          C},
        {12, 0xf0,       0x0f,       0,     0,          Z},
        {13, 0xff,       0x0f,       Z,     0xf0,       0},
        {14, 0x31,       0x03,       0,     0x33,       0},
        {15, 0x01,       0xff,       0,     0xffffff01, N},
        {24, 0x80000008, 4,          V,     0xf8000000, N | C | V},
        {24, 0x80000000, 40,         C,     0xffffffff, N},
        {25, 0x80000001, 1,          0,     0x40000000, C},
        {25, 1,          0,          C,     1,          0},
        {25, 0xffffffff, 32,         C,     0,          Z},
        {26, 0xc0000000, 1,          0,     0x80000000, N | C},
        {26, 0x40000000, 1,          0,     0x80000000, N | V},
        {26, 0xffffffff, 33,         C | V, 0,          Z},
        {27, 0x80000001, 33,         0,     3,          0},
        {28, 0,          0,          0x3b,  0x3b,       0x3b},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "opcode " << row.opcode << " on " << row.src1);
        const u32 word = op(row.opcode, 3, 1, in_register(2));
        const std::vector<RegisterValue> given = {
            {R(1), row.src1}, {R(2), row.src2}, {PS, row.flags_before}};
        // Without FLAGS the result must be the same and PS unchanged. The 4 cycles are the
        // instruction and three NOPs.
        run_cases(setup,
                  {{"flags", {word | FLAGS}, given, {{R(3), row.result}, {PS, row.flags_after}}, 4},
                   {"no flags", {word}, given, {{R(3), row.result}, {PS, row.flags_before}}, 4}});
    }
}

// clang-format off
TEST(Asap, LoadsAndStores) {
    const std::vector<MemoryUnits> data = {{0x400, {0x84b3a211, 0}}};
    // The index is scaled by the operand's size, so 1 adds 4 bytes for a word and 2 for a
    // halfword. An unaligned load fills with zeros instead of rotating: the word at 0x402 reads as
    // 0x84b3.
    const auto load = [&](u32 opcode, u32 base, u32 index, u32 value, u32 flags) -> CpuCase {
        return {"load", {op(opcode, 3, 1, index) | FLAGS}, {{R(1), base}},
                {{R(3), value}, {PS, flags}}, 4, 1, data};
    };
    // A word stored at 0x401 is shifted up within its aligned word to 0xeeddcc11; the old 0x11
    // stays and the 0xff shifted out is lost.
    const auto store = [&](u32 opcode, u32 base, u32 index, u32 first, u32 second) -> CpuCase {
        return {"store", {op(opcode, 3, 1, index) | FLAGS}, {{R(1), base}, {R(3), 0xffeeddcc}},
                {{PS, opcode == 20 ? N : 0}}, 4, 1, data, {{0x400, {first, second}}}};
    };
    run_cases(setup, {
        load(16, 0x3fc, 1, 0x84b3a211, N),    load(16, 0x402, 0, 0x84b3, 0),
        load(17, 0x400, 1, 0xffff84b3, N),    load(17, 0x401, 0, 0xffffb3a2, N),
        load(18, 0x400, 1, 0x84b3, 0),        load(18, 0x403, 0, 0x84, 0),
        load(21, 0x400, 1, 0xffffffa2, N),    load(22, 0x400, 1, 0xa2, 0),
        store(20, 0x3fc, 1, 0xffeeddcc, 0),   store(20, 0x401, 0, 0xeeddcc11, 0),
        store(20, 0x402, 0, 0xddcca211, 0),   store(20, 0x403, 0, 0xccb3a211, 0),
        store(19, 0x400, 1, 0xddcca211, 0),   store(19, 0x401, 0, 0xddcca211, 0),
        store(19, 0x403, 0, 0x84b3a211, 0xcc), store(23, 0x400, 1, 0x84b3cc11, 0),
        {"R0 stores 0", {op(20, 0, 0, 0x100) | FLAGS}, {}, {{PS, Z}}, 4, 1, data, {{0x400, {0}}}},
    });
}

TEST(Asap, OperandsTransfersAndTraps) {
    // A delay slot adds a fifth cycle to the step. From 0x100, -8 words lead to 0xe0 and three
    // NOPs more to 0xec, while the link is 0x108, past the slot. With a second branch in the slot,
    // one instruction at the first target, 0x10c, runs before control reaches 0x104 + 0x1c =
    // 0x120.
    run_cases(setup, {
        {"the largest immediate", {op(8, 1, 0, 0xffdf), op(8, 0, 1, 1)}, {}, {{R(1), 0xffdf}, {R(0), 0}}},
        {"branch and link", {branch(2, 5, -8), count_in(1), count_in(2)}, {},
         {{PC, 0xec}, {R(5), 0x108}, {R(1), 1}, {R(2), 0}}, 5},
        {"jump", {op(30, 5, 2, 4), count_in(1)}, {{R(2), 0x170}},
         {{PC, 0x18c}, {R(5), 0x108}, {R(1), 1}}, 5},
        {"a branch in a slot", {branch(2, 0, 3), branch(2, 0, 7), count_in(2), count_in(1), count_in(2)},
         {}, {{PC, 0x12c}, {R(1), 1}, {R(2), 0}}, 6},
        {"trap 0", {0}, {{PS, IE}}, {{PC, 0x4c}, {PS, PIE}, {R(30), 0x104}, {R(31), 0x108}}, 5},
        {"trap 31 in a slot", {branch(2, 0, 8), op(31, 0, 0, 0)}, {}, {{PC, 0x8c}, {R(30), 0x120}}, 6},
        {"Z hides N", {op(29, 0, 0, Z | N | C)}, {}, {{PS, Z | C}}},
    });
}
// clang-format on

TEST(Asap, Conditions) {
    CpuRig rig(CPU_ASAP);
    fill_with_nops(rig);
    // Values from 12 up have Z and N together, which PS cannot hold, since Z hides N.
    for (u32 flags = 0; flags < 12; ++flags) {
        const bool c = flags & C, v = flags & V, z = flags & Z, n = flags & N;
        const bool taken[] = {
            !n && !z, n || z, !z && n == v, z || n != v, n == v, n != v, !z && c, z || !c,
            !c,       c,      !n,           n,           !z,     z,      !v,      v};
        for (u32 code = 0; code < 32; ++code) {
            rig.load(0, {branch(1, code, 0x10)}, 4);
            rig.set(PC, 0);
            rig.set(PS, flags);
            rig.step();
            // A taken branch goes to 0x40 and three NOPs follow; otherwise four words in a row end
            // at 0x10.
            EXPECT_EQ(rig.get(PC), taken[code % 16] ? 0x4cu : 0x10u) << code << " " << flags;
        }
    }
}

TEST(Asap, InterruptEntryAndReturn) {
    CpuRig rig(CPU_ASAP);
    fill_with_nops(rig);
    rig.load(12, {op(29, 0, 0, IE), count_in(1)}, 4);
    // R30 is the next instruction and R31 the one after it, so a return takes two jumps, the
    // second in the slot of the first. FLAGS on the second brings IE back from PIE.
    rig.load(0xcc, {op(30, 0, 30, 0), op(30, 0, 31, 0) | FLAGS}, 4);
    rig.set_line(0, LINE_ASSERT);
    EXPECT_EQ(rig.step(), 5);
    EXPECT_EQ(rig.get(PC), 0xc0u);
    EXPECT_EQ(rig.get(PS), PIE);
    EXPECT_EQ(rig.acknowledged, std::vector{0});

    // With the line still asserted, one instruction runs in the slot of the return.
    rig.step();
    EXPECT_EQ(rig.get(R(1)), 1u);
    EXPECT_EQ(rig.get(PC), 0xc0u);
    EXPECT_EQ(rig.get(R(30)), 20u);

    rig.set_line(0, LINE_CLEAR);
    rig.step();
    // The NOP at 20, where R30 pointed, has run in the second jump's slot, and R31 led on to 24.
    EXPECT_EQ(rig.get(PC), 24u);
    EXPECT_EQ(rig.get(PS), IE | PIE);
}

TEST(Asap, AnEndlessChainOfDelaySlotsEndsWithTheSlice) {
    CpuRig rig(CPU_ASAP);
    // Both branches lead to themselves and the second is in the slot of the first, so 0 and 4 take
    // turns without end and the slice's cycles must cut the chain.
    rig.load(0, {branch(2, 0, 0), branch(2, 0, 0)}, 4);
    for (int slice = 0; slice < 2; ++slice) EXPECT_NEAR(rig.run(1'000'000), 1'000'000, 8);
}

}  // namespace
}  // namespace vesk

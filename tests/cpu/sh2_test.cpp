/*
 * Checks the SH-2 core one instruction or short program at a time, from plain register operations
 * up to interrupts, idle loops and the on-chip division unit. Much of it is tables: a case gives
 * code words, registers and memory before, and what must hold after, and run_cases plays it on a
 * rig set up by prepare. Tests that need several slices, interrupt lines or a second processor
 * drive a CpuRig themselves, and there the order of loads, line changes and steps is part of what
 * is tested. Expected cycle counts matter as much as results, because callers run the CPU in
 * slices.
 */
#include "cpu/sh2/sh2.h"

#include <gtest/gtest.h>

#include "cpu/cpu_cases.h"

namespace vesk {
namespace {

// PC and SH2_REG_PC are two views that differ between a delayed branch and its slot: PC already
// gives the target, while SH2_REG_PC gives the address of the slot still to run. The BRA case in
// Branches pins this down with 4 against 102h.
constexpr int R0 = SH2_REG_R0, R1 = R0 + 1, R2 = R0 + 2, SP = REG_SP, PC = REG_PC, SR = SH2_REG_SR;
constexpr int PR = SH2_REG_PR, GBR = SH2_REG_GBR, VBR = SH2_REG_VBR, EA = SH2_REG_EA;
constexpr int MACH = SH2_REG_MACH, MACL = SH2_REG_MACL;
// Bits of SR. T takes carries, compare results and quotient bits, S makes MAC saturate, and Q and
// M hold the signs that DIV1 works with. The interrupt mask lies between them, in bits 4 to 7.
constexpr u32 T = 0x001, S = 0x002, Q = 0x100, M = 0x200;
constexpr u32 NOP = 0x0009, INC_R0 = 0x7001, RTE = 0x002b;

// Code at 100h, a few words of data at 200h, and all flags clear.
void prepare(CpuRig& rig) {
    // This also sets the interrupt mask to 0. A case that needs a flag set gives SR among its own
    // starting registers.
    rig.set(SR, 0);
    rig.set(SP, 0x400);
    // The long at 204h is C5667788h, negative as a byte, a word and a long, so a load that forgets
    // to extend the sign shows up. Loads, Stores, TRAPA and RTE all lean on these words, so
    // changing one changes many expected values.
    rig.load(0x200, {0x8122, 0x3344, 0xc566, 0x7788}, 2);
}

const CpuCaseSetup setup = {.type = CPU_SH2, .unit_bytes = 2, .prepare = prepare};

// Each row is one instruction on R1, mostly with R2 as the source. For DIV1 with R1 = 3, R2 = 5
// and T set, the shift brings T in and gives 7, then 7 - 5 = 2 leaves no borrow, so T stays set as
// the quotient bit. The rows called "none" are words that decode to no instruction: they must
// change nothing and still take one cycle.
TEST(Sh2, RegisterOperations) {
    struct Row {
        const char* name;
        // SR is compared as a whole, so a row also proves that the other flags were left alone.
        // LDC SR shows which bits exist: writing all ones reads back as 3F3h.
        u32 word, r1, r2, sr, r1_after, sr_after;
    };
    // clang-format off
    constexpr Row rows[] = {
        {"MOV",     0x6123, 0, 5, 0, 5, 0},
        {"MOV #",   0xe180, 0, 0, 0, 0xffffff80, 0},
        {"MOVT",    0x0129, 9, 0, T, 1, T},
        {"SWAP.B",  0x6128, 0, 0x11223344, 0, 0x11224433, 0},
        {"SWAP.W",  0x6129, 0, 0x11223344, 0, 0x33441122, 0},
        {"XTRCT",   0x212d, 0x11223344, 0x55667788, 0, 0x77881122, 0},
        {"ADD",     0x312c, ~0u, 3, 0, 2, 0},
        {"ADD #",   0x71fe, 5, 0, 0, 3, 0},
        {"ADDC",    0x312e, 0xfffffffe, 1, T, 0, T},
        {"ADDC",    0x312e, 1, 1, T, 3, 0},
        {"ADDV",    0x312f, 0x7fffffff, 1, 0, 0x80000000, T},
        {"SUB",     0x3128, 1, 2, 0, ~0u, 0},
        {"SUBC",    0x312a, 4, 4, T, ~0u, T},
        {"SUBV",    0x312b, 0x80000000, 1, 0, 0x7fffffff, T},
        {"NEG",     0x612b, 0, 2, 0, 0xfffffffe, 0},
        {"NEGC",    0x612a, 7, 0, T, ~0u, T},
        {"NEGC",    0x612a, 7, 0, 0, 0, 0},
        {"EXTU.B",  0x612c, 0, 0x12348887, 0, 0x87, 0},
        {"EXTU.W",  0x612d, 0, 0x12348887, 0, 0x8887, 0},
        {"EXTS.B",  0x612e, 0, 0x12340087, 0, 0xffffff87, 0},
        {"EXTS.W",  0x612f, 0, 0x12348807, 0, 0xffff8807, 0},
        {"CMP/EQ",  0x3120, 4, 4, 0, 4, T},
        {"CMP/HS",  0x3122, ~0u, 1, 0, ~0u, T},
        {"CMP/GE",  0x3123, ~0u, 1, T, ~0u, 0},
        {"CMP/GE",  0x3123, 1, 1, 0, 1, T},
        {"CMP/HI",  0x3126, 1, 1, T, 1, 0},
        {"CMP/GT",  0x3127, 1, ~0u, 0, 1, T},
        {"CMP/PZ",  0x4111, 0, 0, 0, 0, T},
        {"CMP/PL",  0x4115, 0, 0, T, 0, 0},
        {"CMP/STR", 0x212c, 0x12345678, 0x12ffffff, 0, 0x12345678, T},
        {"CMP/STR", 0x212c, 0x12345678, 0xedcba987, T, 0x12345678, 0},
        {"DT",      0x4110, 1, 0, 0, 0, T},
        {"DIV0S",   0x2127, ~0u, 1, M, ~0u, Q | T},
        {"DIV0U",   0x0019, 0, 0, M | Q | T, 0, 0},
        {"DIV1",    0x3124, 3, 5, T, 2, T},
        {"DIV1",    0x3124, 0xfffffffd, 0xfffffffc, M | Q, 0xfffffffe, M | Q | T},
        {"AND",     0x2129, 6, 3, 0, 2, 0},
        {"XOR",     0x212a, 6, 3, 0, 5, 0},
        {"OR",      0x212b, 6, 3, 0, 7, 0},
        {"NOT",     0x6127, 0, 1, 0, 0xfffffffe, 0},
        {"TST",     0x2128, 6, 1, 0, 6, T},
        {"SHLL",    0x4100, 0x80000001, 0, 0, 2, T},
        {"SHAL",    0x4120, 0x40000001, 0, T, 0x80000002, 0},
        {"SHLR",    0x4101, 0x80000001, 0, 0, 0x40000000, T},
        {"SHAR",    0x4121, 0x80000002, 0, T, 0xc0000001, 0},
        {"ROTL",    0x4104, 0x80000001, 0, 0, 3, T},
        {"ROTR",    0x4105, 3, 0, 0, 0x80000001, T},
        {"ROTCL",   0x4124, 1, 0, T, 3, 0},
        {"ROTCR",   0x4125, 2, 0, T, 0x80000001, 0},
        {"SHLL2",   0x4108, 1, 0, T, 4, T},
        {"SHLL8",   0x4118, 1, 0, 0, 0x100, 0},
        {"SHLL16",  0x4128, 1, 0, 0, 0x10000, 0},
        {"SHLR2",   0x4109, ~0u, 0, 0, 0x3fffffff, 0},
        {"SHLR8",   0x4119, ~0u, 0, 0, 0xffffff, 0},
        {"SHLR16",  0x4129, ~0u, 0, 0, 0xffff, 0},
        {"CLRT",    0x0f08, 0, 0, T, 0, 0},
        {"SETT",    0x0018, 0, 0, 0, 0, T},
        {"LDC SR",  0x420e, 0, ~0u, 0, 0, 0x3f3},
        {"STC SR",  0x0102, 0, 0, Q, Q, Q},
        {"none",    0x3121, 1, 2, T, 1, T},
        {"none",    0xf123, 1, 2, T, 1, T},
    };
    // clang-format on
    for (const Row& row : rows) {
        // A case per row, so that a failure carries the row's name. The PC must end at 102h and
        // the final 1 is the cycle count, shared by the whole table.
        run_cases(setup, {{row.name,
                           {row.word},
                           {{R1, row.r1}, {R2, row.r2}, {SR, row.sr}},
                           {{R1, row.r1_after}, {SR, row.sr_after}, {PC, 0x102}},
                           1}});
    }
}

// Logical immediates are extended with zeros: FF3Ch AND F0h is 30h, OR 81h gives B1h, XOR 11h
// gives A0h, and the upper byte is gone. CMP/EQ extends the sign instead, so FFh equals -1. The
// stack cases push three registers and pop them into three others, so the values come back in
// reverse order: PR, pushed last, lands in SR and is cut to 3F3h.
TEST(Sh2, ImmediatesAndSpecialRegisters) {
    // clang-format off
    run_cases(setup, {
        {"AND OR XOR #", {0xc9f0, 0xcb81, 0xca11}, {{R0, 0xff3c}}, {{R0, 0xa0}}, 3, 3},
        {"TST #", {0xc880}, {{R0, 0xff00}}, {{SR, T}}},
        {"CMP/EQ #", {0x88ff}, {{R0, ~0u}}, {{SR, T}}},
        {"LDC, STC", {0x411e, 0x422e, 0x0212, 0x0122}, {{R1, 1}, {R2, 2}},
         {{GBR, 1}, {VBR, 2}, {R1, 2}, {R2, 1}}, 4, 4},
        {"LDS, STS", {0x400a, 0x411a, 0x422a, 0x010a, 0x021a, 0x002a}, {{R0, 1}, {R1, 2}, {R2, 3}},
         {{MACH, 1}, {MACL, 2}, {PR, 3}, {R0, 3}, {R1, 1}, {R2, 2}}, 6, 6},
        {"STS.L, LDC.L", {0x4f02, 0x4f12, 0x4f22, 0x4f07, 0x4f17, 0x4f27},
         {{MACH, 1}, {MACL, 2}, {PR, ~0u}}, {{VBR, 1}, {GBR, 2}, {SR, 0x3f3}, {SP, 0x400}, {EA, 0x3fc}}, 12, 6},
        {"STC.L, LDS.L", {0x4f03, 0x4f13, 0x4f23, 0x4f06, 0x4f16, 0x4f26},
         {{SR, 1}, {GBR, 2}, {VBR, 3}}, {{PR, 1}, {MACL, 2}, {MACH, 3}, {SP, 0x400}}, 9, 6},
    });
    // clang-format on
}

TEST(Sh2, Loads) {
    // Nearly all the rows reach 204h by a different addressing mode. Long PC-relative loads round
    // the base down to a multiple of four: from 100h it is 104h, and from 102h it is 106h rounded
    // to 104h, so both add 100h and read the same long. Word loads do not round. In "L @Rn+,Rn"
    // the loaded value wins over the increment.
    constexpr u32 byte = 0xffffffc5, word = 0xffffc566, dword = 0xc5667788;  // at 204h
    // clang-format off
    run_cases(setup, {
        {"B @Rm", {0x6120}, {{R2, 0x204}}, {{R1, byte}, {EA, 0x204}}, 1},
        {"W @Rm", {0x6121}, {{R2, 0x204}}, {{R1, word}}},
        {"L @Rm", {0x6122}, {{R2, 0x204}}, {{R1, dword}}},
        {"B @Rm+", {0x6124}, {{R2, 0x204}}, {{R1, byte}, {R2, 0x205}, {EA, 0}}},
        {"W @Rm+", {0x6125}, {{R2, 0x204}}, {{R1, word}, {R2, 0x206}}},
        {"L @Rn+,Rn", {0x6226}, {{R2, 0x204}}, {{R2, dword}}},
        {"B @(R0,Rm)", {0x012c}, {{R0, 4}, {R2, 0x200}}, {{R1, byte}}},
        {"W @(R0,Rm)", {0x012d}, {{R0, 4}, {R2, 0x200}}, {{R1, word}}},
        {"L @(R0,Rm)", {0x012e}, {{R0, 4}, {R2, 0x200}}, {{R1, dword}}},
        {"B @(d,Rm)", {0x8424}, {{R2, 0x200}}, {{R0, byte}}},
        {"W @(d,Rm)", {0x8522}, {{R2, 0x200}}, {{R0, word}}},
        {"L @(d,Rm)", {0x5121}, {{R2, 0x200}}, {{R1, dword}}},
        {"B @(d,GBR)", {0xc484}, {{GBR, 0x180}}, {{R0, byte}}},
        {"W @(d,GBR)", {0xc502}, {{GBR, 0x200}}, {{R0, word}}},
        {"L @(d,GBR)", {0xc601}, {{GBR, 0x200}}, {{R0, dword}}},
        {"W @(d,PC)", {0x9180}, {}, {{R1, word}}},
        {"L @(d,PC)", {0xd140, 0xd240}, {}, {{R1, dword}, {R2, dword}}, 2, 2},
        {"MOVA", {NOP, 0xc740}, {}, {{R0, 0x204}}, 2, 2},
        {"uncached mirror", {0x6122}, {{R2, 0x28000204}}, {{R1, dword}}},
        {"cache data space, not a mirror", {0x6122}, {{R2, 0xc0000204}}, {{R1, 0}}},
        {"nothing there", {0x6120}, {{R2, 0x50000000}}, {{R1, 0xffffffa5}}},
        {"TST.B", {0xcc7e}, {{GBR, 0x1ff}, {R0, 1}}, {{SR, T}}, 3},
    });
    // clang-format on
}

// The rows aim at the long at 204h and compare it whole, so a store that is too wide or hits the
// wrong byte lane is caught: a byte DDh at 204h must leave 667788h behind it. Where the
// instruction can only store R0, the value written is 4.
TEST(Sh2, Stores) {
    // R0 is 4, R1 is the pointer, R2 is AABBCCDD and GBR is 200h.
    const auto store = [](const char* name, u32 word, u32 r1, u32 result, int cycles = 1) {
        // The expected long is split into two halves because memory is given in 16-bit units. "L
        // Rn,@-Rn" stores R1 through itself and must write 208h, the value before the decrement.
        // TAS.B sets bit 7 of the byte it reads, turning 66h into E6h, and "lost" checks that a
        // write to 40000204h does not reach 204h.
        return CpuCase{.name = name,
                       .code = {word},
                       .before = {{R0, 4}, {R1, r1}, {R2, 0xaabbccdd}, {GBR, 0x200}},
                       .cycles = cycles,
                       .memory_after = {{0x204, {result >> 16, result & 0xffff}}}};
    };
    // clang-format off
    run_cases(setup, {
        store("B @Rn", 0x2120, 0x204, 0xdd667788),      store("W @Rn", 0x2121, 0x204, 0xccdd7788),
        store("L @Rn", 0x2122, 0x204, 0xaabbccdd),      store("B @-Rn", 0x2124, 0x208, 0xc56677dd),
        store("W @-Rn", 0x2125, 0x208, 0xc566ccdd),     store("L Rn,@-Rn", 0x2116, 0x208, 0x208),
        store("B @(R0,Rn)", 0x0124, 0x200, 0xdd667788), store("W @(R0,Rn)", 0x0125, 0x200, 0xccdd7788),
        store("L @(R0,Rn)", 0x0126, 0x200, 0xaabbccdd), store("B @(d,Rn)", 0x8015, 0x200, 0xc5047788),
        store("W @(d,Rn)", 0x8113, 0x200, 0xc5660004),  store("L @(d,Rn)", 0x1121, 0x200, 0xaabbccdd),
        store("B @(d,GBR)", 0xc005, 0, 0xc5047788),     store("W @(d,GBR)", 0xc103, 0, 0xc5660004),
        store("L @(d,GBR)", 0xc201, 0, 4),              store("AND.B", 0xcd0f, 0, 0x05667788, 3),
        store("XOR.B", 0xce0f, 0, 0xca667788, 3),       store("OR.B", 0xcf0f, 0, 0xcf667788, 3),
        store("TAS.B", 0x411b, 0x205, 0xc5e67788, 4),   store("lost", 0x2122, 0x40000204, 0xc5667788),
    });
    // clang-format on
}

TEST(Sh2, Multiplication) {
    // Builds a multiply-accumulate case with a at 300h and b at 304h. MAC.L reads both longs, but
    // MAC.W reads just the first word at each pointer, so its operands sit in the upper halves:
    // FFFF0000h stands for -1 and 20000h for 2.
    const auto mac = [](const char* name, u32 word, u32 sr, u64 sum, u32 a, u32 b, u64 result) {
        // The sum and result are 64 bits, split over MACH and MACL. With S set, MAC.W clamps MACL
        // to 32 signed bits and leaves MACH: 7FFFFFF0h + 4 * 8 becomes 7FFFFFFFh under an
        // unchanged 5. MAC.L clamps to 48 bits, so 2^60 + 1 becomes 7FFFFFFFFFFFh. Without S the
        // sum carries and borrows across both registers.
        return CpuCase{
            name,
            {word},
            {{R1, 0x300}, {R2, 0x304}, {SR, sr}, {MACH, u32(sum >> 32)}, {MACL, u32(sum)}},
            {{MACH, u32(result >> 32)}, {MACL, u32(result)}},
            3,
            1,
            {{0x300, {a >> 16, a & 0xffff, b >> 16, b & 0xffff}}}};
    };
    // clang-format off
    run_cases(setup, {
        {"MUL.L", {0x0127}, {{R1, ~0u}, {R2, 3}, {MACH, 9}}, {{MACL, 0xfffffffd}, {MACH, 9}}, 2},
        {"MULU.W", {0x212e}, {{R1, ~0u}, {R2, 0xffff}}, {{MACL, 0xfffe0001}}, 1},
        {"MULS.W", {0x212f}, {{R1, 0xffff}, {R2, 3}}, {{MACL, 0xfffffffd}}, 1},
        {"DMULU.L", {0x3125}, {{R1, ~0u}, {R2, 3}}, {{MACH, 2}, {MACL, 0xfffffffd}}, 2},
        {"DMULS.L", {0x312d}, {{R1, ~0u}, {R2, 3}}, {{MACH, ~0u}, {MACL, 0xfffffffd}}, 2},
        {"CLRMAC", {0x0028}, {{MACH, 1}, {MACL, 1}}, {{MACH, 0}, {MACL, 0}}},
        {"MAC.W of one pointer", {0x411f}, {{R1, 0x202}}, {{R1, 0x206}, {MACL, u32(0x3344 * -0x3a9a)}}},
        mac("MAC.W", 0x412f, 0, 0x100000000, 0xffff0000, 0x20000, 0xfffffffe),
        mac("MAC.W up", 0x412f, S, 0x57ffffff0, 0x40000, 0x80000, 0x57fffffff),
        mac("MAC.W down", 0x412f, S, 0x80000001, 0xffff0000, 0x20000, 0x80000000),
        mac("MAC.L", 0x012f, 0, 1, 0x40000000, 0x40000000, 0x1000000000000001),
        mac("MAC.L up", 0x012f, S, 1, 0x40000000, 0x40000000, 0x00007fffffffffff),
        mac("MAC.L down", 0x012f, S, 0, 0x40000000, 0xfffdffff, 0xffff800000000000),
        mac("MAC.L onto a negative sum", 0x012f, S, u64(-10), 2, 3, u64(-4)),
    });
    // clang-format on
}

// A 32 by 16 bit unsigned division as a program would write it. The divisor moves to the upper
// half of R2, and DIV0U clears Q, M and T before the first step. 77 * 12987 = 999999, so the
// quotient is 12987, which must fit in 16 bits for this method to work.
TEST(Sh2, DividesInSteps) {
    std::vector<u32> code = {0x4228, 0x0019};   // SHLL16 R2; DIV0U
    // Each DIV1 shifts the previous quotient bit from T into the bottom of R1 and leaves a new one
    // in T. After sixteen steps the last bit is still in T, so ROTCL has to fetch it before EXTU.W
    // drops the remainder in the upper half.
    code.insert(code.end(), 16, 0x3124);        // DIV1 R2,R1
    code.insert(code.end(), {0x4124, 0x611d});  // ROTCL R1; EXTU.W R1,R1
    run_cases(setup, {{"1000000 / 77", code, {{R1, 1000000}, {R2, 77}}, {{R1, 12987}}, 20, 20}});
}

// Displacements count words from the branch's address plus 4: 89FCh at 100h goes to 104h - 8 =
// FCh. Delayed branches run the next instruction first, and the target is fixed before that slot
// runs, so JMP through R0 reaches 300h although the slot makes R0 301h. Calls save 104h, the
// address past the slot. TRAPA 3 reads its handler from VBR + 12 = 204h and pushes SR, then the
// PC.
TEST(Sh2, Branches) {
    // clang-format off
    run_cases(setup, {
        {"BT", {0x89fc}, {{SR, T}}, {{PC, 0xfc}, {SH2_REG_PC, 0xfc}}, 3},
        {"BT not taken", {0x8904}, {}, {{PC, 0x102}}, 1},
        {"BF", {0x8b04}, {}, {{PC, 0x10c}}, 3},
        {"BT/S", {0x8d04, INC_R0}, {{SR, T}}, {{PC, 0x10c}, {R0, 1}}, 3, 2},
        {"BF/S not taken", {0x8f04, INC_R0}, {{SR, T}}, {{PC, 0x104}, {R0, 1}}, 2, 2},
        {"BRA, before its slot", {0xaf80}, {}, {{PC, 4}, {SH2_REG_PC, 0x102}}, 2},
        {"BSR", {0xb010, INC_R0}, {}, {{PC, 0x124}, {PR, 0x104}, {R0, 1}}, 3, 2},
        {"BRAF", {0x0123, INC_R0}, {{R1, 0x20}}, {{PC, 0x124}, {R0, 1}, {EA, 0}}, 3, 2},
        {"BSRF", {0x0103, NOP}, {{R1, 0x20}}, {{PC, 0x124}, {PR, 0x104}}, 3, 2},
        {"JMP", {0x402b, INC_R0}, {{R0, 0x300}}, {{PC, 0x300}, {R0, 0x301}}, 3, 2},
        {"JSR", {0x410b, NOP}, {{R1, 0x300}}, {{PC, 0x300}, {PR, 0x104}}, 3, 2},
        {"RTS", {0x000b, INC_R0}, {{PR, 0x300}}, {{PC, 0x300}, {R0, 1}}, 3, 2},
        {"TRAPA", {0xc303}, {{VBR, 0x1f8}, {SR, T}}, {{PC, 0xc5667788}, {SP, 0x3f8}}, 8, 1, {},
         {{0x3f8, {0, 0x102, 0, T}}}},
        {"RTE", {RTE, INC_R0}, {{SP, 0x200}}, {{PC, 0x81223344}, {SR, 0x380}, {SP, 0x208}, {R0, 1}}, 5, 2},
    });
    // clang-format on
}

// Starts at 100h; level 9 leads to a handler at 300h that only returns.
struct Sh2Running : testing::Test {
    // Reset takes the PC from address 0 and the stack pointer from 4, so the vectors have to be in
    // memory before reset is called. Level 9 enters through entry 68, the long at 110h, which
    // leaves room for just eight words of test code from 100h.
    Sh2Running() {
        rig.load(0, {0x100, 0x400}, 4);
        rig.load(68 * 4, {0x300}, 4);
        rig.load(0x300, {RTE, NOP}, 2);
        rig.reset();
    }

    CpuRig rig{CPU_SH2};
};

// Reset leaves the mask at 15, so neither line gets through until LDC lowers it to 8. Then level 9
// is taken within the same step, level 3 stays masked, and the mask rises to 9.
TEST_F(Sh2Running, InterruptWaitsForTheMaskAndTheSlot) {
    EXPECT_EQ(rig.entry().info(nullptr, CPU_INFO_FLAGS), "..15..");
    rig.load(0x100, {0x410e}, 2);  // LDC R1,SR
    rig.set(R1, 0x80);
    rig.set_line(3, LINE_ASSERT);
    rig.set_line(9, LINE_ASSERT);
    rig.step();
    EXPECT_EQ(rig.get(PC), 0x300u);
    EXPECT_EQ(rig.get(SR), 0x90u);
    EXPECT_EQ(rig.peek(0x3f8, 4), 0x102u);

    // The first step runs RTE but not its slot, so level 12 must wait although the restored mask
    // of 8 lets it through. The next step runs the slot and then enters the handler. RTE has
    // unwound the stack, so the return address 102h lands at 3F8h again.
    rig.set_line(9, LINE_CLEAR);
    rig.step();
    // The device supplies vector 100 this time, so the handler's address is read from 4 * 100 =
    // 400, a decimal address.
    rig.irq_vector = 100;
    rig.load(400, {0x500}, 4);
    rig.set_line(12, LINE_ASSERT);
    EXPECT_EQ(rig.get(SH2_REG_PC), 0x302u);
    rig.step();
    EXPECT_EQ(rig.get(PC), 0x500u);
    EXPECT_EQ(rig.peek(0x3f8, 4), 0x102u);
    EXPECT_EQ(rig.acknowledged, (std::vector{9, 12}));
}

// SLEEP repeats in place at 3 cycles a time, so a slice of 10 ends at 12 with the PC unmoved. The
// line is clear again before the CPU runs on, so the request must count from the assert. Six
// cycles then cover RTE, its slot and the ADD after SLEEP, which shows that the return address
// lies past SLEEP.
TEST_F(Sh2Running, InterruptEndsSleep) {
    rig.load(0x100, {0x001b, INC_R0}, 2);
    rig.set(SR, 0);
    EXPECT_EQ(rig.run(10), 12);
    EXPECT_EQ(rig.get(PC), 0x100u);
    rig.set_line(9, LINE_ASSERT);
    rig.set_line(9, LINE_CLEAR);
    rig.run(6);
    EXPECT_EQ(rig.get(R0), 1u);
}

// A round of DT and a taken BF costs 1 + 3 = 4 cycles, so 100 cycles are 25 rounds and leave 975.
// The last BF is not taken and costs 1, which makes the rest 975 * 4 - 2. The closing loop takes 3
// cycles a round: 666,666,666 rounds and one more BRA of 2 come to exactly two billion, still
// within an int.
TEST_F(Sh2Running, IdleLoopsKeepTime) {
    rig.load(0x100, {0x4110, 0x8bfd, 0xaffe, NOP}, 2);  // DT R1; BF back; BRA to itself
    rig.set(R1, 1000);
    EXPECT_EQ(rig.run(100), 100);
    EXPECT_EQ(rig.get(R1), 975u);
    EXPECT_EQ(rig.run(975 * 4 - 2), 975 * 4 - 2);
    EXPECT_EQ(rig.get(PC), 0x104u);
    EXPECT_EQ(rig.run(2'000'000'000), 2'000'000'000);
}

TEST(Sh2, DivisionUnit) {
    // R1 points at DVSR. It takes R0, then DVDNTH takes R2, and the dividend R3; the quotient is
    // read from DVDNTL after either division.
    const auto divide = [](const char* name, bool wide, u64 dividend, u32 divisor, u32 quotient,
                           u32 remainder, u32 overflow) {
        // The store's displacement counts longs: 5 reaches DVDNTL at 14h and 1 reaches DVDNT at 4.
        // That store starts the division, so the divisor and the upper half have to be written
        // before it.
        const u32 index = wide ? 5 : 1;
        return CpuCase{.name = name,
                       .code = {0x1100, 0x1124, 0x1130 + index, 0x5015, 0x5214, 0x5312},
                       .before = {{R0, divisor},
                                  {R1, 0xffffff00},
                                  {R2, u32(dividend >> 32)},
                                  {R0 + 3, u32(dividend)}},
                       .after = {{R0, quotient}, {R2, remainder}, {R0 + 3, overflow}},
                       .steps = 6};
    };
    // Quotients round towards zero and the remainder takes the dividend's sign: -7 by 2 is -3 and
    // -1. The 32-bit dividend arrives with an upper half of 0, so the unit must extend its sign
    // itself. The least value by -1 has no signed quotient of its width, and plain C++ division
    // leaves that undefined, so both widths are checked.
    run_cases(setup, {divide("32 bits", false, u32(-7), 2, u32(-3), u32(-1), 0),
                      divide("by zero", false, 5, 0, 0, 0, 1),
                      divide("least by -1", false, 0x80000000, ~0u, 0x80000000, 0, 1),
                      divide("64 bits", true, 0x80000001, 2, 0x40000000, 1, 0),
                      divide("too large", true, 0x100000000, 1, 0, 0, 1),
                      divide("64-bit least by -1", true, u64{1} << 63, ~0u, 0, 0, 1)});
}

// Words of zeros do nothing; a run of them, in memory or in the on-chip registers up to the top of
// the address space and on, ends each slice where one instruction at a time would.
TEST(Sh2, RunsThroughZerosAsOneInstructionAtATimeWould) {
    // Both ways start from the same state, with interrupts masked. R1 counts the ADDs reached
    // after the zeros, so skipping one word too many or too few changes the result even if the
    // cycles agree.
    const auto run = [](u32 at, int slice, bool stepped) {
        CpuRig rig(CPU_SH2, {.memory = CpuRig::Memory::plain_small});
        rig.load(0x300, std::vector<u32>(600, 0x7101), 2);  // ADD #1,R1
        rig.set(PC, at);
        rig.set(SR, 0xf0);
        int cycles = 0;
        // Stepping may pass the end of the slice by part of an instruction, just as run may, so
        // the cycles really used are returned and compared.
        if (stepped) {
            while (cycles < slice) cycles += rig.step();
        } else {
            cycles = rig.run(slice);
        }
        return std::vector<u32>{u32(cycles), rig.get(PC), rig.get(R1)};
    };
    // 100h and 102h differ in how they sit within a long. FFFFFE80h is 180h bytes, or 192 words,
    // below the top of the address space, so a long enough slice wraps round to 0.
    for (const u32 at : {0x100u, 0x102u, 0xc0000100u, 0xfffffe80u}) {
        for (const int slice : {3, 100, 900}) {
            EXPECT_EQ(run(at, slice, false), run(at, slice, true)) << at << " " << slice;
        }
    }
}

TEST(Sh2, SecondProcessorIsTheSlave) {
    CpuRig rig(CPU_SH2, {.memory = CpuRig::Memory::plain_small, .second_type = CPU_SH2});
    // The program builds FFFFFFE0h as a sign-extended immediate, stores it at that same address
    // and reads it back. The value written must not show: the first processor reads 0 and the
    // second 8000h.
    for (const int cpu : {0, 1}) {
        rig.select(cpu);
        rig.load(0, {0xe1e0, 0x2112, 0x6012}, 2);  // write BCR1 and read it
        rig.run(3);
        EXPECT_EQ(rig.get(R0), cpu * 0x8000u);
    }
}

// The division unit and the register block by their exact addresses, their widths and mirrors.
// Each row is a run of accesses by the CPU's own moves; a read gives the long it expects.
TEST(Sh2, OnChipRegistersByTheirAddressesWidthsAndMirrors) {
    // The values are the opcodes themselves, which the loop loads as the instruction: stores of R0
    // through R1, and a long load through R1 into R0.
    enum Kind : u32 { BYTE = 0x2100, WORD = 0x2101, LONG = 0x2102, READ = 0x6012 };
    struct Access {
        Kind kind;
        u32 address;
        u32 value;  // written, or expected from a read
    };
    constexpr u32 DVSR = 0xffffff00, DVDNT = 0xffffff04, DVCR = 0xffffff08;
    constexpr u32 DVDNTH = 0xffffff10, DVDNTL = 0xffffff14, BCR1 = 0xffffffe0;
    struct Row {
        const char* name;
        std::vector<Access> accesses;
    };
    // A write divides only if it covers the last byte of DVDNT or DVDNTL at its exact address.
    // Byte 1 at DVDNT + 2 merely makes the dividend 100h. Byte 2Ch at DVDNT + 3 completes 12Ch =
    // 300, which by 7 gives 42 and remainder 6. The mirrors 200h below reach the same storage but
    // start nothing.
    const Row rows[] = {
        {"100 by 7, DVDNT keeping the dividend",
         {{LONG, DVSR, 7},
          {LONG, DVDNT, 100},
          {READ, DVDNTL, 14},
          {READ, DVDNTH, 2},
          {READ, DVCR, 0},
          {READ, DVDNT, 100}}},
        {"-7 by 2, the remainder with the dividend's sign",
         {{LONG, DVSR, 2},
          {LONG, DVDNT, u32(-7)},
          {READ, DVDNTL, u32(-3)},
          {READ, DVDNTH, u32(-1)}}},
        {"7 by -2",
         {{LONG, DVSR, u32(-2)}, {LONG, DVDNT, 7}, {READ, DVDNTL, u32(-3)}, {READ, DVDNTH, 1}}},
        {"by zero, and OVF kept through a division that fits",
         {{LONG, DVDNTH, 9},
          {LONG, DVDNTL, 9},
          {LONG, DVDNT, 5},
          {READ, DVCR, 1},
          {READ, DVDNTL, 0},
          {READ, DVDNTH, 0},
          {LONG, DVSR, 1},
          {LONG, DVDNT, 5},
          {READ, DVDNTL, 5},
          {READ, DVCR, 1}}},
        {"the last byte alone divides with the others as they stand",
         {{LONG, DVSR, 7},
          {BYTE, DVDNT + 2, 1},
          {READ, DVDNTL, 0},
          {BYTE, DVDNT + 3, 0x2c},
          {READ, DVDNTL, 42},
          {READ, DVDNTH, 6},
          {READ, DVDNT, 0x12c}}},
        {"a word at the dividend's low half divides once",
         {{LONG, DVSR, 7}, {WORD, DVDNT + 2, 100}, {READ, DVDNTL, 14}, {READ, DVDNTH, 2}}},
        {"a word at the dividend's high half does not divide",
         {{LONG, DVSR, 7}, {WORD, DVDNT, 1}, {READ, DVDNTL, 0}, {READ, DVDNTH, 0}}},
        {"a mirror of the dividend stores and divides nothing",
         {{LONG, DVSR, 7},
          {LONG, DVDNT - 0x200, 100},
          {READ, DVDNT, 100},
          {READ, DVDNTL, 0},
          {LONG, DVDNTL - 0x200, 0x70},
          {READ, DVDNTL, 0x70},
          {READ, DVDNTH, 0}}},
        {"64 bits: the low half unsigned",
         {{LONG, DVSR, 16},
          {LONG, DVDNTH, 0},
          {LONG, DVDNTL, 0xffffffff},
          {READ, DVDNTL, 0x0fffffff},
          {READ, DVDNTH, 15},
          {READ, DVCR, 0}}},
        {"64 bits: 0x80000000 by 2",
         {{LONG, DVSR, 2},
          {LONG, DVDNTH, 0},
          {LONG, DVDNTL, 0x80000000},
          {READ, DVDNTL, 0x40000000},
          {READ, DVDNTH, 0},
          {READ, DVCR, 0}}},
        {"64 bits: -7 by 2",
         {{LONG, DVSR, 2},
          {LONG, DVDNTH, 0xffffffff},
          {LONG, DVDNTL, u32(-7)},
          {READ, DVDNTL, u32(-3)},
          {READ, DVDNTH, u32(-1)},
          {READ, DVCR, 0}}},
        {"64 bits: a quotient past 32 bits",
         {{LONG, DVSR, 1},
          {LONG, DVDNTH, 1},
          {LONG, DVDNTL, 0},
          {READ, DVCR, 1},
          {READ, DVDNTL, 0},
          {READ, DVDNTH, 0}}},
        {"64 bits: the divisor's sign extended",
         {{LONG, DVSR, u32(-1)},
          {LONG, DVDNTH, 0},
          {LONG, DVDNTL, 5},
          {READ, DVDNTL, u32(-5)},
          {READ, DVDNTH, 0},
          {READ, DVCR, 0}}},
        {"64 bits: a word at the low half's low word divides",
         {{LONG, DVSR, 3},
          {LONG, DVDNTH, 0},
          {WORD, DVDNTL + 2, 10},
          {READ, DVDNTL, 3},
          {READ, DVDNTH, 1}}},
        {"BCR1 through a mirror keeps what was written; at its place the CPU's number",
         {{LONG, BCR1, 0x12345678},
          {READ, BCR1 - 0x200, 0x12345678},
          {READ, BCR1, 0},
          {READ, BCR1 - 0x200, 0}}},
        {"any other register keeps its long",
         {{LONG, 0xfffffe10, 0x89abcdef},
          {READ, 0xfffffe10, 0x89abcdef},
          {READ, 0xe0000010, 0x89abcdef}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Registers carry over from one access to the next within a row, and the overflow bit
        // outlasts later divisions, so each row needs a rig of its own.
        CpuRig rig(CPU_SH2, {.memory = CpuRig::Memory::plain_small});
        for (const Access& access : row.accesses) {
            // One instruction slot at 100h is rewritten for each access, so the PC has to be put
            // back every time.
            rig.load(0x100, {access.kind}, 2);
            rig.set(PC, 0x100);
            rig.set(R1, access.address);
            // A read starts with a filler in R0, so a load that never writes its register cannot
            // pass by luck.
            rig.set(R0, access.kind == READ ? 0xdeadbeef : access.value);
            rig.step();
            if (access.kind == READ) {
                EXPECT_EQ(rig.get(R0), access.value) << std::hex << access.address;
            }
        }
    }
}

}  // namespace
}  // namespace vesk

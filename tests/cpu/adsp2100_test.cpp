// The ADSP-2100 family: the three units and every class of instruction by hand, loops, interrupts
// and the serial ports.
#include "cpu/adsp2100/adsp2100.h"

#include <gmock/gmock.h>

#include "base/bits.h"
#include "base/noise.h"
#include "core/cpu_interface.h"
#include "core/state_image.h"
#include "cpu/cpu_cases.h"
#include "support/log_capture.h"

namespace vesk {
namespace {

constexpr int PC = ADSP2100_REG_PC, CNTR = ADSP2100_REG_CNTR, PX = ADSP2100_REG_PX;
constexpr int AX0 = ADSP2100_REG_AX0, AY0 = ADSP2100_REG_AY0, AR = ADSP2100_REG_AR;
constexpr int AF = ADSP2100_REG_AF, MX0 = ADSP2100_REG_MX0, MY0 = ADSP2100_REG_MY0;
constexpr int MR0 = ADSP2100_REG_MR0, MR1 = ADSP2100_REG_MR1, MR2 = ADSP2100_REG_MR2;
constexpr int SI = ADSP2100_REG_SI, SE = ADSP2100_REG_SE, SB = ADSP2100_REG_SB;
constexpr int SR0 = ADSP2100_REG_SR0, SR1 = ADSP2100_REG_SR1, MF = ADSP2100_REG_MF;
constexpr int I0 = ADSP2100_REG_I0, L0 = ADSP2100_REG_L0, M0 = ADSP2100_REG_M0;
constexpr int I4 = I0 + 4, M4 = M0 + 4;
constexpr int ASTAT = ADSP2100_REG_ASTAT, MSTAT = ADSP2100_REG_MSTAT, SSTAT = ADSP2100_REG_SSTAT;
constexpr int IMASK = ADSP2100_REG_IMASK, ICNTL = ADSP2100_REG_ICNTL;

// After a subtraction AC means that there was no borrow: 5 - 3 sets it and 3 - 5 clears it.
constexpr u32 AZ = 1, AN = 2, AV = 4, AC = 8, AS = 0x10, AQ = 0x20, MV = 0x40, SS = 0x80;
constexpr u32 BIT_REVERSE = 2, AV_LATCH = 4, SATURATE = 8, INTEGER = 0x10;
constexpr u32 RTI = 0x0a001f;

// Data words take two bytes but program words take four, so program word 8 is 32 bytes past the
// base.
constexpr u32 program_address(u32 word) { return ADSP2100_PROGRAM_BASE + 4 * word; }

// Memory is given in dwords, so each pair of data words is one unit, the even word low.
const CpuCaseSetup setup = {.type = CPU_ADSP2105, .origin = 0, .unit_bytes = 4};

// On AX0 and AY0, MX0 and MY0, and SI.
constexpr u32 alu(u32 function) { return 0x22000f | function << 13; }
// The function field is five bits from bit 13. The base of alu() already holds the top one, so
// functions 0 to 15 select multiplier operations here and ALU operations there.
constexpr u32 mac(u32 function) { return 0x20000f | function << 13; }
// Functions 0 to 11 are pairs, where the even one replaces SR and the odd one ORs into it. From 12
// up they find exponents.
constexpr u32 shift(u32 function) { return 0x0e000f | function << 11; }
constexpr u32 TO_FEEDBACK = 1 << 18;

// Rows start with flags set as well as clear, to show what an operation drops or keeps: Y alone
// clears AV and AC but leaves AQ. After the loop, 0x1700 selects SR1 as X (bits 8 to 10) and AF as
// Y (bits 11 and 12).
TEST(Adsp2100, AluFunctions) {
    const struct {
        const char* name;
        // Subtraction adds the complement. X - Y + C - 1 with 5, 3 and AC clear is 5 + 0xfffc =
        // 0x10001, so the result is 1 and the carry out sets AC.
        u32 function, x, y, flags_before, result, flags;
    } cases[] = {
        {"Y", 0, 0, 0x8000, AZ | AV | AC | AQ, 0x8000, AN | AQ},
        {"Y + 1", 1, 0, 0x7fff, 0, 0x8000, AN | AV},
        {"Y + 1 carries", 1, 0, 0xffff, 0, 0, AZ | AC},
        {"X + Y + C carries", 2, 0, 0xffff, AC, 0, AZ | AC},
        {"X + Y + C overflows", 2, 0, 0x7fff, AC, 0x8000, AN | AV},
        {"X + Y", 3, 0x8000, 0x8001, AC, 1, AV | AC},
        {"NOT Y", 4, 0, 0xffff, AC, 0, AZ},
        {"-Y", 5, 0, 0x8000, 0, 0x8000, AN | AV},
        {"-Y of zero", 5, 0, 0, 0, 0, AZ | AC},
        {"X - Y + C - 1", 6, 5, 3, 0, 1, AC},
        {"X - Y", 7, 3, 5, 0, 0xfffe, AN},
        {"Y - 1", 8, 0, 5, 0, 4, AC},
        {"Y - 1 borrows", 8, 0, 0, AC, 0xffff, AN},
        {"Y - 1 overflows", 8, 0, 0x8000, 0, 0x7fff, AV | AC},
        {"Y - X", 9, 3, 5, 0, 2, AC},
        {"Y - X + C - 1", 10, 5, 5, 0, 0xffff, AN},
        {"NOT X", 11, 0x00ff, 0, 0, 0xff00, AN},
        {"AND", 12, 0xc, 0xa, 0, 0x8, 0},
        {"OR", 13, 0xc, 0xa, 0, 0xe, 0},
        {"XOR", 14, 0xc, 0xa, 0, 0x6, 0},
        {"ABS", 15, 0xfffb, 0, AZ | AN | AV | AC, 5, AS},
        {"ABS of the least", 15, 0x8000, 0, AZ, 0x8000, AN | AV | AS},
        {"ABS of zero", 15, 0, 0, AS, 0, AZ},
    };
    for (const auto& c : cases) {
        const std::vector<RegisterValue> before = {{AX0, c.x}, {AY0, c.y}, {ASTAT, c.flags_before}};
        const u32 op = alu(c.function);
        // The second run sends the result to AF and checks that AR keeps its starting 0; flags are
        // compared in the first run only.
        run_cases(setup, {{c.name, {op}, before, {{AR, c.result}, {ASTAT, c.flags}}, 1},
                          {c.name, {op | TO_FEEDBACK}, before, {{AF, c.result}, {AR, 0}}}});
    }
    // clang-format off
    run_cases(setup, {
        {"saturates up", {alu(1)}, {{AY0, 0x7fff}, {MSTAT, SATURATE}}, {{AR, 0x7fff}}},
        {"saturates down", {alu(8)}, {{AY0, 0x8000}, {MSTAT, SATURATE}}, {{AR, 0x8000}}},
        {"AV latched", {alu(0)}, {{ASTAT, AV}, {MSTAT, AV_LATCH}}, {{ASTAT, AZ | AV}}},
        {"SR1 + AF", {alu(3) | 0x1700}, {{SR1, 1}, {AF, 2}}, {{AR, 3}}},
        {"MR2 + 0", {alu(3) | 0x1d00}, {{MR2, 0x80}, {AY0, 2}}, {{AR, 0xff80}}},
    });
    // clang-format on
}

// Without INTEGER a product is a fraction and is doubled: 0xfffe times 3 is -2 * 3 = -6 and gives
// -12. MV tells that the result does not fit 32 signed bits, as when 0x8000 squared comes to
// 0x80000000.
TEST(Adsp2100, MacFunctions) {
    const struct {
        const char* name;
        u32 function, x, y, mstat;
        // MR as one number. Rounding adds 0x8000 and, if the low word is then zero, clears bit 16
        // to reach an even result: 0x28000 becomes 0x30000 and then 0x20000. The low word is not
        // cleared otherwise, hence 0x10001 in the last row.
        i64 before, result;
        u32 flags;
    } cases[] = {
        {"nothing", 0, 2, 3, 0, 7, 7, MV},
        {"SS", 4, 0xfffe, 3, 0, 7, -12, 0},
        {"SS of -1 and -1", 4, 0x8000, 0x8000, 0, 0, 0x80000000, MV},
        {"SU", 5, 0xffff, 0xffff, INTEGER, 0, -0xffff, 0},
        {"US", 6, 0x8000, 0xfffe, INTEGER, 0, -0x10000, 0},
        {"UU", 7, 0xffff, 0xffff, 0, 0, 0x1fffc0002, MV},
        {"MR + SS", 8, 1, 1, INTEGER, 0x7fffffff, 0x80000000, MV},
        {"MR + UU", 11, 0x8000, 2, INTEGER, -1, 0xffff, 0},
        {"MR - SS", 12, 2, 3, INTEGER, 1, -5, 0},
        {"MR - SU", 13, 1, 0x8000, 0, -0x7fff0001, -0x80000001LL, MV},
        {"rounded down to even", 1, 0x4000, 1, 0, 0, 0, 0},
        {"rounded up to even", 1, 0x4000, 3, 0, 0, 0x20000, 0},
        {"a sum that is halfway", 2, 0, 0, 0, 0x28000, 0x20000, 0},
        {"a difference that is not", 3, 0x4000, 1, 0, 0x10001, 0x10001, 0},
    };
    // MR2 has eight bits but reads back sign-extended, so 16 are expected: -12 gives 0xfff4,
    // 0xffff and 0xffff.
    const auto mr = [](i64 value) -> std::vector<RegisterValue> {
        return {{MR0, bits(value, 0, 16)}, {MR1, bits(value, 16, 16)}, {MR2, bits(value, 32, 16)}};
    };
    for (const auto& c : cases) {
        auto before = mr(c.before), to_mr = mr(c.result), to_mf = mr(c.before);
        before.insert(before.end(), {{MX0, c.x}, {MY0, c.y}, {MSTAT, c.mstat}, {ASTAT, MV}});
        to_mr.push_back({ASTAT, c.flags});
        // With MF as the target, MR keeps its old value and MV stays set, even in rows where the
        // first run clears it.
        to_mf.insert(to_mf.end(), {{MF, bits(c.result, 16, 16)}, {ASTAT, MV}});
        run_cases(setup, {{c.name, {mac(c.function)}, before, to_mr},
                          {c.name, {mac(c.function) | TO_FEEDBACK}, before, to_mf}});
    }
    // SAT acts only while MV is set and picks the limit by the sign of MR2, where 0xfe is negative
    // as an eight-bit number.
    run_cases(setup, {{"SAT up", {0x050000}, {{MR2, 1}, {ASTAT, MV}}, mr(0x7fffffff)},
                      {"SAT down", {0x050000}, {{MR2, 0xfe}, {ASTAT, MV}}, mr(-0x80000000LL)},
                      {"SAT without MV", {0x050000}, mr(5), mr(5)}});
}

// EXP stores minus the number of redundant sign bits: 1 has 14 zeros below its sign bit, hence
// -14. EXP LO goes on only if SE is -15, which says that the high word was nothing but sign; a low
// word of 0 then gives -31. EXPADJ keeps the exponent nearest to zero in SB, so 1 raises -16 to
// -14 but leaves -10 alone.
TEST(Adsp2100, ShifterFunctions) {
    const struct {
        const char* name;
        u32 function, x;
        // A positive count shifts left, except in NORM, which takes an exponent and goes the other
        // way: 1 in the high word with -14 becomes 0x40000000. AC is set for every row, but only
        // NORM HI to the right brings it in at the top.
        int count;
        u32 result;
    } cases[] = {
        {"LSHIFT HI", 0, 0x8001, -1, 0x40008000}, {"LSHIFT HI out", 0, 1, 16, 0},
        {"LSHIFT HI far", 0, 0x8000, -32, 0},     {"LSHIFT LO", 2, 0x8001, 4, 0x80010},
        {"LSHIFT LO far", 2, 1, 32, 0},           {"ASHIFT HI", 4, 0x8000, -4, 0xf8000000},
        {"ASHIFT HI far", 4, 0x8000, -128, ~0u},  {"ASHIFT LO", 6, 0x8000, 1, 0xffff0000},
        {"NORM HI", 8, 1, -14, 0x40000000},       {"NORM HI with AC", 8, 2, 1, 0x80010000},
        {"NORM LO", 10, 0x8000, -3, 0x40000},     {"NORM LO right", 10, 0x8000, 1, 0x4000},
    };
    for (const auto& c : cases) {
        const u32 count = u8(c.count), high = c.result >> 16, low = c.result & 0xffff;
        // The immediate form is tried with the ORing function, one above the plain one. SR0 starts
        // at 1 in both runs: the plain shift must overwrite it and this one must keep it.
        const u32 or_immediate = 0x0f0000 | (c.function + 1) << 11 | count;
        // clang-format off
        run_cases(setup, {
            {c.name, {shift(c.function)}, {{SI, c.x}, {SE, count}, {SR0, 1}, {ASTAT, AC}},
             {{SR1, high}, {SR0, low}}},
            {c.name, {or_immediate}, {{SI, c.x}, {SR0, 1}, {ASTAT, AC}},
             {{SR1, high}, {SR0, low | 1}}},
        });
        // clang-format on
    }
    // clang-format off
    run_cases(setup, {
        {"EXP HI", {shift(12)}, {{SI, 1}, {ASTAT, SS | AV}}, {{SE, u16(-14)}, {ASTAT, AV}}},
        {"EXP HIX", {shift(13)}, {{SI, 0xffff}}, {{SE, u16(-15)}, {ASTAT, SS}}},
        {"EXP HIX after overflow", {shift(13)}, {{ASTAT, AV}}, {{SE, 1}, {ASTAT, SS | AV}}},
        {"EXP LO", {shift(14)}, {{SE, u8(-15)}}, {{SE, u16(-31)}}},
        {"EXP LO negative", {shift(14)}, {{SI, 0xc000}, {SE, u8(-15)}, {ASTAT, SS}},
         {{SE, u16(-17)}}},
        {"EXP LO not needed", {shift(14)}, {{SE, u8(-14)}}, {{SE, u16(-14)}}},
        {"EXPADJ", {shift(15)}, {{SI, 1}, {SB, 0x10}}, {{SB, u16(-14)}}},
        {"EXPADJ of a smaller number", {shift(15)}, {{SI, 1}, {SB, u8(-10)}}, {{SB, u16(-10)}}},
        {"no immediate EXP", {0x0f6000}, {{SI, 1}}, {{SE, 0}}},
    });
    // clang-format on
}

TEST(Adsp2100, SixteenStepsDivide) {
    // One DIVS finds the sign and fifteen DIVQ steps follow. Quotient bits enter AY0 from below
    // while the dividend moves up into AF, its high word, which is why the negative case starts AF
    // at 0xffff.
    std::vector<u32> code(16, 0x070000);
    code[0] = 0x061000;  // DIVS AF, AX0
    // The dividend is doubled, as integers need; a negative quotient is rounded down.
    run_cases(setup, {{"1000 / 7", code, {{AY0, 2000}, {AX0, 7}}, {{AY0, 142}}, 16, 16},
                      {"-1000 / 7",
                       code,
                       {{AF, 0xffff}, {AY0, u16(-2000)}, {AX0, 7}},
                       {{AY0, u16(-143)}},
                       16,
                       16}});
}

TEST(Adsp2100, MovesAndAddressGenerators) {
    // I4 counts program words, so 8 there matches this byte address. A read splits the 24 bits:
    // 0x123456 gives 0x1234 to AX0 and 0x56 to PX.
    const u32 word_8 = program_address(8);
    // clang-format off
    run_cases(setup, {
        {"data immediate", {0x48000c}, {}, {{MR1, 0x8000}, {MR2, 0xffff}}},
        {"register immediate", {0x37fff4}, {}, {{M0, ~0u}}},
        {"L7 = AX0", {0x0d08b0}, {{AX0, 0xc005}}, {{L0 + 7, 5}}},
        {"AR = SB", {0x0d03a6}, {{SB, 0x10}}, {{AR, 0xfff0}}},
        {"direct read", {0x880030}, {}, {{I4, 0x1234}}, 1, 1, {{4, {0xd2340000}}}},
        {"direct write", {0x90002a}, {{AR, 0x8001}}, {}, 1, 1, {}, {{4, {0x8001}}}},
        {"immediate writes", {0xa12340, 0xb56785}, {{I4 + 1, 1}, {M4 + 1, 3}}, {{I4 + 1, 4}}, 2, 2,
         {}, {{0, {0x56781234}}}},
        {"circular forward", {0x090000}, {{L0, 10}, {I0, 0x103}, {M0, 9}}, {{I0, 0x102}}},
        {"circular back", {0x090000}, {{I0, 0x103}, {L0, 10}, {M0, u32(-5)}}, {{I0, 0x108}}},
        {"circular back from 0", {0x090000}, {{L0, 10}, {M0, u32(-1)}}, {{I0, 9}}},
        {"linear wraps", {0x090010}, {{I4, 0x3fff}, {M4, 1}}, {{I4, 0}}},
        {"only DAG1 reverses", {0x600000, 0x700040},
         {{I0, 1}, {M0, 1}, {I4, 1}, {MSTAT, BIT_REVERSE}}, {{AX0, 7}, {AY0, 9}, {I0, 2}}, 2, 2,
         {{0x4000, {7}}, {0, {0x90000}}}},
        {"program read and write", {0x500000, 0x5800a0}, {{I4, 8}, {M4, 1}, {AR, 0xabcd}},
         {{AX0, 0x1234}, {PX, 0x56}}, 2, 2, {{word_8, {0x123456}}}, {{word_8 + 4, {0xabcd56}}}},
        {"computes before a read", {0x626000}, {{AX0, 1}, {AY0, 2}}, {{AR, 3}, {AX0, 7}}, 1, 1,
         {{0, {7}}}},
        {"writes before computing", {0x7a60a0}, {{AX0, 1}, {AR, 5}}, {{AR, 1}}, 1, 1, {},
         {{0, {5}}}},
        {"moves the old AR", {0x2a604a}, {{AX0, 1}, {AR, 5}}, {{AR, 1}, {AY0, 5}}},
        {"moves the old SR0", {0x10100e}, {{SI, 1}, {SR0, 5}}, {{SR0, 1}, {AX0, 5}}},
        {"shifts with transfers", {0x111080, 0x1290e0, 0x131080}, {{SI, 3}, {I4, 8}, {I0, 2}},
         {{SR0, 4}, {SI, 6}}, 3, 3, {{word_8, {0x400}}, {16, {6}}}, {{4, {3}}}},
        {"two reads", {0xe90051}, {{MX0, 2}, {MY0, 3}, {M0 + 1, 1}, {I4 + 1, 8}, {M4 + 1, 2}},
         {{MR0, 12}, {MX0, 7}, {MY0, 0x12}, {I0, 1}, {I4 + 1, 10}}, 1, 1,
         {{0, {7}}, {word_8, {0x1200}}}},
    });
    // clang-format on
}

TEST(Adsp2100, Conditions) {
    const struct {
        u32 astat;
        // Bit n is set if condition code n holds. Codes 2k and 2k + 1 are opposites, so one bit of
        // each pair is set: 0xaaa6 ends in 0110, where code 0 fails and code 1 holds.
        u16 codes_that_hold;
    } cases[] = {{0, 0xaaa6},       {AZ, 0xaaa9},      {AN, 0xaa9a},     {AN | AV, 0xaa66},
                 {AV | AC, 0xa95a}, {AS | AQ, 0xa6a6}, {MV | SS, 0x9aa6}};
    for (const auto& c : cases) {
        for (u32 code = 0; code < 16; ++code) {
            SCOPED_TRACE(code);
            // 0x180200 jumps to word 0x20. CNTR is 1, so code 14, which tests the counter, finds
            // it used up and falls through to 1.
            const u32 next = bit(c.codes_that_hold, code) ? 0x20 : 1;
            run_cases(setup,
                      {{"JUMP", {0x180200 | code}, {{ASTAT, c.astat}, {CNTR, 1}}, {{PC, next}}}});
        }
    }
}

// SSTAT has two bits for each stack, the lower for empty and the upper for overflow, so 0x55 means
// four empty stacks. Loading CNTR pushes the old value; the fifth load overflows a stack of four
// and turns the count stack's bits from 01 to 10, giving 0x59. The nested loops take 2 + 3 * (2 +
// 3 + 1) = 20 cycles, and their pops bring CNTR back to 77.
TEST(Adsp2100, ProgramFlowAndControl) {
    constexpr u32 count = 0x22200f | TO_FEEDBACK | 0x1000;  // AF = AF + 1
    constexpr u32 cntr_3 = 0x3c0035;
    // clang-format off
    run_cases(setup, {
        {"no loop ends at 0", {0}, {{ASTAT, AZ}, {REG_SP_CONTENTS, 9}}, {{PC, 1}, {SSTAT, 0x55}}},
        {"the last word", {}, {{PC, 0x3fff}}, {{PC, 0}}},
        {"more than 24 bits", {0x1400010}, {}, {{AX0, 0}, {PC, 1}}, 1},
        {"CALL and RTS", {0x1c002f, 0, 0x0a000f}, {}, {{PC, 1}, {SSTAT, 0x55}}, 2, 2},
        {"CALL not taken", {0x1c0020}, {}, {{PC, 1}, {REG_SP, 0}}},
        {"CALL (I6)", {0x0b009f}, {{I4 + 2, 0x123}}, {{PC, 0x123}, {REG_SP_CONTENTS, 1}}},
        {"CALL on FI", {0x03123b}, {{ADSP2100_REG_FI, 1}}, {{PC, 0x2123}, {REG_SP, 1}}},
        {"JUMP on not FI", {0x031230}, {{ADSP2100_REG_FI, 1}}, {{PC, 1}}},
        {"nested loops", {cntr_3, 0x14005e, cntr_3, 0x14004e, count, 0}, {{CNTR, 77}},
         {{AF, 9}, {PC, 6}, {CNTR, 77}, {SSTAT, 0x55}}, 20, 20},
        {"a jump ends a loop's body", {0x14001f, 0x18009f}, {}, {{PC, 9}}, 2, 2},
        {"count stack overflows", std::vector(5, cntr_3), {},
         {{ADSP2100_REG_CTSP, 4}, {SSTAT, 0x59}}, 5, 5},
        {"pops", {cntr_3, 0x14009f, 0x04001c}, {}, {{CNTR, 0}, {SSTAT, 0x55}}, 3, 3},
        {"status push and pop", {0x040002, alu(0), 0x040003}, {{ASTAT, AC}}, {{ASTAT, AC}}, 3, 3},
        {"top of the PC stack", {0x3c123f, 0x0d030f}, {}, {{AX0, 0x123}, {REG_SP, 0}}, 2, 2},
        {"other bank", {0x0c3030, 0x400020, 0x0c0020}, {{AX0, 1}}, {{AX0, 1}, {MSTAT, INTEGER}}, 3, 3},
        {"flags out", {0x02039f}, {{ADSP2100_REG_FL0, 1}, {ADSP2100_REG_FL2, 1}},
         {{ADSP2100_REG_FO, 1}, {ADSP2100_REG_FL0, 0}, {ADSP2100_REG_FL1, 1}, {ADSP2100_REG_FL2, 1}}},
        {"a depth stays in its stack", {0x1c002f}, {{REG_SP, 1000}}, {{REG_SP, 16}}},
    });
    // clang-format on
}

TEST(Adsp2100, WaitingGivesUpTheSlice) {
    CpuRig rig(CPU_ADSP2105);
    // Word 0 is IDLE and word 1 jumps to itself. Both slices report 101 cycles for the 100 asked,
    // where the NOPs of the next test report the exact number.
    rig.load(program_address(0), {0x028000, 0x18001f}, 4);
    for (int slice = 0; slice < 2; ++slice) {
        EXPECT_EQ(rig.run(100), 101);
        EXPECT_EQ(rig.get(PC), 1u);
    }
}

// Program memory of zeros is NOPs, a cycle each, through the end of a loop and of memory.
TEST(Adsp2100, NopsTakeACycleEachAndKeepTheirLoops) {
    constexpr u32 count = 0x22200f | TO_FEEDBACK | 0x1000;  // AF = AF + 1
    constexpr u32 cntr_3 = 0x3c0035, do_until_5 = 0x14005e;
    // The loop's body is words 2 to 5. Two words of setup and three passes of four make 14 cycles
    // and leave PC at 6; with 100 cycles the other 86 reach 6 + 86 = 92. Seven cycles from 0x3ffd
    // pass the last word, 0x3fff, and end at 4.
    const struct {
        const char* name;
        std::vector<u32> code;
        u32 start;
        int cycles;
        u32 af, pc;
    } cases[] = {
        {"a loop's body ends in NOPs", {cntr_3, do_until_5, count}, 0, 14, 3, 6},
        {"a loop's body ends in a count", {cntr_3, do_until_5, 0, 0, 0, count}, 0, 14, 3, 6},
        {"NOPs after a loop", {cntr_3, do_until_5, count}, 0, 100, 3, 92},
        {"NOPs round the end of memory", {}, 0x3ffd, 7, 0, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CpuRig rig(CPU_ADSP2105);
        if (!c.code.empty()) rig.load(program_address(0), c.code, 4);
        rig.set(PC, c.start);
        rig.set(AF, 0);
        EXPECT_EQ(rig.run(c.cycles), c.cycles);
        EXPECT_EQ(rig.get(AF), c.af);
        EXPECT_EQ(rig.get(PC), c.pc);
        EXPECT_EQ(rig.get(SSTAT), 0x55u);
    }
}

TEST(Adsp2100, EachTypeKeepsItsOwnStartAndVectors) {
    CpuRig rig(CPU_ADSP2100, {.second_type = CPU_ADSP2105});
    const struct {
        int cpu, line;
        u32 start, vector, nested_mask, plain_mask;
    } cases[] = {{0, 0, 4, 0, 0x3e, 0x30}, {0, 2, 4, 2, 0x38, 0x30}, {1, 0, 0, 0x14, 0x3c, 0},
                 {1, 1, 0, 0x10, 0x38, 0}, {1, 2, 0, 0x04, 0, 0},    {0, 3, 4, 3, 0x30, 0x30},
                 {1, 3, 0, 0, 0x3f, 0x3f}};
    for (const auto& c : cases) {
        for (const bool nesting : {false, true}) {
            rig.select(c.cpu);
            rig.reset();
            EXPECT_EQ(rig.get(PC), c.start);
            rig.set(ICNTL, nesting << 4);
            rig.set(IMASK, 0x3f);
            // The interrupt is taken as the line is raised, without a step, so ICNTL and IMASK
            // have to be set first.
            rig.set_line(c.line, LINE_ASSERT);
            EXPECT_EQ(rig.get(PC), c.vector);
            EXPECT_EQ(rig.get(IMASK), nesting ? c.nested_mask : c.plain_mask);
        }
    }
}

TEST(Adsp2100, AnEdgeIsLatchedAndALevelComesAgain) {
    CpuRig rig(CPU_ADSP2100);
    rig.load(program_address(0), {RTI, RTI, 0, 0, 0x3c0033}, 4);  // IMASK = 3
    rig.set(ICNTL, 0x02);
    rig.set(ASTAT, AC);
    rig.set_line(ADSP2100_IRQ1, LINE_ASSERT);
    // The pulse ends while IRQ1 is still masked, so it must be remembered.
    rig.set_line(ADSP2100_IRQ1, LINE_CLEAR);
    rig.set_line(ADSP2100_IRQ0, LINE_ASSERT);
    // The first step unmasks both lines, and IRQ1 has priority. Its RTI restores IMASK and lets
    // IRQ0 in; that line is still held, so the next RTI leads straight back to vector 0.
    for (const u32 vector : {1, 0, 0}) {
        rig.step();
        EXPECT_EQ(rig.get(PC), vector);
    }
    rig.set_line(ADSP2100_IRQ0, LINE_CLEAR);
    // Cleared so that the AC expected below can only come from the status that RTI pops.
    rig.set(ASTAT, 0);
    rig.step();
    EXPECT_EQ(rig.get(PC), 5u);
    EXPECT_EQ(rig.get(ASTAT), AC);
    EXPECT_EQ(rig.get(IMASK), 3u);
}

TEST(Adsp2100, SerialPortsLastAsLongAsTheMachine) {
    // The callbacks capture nothing, so the list they fill needs static storage.
    static std::vector<int> sent;
    sent.clear();
    for (const bool connected : {true, false}) {
        CpuRig rig(CPU_ADSP2105);
        if (connected) {
            adsp2100_set_rx_callback([](int port) { return 0x8000 + port; });
            adsp2105_set_tx_callback([](int port, int data) {
                sent.insert(sent.end(), {port, data});
            });
        }
        rig.load(program_address(0), {0x0d030a, 0x0d0c90}, 4);  // AX0 = RX1; TX0 = AX0
        rig.run(2);
        // The second pass sets no callbacks; an unchanged list shows that the first machine's are
        // gone.
        EXPECT_THAT(sent, testing::ElementsAre(0, -0x7fff));
    }
}

TEST(Adsp2100, TextsAndInvalidRegisters) {
    LogCapture log;
    CpuRig rig(CPU_ADSP2100);
    rig.load(program_address(4), {0x0d0c20}, 4);  // SSTAT = AX0
    rig.step();
    EXPECT_THAT(log.text(), testing::HasSubstr("ADSP 0004: Writing to an invalid register!"));
    EXPECT_EQ(rig.get(SSTAT), 0x55u);

    rig.set(SB, u32(-16));
    rig.set(L0 + 3, 0x123);
    EXPECT_EQ(cpunum_dump_reg(0, SB), "SB:  10  ");
    EXPECT_EQ(cpunum_dump_reg(0, L0 + 3), "L3:  0123");
}

// Random dwords are nearly all wider than an instruction, so this noise is cut to 24 bits.
TEST(Adsp2100, RunsRandomInstructionsAlikeAfterASavedState) {
    constexpr CpuRig::Options options = {.memory = CpuRig::Memory::plain_small};
    const auto finish = [](CpuRig& rig) {
        for (u32 slice = 0; slice < 50; ++slice) {
            rig.run(100);
            rig.set(PC, rig.get(PC) + 1);  // out of any endless loop
        }
        return state_image_save();
    };
    for (u64 seed = 0; seed < 12; ++seed) {
        std::vector<u8> halfway, end;
        {
            CpuRig rig(CPU_ADSP2100, options);
            Noise(seed).fill(rig.ram());
            for (u32 word = 0; word < 0x4000; ++word) rig.byte(program_address(word) + 3) = 0;
            halfway = finish(rig);
            end = finish(rig);
        }
        CpuRig rig(CPU_ADSP2100, options);
        // This machine is not given the noise, so its program must come from the image along with
        // the registers.
        ASSERT_TRUE(state_image_load(halfway));
        // Compared inside ASSERT_TRUE so that a failure prints the seed and not two whole images.
        ASSERT_TRUE(finish(rig) == end) << "seed " << seed;
    }
}

}  // namespace
}  // namespace vesk

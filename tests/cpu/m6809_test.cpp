// The 6809, the HD6309 and the KONAMI. Programs start at 0100h with CC clear.
#include <gtest/gtest.h>

#include "cpu/cpu_cases.h"
#include "cpu/hd6309/hd6309.h"
#include "cpu/konami/konami.h"

namespace vesk {
namespace {

// Checks the 6809, the HD6309 and the KONAMI by running short machine programs on a simulated
// board and comparing registers, cycles and memory with what is expected. Most checks are table
// rows that run_on hands to run_cases, with prepare laying down vectors and stack before the row's
// own registers apply. The later tests drive a CpuRig by hand, because interrupts, waits and slice
// lengths depend on when a line changes or how long a run lasts. Two more tests compare one long
// slice with the same program taken a single instruction at a time.
constexpr int PC = M6809_REG_PC, S = M6809_REG_S, CC = M6809_REG_CC, A = M6809_REG_A,
              B = M6809_REG_B, U = M6809_REG_U, X = M6809_REG_X, Y = M6809_REG_Y, DP = M6809_REG_DP,
              E = HD6309_REG_E, F = HD6309_REG_F, MD = HD6309_REG_MD;
// Rows combine these condition code bits with OR. In the ADDA row 78h + 08h gives 80h: 8 + 8
// carries out of the low digit (H), the result has its top bit set (N), and two positive numbers
// gave a negative one (V), so CC is 2Ah.
constexpr u32 ENTIRE = 0x80, NO_FIRQ = 0x40, H = 0x20, NO_IRQ = 0x10, N = 8, Z = 4, V = 2, C = 1;

// Each vector leads to its own low byte in page 20h, and the stack is at 8000h.
void prepare(CpuRig& rig) {
    // Vectors are stored high byte first, so FFF6h leads to 20F6h and the PC alone tells which
    // vector was taken. The loop ends at FFFCh and leaves the reset vector alone. Targets lie two
    // bytes apart, so a handler longer than two bytes would run into the next one.
    for (u32 vector = 0xfff0; vector <= 0xfffc; vector += 2)
        rig.load(vector, {0x20, vector & 0xff});
    // Zero also unmasks FIRQ and IRQ, so a test that wants a request to wait has to set the mask
    // bits itself.
    rig.set(CC, 0);
    // Pushes count down from here: a return address lands at 7FFEh, and a full 12-byte frame
    // leaves S at 7FF4h.
    rig.set(S, 0x8000);
}

// A row holds a name, the code bytes, registers before and after, cycles, the number of
// instructions to run, and memory before and after. Later members may be left out, and a row
// without a count is for one instruction.
void run_on(CpuType type, const std::vector<CpuCase>& cases) {
    run_cases({.type = type, .prepare = prepare}, cases);
}

// clang-format off
const std::vector<CpuCase> motorola_cases = {
    {"ADDA", {0x8b, 0x08}, {{A, 0x78}}, {{A, 0x80}, {CC, H | N | V}}, 2},
    {"ADCB", {0xc9, 0xff}, {{CC, C}}, {{B, 0}, {CC, H | Z | C}}, 2},
    {"SUBA keeps H", {0x80, 1}, {{A, 0x80}, {CC, H}}, {{A, 0x7f}, {CC, H | V}}, 2},
    {"SBCB", {0xc2, 0}, {{CC, C}}, {{B, 0xff}, {CC, N | C}}, 2},
    {"CMPA", {0x81, 6}, {{A, 5}}, {{A, 5}, {CC, N | C}}, 2},
    {"AND, OR, EOR", {0x84, 0x3c, 0x8a, 0x81, 0x88, 0x05}, {{A, 0x0f}}, {{A, 0x88}, {CC, N}}, 6, 3},
    {"BITB", {0xc5, 0xf0}, {{B, 0x0f}, {CC, V | C}}, {{B, 0x0f}, {CC, Z | C}}, 2},
    {"ADDD", {0xc3, 0x00, 0x01}, {{A, 0x7f}, {B, 0xff}}, {{A, 0x80}, {B, 0}, {CC, N | V}}, 4},
    {"SUBD", {0x83, 0x00, 0x01}, {}, {{A, 0xff}, {B, 0xff}, {CC, N | C}}, 4},
    {"CMPX", {0x8c, 0x12, 0x34}, {{X, 0x1234}}, {{CC, Z}}, 4},
    {"CMPD", {0x10, 0x83, 0, 1}, {}, {{CC, N | C}}, 5},
    {"CMPY extended", {0x10, 0xbc, 0x40, 0}, {{Y, 0x8000}}, {{CC, V}}, 8, 1, {{0x4000, {0, 1}}}},
    {"CMPU, CMPS", {0x11, 0x83, 0, 1, 0x11, 0x8c, 0x80, 0}, {}, {{CC, Z}}, 10, 2},
    {"NEGA", {0x40}, {{A, 0x80}}, {{A, 0x80}, {CC, N | V | C}}, 2},
    {"COMB", {0x53}, {{B, 0xff}}, {{B, 0}, {CC, Z | C}}, 2},
    {"LSRA keeps V", {0x44}, {{A, 1}}, {{A, 0}, {CC, Z | C}}, 2},
    {"RORA", {0x46}, {{A, 2}, {CC, C}}, {{A, 0x81}, {CC, N}}, 2},
    {"ASRB", {0x57}, {{B, 0x81}}, {{B, 0xc0}, {CC, N | C}}, 2},
    {"ASLA", {0x48}, {{A, 0x40}}, {{A, 0x80}, {CC, N | V}}, 2},
    {"ROLB", {0x59}, {{B, 0x80}, {CC, C}}, {{B, 1}, {CC, V | C}}, 2},
    {"DECA", {0x4a}, {{A, 0x80}, {CC, C}}, {{A, 0x7f}, {CC, V | C}}, 2},
    {"INC direct", {0x0c, 5}, {{DP, 0x40}}, {{CC, N | V}}, 6, 1, {{0x4005, {0x7f}}}, {{0x4005, {0x80}}}},
    {"TST extended", {0x7d, 0x40, 0}, {{CC, V | C}}, {{CC, N | C}}, 7, 1, {{0x4000, {0x80}}}},
    {"CLR indexed", {0x6f, 0x84}, {{X, 0x4000}, {CC, C}}, {{CC, Z}}, 6, 1, {{0x4000, {9}}}, {{0x4000, {0}}}},
    {"DAA", {0x19}, {{A, 0x9a}}, {{A, 0}, {CC, Z | C}}, 2},
    {"MUL", {0x3d}, {{A, 0x18}, {B, 0x18}}, {{A, 2}, {B, 0x40}, {CC, 0}}, 11},
    {"SEX", {0x1d}, {{B, 0x80}}, {{A, 0xff}, {CC, N}}, 2},
    {"ABX", {0x3a}, {{X, 0xffff}, {B, 0x81}}, {{X, 0x80}}, 3},
    {"LDD across a page", {0xdc, 0xff}, {{DP, 0x12}}, {{A, 0x81}, {B, 2}, {CC, N}}, 5, 1, {{0x12ff, {0x81, 2}}}},
    {"STX ,X++", {0xaf, 0x81}, {{X, 0x4000}}, {{X, 0x4002}}, 8, 1, {}, {{0x4000, {0x40, 2}}}},
    {"STS direct", {0x10, 0xdf, 0x10}, {}, {{CC, N}}, 6, 1, {}, {{0x10, {0x80, 0}}}},
    {"LEAX ,X+", {0x30, 0x80}, {}, {{X, 0}, {CC, Z}}, 6},
    {"LEAU sets no flag", {0x33, 0x84}, {{U, 1}}, {{U, 0}, {CC, 0}}, 4},
    {"-16,Y", {0x30, 0x30}, {{Y, 0x20}}, {{X, 0x10}}, 5},
    {",-U", {0x30, 0xc2}, {{U, 5}}, {{X, 4}, {U, 4}}, 6},
    {",--S", {0x30, 0xe3}, {}, {{X, 0x7ffe}, {S, 0x7ffe}}, 7},
    {"B,X", {0x31, 0x85}, {{X, 0x1000}, {B, 0x82}}, {{Y, 0x0f82}}, 5},
    {"A,X", {0x31, 0x86}, {{X, 0x1000}, {A, 0x7f}}, {{Y, 0x107f}}, 5},
    {"D,X", {0x31, 0x8b}, {{X, 0x1000}, {A, 0x81}, {B, 0x82}}, {{Y, 0x9182}}, 8},
    {"n8,X", {0x31, 0x88, 0xfe}, {{X, 1}}, {{Y, 0xffff}}, 5},
    {"n8,PCR", {0x31, 0x8c, 0x12}, {}, {{Y, 0x0115}}, 5},
    {"n16,PCR", {0x31, 0x8d, 0x10, 0}, {}, {{Y, 0x1104}}, 9},
    {"[n16,X]", {0x31, 0x99, 0x40, 0}, {{X, 2}}, {{Y, 0x1234}}, 11, 1, {{0x4002, {0x12, 0x34}}}},
    {"BLT taken", {0x2d, 0xf0}, {{CC, V}}, {{PC, 0x00f2}}, 3},
    {"BHI not taken", {0x22, 0x10}, {{CC, Z}}, {{PC, 0x0102}}, 3},
    {"LBEQ taken", {0x10, 0x27, 0x10, 0}, {{CC, Z}}, {{PC, 0x1104}}, 6},
    {"LBRN", {0x10, 0x21, 0x10, 0}, {}, {{PC, 0x0104}}, 5},
    {"LBRA", {0x16, 0xff, 0}, {}, {{PC, 3}}, 5},
    {"BSR, RTS", {0x8d, 1, 0, 0x39}, {}, {{PC, 0x0102}, {S, 0x8000}}, 12, 2, {}, {{0x7ffe, {1, 2}}}},
    {"LBSR", {0x17, 0x10, 0}, {}, {{PC, 0x1103}, {S, 0x7ffe}}, 9},
    {"JSR extended", {0xbd, 0x12, 0x34}, {}, {{PC, 0x1234}}, 8, 1, {}, {{0x7ffe, {1, 3}}}},
    {"JMP direct", {0x0e, 0x34}, {{DP, 0x12}}, {{PC, 0x1234}}, 3},
    {"PSHS all", {0x34, 0xff}, {{CC, 1}, {A, 2}, {B, 3}, {DP, 4}, {X, 0x506}, {Y, 0x708}, {U, 0x90a}},
     {{S, 0x7ff4}}, 17, 1, {}, {{0x7ff4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2}}}},
    {"PULU B,S", {0x37, 0x44}, {{U, 0x4000}}, {{B, 1}, {S, 0x203}, {U, 0x4003}}, 8, 1, {{0x4000, {1, 2, 3}}}},
    {"TFR Y,PC", {0x1f, 0x25}, {{Y, 0x1234}}, {{PC, 0x1234}}, 6},
    {"EXG A,DP", {0x1e, 0x8b}, {{A, 1}, {DP, 2}}, {{A, 2}, {DP, 1}}, 8},
    {"ORCC, ANDCC", {0x1a, 0x0f, 0x1c, 0xfa}, {}, {{CC, N | V}}, 6, 2},
    {"SWI", {0x3f}, {}, {{PC, 0x20fa}, {S, 0x7ff4}, {CC, ENTIRE | NO_FIRQ | NO_IRQ}}, 19},
    {"SWI2", {0x10, 0x3f}, {}, {{PC, 0x20f4}, {CC, ENTIRE}}, 20},
    {"SWI3, RTI", {0x11, 0x3f}, {{Y, 7}}, {{PC, 0x102}, {Y, 7}, {S, 0x8000}}, 35, 2, {{0x20f2, {0x3b}}}},
};

// Rows that run several instructions give the cycles of them all. In "BSR, RTS" the call at 0100h
// pushes 0102h, skips one byte to 0103h and returns, 7 + 5 = 12 cycles. In "SWI3, RTI" the handler
// is the single byte at 20F2h, and 20 + 15 cycles bring S back to 8000h with Y restored.
TEST(M6809, RunsMotorolasInstructions) { run_on(CPU_M6809, motorola_cases); }
// The same table, cycles included, holds for the HD6309 because prepare never sets MD: without its
// native mode the chip stacks 12 bytes, as the SWI row with S at 7FF4h needs. A row whose timing
// or frame depends on native mode belongs in the HD6309's own table.
TEST(Hd6309, RunsMotorolasInstructions) { run_on(CPU_HD6309, motorola_cases); }

// Encodings without a definition still have results that programs can see. The immediate stores
// write into their own operand, so STA # at 0100h changes 0101h. An exchange between registers of
// different sizes reads both sides as 00FFh and writes the register in the post-byte's high digit
// first. EXG A,D therefore puts FFh in A and then 00FFh in D, leaving A at 0, while EXG D,A writes
// A last and leaves FFh in both.
TEST(M6809, UndefinedEncodings) {
    run_on(CPU_M6809, {
        {"opcode", {0x01}, {}, {{PC, 0x101}}, 2},
        {"prefixed opcode", {0x10, 0x20}, {}, {{PC, 0x102}}, 2},
        {"post-byte", {0x31, 0x97}, {{X, 5}, {Y, 5}}, {{Y, 0}}, 4, 1, {{0, {1, 1}}}},
        {"[n] wraps", {0x31, 0x9f, 0xff, 0xff}, {}, {{Y, 0x1234}}, 12, 1, {{0xffff, {0x12}}, {0, {0x34}}}},
        {"STA #", {0x87}, {{A, 0x12}}, {{PC, 0x102}}, 2, 1, {}, {{0x101, {0x12}}}},
        {"STY #", {0x10, 0x8f}, {{Y, 0x102}}, {{PC, 0x104}}, 4, 1, {}, {{0x102, {1, 2}}}},
        {"EXG A,D", {0x1e, 0x80}, {}, {{A, 0}, {B, 0xff}}},
        {"EXG D,A", {0x1e, 0x08}, {}, {{A, 0xff}, {B, 0xff}}},
    });
}

// W is E and F together, and Q is D followed by W, which is why MULD of 8000h by 7FFFh, C0008000h,
// shows as A = C0h and E = 80h. DIVD leaves the remainder in A and the quotient in B: -7 / 2 gives
// FFh and FDh. TFM moves one byte a step and needs another step to finish, so three bytes take
// four steps and 6 + 3 * 3 cycles. With MD bit 0 set a frame has 14 bytes, E and F lying between B
// and DP; traps enter at 20F0h and record their cause in MD bit 6 or 7.
TEST(Hd6309, AddedInstructions) {
    run_on(CPU_HD6309, {
        {"OIM", {0x01, 0x80, 5}, {}, {{CC, N}}, 6, 1, {{5, {1}}}, {{5, {0x81}}}},
        {"AIM", {0x62, 0xf0, 0x05}, {}, {{CC, Z}}, 8, 1, {{5, {1}}}, {{5, {0}}}},
        {"EIM", {0x75, 3, 0, 5}, {}, {}, 7, 1, {{5, {1}}}, {{5, {2}}}},
        {"TIM", {0x0b, 2, 5}, {}, {{CC, Z}}, 6, 1, {{5, {1}}}, {{5, {1}}}},
        {"SEXW", {0x14}, {{E, 0x80}}, {{A, 0xff}, {B, 0xff}, {CC, N}}, 4},
        {"LDQ #, STQ", {0xcd, 0, 0, 0, 1, 0x10, 0xdd, 4}, {}, {{F, 1}, {CC, 0}}, 13, 2, {{4, {9}}}, {{4, {0, 0, 0, 1}}}},
        {"LDQ", {0x10, 0xdc, 4}, {}, {{A, 0x81}, {B, 2}, {E, 3}, {F, 4}, {CC, N}}, 8, 1, {{4, {0x81, 2, 3, 4}}}},
        {"INCD from 8000h", {0x10, 0x4c}, {{A, 0x80}}, {{B, 1}, {CC, N}}, 3},
        {"INCW keeps C", {0x10, 0x5c}, {{E, 0xff}, {F, 0xff}}, {{CC, Z}}, 3},
        {"DECD overflows", {0x10, 0x4a}, {{A, 0x80}}, {{A, 0x7f}, {CC, V}}, 3},
        {"COMF", {0x11, 0x53}, {}, {{E, 0}, {F, 0xff}, {CC, N | C}}, 3},
        {"ADDE, SUBF", {0x11, 0x8b, 3, 0x11, 0xc0, 1}, {}, {{E, 3}, {F, 0xff}, {CC, N | C}}, 6, 2},
        {"ADCD clears H", {0x10, 0x89, 0, 0xff}, {{CC, H | C}}, {{A, 1}, {B, 0}, {CC, 0}}, 5},
        {"SBCD", {0x10, 0x82, 0, 0}, {{CC, C}}, {{A, 0xff}, {CC, N | C}}, 5},
        {"LDW, ADDW, SUBW", {0x10, 0x86, 1, 0, 0x10, 0x8b, 0, 5, 0x10, 0x80, 0, 6}, {}, {{E, 0}, {F, 0xff}}, 14, 3},
        {"ORD, ANDD, EORD", {0x10, 0x8a, 0xf1, 0x0f, 0x10, 0x84, 0x8f, 3, 0x10, 0x88, 1, 1}, {}, {{A, 0x80}, {B, 2}, {CC, N}}, 15, 3},
        {"SUBR X,Y", {0x10, 0x32, 0x12}, {{X, 2}, {Y, 1}}, {{Y, 0xffff}, {CC, N | C}}, 4},
        {"ADDR A,CC", {0x10, 0x30, 0x8a}, {{A, 2}, {CC, 1}}, {{CC, 3}}, 4},
        {"ADDR F,X takes W", {0x10, 0x30, 0xf1}, {{E, 1}, {F, 2}, {X, 1}}, {{X, 0x103}}},
        {"CMPR B,0", {0x10, 0x37, 0x9c}, {{B, 1}}, {{CC, N | C}}},
        {"TFR A,X takes D", {0x1f, 0x81}, {{A, 1}, {B, 2}}, {{X, 0x102}}},
        {"EXG X,V", {0x1e, 0x17}, {{X, 1}, {HD6309_REG_V, 2}}, {{X, 2}, {HD6309_REG_V, 1}}},
        {"PSHSW, PULUW", {0x10, 0x38, 0x10, 0x3b}, {{E, 1}, {F, 2}, {U, 0x7fff}}, {{E, 2}, {F, 0}, {U, 0x8001}}, 12, 2},
        {"BAND A,5,1", {0x11, 0x30, 0x69, 4}, {{A, 0xff}}, {{A, 0xfd}}, 7, 1, {{4, {0xdf}}}},
        {"BIOR B,0,7", {0x11, 0x33, 0x87, 4}, {}, {{B, 0x80}}, 7},
        {"BEOR CC,1,0", {0x11, 0x34, 0x08, 4}, {{CC, Z | C}}, {{CC, Z}}, 7, 1, {{4, {2}}}},
        {"LDBT A,7,2", {0x11, 0x36, 0x7a, 4}, {}, {{A, 4}}, 7, 1, {{4, {0x80}}}},
        {"STBT B,1,6", {0x11, 0x37, 0x8e, 4}, {{B, 2}}, {{B, 2}}, 8, 1, {{4, {1}}}, {{4, {0x41}}}},
        {"TFM X+,Y+", {0x11, 0x38, 0x12}, {{X, 4}, {Y, 8}, {F, 3}}, {{X, 7}, {Y, 11}, {F, 0}, {PC, 0x103}}, 15, 4,
         {{4, {1, 2, 3}}}, {{8, {1, 2, 3, 0}}}},
        {"TFM X,Y+", {0x11, 0x3b, 0x12}, {{X, 4}, {Y, 8}, {F, 2}}, {{X, 4}}, 12, 3, {{4, {7}}}, {{8, {7, 7}}}},
        {"MULD", {0x11, 0x8f, 0x7f, 0xff}, {{A, 0x80}}, {{A, 0xc0}, {E, 0x80}, {CC, N}}, 28},
        {"MULD with a product below 10000h", {0x11, 0x8f, 0, 3}, {{B, 5}, {CC, Z | V | C}}, {{A, 0}, {B, 0}, {F, 15}, {CC, 0}}, 28},
        {"DIVD", {0x11, 0x8d, 2}, {{A, 0xff}, {B, 0xf9}}, {{A, 0xff}, {B, 0xfd}, {CC, N | C}}, 25},
        {"DIVQ beyond 7FFFh", {0x11, 0x8e, 0, 1}, {{E, 0x80}}, {{E, 0x80}, {CC, N | V}}, 34},
        {"DIVQ of the least by -1", {0x11, 0x8e, 0xff, 0xff}, {{A, 0x80}}, {{A, 0}, {CC, Z | V}}},
        {"DIVD by 0", {0x11, 0x8d, 0}, {}, {{PC, 0x20f0}, {MD, 0x80}}, 33},
        {"no NEGW", {0x10, 0x50}, {{MD, 1}}, {{PC, 0x20f0}, {MD, 0x41}, {S, 0x7ff2}, {CC, ENTIRE}}, 22},
        {"no STA #", {0x87}, {}, {{PC, 0x20f0}, {MD, 0x40}}, 19},
        {"BITMD", {0x11, 0x3c, 0x41}, {{MD, 0xc1}, {CC, Z | V}}, {{MD, 0x81}, {CC, V}}},
        {"BITMD hides the modes", {0x11, 0x3c, 1}, {{MD, 0xc1}}, {{MD, 0xc1}, {CC, Z}}},
        {"LDMD, NOP", {0x11, 0x3d, 0x41, 0x12}, {{MD, 0x80}}, {{MD, 0x81}}, 6, 2},
        {"native SWI, RTI", {0x3f}, {{MD, 1}, {B, 3}, {E, 4}, {F, 5}, {DP, 6}}, {{S, 0x8000}, {PC, 0x101}}, 40, 2,
         {{0x20fa, {0x3b}}}, {{0x7ff4, {3, 4, 5, 6}}}},
        {"E,X", {0x31, 0x87}, {{X, 5}, {E, 0xff}}, {{Y, 4}}, 5},
        {"F,X", {0x31, 0x8a}, {{X, 5}, {F, 1}}, {{Y, 6}}, 5},
        {"W,X", {0x31, 0x8e}, {{X, 5}, {E, 1}}, {{Y, 0x105}}, 8},
        {"n,W", {0x31, 0xaf, 0, 3}, {{E, 1}}, {{Y, 0x103}}, 9},
        {",--W", {0x31, 0xef}, {{F, 6}}, {{Y, 4}, {F, 4}}, 7},
        {"[,W++]", {0x31, 0xd0}, {{F, 4}}, {{Y, 0x102}, {F, 6}}, 8, 1, {{4, {1, 2}}}},
    });
}

// This CPU has opcodes and post-bytes of its own, so it shares no rows with the others. XBDIV of
// 1000 by 7 leaves 142 in X and the remainder 6 in B. BLKMOV copies U bytes from Y to X, while
// DFILL counts words: two of them from FFFFh fill FFFFh to 0002h and leave X at 3. The count of
// 255 is 15 * 17, so DRORN ends where it began; it is also 15 * 16 + 15, so DROLN takes 0001h to
// 8000h.
TEST(Konami, Instructions) {
    run_on(CPU_KONAMI, {
        {"LDA #, ADDA #", {0x10, 0x78, 0x14, 8}, {}, {{A, 0x80}, {CC, H | N | V}}, 4, 2},
        {"SBCB direct", {0x23, 0xc4, 5}, {{DP, 0x40}, {B, 3}, {CC, C}}, {{B, 0}, {CC, Z}}, 3, 1, {{0x4005, {2}}}},
        {"ORB, ANDB, EORB, CMPB", {0x31, 0x0f, 0x25, 0x3c, 0x2d, 1, 0x35, 0x0d}, {}, {{B, 0x0d}, {CC, Z}}, 8, 4},
        {"LDY extended, STY ,X++", {0x45, 7, 0x40, 0, 0x5a, 0x21}, {{X, 8}}, {{X, 10}}, 11, 2, {{0x4000, {1, 2}}}, {{8, {1, 2}}}},
        {"SUBD, CMPU", {0x56, 0, 1, 0x50, 0, 0}, {}, {{A, 0xff}, {CC, Z}}, 8, 2},
        {"d8,PC", {0x08, 0x74, 0x10}, {}, {{X, 0x112}, {PC, 0x103}}, 6},
        {"d16,U", {0x08, 0x55, 1, 0}, {{U, 2}}, {{X, 0x102}}, 8},
        {"A,X", {0x09, 0xa0}, {{X, 0x1000}, {A, 0xff}}, {{Y, 0x0fff}}, 5},
        {"[D,Y]", {0x0a, 0xbf}, {{Y, 2}, {B, 2}}, {{U, 0x102}}, 11, 1, {{4, {1, 2}}}},
        {"[dir]", {0x08, 0xcc, 4}, {}, {{X, 0x102}}, 8, 1, {{4, {1, 2}}}},
        {"LEAX direct is illegal", {0x08, 0xc4}, {{X, 1}}, {{X, 1}, {PC, 0x102}}, 5},
        {"invalid post-byte", {0x3a, 0x00}, {{A, 7}}, {}, 2, 1, {}, {{0, {7}}}},
        {"illegal opcode", {0xd1}, {}, {{PC, 0x101}}, 1},
        {"NEGB", {0x87}, {{B, 1}}, {{B, 0xff}, {CC, N | C}}, 2},
        {"ROL memory", {0xa2, 0x26}, {{CC, C}}, {{CC, V | C}}, 2, 1, {{0, {0x80}}}, {{0, {1}}}},
        {"BLS taken", {0x71, 4}, {{CC, C}}, {{PC, 0x106}}, 3},
        {"LBGE taken", {0x6e, 1, 0}, {{CC, N | V}}, {{PC, 0x203}}, 6},
        {"BSR, RTS", {0xaa, 1, 0, 0x8f}, {}, {{PC, 0x102}}, 7, 2},
        {"TFR A to X", {0x3f, 0xa0}, {{A, 5}}, {{X, 5}}, 6},
        {"EXG B,X", {0x3e, 0x12}, {{B, 5}, {X, 0x102}}, {{B, 2}, {X, 5}}, 7},
        {"EXG with no register", {0x3e, 0xa0}, {}, {{A, 0xff}}},
        {"BDBNZ", {0xac, 4}, {}, {{B, 0xff}, {PC, 0x106}, {CC, N}}, 3},
        {"XDBNZ", {0xad, 4}, {{X, 1}}, {{PC, 0x102}, {CC, Z}}, 3},
        {"XYMUL", {0xb4}, {{X, 0xffff}, {Y, 2}}, {{X, 1}, {Y, 0xfffe}, {CC, C}}, 22},
        {"XBDIV", {0xb5}, {{X, 1000}, {B, 7}}, {{X, 142}, {B, 6}, {CC, C}}, 11},
        {"XBDIV by 0", {0xb5}, {{X, 1000}}, {{X, 0}, {CC, Z}}},
        {"BLKMOV", {0xb6}, {{Y, 4}, {X, 8}, {U, 3}}, {{U, 0}, {X, 11}, {Y, 7}}, 8, 1, {{4, {1, 2, 3, 4}}}, {{8, {1, 2, 3, 0}}}},
        {"DFILL wraps", {0xd0}, {{X, 0xffff}, {U, 2}, {A, 1}, {B, 2}}, {{X, 3}}, 8, 1, {}, {{0, {2, 1, 2, 0}}}},
        {"DLSRN 17", {0xb8, 17}, {{A, 0xff}, {B, 0xff}}, {{B, 0}, {CC, Z}}, 3},
        {"DASRN from memory", {0xbd, 0x26}, {{A, 0x80}}, {{A, 0xf0}, {CC, N}}, 3, 1, {{0, {3}}}},
        {"DROLN", {0xc0, 1}, {{A, 0x80}}, {{B, 1}, {CC, C}}},
        // Long counts go round: 17 steps through the carry, 16 without it.
        {"DRORN 255", {0xba, 255}, {{B, 1}}, {{A, 0}, {B, 1}, {CC, 0}}},
        {"DROLN 255", {0xc0, 255}, {{B, 1}}, {{A, 0x80}, {B, 0}, {CC, N}}},
        {"DLSLN 200", {0xbe, 200}, {{A, 0xff}, {B, 0xff}}, {{A, 0}, {B, 0}, {CC, Z}}},
        {"WASL", {0xa6, 0x26}, {}, {{CC, N | V}}, 4, 1, {{0, {0x40, 0x80}}}, {{0, {0x81, 0}}}},
        {"DINC", {0xc6}, {{A, 0xff}, {B, 0xff}}, {{CC, Z | V | C}}, 3},
        {"WDEC", {0xc9, 0x26}, {}, {{CC, N | C}}, 3, 1, {}, {{0, {0xff, 0xff}}}},
        {"AABS", {0xcc}, {{A, 0xff}}, {{A, 1}, {CC, C}}, 2},
        {"DABS of a positive", {0xce}, {{B, 5}, {CC, C | V}}, {{B, 5}, {CC, 0}}, 3},
    });
}
// clang-format on

TEST(Konami, LinesReachTheBoardUntilTheMachineStops) {
    // The callback is a plain function pointer, so the lambda can capture nothing and needs a
    // variable with static storage to write to.
    static int lines;
    {
        CpuRig rig(CPU_KONAMI);
        konami_line_control_callback = [](int value) { lines = value; };
        // The operand's byte goes to the callback whole, with no bit masked off.
        rig.load(0, {0x38, 0x85});
        rig.step();
        EXPECT_EQ(lines, 0x85);
    }
    // The inner block has ended and destroyed the rig, which is what must clear the global
    // callback; otherwise one machine's hook would still be there for the next.
    EXPECT_EQ(konami_line_control_callback, nullptr);
}

// Both requests wait behind the masks until CC is cleared. FIRQ must win although IRQ was raised
// first, and IRQ must then be taken as soon as the FIRQ handler's RTI has restored CC. The same
// numbers hold for all three CPUs.
TEST(M6809, FirqComesFirstAndIrqFollowsItsReturn) {
    for (const CpuType type : {CPU_M6809, CPU_HD6309, CPU_KONAMI}) {
        CpuRig rig(type);
        prepare(rig);
        // The value depends on a variable, so inside the braces a plain int would be a narrowing
        // conversion; the suffixes make it unsigned.
        rig.load(0x20f6, {type == CPU_KONAMI ? 0x9fu : 0x3bu});  // RTI
        rig.set(CC, NO_FIRQ | NO_IRQ);
        rig.set_line(M6809_IRQ_LINE, LINE_ASSERT);
        rig.set_line(M6809_FIRQ_LINE, LINE_ASSERT);
        // Writing CC is enough to have the request taken: the checks below see the handler's
        // address and the pushed frame before any cycle has been run.
        rig.set(CC, 0);
        EXPECT_EQ(rig.get(PC), 0x20f6u);
        // FIRQ pushes three bytes, the PC and CC, and not the whole register set.
        EXPECT_EQ(rig.get(S), 0x8000u - 3);

        // The line is level-sensitive. Left asserted, it would be served again as soon as RTI had
        // unmasked it.
        rig.set_line(M6809_FIRQ_LINE, LINE_CLEAR);
        // The 10 cycles of FIRQ's entry leave one of the eleven, enough to start RTI, which takes
        // 6 because it pulls only three bytes. IRQ's entry then adds 19. A slice ends between
        // instructions, so the total of 35 overshoots it.
        EXPECT_EQ(rig.run(11), 10 + 6 + 19);
        EXPECT_EQ(rig.get(PC), 0x20f8u);
        EXPECT_EQ(rig.get(S), 0x8000u - 12);
        // IRQ masks itself but leaves FIRQ open.
        EXPECT_EQ(rig.get(CC), ENTIRE | NO_IRQ);
        EXPECT_EQ(rig.acknowledged, (std::vector{M6809_FIRQ_LINE, M6809_IRQ_LINE}));
    }
}

TEST(M6809, NmiNeedsAStackAndAnEdge) {
    CpuRig rig(CPU_M6809);
    prepare(rig);
    rig.load(0, {0x10, 0xce, 0x70, 0x00});  // LDS #7000h
    // The program has not loaded S yet, and the value prepare put there does not count, so this
    // edge is lost and not merely delayed.
    rig.set_line(NMI_LINE, LINE_ASSERT);
    rig.step();
    // The line is already asserted, so this is no new edge even though LDS has now run. Only the
    // clear and assert below give one.
    rig.set_line(NMI_LINE, LINE_ASSERT);
    EXPECT_EQ(rig.get(PC), 4u);
    rig.set_line(NMI_LINE, LINE_CLEAR);
    rig.set_line(NMI_LINE, LINE_ASSERT);
    EXPECT_EQ(rig.get(PC), 0x20fcu);
    // The fifth word above S is at S + 10, the end of the 12-byte frame, where the return address
    // lies. It is 4, the address after the four-byte LDS.
    EXPECT_EQ(rig.get(REG_SP_CONTENTS - 5), 4u);
}

// The program reaches SYNC, then CWAI, and finally a handler that branches to itself. None of them
// does useful work, so each has to use up the slice instead of handing cycles back, which keeps
// the CPU in time with the rest of the machine.
TEST(M6809, WaitsUseUpTheirSlices) {
    CpuRig rig(CPU_M6809);
    prepare(rig);
    rig.load(0, {0x1a, NO_IRQ, 0x13, 0x3c, 0xff});  // ORCC, SYNC, CWAI
    rig.load(0x20f6, {0x20, 0xfe});                 // BRA to itself
    rig.run(100);
    // ORCC and SYNC have already run in the slice before, so this one is spent wholly on waiting
    // and comes to exactly 100.
    EXPECT_EQ(rig.run(100), 100);
    EXPECT_EQ(rig.get(PC), 3u);

    rig.set_line(M6809_IRQ_LINE, LINE_ASSERT);  // masked: it ends SYNC but not CWAI
    // The slice is used up by the wait, and CWAI's own 20 cycles come on top. Its operand FFh
    // leaves the IRQ mask set, so the asserted line cannot end this wait.
    EXPECT_EQ(rig.run(100), 120);
    EXPECT_EQ(rig.get(PC), 5u);

    rig.set_line(M6809_FIRQ_LINE, LINE_ASSERT);
    // CWAI pushed the full frame before it began to wait, so FIRQ adds nothing to it; a second
    // push would leave S lower still.
    EXPECT_EQ(rig.get(S), 0x8000u - 12);
    // The branch to itself gives up the slice, and its own three cycles are added.
    EXPECT_EQ(rig.run(1000), 1003);
}

// A slice run at once against the same cycles taken one instruction at a time: the cycles used,
// the registers and every write.
template <typename Load>
std::vector<u32> run_whole_or_stepped(CpuType type, CpuRig::Memory memory, int slice, bool stepped,
                                      Load load) {
    // Both ways of running start from a fresh rig with the same kind of memory, so a difference
    // between the results can only come from the slicing.
    CpuRig rig(type, {.memory = memory});
    prepare(rig);
    // Set before load is called, so that a caller's load could still choose another start.
    rig.set(PC, 0x100);
    load(rig);
    int cycles = 0;
    if (stepped) {
        while (cycles < slice) cycles += rig.step();
    } else {
        // The stepped loop stops once its total reaches the slice, the same rule by which run
        // ends, so the overshoot of the last instruction has to agree as well.
        cycles = rig.run(slice);
    }
    std::vector<u32> state = {u32(cycles)};
    for (const int reg : {PC, CC, A, B, X, U, DP}) state.push_back(rig.get(reg));
    // Addresses and values are appended in the order of the writes, so a write that is dropped,
    // doubled or moved makes the lists differ.
    for (const BusByte& write : rig.memory_writes)
        state.insert(state.end(), {write.address, write.value});
    return state;
}

constexpr CpuRig::Memory both_memories[] = {CpuRig::Memory::watched, CpuRig::Memory::plain};

// Code of zeros is NEG <$00 again and again, with another operand or opcode here and there.
TEST(M6809, RunsOfNegateDirectEndAsOneAtATime) {
    for (const CpuRig::Memory memory : both_memories) {
        for (const u32 page : {0x00u, 0x40u}) {
            // The cell that NEG works on: 0 stays 0, 05h alternates with FBh, and 80h stays 80h
            // but sets V each time. The final value and flags therefore depend on how many rounds
            // were run.
            for (const u8 initial : {0x00, 0x05, 0x80}) {
                // At six cycles a NEG, 5 ends inside the first instruction, 100 ends after 17 of
                // them, still short of the changed bytes, and 3000 runs past those.
                for (const int slice : {5, 100, 3000}) {
                    const auto load = [&](CpuRig& rig) {
                        rig.set(DP, page);
                        rig.byte(page << 8) = initial;
                        rig.load(0x100 + 40, {0x00, 0x07});  // NEG <$07
                        rig.load(0x100 + 81, {0x4c});        // INCA, and the pairs fall odd
                    };
                    EXPECT_EQ(run_whole_or_stepped(CPU_M6809, memory, slice, false, load),
                              run_whole_or_stepped(CPU_M6809, memory, slice, true, load))
                        << int(memory) << " " << page << " " << int(initial) << " " << slice;
                }
            }
        }
    }
}

// The index mode takes two from the PC, which has just moved past the two-byte instruction. At
// 0100h the PC goes to 0102h and back to 0100h, so the instruction reads its own bytes as data and
// is then fetched again. Apart from ADDA, which adds 14h to A every round, the state stops
// changing after the first round.
TEST(Konami, InstructionsThatStepBackOntoThemselvesEndAsOneAtATime) {
    const std::vector<u32> programs[] = {
        {0x51, 0x7b},  // CMPU [,--PC]
        {0x41, 0x73},  // LDD ,--PC
        {0x36, 0x73},  // CMPA ,--PC
        {0x14, 0x73},  // ADDA ,--PC, which does not settle
    };
    for (const CpuRig::Memory memory : both_memories) {
        for (const std::vector<u32>& program : programs) {
            for (const int slice : {5, 100, 3000}) {
                const auto load = [&](CpuRig& rig) {
                    rig.load(0x100, program);
                    // The indirect CMPU takes its own two bytes, 517Bh, as the operand's address.
                    // The word stored there equals U, so the comparison gives zero.
                    rig.load(program[0] << 8 | program[1], {0x12, 0x34});
                    rig.set(U, 0x1234);
                };
                EXPECT_EQ(run_whole_or_stepped(CPU_KONAMI, memory, slice, false, load),
                          run_whole_or_stepped(CPU_KONAMI, memory, slice, true, load))
                    << int(memory) << " " << program[0] << " " << slice;
            }
        }
    }
}

TEST(Hd6309, FirqCanStackEverything) {
    CpuRig rig(CPU_HD6309);
    prepare(rig);
    // Bit 0 selects native mode and bit 1 makes FIRQ push everything, so the frame has 14 bytes
    // where the short one has 3.
    rig.set(MD, 3);
    rig.set_line(M6809_FIRQ_LINE, LINE_ASSERT);
    EXPECT_EQ(rig.get(S), 0x8000u - 14);
    // The short entry takes 10 cycles; eleven more bytes at one cycle each make 21.
    EXPECT_EQ(rig.step(), 21);
    EXPECT_EQ(rig.entry().info(nullptr, CPU_INFO_FLAGS), "EF.I.... (MD:efIZ)");
}

}  // namespace
}  // namespace vesk

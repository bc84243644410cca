// What the 68EC020 and 68020 have beyond the 68000, or do otherwise.
#include <gtest/gtest.h>

#include "core/cpu_interface.h"
#include "core/interrupts.h"
#include "core/memory.h"
#include "cpu/m68000_rig.h"
#include "support/log_capture.h"

namespace vesk::m68k_test {
namespace {

constexpr u32 data = 0x2000;
// Frames lie just below the initial stack pointer. The short one is 8 bytes: status word, pc long
// word, format word. The long one adds the address of the instruction, for 12.
constexpr u32 short_frame = stack - 8;
constexpr u32 long_frame = stack - 12;
constexpr u32 least = 0x80000000;
constexpr u32 minus_one = 0xffffffff;

void run_on_both(const std::vector<CpuCase>& cases) {
    run_on(CPU_M68EC020, cases);
    run_on(CPU_M68020, cases);
}

// clang-format off
TEST(M68020, FormsAddresses) {
    constexpr u32 lea = 0x43f0;  // LEA (...,A0,...),A1
    // The brief word 0x2410 means D2.W, scale 4 and displacement 16: 256 - 2 * 4 + 16 = 264. In
    // 0x2322 the index is added before memory is read: data + 4 + 2 * 2 finds 0x30000, and the
    // outer -1 makes 0x2ffff. In 0x2327 it is added afterwards: data + 4 finds 0x30000, and adding
    // 4 and 0x10000 makes 0x40004. A memory entry is one word, so a long word takes two. MOVEM
    // stores data - 4 for A0, one step below its starting value.
    run_on_both({
        {"(16,A0,D2.W*4)", {lea, 0x2410}, {{A0, 256}, {D2, 0xfffe}}, {{A1, 264}}, 9},
        {"(bd.W,A0,D2.L*8)", {lea, 0x2f20, 0xfff0}, {{A0, 256}, {D2, 0x10000}}, {{A1, 0x800f0}}, 11},
        {"(bd.L) alone", {lea, 0x01f0, 0x1234, 0x5678}, {{A0, 256}, {D0, 1}}, {{A1, 0x12345678}}, 15},
        {"([bd.W,A0,D2.W*2],od.W)", {lea, 0x2322, 4, 0xffff}, {{A0, data}, {D2, 2}},
         {{A1, 0x2ffff}, {PC, origin + 8}}, 18, 1, {{data + 8, {3, 0}}}},
        {"([bd.W,A0],D2.W*2,od.L)", {lea, 0x2327, 4, 1, 0}, {{A0, data}, {D2, 2}},
         {{A1, 0x40004}, {PC, origin + 10}}, 18, 1, {{data + 4, {3, 0}}}},
        {"([2,PC]) counts from its first word", {0x43fb, 0x0161, 4, 0xabcd, 0xef01}, {}, {{A1, 0xabcdef01}}, 16},
        {"([bd.L],od.W) with base and index suppressed", {lea, 0x01f2, 0, data, 0xfffe}, {{A0, 256}, {D0, 4}},
         {{A1, 0x2ffe}, {PC, origin + 10}}, 0, 1, {{data, {0, 0x3000}}}},
        {"an odd long word", {0x2290}, {{A0, data + 1}, {A1, data + 0x13}}, {}, 8, 1,
         {{data, {0x0011, 0x2233, 0x4455}}}, {{data + 0x12, {0x0011, 0x2233, 0x4400}}}},
        {"an odd word", {0x3290}, {{A0, data + 3}, {A1, data + 0x11}}, {}, 8, 1,
         {{data + 2, {0x2233, 0x4455}}}, {{data + 0x10, {0x0033, 0x4400}}}},
        {"CMPI with (d16,PC)", {0x0c7a, 5, 2, 5}, {}, {{SR, 0x2704}}, 7},
        {"TST.L #0", {0x4abc, 0, 0}, {}, {{SR, 0x2704}, {PC, origin + 6}}, 6},
        {"MOVEM stores its base decremented", {0x48e0, 0x8080}, {{A0, data}, {D0, 7}}, {{A0, data - 8}},
         12, 1, {}, {{data - 8, {0, 7, 0, data - 4}}}},
        {"([bd.W,A0],D2.L*4) post-indexed", {lea, 0x2d25, 4}, {{A0, data}, {D2, 2}}, {{A1, 0x30008}}, 0, 1,
         {{data + 4, {3, 0}}}},
        {"([A0,D2.W]) with no displacements", {lea, 0x2911}, {{A0, data}, {D2, 4}}, {{A1, 0x30000}}, 0, 1,
         {{data + 4, {3, 0}}}},
        {"(bd.W,D2.W) with the base suppressed", {lea, 0x21a0, 0x10}, {{A0, data}, {D2, 4}}, {{A1, 0x14}}},
        {"(bd.W,A0) with the index suppressed", {lea, 0x2160, 0x10}, {{A0, data}, {D2, 4}}, {{A1, data + 0x10}}},
        {"([bd.L,ZPC],od.L)", {0x43fb, 0x01b3, 0, data, 0, 8}, {}, {{A1, 0x30008}, {PC, origin + 12}}, 0, 1,
         {{data, {3, 0}}}},
        {"(2,A0,A1.W*4)", {lea, 0x9402}, {{A0, data}, {A1, 0xffffff00}}, {{A1, data - 0x400 + 2}}},
        {"(16,PC,D0.W*8)", {0x43fb, 0x0e10}, {{D0, 1}}, {{A1, origin + 2 + 0x10 + 8}}},
        {"PEA (bd.L,A0)", {0x4870, 0x0170, 0, 0x10}, {{A0, data}}, {{A7, stack - 4}}, 0, 1, {},
         {{stack - 4, {0, data + 0x10}}}},
        {"NEG.L (bd.L,A0)", {0x44b0, 0x0170, 0, 0x10}, {{A0, data}}, {{SR, 0x2719}}, 0, 1,
         {{data + 0x10, {0, 1}}}, {{data + 0x10, {0xffff, 0xffff}}}},
        {"SCC (bd.W,A0)", {0x54f0, 0x0160, 0x0010}, {{A0, data}}, {}, 0, 1, {}, {{data + 0x10, {0xff00}}}},
        {"TST.W A0", {0x4a48}, {{A0, 0x8000}}, {{SR, 0x2708}}},
        {"TST.L A0", {0x4a88}, {{A0, 0}}, {{SR, 0x2704}}},
        {"TST.B A0 is no instruction", {0x4a08}, {}, {{PC, handler(4)}}},
        {"TST.W (d16,PC)", {0x4a7a, 2, 0x8000}, {}, {{SR, 0x2708}}},
        {"TST.B (d8,PC,D0)", {0x4a3b, 0x0002, 0x807f}, {}, {{SR, 0x2708}}},
        {"TST.W #0", {0x4a7c, 0}, {}, {{SR, 0x2704}, {PC, origin + 4}}},
        {"TST.B # looks at the low byte", {0x4a3c, 0xff80}, {}, {{SR, 0x2708}}},
        {"TST.W A0 looks at the low word", {0x4a48}, {{A0, 0x10000}}, {{SR, 0x2704}}},
    });
    // Both types get the same MOVE.W to 0xff002000 and differ in where it lands: with 24 address
    // lines it reaches 0x2000, with 32 the low address stays 0. The jump keeps the full pc, while
    // REG_PC shows its low 24 bits.
    run_on(CPU_M68EC020, {
        {"24 lines", {0x3080}, {{A0, 0xff000000 + data}, {D0, 7}}, {}, 0, 1, {}, {{data, {7}}}},
        {"JMP", {0x4ef8, 0x8000}, {}, {{PC, 0xffff8000}, {REG_PC, 0xff8000}}, 4},
    });
    run_on(CPU_M68020, {
        {"32 lines", {0x3080}, {{A0, 0xff000000 + data}, {D0, 7}}, {}, 0, 1, {},
         {{data, {0}}, {0xff000000 + data, {7}}}},
    });
}

TEST(M68020, Branches) {
    // Displacements count from the word after the opcode: 0x10000 leads to origin + 0x10002 and
    // -0x100 to origin - 0xfe. The branch by 3 aims at origin + 5 and runs the word at origin + 4,
    // MOVEQ #5,D0. A DBcc that runs out leaves 0xffff in the low word of its counter. LINK.L
    // pushes A0 first, so its -0x1000 is taken from stack - 4.
    run_on_both({
        {"BNE.L", {0x66ff, 1, 0}, {}, {{PC, origin + 0x10002}}, 6},
        {"BEQ.L not taken", {0x67ff, 1, 0}, {}, {{PC, origin + 6}}, 6},
        {"BEQ.B not taken", {0x6710}, {}, {{PC, origin + 2}}, 4},
        {"BSR.L", {0x61ff, 0xffff, 0xff00}, {}, {{PC, origin - 0xfe}}, 7, 1, {}, {{stack - 4, {0, origin + 6}}}},
        {"DBEQ expired", {0x57c8, 0x10}, {}, {{D0, 0xffff}}, 10},
        {"DBF expired", {0x51c8, 0x10}, {}, {{D0, 0xffff}}, 6},
        {"an odd target runs the word below it", {0x6003, nop, 0x7005}, {}, {{D0, 5}}, 12, 2},
        {"LINK.L", {0x4808, 0xffff, 0xf000}, {}, {{A0, stack - 4}, {A7, stack - 0x1004}}, 6},
        {"CALLM is stepped over", {0x06f9, 4, 0, 0}, {}, {{PC, origin + 8}, {A7, stack}}, 64},
    });
}

TEST(M68020, MultipliesAndDivides) {
    constexpr u32 mul = 0x4c00, div = 0x4c40;  // by D0, with D1 low and D2 high
    // Bits 12 to 14 of the extension word number the low register and bits 0 to 2 the high one;
    // bit 11 makes the operation signed and bit 10 makes it 64 bits wide.
    constexpr u32 u32_form = 0x1002, s32_form = 0x1802, u64_form = 0x1402, s64_form = 0x1c02;
    // -7 / 2 truncates toward zero: quotient -3, remainder -1. Naming D1 for both results, as
    // 0x1001 does, keeps the quotient: 100 / 7 leaves 14 and drops the 2. On overflow a division
    // leaves its registers alone and sets V, as -2^31 / -1 does with D2 = 9. A 64-bit product
    // takes N from bit 63, so 2 * 0x40000000 clears it, where a 32-bit product of 0x80000000 sets
    // it. Dividing by zero stacks origin + 4 as the return address and origin as the instruction.
    run_on_both({
        {"MULU.L overflows", {mul, u32_form}, {{D0, 0x10000}, {D1, 0x10000}}, {{D1, 0}, {D2, 0}, {SR, 0x2706}}, 43},
        {"MULS.L just fits", {mul, s32_form}, {{D0, 0xffff8000}, {D1, 0x10000}}, {{D1, least}, {SR, 0x2708}}},
        {"MULS.L overflows", {mul, s32_form}, {{D0, minus_one}, {D1, least}}, {{D1, least}, {SR, 0x270a}}},
        {"MULU.L to 64", {mul, u64_form}, {{D0, minus_one}, {D1, minus_one}}, {{D2, 0xfffffffe}, {D1, 1}, {SR, 0x2708}}},
        {"MULS.L to 64", {mul, s64_form}, {{D0, least}, {D1, least}}, {{D2, 0x40000000}, {D1, 0}, {SR, 0x2700}}},
        {"MULS.L to 64 of a negative", {mul, s64_form}, {{D0, minus_one}, {D1, 5}, {SR, 0x2703}},
         {{D2, minus_one}, {D1, u32(-5)}, {SR, 0x2708}}},
        {"MULS.L to 64 of zero keeps X", {mul, s64_form}, {{D1, 5}, {SR, 0x271f}}, {{D2, 0}, {D1, 0}, {SR, 0x2714}}},
        {"MULU.L to 64 takes N from bit 63", {mul, u64_form}, {{D0, 2}, {D1, 0x40000000}},
         {{D2, 0}, {D1, least}, {SR, 0x2700}}},
        {"MULU.L sets N from bit 31", {mul, u32_form}, {{D0, 0x10000}, {D1, 0x8000}}, {{D1, least}, {SR, 0x2708}}},
        {"MULS.L of -2^31 by 1", {0x4c03, 0x0800}, {{D3, 1}, {D0, least}}, {{D0, least}, {SR, 0x2708}}},
        {"MULS.L D0,D3", {mul, 0x3800}, {{D0, u32(-3)}, {D3, 7}}, {{D3, u32(-21)}, {SR, 0x2708}}},
        {"MULU.L (A0)", {0x4c10, u32_form}, {{A0, data}, {D1, 3}}, {{D1, 0x369d0368}}, 0, 1, {{data, {0x1234, 0x5678}}}},
        {"MULU.L #7", {0x4c3c, u32_form, 0, 7}, {{D1, 3}}, {{D1, 21}, {PC, origin + 8}}},
        {"DIVSL.L", {div, s32_form}, {{D0, 2}, {D1, u32(-7)}}, {{D1, u32(-3)}, {D2, minus_one}, {SR, 0x2708}}, 84},
        {"DIVU.L keeps the quotient", {div, 0x1001}, {{D0, 7}, {D1, 100}}, {{D1, 14}}},
        {"DIVU.L of 64", {div, u64_form}, {{D0, 0x20}, {D2, 0x10}, {D1, 0x11}}, {{D1, least}, {D2, 0x11}}},
        {"an overflow clears C", {div, u64_form}, {{D0, 1}, {D2, 1}, {SR, 0x2705}}, {{D2, 1}, {SR, 0x2706}}},
        {"a quotient of -2^31 fits", {div, s64_form}, {{D0, 1}, {D2, minus_one}, {D1, least}},
         {{D1, least}, {D2, 0}, {SR, 0x2708}}},
        {"-2^31 / -1", {div, s32_form}, {{D0, minus_one}, {D1, least}, {D2, 9}}, {{D2, 9}, {SR, 0x2702}}},
        {"-2^63 / -1", {div, s64_form}, {{D0, minus_one}, {D2, least}}, {{D2, least}, {SR, 0x2702}}},
        {"DIVS.W of -2^31 by -1", {0x81fc, 0xffff}, {{D0, least}}, {{D0, least}, {SR, 0x2702}}, 58},
        {"by zero", {div, u32_form}, {}, {{PC, handler(5)}}, 84 + 38, 1, {},
         {{long_frame, {0x2700, 0, origin + 4, 0x2014, 0, origin}}}},
    });
}

TEST(M68020, HandlesBitFields) {
    const std::vector<MemoryUnits> bytes = {{data - 2, {0x0001, 0x1234, 0x5678, 0x9abc}}};
    // Offset 0 is the top bit. In a register the field wraps: {30:4} of 0x80000003 takes the
    // bottom bits 11 and then the top bits 10, which is 14. In memory it runs on: offset 35 begins
    // inside 0x9a and yields 0xd5, and offset -1 joins the last bit of 0x01 to the top seven of
    // 0x12 for 0x89. For a register field, offset and width count modulo 32, so 40 is 8, and a
    // width of 0 means 32. BFFFO returns offset + width when no bit is set: 4 + 8 = 12.
    run_on_both({
        {"BFEXTU D0{30:4} wraps", {0xe9c0, 0x1784}, {{D0, 0x80000003}}, {{D1, 14}, {SR, 0x2708}}, 8},
        {"BFEXTS D0{30:4}", {0xebc0, 0x1784}, {{D0, 0x80000003}}, {{D1, u32(-2)}}},
        {"BFTST D0{4:8}", {0xe8c0, 0x0108}, {{D0, 0xf00fffff}, {SR, 0x2713}}, {{SR, 0x2714}}, 6},
        {"BFSET D0{28:8}", {0xeec0, 0x0708}, {}, {{D0, 0xf000000f}, {SR, 0x2704}}, 12},
        {"BFINS D2,D2{0:8}", {0xefc2, 0x2008}, {{D2, 0x12345680}}, {{D2, 0x80345680}, {SR, 0x2708}}, 10},
        {"BFFFO D0{D2:D3}", {0xedc0, 0x18a3}, {{D0, 0x00100000}, {D2, 40}, {D3, 40}}, {{D1, 11}}, 18},
        {"BFFFO of nothing", {0xedc0, 0x1108}, {{D0, 1}}, {{D1, 12}, {SR, 0x2704}}},
        {"BFEXTU D0{0:D3} of width 33", {0xe9c0, 0x1023}, {{D0, least}, {D3, 33}}, {{D1, 1}, {SR, 0x2708}}},
        {"BFEXTU D0{0:0} of width 32", {0xe9c0, 0x1000}, {{D0, least + 1}}, {{D1, least + 1}, {SR, 0x2708}}},
        {"BFTST (d16,PC){0:8} keeps X", {0xe8fa, 0x0008, data - origin - 4}, {{SR, 0x271f}}, {{SR, 0x2710}},
         0, 1, bytes},
        {"BFEXTU (A0){35:8} reaches past the base", {0xe9d0, 0x1888}, {{A0, data}, {D2, 35}},
         {{D1, 0xd5}, {SR, 0x2708}}, 0, 1, bytes},
        {"BFEXTU (A0){-1:8}", {0xe9d0, 0x1888}, {{A0, data}, {D2, minus_one}}, {{D1, 0x89}}, 19, 1, bytes},
        {"BFFFO (A0){-3:8}", {0xedd0, 0x1888}, {{A0, data}, {D2, u32(-3)}}, {{D1, minus_one}}, 32, 1, bytes},
        {"BFCHG (A0){4:32}", {0xead0, 0x0100}, {{A0, data}}, {{SR, 0x2700}}, 24, 1, bytes,
         {{data, {0x1dcb, 0xa987, 0x6abc}}}},
        {"BFEXTS (A0){4:32}", {0xebd0, 0x1100}, {{A0, data}}, {{D1, 0x23456789}}, 19, 1, bytes},
        {"BFCLR (A0){12:8}", {0xecd0, 0x0308}, {{A0, data}}, {}, 24, 1, bytes, {{data, {0x1230, 0x0678}}}},
        {"BFINS D1,(A0){6:30}", {0xefd0, 0x119e}, {{A0, data}, {D1, 0xc0000005}}, {{SR, 0x2700}}, 21, 1,
         bytes, {{data, {0x1000, 0x0000, 0x5abc}}}},
    });
}

TEST(M68020, ComparesAndSwaps) {
    const std::vector<MemoryUnits> words = {{data, {0x8000, 0x1234}}};
    // Bits 12 to 15 name the address register, bits 6 to 8 the register to store and bits 0 to 2
    // the one to compare with: 0x90c1 is A1, D3 and D1.
    constexpr u32 first = 0x8080, second = 0x90c1;  // (A0) D0:D2 and (A1) D1:D3
    // Byte and word forms look at the low part of the compare register and replace that part on
    // failure: 0x101 against 0x80 becomes 0x180, with V from 0x80 - 0x01. CAS2 writes when both
    // pairs match; otherwise it loads what it read, so 0x21235 becomes 0x21234. With one compare
    // register for both pairs the second value stays, 2 here, and with one address for both the
    // second store stays, 6 here.
    run_on_both({
        {"CAS.W", {0x0cd0, 0x0040}, {{A0, data}, {D0, 0xffff8000}, {D1, 7}}, {{SR, 0x2704}}, 19, 1, words, {{data, {7}}}},
        {"CAS.B fails", {0x0ad0, 0x0040}, {{A0, data}, {D0, 0x101}}, {{D0, 0x180}, {SR, 0x2702}}, 16, 1, words, words},
        {"CAS2.W", {0x0cfc, first, second}, {{A0, data}, {A1, data + 2}, {D0, 0x8000}, {D1, 0x1234}, {D2, 5}, {D3, 6}},
         {{SR, 0x2704}}, 15, 1, words, {{data, {5, 6}}}},
        {"CAS2.W fails", {0x0cfc, first, second}, {{A0, data}, {A1, data + 2}, {D0, 0x18000}, {D1, 0x21235}},
         {{D0, 0x18000}, {D1, 0x21234}, {SR, 0x2709}}, 12, 1, words, words},
        {"CAS.B (A7)+ steps by two", {0x0adf, 0x0040}, {{D0, 0x12}, {D1, 0x34}, {SR, 0x2710}},
         {{A7, stack + 2}, {SR, 0x2714}}, 19, 1, {{stack, {0x1200}}}, {{stack, {0x3400}}}},
        {"CAS.W -(A7) fails", {0x0ce7, 0x0040}, {{D0, 0xabcd0006}}, {{A7, stack - 2}, {D0, 0xabcd0005}, {SR, 0x2709}},
         17, 1, {{stack - 2, {5}}}},
        {"CAS.L fails", {0x0ed0, 0x0040}, {{A0, data}, {D0, 0x80001235}}, {{D0, 0x80001234}, {SR, 0x2709}}, 16, 1,
         words, words},
        {"CAS2.L fails into one register", {0x0efc, 0x8080, 0x9080}, {{A0, data}, {A1, data + 4}, {D0, 1}},
         {{D0, 2}, {SR, 0x2700}}, 12, 1, {{data, {0, 1, 0, 2}}}, {{data, {0, 1, 0, 2}}}},
        {"CAS2.L twice to one place", {0x0efc, first, second}, {{A0, data}, {A1, data}, {D0, 7}, {D1, 7}, {D2, 5}, {D3, 6}},
         {{SR, 0x2704}}, 15, 1, {{data, {0, 7}}}, {{data, {0, 6}}}},
    });
}

TEST(M68020, ChecksBounds) {
    const std::vector<MemoryUnits> around_zero = {{data, {0xfff6, 0x000a}}};
    // Bounds may be signed or unsigned: 0xfb to 0x05 holds 0xff, and 0x10 to 0xf0 holds 0x80. A
    // data register is cut to the operand's size, so 0x1000a equals the bound 0x000a and sets Z.
    // An address register is compared whole, so 0x10000 is out of range though its low word is 0.
    // Bit 11 of the extension word turns CMP2, which sets flags, into CHK2, which also traps
    // through vector 6. CHK.L traps on 0x10000 above 0xffff, while CHK.W sees 5 and 7 and goes on.
    run_on_both({
        {"signed bytes", {0x00d0, 0x1000}, {{A0, data}, {D1, 0xff}}, {{SR, 0x2700}}, 22, 1, {{data, {0xfb05}}}},
        {"unsigned bytes", {0x00d0, 0x1000}, {{A0, data}, {D1, 0x80}}, {{SR, 0x2700}}, 22, 1, {{data, {0x10f0}}}},
        {"below them", {0x00d0, 0x1000}, {{A0, data}, {D1, 0x0f}}, {{SR, 0x2701}}, 22, 1, {{data, {0x10f0}}}},
        {"on a bound", {0x02d0, 0x1800}, {{A0, data}, {D1, 0x1000a}}, {{SR, 0x2704}}, 22, 1, around_zero},
        {"signed longs", {0x04d0, 0x1800}, {{A0, data}, {D1, minus_one}}, {{SR, 0x2700}}, 22, 1,
         {{data, {0xffff, 0xfff6, 0, 10}}}},
        {"An within", {0x02d0, 0x9800}, {{A0, data}, {A1, minus_one}}, {{PC, origin + 4}}, 22, 1, around_zero},
        {"An counts whole", {0x02d0, 0x9800}, {{A0, data}, {A1, 0x10000}}, {{PC, handler(6)}}, 62, 1,
         around_zero, {{long_frame, {0x2701, 0, origin + 4, 0x2018, 0, origin}}}},
        {"CMP2.W (d16,PC) counts from its displacement", {0x02fa, 0x1000, 2, 5, 0x10}, {{D1, 0x10}},
         {{SR, 0x2704}, {PC, origin + 6}}, 23},
        {"CHK.L", {0x4101}, {{D0, 0x10000}, {D1, 0xffff}, {SR, 0x270f}}, {{PC, handler(6)}, {SR, 0x2707}}, 48},
        {"CHK.W looks at a low word", {0x4181}, {{D0, 0x12340005}, {D1, 0x70007}, {SR, 0x270f}},
         {{PC, origin + 2}, {SR, 0x270f}}, 8},
        {"CHK.W below zero", {0x4181}, {{D0, 0xffff}, {D1, 7}}, {{PC, handler(6)}}, 48, 1, {},
         {{long_frame, {0x2708, 0, origin + 2, 0x2018, 0, origin}}}},
        {"CHK.L #data", {0x413c, 1, 0}, {{D0, 0x10000}}, {{PC, origin + 6}}, 12},
        {"CHK.L (A0)+", {0x4118}, {{A0, data}, {D0, 6}}, {{A0, data + 4}, {PC, handler(6)}}, 52, 1,
         {{data, {0, 5}}}},
    });
}

TEST(M68020, HandlesDecimals) {
    // PACK adds its constant before it drops the upper halves: 0x3132 + 0xcfd0 is 0x0102 in 16
    // bits, which packs to 0x12. UNPK adds afterwards: 0x12 spreads to 0x0102, and 0x3030 makes it
    // 0x3132. The rest of the target register is kept. On A7 a byte step counts two, so PACK takes
    // two bytes and stores one with A7 down by 6. ABCD of 0x85 and 0x0f goes from 0x94 to 0x9a by
    // adding 6, then to 0xfa by adding 0x60, with a carry. NBCD of zero leaves Z as it was.
    run_on_both({
        {"PACK", {0x8340, 0xcfd0}, {{D0, 0x3132}, {D1, 0xaa00}}, {{D1, 0xaa12}}, 6},
        {"UNPK", {0x8380, 0x3030}, {{D0, 0x12}, {D1, 0xa0000}}, {{D1, 0xa3132}}, 8},
        {"PACK in memory", {0x8348, 0}, {{A0, data + 2}, {A1, data + 4}}, {{A0, data}, {A1, data + 3}}, 13, 1,
         {{data, {0x0102}}}, {{data + 2, {0x0012}}}},
        {"UNPK on the stack", {0x8f8f, 0}, {}, {{A7, stack - 6}}, 13, 1,
         {{stack - 2, {0x1200}}}, {{stack - 6, {0x0100, 0x0200}}}},
        {"PACK keeps the adjusted digits", {0x8340, 0x0123}, {{D0, 0x0405}, {D1, 0xffff}}, {{D1, 0xff58}}, 6},
        {"UNPK carries the adjustment", {0x8380, 0xffff}, {{D0, 0x12}}, {{D1, 0x0101}}, 8},
        {"UNPK to memory", {0x8388, 0x3030}, {{A0, data + 1}, {A1, data + 4}}, {{A0, data}, {A1, data + 2}}, 13, 1,
         {{data, {0x1200}}}, {{data + 2, {0x3132}}}},
        {"PACK to memory", {0x8348, 0}, {{A0, data + 2}, {A1, data + 4}}, {{A0, data}, {A1, data + 3}}, 13, 1,
         {{data, {0x0102, 0xaaaa}}}, {{data + 2, {0xaa12}}}},
        {"PACK on the stack", {0x8f4f, 0}, {}, {{A7, stack - 6}}, 13, 1, {{stack - 4, {0x0100, 0x0200}}},
         {{stack - 6, {0x1200}}}},
        {"ABCD of bad digits", {0xc101}, {{D0, 0x85}, {D1, 0x0f}}, {{D0, 0xfa}, {SR, 0x2719}}, 4},
        {"SBCD of a bad digit", {0x8101}, {{D0, 0xa0}}, {{D0, 0x40}, {SR, 0x2711}}, 4},
        {"NBCD of zero", {0x4800}, {{SR, 0x2705}}, {{D0, 0}, {SR, 0x270c}}, 6},
        {"NBCD of ten", {0x4800}, {{D0, 0x10}}, {{D0, 0x90}, {SR, 0x2719}}},
        {"EXTB", {0x49c0}, {{D0, 0x1280}}, {{D0, 0xffffff80}}, 4},
    });
}

TEST(M68020, TakesAndLeavesExceptions) {
    // The format word holds the frame format in its top digit and four times the vector below it:
    // 0x0010 for vector 4, 0x201c for a long frame of vector 7. BKPT and privilege errors stack
    // the address of the instruction itself, TRAP the next one. Entry clears the trace bits, so
    // 0xc000 becomes 0x2000. With M set, as in 0x1000, TRAP uses the master stack. RTE of format 9
    // leaves the refused frame in place and pushes another below it. RTD adds its operand after
    // the pop: stack + 4 + 8.
    run_on_both({
        {"BKPT by a user", {0x484b}, {{SR, 0xc000}}, {{PC, handler(4)}, {SR, 0x2000}, {USP, user_sp}}, 20, 1, {},
         {{short_frame, {0xc000, 0, origin, 0x0010}}}},
        {"no coprocessor", {0xf200, 0x7001}, {}, {{PC, handler(11)}}, 20, 1, {}, {{short_frame, {0x2700, 0, origin, 0x2c}}}},
        {"MOVEQ with bit 8", {0x71ff}, {}, {{PC, handler(4)}}, 20},
        {"MOVE from SR by a user", {0x40c0}, {{SR, 0}}, {{PC, handler(8)}}, 34},
        {"RESET by a user", {0x4e70}, {{SR, 0}}, {{PC, handler(8)}}, 34},
        {"TRAP on the master stack", {0x4e4f}, {{SR, 0x1000}}, {{SR, 0x3000}, {ISP, stack}}, 24, 1, {},
         {{master_sp - 8, {0x1000, 0, origin + 2, 0xbc}}}},
        {"TRAPNE.W", {0x56fa, 0}, {}, {{PC, handler(7)}}, 26, 1, {}, {{long_frame, {0x2700, 0, origin + 4, 0x201c, 0, origin}}}},
        {"TRAPF.L", {0x51fb, 0, 0}, {}, {{PC, origin + 6}}, 8},
        {"RTE of format 2", {0x4e73}, {}, {{PC, data}, {A7, user_sp}, {ISP, stack + 12}}, 20, 1,
         {{stack, {0x0004, 0, data, 0x201c}}}},
        {"RTE of format 9", {0x4e73}, {}, {{PC, handler(14)}, {A7, short_frame}}, 4, 1, {{stack, {0, 0, data, 0x9000}}}},
        {"MOVEC to MSP", {0x4e7b, 0x8803}, {{A0, data}}, {{MSP, data}, {A7, stack}}, 12},
        {"MOVEC from ISP", {0x4e7a, 0x0804}, {{SR, 0x3700}}, {{D0, stack}}, 6},
        {"MOVEC of no register", {0x4e7a, 0x0805}, {}, {{PC, handler(4)}}, 20},
        {"MOVES.W to An", {0x0e50, 0x9000}, {{A0, data}}, {{A1, 0xffff8000}}, 11, 1, {{data, {0x8000}}}},
        {"MOVES.L A0,(A0)+", {0x0e98, 0x8800}, {{A0, data}}, {}, 11, 1, {}, {{data, {0, data + 4}}}},
        {"MOVEC keeps 3 bits of SFC", {0x4e7b, 0x0000, 0x4e7a, 0x1000}, {{D0, minus_one}}, {{D1, 7}}, 0, 2},
        {"MOVEC keeps all of CACR", {0x4e7b, 0x0002, 0x4e7a, 0x1002}, {{D0, minus_one}}, {{D1, minus_one}}, 0, 2},
        {"MOVEC keeps all of CAAR", {0x4e7b, 0x0802, 0x4e7a, 0x1802}, {{D0, minus_one}}, {{D1, minus_one}}, 0, 2},
        {"MOVEC of VBR", {0x4e7b, 0x0801, 0x4e7a, 0x1801}, {{D0, 0x12345678}}, {{D1, 0x12345678}}, 0, 2},
        {"MOVEC from USP", {0x4e7a, 0x1800}, {}, {{D1, user_sp}}, 6},
        {"MOVEC to the active ISP", {0x4e7b, 0x8804}, {{A0, data}}, {{A7, data}}, 12},
        {"MOVEC by a user", {0x4e7a, 0x1800}, {{SR, 0}}, {{PC, handler(8)}, {D1, 0}}, 34, 1, {},
         {{short_frame, {0, 0, origin, 0x20}}}},
        {"MOVEC to no register", {0x4e7b, 0x0003}, {}, {{PC, handler(4)}}, 20},
        {"MOVEC of code 0xfff", {0x4e7b, 0x0fff}, {}, {{PC, handler(4)}}, 20},
        {"MOVES.L -(A0),A0", {0x0ea0, 0x8000}, {{A0, data + 4}}, {{A0, 0x12345678}}, 12, 1, {{data, {0x1234, 0x5678}}}},
        {"MOVES.B D0,(A7)+", {0x0e1f, 0x0800}, {{D0, 0x55}}, {{A7, stack + 2}}, 9, 1, {}, {{stack, {0x5500}}}},
        {"MOVES.B -(A7),D0", {0x0e27, 0}, {{D0, 0x12345678}}, {{A7, stack - 2}, {D0, 0x123456ab}}, 12, 1,
         {{stack - 2, {0xab00}}}},
        {"MOVES.B D0,(A1)+", {0x0e19, 0x0800}, {{A1, data}}, {{A1, data + 1}}},
        {"MOVES by a user", {0x0e19, 0x0800}, {{SR, 0}, {A1, data}}, {{A1, data}, {PC, handler(8)}}, 34},
        {"RTD", {0x4e74, 8}, {}, {{PC, data}, {A7, stack + 12}}, 10, 1, {{stack, {0, data}}}},
        {"RTD backward", {0x4e74, 0xfffc}, {}, {{PC, data}, {A7, stack}}, 10, 1, {{stack, {0, data}}}},
        {"TRAPT", {0x50fc}, {}, {{PC, handler(7)}}, 0, 1, {}, {{long_frame, {0x2700, 0, origin + 2, 0x201c, 0, origin}}}},
        {"TRAPEQ.L", {0x57fb, 1, 2}, {{SR, 0x2704}}, {{PC, handler(7)}}, 0, 1, {},
         {{long_frame, {0x2704, 0, origin + 6, 0x201c, 0, origin}}}},
        {"TRAPEQ.W not taken", {0x57fa, 1}, {}, {{PC, origin + 4}}, 6},
        {"TRAPLE", {0x5ffc}, {{SR, 0x2708}}, {{PC, handler(7)}, {SR, 0x2708}}},
        {"TRAPGT", {0x5efc}, {{SR, 0x2708}}, {{PC, origin + 2}}, 4},
        {"STOP by a user", {0x4e72, 0x2000}, {{SR, 0x0003}}, {{PC, handler(8)}, {SR, 0x2003}}, 34, 1, {},
         {{short_frame, {0x0003, 0, origin, 0x20}}}},
        {"RESET", {0x4e70}, {}, {{PC, origin + 2}}, 518},
        {"RTR", {0x4e77}, {}, {{SR, 0x271f}, {PC, data}, {A7, stack + 6}}, 0, 1, {{stack, {0xff1f, 0, data}}}},
        {"RTE drops the unused status bits", {0x4e73}, {}, {{PC, data}, {SR, 0x2704}, {A7, stack + 8}}, 0, 1,
         {{stack, {0x27e4, 0, data, 0}}}},
        {"MOVE to SR of all ones takes the master stack", {0x46c0}, {{D0, minus_one}, {A7, 0x3000}},
         {{SR, 0xf71f}, {A7, master_sp}, {ISP, 0x3000}}},
    });
}
// clang-format on

// Level 3 waits behind the mask until an instruction lowers it, and is taken before the next one.
TEST(M68020, TakesAnInterruptThatAStatusWriteUnmasks) {
    constexpr auto level_3_waits = [](CpuRig& rig) {
        prepare(rig);
        rig.set_line(3, LINE_ASSERT);
    };
    // The saved status is 0x2000, with the mask at 0 as the instruction left it, and 4 * 27 is the
    // table offset of autovector 24 + 3.
    const auto taken_after = [](u32 pc) {
        return std::vector<MemoryUnits>{{short_frame, {0x2000, 0, pc, 4 * 27}}};
    };
    // clang-format off
    run_cases({.type = CPU_M68020, .origin = origin, .unit_bytes = 2, .prepare = level_3_waits}, {
        {"MOVE to SR", {0x46fc, 0x2000}, {}, {{PC, handler(27)}, {SR, 0x2300}}, 0, 1, {}, taken_after(origin + 4)},
        {"ANDI to SR", {0x027c, 0xf8ff}, {}, {{PC, handler(27)}, {SR, 0x2300}}, 0, 1, {}, taken_after(origin + 4)},
        {"EORI to SR", {0x0a7c, 0x0700}, {}, {{PC, handler(27)}, {SR, 0x2300}}, 0, 1, {}, taken_after(origin + 4)},
        {"STOP", {0x4e72, 0x2000}, {}, {{PC, handler(27)}, {SR, 0x2300}}, 0, 1, {}, taken_after(origin + 4)},
        {"RTE", {0x4e73}, {}, {{PC, handler(27)}, {SR, 0x2300}, {A7, stack}}, 0, 1,
         {{stack, {0x2000, 0, data, 0}}}, {{stack, {0x2000, 0, data, 4 * 27}}}},
        {"a mask at the level", {0x46fc, 0x2300}, {}, {{PC, origin + 4}, {SR, 0x2300}}},
    });
    // clang-format on
}

TEST(M68020, InterruptsTheMasterStateWithTwoFrames) {
    CpuRig rig(CPU_M68020);
    start(rig, {nop});
    rig.load(handler(29), {0x4e73}, 2);
    rig.set(SR, 0x1001);
    rig.set_line(5, LINE_ASSERT);
    // 0x2501 is S, mask 5 and the old C, with M cleared so that the handler runs on the interrupt
    // stack.
    EXPECT_EQ(rig.get(SR), 0x2501u);
    EXPECT_EQ(rig.peek(master_sp - 8, 2), 0x1001u);
    EXPECT_EQ(rig.peek(master_sp - 2, 2), 0x0074u);
    // The second frame, of format 1, repeats the vector on the interrupt stack. Its status has S
    // added, 0x3001, while the one on the master stack keeps the interrupted 0x1001.
    EXPECT_EQ(rig.peek(short_frame, 2), 0x3001u);
    EXPECT_EQ(rig.peek(stack - 2, 2), 0x1074u);

    // While the line is up, RTE undoes both frames and is interrupted again.
    EXPECT_EQ(rig.step(), 30 + 20 + 30);
    EXPECT_EQ(rig.acknowledged, (std::vector{5, 5}));
    // The new entry has pushed its frame at the same place as the first, which shows that the
    // earlier one was popped in between.
    EXPECT_EQ(rig.get(MSP), master_sp - 8);

    rig.set_line(5, LINE_CLEAR);
    rig.step();
    EXPECT_EQ(rig.get(PC), origin);
    EXPECT_EQ(rig.get(A7), user_sp);
    EXPECT_EQ(rig.get(ISP), stack);
    EXPECT_EQ(rig.get(MSP), master_sp);
}

TEST(M68020, FindsTheVectorOfAnInterrupt) {
    // On the left is the answer to the interrupt acknowledge, on the right the pc that follows.
    // Autovector 7 is 24 + 7 = 31. The answer 0x40 finds a zero in its table entry and falls back
    // to vector 15, and 0x100 is beyond the last vector, so the CPU stays where it is.
    const std::pair<int, u32> answers[] = {
        {M68K_AUTOVECTOR, handler(31)},
        {M68K_SPURIOUS_INTERRUPT, handler(24)},
        {0xff, handler(0xff)},
        {0x40, handler(15)},
        {0x100, origin},
    };
    for (const auto& [answer, pc] : answers) {
        CpuRig rig(CPU_M68EC020);
        start(rig, {nop});
        rig.load(4 * 0x40, {0}, 4);
        rig.irq_vector = answer;
        rig.set_line(NMI_LINE, LINE_ASSERT);
        rig.set_line(7, LINE_ASSERT);
        EXPECT_EQ(rig.get(PC), pc) << answer;
        EXPECT_EQ(rig.acknowledged.size(), 1u) << "level 7 interrupts once for each rise";
    }
}

TEST(M68020, FindsAnEncryptedRangeByTheAddressOnItsBus) {
    CpuRig rig(CPU_M68EC020, {.memory = CpuRig::Memory::plain_small});
    // The operand lies at origin + 2 + 14 = 0x1010, counted from the extension word.
    start(rig, {0x303a, 0x000e});  // MOVE.W (14,PC),D0
    rig.load(0x1010, {0x1122}, 2);
    // The copy keeps 0x1122 while RAM changes to 0xaaaa below, so D0 tells which of the two was
    // read.
    std::vector<u8> decrypted(rig.ram().begin(), rig.ram().end());
    rig.load(0x1010, {0xaaaa}, 2);
    set_decrypted_opcode_base(0, decrypted);
    set_encrypted_opcode_range(0, 0, 0x1014);
    // The top byte is beyond the 24 address lines, so the range that ends at 0x1014 must be
    // matched without it.
    rig.set(PC, 0xff000000 + origin);
    rig.step();
    EXPECT_EQ(rig.get(D0), 0x1122u);
}

// Level 7 is taken again whenever the mask drops below it, so a held NMI must drop when taken.
TEST(M68020, TakesAHeldNmiOnce) {
    for (const CpuType type : {CPU_M68000, CPU_M68EC020, CPU_M68020}) {
        CpuRig rig(type);
        start(rig, {0x46fc, 0x2000, 0x60fe});        // MOVE #$2000,SR; BRA *
        // D1 counts the handler's runs. RTE brings back mask 0, at which a line still up would be
        // taken again.
        rig.load(handler(31), {0x5281, 0x4e73}, 2);  // ADDQ.L #1,D1; RTE
        {
            const CpuContextScope context(0);
            rig.entry().set_irq_ack_callback(standard_irq_ack(0));
        }
        rig.machine.run_for(0.0001);
        cpu_set_irq_line(0, NMI_LINE, LINE_HOLD);
        rig.machine.run_for(0.001);
        EXPECT_EQ(rig.get(D1), 1u) << cputype_name(type);
        EXPECT_EQ(rig.get(PC), origin + 4) << cputype_name(type);
    }
}

TEST(M68020, GivesUpItsSliceWhileItWaits) {
    CpuRig rig(CPU_M68020);
    start(rig, {0x4e72, 0x2400});
    rig.load(handler(29), {0x60fe}, 2);
    // STOP sets mask 4, which level 4 does not exceed, so the CPU stays stopped and uses up its
    // slices until level 5 arrives.
    rig.set_line(4, LINE_ASSERT);
    EXPECT_EQ(rig.run(1000), 1008);
    EXPECT_EQ(rig.run(1000), 1000);
    rig.set_line(5, LINE_ASSERT);
    EXPECT_EQ(rig.run(1005), 1015);
    EXPECT_EQ(rig.get(PC), handler(29));
}

// A run of ORI.B #0,D0 through zeroed memory, from either half of a long word and from odd
// addresses, which this CPU fetches from without an address error, ends each slice
// where one instruction at a time would: the same registers, prefetch and cycles.
TEST(M68020, RunsThroughZerosAsOneInstructionAtATimeWould) {
    const auto run = [](u32 at, int slice, bool stepped) {
        CpuRig rig(CPU_M68EC020, {.memory = CpuRig::Memory::plain_small});
        prepare(rig);
        // This first ORI leaves 0x81 in the low byte of D0, so the ORIs of 0 that follow must set
        // N rather than Z.
        rig.load(at, {0x0000, 0x0081}, 2);                       // ORI.B #$81,D0
        rig.load(at + 0x400, std::vector<u32>(600, 0x5281), 2);  // ADDQ.L #1,D1
        rig.set(PC, at);
        rig.set(D0, 0x12345600);
        rig.set(SR, 0x2710);
        int cycles = 0;
        // Stops after the first instruction that reaches the slice, overshoot included, and run
        // has to return the same count.
        if (stepped) {
            while (cycles < slice) cycles += rig.step();
        } else {
            cycles = rig.run(slice);
        }
        std::vector<u32> state{u32(cycles)};
        for (const int reg :
             {PC, D0, D1, SR, int(M68000_REG_PREF_ADDR), int(M68000_REG_PREF_DATA)}) {
            state.push_back(rig.get(reg));
        }
        return state;
    };
    for (const u32 at : {origin, origin + 1, origin + 2, origin + 3}) {
        for (const int slice : {5, 64, 1000}) {
            EXPECT_EQ(run(at, slice, false), run(at, slice, true)) << at << " " << slice;
        }
    }
}

TEST(M68020, ReturnsFromAnEndlessChainOfThrowawayFrames) {
    CpuRig rig(CPU_M68020, {.memory = CpuRig::Memory::plain_small});
    // The same 8 bytes serve as code and as frame. Read as code, 0x4e73 at origin + 2 is RTE; read
    // as a frame, 0x2700 is the status, 0x4e730000 the pc and 0x1000 a format 1 word, which makes
    // RTE go on to the next frame, and that one is the same again.
    for (u32 at = 0; at < rig.ram().size(); at += 8) rig.load(at, {0x2700, 0x4e73, 0, 0x1000}, 2);
    rig.set(PC, origin + 2);
    rig.set(A7, stack);
    // RTE has to stop when the slice is spent instead of following the chain further. The pc stays
    // on it, so a later slice can take it up again.
    EXPECT_EQ(rig.run(100), 100);
    EXPECT_EQ(rig.get(PC), origin + 2);
}

TEST(M68020, KeepsItsRegistersThroughAResetAndShowsThem) {
    CpuRig rig(CPU_M68020);
    start(rig, {0x4101});
    rig.set(D1, 5);
    rig.set(SR, 0xf01f);
    // 0xf01f sets both trace bits, S, M and the five condition codes; the dots are the seven clear
    // bits 11 to 5.
    EXPECT_EQ(cpunum_flags(0), "TtSM.......XNZVC");
    // A reset clears the trace bits and M and raises the mask to 7 but keeps the condition codes
    // and D1: 0xf01f becomes 0x271f.
    rig.reset();
    EXPECT_EQ(cpunum_dump_reg(0, SR), "SR :271F");
    EXPECT_EQ(cpunum_dump_reg(0, D1), "D1 :00000005");

    LogCapture log;
    // 0x4101 is CHK.L D1,D0, a form that the CPU logs when it runs; the address in the message is
    // one word past the opcode.
    rig.step();
    EXPECT_EQ(log.text(), "00001002: Chk 32d\n");
}

}  // namespace
}  // namespace vesk::m68k_test

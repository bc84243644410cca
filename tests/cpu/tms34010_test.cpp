// The TMS34010's general instructions. Registers hold bit addresses; memory is given by the byte.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/bits.h"
#include "base/noise.h"
#include "core/scheduler.h"
#include "cpu/tms34010/dispatch.h"
#include "cpu/tms34010_rig.h"
#include "support/log_capture.h"

namespace vesk::tms34010_test {
namespace {

// Rs is register 1 and Rd register 2. Field 0 has 16 bits and field 1 has 8.
struct Operation {
    const char* name;
    // The first word names the A file; the test sets bit 4 in it to get the same instruction on
    // the B file.
    std::vector<u32> code;
    // flags_before holds N, C, Z and V alone, since the test itself adds the field sizes to ST.
    u32 s, d, flags_before;
    // Both are given in full, so a flag that must survive is written out again, as C is for ABS of
    // -5.
    u32 result, flags;
    // The three NOPs ahead of the instruction are not counted here; run_single_cases adds their
    // cycles.
    int cycles;
};

// clang-format off
const Operation operations[] = {
    {"ADD", {0x4022}, 1, 0x7fffffff, C, 0x80000000, N | V, 1},
    {"ADDC, the carry in carries out", {0x4222}, 0, 0xffffffff, C, 0, C | Z, 1},
    {"ADDI IW", {0x0b02, 0xffff}, 0, 5, 0, 4, C, 2},
    {"ADDI IL", {0x0b22, 0x0001, 0x0002}, 0, 5, Z, 0x20006, 0, 3},
    {"ADDK 32", {0x1002}, 0, 1, 0, 33, 0, 1},
    {"SUB", {0x4422}, 1, 0x80000000, C, 0x7fffffff, V, 1},
    {"SUBB, the borrow in borrows", {0x4622}, 5, 5, C, 0xffffffff, N | C, 1},
    {"SUBI IW", {0x0be2, 0xfffc}, 0, 3, 0, 0, Z, 2},
    {"SUBI IL", {0x0d02, 0xffff, 0xfffe}, 0, 0x10001, 0, 1, 0, 3},
    {"SUBK 3", {0x1462}, 0, 2, 0, 0xffffffff, N | C, 1},
    {"CMP", {0x4822}, 9, 8, 0, 8, N | C, 1},
    {"CMPI IW", {0x0b42, 0xfff7}, 0, 8, 0, 8, Z, 2},
    {"CMPI IL", {0x0b62, 0xfff8, 0xffff}, 0, 8, Z, 8, 0, 3},
    {"NEG", {0x03a2}, 0, 0x80000000, 0, 0x80000000, N | C | V, 1},
    {"NEGB of -1 borrows", {0x03c2}, 0, 0xffffffff, C, 0, C | Z, 1},
    {"NEGB fits", {0x03c2}, 0, 0x7fffffff, C, 0x80000000, N | C, 1},
    {"ABS of -5", {0x0382}, 0, 0xfffffffb, C, 5, C, 1},
    {"ABS of 5", {0x0382}, 0, 5, 0, 5, N, 1},
    {"ABS of the least", {0x0382}, 0, 0x80000000, 0, 0x80000000, N | V, 1},
    {"AND", {0x5022}, 0x0f, 0xf0, N | C | V, 0, N | C | Z | V, 1},
    {"ANDN", {0x5222}, 0x0f, 0x3c, Z, 0x30, 0, 1},
    {"ANDI", {0x0b82, 0xfff0, 0xffff}, 0, 0x3c, 0, 0x0c, 0, 3},
    {"OR", {0x5422}, 0x0f, 0x3c, 0, 0x3f, 0, 1},
    {"ORI", {0x0ba2, 1, 0x8000}, 0, 3, 0, 0x80000003, 0, 3},
    {"XOR", {0x5622}, 0x0f, 0x3c, 0, 0x33, 0, 1},
    {"XORI", {0x0bc2, 3, 0}, 0, 3, 0, 0, Z, 3},
    {"NOT", {0x03e2}, 0, 0xffffffff, 0, 0, Z, 1},
    {"BTST 31", {0x1c02}, 0, 0x7fffffff, 0, 0x7fffffff, Z, 1},
    {"BTST Rs", {0x4a22}, 36, 0x10, Z, 0x10, 0, 2},
    {"LMO", {0x6a22}, 0x10000, 9, Z, 15, 0, 1},
    {"LMO of 0", {0x6a22}, 0, 9, 0, 0, Z, 1},
    {"RMO", {0x7a22}, 0x300, 9, Z, 8, 0, 1},
    {"SEXT 0", {0x0502}, 0, 0x18000, 0, 0xffff8000, N, 3},
    {"ZEXT 1", {0x0722}, 0, 0xff00, 0, 0, Z, 1},
    {"SLA 0", {0x2002}, 0, 0x80000001, C | V, 0x80000001, N, 3},
    {"SLA 1", {0x2022}, 0, 0xc0000000, 0, 0x80000000, N | C, 3},
    {"SLA Rs loses a bit on the way", {0x6022}, 4, 0x20000001, 0, 0x10, V, 3},
    {"SLL 4", {0x2482}, 0, 0x18000000, 0, 0x80000000, C, 1},
    {"SLL Rs", {0x6222}, 63, 2, 0, 0, C | Z, 1},
    {"SRA 1", {0x2be2}, 0, 0x80000001, 0, 0xc0000000, N | C, 1},
    {"SRA Rs", {0x6422}, 1, 0x80000000, C, 0xffffffff, N, 1},
    {"SRL 4", {0x2f82}, 0, 0x80000008, 0, 0x08000000, C, 1},
    {"SRL Rs by 0", {0x6622}, 0, 1, C, 1, 0, 1},
    {"RL 4", {0x3082}, 0, 0x12345678, 0, 0x23456781, C, 1},
    {"RL Rs by 0", {0x6822}, 32, 1, C, 1, 0, 1},
    {"MODS", {0x6c22}, 2, 0xfffffff9, V, 0xffffffff, 0, 40},
    {"MODS by 0", {0x6c22}, 0, 7, N | Z, 7, N | Z | V, 40},
    {"MODS of the least by -1", {0x6c22}, 0xffffffff, 0x80000000, 0, 0x80000000, V, 40},
    {"MODU", {0x6e22}, 3, 0xffffffff, 0, 0, Z, 35},
    {"ADDXY", {0xe022}, 0x00010001, 0x0001ffff, 0, 0x00020000, N, 1},
    {"SUBXY", {0xe222}, xy(1, 3), xy(-32768, 3), 0, xy(32767, 0), Z | V, 1},
    {"CMPXY", {0xe422}, xy(1, 4), xy(-32768, 3), 0, xy(-32768, 3), C, 1},
    {"MOVX", {0xec22}, 0x11112222, 0x33334444, 0, 0x33332222, 0, 1},
    {"MOVY", {0xee22}, 0x11112222, 0x33334444, 0, 0x11114444, 0, 1},
    {"MOVE", {0x4c22}, 0x80000000, 0, C | V, 0x80000000, N | C, 1},
    {"MOVK 32", {0x1802}, 0, 0, Z | V, 32, Z | V, 1},
    {"MOVI IW", {0x09c2, 0xffff}, 0, 0, V, 0xffffffff, N, 2},
    {"MOVI IL", {0x09e2, 0x5678, 0x1234}, 0, 0, Z, 0x12345678, 0, 3},
    {"REV", {0x0022}, 0, 0, 0, 8, 0, 1},
    {"GETPC", {0x0142}, 0, 0, 0, ORIGIN + 16, 0, 1},
    {"GETST", {0x0182}, 0, 0, C, C | 0x210, C, 1},
};
// clang-format on

TEST(Tms34010, OperatesOnBothRegisterFiles) {
    // Bits 0 to 4 of ST hold the size of field 0 and bits 6 to 10 that of field 1, so 16 | 8 << 6
    // gives 0x210. Both extension bits stay clear.
    constexpr u32 fields = 0x210;
    std::vector<CpuCase> cases;
    for (const Operation& test : operations) {
        for (const auto file : {A, B}) {
            std::vector<u32> code = test.code;
            // One bit chooses the file for both operands, so Rs and Rd move to B together.
            if (file == B) code[0] |= 0x10;
            // PC counts bits and each word has 16 of them: a three-word instruction at 0x8000 must
            // end at 0x8030, which shows that it took all its operand words.
            const u32 next = ORIGIN + 16 * u32(code.size());
            // ST is compared as a whole, so an instruction that disturbs the field sizes fails
            // even if its flags are right.
            cases.push_back(
                {test.name,
                 code,
                 {{file(1), test.s}, {file(2), test.d}, {ST, test.flags_before | fields}},
                 {{file(2), test.result}, {ST, test.flags | fields}, {PC, next}},
                 test.cycles});
        }
    }
    run_single_cases(cases);
}

// clang-format off
TEST(Tms34010, MultipliesAndDivides) {
    // An even Rd takes a 64-bit product or dividend, high half in Rd and low half in the next
    // register; an odd Rd works on 32 bits alone. DIVS even divides 0xffffffff:fffffff9, or -7, by
    // 2 and gets -3 with remainder -1, rounding towards zero. MPYS takes Rs in the size of field
    // 1, so 0xff with 8 bits is -1, while a size of 0 means 32 bits. MPYU odd keeps 0 in A3 but
    // leaves Z clear, because the flag judges the whole product 0x100000000. A quotient that does
    // not fit sets V and leaves Rd as it was.
    run_single_cases({
        {"MPYS by a byte", {0x5c22}, {{ST, 0x200}, {A(1), 0xff}, {A(2), 5}},
         {{A(2), 0xffffffff}, {A(3), 0xfffffffb}, {ST, N | 0x200}}, 20},
        {"MPYU into B14 and SP", {0x5e3e}, {{B(1), 0x80000000}, {B(14), 7}},
         {{B(14), 3}, {STACK, 0x80000000}, {ST, 0x10}}, 21},
        {"MPYU odd", {0x5e23}, {{A(1), 0x10000}, {A(3), 0x10000}},
         {{A(3), 0}, {A(2), 0}, {A(4), 0}, {ST, 0x10}}, 21},
        {"DIVS even", {0x5822}, {{A(1), 2}, {A(2), 0xffffffff}, {A(3), 0xfffffff9}},
         {{A(2), 0xfffffffd}, {A(3), 0xffffffff}, {ST, N | 0x10}}, 40},
        {"DIVS too large", {0x5822}, {{A(1), 1}, {A(2), 1}}, {{A(2), 1}, {ST, V | 0x10}}, 40},
        {"DIVS even, least by -1", {0x5822}, {{A(1), 0xffffffff}, {A(2), 0x80000000}},
         {{A(2), 0x80000000}, {ST, V | 0x10}}, 40},
        {"DIVS odd, least by -1", {0x5823}, {{A(1), 0xffffffff}, {A(3), 0x80000000}},
         {{A(3), 0x80000000}, {ST, V | 0x10}}, 39},
        {"DIVU even", {0x5a22}, {{A(1), 2}, {A(2), 1}, {A(3), 7}},
         {{A(2), 0x80000003}, {A(3), 1}, {ST, 0x10}}, 37},
        {"DIVU odd", {0x5a23}, {{A(1), 8}, {A(3), 7}}, {{A(3), 0}, {ST, Z | 0x10}}, 37},
        {"DIVU by 0", {0x5a23}, {{A(3), 7}, {ST, N | Z}}, {{A(3), 7}, {ST, N | V}}, 37},
    });
}

TEST(Tms34010, MovesInEveryMode) {
    // The three words differ so that the result tells which address was read: 0xf0 gives 0x1111,
    // 0x100 gives 0x8282 and 0x110 gives 0x3333. A read at 0x10c straddles two of them and gives
    // the byte 0x38.
    const auto prepare = [](CpuRig& rig) {
        rig.load(0x1e, {0x1111, 0x8282, 0x3333}, 2);  // around bit address 0x100
        rig.set(A(1), 0x100);
        // The destination at bit 0x200 is byte 0x40, clear of the source words.
        rig.set(A(2), 0x200);
    };
    // Builds a case for an instruction that writes memory. a1 and a2 are the pointers afterwards,
    // in bits, but byte is a byte address: a displacement of 0xffe0 is -32, so 0x200 becomes bit
    // 0x1e0, which is byte 0x3c.
    const auto stores = [](const char* name, std::vector<u32> code, u32 a1, u32 a2, int cycles,
                           u32 byte, u32 word) {
        // Displacements are one word and absolute addresses two, so @,@ has five words and must
        // leave PC 80 bits further on.
        const u32 next = ORIGIN + 16 * u32(code.size());
        // ST must still be 0x10, so a store that sets a flag fails.
        return CpuCase{name, code, {}, {{A(1), a1}, {A(2), a2}, {PC, next}, {ST, 0x10}}, cycles, 1,
                       {}, {{byte, {word}}}};
    };
    // Where a case gives no ST it is 0x10: field 0 has 16 bits and field 1, with size 0, has 32,
    // so the forms marked 1 step by 0x20. With one register in both roles the order shows: R,-*R
    // stores the pointer already lowered, 0x1f0, and *R+,*R+ writes at the address already raised,
    // 0x120. The register list of MMTM runs the other way from that of MMFM: 0x6000 saves A1 and
    // A2, while 0x0005 loads A0 and A2.
    run_single_cases({
        stores("Rs,*Rd", {0x8022}, 0x100, 0x200, 1, 0x40, 0x100),
        stores("Rs,*Rd+,1", {0x9222}, 0x100, 0x220, 1, 0x40, 0x100),
        stores("Rs,-*Rd", {0xa022}, 0x100, 0x1f0, 2, 0x3e, 0x100),
        stores("R,-*R", {0xa042}, 0x100, 0x1f0, 2, 0x3e, 0x1f0),
        stores("Rs,*Rd(n)", {0xb022, 0xffe0}, 0x100, 0x200, 3, 0x3c, 0x100),
        stores("Rs,@", {0x0581, 0x300, 0}, 0x100, 0x200, 3, 0x60, 0x100),
        stores("*Rs,*Rd", {0x8822}, 0x100, 0x200, 3, 0x40, 0x8282),
        stores("*Rs+,*Rd+", {0x9822}, 0x110, 0x210, 4, 0x40, 0x8282),
        stores("*R+,*R+,1", {0x9a21}, 0x140, 0x200, 4, 0x26, 0x3333),
        stores("-*Rs,-*Rd", {0xa822}, 0xf0, 0x1f0, 4, 0x3e, 0x1111),
        stores("*Rs(n),*Rd(n)", {0xb822, 16, 32}, 0x100, 0x200, 5, 0x44, 0x3333),
        stores("*Rs(n),*Rd+", {0xd022, 16}, 0x100, 0x210, 5, 0x40, 0x3333),
        stores("@,*Rd+", {0xd402, 0x110, 0}, 0x100, 0x210, 5, 0x40, 0x3333),
        stores("@,@", {0x05c0, 0x110, 0, 0x300, 0}, 0x100, 0x200, 7, 0x60, 0x3333),
        stores("MOVB Rs,*Rd", {0x8c41}, 0x100, 0x200, 1, 0x20, 0x8200),
        stores("MOVB Rs,*Rd(n)", {0xac41, 12}, 0x100, 0x200, 3, 0x22, 0x3330),
        stores("MOVB Rs,@", {0x05e2, 0x108, 0}, 0x100, 0x200, 1, 0x20, 0x0082),
        stores("MOVB *Rs,*Rd", {0x9c22}, 0x100, 0x200, 3, 0x40, 0x0082),
        stores("MOVB *Rs(n),*Rd(n)", {0xbc22, 12, 4}, 0x100, 0x200, 5, 0x40, 0x0380),
        stores("MOVB @,@", {0x0340, 0x110, 0, 0x308, 0}, 0x100, 0x200, 6, 0x60, 0x3300),
        {"*Rs,Rd signed", {0x8422}, {{ST, V | 0x30}}, {{A(2), 0xffff8282}, {ST, N | 0x30}}, 3},
        {"*Rs+,Rd,1", {0x9622}, {}, {{A(1), 0x120}, {A(2), 0x33338282}}, 3},
        {"*R+,R", {0x9421}, {}, {{A(1), 0x8282}}, 3},
        {"-*Rs,Rd", {0xa422}, {}, {{A(1), 0xf0}, {A(2), 0x1111}}, 4},
        {"*Rs(n),Rd", {0xb422, 8}, {}, {{A(2), 0x3382}}, 5},
        {"@,Rd", {0x05a2, 0x300, 0}, {}, {{A(2), 0}, {ST, Z | 0x10}}, 5},
        {"MOVB *Rs,Rd", {0x8e22}, {}, {{A(2), 0xffffff82}, {ST, N | 0x10}}, 3},
        {"MOVB *Rs(n),Rd", {0xae22, 12}, {}, {{A(2), 0x38}}, 5},
        {"MOVB @,Rd", {0x07e2, 0x110, 0}, {}, {{A(2), 0x33}}, 5},
        {"A to B", {0x4e22}, {}, {{B(2), 0x100}, {A(2), 0x200}}, 1},
        {"B to A", {0x4e32}, {{B(1), 7}}, {{A(2), 7}}, 1},
        {"MMTM", {0x098f, 0x6000}, {{STACK, 0x400}}, {{STACK, 0x3c0}, {ST, N | 0x10}}, 10, 1, {},
         {{0x78, {0x200, 0, 0x100, 0}}}},
        {"MMFM", {0x09a1, 0x0005}, {}, {{A(2), 0x33338282}, {A(0), 0}, {A(1), 0x140}}, 11},
        {"SETF 1", {0x0765}, {}, {{ST, 0x950}}, 2},
        {"EXGF 0", {0xd502}, {{A(2), 0xffffffe8}}, {{A(2), 0x10}, {ST, 0x28}}, 1},
    }, CPU_TMS34010, prepare);
}

TEST(Tms34010, JumpsCallsAndTraps) {
    // Sets up a stack to return through and the trap handlers. Cases that start at another entry
    // of the stack set the pointer themselves.
    const auto prepare = [](CpuRig& rig) {
        rig.set(STACK, 0x400);
        // Bit address 0x400 is byte 0x80. RETS pops 0x2000 as its PC; RETI starts one entry
        // higher, at 0x420, and pops ST before PC.
        rig.load(0x80, {0x2000, C | IE, 0x3000}, 4);
        // Vectors run downwards from trap 0 at 0x1ffffffc, so a load that starts at trap 1 fills
        // trap 1 and then trap 0.
        rig.load(vector_byte(1), {0x5001, 0x5000}, 4);
        // An illegal opcode takes trap 30.
        rig.load(vector_byte(30), {0x6000}, 4);
    };
    // Displacements count words from the end of the instruction: 0x85 is -123, and a long jump by
    // -1 lands on its own second word. A DSJ register of 0 wraps to 0xffffffff and so still jumps.
    // A trap pushes PC and then ST, which leaves ST on top and PC in the entry below it in the
    // list, REG_SP_CONTENTS - 1; trap 0 pushes nothing. PUTST of all ones reads back as
    // 0xf2200fff, the bits that ST keeps.
    run_single_cases({
        {"JRUC short", {0xc085}, {}, {{PC, ORIGIN + 16 - 123 * 16}}, 2},
        {"JRUC long", {0xc000, 0xffff}, {}, {{PC, ORIGIN + 16}}, 3},
        {"JREQ long, not taken", {0xca00, 9}, {}, {{PC, ORIGIN + 32}}, 2},
        {"JAUC", {0xc080, 0x10, 1}, {}, {{PC, 0x10010}}, 3},
        {"JAEQ, not taken", {0xca80, 0x10, 1}, {}, {{PC, ORIGIN + 48}}, 4},
        {"DSJ", {0x0d82, 2}, {}, {{A(2), 0xffffffff}, {PC, ORIGIN + 64}}, 3},
        {"DSJ ends", {0x0d82, 2}, {{A(2), 1}}, {{A(2), 0}, {PC, ORIGIN + 32}}, 2},
        {"DSJEQ", {0x0da2, 2}, {{A(2), 5}}, {{A(2), 5}, {PC, ORIGIN + 32}}, 2},
        {"DSJNE", {0x0dc2, 2}, {{A(2), 5}}, {{A(2), 4}, {PC, ORIGIN + 64}}, 3},
        {"DSJS back", {0x3c62}, {{A(2), 5}}, {{A(2), 4}, {PC, ORIGIN - 32}}, 2},
        {"DSJS ends", {0x3862}, {{A(2), 1}}, {{PC, ORIGIN + 16}}, 3},
        {"JUMP", {0x0162}, {{A(2), 0x123}}, {{PC, 0x123}}, 2},
        {"EXGPC", {0x0122}, {{A(2), 0x120}}, {{PC, 0x120}, {A(2), ORIGIN + 16}}, 2},
        {"CALL", {0x0922}, {{A(2), 0x120}}, {{PC, 0x120}, {REG_SP_CONTENTS, ORIGIN + 16}}, 3},
        {"CALLA", {0x0d5f, 0x120, 0}, {}, {{PC, 0x120}, {REG_SP_CONTENTS, ORIGIN + 48}}, 4},
        {"CALLR", {0x0d3f, 2}, {}, {{PC, ORIGIN + 64}, {REG_SP_CONTENTS, ORIGIN + 32}}, 3},
        {"RETS 2", {0x0962}, {}, {{PC, 0x2000}, {STACK, 0x440}}, 7},
        {"RETI", {0x0940}, {{STACK, 0x420}}, {{PC, 0x3000}, {ST, C | IE}, {STACK, 0x460}}, 11},
        {"TRAP 0", {0x0900}, {}, {{PC, 0x5000}, {STACK, 0x400}}, 16},
        {"TRAP 1", {0x0901}, {{ST, IE}},
         {{PC, 0x5001}, {ST, 0x10}, {REG_SP_CONTENTS, IE}, {REG_SP_CONTENTS - 1, ORIGIN + 16}}, 16},
        {"illegal", {0xfe00}, {}, {{PC, 0x6000}, {STACK, 0x3c0}}, 16},
        {"CMPK is illegal", {0x3400}, {}, {{PC, 0x6000}}, 16},
        {"0007 is passed over", {0x0007}, {}, {{PC, ORIGIN + 16}}, 1},
        {"PUTST", {0x01a2}, {{A(2), 0xffffffff}}, {{ST, 0xf2200fff}}, 3},
        {"PUSHST", {0x01e0}, {}, {{REG_SP_CONTENTS, 0x10}, {STACK, 0x3e0}}, 2},
        {"POPST", {0x01c0}, {{STACK, 0x420}}, {{ST, C | IE}, {STACK, 0x440}}, 8},
        {"EINT", {0x0d60}, {}, {{ST, IE | 0x10}}, 3},
        {"DINT", {0x0360}, {{ST, IE}}, {{ST, 0}}, 3},
        {"SETC", {0x0de0}, {}, {{ST, C | 0x10}}, 1},
        {"CLRC", {0x0320}, {{ST, C}}, {{ST, 0}}, 1},
        {"EMU", {0x0100}, {}, {{PC, ORIGIN + 16}}, 6},
    }, CPU_TMS34010, prepare);
}

TEST(Tms34020, HasInstructionsOfItsOwn) {
    // The capture has to exist before the cases run, or the line checked at the end would be
    // missed.
    LogCapture log;
    // A constant of 0 in CMPK stands for 32, so 31 borrows. RPIX repeats the lowest pixel, and
    // with a PSIZE of 4 that is the 0xa of 0x5a.
    run_single_cases({
        {"CMPK 32", {0x3400}, {{A(0), 31}}, {{A(0), 31}, {ST, N | C | 0x10}}, 1},
        {"ADDXYI", {0x0c02, 1, 0xfffe}, {{A(2), xy(-1, 1)}},
         {{A(2), xy(0, -1)}, {ST, N | C | 0x10}}, 1},
        {"RPIX", {0x0282}, {{A(2), 0x5a}}, {{A(2), 0xaaaaaaaa}}, 6},
        {"0080", {0x0080}, {}, {{PC, ORIGIN + 16}}, 1},
        {"SWAPF", {0x7ef0}, {}, {{PC, ORIGIN + 16}}, 1},
    }, CPU_TMS34020, [](CpuRig&) { set_io(PSIZE, 4); });
    // The SWAPF case checks no more than PC, so this line is what shows that the opcode reached
    // its own entry.
    EXPECT_NE(log.text().find("020:swapf_b\n"), std::string::npos);
}
// clang-format on

TEST(Tms34010, TestsEveryCondition) {
    // Bit n is set if the jump is taken with NCZV = n.
    constexpr u16 taken[16] = {0xffff, 0x0033, 0xfcfc, 0x0303, 0x55aa, 0xaa55, 0xddee, 0x2211,
                               0xf0f0, 0x0f0f, 0xcccc, 0x3333, 0xaaaa, 0x5555, 0xff00, 0x00ff};
    CpuRig rig(CPU_TMS34010);
    for (u32 condition = 0; condition < 16; ++condition) {
        for (u32 flags = 0; flags < 16; ++flags) {
            // N, C, Z and V are the top four bits of ST, in the order of the bits of n.
            rig.set(ST, flags << 28);
            const int jumped = bit(taken[condition], flags);
            // A displacement of 1 skips one word, and a taken jump costs one cycle more. Condition
            // 1 has 0x0033, so it jumps for n = 0, 1, 4 and 5, where N and Z are both clear.
            EXPECT_EQ(run_one(rig, {0xc001 | condition << 8}), 1 + jumped) << condition;
            EXPECT_EQ(rig.get(PC), ORIGIN + 16 + 16 * jumped) << condition;
        }
    }
}

TEST(Tms34010, FieldsOfEverySizeAndPositionKeepTheirNeighbours) {
    CpuRig rig(CPU_TMS34010);
    Noise noise(1);
    for (u32 size = 1; size <= 32; ++size) {
        for (u32 shift = 0; shift < 16; ++shift) {
            // Separate declarators are evaluated from left to right, so the numbers are drawn in a
            // fixed order.
            const u32 low = noise.next(), high = noise.next(), value = noise.next();
            // This fills bits 0x100 to 0x13f. The widest field at the last shift ends at bit 46 of
            // the 64, so there are neighbours to check on both sides of it.
            rig.load(0x20, {low, high}, 4);
            // A size of 32 is written as 0. Both fields get the same size, but field 1 also has
            // its sign extension bit, so one ST serves the store and both kinds of load.
            rig.set(ST, (0x20 | size % 32) << 6 | size % 32);
            rig.set(A(1), value);
            rig.set(A(2), 0x100 + shift);
            // Stores A1 at *A2 through field 0; the next two read it back into A3 through field 0
            // and into A4 through field 1.
            run_one(rig, {0x8022});
            run_one(rig, {0x8443});
            run_one(rig, {0x8644});
            // The whole 64 bits are compared, so a changed bit outside the field fails as well.
            ASSERT_EQ(u64{rig.peek(0x24, 4)} << 32 | rig.peek(0x20, 4),
                      with_bits(u64{high} << 32 | low, shift, size, value))
                << size << " bits at " << shift;
            ASSERT_EQ(rig.get(A(3)), bits(value, 0, size));
            ASSERT_EQ(i32(rig.get(A(4))), sign_extend(value, size));
        }
    }
}

TEST(Tms34010, EveryInstructionCostsACycle) {
    // Adding or dropping an instruction in the table changes this count.
    EXPECT_EQ(std::ranges::count(tms34010_opcode_table, &tms34010_illegal_opcode), 561);

    CpuRig rig(CPU_TMS34020, {.memory = CpuRig::Memory::plain_small});
    // The low four bits just name a register, so one opcode in sixteen is enough.
    for (u32 opcode = 0; opcode <= 0xffff; opcode += 16) {
        // The last opcode may have changed the stack pointer, ST or the I/O registers.
        rig.reset();
        // The two zero words serve as operands for opcodes that take them. An instruction that
        // cost nothing and jumped to itself would never use up its budget.
        ASSERT_GE(run_one(rig, {opcode, 0, 0}), 1) << std::hex << opcode;
    }
}

TEST(Tms34010, HaltsWhenAnIllegalOpcodeHasNoHandler) {
    // 0xc0ff jumps to itself and so is a handler that works. 0xffff is illegal too, so the trap
    // would lead into itself for ever.
    for (const u32 first_word : {0xc0ffu, 0xffffu}) {
        CpuRig rig(CPU_TMS34010);
        rig.load(vector_byte(30), {0x6000}, 4);
        rig.load(0x6000 / 8, {first_word}, 2);
        // Each trap pushes 64 bits, so the stack needs room below it.
        rig.set(STACK, 0x100000);
        rig.machine.run_for(0.0001);
        // The CPU must stop just in the second case; a handler that loops keeps it running.
        EXPECT_EQ(cpu_is_running(0), first_word == 0xc0ff);
    }
}

TEST(Tms34010, ShowsItsRegisters) {
    CpuRig rig(CPU_TMS34020);
    rig.set(B(10), 0x1234);
    // 0x810 is the sign extension of field 1, bit 11, and a size of 16 in field 0, bit 4.
    rig.set(ST, N | PBX | IE | 0x810);
    rig.load(0x20, {0xbeef}, 2);
    std::string text;
    // The address is in bits and so 0x100 is byte 0x20, but the length returned is in bytes.
    EXPECT_EQ(cpunum_dasm(0, text, 0x100), 2u);
    EXPECT_EQ(text, "$BEEF");
    EXPECT_EQ(cpunum_dump_reg(0, B(10)), "B10:00001234");
    // The first character is bit 31, so the P at index 6 is bit 25 and the F at index 27 is bit 4.
    EXPECT_EQ(cpunum_flags(0), "N.....P...I.........E......F....");
}

}  // namespace
}  // namespace vesk::tms34010_test

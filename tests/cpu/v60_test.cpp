// The V60, on programs whose results are worked out by hand.
#include "cpu/v60/v60.h"

#include <gmock/gmock.h>

#include "core/cpu_interface.h"
#include "cpu/cpu_cases.h"

namespace vesk {
namespace {

constexpr int R0 = V60_REG_R0, R1 = R0 + 1, R2 = R0 + 2, R3 = R0 + 3;
// The string instructions use these besides their operands: R26 holds the fill or stop element,
// and R28 and R27 are left with the places reached in the first and second string. The character
// searches leave the index in R27 instead, and the address in R28.
constexpr int R26 = R0 + 26, R27 = R0 + 27, R28 = R0 + 28;
constexpr int AP = V60_REG_AP, FP = V60_REG_FP, SP = V60_REG_SP;
constexpr int PC = V60_REG_PC, PSW = V60_REG_PSW, SBR = V60_REG_SBR;
// These are the low four bits of the PSW, so any set of flags fits in a quick immediate, which
// holds 0 to 15.
constexpr u32 Z = 1, S = 2, OV = 4, CY = 8, ALL = 15;
constexpr u32 ENABLED = 0x40000, INTERRUPT_STACK = 0x10000000;
constexpr u32 NOP = 0xcd;

constexpr CpuCaseSetup setup = {.type = CPU_V60};

// The flags are apart from the PSW, so only instructions can set and show them. In these cases PSW
// stands for the flags, and each must end exactly where its code does.
void run_with_flags(std::vector<CpuCase> cases) {
    // Appended to each program, it is the instruction that brings the flags back into the PSW
    // before the registers are compared.
    constexpr u32 TRAPFL = 0xcb;
    for (CpuCase& test : cases) {
        u32 flags = 0;
        for (const RegisterValue& given : test.before)
            flags |= given.number == PSW ? given.value : 0;
        // Both operands are quick immediates: the flags, and 15 as the mask, so only the four flag
        // bits of the PSW change. The instruction takes four bytes, which moves the case's own
        // code from 0x100 to 0x104; PC-relative operands have to be worked out from there.
        test.code.insert(test.code.begin(), {0x4a, 0x80, 0xe0 | flags, 0xef});  // UPDPSW.H
        test.code.push_back(TRAPFL);
        // One step for the instruction put in front and one for the one put behind.
        test.steps += 2;
        // Standing after the case's own PSW entry, the zero leaves UPDPSW.H as the only source of
        // the flags.
        test.before.push_back({PSW, 0});
        // The size is taken after both additions. A three-byte instruction must thus end at 0x100
        // + 4 + 3 + 1 = 0x108, so an operand decoded with the wrong length fails the case even if
        // its result is right.
        test.after.push_back({PC, u32(setup.origin + test.code.size())});
    }
    run_cases(setup, cases);
}

// An instruction with R1 as its source and R2 as its destination.
struct OperationCase {
    const char* name;
    std::vector<u32> code;  // only an opcode, if it has the two-operand format
    u32 source;
    u32 destination;
    // The whole of R2 is compared, so byte and halfword cases also state what becomes of the upper
    // bits.
    u32 result;
    // All four flags are compared, including those the operation should leave alone; flags_before
    // gives these a value to keep or lose.
    u32 flags;
    u32 flags_before = 0;
};

void run_operations(const std::vector<OperationCase>& operations) {
    std::vector<CpuCase> cases;
    for (OperationCase test : operations) {
        // In 0x62, bit 6 is the mode bit m, bit 5 makes the named register the destination, and
        // the low bits name R2. With m set, 0x61 is R1 itself; with m clear it would be the memory
        // R1 points to. Longer code is taken as it stands.
        if (test.code.size() == 1) test.code.insert(test.code.end(), {0x62, 0x61});
        cases.push_back({test.name,
                         test.code,
                         {{R1, test.source}, {R2, test.destination}, {PSW, test.flags_before}},
                         {{R2, test.result}, {PSW, test.flags}}});
    }
    run_with_flags(cases);
}

// clang-format off
TEST(V60, MovesAndConversions) {
    // Moves into a register replace only the operand's width: MOV.B turns 0xaaaaaaaa into
    // 0xaaaaaa34, and MOVZ.BH clears just the upper half of the low halfword. MOVT overflows when
    // the value does not fit as a signed number: 0xff80 is -128 and fits a byte, 0xff is 255 and
    // does not. NEG.B of 0x80 has no positive counterpart, so it stays 0x80 with OV.
    run_operations({
        {"MOV.B", {0x09}, 0x1234, 0xaaaaaaaa, 0xaaaaaa34, ALL, ALL},
        {"MOV.H", {0x1b}, 0x12345, 0xaaaaaaaa, 0xaaaa2345, 0},
        {"MOVS.BH", {0x0a}, 0x80, 0, 0xff80, 0},
        {"MOVS.BW", {0x0c}, 0x80, 0, 0xffffff80, 0},
        {"MOVS.HW", {0x1c}, 0x8000, 0, 0xffff8000, 0},
        {"MOVZ.BH", {0x0b}, 0x180, ~0u, 0xffff0080, 0},
        {"MOVZ.BW", {0x0d}, 0x180, ~0u, 0x80, 0},
        {"MOVZ.HW", {0x1d}, 0x18000, ~0u, 0x8000, 0},
        {"MOVT.HB", {0x19}, 0xff80, 0, 0x80, 0, OV},
        {"MOVT.WB", {0x29}, 0xff, 0, 0xff, OV},
        {"MOVT.WH", {0x2b}, 0x10001, 0, 1, OV},
        {"NEG.B", {0x39}, 0x80, 0, 0x80, CY | OV | S},
        {"NEG.H of a negative", {0x3b}, 0xffff, 0, 1, CY},
        {"NEG.W of 0", {0x3d}, 0, 5, 0, Z, ALL},
        {"NEG.W", {0x3d}, 1, 0, ~0u, CY | S},
        {"NOT.H", {0x3a}, 0xffff, 5, 0, CY | Z, ALL},
        {"RVBIT", {0x08}, 0x13, 0, 0xc8, 0},
        {"RVBYT", {0x2c}, 0x11223344, 0, 0x44332211, 0},
        {"CHKAR", {0x4d}, 0, 0, 0, OV | Z, CY | OV | S},
    });
}

TEST(V60, ArithmeticAndLogic) {
    // The all-ones cases catch a carry added to the source too early: ~0 + 1 would wrap to 0 and
    // lose the carry, while 5 + 0xffffffff + 1 must give 5 with CY. Bit numbers wrap at 32, so
    // TEST1 of 33 looks at bit 1. The bit instructions report the bit as it was: CY if it was set,
    // Z if it was clear. In the two-byte codes the lowest opcode bit serves as m, and R1 plays no
    // part.
    run_operations({
        {"ADD.B", {0x80}, 1, 0x12ff, 0x1200, CY | Z},
        {"ADD.H", {0x82}, 1, 0x7fff, 0x8000, OV | S},
        {"ADDC.W of all ones", {0x94}, ~0u, 5, 5, CY, CY},
        {"SUB.B", {0xa8}, 1, 0, 0xff, CY | S},
        {"SUBC.B of all ones", {0x98}, 0xff, 5, 5, CY, CY},
        {"SUBC.H", {0x9a}, 0, 0x8000, 0x7fff, OV, CY},
        {"CMP.W", {0xbc}, 6, 5, 5, CY | S},
        {"AND.W", {0xa4}, 6, 3, 2, CY, ALL},
        {"OR.H", {0x8a}, 0x8001, 3, 0x8003, S, ALL},
        {"XOR.B", {0xb0}, 3, 0x103, 0x100, Z, ALL},
        {"INC.H", {0xdb, 0x62}, 0, 0x1ffff, 0x10000, CY | Z},
        {"DEC.W", {0xd5, 0x62}, 0, 0x80000000, 0x7fffffff, OV},
        {"TEST.H", {0xf3, 0x62}, 0, 0x8000, 0x8000, S, ALL},
        {"TASI", {0xe1, 0x62}, 0, 0, 0xff, CY},
        {"TEST1", {0x87}, 33, 2, 2, CY, Z},
        {"SET1", {0x97}, 31, 0, 0x80000000, Z},
        {"CLR1", {0xa7}, 0, 3, 2, CY},
        {"NOT1", {0xb7}, 1, 3, 1, CY},
    });
}

TEST(V60, MultipliesAndDivides) {
    // R1 is the divisor and R2 the dividend. Quotients are cut towards zero, 7 / -2 = -3, and
    // remainders take the dividend's sign, -7 rem 2 = -1. A zero divisor leaves R2 unchanged;
    // DIV.H by 0x10000 is one, since only the low halfword counts. The lowest number divided by -1
    // needs a case of its own because its quotient does not fit, and plain C++ division of it is
    // undefined.
    run_operations({
        {"a negative product fits", {0x81}, 1, 0xff, 0xff, S},
        {"128 does not", {0x81}, 2, 0x40, 0x80, OV | S},
        {"MUL.W", {0x85}, 0x10000, 0x10000, 0, OV | Z},
        {"MULU.B", {0x91}, 0x0f, 0x10, 0xf0, S},
        {"MULU.H", {0x93}, 2, 0xffff, 0xfffe, OV | S},
        {"DIV.W", {0xa5}, -2u, 7, -3u, S},
        {"DIV.W overflows", {0xa5}, ~0u, 0x80000000, 0x80000000, OV | S},
        {"DIV.H by zero", {0xa3}, 0x10000, 7, 7, 0, OV},
        {"DIVU.B", {0xb1}, 2, 0xff, 0x7f, 0},
        {"DIVU.W by zero", {0xb5}, 0, 7, 7, 0},
        {"REM.W", {0x54}, 2, -7u, ~0u, S},
        {"REM.W of the lowest by -1", {0x54}, ~0u, 0x80000000, 0, Z},
        {"REM.B by zero", {0x50}, 0, 7, 7, 0},
        {"REMU.H", {0x53}, 0x10, 0xffff, 0xf, 0},
    });
    // The long forms use R2 and R3 as a pair with the low word in R2. Multiplying fills the pair:
    // -2^31 * 2 gives 0 and ~0. Dividing leaves the quotient in R2 and the remainder in R3:
    // 0x100000003 / 4 gives 0x40000000 and 3. In the last case the dividend is -2^63, whose
    // quotient by -1 exceeds even 64 bits.
    run_with_flags({
        {"MULX", {0x86, 0x22, 0xe2}, {{R2, 0x80000000}}, {{R2, 0}, {R3, ~0u}, {PSW, S}}},
        {"MULUX", {0x96, 0x22, 0xe2}, {{R2, ~0u}}, {{R2, 0xfffffffe}, {R3, 1}, {PSW, 0}}},
        {"DIVX", {0xa6, 0x22, 0xe2}, {{R2, -7u}, {R3, ~0u}}, {{R2, -3u}, {R3, ~0u}, {PSW, S}}},
        {"DIVUX", {0xb6, 0x22, 0xe4}, {{R2, 3}, {R3, 1}}, {{R2, 0x40000000}, {R3, 3}}},
        {"DIVX by zero", {0xa6, 0x22, 0xe0}, {{R2, 3}, {R3, 1}}, {{R2, 3}, {R3, 1}}},
        {"DIVUX by zero", {0xb6, 0x22, 0xe0}, {{R2, 3}, {R3, 1}}, {{R2, 3}, {R3, 1}}},
        {"the lowest by -1", {0xa6, 0x62, 0x61}, {{R1, ~0u}, {R3, 0x80000000}}, {{R3, 0}, {PSW, Z}}},
    });
}

TEST(V60, ShiftsAndRotates) {
    // The count is the signed low byte of R1: positive goes left, 0xff is one to the right, 0x80
    // is 128 to the right. CY is the last bit moved out, so SHL.W by 32 still sets it from bit 0,
    // while by 33 SHL.H has only zeros left to lose. ROTC turns through CY, a ring of 17 bits for
    // a halfword, so 17 steps change nothing. SHA sets OV if any bit passing through the sign
    // differs from it. Counts of 32 and more can't be left to a C++ shift.
    run_operations({
        {"ROT.B left", {0x89}, 1, 0x81, 0x03, CY},
        {"ROT.H right", {0x8b}, 0xff, 0x8001, 0xc000, CY | S},
        {"ROT.W by 0", {0x8d}, 0, 1, 1, 0, ALL},
        {"ROTC.B left", {0x99}, 1, 0x80, 0, CY | Z},
        {"ROTC.W right", {0x9d}, 0xfe, 2, 0x40000000, CY, CY},
        {"ROTC.H right round", {0x9b}, 17, 0x1234, 0x1234, CY, CY},
        {"SHA.B keeps the sign", {0xb9}, 1, 0xc0, 0x80, CY | S},
        {"SHA.B changes the sign", {0xb9}, 1, 0x40, 0x80, OV | S},
        {"SHA.B loses sign bits", {0xb9}, 2, 0xc0, 0, CY | OV | Z},
        {"SHA.W of 0 by 32", {0xbd}, 32, 0, 0, Z, ALL},
        {"SHA.B loses more", {0xb9}, 2, 0x40, 0, CY | OV | Z},
        {"SHA.H right", {0xbb}, 0xfd, 0x8004, 0xf000, CY | S},
        {"SHA.W by -128", {0xbd}, 0x80, 0x80000000, ~0u, CY | S},
        {"SHL.B right", {0xa9}, 0xff, 0x81, 0x40, CY},
        {"SHL.H by 33", {0xab}, 33, 0xffff, 0, Z},
        {"SHL.W by 32", {0xad}, 32, 0x80000001, 0, CY | Z},
        {"SHL.W by -32", {0xad}, 0xe0, 0x80000000, 0, CY | Z},
    });
}

TEST(V60, FloatingPointAndDecimal) {
    // Single-precision bit patterns; the registers hold floating-point values as plain words.
    constexpr u32 one = 0x3f800000, two = 0x40000000, minus_zero = 0x80000000, nan = 0x7fc00000;
    // In the second byte, bits 6 and 5 are the mode bits of the two operands and the low five bits
    // choose the operation, so 0x60 added to the operation means two registers. SCLF takes its
    // power of two as a signed halfword: 0xffff halves the number. Decimal bytes hold two digits
    // and add the carry: 45 + 38 + 1 = 84. CVTD.PZ spreads 0x47 into 0x34 and 0x37, the higher
    // digit in the lower byte, and leaves the upper half of R2 alone.
    run_operations({
        {"CMPF.S", {0x5c, 0x60, 0x61, 0x62}, two, one, one, S, ALL},
        {"CMPF.S unordered", {0x5c, 0x60, 0x61, 0x62}, nan, nan, nan, 0},
        {"MOVF.S", {0x5c, 0x68, 0x61, 0x62}, nan, 0, nan, ALL, ALL},
        {"SCLF.S by 31", {0x5c, 0x70, 0x61, 0x62}, 31, one, 0x4f000000, 0},
        {"SCLF.S by -1", {0x5c, 0x70, 0x61, 0x62}, 0xffff, two, one, 0},
        {"ADDF.S", {0x5c, 0x77, 0x61, 0x62}, one, two, 0x40400000, 0, ALL},
        {"SUBF.S", {0x5c, 0x78, 0x61, 0x62}, two, one, 0xbf800000, S},
        {"MULF.S", {0x5c, 0x79, 0x61, 0x62}, one, minus_zero, minus_zero, S},
        {"DIVF.S", {0x5c, 0x7a, 0x61, 0x62}, two, one, 0x3f000000, 0},
        {"CVTWS", {0x5f, 0x60, 0x61, 0x62}, ~0u, 0, 0xbf800000, CY | S},
        {"CVTSW", {0x5f, 0x61, 0x61, 0x62}, 0xc0200000, 0, -2u, CY | S},
        {"CVTSW of NaN", {0x5f, 0x61, 0x61, 0x62}, nan, 5, 0, 0},
        {"ADDDC", {0x59, 0x60, 0x61, 0x62, 0}, 0x45, 0x38, 0x84, 0, CY | Z},
        {"ADDDC carries", {0x59, 0x60, 0x61, 0x62, 0}, 0x50, 0x50, 0, CY, Z},
        {"ADDDC keeps Z", {0x59, 0x60, 0x61, 0x62, 0}, 0, 0, 0, Z, Z},
        {"SUBDC", {0x59, 0x61, 0x61, 0x62, 0}, 1, 0, 0x99, CY},
        {"CVTD.PZ", {0x59, 0x70, 0x61, 0x62, 0x30}, 0x47, 0x10000, 0x13734, 0, Z},
        {"CVTD.ZP", {0x59, 0x78, 0x61, 0x62, 0x30}, 0x3734, 0, 0x47, 0, Z},
    });
}

TEST(V60, AddressingModes) {
    struct Mode {
        const char* name;
        bool m;
        // The bytes of the operand alone, beginning with its mode byte.
        std::vector<u32> field;
        // What MOVEA is to leave in R2. For quick, immediate and register operands this is the
        // value or the register's number, as they have no address.
        u32 address;
        // Only the automatic modes change R1, by the two bytes of a halfword. Autoincrement yields
        // the address before the step, 0x1000, and autodecrement the one after it, 0x0ffe.
        u32 r1_after = 0x1000;
    };
    // The instruction is at 0104, R1 is 1000, R3 is 2, and the word at 1002 is 5000.
    const Mode modes[] = {
        {"disp8", 0, {0x01, 0xfe}, 0x0ffe},
        {"disp16", 0, {0x21, 0x00, 0xff}, 0x0f00},
        {"disp32", 0, {0x41, 0, 0, 1, 0}, 0x11000},
        {"indirect", 0, {0x61}, 0x1000},
        {"deferred 8", 0, {0x81, 2}, 0x5000},
        {"deferred 16", 0, {0xa1, 2, 0}, 0x5000},
        {"deferred 32", 0, {0xc1, 2, 0, 0, 0}, 0x5000},
        {"quick", 0, {0xe5}, 5},
        {"immediate", 0, {0xf4, 0x00, 0x80}, 0x8000},
        {"PC 8", 0, {0xf0, 0xfe}, 0x0102},
        {"PC 32", 0, {0xf2, 0, 0, 1, 0}, 0x10104},
        {"direct", 0, {0xf3, 1, 2, 3, 0}, 0x30201},
        {"PC deferred", 0, {0xf9, 0xfe, 0x0e}, 0x5000},
        {"direct deferred", 0, {0xfb, 0x02, 0x10, 0, 0}, 0x5000},
        {"PC double", 0, {0xfd, 0xfe, 0x0e, 0xff, 0xff}, 0x4fff},
        {"double 8", 1, {0x01, 2, 3}, 0x5003},
        {"double 32", 1, {0x41, 2, 0, 0, 0, 0, 1, 0, 0}, 0x5100},
        {"register", 1, {0x63}, 3},
        {"autoincrement", 1, {0x81}, 0x1000, 0x1002},
        {"autodecrement", 1, {0xa1}, 0x0ffe, 0x0ffe},
        {"indexed", 1, {0xc3, 0x01, 0xff}, 0x1003},
        {"indexed deferred", 1, {0xc3, 0x81, 2}, 0x5004},
        {"indexed PC", 1, {0xc3, 0xf1, 0, 1}, 0x0208},
        {"indexed direct deferred", 1, {0xc3, 0xfb, 0x02, 0x10, 0, 0}, 0x5004},
        {"reserved", 0, {0xff}, 0},
        {"reserved with m", 1, {0xe0}, 0},
    };
    // Displacements from the PC count from the start of the instruction: 0x104 - 2 = 0x102. An
    // index is scaled by the operand size, so R3 adds 4: 0x1000 - 1 + 4 = 0x1003. In the deferred
    // modes it is added after the pointer is read, 0x5000 + 4.
    for (const Mode& mode : modes) {
        std::vector<u32> code = mode.field;
        code.insert(code.begin(), {0x42, mode.m ? 0x62u : 0x22u});  // MOVEA.H field,R2
        // R2 starts at 1 so that the 0 expected of a reserved mode has to be written and can't be
        // left over. The bytes 0 and 0x50 are 0x5000 with the low byte first.
        run_with_flags({{mode.name, code, {{R1, 0x1000}, {R2, 1}, {R3, 2}},
                         {{R2, mode.address}, {R1, mode.r1_after}}, 0, 1, {{0x1002, {0, 0x50}}}}});
    }
}

TEST(V60, OperandsInMemoryAndPorts) {
    // The odd start makes halfwords and words at 0x1001 unaligned, and differing bytes reveal a
    // swapped or shifted access.
    const std::vector<MemoryUnits> data = {{0x1001, {1, 2, 3, 4, 5, 6, 7, 8}}};
    // The expected memory often includes neighbours, such as the zeros at 0x2002 and 0x2007 around
    // an unaligned word. A register pair starting at R31, which is SP, goes on in R0. Ports
    // without a given value read as 0xff, hence 0xff03ff01. An unhandled opcode is passed over as
    // one byte, which the final PC confirms: three steps for three bytes.
    run_with_flags({
        {"two unaligned fields", {0x2d, 0xa0, 0x61, 0x82}, {{R1, 0x1001}, {R2, 0x2003}}, {{R2, 0x2007}},
         0, 1, data, {{0x2002, {0, 1, 2, 3, 4, 0}}}},
        {"register to memory", {0x82, 0x02, 0x61}, {{R1, 0x1002}, {R2, 0x01ff}}, {}, 0, 1, data,
         {{0x1001, {1, 1, 5, 4}}}},
        {"XCH", {0x41, 0x22, 0x61}, {{R1, 0x1001}, {R2, 0x1234}}, {{R2, 0x1201}}, 0, 1, data,
         {{0x1001, {0x34, 2}}}},
        {"a pair at R31", {0x3f, 0x3f, 0x61}, {{R1, 0x1001}}, {{SP, 0x04030201}, {R0, 0x08070605}},
         0, 1, data},
        {"an immediate is no register", {0x45, 0xc0, 0x61, 0xf4, 2, 0, 0, 0}, {{R1, 7}, {R2, 9}},
         {{R1, 2}, {R2, 9}}, 0, 1, {}, {{2, {0}}}},
        {"IN.W", {0x24, 0x22, 0x61}, {{R1, 0x100}}, {{R2, 0xff03ff01}}, 0, 1, {}, {},
         {{0x100, 1}, {0x102, 3}}},
        {"OUT.H", {0x23, 0x02, 0x61}, {{R1, 0x100}, {R2, 0x1234}}, {}, 0, 1, {}, {}, {},
         {{0x100, 0x34}, {0x101, 0x12}}},
        {"OUT.B steps by a byte", {0x21, 0x42, 0x81}, {{R1, 0x100}, {R2, 0x1234}}, {{R1, 0x101}}, 0,
         1, {}, {}, {}, {{0x100, 0x34}}},
        {"LDPR and STPR", {0x12, 0x01, 0xe5, 0x02, 0x22, 0xe7}, {{R1, 0x4000}},
         {{SBR, 0x4000}, {R2, 0xe000}}, 0, 2},
        {"LDPR from memory", {0x12, 0x80, 0x61, 0xe5}, {{R1, 0x1002}}, {{SBR, 0x05040302}}, 0, 1, data},
        {"no such privileged register", {0x12, 0x61, 0x62, 0x02, 0x62, 0x61}, {{R1, 22}, {R2, 5}},
         {{R2, 5}}, 0, 2},
        {"unhandled opcodes", {0x6b, 0x58, NOP}, {}, {}, 0, 3},
    });
}

TEST(V60, CharacterStrings) {
    // The strings agree in two elements and differ in the third.
    const std::vector<MemoryUnits> text = {{0x1000, {1, 2, 3, 3}}, {0x2000, {1, 2, 2, 9}}};
    const std::vector<RegisterValue> at = {{R1, 0x1000}, {R2, 0x2000}, {R3, 4}, {R26, 2}};
    // Each string operand is followed by a length byte: a plain count, or with bit 7 set the
    // register that holds it, so 0x83 means R3, here 4. A plain move ends with the shorter string;
    // the filling forms pad with R26, and the stopping ones end at the element equal to it, which
    // MOVCSU still copies. Downward moves begin at the far end, which is what keeps the
    // overlapping copy whole, and leave their addresses one element below the start. A failed
    // downward search ends at index -1.
    run_with_flags({
        {"CMPC differs", {0x58, 0x00, 0x61, 3, 0x62, 0x83}, at, {{PSW, S}, {R28, 0x1002}}, 0, 1, text},
        {"CMPC equal", {0x5a, 0x00, 0x61, 1, 0x62, 1}, at, {{PSW, Z}, {R27, 0x2002}}, 0, 1, text},
        {"CMPCF", {0x58, 0x01, 0x61, 2, 0x62, 4}, at, {{PSW, 0}}, 0, 1, text, {{0x1000, {1, 2, 2, 2}}}},
        {"CMPCS stops", {0x58, 0x02, 0x61, 3, 0x62, 3}, at, {{PSW, 0}}, 0, 1, text},
        {"CMPCS runs through", {0x58, 0x02, 0x61, 1, 0x62, 1}, at, {{PSW, CY | Z}}, 0, 1, text},
        {"MOVCU", {0x58, 0x08, 0x61, 5, 0x62, 3}, at, {{R28, 0x1003}, {R27, 0x2003}}, 0, 1, text,
         {{0x2000, {1, 2, 3, 9}}}},
        {"MOVCD overlapping", {0x58, 0x09, 0x61, 3, 0x01, 1, 3}, at, {{R28, 0x0fff}, {R27, 0x1000}},
         0, 1, text, {{0x1000, {1, 1, 2, 3}}}},
        {"MOVCFU", {0x5a, 0x0a, 0x61, 2, 0x62, 3}, at, {{R28, 0x1004}, {R27, 0x2006}}, 0, 1, text,
         {{0x2000, {1, 2, 3, 3, 2, 0}}}},
        {"MOVCFD", {0x58, 0x0b, 0x61, 3, 0x62, 5}, at, {{R27, 0x1fff}}, 0, 1, text,
         {{0x2000, {1, 2, 3, 2, 2, 0}}}},
        {"MOVCSU", {0x58, 0x0c, 0x61, 4, 0x02, 8, 4}, at, {{R28, 0x1001}, {R27, 0x2009}}, 0, 1, text,
         {{0x2008, {1, 2, 0}}}},
        {"SCHCU", {0x58, 0x18, 0x61, 4, 0xe3}, at, {{R27, 2}, {R28, 0x1002}, {PSW, 0}}, 0, 1, text},
        {"SCHCD fails", {0x58, 0x19, 0x61, 2, 0xe3}, at, {{R27, ~0u}, {PSW, Z}}, 0, 1, text},
        {"SKPCU", {0x58, 0x1a, 0x61, 4, 0xe1}, at, {{R27, 1}}, 0, 1, text},
        {"SKPCD", {0x58, 0x1b, 0x61, 4, 0xe3}, at, {{R27, 1}}, 0, 1, text},
    });
}

TEST(V60, BitFieldsAndBitStrings) {
    const std::vector<MemoryUnits> data = {{0x1000, {0xa5, 0x10, 0, 0, 0x7c}}};
    // R3 is an index of -6 bits, and both ends of R2 are marked so that left- and right-justified
    // insertion store different bits.
    const std::vector<RegisterValue> at = {{R1, 0x1000}, {R2, 0xf000000e}, {R3, -6u}};
    // Displacements and indexes count bits here, from bit 0 of the base byte upwards. Bits 4 to 7
    // of 0xa5 are 0xa, which EXTBFS extends to 0xfffffffa and EXTBFL moves to the top of the
    // register. A 32-bit field at bit 4 reaches into a fifth byte, and negative offsets reach the
    // byte before the base. MOVBSD moves 13 bits up by four: 0x10a5 becomes 0x10a5x, and the low
    // digit 5 stays, giving 55 0a 01.
    run_with_flags({
        {"EXTBFS", {0x5d, 0x28, 0x01, 4, 4, 0x62}, at, {{R2, 0xfffffffa}}, 0, 1, data},
        {"EXTBFL", {0x5d, 0x2a, 0x01, 4, 4, 0x62}, at, {{R2, 0xa0000000}}, 0, 1, data},
        {"EXTBFZ of 32 bits", {0x5d, 0x29, 0x01, 4, 32, 0x62}, at, {{R2, 0xc000010a}}, 0, 1, data},
        {"EXTBFZ below the base", {0x5d, 0x29, 0x01, 0xfc, 8, 0x62}, at, {{R2, 0x50}}, 0, 1, data},
        {"EXTBFS of none", {0x5d, 0x28, 0x61, 0, 0x62}, at, {{R2, 0}}, 0, 1, data},
        {"INSBFR of 32 bits", {0x5d, 0x58, 0x62, 0x01, 4, 32}, at, {}, 0, 1, data,
         {{0x1000, {0xe5, 0, 0, 0, 0x7f}}}},
        {"INSBFL below the base", {0x5d, 0x79, 0x62, 0xc3, 0x61, 4}, at, {}, 0, 1, data,
         {{0x0fff, {0x3c, 0xa5}}}},
        {"SCH1BSU", {0x5b, 0x22, 0x01, 8, 16, 0x62}, at, {{R2, 4}, {R28, 0x1001}, {PSW, 0}}, 0, 1, data},
        {"SCH0BSU fails", {0x5b, 0x20, 0x01, 34, 5, 0x62}, at, {{R2, 5}, {PSW, Z}}, 0, 1, data},
        {"MOVBSU", {0x5b, 0x08, 0x61, 8, 0x01, 26}, at, {{R27, 0x1004}}, 0, 1, data,
         {{0x1003, {0x94, 0x7e}}}},
        {"MOVBSD overlapping", {0x5b, 0x09, 0x61, 13, 0x01, 4}, at, {}, 0, 1, data,
         {{0x1000, {0x55, 0x0a, 0x01}}}},
    });
}

TEST(V60, BranchesCallsAndStack) {
    const std::vector<RegisterValue> stack = {{SP, 0x8000}, {R1, 0x1000}, {AP, 7}, {FP, 9}};
    // These go through run_cases directly because they end away from the end of their code; they
    // start at 0x100, and branches count from there. CALL pushes AP and then the return address,
    // and RET's operand is added to SP after both are popped: 0x8000 + 8 + 8. In PUSHM and POPM,
    // bit 31 of the mask stands for the PSW, of which POPM takes only the low half. POP raises SP
    // before it works out its destination, so [SP] is 0x8000.
    run_cases(setup, {
        {"BR", {0x6a, 0xfe}, {}, {{PC, 0x00fe}}, 1},
        {"BE not taken", {0x74, 0, 1}, {}, {{PC, 0x0103}}},
        {"DBNE", {0xc7, 0x43, 0, 1}, {}, {{R3, ~0u}, {PC, 0x0200}}},
        {"DBR ends", {0xc6, 0xa3, 0, 1}, {{R3, 1}}, {{R3, 0}, {PC, 0x0104}}},
        {"TB", {0xc7, 0xa3, 0, 1}, {}, {{R3, 0}, {PC, 0x0200}}},
        {"JMP", {0xd6, 0x61}, stack, {{PC, 0x1000}}},
        {"BSR and RSR", {0x48, 0x00, 0x0f}, stack, {{PC, 0x0103}, {SP, 0x8000}}, 2, 2, {{0x1000, {0xca}}}},
        {"JSR", {0xe8, 0xf0, 0x10}, stack, {{PC, 0x0110}}, 1, 1, {}, {{0x7ffc, {0x03, 0x01}}}},
        {"CALL", {0x49, 0x80, 0x61, 0x01, 4}, stack, {{PC, 0x1000}, {AP, 0x1004}}, 1, 1, {},
         {{0x7ff8, {0x05, 0x01, 0, 0, 7}}}},
        {"RET", {0xe2, 0xe8}, stack, {{PC, 0x20}, {AP, 3}, {SP, 0x8010}}, 1, 1, {{0x8000, {0x20, 0, 0, 0, 3}}}},
        {"PREPARE", {0xde, 0xe8}, stack, {{FP, 0x7ffc}, {SP, 0x7ff4}}},
        {"DISPOSE", {0xde, 0xe8, 0xcc}, stack, {{FP, 9}, {SP, 0x8000}}, 2, 2},
        {"POP sees the new SP", {0xee, 0xe5, 0xe6, 0x7f}, stack, {}, 2, 2, {}, {{0x8000, {5}}}},
        {"PUSHM", {0xed, 0x62}, {{SP, 0x8000}, {R0, 1}, {R2, 0x80000005}}, {{SP, 0x7ff4}}, 1, 1, {},
         {{0x7ff4, {1, 0, 0, 0, 5, 0, 0, 0x80, 0, 0, 0, 0x10}}}},
        {"POPM and GETPSW", {0xe5, 0x62, 0xf7, 0x63}, {{SP, 0x8000}, {R2, 0x80000002}},
         {{R1, 6}, {R3, INTERRUPT_STACK | CY}, {SP, 0x8008}}, 2, 2, {{0x8000, {6, 0, 0, 0, CY, 0, 0xff}}}},
    });
}

TEST(V60, TrapsAndStackSwitches) {
    const std::vector<RegisterValue> stack = {{SP, 0x8000}, {SBR, 0x4000}, {V60_REG_L0SP, 0x6000}};
    // Vectors are words in the table at SBR: TRAP 5 reads number 0x35, at 0x4000 + 4 * 0x35 =
    // 0x40d4. The upper digit of TRAP's operand is a condition, 0xa always and 0xb never. Clearing
    // INTERRUPT_STACK stores SP in ISP and loads L0SP. RETIS adds its operand after that switch,
    // so 4 turns 0x6000 into 0x6004 and not the interrupt stack's 0x8008 into something else.
    run_cases(setup, {
        {"TRAP", {0xf8, 0xf4, 0xa5}, stack, {{PC, 0x77}, {SP, 0x7ff4}}, 1, 1, {{0x40d4, {0x77}}},
         {{0x7ff4, {0x03, 0x01, 0, 0, 0, 0, 0, 0x10, 0, 0x35}}}},
        {"TRAP never", {0xf8, 0xf4, 0xb5}, stack, {{PC, 0x0103}, {SP, 0x8000}}},
        {"BRKV", {0x4a, 0x80, 0xe0 | OV, 0xef, 0xc9}, stack, {{PC, 0x77}, {SP, 0x7ff0}}, 2, 2,
         {{0x4054, {0x77}}}, {{0x7ff0, {0x05, 0x01}}, {0x7ff8, {0, 0x0d, 0, 0, 0x04, 0x01}}}},
        {"BRKV without an overflow", {0xc9}, stack, {{PC, 0x0101}, {SP, 0x8000}}},
        {"CHLVL", {0x4b, 0x80, 0xe2, 0xe9}, stack, {{PC, 0x77}}, 1, 1, {{0x4068, {0x77}}},
         {{0x7ff8, {0, 0x1a, 0, 0, 9}}}},
        {"CHLVL 4", {0x4b, 0x80, 0xe4, 0xe9}, stack, {{PC, 0x0104}, {SP, 0x8000}}},
        {"UPDPSW.W", {0x13, 0x80, 0xe0, 0xf4, 0, 0, 0, 0x10}, stack, {{SP, 0x6000}, {V60_REG_ISP, 0x8000}}},
        {"UPDPSW.H", {0x4a, 0x80, 0xe0, 0xf4, 0xff, 0xff}, {{PSW, INTERRUPT_STACK | 0xf0}},
         {{PSW, INTERRUPT_STACK}, {PC, 0x0106}}},
        {"RETIU", {0xea, 0xe0}, stack, {{PC, 0x20}, {SP, 0x6000}, {V60_REG_ISP, 0x8008}}, 1, 1,
         {{0x8000, {0x20}}}},
        {"RETIS", {0xfa, 0xe4}, stack, {{SP, 0x6004}, {V60_REG_ISP, 0x8008}}},
    });
}
// clang-format on

TEST(V60, Conditions) {
    // For some flags, a bit for each condition that holds.
    const std::pair<u32, u32> truths[] = {
        {0, 0xa6aa}, {Z, 0x665a}, {S, 0x55aa}, {CY, 0xa666}, {OV | S, 0xa5a9}};
    std::vector<OperationCase> cases;
    // Bit n answers for condition n, the low digit of the matching branch opcode. BE is 0x74, so
    // bit 4 is set in 0x665a, for Z, and clear in 0xa6aa, for no flags. SETF must replace the 5 in
    // R2 with 0 or 1 and leave the flags as they were.
    for (const auto& [flags, truth] : truths) {
        for (u32 code = 0; code < 16; ++code) {
            cases.push_back({"SETF", {0x47}, code, 5, truth >> code & 1, flags, flags});
        }
    }
    run_operations(cases);
}

TEST(V60, AnEndlessStringEndsAndIsPaidFor) {
    CpuRig rig(CPU_V60, {.memory = CpuRig::Memory::plain});
    rig.load(0x100, {0x58, 0x08, 0x61, 0x83, 0x61, 0x83});  // MOVCU.B [R1],R3,[R1],R3
    rig.set(PC, 0x100);
    rig.set(R3, ~0u);
    // Two cycles are asked for, but an instruction once begun is finished, and its whole cost is
    // reported. The PC then shows that just this one ran.
    EXPECT_GT(rig.run(2), 1000);
    EXPECT_EQ(rig.get(PC), 0x106u);
}

// A loop of moves of 64K bytes each would otherwise run 64K times as fast as the chip can.
TEST(V60, AStringLongerThanALengthByteCostsACycleAnElement) {
    CpuRig rig(CPU_V60, {.memory = CpuRig::Memory::plain});
    rig.load(0x100, {0x58, 0x08, 0x61, 0x83, 0x62, 0x83, 0x6a, 0xfa});  // MOVCU.B [R1],R3,[R2],R3
    rig.set(PC, 0x100);
    // The copies land well away from the code at 0x100, which must survive the first pass to be
    // run again.
    rig.set(R2, 0x20000);
    for (const u32 length : {0x7fu, 0x10000u}) {
        rig.set(R3, length);
        // A length of 0x7f costs 1 cycle, and 0x10000 costs 1 + 65536 - 128 = 65409.
        EXPECT_EQ(rig.step(), length < 0x80 ? 1 : 1 + int(length) - 0x80) << length;
        rig.step();  // BR
    }
}

// The program halts; each handler is a NOP and a RETIS.
class V60Interrupts : public testing::Test {
protected:
    V60Interrupts() {
        rig.load(0x1000, {0x00, NOP, NOP});
        // The table of handlers is at address 0, as SBR is not set. Vector 2 is the NMI's; an
        // ordinary request uses 0x40 plus the number the device supplies, so irq_vector 3 leads to
        // 0x43.
        rig.load(4 * 2, {0x2000}, 4);
        rig.load(4 * 0x43, {0x3000}, 4);
        for (const u32 handler : {0x2000, 0x3000}) rig.load(handler, {NOP, 0xfa, 0xe0});
        rig.irq_vector = 3;
        rig.set(PC, 0x1000);
        rig.set(SP, 0x8000);
    }

    CpuRig rig{CPU_V60};
};

TEST_F(V60Interrupts, EndAHaltAndReturnPastIt) {
    // With INTERRUPT_STACK already set, taking an interrupt changes no stacks, and SP can be
    // followed straight down from 0x8000.
    rig.set(PSW, INTERRUPT_STACK | ENABLED);
    // A halted processor still uses up all the time it is given, with the PC already past the
    // HALT.
    EXPECT_EQ(rig.run(100), 100);
    EXPECT_EQ(rig.get(PC), 0x1001u);

    rig.set_line(0, LINE_ASSERT);
    // The interrupt is taken as the line is set, before any further run, and clears ENABLED. The
    // old PSW lies above the return address.
    EXPECT_EQ(cpunum_dump_reg(0, PSW), "PSW:90000000");
    EXPECT_EQ(rig.peek(0x7ffc, 4), INTERRUPT_STACK | ENABLED);
    // The NOP and the RETIS run; the restored PSW enables interrupts again, so the same request is
    // taken at once.
    rig.run(2);
    EXPECT_EQ(rig.get(PC), 0x3000u) << "the line is still asserted";

    rig.set_line(0, LINE_CLEAR);
    // NOP, RETIS and then the NOP after the HALT, so the halt is not entered again.
    rig.run(3);
    EXPECT_EQ(rig.get(PC), 0x1002u);
    EXPECT_EQ(rig.get(SP), 0x8000u);
}

TEST_F(V60Interrupts, AHeldRequestWaitsAndAPulsedOneDoesNot) {
    // The pulse has to come first: the list of acknowledgements is not cleared between the rounds,
    // and a held request would already have added one.
    for (const int state : {LINE_PULSE, LINE_HOLD}) {
        rig.set(PSW, INTERRUPT_STACK);
        rig.set_line(0, state);
        rig.set(PSW, INTERRUPT_STACK | ENABLED);
        rig.run(10);
        EXPECT_EQ(rig.acknowledged.size(), state == LINE_HOLD ? 1u : 0u);
    }
}

TEST_F(V60Interrupts, NmiIsTakenOnItsEdge) {
    rig.set_line(NMI_LINE, LINE_ASSERT);
    // The line is already asserted, so this is no edge: SP shows a single frame of two words,
    // 0x8000 - 8. A later pulse adds a second one.
    rig.set_line(NMI_LINE, LINE_ASSERT);
    EXPECT_EQ(rig.get(PC), 0x2000u);
    EXPECT_EQ(rig.get(SP), 0x7ff8u);
    rig.set_line(NMI_LINE, LINE_PULSE);
    EXPECT_EQ(rig.get(SP), 0x7ff0u);
}

}  // namespace
}  // namespace vesk

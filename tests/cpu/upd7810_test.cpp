/*
 * Runs small machine-code programs on the uPD7810 core and compares registers, cycles, memory,
 * port writes and log text with fixed expectations. Simple instructions go as table rows to
 * run_cases; whatever depends on time, interrupts or pins drives a CpuRig step by step. The
 * Upd7810Pins fixture adds a line callback that records sent bits and TO levels and feeds received
 * bits through static strings. Loops that reuse one rig reset it for each row, then set compare
 * values and modes, run a counted number of cycles and read the result, so both the order of the
 * settings and the cycle sums matter.
 */
#include "cpu/upd7810/upd7810.h"

#include <gmock/gmock.h>

#include <optional>

#include "core/cpu_interface.h"
#include "core/state_image.h"
#include "cpu/cpu_cases.h"
#include "support/log_capture.h"

namespace vesk {
namespace {

using testing::ElementsAre;

constexpr int PC = UPD7810_REG_PC, SP = UPD7810_REG_SP, PSW = UPD7810_REG_PSW;
constexpr int EA = UPD7810_REG_EA, VA = UPD7810_REG_VA;
constexpr int BC = UPD7810_REG_BC, DE = UPD7810_REG_DE, HL = UPD7810_REG_HL;
// Masks within PSW, combined with | in the expected values; a row that names PSW checks the whole
// register, so a stray flag fails it too.
constexpr u32 CY = 0x01, HC = 0x10, SK = 0x20, Z = 0x40;
constexpr u32 NOP = 0x00, RETI = 0x62, EI = 0xaa;

// Rows give the code (run from 100h), registers before and after, cycles, steps (1 if left out),
// then memory before and after. In a string of like loads only the first takes effect, but the
// others still cost their cycles: three MVI A leave A = 1 after 21 cycles, and an MVI L between
// them breaks the string, so A becomes 3. LXI H and MVI L share one string. TABLE reads at PC + A
// + 1: 102h + 2 + 1 = 105h. BLOCK copies one byte a step until C passes 0, so C = 1 copies two
// bytes and ends at FFh with CY set.
TEST(Upd7810, Transfers) {
    // clang-format off
    run_cases({CPU_UPD7810}, {
        {"MOV", {0x08, 0x1b, 0x0e, 0x19}, {{EA, 0x1234}, {HL, 0x5600}}, {{BC, 0x12}, {EA, 0x1256}}, 16, 4},
        {"MVI", {0x68, 1, 0x69, 2, 0x6c, 3, 0x6f, 4}, {}, {{VA, 0x0102}, {DE, 0x0300}, {HL, 4}}, 28, 4},
        {"a string of MVI A", {0x69, 1, 0x69, 2, 0x69, 3}, {}, {{VA, 1}, {PC, 0x106}}, 21, 3},
        {"a broken string", {0x69, 1, 0x6f, 2, 0x69, 3}, {}, {{VA, 3}, {HL, 2}}, 21, 3},
        {"a string of HL", {0x34, 0x34, 0x12, 0x6f, 2, 0x34, 0, 0}, {}, {{HL, 0x1234}}, 27, 3},
        {"LXI, INX, DCX", {0x04, 1, 2, 0x44, 3, 4, 0x02, 0x23, 0xa8, 0xa8, 0xa9}, {},
         {{SP, 0x0202}, {EA, 0x0404}, {DE, 0xffff}}, 55, 7},
        {"DMOV", {0xa6, 0xb5}, {{DE, 0x1234}}, {{BC, 0x1234}}, 8, 2},
        {"EXA, EXX, EXH", {0x10, 0x11, 0x50}, {{VA, 1}, {EA, 2}, {BC, 3}, {HL, 4}},
         {{UPD7810_REG_VA2, 1}, {UPD7810_REG_EA2, 2}, {UPD7810_REG_BC2, 3}, {BC, 0}, {HL, 4}}, 12, 3},
        {"MVIW, LDAW, STAW", {0x71, 5, 9, 0x01, 5, 0x63, 6}, {{VA, 0x4000}}, {}, 33, 3, {}, {{0x4005, {9, 9}}}},
        {"MVIX, LDAX (BC), STAX (DE+) (DE-) (HL-)", {0x49, 9, 0x29, 0x3c, 0x3e, 0x3f}, {{BC, 0x4000}, {DE, 0x5000}},
         {{DE, 0x5000}, {HL, 0xffff}}, 38, 5, {}, {{0x5000, {9, 9}}, {0, {9}}}},
        {"indexed by A, B, EA, n", {0xac, 0xbd, 0xbe, 0xbf, 0x83, 0xbb, 0x84},
         {{HL, 0x4000}, {DE, 0x4000}, {VA, 0x80}, {BC, 0x8100}, {EA, 0x82}}, {}, 35, 5,
         {{0x4080, {9}}}, {{0x4081, {9, 9, 9, 9}}}},
        {"MOV with an address", {0x70, 0x6a, 0, 0x40, 0x70, 0x7a, 1, 0x40}, {}, {{BC, 0x0900}}, 34, 2,
         {{0x4000, {9}}}, {{0x4001, {9}}}},
        {"LSPD, SDED", {0x70, 0x0f, 0, 0x40, 0x70, 0x2e, 0, 0x40}, {{DE, 0x0304}}, {{SP, 0x0201}}, 40, 2,
         {{0x4000, {1, 2}}}, {{0x4000, {4, 3}}}},
        {"LDEAX (HL++), STEAX (DE+n)", {0x48, 0x85, 0x48, 0x9b, 0x10}, {{HL, 0x4000}, {DE, 0x5000}},
         {{HL, 0x4002}, {EA, 0x0201}}, 34, 2, {{0x4000, {1, 2}}}, {{0x5010, {1, 2}}}},
        {"PUSH EA, POP VA", {0xb4, 0xa0}, {{EA, 0x1234}}, {{VA, 0x1234}, {SP, 0}}, 23, 2, {}, {{0xfffe, {0x34, 0x12}}}},
        {"TABLE", {0x48, 0xa8, 0, 0, 0, 0x34, 0x12}, {{VA, 2}}, {{BC, 0x1234}}, 17},
        {"BLOCK", {0x31}, {{BC, 1}, {HL, 0x4000}, {DE, 0x5000}}, {{PC, 0x101}, {BC, 0xff}, {PSW, CY}}, 26, 2,
         {{0x4000, {1, 2, 3}}}, {{0x5000, {1, 2, 0}}}},
    });
    // clang-format on
}

// Every operation in every form that has it, with the first operand in A.
TEST(Upd7810, OperatesInEachForm) {
    // Flags hold the complete PSW after the operation. The carry going in is set where it must be
    // ignored or used: ADDNC gives 7Fh + 1 = 80h in spite of CY, while ADC gives 12h + FFh + 1 =
    // 112h, which leaves 12h and CY. GTA subtracts one more than x, so 6 against 5 comes to 0 and
    // sets Z along with SK. Comparisons and bit tests leave A as it was.
    const struct {
        u32 operation, d, x, carry, result, flags;
    } cases[] = {
        {1, 0xf0, 0x0f, CY, 0x00, Z | CY},       // ANA
        {2, 0x3c, 0x0f, 0, 0x33, 0},             // XRA
        {3, 0x3c, 0x0f, 0, 0x3f, 0},             // ORA
        {4, 0x7f, 0x01, CY, 0x80, HC | SK},      // ADDNC
        {4, 0xff, 0x01, 0, 0x00, Z | HC | CY},   //
        {5, 0x06, 0x05, 0, 0x06, Z | SK},        // GTA
        {5, 0x05, 0xff, 0, 0x05, HC | CY},       //
        {6, 0x05, 0x05, CY, 0x00, Z | SK},       // SUBNB
        {7, 0x04, 0x05, 0, 0x04, HC | CY | SK},  // LTA
        {7, 0x05, 0x05, 0, 0x05, Z},             //
        {8, 0x90, 0x80, CY, 0x10, CY},           // ADD
        {9, 0x81, 0x80, 0, 0x81, SK},            // ONA
        {10, 0x12, 0xff, CY, 0x12, HC | CY},     // ADC
        {11, 0x81, 0x80, 0, 0x81, 0},            // OFFA
        {12, 0x10, 0x01, CY, 0x0f, HC},          // SUB
        {13, 0x10, 0x20, 0, 0x10, CY | SK},      // NEA
        {14, 0x12, 0xff, CY, 0x12, HC | CY},     // SBB
        {15, 0x10, 0x10, 0, 0x10, Z | SK},       // EQA
    };
    std::vector<CpuCase> programs;
    for (const auto& test : cases) {
        // The operation number sits in bits 3-6 of the opcode, so all five forms can be built from
        // it. The immediate form to A is packed differently: it keeps bits 4-6 and puts the lowest
        // bit of the number beside 6, so 10 gives 50h + 6 = 56h and 11 gives 50h + 7 = 57h.
        const u32 n = 8 * test.operation;
        // One set of registers serves every form: x is in C, in the code as an immediate, and at
        // 4007h. V = 40h makes the working-area offset 07h reach 4007h, the same byte HL points
        // to. VA is compared as a whole, so V must come through unchanged.
        const auto add = [&](const char* name, const std::vector<u32>& code, int cycles) {
            programs.push_back(
                {name,
                 code,
                 {{VA, 0x4000 | test.d}, {BC, test.x}, {HL, 0x4007}, {PSW, test.carry}},
                 {{VA, 0x4000 | test.result}, {PSW, test.flags}},
                 cycles,
                 1,
                 {{0x4007, {test.x}}}});
        };
        add("A,r", {0x60, 0x83 + n}, 8);
        add("A,n", {(n & 0x70) + 6 + test.operation % 2, test.x}, 7);
        add("r,n", {0x74, n + 1, test.x}, 11);
        add("wa", {0x74, 0x80 + n, 0x07}, 14);
        add("(HL+)", {0x70, 0x85 + n}, 11);
    }
    run_cases({CPU_UPD7810}, programs);
}

// DAA corrects by the flags the addition left, hence the two-step rows: 9 + 9 + 1 = 13h with a
// half carry, corrected to 19h. DIV puts the quotient in EA and the remainder in the divisor's
// register: 1000 / 7 gives 142 and 6. A divisor of 0 gives FFFFh and leaves the register 0. RLD
// and RRD rotate three nibbles through the low half of A and the byte at HL: 12h and 34h become
// 13h and 42h to the left, 14h and 23h to the right.
TEST(Upd7810, OtherArithmetic) {
    // clang-format off
    run_cases({CPU_UPD7810}, {
        {"SUB r,A", {0x60, 0x62}, {{VA, 1}, {BC, 0x0300}}, {{BC, 0x0200}, {VA, 1}}, 8},
        {"OFFA sets Z", {0x60, 0xda}, {}, {{PSW, Z | SK}}, 8},
        {"OFFI sets it too", {0x57, 0x01}, {}, {{PSW, Z | SK}}, 7},
        {"ONI clears it", {0x47, 0x01}, {{VA, 1}, {PSW, Z}}, {{PSW, SK}}, 7},
        {"ORIW, GTIW", {0x15, 5, 0x10, 0x25, 5, 0x10}, {}, {{PSW, Z | SK}}, 38, 2, {{5, {1}}}, {{5, {0x11}}}},
        {"INR", {0x43}, {{BC, 0xff}}, {{BC, 0}, {PSW, Z | SK | HC}}, 4},
        {"INR keeps CY", {0x41}, {{VA, 5}, {PSW, CY}}, {{VA, 6}, {PSW, CY}}, 4},
        {"DCR", {0x52}, {{BC, 0x0100}}, {{BC, 0}, {PSW, Z}}, 4},
        {"INRW, DCRW", {0x20, 5, 0x30, 6}, {}, {{PSW, SK | HC}}, 32, 2, {}, {{5, {1, 0xff}}}},
        {"NEGA, STC", {0x48, 0x3a, 0x48, 0x2b}, {{VA, 1}}, {{VA, 0xff}, {PSW, CY}}, 16, 2},
        {"CLC", {0x48, 0x2a}, {{PSW, CY}}, {{PSW, 0}}, 8},
        {"DAA of 45 + 55", {0x46, 0x55, 0x61}, {{VA, 0x45}}, {{VA, 0}, {PSW, Z | HC | CY}}, 11, 2},
        {"DAA of 90 + 80", {0x46, 0x80, 0x61}, {{VA, 0x90}}, {{VA, 0x70}, {PSW, CY}}, 11, 2},
        {"DAA of 9 + 9 + 1", {0x56, 0x09, 0x61}, {{VA, 0x09}, {PSW, CY}}, {{VA, 0x19}, {PSW, 0}}, 11, 2},
        {"EADD", {0x70, 0x43}, {{EA, 0xff80}, {BC, 0x80}}, {{EA, 0}, {PSW, Z | CY}}, 11},
        {"ESUB", {0x70, 0x61}, {{EA, 0x0100}, {VA, 0x81}}, {{EA, 0x7f}, {PSW, HC}}, 11},
        {"DADC", {0x74, 0xd6}, {{EA, 0x1234}, {DE, 0xffff}, {PSW, CY}}, {{EA, 0x1234}, {PSW, HC | CY}}, 11},
        {"DGT", {0x74, 0xad}, {{EA, 0x0200}, {BC, 0x0101}}, {{EA, 0x0200}, {PSW, HC | SK}}, 11},
        {"DXR", {0x74, 0x97}, {{EA, 0x1234}, {HL, 0x0234}}, {{EA, 0x1000}, {PSW, 0}}, 11},
        {"MUL", {0x48, 0x2d}, {{VA, 0xff}}, {{EA, 0xfe01}}, 32},
        {"DIV", {0x48, 0x3f}, {{EA, 1000}, {BC, 7}}, {{EA, 142}, {BC, 6}}, 59},
        {"DIV by 0", {0x48, 0x3d}, {{EA, 1000}}, {{EA, 0xffff}, {VA, 0}}, 59},
        {"SLRC", {0x48, 0x01}, {{VA, 0x03}}, {{VA, 0x01}, {PSW, SK | CY}}, 8},
        {"SLLC", {0x48, 0x07}, {{BC, 0x41}, {PSW, CY}}, {{BC, 0x82}, {PSW, 0}}, 8},
        {"SLL, RLL", {0x48, 0x27, 0x48, 0x36}, {{BC, 0x0181}}, {{BC, 0x0302}, {PSW, 0}}, 16, 2},
        {"SLR, RLR", {0x48, 0x22, 0x48, 0x33}, {{BC, 0x0302}}, {{BC, 0x0181}, {PSW, 0}}, 16, 2},
        {"DSLL, DRLL", {0x48, 0xa4, 0x48, 0xb4}, {{EA, 0x8001}}, {{EA, 0x0005}, {PSW, 0}}, 16, 2},
        {"DSLR, DRLR", {0x48, 0xa0, 0x48, 0xb0}, {{EA, 0x8001}}, {{EA, 0xa000}, {PSW, 0}}, 16, 2},
        {"RLD", {0x48, 0x38}, {{VA, 0x12}}, {{VA, 0x13}}, 17, 1, {{0, {0x34}}}, {{0, {0x42}}}},
        {"RRD", {0x48, 0x39}, {{VA, 0x12}}, {{VA, 0x14}}, 17, 1, {{0, {0x34}}}, {{0, {0x23}}}},
    });
    // clang-format on
}

// Jump distances count from the end of the instruction: JRE 4Fh 10h gives 102h + 10h - 100h = 12h.
// CALT 9Fh takes its target from 80h + 2 * 1Fh = BEh. SOFTI runs even with SK set and saves that
// flag; the handler's INR C therefore executes, RETI brings SK back, and only then is the INR A at
// 101h passed over, so A stays 0 and C is 1. RETS likewise returns with a skip, which passes over
// the whole three-byte LXI D.
TEST(Upd7810, JumpsCallsAndSkips) {
    // clang-format off
    run_cases({CPU_UPD7810}, {
        {"JR", {0xe0}, {}, {{PC, 0x00e1}}, 10},
        {"JRE forward", {0x4e, 0xf0}, {}, {{PC, 0x01f2}}, 10},
        {"JRE backward", {0x4f, 0x10}, {}, {{PC, 0x0012}}, 10},
        {"JMP, JB, JEA", {0x54, 0x10, 0}, {{BC, 0x11}, {EA, 0x1234}}, {{PC, 0x1234}}, 22, 3, {{0x10, {0x21, 0x48, 0x28}}}},
        {"CALB, RET", {0x48, 0x29}, {}, {{PC, 0x0102}, {SP, 0}}, 27, 2, {{0, {0xb8}}}},
        {"CALF", {0x7b, 0x21}, {}, {{PC, 0x0b21}, {REG_SP_CONTENTS, 0x0102}}, 13},
        {"CALT", {0x9f}, {}, {{PC, 0x1234}, {REG_SP_CONTENTS, 0x0101}}, 16, 1, {{0xbe, {0x34, 0x12}}}},
        {"CALL, RETS", {0x40, 0, 0, 0x24, 1, 1}, {}, {{PC, 0x0106}, {DE, 0}, {PSW, 0}}, 36, 3, {{0, {0xb9}}}},
        {"SOFTI puts a skip off", {0x72, 0x41}, {{PSW, SK}}, {{PC, 0x0102}, {VA, 0}, {BC, 1}}, 37, 4, {{0x60, {0x43, RETI}}}},
        {"a skip has its own cost", {0x64, 0x20, 0}, {{PSW, SK}}, {{PC, 0x0103}}, 11},
        {"SK CY, SKN Z", {0x48, 0x0a, 0x48, 0x1c}, {{PSW, HC}}, {{PC, 0x0104}, {PSW, SK | HC}}, 16, 2},
        {"BIT", {0x5b, 5, 0x5c, 5}, {}, {{PSW, SK}}, 20, 2, {{5, {0x10}}}},
    });
    // clang-format on
}

// The tables' lengths serve only skips, so nothing else would show a wrong one.
TEST(Upd7810, PassesOverAsManyBytesAsItExecutes) {
    CpuRig rig(CPU_UPD7810);
    for (const u32 prefix : {0x00, 0x48, 0x4c, 0x4d, 0x60, 0x70, 0x74}) {
        // Without a prefix the loop stops at C0h, because the opcodes from there up are the
        // one-byte JR, whose low six bits are the distance.
        for (u32 opcode = 0; opcode < (prefix ? 0x100 : 0xc0); ++opcode) {
            // Steps once over the opcode and returns how far PC moved. The result is unsigned, so
            // a jump backwards comes out as a huge number and is caught by the same test as a long
            // jump forwards. The zeros after the opcode serve as its operands.
            const auto distance = [&](u32 psw) {
                rig.reset();
                rig.load(0x4000, {prefix, opcode, 0, 0, 0});
                // With prefix 0 the first byte loaded is no part of the instruction, so execution
                // begins one byte later, at the opcode itself.
                const u32 start = prefix ? 0x4000 : 0x4001;
                rig.set(PC, start);
                rig.set(PSW, psw);
                rig.step();
                return rig.get(PC) - start;
            };
            const u32 executed = distance(0);
            // A length can be read from PC only if the instruction falls through. Distance 0 means
            // it stayed in place, as HALT does, and more than 4 means it went elsewhere. The
            // returns are left out by name because their PC comes from the stack.
            const bool jumped = executed == 0 || executed > 4;
            if (jumped || (!prefix && (opcode == 0xb8 || opcode == 0xb9 || opcode == RETI)))
                continue;
            // The second run starts with SK set, so the instruction is passed over rather than
            // executed and the distance comes from the length tables.
            EXPECT_EQ(distance(SK), executed) << std::hex << prefix << " " << opcode;
        }
    }
}

TEST(Upd7810, LogsUndefinedOpcodes) {
    CpuRig rig(CPU_UPD7810);
    rig.load(0, {0x73, 0x48, 0x2c, 0x48, 0x10});
    LogCapture log;
    EXPECT_EQ(rig.run(44), 44);
    // The address logged is the one after the bytes already fetched: 73h at 0 reports 0001, and
    // the pair 48h 10h at 3 and 4 reports 0005. Message text and order are both compared exactly.
    EXPECT_EQ(log.text(),
              "uPD7810 #0: illegal opcode 73 at PC:0001\n"
              "uPD7810 #0: illegal opcode 48 at PC:0003\n"
              "uPD7810 #0: illegal opcode 48 10 at PC:0005\n");
}

// --- Interrupts ---------------------------------------------------------------------------------

TEST(Upd7810, ReturnsFromAnInterruptToAfterHalt) {
    CpuRig rig(CPU_UPD7810);
    rig.load(0, {EI, 0x48, 0x3b});
    rig.load(0x10, {0x48, 0x44, NOP, EI, RETI});
    EXPECT_EQ(rig.run(104), 104);
    // A halted CPU keeps PC on the HALT at 1 and still uses up its cycles, so run() returns the
    // full 104. The interrupt must save 3, the address after HALT, or RETI would halt it again.
    EXPECT_EQ(rig.get(PC), 1);

    rig.set_line(UPD7810_LINE_INT2, LINE_ASSERT);
    // One step ends exactly at the vector, before any handler instruction has run. The 29 cycles
    // that follow are then the handler's alone.
    rig.step();
    EXPECT_EQ(rig.get(PC), 0x10);
    EXPECT_THAT(rig.acknowledged, ElementsAre(1));
    rig.run(8 + 4 + 4 + 13);
    EXPECT_EQ(rig.get(PC), 3);
}

TEST(Upd7810, AnInterruptPutsOffASkip) {
    CpuRig rig(CPU_UPD7810);
    rig.load(4, {0x41, RETI});
    rig.set(PC, 0x100);
    // SK is pending when the interrupt arrives. It must be saved with PSW and be off in the
    // handler, or the INR A at 4 would be skipped and A would stay 0. After RETI it is back, as
    // the SK in the flag string shows, and still applies to the instruction at 100h.
    rig.set(PSW, SK | CY);
    rig.set_line(NMI_LINE, LINE_ASSERT);
    rig.set_line(NMI_LINE, LINE_ASSERT);
    // INR A takes 4 cycles and RETI 13, so the budget ends just as the handler returns.
    rig.run(4 + 13);
    EXPECT_EQ(rig.get(VA), 1);
    EXPECT_EQ(rig.get(PC), 0x100);
    EXPECT_EQ(cpunum_dump_reg(0, CPU_INFO_FLAGS), "--:SK:--:--:--:CY");
}

// --- Peripherals --------------------------------------------------------------------------------

TEST(Upd7810, PortsAndSpecialRegisters) {
    // MA = 0Fh makes the low half of port A inputs. A read joins those pins with the latch: 3Ch
    // and A5h give ACh. A write sends the latch for outputs and the last pin levels read for
    // inputs: A0h before any read, and 5Ch after it, when ACh is inverted to 53h. MVI PA sends its
    // byte unmixed, yet the following read is mixed again. EOM reads back as 02h although the
    // register keeps 93h.
    constexpr int MM = UPD7810_REG_MM, EOM = UPD7810_REG_EOM;
    // clang-format off
    run_cases({CPU_UPD7810}, {
        {"PA mixes pins and latch", {0x4d, 0xc0, 0x4c, 0xc0, 0x64, 0x10, 0xff}, {{UPD7810_REG_MA, 0x0f}, {VA, 0xa5}},
         {{VA, 0xac}}, 40, 3, {}, {}, {{0, 0x3c}}, {{0, 0xa0}, {0, 0x5c}}},
        {"PC shows TO", {0x4c, 0xc2}, {{UPD7810_REG_MCC, 0x30}, {UPD7810_REG_TO, 1}}, {{VA, 0xdf}}, 10},
        {"PD as an output", {0x4d, 0xc3}, {{MM, 1}, {VA, 7}}, {}, 10, 1, {}, {}, {}, {{3, 7}}},
        {"PD and PF as a bus", {0x4d, 0xc3, 0x4d, 0xc5, 0x4c, 0xc3}, {{MM, 4}}, {{VA, 0xff}}, 30, 3, {}, {}, {{3, 0}}, {{4, 0x3f}}},
        {"MVI PF", {0x64, 0x05, 0x55}, {}, {}, 14, 1, {}, {}, {}, {{4, 0x55}}},
        {"MVI PA fills the latch", {0x64, 0x00, 0x55, 0x4c, 0xc0}, {{UPD7810_REG_MA, 0x0f}}, {{VA, 0x5c}}, 24, 2,
         {}, {}, {{0, 0x3c}}, {{0, 0x55}}},
        {"MVI MKL, ADI ANM", {0x64, 0x07, 3, 0x64, 0xc0, 4}, {}, {{UPD7810_REG_MKL, 3}, {UPD7810_REG_ANM, 4}}, 34, 2},
        {"MOV A,CR2, MOV TM1,A", {0x4c, 0xe2, 0x4d, 0xdb}, {{UPD7810_REG_CR2, 9}}, {{UPD7810_REG_TM1, 9}}, 20, 2},
        {"EOM acts at once", {0x4d, 0xcb, 0x4c, 0xcb}, {{VA, 0x93}},
         {{VA, 0x02}, {EOM, 0x93}, {UPD7810_REG_CO0, 2}, {UPD7810_REG_CO1, 1}}, 20, 2},
        {"DMOV", {0x48, 0xc1, 0x48, 0xd3}, {{UPD7810_REG_ECPT, 0x1234}}, {{UPD7810_REG_ETM1, 0x1234}}, 28, 2},
    });
    // clang-format on
}

// The clocks beside the timers follow ETMM, whether an instruction writes it or a state brings it.
TEST(Upd7810, CountsEventsOnceAnInstructionOrALoadedStateStartsTheCounter) {
    constexpr CpuRig::Options options = {.memory = CpuRig::Memory::plain_small};
    constexpr u32 FREE_RUNNING = 0x08, ETMM = 0x0c, JR_TO_ITSELF = 0xff;
    std::vector<u8> image;
    {
        // The inner scope destroys this rig before the second one is built, so the image is all
        // that carries the running counter over.
        CpuRig rig(CPU_UPD7810, options);
        rig.load(0, {0x69, FREE_RUNNING, 0x4d, 0xc0 | ETMM, JR_TO_ITSELF});  // MVI A; MOV ETMM,A
        rig.run(10 * 12);
        EXPECT_GT(rig.get(UPD7810_REG_ECNT), 0);
        image = state_image_save();
    }
    CpuRig rig(CPU_UPD7810, options);
    ASSERT_TRUE(state_image_load(image));
    // Taken after loading, so the last check needs the counter to go on moving; merely restoring
    // its value would not pass. Nothing is loaded or set by hand on this rig.
    const u32 count = rig.get(UPD7810_REG_ECNT);
    rig.run(10 * 12);
    EXPECT_GT(rig.get(UPD7810_REG_ECNT), count);
}

class Upd7810Pins : public testing::Test {
protected:
    // The strings are static and outlive each test, so they are emptied here. The rig member is
    // already built when this body runs, so levels reported during its construction are dropped as
    // well.
    Upd7810Pins() { sent = received = toggles = ""; }

    // Called for outputs and inputs alike. TXD and TO levels are appended as '0' or '1'; a read of
    // RXD takes the next character off the front of received. Other lines, and RXD once the string
    // is used up, answer 1, the idle level. It has to be static to fit in a constexpr
    // configuration, which is why the strings are static too.
    static int on_line(int line, int level) {
        if (line == UPD7810_REG_TXD) sent += char('0' + level);
        if (line == UPD7810_REG_TO) toggles += char('0' + level);
        if (line != UPD7810_REG_RXD || received.empty()) return 1;
        level = received.front() - '0';
        received.erase(0, 1);
        return level;
    }

    // Through SKIT, which clears it.
    bool requested(u32 request) {
        // This is not a passive query: it overwrites two bytes at PC with SKIT, spends that
        // instruction's cycles, moves PC on and clears the request, so asking twice gives true
        // only if the request was raised again. PSW is zeroed so that the skip does not swallow
        // the next instruction.
        rig.load(rig.get(PC), {0x48, 0x40 + request});
        rig.step();
        const bool skips = rig.get(PSW) & SK;
        rig.set(PSW, 0);
        return skips;
    }

    static inline std::string sent, received, toggles;
    static constexpr Upd7810Configuration configuration = {on_line};
    // The rig gets a pointer to the configuration, which as a static member outlives it.
    CpuRig rig{CPU_UPD7810, {.configuration = &configuration}};
};

TEST_F(Upd7810Pins, ChainsItsTimersAndInterruptsUnlessMasked) {
    rig.load(0x100, {EI});
    rig.set(PC, 0x100);
    // Masks timer 0's interrupt. Its matches still clock timer 1 and toggle TO, but an unmasked
    // first match would already have entered a handler and moved SP.
    rig.set(UPD7810_REG_MKL, 0x02);
    rig.set(UPD7810_REG_TM0, 2);
    rig.set(UPD7810_REG_TM1, 3);
    rig.set(UPD7810_REG_TMM, 0x60);
    // Timer 0 matches every 2 * 12 = 24 cycles and timer 1 needs three of those, 72 cycles.
    // Stopping at 68 leaves two matches counted; the next step completes the third, which toggles
    // TO to its last '1' and brings timer 1's interrupt at 08h.
    rig.run(3 * 2 * 12 - 4);
    EXPECT_EQ(rig.get(UPD7810_REG_CNT1), 2);
    EXPECT_EQ(rig.get(SP), 0);
    rig.step();
    EXPECT_EQ(rig.get(PC), 0x08);
    EXPECT_EQ(toggles, "101");
}

// Timer 0 matches when its 8-bit count reaches TM0, so TM0 = 0 matches after 256 counts.
TEST_F(Upd7810Pins, TimerZeroMatchesAtTm0AndAtZeroAfterAWholeTurn) {
    constexpr u32 TIMER0_ALONE = 0x83;  // timer 1 stopped, TO never toggles
    const std::pair<int, int> rows[] = {{0x02, 2}, {0xff, 255}, {0x00, 256}};
    for (const auto& [tm0, counts] : rows) {
        SCOPED_TRACE(tm0);
        rig.reset();
        rig.load(0, std::vector<u32>(0x400, 0x00));  // NOPs only, none of the last row's SKITs
        rig.set(UPD7810_REG_TMM, TIMER0_ALONE);
        rig.set(UPD7810_REG_TM0, tm0);
        // The first SKIT ends 12 cycles, one count, before the match is due; the run of 20 then
        // carries the time 8 cycles past it. For TM0 = 2 that is 4 + 8 = 12 cycles, then 32, with
        // the match at 24. The small CNT0 at the end shows that the match restarted the counter.
        rig.run(counts * 12 - 20);  // NOPs, and the SKIT's own cycles below
        EXPECT_FALSE(requested(1));
        rig.run(20);
        EXPECT_TRUE(requested(1));
        EXPECT_LT(rig.get(UPD7810_REG_CNT0), 4u);
    }
}

TEST_F(Upd7810Pins, CountsEvents) {
    rig.set(UPD7810_REG_ETMM, 0x0c);
    rig.set(UPD7810_REG_ETM0, 3);
    rig.set(UPD7810_REG_ETM1, 5);
    rig.set(UPD7810_REG_EOM, 0x08);
    rig.run(2 * 12);
    EXPECT_EQ(rig.get(UPD7810_REG_CO0), 0);
    // Six counts in all: ETM0 = 3 has set CO0, and the match with ETM1 = 5 has cleared the
    // counter, which then counted once more.
    rig.run(4 * 12);
    EXPECT_EQ(rig.get(UPD7810_REG_CO0), 1);
    EXPECT_EQ(rig.get(UPD7810_REG_ECNT), 1);

    rig.set(UPD7810_REG_ETMM, 0x04);
    // One count short of wrapping. The overflow falls between the two SKITs, so the first finds no
    // request and the second does.
    rig.set(UPD7810_REG_ECNT, 0xffff);
    EXPECT_FALSE(requested(12));
    EXPECT_TRUE(requested(12));
}

TEST_F(Upd7810Pins, SendsFrames) {
    // TXB gets 83h, sent lowest bit first as 11000001. SML 4Dh puts a 0 before it and a 1 after
    // it; 49h sends only seven data bits, 1100000; DDh adds a parity bit of 1, as 83h has three
    // ones, and two stop bits. An empty string means that the setting sends nothing.
    const struct {
        u32 sml;
        const char* bits;
    } cases[] = {{0x00, "11000001"},
                 {0x4d, "0110000011"},
                 {0x59, "0110000001"},
                 {0x79, "0110000011"},
                 {0xdd, "011000001111"},
                 {0x05, ""},
                 {0x49, "011000001"},
                 {0x69, "011000001"},
                 {0x6d, "0110000011"},
                 {0x5d, "01100000111"},
                 {0x7d, "01100000101"},
                 {0xc9, "0110000011"},
                 {0xcd, "01100000111"},
                 {0xd9, "01100000011"},
                 {0xf9, "01100000111"},
                 {0xfd, "011000001011"},
                 {0x09, ""}};
    for (const auto& test : cases) {
        rig.reset();
        sent.clear();
        rig.load(0, {0x69, 0x83, 0x4d, 0xd8});
        rig.set(UPD7810_REG_SML, test.sml);
        rig.set(UPD7810_REG_SMH, 0x06);
        // A bit lasts 48 cycles, so 15 bit times outlast the longest frame, 12 bits.
        rig.run(15 * 48);
        EXPECT_EQ(sent, test.bits) << std::hex << test.sml;
        // Moves the SKIT that requested() writes away from the addresses the program runs through,
        // where a later row would execute it and lose its request.
        rig.set(PC, 0x1000);
        EXPECT_EQ(requested(10), !sent.empty());
    }
}

// Each asynchronous format (SML bits 2-7: data bits, parity, its sense, stop bits) and the
// synchronous mode, the bits given from the start bit on: RXB takes the data bits alone, and IRR
// bit 11 a start bit of 1, a stop bit of 0 or a parity bit of the wrong sense. SMH 4Ah receives
// (bit 6 starts a synchronous byte); no format, or a synchronous receiver without bit 6, receives
// nothing.
TEST_F(Upd7810Pins, ReceivesFramesAndFindsTheirErrors) {
    const struct {
        u32 sml;
        std::string bits;
        u32 byte;
        bool error;
        // Stays true in the rows with an error: a bad frame still fills RXB and raises request 9,
        // with request 11 besides.
        bool completes = true;
        u32 smh = 0x4a;
    } cases[] = {
        {0x4d, "0101010101", 0x55, false},
        {0x4d, "0101010100", 0x55, true},
        {0x79, "0100000001", 0x01, false},
        {0x79, "0100000011", 0x01, true},
        {0xc9, "0010000011", 0x02, false},
        {0x00, "11000001", 0x83, false},
        {0x49, "010101011", 0x55, false},  // seven data bits: the stop bit is no bit 7
        {0x69, "010101011", 0x55, false},  // bit 5 without bit 4: no parity
        {0x6d, "0101010101", 0x55, false},
        {0x4d, "1101010101", 0x55, true},  // a start bit of 1
        {0x59, "0110000001", 0x03, false},
        {0x59, "0110000011", 0x03, true},
        {0x5d, "01010101001", 0x55, false},
        {0x5d, "01010101011", 0x55, true},
        {0x7d, "01010101011", 0x55, false},
        {0x7d, "01010101001", 0x55, true},
        {0xcd, "01010101011", 0x55, false},
        {0xcd, "01010101010", 0x55, true},  // the second stop bit 0
        {0xcd, "01010101001", 0x55, true},  // the first stop bit 0
        {0xd9, "01100000011", 0x03, false},
        {0xdd, "010101010011", 0x55, false},
        {0xf9, "01000000011", 0x01, false},
        {0xfd, "010101010111", 0x55, false},
        {0xfd, "010101010011", 0x55, true},
        {0x00, "1100000110101010", 0x55, false},  // a synchronous receiver goes on
        {0x00, "11000001", 0x00, false, false, 0x0a},
        {0x41, "0101010101", 0x00, false, false},
        {0x09, "0101010101", 0x00, false, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << test.sml << " " << test.bits);
        rig.reset();
        rig.set(PC, 0x1000);
        received = test.bits;
        rig.set(UPD7810_REG_SML, test.sml);
        rig.set(UPD7810_REG_SMH, test.smh);
        // One bit time more than the bits given, so that the last one is taken in. The code runs
        // from 1000h while the SKITs below go to 0, so no later row runs into them.
        rig.run(48 * (1 + test.bits.size()));
        EXPECT_EQ(rig.get(UPD7810_REG_RXB), test.byte);
        rig.set(PC, 0);
        EXPECT_EQ(requested(9), test.completes);
        EXPECT_EQ(requested(11), test.error);
    }
}

// Each clock that TMM gives the timers and TO, and ETMM the event counter: one step per 12 or per
// 384 cycles, TO every 3 cycles, the event counter per 12 cycles (while CI is not 0 for input 1),
// and nothing for the external clocks or a stopped counter, which holds 0. The compare registers
// are 0 (a match after 256 counts), so each count goes up from where it was set by the cycles run
// over the clock's period.
TEST_F(Upd7810Pins, EachClockChoiceCountsAtItsOwnRate) {
    struct Row {
        const char* name;
        u8 tmm, etmm, ci;
        int cnt0_period, cnt1_period, ecnt_period, to_period;  // 0: no count
    };
    const Row rows[] = {
        {"timer 0 per 12 cycles", 0x83, 0xff, 0, 12, 0, 0, 0},
        {"timer 0 per 384 cycles", 0x87, 0xff, 0, 384, 0, 0, 0},
        {"timer 0 clock 2", 0x8b, 0xff, 0, 0, 0, 0, 0},
        {"timer 0 clock 3", 0x8f, 0xff, 0, 0, 0, 0, 0},
        {"timer 1 per 12 cycles", 0x13, 0xff, 0, 0, 12, 0, 0},
        {"timer 1 per 384 cycles", 0x33, 0xff, 0, 0, 384, 0, 0},
        {"timer 1 clock 2", 0x53, 0xff, 0, 0, 0, 0, 0},
        {"TO every 3 cycles", 0x92, 0xff, 0, 0, 0, 0, 3},
        {"events per 12 cycles", 0xff, 0x08, 0, 0, 0, 12, 0},
        {"events while CI is 1", 0xff, 0x09, 1, 0, 0, 12, 0},
        {"no events while CI is 0", 0xff, 0x09, 0, 0, 0, 0, 0},
        {"event input 2", 0xff, 0x0a, 1, 0, 0, 0, 0},
        {"event input 3", 0xff, 0x0b, 1, 0, 0, 0, 0},
        {"the counter stopped holds 0", 0xff, 0x00, 1, 0, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        rig.reset();
        // Comes after the reset, so that only toggles of this row are compared.
        toggles.clear();
        rig.load(0, std::vector<u32>(0x400, 0x00));
        rig.set(PC, 0);
        // The counts are set before TMM and ETMM, so a mode that stops a counter has to clear a
        // value that is not 0. From 12h and 34h, 100 counts reach 76h and 98h, so no eight-bit
        // counter wraps.
        rig.set(UPD7810_REG_CNT0, 0x12);
        rig.set(UPD7810_REG_CNT1, 0x34);
        rig.set(UPD7810_REG_ECNT, 0x1234);
        rig.set(UPD7810_REG_CI, row.ci);
        rig.set(UPD7810_REG_TMM, row.tmm);
        rig.set(UPD7810_REG_ETMM, row.etmm);
        // The expected values use the cycles actually run, as returned, rather than the 1200 asked
        // for.
        const int cycles = rig.run(1200);
        const auto count = [&](int period, u32 from) {
            return from + (period ? cycles / period : 0);
        };
        // TMM bit 4 stops timer 0 and bit 7 timer 1, and a stopped timer must read 0. A timer that
        // is enabled but has no clock keeps its starting value instead, which count() returns for
        // period 0.
        EXPECT_EQ(rig.get(UPD7810_REG_CNT0), row.tmm & 0x10 ? 0 : count(row.cnt0_period, 0x12));
        EXPECT_EQ(rig.get(UPD7810_REG_CNT1), row.tmm & 0x80 ? 0 : count(row.cnt1_period, 0x34));
        EXPECT_EQ(rig.get(UPD7810_REG_ECNT),
                  (row.etmm & 0x0c) == 0 ? 0 : count(row.ecnt_period, 0x1234));
        std::string expected;
        // TO starts low after a reset, so the first toggle gives '1' and the levels alternate from
        // there.
        for (int toggle = 0; row.to_period && toggle < cycles / row.to_period; ++toggle) {
            expected += toggle % 2 ? '0' : '1';
        }
        EXPECT_EQ(toggles, expected);
    }
}

// The outputs' events by ETMM bits 4-5 (CO0) and 6-7 (CO1): 0 and 2 at the output's own match
// (ETM0 for CO0, ETM1 for CO1), 3 at either, 1 never. The counter runs free (ETMM bits 0-3 = 8)
// with ETM0 = 3 and ETM1 = 5, and EOM toggles both (levels 0, 2, 1, 2: the pin changes from the
// second toggle on), read after the fourth and the sixth count.
TEST_F(Upd7810Pins, EachOutputActsOnTheMatchesItsEventChooses) {
    struct Row {
        u8 events;  // ETMM bits 4-7
        u8 co0_at_4, co1_at_4, co0_at_6, co1_at_6;
    };
    const Row rows[] = {
        {0x00, 2, 0, 2, 2}, {0x22, 2, 0, 2, 2}, {0x11, 0, 0, 0, 0}, {0x33, 2, 2, 1, 1},
        {0x13, 2, 0, 1, 0}, {0x31, 0, 2, 0, 1}, {0x02, 2, 0, 2, 2}, {0x20, 2, 0, 2, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "ETMM bits 4-7 " << std::hex << int(row.events));
        rig.reset();
        rig.load(0, std::vector<u32>(0x100, 0x00));
        rig.set(PC, 0);
        rig.set(UPD7810_REG_ETM0, 3);
        rig.set(UPD7810_REG_ETM1, 5);
        rig.set(UPD7810_REG_EOM, 0x22);
        // Each hex digit of events is one two-bit choice, the high digit for CO1 and the low one
        // for CO0, and is packed here into ETMM. For 31h this gives C0h + 10h + 08h = D8h: CO1
        // acts at either match and CO0 never. ETMM is written last because it starts the counter,
        // which needs its compare values by then.
        const u8 low = row.events & 0x0f, high = row.events >> 4;
        rig.set(UPD7810_REG_ETMM, (high & 3) << 6 | (low & 3) << 4 | 0x08);
        rig.run(4 * 12);
        EXPECT_EQ(rig.get(UPD7810_REG_ECNT), 4);
        EXPECT_EQ(rig.get(UPD7810_REG_CO0), row.co0_at_4);
        EXPECT_EQ(rig.get(UPD7810_REG_CO1), row.co1_at_4);
        rig.run(2 * 12);
        EXPECT_EQ(rig.get(UPD7810_REG_CO0), row.co0_at_6);
        EXPECT_EQ(rig.get(UPD7810_REG_CO1), row.co1_at_6);
    }
}

// Port D and port F by each value of MM: D an input, an output, or neither; F with none, four,
// six or all of its low bits forced high. The pins read 0x5a, MF makes F's high nibble inputs.
TEST(Upd7810, PortsDAndFByEachModeOfMm) {
    constexpr u32 PD = 3, PF = 4;
    struct Row {
        u8 mm;
        u8 pd_read;
        // Empty when MM makes port D neither input nor output: the MOV to PD must then cause no
        // port write at all, which differs from writing some value.
        std::optional<u8> pd_written;
        u8 pf;  // read and written alike
    };
    // In row 0 port F is 51h: the high half comes from the pins, 5Ah, and the low half from the
    // 81h written. Forcing four, six or eight low bits high turns that into 5Fh, 7Fh or FFh. Port
    // D as an output reads back its latch, 81h, not the pins.
    const Row rows[] = {
        {0, 0x5a, 0x5a, 0x51}, {1, 0x81, 0x81, 0x51}, {2, 0xff, {}, 0x5f}, {3, 0xff, {}, 0x5f},
        {4, 0xff, {}, 0x7f},   {6, 0xff, {}, 0xff},   {7, 0xff, {}, 0xff},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.mm));
        CpuRig rig(CPU_UPD7810);
        rig.port_values = {{PD, 0x5a}, {PF, 0x5a}};
        // MOV A,PD; MOV A,PF; MVI A,81h; MOV PD,A; MOV PF,A; MOV A,PD; MOV A,PF
        rig.load(0, {0x4c, 0xc3, 0x4c, 0xc5, 0x69, 0x81, 0x4d, 0xc3, 0x4d, 0xc5, 0x4c, 0xc3, 0x4c,
                     0xc5});
        rig.set(UPD7810_REG_MM, row.mm);
        rig.set(UPD7810_REG_MF, 0xf0);
        // Six steps end with the second read of PD in A and the seventh replaces it with PF. The
        // two reads at the start matter as well: input bits of a later write carry the pin levels
        // last read.
        for (int step = 0; step < 6; ++step) rig.step();
        EXPECT_EQ(rig.get(VA) & 0xff, row.pd_read);
        rig.step();
        EXPECT_EQ(rig.get(VA) & 0xff, row.pf);

        std::vector<BusByte> expected;
        if (row.pd_written) expected.push_back({PD, *row.pd_written});
        expected.push_back({PF, row.pf});
        EXPECT_EQ(rig.port_writes, expected);
    }
}

}  // namespace
}  // namespace vesk

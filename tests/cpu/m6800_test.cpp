// The 6800 family: every operation and mode by hand, interrupts, and the on-chip ports and timer.
#include "cpu/m6800/m6800.h"

#include <gmock/gmock.h>

#include <set>

#include "base/bits.h"
#include "base/noise.h"
#include "base/text.h"
#include "core/cpu_interface.h"
#include "core/interrupts.h"
#include "core/state_image.h"
#include "cpu/cpu_cases.h"
#include "support/log_capture.h"
#include "support/test_machine.h"

namespace vesk {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int PC = M6800_REG_PC, S = M6800_REG_S, X = M6800_REG_X, CC = M6800_REG_CC;
constexpr int A = M6800_REG_A, B = M6800_REG_B;
constexpr u32 H = 0x20, I = 0x10, N = 0x08, Z = 0x04, V = 0x02, C = 0x01;

// Each vector leads to its own low byte times 256: IRQ1's to 0xf800.
void prepare(CpuRig& rig) {
    for (u32 vector = 0xffee; vector < 0xffff; vector += 2) rig.load(vector, {u16(vector << 8)}, 2);
    rig.set(CC, 0);
    // A push stores at S and then moves it down, so the first word pushed lands at 0x0ffe and
    // 0x0fff, and pulls begin at 0x1000.
    rig.set(S, 0x0fff);
    rig.set(PC, 0x0100);
}

// A case lists its name, code bytes, registers before and after, cycles, number of steps, and
// memory before and after; the tables below leave off trailing fields they do not need.
void run_on(CpuType type, const std::vector<CpuCase>& cases) {
    run_cases({.type = type, .prepare = prepare}, cases);
}

TEST(M6800, AccumulatorOperationsInEveryMode) {
    const struct {
        const char* name;
        u32 column, before, operand, flags_before, after, flags;
    } operations[] = {
        {"SUB", 0x0, 0x00, 0x01, H | C, 0xff, H | N | C},
        {"SUB overflows", 0x0, 0x80, 0x01, 0, 0x7f, V},
        {"CMP", 0x1, 0x42, 0x42, N | V | C, 0x42, Z},
        {"SBC", 0x2, 0x10, 0x10, C, 0xff, N | C},
        {"AND", 0x4, 0xcc, 0xaa, V | C, 0x88, N | C},
        {"BIT", 0x5, 0x0f, 0xf0, V, 0x0f, Z},
        {"LDA", 0x6, 0x11, 0x80, Z | V, 0x80, N},
        {"EOR", 0x8, 0xcc, 0xaa, N, 0x66, 0},
        {"ADC", 0x9, 0xff, 0x00, C, 0x00, H | Z | C},
        {"ORA", 0xa, 0xcc, 0xaa, 0, 0xee, N},
        {"ADD", 0xb, 0x7f, 0x01, C, 0x80, H | N | V},
    };
    // The column is the opcode's low digit: ADC, column 9, runs as 0x89, 0x99, 0xa9 and 0xb9 on A
    // and as 0xc9, 0xd9, 0xe9 and 0xf9 on B. Its 0xff + 0x00 + C makes 0x100, zero with carries
    // out of bits 3 and 7, hence H, Z and C. The first SUB row starts with H set and must keep it.
    for (const auto& op : operations) {
        for (const auto& [row, accumulator] : {std::pair{0x80u, A}, std::pair{0xc0u, B}}) {
            const u32 opcode = row + op.column;
            // X at 0xffff with the offset 0xff makes 0x100fe, which must wrap to 0x00fe, where the
            // indexed case puts its operand.
            const std::vector<RegisterValue> before = {
                {accumulator, op.before}, {CC, op.flags_before}, {X, 0xffff}};
            const std::vector<RegisterValue> after = {{accumulator, op.after}, {CC, op.flags}};
            // clang-format off
            run_on(CPU_M6800, {
                {op.name, {opcode, op.operand}, before, after, 2},
                {op.name, {opcode + 0x10, 0x40}, before, after, 3, 1, {{0x0040, {op.operand}}}},
                {op.name, {opcode + 0x20, 0xff}, before, after, 5, 1, {{0x00fe, {op.operand}}}},
                {op.name, {opcode + 0x30, 0x12, 0x34}, before, after, 4, 1, {{0x1234, {op.operand}}}},
            });
            // clang-format on
        }
    }
}

TEST(M6800, ModifyingOperationsOnEveryTarget) {
    const struct {
        const char* name;
        u32 column, before, flags_before, after, flags;
    } operations[] = {
        {"NEG", 0x0, 0x80, 0, 0x80, N | V | C},  {"NEG of 0", 0x0, 0x00, C, 0x00, Z},
        {"COM", 0x3, 0x0f, V, 0xf0, N | C},      {"LSR sets V", 0x4, 0x01, N, 0x00, Z | V | C},
        {"LSR clears V", 0x4, 0x82, V, 0x41, 0}, {"ROR", 0x6, 0x02, C, 0x81, N | V},
        {"ASR", 0x7, 0x81, V, 0xc0, N | C},      {"ASL", 0x8, 0x88, C, 0x10, V | C},
        {"ROL", 0x9, 0x40, C, 0x81, N | V},      {"DEC", 0xa, 0x80, C, 0x7f, V | C},
        {"INC", 0xc, 0x7f, 0, 0x80, N | V},      {"INC wraps", 0xc, 0xff, 0, 0x00, Z},
        {"TST", 0xd, 0x80, V | C, 0x80, N},      {"CLR", 0xf, 0x55, N | V | C, 0x00, Z},
    };
    // For the shifts and rotates V is N xor C of the result: LSR of 0x01 gives 0 with C, hence V,
    // while ASR of 0x81 gives 0xc0 with N and C, hence no V. INC and DEC leave C as it was, so DEC
    // starts with it set. The four opcodes of a column are 0x10 apart: A, B, indexed, extended.
    for (const auto& op : operations) {
        const RegisterValue given = {CC, op.flags_before}, flags = {CC, op.flags};
        // clang-format off
        run_on(CPU_M6800, {
            {op.name, {0x40 + op.column}, {{A, op.before}, given}, {{A, op.after}, flags}, 2},
            {op.name, {0x50 + op.column}, {{B, op.before}, given}, {{B, op.after}, flags}, 2},
            {op.name, {0x60 + op.column, 0x80}, {{X, 0x2000}, given}, {flags}, 7, 1,
             {{0x2080, {op.before}}}, {{0x2080, {op.after}}}},
            {op.name, {0x70 + op.column, 0x12, 0x34}, {given}, {flags}, 6, 1,
             {{0x1234, {op.before}}}, {{0x1234, {op.after}}}},
        });
        // clang-format on
    }
}

TEST(M6800, BranchConditions) {
    // Bit n: taken when NZVC is n. The odd opcodes are the opposites.
    const u16 taken_when[] = {0xffff, 0x0505, 0x5555, 0x0f0f, 0x3333, 0x00ff, 0xcc33, 0x0c03};
    CpuRig rig(CPU_M6803);
    for (u32 column = 0; column < 16; ++column) {
        for (u32 flags = 0; flags < 16; ++flags) {
            rig.load(0x100, {0x20 + column, 0x80});
            rig.set(PC, 0x100);
            rig.set(CC, flags);
            rig.step();
            // Opcode 0x22 uses entry 1, 0x0505, whose bits 0, 2, 8 and 10 are the states with Z
            // and C both clear; 0x23 reads the same entry and inverts it. Column 1 inverts 0xffff
            // and so stays untaken. The offset 0x80 is -128: 0x102 - 0x80 = 0x82.
            const bool taken = bit(taken_when[column / 2], flags) != bit(column, 0);
            EXPECT_EQ(rig.get(PC), taken ? 0x82 : 0x102) << column << " with " << flags;
        }
    }
}

// clang-format off
TEST(M6800, OtherInstructions) {
    run_on(CPU_M6800, {
        {"SBA", {0x10}, {{A, 1}, {B, 2}}, {{A, 0xff}, {CC, N | C}}, 2},
        {"CBA", {0x11}, {{A, 2}, {B, 2}}, {{A, 2}, {CC, Z}}},
        {"ABA, DAA", {0x1b, 0x19}, {{A, 0x19}, {B, 0x28}}, {{A, 0x47}, {CC, H}}, 4, 2},
        {"DAA carries", {0x19}, {{A, 0x9a}}, {{A, 0}, {CC, Z | C}}},
        {"DAA keeps a carry", {0x19}, {{A, 0x20}, {CC, C}}, {{A, 0x80}, {CC, N | C}}},
        {"TAB", {0x16}, {{A, 0x80}}, {{B, 0x80}, {CC, N}}},
        {"TBA", {0x17}, {{A, 0x80}}, {{A, 0}, {CC, Z}}},
        {"TAP takes TPA along", {0x06, 0x07}, {{A, 0x41}}, {{A, 0x41}, {PC, 0x102}}, 4},
        {"SEV, SEC", {0x0b, 0x0d}, {}, {{CC, V | C}}, 4, 2},
        {"CLV, CLC", {0x0a, 0x0c}, {{CC, 0xff}}, {{CC, 0xfc}}, 4, 2},
        {"SEI", {0x0f, 0x01}, {}, {{CC, I}}, 4},
        {"INX", {0x08}, {{X, 0xffff}, {CC, N}}, {{X, 0}, {CC, N | Z}}, 4},
        {"DEX", {0x09}, {{CC, Z}}, {{X, 0xffff}, {CC, 0}}},
        {"INS, TSX", {0x31, 0x30}, {}, {{S, 0x1000}, {X, 0x1001}}, 8, 2},
        {"TXS, DES", {0x35, 0x34}, {}, {{S, 0xfffe}}, 8, 2},
        {"PSHA, PSHB, PULA, PULB", {0x36, 0x37, 0x32, 0x33}, {{A, 1}, {B, 2}},
         {{A, 2}, {B, 1}, {S, 0x0fff}}, 16, 4, {}, {{0x0ffe, {2, 1}}}},
        {"CPX keeps C", {0x8c, 0x00, 0x01}, {}, {{CC, N}, {X, 0}}, 3},
        {"LDS", {0x8e, 0x80, 0x00}, {}, {{S, 0x8000}, {CC, N}}, 3},
        {"LDX leaves the direct page", {0xde, 0xff}, {}, {{X, 0x12de}}, 4, 1, {{0xff, {0x12}}}},
        {"STS", {0xbf, 0x20, 0x00}, {}, {}, 6, 1, {}, {{0x2000, {0x0f, 0xff}}}},
        {"STX", {0xef, 0x01}, {{X, 0x8000}}, {{CC, N}}, 7, 1, {}, {{0x8001, {0x80, 0x00}}}},
        {"STAB", {0xd7, 0x10}, {{B, 0x90}}, {{CC, N}}, 4, 1, {}, {{0x10, {0x90}}}},
        {"STAA into its operand", {0x87}, {{A, 7}}, {{PC, 0x102}}, 1, 1, {}, {{0x101, {7}}}},
        {"STX into its operand", {0xcf}, {{X, 7}}, {{PC, 0x103}}, 1, 1, {}, {{0x101, {0, 7}}}},
        {"JMP indexed", {0x6e, 0x80}, {{X, 0x2000}}, {{PC, 0x2080}}, 4},
        {"JMP", {0x7e, 0x12, 0x34}, {}, {{PC, 0x1234}, {REG_PREVIOUSPC, 0x100}}, 3},
        {"BSR", {0x8d, 0xf0}, {}, {{PC, 0xf2}, {S, 0x0ffd}}, 8, 1, {}, {{0x0ffe, {0x01, 0x02}}}},
        {"JSR, RTS", {0xbd, 0x20, 0x00}, {}, {{PC, 0x103}}, 14, 2, {{0x2000, {0x39}}}},
        {"SWI", {0x3f}, {{A, 1}, {B, 2}, {X, 0x0304}, {CC, C}}, {{PC, 0xfa00}, {CC, I | C}}, 12, 1,
         {}, {{0x0ff9, {C, 2, 1, 3, 4, 0x01, 0x01}}}},
        {"RTI", {0x3b}, {}, {{CC, C}, {B, 2}, {A, 1}, {X, 0x0304}, {PC, 0x0506}, {S, 0x1006}}, 10, 1,
         {{0x1000, {C, 2, 1, 3, 4, 5, 6}}}},
    });
}

TEST(M6800, InstructionsOfTheDescendants) {
    // ASLD shifts 0x4080 to 0x8100, with V as N xor C. MUL of 0xff by 2 gives 0x01fe; C copies bit
    // 7 of the low byte and Z stays as it was. SUBD takes 1 from 0x8000 and overflows to 0x7fff.
    // CPX of 0 with 1 borrows into C here, whereas the 6800 row above leaves C alone.
    run_on(CPU_M6803, {
        {"LSRD", {0x04}, {{A, 0x81}, {B, 0x01}}, {{A, 0x40}, {B, 0x80}, {CC, V | C}}, 3},
        {"ASLD", {0x05}, {{A, 0x40}, {B, 0x80}}, {{A, 0x81}, {B, 0x00}, {CC, N | V}}, 3},
        {"ABX", {0x3a}, {{X, 0x10ff}, {B, 0xff}}, {{X, 0x11fe}}, 3},
        {"PSHX", {0x3c}, {{X, 0x1234}}, {{S, 0x0ffd}}, 4, 1, {}, {{0x0ffe, {0x12, 0x34}}}},
        {"PULX", {0x38}, {}, {{X, 0x1234}}, 5, 1, {{0x1000, {0x12, 0x34}}}},
        {"MUL", {0x3d}, {{A, 0xff}, {B, 0x02}, {CC, Z}}, {{A, 1}, {B, 0xfe}, {CC, Z | C}}, 10},
        {"SUBD", {0x83, 0x00, 0x01}, {{A, 0x80}}, {{A, 0x7f}, {B, 0xff}, {CC, V}}, 4},
        {"ADDD", {0xc3, 0xff, 0xff}, {{B, 1}}, {{A, 0}, {B, 0}, {CC, Z | C}}, 4},
        {"CPX sets C", {0x8c, 0x00, 0x01}, {}, {{CC, N | C}}, 4},
        {"LDD, STD", {0xcc, 0x92, 0x34, 0xdd, 0x40}, {}, {{CC, N}}, 7, 2, {}, {{0x40, {0x92, 0x34}}}},
        {"JSR direct", {0x9d, 0x40}, {}, {{PC, 0x40}}, 5},
    });
    // The immediate comes before the address in AIM, OIM, EIM and TIM, so OIM with X = 1 ors 0x0f
    // into 0x41. TIM sets the flags and leaves memory as it is. Opcode 0x13 adds the byte at S + 1
    // to X without moving S. TRAP goes through 0xffee and stacks 0x0101, one past the opcode.
    run_on(CPU_HD63701, {
        {"XGDX", {0x18}, {{A, 1}, {B, 2}, {X, 0x0304}}, {{A, 3}, {B, 4}, {X, 0x0102}}, 2},
        {"AIM", {0x71, 0x0f, 0x40}, {}, {{CC, 0}}, 6, 1, {{0x40, {0xcc}}}, {{0x40, {0x0c}}}},
        {"OIM", {0x62, 0x0f, 0x40}, {{X, 1}}, {{CC, N}}, 7, 1, {{0x41, {0xcc}}}, {{0x41, {0xcf}}}},
        {"EIM", {0x75, 0xcc, 0x40}, {}, {{CC, Z}}, 6, 1, {{0x40, {0xcc}}}, {{0x40, {0x00}}}},
        {"TIM", {0x7b, 0x33, 0x40}, {}, {{CC, Z}}, 4, 1, {{0x40, {0xcc}}}, {{0x40, {0xcc}}}},
        {"0x13", {0x13}, {{X, 0x2000}}, {{X, 0x2090}, {S, 0x0fff}}, 1, 1, {{0x1000, {0x90}}}},
        {"TRAP", {0x00}, {}, {{PC, 0xee00}, {CC, I}}, 13, 1, {}, {{0x0ffe, {0x01, 0x01}}}},
    });
    // LDAA, TSTA and BSR have the 6800's codes with bits 7 and 6 exchanged, and bits 1 and 0 as
    // well: 0x86 becomes 0x45, 0x4d becomes 0x8e and 0x8d becomes 0x4e. ADDX adds 0x8000 and
    // 0x8001, which leaves 1 with V and C.
    run_on(CPU_NSC8105, {
        {"LDAA, TSTA", {0x45, 0x80, 0x8e}, {{CC, C}}, {{A, 0x80}, {CC, N}}, 4, 2},
        {"BSR", {0x4e, 0x10}, {}, {{PC, 0x112}}, 8},
        {"ADDX", {0xfc, 0x20, 0x00}, {{X, 0x8000}}, {{X, 1}, {CC, V | C}}, 4, 1, {{0x2000, {0x80, 1}}}},
    });
}
// clang-format on

TEST(M6800, EachMapHasItsOwnUndefinedOpcodes) {
    const auto undefined_on = [](CpuType type) {
        CpuRig rig(type);
        std::set<u32> opcodes;
        for (u32 opcode = 0; opcode < 256; ++opcode) {
            // An earlier opcode may have changed the registers or left the CPU waiting. The reset
            // comes before prepare, whose S, CC and PC must be the ones the step starts from.
            rig.reset();
            prepare(rig);
            rig.load(0x100, {opcode, 0x0c});
            LogCapture log;
            EXPECT_GT(rig.step(), 0);
            if (!log.text().empty()) opcodes.insert(opcode);
        }
        return opcodes;
    };
    EXPECT_EQ(undefined_on(CPU_M6808).size(), 53u);
    EXPECT_EQ(undefined_on(CPU_M6801).size(), 31u);
    EXPECT_EQ(undefined_on(CPU_HD63701).size(), 19u);
    EXPECT_THAT(
        undefined_on(CPU_NSC8105),
        testing::AllOf(testing::SizeIs(52), testing::IsSupersetOf({0x01, 0x43, 0x8d, 0xfe})));
}

// --- Interrupts ---------------------------------------------------------------------------------

TEST(M6800, IrqWaitsForTheInstructionAfterCli) {
    CpuRig rig(CPU_M6802);
    prepare(rig);
    rig.load(0x100, {0x0f, 0x0e, 0x4c, 0x4c});  // SEI, CLI, INCA, INCA
    rig.set(CC, I);
    rig.set_line(M6800_LINE_IRQ1, LINE_ASSERT);
    EXPECT_THAT(rig.acknowledged, IsEmpty());

    // SEI runs on into CLI and CLI into the first INCA, 2 cycles apiece, and then the entry of 12
    // cycles follows, all within one step. The stacked 0x103 is the second INCA.
    EXPECT_EQ(rig.step(), 3 * 2 + 12);
    EXPECT_EQ(rig.get(PC), 0xf800u);
    EXPECT_EQ(rig.peek(0x0ffe, 2), 0x103u);

    rig.load(0xf800, {0x3b});  // RTI, with the line still asserted
    rig.step();
    EXPECT_EQ(rig.get(PC), 0xf800u);
    EXPECT_THAT(rig.acknowledged, ElementsAre(0, 0));
}

TEST(M6800, NmiEndsAWaitOnceAndStacksOneFrame) {
    // WAI stacks the registers before it waits, so its entry has just 4 cycles left to spend; SLP
    // leaves the stacking to the entry, which then takes 12.
    const struct {
        u32 opcode;
        int entry_cycles;
    } waits[] = {{0x3e, 4}, {0x1a, 12}};  // WAI, SLP
    for (const auto& wait : waits) {
        CpuRig rig(CPU_HD63701);
        prepare(rig);
        rig.load(0x100, {wait.opcode});
        rig.load(0xfc00, {0x01});
        rig.step();
        EXPECT_EQ(rig.run(200'000), 200'000);

        rig.set_line(NMI_LINE, LINE_ASSERT);
        // NMI acts on the rise of its line, so asserting it twice without a clear counts once.
        rig.set_line(NMI_LINE, LINE_ASSERT);
        EXPECT_EQ(rig.step(), wait.entry_cycles + 1);
        EXPECT_EQ(rig.get(PC), 0xfc01u);
        // One frame of 7 bytes takes S from 0x0fff to 0x0ff8; a second would reach 0x0ff1.
        EXPECT_EQ(rig.get(S), 0x0ff8u);
        EXPECT_EQ(rig.peek(0x0ffe, 2), 0x101u);
    }
}

// --- On-chip registers --------------------------------------------------------------------------

// A 6803 that idles, also in its interrupt handlers.
struct OnChipRig : CpuRig {
    static constexpr u32 TCSR = 0x08, COUNTER = 0x09, COMPARE = 0x0b, CAPTURE = 0x0d;
    // Shifting a flag right by 3 gives its interrupt enable: ICF 0x80 to EICI 0x10, OCF 0x40 to
    // EOCI 0x08, TOF 0x20 to ETOI 0x04.
    static constexpr u8 ICF = 0x80, OCF = 0x40, TOF = 0x20, EICI = 0x10, EOCI = 0x08, ETOI = 0x04;

    OnChipRig() : CpuRig(CPU_M6803, {.memory = Memory::plain}) {
        prepare(*this);
        // 0x20, 0xfe branches to itself, at the start address and at the overflow, compare and
        // capture handlers in that order. The pc therefore tells which interrupt was taken.
        for (const u32 address : {0x0100, 0xf200, 0xf400, 0xf600}) load(address, {0x20, 0xfe});
    }

    u8 read(u32 offset) {
        // The register functions take no CPU number, so the scope has to name CPU 0 for them.
        const CpuContextScope context(0);
        return m6801_io_register_r(offset);
    }

    u16 read16(u32 offset) {
        // The high byte is read in its own statement because C++ does not fix the order in which
        // call arguments are evaluated.
        const u8 high = read(offset);
        return make_word(high, read(offset + 1));
    }

    void write(u32 offset, std::initializer_list<u8> bytes) {
        const CpuContextScope context(0);
        for (const u8 data : bytes) m6801_io_register_w(offset++, data);
    }
};

TEST(M6801, PortsMixTheLatchWithTheInputs) {
    OnChipRig rig;
    rig.port_values = {{M6801_PORT1, 0x3c}, {M6801_PORT2, 0x3c}};
    // A port shows its latch where the direction bit is 1 and its input elsewhere. Direction 0x0d
    // on port 2 first gives 0x3c & 0xf2 = 0x30; the latch 0xa5 then adds 0xa5 & 0x0d = 0x05, for
    // 0x35. Writing a direction its old value, 0x00 here or 0x0d below, reports no port write.
    rig.write(0, {0x00, 0x0d, 0x11, 0xa5});
    rig.write(0, {0xff, 0x0d});
    EXPECT_THAT(rig.port_writes, ElementsAre(BusByte{0x101, 0x30}, BusByte{0x100, 0x3c},
                                             BusByte{0x101, 0x35}, BusByte{0x100, 0x11}));
    EXPECT_EQ(rig.read(3), 0x35);
}

TEST(M6801, CompareMatchInterruptsAndIsClearedInTwoSteps) {
    OnChipRig rig;
    rig.write(rig.COUNTER, {0x20, 0x00});
    rig.write(rig.COMPARE, {0x10, 0x00});  // behind the counter, so in its next period
    rig.write(rig.TCSR, {rig.EOCI});
    // From 0x2000 the counter must wrap to reach 0x1000, which takes 0xf000 cycles: nothing after
    // 0xef00, a match within the next 0x100. The wrap raises TOF on the way, though its interrupt
    // is not enabled.
    rig.run(0xef00);
    EXPECT_EQ(rig.get(PC), 0x100u);
    rig.run(0x100);
    EXPECT_EQ(rig.get(PC), 0xf400u);

    rig.read(rig.COMPARE);
    rig.write(rig.TCSR, {rig.ICF});  // the flags are read-only
    // Reading TCSR with OCF set is the first step, and the read of COMPARE below is the second;
    // the read of COMPARE before this one cleared nothing. Writing ICF has also turned EOCI off,
    // so just the flags show.
    EXPECT_EQ(rig.read(rig.TCSR), rig.OCF | rig.TOF);
    rig.read(rig.COMPARE);
    EXPECT_EQ(rig.read(rig.TCSR), rig.TOF);
    rig.read(rig.COUNTER);
    EXPECT_EQ(rig.read(rig.TCSR), 0);
}

// As the data sheet has it, a handler acknowledges the match by reading TCSR and writing the
// compare register, and then it returns for good.
TEST(M6801, WritingTheCompareRegisterAcknowledgesItsMatch) {
    OnChipRig rig;
    rig.write(rig.COMPARE, {0x01, 0x00});
    rig.write(rig.TCSR, {rig.EOCI});
    rig.run(0x100);
    ASSERT_EQ(rig.get(PC), 0xf400u);

    rig.read(rig.TCSR);
    // 0x8000 is far ahead of the counter, so no new match comes while the handler returns. Were
    // OCF still set, RTI would lead straight back to 0xf400.
    rig.write(rig.COMPARE, {0x80, 0x00});
    EXPECT_EQ(rig.read(rig.TCSR), rig.EOCI);
    rig.load(0xf400, {0x3b});  // RTI
    rig.step();
    EXPECT_EQ(rig.get(PC), 0x100u);
}

TEST(M6801, EnablingARaisedOverflowInterruptsAtOnce) {
    OnChipRig rig;
    // Writing just the high byte presets the counter to 0xfff8 whatever the data, so 7 cycles
    // bring it to 0xffff or past it.
    rig.write(rig.COUNTER, {0x12});
    EXPECT_EQ(rig.read16(rig.COUNTER), 0xfff8);
    rig.run(7);
    // The interrupt is taken inside this write: the CPU is not run again before the pc is looked
    // at.
    rig.write(rig.TCSR, {rig.ETOI});
    EXPECT_EQ(rig.get(PC), 0xf200u);
}

TEST(M6801, CapturesOnTheChosenEdge) {
    OnChipRig rig;
    rig.write(rig.TCSR, {rig.EICI});
    // run returns the cycles it really used, so the sum is the counter's value at the second edge.
    // With the edge bit of TCSR clear, the first edge is passed over and the fall is captured.
    int elapsed = rig.run(300);
    rig.set_line(M6800_LINE_TIN, LINE_ASSERT);
    elapsed += rig.run(300);
    rig.set_line(M6800_LINE_TIN, LINE_CLEAR);
    EXPECT_EQ(rig.read16(rig.CAPTURE), elapsed);
    EXPECT_EQ(rig.get(PC), 0xf600u);
    EXPECT_THAT(rig.acknowledged, ElementsAre(M6800_LINE_TIN));
}

TEST(M6801, SavedStateHoldsTheTimerAndPorts) {
    std::vector<u8> image;
    {
        OnChipRig rig;
        rig.write(0, {0xff, 0x00, 0x5a});
        // Five bytes from TCSR on: EOCI, counter 0x2000, compare 0x2100. The match is 0x100 cycles
        // away, and the second rig meets it there because the counter, the compare value and the
        // enable all come from the image.
        rig.write(rig.TCSR, {rig.EOCI, 0x20, 0x00, 0x21, 0x00});
        image = state_image_save();
    }
    OnChipRig rig;
    ASSERT_TRUE(state_image_load(image));
    EXPECT_EQ(rig.read(2), 0x5a);
    rig.run(0x100);
    EXPECT_EQ(rig.get(PC), 0xf400u);
}

TEST(M6801, LogsWhatItDoesNotModel) {
    OnChipRig rig;
    rig.load(0x100, {0x02});
    LogCapture log;
    rig.step();
    rig.read(0x20);
    rig.write(0x13, {0x12, 0x34});
    EXPECT_EQ(log.text(),
              "M6808: illegal opcode: address 0100, op 02\n"
              "CPU #0 PC 0101: warning - read from reserved internal register 20\n"
              "CPU #0 PC 0101: warning - write 12 to unsupported internal register 13\n"
              "CPU #0 PC 0101: write 34 to RAM control register\n");
}

// A program of noise that reaches the registers sets the timer going in every way it can.
TEST(M6801, RunsOnWhateverNoiseWritesToItsRegisters) {
    static constexpr MapRow<u8> map[] = {
        {0x0000, 0x001f, m6801_io_register_r, m6801_io_register_w},
        {0x0020, 0xffff, HANDLER_RAM, HANDLER_RAM},
    };
    static constexpr MapRow<u8> ports[] = {{M6801_PORT1, M6801_PORT2, HANDLER_RAM, HANDLER_RAM}};
    for (const CpuType type : {CPU_M6803, CPU_HD63701}) {
        // There are no expectations in this test: the 200 machines pass by getting through their
        // 20 slices.
        for (u64 seed = 0; seed < 100; ++seed) {
            TestMachine machine;
            machine.add_cpu(type).memory(map).ports(ports);
            Noise noise(seed);
            noise.fill(machine.add_region(REGION_TYPE_CPU1, 0x10000));
            machine.start();
            for (int slice = 0; slice < 20; ++slice) {
                const int line = int(noise.below(3));
                cpu_set_irq_line(0, line == 2 ? NMI_LINE : line, int(noise.below(2)));
                machine.run_for(0.001);
            }
        }
    }
}

// Every offset of the block reads its own register, each set to a value of its own first; the
// offsets with nothing behind them read 0, take nothing and say which kind they are.
TEST(M6801, EachOffsetReachesItsOwnRegister) {
    OnChipRig rig;
    rig.port_values = {{M6801_PORT1, 0x3c}, {M6801_PORT2, 0xc3}};
    // Port 1 reads (0xa5 & 0x0f) | (0x3c & 0xf0) = 0x35 and port 2 reads (0x5a & 0xf0) | (0xc3 &
    // 0x0f) = 0x53. The CPU is not run, so the counter stays at 0x4455.
    rig.write(0x00, {0x0f, 0xf0, 0xa5, 0x5a});
    rig.write(0x08, {0x03, 0x44, 0x55, 0x12, 0x34});
    rig.write(0x14, {0x7e});
    struct Row {
        u32 offset;
        u8 value;
        const char* kind;  // of the warning a write gives, if any
    };
    const Row rows[] = {
        {0x00, 0x0f, nullptr},       {0x01, 0xf0, nullptr},
        {0x02, 0x35, nullptr},  // port 1's inputs in bits 4-7, its latch in 0-3
        {0x03, 0x53, nullptr},  // port 2's latch in bits 4-7, its inputs in 0-3
        {0x04, 0x00, "unsupported"}, {0x07, 0x00, "unsupported"},
        {0x08, 0x03, nullptr},       {0x09, 0x44, nullptr},
        {0x0a, 0x55, nullptr},       {0x0b, 0x12, nullptr},
        {0x0c, 0x34, nullptr},       {0x0d, 0x00, "read only"},
        {0x0e, 0x00, "read only"},   {0x0f, 0x00, "unsupported"},
        {0x13, 0x00, "unsupported"}, {0x14, 0x7e, nullptr},
        {0x15, 0x00, "reserved"},    {0x1f, 0x00, "reserved"},
    };
    const auto read_all = [&] {
        std::vector<u8> values;
        for (const Row& row : rows) values.push_back(rig.read(row.offset));
        return values;
    };
    std::vector<u8> expected;
    for (const Row& row : rows) expected.push_back(row.value);
    EXPECT_EQ(read_all(), expected);

    for (const Row& row : rows) {
        if (!row.kind) continue;
        SCOPED_TRACE(row.offset);
        LogCapture log;
        rig.write(row.offset, {0xff});
        EXPECT_THAT(log.text(), testing::HasSubstr(row.kind));
        EXPECT_THAT(log.text(), testing::HasSubstr(string_printf("register %02x", row.offset)));
        EXPECT_EQ(read_all(), expected);
    }
}

}  // namespace
}  // namespace vesk

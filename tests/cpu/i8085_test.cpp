/*
 * Checks the 8080 and 8085A cores by running short programs and comparing registers, memory, ports
 * and cycles with expected values. Tables of independent cases go through run_cases, while the
 * interrupt tests drive a CpuRig by hand, because there the result depends on which line changes
 * between which steps. The accumulator operations are checked against a second reckoning of the
 * flags made here. Memory that no program fills acts as NOP, so a handler that was not loaded
 * moves PC on by one for each step.
 */
#include "cpu/i8085/i8085.h"

#include <gmock/gmock.h>

#include <bit>

#include "base/bits.h"
#include "core/cpu_interface.h"
#include "cpu/cpu_cases.h"

namespace vesk {
namespace {

using testing::ElementsAre;

constexpr int PC = I8085_REG_PC, SP = I8085_REG_SP, AF = I8085_REG_AF;
constexpr int BC = I8085_REG_BC, DE = I8085_REG_DE, HL = I8085_REG_HL;
constexpr u32 NOP = 0x00, HLT = 0x76, RET = 0xc9, DI = 0xf3, EI = 0xfb;

// The fields run in this order: name, code, registers before, registers after, cycles, number of
// instructions, memory before, memory after, port input, port output. AF holds A above the flags,
// which are 0x80 sign, 0x40 zero, 0x10 auxiliary carry, 0x04 parity and 0x01 carry. DAA of 0x9b,
// for example, adds 0x66 because both digits exceed 9. The sum 0x101 leaves A = 0x01, and 0x13 is
// both carries with the fixed bit 0x02.
TEST(I8080, Instructions) {
    // clang-format off
    run_cases({CPU_8080}, {
        {"LXI", {0x11, 0x34, 0x12, 0x31, 0x78, 0x56}, {}, {{DE, 0x1234}, {SP, 0x5678}}, 20, 2},
        {"MVI", {0x06, 1, 0x0e, 2, 0x16, 3, 0x1e, 4, 0x26, 5, 0x2e, 6, 0x36, 7, 0x3e, 8}, {},
         {{BC, 0x0102}, {DE, 0x0304}, {HL, 0x0506}, {AF, 0x0802}}, 59, 8, {}, {{0x0506, {7}}}},
        {"MOV", {0x46, 0x58, 0x7b, 0x2c, 0x77}, {{HL, 0x4000}}, {{BC, 0x0900}, {DE, 9}}, 29, 5,
         {{0x4000, {9}}}, {{0x4001, {9}}}},
        {"LDAX, STAX", {0x0a, 0x12}, {{BC, 0x4000}, {DE, 0x5000}}, {}, 14, 2, {{0x4000, {9}}}, {{0x5000, {9}}}},
        {"LDA, STA", {0x3a, 0, 0x40, 0x32, 0, 0x50}, {}, {}, 26, 2, {{0x4000, {9}}}, {{0x5000, {9}}}},
        {"LHLD wraps, SHLD", {0x2a, 0xff, 0xff, 0x22, 0, 0x50}, {}, {{HL, 0x1234}}, 32, 2,
         {{0xffff, {0x34}}, {0, {0x12}}}, {{0x5000, {0x34, 0x12}}}},
        {"INX", {0x13}, {{DE, 0x12ff}}, {{DE, 0x1300}, {AF, 0x0002}}, 5},
        {"DCX", {0x3b}, {{SP, 0x1301}, {AF, 0x00ff}}, {{SP, 0x1300}, {AF, 0x00d7}}, 5},
        {"INR has parity", {0x3c}, {{AF, 0x7f01}}, {{AF, 0x8093}}, 5},
        {"DCR with a borrow from bit 4", {0x3d}, {{AF, 0x8001}}, {{AF, 0x7f03}}, 5},
        {"DCR M without one", {0x35}, {{HL, 0x4000}}, {{AF, 0x0056}}, 10, 1, {{0x4000, {1}}}, {{0x4000, {0}}}},
        {"DAD changes only the carry", {0x09}, {{HL, 0xffff}, {BC, 2}, {AF, 0x00c4}}, {{HL, 1}, {AF, 0x00c7}}, 10},
        {"RLC", {0x07}, {{AF, 0x8110}}, {{AF, 0x0313}}, 4},
        {"RRC", {0x0f}, {{AF, 0x8110}}, {{AF, 0xc013}}, 4},
        {"RAL", {0x17}, {{AF, 0x4111}}, {{AF, 0x8312}}, 4},
        {"RAR", {0x1f}, {{AF, 0x4211}}, {{AF, 0xa112}}, 4},
        {"CMA", {0x2f}, {{AF, 0x5100}}, {{AF, 0xae02}}, 4},
        {"STC", {0x37}, {{AF, 0x0010}}, {{AF, 0x0013}}, 4},
        {"CMC", {0x3f}, {{AF, 0x0001}}, {{AF, 0x0002}}, 4},
        {"DAA", {0x27}, {{AF, 0x9b00}}, {{AF, 0x0113}}, 4},
        {"DAA of 38 + 49", {0xc6, 0x49, 0x27}, {{AF, 0x3800}}, {{AF, 0x8786}}, 11, 2},
        {"DAA adds after a subtraction", {0xd6, 0x01, 0x27}, {{AF, 0x1000}}, {{AF, 0x1512}}, 11, 2},
        {"POP PSW, PUSH D", {0xf1, 0xd5}, {{SP, 0x4000}, {DE, 0x1234}}, {{AF, 0x56d7}, {SP, 0x4000}}, 21, 2,
         {{0x4000, {0xff, 0x56}}}, {{0x4000, {0x34, 0x12}}}},
        {"XTHL", {0xe3}, {{SP, 0x4000}, {HL, 0x1234}}, {{HL, 0x0201}, {REG_SP_CONTENTS, 0x1234}}, 18, 1,
         {{0x4000, {1, 2}}}},
        {"XCHG, SPHL, PCHL", {0xeb, 0xf9, 0xe9}, {{DE, 7}, {HL, 8}}, {{DE, 8}, {SP, 7}, {PC, 7}}, 14, 3},
        {"JMP", {0xc3, 0x34, 0x12}, {}, {{PC, 0x1234}}, 10},
        {"CALL, RET", {0xcd, 0x34, 0x12}, {}, {{PC, 0x0103}, {SP, 0}}, 27, 2, {{0x1234, {RET}}}},
        {"CZ, CNZ, RZ, RNZ", {0xcc, 0, 0, 0xc4, 0x34, 0x12}, {}, {{PC, 0x0106}}, 11 + 17 + 5 + 11, 4,
         {{0x1234, {0xc8, 0xc0}}}},
        {"RST 5", {0xef}, {}, {{PC, 0x28}, {REG_SP_CONTENTS, 0x0101}}, 11},
        {"IN, OUT", {0xdb, 3, 0xd3, 4}, {}, {}, 20, 2, {}, {}, {{3, 0x5a}}, {{4, 0x5a}}},
        {"no instruction", {0x10, 0xcb, 0xdd}, {}, {{PC, 0x0103}, {SP, 0}}, 16, 3},
    });
    // These cases pin down where the 8085A parts from the 8080 in bits 1, 3 and 5 of the flags. A
    // subtraction sets bit 1, so 5 - 3 gives 0x12, and INX or DCX reports a wrap of the low byte
    // in bit 3. DAA copies bits 5 and 3 of its result: A = 0x28 yields 0x28 plus parity, 0x2c.
    run_cases({CPU_8085A}, {
        {"ANA sets the auxiliary carry", {0xe6, 0x01}, {{AF, 0x0100}}, {{AF, 0x0110}}, 7},
        {"INX wraps the low byte", {0x13}, {{DE, 0x12ff}}, {{DE, 0x1300}, {AF, 0x0008}}, 5},
        {"DCX without a wrap", {0x3b}, {{SP, 0x1301}, {AF, 0x00ff}}, {{SP, 0x1300}, {AF, 0x00f7}}, 5},
        {"DAD clears bits 5, 3 and N", {0x09}, {{HL, 0xffff}, {BC, 2}, {AF, 0x00ff}}, {{AF, 0x00d5}}, 10},
        {"SUB sets N", {0x90}, {{AF, 0x0500}, {BC, 0x0300}}, {{AF, 0x0212}}, 4},
        {"DAA copies bits 5 and 3", {0x27}, {{AF, 0x2800}}, {{AF, 0x282c}}, 4},
        {"POP PSW keeps them", {0xf1}, {{SP, 0x4000}}, {{AF, 0x56ff}}, 10, 1, {{0x4000, {0xff, 0x56}}}},
    });
    // clang-format on
}

// In the 8080's status word bit 1 is always set and bits 3 and 5 are always clear, whatever the
// instruction before; the 8085A shows its N and the carry of INX and DCX there.
TEST(I8080, PushesTheStatusWordWithItsFixedBits) {
    constexpr u32 PUSH_PSW = 0xf5, POP_PSW = 0xf1;
    const struct {
        const char* name;
        std::vector<u32> code;
        u16 af;
        // The two bytes expected for one program, both in memory after PUSH PSW and in the low
        // half of AF.
        u8 shown_by_8080, shown_by_8085;
    } cases[] = {
        {"XRA A", {0xaf}, 0x0000, 0x46, 0x44},
        {"INR B", {0x04}, 0x0016, 0x02, 0x00},
        {"POP PSW of FF", {0x01, 0xff, 0xff, 0xc5, POP_PSW}, 0x0000, 0xd7, 0xff},
        {"SUB B", {0x90}, 0x0000, 0x87, 0x87},
        {"INX B across its low byte", {0x03}, 0x0000, 0x02, 0x08},
        {"DAA of 28", {0x27}, 0x2800, 0x06, 0x2c},
    };
    for (const auto& test : cases) {
        for (const CpuType type : {CPU_8080, CPU_8085A}) {
            CpuRig rig(type);
            std::vector<u32> code = test.code;
            code.push_back(PUSH_PSW);
            rig.load(0, code);
            // PUSH PSW from here stores A at 0x3fff and the flags at 0x3ffe, the address read
            // below.
            rig.set(SP, 0x4000);
            rig.set(AF, test.af);
            // The low byte 0xff makes INX B carry into B, and B = 0x15 makes SUB B borrow from A =
            // 0: the result 0xeb is negative with even parity, so sign, parity, carry and bit 1
            // add up to 0x87.
            rig.set(BC, 0x15ff);
            while (rig.get(PC) < code.size()) rig.step();
            const u8 shown = type == CPU_8080 ? test.shown_by_8080 : test.shown_by_8085;
            EXPECT_EQ(rig.peek(0x3ffe), shown) << test.name << " on " << int(type);
            EXPECT_EQ(low_byte(rig.get(AF)), shown) << test.name << " on " << int(type);
        }
    }
}

// A and the documented flags, worked out digit by digit as the data sheet describes the adder.
u16 expected_accumulation(int operation, int a, int operand, bool carry) {
    // The numbers are bits 3 to 5 of the opcode: ADD, ADC, SUB, SBB, ANA, XRA, ORA, CMP.
    const bool subtracts = operation == 2 || operation == 3 || operation == 7;
    // A subtraction adds the complement of the operand, so its carry in is inverted: 1 when there
    // is no borrow. For 5 - 3 the sum is 5 + 252 + 1 = 258, whose low byte is 2.
    const bool carry_in = (carry && (operation == 1 || operation == 3)) != subtracts;
    const int addend = subtracts ? 255 - operand : operand;
    int result = a + addend + carry_in;
    bool auxiliary = a % 16 + addend % 16 + carry_in > 15;
    // After a subtraction a sum above 255 means that no borrow occurred, so the carry is inverted
    // again on the way out. The auxiliary carry is left as the adder gives it: 5 - 3 has 5 + 12 +
    // 1 = 18 in the low digit and sets it.
    carry = (result > 255) != subtracts;
    if (operation >= 4 && operation <= 6) {
        result = operation == 4 ? a & operand : operation == 5 ? a ^ operand : a | operand;
        // ANA takes the auxiliary carry from bit 3 of either operand; XRA and ORA clear it.
        auxiliary = operation == 4 && ((a | operand) & 8);
        carry = false;
    }
    // Zero, sign and parity must be judged after the cut to eight bits: 255 + 1 is 256 in result
    // but 0 here, which sets the zero flag.
    const u8 value = u8(result);
    const bool even = std::popcount(value) % 2 == 0;
    // CMP gets the flags of a subtraction but leaves A alone.
    return make_word(operation == 7 ? a : value,
                     (value & 0x80) | (value == 0) << 6 | auxiliary << 4 | even << 2 | carry);
}

TEST(I8080, AccumulatesWithTheDocumentedFlags) {
    CpuRig rig(CPU_8080);
    for (u32 operation = 0; operation < 8; ++operation) {
        rig.load(0, {0x80 + 8 * operation});
        // One counter packs A in bits 0 to 7, the operand in bits 8 to 15 and the carry in bit 16.
        // Steps of 7 sample the 0x20000 combinations instead of trying each one.
        for (u32 inputs = 0; inputs < 0x20000; inputs += 7) {
            const u8 a = low_byte(inputs), operand = high_byte(inputs);
            rig.set(PC, 0);
            rig.set(AF, make_word(a, bit(inputs, 16)));
            rig.set(BC, make_word(operand, 0));
            rig.step();
            // The reckoning leaves out the 8080's fixed bit 1, so it is added here.
            ASSERT_EQ(rig.get(AF),
                      expected_accumulation(operation, a, operand, bit(inputs, 16)) | 0x02)
                << operation << " on " << std::hex << inputs;
        }
    }
}

TEST(I8080, JumpsOnEachCondition) {
    CpuRig rig(CPU_8080);
    // Zero, carry, parity and sign, in the order of the condition field. Each flag serves two
    // conditions, first the jump on clear, then the jump on set.
    const u8 flags[] = {0x40, 0x01, 0x04, 0x80};
    for (u32 condition = 0; condition < 8; ++condition) {
        rig.load(0, {0xc2 + 8 * condition, 0x34, 0x12});
        for (const bool set : {false, true}) {
            const bool taken = set == bit(condition, 0);
            rig.set(PC, 0);
            // The clear case sets the other seven bits, so a jump that tests the wrong flag shows
            // up. JC, condition 3, goes to 0x1234 with flags 0x01 and falls through to 3 with
            // 0xfe.
            rig.set(AF, set ? flags[condition / 2] : u8(~flags[condition / 2]));
            EXPECT_EQ(rig.step(), taken ? 10 : 7);
            EXPECT_EQ(rig.get(PC), taken ? 0x1234 : 3);
        }
    }
}

// An accepted interrupt is followed by the handler's first instruction, here a NOP.
TEST(I8080, LeavesHaltThroughEachKindOfVector) {
    // A vector is itself an instruction: a lone byte for RST 1, or an opcode above a 16-bit
    // address for CALL and JMP. SP starts at 0, so the two that push leave 0xfffe and the JMP
    // leaves 0.
    const struct {
        int vector;
        u32 target, sp;
        int cycles;
    } cases[] = {{0xcf, 0x08, 0xfffe, 11}, {0xcd0123, 0x123, 0xfffe, 17}, {0xc30123, 0x123, 0, 10}};
    for (const auto& test : cases) {
        CpuRig rig(CPU_8080);
        rig.load(0, {EI, HLT});
        // A halted CPU must use up its whole slice, in this run and again in the next, or the
        // scheduler's time would stand still.
        EXPECT_EQ(rig.run(100), 100);
        EXPECT_EQ(rig.run(50), 50);
        rig.irq_vector = test.vector;
        rig.set_line(2, LINE_ASSERT);
        EXPECT_EQ(rig.step(), test.cycles + 4);
        EXPECT_EQ(rig.get(PC), test.target + 1);
        EXPECT_EQ(rig.get(SP), test.sp);
        // The return address is 2, the byte after HLT, so that a handler's return does not halt
        // again at once.
        EXPECT_EQ(rig.peek(0xfffe, 2), test.sp ? 2 : 0);
        EXPECT_THAT(rig.acknowledged, ElementsAre(0));
    }
}

// An EI lets one more instruction run before the waiting request is taken. The DI therefore
// cancels the first EI, and the fourth instruction, another EI, starts the delay anew, so the NOP
// at 4 still runs.
TEST(I8080, TakesAnInterruptOneInstructionAfterEi) {
    CpuRig rig(CPU_8080);
    rig.load(0, {EI, DI, EI, EI, NOP, NOP});
    rig.set_line(0, LINE_ASSERT);
    rig.run(5 * 4);
    EXPECT_EQ(rig.get(PC), 5);
    // This step takes the RST 7 to 0x38 and runs the NOP there.
    rig.step();
    EXPECT_EQ(rig.get(PC), 0x39);
    EXPECT_EQ(rig.get(REG_SP_CONTENTS), 5);
}

TEST(I8080, ForgetsARequestWithdrawnWhileDisabled) {
    CpuRig rig(CPU_8080);
    rig.load(0, {EI, DI, EI});
    rig.set_line(0, LINE_ASSERT);
    rig.run(2 * 4);
    rig.set_line(0, LINE_CLEAR);
    rig.run(4 * 4);
    EXPECT_EQ(rig.get(PC), 6);
}

TEST(I8085, VectorsItsOwnLinesAndPins) {
    // A restart's address is eight times its number: 5.5 gives 0x2c, 6.5 gives 0x34 and 7.5 gives
    // 0x3c.
    const struct {
        int line;
        void (*pin)(bool);
        u32 target;
    } cases[] = {{I8085_LINE_RST55, i8085_pin_rst55, 0x2c},
                 {I8085_LINE_RST65, i8085_pin_rst65, 0x34},
                 {I8085_LINE_RST75, i8085_pin_rst75, 0x3c},
                 {NMI_LINE, i8085_pin_trap, 0x24}};
    for (const auto& test : cases) {
        CpuRig rig(CPU_8085A);
        // PC stays on a HLT while the CPU waits. The handler returns past the first HLT to the
        // second, and its EI lets the pin interrupt that second wait.
        rig.load(0, {EI, HLT, HLT});
        rig.load(test.target, {EI, RET});
        rig.run(20);

        rig.set_line(test.line, LINE_ASSERT);
        EXPECT_EQ(rig.step(), 4);
        EXPECT_EQ(rig.get(PC), test.target + 1);
        rig.run(20);
        EXPECT_EQ(rig.get(PC), 2);

        // The pin functions name no CPU, so CPU 0 has to be the current one when they are called.
        const CpuContextScope context(0);
        test.pin(true);
        rig.step();
        EXPECT_EQ(rig.get(PC), test.target + 1);
        // These vectors are fixed, so the callback that would supply one is not asked.
        EXPECT_TRUE(rig.acknowledged.empty());
    }
}

// RIM builds A from three places: masks and serial input from IM, the enable bit 0x20 of IM moved
// to bit 3, and requests from IREQ moved up by four. The first case gives 0x80 + 0x20 + 0x08 +
// 0x05 = 0xad. A request already in service is left out, hence 0x40 in the second. For SIM, bit 3
// of A allows the new masks and bit 4 drops RST 7.5.
TEST(I8085, ReadsAndSetsTheInterruptMasks) {
    constexpr int IM = I8085_REG_IM, IREQ = I8085_REG_IREQ;
    constexpr u32 RIM = 0x20, SIM = 0x30;
    // clang-format off
    run_cases({CPU_8085A}, {
        {"RIM", {RIM}, {{IM, 0xa5}, {IREQ, 0x02}, {AF, 0x00d7}}, {{AF, 0xadd7}, {IM, 0xa5}}, 7},
        {"RIM in the handler of RST 6.5", {RIM}, {{IM, 0x00}, {IREQ, 0x06}, {I8085_REG_ISRV, 0x02}},
         {{AF, 0x4000}}, 7},
        {"SIM sets the masks and forgets RST 7.5", {SIM}, {{AF, 0x1b00}, {IM, 0x84}, {IREQ, 0x06}},
         {{IM, 0x83}, {IREQ, 0x02}, {AF, 0x1b00}}, 4},
        {"SIM without bit 3 keeps the masks", {SIM}, {{AF, 0x0700}, {IM, 0x02}, {IREQ, 0x04}},
         {{IM, 0x02}, {IREQ, 0x04}}, 4},
    });
    run_cases({CPU_8080}, {
        {"no RIM or SIM", {RIM, SIM}, {{AF, 0x1b00}, {IM, 0x84}, {IREQ, 0x04}},
         {{AF, 0x1b02}, {IM, 0x84}, {IREQ, 0x04}}, 11, 2},
    });
    // clang-format on
}

// A restart that SIM masks before it is accepted is not taken.
TEST(I8085, SimWithdrawsAWaitingRestart) {
    constexpr u32 MVI_A = 0x3e, SIM = 0x30;
    // 0x0a lets SIM set the mask of RST 6.5; 0x10 makes it drop the RST 7.5 already latched.
    for (const u8 masks : {0x0a, 0x10}) {
        CpuRig rig(CPU_8085A);
        rig.load(0, {MVI_A, masks, SIM, EI, NOP, NOP});
        {
            const CpuContextScope context(0);
            i8085_pin_rst65(masks == 0x0a);
            i8085_pin_rst75(masks == 0x10);
        }
        // MVI takes 7 cycles and the others 4, so the fifth instruction starts at 19 and still
        // runs, leaving PC at the end of the code.
        rig.run(4 * 5);
        EXPECT_EQ(rig.get(PC), 6) << int(masks);
    }
}

TEST(I8085, MasksAllButTrap) {
    CpuRig rig(CPU_8085A);
    rig.set(I8085_REG_IM, 0x2f);
    for (int line = 0; line < 4; ++line) rig.set_line(line, LINE_ASSERT);
    rig.step();
    EXPECT_EQ(rig.get(PC), 1);

    // Without the enable bit 0x20 TRAP still gets through to 0x24, where a NOP runs.
    rig.set(I8085_REG_IM, 0x0f);
    rig.set_line(NMI_LINE, LINE_ASSERT);
    rig.step();
    EXPECT_EQ(rig.get(PC), 0x25);
}

}  // namespace
}  // namespace vesk

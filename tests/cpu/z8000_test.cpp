// The Z8002, on programs whose results are worked out by hand.
#include "cpu/z8000/z8000.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "core/cpu_interface.h"
#include "cpu/cpu_cases.h"
#include "cpu/z8000/dispatch.h"

namespace vesk {
namespace {

using testing::ElementsAre;

constexpr int PC = Z8000_REG_PC, FCW = Z8000_REG_FCW, NSP = Z8000_REG_NSP;
// Register numbers are taken as consecutive from R0, so these sums rely on the core's numbering
// staying in register order.
constexpr int R0 = Z8000_REG_R0, R1 = R0 + 1, R2 = R0 + 2, R3 = R0 + 3, R4 = R0 + 4, R5 = R0 + 5;
constexpr int R15 = R0 + 15;
// Rows OR these bits into a whole FCW value, so a flag left out is expected clear. ADDB starts
// with D set and expects S | V | H, which means D must have been dropped.
constexpr u32 C = 0x80, Z = 0x40, S = 0x20, V = 0x10, D = 0x08, H = 0x04;

// With two bytes to a unit, each number in a row's code or memory list is a 16-bit word, so an
// address list entry of two words covers four bytes.
constexpr CpuCaseSetup setup = {.type = CPU_Z8000, .unit_bytes = 2};

TEST(Z8002, DefinesItsOpcodeWords) {
    // Words without an instruction share one handler, so comparing handlers is enough to tell them
    // apart.
    const auto is_defined = [](const z8000::Z8000ExecEntry& entry) {
        return entry.opcode != z8000::z8000_invalid_opcode;
    };
    EXPECT_EQ(std::ranges::count_if(z8000::execution_table(), is_defined), 59832);
    // An undefined word still has to be consumed: programs start at 0x0100, and PC moves past the
    // single word to 0x0102.
    run_cases(setup, {{"undefined", {0x0c13}, {}, {{PC, 0x0102}}, 4}});
}

// clang-format off
TEST(Z8002, LoadsAndStacks) {
    // Words lie in memory high byte first: 0x1000 holds 0x12 and 0x1001 holds 0x34, which is what
    // the byte load from 0x1001 must fetch.
    const std::vector<MemoryUnits> data = {{0x1000, {0x1234, 0x5678}}};
    // Addresses wrap at 16 bits (0x1004 + 0xfffe = 0x1002), and a word or long access ignores the
    // lowest address bit, so 0x1001 reads from 0x1000. LDR counts from the end of its two words:
    // 0x0104 + 0x0efc = 0x1000. LDM's count field holds one less than the number of registers.
    // When the pointer is also an operand, its old value is used: PUSH stores 0x2002, not 0x2000,
    // and POP indexes with 0x1000 before the pointer becomes 0x1002.
    run_cases(setup, {
        {"byte registers", {0xc112, 0xc934, 0xa01a}, {}, {{R1, 0x1234}, {R2, 0x0012}}, 13, 3},
        {"LDK", {0xbd3f}, {{R3, 0xffff}}, {{R3, 15}}, 5},
        {"LDL immediate, odd field", {0x1403, 1, 2}, {}, {{R2, 1}, {R3, 2}, {PC, 0x0106}}, 11},
        {"LDL at an odd address", {0x1412}, {{R1, 0x1001}}, {{R2, 0x1234}, {R3, 0x5678}}, 11, 1, data},
        {"direct", {0x600a, 0x1001}, {}, {{R2, 0x34}}, 9, 1, data},
        {"indexed, wrapping", {0x6112, 0x1004}, {{R1, 0xfffe}}, {{R2, 0x5678}}, 10, 1, data},
        {"base and index", {0x7112, 0x0300}, {{R1, 0x1000}, {R3, 2}}, {{R2, 0x5678}}, 14, 1, data},
        {"LDR", {0x3102, 0x0efc}, {}, {{R2, 0x1234}}, 14, 1, data},
        {"LDA", {0x3412, 0x0010}, {{R1, 0x1000}}, {{R2, 0x1010}}, 15},
        {"LDB immediate to memory", {0x4c05, 0x1001, 0xabab}, {}, {}, 14, 1, data, {{0x1000, {0x12ab}}}},
        {"CLR", {0x0d18}, {{R1, 0x1000}}, {{R1, 0x1000}}, 8, 1, data, {{0x1000, {0, 0x5678}}}},
        {"EX", {0x2d12}, {{R1, 0x1000}, {R2, 7}}, {{R2, 0x1234}}, 12, 1, data, {{0x1000, {7}}}},
        {"LDM wraps to R0", {0x5c01, 0x0f01, 0x1000}, {}, {{R15, 0x1234}, {R0, 0x5678}}, 14, 1, data},
        {"LDM to memory", {0x1c19, 0x0201}, {{R1, 0x2000}, {R2, 5}, {R3, 6}}, {}, 11, 1, {},
         {{0x2000, {5, 6, 0}}}},
        {"PUSH of the pointer", {0x93ff}, {{R15, 0x2002}}, {{R15, 0x2000}}, 9, 1, {}, {{0x2000, {0x2002}}}},
        {"PUSHL direct", {0x51f0, 0x1000}, {{R0, 2}, {R15, 0x2004}}, {}, 21, 1, data,
         {{0x2000, {0x1234, 0x5678}}}},
        {"POP indexed by the pointer", {0x5711, 0x0100}, {{R1, 0x1000}}, {{R1, 0x1002}}, 16, 1, data,
         {{0x1100, {0x1234}}}},
    });
}

TEST(Z8002, ArithmeticAndLogic) {
    // DAB relies on the flags of the preceding byte operation, so its rows take two steps: 0x59 +
    // 0x59 gives 0xb2 with H set, and the correction by 0x66 leaves 0x18 with C, the decimal 118.
    // INC and DEC encode their amount less one, so field 15 subtracts 16. Byte logic puts even
    // parity in V, while word logic leaves V alone. The flag instructions hold their mask in one
    // digit that stands for FCW bits 7-4: set 8, reset 2 and complement 5 turn S | V into C | Z.
    run_cases(setup, {
        {"ADDB", {0x0009, 0x0101}, {{R1, 0x7f}, {FCW, D}}, {{R1, 0x80}, {FCW, S | V | H}}, 7},
        {"ADCB", {0xb4a9}, {{R1, 0x10}, {R2, 0xff}, {FCW, C}}, {{R1, 0x10}, {FCW, C | H}}, 5},
        {"SUBB", {0x82a9}, {{R2, 1}}, {{R1, 0xff}, {FCW, C | S | D | H}}, 4},
        {"SBC", {0xb721}, {{R1, 0x1234}, {R2, 0xffff}, {FCW, C}}, {{R1, 0x1234}, {FCW, C}}},
        {"ADDL", {0x9642}, {{R2, 0xffff}, {R3, 0xffff}, {R5, 1}}, {{R2, 0}, {R3, 0}, {FCW, C | Z}}, 8},
        {"CPB with memory", {0x0c11, 0x0101}, {{R1, 0x1000}, {FCW, D | H}}, {{FCW, V | D | H}}, 11, 1,
         {{0x1000, {0x8000}}}, {{0x1000, {0x8000}}}},
        {"INC", {0xa910}, {{R1, 0x7fff}, {FCW, C}}, {{R1, 0x8000}, {FCW, C | S | V}}},
        {"DEC", {0xab1f}, {{R1, 0x8000}}, {{R1, 0x7ff0}, {FCW, V}}},
        {"NEG", {0x8d12}, {{R1, 0x8000}}, {{R1, 0x8000}, {FCW, C | S | V}}},
        {"DAB of a sum", {0x8099, 0xb090}, {{R1, 0x59}}, {{R1, 0x18}, {FCW, C | V | H}}, 9, 2},
        {"DAB of a difference", {0x82a9, 0xb090}, {{R1, 0x10}, {R2, 1}}, {{R1, 9}, {FCW, D | H}}, 0, 2},
        {"EXTSB", {0xb110}, {{R1, 0x1280}}, {{R1, 0xff80}}},
        {"EXTSL", {0xb107}, {{R2, 0x8000}}, {{R0, 0xffff}, {R1, 0xffff}, {R2, 0x8000}}},
        {"ANDB sets parity", {0x0609, 0x0303}, {{R1, 0xff}}, {{R1, 3}, {FCW, V}}},
        {"XOR leaves it", {0x8911}, {{R1, 7}, {FCW, V}}, {{R1, 0}, {FCW, Z | V}}},
        {"OR", {0x0501, 0x8001}, {{R1, 3}}, {{R1, 0x8003}, {FCW, S}}},
        {"COMB", {0x8c10}, {{R1, 0x0155}, {FCW, V}}, {{R1, 0xfe55}, {FCW, S}}},
        {"TESTL", {0x9c28}, {{R3, 0x8000}, {FCW, Z | S}}, {{FCW, 0}}},
        {"TSET", {0x8d16}, {{FCW, S}}, {{R1, 0xffff}, {FCW, 0}}},
        {"TCC", {0xaf16, 0xaf27}, {{R2, 0xff}, {FCW, Z}}, {{R1, 1}, {R2, 0xfe}}, 10, 2},
        {"BITB beyond the byte", {0xa699}, {{R1, 0xffff}}, {{FCW, Z}}},
        {"SETB by register", {0x2402, 0x0900}, {{R2, 0x0b}}, {{R1, 8}}, 10},
        {"RES in memory", {0x231f}, {{R1, 0x1000}}, {}, 11, 1, {{0x1000, {0xffff}}}, {{0x1000, {0x7fff}}}},
        {"flag masks", {0x8d81, 0x8d23, 0x8d55}, {{FCW, S | V}}, {{FCW, C | Z}}, 21, 3},
    });
}

TEST(Z8002, MultipliesAndDivides) {
    // MULT sets C when the product needs more than a signed 16-bit word, so 32768 sets it and
    // -32768 does not. DIV truncates towards zero and leaves the remainder in the upper half: -7 /
    // 2 gives -3 in R3 and -1 in R2. A quotient of 0x10000 / 2 = 32768 misses the range by one bit
    // and sets C beside V; 65541 is further out, sets V alone and keeps the dividend. The last
    // row's quotient, 2^63, does not fit even a signed 64-bit integer, where a plain C++ division
    // would be undefined.
    run_cases(setup, {
        {"32767 fits", {0x9942}, {{R3, 0x7fff}, {R4, 1}}, {{R2, 0}, {R3, 0x7fff}, {FCW, 0}}, 70},
        {"-32768 fits", {0x9942}, {{R3, 0x8000}, {R4, 1}}, {{R2, 0xffff}, {FCW, S}}},
        {"32768 does not", {0x9942}, {{R3, 0x8000}, {R4, 0xffff}}, {{R2, 0}, {R3, 0x8000}, {FCW, C}}},
        {"by zero is quick", {0x9942}, {{R3, 5}}, {{R3, 0}, {FCW, Z}}, 18},
        {"MULTL", {0x9840}, {{R2, 0x8000}, {R5, 1}}, {{R0, 0xffff}, {R2, 0x8000}, {FCW, S}}, 289},
        {"DIV", {0x9b42}, {{R2, 0xffff}, {R3, 0xfff9}, {R4, 2}}, {{R2, 0xffff}, {R3, 0xfffd}, {FCW, S}}},
        {"one bit too many", {0x9b42}, {{R2, 1}, {R4, 2}}, {{R3, 0}, {FCW, C | Z | V}}},
        {"far too many", {0x9b42}, {{R2, 1}, {R3, 5}, {R4, 1}}, {{R3, 5}, {FCW, V}}},
        {"DIV by zero", {0x9b42}, {{R3, 5}}, {{R3, 5}, {FCW, Z | V}}},
        {"DIVL", {0x1a00, 0, 16}, {{R1, 1}, {R3, 3}}, {{R1, 3}, {R2, 0x1000}, {R3, 0}, {FCW, 0}}, 744},
        {"the lowest by -1", {0x1a00, 0xffff, 0xffff}, {{R0, 0x8000}}, {{R0, 0}, {FCW, V}}},
    });
}

TEST(Z8002, ShiftsAndRotates) {
    // A negative count shifts right: 0xfffe is -2, so SRL turns 0x8002 into 0x2000 and the last
    // bit out goes to C. The dynamic shifts take the count as a signed byte, hence the extremes
    // -128 and 127, which exceed the operand's width and must still give sign fill or zero. The
    // digit rotates pass three digits round and leave the link byte's upper one: RLDB makes 0x1234
    // into 0x2431.
    run_cases(setup, {
        {"RLB", {0xb290}, {{R1, 0x81}}, {{R1, 3}, {FCW, C | V}}, 6},
        {"RR by 2", {0xb316}, {{R1, 2}}, {{R1, 0x8000}, {FCW, C | S | V}}, 6},
        {"RLC by 2", {0xb31a}, {{R1, 0x8000}, {FCW, C}}, {{R1, 3}, {FCW, V}}},
        {"RRCB", {0xb29c}, {{R1, 1}}, {{R1, 0}, {FCW, C | Z}}, 9},
        {"SRL", {0xb311, 0xfffe}, {{R1, 0x8002}}, {{R1, 0x2000}, {FCW, C}}, 13},
        {"SRA", {0xb319, 0xfffe}, {{R1, 0x8001}, {FCW, V}}, {{R1, 0xe000}, {FCW, S}}},
        {"SLAL", {0xb32d, 17}, {{R3, 0xc000}}, {{R2, 0x8000}, {R3, 0}, {FCW, C | S | V}}},
        {"SDA by -128", {0xb31b, 0x0200}, {{R1, 0x8000}, {R2, 0x80}}, {{R1, 0xffff}, {FCW, C | S}}, 15},
        {"SDLL by 127", {0xb327, 0x0100}, {{R1, 0x7f}, {R2, 0xffff}, {R3, 1}}, {{R2, 0}, {FCW, Z | V}}},
        {"SDLB", {0xb293, 0x0200}, {{R1, 0xc1}, {R2, 2}}, {{R1, 4}, {FCW, C}}},
        {"RLDB", {0xbe19}, {{R1, 0x1234}}, {{R1, 0x2431}}, 9},
        {"RRDB", {0xbc19}, {{R1, 0x1234}}, {{R1, 0x4132}}, 9},
    });
}

TEST(Z8002, BlocksAndPorts) {
    const std::vector<MemoryUnits> data = {{0x1000, {0x0102, 0x0304, 0x0506}}, {0x2000, {0x0009, 0x0800}}};
    // Most rows share these registers: pointers to the two data areas, a count of 3, and the value
    // 0x0304 that CPIR finds in the second word.
    const std::vector<RegisterValue> block = {{R1, 0x1000}, {R2, 0x2000}, {R3, 3}, {R4, 0x0304}};
    // A repeating instruction handles one element a step, so LDIR needs three steps of 11 cycles
    // before PC passes it. V reports that the count ran out and Z that a search matched; CPIR
    // stops at its match with one element left, so V stays clear. CPSIRB compares the R2 side
    // against the R1 side: 0 is not above 1, but 9 is above 2. Words on ports go low byte first,
    // opposite to memory: 0x1234 leaves as 0x34 at 0x40 and 0x12 at 0x41.
    run_cases(setup, {
        {"LDIR", {0xbb11, 0x0320}, block, {{R1, 0x1006}, {R2, 0x2006}, {FCW, V}, {PC, 0x0104}}, 33, 3,
         data, {{0x2000, {0x0102, 0x0304, 0x0506}}}},
        {"LDDB", {0xba19, 0x0328}, block, {{R1, 0x0fff}, {R3, 2}, {FCW, 0}, {PC, 0x0104}}, 11, 1,
         data, {{0x2000, {0x0109}}}},
        {"CPIR", {0xbb14, 0x0346}, block, {{R1, 0x1004}, {R3, 1}, {FCW, Z}, {PC, 0x0104}}, 22, 2, data},
        {"CPSIRB", {0xba16, 0x032b}, block, {{R2, 0x2002}, {FCW, Z}, {PC, 0x0104}}, 22, 2, data},
        {"TRIRB", {0xb814, 0x0320}, block, {{R2, 0x2000}, {FCW, V}}, 75, 3, data,
         {{0x1000, {0x0908, 0x0004}}}},
        {"TRTIB", {0xb812, 0x0320}, block, {{R2, 0x0900}, {FCW, 0}, {PC, 0x0104}}, 25, 1, data, data},
        {"IN", {0x3d12}, {{R1, 0x40}}, {{R2, 0x3412}}, 10, 1, {}, {}, {{0x40, 0x12}, {0x41, 0x34}}},
        {"SIN", {0x3b25, 0x0040}, {{R2, 5}}, {{R2, 0}}, 12},
        {"OUT", {0x3b26, 0x0040}, {{R2, 0x1234}}, {}, 12, 1, {}, {}, {}, {{0x40, 0x34}, {0x41, 0x12}}},
        {"OTIRB", {0x3a12, 0x0320}, block, {{FCW, V}}, 63, 3, data, {}, {},
         {{0x2000, 1}, {0x2001, 2}, {0x2002, 3}}},
        {"INDB", {0x3a18, 0x0328}, block, {{R1, 0x0fff}, {R2, 0x1fff}}, 21, 1, {}, {{0x2000, {0x7700}}},
         {{0x1000, 0x77}}},
    });
}

TEST(Z8002, ProgramAndCpuControl) {
    // Jump displacements count words from the next instruction: JR's 0xff is -1, back to 0x0100.
    // CALR and DJNZ subtract theirs, so CALR's lowest value, -2048, leads forward to 0x0102 +
    // 0x1000 = 0x1102. Writing 0x4000 to FCW changes mode and exchanges R15 with NSP, so the
    // second LDCTL reads the former R15.
    run_cases(setup, {
        {"JR LT", {0xe1ff}, {{FCW, V}}, {{PC, 0x0100}}, 6},
        {"JR GT", {0xea10}, {{FCW, S | V | Z}}, {{PC, 0x0102}}, 6},
        {"JP UGT", {0x5e1b, 0x1000}, {{R1, 4}}, {{PC, 0x1004}}, 8},
        {"CALR", {0xd800}, {{R15, 0x2002}}, {{PC, 0x1102}}, 10, 1, {}, {{0x2000, {0x0102}}}},
        {"CALL and RET", {0x1f10}, {{R1, 0x1000}, {R15, 0x2002}}, {{PC, 0x0102}, {R15, 0x2002}}, 30, 3,
         {{0x1000, {0x9e00, 0x9e08}}}},
        {"DJNZ", {0xf182}, {}, {{R1, 0xffff}, {PC, 0x00fe}}, 11},
        {"DBJNZ", {0xf102}, {{R1, 0x0105}}, {{R1, 5}, {PC, 0x0102}}},
        {"EI and DI", {0x7c07, 0x7c01}, {}, {{FCW, 0x1000}}, 14, 2},
        {"LDCTL swaps the stacks", {0x7d1a, 0x7d27}, {{R1, 0x4000}, {R15, 1}, {NSP, 2}},
         {{FCW, 0x4000}, {R15, 2}, {R2, 1}}, 14, 2},
        {"LDPS", {0x7900, 0x1000}, {}, {{FCW, C}, {PC, 0x3000}}, 16, 1, {{0x1000, {C, 0x3000}}}},
    });
}
// clang-format on

// Runs NOPs in normal mode with both lines enabled. A handler is a NOP and an IRET.
class Z8002Interrupts : public testing::Test {
protected:
    static constexpr u32 NOP = 0x8d07, IRET = 0x7b00, HALT = 0x7a00;

    Z8002Interrupts() {
        // Reset takes FCW from address 2 and PC from 4, so these words must be in place before the
        // reset below. 0x1800 enables both lines and leaves the system bit 0x4000 clear.
        rig.load(2, {0x1800, 0x0100}, 2);
        rig.load(0x0100, {NOP, NOP, NOP}, 2);
        for (u32 entry = 8; entry <= 28; entry += 4) {
            // Each entry supplies an FCW and a PC. 0x4000 runs the handler in system mode with
            // both lines masked, and placing it at entry * 0x100 lets the upper byte of PC
            // identify it.
            rig.load(entry, {0x4000, entry << 8}, 2);
            rig.load(entry << 8, {NOP, IRET}, 2);
        }
        rig.reset();
        // In normal mode this register holds the inactive system stack pointer, which an entry
        // exchanges with R15.
        rig.set(NSP, 0x8000);
    }

    // The entry whose handler is running after the next instruction.
    u32 next_entry() {
        // One step takes a pending entry and also runs the handler's NOP, so PC is then 0x0802 for
        // entry 8. The main program at 0x0100 shows up as 1.
        rig.step();
        return rig.get(PC) >> 8;
    }

    CpuRig rig{CPU_Z8000};
};

TEST_F(Z8002Interrupts, VectoredEntryAndReturn) {
    // Vector n has its PC at 30 + 2 * n, so vector 5 reads address 40. It points at the handler of
    // entry 8.
    rig.load(40, {0x0800}, 2);
    rig.irq_vector = Z8000_VI | 5;
    // The line is released before any instruction runs, so the entry depends on the request having
    // been latched.
    rig.set_line(Z8000_VI_LINE, LINE_ASSERT);
    rig.set_line(Z8000_VI_LINE, LINE_CLEAR);
    EXPECT_EQ(next_entry(), 8u);
    EXPECT_EQ(rig.get(R15), 0x7ffau);
    // Three words are pushed from 0x8000 down: PC, FCW and, lowest, the identifier with the vector
    // in its low byte.
    EXPECT_EQ(rig.peek(0x7ffa, 2), 0x0405u);
    EXPECT_EQ(rig.peek(0x7ffc, 4), 0x18000100u);
    EXPECT_EQ(rig.entry().info(nullptr, CPU_INFO_FLAGS), ".n..............");

    // This step is the IRET, which must pop all three words for the stack pointer to return to
    // 0x8000.
    rig.step();
    EXPECT_EQ(rig.get(PC), 0x0100u);
    EXPECT_EQ(rig.get(NSP), 0x8000u);
    EXPECT_EQ(rig.get(Z8000_REG_IRQ_SRV), 0u);
}

TEST_F(Z8002Interrupts, HaltEndsEvenWithoutAValidAcknowledge) {
    rig.load(0x0100, {HALT}, 2);
    // A halted CPU uses up its whole time slice, and a further call to run does not wake it.
    EXPECT_EQ(rig.run(100), 100);
    EXPECT_EQ(rig.run(50), 50);
    rig.set_line(Z8000_NVI_LINE, LINE_ASSERT);
    rig.step();
    EXPECT_EQ(rig.get(PC), 0x1802u);
}

TEST_F(Z8002Interrupts, NoRequestErasesAnother) {
    rig.load(0x0100, {0x7f12}, 2);  // SC #12
    rig.irq_vector = Z8000_NVI;
    // This step only raises the trap; its entry is taken at the next one, after the line changes
    // below.
    rig.step();
    rig.set_line(Z8000_NVI_LINE, LINE_ASSERT);
    rig.set_line(Z8000_NVI_LINE, LINE_CLEAR);
    rig.set_line(NMI_LINE, LINE_ASSERT);

    // The trap goes first, and NMI then interrupts its handler. Two IRETs lead back through entry
    // 12 to the program, whose FCW lets in the NVI request that the handlers had masked.
    EXPECT_EQ(next_entry(), 12u);
    EXPECT_EQ(rig.peek(0x7ffb), 0x12u);
    EXPECT_EQ(next_entry(), 20u);
    EXPECT_EQ(next_entry(), 12u);
    EXPECT_EQ(next_entry(), 1u);
    EXPECT_EQ(next_entry(), 24u);
    // The trap and NMI fetch no vector from the board, so NVI is the one acknowledge.
    EXPECT_THAT(rig.acknowledged, ElementsAre(Z8000_NVI_LINE));
}

// The NVI handler leaves VI enabled, so nothing raises VI's request again while its line is held.
TEST_F(Z8002Interrupts, AcknowledgingOneLineKeepsTheOther) {
    // 0x0800 added to the usual 0x4000 is the enable bit that lets VI interrupt this handler.
    rig.load(24, {0x4800}, 2);
    rig.irq_vector = Z8000_NVI;
    rig.set_line(Z8000_VI_LINE, LINE_ASSERT);
    rig.set_line(Z8000_NVI_LINE, LINE_ASSERT);
    EXPECT_EQ(next_entry(), 24u);
    rig.irq_vector = Z8000_VI;
    // Vector 0 reads its PC from address 30, which the fixture set to 0x1c00.
    EXPECT_EQ(next_entry(), 28u);
    EXPECT_THAT(rig.acknowledged, ElementsAre(Z8000_NVI_LINE, Z8000_VI_LINE));
}

// The vector is the one that the board gives now, not that of the interrupt being serviced.
TEST_F(Z8002Interrupts, VectoredInterruptNestsWithItsOwnVector) {
    rig.load(24, {0x4800}, 2);
    rig.load(40, {0x0800}, 2);
    rig.irq_vector = Z8000_NVI | 1;
    rig.set_line(Z8000_NVI_LINE, LINE_ASSERT);
    rig.set_line(Z8000_NVI_LINE, LINE_CLEAR);
    EXPECT_EQ(next_entry(), 24u);
    // Reusing the earlier vector 1 would read address 32 instead of 40 and miss entry 8.
    rig.irq_vector = Z8000_VI | 5;
    rig.set_line(Z8000_VI_LINE, LINE_ASSERT);
    EXPECT_EQ(next_entry(), 8u);
}

TEST_F(Z8002Interrupts, NmiDoesNotNest) {
    rig.set_line(NMI_LINE, LINE_ASSERT);
    EXPECT_EQ(next_entry(), 20u);
    // A new edge during the handler is dropped, not kept for later: the next step is the IRET, and
    // the one after it runs the program's NOP although the line is still held.
    rig.set_line(NMI_LINE, LINE_CLEAR);
    rig.set_line(NMI_LINE, LINE_ASSERT);
    EXPECT_EQ(next_entry(), 1u);
    EXPECT_EQ(next_entry(), 1u);
}

}  // namespace
}  // namespace vesk

// The MCS-48 and the UPI-41, whose common registers have the same numbers.
#include <gmock/gmock.h>

#include "core/cpu_interface.h"
#include "cpu/cpu_cases.h"
#include "cpu/i8039/i8039.h"
#include "cpu/i8x41/i8x41.h"
#include "support/log_capture.h"

namespace vesk {
namespace {

using testing::ElementsAre;

// Checks the MCS-48 chips and the UPI-41 by running short programs and comparing registers,
// cycles, memory and port traffic. Instructions that both share are in the tables of Mcs48Family,
// which is run once for each of two CPU types; ports, timers and the host interface differ and
// have tests of their own. Those drive a CpuRig step by step, because the outcome depends on which
// instruction is running when a line, a port or a host register changes.
constexpr int PC = MCS48_REG_PC, PSW = MCS48_REG_PSW, A = MCS48_REG_A;
constexpr int R0 = MCS48_REG_R0, R1 = MCS48_REG_R1, R5 = MCS48_REG_R5;
constexpr u32 NOP = 0x00, EN_I = 0x05, DIS_I = 0x15, EN_TCNTI = 0x25, STRT_CNT = 0x45;
constexpr u32 STRT_T = 0x55, RET = 0x83, RETR = 0x93, SEL_RB1 = 0xd5, SEL_MB1 = 0xf5;

class Mcs48Family : public testing::TestWithParam<CpuType> {
protected:
    // Clearing PSW gives every row no carry, flag F0 clear, register bank 0 and an empty stack.
    // Rows such as RRC rely on their own PSW being set after this.
    static void check(const std::vector<CpuCase>& cases) {
        run_cases({.type = GetParam(), .prepare = [](CpuRig& rig) { rig.set(PSW, 0); }}, cases);
    }
};

// R0 to R7 are the first eight bytes of RAM, so R1 = 5 makes @R1 mean R5. In "bank 1 is at 24",
// SEL RB1 and MOV R0,A put 9 at address 24; back in bank 0, reading through R1 = 24 finds it, and
// bank 0's own R0 is still 0. In "DA of 38 + 49" the sum is 81h with a carry out of the low digit,
// so 6 is added to give 87h.
TEST_P(Mcs48Family, ComputesAndMoves) {
    // clang-format off
    check({
        {"ADD forgets old flags", {0x03, 0x01}, {{A, 0x01}, {PSW, 0xc0}}, {{A, 0x02}, {PSW, 0x00}}, 2},
        {"ADD Rr", {0x6d}, {{A, 0x0f}, {R5, 1}}, {{A, 0x10}, {PSW, 0x40}}, 1},
        {"ADD @Rr", {0x61}, {{A, 0x80}, {R1, 5}, {R5, 0x80}}, {{A, 0}, {PSW, 0x80}}, 1},
        {"ADDC #n", {0x13, 0xff}, {{A, 0x00}, {PSW, 0x80}}, {{A, 0x00}, {PSW, 0xc0}}, 2},
        {"ADDC Rr, @Rr", {0x7d, 0x70}, {{A, 0xf0}, {R0, 5}, {R5, 0x10}}, {{A, 0x11}, {PSW, 0}}, 2, 2},
        {"DA of 38 + 49", {0x03, 0x49, 0x57}, {{A, 0x38}}, {{A, 0x87}, {PSW, 0x40}}, 3, 2},
        {"DA of 99 + 99", {0x03, 0x99, 0x57}, {{A, 0x99}}, {{A, 0x98}, {PSW, 0xc0}}, 3, 2},
        {"DA carries out of its first step", {0x57}, {{A, 0xfa}}, {{A, 0x60}, {PSW, 0x80}}, 1},
        {"ORL, ANL, XRL #n", {0x43, 0x0f, 0x53, 0x3c, 0xd3, 0x81}, {{A, 0x11}}, {{A, 0x9d}}, 0, 3},
        {"ORL Rr, XRL @Rr, ANL Rr", {0x4d, 0xd0, 0x59}, {{A, 0x30}, {R0, 5}, {R5, 0x11}, {R1, 0x6f}}, {{A, 0x20}}, 3, 3},
        {"INC, DEC", {0x1d, 0x11, 0xc8, 0x17, 0x07, 0x07}, {{R1, 5}}, {{R5, 2}, {R0, 0xff}, {A, 0xff}}, 6, 6},
        {"CLR, CPL", {0x27, 0x37}, {{A, 0x12}}, {{A, 0xff}}, 2, 2},
        {"SWAP", {0x47}, {{A, 0x12}}, {{A, 0x21}}, 1},
        {"RL", {0xe7}, {{A, 0x81}}, {{A, 0x03}, {PSW, 0}}, 1},
        {"RR", {0x77}, {{A, 0x81}}, {{A, 0xc0}, {PSW, 0}}, 1},
        {"RLC", {0xf7}, {{A, 0x81}}, {{A, 0x02}, {PSW, 0x80}}, 1},
        {"RRC", {0x67}, {{A, 0x02}, {PSW, 0x80}}, {{A, 0x81}, {PSW, 0}}, 1},
        {"XCH", {0x2d}, {{A, 0x12}, {R5, 0x34}}, {{A, 0x34}, {R5, 0x12}}, 1},
        {"XCH through itself", {0x20}, {{A, 0x12}}, {{A, 0}, {R0, 0x12}}, 1},
        {"XCHD", {0x31}, {{A, 0x12}, {R1, 5}, {R5, 0x34}}, {{A, 0x14}, {R5, 0x32}}, 1},
        {"MOV wraps in RAM", {0xb9, 0x85, 0xb1, 0x77, 0xfd, 0xa8}, {}, {{R5, 0x77}, {R0, 0x77}}, 0, 4},
        {"bank 1 is at 24", {0xd5, 0xa8, 0xc5, 0x27, 0xf1}, {{A, 9}, {R1, 24}}, {{A, 9}, {R0, 0}}, 5, 5},
        {"F1 is not the bank", {0xb5, 0x76, 0x40}, {{R0, 7}}, {{PC, 0x140}, {R0, 7}, {PSW, 0}}, 3, 2},
        {"CPL C, CLR F0", {0xa7, 0x85, 0xc7}, {{PSW, 0x20}}, {{A, 0x80}}, 3, 3},
        {"CLR C, CPL F0", {0x97, 0x95}, {{PSW, 0x80}}, {{PSW, 0x20}}, 2, 2},
        {"MOV PSW,A", {0xd7}, {{A, 0x13}, {R0, 7}}, {{PSW, 0x13}, {R0, 0}}, 1},
        {"MOVP, MOVP3", {0xa3, 0xe3}, {{A, 0x40}}, {{A, 9}}, 4, 2, {{0x140, {0x50}}, {0x350, {9}}}},
        {"MOV T", {0x62, 0x27, 0x42}, {{A, 0x40}}, {{A, 0x40}}, 3, 3},
    });
    // clang-format on
}

// A conditional jump replaces only the low byte of the PC, and the page is the one after the whole
// instruction: JZ at 01FEh ends at 0200h and so leads to 0234h. RET leaves carry and bank as the
// subroutine set them, PSW 90h, while RETR takes them back from the stack. The stack holds eight
// levels, so nine calls bring its pointer round to 1.
TEST_P(Mcs48Family, JumpsAndCalls) {
    // clang-format off
    check({
        {"JMP", {0xa4, 0x34}, {}, {{PC, 0x534}}, 2},
        {"JMPP", {0xb3}, {{A, 0x40}}, {{PC, 0x177}}, 2, 1, {{0x140, {0x77}}}},
        {"JZ into the next page", {0x24, 0xfe}, {}, {{PC, 0x234}}, 4, 2, {{0x1fe, {0xc6, 0x34}}}},
        {"JZ, JNZ", {0xc6, 0, 0x96, 0x40}, {{A, 1}}, {{PC, 0x140}}, 4, 2},
        {"JC, JNC", {0xf6, 0, 0xe6, 0x40}, {}, {{PC, 0x140}}, 4, 2},
        {"JF1, JF0", {0xb5, 0xa5, 0x76, 0, 0xb6, 0x40}, {{PSW, 0x20}}, {{PC, 0x140}}, 6, 4},
        {"JB4, JB5", {0x92, 0, 0xb2, 0x40}, {{A, 0x20}}, {{PC, 0x140}}, 4, 2},
        {"DJNZ", {0xed, 0x00}, {{R5, 3}}, {{PC, 0x102}, {R5, 0}}, 0, 3},
        {"RET keeps flags", {0x74, 0x40}, {}, {{PC, 0x102}, {PSW, 0x90}}, 6, 4, {{0x340, {0xa7, SEL_RB1, RET}}}},
        {"RETR restores them", {0x74, 0x40}, {{R0, 7}}, {{PC, 0x102}, {PSW, 0}, {R0, 7}}, 6, 4,
         {{0x340, {0xa7, SEL_RB1, RETR}}}},
        {"the stack wraps", {0x34, 0x00}, {}, {{PSW, 1}}, 18, 9},
    });
    // clang-format on
}

// The empty first argument gives the instances no prefix.
INSTANTIATE_TEST_SUITE_P(, Mcs48Family, testing::Values(CPU_I8039, CPU_I8X41));

// The last two columns are the values that ports supply and the writes they must see. P1 works on
// its latch: 30h, OR 03h gives 33h, AND 1Eh gives 12h, and reading pins at 0Fh gives 02h. BUS
// starts from its pins each time, so 30h gives 31h and then 10h, not a result built on the 31h.
// SEL MB1 takes effect at the next jump or call, so CALL 140h goes to 940h, while RET uses the
// full address from the stack and comes back to 843h whatever bank is selected.
TEST(Mcs48, PortsAndMemoryBanks) {
    // clang-format off
    run_cases({CPU_I8048}, {
        {"P1 has a latch", {0x39, 0x89, 0x03, 0x99, 0x1e, 0x09}, {{A, 0x30}}, {{A, 0x02}}, 8, 4, {}, {},
         {{0x101, 0x0f}}, {{0x101, 0x30}, {0x101, 0x33}, {0x101, 0x12}}},
        {"P2", {0x9a, 0xf0, 0x0a}, {}, {{A, 0xf0}, {MCS48_REG_P1, 0xff}}, 4, 2, {}, {}, {}, {{0x102, 0xf0}}},
        {"BUS has none", {0x08, 0x02, 0x88, 0x01, 0x98, 0x10}, {}, {}, 8, 4, {}, {},
         {{0x120, 0x30}}, {{0x120, 0x30}, {0x120, 0x31}, {0x120, 0x10}}},
        {"the expander is four bits wide", {0x0c, 0x43, 0xc0, 0x3f, 0x8d, 0x9d}, {}, {{PC, 0x106}, {A, 0xc6}}, 10, 5,
         {}, {}, {{0x104, 0xf6}, {0x105, 0x33}}, {{0x107, 0x06}, {0x105, 0x37}, {0x105, 0x32}}},
        {"MOVX", {0x81, 0x90}, {{R0, 0x90}, {R1, 0x80}}, {}, 4, 2, {}, {}, {{0x80, 7}}, {{0x90, 7}}},
        {"JT0, JNT1, JT1", {0x36, 0, 0x46, 0, 0x56, 0x40}, {}, {{PC, 0x140}}, 6, 3, {}, {}, {{0x110, 0}}},
        {"JNI", {0x86, 0x40}, {{MCS48_REG_IRQ_STATE, 1}}, {{PC, 0x140}}, 2},
        {"CALL into bank 1", {SEL_MB1, 0x34, 0x40}, {}, {{PC, 0x940}}, 3, 2},
        {"RET into bank 1", {SEL_MB1, 0x04, 0x40}, {}, {{PC, 0x843}}, 8, 5, {{0x840, {0xe5, 0x14, 0x50}}, {0x50, {RET}}}},
    });
    // clang-format on
}

TEST(Mcs48, LogsUndefinedOpcodesAndChargesForThem) {
    CpuRig rig(CPU_I8035);
    rig.load(0, {0x01, 0x75});
    LogCapture log;
    // Each opcode costs one cycle and one byte, so two cycles take the program past both. The
    // logged PC is the address of the opcode itself.
    EXPECT_EQ(rig.run(2), 2);
    EXPECT_EQ(rig.get(PC), 2);
    EXPECT_EQ(log.text(),
              "I8039:  PC = 0000,  Illegal opcode = 01\n"
              "I8039:  PC = 0001,  Unimplemented opcode = 75\n");
}

TEST(Mcs48, GivesUpItsSliceInAnIdleLoop) {
    CpuRig rig(CPU_I8039);
    rig.load(0, {NOP, 0x04, 0x00});
    // The jump back gives up the rest of the slice, and its own two cycles come on top. Run in
    // full, the three-cycle loop would stop at exactly 1000. The timer was never started, so the
    // skipped time must not reach it.
    EXPECT_EQ(rig.run(1000), 1002);
    EXPECT_EQ(rig.get(MCS48_REG_TC), 0);
}

TEST(Mcs48, ServesTheInputInBank0AndThenAWaitingTimer) {
    CpuRig rig(CPU_I8039);
    rig.load(0x100, {SEL_MB1, EN_TCNTI, STRT_T, EN_I, 0x04, 0x55});
    rig.load(3, {0x04, 0x10, NOP, NOP, RETR});
    rig.load(0x10 + 30, {RETR});
    rig.set(PC, 0x100);
    // One tick short of overflow. It comes while the input is being served, after the 32 cycles
    // the timer takes for a count.
    rig.set(MCS48_REG_TC, 0xff);
    rig.set_line(0, LINE_ASSERT);

    // Four one-cycle instructions, the last of which enables the input, then two cycles to enter
    // its service at 3.
    EXPECT_EQ(rig.run(4), 4 + 2);
    EXPECT_EQ(rig.get(PC), 3);
    EXPECT_THAT(rig.acknowledged, ElementsAre(0));
    rig.set_line(0, LINE_CLEAR);
    rig.run(2 + 30);
    // The handler's JMP goes to 010h and not 810h although SEL MB1 has run: during a service,
    // jumps stay in bank 0.
    EXPECT_EQ(rig.get(PC), 0x10 + 30);
    // RETR and the entry of the timer's interrupt happen in one step, so the overflow was kept
    // until the service ended.
    EXPECT_EQ(rig.step(), 2 + 2);
    EXPECT_EQ(rig.get(PC), 7);
    rig.run(2 + 2);
    // After the second RETR the bank chosen before the interrupts counts again, and JMP 055h leads
    // to 855h.
    EXPECT_EQ(rig.get(PC), 0x855);
}

TEST(Mcs48, CountsRisingEdgesOfT1) {
    CpuRig rig(CPU_I8039);
    rig.load(0, {STRT_CNT});
    rig.load(6, {0x16, 0x40});
    rig.set(MCS48_REG_TC, 0xfe);
    // One level for each instruction. T1 rises at the third and the sixth, taking the counter from
    // FEh through FFh to 0; the seventh is the JTF at 6, which sees the overflow and jumps.
    for (const u8 level : {0, 0, 1, 1, 0, 1, 1}) {
        rig.port_values[MCS48_PORT_T1] = level;
        rig.step();
    }
    EXPECT_EQ(rig.get(MCS48_REG_TC), 0);
    EXPECT_EQ(rig.get(PC), 0x40);
}

TEST(Mcs48, AContextSwitchIsNoTimerOverflow) {
    CpuRig rig(CPU_I8039, {.memory = CpuRig::Memory::plain_small, .second_type = CPU_N7751});
    rig.load(0, {0x16, 0x40});
    // The second CPU has its turn first. JTF then has to fall through to 2, since the first CPU's
    // own timer has not overflowed.
    cpunum_execute(1, 1);
    rig.step();
    EXPECT_EQ(rig.get(PC), 2);
}

// Without latches, OR and AND start from the pins: 30h gives 31h and then 10h. RAM appears at 800h
// and has 64 bytes, so R0 = 7Fh writes to 83Fh. The timer register holds 13 bits: from 1FFFh the
// two cycles of MOV A,#9 carry it round to 1. MOV still completes before the interrupt, so A is 9
// and the saved address is 103h.
TEST(Upi41, PortsAndStatus) {
    // clang-format off
    run_cases({CPU_I8X41}, {
        {"ports have no latches", {0x09, 0x3a, 0x89, 0x01, 0x99, 0x10}, {}, {}, 8, 4, {}, {},
         {{1, 0x30}}, {{2, 0x30}, {1, 0x31}, {1, 0x10}}},
        {"the expander is four bits wide", {0x3f, 0x8d, 0x9d, 0x0d}, {{A, 0xc6}}, {{A, 0x03}}, 8, 4, {}, {},
         {{5, 0x33}}, {{7, 0x06}, {5, 0x37}, {5, 0x32}}},
        {"MOV STS,A", {0x90}, {{A, 0xaa}, {UPI41_HOST_STATUS, 0x55}}, {{UPI41_HOST_STATUS, 0xa5}}, 1},
        {"JOBF, JNIBF", {0x86, 0, 0xd6, 0x40}, {}, {{PC, 0x140}}, 4, 2},
        {"JT0, JT1", {0x36, 0, 0x56, 0x40}, {{UPI41_HOST_STATUS, UPI41_STATUS_T1}}, {{PC, 0x140}}, 4, 2},
        {"RAM is mapped", {0xa0}, {{A, 9}, {R0, 0x7f}}, {}, 1, 1, {}, {{0x800, {0x7f}}, {0x83f, {9}}}},
        {"an overflow interrupts after the instruction", {STRT_T, 0x23, 9}, {{UPI41_REG_T, 0x1fff}},
         {{PC, 7}, {A, 9}, {UPI41_REG_T, 1}}, 3, 2, {}, {{0x808, {0x03, 0x01}}}},
    });
    // clang-format on
}

TEST(Upi41, ExchangesBytesWithItsHost) {
    CpuRig rig(CPU_I8X41);
    rig.load(0, {DIS_I, 0xd6, 0x01, 0x22, 0x68, 0x02, 0x76, 0x40});
    rig.set(R0, 0x10);
    rig.run(21);
    rig.set(UPI41_HOST_COMMAND, 0x23);
    EXPECT_EQ(rig.get(UPI41_HOST_STATUS), UPI41_STATUS_IBF);

    // JNIBF falls through, the byte 23h is read, R0 makes it 33h, and JF1 jumps because the byte
    // came as a command: 2 + 1 + 1 + 1 + 2 cycles.
    rig.run(7);
    EXPECT_EQ(rig.get(PC), 0x40);
    EXPECT_THAT(rig.acknowledged, ElementsAre(0));
    EXPECT_EQ(cpunum_dump_reg(0, UPI41_HOST_DATA), "DBBI:23");
    EXPECT_EQ(rig.get(UPI41_HOST_STATUS), UPI41_STATUS_OBF);
    // The host's read empties the output buffer and so clears OBF; the status check before it has
    // to come first.
    EXPECT_EQ(rig.get(UPI41_HOST_DATA), 0x33);
    EXPECT_EQ(rig.get(UPI41_HOST_STATUS), 0);
}

TEST(Upi41, ASecondByteWaitsForTheEndOfTheService) {
    CpuRig rig(CPU_I8X41);
    rig.load(3, {0x22, RETR});
    rig.set(PC, 0x100);
    rig.set(UPI41_HOST_DATA, 1);
    rig.step();
    // The first byte has been read, but RETR has not run, so this one must not start a second
    // service: the PC stays at 4.
    rig.set(UPI41_HOST_DATA, 2);
    EXPECT_EQ(rig.get(PC), 4);
    rig.step();
    EXPECT_EQ(rig.get(PC), 3);
    // One frame and not two: the first was popped before the second was pushed.
    EXPECT_EQ(rig.get(REG_SP), 1);
    rig.run(3);
    EXPECT_EQ(rig.get(PC), 0x100);
    EXPECT_EQ(rig.get(A), 2);
}

TEST(Upi41, CountsFallingEdgesOfT1) {
    CpuRig rig(CPU_I8X41);
    rig.load(0, {STRT_CNT});
    rig.step();
    rig.set(UPI41_REG_T, 0x1ffe);
    // T1 starts low, so the first 0 is no edge, and neither is the repeated one. Only the drop
    // from 1 to 0 counts, and the last 1 prepares the drop below, which overflows the counter and
    // enters the timer's interrupt at 7.
    for (const int state : {0, 1, 0, 0, 1}) rig.set_line(UPI41_LINE_T1, state);
    EXPECT_EQ(rig.get(UPI41_REG_T), 0x1fff);
    rig.set_line(UPI41_LINE_T1, LINE_CLEAR);
    EXPECT_EQ(rig.get(PC), 7);
}

// The host's three registers, chosen by A0 and the direction, each with its own effect.
TEST(Upi41, TheHostsRegistersEachDoTheirOwn) {
    constexpr int DATA = UPI41_HOST_DATA, COMMAND = UPI41_HOST_COMMAND, STATUS = UPI41_HOST_STATUS;
    constexpr u32 BANK_1 = 0x10;
    struct Access {
        bool write;
        int number;
        u32 value;  // written, or expected from a read
    };
    struct Row {
        const char* name;
        std::vector<Access> accesses;
        // Read by the program through JF1, since it is no part of the status the host sees.
        bool f1;  // after them
    };
    const Row rows[] = {
        {"at reset", {{false, STATUS, 0}, {false, DATA, 0xff}, {false, COMMAND, 0}}, false},
        {"a data byte fills the input and, on the 8041, the output buffer",
         {{true, DATA, 0x5a},
          {false, STATUS, UPI41_STATUS_IBF},
          {false, DATA, 0x5a},
          {false, STATUS, UPI41_STATUS_IBF}},
         false},
        {"a command sets F1",
         {{true, COMMAND, 0x21}, {false, STATUS, UPI41_STATUS_IBF}, {false, COMMAND, 0}},
         true},
        {"a data byte after a command clears F1",
         {{true, COMMAND, 0x21}, {true, DATA, 0x22}, {false, DATA, 0x22}},
         false},
        {"the status as written, OBF cleared by a data read, the data read twice",
         {{true, STATUS, 0xa5},
          {false, STATUS, 0xa5},
          {false, COMMAND, 0},
          {false, STATUS, 0xa5},
          {false, DATA, 0xff},
          {false, STATUS, 0xa4},
          {false, DATA, 0xff},
          {false, STATUS, 0xa4}},
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new rig for each row, so that no buffer or flag is carried over from the row before.
        CpuRig rig(CPU_I8X41);
        rig.load(0, {DIS_I, 0x76, 0x40});  // DIS I; JF1 40h
        rig.step();
        for (const Access& access : row.accesses) {
            if (access.write) {
                rig.set(access.number, access.value);
            } else {
                EXPECT_EQ(rig.get(access.number), access.value) << access.number;
            }
        }
        // F1 is a flag of its own: the program's register bank stays as it was.
        EXPECT_EQ(rig.get(UPI41_REG_PSW) & BANK_1, 0);
        rig.step();
        EXPECT_EQ(rig.get(PC), row.f1 ? 0x40 : 3);
    }

    // With the input's interrupt enabled, as at reset, a data byte enters the program at 3.
    CpuRig rig(CPU_I8X41);
    rig.set(PC, 0x123);
    rig.set(DATA, 0x77);
    EXPECT_EQ(rig.get(PC), 3);
    EXPECT_EQ(rig.peek(0x808), 0x23);
    // The high digit of this byte holds PSW bits, so only the low one, the top of the return
    // address 123h, is compared.
    EXPECT_EQ(rig.peek(0x809) & 0x0f, 0x01);
    // Entering the service does not empty the input buffer; the program has not read the byte yet.
    EXPECT_EQ(rig.get(STATUS), UPI41_STATUS_IBF);
}

}  // namespace
}  // namespace vesk

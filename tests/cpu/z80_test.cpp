// What the Z80's vectors cannot show: timing, interrupts, the daisy chain, idle loops, the frame.
#include "cpu/z80/z80.h"

#include <gmock/gmock.h>

#include "base/noise.h"
#include "base/text.h"
#include "core/cpu_interface.h"
#include "core/state_image.h"
#include "cpu/cpu_cases.h"
#include "support/log_capture.h"

namespace vesk {
namespace {

using testing::ElementsAre;

constexpr int PC = Z80_REG_PC, SP = Z80_REG_SP, AF = Z80_REG_AF, BC = Z80_REG_BC, DE = Z80_REG_DE;
constexpr int HL = Z80_REG_HL, IX = Z80_REG_IX, IY = Z80_REG_IY, R = Z80_REG_R;

// Cases start at 0x0100, since an untaken DJNZ ends at 0x0102, and the count after the cycles is
// the number of instructions to step. ADD makes 0x7f + 0x01 = 0x80, so F is 0x94: sign 0x80, half
// carry 0x10, overflow 0x04. For R, LD R,A stores 0x7f and the two fetches of LD A,R move the low
// seven bits on to 0x01 while bit 7 stays clear.
TEST(Z80, InstructionsTimingAndUndocumentedFlags) {
    // clang-format off
    run_cases({CPU_Z80}, {
        {"ADD overflows", {0x80}, {{AF, 0x7f00}, {BC, 0x0100}}, {{AF, 0x8094}}, 4},
        {"CP copies its operand", {0xb8}, {{AF, 0x4000}, {BC, 0x2800}}, {{AF, 0x403a}}, 4},
        {"DAA after a sum", {0x27}, {{AF, 0x9a00}}, {{AF, 0x0055}}},
        {"DAA after a difference", {0x27}, {{AF, 0x0003}}, {{AF, 0xa0a7}}},
        {"CCF copies A", {0x3f}, {{AF, 0x2801}}, {{AF, 0x2838}}},
        {"BIT copies the tested bit", {0xcb, 0x6f}, {{AF, 0x2801}}, {{AF, 0x2831}, {R, 2}}, 8},
        {"DJNZ taken", {0x10, 0x10}, {{BC, 0x0200}}, {{PC, 0x0112}}, 13},
        {"DJNZ not taken", {0x10, 0x10}, {{BC, 0x0100}}, {{PC, 0x0102}}, 8},
        {"RET Z taken", {0xc8}, {}, {{SP, 2}}, 11},
        {"CALL Z taken", {0xcc, 0x34, 0x12}, {}, {{PC, 0x1234}, {REG_SP_CONTENTS, 0x0103}}, 17},
        {"RETI", {0xed, 0x4d}, {{Z80_REG_IFF2, 1}}, {{Z80_REG_IFF1, 0}}, 8},
        {"R keeps bit 7", {0xed, 0x4f, 0xed, 0x5f}, {{AF, 0x7f00}}, {{AF, 0x0100}}, 18, 2},
        {"LD IXh,n", {0xdd, 0x26, 0x12}, {}, {{IX, 0x12ff}, {R, 2}}, 9},
        {"indexed BIT copies the address", {0xfd, 0xcb, 0x01, 0x40}, {{IY, 0x27ff}},
         {{AF, 0x007c}, {R, 2}}, 20},
        {"an idle prefix", {0xdd, 0x01, 0x34, 0x12}, {}, {{BC, 0x1234}, {R, 2}}, 4},
        {"the last prefix counts", {0xdd, 0xfd, 0x21, 0x34, 0x12}, {},
         {{IX, 0xffff}, {IY, 0x1234}, {R, 3}}, 18, 2},
        {"LDIR", {0xed, 0xb0}, {{BC, 2}, {HL, 0x4000}, {DE, 0x5000}}, {{PC, 0x0102}, {R, 4}}, 37, 2,
         {{0x4000, {7, 8, 9}}}, {{0x5000, {7, 8, 0}}}},
        {"a word wraps", {0x22, 0xff, 0xff}, {{HL, 0x1234}}, {}, 16, 1,
         {}, {{0xffff, {0x34}}, {0, {0x12}}}},
        {"OUTI carries from C + 1", {0xed, 0xa3}, {{BC, 0x1234}, {HL, 0x4000}}, {{AF, 0x0017}}, 16, 1,
         {{0x4000, {0xcf}}}, {}, {}, {{0x1134, 0xcf}}},
    });
    // clang-format on
}

// The ED pair is logged whole. For the DD that changes nothing, the log shows the two bytes after
// the prefix, $06 $34, and not the prefix itself.
TEST(Z80, LogsUndefinedOpcodes) {
    CpuRig rig(CPU_Z80);
    rig.load(0, {0xed, 0x77, 0xdd, 0x06, 0x34});
    LogCapture log;
    EXPECT_EQ(rig.run(12), 12);
    EXPECT_EQ(log.text(), "Z80 #0 ill. opcode $ed $77\nZ80 #0 ill. opcode $06 $34\n");
}

// --- Interrupts ---------------------------------------------------------------------------------

TEST(Z80, AcceptsAnInterruptInEachMode) {
    // In mode 0 the vector holds the instruction itself: 0xd7 is RST 10h, and a three-byte CALL or
    // JP has its opcode on top and the address below, so 0xcd1234 calls 0x1234. JP pushes nothing,
    // which is why its SP stays 0.
    const struct {
        int mode, vector;
        u32 target;
        bool pushes;
        int cycles;
    } cases[] = {
        {0, 0xd7, 0x0010, true, 13},      {0, 0xcd1234, 0x1234, true, 19},
        {0, 0xc31234, 0x1234, false, 12}, {1, 0x00, 0x0038, true, 13},
        {2, 0x35, 0x5678, true, 17},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.vector);
        CpuRig rig(CPU_Z80);
        rig.load(0x1235, {0x78, 0x56});
        rig.set(Z80_REG_I, 0x12);
        rig.set(Z80_REG_IM, test.mode);
        rig.set(Z80_REG_IFF1, 1);
        rig.irq_vector = test.vector;

        // Asserting the line takes the interrupt at once, before any run. Its cost stays owed, so
        // run(0) returns it together with the 4 cycles of one NOP at the target. SP was 0, so a
        // push wraps it to 0xfffe.
        rig.set_line(0, LINE_ASSERT);
        EXPECT_EQ(rig.get(PC), test.target);
        EXPECT_EQ(rig.get(SP), test.pushes ? 0xfffe : 0);
        EXPECT_EQ(rig.get(Z80_REG_IFF1), 0);
        EXPECT_EQ(rig.get(REG_PREVIOUSPC), 0xffff);
        EXPECT_EQ(rig.run(0), test.cycles + 4);
    }
}

TEST(Z80, WaitsOneInstructionAfterTheLastEi) {
    CpuRig rig(CPU_Z80);
    rig.load(0, {0xfb, 0xfb, 0xfb, 0x76});  // EI three times, HALT
    // Interrupts are still disabled here, so the line just waits and PC stays 0.
    rig.set_line(0, LINE_ASSERT);
    EXPECT_EQ(rig.get(PC), 0);

    // An EI holds interrupts off for one more instruction, and a following EI renews that, so a
    // single step runs three EIs and the HALT before the 13 cycles of the interrupt. The pushed
    // address is 4, past the HALT at 3, so a return would not halt again. R counts the four
    // fetches and nothing for the interrupt.
    EXPECT_EQ(rig.step(), 4 * 4 + 13);
    EXPECT_EQ(rig.get(PC), 0x38);
    EXPECT_EQ(rig.get(REG_SP_CONTENTS), 4);
    EXPECT_EQ(rig.get(R), 4);
}

TEST(Z80, NmiEndsAHaltAndRetnLetsTheWaitingInterruptIn) {
    CpuRig rig(CPU_Z80);
    rig.load(0, {0xfb, 0x76});     // EI, HALT
    rig.load(0x66, {0xed, 0x45});  // RETN
    // EI takes 4 cycles and the HALT then burns 4 at a time, so 101 rounds up to 104. R moves on
    // with each of these 4-cycle rounds: 104 / 4 = 26.
    EXPECT_EQ(rig.run(101), 104);
    EXPECT_EQ(rig.get(R), 26);

    // An NMI is taken as its line rises. The second assert finds the line already up and pushes
    // nothing, or SP would be 0xfffc. The ordinary interrupt waits because the NMI has cleared
    // IFF1.
    rig.set_line(NMI_LINE, LINE_ASSERT);
    rig.set_line(NMI_LINE, LINE_ASSERT);
    rig.set_line(0, LINE_ASSERT);
    EXPECT_EQ(rig.get(PC), 0x66);
    EXPECT_EQ(rig.get(SP), 0xfffe);

    // The sum is the NMI's owed 11, RETN's 8 and the interrupt's 13. RETN brings IFF1 back from
    // IFF2, and the waiting interrupt enters before the instruction at 2 runs, so 2 is pushed
    // again.
    EXPECT_EQ(rig.step(), 11 + 8 + 13);
    EXPECT_EQ(rig.get(PC), 0x38);
    EXPECT_EQ(rig.get(REG_SP_CONTENTS), 2);
}

// The chain's callbacks capture nothing, so they record their calls in this shared list. Code that
// checks the list has to clear it first.
std::vector<std::string> daisy_events;

constexpr Z80DaisyChain daisy_device(int number) {
    return {
        [](int n) { daisy_events.push_back(string_printf("reset %d", n)); },
        [](int n) {
            daisy_events.push_back(string_printf("enter %d", n));
            // In mode 0 the low three and top two bits of such a vector do not matter: 0xd7 & 0x38
            // is 0x10, and a plain 0x10 leads to the same place.
            return 0x08 + 8 * n;  // RST 08h or 10h
        },
        [](int n) { daisy_events.push_back(string_printf("reti %d", n)); },
        number,
    };
}

class Z80Daisy : public testing::TestWithParam<CpuType> {
protected:
    // Plays a device telling the CPU of its new state. The vector must be set before the line,
    // since asserting the line is what makes the CPU read it. A state of 0 withdraws both request
    // and service.
    void report(int device, int state) {
        rig.irq_vector = z80_daisy_vector(device, state);
        rig.set_line(0, LINE_ASSERT);
    }

    static constexpr Z80DaisyList chain = {daisy_device(0), daisy_device(1)};
    CpuRig rig{GetParam(), {.configuration = &chain}};
};

TEST_P(Z80Daisy, ALaterDeviceUnderServiceBlocksAnEarlierOne) {
    daisy_events.clear();
    // The list is cleared before the reset, so that it opens with the chain's two reset calls and
    // not with any made while the rig was built.
    rig.reset();
    rig.load(0x10, {0xfb, 0x00, 0xed, 0x4d});  // EI, NOP, RETI
    rig.set(Z80_REG_IFF1, 1);

    // Device 1 is entered at once and then marked as under service. Device 0's request arrives
    // with IFF1 clear, and remains blocked even after the handler's EI, because device 1 comes
    // later in the chain.
    report(1, Z80_INT_REQ);
    report(1, Z80_INT_IEO);
    report(0, Z80_INT_REQ);
    // RETI pops the 0 at which device 1 interrupted. The limit of three steps ends the loop even
    // if that return never happens.
    for (int n = 0; n < 3 && rig.get(PC) != 0; ++n) rig.step();
    EXPECT_EQ(rig.get(PC), 0);

    // RETI calls the device's callback but does not itself free the chain. Device 0 gets in once
    // device 1 reports that it is idle.
    report(1, 0);
    EXPECT_EQ(rig.get(PC), 0x08);
    // The opposite order does not block: with device 0 under service and interrupts enabled again,
    // device 1 enters immediately.
    report(0, Z80_INT_IEO);
    rig.set(Z80_REG_IFF1, 1);
    report(1, Z80_INT_REQ);
    EXPECT_THAT(daisy_events,
                ElementsAre("reset 0", "reset 1", "enter 1", "reti 1", "enter 0", "enter 1"));
}

TEST_P(Z80Daisy, StaysHaltedWhileNoDeviceRequests) {
    rig.load(0, {0xfb, 0x76});  // EI, HALT
    // With a chain, an asserted line is not enough to interrupt: some device in the chain must
    // have a request pending. PC therefore stays on the HALT at 1.
    report(0, Z80_INT_IEO);
    report(7, Z80_INT_REQ);  // not in the chain
    rig.run(100);
    EXPECT_EQ(rig.get(Z80_REG_HALT), 1);
    EXPECT_EQ(rig.get(PC), 1);
}

class Z80Family : public testing::TestWithParam<CpuType> {};

// A loaded state is untrusted: whatever it says of the chain and the owed cycles is brought back
// into range. The program, the lines and the vectors are noise too.

TEST_P(Z80Family, RunsOnFromAStateOfNoise) {
    static constexpr Z80DaisyList chain = {daisy_device(0), daisy_device(1)};
    for (u64 seed = 1; seed <= 100; ++seed) {
        CpuRig noisy(GetParam(), {.memory = CpuRig::Memory::plain, .configuration = &chain});
        Noise noise(seed);
        // A saved image supplies the right size and a valid header, and the noise replaces what
        // follows the header.
        std::vector<u8> image = state_image_save();
        constexpr size_t header_size = 24;  // of a "VESKSAVE" image
        noise.fill(std::span(image).subspan(header_size));
        ASSERT_TRUE(state_image_load(image));

        for (int slice = 0; slice < 20; ++slice) {
            noisy.irq_vector = int(noise.below(0x400));
            if (noise.below(2)) noisy.set_line(int(noise.below(3)), int(noise.below(3)));
            if (noise.below(4) == 0) noisy.set_line(NMI_LINE, int(noise.below(2)));
            // Requests run from 1 to 500 cycles, but a run may return more because of cycles owed
            // by the loaded state, so the upper limit is a loose one.
            const int used = noisy.run(1 + int(noise.below(500)));
            ASSERT_GE(used, 0) << "seed " << seed;
            ASSERT_LT(used, 0x20000) << "seed " << seed;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, Z80Daisy, testing::Values(CPU_Z80, CPU_Z180));
// GoogleTest applies this to the whole suite, including the Z80Family test defined further down.
INSTANTIATE_TEST_SUITE_P(, Z80Family, testing::Values(CPU_Z80, CPU_Z180));

// --- Idle loops ---------------------------------------------------------------------------------

// Stepping never leaves cycles to skip, so it shows what the loop does when it is really run.
TEST(Z80, SkippedEndlessLoopsCountLikeRealOnes) {
    const std::vector<u32> loops[] = {
        {0xc3, 0x00, 0x00}, {0x18, 0xfe}, {0x00, 0x18, 0xfd}, {0x31, 0x00, 0x80, 0xc3, 0x00, 0x00}};
    for (const auto& loop : loops) {
        CpuRig rig(CPU_Z80);
        rig.load(0, loop);
        // 1001 is no multiple of a loop's length, so the overshoot is compared too: JP at 10
        // cycles ends at 1010 and JR at 12 ends at 1008. R must be read before the reset starts it
        // afresh.
        const int used = rig.run(1001);
        const u32 skipped_r = rig.get(R);

        rig.reset();
        int stepped = 0;
        while (stepped < 1001) stepped += rig.step();
        EXPECT_EQ(used, stepped);
        EXPECT_EQ(skipped_r, rig.get(R));
    }
}

TEST(Z80, SkipsCountingLoopsWithoutTheCostOfTheDecrement) {
    CpuRig rig(CPU_Z80);
    rig.load(0, {0x0b, 0x78, 0xb1, 0x20, 0xfb});  // DEC BC; LD A,B; OR C; JR NZ
    rig.set(BC, 100);
    // The first DEC BC costs 6 and leaves 99. Three rounds are then skipped at 4 + 4 + 12 = 20
    // cycles, leaving 96, and the one cycle left over still runs LD A,B for 4.
    EXPECT_EQ(rig.run(6 + 3 * 20 + 1), 6 + 3 * 20 + 4);
    EXPECT_EQ(rig.get(BC), 96);

    rig.load(0x10, {0x1b, 0x7b, 0xb2, 0xc2, 0x10, 0x00, 0x76});  // the same by DE and JP; HALT
    rig.set(PC, 0x10);
    rig.set(DE, 5);
    // DEC DE leaves 4, and four skipped rounds at 18 bring DE to 0. The last 18 cycles really run
    // LD, OR and the JP that is not taken, and the final one reaches the HALT.
    rig.run(6 + 4 * 18 + 18 + 1);
    EXPECT_EQ(rig.get(DE), 0);
    EXPECT_EQ(rig.get(Z80_REG_HALT), 1);
}

// A CPU without a chain asks the board for a vector only as it accepts an interrupt, whatever a
// loaded state says of the chain's length: a board may answer an acknowledge by raising the line
// again.
TEST_P(Z80Family, AStateCannotLengthenTheChain) {
    for (u64 seed = 1; seed <= 8; ++seed) {
        CpuRig rig(GetParam(), {.memory = CpuRig::Memory::plain});
        std::vector<u8> image = state_image_save();
        constexpr size_t header_size = 24;
        Noise(seed).fill(std::span(image).subspan(header_size));
        ASSERT_TRUE(state_image_load(image));
        // With IFF1 clear no interrupt can be accepted, so a vector asked for after this point
        // could come only from handling a chain that the rig does not have.
        rig.set(Z80_REG_IFF1, 0);
        rig.acknowledged.clear();
        rig.set_line(0, LINE_ASSERT);
        EXPECT_THAT(rig.acknowledged, testing::IsEmpty()) << "seed " << seed;
    }
}

// --- The frame ----------------------------------------------------------------------------------

TEST(Z80, AReplacedCycleTableLastsForOneMachine) {
    // The CPU uses the caller's table in place, as the pointer read back shows, so the table must
    // outlive the machine.
    static Z80CycleTable slow;
    slow.fill(9);
    {
        CpuRig rig(CPU_Z80);
        cpunum_set_cycle_tbl(0, Z80_TABLE_MAIN, slow.data());
        EXPECT_EQ(rig.step(), 9);
        EXPECT_EQ(cpunum_get_cycle_table(0, Z80_TABLE_MAIN), slow.data());
        EXPECT_EQ(cpunum_get_cycle_table(0, Z80_TABLE_COUNT), nullptr);
    }
    EXPECT_EQ(CpuRig(CPU_Z80).step(), 4);
}

TEST(Z80, ShowsItsState) {
    constexpr Z80DaisyList chain = {daisy_device(0)};
    CpuRig rig(CPU_Z80, {.configuration = &chain});
    rig.byte(0) = 0x3e;
    // F is 0xc5, binary 11000101, which shows as S, Z, P and C with dots for the clear bits.
    rig.set(AF, 0x12c5);
    EXPECT_EQ(cpunum_flags(0), "SZ...P.C");
    EXPECT_EQ(cpunum_dump_state(0),
              "CPU #0 [Z80]\n"
              "PC:0000 SP:0000 AF:12C5 BC:0000 DE:0000 HL:0000 \n"
              "IX:FFFF IY:FFFF AF'0000 BC'0000 DE'0000 HL'0000 \n"
              "R:00 I:00 IM:0 IFF1:0 IFF2:0 \n"
              "NMI:0 IRQ:0 DC0:0 \n"
              "0000: $3E\n\n");
}

TEST(Z80, ShowsAContextThatIsNotLive) {
    CpuRig rig(CPU_Z80, {.memory = CpuRig::Memory::plain, .second_type = CPU_Z80});
    rig.set(HL, 0x1111);
    rig.select(1);
    rig.set(HL, 0x2222);
    // CPU 0's registers are in its saved context while CPU 1 is selected. A null context means the
    // live registers.
    EXPECT_EQ(rig.entry().info(cpunum_get_context_ptr(0), HL), "HL:1111");
    EXPECT_EQ(rig.entry().info(nullptr, HL), "HL:2222");
}

TEST(Z80, StackWordsEndAtTheTopOfMemory) {
    CpuRig rig(CPU_Z80);
    rig.set(SP, 0xfffc);
    // REG_SP_CONTENTS - n names the word n places above SP. From 0xfffc the first is at 0xfffe,
    // while the second would start at 0x10000, so its write is dropped instead of wrapping to 0.
    rig.set(REG_SP_CONTENTS - 1, 0x1234);
    rig.set(REG_SP_CONTENTS - 2, 0x5678);
    EXPECT_THAT(rig.memory_writes, ElementsAre(BusByte{0xfffe, 0x34}, BusByte{0xffff, 0x12}));
    EXPECT_EQ(rig.get(REG_SP_CONTENTS - 1), 0x1234);
}

}  // namespace
}  // namespace vesk

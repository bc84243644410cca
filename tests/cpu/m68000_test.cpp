// The 68000 and 68010, in what the vectors leave out: exceptions, privilege, interrupts, timing.
#include <gtest/gtest.h>

#include "core/cpu_interface.h"
#include "core/memory.h"
#include "cpu/m68000_rig.h"

namespace vesk::m68k_test {
namespace {

// An exception pushes SR in one word and PC in two, 6 bytes in all.
constexpr u32 frame = stack - 6;

// clang-format off
TEST(M68000, TakesExceptions) {
    // A cost of 0 fills the place where a row needs a step count but states no cost. The rows "by
    // a user" first clear SR, which leaves supervisor state, so the refused instruction is the
    // second one and its own address, origin + 4, is stacked. For an odd target the stacked PC is
    // two below it: vector 32 leads to 0x2001 and 0x1fff is pushed, in a second frame under that
    // of the TRAP.
    run_on(CPU_M68000, {
        {"ILLEGAL clears T", {0x4afc}, {{SR, 0xa715}}, {{PC, handler(4)}, {SR, 0x2715}, {A7, frame}},
         38, 1, {}, {{frame, {0xa715, 0, origin}}}},
        {"line A", {0xa123}, {}, {{PC, handler(10)}}, 38, 1, {}, {{frame, {0x2700, 0, origin}}}},
        {"line F", {0xf200}, {}, {{PC, handler(11)}}, 38},
        {"DIVU #0", {0x80fc, 0}, {{SR, 0x270f}}, {{PC, handler(5)}}, 84, 1, {},
         {{frame, {0x270e, 0, origin + 4}}}},
        {"CHK above the bound", {0x4181}, {{D0, 5}, {D1, 4}, {SR, 0x270f}},
         {{PC, handler(6)}, {SR, 0x2705}}, 54},
        {"an odd branch", {0x6001}, {}, {{PC, handler(3)}}, 10, 1, {},
         {{frame, {0x2700, 0, origin + 1}}}},
        {"an odd vector", {0x4e40}, {}, {{PC, handler(3)}, {A7, frame - 6}}, 38, 1,
         {{4 * 32, {0, 0x2001}}}, {{frame - 6, {0x2700, 0, 0x1fff}}}},
        {"MOVE to SR by a user", {0x46fc, 0x0000, 0x46d8}, {{A0, 0x2000}},
         {{PC, handler(8)}, {A0, 0x2000}, {USP, user_sp}, {A7, frame}}, 12 + 16 + 38, 2, {},
         {{frame, {0x0000, 0, origin + 4}}}},
        {"MOVE from SR by a user", {0x46fc, 0x001f, 0x40c0}, {}, {{D0, 0x1f}, {A7, user_sp}}, 18, 2},
        {"RESET by a user, and no more", {0x46fc, 0x0000, 0x4e70}, {}, {{PC, handler(8)}}, 12 + 132 + 38, 2,
         {}, {{frame, {0x0000, 0, origin + 4}}}},
        {"STOP by a user", {0x46fc, 0x0000, 0x4e72, 0x2700}, {}, {{PC, handler(8)}, {SR, 0x2000}}, 0, 2, {},
         {{frame, {0x0000, 0, origin + 4}}}},
        {"RTE by a user", {0x46fc, 0x0000, 0x4e73}, {}, {{PC, handler(8)}}, 0, 2},
        {"MOVE USP by a user", {0x46fc, 0x0000, 0x4e68}, {}, {{PC, handler(8)}, {A0, 0}}, 0, 2},
        {"RTE into user state", {0x4e73}, {}, {{PC, 0x2000}, {SR, 0}, {A7, user_sp}, {ISP, stack + 6}}, 20,
         1, {{stack, {0x0000, 0, 0x2000}}}},
        {"MOVEC", {0x4e7a, 0x0801}, {}, {{PC, handler(4)}}, 38},
        {"RTD", {0x4e74, 8}, {}, {{PC, handler(4)}}, 38},
        {"MOVE from CCR", {0x42c0}, {}, {{PC, handler(4)}}, 38},
    });
}

TEST(M68000, HasItsOwnResultsAndCosts) {
    // LINK A7 pushes the already lowered pointer, stack - 4, and then adds -8. In the jump row,
    // JMP goes to 0xff001006, where a BSR pushes a return address that still has the top byte
    // 0xff. ASR.W by 40 takes 6 + 2 * 40 = 86 cycles. DBF counts in the low word alone, so 0x10000
    // becomes 0x1ffff. ADDQ.B to A0 changes the whole register and leaves the flags alone.
    run_on(CPU_M68000, {
        {"SR has no spare bits", {0x46fc, 0x7fff}, {}, {{SR, 0x271f}}},
        {"UNLK A7", {0x4e5f}, {}, {{A7, 0x12345678}}, 12, 1, {{stack, {0x1234, 0x5678}}}},
        {"LINK A7", {0x4e57, 0xfff8}, {}, {{A7, stack - 12}}, 16, 1, {}, {{stack - 4, {0, stack - 4}}}},
        {"a jump's top byte returns", {0x4ef9, 0xff00, origin + 6, 0x6102}, {}, {{PC, origin + 10}},
         26 + 18, 2, {}, {{stack - 4, {0xff00, origin + 8}}}},
        {"DIVS of the least number by -1", {0x81fc, 0xffff}, {{D0, 0x80000000}, {SR, 0x2705}},
         {{D0, 0x80000000}, {SR, 0x2706}}, 154},
        {"ABCD sets N as C", {0xc101}, {{D0, 0x55}, {D1, 0x45}, {SR, 0x2706}}, {{D0, 0}, {SR, 0x271f}}, 6},
        {"ASR.W by 40", {0xe260}, {{D0, 0x8000}, {D1, 40}}, {{D0, 0xffff}, {SR, 0x2719}}, 86},
        {"MOVEQ with bit 8", {0x71ff}, {}, {{D0, 0xffffffff}}, 4},
        {"MOVE.B A0,D0", {0x1008}, {{A0, 0x1280}}, {{D0, 0x80}, {SR, 0x2708}}, 4},
        {"ADDQ.B to A0", {0x5208}, {{A0, 0xff}}, {{A0, 0x100}, {SR, 0x2700}}, 8},
        {"no EXTB", {0x49c0}, {{D0, 0x8001}}, {{D0, 0xffff8001}}, 4},
        {"BEQ.W not taken", {0x6700, 0x10}, {}, {{PC, origin + 4}}, 8},
        {"DBF taken", {0x51c8, 0x10}, {{D0, 5}}, {{PC, origin + 0x12}}, 10},
        {"DBF expired", {0x51c8, 0x10}, {{D0, 0x10000}}, {{D0, 0x1ffff}, {PC, origin + 4}}, 12},
        {"ST D0", {0x50c0}, {}, {{D0, 0xff}}, 6},
        {"MOVEM.L (A7)+", {0x4cdf, 0x7fff}, {}, {{A7, stack + 60}}, 120},
        {"an empty MOVEM is not free", {0x4cdf, 0}, {}, {{PC, origin + 4}}, 4},
        {"RESET runs on", {0x4e70, nop}, {}, {{PC, origin + 4}}, 136},
    });
}

TEST(M68010, HasThreeMoreInstructions) {
    // RTD pops the return address and then drops 8 bytes: stack + 4 + 8. DFC keeps three bits, so
    // 0x1234 reads back as 4. A VBR of 8 moves the table by two vectors, so TRAP #0 uses the entry
    // of vector 34 instead of 32.
    run_on(CPU_M68010, {
        {"RTD", {0x4e74, 8}, {}, {{PC, 0x2000}, {A7, stack + 12}}, 16, 1, {{stack, {0, 0x2000}}}},
        {"MOVE from CCR", {0x42c0}, {{SR, 0x2711}, {D0, 0xffffffff}}, {{D0, 0xffff0011}}, 6},
        {"MOVEC to DFC", {0x4e7b, 0x0001}, {{D0, 0x1234}}, {{M68000_REG_DFC, 4}}, 4},
        {"MOVEC code 2 is SFC", {0x4e7a, 0x8002}, {{M68000_REG_SFC, 5}}, {{A0, 5}}},
        {"VBR moves the vectors", {0x4e7b, 0x0801, 0x4e40}, {{D0, 8}}, {{PC, handler(34)}, {A7, frame}}, 42, 2},
        {"MOVEC by a user", {0x46fc, 0, 0x4e7a, 0x0801}, {}, {{PC, handler(8)}}, 12 + 4 + 38, 2},
    });
}
// clang-format on

TEST(M68000, RunsOnAtACountOfZeroExceptAfterSomeInstructions) {
    CpuRig rig(CPU_M68000);
    start(rig, {nop, nop, 0x4e40});
    // The first NOP brings the count to exactly zero and the second still runs, hence 8.
    EXPECT_EQ(rig.run(4), 8);
    // The TRAP also uses up its slice exactly, but here the core stops: PC is at the handler's
    // first NOP, not past it.
    EXPECT_EQ(rig.run(38), 38);
    EXPECT_EQ(rig.get(PC), handler(32));
}

TEST(M68000, TakesAnInterruptOnceTheMaskAllows) {
    CpuRig rig(CPU_M68000);
    start(rig, {0x46fc, 0x2300, 0x46fc, 0x0000});
    rig.set_line(3, LINE_ASSERT);
    // A mask of 3 still holds back level 3, so both MOVEs run, 12 cycles each, before the
    // interrupt costs 46. Level 3 without a vector of its own uses 24 + 3 = 27.
    EXPECT_EQ(rig.run(30), 12 + 12 + 46);
    EXPECT_EQ(rig.get(PC), handler(27));
    EXPECT_EQ(rig.get(SR), 0x2300u);
    EXPECT_EQ(rig.peek(frame, 2), 0u);
    EXPECT_EQ(rig.peek(frame + 2, 4), origin + 8);

    // The request was consumed, and level 7 passes any mask.
    rig.set(SR, 0x2000);
    // The line was never cleared, yet with the mask at 0 nothing more is acknowledged.
    rig.step();
    rig.set(SR, 0x2700);
    // Only the low byte of the vector counts: 0x1f0 leads to handler 0xf0.
    rig.irq_vector = 0x1f0;
    rig.set_line(NMI_LINE, LINE_ASSERT);
    EXPECT_EQ(rig.get(PC), handler(0xf0));
    EXPECT_EQ(rig.acknowledged, (std::vector{3, 7}));
}

TEST(M68000, StaysStoppedUntilAnInterruptIsTaken) {
    CpuRig rig(CPU_M68000);
    start(rig, {0x4e72, 0x2400});
    rig.set_line(2, LINE_ASSERT);
    // Level 2 is below the mask of 4 that STOP sets. The 4 cycles of STOP come on top of the 100
    // of the slice.
    EXPECT_EQ(rig.run(100), 104);
    // A level equal to the mask does not wake the CPU either, whether the line is asserted or
    // released.
    for (const LineState state : {LINE_ASSERT, LINE_CLEAR}) {
        rig.set_line(4, state);
        EXPECT_EQ(rig.run(1000), 1000);
        EXPECT_EQ(rig.get(PC), origin + 4);
    }
    rig.set_line(5, LINE_ASSERT);
    // This step enters the handler and runs its first NOP, hence the 2.
    rig.step();
    EXPECT_EQ(rig.get(PC), handler(29) + 2);

    rig.reset();
    rig.set_line(5, LINE_ASSERT);
    // STOP lowers the mask to 4, so the waiting level 5 is taken within the same step, and 46 is
    // the cost of the interrupt alone.
    EXPECT_EQ(rig.step(), 46) << "a waiting interrupt makes STOP free";
}

// After an ORI.B #$81,D0, a run of ORI.B #0,D0 through zeroed memory, from an even and an odd
// address, ends each slice where one instruction at a time would. An interrupt raised between two
// slices is taken at the same place, and the run goes on into a handler's range, whose words come
// from the memory behind it without the handler being asked, and then to ADDQs.
TEST(M68000, RunsThroughZerosAsOneInstructionAtATimeWould) {
    // Static, because the memory handler is a plain function pointer and cannot capture. It
    // therefore has to be cleared for each run.
    static int device_reads;
    constexpr u32 device = origin + 0x300;
    constexpr u32 counting = origin + 0x600;
    const auto run = [](u32 at, int slice, bool stepped) {
        CpuRig rig(CPU_M68000, {.memory = CpuRig::Memory::plain_small});
        prepare(rig);
        install_mem_read16_handler(
            0, device, device + 0xff, +[](u32, u16) -> u16 {
                ++device_reads;
                return nop;
            });
        rig.load(origin, {0x0000, 0x0081}, 2);
        rig.load(counting, std::vector<u32>(600, 0x5281), 2);  // ADDQ.L #1,D1
        rig.set(PC, at);
        rig.set(D0, 0x12345600);
        rig.set(SR, 0x2010);

        // A slice ends on the instruction that takes its count below zero.
        const auto run_for = [&](int cycles) {
            // The stepped variant follows the rule above: with 8 cycles per instruction, a slice
            // of 64 ends at 72, not 64.
            if (!stepped) return rig.run(cycles);
            int used = 0;
            while (used <= cycles) used += rig.step();
            return used;
        };
        device_reads = 0;
        // A braced list is evaluated from left to right, so the slice has run before PC and the
        // previous PC are read.
        std::vector<u32> state{u32(run_for(slice)), rig.get(PC), rig.get(REG_PREVIOUSPC)};
        rig.set_line(4, LINE_ASSERT);
        state.push_back(u32(run_for(slice)));
        for (const int reg : {PC, D0, D1, SR, A7}) state.push_back(rig.get(reg));
        // The return address in the interrupt's frame shows where the first slice was broken off.
        state.push_back(rig.peek(frame + 2, 4));
        state.push_back(u32(device_reads));
        return state;
    };
    for (const u32 at : {origin, origin + 1}) {
        // The slices end after one instruction, within the zeros, still short of the device after
        // 126 instructions, and beyond the device among the ADDQs: the 0x600 bytes up to them take
        // 384 * 8 = 3072 cycles.
        for (const int slice : {5, 64, 1000, 4000}) {
            const std::vector<u32> state = run(at, slice, false);
            EXPECT_EQ(state, run(at, slice, true)) << at << " " << slice;
            // The last value is the number of device reads, which must be zero and not merely
            // equal in both runs.
            EXPECT_EQ(state.back(), 0u);
        }
    }

    // 126 instructions of 8 cycles each; X stays, and N comes from the low byte of D0.
    CpuRig rig(CPU_M68000, {.memory = CpuRig::Memory::plain_small});
    start(rig, {0x0000, 0x0081});
    rig.set(D0, 0x12345600);
    rig.set(SR, 0x2013);
    // After 125 instructions the count is exactly zero, so one more runs: 126 * 8 = 1008.
    EXPECT_EQ(rig.run(1000), 1008);
    EXPECT_EQ(rig.get(PC), origin + 4 * 126);
    EXPECT_EQ(rig.get(D0), 0x12345681u);
    EXPECT_EQ(rig.get(SR), 0x2018u);
}

TEST(M68000, HaltsOnAnOddAddressErrorVectorUntilReset) {
    CpuRig rig(CPU_M68000);
    start(rig, {0x6001});
    // The branch to an odd address raises an address error, whose own vector is now odd too.
    rig.load(4 * 3, {0x2001}, 4);
    rig.run(100);
    rig.set_line(NMI_LINE, LINE_ASSERT);
    // The halted CPU lets time pass, and even level 7 pushes nothing: A7 still shows the one frame
    // of the address error.
    EXPECT_EQ(rig.run(100), 100);
    EXPECT_EQ(rig.get(A7), frame);

    // start() writes vector 3 anew and resets the CPU, which ends the halt.
    start(rig, {nop});
    EXPECT_EQ(rig.step(), 4);
}

TEST(M68000, ReturnsFromMemoryFullOfResets) {
    CpuRig rig(CPU_M68000, {.memory = CpuRig::Memory::plain_small});
    rig.load(0, std::vector<u32>(rig.ram().size() / 2, 0x4e70), 2);
    // RESET runs the instruction after it within the same step, as the case "RESET runs on" shows.
    // The second RESET must not go on to a third, or the chain would run on through memory; the
    // cost of exactly two shows that it ends.
    EXPECT_EQ(rig.run(1), 2 * 132);
}

TEST(M68000, ReadsPcRelativeOperandsThroughTheBoard) {
    // The board answers with the complement of the address. The operand is at 0x1002 + 14 =
    // 0x1010, so D0 gets 0xefef, while the absolute read of the same address gets the 0x1234 in
    // memory.
    static constexpr M68kFetchOverride board = {.code_read_word = [](u32 at) { return u16(~at); }};
    CpuRig rig(CPU_M68000, {.configuration = &board});
    start(rig, {0x303a, 0x000e, 0x3238, 0x1010});  // MOVE.W (14,PC),D0; MOVE.W $1010,D1
    rig.load(0x1010, {0x1234}, 2);
    rig.run(20);
    EXPECT_EQ(rig.get(D0), 0xefefu);
    EXPECT_EQ(rig.get(D1), 0x1234u);
}

class M68kFamily : public testing::TestWithParam<CpuType> {};

TEST_P(M68kFamily, ReadsPcRelativeOperandsOfAnEncryptedRangeFromTheOpcodes) {
    CpuRig rig(GetParam(), {.memory = CpuRig::Memory::plain_small});
    start(rig, {0x203a, 0x000e, 0x123a, 0x000b, 0x343a, 0x000a});
    rig.load(0x1010, {0x1122, 0x3344, 0x5566}, 2);
    // The copy must be taken before the data is overwritten with 0xaaaa, so that the two sources
    // can be told apart.
    std::vector<u8> decrypted(rig.ram().begin(), rig.ram().end());
    rig.load(0x1010, {0xaaaa, 0xaaaa, 0xaaaa}, 2);
    set_decrypted_opcode_base(0, decrypted);
    // The range ends before 0x1014. The long at 0x1010 and the byte at 0x1011 come from the
    // decrypted copy, and the word at 0x1014 from memory.
    set_encrypted_opcode_range(0, 0, 0x1014);

    for (int n = 0; n < 3; ++n) rig.step();
    EXPECT_EQ(rig.get(D0), 0x11223344u);
    EXPECT_EQ(rig.get(D1), 0x22u);
    EXPECT_EQ(rig.get(D2), 0xaaaau);
}

TEST_P(M68kFamily, TakesAnInterruptFromAUserOnTheSupervisorStack) {
    CpuRig rig(GetParam());
    start(rig, {0x46fc, 0x0000, nop});
    rig.step();
    rig.irq_vector = 0x40;
    rig.set_line(4, LINE_ASSERT);
    // The 68020 types push a format word above the PC, which makes the frame 8 bytes; SR and PC
    // keep their places at its start.
    const bool has_format_word = GetParam() == CPU_M68EC020 || GetParam() == CPU_M68020;
    const u32 frame_start = stack - (has_format_word ? 8 : 6);
    EXPECT_EQ(rig.get(PC), handler(0x40));
    EXPECT_EQ(rig.get(SR), 0x2400u);
    EXPECT_EQ(rig.get(USP), user_sp);
    EXPECT_EQ(rig.get(A7), frame_start);
    EXPECT_EQ(rig.peek(frame_start, 2), 0u);
    EXPECT_EQ(rig.peek(frame_start + 2, 4), origin + 4);
}

TEST_P(M68kFamily, CallsTheResetCallbackOfTheRightCpu) {
    static int calls;
    // The counter is static so that the callback needs no capture, and it would otherwise carry
    // over from one parameter to the next.
    calls = 0;
    CpuRig rig(CPU_M68000, {.memory = CpuRig::Memory::plain_small, .second_type = GetParam()});
    // Only CPU 1 has a callback. The count is therefore 0 after CPU 0 has run its RESET and 1
    // after CPU 1, the same as the index.
    set_m68k_reset_callback(1, [] { ++calls; });
    for (const int cpu : {0, 1}) {
        rig.select(cpu);
        start(rig, {0x4e70, nop});
        rig.step();
        EXPECT_EQ(calls, cpu);
    }
}

INSTANTIATE_TEST_SUITE_P(, M68kFamily,
                         testing::Values(CPU_M68000, CPU_M68010, CPU_M68EC020, CPU_M68020));

TEST(M68000, RefusesAResetCallbackForAnotherKindOfCpu) {
    CpuRig rig(CPU_Z80);
    // The call ends the process with status 1, so it is made in a child process.
    EXPECT_EXIT(set_m68k_reset_callback(0, nullptr), testing::ExitedWithCode(1), "");
}

TEST(M68000, ShowsItsRegisters) {
    CpuRig rig(CPU_M68010);
    start(rig, {nop});
    rig.set(SR, 0x2704);
    // Stack slots count downwards from REG_SP_CONTENTS, so one less is the long at stack + 4.
    rig.set(REG_SP_CONTENTS - 1, 0x12345678);
    EXPECT_EQ(rig.peek(stack + 4, 4), 0x12345678u);
    EXPECT_EQ(cpunum_flags(0), "..S..III.....Z..");
    EXPECT_EQ(cpunum_dump_reg(0, PC), "PC:001000");
    EXPECT_EQ(cpunum_dump_reg(0, A7), "A7:00008000");
    // The 68010 has no master stack pointer, so its text is empty.
    EXPECT_EQ(cpunum_dump_reg(0, MSP), "");
}

}  // namespace
}  // namespace vesk::m68k_test

// What the V-series has of its own. i86_test.cpp covers what it shares with the Intel chips.
#include "cpu/nec/nec.h"

#include <gtest/gtest.h>

#include "core/cpu_interface.h"
#include "cpu/i86_rig.h"
#include "support/log_capture.h"

namespace vesk {
namespace {

using namespace x86_test;

// clang-format off
TEST(Nec, OwnInstructions) {
    // CL counts digits for the decimal strings, which run from SI to DI with the lowest byte
    // first: 0199 + 0001 leaves 00 02 and DI unmoved. REPC and REPNC use the same CX as a byte
    // count; with carry clear, REPC stops after one pass and REPNC does all four. CLR1 by 9 acts
    // on bit 1 of a byte, and SHR by 33 shifts by 1. ROL4 moves the high digit of BL into the low
    // digit of AL and brings AL's old one in below: 34 and 12 become 31 and 24.
    const std::vector<RegisterValue> four_digits = {{CX, 4}, {SI, 0x400}, {DI, 0x500}};
    run_cases(setup(CPU_V30), {
        {"TEST1 AL,CL", {0x0f, 0x10, 0xc0}, {{AX, 0xfd}, {CX, 1}, {FLAGS, C | O | S}}, {{FLAGS, Z | S}}, 3},
        {"CLR1 AL,CL", {0x0f, 0x12, 0xc0}, {{AX, 0xffff}, {CX, 9}}, {{AX, 0xfffd}}, 5},
        {"SET1 AW,9", {0x0f, 0x1d, 0xc0, 9}, {}, {{AX, 0x0200}}, 5},
        {.name = "NOT1 [BW+1],7", .code = {0x0f, 0x1e, 0x47, 1, 7}, .before = {{BX, 0x400}}, .cycles = 18,
         .memory_before = {{0x401, {0x81}}}, .memory_after = {{0x401, {0x01}}}},
        {"ROL4 BL", {0x0f, 0x28, 0xc3}, {{AX, 0x34}, {BX, 0x12}}, {{AX, 0x31}, {BX, 0x24}}, 13},
        {"ROR4 BL", {0x0f, 0x2a, 0xc3}, {{AX, 0x34}, {BX, 0x12}}, {{AX, 0x32}, {BX, 0x41}}, 17},
        {.name = "ADD4S", .code = {0x0f, 0x20}, .before = four_digits, .after = {{FLAGS, 0}, {DI, 0x500}}, .cycles = 87,
         .memory_before = {{0x400, {0x99, 0x01}}, {0x500, {0x01, 0}}}, .memory_after = {{0x500, {0x00, 0x02}}}},
        {.name = "SUB4S", .code = {0x0f, 0x22}, .before = four_digits, .after = {{FLAGS, C}},
         .memory_before = {{0x400, {0x01, 0}}}, .memory_after = {{0x500, {0x99, 0x99}}}},
        {.name = "CMP4S", .code = {0x0f, 0x26}, .before = four_digits, .after = {{FLAGS, Z}}, .cycles = 73,
         .memory_before = {{0x400, {0x34, 0x12}}, {0x500, {0x34, 0x12}}}, .memory_after = {{0x500, {0x34, 0x12}}}},
        {"REPC MOVSB without carry", {0x65, 0xa4}, four_digits, {{CX, 3}}, 24},
        {"REPNC STOSB without carry", {0x64, 0xaa}, four_digits, {{CX, 0}, {DI, 0x504}}, 46},
        {.name = "ES: REP MOVSB", .code = {0x26, 0xf3, 0xa4}, .before = {{ES, 0x100}, {CX, 2}, {DI, 0x10}},
         .after = {{CX, 0}}, .memory_before = {{0x1000, {7, 8}}}, .memory_after = {{0x1010, {7, 8}}}},
        {.name = "REP ES: MOVSB", .code = {0xf3, 0x26, 0xa4}, .before = {{ES, 0x100}, {CX, 2}, {DI, 0x10}},
         .after = {{CX, 0}}, .memory_before = {{0x1000, {7, 8}}}, .memory_after = {{0x1010, {7, 8}}}},
        {"SETALC", {0xd6}, {{FLAGS, C}}, {{AX, 0xff}}, 3},
        {"AAM always divides by ten", {0xd4, 0}, {{AX, 50}}, {{AX, 0x0500}, {FLAGS, P}}},
        {"SHR by 33", {0xd3, 0xe8}, {{AX, 6}, {CX, 33}}, {{AX, 3}}, 40},
        {"an overflowing DIVU costs only its interrupt", {0xf6, 0xf3}, {{AX, 0x100}, {BX, 1}}, {{IP, handler(0)}}, 61},
        {"MOV CS,AW", {0x8e, 0xc8}, {{AX, 0x1234}}, {{CS, 0x1234}}},
    });
}

TEST(Nec, OddEncodingsAreLoggedAndTakeTime) {
    // Each text starts with the address reached when the message was logged, so it also shows how
    // many bytes had been fetched: the code starts at 0x100, and the D8 form has read its
    // displacement by 0x104.
    const std::pair<std::vector<u32>, const char*> cases[] = {
        {{0x63},                   "000101: Invalid Opcode\n"},
        {{0x9b},                   "000101: Hardware POLL\n"},
        {{0x0f, 0x01},             "000102: Unknown V20 instruction\n"},
        {{0x0f, 0x31, 0xc0},       "000103: Unimplemented bitfield INS\n"},
        {{0xc1, 0xf0, 1},          "000103: Undefined opcode 0xc1 0x30 (SHLA)\n"},
        {{0xf7, 0xc8},             "000102: Undefined opcode 0xf7 0x08\n"},
        {{0xfe, 0xd0},             "000102: FE Pre with unimplemented mod\n"},
        {{0xff, 0xf8},             "000102: FF Pre with unimplemented mod\n"},
        {{0x8e, 0xe8},             "000102: Mov Sreg - Invalid register\n"},
        {{0xd8, 0x06, 0x34, 0x12}, "000104: Unimplemented floating point control 0006\n"},
        {{0xf3, 0x26, 0x40},       "000103: REPE invalid\n"},
        {{0x62, 0x07},             "000102: bound 0000 high 8000 low 0000 tmp\n"},
    };
    for (const auto& [code, text] : cases) {
        // The rig is built before the capture begins, so nothing logged while setting it up can
        // get into the text.
        Rig rig(CPU_V20, code);
        LogCapture log;
        // A step that cost nothing would keep a slice from ever ending.
        EXPECT_GT(rig.step(), 0);
        EXPECT_EQ(log.text(), text);
        EXPECT_EQ(rig.get(IP), origin + code.size()) << text;
    }
}
// clang-format on

TEST(Nec, AHeldLineInterruptsOnceAndASegmentLoadDelaysIt) {
    Rig rig(CPU_V30, {0x17, 0x40, 0x40, 0x40, 0x40});  // POP SS; INC AW ...
    rig.load(handler(8), {0xcf});                      // IRET
    rig.irq_vector = 8;
    rig.set(FLAGS, I);
    rig.step();
    // The request arrives right after POP SS, and the next step still runs an INC AW, because a
    // load of a segment register holds interrupts off for one instruction.
    rig.set_line(0, 1);
    rig.step();
    EXPECT_TRUE(rig.acknowledged.empty());
    // One step both enters the interrupt, 61 cycles, and runs the IRET at the handler, 77.
    EXPECT_EQ(rig.step(), 61 + 77);
    rig.step();
    rig.step();
    // IRET has set IF again and the line is still high, yet there is no second acknowledge. One
    // INC AW before the interrupt and two after it make 3.
    EXPECT_EQ(rig.acknowledged.size(), 1u);
    EXPECT_EQ(rig.get(NEC_REG_AW), 3u);
}

// The request wakes the processor although IF is clear: it goes on with the INC AW after the HALT,
// and no vector is asked for.
TEST(Nec, AMaskedRequestEndsAHalt) {
    Rig rig(CPU_V33, {0xf4, 0x40});
    rig.run(100);
    rig.set_line(0, 1);
    rig.step();
    EXPECT_EQ(rig.get(NEC_REG_AW), 1u);
    EXPECT_TRUE(rig.acknowledged.empty());
}

TEST(Nec, IdleLoopsAreSkippedInWholePasses) {
    constexpr int very_long = 2'000'000'000;
    {
        Rig rig(CPU_V30, {0xeb, 0xfe});
        // The jump to itself costs 12 cycles, and a slice ends after a whole pass: 25 is passed at
        // 36. The long slice gives 166,666,667 passes, 2,000,000,004 cycles, which still fits an
        // int.
        EXPECT_EQ(rig.run(25), 36);
        EXPECT_EQ(rig.run(very_long), very_long + 4);
    }
    // NOP and the jump back make a pass of 15 cycles, so 1000 is passed after 67 of them, at 1005,
    // with IP at the start of the loop.
    Rig rig(CPU_V30, {0x90, 0xeb, 0xfd});
    EXPECT_EQ(rig.run(1000), 1005);
    EXPECT_EQ(rig.get(IP), origin);
}

// Zeroed memory is a run of ADD [BW+IX],AL. However long the slice, the run ends where one
// instruction at a time would leave it, with the same registers, memory, bus traffic and cycles:
// adding to a byte apart from the run, to one ahead in the run itself (which the first addition may
// leave zero, and the next not), through a handler that
// sees each write, with a request that IF holds back, and with one that is taken first.
TEST(Nec, RunsThroughZerosAsOneInstructionAtATimeWould) {
    // One way to start the run: where the additions land, what they find there, and whether a
    // request is waiting.
    struct Case {
        CpuRig::Memory memory;
        u32 target;  // from the start of the run
        u8 initial;
        u8 addend;
        bool request;
        u32 flags;
    };
    constexpr CpuRig::Memory plain = CpuRig::Memory::plain;
    // Offset 0x41 is the second byte of the instruction at 0x40, and 32 instructions come before
    // that one. Adding 0x80 to it 32 times brings back its first value, so a byte that began at 0
    // is an ordinary ADD again when it is reached, while one that began at 0x80 has become another
    // addressing form.
    constexpr Case cases[] = {
        {plain, 0x3000, 0x10, 0x03, false, 0}, {plain, 0x3000, 0xff, 0x80, false, C},
        {plain, 0x41, 0x00, 0x80, false, 0},   {plain, 0x41, 0x80, 0x80, false, 0},
        {plain, 0x41, 0x00, 0x00, false, 0},   {plain, 0x3000, 0x10, 0x03, true, 0},
        {plain, 0x3000, 0x10, 0x03, true, I},  {CpuRig::Memory::watched, 0x3000, 0, 0x07, false, 0},
    };
    const auto run = [](CpuType type, const Case& c, u32 at, int slice, bool stepped) {
        CpuRig rig(type, {.memory = c.memory});
        prepare(rig);
        // The zeros go on for 0x300 bytes, or 384 instructions; after them, CX counts how many INC
        // CW were run.
        rig.load(at + 0x300, std::vector<u32>(400, 0x41));  // INC CW
        rig.set(IP, at);
        rig.set(FLAGS, c.flags);
        rig.set(AX, 0x1200 | c.addend);
        // BW + IX comes to at + target, so each instruction of the run adds to that one byte. The
        // 0x12 in AH would show up in the result if more than AL were added.
        rig.set(BX, at + c.target - 0x10);
        rig.set(SI, 0x10);
        rig.byte(at + c.target) = c.initial;
        // Raised once FLAGS is set, so that IF already decides whether the request is held back.
        if (c.request) rig.set_line(0, 1);
        int cycles = 0;
        // The loop stops at the first instruction that reaches the slice, so it overshoots just as
        // a single run does.
        if (stepped) {
            while (cycles < slice) cycles += rig.step();
        } else {
            cycles = rig.run(slice);
        }
        // Everything compared goes into one list, so a failure prints both states in full. The
        // writes come last, as their number varies.
        std::vector<u32> state = {u32(cycles)};
        for (const int reg : {IP, AX, CX, FLAGS}) state.push_back(rig.get(reg));
        state.push_back(rig.byte(at + c.target));
        for (const BusByte& write : rig.memory_writes)
            state.insert(state.end(), {write.address, write.value});
        return state;
    };
    for (const CpuType type : {CPU_V20, CPU_V30, CPU_V33}) {
        for (const Case& c : cases) {
            // The second start puts every opcode of the run at an odd address.
            for (const u32 at : {origin, origin + 1}) {
                for (const int slice : {5, 100, 3000}) {
                    EXPECT_EQ(run(type, c, at, slice, false), run(type, c, at, slice, true))
                        << type << " " << c.target << " " << int(c.addend) << " " << c.request
                        << " " << at << " " << slice;
                }
            }
        }
    }
}

}  // namespace
}  // namespace vesk

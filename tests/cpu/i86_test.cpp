// What the recorded cases cannot show of the 8086 family: cycles, interrupts, wrapping, the 80186's
// additions and the ways in which the models differ.
#include "cpu/i86/i86.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/bits.h"
#include "core/cpu_interface.h"
#include "core/interrupts.h"
#include "core/memory.h"
#include "core/memory_map.h"
#include "cpu/i86_rig.h"
#include "support/log_capture.h"
#include "support/test_machine.h"

namespace vesk {
namespace {

using namespace x86_test;

// clang-format off
const std::vector<CpuCase> common_cases = {
    {"ADC with a carry into FFh", {0x14, 0xff}, {{AX, 5}, {FLAGS, C}}, {{AX, 5}, {FLAGS, C | P | A}}},
    {"SBB overflows by its borrow", {0x1c, 0x7f}, {{AX, 0x80}, {FLAGS, C}}, {{AX, 0}, {FLAGS, O | Z | P | A}}},
    {"DAA carries out of its first step", {0x27}, {{AX, 0xfa}}, {{AX, 0x60}, {FLAGS, C | P | A}}},
    {.name = "a word wraps in its segment", .code = {0x8b, 0x07},
     .before = {{DS, 0x1000}, {BX, 0xffff}}, .after = {{AX, 0x1234}},
     .memory_before = {{0x1ffff, {0x34, 0x99}}, {0x10000, {0x12}}}},
    {.name = "a far pointer wraps in its segment", .code = {0xc4, 0x07},
     .before = {{DS, 0x1010}, {BX, 0xfffe}}, .after = {{AX, 0x1234}, {ES, 0x5678}},
     .memory_before = {{0x200fe, {0x34, 0x12}}, {0x10100, {0x78, 0x56}}}},
    {.name = "a push wraps in its segment", .code = {0x50},
     .before = {{AX, 0x1234}, {SS, 0x1000}, {SP, 1}}, .after = {{SP, 0xffff}},
     .memory_after = {{0x1ffff, {0x34, 0}}, {0x10000, {0x12}}}},
    {.name = "MOVSW downwards", .code = {0xa5},
     .before = {{SI, 0x400}, {DI, 0x500}, {FLAGS, D}}, .after = {{SI, 0x3fe}, {DI, 0x4fe}},
     .memory_before = {{0x400, {1, 2}}}, .memory_after = {{0x500, {1, 2}}}},
    {"REPE CMPSB of nothing", {0xf3, 0xa6}, {}, {{FLAGS, 0}, {SI, 0}, {IP, 0x102}}},
    {"IDIV of the most negative dividend by -1", {0xf7, 0xfb}, {{DX, 0x8000}, {BX, 0xffff}},
     {{IP, handler(0)}, {DX, 0x8000}}},
    {.name = "POPF with TF steps one instruction", .code = {0x9d, 0x40, 0x40},
     .after = {{AX, 1}, {IP, handler(1)}, {FLAGS, 0}},
     .memory_before = {{stack, {0, 1}}}, .memory_after = {{stack - 4, {0x02, 0x01}}}},
};

// PUSHA stores the SP from before its first push, hence the bytes 0x00, 0x20. ENTER 0,3 pushes BP,
// copies two words from below the old frame and then pushes the new frame pointer 0x1ffe, four
// words in all. The INSW case writes through ES in spite of its DS prefix, whereas OUTSW reads
// from where its prefix points; both move a word as two bytes, through ports 8 and 9.
const std::vector<CpuCase> added_cases = {
    {.name = "PUSHA", .code = {0x60}, .before = {{AX, 1}, {BX, 2}, {DI, 3}}, .after = {{SP, stack - 16}},
     .memory_after = {{stack - 16, {3, 0, 0, 0, 0, 0, 0x00, 0x20, 2, 0, 0, 0, 0, 0, 1, 0}}}},
    {.name = "POPA skips SP", .code = {0x61}, .after = {{DI, 1}, {BP, 3}, {BX, 5}, {AX, 8}, {SP, stack + 16}},
     .memory_before = {{stack, {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0}}}},
    {.name = "PUSH -2", .code = {0x6a, 0xfe}, .memory_after = {{stack - 2, {0xfe, 0xff}}}},
    {"IMUL overflows", {0x69, 0xc3, 0x00, 0x01}, {{BX, 0x80}}, {{AX, 0x8000}, {FLAGS, C | O}}},
    {"IMUL by -1", {0x6b, 0xc3, 0xff}, {{BX, 2}, {FLAGS, C | O}}, {{AX, 0xfffe}, {FLAGS, 0}}},
    {.name = "a count follows the displacement", .code = {0xc1, 0x67, 0x10, 3}, .before = {{BX, 0x400}},
     .memory_before = {{0x410, {0x21, 0}}}, .memory_after = {{0x410, {0x08, 0x01}}}},
    {"ENTER 8,0", {0xc8, 8, 0, 0}, {}, {{BP, stack - 2}, {SP, stack - 10}}},
    {.name = "ENTER 0,3", .code = {0xc8, 0, 0, 3}, .before = {{BP, 0x400}},
     .after = {{BP, stack - 2}, {SP, stack - 8}}, .memory_before = {{0x3fc, {1, 2, 3, 4}}},
     .memory_after = {{stack - 8, {0xfe, 0x1f, 1, 2, 3, 4, 0x00, 0x04}}}},
    {.name = "LEAVE", .code = {0xc9}, .before = {{BP, 0x400}}, .after = {{BP, 0x0201}, {SP, 0x402}},
     .memory_before = {{0x400, {1, 2}}}},
    {.name = "BOUND is signed", .code = {0x62, 0x07}, .before = {{AX, 0xffff}, {BX, 0x400}},
     .after = {{IP, 0x102}}, .memory_before = {{0x400, {0xfe, 0xff, 2, 0}}}},
    {.name = "INSW ignores a prefix", .code = {0x3e, 0x6d}, .before = {{ES, 0x100}, {DX, 8}}, .after = {{DI, 2}},
     .memory_after = {{0x1000, {1, 2}}}, .port_values = {{8, 1}, {9, 2}}},
    {.name = "OUTSW obeys a prefix", .code = {0x26, 0x6f}, .before = {{ES, 0x100}, {DX, 8}}, .after = {{SI, 2}},
     .memory_before = {{0x1000, {1, 2}}}, .port_writes = {{8, 1}, {9, 2}}},
};

TEST(I86, EveryModel) {
    for (const CpuType type : all_models) run_cases(setup(type), common_cases);
}

// One Intel and one NEC model run the additions; the 8086 is left out because it lacks them, as
// the PUSHA case below shows.
TEST(I86, InstructionsAddedByThe80186) {
    for (const CpuType type : {CPU_I186, CPU_V30}) run_cases(setup(type), added_cases);
}

// A load of SS runs on into the next instruction within the same step, so the first case covers
// two MOVs. The first reads SS through ES at 0x1400; the second must read 0x55 through DS at
// 0x400, which proves that the override is gone. The 8086 shifts by the full count, so 32 empties
// AL. On an illegal opcode IP stays where it was.
TEST(I86, OwnWays) {
    run_cases(setup(CPU_I86), {
        {.name = "an override ends with its load of SS", .code = {0x26, 0x8e, 0x17, 0x8a, 0x07},
         .before = {{ES, 0x100}, {BX, 0x400}}, .after = {{SS, 0x77}, {AX, 0x55}},
         .memory_before = {{0x400, {0x55}}, {0x1400, {0x77, 0}}}},
        {"SHL by 32", {0xd2, 0xe0}, {{AX, 0xff}, {CX, 32}}, {{AX, 0}}},
        {"PUSHA is illegal", {0x60}, {}, {{IP, 0x100}, {SP, stack}}, 10},
        {"FF /7 takes time", {0xff, 0x38}, {}, {{IP, 0x102}}, 1},
        {.name = "PUSHF", .code = {0x9c}, .memory_after = {{stack - 2, {0x00, 0xf0}}}},
    });
    // The 80186 keeps only five bits of a count, so 32 becomes 0 and neither AX nor the flags
    // change. When BOUND fails, the pushed IP is that of the prefix at 0x100, not of the next
    // instruction, so a return repeats the check.
    run_cases(setup(CPU_I186), {
        {"SHR by 32", {0xc0, 0xe8, 32}, {{AX, 0xff}, {FLAGS, C}}, {{AX, 0xff}, {FLAGS, C}}},
        {.name = "BOUND returns to its prefix", .code = {0x26, 0x62, 0x87, 0x00, 0x04}, .before = {{AX, 5}},
         .after = {{IP, handler(5)}}, .memory_after = {{stack - 6, {0x00, 0x01}}}},
    });
}

struct Timing {
    const char* name;
    std::vector<u32> code;
    // The order must match all_models, since Cycles uses one index for both.
    std::array<int, 5> cycles;  // 8086, 80186, V20, V30, V33
};

// A word at an odd address costs the V30 a second bus access, 45 cycles against 37, while the V20
// moves words by bytes and needs 45 either way. The DIV counts include entering the handler of
// vector 0.
const Timing timings[] = {
    {"ADD AX,BX",          {0x01, 0xd8},          {3, 3, 2, 2, 2}},
    {"ADD [BX+SI],AX",     {0x01, 0x00},          {23, 17, 45, 37, 28}},
    {"ADD [BX+1],AX, odd", {0x01, 0x47, 1},       {25, 19, 45, 45, 42}},
    {"CMP byte [BX],1",    {0x80, 0x3f, 1},       {15, 15, 32, 32, 17}},
    {"MOV AX,ES:[0]",      {0x26, 0xa1, 0, 0},    {12, 10, 30, 26, 21}},
    {"SHL AX,1",           {0xd1, 0xe0},          {2, 2, 7, 7, 3}},
    {"ROL AX,CL",          {0xd3, 0xc0},          {12, 6, 10, 10, 5}},
    {"MOVSW",              {0xa5},                {18, 14, 52, 52, 46}},
    {"LOOP",               {0xe2, 0},             {17, 16, 13, 13, 6}},
    {"JZ, not taken",      {0x74, 0},             {4, 4, 4, 4, 3}},
    {"CALL far, to odd",   {0x9a, 1, 0, 0, 0},    {28, 23, 51, 51, 35}},
    {"INT 3",              {0xcc},                {67, 54, 115, 111, 80}},
    {"IRET",               {0xcf},                {44, 36, 81, 77, 54}},
    {"DIV by zero",        {0xf6, 0xf3},          {145, 83, 108, 104, 99}},
};
// clang-format on

TEST(I86, Cycles) {
    for (size_t model = 0; model < std::size(all_models); ++model) {
        for (const Timing& timing : timings) {
            // CX = 3 gives ROL its count in CL and makes LOOP jump. JZ falls through because
            // prepare clears the flags.
            run_cases(setup(all_models[model]),
                      {{timing.name, timing.code, {{CX, 3}}, {}, timing.cycles[model]}});
        }
    }
    // ENTER has no place in the table, as the 8086 does not know it.
    run_cases(setup(CPU_I186), {{"ENTER 0,3", {0xc8, 0, 0, 3}, {}, {}, 52}});
    run_cases(setup(CPU_V20), {{"ENTER 0,3", {0xc8, 0, 0, 3}, {}, {}, 143}});
}

TEST(I86, AnInterruptEndsAHaltAndReturnsPastIt) {
    for (const CpuType type : all_models) {
        Rig rig(type, {0x8e, 0xd8, 0xfb, 0xf4, 0x40, 0xf4});  // MOV DS,AX; STI; HLT; INC AX; HLT
        rig.load(handler(0x21), {0x89, 0xc3, 0x42, 0xcf});    // MOV BX,AX; INC DX; IRET
        rig.irq_vector = 0x21;
        EXPECT_EQ(rig.run(500), 500);
        // The second slice shows that the CPU stays halted and still uses up its time.
        EXPECT_EQ(rig.run(500), 500);
        EXPECT_EQ(rig.get(AX), 0u);

        // The line is up for a single step, so the handler runs once and DX ends at 1.
        rig.set_line(0, 1);
        rig.step();
        rig.set_line(0, 0);
        rig.run(500);
        // The handler copied AX before the INC after HLT had run; AX = 1 below then shows that
        // IRET came back past the HLT.
        EXPECT_EQ(rig.get(BX), 0u);
        EXPECT_EQ(rig.get(DX), 1u);
        EXPECT_EQ(rig.get(AX), 1u);
    }
}

// The states 1, 1, 0, 1 hold two rising edges. Each interrupt pushes flags, CS and IP, six bytes,
// so SP falls by 12; a level-triggered input would make it 18.
TEST(I86, NmiIsEdgeTriggered) {
    for (const CpuType type : all_models) {
        Rig rig(type, {});
        for (const int state : {1, 1, 0, 1}) {
            rig.set_line(NMI_LINE, state);
            rig.step();
        }
        EXPECT_EQ(rig.get(SP), stack - 12);
    }
}

// The handler's IRET sets TF again, so the program goes on one instruction at a time.
TEST(I86, EachIretOfTheTrapHandlerStepsOneInstruction) {
    for (const CpuType type : all_models) {
        Rig rig(type, {0xb8, 0x00, 0x01, 0x50, 0x9d, 0x41, 0x41, 0x41});  // POPF of TF; INC CX
        rig.load(handler(1), {0x43, 0xcf});                               // INC BX; IRET
        // A step that sets TF also runs the next instruction and enters the trap. Steps 1 and 2
        // are MOV and PUSH, and step 3 is POPF with the first INC CX. Then the handler's INC BX
        // and its IRET alternate, and each IRET carries one more INC CX. After step 7 CX is 3 and
        // BX is 2, as the last trap has only been entered.
        for (int n = 0; n < 7; ++n) rig.step();
        EXPECT_EQ(rig.get(CX), 3u);
        EXPECT_EQ(rig.get(BX), 2u);
        EXPECT_EQ(rig.get(IP), handler(1));
        EXPECT_EQ(rig.get(SP), stack - 6);
        // The return address lies behind the third INC CX: 0x100 + 3 + 1 + 1 + 3.
        EXPECT_EQ(rig.peek(stack - 6, 2), 0x108u);
        EXPECT_TRUE(bit(rig.peek(stack - 2, 2), 8)) << "TF is pushed";
    }
}

// STI and the instruction after it go in one step. In the first step that is CLI, which shuts
// interrupts off before the request can be taken; in the second it is INC AX, so the return
// address is 0x104.
TEST(I86, StiTakesAWaitingInterruptAfterTheNextInstruction) {
    Rig rig(CPU_I86, {0xfb, 0xfa, 0xfb, 0x40, 0x40});  // STI; CLI; STI; INC AX; INC AX
    rig.irq_vector = 8;
    rig.set_line(0, 1);
    rig.step();
    EXPECT_TRUE(rig.acknowledged.empty());
    rig.step();
    EXPECT_EQ(rig.get(IP), handler(8));
    EXPECT_EQ(rig.get(REG_SP_CONTENTS), 0x104u);
}

TEST(I86, ABoardsCallbackMayLowerTheLine) {
    Rig rig(CPU_I186, {});
    rig.set(FLAGS, I);
    {
        const CpuContextScope context(0);
        // The callback runs while the core is accepting the interrupt and changes the line it is
        // accepting. Without an override of the state afterwards, the line must read as low.
        i86_set_irq_callback([](int) {
            i86_set_irq_line(0, 0);
            return 18;
        });
        i86_set_irq_line(0, 1);
    }
    EXPECT_EQ(rig.get(IP), handler(18));
    EXPECT_EQ(rig.get(I86_REG_IRQ_STATE), 0u);
    // The cost of entering is charged to the next step: the ADD [BX+SI],AL that zeroed memory
    // holds there would take far less than 45 on its own.
    EXPECT_EQ(rig.step(), 45);
}

// As a board raises it: held while interrupts are off, taken once, its vector the interrupt number.
TEST(I86, ABoardsHeldLineCarriesItsVector) {
    static constexpr MapRow<u8> ram[] = {{0x00000, 0xfffff, HANDLER_RAM, HANDLER_RAM}};
    constexpr u8 reset_code[] = {0xea, 0x00, 0x01, 0x00, 0x00};  // JMP 0000:0100
    constexpr u8 code[] = {0xfb, 0xeb, 0xfe};                    // STI; JMP $
    constexpr u8 vector[] = {0x00, 0x02, 0x00, 0x00};            // 0000:0200
    constexpr u8 handler_code[] = {0x43, 0xeb, 0xfe};            // INC BX; JMP $
    for (const CpuType type : all_models) {
        TestMachine machine;
        machine.add_cpu(type).memory(ram);
        const std::span<u8> memory = machine.add_region(REGION_TYPE_CPU1, 0x100000);
        // Execution begins at linear 0xffff0 on all the models, so the far jump there leads to the
        // code at 0x100.
        std::ranges::copy(reset_code, memory.begin() + 0xffff0);
        std::ranges::copy(code, memory.begin() + 0x100);
        // A vector takes four bytes, offset before segment, so number 0x22 lies at 0x88.
        std::ranges::copy(vector, memory.begin() + 4 * 0x22);
        std::ranges::copy(handler_code, memory.begin() + 0x200);
        machine.start();

        // Interrupts are off after reset, so the request has to wait for STI. LINE_HOLD drops the
        // line once it is acknowledged, which is why the state reads 0 at the end.
        cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, 0x22);
        machine.run_for(0.001);
        EXPECT_EQ(cpunum_get_reg(0, BX), 1u);
        EXPECT_EQ(cpunum_get_reg(0, IP), 0x201u);
        EXPECT_EQ(cpunum_get_reg(0, I86_REG_IRQ_STATE), 0u);
    }
}

TEST(I86, ARepeatResumesAtItsOwnFirstPrefix) {
    Rig rig(CPU_I86, {0x17, 0x26, 0xf3, 0xa4, 0xf4});  // POP SS; ES: REP MOVSB; HLT
    rig.set(CX, 10);
    rig.set(DI, 0x3000);
    // POP SS costs 12, the override 2, the start of the repeat 9 and each byte 17. After four
    // bytes 91 cycles are gone, so a fifth still begins and the run ends at 108.
    EXPECT_EQ(rig.run(100), 12 + 2 + 9 + 5 * 17);
    EXPECT_EQ(rig.get(CX), 5u);
    // IP rests on the ES prefix, not on the REP at 0x102, so the override holds again on resuming.
    // It does not go back to the POP SS either, which SP confirms below with a single pop.
    EXPECT_EQ(rig.get(IP), 0x101u);
    rig.run(1000);
    EXPECT_EQ(rig.get(DI), 0x300au);
    EXPECT_EQ(rig.get(SP), stack + 2);
}

// The scheduler may hand out slices shorter than the start of a repetition.
TEST(I86, ARepeatGetsOnInSlicesShorterThanItsStart) {
    for (const CpuType type : {CPU_I86, CPU_I186}) {
        Rig rig(type, {0xf3, 0xa4, 0xf4});  // REP MOVSB; HLT
        rig.set(CX, 3);
        rig.set(DI, 0x3000);
        // A slice of 4 cycles is shorter than the start alone, yet it must move a byte. If the
        // core gave up and began again each time, CX would stay at 3 for ever.
        for (int slice = 0; slice < 3; ++slice) rig.run(4);
        EXPECT_EQ(rig.get(CX), 0u);
        EXPECT_EQ(rig.get(DI), 0x3003u);
        EXPECT_EQ(rig.get(IP), 0x102u);
    }
}

TEST(I86, AnIllegalOpcodeIsLogged) {
    Rig rig(CPU_I186, {0x0f});
    // The capture is in place before the step that writes the message.
    LogCapture log;
    rig.step();
    EXPECT_EQ(log.text(), "illegal instruction 0f at 00100\n");
}

TEST(I86, OnlyIntelReadsOperandBytesAsOpcodes) {
    // Static storage lets the callback below use both arrays without a capture, and keeps them
    // valid while the core fetches from them.
    static constexpr u8 opcodes[] = {0x05, 0x11, 0x22};  // ADD AX,n
    static constexpr u8 arguments[] = {0xf4, 0x33, 0x44};
    // The 8086 takes 0x11 from the opcodes but the high byte 0x44 from the arguments, giving
    // 0x4411. The V30 takes both bytes from the arguments, giving 0x4433.
    for (const auto& [type, sum] : {std::pair{CPU_I86, 0x4411u}, {CPU_V30, 0x4433u}}) {
        Rig rig(type, {});
        set_opbase_override(0, [](u32) {
            set_opcode_window(0x100, opcodes, arguments);
            return OPBASE_HANDLED;
        });
        rig.step();
        EXPECT_EQ(rig.get(AX), sum);
    }
}

TEST(I86, ResetAndLinearRegisters) {
    for (const CpuType type : all_models) {
        const bool intel = type == CPU_I86 || type == CPU_I186;
        // A bare CpuRig is needed here, because Rig would overwrite CS and IP and hide their
        // values after reset.
        CpuRig rig(type);
        EXPECT_EQ(rig.get(REG_PC), 0xffff0u);
        EXPECT_EQ(rig.get(CS), intel ? 0xf000u : 0xffffu);
        EXPECT_EQ(cpunum_flags(0), intel ? "................" : "M...............");

        rig.set(CS, 0x1000);
        // REG_PC is linear: with CS = 0x1000 the address 0x12345 leaves IP = 0x2345.
        rig.set(REG_PC, 0x12345);
        EXPECT_EQ(cpunum_dump_reg(0, IP), intel ? "IP: 2345" : "IP:2345");
        // Setting the linear stack pointer moves SS as well: 0x54321 splits into SS = 0x5432 and
        // SP = 1.
        rig.set(REG_SP, 0x54321);
        EXPECT_EQ(rig.get(SS), 0x5432u);
        // Stack words are numbered downwards from REG_SP_CONTENTS, so this is the word above the
        // top, at 0x54321 + 2.
        rig.set(REG_SP_CONTENTS - 1, 0xbeef);
        EXPECT_EQ(rig.peek(0x54323, 2), 0xbeefu);
    }
}

}  // namespace
}  // namespace vesk

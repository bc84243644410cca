// The Cinematronics CPU: both forms of every instruction by hand, and what appears on the monitor.
#include "cpu/ccpu/ccpu.h"

#include <gmock/gmock.h>

#include "core/cpu_interface.h"
#include "core/run_options.h"
#include "cpu/ccpu/state.h"
#include "cpu/cpu_cases.h"
#include "support/log_capture.h"
#include "support/screen_machine.h"
#include "video/bitmap.h"
#include "video/cinemat_vector.h"
#include "video/vector.h"

namespace vesk {
namespace {

using namespace ccpu;

constexpr int PC = CCPU_REG_PC, A = CCPU_REG_A, B = CCPU_REG_B, I = CCPU_REG_I, J = CCPU_REG_J;
constexpr int P = CCPU_REG_P, S = CCPU_REG_STATE, C = CCPU_REG_C;
// Jumps on less, equal and odd are decided by these leftovers of the last calculation: ACC is the
// accumulator before it, CMP its operand, and PA0 the low byte of the old A, even when the work
// was done on B.
constexpr int ACC = CCPU_REG_ACC, CMP = CCPU_REG_CMP, PA0 = CCPU_REG_PA0;

// RAM word 0x25 holds 0x123, and both I and page P lead near it.
template <int JmiMode = CCPU_JMI_SIGN, int MemorySize = CCPU_MEMORY_32K>
const CpuCaseSetup setup = {.type = CPU_CCPU, .origin = 0x1100, .prepare = [](CpuRig& rig) {
                                // The prepare hook is a plain function pointer and can capture
                                // nothing, so the two settings that vary come in as template
                                // arguments.
                                ccpu_configure(JmiMode, MemorySize, CINEMAT_BILEVEL);
                                // Word 0x25 is the two bytes from 0x4a on, high byte first. A
                                // direct opcode reaches it as page 2 with the low nibble 5, as in
                                // 0x65.
                                rig.load(2 * 0x25, {0x123}, 2);
                                rig.set(I, 0x25);
                                rig.set(P, 2);
                                rig.set(J, 0x456);
                                rig.idle_port_value = 0;
                            }};

// Every row runs twice. From STATE_B it must work on A and leave B at 0; from STATE_BB it must
// work on B and leave A at 0x7ff. Both runs end in STATE_A.
TEST(Ccpu, CalculationsOnEitherAccumulator) {
    const struct {
        const char* name;
        std::vector<u32> code;
        // The carry byte is the untruncated sum shifted right by 8: 0xfff + 1 = 0x1000 gives 0x10.
        // Subtraction adds the two's complement, so 0x100 - 0x80 is 0x100 + 0xf80 = 0x1080, also
        // 0x10, while 0 - 1 is 0xfff and gives 0x0f. The shifts have an operand too, the opcode
        // with its low nibble repeated in front: 0xeb gives 0xbeb.
        u32 before, operand, result, carry_byte;
        int cycles;
    } calculations[] = {
        {"add nibble", {0x21}, 0xfff, 1, 0x000, 0x10, 1},
        {"add byte", {0x20, 0x80}, 0x180, 0x80, 0x200, 0x02, 3},
        {"add direct", {0x65}, 0x001, 0x123, 0x124, 0x01, 3},
        {"add indirect", {0xe7}, 0xf00, 0x123, 0x023, 0x10, 2},
        {"subtract nibble", {0x31}, 0x000, 1, 0xfff, 0x0f, 1},
        {"subtract byte", {0x30, 0x80}, 0x100, 0x80, 0x080, 0x10, 3},
        {"subtract direct", {0x75}, 0x223, 0x123, 0x100, 0x11, 3},
        {"subtract indirect", {0xf8}, 0x122, 0x123, 0xfff, 0x0f, 2},
        {"compare", {0xb5}, 0x123, 0x123, 0x123, 0x10, 3},
        {"LSR", {0xeb}, 0x801, 0xbeb, 0x400, 0x13, 1},
        {"LSL", {0xec}, 0x801, 0xcec, 0x002, 0x14, 1},
        {"LSLD", {0xff}, 0x401, 0xfff, 0x802, 0x14, 1},

        // These leave the old A, 0x7ff, as their result.
        {"load high nibble", {0x0a}, 0x7ff, 0xa00, 0xa00, 0x07, 1},
        {"load direct", {0xa5}, 0x7ff, 0x123, 0x123, 0x07, 3},
        {"load indirect", {0xea}, 0x7ff, 0x123, 0x123, 0x07, 2},
        {"and", {0xe9}, 0x7ff, 0x123, 0x123, 0x07, 2},
        {"ASR", {0xed}, 0x7ff, 0xded, 0x3ff, 0x07, 1},
    };
    for (const auto& c : calculations) {
        SCOPED_TRACE(c.name);
        const u32 next = 0x1100 + c.code.size();
        // clang-format off
        run_cases(setup<>, {
            {"A", c.code, {{A, c.before}, {S, STATE_B}},
             {{A, c.result}, {B, 0}, {ACC, c.before}, {CMP, c.operand}, {C, c.carry_byte},
              {PA0, c.before & 0xff}, {S, STATE_A}, {PC, next}}, c.cycles},
            {"B", c.code, {{A, 0x7ff}, {B, c.before}, {S, STATE_BB}},
             {{B, c.result}, {A, 0x7ff}, {ACC, c.before}, {CMP, c.operand}, {C, c.carry_byte},
              {PA0, 0xff}, {S, STATE_A}}, c.cycles},
        });
        // clang-format on
    }
}

// ASRD moves B's low bit into the top of A, so A 0x004 with B 0x801 becomes 0x802 and 0xc00. The
// adding multiply halves 0xf15 to 0xf8a and adds 0x123, which leaves 0x0ad. J takes its digits
// lowest first: 0x43, 0x21 make 0x123. LLT doubles A and B together, here three times, from 0xf80
// to 0xc00. For the outputs, 0x9b sets bit 3 because A is even; after 0x21 makes A odd, 0x90
// clears bit 0. Port 5 reads 0x01 both times, hence 0x09 and then 0.
TEST(Ccpu, PairsMovesAndPorts) {
    // clang-format off
    run_cases(setup<>, {
        {"ASR keeps the sign", {0xed}, {{A, 0x802}}, {{A, 0xc01}}},
        {"ASRD", {0xee}, {{A, 0x004}, {B, 0x801}}, {{A, 0x802}, {B, 0xc00}}},
        {"ASRD on B", {0xee}, {{A, 4}, {B, 0x801}, {S, STATE_BB}}, {{A, 4}, {B, 0xc00}}},
        {"LSLD", {0xef}, {{A, 0x801}, {B, 0x803}}, {{A, 2}, {B, 6}}},
        {"multiply, adding", {0xe3}, {{A, 3}, {B, 0xf15}},
         {{A, 0x801}, {B, 0x0ad}, {ACC, 5}, {C, 0x10}}, 2},
        {"multiply, not adding", {0xe3}, {{A, 2}, {B, 4}}, {{A, 1}, {B, 2}, {ACC, 2}, {C, 1}}},
        {"multiply on B", {0xf3}, {{A, 1}, {B, 0x800}, {S, STATE_BB}},
         {{A, 1}, {B, 0xd23}, {ACC, 0x800}, {C, 0xfd}}},
        {"table", {0xe2}, {{A, 0x201}}, {{A, 0x77}, {PC, 0x1102}}, 7, 1, {{0x9201, {0x77}}}},
        {"J from a byte", {0x43, 0x21}, {{S, STATE_A}}, {{J, 0x123}, {S, STATE_AA}}, 3},
        {"J from RAM", {0xe1}, {{S, STATE_BB}}, {{J, 0x123}, {S, STATE_B}}, 2},
        {"P", {0x89}, {}, {{REG_SP, 9}}, 1},
        {"I from RAM", {0xc5}, {{I, 0}}, {{I, 0x23}}, 3},
        {"store direct", {0xd6}, {{A, 0xabc}}, {{I, 0x26}}, 2, 1, {}, {{0x4c, {0x0a, 0xbc}}}},
        {"store B indirect", {0x57, 0xe6}, {{B, 0x456}}, {{S, STATE_B}}, 4, 2, {},
         {{0x4a, {0x04, 0x56}}}},
        {"LLT", {0xe4}, {{A, 0xf80}, {B, 0x010}}, {{A, 0xc00}, {B, 0x080}, {S, STATE_A}}, 1},
        {"LLT of nothing ends", {0xe4}, {}, {{A, 0}}, 1},
        {.name = "input", .code = {0x1f}, .after = {{A, 1}}, .port_values = {{2, 0x80}}},
        {.name = "switch", .code = {0x1f}, .before = {{S, STATE_BB}}, .after = {{B, 1}},
         .port_values = {{1, 0x80}}},
        {.name = "outputs are inverted", .code = {0x9b, 0x21, 0x90}, .steps = 3,
         .port_values = {{5, 0x01}}, .port_writes = {{4, 0}, {5, 0x09}, {4, 0}, {5, 0}}},
    });
    // clang-format on
}

TEST(Ccpu, Jumps) {
    // A jump keeps the page of its own opcode and takes the rest from J: 0x1000 + 0x456. The case
    // at 0x1fff shows that the page is not that of the following byte, which would give 0x2456.
    constexpr RegisterValue taken = {PC, 0x1456}, not_taken = {PC, 0x1101};
    // clang-format off
    run_cases(setup<>, {
        {"always", {0x58}, {{S, STATE_A}}, {taken, {S, STATE_AA}}, 4},
        {"from a page's last byte", {}, {{PC, 0x1fff}}, {taken}, 4, 1, {{0x9fff, {0x58}}}},
        {"less", {0x53}, {{CMP, 1}, {ACC, 2}}, {taken, {S, STATE_BB}}, 4},
        {"not less", {0x5b}, {{CMP, 2}, {ACC, 2}, {S, STATE_BB}}, {not_taken, {S, STATE_B}}, 4},
        {"equal", {0x5c}, {{CMP, 2}, {ACC, 2}}, {taken}},
        {"not equal", {0x54}, {{CMP, 1}}, {not_taken}},
        {"no carry", {0x5d}, {{C, 0x0f}}, {taken}},
        {"carry", {0x55}, {{C, 0x10}}, {not_taken}},
        {"odd", {0x5e}, {{PA0, 1}}, {taken}},
        {"even", {0x56}, {{PA0, 2}}, {not_taken}},
        {"never", {0x5f}, {}, {not_taken}, 2},
        {"A minus", {0x51}, {{A, 0x800}}, {taken, {S, STATE_BB}}, 4},
        {"A was minus", {0x59}, {{ACC, 0x800}, {S, STATE_A}}, {taken}},
        {"B is not minus", {0x59}, {{A, 0x800}, {S, STATE_B}}, {not_taken}, 4},
        {"unfinished JMI", {0x51}, {{ACC, 0x800}, {S, STATE_A}}, {not_taken, {S, STATE_BB}}, 2},
        {"JPP", {0x50}, {{P, 13}}, {{PC, 0x5456}, {S, STATE_BB}}, 2},
    });
    // The memory size limits the page that JPP takes from P. With 32K, 13 counts as 5 and leads to
    // 0x5456; with 16K, 5 counts as 1 and leads to 0x1456.
    run_cases(setup<CCPU_JMI_SIGN, CCPU_MEMORY_16K>, {{"JPP", {0x50}, {{P, 5}}, {taken}}});
    // With 8K, page 0 leads to 0xf456, one page below zero in 16 bits. The analog cases choose A
    // so that the sign rule would decide both the other way: 1 is not negative yet jumps, 0xfff is
    // negative yet does not.
    run_cases(setup<CCPU_JMI_ANALOG, CCPU_MEMORY_8K>, {
        {"JPP", {0x50}, {{P, 0}}, {{PC, 0xf456}}},
        {.name = "analog below", .code = {0xf0, 0x59}, .before = {{A, 1}}, .after = {taken},
         .steps = 2, .port_values = {{8, 0x08}, {6, 0x0f}}},
        {.name = "analog above", .code = {0xf0, 0x59}, .before = {{A, 0xfff}},
         .after = {{PC, 0x1102}}, .steps = 2, .port_values = {{5, 0x80}, {6, 0x07}, {7, 0xff}}},
    });
    // clang-format on
}

TEST(Ccpu, EachMonitorTakesItsColour) {
    // No row expects 99 as a new colour, so finding it afterwards means that the instruction left
    // the colour alone.
    constexpr u16 kept = 99;
    const struct {
        int monitor;
        SelectState state;
        u16 x, level, colour;
    } cases[] = {
        {CINEMAT_BILEVEL, STATE_AA, 0, 1, 15},     {CINEMAT_BILEVEL, STATE_B, 0, 0, 7},
        {CINEMAT_16_LEVELS, STATE_A, 0x1c, 0, 12}, {CINEMAT_16_LEVELS, STATE_A, 0x1c, 3, kept},
        {CINEMAT_16_LEVELS, STATE_BB, 0x10, 3, 1}, {CINEMAT_16_LEVELS, STATE_BB, 5, 1, kept},
        {CINEMAT_64_LEVELS, STATE_AA, 5, 1, kept}, {CINEMAT_COLOR, STATE_AA, 0xfff, 1, 0},
        {CINEMAT_COLOR, STATE_AA, 0xff7, 1, 12},   {CINEMAT_COLOR, STATE_AA, 0xbbf, 1, 3},
        {CINEMAT_COLOR, STATE_AA, 0xffe, 1, kept}, {CINEMAT_COLOR, STATE_AA, 0xff7, 0, kept},
        {CINEMAT_COLOR, STATE_BB, 0xff7, 1, kept},
    };
    for (const auto& c : cases) {
        CpuRig rig(CPU_CCPU);
        ccpu_configure(CCPU_JMI_SIGN, CCPU_MEMORY_8K, c.monitor);
        rig.load(CCPU_PROGRAM_BASE, {0x96});
        rig.set(S, c.state);
        // The level goes into the accumulator that the state selects. The comparison counts on
        // both A states being numbered below STATE_BB.
        rig.set(c.state >= STATE_BB ? B : A, c.level);

        // The scope lasts through the step and the checks, because the core's state is written and
        // read directly here and not through the rig.
        const CpuContextScope context(0);
        cpu.vector_x = c.x;
        cpu.vector_colour = kept;
        rig.step();
        EXPECT_EQ(cpu.vector_colour, c.colour) << "case " << &c - cases;
        // 0x9b and 0x90 write to ports 4 and 5, but 0x96, from the same opcode row, must write to
        // none.
        EXPECT_TRUE(rig.port_writes.empty());
    }
}

TEST(Ccpu, DrawsALineScaledBackFromItsNormalizedLength) {
    static constexpr MapRow<u16> map[] = {{0x8000, 0xffff, HANDLER_ROM, HANDLER_ROM}};
    // clang-format off
    constexpr u8 program[] = {
        0x21, 0x96,              // full intensity
        0x00, 0x32, 0x57, 0x25,  // start at (-2, 5)
        0xf0,
        0x01, 0x57, 0x00,        // aim at (0x100, 5)
        0x57, 0x25,
        0xe4, 0xe0,              // doubled to (0x200, 10), of which half is drawn
    };
    // clang-format on
    ScreenMachine machine(512, 16, 32);
    machine.md.initial_visible_area = {0, 512, 0, 16};  // a pixel to a unit
    // Smoothed edges would light neighbouring pixels and blur where the line ends.
    run_options.antialias = false;
    const std::span<u8> region = machine.add_region(REGION_TYPE_CPU1, 0x10000);
    // The bytes of each 16-bit word are stored swapped: program byte 0 goes to offset 1 and byte 1
    // to offset 0.
    for (u32 n = 0; n < std::size(program); ++n) region[CCPU_PROGRAM_BASE + (n ^ 1)] = program[n];
    machine.add_cpu(CPU_CCPU).memory(map);
    machine.start();
    machine.open_screen();
    ASSERT_TRUE(cinemat_video_start());

    while (cpunum_get_reg(0, PC) < std::size(program)) cpunum_execute(0, 1);
    vector_video_update(machine.screen(), nullptr);
    // Vector y grows upwards and bitmap rows downwards, so y = 5 is looked up in row 11.
    const auto is_lit = [&](int x, int y) { return machine.screen()->get_pixel(x, 16 - y) != 0; };
    EXPECT_TRUE(is_lit(2, 5));
    // This is the line's end. The start is taken from the doubled target before halving: x is -2 +
    // (0x202 >> 1) = 0xff, and y is 5 + (5 >> 1) = 7.
    EXPECT_TRUE(is_lit(0xff, 7));
    EXPECT_FALSE(is_lit(0x103, 7));
}

TEST(Ccpu, TheFrameWaitHurriesOnlyItsOwnSlice) {
    CpuRig rig(CPU_CCPU);
    // Reset leaves the CPU in STATE_AA, so cases that give no S begin on A.
    EXPECT_EQ(cpunum_flags(0), "c-AA  ");
    rig.load(CCPU_PROGRAM_BASE, {0xe5});
    rig.run(1000);
    // Each byte after the 0xe5 costs one cycle, so the program counter shows how much of a slice
    // was used. The wait cuts the first short at 10; the second runs its full 1000.
    EXPECT_EQ(rig.get(PC), 10u);
    rig.run(1000);
    EXPECT_EQ(rig.get(PC), 1010u);
}

TEST(Ccpu, UnfinishedInstructionsAreLogged) {
    LogCapture log;
    // Both instructions still move on the accumulator state, although the value in A stays as it
    // was.
    run_cases(setup<>, {{"A", {0xfb}, {{A, 2}}, {{A, 2}, {S, STATE_A}}},
                        {"B", {0xe0}, {{S, STATE_BB}}, {{S, STATE_B}}}});
    EXPECT_THAT(log.text(), testing::HasSubstr("UNFINISHED: opLSRf 1\n\n"));
    EXPECT_THAT(log.text(), testing::HasSubstr("UNFINISHED: opVDR B 1\n\n"));
}

TEST(Ccpu, APageBeyondTheMemorySizesAndA52AreLogged) {
    // One past the 32K value, so it matches none of the three sizes used above.
    constexpr int no_such_size = CCPU_MEMORY_32K + 1;
    LogCapture log;
    run_cases(setup<CCPU_JMI_SIGN, no_such_size>,
              {
                  {"JPP on A goes on as for 32K", {0x50}, {}, {{PC, 0x2456}, {S, STATE_BB}}, 2},
                  {"JPP on B stays", {0x50}, {{S, STATE_BB}}, {{PC, 0x1101}, {S, STATE_BB}}, 2},
                  {"52", {0x52}, {}, {{PC, 0x1101}, {S, STATE_BB}}, 2},
              });
    // The two messages in a row show that JPP complains once on A and once on B, though only the
    // one on A jumps.
    EXPECT_THAT(log.text(), testing::HasSubstr("Out of range JPP!\nOut of range JPP!\n"));
    EXPECT_THAT(log.text(), testing::HasSubstr("The hell? No PC incrementing?\n"));
}

}  // namespace
}  // namespace vesk

// Opcodes and vectors are in octal.
#include "cpu/t11/t11.h"

#include <gtest/gtest.h>

#include "base/bits.h"
#include "cpu/cpu_cases.h"

namespace vesk {
namespace {

constexpr int R0 = T11_REG_R0, R1 = T11_REG_R1, SP = T11_REG_SP, PC = T11_REG_PC, PSW = T11_REG_PSW;
// The low four bits of the PSW. Above them are the T bit, 10h, and the priority in bits 5 to 7, so
// E0h is priority 7 with the flags clear.
constexpr u32 C = 1, V = 2, Z = 4, N = 8;

// Programs start at 0x100, with the stack at 0xfe and the status 0xe0.
constexpr CpuCaseSetup setup = {.type = CPU_T11, .unit_bytes = 2};

// The top three bits of the mode word choose the start address. The other thirteen are all ones
// here, which shows that they have no say in it.
TEST(T11, ResetStartsWhereTheModeWordSays) {
    constexpr u32 starts[] = {0xc000, 0x8000, 0x4000, 0x2000, 0x1000, 0x0000, 0xf600, 0xf400};
    for (u32 choice = 0; choice < 8; ++choice) {
        const T11ModeWord mode = T11ModeWord(choice << 13 | 0x1fff);
        CpuRig rig(CPU_T11, {.configuration = &mode});
        EXPECT_EQ(rig.get(PC), starts[choice]) << choice;
        EXPECT_EQ(rig.get(SP), 0xfeu);
        EXPECT_EQ(rig.get(PSW), 0xe0u);
    }
}

// REG_SP_CONTENTS is the word the stack pointer points at, and each number below it is one word
// further up: with SP at F0h, minus 1 is F2h. With SP at FFFEh that entry would lie past the
// address space and reads as 0.
TEST(T11, StackEntriesAndFlagsText) {
    CpuRig rig(CPU_T11);
    rig.load(0xf0, {0x1111, 0x2222}, 2);
    rig.set(SP, 0xf0);
    EXPECT_EQ(rig.get(REG_SP_CONTENTS), 0x1111u);
    rig.set(REG_SP_CONTENTS - 1, 0x3333);
    EXPECT_EQ(rig.peek(0xf2, 2), 0x3333u);
    rig.set(SP, 0xfffe);
    EXPECT_EQ(rig.get(REG_SP_CONTENTS - 1), 0u);

    // The text runs from bit 7 down to bit 0, a letter for a set bit and a dot for a clear one.
    // E5h has bits 7, 6, 5, 2 and 0 set.
    rig.set(PSW, 0xe5);
    EXPECT_EQ(rig.entry().info(nullptr, CPU_INFO_FLAGS), "?II..Z.C");
}

// Byte operations must leave the upper half of R0 alone: DECB turns 1280h into 127Fh. MOVB and
// MFPS to a register are the exceptions and extend the sign. INC and DEC keep C, and SWAB takes
// its flags from the new low byte, so a result of FF00h sets Z.
TEST(T11, Operations) {
    struct Row {
        const char* name;
        u32 opcode, source, destination, flags_before;  // R1 and R0
        u32 result, flags_after;
    };
    // clang-format off
    const Row rows[] = {
        {"SWAB", 0'000300, 0,      0x80ff, C | V, 0xff80, N},
        {"SWAB", 0'000300, 0,      0x00ff, 0,     0xff00, Z},
        {"CLR",  0'005000, 0,      0x1234, N | C, 0,      Z},
        {"CLRB", 0'105000, 0,      0x1234, V,     0x1200, Z},
        {"COM",  0'005100, 0,      0x00ff, V,     0xff00, N | C},
        {"COMB", 0'105100, 0,      0x12ff, 0,     0x1200, Z | C},
        {"INC",  0'005200, 0,      0x7fff, C,     0x8000, N | V | C},
        {"INCB", 0'105200, 0,      0x12ff, 0,     0x1200, Z},
        {"DEC",  0'005300, 0,      0,      0,     0xffff, N},
        {"DECB", 0'105300, 0,      0x1280, C,     0x127f, V | C},
        {"NEG",  0'005400, 0,      0x8000, 0,     0x8000, N | V | C},
        {"NEGB", 0'105400, 0,      0x1200, C,     0x1200, Z},
        {"ADC",  0'005500, 0,      0xffff, C,     0,      Z | C},
        {"ADCB", 0'105500, 0,      0x007f, C,     0x0080, N | V},
        {"SBC",  0'005600, 0,      0,      C,     0xffff, N | C},
        {"SBCB", 0'105600, 0,      0x0080, C,     0x007f, V},
        {"TST",  0'005700, 0,      0x8000, C | V, 0x8000, N},
        {"TSTB", 0'105700, 0,      0x8000, C,     0x8000, Z},
        {"ROR",  0'006000, 0,      1,      0,     0,      Z | V | C},
        {"RORB", 0'106000, 0,      0x0102, C,     0x0181, N | V},
        {"ROL",  0'006100, 0,      0xc000, C,     0x8001, N | C},
        {"ROLB", 0'106100, 0,      0x0080, 0,     0,      Z | V | C},
        {"ASR",  0'006200, 0,      0x8001, 0,     0xc000, N | C},
        {"ASRB", 0'106200, 0,      0x0080, C,     0x00c0, N | V},
        {"ASL",  0'006300, 0,      0x4000, C,     0x8000, N | V},
        {"ASLB", 0'106300, 0,      0x0081, 0,     0x0002, V | C},
        {"SXT",  0'006700, 0,      0x1234, N | C, 0xffff, N | C},
        {"SXT",  0'006700, 0,      0x1234, V,     0,      Z},
        {"MFPS", 0'106700, 0,      0,      0x85,  0xff85, 0x80 | N | C},
        {"XOR",  0'074100, 0x80ff, 0x000f, C | V, 0x80f0, N | C},
        {"MOV",  0'010100, 0,      0x1234, C | V, 0,      Z | C},
        {"MOVB", 0'110100, 0x0080, 0x1234, 0,     0xff80, N},
        {"CMP",  0'020100, 1,      2,      0,     2,      N | C},
        {"CMPB", 0'120100, 0x007f, 0x00ff, 0,     0x00ff, N | V | C},
        {"BIT",  0'030100, 0x00f0, 0x000f, C,     0x000f, Z | C},
        {"BITB", 0'130100, 0x0080, 0x0081, V,     0x0081, N},
        {"BIC",  0'040100, 0x00ff, 0x1234, 0,     0x1200, 0},
        {"BICB", 0'140100, 0xffff, 0xab10, 0,     0xab00, Z},
        {"BIS",  0'050100, 0x80ff, 0x1234, 0,     0x92ff, N},
        {"BISB", 0'150100, 0xff15, 0xab10, 0,     0xab15, 0},
        {"ADD",  0'060100, 1,      0x7fff, C,     0x8000, N | V},
        {"ADD",  0'060100, 1,      0xffff, 0,     0,      Z | C},
        {"SUB",  0'160100, 1,      0,      0,     0xffff, N | C},
        {"SUB",  0'160100, 1,      0x8000, C,     0x7fff, V},
    };
    // clang-format on
    for (const Row& row : rows) {
        // The whole PSW is replaced before and compared after, so a flag that should have been
        // kept or cleared is noticed. Register operands cost 12 cycles throughout the table.
        run_cases(setup, {{row.name,
                           {row.opcode},
                           {{R1, row.source}, {R0, row.destination}, {PSW, row.flags_before}},
                           {{R0, row.result}, {PSW, row.flags_after}},
                           12}});
    }
}

// Each mode on R1 = 0x200, as a source and as a destination.
TEST(T11, AddressingModes) {
    struct Row {
        u32 mode, address, r1_after, pc_after;
        int read_cycles;
    };
    // The odd modes from 3 up go through a pointer: mode 3 reads 302h from 200h, mode 5 reads 300h
    // from 1FEh, and mode 7 reads 304h from 200h + 2. Modes 6 and 7 take an extra word from the
    // stream, so the PC ends at 104h.
    const Row rows[] = {{1, 0x200, 0x200, 0x102, 18}, {2, 0x200, 0x202, 0x102, 18},
                        {3, 0x302, 0x202, 0x102, 24}, {4, 0x1fe, 0x1fe, 0x102, 21},
                        {5, 0x300, 0x1fe, 0x102, 27}, {6, 0x202, 0x200, 0x104, 27},
                        {7, 0x304, 0x200, 0x104, 33}};
    const MemoryUnits pointers = {0x1fe, {0x300, 0x302, 0x304}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        // A mode and register fill six bits, and the same field serves as the destination or,
        // shifted up by six, as the source. The operand is laid down after the pointers because in
        // modes 1, 2, 4 and 6 it replaces one of them.
        const u32 field = row.mode << 3 | 1;
        const MemoryUnits operand = {row.address, {0xbeef}};
        run_cases(setup, {{.name = "MOV to R0",
                           .code = {0'010000 | field << 6, 2},
                           .before = {{R1, 0x200}},
                           .after = {{R0, 0xbeef}, {R1, row.r1_after}, {PC, row.pc_after}},
                           .cycles = row.read_cycles,
                           .memory_before = {pointers, operand}},
                          {.name = "INC",
                           .code = {0'005200 | field, 2},
                           .before = {{R1, 0x200}},
                           .after = {{R1, row.r1_after}, {PC, row.pc_after}},
                           .cycles = row.read_cycles + 3,
                           .memory_before = {pointers, operand},
                           .memory_after = {{row.address, {0xbef0}}}}});
    }
}

// clang-format off
TEST(T11, BytesAndTheProgramCounterAsOperands) {
    // Words are little-endian, so 201h holds 1Fh and 202h holds 44h. A word read at 201h ignores
    // the low bit and gives 1F22h. Byte steps move R1 by 1 but SP by 2, to keep the stack even. In
    // "MOV a,b" the base is the PC after each offset word: 104h + FCh = 200h, then 106h + FCh =
    // 202h.
    const std::vector<MemoryUnits> data = {{0x200, {0x1f22, 0x3344}}};
    run_cases(setup, {
        {"MOV #n,R0", {0'012700, 0x1234}, {}, {{R0, 0x1234}, {PC, 0x104}}, 18},
        {"MOV @#odd,R0", {0'013700, 0x201}, {}, {{R0, 0x1f22}}, 24, 1, data},
        {"MOV a,b", {0'016767, 0xfc, 0xfc}, {}, {{PC, 0x106}}, 45, 1, data, {{0x202, {0x1f22}}}},
        {"MOVB (R1)+,(R1)+", {0'112121}, {{R1, 0x201}}, {{R1, 0x203}}, 27, 1, data, {{0x202, {0x331f}}}},
        {"MOVB -(R1),-(SP)", {0'114146}, {{R1, 0x201}}, {{R1, 0x200}, {SP, 0xfc}}, 33, 1, data,
         {{0xfc, {0x22}}}},
        {"MOV R1,-(R1)", {0'010141}, {{R1, 0x202}}, {}, 24, 1, {}, {{0x200, {0x202}}}},
        {"CMPB #n,(R1)", {0'122711, 0x0122}, {{R1, 0x200}}, {{PSW, 0xe0 | Z}}, 24, 1, data},
        {"MTPS (R1)+ reads a byte and keeps T", {0'106421}, {{R1, 0x201}}, {{R1, 0x202}, {PSW, 0x0f}},
         30, 1, data},
    });
}

TEST(T11, Flow) {
    // A trap pushes the PSW and then the PC, so FAh holds 102h and FCh holds E0h. The new PC and
    // PSW come from the vector and the word after it, with only the low byte of the second kept:
    // FF21h becomes 21h. Reserved opcodes, and JMP or JSR to a register, share vector 010.
    const auto trap = [](const char* name, u32 opcode, u32 vector) -> CpuCase {
        return {name, {opcode}, {}, {{PC, 0x400}, {PSW, 0x21}, {SP, 0xfa}}, 48, 1,
                {{vector, {0x400, 0xff21}}}, {{0xfa, {0x102, 0xe0}}}};
    };
    // JSR PC at 100h has its offset at 102h and so calls 104h + 2 = 106h, where the RTS stands,
    // and comes back to 104h. SOB decrements before it tests, so an R0 of 0 wraps to FFFFh and
    // loops.
    run_cases(setup, {
        {"JMP @#a", {0'000137, 0x400}, {}, {{PC, 0x400}}, 18},
        {"JMP 2(R1)", {0'000161, 2}, {{R1, 0x400}}, {{PC, 0x402}}, 21},
        {"JSR R0,(R1)", {0'004011}, {{R0, 7}, {R1, 0x400}}, {{PC, 0x400}, {R0, 0x102}, {SP, 0xfc}}, 27,
         1, {}, {{0xfc, {7}}}},
        {"JSR PC and RTS PC", {0'004767, 2, 0, 0'000207}, {}, {{PC, 0x104}, {SP, 0xfe}}, 33 + 21, 2},
        {"RTS R0", {0'000200}, {{R0, 0x400}}, {{PC, 0x400}, {R0, 0'000200}}, 21, 1, {{0xfe, {0'000200}}}},
        {"SOB loops", {0'077003}, {}, {{R0, 0xffff}, {PC, 0xfc}}, 18},
        {"SOB ends", {0'077003}, {{R0, 1}}, {{R0, 0}, {PC, 0x102}}, 18},
        {"SCC, then CLC and CLV", {0'000277, 0'000243}, {}, {{PSW, 0xe0 | N | Z}}, 36, 2},
        {"RTT", {0'000006}, {{SP, 0x80}}, {{PC, 0x400}, {PSW, 0x11}}, 33, 1, {{0x80, {0x400, 0x11}}}},
        {"RESET", {0'000005}, {}, {{PC, 0x102}}, 110},
        {"HALT goes on", {0, 0}, {}, {{PC, 0x104}}, 2, 2},
        trap("BPT", 0'000003, 014),     trap("IOT", 0'000004, 020),   trap("EMT", 0'104012, 030),
        trap("TRAP", 0'104777, 034),    trap("no. 7", 0'000007, 010), trap("JMP R0", 0'000100, 010),
        trap("JSR R0", 0'004700, 010),  trap("SPL", 0'000230, 010),   trap("MUL", 0'070000, 010),
    });
}
// clang-format on

TEST(T11, Branches) {
    CpuRig rig(CPU_T11);
    for (u32 flags = 0; flags < 16; ++flags) {
        const bool n = flags & N, z = flags & Z, v = flags & V, c = flags & C;
        // Conditions for the odd branch codes, one for each pair. The even code of a pair is taken
        // when the condition is false: code 3 branches on Z set, code 2 on Z clear. Code 0 is not
        // a branch, so the loop starts at 1.
        const bool odd_taken[] = {true, z, n != v, z || n != v, n, c || z, v, c};
        for (u32 code = 1; code < 16; ++code) {
            // Bit 3 of the code goes to bit 15 of the opcode and the other three to bits 8 to 10.
            // The offset FEh is -2 words, so a taken branch ends at 102h - 4 = FEh. Taken or not,
            // it costs 12 cycles.
            rig.load(0x100, {bits(code, 3, 1) << 15 | bits(code, 0, 3) << 8 | 0xfe}, 2);
            rig.set(PC, 0x100);
            rig.set(PSW, flags);
            EXPECT_EQ(rig.step(), 12);
            EXPECT_EQ(rig.get(PC), odd_taken[code / 2] == bit(code, 0) ? 0xfeu : 0x102u) << code;
        }
    }
}

TEST(T11, AnInterruptAboveThePriorityEndsWait) {
    const T11ModeWord mode = 0x36ff;
    CpuRig rig(CPU_T11, {.configuration = &mode});
    rig.load(0x8000, {0'000001}, 2);  // WAIT
    rig.load(0130, {0x400, 0xa0}, 2);
    rig.load(0x400, {0'000002}, 2);  // RTI
    rig.set(PSW, 0x80);
    rig.set_line(0, LINE_ASSERT);
    rig.step();
    EXPECT_EQ(rig.run(500), 500);
    EXPECT_EQ(rig.get(PC), 0x8002u);

    rig.set_line(2, LINE_ASSERT);
    EXPECT_EQ(rig.get(PC), 0x400u);
    EXPECT_EQ(rig.acknowledged, std::vector{2});
    rig.set_line(2, LINE_CLEAR);
    EXPECT_EQ(rig.step(), 114 + 24);
    EXPECT_EQ(rig.get(PC), 0x8002u);
    EXPECT_EQ(rig.get(PSW), 0x80u);
}

TEST(T11, AHandlerAtZeroIsNotEnteredAndOneThatMasksNothingDoesNotHang) {
    CpuRig rig(CPU_T11);
    rig.set(PSW, 0);
    rig.set(SP, 0x8000);
    rig.set_line(0, LINE_ASSERT);
    EXPECT_EQ(rig.acknowledged, std::vector{0});
    EXPECT_EQ(rig.get(PC), 0xc000u);

    // The new PSW of 0 masks nothing and the line stays asserted, so the handler is interrupted
    // again straight away. The step still has to return, and the lower stack pointer proves the
    // second entry. SP starts at 8000h to leave room for such nested pushes.
    rig.load(070, {0x400, 0}, 2);
    rig.set_line(0, LINE_ASSERT);
    const u32 stack = rig.get(SP);
    rig.step();
    EXPECT_LT(rig.get(SP), stack);
}

// C000h lies in page 6, so with B6 at 2000h the opcode and its operand word come from 2000h and
// 2002h. The data read at address C000h still goes to C000h itself and finds 1234h.
TEST(T11, FetchBanksMoveOnlyTheInstructionStream) {
    CpuRig rig(CPU_T11);
    rig.load(0x2000, {0'013700, 0xc000}, 2);  // MOV @#C000,R0
    rig.load(0xc000, {0x1234}, 2);
    rig.set(T11_REG_B6, 0x2000);
    rig.step();
    EXPECT_EQ(rig.get(R0), 0x1234u);

    rig.set(T11_REG_B6, 0xffffffff);
    rig.set(PC, 0xc000);
    EXPECT_EQ(rig.run(100), 100);  // outside the region there is only HALT
    EXPECT_EQ(rig.get(PC), 0xc002u);
}

// Each 8 KB page of the instruction stream comes from its own bank: the first and the last word of
// every page, with the banks in reverse order, so that an operand past a page's last word comes
// from the next page's bank (past 0xfffe, page 0's).
TEST(T11, EachPageOfTheStreamComesFromItsOwnBank) {
    const auto bank_of = [](u32 page) { return (7 - page) * 0x2000; };
    // Gives the place in memory that the stream reads for an address. 1FFEh is in page 0, whose
    // bank is E000h, so it maps to FFFEh, while the next word, 2000h, is in page 1 and maps to
    // C000h.
    const auto stream_byte = [&](u32 address) {
        address &= 0xffff;
        return bank_of(address >> 13) + (address & 0x1fff);
    };
    for (u32 page = 0; page < 8; ++page) {
        for (const u32 offset : {0x0000u, 0x1ffeu}) {
            const u32 address = page * 0x2000 + offset;
            SCOPED_TRACE(address);
            CpuRig rig(CPU_T11);
            for (u32 n = 0; n < 8; ++n) rig.set(T11_REG_B0 + int(n), bank_of(n));
            // A different value for each address tested, at most CFFFh, so an operand fetched from
            // the wrong bank cannot match.
            const u32 value = 0x5000 + address / 2;
            // The two words are loaded separately because at a page's end they are not neighbours
            // in memory. For FFFEh the operand comes from address 0 of the stream and the PC ends
            // at 2.
            rig.load(stream_byte(address), {0'012700}, 2);  // MOV #value,R0
            rig.load(stream_byte(address + 2), {value}, 2);
            rig.set(PC, address);
            rig.step();
            EXPECT_EQ(rig.get(R0), value & 0xffff);
            EXPECT_EQ(rig.get(PC), (address + 4) & 0xffff);
        }
    }
}

}  // namespace
}  // namespace vesk

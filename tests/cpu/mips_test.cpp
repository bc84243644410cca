// What the vectors leave out: coprocessors, interrupts, user mode, byte order and the caches.
#include "cpu/mips/mips.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/state_image.h"
#include "cpu/cpu_cases.h"
#include "cpu/mips/state.h"
#include "cpu/r3000/r3000.h"

namespace vesk {
namespace {

using namespace mips;

// The cast keeps value to its low 16 bits, so a wide or negative offset cannot spill into rt.
// special() and cop() build on this and pass rd as bits 11 to 15 of value.
constexpr u32 immediate(u32 op, u32 rs, u32 rt, u32 value) {
    return op << 26 | rs << 21 | rt << 16 | u16(value);
}
constexpr u32 special(u32 funct, u32 rs = 0, u32 rt = 0, u32 rd = 0) {
    return immediate(SPECIAL, rs, rt, rd << 11 | funct);
}
// A coprocessor's move and branch functions sit in the rs field. A 16 there sets bit 25, which
// marks an operation of the coprocessor itself, as in cop(1, 16, 0, 0).
constexpr u32 cop(u32 z, u32 function, u32 rt, u32 rd) {
    return immediate(COP0 + z, function, rt, rd << 11);
}
constexpr u32 mtc0(u32 rt, u32 rd) { return cop(0, MTC, rt, rd); }
constexpr u32 mfc0(u32 rt, u32 rd) { return cop(0, MFC, rt, rd); }

constexpr u32 rfe = 0x42000010;
// Status masks hardware line n with bit 10 + n; bits 8 and 9 belong to the two software requests.
constexpr u32 line0_mask = 0x400;
constexpr u32 cu1 = 0x20000000, cu2 = 0x40000000;

// --- PSX CPU ---

namespace psx {

constexpr int PC = PSXCPU_REG_PC, R = PSXCPU_REG_R0, CP0 = PSXCPU_REG_CP0R0;
// Cause holds the exception code from bit 2 up, so 0x28 is code 10, a reserved instruction, and
// 0x2c is code 11, an unusable coprocessor. In 0x2000002c, bits 28 and 29 add the coprocessor's
// number, 2.
constexpr int STATUS = CP0 + int(SR), WHY = CP0 + int(CAUSE), RETURN = CP0 + int(EPC);
constexpr int BAD = CP0 + int(BAD_VADDR);
constexpr u32 vector = 0x80000080;

// Units of four bytes make each number in a case's code one instruction word. Clearing Status
// gives kernel mode with BEV off, so a trap goes to vector unless the case sets Status itself.
const CpuCaseSetup setup = {
    .type = CPU_PSXCPU, .unit_bytes = 4, .prepare = [](CpuRig& rig) { rig.set(STATUS, 0); }};

// An exception shifts the three KU/IE pairs of Status left by two bits, so SR_KUC becomes 0x08.
// RFE copies them back down but keeps the oldest pair: 0x34 becomes 0x3d. In the slot case the BEQ
// at 0x100 aims at 0x104 + 0x40; the interrupt that MTC0 lets in comes after the jump, so EPC is
// 0x144 and not the branch.
TEST(PsxCpu, ExceptionsAndCoprocessors) {
    // clang-format off
    run_cases(setup, {
        {"JR with rd", {special(JR, 1, 0, 2)}, {}, {{PC, vector}, {WHY, 0x28}, {RETURN, 0x100}}, 1},
        {"BLEZ with rt", {immediate(BLEZ, 0, 1, 4)}, {}, {{WHY, 0x28}}},
        {"REGIMM 2", {immediate(REGIMM, 0, 2, 4)}, {}, {{WHY, 0x28}}},
        {"COP3", {cop(3, MFC, 1, 0)}, {}, {{WHY, 0x28}}},
        {"boot vector", {special(BREAK)}, {{STATUS, SR_BEV}}, {{PC, 0xbfc00180}, {WHY, 0x24}}},
        {"misaligned jump", {special(JR, 1)}, {{R + 1, 0x202}},
         {{WHY, 0x10}, {BAD, 0x202}, {RETURN, 0x100}}},
        {"user store to the kernel", {immediate(SB, 1, 0, 1)}, {{R + 1, 0x80000000}, {STATUS, SR_KUC}},
         {{WHY, 0x14}, {BAD, 0x80000001}, {STATUS, 0x08}}},
        {"user MFC0", {mfc0(1, PRID)}, {{STATUS, SR_KUC}}, {{WHY, 0x2c}, {R + 1, 0}}},
        {"COP2 unusable", {cop(2, MFC, 1, 0)}, {}, {{WHY, 0x2000002c}}},
        {"COP2 usable", {cop(2, MFC, 1, 0)}, {{R + 1, 7}, {STATUS, cu2}}, {{R + 1, 7}, {PC, 0x104}}},
        {"write masks", {mtc0(1, CAUSE), mtc0(1, PRID), mfc0(2, PRID)}, {{R + 1, ~0u}},
         {{WHY, 0x300}, {R + 2, 0x200}}, 3, 3},
        {"RFE", {rfe}, {{STATUS, 0x34}}, {{STATUS, 0x3d}, {PC, 0x104}}},
        {"MTC0 in a slot lets an interrupt in", {immediate(BEQ, 0, 0, 0x10), mtc0(1, SR)},
         {{R + 1, 0x101}, {WHY, 0x100}}, {{PC, vector}, {RETURN, 0x144}, {WHY, 0x100}}, 2, 2},
        {"user mode at a kernel address", {special(JR, 2), mtc0(1, SR)},
         {{R + 1, SR_KUC}, {R + 2, 0x80001000}}, {{RETURN, 0x80001000}, {BAD, 0x80001000}}, 2, 2},
        {"least by -1", {special(DIV, 1, 2)}, {{R + 1, 0x80000000}, {R + 2, ~0u}},
         {{PSXCPU_REG_LO, 0x80000000}, {PSXCPU_REG_HI, 0}}},
        {"isolated", {immediate(LW, 0, 1, 0x101)}, {{R + 1, 7}, {STATUS, SR_ISC}},
         {{R + 1, 7}, {PC, 0x104}}},
    });
    // clang-format on
}

// Under SR_RE a byte offset counts from the other end of the word: LBU 0 reads the top byte, 0x44.
// LWL and LWR shift nothing here: LWL n replaces the top n + 1 bytes of the register with the same
// bytes of the word, and LWR n keeps the register's top n bytes. SWL and SWR do likewise to the
// word in memory.
TEST(PsxCpu, ReversedByteOrder) {
    struct Row {
        u32 op, offset, result;  // of the register for a load, of the word for a store
    };
    // clang-format off
    constexpr Row rows[] = {
        {LBU, 0, 0x44},       {LHU, 0, 0x4433},     {LW, 0, 0x44332211},  {SB, 1, 0x44dd2211},
        {LWL, 0, 0x44bbccdd}, {LWL, 1, 0x4433ccdd}, {LWL, 2, 0x443322dd}, {LWL, 3, 0x44332211},
        {LWR, 0, 0x44332211}, {LWR, 1, 0xaa332211}, {LWR, 2, 0xaabb2211}, {LWR, 3, 0xaabbcc11},
        {SWL, 0, 0xaa332211}, {SWL, 2, 0xaabbcc11}, {SWR, 1, 0x44bbccdd}, {SWR, 3, 0x443322dd},
    };
    // clang-format on
    for (const Row& row : rows) {
        CpuRig rig(CPU_PSXCPU);
        rig.load(0, {immediate(row.op, 0, 1, 0x200 + row.offset)}, 4);
        rig.load(0x200, {0x44332211}, 4);
        // User mode may not fetch from the kernel segment that holds the reset vector, so the
        // instruction sits at 0.
        rig.set(PC, 0);
        rig.set(R + 1, 0xaabbccdd);
        rig.set(STATUS, SR_KUC | SR_RE);
        rig.step();
        // The load opcodes all lie below SB, so this one comparison tells which side holds the
        // result.
        EXPECT_EQ(row.op < SB ? rig.get(R + 1) : rig.peek(0x200, 4), row.result)
            << row.op << " at " << row.offset;
    }
}

TEST(PsxCpu, InterruptInASlotReturnsToTheBranch) {
    CpuRig rig(CPU_PSXCPU);
    rig.load(RESET_VECTOR, {immediate(BEQ, 0, 0, 0x10)}, 4);
    rig.set(STATUS, line0_mask | SR_IEC);
    // A slice of zero still runs one instruction, which stops the processor between the branch and
    // its slot.
    EXPECT_EQ(rig.run(0), 1);
    rig.set_line(6, LINE_ASSERT);
    rig.set_line(0, LINE_ASSERT);
    EXPECT_EQ(rig.get(PC), vector);
    EXPECT_EQ(rig.get(RETURN), RESET_VECTOR);
    EXPECT_EQ(rig.get(WHY), 0x80000400);
    EXPECT_EQ(rig.get(PSXCPU_REG_DELAY), 0u);
    EXPECT_EQ(rig.acknowledged, std::vector{0});
}

}  // namespace psx

// --- R3000 ---

constexpr int PC = R3000_REG_PC, R = R3000_REG_R0, STATUS = R3000_REG_SR;
constexpr u32 vector = 0x80000180;
// The rigs receive this by address, so it must outlive them.
constexpr R3000Config with_fpu = {1, 0x800, 0x1000};

// The handler copies EPC to R26 and Cause to R27.
void add_handler(CpuRig& rig) { rig.load(vector, {mfc0(26, EPC), mfc0(27, CAUSE)}, 4); }

// A case that looks at R26 or R27 needs three steps: one for the instruction that traps and two
// for the handler.
const CpuCaseSetup setup = {CPU_R3000BE, 0x100, 4, &with_fpu, add_handler};

// ADD of 0x40000000 to itself writes 0x80000000 without a trap. BLTZAL on R0 does not jump yet
// still links 0x108. The COP2 moves use number 5 twice, which shows that data and control
// registers are separate. BC0F is taken to 0x104 + 16 and costs two cycles because its slot runs
// within the same step; BC0T falls through in one.
TEST(R3000, ExceptionsAndCoprocessors) {
    // clang-format off
    run_cases(setup, {
        {"SYSCALL", {special(SYSCALL)}, {{STATUS, SR_IEC}},
         {{R + 26, 0x104}, {R + 27, 0x20}, {STATUS, 0x04}}, 3, 3},
        {"SYNC", {special(0x0f)}, {}, {{R + 27, 0x28}}, 3, 3},
        {"no overflow", {special(ADD, 1, 1, 2)}, {{R + 1, 0x40000000}}, {{R + 2, 0x80000000}}},
        {"links when not taken", {immediate(REGIMM, 0, BLTZAL, 4)}, {}, {{R + 31, 0x108}, {PC, 0x104}}},
        {"COP1 unusable", {cop(1, MFC, 1, 0)}, {}, {{R + 27, 0x2c}}, 3, 3},
        {"COP1 operation", {cop(1, 16, 0, 0)}, {{STATUS, cu1}}, {{PC, vector}}},
        {"COP2 moves", {cop(2, MTC, 1, 5), cop(2, CTC, 2, 5), cop(2, MFC, 3, 5), cop(2, CFC, 4, 5)},
         {{STATUS, cu2}, {R + 1, 11}, {R + 2, 22}}, {{R + 3, 11}, {R + 4, 22}}, 4, 4},
        {.name = "LWC3 and SWC3", .code = {immediate(LWC3, 0, 9, 0x200), immediate(SWC3, 0, 9, 0x204)},
         .steps = 2, .memory_before = {{0x200, {77}}}, .memory_after = {{0x204, {77}}}},
        {"BC0F", {immediate(COP0, BC, BCF, 4)}, {}, {{PC, 0x114}}, 2},
        {"BC0T", {immediate(COP0, BC, BCT, 4)}, {}, {{PC, 0x104}}, 1},
        {"software interrupt", {mtc0(1, CAUSE)}, {{R + 1, 0xff00}, {STATUS, 0x101}},
         {{R + 26, 0x104}, {R + 27, 0x300}}, 3, 3},
    });
    // Set up without a config, the same COP1 operation moves on to 0x104 instead of entering the
    // vector.
    run_cases({CPU_R3000LE, 0x100, 4}, {
        {"no FPU", {cop(1, 16, 0, 0)}, {{STATUS, cu1}}, {{PC, 0x104}}},
    });
    // clang-format on
}

TEST(R3000, BigEndianData) {
    // Register and word are both checked each time, so a load that disturbs memory fails, and so
    // does a store that disturbs R1.
    const auto with = [](u32 op, u32 offset, u32 value, u32 word) {
        return CpuCase{.name = "one access",
                       .code = {immediate(op, 0, 1, 0x200 + offset)},
                       .before = {{R + 1, 0xaabbccdd}},
                       .after = {{R + 1, value}},
                       .memory_before = {{0x200, {0x81223344}}},
                       .memory_after = {{0x200, {word}}}};
    };
    const auto loads = [&](u32 op, u32 at, u32 value) { return with(op, at, value, 0x81223344); };
    const auto stores = [&](u32 op, u32 at, u32 word) { return with(op, at, 0xaabbccdd, word); };
    // The word lies in memory as 81 22 33 44. LWL 1 takes the bytes from offset 1 to the end into
    // the top of the register and keeps its last byte, 0x223344dd; LWR 1 takes offsets 0 and 1
    // into the bottom, 0xaabb8122.
    run_cases(setup,
              {loads(LB, 0, 0xffffff81), loads(LHU, 2, 0x3344), loads(LWL, 0, 0x81223344),
               loads(LWL, 1, 0x223344dd), loads(LWR, 1, 0xaabb8122), stores(SB, 1, 0x81dd3344),
               stores(SH, 0, 0xccdd3344), stores(SWL, 3, 0x812233aa), stores(SWR, 2, 0xbbccdd44),
               stores(SWR, 3, 0xaabbccdd)});
}

// Stores made with the cache isolated must stay out of memory and survive a saved state. The first
// rig runs the MTC0 and both stores; the second starts from the image alone and runs the other
// eight instructions.
TEST(R3000, IsolatedCaches) {
    const auto sw = [](u32 address) { return immediate(SW, 0, 2, address); };
    const auto lw = [](u32 rt, u32 address) { return immediate(LW, 0, rt, address); };
    std::vector<u8> image;
    {
        CpuRig rig(CPU_R3000BE, {CpuRig::Memory::plain_small, &with_fpu});
        rig.load(0x1000,
                 {mtc0(1, SR), sw(0x13), sw(0x400), lw(3, 0x13), immediate(LBU, 0, 4, 0x10),
                  lw(5, 0x400), mtc0(9, SR), lw(6, 0x13), lw(7, 0x200), mtc0(0, SR), lw(8, 0x10)},
                 4);
        rig.load(0x10, {55}, 4);
        rig.set(PC, 0x1000);
        rig.set(R + 1, SR_ISC);
        rig.set(R + 9, SR_ISC | SR_SWC);
        rig.set(R + 2, 0x12345678);
        rig.run(3);
        image = state_image_save();
    }
    CpuRig rig(CPU_R3000BE, {CpuRig::Memory::plain_small, &with_fpu});
    ASSERT_TRUE(state_image_load(image));
    rig.run(8);
    // R3 and R4 come from the cell written through 0x13, R6 from the swapped cache, which that
    // store did not reach. 0x400 and 0x200 are a quarter of the configured 0x1000 and 0x800, and
    // both read as all ones. R8 is read after Status is cleared and finds the 55 in memory
    // untouched.
    const u32 expected[] = {0x12345678, 0x78, ~0u, 0, ~0u, 55};
    for (int n = 0; n < 6; ++n) EXPECT_EQ(rig.get(R + 3 + n), expected[n]) << "R" << 3 + n;
}

// A reserved opcode at the vector traps into itself: each trap pushes the KU/IE stack once more,
// and once it is empty every trap is the same, to the end of the slice.
TEST(R3000, AReservedOpcodeAtTheVectorTrapsForTheWholeSlice) {
    constexpr u32 reserved_opcode = 0x7c000000;
    for (const int slice : {1, 2, 3, 4, 1000}) {
        CpuRig rig(CPU_R3000BE);
        rig.load(vector, {reserved_opcode}, 4);
        // The jump and its slot take the first two cycles, which leaves exactly slice cycles of
        // traps.
        rig.load(0x1fc00000, {special(JR, 1), 0}, 4);
        rig.set(R + 1, vector);
        rig.set(STATUS, 0x3f);
        EXPECT_EQ(rig.run(2 + slice), 2 + slice);
        // The stack holds three pairs, so 0x3f goes to 0x3c, 0x30 and 0, and further traps change
        // nothing.
        const u32 pushes = u32(std::min(slice, 3));
        EXPECT_EQ(rig.get(STATUS), (0x3fu << 2 * pushes) & 0x3f) << slice;
        EXPECT_EQ(rig.get(PC), vector);
        rig.run(1);
        EXPECT_EQ(rig.get(PC), vector);
    }
}

TEST(R3000, RfeTakesAWaitingInterrupt) {
    CpuRig rig(CPU_R3000BE);
    rig.load(vector, {mfc0(26, EPC), special(JR, 26), rfe}, 4);
    rig.set(STATUS, 0xc000 | SR_IEC);
    rig.set_line(4, LINE_ASSERT);
    EXPECT_EQ(rig.get(PC), vector);
    rig.set_line(4, LINE_CLEAR);
    rig.set_line(5, LINE_ASSERT);
    rig.run(4);
    EXPECT_EQ(rig.get(PC), vector + 4);
    EXPECT_EQ(rig.get(R + 26), RESET_VECTOR);

    rig.set_line(5, LINE_CLEAR);
    rig.run(2);
    // REG_PC gives the address without its segment bits, unlike the core's own PC register.
    EXPECT_EQ(rig.get(REG_PC), 0x1fc00000u);
    EXPECT_TRUE(rig.acknowledged.empty());
}

}  // namespace
}  // namespace vesk

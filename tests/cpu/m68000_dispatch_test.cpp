/*
 * Checks the 68000 and 68020 dispatch tables without running a CPU. m68k_dispatch() gives a table
 * for each core type, indexed by the opcode word, whose entries say whether the opcode is assigned
 * and what it costs. One test counts the unassigned entries, and the other compares costs for a
 * sample of instructions and addressing modes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "cpu/m68000/dispatch.h"

namespace vesk::m68000 {
namespace {

// The projection reads `assigned` from each entry, so this counts the entries where it is false.
template <typename Cpu>
auto illegal_opcodes() {
    return std::ranges::count(m68k_dispatch<Cpu>(), false, &DispatchEntry::assigned);
}

TEST(M68000Dispatch, LeavesExactlyTheIllegalOpcodesUnassigned) {
    // A handler that claims one opcode too many or too few shifts the total, even if no row below
    // names that opcode. A gap and an overlap of equal size would cancel out.
    EXPECT_EQ(illegal_opcodes<M68000>(), 8812);
    EXPECT_EQ(illegal_opcodes<M68020>(), 9924);
}

// Each row holds the 68000's cost and then the 68020's for the same opcode: 0x2318 costs 22 and 9.
// An immediate shift count is part of the opcode, so ASL.L by 8 and by 1 have entries of their
// own, 24 and 8 on the 68000.
TEST(M68000Dispatch, CostsFollowEachCoresModel) {
    struct Row {
        const char* instruction;
        u16 opcode;
        Cycles cycles;
    };
    // clang-format off
    constexpr Row rows[] = {
        {"move.l #,d0",                0x203c, {  4,  6}},
        {"move.w d0,-(a1)",            0x3300, { 10,  5}},
        {"move.l (a0)+,-(a1)",         0x2318, { 22,  9}},
        {"move.w (d8,pc,xn),(xxx).l",  0x33fb, { 26, 13}},
        {"movea.w #,a0",               0x307c, {  4,  4}},
        {"add.l d1,d0",                0xd081, {  8,  2}},
        {"add.l (a0),d0",              0xd090, { 14,  6}},
        {"add.l #,d0",                 0xd0bc, {  6,  6}},
        {"sub.l d0,(d8,a0,xn)",        0x91b0, { 26, 11}},
        {"eor.w d0,d1",                0xb141, {  8,  2}},
        {"andi.l #,d0",                0x0280, { 14,  2}},
        {"ori.l #,d0",                 0x0080, { 16,  2}},
        {"cmpi.l #,(xxx).l",           0x0cb9, { 28,  6}},
        {"cmpa.w (a0),a0",             0xb0d0, {  8,  8}},
        {"addq.w #1,a0",               0x5248, {  8,  2}},
        {"clr.l (a0)",                 0x4290, { 14,  8}},
        {"tas (a0)",                   0x4ad0, { 18, 16}},
        {"bclr #,d0",                  0x0880, { 14,  4}},
        {"btst d0,#",                  0x013c, {  4,  6}},
        {"asl.l #8,d0",                0xe180, { 24,  8}},
        {"asl.l #1,d0",                0xe380, {  8,  8}},
        {"lsl.l #1,d0",                0xe388, { 10,  4}},
        {"rol.w -(a0)",                0xe7e0, { 14, 12}},
        {"muls #,d0",                  0xc1fc, { 70, 29}},
        {"divu (d8,a0,xn),d0",         0x80f0, {145, 51}},
        {"divs (d8,pc,xn),d0",         0x81fb, {160, 63}},
        {"lea (d8,a0,xn),a0",          0x41f0, { 26,  9}},
        {"pea (d8,pc,xn)",             0x487b, { 30, 12}},
        {"jsr (xxx).l",                0x4eb9, { 34,  4}},
        {"movem.w (d16,pc),list",      0x4cba, { 24,  9}},
        {"movem.l (d16,a0),list",      0x4ce8, { 24, 13}},
        {"movep.l d0,(d16,a0)",        0x01c8, { 36, 17}},
        {"move sr,(a0)",               0x40d0, { 12, 12}},
    };
    // clang-format on
    for (const Row& row : rows) {
        EXPECT_EQ(m68k_dispatch<M68000>()[row.opcode].cycles, row.cycles.m68000) << row.instruction;
        EXPECT_EQ(m68k_dispatch<M68020>()[row.opcode].cycles, row.cycles.m68020) << row.instruction;
    }
}

}  // namespace
}  // namespace vesk::m68000

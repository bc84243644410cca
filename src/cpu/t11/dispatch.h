// From the T-11's opcode to its operation: a table of 1,024 handlers, indexed by the opcode less
// its destination field and built from the ranges of the instruction set.
#pragma once

#include "cpu/t11/instructions.h"

namespace vesk::t11 {

using Handler = void (*)(u16 opcode);
using Word = Alu<u16>;
using Byte = Alu<u8>;

// Both ends are inclusive. As the table ignores the low six bits, `first` must end in octal 00 and
// `last` in 77; a range cut finer would still claim the whole group of 64 opcodes.
struct OpcodeRange {
    u16 first;
    u16 last;
    Handler handler;
};

// The ranges do not overlap; if two did, the later would win. What they leave out, such as
// 0'006400 to 0'006677 or 0'170000 and up, stays illegal. An operation without an access is a
// MODIFY, so the ones that must not write back say READ, and those that ignore the old value say
// WRITE or WRITE_EXTENDED, which spares a bus read.
inline constexpr OpcodeRange opcode_map[] = {
    {0'000000, 0'000077, without_operand},
    {0'000100, 0'000177, jmp},
    {0'000200, 0'000277, rts_or_condition_codes},
    {0'000300, 0'000377, single_operand<swab>},
    {0'000400, 0'000777, branch<ALWAYS>},
    {0'001000, 0'001377, branch<~EQUAL>},
    {0'001400, 0'001777, branch<EQUAL>},
    {0'002000, 0'002377, branch<~LESS>},
    {0'002400, 0'002777, branch<LESS>},
    {0'003000, 0'003377, branch<~(LESS | EQUAL)>},
    {0'003400, 0'003777, branch<LESS | EQUAL>},
    {0'004000, 0'004777, jsr},
    {0'005000, 0'005077, single_operand<Word::clr, WRITE>},
    {0'005100, 0'005177, single_operand<Word::com>},
    {0'005200, 0'005277, single_operand<Word::inc>},
    {0'005300, 0'005377, single_operand<Word::dec>},
    {0'005400, 0'005477, single_operand<Word::neg>},
    {0'005500, 0'005577, single_operand<Word::adc>},
    {0'005600, 0'005677, single_operand<Word::sbc>},
    {0'005700, 0'005777, single_operand<Word::tst, READ>},
    {0'006000, 0'006077, single_operand<Word::ror>},
    {0'006100, 0'006177, single_operand<Word::rol>},
    {0'006200, 0'006277, single_operand<Word::asr>},
    {0'006300, 0'006377, single_operand<Word::asl>},
    {0'006700, 0'006777, single_operand<sxt, WRITE>},
    {0'010000, 0'017777, double_operand<Word::mov, WRITE>},
    {0'020000, 0'027777, double_operand<Word::cmp, READ>},
    {0'030000, 0'037777, double_operand<Word::bit, READ>},
    {0'040000, 0'047777, double_operand<Word::bic>},
    {0'050000, 0'057777, double_operand<Word::bis>},
    {0'060000, 0'067777, double_operand<add>},
    {0'074000, 0'074777, exclusive_or},
    {0'077000, 0'077777, sob},
    {0'100000, 0'100377, branch<~MINUS>},
    {0'100400, 0'100777, branch<MINUS>},
    {0'101000, 0'101377, branch<~(CARRIED | EQUAL)>},
    {0'101400, 0'101777, branch<CARRIED | EQUAL>},
    {0'102000, 0'102377, branch<~OVERFLOWED>},
    {0'102400, 0'102777, branch<OVERFLOWED>},
    {0'103000, 0'103377, branch<~CARRIED>},
    {0'103400, 0'103777, branch<CARRIED>},
    {0'104000, 0'104377, emt},
    {0'104400, 0'104777, trap},
    {0'105000, 0'105077, single_operand<Byte::clr, WRITE>},
    {0'105100, 0'105177, single_operand<Byte::com>},
    {0'105200, 0'105277, single_operand<Byte::inc>},
    {0'105300, 0'105377, single_operand<Byte::dec>},
    {0'105400, 0'105477, single_operand<Byte::neg>},
    {0'105500, 0'105577, single_operand<Byte::adc>},
    {0'105600, 0'105677, single_operand<Byte::sbc>},
    {0'105700, 0'105777, single_operand<Byte::tst, READ>},
    {0'106000, 0'106077, single_operand<Byte::ror>},
    {0'106100, 0'106177, single_operand<Byte::rol>},
    {0'106200, 0'106277, single_operand<Byte::asr>},
    {0'106300, 0'106377, single_operand<Byte::asl>},
    {0'106400, 0'106477, mtps},
    {0'106700, 0'106777, single_operand<mfps, WRITE_EXTENDED>},
    {0'110000, 0'117777, double_operand<Byte::mov, WRITE_EXTENDED>},
    {0'120000, 0'127777, double_operand<Byte::cmp, READ>},
    {0'130000, 0'137777, double_operand<Byte::bit, READ>},
    {0'140000, 0'147777, double_operand<Byte::bic>},
    {0'150000, 0'157777, double_operand<Byte::bis>},
    {0'160000, 0'167777, double_operand<sub>},
};

// Indexed by the opcode less its destination field.
inline constexpr auto t11_opcode_table = [] {
    std::array<Handler, 1024> table;
    // Gives each entry a handler first, so that an opcode outside the ranges traps instead of
    // calling through an unset pointer.
    table.fill(t11_illegal);
    for (const OpcodeRange& range : opcode_map) {
        // Both ends lose the destination field. The range of `swab` is the single entry 3, that of
        // `Word::mov` the entries 64 to 127. A branch takes four entries, because the top two bits
        // of its offset are part of the index.
        for (int n = range.first >> 6; n <= range.last >> 6; ++n) table[n] = range.handler;
    }
    return table;
}();

// A 16-bit opcode shifted by six is at most 1023, so the index needs no check. The handler gets
// the whole opcode, since it still has to decode the destination field, and it runs with PC
// already past the opcode word.
inline void run_instruction(u16 opcode) { t11_opcode_table[opcode >> 6](opcode); }

}  // namespace vesk::t11

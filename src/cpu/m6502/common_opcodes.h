// The opcodes on which the 6502's relatives agree. An operation's opcodes lie at fixed distances
// from its first, one for each addressing mode.
#pragma once

#include "cpu/m6502/instructions.h"

namespace vesk::m6502 {

// --- The NMOS 6502's ----------------------------------------------------------------------------

template <auto Operation, typename Cpu>
constexpr void add_accumulator_group(HandlerTable<Cpu>& map, int row) {
    // `Operation` has to name its `Cpu`, as an `auto` parameter has nothing to deduce it from; the
    // `Cpu` of consume itself follows from the type of the table's slot. With row 0x60, ADC #
    // falls on 0x69 and ADC abs,X on 0x7d.
    map[row + 0x01] = consume<Operation, X_INDIRECT>;
    map[row + 0x05] = consume<Operation, ZERO_PAGE>;
    map[row + 0x09] = consume<Operation, IMMEDIATE>;
    map[row + 0x0d] = consume<Operation, ABSOLUTE>;
    map[row + 0x11] = consume<Operation, INDIRECT_Y>;
    map[row + 0x15] = consume<Operation, ZERO_PAGE_X>;
    map[row + 0x19] = consume<Operation, ABSOLUTE_Y>;
    map[row + 0x1d] = consume<Operation, ABSOLUTE_X>;
}

// These columns end in 6 and e, clear of the accumulator group's 1, 5, 9 and d, so the two groups
// can share a row: 0x00 holds both ORA and ASL.
template <auto Operation, typename Cpu>
constexpr void add_modify_group(HandlerTable<Cpu>& map, int row) {
    map[row + 0x06] = modify<Operation, ZERO_PAGE>;
    map[row + 0x0e] = modify<Operation, ABSOLUTE>;
    map[row + 0x16] = modify<Operation, ZERO_PAGE_X>;
    map[row + 0x1e] = modify<Operation, ABSOLUTE_X>;
}

// The accumulator form of LSR, in row 0x40, is 0x4a. DEC and INC use add_modify_group alone,
// because in their rows this place belongs to DEX (0xca) and NOP (0xea).
template <auto Operation, typename Cpu>
constexpr void add_shift_group(HandlerTable<Cpu>& map, int row) {
    add_modify_group<Operation>(map, row);
    map[row + 0x0a] = modify_register<Operation, A>;
}

// Takes the opcode of the immediate form, not a row: 0xa2 gives LDX 0xa2, 0xa6 and 0xae. Indexed
// forms are left to the caller, as CPX and CPY have none.
template <auto Operation, typename Cpu>
constexpr void add_index_group(HandlerTable<Cpu>& map, int opcode) {
    map[opcode + 0x00] = consume<Operation, IMMEDIATE>;
    map[opcode + 0x04] = consume<Operation, ZERO_PAGE>;
    map[opcode + 0x0c] = consume<Operation, ABSOLUTE>;
}

// clang-format off
template <DecimalMode Decimal, typename Cpu>
constexpr void add_arithmetic(HandlerTable<Cpu>& map) {
    add_accumulator_group<bitwise_or<Cpu>>(map, 0x00);                    // ORA
    add_accumulator_group<bitwise_and<Cpu>>(map, 0x20);                   // AND
    add_accumulator_group<exclusive_or<Cpu>>(map, 0x40);                  // EOR
    // `Decimal` matters to ADC and SBC alone; the other operations here ignore D.
    add_accumulator_group<add_with_carry<Decimal, Cpu>>(map, 0x60);       // ADC
    add_accumulator_group<compare<A, Cpu>>(map, 0xc0);                    // CMP
    add_accumulator_group<subtract_with_carry<Decimal, Cpu>>(map, 0xe0);  // SBC
    add_index_group<compare<Y, Cpu>>(map, 0xc0);                          // CPY
    add_index_group<compare<X, Cpu>>(map, 0xe0);                          // CPX
    // BIT lies where an index group at 0x20 would put it, but 0x20 itself is JSR, so its two forms
    // are set singly.
    map[0x24] = consume<bit_test<Cpu>, ZERO_PAGE>;                        // BIT
    map[0x2c] = consume<bit_test<Cpu>, ABSOLUTE>;

    add_shift_group<shift_left<Cpu>>(map, 0x00);                          // ASL
    add_shift_group<rotate_left<Cpu>>(map, 0x20);                         // ROL
    add_shift_group<shift_right<Cpu>>(map, 0x40);                         // LSR
    add_shift_group<rotate_right<Cpu>>(map, 0x60);                        // ROR
    add_modify_group<decrement<Cpu>>(map, 0xc0);                          // DEC
    add_modify_group<increment<Cpu>>(map, 0xe0);                          // INC
    map[0x88] = modify_register<decrement<Cpu>, Y>;                       // DEY
    map[0xc8] = modify_register<increment<Cpu>, Y>;                       // INY
    map[0xca] = modify_register<decrement<Cpu>, X>;                       // DEX
    map[0xe8] = modify_register<increment<Cpu>, X>;                       // INX
}

template <typename Cpu>
constexpr void add_moves(HandlerTable<Cpu>& map) {
    add_accumulator_group<load<A, Cpu>>(map, 0xa0);   // LDA
    add_index_group<load<X, Cpu>>(map, 0xa2);         // LDX
    // LDX and STX index by Y, where LDY and STY index by X.
    map[0xb6] = consume<load<X, Cpu>, ZERO_PAGE_Y>;
    map[0xbe] = consume<load<X, Cpu>, ABSOLUTE_Y>;
    add_index_group<load<Y, Cpu>>(map, 0xa0);         // LDY
    map[0xb4] = consume<load<Y, Cpu>, ZERO_PAGE_X>;
    map[0xbc] = consume<load<Y, Cpu>, ABSOLUTE_X>;

    // STA keeps the accumulator columns of row 0x80 but has no immediate form, so it can't use
    // that group. 0x89 stays undefined until the 65C02's BIT # takes it.
    map[0x81] = store<A, X_INDIRECT>;                 // STA
    map[0x85] = store<A, ZERO_PAGE>;
    map[0x8d] = store<A, ABSOLUTE>;
    map[0x91] = store<A, INDIRECT_Y>;
    map[0x95] = store<A, ZERO_PAGE_X>;
    map[0x99] = store<A, ABSOLUTE_Y>;
    map[0x9d] = store<A, ABSOLUTE_X>;
    map[0x86] = store<X, ZERO_PAGE>;                  // STX
    map[0x8e] = store<X, ABSOLUTE>;
    map[0x96] = store<X, ZERO_PAGE_Y>;
    map[0x84] = store<Y, ZERO_PAGE>;                  // STY
    map[0x8c] = store<Y, ABSOLUTE>;
    map[0x94] = store<Y, ZERO_PAGE_X>;

    map[0x8a] = transfer<X, A>;                       // TXA
    map[0x98] = transfer<Y, A>;                       // TYA
    // TXS changes no flags, so this is a bare copy.
    map[0x9a] = [](Cpu& cpu) { cpu.s = cpu.x; };      // TXS
    map[0xa8] = transfer<A, Y>;                       // TAY
    map[0xaa] = transfer<A, X>;                       // TAX
    map[0xba] = transfer<S, X>;                       // TSX
    map[0x08] = push_register<P>;                     // PHP
    map[0x48] = push_register<A>;                     // PHA
    map[0x68] = pull_register<A>;                     // PLA
}

template <typename Cpu>
constexpr void add_control(HandlerTable<Cpu>& map) {
    // The branches come in pairs 0x20 apart, flag clear and then flag set: N at 0x10 and 0x30,
    // with V, C and Z each 0x40 further on.
    map[0x10] = branch_on_flag<FLAG_N, false>;        // BPL
    map[0x30] = branch_on_flag<FLAG_N, true>;         // BMI
    map[0x50] = branch_on_flag<FLAG_V, false>;        // BVC
    map[0x70] = branch_on_flag<FLAG_V, true>;         // BVS
    map[0x90] = branch_on_flag<FLAG_C, false>;        // BCC
    map[0xb0] = branch_on_flag<FLAG_C, true>;         // BCS
    map[0xd0] = branch_on_flag<FLAG_Z, false>;        // BNE
    map[0xf0] = branch_on_flag<FLAG_Z, true>;         // BEQ
    map[0x20] = jump_to_subroutine;                   // JSR
    map[0x60] = return_from_subroutine;               // RTS
    map[0x4c] = [](Cpu& cpu) { cpu.jump(fetch_operand16(cpu)); };  // JMP

    map[0x18] = set_flag<FLAG_C, false>;              // CLC
    map[0x38] = set_flag<FLAG_C, true>;               // SEC
    map[0x78] = set_flag<FLAG_I, true>;               // SEI
    // V can only be cleared, although 0xb8 stands where the pattern of its neighbours would have
    // an instruction that sets a flag.
    map[0xb8] = set_flag<FLAG_V, false>;              // CLV
    map[0xd8] = set_flag<FLAG_D, false>;              // CLD
    map[0xf8] = set_flag<FLAG_D, true>;               // SED
    map[0xea] = [](Cpu&) {};                          // NOP
}
// clang-format on

// All but BRK, PLP, RTI, CLI and the indirect jump, which each model has in its own way.
template <DecimalMode Decimal, typename Cpu>
constexpr HandlerTable<Cpu> common_handlers(Handler<Cpu> undefined) {
    // Filling comes first, since it would wipe out what the groups add. The slots 0x00, 0x28,
    // 0x40, 0x58 and 0x6c still hold `undefined` on return, and a model puts its own BRK, PLP,
    // RTI, CLI and JMP () there afterwards.
    HandlerTable<Cpu> map;
    map.fill(undefined);
    add_arithmetic<Decimal>(map);
    add_moves(map);
    add_control(map);
    return map;
}

// --- The 65C02's additions ----------------------------------------------------------------------

// clang-format off
template <unsigned Bit = 0, typename Cpu>
constexpr void add_bit_instructions(HandlerTable<Cpu>& map) {
    // Each step adds four opcodes, the bit number going into the high digit: bit 3 gives 0x37,
    // 0xb7, 0x3f and 0xbf.
    map[0x07 + 0x10 * Bit] = modify<change_bit<Bit, false, Cpu>, ZERO_PAGE>;  // RMB
    map[0x87 + 0x10 * Bit] = modify<change_bit<Bit, true, Cpu>, ZERO_PAGE>;   // SMB
    map[0x0f + 0x10 * Bit] = branch_on_bit<Bit, false>;                       // BBR
    map[0x8f + 0x10 * Bit] = branch_on_bit<Bit, true>;                        // BBS
    // `if constexpr` ends the recursion at bit 7; a plain `if` would go on instantiating bit 8 and
    // beyond.
    if constexpr (Bit < 7) add_bit_instructions<Bit + 1>(map);
}

// `Test` sets the flags of TSB, TRB and BIT #.
template <auto Test, typename Cpu>
constexpr void add_cmos_instructions(HandlerTable<Cpu>& map) {
    // The common maps leave each opcode set in this function undefined, so nothing of theirs is
    // replaced. The (zp) forms lie 0x12 above the row of their operation.
    map[0x12] = consume<bitwise_or<Cpu>, INDIRECT>;                           // ORA
    map[0x32] = consume<bitwise_and<Cpu>, INDIRECT>;                          // AND
    map[0x52] = consume<exclusive_or<Cpu>, INDIRECT>;                         // EOR
    // The mode is fixed here, while the other ADC and SBC opcodes take theirs from
    // common_handlers. They agree only if that was given CMOS_DECIMAL too.
    map[0x72] = consume<add_with_carry<CMOS_DECIMAL, Cpu>, INDIRECT>;         // ADC
    map[0x92] = store<A, INDIRECT>;                                           // STA
    map[0xb2] = consume<load<A, Cpu>, INDIRECT>;                              // LDA
    map[0xd2] = consume<compare<A, Cpu>, INDIRECT>;                           // CMP
    map[0xf2] = consume<subtract_with_carry<CMOS_DECIMAL, Cpu>, INDIRECT>;    // SBC

    map[0x04] = modify<test_and_change<Test, true, Cpu>, ZERO_PAGE>;          // TSB
    map[0x0c] = modify<test_and_change<Test, true, Cpu>, ABSOLUTE>;
    map[0x14] = modify<test_and_change<Test, false, Cpu>, ZERO_PAGE>;         // TRB
    map[0x1c] = modify<test_and_change<Test, false, Cpu>, ABSOLUTE>;
    map[0x34] = consume<bit_test<Cpu>, ZERO_PAGE_X>;                          // BIT
    map[0x3c] = consume<bit_test<Cpu>, ABSOLUTE_X>;
    // `Test` is itself the operation here, so the model decides what becomes of N and V. The
    // memory forms above always copy them from the operand.
    map[0x89] = consume<Test, IMMEDIATE>;
    add_bit_instructions(map);

    map[0x64] = store_zero<ZERO_PAGE>;                                        // STZ
    map[0x74] = store_zero<ZERO_PAGE_X>;
    // The absolute forms break the pattern, as 0x6c, eight above the zero-page form, is the
    // indirect jump.
    map[0x9c] = store_zero<ABSOLUTE>;
    map[0x9e] = store_zero<ABSOLUTE_X>;
    map[0x1a] = modify_register<increment<Cpu>, A>;                           // INC A
    map[0x3a] = modify_register<decrement<Cpu>, A>;                           // DEC A
    map[0x5a] = push_register<Y>;                                             // PHY
    map[0x7a] = pull_register<Y>;                                             // PLY
    map[0xda] = push_register<X>;                                             // PHX
    map[0xfa] = pull_register<X>;                                             // PLX
    map[0x80] = branch_always;                                                // BRA
}
// clang-format on

}  // namespace vesk::m6502

// The opcode maps of the 6502 family, and how the next instruction runs through a constant
// `InstructionSet`. On the opcodes of the maps here the 6502's relatives agree; an operation's
// opcodes lie at fixed distances from its first, one for each addressing mode.
#pragma once

#include "cpu/m6502/instructions.h"

namespace vesk::m6502 {

// --- The NMOS 6502's ----------------------------------------------------------------------------

template <auto Operation, typename Cpu>
constexpr void add_accumulator_group(HandlerTable<Cpu>& map, int row) {
    // The slot is a Handler<Cpu>, and assigning to it is what picks the `Cpu` of consume;
    // `Operation` arrives with its own already named, because an `auto` parameter offers nothing
    // to deduce it from. For LDA, in row 0xa0, the eight lines give 0xa1, 0xa5, 0xa9, 0xad, 0xb1,
    // 0xb5, 0xb9 and 0xbd.
    map[row + 0x01] = consume<Operation, X_INDIRECT>;
    map[row + 0x05] = consume<Operation, ZERO_PAGE>;
    map[row + 0x09] = consume<Operation, IMMEDIATE>;
    map[row + 0x0d] = consume<Operation, ABSOLUTE>;
    map[row + 0x11] = consume<Operation, INDIRECT_Y>;
    map[row + 0x15] = consume<Operation, ZERO_PAGE_X>;
    map[row + 0x19] = consume<Operation, ABSOLUTE_Y>;
    map[row + 0x1d] = consume<Operation, ABSOLUTE_X>;
}

// For operations that return the changed operand, where those of the accumulator group return
// nothing. Their columns, 6 and e, never meet that group's 1, 5, 9 and d, so a single row serves
// both: row 0x60 has ADC at 0x65 and ROR at 0x66.
template <auto Operation, typename Cpu>
constexpr void add_modify_group(HandlerTable<Cpu>& map, int row) {
    map[row + 0x06] = modify<Operation, ZERO_PAGE>;
    map[row + 0x0e] = modify<Operation, ABSOLUTE>;
    map[row + 0x16] = modify<Operation, ZERO_PAGE_X>;
    map[row + 0x1e] = modify<Operation, ABSOLUTE_X>;
}

// Adds the accumulator form to the four in memory: ROL, in row 0x20, gets 0x26, 0x2e, 0x36, 0x3e
// and 0x2a. It doesn't suit DEC and INC, whose rows have DEX at 0xca and NOP at 0xea in that
// column.
template <auto Operation, typename Cpu>
constexpr void add_shift_group(HandlerTable<Cpu>& map, int row) {
    add_modify_group<Operation>(map, row);
    map[row + 0x0a] = modify_register<Operation, A>;
}

// The second argument is the immediate opcode itself and need not begin a row: LDX starts at 0xa2
// and gets 0xa6 and 0xae, LDY starts at 0xa0 and gets 0xa4 and 0xac. Only these three forms are
// common to compares and loads; the loads add their indexed ones separately.
template <auto Operation, typename Cpu>
constexpr void add_index_group(HandlerTable<Cpu>& map, int opcode) {
    map[opcode + 0x00] = consume<Operation, IMMEDIATE>;
    map[opcode + 0x04] = consume<Operation, ZERO_PAGE>;
    map[opcode + 0x0c] = consume<Operation, ABSOLUTE>;
}

// clang-format off
template <DecimalMode Decimal, typename Cpu>
constexpr void add_arithmetic(HandlerTable<Cpu>& map) {
    // The accumulator operations have a row of 0x20 opcodes each. Two rows are passed over here,
    // 0x80 for STA and 0xa0 for LDA, and add_moves fills them.
    add_accumulator_group<bitwise_or<Cpu>>(map, 0x00);                    // ORA
    add_accumulator_group<bitwise_and<Cpu>>(map, 0x20);                   // AND
    add_accumulator_group<exclusive_or<Cpu>>(map, 0x40);                  // EOR
    // The mode is settled when the map is built, so each model gets its own ADC and SBC and
    // doesn't look up the mode as it runs. The D flag is still tested at run time, unless the mode
    // is NO_DECIMAL.
    add_accumulator_group<add_with_carry<Decimal, Cpu>>(map, 0x60);       // ADC
    add_accumulator_group<compare<A, Cpu>>(map, 0xc0);                    // CMP
    add_accumulator_group<subtract_with_carry<Decimal, Cpu>>(map, 0xe0);  // SBC
    // Shares row 0xc0 with CMP without a clash: CPY takes 0xc0, 0xc4 and 0xcc, CMP the columns 1,
    // 5, 9 and d. CPX and SBC divide row 0xe0 likewise.
    add_index_group<compare<Y, Cpu>>(map, 0xc0);                          // CPY
    add_index_group<compare<X, Cpu>>(map, 0xe0);                          // CPX
    // Set one by one because add_index_group would also claim 0x20 for an immediate form, and that
    // opcode is JSR. The immediate BIT comes with the 65C02, at 0x89.
    map[0x24] = consume<bit_test<Cpu>, ZERO_PAGE>;                        // BIT
    map[0x2c] = consume<bit_test<Cpu>, ABSOLUTE>;

    add_shift_group<shift_left<Cpu>>(map, 0x00);                          // ASL
    add_shift_group<rotate_left<Cpu>>(map, 0x20);                         // ROL
    add_shift_group<shift_right<Cpu>>(map, 0x40);                         // LSR
    add_shift_group<rotate_right<Cpu>>(map, 0x60);                        // ROR
    // Memory forms only. The accumulator forms that the 65C02 adds are at 0x1a and 0x3a, outside
    // these rows.
    add_modify_group<decrement<Cpu>>(map, 0xc0);                          // DEC
    add_modify_group<increment<Cpu>>(map, 0xe0);                          // INC
    // The index registers use the same operations as memory, so they wrap and set flags alike: INX
    // on 0xff gives 0x00 with Z set and N clear.
    map[0x88] = modify_register<decrement<Cpu>, Y>;                       // DEY
    map[0xc8] = modify_register<increment<Cpu>, Y>;                       // INY
    map[0xca] = modify_register<decrement<Cpu>, X>;                       // DEX
    map[0xe8] = modify_register<increment<Cpu>, X>;                       // INX
}

template <typename Cpu>
constexpr void add_moves(HandlerTable<Cpu>& map) {
    add_accumulator_group<load<A, Cpu>>(map, 0xa0);   // LDA
    add_index_group<load<X, Cpu>>(map, 0xa2);         // LDX
    // The indexed loads of X use Y, and those of Y use X. Both lie 0x10 above the plain zero-page
    // and absolute forms: 0xa6 leads to 0xb6, and 0xae to 0xbe.
    map[0xb6] = consume<load<X, Cpu>, ZERO_PAGE_Y>;
    map[0xbe] = consume<load<X, Cpu>, ABSOLUTE_Y>;
    add_index_group<load<Y, Cpu>>(map, 0xa0);         // LDY
    map[0xb4] = consume<load<Y, Cpu>, ZERO_PAGE_X>;
    map[0xbc] = consume<load<Y, Cpu>, ABSOLUTE_X>;

    // These are the columns of the accumulator group for row 0x80, less the immediate one, since
    // nothing can be stored in an immediate operand. That leaves 0x89 with the `undefined` handler
    // in the common map. The stores have a handler of their own, because consume would read the
    // operand.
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
    // On the 6502, TXS is the one transfer here that leaves N and Z alone, so it copies X without
    // going through `transfer`. TSX, at 0xba, does set them.
    map[0x9a] = [](Cpu& cpu) { cpu.s = cpu.x; };      // TXS
    map[0xa8] = transfer<A, Y>;                       // TAY
    map[0xaa] = transfer<A, X>;                       // TAX
    map[0xba] = transfer<S, X>;                       // TSX
    // The matching pull, PLP at 0x28, is missing on purpose: it is among those that each model
    // sets for itself.
    map[0x08] = push_register<P>;                     // PHP
    map[0x48] = push_register<A>;                     // PHA
    map[0x68] = pull_register<A>;                     // PLA
}

template <typename Cpu>
constexpr void add_control(HandlerTable<Cpu>& map) {
    // Bit 5 of the opcode says which state of the flag takes the branch, and the top two bits
    // choose the flag: 0 for N, 1 for V, 2 for C and 3 for Z. BCS is thus 0x10 + 2 * 0x40 + 0x20 =
    // 0xb0.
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
    // A lambda without captures converts to a plain function pointer, so it fits the table like
    // the named handlers. The operand is fetched in full before the jump changes pc.
    map[0x4c] = [](Cpu& cpu) { cpu.jump(fetch_operand16(cpu)); };  // JMP

    // Bit 5 of the opcode selects between clearing and setting, as with CLC at 0x18 and SEC at
    // 0x38. Two places differ: 0x58, CLI, is left to the model, and 0xb8 clears V, which has no
    // setting instruction.
    map[0x18] = set_flag<FLAG_C, false>;              // CLC
    map[0x38] = set_flag<FLAG_C, true>;               // SEC
    map[0x78] = set_flag<FLAG_I, true>;               // SEI
    map[0xb8] = set_flag<FLAG_V, false>;              // CLV
    map[0xd8] = set_flag<FLAG_D, false>;              // CLD
    map[0xf8] = set_flag<FLAG_D, true>;               // SED
    // Does nothing itself; its time is still charged, as that is taken from the cycle table and
    // not by the handler.
    map[0xea] = [](Cpu&) {};                          // NOP
}
// clang-format on

// All but BRK, PLP, RTI, CLI and the indirect jump, which each model has in its own way.
template <DecimalMode Decimal, typename Cpu>
constexpr HandlerTable<Cpu> common_handlers(Handler<Cpu> undefined) {
    // Starts without values, so `fill` has to come before the groups: it gives all slots a handler
    // and would erase any added earlier. The three groups write to different opcodes, and their
    // order among themselves doesn't matter. The model's own handlers go in after the return, in
    // place of `undefined`.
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
    // The bit number is the lower part of the high digit, and 0x80 tells setting from clearing:
    // for bit 5 this adds RMB at 0x57, SMB at 0xd7, BBR at 0x5f and BBS at 0xdf. Over bits 0 to 7
    // it fills the whole of columns 7 and f.
    map[0x07 + 0x10 * Bit] = modify<change_bit<Bit, false, Cpu>, ZERO_PAGE>;  // RMB
    map[0x87 + 0x10 * Bit] = modify<change_bit<Bit, true, Cpu>, ZERO_PAGE>;   // SMB
    map[0x0f + 0x10 * Bit] = branch_on_bit<Bit, false>;                       // BBR
    map[0x8f + 0x10 * Bit] = branch_on_bit<Bit, true>;                        // BBS
    // The condition must be `if constexpr`, so that bit 8 is never instantiated. With a plain `if`
    // the templates would recurse without end, however the test came out.
    if constexpr (Bit < 7) add_bit_instructions<Bit + 1>(map);
}

// `Test` sets the flags of TSB, TRB and BIT #.
template <auto Test, typename Cpu>
constexpr void add_cmos_instructions(HandlerTable<Cpu>& map) {
    // Adds to a map that common_handlers has already made, and touches only opcodes left undefined
    // there. The accumulator operations get a (zp) form without an index, 0x12 above their row:
    // ORA at 0x12, AND at 0x32, and so on to SBC at 0xf2.
    map[0x12] = consume<bitwise_or<Cpu>, INDIRECT>;                           // ORA
    map[0x32] = consume<bitwise_and<Cpu>, INDIRECT>;                          // AND
    map[0x52] = consume<exclusive_or<Cpu>, INDIRECT>;                         // EOR
    // CMOS_DECIMAL is written out here and in SBC below, whereas common_handlers takes the mode as
    // a parameter. A model that gave it another mode would have ADC set N and Z differently at
    // 0x72 than at 0x6d.
    map[0x72] = consume<add_with_carry<CMOS_DECIMAL, Cpu>, INDIRECT>;         // ADC
    map[0x92] = store<A, INDIRECT>;                                           // STA
    map[0xb2] = consume<load<A, Cpu>, INDIRECT>;                              // LDA
    map[0xd2] = consume<compare<A, Cpu>, INDIRECT>;                           // CMP
    map[0xf2] = consume<subtract_with_carry<CMOS_DECIMAL, Cpu>, INDIRECT>;    // SBC

    // TSB sets in memory the bits that are set in A, and TRB clears them. With 0x30 in A and 0xf0
    // in memory, TSB writes back 0xf0 and TRB 0xc0; in both cases the flags come from `Test` on
    // the old 0xf0.
    map[0x04] = modify<test_and_change<Test, true, Cpu>, ZERO_PAGE>;          // TSB
    map[0x0c] = modify<test_and_change<Test, true, Cpu>, ABSOLUTE>;
    map[0x14] = modify<test_and_change<Test, false, Cpu>, ZERO_PAGE>;         // TRB
    map[0x1c] = modify<test_and_change<Test, false, Cpu>, ABSOLUTE>;
    map[0x34] = consume<bit_test<Cpu>, ZERO_PAGE_X>;                          // BIT
    map[0x3c] = consume<bit_test<Cpu>, ABSOLUTE_X>;
    // `Test` has the shape of a consuming operation, so it can stand here by itself. BIT # may
    // therefore treat N and V otherwise than the memory forms of BIT, which go through bit_test
    // and copy both from the operand.
    map[0x89] = consume<Test, IMMEDIATE>;
    add_bit_instructions(map);

    map[0x64] = store_zero<ZERO_PAGE>;                                        // STZ
    map[0x74] = store_zero<ZERO_PAGE_X>;
    // Not 0x6c and 0x7c, where the spacing from the zero-page forms would lead: 0x6c is already
    // the indirect jump.
    map[0x9c] = store_zero<ABSOLUTE>;
    map[0x9e] = store_zero<ABSOLUTE_X>;
    map[0x1a] = modify_register<increment<Cpu>, A>;                           // INC A
    map[0x3a] = modify_register<decrement<Cpu>, A>;                           // DEC A
    // Each pull lies 0x20 above its push, 0x5a and 0x7a for Y, 0xda and 0xfa for X, just as PLA at
    // 0x68 follows PHA at 0x48.
    map[0x5a] = push_register<Y>;                                             // PHY
    map[0x7a] = pull_register<Y>;                                             // PLY
    map[0xda] = push_register<X>;                                             // PHX
    map[0xfa] = pull_register<X>;                                             // PLX
    map[0x80] = branch_always;                                                // BRA
}
// clang-format on

// --- Running -------------------------------------------------------------------------------------

template <const auto& Set, u8 Opcode, typename Cpu>
inline void run(Cpu& cpu) {
    // `Set` must refer to a constant whose tables can be read at compile time. As a constant
    // expression, the handler is a known function and not a pointer loaded at run time, which lets
    // the compiler put its body into the caller.
    constexpr Handler<Cpu> handler = Set.handlers[Opcode];
    constexpr int cycles = Set.cycles[Opcode];
    // Charged before the handler runs, so a handler that looks at `icount` finds the instruction's
    // base cost already taken, and one that changes it works on top of that. execute_instruction
    // keeps the same order in its other branch.
    cpu.icount -= cycles;
    handler(cpu);
}

// With the handlers in line, this is about a fifth faster than a call through the table.
template <const auto& Set, typename Cpu>
inline void run_in_line(Cpu& cpu, u8 opcode) {
    // clang-format off
    switch (opcode) {
    // The opcode has to be a literal in each case, since `run` needs it as a template argument.
    // Label and argument must match: a slip would run the wrong handler, and only in builds with
    // NDEBUG, because the others go through the table and never reach this switch.
    case 0x00: return run<Set, 0x00>(cpu);
    case 0x01: return run<Set, 0x01>(cpu);
    // Opcodes that no map above sets, such as this one, are run like the rest: they cost what
    // Set.cycles holds for them and call whatever the set has in their slot, be it the model's own
    // handler or `undefined`.
    case 0x02: return run<Set, 0x02>(cpu);
    case 0x03: return run<Set, 0x03>(cpu);
    case 0x04: return run<Set, 0x04>(cpu);
    case 0x05: return run<Set, 0x05>(cpu);
    case 0x06: return run<Set, 0x06>(cpu);
    case 0x07: return run<Set, 0x07>(cpu);
    case 0x08: return run<Set, 0x08>(cpu);
    case 0x09: return run<Set, 0x09>(cpu);
    case 0x0a: return run<Set, 0x0a>(cpu);
    case 0x0b: return run<Set, 0x0b>(cpu);
    case 0x0c: return run<Set, 0x0c>(cpu);
    case 0x0d: return run<Set, 0x0d>(cpu);
    case 0x0e: return run<Set, 0x0e>(cpu);
    case 0x0f: return run<Set, 0x0f>(cpu);
    case 0x10: return run<Set, 0x10>(cpu);
    case 0x11: return run<Set, 0x11>(cpu);
    case 0x12: return run<Set, 0x12>(cpu);
    case 0x13: return run<Set, 0x13>(cpu);
    case 0x14: return run<Set, 0x14>(cpu);
    case 0x15: return run<Set, 0x15>(cpu);
    case 0x16: return run<Set, 0x16>(cpu);
    case 0x17: return run<Set, 0x17>(cpu);
    case 0x18: return run<Set, 0x18>(cpu);
    case 0x19: return run<Set, 0x19>(cpu);
    case 0x1a: return run<Set, 0x1a>(cpu);
    case 0x1b: return run<Set, 0x1b>(cpu);
    case 0x1c: return run<Set, 0x1c>(cpu);
    case 0x1d: return run<Set, 0x1d>(cpu);
    case 0x1e: return run<Set, 0x1e>(cpu);
    case 0x1f: return run<Set, 0x1f>(cpu);
    case 0x20: return run<Set, 0x20>(cpu);
    case 0x21: return run<Set, 0x21>(cpu);
    case 0x22: return run<Set, 0x22>(cpu);
    case 0x23: return run<Set, 0x23>(cpu);
    case 0x24: return run<Set, 0x24>(cpu);
    case 0x25: return run<Set, 0x25>(cpu);
    case 0x26: return run<Set, 0x26>(cpu);
    case 0x27: return run<Set, 0x27>(cpu);
    case 0x28: return run<Set, 0x28>(cpu);
    case 0x29: return run<Set, 0x29>(cpu);
    case 0x2a: return run<Set, 0x2a>(cpu);
    case 0x2b: return run<Set, 0x2b>(cpu);
    case 0x2c: return run<Set, 0x2c>(cpu);
    case 0x2d: return run<Set, 0x2d>(cpu);
    case 0x2e: return run<Set, 0x2e>(cpu);
    case 0x2f: return run<Set, 0x2f>(cpu);
    case 0x30: return run<Set, 0x30>(cpu);
    case 0x31: return run<Set, 0x31>(cpu);
    case 0x32: return run<Set, 0x32>(cpu);
    case 0x33: return run<Set, 0x33>(cpu);
    case 0x34: return run<Set, 0x34>(cpu);
    case 0x35: return run<Set, 0x35>(cpu);
    case 0x36: return run<Set, 0x36>(cpu);
    case 0x37: return run<Set, 0x37>(cpu);
    case 0x38: return run<Set, 0x38>(cpu);
    case 0x39: return run<Set, 0x39>(cpu);
    case 0x3a: return run<Set, 0x3a>(cpu);
    case 0x3b: return run<Set, 0x3b>(cpu);
    case 0x3c: return run<Set, 0x3c>(cpu);
    case 0x3d: return run<Set, 0x3d>(cpu);
    case 0x3e: return run<Set, 0x3e>(cpu);
    case 0x3f: return run<Set, 0x3f>(cpu);
    case 0x40: return run<Set, 0x40>(cpu);
    case 0x41: return run<Set, 0x41>(cpu);
    case 0x42: return run<Set, 0x42>(cpu);
    case 0x43: return run<Set, 0x43>(cpu);
    case 0x44: return run<Set, 0x44>(cpu);
    case 0x45: return run<Set, 0x45>(cpu);
    case 0x46: return run<Set, 0x46>(cpu);
    case 0x47: return run<Set, 0x47>(cpu);
    case 0x48: return run<Set, 0x48>(cpu);
    case 0x49: return run<Set, 0x49>(cpu);
    case 0x4a: return run<Set, 0x4a>(cpu);
    case 0x4b: return run<Set, 0x4b>(cpu);
    case 0x4c: return run<Set, 0x4c>(cpu);
    case 0x4d: return run<Set, 0x4d>(cpu);
    case 0x4e: return run<Set, 0x4e>(cpu);
    case 0x4f: return run<Set, 0x4f>(cpu);
    case 0x50: return run<Set, 0x50>(cpu);
    case 0x51: return run<Set, 0x51>(cpu);
    case 0x52: return run<Set, 0x52>(cpu);
    case 0x53: return run<Set, 0x53>(cpu);
    case 0x54: return run<Set, 0x54>(cpu);
    case 0x55: return run<Set, 0x55>(cpu);
    case 0x56: return run<Set, 0x56>(cpu);
    case 0x57: return run<Set, 0x57>(cpu);
    case 0x58: return run<Set, 0x58>(cpu);
    case 0x59: return run<Set, 0x59>(cpu);
    case 0x5a: return run<Set, 0x5a>(cpu);
    case 0x5b: return run<Set, 0x5b>(cpu);
    case 0x5c: return run<Set, 0x5c>(cpu);
    case 0x5d: return run<Set, 0x5d>(cpu);
    case 0x5e: return run<Set, 0x5e>(cpu);
    case 0x5f: return run<Set, 0x5f>(cpu);
    case 0x60: return run<Set, 0x60>(cpu);
    case 0x61: return run<Set, 0x61>(cpu);
    case 0x62: return run<Set, 0x62>(cpu);
    case 0x63: return run<Set, 0x63>(cpu);
    case 0x64: return run<Set, 0x64>(cpu);
    case 0x65: return run<Set, 0x65>(cpu);
    case 0x66: return run<Set, 0x66>(cpu);
    case 0x67: return run<Set, 0x67>(cpu);
    case 0x68: return run<Set, 0x68>(cpu);
    case 0x69: return run<Set, 0x69>(cpu);
    case 0x6a: return run<Set, 0x6a>(cpu);
    case 0x6b: return run<Set, 0x6b>(cpu);
    case 0x6c: return run<Set, 0x6c>(cpu);
    case 0x6d: return run<Set, 0x6d>(cpu);
    case 0x6e: return run<Set, 0x6e>(cpu);
    case 0x6f: return run<Set, 0x6f>(cpu);
    case 0x70: return run<Set, 0x70>(cpu);
    case 0x71: return run<Set, 0x71>(cpu);
    case 0x72: return run<Set, 0x72>(cpu);
    case 0x73: return run<Set, 0x73>(cpu);
    case 0x74: return run<Set, 0x74>(cpu);
    case 0x75: return run<Set, 0x75>(cpu);
    case 0x76: return run<Set, 0x76>(cpu);
    case 0x77: return run<Set, 0x77>(cpu);
    case 0x78: return run<Set, 0x78>(cpu);
    case 0x79: return run<Set, 0x79>(cpu);
    case 0x7a: return run<Set, 0x7a>(cpu);
    case 0x7b: return run<Set, 0x7b>(cpu);
    case 0x7c: return run<Set, 0x7c>(cpu);
    case 0x7d: return run<Set, 0x7d>(cpu);
    case 0x7e: return run<Set, 0x7e>(cpu);
    case 0x7f: return run<Set, 0x7f>(cpu);
    case 0x80: return run<Set, 0x80>(cpu);
    case 0x81: return run<Set, 0x81>(cpu);
    case 0x82: return run<Set, 0x82>(cpu);
    case 0x83: return run<Set, 0x83>(cpu);
    case 0x84: return run<Set, 0x84>(cpu);
    case 0x85: return run<Set, 0x85>(cpu);
    case 0x86: return run<Set, 0x86>(cpu);
    case 0x87: return run<Set, 0x87>(cpu);
    case 0x88: return run<Set, 0x88>(cpu);
    case 0x89: return run<Set, 0x89>(cpu);
    case 0x8a: return run<Set, 0x8a>(cpu);
    case 0x8b: return run<Set, 0x8b>(cpu);
    case 0x8c: return run<Set, 0x8c>(cpu);
    case 0x8d: return run<Set, 0x8d>(cpu);
    case 0x8e: return run<Set, 0x8e>(cpu);
    case 0x8f: return run<Set, 0x8f>(cpu);
    case 0x90: return run<Set, 0x90>(cpu);
    case 0x91: return run<Set, 0x91>(cpu);
    case 0x92: return run<Set, 0x92>(cpu);
    case 0x93: return run<Set, 0x93>(cpu);
    case 0x94: return run<Set, 0x94>(cpu);
    case 0x95: return run<Set, 0x95>(cpu);
    case 0x96: return run<Set, 0x96>(cpu);
    case 0x97: return run<Set, 0x97>(cpu);
    case 0x98: return run<Set, 0x98>(cpu);
    case 0x99: return run<Set, 0x99>(cpu);
    case 0x9a: return run<Set, 0x9a>(cpu);
    case 0x9b: return run<Set, 0x9b>(cpu);
    case 0x9c: return run<Set, 0x9c>(cpu);
    case 0x9d: return run<Set, 0x9d>(cpu);
    case 0x9e: return run<Set, 0x9e>(cpu);
    case 0x9f: return run<Set, 0x9f>(cpu);
    case 0xa0: return run<Set, 0xa0>(cpu);
    case 0xa1: return run<Set, 0xa1>(cpu);
    case 0xa2: return run<Set, 0xa2>(cpu);
    case 0xa3: return run<Set, 0xa3>(cpu);
    case 0xa4: return run<Set, 0xa4>(cpu);
    case 0xa5: return run<Set, 0xa5>(cpu);
    case 0xa6: return run<Set, 0xa6>(cpu);
    case 0xa7: return run<Set, 0xa7>(cpu);
    case 0xa8: return run<Set, 0xa8>(cpu);
    case 0xa9: return run<Set, 0xa9>(cpu);
    case 0xaa: return run<Set, 0xaa>(cpu);
    case 0xab: return run<Set, 0xab>(cpu);
    case 0xac: return run<Set, 0xac>(cpu);
    case 0xad: return run<Set, 0xad>(cpu);
    case 0xae: return run<Set, 0xae>(cpu);
    case 0xaf: return run<Set, 0xaf>(cpu);
    case 0xb0: return run<Set, 0xb0>(cpu);
    case 0xb1: return run<Set, 0xb1>(cpu);
    case 0xb2: return run<Set, 0xb2>(cpu);
    case 0xb3: return run<Set, 0xb3>(cpu);
    case 0xb4: return run<Set, 0xb4>(cpu);
    case 0xb5: return run<Set, 0xb5>(cpu);
    case 0xb6: return run<Set, 0xb6>(cpu);
    case 0xb7: return run<Set, 0xb7>(cpu);
    case 0xb8: return run<Set, 0xb8>(cpu);
    case 0xb9: return run<Set, 0xb9>(cpu);
    case 0xba: return run<Set, 0xba>(cpu);
    case 0xbb: return run<Set, 0xbb>(cpu);
    case 0xbc: return run<Set, 0xbc>(cpu);
    case 0xbd: return run<Set, 0xbd>(cpu);
    case 0xbe: return run<Set, 0xbe>(cpu);
    case 0xbf: return run<Set, 0xbf>(cpu);
    case 0xc0: return run<Set, 0xc0>(cpu);
    case 0xc1: return run<Set, 0xc1>(cpu);
    case 0xc2: return run<Set, 0xc2>(cpu);
    case 0xc3: return run<Set, 0xc3>(cpu);
    case 0xc4: return run<Set, 0xc4>(cpu);
    case 0xc5: return run<Set, 0xc5>(cpu);
    case 0xc6: return run<Set, 0xc6>(cpu);
    case 0xc7: return run<Set, 0xc7>(cpu);
    case 0xc8: return run<Set, 0xc8>(cpu);
    case 0xc9: return run<Set, 0xc9>(cpu);
    case 0xca: return run<Set, 0xca>(cpu);
    case 0xcb: return run<Set, 0xcb>(cpu);
    case 0xcc: return run<Set, 0xcc>(cpu);
    case 0xcd: return run<Set, 0xcd>(cpu);
    case 0xce: return run<Set, 0xce>(cpu);
    case 0xcf: return run<Set, 0xcf>(cpu);
    case 0xd0: return run<Set, 0xd0>(cpu);
    case 0xd1: return run<Set, 0xd1>(cpu);
    case 0xd2: return run<Set, 0xd2>(cpu);
    case 0xd3: return run<Set, 0xd3>(cpu);
    case 0xd4: return run<Set, 0xd4>(cpu);
    case 0xd5: return run<Set, 0xd5>(cpu);
    case 0xd6: return run<Set, 0xd6>(cpu);
    case 0xd7: return run<Set, 0xd7>(cpu);
    case 0xd8: return run<Set, 0xd8>(cpu);
    case 0xd9: return run<Set, 0xd9>(cpu);
    case 0xda: return run<Set, 0xda>(cpu);
    case 0xdb: return run<Set, 0xdb>(cpu);
    case 0xdc: return run<Set, 0xdc>(cpu);
    case 0xdd: return run<Set, 0xdd>(cpu);
    case 0xde: return run<Set, 0xde>(cpu);
    case 0xdf: return run<Set, 0xdf>(cpu);
    case 0xe0: return run<Set, 0xe0>(cpu);
    case 0xe1: return run<Set, 0xe1>(cpu);
    case 0xe2: return run<Set, 0xe2>(cpu);
    case 0xe3: return run<Set, 0xe3>(cpu);
    case 0xe4: return run<Set, 0xe4>(cpu);
    case 0xe5: return run<Set, 0xe5>(cpu);
    case 0xe6: return run<Set, 0xe6>(cpu);
    case 0xe7: return run<Set, 0xe7>(cpu);
    case 0xe8: return run<Set, 0xe8>(cpu);
    case 0xe9: return run<Set, 0xe9>(cpu);
    case 0xea: return run<Set, 0xea>(cpu);
    case 0xeb: return run<Set, 0xeb>(cpu);
    case 0xec: return run<Set, 0xec>(cpu);
    case 0xed: return run<Set, 0xed>(cpu);
    case 0xee: return run<Set, 0xee>(cpu);
    case 0xef: return run<Set, 0xef>(cpu);
    case 0xf0: return run<Set, 0xf0>(cpu);
    case 0xf1: return run<Set, 0xf1>(cpu);
    case 0xf2: return run<Set, 0xf2>(cpu);
    case 0xf3: return run<Set, 0xf3>(cpu);
    case 0xf4: return run<Set, 0xf4>(cpu);
    case 0xf5: return run<Set, 0xf5>(cpu);
    case 0xf6: return run<Set, 0xf6>(cpu);
    case 0xf7: return run<Set, 0xf7>(cpu);
    case 0xf8: return run<Set, 0xf8>(cpu);
    case 0xf9: return run<Set, 0xf9>(cpu);
    case 0xfa: return run<Set, 0xfa>(cpu);
    case 0xfb: return run<Set, 0xfb>(cpu);
    case 0xfc: return run<Set, 0xfc>(cpu);
    case 0xfd: return run<Set, 0xfd>(cpu);
    case 0xfe: return run<Set, 0xfe>(cpu);
    // A u8 can't go beyond 0xff, so the 256 cases cover each value and the switch needs no
    // default.
    case 0xff: return run<Set, 0xff>(cpu);
    }
    // clang-format on
}

// For a loop marked [[gnu::flatten]]. A checking build would take too long to compile the switch.
template <const auto& Set, typename Cpu>
inline void execute_instruction(Cpu& cpu) {
    // Must come before the opcode is fetched, as the fetch moves pc on. Throughout the handler,
    // `prev_pc` then holds the address of the instruction's opcode, however many operand bytes are
    // read or wherever a jump leads.
    cpu.prev_pc = cpu.pc;
    // opcode_at is given the address before the increment, but pc has already moved on when its
    // body runs. The handler thus starts with pc just past the opcode, where the operand, if any,
    // begins.
    const u8 opcode = opcode_at(cpu, cpu.pc++);
#ifdef NDEBUG
    run_in_line<Set>(cpu, opcode);
#else
    // Does what `run` does, with the tables read at run time and the handler called through its
    // pointer. The two branches have to stay equivalent: a change to what happens around a
    // handler, such as the charging of cycles, belongs both here and in `run`, or the two kinds of
    // build will behave differently.
    cpu.icount -= Set.cycles[opcode];
    Set.handlers[opcode](cpu);
#endif
}

}  // namespace vesk::m6502

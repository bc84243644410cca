// The four opcode maps of the 6800 family, each built on its predecessor's.
#include "cpu/m6800/cycles.h"
#include "cpu/m6800/instructions.h"

namespace vesk::m6800 {
namespace {

// --- The 6800 -----------------------------------------------------------------------------------

// clang-format off
constexpr void add_inherent(HandlerTable& map) {
    map[0x01] = [] {};                                          // NOP
    // TAP, CLI and SEI can change I, so they go through load_cc_and_continue, which runs one more
    // instruction before it looks for interrupts. Assigning cpu.cc directly would lose both the
    // delay and the check.
    map[0x06] = [] { load_cc_and_continue(cpu.a); };            // TAP
    map[0x07] = [] { cpu.a = cpu.cc; };                         // TPA
    map[0x08] = step_x<+1>;                                     // INX
    map[0x09] = step_x<-1>;                                     // DEX
    map[0x0a] = set_flag<Alu::V, false>;                        // CLV
    map[0x0b] = set_flag<Alu::V, true>;                         // SEV
    map[0x0c] = set_flag<Alu::C, false>;                        // CLC
    map[0x0d] = set_flag<Alu::C, true>;                         // SEC
    map[0x0e] = [] { load_cc_and_continue(cpu.cc & ~FLAG_I); }; // CLI
    map[0x0f] = [] { load_cc_and_continue(cpu.cc | FLAG_I); };  // SEI

    // The target comes first, so SBA is A = A - B. CBA writes its result back to A too, and so
    // depends on the compare returning its first operand unchanged.
    map[0x10] = apply_register<Alu::subtract<u8>, A, B>;        // SBA
    map[0x11] = apply_register<Alu::compare<u8>, A, B>;         // CBA
    map[0x16] = apply_register<Alu::load<u8>, B, A>;            // TAB
    map[0x17] = apply_register<Alu::load<u8>, A, B>;            // TBA
    map[0x19] = modify_register<Alu::decimal_adjust, A>;        // DAA
    map[0x1b] = apply_register<Alu::add<u8>, A, B>;             // ABA

    // S points at the next free byte, so TSX adds 1 to make X address the last byte pushed, and
    // TXS takes it off again: S = 0x01FF gives X = 0x0200.
    map[0x30] = [] { cpu.x = cpu.s + 1; };                      // TSX
    map[0x31] = [] { ++cpu.s; };                                // INS
    map[0x32] = [] { cpu.a = pull(); };                         // PULA
    map[0x33] = [] { cpu.b = pull(); };                         // PULB
    map[0x34] = [] { --cpu.s; };                                // DES
    map[0x35] = [] { cpu.s = cpu.x - 1; };                      // TXS
    map[0x36] = [] { push(cpu.a); };                            // PSHA
    map[0x37] = [] { push(cpu.b); };                            // PSHB
    map[0x39] = [] { cpu.pc = pull16(); };                      // RTS
    map[0x3b] = return_from_interrupt;                          // RTI
    map[0x3e] = wait_for_interrupt;                             // WAI
    map[0x3f] = software_interrupt;                             // SWI
}
// clang-format on

template <u8 Opcode = 0x20>
constexpr void add_branches(HandlerTable& map) {
    // The recursion creates one handler for each opcode from 0x20 to 0x2f, since `branch` takes
    // its condition from a compile-time opcode. At 0x2f `if constexpr` drops the call and so ends
    // it.
    map[Opcode] = branch<Opcode>;
    if constexpr (Opcode < 0x2f) add_branches<Opcode + 1>(map);
}

// Rows 4 to 7 do the same to A, to B and to memory.
template <auto Operation>
constexpr void add_modify_column(HandlerTable& map, int column) {
    map[0x40 + column] = modify_register<Operation, A>;
    map[0x50 + column] = modify_register<Operation, B>;
    map[0x60 + column] = modify_memory<Operation, INDEXED>;
    map[0x70 + column] = modify_memory<Operation, EXTENDED>;
}

// Columns 0x1, 0x2, 0x5 and 0xb stay undefined here; the HD63701 puts its mask instructions there.
// Column 0xe is used for JMP in the two memory rows.
constexpr void add_modify_rows(HandlerTable& map) {
    add_modify_column<Alu::negate<u8>>(map, 0x0);
    add_modify_column<Alu::complement<u8>>(map, 0x3);
    add_modify_column<Alu::shift_right<u8>>(map, 0x4);
    add_modify_column<Alu::rotate_right<u8>>(map, 0x6);
    add_modify_column<Alu::shift_right_arithmetic<u8>>(map, 0x7);
    add_modify_column<Alu::shift_left<u8>>(map, 0x8);
    add_modify_column<Alu::rotate_left<u8>>(map, 0x9);
    add_modify_column<Alu::decrement<u8>>(map, 0xa);
    add_modify_column<Alu::increment<u8>>(map, 0xc);

    // TST does not write memory, and CLR does not read it.
    map[0x4d] = modify_register<Alu::test<u8>, A>;
    map[0x5d] = modify_register<Alu::test<u8>, B>;
    map[0x6d] = test_memory<INDEXED>;
    map[0x7d] = test_memory<EXTENDED>;
    map[0x4f] = modify_register<Alu::clear<u8>, A>;
    map[0x5f] = modify_register<Alu::clear<u8>, B>;
    map[0x6f] = clear_memory<INDEXED>;
    map[0x7f] = clear_memory<EXTENDED>;
}

// From 0x80 on, an instruction comes in four modes, in the rows from that of `opcode` on.
template <auto Operation, typename Register>
constexpr void add_reads(HandlerTable& map, int opcode) {
    // The modes lie 0x10 apart: LDAA is 0x86 immediate, 0x96 direct, 0xa6 indexed and 0xb6
    // extended. Register::Value sets the operand's width, so this serves 8 and 16 bits alike.
    map[opcode + 0x00] = apply<Operation, Register, IMMEDIATE>;
    map[opcode + 0x10] = apply<Operation, Register, DIRECT>;
    map[opcode + 0x20] = apply<Operation, Register, INDEXED>;
    map[opcode + 0x30] = apply<Operation, Register, EXTENDED>;
}

template <typename Register>
constexpr void add_stores(HandlerTable& map, int opcode) {
    // An immediate store overwrites its own operand: 0x87 fetched from 0x1000 writes A to 0x1001.
    map[opcode + 0x00] = store<Register, IMMEDIATE>;
    map[opcode + 0x10] = store<Register, DIRECT>;
    map[opcode + 0x20] = store<Register, INDEXED>;
    map[opcode + 0x30] = store<Register, EXTENDED>;
}

// Called with row 0x80 this covers 0x80 to 0xbf, and with 0xc0 the rest. Columns 0x3, 0xc and 0xd
// are left alone, for CPX, the subroutine calls and the 16-bit instructions of the 6803.
template <typename Accumulator, typename Pointer>
constexpr void add_accumulator_rows(HandlerTable& map, int row) {
    add_reads<Alu::subtract<u8>, Accumulator>(map, row + 0x0);
    add_reads<Alu::compare<u8>, Accumulator>(map, row + 0x1);
    add_reads<Alu::subtract_with_carry<u8>, Accumulator>(map, row + 0x2);
    add_reads<Alu::bitwise_and<u8>, Accumulator>(map, row + 0x4);
    add_reads<Alu::bit_test<u8>, Accumulator>(map, row + 0x5);
    add_reads<Alu::load<u8>, Accumulator>(map, row + 0x6);
    add_stores<Accumulator>(map, row + 0x7);
    add_reads<Alu::exclusive_or<u8>, Accumulator>(map, row + 0x8);
    add_reads<Alu::add_with_carry<u8>, Accumulator>(map, row + 0x9);
    add_reads<Alu::bitwise_or<u8>, Accumulator>(map, row + 0xa);
    add_reads<Alu::add<u8>, Accumulator>(map, row + 0xb);
    add_reads<Alu::load<u16>, Pointer>(map, row + 0xe);
    add_stores<Pointer>(map, row + 0xf);
}

constexpr HandlerTable m6800_handlers(Handler undefined) {
    HandlerTable map;
    // The fill must come first, as later entries replace earlier ones. Descendants start from this
    // table, so the handler they pass in also covers the gaps left here.
    map.fill(undefined);
    add_inherent(map);
    add_branches(map);
    add_modify_rows(map);
    add_accumulator_rows<A, S>(map, 0x80);
    add_accumulator_rows<B, X>(map, 0xc0);
    add_reads<compare_keeping_carry, X>(map, 0x8c);
    map[0x6e] = jump<INDEXED>;
    map[0x7e] = jump<EXTENDED>;
    map[0x8d] = branch_to_subroutine;
    map[0x9d] = jump_to_subroutine<DIRECT>;
    map[0xad] = jump_to_subroutine<INDEXED>;
    map[0xbd] = jump_to_subroutine<EXTENDED>;
    return map;
}

// --- Its descendants ----------------------------------------------------------------------------

constexpr HandlerTable m6803_handlers(Handler undefined) {
    HandlerTable map = m6800_handlers(undefined);
    map[0x04] = modify_register<Alu::shift_right<u16>, D>;  // LSRD
    map[0x05] = modify_register<Alu::shift_left<u16>, D>;   // ASLD
    map[0x38] = [] { cpu.x = pull16(); };                   // PULX
    // B is added unsigned and no flag changes: X = 0x1000 with B = 0xff gives 0x10ff.
    map[0x3a] = [] { cpu.x += cpu.b; };                     // ABX
    map[0x3c] = [] { push16(cpu.x); };                      // PSHX
    map[0x3d] = multiply;                                   // MUL
    add_reads<Alu::subtract<u16>, D>(map, 0x83);            // SUBD
    // This replaces the 6800's CPX, which leaves the carry as it was, with a full 16-bit compare.
    add_reads<Alu::compare<u16>, X>(map, 0x8c);             // CPX
    add_reads<Alu::add<u16>, D>(map, 0xc3);                 // ADDD
    add_reads<Alu::load<u16>, D>(map, 0xcc);                // LDD
    add_stores<D>(map, 0xcd);                               // STD
    return map;
}

template <Mode M>
constexpr void add_mask_row(HandlerTable& map, int row) {
    // In row 0x70 these four use direct addressing, although the instructions around them are
    // extended.
    map[row + 0x1] = modify_with_mask<Alu::bitwise_and<u8>, M>;   // AIM
    map[row + 0x2] = modify_with_mask<Alu::bitwise_or<u8>, M>;    // OIM
    map[row + 0x5] = modify_with_mask<Alu::exclusive_or<u8>, M>;  // EIM
    map[row + 0xb] = test_with_mask<M>;                           // TIM
}

constexpr HandlerTable hd63701_handlers() {
    // Passing `trap` down to the 6800's table makes an opcode that stays undefined raise an
    // interrupt, where the other types only log it.
    HandlerTable map = m6803_handlers(trap);
    map[0x12] = map[0x13] = add_stack_top_to_x;
    map[0x18] = exchange_d_and_x;       // XGDX
    map[0x1a] = sleep_until_interrupt;  // SLP
    add_mask_row<INDEXED>(map, 0x60);
    add_mask_row<DIRECT>(map, 0x70);
    return map;
}

// A 6800 whose opcodes have bits 0 and 1 exchanged, and bits 6 and 7. It adds one instruction.
constexpr InstructionSet scrambled_for_nsc8105(const InstructionSet& plain) {
    InstructionSet set{};
    for (unsigned opcode = 0; opcode < 256; ++opcode) {
        // Opcode 0x45 keeps bit 2 as 0x04 and has 0x41 moved up to 0x82, which finds 0x86, LDAA
        // immediate. Handler and cycle count move together, so the two tables stay in step.
        const unsigned original = (opcode & 0x3c) | (opcode & 0x41) << 1 | (opcode & 0x82) >> 1;
        set.handlers[opcode] = plain.handlers[original];
        set.cycles[opcode] = plain.cycles[original];
    }
    // 0xfc maps to itself and is undefined on the 6800, so ADDX has to be set after the loop,
    // which would overwrite it.
    set.handlers[0xfc] = apply<Alu::add<u16>, X, EXTENDED>;  // ADDX
    set.cycles[0xfc] = 4;
    return set;
}

}  // namespace

constexpr InstructionSet m6800_instructions = {m6800_handlers(illegal), m6800_cycles};
constexpr InstructionSet m6803_instructions = {m6803_handlers(illegal), m6803_cycles};
constexpr InstructionSet hd63701_instructions = {hd63701_handlers(), hd63701_cycles};
// Built from the finished 6800 set, this must come after it and shares its `illegal` handler.
constexpr InstructionSet nsc8105_instructions = scrambled_for_nsc8105(m6800_instructions);

}  // namespace vesk::m6800

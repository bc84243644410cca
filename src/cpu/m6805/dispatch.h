// The 6805 family's opcode map, built at compile time.
#pragma once

#include "cpu/m6805/instructions.h"

namespace vesk::m6805 {

// Fills a 256-entry table with a handler for each opcode, so that a loop can run an instruction by
// indexing with the byte it fetched. make_handlers starts with a table of illegal entries, the row
// helpers lay the regular parts of the map over it by stamping out templates for an addressing
// mode, register or bit, and the irregular opcodes come last. Handlers take no arguments and work
// on the shared cpu state. The table is built during compilation, so nothing has to be set up
// before the first instruction.
template <unsigned Bit = 0>
constexpr void add_bit_and_branch_rows(HandlerTable& map) {
    // Each bit owns two columns. Bit 3 gives column 6, hence BRSET at 0x06, BRCLR at 0x07, BSET at
    // 0x16 and BCLR at 0x17.
    constexpr u8 column = 2 * Bit;
    map[0x00 + column] = branch_on_bit<Bit, true>;                          // BRSET
    map[0x01 + column] = branch_on_bit<Bit, false>;                         // BRCLR
    map[0x10 + column] = InMemory<DIRECT>::modify<change_bit<Bit, true>>;   // BSET
    map[0x11 + column] = InMemory<DIRECT>::modify<change_bit<Bit, false>>;  // BCLR
    map[0x20 + column] = branch<0x20 + column>;
    map[0x21 + column] = branch<0x21 + column>;
    if constexpr (Bit < 7) add_bit_and_branch_rows<Bit + 1>(map);
}

// Target is an InRegister or an InMemory, so one list of columns serves rows 0x30 to 0x70. Columns
// 1, 2, 5, 0xb and 0xe are not touched and stay illegal.
template <typename Target>
constexpr void add_modify_row(HandlerTable& map, int row) {
    map[row + 0x0] = Target::template modify<Alu::negate<u8>>;
    map[row + 0x3] = Target::template modify<Alu::complement<u8>>;
    map[row + 0x4] = Target::template modify<Alu::shift_right<u8>>;
    map[row + 0x6] = Target::template modify<Alu::rotate_right<u8>>;
    map[row + 0x7] = Target::template modify<Alu::shift_right_arithmetic<u8>>;
    map[row + 0x8] = Target::template modify<Alu::shift_left<u8>>;
    map[row + 0x9] = Target::template modify<Alu::rotate_left<u8>>;
    map[row + 0xa] = Target::template modify<Alu::decrement<u8>>;
    map[row + 0xc] = Target::template modify<Alu::increment<u8>>;
    map[row + 0xd] = Target::test;
    map[row + 0xf] = Target::clear;
}

template <Mode M>
constexpr void add_register_row(HandlerTable& map, int row) {
    map[row + 0x0] = apply<Alu::subtract<u8>, A, M>;
    map[row + 0x1] = apply<Alu::compare<u8>, A, M>;
    map[row + 0x2] = apply<Alu::subtract_with_carry<u8>, A, M>;
    map[row + 0x3] = apply<Alu::compare<u8>, X, M>;
    map[row + 0x4] = apply<Alu::bitwise_and<u8>, A, M>;
    map[row + 0x5] = apply<Alu::bit_test<u8>, A, M>;
    map[row + 0x6] = apply<Alu::load<u8>, A, M>;
    map[row + 0x8] = apply<Alu::exclusive_or<u8>, A, M>;
    map[row + 0x9] = apply<Alu::add_with_carry<u8>, A, M>;
    map[row + 0xa] = apply<Alu::bitwise_or<u8>, A, M>;
    map[row + 0xb] = apply<Alu::add<u8>, A, M>;
    map[row + 0xe] = apply<Alu::load<u8>, X, M>;
    // An immediate operand has no address to store or jump to, and effective_address refuses that
    // mode at compile time. So 0xa7, 0xac and 0xaf stay illegal, and 0xad is free for BSR.
    if constexpr (M != IMMEDIATE) {
        map[row + 0x7] = store<A, M>;
        map[row + 0xc] = [] { cpu.pc = effective_address<M>(); };  // JMP
        map[row + 0xd] = [] { call(effective_address<M>()); };     // JSR
        map[row + 0xf] = store<X, M>;
    }
}

constexpr HandlerTable make_handlers() {
    HandlerTable map;
    // The fill has to come first: it gives the gaps between the rows a handler, and any later it
    // would wipe out the rows.
    map.fill(illegal);
    add_bit_and_branch_rows(map);
    add_modify_row<InMemory<DIRECT>>(map, 0x30);
    add_modify_row<InRegister<A>>(map, 0x40);
    add_modify_row<InRegister<X>>(map, 0x50);
    add_modify_row<InMemory<INDEXED_8>>(map, 0x60);
    add_modify_row<InMemory<INDEXED>>(map, 0x70);
    add_register_row<IMMEDIATE>(map, 0xa0);
    add_register_row<DIRECT>(map, 0xb0);
    add_register_row<EXTENDED>(map, 0xc0);
    add_register_row<INDEXED_16>(map, 0xd0);
    add_register_row<INDEXED_8>(map, 0xe0);
    add_register_row<INDEXED>(map, 0xf0);

    map[0x80] = return_from_interrupt;           // RTI
    map[0x81] = return_from_subroutine;          // RTS
    map[0x83] = software_interrupt;              // SWI
    map[0x97] = [] { cpu.x = cpu.a; };           // TAX
    map[0x98] = [] { cpu.cc &= ~Alu::C; };       // CLC
    map[0x99] = [] { cpu.cc |= Alu::C; };        // SEC
    map[0x9a] = [] { cpu.cc &= ~FLAG_I; };       // CLI
    map[0x9b] = [] { cpu.cc |= FLAG_I; };        // SEI
    map[0x9c] = [] { cpu.s = cpu.stack_mask; };  // RSP
    map[0x9d] = [] {};                           // NOP
    map[0x9f] = [] { cpu.a = cpu.x; };           // TXA
    map[0xad] = branch_to_subroutine;            // BSR
    return map;
}

inline constexpr HandlerTable handlers = make_handlers();

}  // namespace vesk::m6805

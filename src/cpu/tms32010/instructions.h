// The TMS32010's instructions. Each has been charged one cycle by the time it gets here.
#pragma once

#include "base/log.h"
#include "cpu/tms32010/alu.h"

namespace vesk::tms32010 {

inline void spend_extra(int cycles) { tms32010_icount -= cycles; }

// --- The data operand ---

inline constexpr u32 PAGE_WORDS = 0x80;

constexpr bool is_indirect(u16 opcode) { return bit(opcode, 7); }

inline u16& current_ar() { return cpu.ar[status(ARP)]; }

// Only the low nine bits of an auxiliary register count.
inline void step_ar(int step) { current_ar() = with_bits(current_ar(), 0, 9, current_ar() + step); }

inline u32 address_on_page(u16 opcode, bool page) {
    if (!is_indirect(opcode)) return page * PAGE_WORDS + opcode % PAGE_WORDS;
    const u32 address = low_byte(current_ar());
    step_ar(bit(opcode, 5) - bit(opcode, 4));
    return address;
}

// An indirect operand also steps its register, and may choose the register for the next one.
inline u32 operand_address(u16 opcode) {
    const u32 address = address_on_page(opcode, status(DP));
    if (is_indirect(opcode) && !bit(opcode, 3)) set_status(ARP, bit(opcode, 0));
    return address;
}

inline u16 operand(u16 opcode) { return read_data(operand_address(opcode)); }
inline u32 shifted_operand(u16 opcode) { return i16(operand(opcode)) << bits(opcode, 8, 4); }
inline void store(u16 opcode, u32 value) { write_data(operand_address(opcode), value); }

// --- Moves ---

// Copies the operand to the next word, as along a delay line.
inline u16 move_up(u16 opcode) {
    const u32 address = operand_address(opcode);
    const u16 value = read_data(address);
    write_data(address + 1, value);
    return value;
}

inline void store_ar(u16 opcode) {
    const u32 address = operand_address(opcode);
    write_data(address, cpu.ar[bit(opcode, 8)]);
}

inline void load_status(u16 opcode) {
    const u16 value = read_data(address_on_page(opcode, status(DP)));
    cpu.str = value | (cpu.str & INTM) | ALWAYS_SET;
}

inline void store_status(u16 opcode) { write_data(address_on_page(opcode, 1), cpu.str); }

// PC waits on the stack during a table access, which costs the bottom entry.
inline u16 table_address() {
    spend_extra(2);
    cpu.stack[0] = cpu.stack[1];
    return program_address(cpu.acc & ADDRESS_MASK);
}

inline u32 port_address(u16 opcode) {
    spend_extra(1);
    return 2 * bits(opcode, 8, 3);
}

// LTD and LTA also accumulate the product of the T that they replace.
inline void load_t_and_accumulate(u16 value) {
    cpu.t = value;
    add(cpu.p);
}

// --- Flow ---

inline u16 branch_target() {
    spend_extra(1);
    return Memory::fetch_argument<u16>(program_address(cpu.pc++));
}

inline void branch_if(bool condition) {
    const u16 target = branch_target();
    if (condition) cpu.pc = target;
}

inline void call(u32 target) {
    push(cpu.pc);
    cpu.pc = target & ADDRESS_MASK;
}

// BANZ counts the current auxiliary register down whether or not it branches.
inline void branch_unless_ar_zero() {
    branch_if(bits(current_ar(), 0, 9) != 0);
    step_ar(-1);
}

// BV clears the overflow that it tests.
inline void branch_on_overflow() {
    branch_if(status(OV));
    set_status(OV, false);
}

inline void call_accumulator() {
    call(cpu.acc);
    spend_extra(1);
}

inline void return_from_call() {
    cpu.pc = pop();
    spend_extra(1);
}

inline void push_accumulator() {
    push(cpu.acc);
    spend_extra(1);
}

inline void pop_accumulator() {
    cpu.acc = pop();
    spend_extra(1);
}

inline void illegal(u16 opcode) {
    error_log_printf("TMS320C10:  PC = %04x,  Illegal opcode = %04x\n", u16(cpu.pc - 1), opcode);
}

}  // namespace vesk::tms32010

// The TMS32010's instructions. Each has been charged one cycle by the time it gets here.
#pragma once

#include "base/log.h"
#include "cpu/tms32010/state.h"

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

// --- Arithmetic ---

// A result that has overflowed shows the wrong sign.
template <typename T>
T settle(AluResult<T> result) {
    set_status(OV, result.overflow);
    if (!result.overflow || !status(OVM)) return result.value;
    return result.negative() ? sign_bit<T> - 1 : sign_bit<T>;
}

inline void add(u32 value) { cpu.acc = settle(alu_add(cpu.acc, value)); }
inline void subtract(u32 value) { cpu.acc = settle(alu_subtract(cpu.acc, value)); }

inline u16 acc_high() { return u16(cpu.acc >> 16); }
inline void set_acc_high(u16 value) { cpu.acc = make_dword(value, u16(cpu.acc)); }

// One step of a division.
inline void subtract_conditionally(u32 divisor) {
    const u32 rest = cpu.acc - (divisor << 15);
    if (is_negative(rest)) set_status(OV, true);
    cpu.acc = is_negative(rest) ? cpu.acc << 1 : (rest << 1) + 1;
}

inline void absolute() {
    if (is_negative(cpu.acc)) cpu.acc = -cpu.acc;
    if (is_negative(cpu.acc) && status(OVM)) cpu.acc = sign_bit<u32> - 1;
}

// The multiplier gets the sign of its one 31-bit product wrong.
inline void multiply(i16 factor) {
    cpu.p = i16(cpu.t) * factor;
    if (cpu.p == 0x40000000) cpu.p = 0xc0000000;
}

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

inline void illegal(u16 opcode) {
    error_log_printf("TMS320C10:  PC = %04x,  Illegal opcode = %04x\n", u16(cpu.pc - 1), opcode);
}

// --- Decoding ---

// clang-format off
inline void execute_without_operand(u16 opcode) {
    switch (bits(opcode, 0, 5)) {
    case 0x00: break;                                   // NOP
    case 0x01: set_status(INTM, true); break;           // DINT
    case 0x02: set_status(INTM, false); break;          // EINT
    case 0x08: absolute(); break;                       // ABS
    case 0x09: cpu.acc = 0; break;                      // ZAC
    case 0x0a: set_status(OVM, false); break;           // ROVM
    case 0x0b: set_status(OVM, true); break;            // SOVM
    case 0x0c: call(cpu.acc); spend_extra(1); break;    // CALA
    case 0x0d: cpu.pc = pop(); spend_extra(1); break;   // RET
    case 0x0e: cpu.acc = cpu.p; break;                  // PAC
    case 0x0f: add(cpu.p); break;                       // APAC
    case 0x10: subtract(cpu.p); break;                  // SPAC
    case 0x1c: push(cpu.acc); spend_extra(1); break;    // PUSH
    case 0x1d: cpu.acc = pop(); spend_extra(1); break;  // POP
    default: illegal(opcode); break;
    }
}

[[gnu::always_inline]] inline void execute_instruction(u16 op) {
    switch (high_byte(op)) {
    case 0x00 ... 0x0f: add(shifted_operand(op)); break;                            // ADD
    case 0x10 ... 0x1f: subtract(shifted_operand(op)); break;                       // SUB
    case 0x20 ... 0x2f: cpu.acc = shifted_operand(op); break;                       // LAC
    case 0x30 ... 0x31: store_ar(op); break;                                        // SAR
    case 0x38 ... 0x39: cpu.ar[bit(op, 8)] = operand(op); break;                    // LAR
    case 0x40 ... 0x47: store(op, port_read<u16>(port_address(op))); break;         // IN
    case 0x48 ... 0x4f: port_write<u16>(port_address(op), operand(op)); break;      // OUT
    case 0x50: store(op, cpu.acc); break;                                           // SACL
    case 0x58 ... 0x5f: store(op, cpu.acc << bits(op, 8, 3) >> 16); break;          // SACH
    case 0x60: set_acc_high(settle(alu_add(acc_high(), operand(op)))); break;       // ADDH
    case 0x61: add(operand(op)); break;                                             // ADDS
    case 0x62: set_acc_high(settle(alu_subtract(acc_high(), operand(op)))); break;  // SUBH
    case 0x63: subtract(operand(op)); break;                                        // SUBS
    case 0x64: subtract_conditionally(operand(op)); break;                          // SUBC
    case 0x65: cpu.acc = make_dword(operand(op), 0); break;                         // ZALH
    case 0x66: cpu.acc = operand(op); break;                                        // ZALS
    case 0x67: store(op, Memory::read_word(table_address())); break;                // TBLR
    case 0x68: operand_address(op); break;                                          // MAR, LARP
    case 0x69: move_up(op); break;                                                  // DMOV
    case 0x6a: cpu.t = operand(op); break;                                          // LT
    case 0x6b: cpu.t = move_up(op); add(cpu.p); break;                              // LTD
    case 0x6c: cpu.t = operand(op); add(cpu.p); break;                              // LTA
    case 0x6d: multiply(i16(operand(op))); break;                                   // MPY
    case 0x6e: set_status(DP, bit(op, 0)); break;                                   // LDPK
    case 0x6f: set_status(DP, bit(operand(op), 0)); break;                          // LDP
    case 0x70 ... 0x71: cpu.ar[bit(op, 8)] = low_byte(op); break;                   // LARK
    case 0x78: cpu.acc ^= operand(op); break;                                       // XOR
    case 0x79: cpu.acc &= operand(op); break;                                       // AND
    case 0x7a: cpu.acc |= operand(op); break;                                       // OR
    case 0x7b: load_status(op); break;                                              // LST
    case 0x7c: store_status(op); break;                                             // SST
    case 0x7d: Memory::write_word(table_address(), operand(op)); break;             // TBLW
    case 0x7e: cpu.acc = low_byte(op); break;                                       // LACK
    case 0x7f: execute_without_operand(op); break;
    case 0x80 ... 0x9f: multiply(i16(sign_extend(op, 13))); break;                  // MPYK
    case 0xf4: branch_if(bits(current_ar(), 0, 9) != 0); step_ar(-1); break;        // BANZ
    case 0xf5: branch_if(status(OV)); set_status(OV, false); break;                 // BV
    case 0xf6: branch_if(cpu.bio_line); break;                                      // BIOZ
    case 0xf8: call(branch_target()); break;                                        // CALL
    case 0xf9: branch_if(true); break;                                              // B
    case 0xfa: branch_if(i32(cpu.acc) < 0); break;                                  // BLZ
    case 0xfb: branch_if(i32(cpu.acc) <= 0); break;                                 // BLEZ
    case 0xfc: branch_if(i32(cpu.acc) > 0); break;                                  // BGZ
    case 0xfd: branch_if(i32(cpu.acc) >= 0); break;                                 // BGEZ
    case 0xfe: branch_if(cpu.acc != 0); break;                                      // BNZ
    case 0xff: branch_if(cpu.acc == 0); break;                                      // BZ
    default: illegal(op); break;
    }
}
// clang-format on

}  // namespace vesk::tms32010

// The instructions of the uPD7810 that take more than a line of their opcode table.
#pragma once

#include "base/log.h"
#include "core/cpu_interface.h"
#include "cpu/upd7810/addressing.h"
#include "cpu/upd7810/alu.h"

namespace vesk::upd7810 {

// --- Transfers ---

// The string effect: of a run of loads of A, or of L and HL, only the first counts, so that a
// routine can have several entries.
template <u8 Marker, typename T>
inline void load_first_of_string(T& target, T value) {
    if (!cpu.flag(Marker)) target = value;
    cpu.psw |= Marker;
}

inline void store_immediate(u16 address) { write(address, fetch_operand()); }

inline void exchange_accumulators() {
    std::swap(cpu.ea, cpu.ea2);
    std::swap(cpu.va, cpu.va2);
}

inline void exchange_pairs() {
    std::swap(cpu.bc, cpu.bc2);
    std::swap(cpu.de, cpu.de2);
    std::swap(cpu.hl, cpu.hl2);
}

// One byte at a time, so that interrupts can come between.
inline void move_block() {
    write(cpu.de, read(cpu.hl));
    ++cpu.de;
    ++cpu.hl;
    const bool finished = cpu.c()-- == 0;
    cpu.set_flag(CY, finished);
    if (!finished) --cpu.pc;
}

// A port gets the byte as it is, past its mode, and keeps it in its latch for what follows.
inline void load_special_immediate() {
    const Special special = sr2(cpu.op2);
    const u8 value = fetch_operand();
    if (is_port(special)) {
        cpu.port_out[port_of(special)] = value;
        port_write(port_of(special), value);
    } else {
        write_special(special, value);
    }
}

// --- Arithmetic outside the registers ---

template <Operation Op>
void operate_on_special() {
    const Special special = sr2(cpu.op2);
    u8 value = read_special(special);
    operate_immediate<Op>(value);
    if (writes_back(Op)) write_special(special, value);
}

template <Operation Op>
void operate_on_working_area() {
    const u16 address = wa();
    u8 value = read(address);
    operate_immediate<Op>(value);
    if (writes_back(Op)) write(address, value);
}

template <Operation Op>
void step_working_area() {
    const u16 address = wa();
    u8 value = read(address);
    step_by_one<Op>(value);
    write(address, value);
}

inline void rotate_digits_left() {
    const u8 value = read(cpu.hl);
    write(cpu.hl, value << 4 | bits(cpu.a(), 0, 4));
    cpu.a() = with_bits(cpu.a(), 0, 4, value >> 4);
}

inline void rotate_digits_right() {
    const u8 value = read(cpu.hl);
    write(cpu.hl, cpu.a() << 4 | value >> 4);
    cpu.a() = with_bits(cpu.a(), 0, 4, value);
}

template <void (*Shift)(u8&, bool)>
void shift_and_skip() {
    Shift(r2(cpu.op2), false);
    cpu.skip_if(cpu.flag(CY));
}

// --- Flow and control ---

// The opcode's low bit is the sign of a nine-bit distance.
inline void jump_extended() {
    const i32 distance = sign_extend(make_word(cpu.op, fetch_operand()), 9);
    cpu.pc += distance;
}

inline void call_fixed_area() {
    constexpr u16 area = 0x0800;
    call(area + make_word(bits(cpu.op, 0, 3), fetch_operand()));
}

inline void call_through_table() {
    constexpr u16 table = 0x0080;
    push(cpu.pc);
    cpu.pc = read16(table + 2 * bits(cpu.op, 0, 5));
}

inline void return_and_skip() {
    cpu.pc = pop();
    cpu.psw |= SK;
}

inline void return_from_interrupt() {
    cpu.pc = pop();
    cpu.psw = read(cpu.sp++);
}

// SK, and with bit 4 SKN.
inline void skip_on_flag() {
    constexpr u8 flags[] = {0, 0, CY, HC, Z};
    cpu.skip_if(cpu.flag(flags[bits(cpu.op2, 0, 3)]) != bit(cpu.op2, 4));
}

// SKIT, and with bit 5 SKNIT.
inline void skip_on_request() {
    u16& requests = bit(cpu.op2, 4) ? cpu.itf : cpu.irr;
    const unsigned n = bits(cpu.op2, 0, 4);
    cpu.skip_if(bit(requests, n) != bit(cpu.op2, 5));
    requests = with_bit(requests, n, false);
}

// The peripherals run on through the rest of the slice, in whole machine cycles.
inline void halt() {
    const int idle = upd7810_icount / 4 * 4;
    upd7810_icount -= idle;
    upd7810_timers(idle);
    cpu.pc = cpu.ppc;
    cpu.halted = true;
}

inline void upd7810_illegal() {
    error_log_printf("uPD7810 #%d: illegal opcode %02x at PC:%04x\n", active_cpu, cpu.op, cpu.pc);
}

inline void upd7810_illegal2() {
    error_log_printf("uPD7810 #%d: illegal opcode %02x %02x at PC:%04x\n", active_cpu, cpu.op,
                     cpu.op2, cpu.pc);
}

}  // namespace vesk::upd7810

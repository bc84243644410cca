// Instructions that move data: between registers, memory, the stack and ports.
#pragma once

#include <utility>

#include "cpu/i86/instructions.h"

namespace vesk::i86 {

template <typename T>
void move_to_operand(auto& cpu) {
    // decode comes before the operand access: it consumes the ModR/M byte and displacement, and
    // leaves the address that write_operand uses.
    const ModRm m = decode(cpu);
    write_operand(cpu, m, general<T>(cpu, m.reg()));
    charge<T>(cpu, cost::move_to_operand, m);
}

template <typename T>
void move_from_operand(auto& cpu) {
    const ModRm m = decode(cpu);
    general<T>(cpu, m.reg()) = read_operand<T>(cpu, m);
    charge<T>(cpu, cost::move_from_operand, m);
}

template <typename T>
void move_immediate(auto& cpu) {
    const ModRm m = decode(cpu);
    write_operand(cpu, m, immediate<T>(cpu));
    charge<T>(cpu, cost::move_immediate, m);
}

template <typename T>
void load_immediate(auto& cpu, unsigned n) {
    // For bytes, `n` is an encoding and not an index: 4 is AH, at place 1 among the register
    // bytes.
    general<T>(cpu, n) = immediate<T>(cpu);
    charge<T>(cpu, cost::load_immediate);
}

template <typename T>
void load_direct(auto& cpu) {
    const FarAddress address = cpu.data_address(immediate<u16>(cpu));
    charge_access<T>(cpu, cost::bytewise);
    accumulator<T>(cpu) = read<T>(address);
    charge<T>(cpu, cost::load_direct);
}

template <typename T>
void store_direct(auto& cpu) {
    const FarAddress address = cpu.data_address(immediate<u16>(cpu));
    charge_access<T>(cpu, cost::bytewise);
    write(address, accumulator<T>(cpu));
    charge<T>(cpu, cost::store_direct);
}

template <typename T>
void exchange(auto& cpu) {
    const ModRm m = decode<Stream::by_family>(cpu);
    const T operand = read_operand<T>(cpu, m);
    // The register takes the operand, and its old value goes where the operand was. decode has
    // fixed the address, so XCHG BX,[BX] writes back where it read, whatever BX now holds.
    write_operand(cpu, m, std::exchange(general<T>(cpu, m.reg()), operand));
    charge<T>(cpu, cost::exchange, m);
}

inline void exchange_accumulator(auto& cpu, unsigned n) {
    std::swap(cpu.general[AX], cpu.general[n]);
    charge(cpu, cost::exchange_accumulator);
}

void load_effective_address(auto& cpu) {
    const ModRm m = decode(cpu);
    // Only the offset is taken: memory is not read, and a segment prefix has no effect.
    cpu.general[m.reg()] = cpu.effective_address.offset;
    charge(cpu, cost::lea);
}

void translate(auto& cpu) {
    charge_access<u8>(cpu, cost::bytewise);
    // AL is added unsigned, and the sum wraps at 16 bits: BX 0xfff0 and AL 0x20 read offset
    // 0x0010.
    cpu.al() = read<u8>(cpu.data_address(cpu.general[BX] + cpu.al()));
    charge(cpu, cost::xlat);
}

// CBW and CWD.
template <typename T>
void extend_sign(auto& cpu) {
    // AL 0x80 gives AH 0xff, and AX 0x7fff gives DX 0.
    extension<T>(cpu) = is_negative(accumulator<T>(cpu)) ? T(-1) : 0;
    charge(cpu, is_word<T> ? cost::cwd : cost::cbw);
}

// --- Flags --------------------------------------------------------------------------------------

inline void load_ah_from_flags(auto& cpu) {
    cpu.ah() = low_byte(cpu.flags());
    charge(cpu, cost::lahf);
}

inline void store_ah_in_flags(auto& cpu) {
    // CF, PF, AF, ZF and SF change; OF, DF, IF and TF stay as they were.
    cpu.set_low_flags(cpu.ah());
    charge(cpu, cost::sahf);
}

inline void change_flag(auto& cpu, bool& flag, bool value) {
    // Setting IF here does not look at the interrupt line; STI asks for that through the `Next`
    // that its opcode returns.
    flag = value;
    charge(cpu, cost::flag_control);
}

// --- Segment registers --------------------------------------------------------------------------

inline Next override_segment(auto& cpu, Segment segment) {
    cpu.segment_override = segment;
    charge(cpu, cost::prefix);
    return Next::rest;
}

void store_segment(auto& cpu) {
    const ModRm m = {fetch(cpu, Stream::argument)};
    if (m.reg() <= DS || cpu.quirks.loads_any_segment) {
        if (m.in_memory()) form_address(cpu, m);
        // Where a `reg` above 3 is accepted its top bit is dropped, so 5 stores CS.
        write_operand(cpu, m, cpu.segment[m.reg() % 4]);
    }
    charge<u16>(cpu, cost::store_segment, m);
}

Next load_segment(auto& cpu) {
    const ModRm m = decode(cpu);
    const u16 value = read_operand<u16>(cpu, m);
    charge<u16>(cpu, cost::load_segment, m);

    const bool any = cpu.quirks.loads_any_segment;
    // A `reg` above DS would index past the four segment registers, so the operand is read and
    // paid for but goes nowhere.
    if (m.reg() > DS) {
        if (cpu.quirks.reports_undefined_forms) log_at_pc(cpu, "Mov Sreg - Invalid register");
    } else if (any || m.reg() != CS) {
        cpu.segment[m.reg()] = value;
    }
    return any || m.reg() == SS ? cpu.hold_off_interrupts() : Next::boundary;
}

void load_far_pointer(auto& cpu, Segment segment) {
    const ModRm m = decode(cpu);
    cpu.general[m.reg()] = read_operand<u16>(cpu, m);
    // The second word is found through `effective_address`, which the register load before it does
    // not touch, so LES BX,[BX] reads both halves of the same pointer.
    cpu.segment[segment] = read_second_word(cpu);
    charge(cpu, cost::load_far_pointer);
}

// --- The stack ----------------------------------------------------------------------------------

// SP has already moved when it is read.
inline u16 as_pushed(const I86Registers& cpu, unsigned n) {
    // With SP at 0x0100, PUSH SP stores 0x00fe.
    return cpu.general[n] - (n == SP ? 2 : 0);
}

void push_register(auto& cpu, unsigned n) {
    push(cpu, as_pushed(cpu, n));
    charge(cpu, cost::push_register);
}

void pop_register(auto& cpu, unsigned n) {
    // For POP SP the popped word is stored after `pop` has moved SP, so it replaces the
    // incremented value.
    cpu.general[n] = pop(cpu);
    charge(cpu, cost::pop_register);
}

void push_segment(auto& cpu, Segment segment) {
    push(cpu, cpu.segment[segment]);
    charge(cpu, segment == CS ? cost::push_cs : cost::push_segment);
}

void pop_segment(auto& cpu, Segment segment) {
    cpu.segment[segment] = pop(cpu);
    charge(cpu, cost::pop_segment);
}

void pop_operand(auto& cpu) {
    const ModRm m = decode(cpu);
    write_operand(cpu, m, pop(cpu));
    charge<u16>(cpu, cost::pop_operand, m);
}

// --- Ports --------------------------------------------------------------------------------------

template <typename T>
void input(auto& cpu, u16 port, const CostByWidth& cost) {
    accumulator<T>(cpu) = read_port<T>(port);
    charge<T>(cpu, cost);
}

template <typename T>
void output(auto& cpu, u16 port, const CostByWidth& cost) {
    // The accumulator's type alone tells write_port whether to send a byte or a word.
    write_port(port, accumulator<T>(cpu));
    charge<T>(cpu, cost);
}

}  // namespace vesk::i86

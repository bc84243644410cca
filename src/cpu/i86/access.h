// How instructions reach their bytes, their operands, the stack and the ports, and pay for it.
// The bus is 8 bits wide: a word is two accesses, the low byte first.
#pragma once

#include "base/log.h"
#include "core/bus.h"
#include "cpu/i86/cycles.h"

namespace vesk::x86 {

using Memory = Bus8A20;
constexpr u32 address_mask = low_mask(20);

template <typename T>
constexpr bool is_word = sizeof(T) == 2;

[[gnu::cold]] inline void log_at_pc(const Registers& cpu, const char* text) {
    error_log_printf("%06x: %s\n", cpu.code_address().linear(), text);
}

// --- Cycles -------------------------------------------------------------------------------------

inline void charge(Registers& cpu, const Cost& cost) { cpu.icount -= cost.on(cpu); }

template <typename T>
void charge(Registers& cpu, const CostByWidth& cost) {
    charge(cpu, cost[is_word<T>]);
}

template <typename T>
void charge_access(auto& cpu, const cost::Access& cost) {
    if (!cpu.quirks.charges_addressing) cpu.icount -= cost[is_word<T>];
}

// --- The instruction stream ---------------------------------------------------------------------

// On a board with encrypted code, opcodes and arguments come from two images. The Intel chips read
// certain operand bytes from that of the opcodes.
enum class Stream { opcode, argument, by_family };

[[gnu::always_inline]] inline u8 fetch(auto& cpu, Stream stream) {
    const u32 address = cpu.code_address().linear() & address_mask;
    ++cpu.ip;
    const bool as_opcode = stream == Stream::opcode ||
                           (stream == Stream::by_family && cpu.quirks.decrypts_some_operands);
    return as_opcode ? Memory::fetch_opcode<u8>(address) : Memory::fetch_argument<u8>(address);
}

template <typename T, Stream Low = Stream::argument, Stream High = Stream::argument>
inline T immediate(auto& cpu) {
    const u8 low = fetch(cpu, Low);
    return is_word<T> ? T(make_word(fetch(cpu, High), low)) : low;
}

// A byte or a word, as a word of the same sign.
template <typename T>
u16 signed_immediate(auto& cpu) {
    return u16(sign_extend(immediate<T>(cpu), bit_count<T>));
}

// --- Memory, the stack and ports ----------------------------------------------------------------

template <typename T>
inline T read(FarAddress address) {
    const u8 low = Memory::read_byte(address.linear());
    return is_word<T> ? T(make_word(Memory::read_byte((address + 1).linear()), low)) : low;
}

template <typename T>
inline void write(FarAddress address, T value) {
    Memory::write_byte(address.linear(), low_byte(value));
    if (is_word<T>) Memory::write_byte((address + 1).linear(), high_byte(value));
}

void push(auto& cpu, u16 value) {
    cpu.general[SP] -= 2;
    charge_access<u16>(cpu, cost::operand_write);
    write(cpu.stack_top(), value);
}

u16 pop(auto& cpu) {
    charge_access<u16>(cpu, cost::operand_read);
    const u16 value = read<u16>(cpu.stack_top());
    cpu.general[SP] += 2;
    return value;
}

template <typename T>
T read_port(u32 port) {
    const u8 low = port_read<u8>(port);
    return is_word<T> ? T(make_word(port_read<u8>(port + 1), low)) : low;
}

template <typename T>
void write_port(u32 port, T value) {
    port_write(port, low_byte(value));
    if (is_word<T>) port_write(port + 1, high_byte(value));
}

// --- ModR/M operands ----------------------------------------------------------------------------

struct ModRm {
    u8 byte;

    unsigned mod() const { return bits(byte, 6, 2); }
    unsigned reg() const { return bits(byte, 3, 3); }  // in a group, the operation
    unsigned rm() const { return bits(byte, 0, 3); }
    bool in_memory() const { return byte < 0xc0; }
};

inline FarAddress indexed_address(const Registers& cpu, unsigned rm) {
    const auto& r = cpu.general;
    switch (rm) {
    case 0: return cpu.data_address(r[BX] + r[SI]);
    case 1: return cpu.data_address(r[BX] + r[DI]);
    case 2: return cpu.data_address(r[BP] + r[SI], SS);
    case 3: return cpu.data_address(r[BP] + r[DI], SS);
    case 4: return cpu.data_address(r[SI]);
    case 5: return cpu.data_address(r[DI]);
    case 6: return cpu.data_address(r[BP], SS);
    default: return cpu.data_address(r[BX]);
    }
}

// Reads the displacement of a memory operand and leaves its address in `effective_address`.
void form_address(auto& cpu, ModRm m) {
    // A plain [BP] would be encoded so; a direct address takes its place.
    const bool direct = m.mod() == 0 && m.rm() == 6;
    int displacement = 0;
    if (m.mod() == 1) {
        displacement = i8(fetch(cpu, Stream::by_family));
    } else if (m.mod() == 2 || direct) {
        displacement = immediate<u16, Stream::by_family, Stream::by_family>(cpu);
    }
    const FarAddress base = direct ? cpu.data_address(0) : indexed_address(cpu, m.rm());
    cpu.effective_address = base + displacement;

    if (cpu.quirks.charges_addressing) {
        cpu.icount -= m.mod() == 0 ? cost::address_without_displacement[m.rm()]
                                   : cost::address_with_displacement[m.rm()];
    }
}

template <Stream From = Stream::argument>
inline ModRm decode(auto& cpu) {
    const ModRm m = {fetch(cpu, From)};
    if (m.in_memory()) form_address(cpu, m);
    return m;
}

template <typename T>
inline T read_operand(auto& cpu, ModRm m) {
    if (!m.in_memory()) return general<T>(cpu, m.rm());
    charge_access<T>(cpu, cost::operand_read);
    return read<T>(cpu.effective_address);
}

template <typename T>
inline void write_operand(auto& cpu, ModRm m, T value) {
    if (m.in_memory()) {
        charge_access<T>(cpu, cost::operand_write);
        write(cpu.effective_address, value);
    } else {
        general<T>(cpu, m.rm()) = value;
    }
}

// The segment of a far pointer, or an upper bound.
u16 read_second_word(auto& cpu) {
    charge_access<u16>(cpu, cost::operand_read);
    return read<u16>(cpu.effective_address + 2);
}

template <typename T>
void charge(Registers& cpu, const CostByForm& cost, ModRm m) {
    charge<T>(cpu, m.in_memory() ? cost.in_memory : cost.in_register);
}

// An operation that a group does not have. Reading a memory operand has already cost something.
inline void report_undefined(Registers& cpu, ModRm m, const char* text) {
    log_at_pc(cpu, text);
    if (!m.in_memory()) charge(cpu, cost::least);
}

}  // namespace vesk::x86

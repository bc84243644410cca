// How instructions reach their bytes, their operands, the stack and the ports, and pay for it.
// The bus is 8 bits wide: a word is two accesses, the low byte first.
#pragma once

#include "base/log.h"
#include "core/bus.h"
#include "cpu/i86/cycles.h"

namespace vesk::i86 {

using Memory = Bus8A20;
constexpr u32 address_mask = low_mask(20);

template <typename T>
constexpr bool is_word = sizeof(T) == 2;

[[gnu::cold]] inline void log_at_pc(const I86Registers& cpu, const char* text) {
    if (error_log_enabled()) error_log_printf("%06x: %s\n", cpu.code_address().linear(), text);
}

// --- Cycles -------------------------------------------------------------------------------------

inline void charge(auto& cpu, const Cost& cost) { cpu.icount -= cost.on(cpu); }

template <typename T>
void charge(auto& cpu, const CostByWidth& cost) {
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
    // From the two registers themselves: joined first, they would be taken apart again.
    const u32 address = (cpu.segment[CS] * 16u + cpu.ip) & address_mask;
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

// A program that runs wild writes to its ROM, and reads and writes where nothing is mapped, a great
// deal: often by an ADD to memory in a run of zeros. The bus serves those without a call.
[[gnu::always_inline]] inline u8 read_byte(u32 address) { return Memory::read<u8, true>(address); }

[[gnu::always_inline]] inline void write_byte(u32 address, u8 value) {
    Memory::write<u8, true>(address, value);
}

template <typename T>
[[gnu::always_inline]] inline T read(FarAddress address) {
    const u8 low = read_byte(address.linear());
    return is_word<T> ? T(make_word(read_byte((address + 1).linear()), low)) : low;
}

template <typename T>
[[gnu::always_inline]] inline void write(FarAddress address, T value) {
    write_byte(address.linear(), low_byte(value));
    if (is_word<T>) write_byte((address + 1).linear(), high_byte(value));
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

}  // namespace vesk::i86

// The instructions of the Z80 and Z180 that take more than a line of the dispatch.
#pragma once

#include <string_view>

#include "cpu/z80/alu.h"
#include "cpu/z80/idle_loops.h"

namespace vesk::z80 {

// --- Operands -----------------------------------------------------------------------------------

// The number that stands for the byte at HL in an opcode's register field.
inline constexpr unsigned MEMORY_OPERAND = 6;

// The register of any other number.
inline u8& numbered_register(Z80Registers& cpu, unsigned number) {
    static constexpr u16 Z80Registers::*pairs[] = {&Z80Registers::bc, &Z80Registers::de,
                                                   &Z80Registers::hl};
    if (number >= MEMORY_OPERAND) return cpu.a();
    u16& pair = cpu.*pairs[number / 2];
    return bit(number, 0) ? low_half(pair) : high_half(pair);
}

// For instructions that read a register by number: in place of the byte at HL they see 0.
inline u8 register_or_zero(Z80Registers& cpu, unsigned number) {
    return number == MEMORY_OPERAND ? 0 : numbered_register(cpu, number);
}

// The address (IX+d) or (IY+d).
template <typename Cpu>
inline u16 displaced(Cpu& cpu, u16 base) {
    return base + i8(fetch_operand(cpu));
}

// The port of IN A,(n) and OUT (n),A, which put A on the upper address lines.
template <typename Cpu>
inline u16 accumulator_port(Cpu& cpu) {
    return make_word(cpu.a(), fetch_operand(cpu));
}

template <void (*Operation)(Z80Registers&, u8&), typename Cpu>
inline void modify(Cpu& cpu, u16 address) {
    u8 value = read(cpu, address);
    Operation(cpu, value);
    write(cpu, address, value);
}

// What an opcode after CB costs: BIT only tests, the others change their operand.
struct BitCosts {
    u8 change;
    u8 test;
};

constexpr Z80CycleTable bit_page_cycles(BitCosts in_register, BitCosts in_memory) {
    return byte_table([=](u8 opcode) {
        const BitCosts costs = bits(opcode, 0, 3) == MEMORY_OPERAND ? in_memory : in_register;
        return bits(opcode, 6, 2) == GROUP_BIT ? costs.test : costs.change;
    });
}

constexpr Z80CycleTable bit_page_cycles(BitCosts costs) { return bit_page_cycles(costs, costs); }

// --- Transfers ----------------------------------------------------------------------------------

template <typename Cpu>
inline void store_immediate(Cpu& cpu, u16 address) {
    write(cpu, address, fetch_operand(cpu));
}

template <typename Cpu>
void exchange_with_stack(Cpu& cpu, u16& pair) {
    const u16 value = read16(cpu, cpu.sp);
    write16(cpu, cpu.sp, pair);
    pair = value;
}

inline void exchange_register_sets(Z80Registers& cpu) {
    std::swap(cpu.bc, cpu.bc2);
    std::swap(cpu.de, cpu.de2);
    std::swap(cpu.hl, cpu.hl2);
}

// LD A,I and LD A,R, which show whether interrupts are enabled.
inline void load_special(Z80Registers& cpu, u8 value) {
    cpu.a() = value;
    set_flags(cpu, FLAG_C, sz_flags[value] | flag_if(cpu.iff2, FLAG_PV));
}

// In place of the byte at HL, only the flags are loaded.
template <typename Cpu>
void input_to_register(Cpu& cpu, unsigned number, u16 port) {
    const u8 value = cpu.in(port);
    if (number != MEMORY_OPERAND) numbered_register(cpu, number) = value;
    set_flags(cpu, FLAG_C, szp_flags[value]);
}

// RLD and RRD: A's low digit and the two digits at HL rotate as three.
template <typename Cpu>
void rotate_digits(Cpu& cpu, bool left) {
    const u8 value = read(cpu, cpu.hl);
    const u8 digit = cpu.a() & 0x0f;
    write(cpu, cpu.hl, left ? value << 4 | digit : digit << 4 | value >> 4);
    cpu.a() = (cpu.a() & 0xf0) | (left ? value >> 4 : value & 0x0f);
    set_flags(cpu, FLAG_C, szp_flags[cpu.a()]);
}

// --- Jumps --------------------------------------------------------------------------------------

template <typename Cpu>
inline void jump_unconditionally(Cpu& cpu, u8 opcode) {
    const int origin = cpu.pc - 1;
    cpu.pc = opcode == OP_JP ? fetch_operand16(cpu) : displaced(cpu, cpu.pc + 1);
    if (const u32 distance = origin - cpu.pc; distance <= 3) [[unlikely]] {
        skip_endless_loop(cpu, opcode, distance);
    }
}

template <typename Cpu>
inline void jump_if(Cpu& cpu, bool condition) {
    cpu.pc = condition ? fetch_operand16(cpu) : cpu.pc + 2;
}

template <typename Cpu>
inline void branch_if(Cpu& cpu, u8 opcode, bool condition) {
    if (condition) {
        cpu.pc = displaced(cpu, cpu.pc + 1);
        charge(cpu, Z80_TABLE_EXTRA, opcode);
    } else {
        ++cpu.pc;
    }
}

template <typename Cpu>
inline void call_if(Cpu& cpu, u8 opcode, bool condition) {
    if (condition) {
        call(cpu, fetch_operand16(cpu));
        charge(cpu, Z80_TABLE_EXTRA, opcode);
    } else {
        cpu.pc += 2;
    }
}

template <typename Cpu>
inline void return_if(Cpu& cpu, u8 opcode, bool condition) {
    if (!condition) return;
    cpu.pc = pop(cpu);
    charge(cpu, Z80_TABLE_EXTRA, opcode);
}

// DEC BC, DEC DE and DEC HL, with which delay loops begin.
template <typename Cpu>
inline void count_down(Cpu& cpu, u8 opcode, u16& pair) {
    const u8 high = 2 * bits(opcode, 4, 2);
    --pair;
    if ((opcode_at(cpu, cpu.pc) & ~1) == OP_LD_A_R + high) skip_counting_loop(cpu, pair, high);
}

// --- Block instructions -------------------------------------------------------------------------

constexpr int block_step(u8 opcode) { return bit(opcode, 3) ? -1 : 1; }
constexpr bool block_repeats(u8 opcode) { return bit(opcode, 4); }

// Each round is an instruction of its own, so that interrupts can come between.
template <typename Cpu>
inline void repeat_if(Cpu& cpu, u8 opcode, bool unfinished) {
    if (!block_repeats(opcode) || !unfinished) return;
    cpu.pc -= 2;
    charge(cpu, Z80_TABLE_EXTRA, opcode);
}

// Flag 5 is bit 1 of an inner sum, flag 3 its bit 3.
constexpr u8 block_flags(u8 sum, u16 count) {
    return (sum << 4 & 0x20) | (sum & 0x08) | flag_if(count != 0, FLAG_PV);
}

template <typename Cpu>
inline void block_transfer(Cpu& cpu, u8 opcode) {
    const u8 value = read(cpu, cpu.hl);
    write(cpu, cpu.de, value);
    cpu.hl += block_step(opcode);
    cpu.de += block_step(opcode);
    set_flags(cpu, FLAG_S | FLAG_Z | FLAG_C, block_flags(cpu.a() + value, --cpu.bc));
    repeat_if(cpu, opcode, cpu.bc != 0);
}

template <typename Cpu>
void block_compare(Cpu& cpu, u8 opcode) {
    const auto difference = alu_subtract(cpu.a(), read(cpu, cpu.hl));
    const u8 flags = (flags_of(difference) & (FLAG_S | FLAG_Z | FLAG_H)) | FLAG_N;
    cpu.hl += block_step(opcode);
    set_flags(cpu, FLAG_C,
              flags | block_flags(difference.value - difference.half_carry(), --cpu.bc));
    repeat_if(cpu, opcode, cpu.bc != 0 && !difference.zero());
}

// The undocumented P/V flag of block I/O, from the registers and the byte moved.
inline bool block_io_parity(u8 b, u8 c, u8 value, int step) {
    // By the low two bits of C and of the byte.
    constexpr std::string_view block_io_pv_inc = "0010010110110110";
    constexpr std::string_view block_io_pv_dec = "0100100100100101";
    // clang-format off
    constexpr std::string_view block_io_pv_b =
        "0011010011001011" "0100101100110100" "1100101100110100" "1011010011001011"
        "0100101100110100" "1011010011001011" "0011010011001011" "0100101100110100"
        "1100101100110100" "1011010011001011" "0011010011001011" "0100101100110100"
        "1011010011001011" "0100101100110100" "1100101100110100" "1011010011001011";
    // clang-format on
    const char low_bits = (step > 0 ? block_io_pv_inc : block_io_pv_dec)[(c & 3) * 4 + (value & 3)];
    return (low_bits != block_io_pv_b[b]) != bit(c ^ value, 2);
}

template <typename Cpu>
void finish_block_io(Cpu& cpu, u8 opcode, u8 value) {
    const int step = block_step(opcode);
    const int port = Cpu::quirks.block_io_wraps_port ? u8(cpu.c() + step) : cpu.c() + step;
    cpu.hl += step;
    cpu.f() = sz_flags[cpu.b()] | flag_if(bit(value, 7), FLAG_N) |
              flag_if(bit(port + value, 8), FLAG_H | FLAG_C) |
              flag_if(block_io_parity(cpu.b(), cpu.c(), value, step), FLAG_PV);
    repeat_if(cpu, opcode, cpu.b() != 0);
}

template <typename Cpu>
void block_input(Cpu& cpu, u8 opcode) {
    const u8 value = cpu.in(cpu.bc);
    --cpu.b();
    write(cpu, cpu.hl, value);
    finish_block_io(cpu, opcode, value);
}

template <typename Cpu>
void block_output(Cpu& cpu, u8 opcode) {
    const u8 value = read(cpu, cpu.hl);
    --cpu.b();
    cpu.out(cpu.bc, value);
    finish_block_io(cpu, opcode, value);
}

}  // namespace vesk::z80

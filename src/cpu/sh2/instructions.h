// What the SH-2's instructions do. Each costs one cycle, and those that cost more say so here or
// in the dispatch.
#pragma once

#include <algorithm>

#include "cpu/arithmetic.h"
#include "cpu/sh2/access.h"

namespace vesk::sh2 {

inline constexpr u32& R0 = cpu.r[0];
inline constexpr u32& SP = cpu.r[15];

inline void takes_cycles(int total) { sh2_icount -= total - 1; }

inline bool flag(unsigned n) { return bit(cpu.sr, n); }
inline void set_flag(unsigned n, bool value) { cpu.sr = with_bit(cpu.sr, n, value); }
inline void set_t(bool value) { set_flag(SR_T, value); }

inline void set_sr(u32 value) {
    cpu.sr = value & SR_MASK;
    cpu.check_irq = true;
}

// --- Operands. Bytes and words are loaded with their sign. ---

template <typename T>
u32 read_signed(u32 address) {
    return std::make_signed_t<T>(read<T>(address));
}

template <typename T>
u32 load(u32 address) {
    cpu.ea = address;
    return read_signed<T>(address);
}

template <typename T>
void store(u32 address, u32 value) {
    cpu.ea = address;
    write(address, T(value));
}

template <typename T>
u32 load_and_advance(u32& pointer) {
    const u32 value = read_signed<T>(pointer);
    pointer += sizeof(T);
    return value;
}

template <typename T>
void store_predecrement(u32& pointer, u32 value) {
    pointer -= sizeof(T);
    write(pointer, T(value));
}

// The forms that control and system registers use, which leave their address in `ea`.
inline u32 pop(u32& pointer) {
    cpu.ea = pointer;
    return load_and_advance<u32>(pointer);
}

inline void push(u32& pointer, u32 value) {
    pointer -= 4;
    store<u32>(pointer, value);
}

inline u32 pop_control(u32& pointer) {
    takes_cycles(3);
    return pop(pointer);
}

inline void push_control(u32& pointer, u32 value) {
    push(pointer, value);
    takes_cycles(2);
}

// The program counter as instructions see it: their own address plus four.
inline u32 pc_base() { return cpu.pc + 2; }
inline u32 literal_address(u32 index) { return (pc_base() & ~3u) + 4 * index; }

inline void test_gbr_byte(u32 immediate) {
    set_t((load<u8>(cpu.gbr + R0) & immediate) == 0);
    takes_cycles(3);
}

// AND.B, OR.B and XOR.B
template <typename Operation>
void modify_gbr_byte(Operation operation, u32 immediate) {
    const u32 address = cpu.gbr + R0;
    store<u8>(address, operation(load<u8>(address), immediate));
    takes_cycles(3);
}

inline void test_and_set(u32 address) {
    const u32 value = load<u8>(address);
    set_t(value == 0);
    store<u8>(address, value | 0x80);
    takes_cycles(4);
}

// --- Arithmetic. These give the result and set T. ---

inline u32 with_carry(AluResult<u32> result) {
    set_t(result.carry);
    return result.value;
}

inline u32 with_overflow(AluResult<u32> result) {
    set_t(result.overflow);
    return result.value;
}

inline u32 shift_left(u32 value, bool bit_in) {
    set_t(is_negative(value));
    return value << 1 | bit_in;
}

inline u32 shift_right(u32 value, bool bit_in) {
    set_t(bit(value, 0));
    return value >> 1 | flag_if(bit_in, sign_bit<u32>);
}

inline bool has_zero_byte(u32 value) {
    return !(value & 0xff) || !(value & 0xff00) || !(value & 0xff0000) || !(value & 0xff000000);
}

// --- Multiplication and division ---

inline u64 mac() { return u64{cpu.mach} << 32 | cpu.macl; }

inline void set_mac(u64 value) {
    cpu.mach = u32(value >> 32);
    cpu.macl = u32(value);
}

// MUL.L keeps only the low half, and leaves MACH alone.
inline void multiply_low(u32 a, u32 b) {
    cpu.macl = a * b;
    takes_cycles(2);
}

// The factors come extended with their sign or with zeros.
inline void multiply_long(u64 a, u64 b) {
    set_mac(a * b);
    takes_cycles(2);
}

inline i64 saturate(i64 value, unsigned width) {
    const i64 limit = i64{1} << (width - 1);
    return std::clamp(value, -limit, limit - 1);
}

// With S set, MAC.W accumulates in 32 bits and MAC.L in 48.
template <typename T>
void multiply_accumulate(u32& rn, u32& rm) {
    const i64 factor = i32(load_and_advance<T>(rn));
    const i64 product = factor * i32(load_and_advance<T>(rm));
    if (!flag(SR_S)) {
        set_mac(mac() + product);
    } else if (sizeof(T) == 2) {
        cpu.macl = u32(saturate(i32(cpu.macl) + product, 32));
    } else {
        set_mac(saturate((i64(mac() << 16) >> 16) + product, 48));
    }
    takes_cycles(3);
}

inline void start_division(bool dividend_negative, bool divisor_negative) {
    set_flag(SR_Q, dividend_negative);
    set_flag(SR_M, divisor_negative);
    set_t(dividend_negative != divisor_negative);
}

// DIV1: one step of a non-restoring division, whose quotient bit goes to T.
inline void division_step(u32& rn, const u32& rm) {
    const bool top = is_negative(rn);
    rn = rn << 1 | flag(SR_T);
    const auto step = flag(SR_Q) == flag(SR_M) ? alu_subtract(rn, rm) : alu_add(rn, rm);
    rn = step.value;
    set_flag(SR_Q, top ^ step.carry ^ flag(SR_M));
    set_t(flag(SR_Q) == flag(SR_M));
}

// DT. When BF leads straight back to it, the rounds that fit in the slice are skipped.
inline void decrement_and_test(u32& rn) {
    constexpr u16 BF_TO_PREVIOUS = 0x8bfd;
    constexpr int round_cycles = 4;
    set_t(--rn == 0);
    if (sh2_fetch(cpu.prev_pc) == BF_TO_PREVIOUS && rn > 1 && sh2_icount > round_cycles) {
        const u32 rounds = std::min<u32>(rn - 1, (sh2_icount - 1) / round_cycles);
        rn -= rounds;
        sh2_icount -= int(rounds) * round_cycles;
    }
}

// --- Branches and exceptions ---

// Notes the target in `ea`, as all branches but BRAF and BSRF do.
inline u32 target(u32 address) { return cpu.ea = address; }
inline u32 relative_target(i32 words) { return target(pc_base() + 2 * words); }

inline void delayed_branch(u32 address) {
    cpu.delay = cpu.prev_pc;
    cpu.pc = address;
    takes_cycles(2);
}

inline void delayed_call(u32 address) {
    cpu.pr = pc_base();
    delayed_branch(address);
}

inline void branch_if(bool taken, i32 words) {
    if (!taken) return;
    cpu.pc = relative_target(words);
    takes_cycles(3);
}

inline void delayed_branch_if(bool taken, i32 words) {
    if (taken) delayed_branch(relative_target(words));
}

// BRA. One to itself with a NOP in its slot can only wait, so the slice is given up.
inline void branch_always(i32 words) {
    constexpr u16 NOP = 0x0009;
    constexpr int round_cycles = 3;
    if (words == -2 && sh2_fetch(cpu.prev_pc) == NOP) sh2_icount %= round_cycles;
    delayed_branch(relative_target(words));
}

inline u32 vector_address(u32 vector) { return cpu.vbr + 4 * vector; }

inline void enter_exception(u32 vector) {
    store_predecrement<u32>(SP, cpu.sr);
    store_predecrement<u32>(SP, cpu.pc);
    cpu.pc = read<u32>(vector_address(vector));
}

inline void trap(u32 vector) {
    cpu.ea = vector_address(vector);
    enter_exception(vector);
    takes_cycles(8);
}

inline void return_from_exception() {
    cpu.delay = cpu.prev_pc;
    cpu.pc = pop(SP);
    set_sr(pop(SP));
    takes_cycles(4);
}

inline constexpr int SLEEP_CYCLES = 3;

inline void sleep() {
    cpu.pc -= 2;
    cpu.sleeping = true;
    takes_cycles(SLEEP_CYCLES);
}

}  // namespace vesk::sh2

// The arithmetic of the Z80 and Z180, with its flags.
#pragma once

#include <utility>

#include "cpu/z80/state.h"

namespace vesk::z80 {

// The rule runs at compile time for all 256 bytes, so a flag lookup at run time is a single array
// read.
template <typename Rule>
constexpr std::array<u8, 256> byte_table(Rule rule) {
    std::array<u8, 256> table{};
    for (unsigned value = 0; value < table.size(); ++value) table[value] = u8(rule(u8(value)));
    return table;
}

// Flags by result.
inline constexpr auto sz_flags =
    byte_table([](u8 v) { return (v & (FLAG_S | FLAGS_53)) | flag_if(v == 0, FLAG_Z); });
inline constexpr auto szp_flags =
    byte_table([](u8 v) { return sz_flags[v] | flag_if(has_even_parity(v), FLAG_PV); });
// Indexed by the value after masking with the tested bit. A clear bit therefore gives Z and PV
// together, and S appears only when bit 7 is tested and set.
inline constexpr auto bit_flags =
    byte_table([](u8 v) { return sz_flags[v] | flag_if(v == 0, FLAG_PV) | FLAG_H; });
// Indexed by the result, from which the operand follows: 0x80 can only come from 0x7f, a signed
// overflow, and a low digit of 0 means a carry out of bit 3, as from 0x0f to 0x10.
inline constexpr auto inc_flags = byte_table([](u8 v) {
    return sz_flags[v] | flag_if(v == 0x80, FLAG_PV) | flag_if((v & 0x0f) == 0, FLAG_H);
});
// The mirror image of the increment: 0x7f comes from 0x80, and a low digit of 0xf means a borrow,
// as from 0x10 to 0x0f.
inline constexpr auto dec_flags = byte_table([](u8 v) {
    return sz_flags[v] | flag_if(v == 0x7f, FLAG_PV) | flag_if((v & 0x0f) == 0x0f, FLAG_H) | FLAG_N;
});

// Replaces the flags, except those in `kept`.
inline void set_flags(Z80Registers& cpu, u8 kept, u8 flags) { cpu.f() = (cpu.f() & kept) | flags; }

// --- Eight bits ---------------------------------------------------------------------------------

inline u8 flags_of(const AluResult<u8>& result) {
    return sz_flags[result.value] | (result.carries & FLAG_H) | flag_if(result.overflow, FLAG_PV) |
           flag_if(result.carry, FLAG_C);
}

// 0x7f + 0x01 gives 0x80 with S, H and PV set and C clear: the signed range is exceeded, the
// unsigned one is not.
inline void add(Z80Registers& cpu, u8 operand, bool carry = false) {
    const auto sum = alu_add(cpu.a(), operand, carry);
    cpu.a() = sum.value;
    cpu.f() = flags_of(sum);
}

// C holds the borrow: 0x10 - 0x20 leaves 0xf0 with C set.
inline void subtract(Z80Registers& cpu, u8 operand, bool borrow = false) {
    const auto difference = alu_subtract(cpu.a(), operand, borrow);
    cpu.a() = difference.value;
    cpu.f() = flags_of(difference) | FLAG_N;
}

inline void add_carry(Z80Registers& cpu, u8 operand) { add(cpu, operand, cpu.flag(FLAG_C)); }

inline void subtract_carry(Z80Registers& cpu, u8 operand) {
    subtract(cpu, operand, cpu.flag(FLAG_C));
}

// The exchange yields the old accumulator as the operand and leaves 0 behind before subtract runs,
// so the difference is 0 - A. 0x01 becomes 0xff with C set, and 0x80 stays 0x80 with PV set.
inline void negate(Z80Registers& cpu) { subtract(cpu, std::exchange(cpu.a(), 0)); }

template <typename Cpu>
inline void compare(Cpu& cpu, u8 operand) {
    // The difference is only used for its flags and A is kept. Comparing 0x30 with 0x08 gives
    // 0x28, which sets both bits 5 and 3; copied from the operand, only bit 3 would be set.
    const u8 flags = flags_of(alu_subtract(cpu.a(), operand)) | FLAG_N;
    const u8 copied = Cpu::quirks.compare_copies_operand ? operand : flags;
    cpu.f() = (flags & ~FLAGS_53) | (copied & FLAGS_53);
}

inline void logical_and(Z80Registers& cpu, u8 operand) {
    cpu.f() = szp_flags[cpu.a() &= operand] | FLAG_H;
}
inline void logical_xor(Z80Registers& cpu, u8 operand) { cpu.f() = szp_flags[cpu.a() ^= operand]; }
inline void logical_or(Z80Registers& cpu, u8 operand) { cpu.f() = szp_flags[cpu.a() |= operand]; }

// C survives, unlike in add, so a counter can step between the parts of a longer sum without
// spoiling its carry.
inline void increment(Z80Registers& cpu, u8& value) { set_flags(cpu, FLAG_C, inc_flags[++value]); }
inline void decrement(Z80Registers& cpu, u8& value) { set_flags(cpu, FLAG_C, dec_flags[--value]); }

inline void decimal_adjust(Z80Registers& cpu) {
    const u8 old = cpu.a();
    // Both tests look at the accumulator before the correction. The limit is 0x99 because a low
    // digit above 9 will carry into the high one: 0x9a needs 0x66 and becomes 0x00 with C set.
    const bool carry = cpu.flag(FLAG_C) || old > 0x99;
    const bool low_digit_over = cpu.flag(FLAG_H) || (old & 0x0f) > 9;
    const u8 correction = (carry ? 0x60 : 0) | (low_digit_over ? 0x06 : 0);

    cpu.a() = cpu.flag(FLAG_N) ? old - correction : old + correction;
    // Only the 0x06 part can disturb bit 4, so a change there shows the half carry. After 0x15 +
    // 0x27 = 0x3c the result is 0x42 with H set.
    set_flags(cpu, FLAG_N,
              szp_flags[cpu.a()] | ((old ^ cpu.a()) & FLAG_H) | flag_if(carry, FLAG_C));
}

inline void complement(Z80Registers& cpu) {
    cpu.a() = ~cpu.a();
    set_flags(cpu, FLAGS_SZP | FLAG_C, (cpu.a() & FLAGS_53) | FLAG_H | FLAG_N);
}

inline void set_carry(Z80Registers& cpu) {
    set_flags(cpu, FLAGS_SZP, (cpu.a() & FLAGS_53) | FLAG_C);
}

inline void complement_carry(Z80Registers& cpu) {
    // H receives the old carry and C its opposite. The argument is worked out before set_flags
    // replaces the flags it reads.
    set_flags(cpu, FLAGS_SZP, (cpu.a() & FLAGS_53) | (cpu.flag(FLAG_C) ? FLAG_H : FLAG_C));
}

// --- Sixteen bits -------------------------------------------------------------------------------

template <typename Cpu>
inline u8 word_carry_flags(const AluResult<u16>& result) {
    // H is the carry into the high byte's upper half, as in 0x0fff + 1. Without the quirk bits 5
    // and 3 come out clear.
    const u8 copied = Cpu::quirks.word_sums_copy_result ? high_byte(result.value) : 0;
    return (copied & FLAGS_53) | flag_if(result.carry_out_of(11), FLAG_H) |
           flag_if(result.carry, FLAG_C);
}

template <typename Cpu>
inline u8 word_flags(const AluResult<u16>& result) {
    return word_carry_flags<Cpu>(result) | flag_if(result.negative(), FLAG_S) |
           flag_if(result.zero(), FLAG_Z) | flag_if(result.overflow, FLAG_PV);
}

template <typename Cpu>
inline void add16(Cpu& cpu, u16& pair, u16 operand) {
    // The operand is a copy, so adding a pair to itself works. S, Z and PV are kept here, whereas
    // the forms with carry below replace all flags.
    const auto sum = alu_add(pair, operand);
    pair = sum.value;
    set_flags(cpu, FLAGS_SZP, word_carry_flags<Cpu>(sum));
}

template <typename Cpu>
void add_carry16(Cpu& cpu, u16 operand) {
    const auto sum = alu_add(cpu.hl, operand, cpu.flag(FLAG_C));
    cpu.hl = sum.value;
    cpu.f() = word_flags<Cpu>(sum);
}

template <typename Cpu>
void subtract_carry16(Cpu& cpu, u16 operand) {
    const auto difference = alu_subtract(cpu.hl, operand, cpu.flag(FLAG_C));
    cpu.hl = difference.value;
    cpu.f() = word_flags<Cpu>(difference) | FLAG_N;
}

// --- Shifts and bits ----------------------------------------------------------------------------

// In the order of their opcodes: the even ones go left.
enum Shift : u8 { RLC, RRC, RL, RR, SLA, SRA, SLL, SRL };

struct Shifted {
    u8 value;
    bool carry;
};

// The carry returned is the bit pushed out, and the carry passed in matters to RL and RR only. RL
// of 0x80 with carry set gives 0x01 and carry; SRA of 0x81 repeats the sign and gives 0xc0 and
// carry.
constexpr Shifted shift(Shift kind, u8 value, bool carry) {
    const auto left = [=](bool in) { return Shifted{u8(value << 1 | in), bit(value, 7)}; };
    const auto right = [=](bool in) { return Shifted{u8(value >> 1 | in << 7), bit(value, 0)}; };
    switch (kind) {
    case RLC: return left(bit(value, 7));
    case RRC: return right(bit(value, 0));
    case RL: return left(carry);
    case RR: return right(carry);
    case SLA: return left(false);
    case SRA: return right(bit(value, 7));
    case SLL: return left(true);
    default: return right(false);
    }
}

template <Shift Kind, typename Cpu>
inline void rotate_accumulator(Cpu& cpu) {
    const Shifted result = shift(Kind, cpu.a(), cpu.flag(FLAG_C));
    // Must be read before the accumulator is replaced, since RRCA may need its old bits 5 and 3.
    const u8 copied = Kind == RRC && !Cpu::quirks.rrca_copies_result ? cpu.a() : result.value;
    cpu.a() = result.value;
    set_flags(cpu, FLAGS_SZP, (copied & FLAGS_53) | flag_if(result.carry, FLAG_C));
}

// The top two bits of an opcode after CB.
enum BitGroup : u8 { GROUP_SHIFT, GROUP_BIT, GROUP_RES, GROUP_SET };

// What the opcode after CB makes of a byte.
inline u8 bit_operation(Z80Registers& cpu, u8 opcode, u8 value) {
    // These three bits name the shift in the first group and a bit number in the others: 0x1e is
    // RR, 0x5e tests bit 3.
    const unsigned selector = bits(opcode, 3, 3);
    const u8 mask = u8(1 << selector);
    switch (bits(opcode, 6, 2)) {
    case GROUP_SHIFT: {
        const Shifted result = shift(Shift(selector), value, cpu.flag(FLAG_C));
        cpu.f() = szp_flags[result.value] | flag_if(result.carry, FLAG_C);
        return result.value;
    }
    // Returns the byte unchanged, since a test only affects flags. RES and SET do the reverse and
    // leave the flags alone.
    case GROUP_BIT: set_flags(cpu, FLAG_C, bit_flags[value & mask]); return value;
    case GROUP_RES: return value & ~mask;
    default: return value | mask;
    }
}

}  // namespace vesk::z80

// Shifts and rotates. They work in 64 bits, where every count from 0 to 63 is defined.
#include <algorithm>

#include "cpu/m68000/dispatch.h"

namespace vesk::m68000 {
namespace {

// In the order of their opcodes: two bits of kind above one of direction.
enum Shift : u32 { asr, asl, lsr, lsl, roxr, roxl, ror, rol };

// The carry is the last bit moved out, or for a rotate the last one carried round.
struct Shifted {
    u64 result;
    bool carry;
};

// The value must have no bits above size. A right rotate is a left one by the rest: in 8 bits,
// 0x01 right by 1 goes up by 7 to 0x80. A full turn gives the value back in the low bits.
template <bool left>
constexpr u64 rotate(u64 value, u32 size, u32 count) {
    const u32 up = left ? count % size : size - count % size;
    return value << up | value >> (size - up);
}

// For a count of 1 or more. Bits above the operand are left in the result.
template <Shift kind, typename T>
constexpr Shifted move_bits(T value, u32 count, bool x_bit) {
    if constexpr (kind == asl || kind == lsl) {
        const u64 result = u64{value} << count;
        // The last bit out lands just above the operand: byte 0x81 by 1 is 0x102, with bit 8 set.
        // Larger counts push it further up, and the carry is 0.
        return {result, bit(result, bit_count<T>)};
    } else if constexpr (kind == asr || kind == lsr) {
        // Widening first makes counts beyond the operand's size work: asr then fills with the
        // sign, lsr with zeros, and the carry is still bit count - 1.
        const i64 wide = kind == asr ? i64{as_signed(value)} : i64{value};
        return {u64(wide >> count), bit(wide, count - 1)};
    } else if constexpr (kind == roxr || kind == roxl) {
        // X is the top bit of a ring of 9, 17 or 33 bits. For roxr of byte 0x01 by 1 with X set,
        // the ring 0x101 becomes 0x180: the result is 0x80 and X stays set.
        const u64 ring = u64{x_bit} << bit_count<T> | value;
        const u64 result = rotate<kind == roxl>(ring, bit_count<T> + 1, count);
        return {result, bit(result, bit_count<T>)};
    } else {
        const u64 result = rotate<kind == rol>(value, bit_count<T>, count);
        return {result, bit(result, kind == rol ? 0 : bit_count<T> - 1)};
    }
}

template <Shift kind, typename T>
inline T shift(ConditionCodes& flags, T value, u32 count) {
    // Of the callers, a count register can bring 0 here. X is kept, and the rotates through X copy
    // it to C.
    if (count == 0) {
        flags.test(value);
        if (kind == roxr || kind == roxl) flags.c_bit = flags.x_bit;
        return value;
    }

    const Shifted shifted = move_bits<kind>(value, count, flags.x_bit);
    const T result = flags.test(T(shifted.result));
    // After test, which clears C. The old X has already gone into move_bits.
    flags.c_bit = shifted.carry;
    if (kind != ror && kind != rol) flags.x_bit = shifted.carry;

    // The sign has changed on the way unless the result is the true product.
    if (kind == asl) {
        // Byte 0x40 by 1 gives -128 instead of 128, so V is set; 0xc0 gives -128 from -64, so it
        // is not. Capping the count keeps the product within 64 bits, and beyond the operand's
        // size any value but 0 still differs from the result 0.
        flags.v_bit = as_signed(result) != i64{as_signed(value)} << std::min(count, bit_count<T>);
    }
    return result;
}

template <typename Cpu, Shift kind, typename T>
void shift_by_quick(Opcode op) {
    u32& reg = Cpu::state.d(op.y());
    set_low(reg, shift<kind>(Cpu::state, T(reg), op.quick()));
}

template <typename Cpu, Shift kind, typename T>
void shift_by_register(Opcode op) {
    // Copied before the operand is written, since both may be the same register.
    const int count = Cpu::state.d(op.x()) % 64;
    charge<Cpu>({2 * count, count});
    u32& reg = Cpu::state.d(op.y());
    set_low(reg, shift<kind>(Cpu::state, T(reg), count));
}

template <typename Cpu, Shift kind>
void shift_memory(Opcode op) {
    const Destination<Cpu, u16> target(op.ea());
    target.write(shift<kind>(Cpu::state, target.read(), 1));
}

// --- Rows ---------------------------------------------------------------------------------------

struct M68020Bases {
    int by_quick;
    int by_register;
    int in_memory;
};

Pattern of_kind(Pattern pattern, Shift kind) {
    return pattern.with('k', kind >> 1).with('d', kind & 1);
}

template <typename Cpu, Shift kind, typename T>
void add_register_forms(Decoder& decoder, M68020Bases m68020) {
    constexpr int base = by_size<T>(6, 8);
    decoder.add(of_kind(sized<T>("1110 xxx d ss 1 kk yyy"), kind), {base, m68020.by_register},
                shift_by_register<Cpu, kind, T>);

    // The count is part of the opcode, so each one gets a row with its full 68000 cost: with a
    // base of 6, three places take 12.
    for (int count = 1; count <= 8; ++count) {
        const int m68000 = kind == asl && count == 1 ? 8 : base + 2 * count;
        decoder.add(of_kind(sized<T>("1110 qqq d ss 0 kk yyy"), kind).with('q', count),
                    {m68000, m68020.by_quick}, shift_by_quick<Cpu, kind, T>);
    }
}

template <typename Cpu, Shift kind>
void add_shift(Decoder& decoder, M68020Bases m68020) {
    add_register_forms<Cpu, kind, u8>(decoder, m68020);
    add_register_forms<Cpu, kind, u16>(decoder, m68020);
    add_register_forms<Cpu, kind, u32>(decoder, m68020);
    // The 11 stands where the register forms have their size.
    decoder.add(of_kind("1110 0 kk d 11 eeeeee", kind), timing<u16>({8, m68020.in_memory}),
                forms(memory_alterable, shift_memory<Cpu, kind>));
}

}  // namespace

template <typename Cpu>
void add_shifts(Decoder& decoder) {
    add_shift<Cpu, asr>(decoder, {6, 6, 5});
    add_shift<Cpu, asl>(decoder, {8, 8, 6});
    add_shift<Cpu, lsr>(decoder, {4, 6, 5});
    add_shift<Cpu, lsl>(decoder, {4, 6, 5});
    add_shift<Cpu, roxr>(decoder, {12, 12, 5});
    add_shift<Cpu, roxl>(decoder, {12, 12, 5});
    add_shift<Cpu, ror>(decoder, {8, 8, 7});
    add_shift<Cpu, rol>(decoder, {8, 8, 7});
}

template void add_shifts<M68000>(Decoder&);
template void add_shifts<M68020>(Decoder&);

}  // namespace vesk::m68000

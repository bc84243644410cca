// Multiplication and division. Their costs do not depend on the operands.
#include <optional>

#include "cpu/m68000/dispatch.h"

namespace vesk::m68000 {
namespace {

// Extends by the sign or with zeros: a word of 0xffff becomes -1 or 65535.
template <typename T>
i64 widen(T value, bool is_signed) {
    return is_signed ? i64{as_signed(value)} : i64{value};
}

template <typename Cpu, bool is_signed>
void multiply_word(Opcode op) {
    const i64 source = widen(read_source<Cpu, u16>(op.ea()), is_signed);
    u32& reg = Cpu::state.d(op.x());
    // The product fits 32 bits either way: 0xffff * 0xffff is 0xfffe0001, and -0x8000 * -0x8000 is
    // 0x40000000. So V can stay clear, as test leaves it.
    reg = Cpu::state.test(u32(source * widen(u16(reg), is_signed)));
}

// The remainder has the sign of the dividend: -7 / 2 gives -3 and -1.
template <typename T>
struct Division {
    T quotient;
    T remainder;
};

// Sets the flags. On an overflow that is only V, and there is no result. A signed dividend comes
// extended to 64 bits.
template <typename T>
std::optional<Division<T>> divide(ConditionCodes& flags, u64 dividend, T divisor, bool is_signed) {
    // Dividing the magnitudes leaves no case that the host could trap on.
    const bool negative_dividend = is_signed && i64(dividend) < 0;
    const bool negative_divisor = is_signed && is_negative(divisor);
    const bool negative_quotient = negative_dividend != negative_divisor;
    if (negative_dividend) dividend = -dividend;
    if (negative_divisor) divisor = T(-divisor);

    // The divisor must not be 0 here. Both callers trap on that first.
    const u64 quotient = dividend / divisor;
    const u64 remainder = dividend % divisor;
    // A negative quotient reaches one further: for signed words the limit is 0x7fff, or 0x8000
    // when the result is to be negated.
    const u64 limit =
        is_signed ? low_mask(bit_count<T> - 1) + negative_quotient : low_mask(bit_count<T>);
    if (quotient > limit) {
        flags.v_bit = true;
        return std::nullopt;
    }
    // N and Z follow the quotient alone, and test clears V and C.
    return Division<T>{flags.test(T(negative_quotient ? -quotient : quotient)),
                       T(negative_dividend ? -remainder : remainder)};
}

// The rows below take these as their base, and divide_word subtracts them again on a zero divisor:
// for DIVU on the 68000 it charges 38 - 133 = -95. Keep both uses on the same constants.
constexpr Cycles divu_cycles = {133, 44};
constexpr Cycles divs_cycles = {150, 56};

template <typename Cpu, bool is_signed>
void divide_word(Opcode op) {
    const u16 divisor = read_source<Cpu, u16>(op.ea());
    // Cleared ahead of the zero test, because divide leaves C alone on an overflow and a trap
    // stacks the flags as they are.
    Cpu::state.c_bit = false;
    if (divisor == 0) {
        // The 68000 gives up early.
        charge<Cpu>({38 - (is_signed ? divs_cycles : divu_cycles).m68000, 0});
        return Cpu::trap(zero_divide_vector);
    }
    u32& reg = Cpu::state.d(op.x());
    if (const auto result = divide(Cpu::state, widen(reg, is_signed), divisor, is_signed)) {
        // The remainder goes in the high word: signed 0xfffffff9 by 2 leaves 0xfffffffd. After an
        // overflow the register keeps the dividend.
        reg = make_dword(result->remainder, result->quotient);
    }
}

// The extension word of the 68020's long forms. Where both registers are one, it ends up with the
// low half of the product, or the quotient.
struct LongForm {
    // Constructing a LongForm moves the program counter, so it has to come before read_source,
    // whose own extension words follow this one.
    u16 word = M68020::fetch();

    u32& low() const { return M68020::state.d(bits(word, 12, 3)); }
    bool is_signed() const { return bit(word, 11); }
    bool has_64_bits() const { return bit(word, 10); }
    u32& high() const { return M68020::state.d(bits(word, 0, 3)); }
};

void multiply_long(Opcode op) {
    ConditionCodes& flags = M68020::state;
    const LongForm form;
    const u64 source = widen(read_source<M68020, u32>(op.ea()), form.is_signed());
    // Unsigned arithmetic wraps modulo 2^64, which gives the right bits for signed factors too.
    const u64 product = source * widen(form.low(), form.is_signed());
    const u32 low = u32(product);

    if (form.has_64_bits()) {
        form.high() = flags.test(u32(product >> 32));
        // Z must cover all 64 bits, while N stays that of the high half.
        flags.z_value |= low;
    } else {
        flags.test(low);
        // V is set if extending the low half does not give the product back: unsigned 0x10000 *
        // 0x10000 leaves 0, with V and Z set.
        flags.v_bit = product != u64(widen(low, form.is_signed()));
    }
    form.low() = low;
}

void divide_long(Opcode op) {
    const LongForm form;
    const u32 divisor = read_source<M68020, u32>(op.ea());
    M68020::state.c_bit = false;
    if (divisor == 0) return M68020::trap(zero_divide_vector);

    const u64 dividend = form.has_64_bits() ? u64{form.high()} << 32 | form.low()
                                            : u64(widen(form.low(), form.is_signed()));
    if (const auto result = divide(M68020::state, dividend, divisor, form.is_signed())) {
        // Written before the quotient, which therefore wins if both are one register.
        form.high() = result->remainder;
        form.low() = result->quotient;
    }
}

Timing division_timing(Cycles base) {
    return timing<u16>(base)
        .except(indexed, base + Cycles{12, 7})
        .except(immediate, base + Cycles{4, 2});
}

}  // namespace

template <typename Cpu>
void add_multiplication(Decoder& decoder) {
    decoder.add("1100 xxx 011 eeeeee", timing<u16>({70, 27}),
                forms(data_modes, multiply_word<Cpu, false>));
    decoder.add("1100 xxx 111 eeeeee", timing<u16>({70, 27}),
                forms(data_modes, multiply_word<Cpu, true>));
    decoder.add("1000 xxx 011 eeeeee", division_timing(divu_cycles),
                forms(data_modes, divide_word<Cpu, false>), AtZero::run_ends);
    decoder.add("1000 xxx 111 eeeeee", division_timing(divs_cycles),
                forms(data_modes, divide_word<Cpu, true>), AtZero::run_ends);

    if constexpr (Cpu::is_68020) {
        decoder.add("0100 1100 00 eeeeee", timing<u32>({.m68020 = 43}),
                    forms(data_modes, multiply_long));
        decoder.add("0100 1100 01 eeeeee", timing<u32>({.m68020 = 84}),
                    forms(data_modes, divide_long));
    }
}

template void add_multiplication<M68000>(Decoder&);
template void add_multiplication<M68020>(Decoder&);

}  // namespace vesk::m68000

// Packed decimal: ABCD, SBCD and NBCD, and the 68020's PACK and UNPK.
//
// The two cores agree on every valid operand. They part where the manual is silent: on digits
// above 9, and on N. Neither touches V.
#include "cpu/m68000/alu.h"
#include "cpu/m68000/dispatch.h"

namespace vesk::m68000 {
namespace {

constexpr int low_digit(u8 value) { return value & 0x0f; }

// Each of these corrects the binary result, and sets C.
template <typename Cpu>
u8 decimal_sum(ConditionCodes& flags, u8 target, u8 source) {
    // Two valid digits can add up to more than nine: 0x45 + 0x38 is 0x7d in binary, but the low
    // digits make 13, so 6 is added and the result is 0x83.
    const int binary = target + source + flags.x_bit;
    const int low = low_digit(target) + low_digit(source) + flags.x_bit;
    const int result = low > 9 ? binary + 6 : binary;
    // For valid digits both tests give the same C. With 0x8f + 0x0a the binary sum is 0x99 and the
    // corrected one 0x9f: the 68020 carries and returns 0xff, the 68000 does not and returns 0x9f.
    flags.c_bit = (Cpu::is_68020 ? result : binary) > 0x99;
    return u8(flags.c_bit ? result + 0x60 : result);
}

template <typename Cpu>
u8 decimal_difference(ConditionCodes& flags, u8 target, u8 source) {
    // X is the borrow from the digits below. 0x10 - 0x20 is -0x10, which sets C, and taking off a
    // further 0x60 leaves 0x90 in the byte.
    const int binary = target - source - flags.x_bit;
    const int low = low_digit(target) - low_digit(source) - flags.x_bit;
    if constexpr (Cpu::is_68020) {
        const int result = low < 0 || low > 9 ? binary - 6 : binary;
        flags.c_bit = result < 0 || result > 0x99;
        return u8(flags.c_bit ? result - 0x60 : result);
    } else {
        const int result = low < 0 ? binary - 6 : binary;
        flags.c_bit = result < 0;
        // This tests the binary difference, while C tests the corrected one. They part only on
        // invalid digits: 0x10 - 0x0c is 4, corrected to -2, so C is set but 0x60 stays on, and
        // the byte is 0xfe.
        return u8(binary < 0 ? result - 0x60 : result);
    }
}

// ABCD and SBCD: Dy,Dx or -(Ay),-(Ax)
template <typename Cpu, auto operation, Mode mode>
void decimal(Opcode op) {
    ConditionCodes& flags = Cpu::state;
    // The source is read before the target is set up, which matters when both operands step down
    // through the same address register.
    const u8 source = read_source<Cpu, u8, mode>(op.y());
    const Destination<Cpu, u8, mode> target(op.x());
    const u8 result = finish_extended(flags, operation(flags, target.read(), source));
    // Has to follow the operation, as N on the 68000 is a copy of the C just set.
    flags.n_bit = Cpu::is_68020 ? is_negative(result) : flags.c_bit;
    target.write(result);
}

template <typename Cpu>
void nbcd(Opcode op) {
    ConditionCodes& flags = Cpu::state;
    const Destination<Cpu, u8> target(op.ea());
    const u8 source = target.read();
    u8 result;
    if constexpr (Cpu::is_68020) {
        // Takes the operand from 100, written with a low digit of ten. Zero is not written back.
        constexpr u8 hundred = 0x9a;
        // 0x9a - 0x25 is 0x75 and already decimal. 0x9a - 0x20 is 0x7a, whose low digit of ten is
        // carried below to give 0x80.
        result = u8(hundred - source - flags.x_bit);
        // X is set here as well as C, because the zero case returns before it gets to
        // finish_extended.
        flags.x_bit = flags.c_bit = result != hundred;
        if (low_digit(result) == 10 && flags.c_bit) result += 6;
        flags.n_bit = is_negative(result);
        if (!flags.c_bit) return;
    } else {
        // 0 - 0x25 comes out as 0x75 with C set. Unlike the 68020's path, this one writes a zero
        // back too.
        result = decimal_difference<Cpu>(flags, 0, source);
        flags.n_bit = is_negative(result);
    }
    target.write(finish_extended(flags, result));
}

// --- PACK and UNPK, each with an adjustment word after the opcode -------------------------------

u8 packed(u16 digits) {
    // The addition spans the whole word, so a carry from the low byte can change the upper digit.
    // ASCII 0x3132 with an adjustment of 0 packs to 0x12.
    const u32 adjusted = digits + M68020::fetch();
    return u8(bits(adjusted, 8, 4) << 4 | bits(adjusted, 0, 4));
}

// The reverse: 0x12 spreads to 0x0102, and an adjustment of 0x3030 turns that into ASCII 0x3132.
u16 unpacked(u8 digits) { return u16(make_word(digits >> 4, digits & 0x0f) + M68020::fetch()); }

u8 read_below(u32 reg) { return read_source<M68020, u8, predecrement>(reg); }
void write_below(u32 reg, u8 value) { Destination<M68020, u8, predecrement>(reg).write(value); }

void pack_register(Opcode op) {
    set_low(M68020::state.d(op.x()), packed(u16(M68020::state.d(op.y()))));
}

void pack_memory(Opcode op) {
    // Addresses go down and words are big-endian, so the low byte is met first. UNPK writes in the
    // same order.
    const u8 low = read_below(op.y());
    const u8 high = read_below(op.y());
    write_below(op.x(), packed(make_word(high, low)));
}

void unpk_register(Opcode op) {
    set_low(M68020::state.d(op.x()), unpacked(u8(M68020::state.d(op.y()))));
}

void unpk_memory(Opcode op) {
    const u16 digits = unpacked(read_below(op.y()));
    write_below(op.x(), low_byte(digits));
    write_below(op.x(), high_byte(digits));
}

}  // namespace

template <typename Cpu>
void add_decimal(Decoder& decoder) {
    constexpr auto abcd = decimal_sum<Cpu>;
    constexpr auto sbcd = decimal_difference<Cpu>;
    decoder.add("1100 xxx 100 000 yyy", {6, 4}, decimal<Cpu, abcd, data_register>);
    decoder.add("1100 xxx 100 001 yyy", {18, 16}, decimal<Cpu, abcd, predecrement>);
    decoder.add("1000 xxx 100 000 yyy", {6, 4}, decimal<Cpu, sbcd, data_register>);
    decoder.add("1000 xxx 100 001 yyy", {18, 16}, decimal<Cpu, sbcd, predecrement>);
    // Memory modes add their address time to the base: -(An) costs 8 + 6 = 14 on the 68000. A
    // register has a total of its own.
    decoder.add("0100 1000 00 eeeeee", timing<u8>({8, 6}).in_register({6, 6}),
                forms(data_alterable, nbcd<Cpu>));

    if constexpr (Cpu::is_68020) {
        decoder.add("1000 xxx 101 000 yyy", {.m68020 = 6}, pack_register);
        decoder.add("1000 xxx 101 001 yyy", {.m68020 = 13}, pack_memory);
        decoder.add("1000 xxx 110 000 yyy", {.m68020 = 8}, unpk_register);
        decoder.add("1000 xxx 110 001 yyy", {.m68020 = 13}, unpk_memory);
    }
}

template void add_decimal<M68000>(Decoder&);
template void add_decimal<M68020>(Decoder&);

}  // namespace vesk::m68000

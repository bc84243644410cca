// Addition, subtraction, logic, tests and compares, with the 68020's compare-and-swap.
#include "cpu/m68000/alu.h"
#include "cpu/m68000/dispatch.h"

namespace vesk::m68000 {
namespace {

using enum Operation;

// The source arrives as a value, so its extension words are fetched and its register stepped
// before the target's address is worked out. The target is addressed once, so a postincrement or
// predecrement steps its register once for the read and the write together.
template <typename Cpu, Operation operation, typename T, Mode mode>
inline void modify(u32 field, T source) {
    const Destination<Cpu, T, mode> target(field);
    target.write(apply<operation>(Cpu::state, target.read(), source));
}

// <ea>,Dn
template <typename Cpu, Operation operation, typename T, Mode mode>
void to_register(Opcode op) {
    modify<Cpu, operation, T, data_register>(op.x(), read_source<Cpu, T, mode>(op.ea()));
}

// Dn,<ea>
template <typename Cpu, Operation operation, typename T, Mode mode>
void from_register(Opcode op) {
    modify<Cpu, operation, T, mode>(op.ea(), T(Cpu::state.d(op.x())));
}

// #data,<ea>
template <typename Cpu, Operation operation, typename T, Mode mode>
void from_immediate(Opcode op) {
    // The immediate comes before the target's extension words in the instruction, and as an
    // argument it is fetched before `modify` builds the target.
    modify<Cpu, operation, T, mode>(op.ea(), fetch<Cpu, T>());
}

// ADDQ and SUBQ. An address register takes the whole result, and no flag changes.
template <typename Cpu, Operation operation, typename T, Mode mode>
void from_quick(Opcode op) {
    // The size is ignored here: even a word ADDQ changes all 32 bits of the address register.
    if constexpr (mode == address_register) {
        u32& reg = Cpu::state.a(op.y());
        reg = combine<operation>(reg, op.quick());
    } else {
        modify<Cpu, operation, T, mode>(op.ea(), T(op.quick()));
    }
}

// ADDA and SUBA
template <typename Cpu, Operation operation, typename T, Mode mode>
void to_address_register(Opcode op) {
    // A word source is sign-extended, so 0x8000 adds 0xffff8000. It is read before the target
    // register, so that ADDA.W (A0)+,A0 adds to the A0 that has already been stepped.
    const u32 source = as_signed(read_source<Cpu, T, mode>(op.ea()));
    u32& reg = Cpu::state.a(op.x());
    reg = combine<operation>(reg, source);
}

// ADDX and SUBX: Dy,Dx or -(Ay),-(Ax)
template <typename Cpu, Operation operation, typename T, Mode mode>
void extended(Opcode op) {
    // The fields hold bare register numbers, and the mode comes from the template argument alone.
    // With predecrement the source register steps first, so -(A0),-(A0) takes its source from the
    // higher address.
    modify<Cpu, operation, T, mode>(op.x(), read_source<Cpu, T, mode>(op.y()));
}

// NEG and NEGX
template <typename Cpu, Operation operation, typename T>
void negate(Opcode op) {
    // Negation is a subtraction from zero, and NEGX takes X away as well. A byte of 0x01 becomes
    // 0xff and sets both C and X.
    const Destination<Cpu, T> target(op.ea());
    target.write(apply<operation>(Cpu::state, T{0}, target.read()));
}

// NOT
template <typename Cpu, typename T>
void complement(Opcode op) {
    // Exclusive-or with all ones inverts each bit, and the flags follow by the same path as EOR.
    modify<Cpu, bit_eor, T, any_mode>(op.ea(), T(~0u));
}

template <typename Cpu, typename T, Mode mode>
void tst(Opcode op) {
    Cpu::state.test(read_source<Cpu, T, mode>(op.ea()));
}

// The flags describe the byte as it was before bit 7 is set: a zero byte sets Z, and 0x80 is
// written back.
template <typename Cpu>
void tas(Opcode op) {
    const Destination<Cpu, u8> target(op.ea());
    target.write(Cpu::state.test(target.read()) | 0x80);
}

template <typename Cpu, typename T, Mode mode>
void cmp(Opcode op) {
    // The source is read into a local first, so that its side effects are over before the target
    // is read. `compare` leaves X alone.
    const T source = read_source<Cpu, T, mode>(op.ea());
    compare(Cpu::state, T(Cpu::state.d(op.x())), source);
}

template <typename Cpu, typename T, Mode mode>
void cmpa(Opcode op) {
    // The comparison covers all 32 bits of the address register whatever the operand size, so a
    // word source is sign-extended first.
    const u32 source = as_signed(read_source<Cpu, T, mode>(op.ea()));
    compare(Cpu::state, Cpu::state.a(op.x()), source);
}

template <typename Cpu, typename T, Mode mode>
void cmpi(Opcode op) {
    // The immediate precedes the operand's extension words. Fetching both inside one call would
    // leave their order to the compiler.
    const T source = fetch<Cpu, T>();
    compare(Cpu::state, read_source<Cpu, T, mode>(op.ea()), source);
}

template <typename Cpu, typename T>
void cmpm(Opcode op) {
    // Source first, then target. When both name A0 at 0x1000, a byte compare takes its source from
    // 0x1000 and its target from 0x1001.
    const T source = read_source<Cpu, T, postincrement>(op.y());
    compare(Cpu::state, read_source<Cpu, T, postincrement>(op.x()), source);
}

// --- Compare and swap ---------------------------------------------------------------------------

constexpr Cycles swap_cycles = {.m68020 = 3};

struct SwapWord {
    // Constructing a SwapWord fetches the next extension word, so the place and order of these
    // objects follow the instruction stream.
    u16 word = M68020::fetch();

    u32 address() const { return M68020::state.gpr[bits(word, 12, 4)]; }  // CAS2 only
    u32 update() const { return M68020::state.d(bits(word, 6, 3)); }
    // A reference, because a failed swap loads the value found in memory into this register.
    u32& expected() const { return M68020::state.d(bits(word, 0, 3)); }

    template <typename T>
    bool matches(T found) const {
        // The flags stay as this comparison of the found value with the expected one leaves them,
        // and Z then decides the swap.
        compare(M68020::state, found, T(expected()));
        return M68020::state.holds(if_equal);
    }
};

template <typename T>
void cas(Opcode op) {
    // This word precedes the extension words of the effective address, so it must be fetched
    // before the target is built.
    const SwapWord registers;
    const Destination<M68020, T> target(op.ea());
    const T found = target.read();
    if (registers.matches(found)) {
        charge<M68020>(swap_cycles);
        target.write(T(registers.update()));
    } else {
        // Only the low part that the operand size covers is replaced, so a byte CAS keeps the
        // upper 24 bits of the register.
        set_low(registers.expected(), found);
    }
}

template <typename T>
void cas2(Opcode) {
    const SwapWord first;
    const SwapWord second;
    // Both operands are read before either is compared, because a mismatch in one reloads both
    // expected registers.
    const T first_found = M68020::read<T>(first.address());
    const T second_found = M68020::read<T>(second.address());
    // If the first pair differs, the second is not compared and the flags are those of the first.
    // Otherwise they come from the second.
    if (first.matches(first_found) && second.matches(second_found)) {
        charge<M68020>(swap_cycles);
        M68020::write(first.address(), T(first.update()));
        M68020::write(second.address(), T(second.update()));
    } else {
        set_low(first.expected(), first_found);
        // If both words name the same expected register, the second value found is the one that
        // remains.
        set_low(second.expected(), second_found);
    }
}

// --- Rows ---------------------------------------------------------------------------------------

// Of an instruction whose result, if it has one, goes to a register.
template <typename T>
Timing source_timing(int m68020_base) {
    return timing<T>({by_size<T>(4, 6), m68020_base}).in_register({by_size<T>(4, 8), m68020_base});
}

// Of one that changes its effective address, from its two bases on the 68000.
template <typename T>
Timing target_timing(int in_register, int in_memory) {
    // The figure for memory is the base and the register figure replaces it, though the parameters
    // come in the other order.
    return timing<T>({in_memory, 4}).in_register({in_register, 2});
}

// One of ADD, SUB, AND, OR and EOR: both directions on its `line`, and the immediate form.
template <typename Cpu, Operation operation, typename T>
void add_binary(Decoder& decoder, u32 line, u32 immediate_code) {
    // EOR has no form with a register as its target: on its line, these encodings belong to CMP.
    if constexpr (operation != bit_eor) {
        constexpr bool logical = operation == bit_and || operation == bit_or;
        decoder.add(sized<T>("llll xxx 0ss eeeeee").with('l', line), source_timing<T>(2),
                    specialise<(logical ? data_modes : source_modes<T>)>(
                        [](auto mode) { return &to_register<Cpu, operation, T, mode>; }));
    }

    // ADD, SUB, AND and OR leave out data registers here, since those encodings belong to other
    // instructions, such as ADDX and SUBX. EOR can write to a data register.
    constexpr ModeSet targets = operation == bit_eor ? data_alterable : memory_alterable;
    decoder.add(
        sized<T>("llll xxx 1ss eeeeee").with('l', line),
        target_timing<T>(by_size<T>(8, 12), by_size<T>(8, 12)),
        specialise<targets>([](auto mode) { return &from_register<Cpu, operation, T, mode>; }));

    decoder.add(sized<T>("0000 ccc 0ss eeeeee").with('c', immediate_code),
                target_timing<T>(by_size<T>(8, operation == bit_and ? 14 : 16), by_size<T>(12, 20)),
                specialise<data_alterable>(
                    [](auto mode) { return &from_immediate<Cpu, operation, T, mode>; }));
}

// The forms that only addition and subtraction have.
template <typename Cpu, Operation operation, typename T>
void add_additive(Decoder& decoder, u32 line) {
    // This 68000 takes a byte ADDQ or SUBQ to an address register for the word form.
    constexpr ModeSet quick_targets =
        Cpu::is_68020 && is_byte<T> ? data_alterable : data_alterable | set_of(address_register);
    decoder.add(
        sized<T>("0101 qqq dss eeeeee").with('d', operation == subtract),
        target_timing<T>(by_size<T>(4, 8), by_size<T>(8, 12)).except(address_register, {8, 2}),
        specialise<quick_targets>([](auto mode) { return &from_quick<Cpu, operation, T, mode>; }));

    // These two rows fill the register and predecrement encodings that `add_binary` leaves free.
    // ADDX.W D1,D0 is 1101 000 101 000 001, or 0xd141.
    constexpr Operation with_x = operation == add ? add_extended : subtract_extended;
    decoder.add(sized<T>("llll xxx 1ss 000 yyy").with('l', line), {by_size<T>(4, 8), 2},
                extended<Cpu, with_x, T, data_register>);
    decoder.add(sized<T>("llll xxx 1ss 001 yyy").with('l', line), {by_size<T>(18, 30), 12},
                extended<Cpu, with_x, T, predecrement>);

    // There is no byte form. Size bits of 11 mark the address-register forms, and the bit above
    // them chooses long over word.
    if constexpr (!is_byte<T>) {
        decoder.add(Pattern("llll xxx w11 eeeeee").with('l', line).with('w', is_long<T>),
                    source_timing<T>(2), specialise<all_modes>([](auto mode) {
                        return &to_address_register<Cpu, operation, T, mode>;
                    }));
    }
}

template <typename Cpu, typename T>
void add_compares(Decoder& decoder) {
    // This 68000 also compares with the low byte of an address register, and tests one.
    constexpr ModeSet sources = Cpu::is_68020 ? source_modes<T> : all_modes;
    // The mask with `source_modes<T>` still applies on the 68000, so an address register can be
    // tested only at sizes that accept one as a source.
    constexpr ModeSet tested =
        source_modes<T> & (Cpu::is_68020 ? all_modes : data_alterable | set_of(address_register));
    // CMPI never writes its operand, which is why the 68020 can allow PC-relative modes here.
    constexpr ModeSet targets = Cpu::is_68020 ? data_alterable | pc_modes : data_alterable;

    decoder.add(sized<T>("1011 xxx 0ss eeeeee"), source_timing<T>(2),
                specialise<sources>([](auto mode) { return &cmp<Cpu, T, mode>; }));
    decoder.add(sized<T>("0000 1100 ss eeeeee"),
                timing<T>({by_size<T>(8, 12), 2}).in_register({by_size<T>(8, 14), 2}),
                specialise<targets>([](auto mode) { return &cmpi<Cpu, T, mode>; }));
    decoder.add(sized<T>("1011 xxx 1ss 001 yyy"), {by_size<T>(12, 20), 9}, cmpm<Cpu, T>);
    // Only the 68020 accepts an immediate operand, so that exception gives no 68000 figure.
    decoder.add(sized<T>("0100 1010 ss eeeeee"), timing<T>({4, 2}).except(immediate, {.m68020 = 6}),
                specialise<tested>([](auto mode) { return &tst<Cpu, T, mode>; }));

    if constexpr (!is_byte<T>) {
        decoder.add(Pattern("1011 xxx w11 eeeeee").with('w', is_long<T>), source_timing<T>(4),
                    specialise<all_modes>([](auto mode) { return &cmpa<Cpu, T, mode>; }));
    }
    if constexpr (Cpu::is_68020) {
        // CAS numbers its sizes from one: 1 / 2 + 1 = 1 for a byte, 2 for a word and 3 for a long.
        // `sized` therefore does not fit.
        const Pattern pattern = Pattern("0000 1ss 011 eeeeee").with('s', sizeof(T) / 2 + 1);
        decoder.add(pattern, timing<T>({.m68020 = 12}), forms(memory_alterable, cas<T>));
        // CAS2 uses the field that would mean an immediate operand, which `memory_alterable`
        // leaves out, so it does not collide with CAS. The word form is 0x0cfc and the long form
        // 0x0efc.
        if (!is_byte<T>) decoder.add(pattern.with('e', 0b111'100), {.m68020 = 12}, cas2<T>);
    }
}

template <typename Cpu, typename T>
void add_size(Decoder& decoder) {
    // The first code is the top four bits of the opcode, the second the operation field of the
    // immediate form.
    add_binary<Cpu, bit_or, T>(decoder, 0b1000, 0b000);
    add_binary<Cpu, bit_and, T>(decoder, 0b1100, 0b001);
    add_binary<Cpu, subtract, T>(decoder, 0b1001, 0b010);
    add_binary<Cpu, add, T>(decoder, 0b1101, 0b011);
    add_binary<Cpu, bit_eor, T>(decoder, 0b1011, 0b101);
    add_additive<Cpu, subtract, T>(decoder, 0b1001);
    add_additive<Cpu, add, T>(decoder, 0b1101);
    add_compares<Cpu, T>(decoder);

    // These handlers decode their mode as they run, so one handler serves every mode in the set.
    const auto add_unary = [&](Pattern pattern, Handler handler) {
        decoder.add(sized<T>(pattern), target_timing<T>(by_size<T>(4, 6), by_size<T>(4, 6)),
                    forms(data_alterable, handler));
    };
    add_unary("0100 0000 ss eeeeee", negate<Cpu, subtract_extended, T>);
    add_unary("0100 0100 ss eeeeee", negate<Cpu, subtract, T>);
    add_unary("0100 0110 ss eeeeee", complement<Cpu, T>);
}

}  // namespace

template <typename Cpu>
void add_arithmetic(Decoder& decoder) {
    add_size<Cpu, u8>(decoder);
    add_size<Cpu, u16>(decoder);
    add_size<Cpu, u32>(decoder);
    // TAS takes the size code 11 that TST leaves unused, and it exists only for bytes, so it is
    // added once and not for each size.
    decoder.add("0100 1010 11 eeeeee", timing<u8>({14, 12}).in_register({4, 4}),
                forms(data_alterable, tas<Cpu>));
}

template void add_arithmetic<M68000>(Decoder&);
template void add_arithmetic<M68020>(Decoder&);

}  // namespace vesk::m68000

// Data movement: MOVE, MOVEA, MOVEQ, MOVEM, MOVEP, LEA, PEA, EXG, SWAP, EXT and CLR.
#include "cpu/m68000/dispatch.h"

namespace vesk::m68000 {
namespace {

// The source is read completely before the destination is resolved, since its extension words come
// first in the instruction stream and its postincrement or predecrement must already show if both
// operands use the same address register. Source and destination modes are template parameters, so
// each pair that add_move lists gets a function of its own.
template <typename Cpu, typename T, Mode from, Mode to>
void move(Opcode op) {
    const T value = read_source<Cpu, T, from>(op.ea());
    Destination<Cpu, T, to>(op.destination_ea()).write(value);
    Cpu::state.test(value);
}

// A word is sign-extended to fill the register: 0x8000 arrives as 0xffff8000. The flags stay as
// they are, which is why test() is not called here as it is in move.
template <typename Cpu, typename T, Mode mode>
void movea(Opcode op) {
    Cpu::state.a(op.x()) = as_signed(read_source<Cpu, T, mode>(op.ea()));
}

template <typename Cpu>
void moveq(Opcode op) {
    // The low opcode byte is widened before the test, so the flags describe the long result: 0xff
    // gives 0xffffffff, a negative value.
    Cpu::state.d(op.x()) = Cpu::state.test(u32(as_signed(u8(op.word))));
}

// Unlike the chip, this does not read its operand first.
template <typename Cpu, typename T, Mode mode>
void clr(Opcode op) {
    Destination<Cpu, T, mode>(op.ea()).write(0);
    Cpu::state.test(T{0});
}

// --- MOVEM --------------------------------------------------------------------------------------

// Calls `transfer` with the number of each set bit of a register list, lowest first.
template <typename Cpu, typename T, typename Transfer>
void for_each_listed(u32 list, Transfer transfer) {
    // Clearing the lowest set bit each round visits only the listed registers: 0b1010 yields 1,
    // then 3. An empty list transfers and charges nothing.
    for (; list != 0; list &= list - 1) {
        transfer(std::countr_zero(list));
        charge<Cpu>({by_size<T>(4, 8), 4});
    }
}

template <typename Cpu, typename T>
void movem_to_memory(Opcode op) {
    // The register list directly follows the opcode, so it has to be fetched before address_of
    // takes any extension words of the operand.
    const u16 list = Cpu::fetch();
    u32 address = address_of<Cpu, T>(op.ea());
    for_each_listed<Cpu, T>(list, [&](int n) {
        Cpu::write(address, T(Cpu::state.gpr[n]));
        address += sizeof(T);
    });
}

// The list is reversed. If it has the base register, a 68020 stores that already decremented.
template <typename Cpu, typename T>
void movem_predecrement(Opcode op) {
    const u16 list = Cpu::fetch();
    u32& base = Cpu::state.a(op.y());
    u32 address = base;
    // Only the register changes here, not the local address, so a listed base is stored as its old
    // value less one operand. The assignment after the loop replaces this value, and with an empty
    // list it restores the original.
    if constexpr (Cpu::is_68020) base -= sizeof(T);
    for_each_listed<Cpu, T>(list, [&](int n) {
        address -= sizeof(T);
        // Bit 0 stands for A7 and bit 15 for D0. With longs, A7 at 0x1000 and list 0x8001, A7 goes
        // to 0xffc and D0 to 0xff8, so the lowest register ends at the lowest address.
        Cpu::write(address, T(Cpu::state.gpr[15 - n]));
    });
    base = address;
}

template <typename Cpu, typename T>
void movem_from_memory(Opcode op) {
    const u16 list = Cpu::fetch();
    u32 address = address_of<Cpu, T>(op.ea());
    for_each_listed<Cpu, T>(list, [&](int n) {
        // Words are sign-extended into data registers too, not only address registers. The address
        // is held locally, so loading the register it came from does not disturb later reads.
        Cpu::state.gpr[n] = as_signed(read_in_space_of<Cpu, T>(op.ea(), address));
        address += sizeof(T);
    });
}

template <typename Cpu, typename T>
void movem_postincrement(Opcode op) {
    const u16 list = Cpu::fetch();
    u32 address = Cpu::state.a(op.y());
    for_each_listed<Cpu, T>(list, [&](int n) {
        Cpu::state.gpr[n] = as_signed(Cpu::template read<T>(address));
        address += sizeof(T);
    });
    // This comes after the loop, so if the base register is in the list, the value loaded into it
    // is lost to the final address.
    Cpu::state.a(op.y()) = address;

    // The 68000's form has no fixed cost, and no instruction may be free.
    if (list == 0) charge<Cpu>({4, 0});
}

// --- The rest -----------------------------------------------------------------------------------

// MOVEP reaches every other byte, as an 8-bit chip on one half of the bus needs it.
template <typename Cpu, typename T>
void movep_to_memory(Opcode op) {
    u32 address = address_of<Cpu, u8, displaced>(op.y());
    // The highest byte goes to the lowest address: a long 0x11223344 at address a puts 0x11 at a
    // and 0x44 at a + 6. The shift must be signed, as the loop ends when it drops below zero.
    for (int shift = bit_count<T> - 8; shift >= 0; shift -= 8, address += 2) {
        Cpu::write(address, u8(Cpu::state.d(op.x()) >> shift));
    }
}

template <typename Cpu, typename T>
void movep_from_memory(Opcode op) {
    const u32 address = address_of<Cpu, u8, displaced>(op.y());
    T value = 0;
    for (u32 n = 0; n < sizeof(T); ++n) {
        value = T(value << 8 | Cpu::template read<u8>(address + 2 * n));
    }
    // The word form replaces only the low half of the register.
    set_low(Cpu::state.d(op.x()), value);
}

template <typename Cpu, Mode mode>
void lea(Opcode op) {
    Cpu::state.a(op.x()) = address_of<Cpu, u32, mode>(op.ea());
}

template <typename Cpu>
void pea(Opcode op) {
    // The address is worked out before the push moves the stack pointer, so an operand based on A7
    // uses the old value.
    push<Cpu>(address_of<Cpu, u32>(op.ea()));
}

// The low four bits of the opcode name any of the sixteen registers.
template <typename Cpu, Mode x_kind>
void exg(Opcode op) {
    u32& x = x_kind == data_register ? Cpu::state.d(op.x()) : Cpu::state.a(op.x());
    std::swap(x, Cpu::state.gpr[bits(op.word, 0, 4)]);
}

template <typename Cpu>
void swap(Opcode op) {
    u32& reg = Cpu::state.d(op.y());
    // The flags come from all 32 bits after the exchange: 0x12348000 becomes 0x80001234 and tests
    // negative.
    reg = Cpu::state.test(std::rotl(reg, 16));
}

template <typename Cpu, typename From, typename To>
void ext(Opcode op) {
    u32& reg = Cpu::state.d(op.y());
    // Only the width of To is replaced and tested. From byte to word, 0x12345680 becomes
    // 0x1234ff80.
    set_low(reg, Cpu::state.test(To(as_signed(From(reg)))));
}

// --- Rows ---------------------------------------------------------------------------------------

// What a destination adds to MOVE on the 68020.
constexpr ByMode<int> m68020_destination_times = {0, 0, 2, 2, 3, 3, 5, 2, 4};

template <typename Cpu, typename T>
void add_move(Decoder& decoder, Pattern pattern) {
    // This 68000 also moves the low byte of an address register.
    constexpr ModeSet sources = Cpu::is_68020 ? source_modes<T> : all_modes;
    // Indexed by destination mode first; each element holds the forms for the source modes.
    constexpr ByMode<Forms> moves = specialise<data_alterable>([](auto to) {
        return specialise<sources>(
            [](auto from) { return &move<Cpu, T, from, decltype(to)::value>; });
    });

    for (u32 field = 0; mode_of(field) < mode_count; ++field) {
        const u32 to = mode_of(field);
        // The destination's cost serves as the base to which timing() then adds the source's. On
        // the 68020, destination mode 6 gives 2 + 5 = 7.
        const Cycles base = {timing<T>({4, 0})[to].m68000, 2 + m68020_destination_times[to]};
        // MOVE's destination has its mode and register fields in the reverse order of an ordinary
        // operand: field 0x39 becomes m = 7 and x = 1.
        decoder.add(pattern.with('m', field >> 3).with('x', field & 7), timing<T>(base), moves[to]);
    }

    if constexpr (!is_byte<T>) {
        decoder.add(pattern.with('m', address_register), timing<T>({4, 2}),
                    specialise<all_modes>([](auto mode) { return &movea<Cpu, T, mode>; }));
    }
}

template <typename Cpu, typename T>
void add_clr(Decoder& decoder) {
    constexpr int base = by_size<T>(4, 6);
    decoder.add(sized<T>("0100 0010 ss eeeeee"), timing<T>({base, 4}).in_register({base, 2}),
                specialise<data_alterable>([](auto mode) { return &clr<Cpu, T, mode>; }));
}

template <typename Cpu, typename T>
void add_multiple_moves(Decoder& decoder) {
    // Costs in these MOVEM rows leave out the registers, which for_each_listed charges as it runs:
    // three longs add 24 cycles on the 68000 and 12 on the 68020.
    const auto row = [](Pattern pattern) { return pattern.with('l', is_long<T>); };
    constexpr std::array<int, 7> m68000_totals = {16, 24, 28, 24, 28, 24, 26};
    const Timing loading =
        Timing(m68000_totals, 8).except(pc_displaced, {24, 9}).except(pc_indexed, {26, 11});

    decoder.add(row("0100 1000 1l eeeeee"), Timing(m68000_totals, 4),
                forms(control_alterable, movem_to_memory<Cpu, T>));
    decoder.add(row("0100 1100 1l eeeeee"), loading,
                forms(control_modes, movem_from_memory<Cpu, T>));
    decoder.add(row("0100 1000 1l 100 yyy"), {8, 4}, movem_predecrement<Cpu, T>);
    // With a table cost of 0 on the 68000, the whole charge is made while the instruction runs.
    // Unlike other rows here, this one ends the slice at a count of exactly 0.
    decoder.add(row("0100 1100 1l 011 yyy"), {0, 8}, movem_postincrement<Cpu, T>, AtZero::run_ends);

    decoder.add(row("0000 xxx 10l 001 yyy"), {by_size<T>(28, 36), by_size<T>(12, 18)},
                movep_from_memory<Cpu, T>);
    decoder.add(row("0000 xxx 11l 001 yyy"), {by_size<T>(28, 36), by_size<T>(11, 17)},
                movep_to_memory<Cpu, T>);
}

}  // namespace

template <typename Cpu>
void add_moves(Decoder& decoder) {
    // MOVE has its own size code, 01 for byte, 11 for word and 10 for long, so its patterns are
    // spelled out.
    add_move<Cpu, u8>(decoder, "0001 xxx mmm eeeeee");
    add_move<Cpu, u16>(decoder, "0011 xxx mmm eeeeee");
    add_move<Cpu, u32>(decoder, "0010 xxx mmm eeeeee");
    add_clr<Cpu, u8>(decoder);
    add_clr<Cpu, u16>(decoder);
    add_clr<Cpu, u32>(decoder);
    add_multiple_moves<Cpu, u16>(decoder);
    add_multiple_moves<Cpu, u32>(decoder);

    decoder.add("0100 xxx 111 eeeeee", Timing({12, 20, 26, 20, 24, 20, 22}, 2),
                specialise<control_modes>([](auto mode) { return &lea<Cpu, mode>; }));
    decoder.add("0100 1000 01 eeeeee", Timing({20, 28, 34, 28, 32, 28, 30}, 5),
                forms(control_modes, pea<Cpu>));

    decoder.add("0111 xxx 0 dddddddd", {4, 2}, moveq<Cpu>);
    decoder.add("1100 xxx 1 01000 yyy", {6, 2}, exg<Cpu, data_register>);
    decoder.add("1100 xxx 1 01001 yyy", {6, 2}, exg<Cpu, address_register>);
    // Data with address register: x is a data register, while the set bit 3 makes the low four
    // bits name an address register.
    decoder.add("1100 xxx 1 10001 yyy", {6, 2}, exg<Cpu, data_register>);
    // SWAP and EXT occupy the data register mode of the PEA and MOVEM patterns, which those rows
    // leave free by taking only memory modes.
    decoder.add("0100 1000 0100 0 yyy", {4, 4}, swap<Cpu>);
    decoder.add("0100 1000 1000 0 yyy", {4, 4}, ext<Cpu, u8, u16>);
    decoder.add("0100 1000 1100 0 yyy", {4, 4}, ext<Cpu, u16, u32>);

    if constexpr (Cpu::is_68020) {
        decoder.add("0100 1001 1100 0 yyy", {.m68020 = 4}, ext<Cpu, u8, u32>);
    } else {
        // This 68000 overlooks bit 8 of MOVEQ and EXT.L.
        decoder.add("0111 xxx 1 dddddddd", {.m68000 = 4}, moveq<Cpu>);
        decoder.add("0100 1001 1100 0 yyy", {.m68000 = 4}, ext<Cpu, u16, u32>);
    }
}

// The template's body is visible only here, so both cores are instantiated for callers elsewhere.
template void add_moves<M68000>(Decoder&);
template void add_moves<M68020>(Decoder&);

}  // namespace vesk::m68000

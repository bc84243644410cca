// Single bits, and the 68020's bit fields.
#include <algorithm>

#include "cpu/m68000/dispatch.h"

namespace vesk::m68000 {
namespace {

// --- Single bits: one of 32 in a data register, or one of 8 anywhere else -----------------------

enum BitOperation : u32 { btst, bchg, bclr, bset };
enum class BitNumber { in_register, in_extension };

template <typename Cpu, BitOperation operation, BitNumber source, typename T, Mode mode>
void single_bit(Opcode op) {
    const u32 number = source == BitNumber::in_register ? Cpu::state.d(op.x()) : Cpu::fetch();
    const T mask = T(1u << number % bit_count<T>);
    if constexpr (operation == btst) {
        Cpu::state.z_value = read_source<Cpu, T, mode>(op.ea()) & mask;
    } else {
        const Destination<Cpu, T, mode> target(op.ea());
        const T value = target.read();
        Cpu::state.z_value = value & mask;
        target.write(T(operation == bchg   ? value ^ mask
                       : operation == bclr ? value & ~mask
                                           : value | mask));
    }
}

template <typename Cpu, BitOperation operation, BitNumber source>
void add_bit_form(Decoder& decoder, Pattern pattern, ModeSet modes, int in_register,
                  int in_memory) {
    Forms handlers = forms(modes, single_bit<Cpu, operation, source, u8, any_mode>);
    handlers[data_register] = single_bit<Cpu, operation, source, u32, data_register>;
    decoder.add(pattern.with('o', operation),
                timing<u8>({in_memory, 4}).in_register({in_register, 4}), handlers);
}

// The costs are the 68000's, for a bit number in a register.
template <typename Cpu, BitOperation operation>
void add_single_bit(Decoder& decoder, ModeSet modes, int in_register, int in_memory) {
    add_bit_form<Cpu, operation, BitNumber::in_register>(decoder, "0000 xxx 1 oo eeeeee", modes,
                                                         in_register, in_memory);
    add_bit_form<Cpu, operation, BitNumber::in_extension>(decoder, "0000 100 0 oo eeeeee",
                                                          modes & ~set_of(immediate),
                                                          in_register + 4, in_memory + 4);
}

// --- Bit fields ---------------------------------------------------------------------------------

enum FieldOperation : u32 { bftst, bfextu, bfchg, bfexts, bfclr, bfffo, bfset, bfins };

// A field of 1 to 32 bits, whose offset counts from the top bit of its base. The fields that its
// functions take and give are aligned to the top of 32 bits.
struct BitField {
    BitField(Opcode op, u16 word)
        : operation(FieldOperation(bits(op.word, 8, 3))),
          reg(M68020::state.d(bits(word, 12, 3))),
          offset(bit(word, 11) ? M68020::state.d(bits(word, 6, 3)) : bits(word, 6, 5)),
          size(((bit(word, 5) ? M68020::state.d(bits(word, 0, 3)) : word) - 1) % 32 + 1),
          mask(~0u << (32 - size)),
          insertion(reg << (32 - size)) {}

    bool writes() const {
        return operation == bfchg || operation == bfclr || operation == bfset || operation == bfins;
    }

    // `data` with the field changed, given where its bits lie there and what BFINS puts in them.
    u32 changed(u32 data, u32 field_bits, u32 inserted) const {
        switch (operation) {
        case bfchg: return data ^ field_bits;
        case bfclr: return data & ~field_bits;
        case bfset: return data | field_bits;
        default: return (data & ~field_bits) | inserted;
        }
    }

    // Sets the flags and the result register from the field as it was found.
    void report(u32 found) const {
        M68020::state.test(operation == bfins ? insertion : found);
        if (operation == bfextu) reg = found >> (32 - size);
        if (operation == bfexts) reg = i32(found) >> (32 - size);
        if (operation == bfffo) reg = offset + std::min<u32>(std::countl_zero(found), size);
    }

    FieldOperation operation;
    u32& reg;
    u32 offset;
    u32 size;
    u32 mask;
    u32 insertion;
};

// In a register the field wraps from bit 0 round to bit 31.
void field_in_register(Opcode op) {
    BitField field(op, M68020::fetch());
    field.offset %= 32;
    const int turn = int(field.offset);
    u32& reg = M68020::state.d(op.y());

    const u32 aligned = std::rotl(reg, turn);
    if (field.writes()) reg = std::rotr(field.changed(aligned, field.mask, field.insertion), turn);
    field.report(aligned & field.mask);
}

// In memory the offset is signed. The field lies in a long word, and may reach into a fifth byte.
void field_in_memory(Opcode op) {
    const BitField field(op, M68020::fetch());
    const u32 address = address_of<M68020, u8>(op.ea()) + (i32(field.offset) >> 3);
    const u32 skip = field.offset % 8;

    const u32 head = M68020::read<u32>(address);
    if (field.writes()) {
        M68020::write(address, field.changed(head, field.mask >> skip, field.insertion >> skip));
    }
    u32 found = head << skip;

    if (const u8 tail_mask = u8(field.mask << (8 - skip))) {
        const u8 tail = M68020::read<u8>(address + 4);
        if (field.writes()) {
            const u32 inserted = field.insertion << (8 - skip);
            M68020::write(address + 4, u8(field.changed(tail, tail_mask, inserted)));
        }
        found |= tail >> (8 - skip);
    }
    field.report(found & field.mask);
}

void add_bit_fields(Decoder& decoder) {
    struct Row {
        FieldOperation operation;
        ModeSet modes;
        int in_register;
        int in_memory;
    };
    constexpr Row rows[] = {
        {bftst, control_modes, 6, 13},      {bfextu, control_modes, 8, 15},
        {bfchg, control_alterable, 12, 20}, {bfexts, control_modes, 8, 15},
        {bfclr, control_alterable, 12, 20}, {bfffo, control_modes, 18, 28},
        {bfset, control_alterable, 12, 20}, {bfins, control_alterable, 10, 17},
    };
    for (const Row& row : rows) {
        Forms handlers = forms(row.modes, field_in_memory);
        handlers[data_register] = field_in_register;
        decoder.add(Pattern("1110 1 ooo 11 eeeeee").with('o', row.operation),
                    timing<u8>({.m68020 = row.in_memory}).in_register({.m68020 = row.in_register}),
                    handlers);
    }
}

}  // namespace

template <typename Cpu>
void add_bit_operations(Decoder& decoder) {
    add_single_bit<Cpu, btst>(decoder, data_modes, 6, 4);
    add_single_bit<Cpu, bchg>(decoder, data_alterable, 8, 8);
    add_single_bit<Cpu, bclr>(decoder, data_alterable, 10, 8);
    add_single_bit<Cpu, bset>(decoder, data_alterable, 8, 8);
    if constexpr (Cpu::is_68020) add_bit_fields(decoder);
}

template void add_bit_operations<M68000>(Decoder&);
template void add_bit_operations<M68020>(Decoder&);

}  // namespace vesk::m68000

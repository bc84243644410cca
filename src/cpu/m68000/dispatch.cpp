/*
 * Turns rows of bit patterns, costs and handlers into a flat table indexed by opcode, one table
 * for each core. The first call of m68k_dispatch fills the whole table with a rejecting handler,
 * then lets each instruction group add its rows through a Decoder. The Decoder expands a row into
 * the opcodes it matches, and keeps from each cost only the column of its own core. Rows overwrite
 * what is there, so the fill has to come first and the order of rows counts.
 */
#include "cpu/m68000/dispatch.h"

namespace vesk::m68000 {
namespace {

struct AddressingTime {
    Cycles byte_or_word;
    Cycles long_word;
};

// This 68000 charges nothing for an immediate operand.
// clang-format off
constexpr ByMode<AddressingTime> addressing_times = {{
    {{ 0, 0}, { 0, 0}},  // Dn
    {{ 0, 0}, { 0, 0}},  // An
    {{ 4, 4}, { 8, 4}},  // (An)
    {{ 4, 4}, { 8, 4}},  // (An)+
    {{ 6, 5}, {10, 5}},  // -(An)
    {{ 8, 5}, {12, 5}},  // (d16,An)
    {{10, 7}, {14, 7}},  // (d8,An,Xn)
    {{ 8, 4}, {12, 4}},  // (xxx).W
    {{12, 4}, {16, 4}},  // (xxx).L
    {{ 8, 5}, {12, 5}},  // (d16,PC)
    {{10, 7}, {14, 7}},  // (d8,PC,Xn)
    {{ 0, 2}, { 0, 4}},  // #data
}};
// clang-format on

u16 bits_marked(std::string_view picture, char mark) {
    // Spaces only group the symbols; the other sixteen map to bits 15 to 0. In "1100 xxx 100 000
    // yyy" the mark 'x' gives 0x0e00.
    u16 marked = 0;
    for (const char symbol : picture) {
        if (symbol != ' ') marked = u16(marked << 1 | (symbol == mark));
    }
    return marked;
}

template <typename Cpu>
void unassigned(Opcode) {
    Cpu::reject(illegal_instruction_vector);
}

template <typename Cpu>
const DispatchTable& m68k_build_dispatch() {
    static DispatchTable table;
    table.fill({unassigned<Cpu>, 0, AtZero::run_ends, false});

    Decoder decoder(table, Cpu::cycle_column);
    add_moves<Cpu>(decoder);
    add_arithmetic<Cpu>(decoder);
    add_multiplication<Cpu>(decoder);
    add_decimal<Cpu>(decoder);
    add_shifts<Cpu>(decoder);
    add_bit_operations<Cpu>(decoder);
    add_flow<Cpu>(decoder);
    add_system<Cpu>(decoder);
    return table;
}

}  // namespace

Forms forms(ModeSet modes, Handler handler) {
    Forms result{};
    for (u32 mode = 0; mode < mode_count; ++mode) {
        if (bit(modes, mode)) result[mode] = handler;
    }
    return result;
}

Timing::Timing(Cycles base, bool long_operand) {
    for (u32 mode = 0; mode < mode_count; ++mode) {
        const AddressingTime& time = addressing_times[mode];
        totals_[mode] = base + (long_operand ? time.long_word : time.byte_or_word);
    }
}

// The 68000 starts from a base of 0, as its control modes are overwritten below. The list must
// match the set bits of control_modes in number and order.
Timing::Timing(const std::array<int, 7>& m68000_totals, int m68020_base)
    : Timing(Cycles{0, m68020_base}, false) {
    auto total = m68000_totals.begin();
    for (u32 mode = 0; mode < mode_count; ++mode) {
        if (bit(control_modes, mode)) totals_[mode].m68000 = *total++;
    }
}

Timing Timing::except(Mode mode, Cycles total) const {
    Timing changed = *this;
    // Replaces the sum, so `total` must already include any time for the address.
    changed.totals_[mode] = total;
    return changed;
}

Timing Timing::in_register(Cycles total) const {
    return except(data_register, total).except(address_register, total);
}

// "0100 1110 0101 0 yyy" gives a match of 0x4e50 and a mask of 0xfff8.
Pattern::Pattern(const char* picture) : picture_(picture), match_(bits_marked(picture, '1')) {
    mask_ = match_ | bits_marked(picture, '0');
}

Pattern Pattern::with(char letter, u32 value) const {
    const u16 field = bits_marked(picture_, letter);
    Pattern fixed = *this;
    fixed.mask_ |= field;
    // Bits are only ORed in, so a letter should be fixed once. Value bits too high for the field
    // are dropped.
    fixed.match_ |= (value << std::countr_zero(field)) & field;
    return fixed;
}

void Decoder::add(Pattern pattern, Cycles cycles, Handler handler, AtZero at_zero) {
    // Counts through the free bits: the fixed ones are set for a moment, so that carries pass them.
    u16 free_bits = 0;
    // With a mask of 0xf1f8, free bits 0x0007 are followed by 0x0200. After the last combination
    // the count wraps to 0; a pattern with no free bits is still written once.
    do {
        table_[pattern.match() | free_bits] = {handler, u16(cycles.*column_), at_zero, true};
        free_bits = u16((free_bits | pattern.mask()) + 1) & ~pattern.mask();
    } while (free_bits != 0);
}

void Decoder::add(Pattern pattern, const Timing& timing, const Forms& forms, AtZero at_zero) {
    for (u32 field = 0; mode_of(field) < mode_count; ++field) {
        const u32 mode = mode_of(field);
        // A null handler leaves the opcodes of that mode as earlier rows had them.
        if (forms[mode]) add(pattern.with('e', field), timing[mode], forms[mode], at_zero);
    }
}

template <typename Cpu>
const DispatchTable& m68k_dispatch() {
    static const DispatchTable& table = m68k_build_dispatch<Cpu>();
    return table;
}

template const DispatchTable& m68k_dispatch<M68000>();
template const DispatchTable& m68k_dispatch<M68020>();

}  // namespace vesk::m68000

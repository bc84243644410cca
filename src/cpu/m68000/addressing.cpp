// The addressing modes that are decoded while an instruction runs.
#include "cpu/m68000/addressing.h"

namespace vesk::m68000 {
namespace {

// The word that follows the opcode in the indexed modes. The 68000 and 68010 know only the brief
// format, and no scale.
struct IndexWord {
    u16 word;

    u32 index_register() const { return bits(word, 12, 4); }
    bool long_index() const { return bit(word, 11); }
    u32 scale() const { return bits(word, 9, 2); }
    bool full_format() const { return bit(word, 8); }
    i32 brief_displacement() const { return as_signed(u8(word)); }

    bool suppresses_base() const { return bit(word, 7); }
    bool suppresses_index() const { return bit(word, 6); }
    u32 base_displacement_size() const { return bits(word, 4, 2); }
    // Any nonzero value here makes the sum a pointer to be read, not the address itself.
    bool memory_indirect() const { return bits(word, 0, 3) != 0; }
    bool postindexed() const { return bit(word, 2); }
    u32 outer_displacement_size() const { return bits(word, 0, 2); }
};

// By the low six bits of a full extension word.
// clang-format off
constexpr u8 m68k_index_ea_cycles[64] = {
    0,  0,  0,  0, 0,  0,  0,  0, 0,  0,  0,  0, 0,  0,  0,  0,
    0,  5,  7,  7, 0,  5,  7,  7, 0,  5,  7,  7, 0,  5,  7,  7,
    2,  7,  9,  9, 0,  7,  9,  9, 0,  7,  9,  9, 0,  7,  9,  9,
    6, 11, 13, 13, 0, 11, 13, 13, 0, 11, 13, 13, 0, 11, 13, 13,
};
// clang-format on

u32 fetch_displacement(u32 size) {
    // Sizes 0 and 1 fetch nothing and add nothing. A word is sign-extended, so 0xfffe becomes
    // 0xfffffffe and steps back two bytes.
    switch (size) {
    case 2: return as_signed(M68020::fetch());
    case 3: return fetch<M68020, u32>();
    default: return 0;
    }
}

// Low bits of 0x22, for example, give a word base displacement, an index added before the read and
// a word outer displacement. The table charges 9 cycles, and the result is the long at base +
// displacement + index, plus the outer displacement.
u32 full_format_address(IndexWord extension, u32 base, u32 index) {
    m68k_cycle_counter -= m68k_index_ea_cycles[bits(extension.word, 0, 6)];
    if (extension.suppresses_base()) base = 0;
    if (extension.suppresses_index()) index = 0;

    base += fetch_displacement(extension.base_displacement_size());
    if (!extension.memory_indirect()) return base + index;

    // The outer displacement follows the base displacement in the instruction stream, so the two
    // fetches must keep this order.
    const u32 outer = fetch_displacement(extension.outer_displacement_size());
    if (extension.postindexed()) return M68020::read<u32>(base) + index + outer;
    return M68020::read<u32>(base + index) + outer;
}

template <typename Cpu>
[[gnu::always_inline]] inline u32 m68k_get_ea_indexed(u32 base) {
    const IndexWord extension{Cpu::fetch()};
    u32 index = Cpu::state.gpr[extension.index_register()];
    // The sign extension has to come before the scaling: a word index of 0x4000 with a scale field
    // of 2 must give 0x10000, which sixteen bits cannot hold.
    if (!extension.long_index()) index = as_signed(u16(index));
    if constexpr (Cpu::is_68020) {
        index <<= extension.scale();
        if (extension.full_format()) return full_format_address(extension, base, index);
    }
    return base + index + extension.brief_displacement();
}

}  // namespace

template <typename Cpu, typename T>
u32 decode_address(u32 field) {
    // PC-relative modes count from the address of their extension word, so the program counter is
    // saved before a fetch moves it on.
    const u32 pc = Cpu::state.pc;
    switch (mode_of(field)) {
    case indirect: return address_of<Cpu, T, indirect>(field);
    case postincrement: return address_of<Cpu, T, postincrement>(field);
    case predecrement: return address_of<Cpu, T, predecrement>(field);
    case displaced: return address_of<Cpu, T, displaced>(field);
    case indexed: return m68k_get_ea_indexed<Cpu>(Cpu::state.a(field & 7));
    case absolute_word: return as_signed(Cpu::fetch());
    case absolute_long: return fetch<Cpu, u32>();
    case pc_displaced: return pc + as_signed(Cpu::fetch());
    // This serves pc_indexed, but register and immediate fields would land here too. Callers must
    // deal with those first, as decode_source does.
    default: return m68k_get_ea_indexed<Cpu>(pc);
    }
}

template <typename Cpu, typename T>
T decode_source(u32 field) {
    const u32 mode = mode_of(field);
    // The data_register form indexes all sixteen registers with the low four bits of the field, so
    // it serves address registers as well: field 0x0a reads A2.
    if (mode <= address_register) return read_source<Cpu, T, data_register>(field);
    if (mode == immediate) return fetch<Cpu, T>();
    return read_in_space_of<Cpu, T>(field, decode_address<Cpu, T>(field));
}

// The header only declares these two templates, so each pairing of CPU and operand size that is
// used elsewhere must be instantiated here.
template u32 decode_address<M68000, u8>(u32);
template u32 decode_address<M68000, u16>(u32);
template u32 decode_address<M68000, u32>(u32);
template u32 decode_address<M68020, u8>(u32);
template u32 decode_address<M68020, u16>(u32);
template u32 decode_address<M68020, u32>(u32);
template u8 decode_source<M68000, u8>(u32);
template u16 decode_source<M68000, u16>(u32);
template u32 decode_source<M68000, u32>(u32);
template u8 decode_source<M68020, u8>(u32);
template u16 decode_source<M68020, u16>(u32);
template u32 decode_source<M68020, u32>(u32);

}  // namespace vesk::m68000

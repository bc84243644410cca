// Effective addresses: the six-bit field of mode and register that names an operand.
//
// The frequent instructions take their mode as a template argument, so that the common modes cost
// no decoding. `any_mode` decodes the field as it runs, and serves everything else.
#pragma once

#include "cpu/m68000/state.h"

namespace vesk::m68000 {

enum Mode : u32 {
    data_register,     // Dn
    address_register,  // An
    indirect,          // (An)
    postincrement,     // (An)+
    predecrement,      // -(An)
    displaced,         // (d16,An)
    indexed,           // (d8,An,Xn), and the 68020's full extension word
    absolute_word,     // (xxx).W
    absolute_long,     // (xxx).L
    pc_displaced,      // (d16,PC)
    pc_indexed,        // (d8,PC,Xn)
    immediate,         // #data
    mode_count,
    any_mode = mode_count,
};

// Mode 7 is divided by its register number. The three spare fields give `mode_count` or more.
constexpr u32 mode_of(u32 field) { return field >> 3 < 7 ? field >> 3 : 7 + (field & 7); }

// An immediate operand or a displacement. A byte takes up a whole word.
template <typename Cpu, typename T>
[[gnu::always_inline]] inline T fetch() {
    if constexpr (is_long<T>) {
        const u16 high = Cpu::fetch();
        return make_dword(high, Cpu::fetch());
    } else {
        return T(Cpu::fetch());
    }
}

// A7 stays even.
template <typename T>
constexpr u32 step_of(u32 reg) {
    return is_byte<T> && reg == 7 ? 2 : sizeof(T);
}

template <typename Cpu, typename T>
u32 decode_address(u32 field);

template <typename Cpu, typename T>
T decode_source(u32 field);

// The address of an operand in memory. Fetches its extension words and steps its register.
template <typename Cpu, typename T, Mode mode = any_mode>
[[gnu::always_inline]] inline u32 address_of(u32 field) {
    const u32 reg = field & 7;
    u32& base = Cpu::state.a(reg);
    if constexpr (mode == indirect) {
        return base;
    } else if constexpr (mode == postincrement) {
        const u32 address = base;
        base += step_of<T>(reg);
        return address;
    } else if constexpr (mode == predecrement) {
        return base -= step_of<T>(reg);
    } else if constexpr (mode == displaced) {
        const i32 displacement = as_signed(Cpu::fetch());
        return base + displacement;
    } else if constexpr (mode == absolute_word) {
        return as_signed(Cpu::fetch());
    } else if constexpr (mode == absolute_long) {
        return fetch<Cpu, u32>();
    } else {
        static_assert(mode == any_mode);
        return decode_address<Cpu, T>(field);
    }
}

template <typename Cpu, typename T, Mode mode = any_mode>
[[gnu::always_inline]] inline T read_source(u32 field) {
    if constexpr (mode == data_register || mode == address_register) {
        return T(Cpu::state.gpr[field & 15]);
    } else if constexpr (mode == immediate) {
        return fetch<Cpu, T>();
    } else if constexpr (mode == any_mode) {
        return decode_source<Cpu, T>(field);
    } else {
        return Cpu::template read<T>(address_of<Cpu, T, mode>(field));
    }
}

// One of a run of operands that began at the address of a control mode.
template <typename Cpu, typename T>
T read_in_space_of(u32 field, u32 address) {
    return mode_of(field) >= pc_displaced ? Cpu::template read_program<T>(address)
                                          : Cpu::template read<T>(address);
}

// A data register or a place in memory, addressed once however often it is read and written.
template <typename Cpu, typename T, Mode mode = any_mode>
class Destination {
public:
    [[gnu::always_inline]] explicit Destination(u32 field) : field_(field) {
        if constexpr (mode != data_register) {
            if (!in_register()) address_ = address_of<Cpu, T, mode>(field);
        }
    }

    [[gnu::always_inline]] T read() const {
        return in_register() ? T(reg()) : Cpu::template read<T>(address_);
    }

    [[gnu::always_inline]] void write(T value) const {
        if (in_register()) {
            set_low(reg(), value);
        } else {
            Cpu::write(address_, value);
        }
    }

private:
    bool in_register() const {
        return mode == any_mode ? field_ >> 3 == data_register : mode == data_register;
    }
    u32& reg() const { return Cpu::state.d(field_ & 7); }

    u32 field_;
    u32 address_ = 0;
};

template <typename Cpu, typename T>
[[gnu::always_inline]] inline void push(T value) {
    Cpu::write(Cpu::state.sp() -= sizeof(T), value);
}

template <typename Cpu, typename T>
[[gnu::always_inline]] inline T pop() {
    const T value = Cpu::template read<T>(Cpu::state.sp());
    Cpu::state.sp() += sizeof(T);
    return value;
}

}  // namespace vesk::m68000

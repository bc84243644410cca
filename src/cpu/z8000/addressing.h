// The Z8002's addressing modes. An instruction is a template over those of its operands.
#pragma once

#include "cpu/z8000/state.h"

namespace vesk::z8000 {

// A digit is the number of the nibble that holds the field.
enum Mode {
    reg1,
    reg2,
    reg3,
    reg5,

    imm,        // after the opcode word
    imm_last,   // after an address
    imm_short,  // the opcode word's low byte
    const3,     // 0 to 15
    count3,     // 1 to 16

    at2,
    at3,
    direct,
    indexed,       // an address word plus the register of nibble 2, which also serves as "based"
    indexed3,      // the same with nibble 3, or direct if that is 0
    direct_last,   // the address is the third word
    indexed_last,  // the same plus the register of nibble 2
    base_index,
    relative,
};

constexpr bool is_register(Mode mode) { return mode <= reg5; }
constexpr bool is_memory(Mode mode) { return mode >= at2; }

inline u16& word_register(unsigned field) { return cpu.regs[nibble(field)]; }

// The register's number, or the address.
template <Mode M>
u16 locate() {
    switch (M) {
    case reg1: return nibble(1);
    case reg2: return nibble(2);
    case reg3: return nibble(3);
    case reg5: return nibble(5);
    case at2: return word_register(2);
    case at3: return word_register(3);
    case direct: return cpu.op[1];
    case indexed: return cpu.op[1] + word_register(2);
    case indexed3: return cpu.op[1] + (nibble(3) != 0 ? word_register(3) : 0);
    case direct_last: return cpu.op[2];
    case indexed_last: return cpu.op[2] + word_register(2);
    case base_index: return word_register(2) + word_register(5);
    case relative: return cpu.pc + cpu.op[1];
    default: return 0;
    }
}

template <typename T, Mode M>
T constant() {
    switch (M) {
    case imm: return T(sizeof(T) == 4 ? make_dword(cpu.op[1], cpu.op[2]) : cpu.op[1]);
    case imm_last: return T(cpu.op[2]);
    case imm_short: return low_byte(cpu.op[0]);
    case count3: return T(nibble(3) + 1);
    default: return T(nibble(3));
    }
}

// An operand's place is fixed when it is made.
template <typename T, Mode M>
class Operand {
public:
    T get() const {
        if constexpr (is_register(M)) {
            return get_register<T>(place_);
        } else if constexpr (is_memory(M)) {
            return read<T>(place_);
        } else {
            return constant<T, M>();
        }
    }

    void set(T value) const {
        if constexpr (is_memory(M)) {
            write<T>(place_, value);
        } else {
            static_assert(is_register(M));
            set_register<T>(place_, value);
        }
    }

private:
    u16 place_ = locate<M>();
};

template <typename T, Mode M>
T value_of() {
    return Operand<T, M>().get();
}

}  // namespace vesk::z8000

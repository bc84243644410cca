// The addressing modes of the 6805 family.
#pragma once

#include "cpu/m6805/state.h"

namespace vesk::m6805 {

enum Mode { IMMEDIATE, DIRECT, EXTENDED, INDEXED_16, INDEXED_8, INDEXED };

// The program counter has 16 bits here, but the chip has no more address lines for it than for
// data.
inline u8 fetch() { return Memory::fetch_argument<u8>(cpu.pc++ & cpu.address_mask); }

inline u16 fetch16() {
    const u8 high = fetch();
    return make_word(high, fetch());
}

template <Mode M>
inline u16 effective_address() {
    static_assert(M != IMMEDIATE);
    switch (M) {
    case DIRECT: return fetch();
    case EXTENDED: return fetch16();
    case INDEXED_16: return fetch16() + cpu.x;
    case INDEXED_8: return fetch() + cpu.x;
    default: return cpu.x;
    }
}

template <Mode M>
inline u8 operand() {
    if constexpr (M == IMMEDIATE) {
        return fetch();
    } else {
        return read(effective_address<M>());
    }
}

}  // namespace vesk::m6805

// The two data address generators of the ADSP-2100 family, with their circular buffers and
// bit-reversed addresses, and the operands in data and program memory that they address.
#pragma once

#include <bit>

#include "cpu/adsp2100/state.h"

namespace vesk::adsp2100 {

// Each is the number of its first I, M and L register.
enum Dag : u32 { DAG1 = 0, DAG2 = 4 };

// A circular buffer starts at a multiple of the power of two that holds it.
inline void find_buffer_base(u32 n) { cpu.base[n] = cpu.i[n] & ~(std::bit_ceil(cpu.l[n]) - 1); }

inline void set_index(u32 n, u32 value) {
    cpu.i[n] = value & ADDRESS_MASK;
    find_buffer_base(n);
}

inline void set_modifier(u32 n, u32 value) { cpu.m[n] = sign_extend(value, 14); }

inline void set_length(u32 n, u32 value) {
    cpu.l[n] = value & ADDRESS_MASK;
    find_buffer_base(n);
}

// `fields` has the I register in bits 2-3 and the M register in bits 0-1.
inline u32 index_register(Dag dag, u32 fields) { return dag + bits(fields, 2, 2); }

inline void adsp2100_post_modify(Dag dag, u32 fields) {
    const u32 n = index_register(dag, fields);
    int next = cpu.i[n] + cpu.m[dag + bits(fields, 0, 2)];
    if (next < cpu.base[n]) {
        next += cpu.l[n];
    } else if (next >= cpu.base[n] + cpu.l[n]) {
        next -= cpu.l[n];
    }
    cpu.i[n] = next & ADDRESS_MASK;
}

constexpr u32 reversed_address(u32 address) {
    u32 reversed = 0;
    for (unsigned n = 0; n < 14; ++n) reversed = reversed << 1 | bit(address, n);
    return reversed;
}

inline u32 data_address(Dag dag, u32 fields) {
    const u32 address = cpu.i[index_register(dag, fields)];
    return dag == DAG1 && mode(BIT_REVERSE) ? reversed_address(address) : address;
}

// Data memory through either generator.
template <Dag Generator>
struct DataMemory {
    static u16 load(u32 fields) {
        const u16 value = read_data(data_address(Generator, fields));
        adsp2100_post_modify(Generator, fields);
        return value;
    }

    static void store(u32 fields, u16 value) {
        write_data(data_address(Generator, fields), value);
        adsp2100_post_modify(Generator, fields);
    }
};

// Program memory, which only DAG2 reaches. PX supplies or takes the low byte of the word.
struct ProgramMemory {
    static u16 load(u32 fields) {
        const u32 word = read_program(cpu.i[index_register(DAG2, fields)]);
        adsp2100_post_modify(DAG2, fields);
        cpu.px = low_byte(word);
        return u16(word >> 8);
    }

    static void store(u32 fields, u16 value) {
        write_program(cpu.i[index_register(DAG2, fields)], value << 8 | cpu.px);
        adsp2100_post_modify(DAG2, fields);
    }
};

}  // namespace vesk::adsp2100

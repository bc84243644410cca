// How instructions of the ADSP-2100 family reach registers by number, and memory through the two
// data address generators.
#pragma once

#include "base/log.h"
#include "cpu/adsp2100/sequencer.h"

namespace vesk::adsp2100 {

// --- Address generators -------------------------------------------------------------------------

// Each is the number of its first I, M and L register.
enum Dag : u32 { DAG1 = 0, DAG2 = 4 };

// A circular buffer starts at a multiple of the power of two that holds it.
inline void find_buffer_base(u32 n) { cpu.base[n] = cpu.i[n] & ~(std::bit_ceil(cpu.l[n]) - 1); }

inline void set_index(u32 n, u32 value) {
    cpu.i[n] = value & ADDRESS_MASK;
    find_buffer_base(n);
}

// Modifiers are signed 14-bit steps: 0x3fff is stored as -1 and walks backwards.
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
    // With base 0x120 and length 10, 0x128 plus 3 is 0x12b, past the end, and wraps to 0x121.
    // 0x121 minus 3 is 0x11e and wraps to 0x128. The length is applied once, so a step longer than
    // the buffer may still land outside it.
    if (next < cpu.base[n]) {
        next += cpu.l[n];
    } else if (next >= cpu.base[n] + cpu.l[n]) {
        next -= cpu.l[n];
    }
    cpu.i[n] = next & ADDRESS_MASK;
}

constexpr u32 reversed_address(u32 address) {
    u32 reversed = 0;
    // The lowest bit is taken first and ends up highest: 0x0001 becomes 0x2000.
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
        // A word of 0x123456 returns 0x1234 and leaves 0x56 in PX.
        cpu.px = low_byte(word);
        return u16(word >> 8);
    }

    static void store(u32 fields, u16 value) {
        // PX must hold the wanted low byte before the store, as the 16-bit value fills just the
        // upper part of the word.
        write_program(cpu.i[index_register(DAG2, fields)], value << 8 | cpu.px);
        adsp2100_post_modify(DAG2, fields);
    }
};

// --- Registers by group and index ---------------------------------------------------------------

enum RegisterGroup : u32 { DATA_GROUP, DAG1_GROUP, DAG2_GROUP, CONTROL_GROUP };

// A generator's group has four registers of each kind.
enum DagRegisterKind : u32 { INDEX, MODIFIER, LENGTH };

// clang-format off
enum ControlRegister : u32 {
    ASTAT, MSTAT, SSTAT, IMASK, ICNTL, CNTR, BLOCK_EXPONENT, PX,
    RX0, TX0, RX1, TX1, IFC, OWRCNTR, TOPPCSTACK = 15,
};
// clang-format on

inline void adsp2100_write_invalid() {
    error_log_printf("ADSP %04x: Writing to an invalid register!", cpu.ppc);
}

inline u32 adsp2100_read_invalid() {
    adsp2100_write_invalid();
    return 0;
}

inline void write_data_register(u32 index, u16 value) {
    cpu.regs[index] = index == SE || index == MR2 ? i8(value) : value;
    // A later write to MR2 can replace this sign fill, while one made earlier is lost.
    if (index == MR1) cpu.regs[MR2] = i16(value) >> 15;
}

inline u32 read_dag_register(Dag dag, u32 index) {
    const u32 n = dag + index % 4;
    switch (index / 4) {
    case INDEX: return cpu.i[n];
    // A negative modifier comes back with its upper bits set: -1 reads as 0xffff in a 16-bit
    // register.
    case MODIFIER: return cpu.m[n];
    case LENGTH: return cpu.l[n];
    default: return adsp2100_read_invalid();
    }
}

inline void write_dag_register(Dag dag, u32 index, u32 value) {
    const u32 n = dag + index % 4;
    switch (index / 4) {
    case INDEX: return set_index(n, value);
    case MODIFIER: return set_modifier(n, value);
    case LENGTH: return set_length(n, value);
    default: return adsp2100_write_invalid();
    }
}

inline u32 read_control_register(u32 index) {
    switch (index) {
    case ASTAT: return cpu.astat;
    case MSTAT: return cpu.mstat;
    case SSTAT: return cpu.sstat;
    case IMASK: return cpu.imask;
    case ICNTL: return cpu.icntl;
    case CNTR: return cpu.cntr;
    case BLOCK_EXPONENT: return i16(cpu.regs[SB]);
    case PX: return cpu.px;
    case RX0:
    case RX1: return adsp2100_rx_callback ? adsp2100_rx_callback(index == RX1) : 0;
    // Reading pops and writing pushes, so moving this register changes the stack depth.
    case TOPPCSTACK: return adsp2100_pc_pop();
    default: return adsp2100_read_invalid();
    }
}

inline void write_control_register(u32 index, u32 value) {
    switch (index) {
    case ASTAT: cpu.astat = low_byte(value); break;
    case MSTAT: adsp2100_set_mstat(value); break;
    case IMASK:
        cpu.imask = value & 0x3f;
        adsp2100_check_irqs();
        break;
    case ICNTL:
        cpu.icntl = value & 0x1f;
        adsp2100_check_irqs();
        break;
    // The old count must be pushed before the shared assignment below overwrites it.
    case CNTR: adsp2100_cntr_push(); [[fallthrough]];
    case OWRCNTR: cpu.cntr = value & ADDRESS_MASK; break;
    case BLOCK_EXPONENT: cpu.regs[SB] = sign_extend(value, 5); break;
    case PX: cpu.px = low_byte(value); break;
    case TX0:
    case TX1:
        // Without a callback the transmitted value is dropped.
        if (adsp2100_tx_callback) adsp2100_tx_callback(index == TX1, value);
        break;
    case IFC: break;  // forcing and clearing interrupts is not modelled
    case TOPPCSTACK: adsp2100_pc_push(value & ADDRESS_MASK); break;
    default: adsp2100_write_invalid();
    }
}

inline u32 read_register(u32 group, u32 index) {
    switch (group) {
    case DATA_GROUP: return i16(cpu.regs[index]);
    case DAG1_GROUP: return read_dag_register(DAG1, index);
    case DAG2_GROUP: return read_dag_register(DAG2, index);
    default: return read_control_register(index);
    }
}

inline void write_register(u32 group, u32 index, u32 value) {
    switch (group) {
    // The value is cut to 16 bits here, while the other groups mask it in their own setters.
    case DATA_GROUP: return write_data_register(index, u16(value));
    case DAG1_GROUP: return write_dag_register(DAG1, index, value);
    case DAG2_GROUP: return write_dag_register(DAG2, index, value);
    default: return write_control_register(index, value);
    }
}

}  // namespace vesk::adsp2100

// The string instructions and their repetition. The source is DS:SI, which a prefix can move to
// another segment; the destination is always ES:DI.
#pragma once

#include "cpu/i86/alu.h"
#include "cpu/i86/instructions.h"

namespace vesk::i86 {

enum StringOperation { MOVS, CMPS, STOS, LODS, SCAS, INS, OUTS };

constexpr StringCost string_costs[] = {
    cost::movs, cost::cmps,        cost::stos,        cost::lods,
    cost::scas, cost::port_string, cost::port_string,
};

// Gives an index register, and steps it to the next item.
template <typename T>
u16 step_index(I86Registers& cpu, WordRegister index) {
    const u16 offset = cpu.general[index];
    cpu.general[index] += cpu.descending ? -sizeof(T) : sizeof(T);
    return offset;
}

template <typename T>
FarAddress next_source(I86Registers& cpu) {
    return cpu.data_address(step_index<T>(cpu, SI));
}

template <typename T>
FarAddress next_destination(I86Registers& cpu) {
    return join(cpu.segment[ES], step_index<T>(cpu, DI));
}

template <typename T>
T read_item(auto& cpu, FarAddress address) {
    charge_access<T>(cpu, cost::string_read);
    return read<T>(address);
}

template <typename T>
void write_item(auto& cpu, T value) {
    charge_access<T>(cpu, cost::string_write);
    write(next_destination<T>(cpu), value);
}

template <typename T>
void compare_items(auto& cpu) {
    const T destination = read_item<T>(cpu, next_destination<T>(cpu));
    calculate(cpu, CMP, read_item<T>(cpu, next_source<T>(cpu)), destination);
}

// Between a port and memory, a word travels a byte at a time.
template <typename T>
void move_port_item(auto& cpu, bool inward) {
    const FarAddress item = inward ? next_destination<T>(cpu) : next_source<T>(cpu);
    for (unsigned n = 0; n < sizeof(T); ++n) {
        charge_access<u8>(cpu, cost::bytewise);
        const u32 port = cpu.general[DX] + n;
        if (inward) {
            write(item + n, read_port<u8>(port));
        } else {
            write_port(port, read<u8>(item + n));
        }
    }
}

template <typename T, StringOperation Operation>
void process_item(auto& cpu) {
    T& a = accumulator<T>(cpu);
    switch (Operation) {
    case MOVS: write_item(cpu, read_item<T>(cpu, next_source<T>(cpu))); break;
    case CMPS: compare_items<T>(cpu); break;
    case STOS: write_item(cpu, a); break;
    case LODS: a = read_item<T>(cpu, next_source<T>(cpu)); break;
    case SCAS: calculate(cpu, CMP, a, read_item<T>(cpu, next_destination<T>(cpu))); break;
    case INS:
    case OUTS: move_port_item<T>(cpu, Operation == INS); break;
    }
}

// The zero flag stops only comparisons; the carry flag stops anything.
inline bool repeat_goes_on(const I86Registers& cpu, bool compares) {
    switch (cpu.repeat) {
    case Repeat::while_zero: return !compares || cpu.zero;
    case Repeat::while_not_zero: return !compares || !cpu.zero;
    case Repeat::while_carry: return cpu.carry;
    case Repeat::while_not_carry: return !cpu.carry;
    default: return false;
    }
}

template <typename T, StringOperation Operation>
void string_instruction(auto& cpu) {
    const StringCost& cost = string_costs[Operation];
    if (cpu.repeat == Repeat::none) {
        process_item<T, Operation>(cpu);
        return charge<T>(cpu, cost.single);
    }

    // Each time it is started, a repetition moves at least one item, so that it gets on even
    // when every time slice is shorter than its start; like any long instruction it may then run
    // past the end of its slice.
    charge(cpu, cost.repeat_start);
    while (cpu.general[CX] != 0) {
        process_item<T, Operation>(cpu);
        --cpu.general[CX];
        if (cpu.quirks.repeats_resume) {
            cpu.icount -= cost.repeat_item[cpu.model];
        } else {
            charge<T>(cpu, cost.single);
        }
        if (!repeat_goes_on(cpu, Operation == CMPS || Operation == SCAS)) break;
        if (cpu.quirks.repeats_resume && cpu.icount <= 0 && cpu.general[CX] != 0) {
            cpu.ip = cpu.instr_start.offset;
            break;
        }
    }
}

}  // namespace vesk::i86

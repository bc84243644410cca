// What the 8086 family's instructions share: their ModR/M operands, in registers or in memory.
#pragma once

#include "cpu/i86/access.h"

namespace vesk::i86 {

// --- ModR/M operands ----------------------------------------------------------------------------

struct ModRm {
    u8 byte;

    unsigned mod() const { return bits(byte, 6, 2); }
    unsigned reg() const { return bits(byte, 3, 3); }  // in a group, the operation
    unsigned rm() const { return bits(byte, 0, 3); }
    bool in_memory() const { return byte < 0xc0; }
};

[[gnu::always_inline]] inline FarAddress indexed_address(const I86Registers& cpu, unsigned rm) {
    const auto& r = cpu.general;
    switch (rm) {
    case 0: return cpu.data_address(r[BX] + r[SI]);
    case 1: return cpu.data_address(r[BX] + r[DI]);
    case 2: return cpu.data_address(r[BP] + r[SI], SS);
    case 3: return cpu.data_address(r[BP] + r[DI], SS);
    case 4: return cpu.data_address(r[SI]);
    case 5: return cpu.data_address(r[DI]);
    case 6: return cpu.data_address(r[BP], SS);
    default: return cpu.data_address(r[BX]);
    }
}

// Reads the displacement of a memory operand and leaves its address in `effective_address`.
void form_address(auto& cpu, ModRm m) {
    // A plain [BP] would be encoded so; a direct address takes its place.
    const bool direct = m.mod() == 0 && m.rm() == 6;
    int displacement = 0;
    if (m.mod() == 1) {
        displacement = i8(fetch(cpu, Stream::by_family));
    } else if (m.mod() == 2 || direct) {
        displacement = immediate<u16, Stream::by_family, Stream::by_family>(cpu);
    }
    const FarAddress base = direct ? cpu.data_address(0) : indexed_address(cpu, m.rm());
    // In one store: the operand's access reads both halves back at once, and a load that spans
    // two narrower stores waits until they have left for the cache.
    cpu.effective_address = join(base.segment, u16(base.offset + displacement));

    if (cpu.quirks.charges_addressing) {
        cpu.icount -= m.mod() == 0 ? cost::address_without_displacement[m.rm()]
                                   : cost::address_with_displacement[m.rm()];
    }
}

template <Stream From = Stream::argument>
[[gnu::always_inline]] inline ModRm decode(auto& cpu) {
    const ModRm m = {fetch(cpu, From)};
    // An operand addressed by its registers alone is the commonest form: it is laid out here.
    if (m.mod() == 0 && m.rm() != 6) {
        const FarAddress address = indexed_address(cpu, m.rm());
        cpu.effective_address = join(address.segment, address.offset);
        if (cpu.quirks.charges_addressing) cpu.icount -= cost::address_without_displacement[m.rm()];
    } else if (m.in_memory()) {
        form_address(cpu, m);
    }
    return m;
}

template <typename T>
inline T read_operand(auto& cpu, ModRm m) {
    if (!m.in_memory()) return general<T>(cpu, m.rm());
    charge_access<T>(cpu, cost::operand_read);
    return read<T>(cpu.effective_address);
}

template <typename T>
inline void write_operand(auto& cpu, ModRm m, T value) {
    if (m.in_memory()) {
        charge_access<T>(cpu, cost::operand_write);
        write(cpu.effective_address, value);
    } else {
        general<T>(cpu, m.rm()) = value;
    }
}

// The segment of a far pointer, or an upper bound.
u16 read_second_word(auto& cpu) {
    charge_access<u16>(cpu, cost::operand_read);
    return read<u16>(cpu.effective_address + 2);
}

template <typename T>
void charge(auto& cpu, const CostByForm& cost, ModRm m) {
    charge<T>(cpu, m.in_memory() ? cost.in_memory : cost.in_register);
}

// An operation that a group does not have. Reading a memory operand has already cost something.
inline void report_undefined(auto& cpu, ModRm m, const char* text) {
    log_at_pc(cpu, text);
    if (!m.in_memory()) charge(cpu, cost::least);
}

}  // namespace vesk::i86

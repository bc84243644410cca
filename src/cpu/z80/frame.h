// What the Z80 and Z180 have in common towards the emulator, as templates over the live state.
#pragma once

#include <algorithm>

#include "cpu/cpu_model.h"
#include "cpu/z80/interrupts.h"

namespace vesk::z80 {

// The registers whose numbers and texts agree, and all the state that both models save.
template <auto& cpu>
inline constexpr Register common_registers[] = {
    reg(REG_PREVIOUSPC, nullptr, cpu.prev_pc).read_only().saved_as("prev_pc"),
    reg(Z80_REG_PC, "PC:%04X", cpu.pc).also(REG_PC).saved_as("PC"),
    reg(Z80_REG_SP, "SP:%04X", cpu.sp).also(REG_SP).saved_as("SP"),
    reg(Z80_REG_AF, "AF:%04X", cpu.af).saved_as("AF"),
    reg(Z80_REG_BC, "BC:%04X", cpu.bc).saved_as("BC"),
    reg(Z80_REG_DE, "DE:%04X", cpu.de).saved_as("DE"),
    reg(Z80_REG_HL, "HL:%04X", cpu.hl).saved_as("HL"),
    reg(Z80_REG_IX, "IX:%04X", cpu.ix).saved_as("IX"),
    reg(Z80_REG_IY, "IY:%04X", cpu.iy).saved_as("IY"),
    reg(Z80_REG_AF2, "AF'%04X", cpu.af2).saved_as("AF2"),
    reg(Z80_REG_BC2, "BC'%04X", cpu.bc2).saved_as("BC2"),
    reg(Z80_REG_DE2, "DE'%04X", cpu.de2).saved_as("DE2"),
    reg(Z80_REG_HL2, "HL'%04X", cpu.hl2).saved_as("HL2"),
    reg(Z80_REG_IFF1, "IFF1:%X", cpu.iff1).saved_as("IFF1"),
    reg(Z80_REG_IFF2, "IFF2:%X", cpu.iff2).saved_as("IFF2"),
    reg(Z80_REG_HALT, "HALT:%X", cpu.halt).saved_as("HALT"),
    saved("R", cpu.r),
    saved("R2", cpu.r2),
    saved("IM", cpu.im),
    saved("I", cpu.i),
    saved("irq_max", cpu.irq_max),
    saved("request_irq", cpu.request_irq),
    saved("service_irq", cpu.service_irq),
    saved("int_state", cpu.int_state),
    saved("nmi_state", cpu.nmi_state),
    saved("owed_cycles", cpu.owed_cycles),
};

template <auto& cpu>
constexpr Register refresh_register(const char* format) {
    return reg(
        Z80_REG_R, format, []() -> u32 { return cpu.refresh(); },
        [](u32 value) { cpu.set_refresh(u8(value)); });
}

// A device's state is shown only if the chain is that long.
template <auto& cpu, int Device>
constexpr Register daisy_register(int number, const char* format) {
    return reg(number, format, cpu.int_state[Device]).shown_if([] { return cpu.irq_max > Device; });
}

template <auto& cpu>
struct Frame {
    // Everything but the cycle counter: a board may reset a CPU from one of its own handlers.
    static void reset(const void* daisy_chain) {
        const int icount = cpu.icount;
        cpu = {};
        cpu.icount = icount;
        attach_daisy_chain(cpu, static_cast<const Z80DaisyChain*>(daisy_chain));
    }

    static void after_load() {
        constexpr int most_owed = 0xffff;
        cpu.owed_cycles = std::clamp(cpu.owed_cycles, 0, most_owed);
        // The chain's length is the board's wiring, which no state can change.
        const auto attached = std::ranges::find(cpu.daisy_chain, -1, &Z80DaisyChain::daisy_param);
        cpu.irq_max = u8(attached - cpu.daisy_chain.begin());
        if (u8(cpu.request_irq) >= cpu.irq_max) cpu.request_irq = NO_DEVICE;
        if (u8(cpu.service_irq) >= cpu.irq_max) cpu.service_irq = NO_DEVICE;
    }

    static void burn(int cycles) { z80::burn(cpu, cycles); }

    static const void* get_cycle_table(int slot) {
        return u32(slot) < Z80_TABLE_COUNT ? cpu.cycles[slot] : nullptr;
    }

    static void set_cycle_table(int slot, const void* table) {
        if (u32(slot) < Z80_TABLE_COUNT && table) cpu.cycles[slot] = static_cast<const u8*>(table);
    }

    // Seen from outside, the stack does not wrap.
    static bool on_stack(u32 n) { return cpu.sp + 2 * u64{n} < 0xffff; }
    static u32 read_stack(u32 n) { return on_stack(n) ? read16(cpu, cpu.sp + 2 * n) : 0; }

    static void write_stack(u32 n, u32 value) {
        if (on_stack(n)) write16(cpu, cpu.sp + 2 * n, u16(value));
    }
};

inline void pay_owed_cycles(Z80Registers& cpu) { cpu.icount -= std::exchange(cpu.owed_cycles, 0); }

}  // namespace vesk::z80

// How the Z80 and Z180 take interrupts: NMI, the three modes of the maskable line, the daisy chain.
// Lines are never polled; they are looked at when they change and when interrupts are enabled.
#pragma once

#include <utility>

#include "cpu/z80/idle_loops.h"

namespace vesk::z80 {

inline constexpr u16 NMI_ADDRESS = 0x0066;
inline constexpr int NMI_CYCLES = 11;

// HALT runs again and again, so the program counter has yet to pass it.
inline void wake_for_interrupt(Z80Registers& cpu) {
    cpu.prev_pc = IN_INTERRUPT;
    if (cpu.halt == HALTED) ++cpu.pc;
    cpu.halt = RUNNING;
}

inline int acknowledge(Z80Registers& cpu) { return cpu.irq_callback ? cpu.irq_callback(0) : 0xff; }

// --- The daisy chain ----------------------------------------------------------------------------

inline void attach_daisy_chain(Z80Registers& cpu, const Z80DaisyChain* devices) {
    for (; devices && cpu.irq_max < cpu.daisy_chain.size(); ++cpu.irq_max) {
        const Z80DaisyChain& device = devices[cpu.irq_max];
        if (device.daisy_param == -1) break;
        cpu.daisy_chain[cpu.irq_max] = device;
        if (device.daisy_reset) device.daisy_reset(device.daisy_param);
    }
}

// Takes a device's new state from the line's vector. True if that leaves a request to accept.
inline bool update_daisy_chain(Z80Registers& cpu) {
    const int vector = acknowledge(cpu);
    const u32 changed = vector >> 8;
    if (changed >= cpu.irq_max || cpu.int_state[changed] == low_byte(vector)) return false;
    cpu.int_state[changed] = low_byte(vector);

    cpu.request_irq = cpu.service_irq = NO_DEVICE;
    for (int device = 0; device < cpu.irq_max; ++device) {
        if (cpu.int_state[device] & Z80_INT_IEO) {
            cpu.request_irq = NO_DEVICE;
            cpu.service_irq = device;
        }
        if (cpu.int_state[device] & Z80_INT_REQ) cpu.request_irq = device;
    }
    return cpu.request_irq != NO_DEVICE;
}

inline int enter_daisy_device(Z80Registers& cpu) {
    const Z80DaisyChain& device = cpu.daisy_chain[cpu.request_irq];
    const auto entry = device.daisy_interrupt_entry;
    const int vector = entry ? entry(device.daisy_param) : 0xff;
    cpu.request_irq = NO_DEVICE;
    return vector;
}

// --- Acceptance ---------------------------------------------------------------------------------

template <typename Cpu>
void call_through_table(Cpu& cpu, u8 entry) {
    push(cpu, cpu.pc);
    cpu.pc = read16(cpu, make_word(cpu.i, entry));
    cpu.owed_cycles += cost_of(cpu, OP_CALL);
}

template <typename Cpu>
void restart_for_interrupt(Cpu& cpu, u8 target) {
    call(cpu, target);
    cpu.owed_cycles += cost_when_taken(cpu, OP_RST | target);
}

// Mode 0 runs what the device puts on the bus: a CALL or JP, given above its target, or an RST.
template <typename Cpu>
void run_bus_instruction(Cpu& cpu, u32 vector) {
    const u8 opcode = bits(vector, 16, 8);
    if (opcode != OP_CALL && opcode != OP_JP) return restart_for_interrupt(cpu, vector & 0x38);

    if (opcode == OP_CALL) push(cpu, cpu.pc);
    cpu.pc = u16(vector);
    cpu.owed_cycles += cost_of(cpu, opcode) + cpu.cycles[Z80_TABLE_EXTRA][OP_RST_38];
}

template <typename Cpu>
[[gnu::cold]] void accept_interrupt(Cpu& cpu) {
    const bool chained = cpu.irq_max > 0;
    if (!cpu.iff1 || (chained && cpu.request_irq == NO_DEVICE)) return;

    wake_for_interrupt(cpu);
    cpu.iff1 = cpu.iff2 = 0;
    const int vector = chained ? enter_daisy_device(cpu) : acknowledge(cpu);
    switch (cpu.im) {
    case 1: return restart_for_interrupt(cpu, 0x38);
    case 2: return call_through_table(cpu, low_byte(vector));
    default: return run_bus_instruction(cpu, vector);
    }
}

template <typename Cpu>
void set_irq_state(Cpu& cpu, int state) {
    cpu.irq_state = u8(state);
    if (state == LINE_CLEAR) return;
    if (cpu.irq_max == 0 || update_daisy_chain(cpu)) accept_interrupt(cpu);
}

// True on an edge, which is accepted at once. IFF2 remembers for RETN whether interrupts were on.
template <typename Cpu>
bool set_nmi_state(Cpu& cpu, int state) {
    if (std::exchange(cpu.nmi_state, u8(state)) == state || state == LINE_CLEAR) return false;
    wake_for_interrupt(cpu);
    cpu.iff1 = 0;
    call(cpu, NMI_ADDRESS);
    cpu.owed_cycles += NMI_CYCLES;
    return true;
}

// --- Instructions -------------------------------------------------------------------------------

template <typename Cpu>
void execute_nested(Cpu& cpu, u8 opcode);

// Interrupts stay off for one more instruction, so EI runs that instruction itself.
template <typename Cpu>
[[gnu::noinline]] void enable_interrupts(Cpu& cpu) {
    cpu.iff2 = 1;
    if (std::exchange(cpu.iff1, 1)) return;

    // Further EIs put it off further. Memory may hold nothing else, hence the limit.
    u8 opcode = OP_EI;
    for (u32 run = 0; opcode == OP_EI && run <= 0xffff; ++run) {
        cpu.prev_pc = cpu.pc;
        opcode = fetch_opcode(cpu, Z80_TABLE_MAIN);
    }

    const int line = cpu.pending_line();
    cpu.ei_delay_active = line != NO_LINE;
    execute_nested(cpu, opcode);
    cpu.ei_delay_active = false;
    if (line != NO_LINE) cpu.accept(line);
}

template <typename Cpu>
void halt(Cpu& cpu) {
    --cpu.pc;
    cpu.halt = HALTED;
    if (!cpu.ei_delay_active) burn(cpu, cpu.icount);
}

template <typename Cpu>
void return_from_nmi(Cpu& cpu) {
    cpu.pc = pop(cpu);
    const bool was_enabled = std::exchange(cpu.iff1, cpu.iff2);
    if (const int line = cpu.pending_line(); !was_enabled && line != NO_LINE) cpu.accept(line);
}

// The device under service watches the bus for this opcode.
template <typename Cpu>
void return_from_interrupt(Cpu& cpu) {
    const i8 served = cpu.service_irq;
    cpu.pc = pop(cpu);
    if (served == NO_DEVICE) return;
    const Z80DaisyChain& device = cpu.daisy_chain[served];
    if (device.daisy_interrupt_reti) device.daisy_interrupt_reti(device.daisy_param);
}

}  // namespace vesk::z80

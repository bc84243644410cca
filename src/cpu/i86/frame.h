// What the 8086 family has in common towards the emulator, as templates over the live state.
#pragma once

#include "core/cpu_interface.h"
#include "cpu/cpu_model.h"
#include "cpu/i86/flow.h"
#include "cpu/i86/i86.h"

namespace vesk::i86 {

// The segment register changes only if the address lies outside its segment.
inline void point_at(u32 address, u16& segment, u16& offset) {
    if (address - segment * 16 > 0xffff) segment = u16(address / 16);
    offset = u16(address - segment * 16);
}

template <auto& cpu>
struct Frame {
    static u32 get_pc() { return cpu.code_address().linear(); }
    static u32 get_sp() { return cpu.stack_top().linear(); }
    static u32 get_flags() { return cpu.flags(); }
    static void set_pc(u32 address) { point_at(address, cpu.segment[CS], cpu.ip); }
    static void set_sp(u32 address) { point_at(address, cpu.segment[SS], cpu.general[SP]); }
    static void put_flags(u32 flags) { set_flags(cpu, u16(flags)); }

    // Everything but the cycle counter: a board may reset a CPU from one of its own handlers.
    static void clear(Model model) {
        const int icount = cpu.icount;
        cpu = {};
        cpu.icount = icount;
        cpu.model = model;
    }
};

// Seen from outside, the stack does not wrap within its segment.
inline u32 read_linear_word(u32 address) {
    const u8 low = Memory::read_byte(address);
    return make_word(Memory::read_byte(address + 1), low);
}

inline void write_linear_word(u32 address, u32 value) {
    Memory::write_byte(address, low_byte(value));
    Memory::write_byte(address + 1, high_byte(value));
}

// The registers whose numbers and texts agree, and all the state that both families save.
template <auto& cpu, void (*SetLine)(int, int)>
inline constexpr Register common_registers[] = {
    reg(REG_SP, nullptr, Frame<cpu>::get_sp, Frame<cpu>::set_sp),
    reg(I86_REG_BP, "BP:%04X", cpu.general[BP]),
    reg(I86_REG_FLAGS, "F:%04X", Frame<cpu>::get_flags, Frame<cpu>::put_flags),
    reg(I86_REG_ES, "ES:%04X", cpu.segment[ES]),
    reg(I86_REG_CS, "CS:%04X", cpu.segment[CS]),
    reg(I86_REG_SS, "SS:%04X", cpu.segment[SS]),
    reg(I86_REG_DS, "DS:%04X", cpu.segment[DS]),
    line_register<SetLine, NMI_LINE>(I86_REG_NMI_STATE, "NMI:%X", cpu.nmi_line),
    line_register<SetLine, 0>(I86_REG_IRQ_STATE, "IRQ:%X", cpu.intr_line),
    saved("general", cpu.general),
    saved("segment", cpu.segment),
    saved("IP", cpu.ip),
    saved("CF", cpu.carry),
    saved("AF", cpu.aux),
    saved("ZF", cpu.zero),
    saved("SF", cpu.sign),
    saved("OF", cpu.overflow),
    saved("TF", cpu.trap_enable),
    saved("IF", cpu.interrupt_enable),
    saved("DF", cpu.descending),
    saved("parity_byte", cpu.parity_byte),
    saved("ea_segment", cpu.effective_address.segment),
    saved("ea_offset", cpu.effective_address.offset),
    saved("halted", cpu.halted),
    saved("nmi_line", cpu.nmi_line),
    saved("intr_line", cpu.intr_line),
    saved("vector", cpu.vector_register),
};

// Completes a family's description of one of its types.
template <auto& cpu>
constexpr CpuModel describe(CpuModel model) {
    model.window_layout = {
        {{0, 0, 80, 2}, {0, 3, 34, 19}, {35, 3, 45, 9}, {35, 13, 45, 9}, {0, 23, 80, 1}}};
    model.flags_register = I86_REG_FLAGS;

    model.state = live_state<cpu>();
    model.irq_callback = &cpu.acknowledge;
    model.icount = &cpu.icount;
    model.dasm = dasm_as_number<Memory, u8>;

    model.irq_line_count = 1;
    model.default_irq_vector = floating_bus_vector;
    model.bus = Memory::layout;
    model.address_bits = 20;
    model.endianess = CPU_LITTLE_ENDIAN;
    model.max_inst_len = 5;
    return model;
}

}  // namespace vesk::i86

// What the two cores' frames have in common.
#pragma once

#include "cpu/cpu_model.h"
#include "cpu/m68000/dispatch.h"

namespace vesk::m68000 {

inline constexpr WindowLayout window_layout = {
    {{48, 0, 32, 13}, {0, 0, 47, 13}, {0, 14, 47, 8}, {48, 14, 32, 8}, {0, 23, 80, 1}}};

constexpr u32 requested_level(int line, int state) {
    if (state == LINE_CLEAR) return 0;
    return line == NMI_LINE ? NMI_LEVEL : u32(line) % 8;
}

template <typename Cpu>
u32 get_sr() {
    return Cpu::state.sr();
}

template <typename Cpu, StackPointer which>
constexpr Register stack_pointer_register(int number, const char* format) {
    return reg(
        number, format, [] { return Cpu::state.stack_pointer(which); },
        [](u32 value) { Cpu::state.stack_pointer(which) = value; });
}

template <typename Cpu>
constexpr auto general_registers(const std::array<const char*, 16>& formats) {
    return register_file<16>(
        [&](int n) { return reg(M68000_REG_D0 + n, formats[n], Cpu::state.gpr[n]); });
}

constexpr Register saved_eight(const char* name, u32* first) {
    const auto add_to_state = [](const char* module, int cpu, const char* entry, void* data) {
        state_save_add_u32(module, cpu, entry, static_cast<u32*>(data), 8);
    };
    return {.save_name = name, .storage = first, .add_to_state = add_to_state};
}

// Both cores save these, whether or not they have a use for them.
template <typename Cpu>
inline constexpr Register common_save_entries[] = {
    saved_eight("D", &Cpu::state.gpr[0]),
    saved_eight("A", &Cpu::state.gpr[8]),
    saved("PPC", Cpu::state.prev_pc),
    saved("PC", Cpu::state.pc),
    saved("USP", Cpu::state.sp_bank[user_stack]),
    saved("ISP", Cpu::state.sp_bank[interrupt_stack]),
    saved("MSP", Cpu::state.sp_bank[master_stack]),
    saved("VBR", Cpu::state.vbr),
    saved("SFC", Cpu::state.sfc),
    saved("DFC", Cpu::state.dfc),
    saved("CACR", Cpu::state.cacr),
    saved("CAAR", Cpu::state.caar),
    saved("SR", Cpu::state.saved.sr),
    saved("INT_LEVEL", Cpu::state.saved.int_level),
    saved("STOPPED", Cpu::state.saved.stopped),
    saved("HALTED", Cpu::state.saved.halted),
    saved("PREF_ADDR", Cpu::state.fetch_addr),
    saved("PREF_DATA", Cpu::state.fetch_data),
};

inline void save_status(M68000Registers& state, u32 int_level) {
    state.bank_stack_pointer();
    state.saved = {state.sr(), int_level, state.stopped, state.halted};
}

inline void restore_status(M68000Registers& state, u32 irq_level) {
    state.load_sr(state.saved.sr);
    state.irq_level = irq_level;
    state.stopped = state.saved.stopped;
    state.halted = state.saved.halted;
}

// The long words on a stack, as far as they lie within 24 bits.
inline constexpr u32 last_stack_entry = 0xfffffc;

template <typename Cpu, u32 (*stack)()>
u32 read_stack(u32 n) {
    const u32 address = stack() + 4 * n;
    return address <= last_stack_entry ? Cpu::template read<u32>(address) : 0;
}

template <typename Cpu, u32 (*stack)()>
void write_stack(u32 n, u32 value) {
    const u32 address = stack() + 4 * n;
    if (address <= last_stack_entry) Cpu::write(address, value);
}

// A PC-relative operand in a range that a board has encrypted lies among the decrypted opcodes.
// The range is one of bus addresses, which a 24-bit model's program counter may run past.
template <typename Cpu, typename Memory, typename T>
T read_data_or_opcodes(u32 address) {
    const u32 on_bus = Cpu::bus_address(address);
    if (!live_memory.encrypted_range.contains(on_bus)) return Cpu::template read<T>(address);
    if constexpr (is_long<T>) {
        const u16 high = Memory::template fetch_opcode<u16>(on_bus);
        return make_dword(high, Memory::template fetch_opcode<u16>(Cpu::bus_address(on_bus + 2)));
    } else {
        return Memory::template fetch_opcode<T>(on_bus);
    }
}

// Fills in what the family's descriptions have in common.
template <typename Cpu>
constexpr CpuModel describe(CpuModel model) {
    model.family = "Motorola 68K";
    model.window_layout = window_layout;
    model.flags_register = M68000_REG_SR;
    model.state = live_state<Cpu::state>();
    model.irq_callback = &Cpu::state.irq_ack_hook;
    model.icount = &m68k_cycle_counter;
    model.irq_line_count = 8;
    model.default_irq_vector = M68K_AUTOVECTOR;
    model.nmi_acknowledged_as = NMI_LEVEL;  // the core names levels, and NMI is level 7
    model.endianess = CPU_BIG_ENDIAN;
    model.max_inst_len = 10;
    return model;
}

}  // namespace vesk::m68000

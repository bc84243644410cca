// The register table and the type description of a 6809 or a relative, whose live state is `Cpu`.
#pragma once

#include "cpu/cpu_model.h"
#include "cpu/m6809/instructions.h"

namespace vesk::m6809 {

// The entries refer straight to the fields of `Cpu`, so each processor gets its own table. A and B
// go through functions and have no saved name, because the saved D holds them both. Writing CC
// checks the interrupt lines, as a cleared mask may let a waiting request in.
template <auto& Cpu>
inline constexpr Register common_registers[] = {
    reg(M6809_REG_PC, "PC:%04X", Cpu.pc).also(REG_PC).saved_as("PC"),
    reg(M6809_REG_U, "U:%04X", Cpu.u).saved_as("U"),
    reg(M6809_REG_S, "S:%04X", Cpu.s).also(REG_SP).saved_as("S"),
    reg(M6809_REG_X, "X:%04X", Cpu.x).saved_as("X"),
    reg(M6809_REG_Y, "Y:%04X", Cpu.y).saved_as("Y"),
    reg(M6809_REG_DP, "DP:%02X", Cpu.dp).saved_as("DP"),
    reg(M6809_REG_CC, "CC:%02X", Cpu.cc).saved_as("CC").then([] { Cpu.check_irq_lines(); }),
    reg(
        M6809_REG_A, "A:%02X", []() -> u32 { return Cpu.a(); }, [](u32 value) { Cpu.a() = value; }),
    reg(
        M6809_REG_B, "B:%02X", []() -> u32 { return Cpu.b(); }, [](u32 value) { Cpu.b() = value; }),
    reg(M6809_REG_NMI_STATE, "NMI:%X", Cpu.nmi_line).saved_as("NMI"),
    reg(M6809_REG_IRQ_STATE, "IRQ:%X", Cpu.irq_lines[M6809_IRQ_LINE]).saved_as("IRQ"),
    reg(M6809_REG_FIRQ_STATE, "FIRQ:%X", Cpu.irq_lines[M6809_FIRQ_LINE]).saved_as("FIRQ"),
    reg(REG_PREVIOUSPC, nullptr, Cpu.prev_pc).read_only().saved_as("PPC"),
    saved("D", Cpu.d),
    saved("INT", Cpu.int_flags),
    saved("PENDING", Cpu.pending_cycles),
};

// clang-format off
inline constexpr i8 common_layout[] = {
    M6809_REG_PC, M6809_REG_S, M6809_REG_CC, M6809_REG_A, M6809_REG_B, M6809_REG_X, NEXT_LINE,
    M6809_REG_Y, M6809_REG_U, M6809_REG_DP, M6809_REG_NMI_STATE, M6809_REG_IRQ_STATE, M6809_REG_FIRQ_STATE,
};
// clang-format on

inline constexpr std::string_view cc_letters = "EFHINZVC";

// No interrupt entry costs this much, however many are taken between two slices.
inline constexpr i32 most_pending_cycles = 0x10000;

// Fills in what the family's descriptions have in common.
template <auto& Cpu>
constexpr CpuModel describe(CpuModel model) {
    // A model that brings its own table or layout keeps it, and only empty ones are filled.
    if (model.registers.empty()) model.registers = common_registers<Cpu>;
    if (model.register_layout.empty()) model.register_layout = common_layout;
    model.window_layout = {
        {{27, 0, 53, 4}, {0, 0, 26, 22}, {27, 5, 53, 8}, {27, 14, 53, 8}, {0, 23, 80, 1}}};
    model.flags_register = M6809_REG_CC;
    model.flag_letters = cc_letters;

    model.state = live_state<Cpu>();
    // The address is handed over, so the engine sees a callback that is installed later. It tests
    // for null before calling.
    model.irq_callback = &Cpu.ack_callback;
    model.icount = &Cpu.cycles_left;
    // Entry n is the nth word above S. The sum is 64 bits wide so that a huge n cannot wrap back
    // into the stack, and the bound keeps both bytes below 64 KB: with S = FFFCh, entry 1 reads
    // FFFEh and entry 2 gives 0.
    model.read_stack = [](u32 n) -> u32 {
        const u64 place = Cpu.s + u64{2} * n;
        return place < 0xffff ? Cpu.template read<u16>(place) : 0;
    };
    model.write_stack = [](u32 n, u32 value) {
        const u64 place = Cpu.s + u64{2} * n;
        // A write past the end is dropped, and the value is cut to 16 bits.
        if (place < 0xffff) Cpu.write(place, u16(value));
    };

    model.reset = [](const void*) { Cpu.reset(); };
    model.execute = [](int cycles) { return Cpu.execute(cycles); };
    model.set_irq_line = [](int line, int state) { Cpu.set_irq_line(line, state); };
    model.dasm = dasm_as_number<Memory, u8>;
    // `execute` subtracts this count from its slice, so a negative value from a saved state would
    // lengthen the slice and a huge one would stall the processor. -5 becomes 0, and 20000h
    // becomes 10000h.
    model.after_load = [] {
        Cpu.pending_cycles = std::clamp(Cpu.pending_cycles, 0, most_pending_cycles);
    };

    // These are IRQ and FIRQ. NMI comes through `set_irq_line` under its own number.
    model.irq_line_count = 2;
    model.bus = Memory::layout;
    model.address_bits = 16;
    model.endianess = CPU_BIG_ENDIAN;
    model.max_inst_len = 4;
    return model;
}

}  // namespace vesk::m6809

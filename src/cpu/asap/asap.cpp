// Atari's ASAP: a RISC processor with 32 registers, delayed branches, one interrupt line and a
// little-endian 32-bit bus. Every instruction is one word and one cycle.
#include "cpu/asap/asap.h"

#include <algorithm>
#include <utility>

#include "cpu/asap/dispatch.h"
#include "cpu/cpu_model.h"

namespace vesk {
namespace asap {

// --- Running ---

bool run_delay_slots(int count) {
    constexpr int longest_unbroken_chain = 16;
    for (; cpu.slot_pending; ++count) {
        if (count >= longest_unbroken_chain && asap_icount <= 0) return false;
        cpu.slot_pending = false;
        cpu.ppc = cpu.slot_address;
        asap_dispatch({cpu.slot_opcode});
        --asap_icount;
    }
    if (cpu.check_after_slot) check_interrupt();
    return true;
}

namespace {

// The other registers and the flags stay as they are.
void asap_reset(const void*) {
    cpu.registers[0] = 0;
    cpu.pc = cpu.ppc = 0;
    cpu.ie = false;
    cpu.slot_pending = cpu.check_after_slot = false;
    cpu.irq_state = false;
    cpu.irq_cycles = 0;
    cpu.irq_callback = nullptr;
}

int asap_execute(int cycles) {
    constexpr int group = 4;  // of instructions between looks at the budget

    asap_icount = cycles - std::exchange(cpu.irq_cycles, 0);
    if (!run_delay_slots()) {
        asap_icount -= group;
    } else {
        do {
            // A transfer's slot runs at once; only a chain of them too long for the budget ends
            // the group early, with the budget spent. Each place in the group has a dispatch of
            // its own, which the host's branch prediction follows better than one for all four.
#pragma GCC unroll 4
            for (int n = 0; n < group; ++n) {
                const u32 pc = cpu.pc;
                cpu.ppc = pc;
                cpu.pc = pc + 4;
                if (asap_dispatch({fetch(pc)}) && !run_taken_slot()) break;
            }
            asap_icount -= group;
        } while (asap_icount > 0);
    }
    asap_icount -= std::exchange(cpu.irq_cycles, 0);
    return cycles - asap_icount;
}

void after_load() { cpu.irq_cycles = std::clamp(cpu.irq_cycles, 0, 0xffff); }

// --- Registers and texts ---

u32 asap_dasm(std::string& text, u32 pc) {
    text = string_printf("$%04X", fetch(pc));
    return 4;
}

std::string special_text(int code) {
    constexpr int blank_cell = 10000;
    return code == blank_cell ? "         " : "";
}

constexpr const char* formats[REGISTER_COUNT] = {
    "R0: %08X", "R1: %08X", "R2: %08X", "R3: %08X", "R4: %08X", "R5: %08X", "R6: %08X", "R7: %08X",
    "R8: %08X", "R9: %08X", "R10:%08X", "R11:%08X", "R12:%08X", "R13:%08X", "R14:%08X", "R15:%08X",
    "R16:%08X", "R17:%08X", "R18:%08X", "R19:%08X", "R20:%08X", "R21:%08X", "R22:%08X", "R23:%08X",
    "R24:%08X", "R25:%08X", "R26:%08X", "R27:%08X", "R28:%08X", "R29:%08X", "R30:%08X", "R31:%08X"};

constexpr auto numbered_registers = register_file<REGISTER_COUNT>(
    [](int n) { return reg(ASAP_REG_R0 + n, formats[n], cpu.registers[n]); });

constexpr Register other_registers[] = {
    reg(ASAP_REG_PC, "PC: %08X", cpu.pc).also(REG_PC).saved_as("pc"),
    reg(ASAP_REG_PS, "PS: %08X", pack_status, unpack_status),
    reg(REG_PREVIOUSPC, nullptr, cpu.ppc).read_only().saved_as("ppc"),
    saved("registers", cpu.registers),
    saved("pie", cpu.pie),
    saved("ie", cpu.ie),
    saved("flag_c", cpu.flag_c),
    saved("flag_v", cpu.flag_v),
    saved("flag_zn", cpu.flag_zn),
    saved("slot_pending", cpu.slot_pending),
    saved("check_after_slot", cpu.check_after_slot),
    saved("slot_address", cpu.slot_address),
    saved("slot_opcode", cpu.slot_opcode),
    saved("irq_state", cpu.irq_state),
    saved("irq_cycles", cpu.irq_cycles),
};

constexpr auto registers = join_registers(numbered_registers, other_registers);

// PC beside PS, then the file in two columns.
constexpr auto register_layout = [] {
    constexpr int lines = REGISTER_COUNT / 2;
    std::array<i8, 2 + 3 * lines> layout = {ASAP_REG_PC, ASAP_REG_PS};
    size_t next = 2;
    for (int n = 0; n < lines; ++n) {
        layout[next++] = NEXT_LINE;
        layout[next++] = i8(ASAP_REG_R0 + n);
        layout[next++] = i8(ASAP_REG_R0 + lines + n);
    }
    return layout;
}();

constexpr CpuModel asap_model = {
    .type = CPU_ASAP,
    .name = "ASAP",
    .family = "Atari ASAP",
    .version = "1.0",
    .file = "src/cpu/asap/asap",
    .register_layout = register_layout,
    .window_layout =
        {{{0, 0, 30, 17}, {31, 0, 48, 14}, {0, 18, 30, 4}, {31, 15, 48, 7}, {0, 23, 80, 1}}},
    .special_text = special_text,

    .state = live_state<cpu>(),
    .save_module = "asap",
    .registers = registers,
    .irq_callback = &cpu.irq_callback,
    .icount = &asap_icount,

    .reset = asap_reset,
    .execute = asap_execute,
    .set_irq_line = asap_set_irq_line,
    .dasm = asap_dasm,
    .after_set_context = check_interrupt,
    .after_load = after_load,

    .irq_line_count = 1,
    .bus = Memory::layout,
    .address_bits = 32,
    .endianess = CPU_LITTLE_ENDIAN,
    .align_unit = 4,
    .max_inst_len = 12,
};

}  // namespace
}  // namespace asap

void asap_set_irq_line(int, int state) {
    asap::cpu.irq_state = state != LINE_CLEAR;
    asap::check_interrupt();
}

extern const CpuTypeEntry cpu_asap_entry = cpu_type_entry<asap::asap_model>();

}  // namespace vesk

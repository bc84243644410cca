// The Motorola 6800 family: two accumulators, an index register, IRQ and NMI. Seven types run on
// one executor; they differ in their opcode maps and timing.
#include <algorithm>

#include "cpu/cpu_model.h"
#include "cpu/m6800/state.h"

namespace vesk {
namespace m6800 {

M6800Context cpu;

namespace {

void reset(const void*) {
    constexpr u8 ram_enable = 0x40;
    cpu.cc |= FLAG_I;
    cpu.pc = read16(VECTOR_RESET);
    cpu.wait_state = 0;
    cpu.nmi_state = cpu.irq_state[0] = cpu.irq_state[1] = LINE_CLEAR;
    for (OnChipPort& port : cpu.ports) port.direction = 0;
    cpu.timer = {.input_capture = cpu.timer.input_capture,
                 .counter_latch = cpu.timer.counter_latch};
    cpu.ram_ctrl |= ram_enable;
}

// Forgets the counter's past wraps, so that its 32 bits never run out.
void rewind_timer() {
    OnChipTimer& timer = cpu.timer;
    const u32 wraps = timer.counter / OnChipTimer::period * OnChipTimer::period;
    timer.counter -= wraps;
    timer.output_compare -= wraps;
    timer.overflow_point -= wraps;
    timer.schedule();
}

void charge_extra_cycles() {
    charge(cpu.extra_cycles);
    cpu.extra_cycles = 0;
}

int execute(int cycles) {
    cpu.icount = cycles;
    rewind_timer();
    charge_extra_cycles();
    do {
        if (cpu.wait_state) {
            eat_cycles();
        } else {
            execute_instruction();
        }
    } while (cpu.icount > 0);
    charge_extra_cycles();
    return cycles - cpu.icount;
}

void after_load() { cpu.extra_cycles = std::clamp(cpu.extra_cycles, 0, 0xffff); }

// Seen from outside, the stack does not wrap.
bool on_stack(u32 n) { return cpu.s + 2 * u64{n} < 0xffff; }
u32 read_stack(u32 n) { return on_stack(n) ? read16(cpu.s + 2 * n) : 0; }

void write_stack(u32 n, u32 value) {
    if (on_stack(n)) write16(cpu.s + 2 * n, u16(value));
}

// Unlike the 6800's own, the other types' listing goes through the read handlers.
u32 dasm_through_bus(std::string& text, u32 pc) {
    text = string_printf("$%02X", Memory::read_byte(pc));
    return 1;
}

constexpr Register registers[] = {
    reg(M6800_REG_A, "A:%02X", cpu.a).saved_as("A"),
    reg(M6800_REG_B, "B:%02X", cpu.b).saved_as("B"),
    reg(M6800_REG_PC, "PC:%04X", cpu.pc).also(REG_PC).saved_as("PC"),
    reg(M6800_REG_S, "S:%04X", cpu.s).also(REG_SP).saved_as("S"),
    reg(M6800_REG_X, "X:%04X", cpu.x).saved_as("X"),
    reg(M6800_REG_CC, "CC:%02X", cpu.cc).saved_as("CC"),
    line_register<set_irq_line, NMI_LINE>(M6800_REG_NMI_STATE, "NMI:%X", cpu.nmi_state)
        .saved_as("NMI_STATE"),
    line_register<set_irq_line, M6800_LINE_IRQ1>(M6800_REG_IRQ_STATE, "IRQ:%X", cpu.irq_state[0])
        .saved_as("IRQ_STATE"),
    saved("TIN_STATE", cpu.irq_state[M6800_LINE_TIN]),
    reg(REG_PREVIOUSPC, nullptr, cpu.prev_pc).read_only().saved_as("PREV_PC"),
    saved("WAIT_STATE", cpu.wait_state),
    saved("EXTRA_CYCLES", cpu.extra_cycles),
    saved("PORT1_DDR", cpu.ports[0].direction),
    saved("PORT1_DATA", cpu.ports[0].data),
    saved("PORT2_DDR", cpu.ports[1].direction),
    saved("PORT2_DATA", cpu.ports[1].data),
    saved("TCSR", cpu.timer.tcsr),
    saved("TCSR_PENDING", cpu.timer.tcsr_pending),
    saved("COUNTER", cpu.timer.counter),
    saved("COUNTER_LATCH", cpu.timer.counter_latch),
    saved("OUTPUT_COMPARE", cpu.timer.output_compare),
    saved("OVERFLOW_POINT", cpu.timer.overflow_point),
    saved("INPUT_CAPTURE", cpu.timer.input_capture),
    saved("RAM_CTRL", cpu.ram_ctrl),
};

// clang-format off
constexpr i8 register_layout[] = {
    M6800_REG_PC, M6800_REG_S, M6800_REG_CC, M6800_REG_A, M6800_REG_B, M6800_REG_X, NEXT_LINE,
    M6800_REG_WAI_STATE, M6800_REG_NMI_STATE, M6800_REG_IRQ_STATE,
};
// clang-format on

template <const InstructionSet& Instructions>
constexpr CpuModel model(CpuType type, const char* name, const char* save_module) {
    return {
        .type = type,
        .name = name,
        .family = "Motorola 6800",
        .version = "1.1",
        .file = "src/cpu/m6800/m6800.cpp",
        .register_layout = register_layout,
        .window_layout =
            {{{27, 0, 53, 4}, {0, 0, 26, 22}, {27, 5, 53, 8}, {27, 14, 53, 8}, {0, 23, 80, 1}}},
        .flags_register = M6800_REG_CC,
        .flag_letters = "??HINZVC",

        .state = live_state<cpu>(),
        .save_module = save_module,
        .registers = registers,
        .irq_callback = &cpu.irq_callback,
        .icount = &cpu.icount,
        .read_stack = read_stack,
        .write_stack = write_stack,

        .init = [] { cpu.instructions = &Instructions; },
        .reset = reset,
        .execute = execute,
        .set_irq_line = set_irq_line,
        .dasm = type == CPU_M6800 ? dasm_as_number<Memory, u8> : dasm_through_bus,
        .after_set_context = check_irq_lines,
        .after_load = after_load,

        .irq_line_count = 1,
        .bus = Memory::layout,
        .address_bits = 16,
        .endianess = CPU_BIG_ENDIAN,
        .max_inst_len = 4,
    };
}

constexpr CpuModel m6800_model = model<m6800_instructions>(CPU_M6800, "M6800", "m6800");
constexpr CpuModel m6801_model = model<m6803_instructions>(CPU_M6801, "M6801", "m6801");
constexpr CpuModel m6802_model = model<m6800_instructions>(CPU_M6802, "M6802", "m6802");
constexpr CpuModel m6803_model = model<m6803_instructions>(CPU_M6803, "M6803", "m6803");
constexpr CpuModel m6808_model = model<m6800_instructions>(CPU_M6808, "M6808", "m6808");
constexpr CpuModel hd63701_model = model<hd63701_instructions>(CPU_HD63701, "HD63701", "hd63701");
constexpr CpuModel nsc8105_model = model<nsc8105_instructions>(CPU_NSC8105, "NSC8105", "nsc8105");

}  // namespace
}  // namespace m6800

extern const CpuTypeEntry cpu_m6800_entry = cpu_type_entry<m6800::m6800_model>();
extern const CpuTypeEntry cpu_m6801_entry = cpu_type_entry<m6800::m6801_model>();
extern const CpuTypeEntry cpu_m6802_entry = cpu_type_entry<m6800::m6802_model>();
extern const CpuTypeEntry cpu_m6803_entry = cpu_type_entry<m6800::m6803_model>();
extern const CpuTypeEntry cpu_m6808_entry = cpu_type_entry<m6800::m6808_model>();
extern const CpuTypeEntry cpu_hd63701_entry = cpu_type_entry<m6800::hd63701_model>();
extern const CpuTypeEntry cpu_nsc8105_entry = cpu_type_entry<m6800::nsc8105_model>();

}  // namespace vesk

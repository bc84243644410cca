// The 6502 and its relatives the 65C02, 6510 and 2A03: a 16-bit address space, IRQ, NMI and the
// set-overflow pin.
#include <utility>

#include "core/cpu_interface.h"
#include "cpu/cpu_model.h"
#include "cpu/m6502/state.h"

namespace vesk {
namespace m6502 {

M6502Context cpu;

namespace {

// --- Interrupts ---------------------------------------------------------------------------------

void enter_interrupt(Vector vector, Process process) {
    cpu.ea = vector;
    cpu.icount -= 7;
    enter_handler(cpu, vector, cpu.p & ~FLAG_B, process == CMOS);
}

template <Process Chip>
void set_irq_line(int line, int state) {
    const bool asserted = state != LINE_CLEAR;
    if (line == NMI_LINE) {
        const bool changed = std::exchange(cpu.nmi_state, state) != state;
        if (changed && asserted) enter_interrupt(VECTOR_NMI, Chip);
    } else if (line == M6502_LINE_SO) {
        if (std::exchange(cpu.so_state, state) != LINE_CLEAR && !asserted) cpu.p |= FLAG_V;
    } else {
        cpu.irq_state = state;
        if (asserted) cpu.pending_irq = true;
    }
}

// --- The frame ----------------------------------------------------------------------------------

template <Subtype Type>
void init() {
    cpu.subtype = Type;
    cpu.number = active_cpu;
}

template <Process Chip>
void reset(const void*) {
    cpu.pc = read16(cpu, VECTOR_RESET);
    cpu.s = 0xff;
    cpu.p = FLAG_R | FLAG_B | FLAG_I | FLAG_Z | (Chip == NMOS ? cpu.p & FLAG_D : 0);
    cpu.pending_irq = cpu.after_cli = false;
    cpu.irq_callback = nullptr;
}

// Seen from outside, the stack does not wrap.
bool on_stack(u32 n) { return cpu.s + 2 * u64{n} < 0xff; }
u32 read_stack(u32 n) { return on_stack(n) ? read16(cpu, stack_address(cpu) + 2 * n) : 0; }

void write_stack(u32 n, u32 value) {
    if (on_stack(n)) write16(cpu, stack_address(cpu) + 2 * n, u16(value));
}

template <int Line>
constexpr Register line(int number, const char* format, u8& state) {
    return line_register<set_irq_line<NMOS>, Line>(number, format, state);
}

constexpr Register registers[] = {
    reg(M6502_REG_PC, "PC:%04X", cpu.pc).also(REG_PC).saved_as("PC"),
    reg(M6502_REG_S, "S:%02X", cpu.s).also(REG_SP).saved_as("SP"),
    reg(M6502_REG_P, "P:%02X", cpu.p).saved_as("P"),
    reg(M6502_REG_A, "A:%02X", cpu.a).saved_as("A"),
    reg(M6502_REG_X, "X:%02X", cpu.x).saved_as("X"),
    reg(M6502_REG_Y, "Y:%02X", cpu.y).saved_as("Y"),
    saved("pending", cpu.pending_irq),
    saved("after_cli", cpu.after_cli),
    line<NMI_LINE>(M6502_REG_NMI_STATE, "NMI:%X", cpu.nmi_state).saved_as("nmi_state"),
    line<M6502_LINE_IRQ>(M6502_REG_IRQ_STATE, "IRQ:%X", cpu.irq_state).saved_as("irq_state"),
    line<M6502_LINE_SO>(M6502_REG_SO_STATE, "SO:%X", cpu.so_state).saved_as("so_state"),
    reg(M6502_REG_EA, "EA:%04X", cpu.ea).saved_as("ea"),
    reg(M6502_REG_ZP, "ZP:%03X", cpu.zp).saved_as("zp"),
    reg(REG_PREVIOUSPC, nullptr, cpu.prev_pc).read_only().saved_as("prev_pc"),
    reg(M6502_REG_SUBTYPE, nullptr, cpu.subtype).read_only(),
};

// clang-format off
constexpr i8 m6502_layout[] = {
    M6502_REG_PC, M6502_REG_S, M6502_REG_P, M6502_REG_A, M6502_REG_X, M6502_REG_Y, NEXT_LINE,
    M6502_REG_EA, M6502_REG_ZP, M6502_REG_NMI_STATE, M6502_REG_IRQ_STATE, M6502_REG_SO_STATE,
};
constexpr i8 relatives_layout[] = {
    M6502_REG_A, M6502_REG_X, M6502_REG_Y, M6502_REG_S, M6502_REG_PC, M6502_REG_P, NEXT_LINE,
    M6502_REG_EA, M6502_REG_ZP, M6502_REG_NMI_STATE, M6502_REG_IRQ_STATE,
};
// clang-format on

template <Subtype Type, int (*Execute)(int)>
constexpr CpuModel model(CpuType type, const char* name, const char* save_module) {
    constexpr Process process = Type == SUBTYPE_65C02 ? CMOS : NMOS;
    using Layout = std::span<const i8>;
    return {
        .type = type,
        .name = name,
        .family = "Motorola 6502",
        .version = Type == SUBTYPE_2A03 ? "1.0" : "1.2",
        .file = "src/cpu/m6502/m6502",
        .register_layout = Type == SUBTYPE_6502 ? Layout(m6502_layout) : Layout(relatives_layout),
        .window_layout =
            {{{25, 0, 55, 2}, {0, 0, 24, 22}, {25, 3, 55, 9}, {25, 13, 55, 9}, {0, 23, 80, 1}}},
        .flags_register = M6502_REG_P,
        .flag_letters = "NVRBDIZC",

        .state = live_state<cpu>(),
        .save_module = save_module,
        .registers = registers,
        .irq_callback = &cpu.irq_callback,
        .icount = &cpu.icount,
        .read_stack = read_stack,
        .write_stack = write_stack,

        .init = init<Type>,
        .reset = reset<process>,
        .execute = Execute,
        .set_irq_line = set_irq_line<process>,
        .dasm = dasm_as_number<M6502Context::Memory, u8>,

        .irq_line_count = 1,
        .bus = M6502Context::Memory::layout,
        .address_bits = 16,
        .endianess = CPU_LITTLE_ENDIAN,
        .max_inst_len = 3,
    };
}

constexpr auto m6502_model = model<SUBTYPE_6502, m6502_execute>(CPU_M6502, "M6502", "m6502");
constexpr auto m6510_model = model<SUBTYPE_6510, m6510_execute>(CPU_M6510, "M6510", "m6510");
constexpr auto n2a03_model = model<SUBTYPE_2A03, n2a03_execute>(CPU_N2A03, "N2A03", "n2a03");
constexpr auto m65c02_model = model<SUBTYPE_65C02, m65c02_execute>(CPU_M65C02, "M65C02", "m65c02");

}  // namespace

void take_irq(Process process) {
    if (!cpu.flag(FLAG_I)) {
        enter_interrupt(VECTOR_IRQ, process);
        cpu.acknowledge(M6502_LINE_IRQ);
    }
    cpu.pending_irq = false;
}

}  // namespace m6502

// Sound is also rendered while another CPU, or none, is active: the stack and the vector must still
// be those of the CPU that the registers belong to.
void n2a03_enter_irq() {
    using namespace m6502;
    if (cpu.number >= cpu_count || cpunum_entry(cpu.number).icount != &cpu.icount) return;
    const CpuContextScope context(cpu.number);
    take_irq(NMOS);
}

extern const CpuTypeEntry cpu_m6502_entry = cpu_type_entry<m6502::m6502_model>();
extern const CpuTypeEntry cpu_m65c02_entry = cpu_type_entry<m6502::m65c02_model>();
extern const CpuTypeEntry cpu_m6510_entry = cpu_type_entry<m6502::m6510_model>();
extern const CpuTypeEntry cpu_n2a03_entry = cpu_type_entry<m6502::n2a03_model>();

}  // namespace vesk

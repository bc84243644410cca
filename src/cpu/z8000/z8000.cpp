// The Zilog Z8002, the Z8000 without segments: sixteen word registers, 64 KB on a big-endian word
// bus, a vectored and a non-vectored interrupt line, and NMI.
#include "base/log.h"
#include "cpu/cpu_model.h"
#include "cpu/z8000/dispatch.h"
#include "cpu/z8000/state.h"

namespace vesk {
namespace z8000 {
namespace {

// --- Interrupts and traps ---

// An entry of the program status area is an FCW and a PC; that of VI has a PC for each identifier.
struct Exception {
    u16 request;
    u16 entry;
    u16 enable = 0;
};

constexpr u16 NMI_ENTRY = 20;
constexpr u16 UNMASKABLE = Z8000_TRAP | Z8000_SYSTEM_CALL | Z8000_SEGMENT_TRAP | Z8000_NMI;

// In the order in which they are taken.
constexpr Exception exceptions[] = {
    {Z8000_TRAP, 8},        {Z8000_SYSTEM_CALL, 12},     {Z8000_SEGMENT_TRAP, 16},
    {Z8000_NMI, NMI_ENTRY}, {Z8000_NVI, 24, NVI_ENABLE}, {Z8000_VI, 28, VI_ENABLE},
};

// What the board answers to an acknowledge takes the place of the line's request; the other line's
// request stays pending, as its line may be held. A line's answer always counts, so that a nested
// VI finds its own handler; one of a higher rank counts only while none of its rank is serviced.
void cause_interrupt(u16 acknowledged, int value) {
    const int request = value & ~IDENTIFIER;
    const bool maskable = request == Z8000_NVI || request == Z8000_VI;
    if ((request & ~REQUESTS) || !std::has_single_bit(u32(request))) {
        error_log_printf("Z8000 invalid Cause_Interrupt %04x\n", value);
    } else if (maskable || request == Z8000_SYSTEM_CALL || cpu.irq_srv < request) {
        cpu.irq_req = (cpu.irq_req & REQUESTS & ~acknowledged) | u16(value);
    }
}

// Only the line that is taken now is acknowledged, NVI before VI; none while a trap or NMI waits.
void acknowledge_line() {
    if ((cpu.irq_req & UNMASKABLE) || !cpu.irq_callback) return;
    for (const int line : {Z8000_NVI_LINE, Z8000_VI_LINE}) {
        const MaskableLine& bits = maskable_lines[line];
        if ((cpu.irq_req & bits.request) && flag(bits.enable)) {
            return cause_interrupt(bits.request, cpu.irq_callback(line));
        }
    }
}

void take(const Exception& exception) {
    cpu.irq_req &= ~HALTED;
    const u16 old_fcw = cpu.fcw;
    change_fcw(old_fcw | SYSTEM_MODE);
    push(cpu.pc);
    push(old_fcw);
    push(cpu.irq_req);
    cpu.irq_srv = cpu.irq_req;

    const u16 entry = cpu.psap + exception.entry;
    const u16 vector = exception.request == Z8000_VI ? cpu.irq_req & IDENTIFIER : 0;
    const u16 fcw = read<u16>(entry);
    cpu.pc = read<u16>(entry + 2 + 2 * vector);
    cpu.irq_req &= ~exception.request;
    change_fcw(fcw);
}

[[gnu::noinline]] void interrupt_step() {
    acknowledge_line();
    for (const Exception& exception : exceptions) {
        const bool enabled = exception.enable == 0 || flag(exception.enable);
        if (enabled && (cpu.irq_req & exception.request)) return take(exception);
    }
}

void set_nmi_line(int state) {
    if (std::exchange(cpu.nmi_state, state) == state) return;
    if (state == LINE_CLEAR || cpu.irq_srv >= Z8000_NMI) return;
    // A system call that is still to be taken keeps its number.
    raise_request(Z8000_NMI, cpu.irq_req & Z8000_SYSTEM_CALL ? low_byte(cpu.irq_req) : 0);
    cpu.irq_vec = cpu.psap + NMI_ENTRY;
}

// An enabled request outlasts its line.
void z8000_set_irq_line(int line, int state) {
    if (line == NMI_LINE) return set_nmi_line(state);
    if (line != Z8000_NVI_LINE && line != Z8000_VI_LINE) return;

    cpu.irq_state[line] = state;
    const bool enabled = flag(maskable_lines[line].enable);
    if (state != LINE_CLEAR && enabled) cpu.irq_req |= maskable_lines[line].request;
    if (state == LINE_CLEAR && !enabled) cpu.irq_req &= ~maskable_lines[line].request;
}

// --- Running ---

void z8000_reset(const void*) {
    cpu = {};
    cpu.fcw = read<u16>(2);
    cpu.pc = read<u16>(4);
}

[[gnu::always_inline]] inline u16 fetch() {
    const u16 word = Memory::fetch_opcode<u16>(cpu.pc);
    cpu.pc += 2;
    return word;
}

int z8000_execute(int cycles) {
    const ExecTable& table = execution_table();
    z8000_icount = cycles;
    do {
        if (cpu.irq_req & (REQUESTS | HALTED)) [[unlikely]] {
            interrupt_step();
            if (cpu.irq_req & HALTED) {
                z8000_icount = 0;
                break;
            }
        }
        cpu.op[0] = fetch();
        const Z8000ExecEntry& entry = table[cpu.op[0]];
        if (entry.size > 1) cpu.op[1] = fetch();
        if (entry.size > 2) cpu.op[2] = fetch();
        z8000_icount -= entry.cycles;
        entry.opcode();
    } while (z8000_icount > 0);
    return cycles - z8000_icount;
}

// --- Registers ---

// The stack that is seen from outside is that of `nsp`, and it does not wrap.
bool on_stack(u32 n) { return cpu.nsp + 2 * u64{n} < 0xffff; }
u32 read_stack(u32 n) { return on_stack(n) ? read<u16>(cpu.nsp + 2 * n) : 0; }

void write_stack(u32 n, u32 value) {
    if (on_stack(n)) write<u16>(cpu.nsp + 2 * n, u16(value));
}

constexpr Register control_registers[] = {
    reg(REG_PREVIOUSPC, nullptr, cpu.ppc).read_only(),
    reg(Z8000_REG_PC, "PC :%04X", cpu.pc).also(REG_PC).saved_as("PC"),
    reg(Z8000_REG_NSP, "SP :%04X", cpu.nsp).also(REG_SP).saved_as("NSP"),
    reg(Z8000_REG_FCW, "FCW:%04X", cpu.fcw).saved_as("FCW"),
    reg(Z8000_REG_PSAP, "PSAP:%04X", cpu.psap).saved_as("PSAP"),
    reg(Z8000_REG_REFRESH, "REFR:%04X", cpu.refresh).saved_as("REFRESH"),
    reg(Z8000_REG_IRQ_REQ, "IRQR:%04X", cpu.irq_req).saved_as("irq_req"),
    reg(Z8000_REG_IRQ_SRV, "IRQS:%04X", cpu.irq_srv).saved_as("irq_srv"),
    reg(Z8000_REG_IRQ_VEC, "IRQV:%04X", cpu.irq_vec).saved_as("irq_vec"),
    reg(Z8000_REG_NMI_STATE, "NMI:%X", cpu.nmi_state).saved_as("nmi_state"),
    reg(Z8000_REG_NVI_STATE, "NVI:%X", cpu.irq_state[Z8000_NVI_LINE]),
    reg(Z8000_REG_VI_STATE, "VI :%X", cpu.irq_state[Z8000_VI_LINE]),
    saved("irq_state", cpu.irq_state),
    saved("R", cpu.regs),
};

constexpr const char* general_formats[] = {
    "R0 :%04X", "R1 :%04X", "R2 :%04X", "R3 :%04X", "R4 :%04X", "R5 :%04X", "R6 :%04X", "R7 :%04X",
    "R8 :%04X", "R9 :%04X", "R10:%04X", "R11:%04X", "R12:%04X", "R13:%04X", "R14:%04X", "R15:%04X",
};

constexpr auto general_registers =
    register_file<16>([](int n) { return reg(Z8000_REG_R0 + n, general_formats[n], cpu.regs[n]); });

constexpr auto registers = join_registers(control_registers, general_registers);

constexpr i8 R0 = Z8000_REG_R0;

// clang-format off
constexpr i8 register_layout[] = {
    Z8000_REG_PC, Z8000_REG_NSP, Z8000_REG_FCW, Z8000_REG_PSAP, Z8000_REG_REFRESH, NEXT_LINE,
    R0, R0 + 1, R0 + 2, R0 + 3, R0 + 4, R0 + 5, R0 + 6, R0 + 7, NEXT_LINE,
    R0 + 8, R0 + 9, R0 + 10, R0 + 11, R0 + 12, R0 + 13, R0 + 14, R0 + 15, NEXT_LINE,
    Z8000_REG_IRQ_REQ, Z8000_REG_IRQ_SRV, Z8000_REG_IRQ_VEC,
    Z8000_REG_NMI_STATE, Z8000_REG_NVI_STATE, Z8000_REG_VI_STATE, NEXT_LINE,
};
// clang-format on

constexpr CpuModel z8000_model = {
    .type = CPU_Z8000,
    .name = "Z8002",
    .family = "Zilog Z8000",
    .version = "1.1",
    .file = "src/cpu/z8000/z8000.cpp",
    .register_layout = register_layout,
    .window_layout =
        {{{0, 0, 80, 4}, {0, 5, 26, 17}, {27, 5, 53, 8}, {27, 14, 53, 8}, {0, 23, 80, 1}}},
    .flags_register = Z8000_REG_FCW,
    .flag_letters = "sne21???CZSVDH??",

    .state = live_state<cpu>(),
    .save_module = "z8000",
    .registers = registers,
    .irq_callback = &cpu.irq_callback,
    .icount = &z8000_icount,
    .read_stack = read_stack,
    .write_stack = write_stack,

    .reset = z8000_reset,
    .execute = z8000_execute,
    .set_irq_line = z8000_set_irq_line,
    .dasm = dasm_as_number<Memory, u16>,

    .irq_line_count = 2,
    .bus = Memory::layout,
    .address_bits = 16,
    .endianess = CPU_BIG_ENDIAN,
    .align_unit = 2,
    .max_inst_len = 6,
};

}  // namespace
}  // namespace z8000

extern const CpuTypeEntry cpu_z8000_entry = cpu_type_entry<z8000::z8000_model>();

}  // namespace vesk

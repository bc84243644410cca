// The Hudson HuC6280: a 65C02 with eight page registers for a 21-bit bus, an interrupt controller
// and a timer.
#include <algorithm>
#include <utility>

#include "cpu/cpu_model.h"
#include "cpu/h6280/state.h"

namespace vesk {
namespace h6280 {

H6280Context cpu;

namespace {

using namespace m6502;

constexpr int cycles_per_timer_step = 1024;

// --- Interrupts ---------------------------------------------------------------------------------

// In order of priority. `mask` is the source's bit in the mask and status registers.
struct IrqSource {
    int line;
    u8 mask;
    Vector vector;
};

constexpr IrqSource irq_sources[] = {
    {H6280_LINE_IRQ1, 0x02, VECTOR_IRQ1},
    {H6280_LINE_IRQ2, 0x01, VECTOR_IRQ2},
    {H6280_LINE_TIMER, 0x04, VECTOR_TIMER},
};

u8 asserted_sources() {
    u8 status = 0;
    for (const IrqSource& source : irq_sources) {
        status |= flag_if(cpu.irq_state[source.line] != LINE_CLEAR, source.mask);
    }
    return status;
}

void take_interrupt(Vector vector) {
    cpu.extra_cycles += 7;
    cpu.p &= ~FLAG_B;
    enter_handler(cpu, vector, cpu.p, true);
}

void set_irq_line(int line, int state) {
    const bool asserted = state != LINE_CLEAR;
    if (line == NMI_LINE) {
        if (std::exchange(cpu.nmi_state, state) != state && asserted) take_interrupt(VECTOR_NMI);
    } else if (u32(line) < std::size(cpu.irq_state)) {
        cpu.irq_state[line] = state;
        if (asserted) check_irq();
    }
}

// --- The frame ----------------------------------------------------------------------------------

// Everything but the cycle counter: a board may reset a CPU from one of its own handlers.
void reset(const void*) {
    const int icount = cpu.icount;
    cpu = {};
    cpu.icount = icount;
    cpu.p = FLAG_I | FLAG_Z;
    cpu.s = 0xff;
    cpu.pc = read16(cpu, VECTOR_RESET);
}

void after_load() { cpu.extra_cycles = std::clamp(cpu.extra_cycles, 0, 0xffff); }

// Seen from outside, the stack runs on into the next page.
bool on_stack(u32 n) { return cpu.s + 2 * u64{n} < 0x1ff; }
u32 read_stack(u32 n) { return on_stack(n) ? read16(cpu, stack_address(cpu) + 2 * n) : 0; }

void write_stack(u32 n, u32 value) {
    if (on_stack(n)) write16(cpu, stack_address(cpu) + 2 * n, u16(value));
}

template <int Line>
constexpr Register irq_register(int number, const char* format) {
    return line_register<set_irq_line, Line>(number, format, cpu.irq_state[Line]);
}

constexpr Register registers[] = {
    reg(REG_PREVIOUSPC, nullptr, cpu.prev_pc).read_only().saved_as("prev_pc"),
    reg(H6280_REG_PC, "PC:%04X", cpu.pc).also(REG_PC).saved_as("PC"),
    reg(H6280_REG_S, "S:%02X", cpu.s).also(REG_SP).saved_as("S"),
    reg(H6280_REG_P, "P:%02X", cpu.p).saved_as("P"),
    reg(H6280_REG_A, "A:%02X", cpu.a).saved_as("A"),
    reg(H6280_REG_X, "X:%02X", cpu.x).saved_as("X"),
    reg(H6280_REG_Y, "Y:%02X", cpu.y).saved_as("Y"),
    reg(H6280_REG_IM, "IM:%02X", cpu.irq_mask).then(check_irq).saved_as("irq_mask"),
    reg(H6280_REG_TMR, "TMR:%02X", cpu.timer_status).saved_as("timer_status"),
    line_register<set_irq_line, NMI_LINE>(H6280_REG_NMI, "NMI:%X", cpu.nmi_state),
    irq_register<H6280_LINE_IRQ1>(H6280_REG_IRQ1, "IRQ1:%X"),
    irq_register<H6280_LINE_IRQ2>(H6280_REG_IRQ2, "IRQ2:%X"),
    irq_register<H6280_LINE_TIMER>(H6280_REG_IRQT, "IRQT:%X"),
    saved("mpr", cpu.mpr),
    saved("nmi_state", cpu.nmi_state),
    saved("irq_state", cpu.irq_state),
    saved("extra_cycles", cpu.extra_cycles),
    saved("timer_ack", cpu.timer_ack),
    saved("timer_value", cpu.timer_value),
    saved("timer_load", cpu.timer_load),
};

// clang-format off
constexpr i8 register_layout[] = {
    H6280_REG_PC, H6280_REG_S, H6280_REG_P, H6280_REG_A, H6280_REG_X, H6280_REG_Y, NEXT_LINE,
    H6280_REG_IM, H6280_REG_TMR, H6280_REG_NMI, H6280_REG_IRQ1, H6280_REG_IRQ2, H6280_REG_IRQT,
};
// clang-format on

constexpr CpuModel model = {
    .type = CPU_H6280,
    .name = "HuC6280",
    .family = "Hudsonsoft 6280",
    .version = "1.07",
    .file = "src/cpu/h6280/h6280",
    .register_layout = register_layout,
    .window_layout =
        {{{25, 0, 55, 4}, {0, 0, 24, 22}, {25, 5, 55, 8}, {25, 14, 55, 8}, {0, 23, 80, 1}}},
    .flags_register = H6280_REG_P,
    .flag_letters = "NVRBDIZC",

    .state = live_state<cpu>(),
    .save_module = "h6280",
    .registers = registers,
    .irq_callback = &cpu.irq_callback,
    .icount = &cpu.icount,
    .read_stack = read_stack,
    .write_stack = write_stack,

    .reset = reset,
    .execute = execute,
    .set_irq_line = set_irq_line,
    .dasm = dasm_as_number<H6280Context::Memory, u8>,
    .after_load = after_load,

    .irq_line_count = 3,
    .bus = H6280Context::Memory::layout,
    .address_bits = 21,
    .endianess = CPU_LITTLE_ENDIAN,
    .max_inst_len = 3,
};

}  // namespace

void check_irq() {
    if (cpu.flag(FLAG_I)) return;
    const u8 requests = asserted_sources() & ~cpu.irq_mask;
    for (const IrqSource& source : irq_sources) {
        if (!(requests & source.mask)) continue;
        take_interrupt(source.vector);
        if (source.line == H6280_LINE_TIMER) {
            cpu.irq_state[source.line] = LINE_CLEAR;
        } else {
            cpu.acknowledge(source.line);
        }
        return;
    }
}

void expire_timer() {
    cpu.timer_status = 0;
    cpu.timer_ack = false;
    set_irq_line(H6280_LINE_TIMER, LINE_ASSERT);
}

}  // namespace h6280

extern const CpuTypeEntry cpu_h6280_entry = cpu_type_entry<h6280::model>();

// --- On-chip registers --------------------------------------------------------------------------

u8 h6280_timer_r(u32 offset) {
    using namespace h6280;
    if (offset == 0) return (cpu.timer_value / cycles_per_timer_step) & 0x7f;
    return offset == 1 ? cpu.timer_status : 0;
}

void h6280_timer_w(u32 offset, u8 data) {
    using namespace h6280;
    if (offset == 0) {
        cpu.timer_value = cpu.timer_load = ((data & 0x7f) + 1) * cycles_per_timer_step;
    } else if (offset == 1) {
        if (bit(data, 0) && !cpu.timer_status) cpu.timer_value = cpu.timer_load;
        cpu.timer_status = bit(data, 0);
    }
}

u8 h6280_irq_status_r(u32 offset) {
    using namespace h6280;
    if (offset == 0) return cpu.irq_mask;
    return offset == 1 ? asserted_sources() : 0;
}

void h6280_irq_status_w(u32 offset, u8 data) {
    using namespace h6280;
    if (offset == 0) {
        cpu.irq_mask = bits(data, 0, 3);
        check_irq();
    } else if (offset == 1) {
        cpu.timer_value = cpu.timer_load;
        cpu.timer_ack = true;
    }
}

}  // namespace vesk

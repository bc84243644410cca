// The Analog Devices ADSP-2100 and ADSP-2105: 16-bit fixed-point signal processors with separate
// program and data memories. They differ in where they start and in their interrupts. The 2105's
// timer, boot loader and control registers are left to the board.
#include <algorithm>
#include <span>

#include "cpu/adsp2100/dispatch.h"
#include "cpu/cpu_model.h"

namespace vesk {

int adsp2100_icount;

namespace adsp2100 {

// --- Interrupts ---------------------------------------------------------------------------------

struct InterruptSource {
    int line;
    unsigned imask_bit;
    u32 vector;
};

// Highest priority first, which is also the order of their bits in IMASK.
inline constexpr InterruptSource SOURCES_2100[] = {{3, 3, 3}, {2, 2, 2}, {1, 1, 1}, {0, 0, 0}};
inline constexpr InterruptSource SOURCES_2105[] = {{2, 5, 0x04}, {1, 2, 0x10}, {0, 1, 0x14}};

inline constexpr unsigned ICNTL_NESTING = 4;  // the bits below make the lines edge-sensitive

inline bool is_pending(const InterruptSource& source) {
    if (!bit(cpu.imask, source.imask_bit)) return false;
    return bit(cpu.icntl, source.line) ? cpu.irq_latch[source.line]
                                       : cpu.irq_state[source.line] != 0;
}

// Nothing polls: this runs after whatever can make an interrupt pending.
inline void adsp2100_check_irqs() {
    using Sources = std::span<const InterruptSource>;
    const Sources sources = cpu.is_2105 ? Sources(SOURCES_2105) : Sources(SOURCES_2100);
    for (const InterruptSource& source : sources) {
        if (!is_pending(source)) continue;
        cpu.irq_latch[source.line] = false;
        adsp2100_pc_push(cpu.pc);
        adsp2100_status_push();
        cpu.pc = source.vector;

        const InterruptSource& highest_masked = bit(cpu.icntl, ICNTL_NESTING) ? source : sources[0];
        cpu.imask &= ~low_mask(highest_masked.imask_bit + 1);
        return;
    }
}

namespace {

// The data registers, the address generators, CNTR, ASTAT and ICNTL survive.
template <CpuType Type>
void adsp2100_reset(const void*) {
    cpu.is_2105 = Type == CPU_ADSP2105;
    cpu.pc = cpu.is_2105 ? 0 : 4;
    cpu.ppc = ~u32{0};
    cpu.regs[ZERO] = cpu.alt_regs[ZERO] = 0;
    for (u32 n = 0; n < cpu.base.size(); ++n) find_buffer_base(n);

    cpu.pc_stack.depth = cpu.cntr_stack.depth = cpu.status_stack.depth = cpu.loop_stack.depth = 0;
    cpu.sstat = ALL_STACKS_EMPTY;
    watch_innermost_loop();

    cpu.mstat = cpu.imask = cpu.flag_in = 0;
    cpu.flag_out = {};
    cpu.irq_state = {};
    cpu.irq_latch = {};
}

// The words of zeros from `pc` on, as many as `budget` allows, that stop short of the end of the
// innermost loop and of memory: each is a NOP, which only moves the program counter on.
u32 nops_from(u32 pc, int budget) {
    if (pc > ADDRESS_MASK) return 0;
    u32 last = std::min(u32(budget), ADDRESS_MASK + 1 - pc);
    if (cpu.loop_end >= pc) last = std::min(last, cpu.loop_end - pc);
    u32 n = 0;
    while (n < last && read_program(pc + n) == 0) ++n;
    return n;
}

[[gnu::flatten]] int adsp2100_execute(int cycles) {
    adsp2100_icount = cycles;
    do {
        // Program memory that nothing has loaded holds zeros. Nothing polls for interrupts
        // during a slice, so a run of NOPs is passed over at once, a cycle each, as it would be
        // one at a time.
        if (const u32 nops = nops_from(cpu.pc, adsp2100_icount); nops > 1) {
            cpu.ppc = cpu.pc + nops - 1;
            cpu.pc = (cpu.pc + nops) & ADDRESS_MASK;
            adsp2100_icount -= int(nops) - 1;
            continue;
        }
        cpu.ppc = cpu.pc;
        const u32 op = read_program(cpu.ppc);
        cpu.pc = address_after(cpu.ppc);
        run(op);
    } while (--adsp2100_icount > 0);
    return cycles - adsp2100_icount;
}

void adsp2100_exit() {
    adsp2100_rx_callback = nullptr;
    adsp2100_tx_callback = nullptr;
}

void adsp2100_set_irq_line(int line, int state) {
    if (line < 0 || line >= IRQ_LINES) return;
    if (state != LINE_CLEAR && cpu.irq_state[line] == LINE_CLEAR) cpu.irq_latch[line] = true;
    cpu.irq_state[line] = u8(state);
    if (state != LINE_CLEAR) adsp2100_check_irqs();
}

u32 adsp2100_dasm(std::string& text, u32 pc) {
    text = string_printf("$%06X", read_program(pc));
    return 1;
}

void limit_stack_depths() {
    cpu.pc_stack.limit_depth();
    cpu.cntr_stack.limit_depth();
    cpu.status_stack.limit_depth();
    cpu.loop_stack.limit_depth();
}

void after_load() {
    limit_stack_depths();
    watch_innermost_loop();
    for (u32 n = 0; n < cpu.i.size(); ++n) {
        cpu.i[n] &= ADDRESS_MASK;
        cpu.l[n] &= ADDRESS_MASK;
        set_modifier(n, cpu.m[n]);
    }
}

u32 read_stack(u32 n) { return n < cpu.pc_stack.entries.size() ? cpu.pc_stack.entries[n] : 0; }

void write_stack(u32 n, u32 value) {
    if (n < cpu.pc_stack.entries.size()) cpu.pc_stack.entries[n] = value & ADDRESS_MASK;
}

// The narrow registers show without their sign extension.
std::string special_text(int code) {
    constexpr int BLANK_FIELD = 10000;
    switch (code) {
    case ADSP2100_REG_MR2: return string_printf("MR2: %02X", low_byte(cpu.regs[MR2]));
    case ADSP2100_REG_SE: return string_printf("SE:  %02X  ", low_byte(cpu.regs[SE]));
    case ADSP2100_REG_SB: return string_printf("SB:  %02X  ", bits(cpu.regs[SB], 0, 5));
    case BLANK_FIELD: return std::string(9, ' ');
    default: return "";
    }
}

template <DataRegister Index>
constexpr Register data_register(int number, const char* format) {
    return reg(number, format, cpu.regs[Index]).written_by([](u32 value) {
        write_data_register(Index, u16(value));
    });
}

template <ControlRegister Index>
void write_control(u32 value) {
    write_control_register(Index, value);
}

template <void (*Set)(u32, u32), u32 N>
void write_dag(u32 value) {
    Set(N, value);
}

template <u32... N>
constexpr auto dag_registers(std::integer_sequence<u32, N...>) {
    constexpr const char* i_formats[] = {"I0:  %04X", "I1:  %04X", "I2:  %04X", "I3:  %04X",
                                         "I4:  %04X", "I5:  %04X", "I6:  %04X", "I7:  %04X"};
    constexpr const char* l_formats[] = {"L0:  %04X", "L1:  %04X", "L2:  %04X", "L3:  %04X",
                                         "L4:  %04X", "L5:  %04X", "L6:  %04X", "L7:  %04X"};
    constexpr const char* m_formats[] = {"M0:  %04X", "M1:  %04X", "M2:  %04X", "M3:  %04X",
                                         "M4:  %04X", "M5:  %04X", "M6:  %04X", "M7:  %04X"};
    return std::array{
        reg(ADSP2100_REG_I0 + N, i_formats[N], cpu.i[N]).written_by(write_dag<set_index, N>)...,
        reg(ADSP2100_REG_L0 + N, l_formats[N], cpu.l[N]).written_by(write_dag<set_length, N>)...,
        reg(ADSP2100_REG_M0 + N, m_formats[N], cpu.m[N]).written_by(write_dag<set_modifier, N>)...,
    };
}

constexpr Register data_registers[] = {
    data_register<AX0>(ADSP2100_REG_AX0, "AX0: %04X"),
    data_register<AX1>(ADSP2100_REG_AX1, "AX1: %04X"),
    data_register<AY0>(ADSP2100_REG_AY0, "AY0: %04X"),
    data_register<AY1>(ADSP2100_REG_AY1, "AY1: %04X"),
    data_register<AR>(ADSP2100_REG_AR, "AR:  %04X"),
    data_register<AF>(ADSP2100_REG_AF, "AF:  %04X"),
    data_register<MX0>(ADSP2100_REG_MX0, "MX0: %04X"),
    data_register<MX1>(ADSP2100_REG_MX1, "MX1: %04X"),
    data_register<MY0>(ADSP2100_REG_MY0, "MY0: %04X"),
    data_register<MY1>(ADSP2100_REG_MY1, "MY1: %04X"),
    data_register<MR0>(ADSP2100_REG_MR0, "MR0: %04X"),
    data_register<MR1>(ADSP2100_REG_MR1, "MR1: %04X"),
    data_register<MR2>(ADSP2100_REG_MR2, nullptr),
    data_register<MF>(ADSP2100_REG_MF, "MF:  %04X"),
    data_register<SI>(ADSP2100_REG_SI, "SI:  %04X"),
    data_register<SE>(ADSP2100_REG_SE, nullptr),
    reg(ADSP2100_REG_SB, nullptr, cpu.regs[SB]).written_by(write_control<BLOCK_EXPONENT>),
    data_register<SR0>(ADSP2100_REG_SR0, "SR0: %04X"),
    data_register<SR1>(ADSP2100_REG_SR1, "SR1: %04X"),
};

constexpr Register depth_register(int number, const char* format, const char* name, u32& depth) {
    return reg(number, format, depth).then(limit_stack_depths).saved_as(name);
}

constexpr Register control_registers[] = {
    reg(ADSP2100_REG_PC, "PC:  %04X", cpu.pc).also(REG_PC).masked(ADDRESS_MASK).saved_as("PC"),
    reg(REG_PREVIOUSPC, nullptr, cpu.ppc).read_only().saved_as("ppc"),
    reg(ADSP2100_REG_PX, "PX:  %02X  ", cpu.px).saved_as("PX"),
    reg(ADSP2100_REG_CNTR, "CNTR:%04X", cpu.cntr).saved_as("CNTR"),
    reg(ADSP2100_REG_ASTAT, "ASTA:%02X  ", cpu.astat).saved_as("ASTAT"),
    reg(ADSP2100_REG_SSTAT, "SSTA:%02X  ", cpu.sstat).saved_as("SSTAT"),
    reg(ADSP2100_REG_MSTAT, "MSTA:%02X  ", cpu.mstat)
        .written_by(adsp2100_set_mstat)
        .saved_as("MSTAT"),
    depth_register(ADSP2100_REG_PCSP, "PCSP:%02X  ", "pc_sp", cpu.pc_stack.depth).also(REG_SP),
    depth_register(ADSP2100_REG_CTSP, "CTSP:%01X   ", "cntr_sp", cpu.cntr_stack.depth),
    depth_register(ADSP2100_REG_STSP, "STSP:%01X   ", "status_sp", cpu.status_stack.depth),
    depth_register(ADSP2100_REG_LPSP, "LPSP:%01X   ", "loop_sp", cpu.loop_stack.depth),
    reg(ADSP2100_REG_IMASK, "IMSK:%02X  ", cpu.imask)
        .written_by(write_control<IMASK>)
        .saved_as("IMASK"),
    reg(ADSP2100_REG_ICNTL, "ICTL:%02X  ", cpu.icntl)
        .written_by(write_control<ICNTL>)
        .saved_as("ICNTL"),
    reg(ADSP2100_REG_IRQ0, "IRQ0:%X   ", cpu.irq_state[0]),
    reg(ADSP2100_REG_IRQ1, "IRQ1:%X   ", cpu.irq_state[1]),
    reg(ADSP2100_REG_IRQ2, "IRQ2:%X   ", cpu.irq_state[2]),
    reg(ADSP2100_REG_IRQ3, "IRQ3:%X   ", cpu.irq_state[3]),
    reg(ADSP2100_REG_FI, "FI:  %X   ", cpu.flag_in).saved_as("FI"),
    reg(ADSP2100_REG_FO, "FO:  %X   ", cpu.flag_out[0]),
    reg(ADSP2100_REG_FL0, "FL0: %X   ", cpu.flag_out[1]),
    reg(ADSP2100_REG_FL1, "FL1: %X   ", cpu.flag_out[2]),
    reg(ADSP2100_REG_FL2, "FL2: %X   ", cpu.flag_out[3]),
};

constexpr Register saved_arrays[] = {
    saved("regs", cpu.regs),
    saved("alt_regs", cpu.alt_regs),
    saved("I", cpu.i),
    saved("M", cpu.m),
    saved("L", cpu.l),
    saved("base", cpu.base),
    saved("pc_stack", cpu.pc_stack.entries),
    saved("cntr_stack", cpu.cntr_stack.entries),
    saved("status_stack", cpu.status_stack.entries),
    saved("loop_stack", cpu.loop_stack.entries),
    saved("flag_out", cpu.flag_out),
    saved("irq_state", cpu.irq_state),
    saved("irq_latch", cpu.irq_latch),
};

constexpr auto registers =
    join_registers(control_registers, data_registers,
                   dag_registers(std::make_integer_sequence<u32, 8>()), saved_arrays);

constexpr i8 BLANK = 100;  // no register's number

// clang-format off
constexpr i8 layout[] = {
    ADSP2100_REG_PC,     ADSP2100_REG_AX0,    ADSP2100_REG_MX0,    NEXT_LINE,
    ADSP2100_REG_CNTR,   ADSP2100_REG_AX1,    ADSP2100_REG_MX1,    NEXT_LINE,
    ADSP2100_REG_MSTAT,  ADSP2100_REG_AY0,    ADSP2100_REG_MY0,    NEXT_LINE,
    ADSP2100_REG_SSTAT,  ADSP2100_REG_AY1,    ADSP2100_REG_MY1,    NEXT_LINE,
    ADSP2100_REG_PX,     ADSP2100_REG_AR,     ADSP2100_REG_MR0,    NEXT_LINE,
    ADSP2100_REG_PCSP,   ADSP2100_REG_AF,     ADSP2100_REG_MR1,    NEXT_LINE,
    ADSP2100_REG_CTSP,   ADSP2100_REG_SI,     ADSP2100_REG_MR2,    NEXT_LINE,
    ADSP2100_REG_STSP,   ADSP2100_REG_SE,     ADSP2100_REG_MF,     NEXT_LINE,
    ADSP2100_REG_LPSP,   ADSP2100_REG_SB,     BLANK,               NEXT_LINE,
    ADSP2100_REG_IMASK,  ADSP2100_REG_SR0,    BLANK,               NEXT_LINE,
    ADSP2100_REG_ICNTL,  ADSP2100_REG_SR1,    BLANK,               NEXT_LINE,
    ADSP2100_REG_I0 + 0, ADSP2100_REG_L0 + 0, ADSP2100_REG_M0 + 0, NEXT_LINE,
    ADSP2100_REG_I0 + 1, ADSP2100_REG_L0 + 1, ADSP2100_REG_M0 + 1, NEXT_LINE,
    ADSP2100_REG_I0 + 2, ADSP2100_REG_L0 + 2, ADSP2100_REG_M0 + 2, NEXT_LINE,
    ADSP2100_REG_I0 + 3, ADSP2100_REG_L0 + 3, ADSP2100_REG_M0 + 3, NEXT_LINE,
    ADSP2100_REG_I0 + 4, ADSP2100_REG_L0 + 4, ADSP2100_REG_M0 + 4, NEXT_LINE,
    ADSP2100_REG_I0 + 5, ADSP2100_REG_L0 + 5, ADSP2100_REG_M0 + 5, NEXT_LINE,
    ADSP2100_REG_I0 + 6, ADSP2100_REG_L0 + 6, ADSP2100_REG_M0 + 6, NEXT_LINE,
    ADSP2100_REG_I0 + 7, ADSP2100_REG_L0 + 7, ADSP2100_REG_M0 + 7,
};
// clang-format on

constexpr CpuModel adsp2100_model = {
    .type = CPU_ADSP2100,
    .name = "ADSP2100",
    .family = "ADSP2100",
    .version = "1.0",
    .file = "src/cpu/adsp2100/adsp2100",
    .register_layout = layout,
    .window_layout =
        {{{0, 0, 30, 20}, {31, 0, 48, 14}, {0, 21, 30, 1}, {31, 15, 48, 7}, {0, 23, 80, 1}}},
    .flags_register = ADSP2100_REG_ASTAT,
    .flag_letters = "XMQSCVNZ",
    .special_text = special_text,

    .state = live_state<cpu>(),
    .save_module = "adsp2100",
    .registers = registers,
    .icount = &adsp2100_icount,
    .read_stack = read_stack,
    .write_stack = write_stack,

    .reset = adsp2100_reset<CPU_ADSP2100>,
    .exit = adsp2100_exit,
    .execute = adsp2100_execute,
    .set_irq_line = adsp2100_set_irq_line,
    .dasm = adsp2100_dasm,
    .after_set_context = adsp2100_check_irqs,
    .after_load = after_load,

    .irq_line_count = IRQ_LINES,
    .bus = Memory::layout,
    .program_base = ADSP2100_PROGRAM_BASE,
    .address_shift = -1,
    .address_bits = 14,
    .endianess = CPU_LITTLE_ENDIAN,
    .align_unit = 2,
    .max_inst_len = 4,
};

constexpr CpuModel adsp2105_model = [] {
    CpuModel model = adsp2100_model;
    model.type = CPU_ADSP2105;
    model.name = "ADSP2105";
    model.reset = adsp2100_reset<CPU_ADSP2105>;
    return model;
}();

}  // namespace
}  // namespace adsp2100

extern const CpuTypeEntry cpu_adsp2100_entry = cpu_type_entry<adsp2100::adsp2100_model>();
extern const CpuTypeEntry cpu_adsp2105_entry = cpu_type_entry<adsp2100::adsp2105_model>();

Adsp2100RxCallback adsp2100_set_rx_callback(Adsp2100RxCallback callback) {
    return adsp2100::adsp2100_rx_callback = callback;
}

Adsp2100TxCallback adsp2100_set_tx_callback(Adsp2100TxCallback callback) {
    return adsp2100::adsp2100_tx_callback = callback;
}

}  // namespace vesk

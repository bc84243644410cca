// The Motorola 6800 family: two accumulators, an index register, IRQ and NMI. Seven types run on
// one executor; they differ in their opcode maps and timing.
#include <algorithm>
#include <utility>

#include "cpu/cpu_model.h"
#include "cpu/m6800/state.h"

namespace vesk {
namespace m6800 {

// The family's one live context. The handlers reach it as a global, so CPUs of these types run one
// at a time.
M6800Context cpu;

// --- Interrupts, from the pins and from the on-chip timer ----------------------------------------

namespace {

constexpr int entry_cycles = 12;
constexpr int entry_cycles_after_wai = 4;

bool interrupts_enabled() { return !(cpu.cc & FLAG_I); }

void acknowledge(int line) {
    if (cpu.irq_callback) cpu.irq_callback(line);
}

// The event comes again a full turn of the counter later.
void timer_event(u32& time, u8 flag, Vector vector) {
    if (cpu.timer.counter < time) return;
    time += OnChipTimer::period;
    cpu.timer.raise(flag);
    if (interrupts_enabled() && (cpu.timer.requests() & flag)) enter_interrupt(vector);
}

void timer_input_changed(bool asserted) {
    if (asserted != bool(cpu.timer.tcsr & TCSR_IEDG)) return;
    cpu.timer.raise(TCSR_ICF);
    // The capture keeps 16 bits of a wider count: at 0x12345 it stores 0x2345.
    cpu.timer.input_capture = u16(cpu.timer.counter);
    check_timer_requests();
    check_irq_lines();
}

// Whether the state differs from the line's last one.
bool change_line(u8& line, u8 state) { return std::exchange(line, state) != state; }

}  // namespace

void push_registers() {
    push16(cpu.pc);
    push16(cpu.x);
    push(cpu.a);
    push(cpu.b);
    push(cpu.cc);
}

void enter_interrupt(Vector vector) {
    // Any interrupt clears wait_state, or `execute` would go on idling instead of running the
    // interrupt routine. After WAI the registers must not be pushed again, as RTI would pull only
    // one of the two sets.
    if (std::exchange(cpu.wait_state, 0) & M6800_WAI) {
        cpu.extra_cycles += entry_cycles_after_wai;
    } else {
        push_registers();
        cpu.extra_cycles += entry_cycles;
    }
    cpu.cc |= FLAG_I;
    cpu.pc = read16(vector);
}

void check_timer_requests() {
    if (!interrupts_enabled()) return;
    const u8 requests = cpu.timer.requests();
    if (requests & TCSR_ICF) {
        enter_interrupt(VECTOR_CAPTURE);
        acknowledge(M6800_LINE_TIN);
    } else if (requests & TCSR_OCF) {
        enter_interrupt(VECTOR_COMPARE);
    } else if (requests & TCSR_TOF) {
        enter_interrupt(VECTOR_OVERFLOW);
    }
}

void check_irq_lines() {
    if (interrupts_enabled() && cpu.irq_state[M6800_LINE_IRQ1] != LINE_CLEAR) {
        enter_interrupt(VECTOR_IRQ1);
        acknowledge(M6800_LINE_IRQ1);
    } else {
        check_timer_requests();
    }
}

void set_irq_line(int line, int state) {
    const bool asserted = state != LINE_CLEAR;
    switch (line) {
    case NMI_LINE:
        if (change_line(cpu.nmi_state, state) && asserted) enter_interrupt(VECTOR_NMI);
        break;
    case M6800_LINE_IRQ1:
        if (change_line(cpu.irq_state[line], state) && asserted) check_irq_lines();
        break;
    case M6800_LINE_TIN:
        if (change_line(cpu.irq_state[line], state)) timer_input_changed(asserted);
        break;
    }
}

void check_timer_event() {
    timer_event(cpu.timer.output_compare, TCSR_OCF, VECTOR_COMPARE);
    timer_event(cpu.timer.overflow_point, TCSR_TOF, VECTOR_OVERFLOW);
    cpu.timer.schedule();
}

void eat_cycles() {
    // The test on icount comes first because converting a negative one to u32 would make it huge.
    // Otherwise the nearer limit is charged: with the next event 40 cycles off and 100 left, 40
    // are spent.
    if (cpu.icount > 0) charge(std::min<u32>(cpu.timer.next_event - cpu.timer.counter, cpu.icount));
}

// --- The frame -----------------------------------------------------------------------------------

namespace {

void reset(const void*) {
    constexpr u8 ram_enable = 0x40;
    // A, B, X and S keep their values through a reset, and so does the data of the ports, whose
    // directions go to 0.
    cpu.cc |= FLAG_I;
    cpu.pc = read16(VECTOR_RESET);
    cpu.wait_state = 0;
    cpu.nmi_state = cpu.irq_state[0] = cpu.irq_state[1] = LINE_CLEAR;
    for (OnChipPort& port : cpu.ports) port.direction = 0;
    // Every timer member not named here returns to its default; only the captured value and the
    // latch carry over.
    cpu.timer = {.input_capture = cpu.timer.input_capture,
                 .counter_latch = cpu.timer.counter_latch};
    cpu.ram_ctrl |= ram_enable;
}

// Forgets the counter's past wraps, so that its 32 bits never run out.
void rewind_timer() {
    OnChipTimer& timer = cpu.timer;
    // Rounds down to whole turns, so a counter at two and a half periods loses two. Both event
    // times drop by the same amount, which keeps their distance from the counter.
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

// Only the HD63701 can sleep, but a 6800 that waits idles alike.
template <const InstructionSet& Instructions>
int execute(int cycles) {
    cpu.icount = cycles;
    rewind_timer();
    // Settles the entry cycles of interrupts taken between slices. Those added inside the loop are
    // settled after it.
    charge_extra_cycles();
    do {
        if (cpu.wait_state) {
            eat_cycles();
        } else {
            execute_instruction(Instructions);
        }
    } while (cpu.icount > 0);
    charge_extra_cycles();
    // The loop runs at least once and its last instruction may overrun, so the result can exceed
    // the request: 100 cycles with icount left at -3 returns 103.
    return cycles - cpu.icount;
}

// Four executors serve the seven types: the M6802 and M6808 use the 6800's, and the M6801 uses the
// M6803's.
constexpr auto& m6800_execute = execute<m6800_instructions>;
constexpr auto& m6803_execute = execute<m6803_instructions>;
constexpr auto& hd63701_execute = execute<hd63701_instructions>;
constexpr auto& nsc8105_execute = execute<nsc8105_instructions>;

// Bounds a loaded value, since a negative one would credit cycles and a huge one would swallow
// whole slices.
void after_load() { cpu.extra_cycles = std::clamp(cpu.extra_cycles, 0, 0xffff); }

// Seen from outside, the stack does not wrap.
bool on_stack(u32 n) { return cpu.s + 2 * u64{n} < 0xffff; }
// Both bytes of word n must lie within memory. With S at 0xfffc, n = 1 reads 0xfffe and 0xffff,
// while n = 2 is outside and gives 0.
u32 read_stack(u32 n) { return on_stack(n) ? read16(cpu.s + 2 * n) : 0; }

void write_stack(u32 n, u32 value) {
    if (on_stack(n)) write16(cpu.s + 2 * n, u16(value));
}

// Unlike the 6800's own, the other types' listing goes through the read handlers.
u32 dasm_through_bus(std::string& text, u32 pc) {
    text = string_printf("$%02X", Memory::read_byte(pc));
    return 1;
}

// WAIT_STATE is saved because a CPU in WAI already has its registers on the stack; without it, the
// next interrupt would push them twice.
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

template <const InstructionSet& Instructions, auto& Execute>
constexpr CpuModel model(CpuType type, const char* name, const char* save_module) {
    // Execute has its instruction set built in, while `init` stores the set's address for
    // load_cc_and_continue, which is no template. Both must name the same set, or the instruction
    // after a CLI would run from another map.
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
        .execute = Execute,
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

constexpr CpuModel m6800_model =
    model<m6800_instructions, m6800_execute>(CPU_M6800, "M6800", "m6800");
constexpr CpuModel m6801_model =
    model<m6803_instructions, m6803_execute>(CPU_M6801, "M6801", "m6801");
constexpr CpuModel m6802_model =
    model<m6800_instructions, m6800_execute>(CPU_M6802, "M6802", "m6802");
constexpr CpuModel m6803_model =
    model<m6803_instructions, m6803_execute>(CPU_M6803, "M6803", "m6803");
constexpr CpuModel m6808_model =
    model<m6800_instructions, m6800_execute>(CPU_M6808, "M6808", "m6808");
constexpr CpuModel hd63701_model =
    model<hd63701_instructions, hd63701_execute>(CPU_HD63701, "HD63701", "hd63701");
constexpr CpuModel nsc8105_model =
    model<nsc8105_instructions, nsc8105_execute>(CPU_NSC8105, "NSC8105", "nsc8105");

}  // namespace
}  // namespace m6800

// A const object at namespace scope is private to its source file by default; `extern` makes these
// entries visible to others.
extern const CpuTypeEntry cpu_m6800_entry = cpu_type_entry<m6800::m6800_model>();
extern const CpuTypeEntry cpu_m6801_entry = cpu_type_entry<m6800::m6801_model>();
extern const CpuTypeEntry cpu_m6802_entry = cpu_type_entry<m6800::m6802_model>();
extern const CpuTypeEntry cpu_m6803_entry = cpu_type_entry<m6800::m6803_model>();
extern const CpuTypeEntry cpu_m6808_entry = cpu_type_entry<m6800::m6808_model>();
extern const CpuTypeEntry cpu_hd63701_entry = cpu_type_entry<m6800::hd63701_model>();
extern const CpuTypeEntry cpu_nsc8105_entry = cpu_type_entry<m6800::nsc8105_model>();

}  // namespace vesk

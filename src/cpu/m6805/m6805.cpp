// The Motorola 6805 family of microcontrollers: an accumulator, an 8-bit index register and a stack
// of a few bytes. The M6805 and M68705 have one interrupt line, the HD63705 eight and NMI.
#include <utility>

#include "cpu/cpu_model.h"
#include "cpu/m6805/cycles.h"
#include "cpu/m6805/dispatch.h"

namespace vesk {
namespace m6805 {

// Three CPU models share this one context, and their resets give it the subtype, address mask and
// stack bounds that the rest of the code goes by. A line change goes through drive, which latches
// a request in pending. The loop looks at pending before each instruction and calls
// take_interrupt, which stacks the registers, picks a source and loads the program counter from
// its vector. The M68705 and HD63705 models are copies of the M6805's with some fields replaced. A
// reset has to come before execution, since it loads the first program counter.
M6805Context cpu;

namespace {

// --- Interrupts ---------------------------------------------------------------------------------

constexpr int nmi_request = 8;  // its bit of `pending`
// Charged by take_interrupt only. SWI pays its 11 cycles through the opcode table.
constexpr int entry_cycles = 11;

// The M6805's and M68705's vectors end their address space.
u16 reset_vector() { return cpu.is_hd63705() ? 0x1ffe : cpu.address_mask - 1; }
// With an address mask of 0x7ff, reset is at 0x7fe, SWI at 0x7fc and the interrupt line at 0x7fa.
u16 swi_vector() { return cpu.is_hd63705() ? 0x1ffa : cpu.address_mask - 3; }

// Pairs a bit number in pending with the address that holds the handler's address.
struct Source {
    int request;
    u16 vector;
};

// In order of priority.
constexpr Source hd63705_sources[] = {
    {nmi_request, 0x1ffc},         {HD63705_LINE_IRQ1, 0x1ff8},   {HD63705_LINE_IRQ2, 0x1fec},
    {HD63705_LINE_ADCONV, 0x1fea}, {HD63705_LINE_TIMER1, 0x1ff6}, {HD63705_LINE_TIMER2, 0x1ff4},
    {HD63705_LINE_TIMER3, 0x1ff2}, {HD63705_LINE_PCI, 0x1ff0},    {HD63705_LINE_SCI, 0x1fee},
};

// Returns the first table entry whose bit is pending, so the order of the table is the priority.
// The other chips have a single source, which needs no test because the caller has already seen
// pending set.
Source first_source() {
    if (cpu.is_hd63705()) {
        for (const Source& source : hd63705_sources) {
            if (bit(cpu.pending, source.request)) return source;
        }
    }
    return {M6805_LINE_IRQ, u16(cpu.address_mask - 5)};
}

void push_registers_and_mask() {
    push_pc();
    push(cpu.x);
    push(cpu.a);
    push(cpu.cc);
    cpu.cc |= FLAG_I;
}

// Only a change to asserted latches a request.
void drive(int& line_state, int request, int state) {
    const bool changed = std::exchange(line_state, state) != state;
    // Releasing the line does not withdraw the request; only taking the interrupt or a reset does.
    // A line that stays asserted gives one interrupt, not a stream of them.
    if (changed && state != LINE_CLEAR) cpu.pending |= 1 << request;
}

// The line number is ignored: whatever the board passes drives the one line.
void m6805_set_irq_line(int, int state) {
    drive(cpu.irq_state[M6805_LINE_IRQ], M6805_LINE_IRQ, state);
}

void hd63705_set_irq_line(int line, int state) {
    if (line == NMI_LINE) drive(cpu.nmi_state, nmi_request, state);
    // As unsigned, a negative line number becomes a huge one, so a single comparison keeps the
    // index within irq_state.
    if (u32(line) < HD63705_LINE_COUNT) drive(cpu.irq_state[line], line, state);
}

// --- Reset --------------------------------------------------------------------------------------

// Everything but the cycle counter: a board may reset a CPU from one of its own handlers.
void m6805_reset(const void*) {
    // Fields not named here go back to their defaults, so a derived reset must set its own values
    // after this call.
    cpu = {.icount = cpu.icount};
    cpu.pc = read16(reset_vector());
}

void m68705_reset(const void* address_mask) {
    m6805_reset(nullptr);
    cpu.subtype = SUBTYPE_68705;
    // The board may pass a pointer to its address mask; null keeps the default. The vector moves
    // with the mask, so it is read again below: a mask of 0x1fff puts it at 0x1ffe.
    if (address_mask) cpu.address_mask = *static_cast<const u32*>(address_mask);
    cpu.pc = read16(reset_vector());
}

void hd63705_reset(const void*) {
    m6805_reset(nullptr);
    // reset_vector goes by the subtype, so this must be set before the program counter is loaded
    // again.
    cpu.subtype = SUBTYPE_63705;
    cpu.address_mask = 0xffff;
    cpu.stack_floor = 0x100;
    // The stack runs from 0x100 to 0x17f and starts at its top, the address that RSP restores too.
    cpu.s = cpu.stack_mask = 0x17f;
    cpu.pc = read16(reset_vector());
}

// --- The frame ----------------------------------------------------------------------------------

int m6805_execute(int cycles) {
    cpu.icount = cycles;
    do {
        if (cpu.pending) [[unlikely]]
            take_interrupt();
        const u8 opcode = Memory::fetch_opcode<u8>(cpu.pc++ & cpu.address_mask);
        handlers[opcode]();
        // Comes after the handler so that a branch to itself, which sets the count to 0, ends the
        // slice here.
        cpu.icount -= m6805_cycles[opcode];
    } while (cpu.icount > 0);
    return cycles - cpu.icount;
}

// Applied after a register write, a context switch and a load, since each can bring in a stack
// pointer outside the chip's stack.
void confine_stack_pointer() { cpu.s = cpu.in_stack(cpu.s); }

// Seen from outside, the stack does not wrap.
bool on_stack(u32 n) { return cpu.s + 2 * u64{n} < cpu.stack_mask; }
// With the top at 0x17f and S at 0x17d, word 0 is the bytes at 0x17d and 0x17e, while word 1 would
// start at 0x17f and reads as 0.
u32 read_stack(u32 n) { return on_stack(n) ? read16(cpu.s + 2 * n) : 0; }

void write_stack(u32 n, u32 value) {
    if (!on_stack(n)) return;
    // High byte at the lower address, to match read16. Writes beyond the stack are dropped.
    write(cpu.s + 2 * n, high_byte(value));
    write(cpu.s + 2 * n + 1, low_byte(value));
}

// The program counter is masked at each fetch but runs on unmasked in between, so REG_PC gives the
// address in use while M6805_REG_PC shows the raw value.
u32 masked_pc() { return cpu.pc & cpu.address_mask; }
void set_pc(u32 value) { cpu.pc = value & cpu.address_mask; }

constexpr Register m6805_registers[] = {
    reg(M6805_REG_A, "A:%02X", cpu.a).saved_as("A"),
    reg(M6805_REG_PC, "PC:%04X", cpu.pc).written_by(set_pc).saved_as("PC"),
    reg(REG_PC, nullptr, masked_pc, set_pc),
    reg(M6805_REG_S, "S:%02X", cpu.s).also(REG_SP).then(confine_stack_pointer).saved_as("S"),
    reg(M6805_REG_X, "X:%02X", cpu.x).saved_as("X"),
    reg(M6805_REG_CC, "CC:%02X", cpu.cc).saved_as("CC"),
    saved("PENDING", cpu.pending),
    line_register<m6805_set_irq_line, 0>(M6805_REG_IRQ_STATE, "IRQ:%X", cpu.irq_state[0])
        .saved_as("IRQ_STATE"),
};

// State to be saved without a register number or display text of its own.
constexpr Register hd63705_lines[] = {
    saved("IRQ1_STATE", cpu.irq_state[HD63705_LINE_IRQ1]),
    saved("IRQ2_STATE", cpu.irq_state[HD63705_LINE_IRQ2]),
    saved("TIMER1_STATE", cpu.irq_state[HD63705_LINE_TIMER1]),
    saved("TIMER2_STATE", cpu.irq_state[HD63705_LINE_TIMER2]),
    saved("TIMER3_STATE", cpu.irq_state[HD63705_LINE_TIMER3]),
    saved("PCI_STATE", cpu.irq_state[HD63705_LINE_PCI]),
    saved("SCI_STATE", cpu.irq_state[HD63705_LINE_SCI]),
    saved("ADCONV_STATE", cpu.irq_state[HD63705_LINE_ADCONV]),
    saved("NMI_STATE", cpu.nmi_state),
};

constexpr auto hd63705_registers = join_registers(m6805_registers, hd63705_lines);

// The HD63705 shows these in place of its registers 6 to 9.
enum LineText : i8 { TEXT_NMI = M6805_REG_IRQ_STATE, TEXT_IRQ1, TEXT_IRQ2, TEXT_ADCONV };

// Codes from the layout that overlap register numbers: TEXT_NMI equals M6805_REG_IRQ_STATE, so
// that place shows NMI instead of IRQ.
std::string hd63705_line_text(int code) {
    switch (code) {
    case TEXT_NMI: return string_printf("NMI:%X", cpu.nmi_state);
    case TEXT_IRQ1: return string_printf("IRQ1:%X", cpu.irq_state[HD63705_LINE_IRQ1]);
    case TEXT_IRQ2: return string_printf("IRQ2:%X", cpu.irq_state[HD63705_LINE_IRQ2]);
    case TEXT_ADCONV: return string_printf("ADCONV:%X", cpu.irq_state[HD63705_LINE_ADCONV]);
    default: return "";
    }
}

// clang-format off
constexpr i8 m6805_layout[] = {
    M6805_REG_PC, M6805_REG_S, M6805_REG_CC, M6805_REG_A, M6805_REG_X, M6805_REG_IRQ_STATE,
};
constexpr i8 hd63705_layout[] = {
    M6805_REG_PC, M6805_REG_S, M6805_REG_CC, M6805_REG_A, M6805_REG_X, NEXT_LINE, NEXT_LINE,
    TEXT_NMI, TEXT_IRQ1, TEXT_IRQ2, TEXT_ADCONV,
};
// clang-format on

constexpr CpuModel m6805_model = {
    .type = CPU_M6805,
    .name = "M6805",
    .family = "Motorola 6805",
    .version = "1.0",
    .file = "src/cpu/m6805/m6805",
    .register_layout = m6805_layout,
    .window_layout =
        {{{27, 0, 53, 4}, {0, 0, 26, 22}, {27, 5, 53, 8}, {27, 14, 53, 8}, {0, 23, 80, 1}}},
    .flags_register = M6805_REG_CC,
    .flag_letters = "???HINZC",

    .state = live_state<cpu>(),
    .save_module = "m6805",
    .registers = m6805_registers,
    .irq_callback = &cpu.irq_callback,
    .icount = &cpu.icount,
    .read_stack = read_stack,
    .write_stack = write_stack,

    .reset = m6805_reset,
    .execute = m6805_execute,
    .set_irq_line = m6805_set_irq_line,
    .dasm = dasm_as_number<Memory, u8>,
    .after_set_context = confine_stack_pointer,
    .after_load = confine_stack_pointer,

    .irq_line_count = 1,
    .bus = Memory::layout,
    .address_bits = 11,
    .endianess = CPU_BIG_ENDIAN,
    .max_inst_len = 3,
};

// Whatever is not replaced here stays as in the M6805, including the execution loop and the single
// interrupt line.
constexpr CpuModel m68705_model = [] {
    CpuModel model = m6805_model;
    model.type = CPU_M68705;
    model.name = "M68705";
    model.version = "1.1";
    model.save_module = "m68705";
    model.reset = m68705_reset;
    return model;
}();

// Replaces the register list and the line handler together with the line count, as all three must
// agree on the extra lines.
constexpr CpuModel hd63705_model = [] {
    CpuModel model = m6805_model;
    model.type = CPU_HD63705;
    model.name = "HD63705";
    model.register_layout = hd63705_layout;
    model.special_text = hd63705_line_text;
    model.save_module = "hd63705";
    model.registers = hd63705_registers;
    model.reset = hd63705_reset;
    model.set_irq_line = hd63705_set_irq_line;
    model.irq_line_count = HD63705_LINE_COUNT;
    model.address_bits = 16;
    return model;
}();

}  // namespace

// The stacked address has ones in the bits that the chip lacks. Whichever line is served, the board
// is told of line 0.
void take_interrupt() {
    if ((cpu.cc & FLAG_I) && !(cpu.is_hd63705() && bit(cpu.pending, nmi_request))) return;
    // With a mask of 0x7ff, 0x123 is stacked as 0xf923; return_from_subroutine masks it again.
    cpu.pc |= ~cpu.address_mask;
    push_registers_and_mask();
    // Runs before the source is chosen, so a request that the callback raises can still win on
    // priority.
    if (cpu.irq_callback) cpu.irq_callback(0);

    const Source source = first_source();
    cpu.pc = read16(source.vector);
    cpu.pending = with_bit(cpu.pending, source.request, false);
    cpu.icount -= entry_cycles;
}

void software_interrupt() {
    push_registers_and_mask();
    cpu.pc = read16(swi_vector());
}

}  // namespace m6805

// A const at namespace scope is private to its source file unless declared extern, which lets
// other files refer to these entries.
extern const CpuTypeEntry cpu_m6805_entry = cpu_type_entry<m6805::m6805_model>();
extern const CpuTypeEntry cpu_m68705_entry = cpu_type_entry<m6805::m68705_model>();
extern const CpuTypeEntry cpu_hd63705_entry = cpu_type_entry<m6805::hd63705_model>();

}  // namespace vesk

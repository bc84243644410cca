// The DEC T-11, a PDP-11 on one chip: eight 16-bit registers, a status byte with a priority, four
// coded interrupt lines and 64 KB on a little-endian 16-bit bus.
#include "cpu/t11/t11.h"

#include <algorithm>
#include <utility>

#include "core/cpu_interface.h"
#include "cpu/cpu_model.h"
#include "cpu/t11/dispatch.h"

namespace vesk {
namespace t11 {
namespace {

// --- Interrupts ---

constexpr int LINE_COUNT = 4;
// Collected in `irq_cycles` rather than taken from `t11_icount`, because an interrupt can be
// entered between slices, when that count is not running.
constexpr int INTERRUPT_CYCLES = 114;

// `priority` is in the position of the psw's priority bits, so that the two compare directly.
struct Request {
    u8 priority;
    u16 vector;
};

// By the state of the four lines.
// clang-format off
constexpr Request t11_irq_table[1 << LINE_COUNT] = {
    {0x00, 0},    {0x80, 070},  {0x80, 064},  {0x80, 060},
    {0xa0, 0134}, {0xa0, 0130}, {0xa0, 0124}, {0xa0, 0120},
    {0xc0, 0114}, {0xc0, 0110}, {0xc0, 0104}, {0xc0, 0100},
    {0xe0, 0154}, {0xe0, 0150}, {0xe0, 0144}, {0xe0, 0140},
};
// clang-format on

// An acknowledge may clear its line, which must not start a second check inside the first.
bool checking = false;

// False if there is nothing more to do. A request whose handler is at 0 is only acknowledged.
bool serve_request() {
    // A copy, since the acknowledge may change the lines and the code below needs them as they
    // were.
    const u8 lines = cpu.irq_lines;
    const Request& request = t11_irq_table[lines];
    if (request.priority <= (cpu.psw & PSW_PRIORITY)) return false;

    const u16 handler = Memory::read_word(request.vector);
    const u16 status = Memory::read_word(request.vector + 2);
    // Reports the highest asserted line; for code 5 that is 2. `lines` is not 0 here, as that case
    // has returned above.
    if (cpu.ack_callback) cpu.ack_callback(std::bit_width(lines) - 1);
    // Another look is worthwhile only if the acknowledge changed the lines. Otherwise the same
    // request would be acknowledged again at once.
    if (handler == 0) return cpu.irq_lines != lines;

    push(cpu.psw);
    push(PC);
    PC = handler;
    cpu.psw = low_byte(status);
    cpu.irq_cycles += INTERRUPT_CYCLES;
    // Only an accepted interrupt ends a WAIT; a masked request leaves the CPU waiting. The pushed
    // PC is already past the WAIT, so the handler returns to the instruction after it.
    cpu.waiting = false;
    return true;
}

void t11_set_irq_line(int line, int state) {
    if (line >= 0 && line < LINE_COUNT) {
        cpu.irq_lines = with_bit(cpu.irq_lines, line, state != LINE_CLEAR);
    }
    // Runs even for a line number out of range, which changes no line.
    t11_check_interrupts();
}

void after_set_context() {
    // A deferred check is left to `t11_execute`, which makes it at the start of the slice.
    if (!cpu.irq_deferred) t11_check_interrupts();
}

void after_load() {
    // The lines index a table of sixteen entries, so a loaded value must not have higher bits.
    cpu.irq_lines &= low_mask(LINE_COUNT);
    cpu.irq_cycles = std::clamp(cpu.irq_cycles, 0, 0xffff);
}

// --- Running ---

void t11_reset(const void* param) {
    constexpr u16 start_addresses[] = {0xc000, 0x8000, 0x4000, 0x2000,
                                       0x1000, 0x0000, 0xf600, 0xf400};
    // Without a parameter the mode is 0, which starts at 0xc000.
    const T11ModeWord mode = param ? *static_cast<const T11ModeWord*>(param) : 0;

    cpu = {};
    SP = 0x00fe;
    PC = start_addresses[bits(mode, 13, 3)];
    // The highest priority: no request in the table exceeds it, so none is served until the
    // program lowers it.
    cpu.psw = PSW_PRIORITY;
    // Each page starts at its own address in the region, so fetches follow the address until a
    // board moves a bank.
    for (int page = 0; page < PAGE_COUNT; ++page) cpu.fetch_bank[page] = page * PAGE_BYTES;
}

int t11_execute(int cycles) {
    // `t11_fetch` reads through this span, so it must be set before the first instruction.
    program = memory_host_bytes(active_cpu, 0);
    // Comes before the charge below, so that the cycles of interrupts entered here count in this
    // slice, and before the test of `waiting`, which they may end.
    if (cpu.irq_deferred) t11_check_interrupts();

    // The exchange empties the account, so that no interrupt is charged twice.
    t11_icount = cycles - std::exchange(cpu.irq_cycles, 0);
    if (cpu.waiting) {
        // A waiting CPU uses up the whole slice without fetching.
        t11_icount = 0;
    } else {
        // At least one instruction runs, even if pending interrupts have already used up the
        // slice.
        do {
            cpu.prev_pc = PC;
            run_instruction(t11_fetch());
        } while (t11_icount > 0);
    }
    // Charges the interrupts entered during the slice. With 100 cycles asked for, a count of -5
    // and one interrupt, the count becomes -119 and 219 is returned.
    t11_icount -= std::exchange(cpu.irq_cycles, 0);
    return cycles - t11_icount;
}

// --- Registers and texts ---

u32 t11_dasm(std::string& text, u32 pc) {
    text = string_printf("$%04X", Memory::read_word(pc));
    return 2;
}

// The sum is made in 64 bits, so a large `n` cannot wrap round to a valid address. With SP at
// 0xfffe only entry 0 is on the stack.
bool is_on_stack(u32 n) { return SP + 2 * u64{n} <= 0xfffe; }
u32 read_stack(u32 n) { return is_on_stack(n) ? Memory::read_word(SP + 2 * n) : 0; }

void write_stack(u32 n, u32 value) {
    if (is_on_stack(n)) Memory::write_word(SP + 2 * n, u16(value));
}

// The line is a template argument, so the lambdas need no capture. A write goes through
// `t11_set_irq_line` and may thus enter an interrupt at once.
template <int Line>
constexpr Register irq_register(const char* format) {
    return reg(
        T11_REG_IRQ0 + Line, format, []() -> u32 { return bit(cpu.irq_lines, Line); },
        [](u32 state) { t11_set_irq_line(Line, state != 0); });
}

// SP and PC are references to `regs[6]` and `regs[7]`, so the entry "regs" covers them too.
constexpr Register registers[] = {
    reg(T11_REG_R0, "R0:%04X", cpu.regs[0]),
    reg(T11_REG_R1, "R1:%04X", cpu.regs[1]),
    reg(T11_REG_R2, "R2:%04X", cpu.regs[2]),
    reg(T11_REG_R3, "R3:%04X", cpu.regs[3]),
    reg(T11_REG_R4, "R4:%04X", cpu.regs[4]),
    reg(T11_REG_R5, "R5:%04X", cpu.regs[5]),
    reg(T11_REG_SP, "SP:%04X", SP).also(REG_SP),
    reg(T11_REG_PC, "PC:%04X", PC).also(REG_PC),
    reg(T11_REG_PSW, "PSW:%02X", cpu.psw).saved_as("psw"),
    irq_register<0>("IRQ0:%X"),
    irq_register<1>("IRQ1:%X"),
    irq_register<2>("IRQ2:%X"),
    irq_register<3>("IRQ3:%X"),
    reg(T11_REG_B0, "B0:%06X", cpu.fetch_bank[0]),
    reg(T11_REG_B1, "B1:%06X", cpu.fetch_bank[1]),
    reg(T11_REG_B2, "B2:%06X", cpu.fetch_bank[2]),
    reg(T11_REG_B3, "B3:%06X", cpu.fetch_bank[3]),
    reg(T11_REG_B4, "B4:%06X", cpu.fetch_bank[4]),
    reg(T11_REG_B5, "B5:%06X", cpu.fetch_bank[5]),
    reg(T11_REG_B6, "B6:%06X", cpu.fetch_bank[6]),
    reg(T11_REG_B7, "B7:%06X", cpu.fetch_bank[7]),
    reg(REG_PREVIOUSPC, nullptr, cpu.prev_pc).read_only().saved_as("prev_pc"),
    saved("regs", cpu.regs),
    saved("waiting", cpu.waiting),
    saved("fetch_bank", cpu.fetch_bank),
    saved("irq_lines", cpu.irq_lines),
    saved("irq_deferred", cpu.irq_deferred),
    saved("irq_cycles", cpu.irq_cycles),
};

// clang-format off
constexpr i8 register_layout[] = {
    T11_REG_PC, T11_REG_SP, T11_REG_PSW,
    T11_REG_IRQ0, T11_REG_IRQ1, T11_REG_IRQ2, T11_REG_IRQ3, NEXT_LINE,
    T11_REG_R0, T11_REG_R1, T11_REG_R2, T11_REG_R3, T11_REG_R4, T11_REG_R5, NEXT_LINE,
    T11_REG_B0, T11_REG_B1, T11_REG_B2, T11_REG_B3, T11_REG_B4, T11_REG_B5, T11_REG_B6, T11_REG_B7,
};
// clang-format on

constexpr CpuModel t11_model = {
    .type = CPU_T11,
    .name = "T11",
    .family = "DEC T-11",
    .version = "1.0",
    .file = "src/cpu/t11/t11",
    .register_layout = register_layout,
    .window_layout =
        {{{0, 0, 80, 4}, {0, 5, 31, 17}, {32, 5, 48, 8}, {32, 14, 48, 8}, {0, 23, 80, 1}}},
    .flags_register = T11_REG_PSW,
    .flag_letters = "?IITNZVC",

    .state = live_state<cpu>(),
    .save_module = "t11",
    .registers = registers,
    .irq_callback = &cpu.ack_callback,
    .icount = &t11_icount,
    .read_stack = read_stack,
    .write_stack = write_stack,

    .reset = t11_reset,
    .execute = t11_execute,
    .set_irq_line = t11_set_irq_line,
    .dasm = t11_dasm,
    .after_set_context = after_set_context,
    .after_load = after_load,

    .irq_line_count = LINE_COUNT,
    .bus = Memory::layout,
    .address_bits = 16,
    .endianess = CPU_LITTLE_ENDIAN,
    .align_unit = 2,
    .max_inst_len = 6,
};

}  // namespace

// A handler whose status does not mask its own request is entered over and over. After a few times,
// the rest is left to the next slice.
void t11_check_interrupts() {
    constexpr int most_in_a_row = 8;
    // A line changed by an acknowledge is not lost: the loop that is already running reads the
    // lines afresh on its next pass.
    if (checking) return;
    checking = true;
    int served = 0;
    while (served < most_in_a_row && serve_request()) ++served;
    // Only the count decides. A later check that ends sooner clears the mark.
    cpu.irq_deferred = served == most_in_a_row;
    checking = false;
}

}  // namespace t11

// A const at namespace scope would be private to this source without the `extern`.
extern const CpuTypeEntry cpu_t11_entry = cpu_type_entry<t11::t11_model>();

}  // namespace vesk

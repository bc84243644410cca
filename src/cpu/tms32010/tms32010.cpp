// The Texas Instruments TMS32010 signal processor: a 32-bit accumulator, a 16 x 16 multiplier, two
// pointers into its data RAM, a stack of four, and separate program and data memories of words.
#include "cpu/cpu_model.h"
#include "cpu/tms32010/dispatch.h"

namespace vesk {
namespace tms32010 {
namespace {

// The bit of `int_pending` that follows the line. The others are what acknowledges gave.
constexpr u32 LINE_REQUEST = 31;
constexpr u16 INTERRUPT_ADDRESS = 2;
constexpr int INTERRUPT_CYCLES = 3;

void tms32010_reset(const void*) {
    cpu.pc = 0;
    cpu.str = OV | OVM | INTM | ALWAYS_SET;
    cpu.acc = 0;
    cpu.int_pending = 0;
    cpu.bio_line = false;
}

void tms32010_set_irq_line(int line, int state) {
    const bool asserted = state != LINE_CLEAR;
    if (line == TMS32010_BIO_LINE) cpu.bio_line = asserted;
    if (line == TMS32010_INT_LINE) {
        cpu.int_pending = with_bit(cpu.int_pending, LINE_REQUEST, asserted);
    }
}

// The line is acknowledged even while masked. If that releases it, its request must not be lost.
[[gnu::noinline]] void check_interrupt() {
    if (const u32 request = cpu.int_pending; bit(request, LINE_REQUEST) && cpu.irq_callback) {
        cpu.int_pending = request | cpu.irq_callback(TMS32010_INT_LINE);
    }
    if (status(INTM)) return;

    if (error_log_enabled()) error_log_printf("TMS320C10:  EXT INTERRUPT\n");
    set_status(INTM, true);
    call(INTERRUPT_ADDRESS);
    cpu.int_pending = 0;
    tms32010_icount -= INTERRUPT_CYCLES;
}

int tms32010_execute(int cycles) {
    tms32010_icount = cycles;
    while (tms32010_icount > 0) {
        if (cpu.int_pending) [[unlikely]]
            check_interrupt();
        --tms32010_icount;
        execute_instruction(Memory::fetch_opcode<u16>(program_address(cpu.pc++)));
    }
    return cycles - tms32010_icount;
}

u32 dasm(std::string& text, u32 pc) {
    return dasm_as_number<Memory, u16>(text, program_address(pc));
}

// --- Registers ---

u32 read_stack(u32 n) { return n < STACK_DEPTH ? cpu.stack[n] : 0; }

void write_stack(u32 n, u32 value) {
    if (n < STACK_DEPTH) cpu.stack[n] = u16(value);
}

std::string status_text() {
    std::string text = "...????0???????0";
    constexpr std::string_view when_set = "OMI.arp1.....dp1";
    for (u32 n = 0; n < text.size(); ++n) {
        if (bit(cpu.str, 15 - n)) text[n] = when_set[n];
    }
    return text;
}

// The entries under the top of the stack are shown, but are reached only as its contents.
std::string special_text(int code) {
    if (code == CPU_INFO_FLAGS) return status_text();
    if (code == TMS32010_REG_SP) return "SP:0";
    if (code < TMS32010_REG_STK0 || code > TMS32010_REG_STK3) return "";
    const int n = code - TMS32010_REG_STK0;
    return string_printf("STK%d:%04X", n, cpu.stack[n]);
}

constexpr Register registers[] = {
    reg(TMS32010_REG_PC, "PC:%04X", cpu.pc).also(REG_PC).saved_as("PC"),
    reg(TMS32010_REG_STR, "STR:%04X", cpu.str).saved_as("STR"),
    reg(TMS32010_REG_ACC, "ACC:%08X", cpu.acc).saved_as("ACC"),
    reg(TMS32010_REG_P, "P:%08X", cpu.p).saved_as("P"),
    reg(TMS32010_REG_T, "T:%04X", cpu.t).saved_as("T"),
    reg(TMS32010_REG_AR0, "AR0:%04X", cpu.ar[0]).saved_as("AR0"),
    reg(TMS32010_REG_AR1, "AR1:%04X", cpu.ar[1]).saved_as("AR1"),
    reg(TMS32010_REG_STK3, nullptr, cpu.stack[TOP]).also(REG_SP),
    saved("stack", cpu.stack),
    saved("int_pending", cpu.int_pending),
    saved("bio_line", cpu.bio_line),
};

// clang-format off
constexpr i8 register_layout[] = {
    TMS32010_REG_PC, TMS32010_REG_SP, TMS32010_REG_STR, TMS32010_REG_ACC, NEXT_LINE,
    TMS32010_REG_P, TMS32010_REG_T, TMS32010_REG_AR0, TMS32010_REG_AR1, NEXT_LINE,
    TMS32010_REG_STK0, TMS32010_REG_STK1, TMS32010_REG_STK2, TMS32010_REG_STK3,
};
// clang-format on

constexpr CpuModel tms320c10_model = {
    .type = CPU_TMS320C10,
    .name = "320C10",
    .family = "Texas Instruments 320C10",
    .version = "1.02",
    .file = "src/cpu/tms32010/tms32010",
    .register_layout = register_layout,
    .window_layout =
        {{{28, 0, 52, 4}, {0, 0, 27, 22}, {28, 5, 52, 8}, {28, 14, 52, 8}, {0, 23, 80, 1}}},
    .special_text = special_text,

    .state = live_state<cpu>(),
    .save_module = "tms32010",
    .registers = registers,
    .irq_callback = &cpu.irq_callback,
    .icount = &tms32010_icount,
    .read_stack = read_stack,
    .write_stack = write_stack,

    .reset = tms32010_reset,
    .execute = tms32010_execute,
    .set_irq_line = tms32010_set_irq_line,
    .dasm = dasm,

    .irq_line_count = 2,
    .bus = Memory::layout,
    .program_base = TMS32010_PROGRAM_BASE,
    .address_shift = -1,
    .address_bits = 16,
    .endianess = CPU_BIG_ENDIAN,
    .align_unit = 2,
    .max_inst_len = 4,
};

}  // namespace
}  // namespace tms32010

extern const CpuTypeEntry cpu_tms320c10_entry = cpu_type_entry<tms32010::tms320c10_model>();

}  // namespace vesk

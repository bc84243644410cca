// The processor of the Cinematronics vector games, built from TTL: two 12-bit accumulators, 256
// words of RAM, a byte-wide program in pages of 4 KB, and no interrupts. It draws each line itself.
#include "cpu/ccpu/dispatch.h"
#include "cpu/cpu_model.h"

namespace vesk {
namespace ccpu {
namespace {

// Connects the Cinematronics processor to the common CPU interface, through one constant model of
// callbacks, registers and saved fields. Execution fetches an opcode, runs it in the form for the
// accumulator that `reg_state` selects, and charges its cycles to `ccpu_icount` until the slice is
// used up. The processor's state lives in `cpu` and the board's options in `configuration`, which
// reset leaves alone and exit clears, so a board has to configure again after an exit.
void ccpu_reset(const void*) {
    // Both fields are read from the old state before the assignment, so they survive; the rest
    // start afresh.
    cpu = {.vector_shift = cpu.vector_shift, .vector_colour = cpu.vector_colour};
}

[[gnu::flatten]] int ccpu_execute(int cycles) {
    ccpu_icount = cycles;
    wait_flag = false;
    // One instruction runs even for a slice of zero, and the last may overshoot: with 10 cycles, a
    // wait (0xe5) costs 0 + 100, leaves -90 and makes the result 100.
    do {
        const u8 opcode = fetch();
        cpu.reg_state = cpu.reg_state == STATE_BB ? run<true>(opcode) : run<false>(opcode);
        // Jumps that decide have already taken their extra cycles from the count inside `run`.
        ccpu_icount -= ccpu_cycles[opcode] + (wait_flag ? WAITING_CYCLES : 0);
    } while (ccpu_icount > 0);
    return cycles - ccpu_icount;
}

void ccpu_exit() { configuration = {}; }
void ccpu_set_irq_line(int, int) {}

// `pc` counts the bytes of the region, in which each pair lies exchanged.
u32 ccpu_dasm(std::string& text, u32 pc) { return dasm_as_number<Memory, u8>(text, pc ^ 1); }

u32 carry_byte() { return high_byte(cpu.result_word); }
// The low byte is lost. Writing 0x10 gives 0x1000, which is above 12 bits, so the jump on no carry
// is then not taken.
void set_carry_byte(u32 value) { cpu.result_word = make_word(low_byte(value), 0); }
// Keeps the state an index into the four `states` strings, after a load as after a write to the
// register: 6 becomes 2.
void limit_state() { cpu.reg_state = SelectState(cpu.reg_state % 4); }

std::string special_text(int code) {
    static constexpr const char* states[] = {"AA  ", "A   ", "  BB", "  B "};
    if (code != CPU_INFO_FLAGS) return "";
    return string_printf("%c-%s", carry_byte() != 0 ? 'C' : 'c', states[cpu.reg_state]);
}

constexpr Register registers[] = {
    reg(CCPU_REG_PC, "PC:%04X", cpu.reg_pc).also(REG_PC).saved_as("PC"),
    reg(CCPU_REG_ACC, "ACC:%03X", cpu.reg_acc).saved_as("ACC"),
    reg(CCPU_REG_CMP, "CMP:%03X", cpu.reg_cmp).saved_as("CMP"),
    reg(CCPU_REG_PA0, "PA0:%02X", cpu.reg_pa0).saved_as("PA0"),
    reg(CCPU_REG_C, "C:%02X", carry_byte, set_carry_byte),
    reg(CCPU_REG_A, "A:%03X", cpu.reg_a).saved_as("A"),
    reg(CCPU_REG_B, "B:%03X", cpu.reg_b).saved_as("B"),
    reg(CCPU_REG_I, "I:%03X", cpu.reg_i).saved_as("I"),
    reg(CCPU_REG_J, "J:%03X", cpu.reg_j).saved_as("J"),
    reg(CCPU_REG_P, "P:%X", cpu.reg_p).also(REG_SP).saved_as("P"),
    reg(CCPU_REG_STATE, "S:%X", cpu.reg_state).then(limit_state).saved_as("state"),
    saved("result_word", cpu.result_word),
    saved("vector_x", cpu.vector_x),
    saved("vector_y", cpu.vector_y),
    saved("vector_shift", cpu.vector_shift),
    saved("vector_colour", cpu.vector_colour),
};

// clang-format off
constexpr i8 layout[] = {
    CCPU_REG_PC, CCPU_REG_C, CCPU_REG_STATE, CCPU_REG_A, CCPU_REG_B, CCPU_REG_I, NEXT_LINE,
    CCPU_REG_P, CCPU_REG_J, CCPU_REG_ACC, CCPU_REG_CMP, CCPU_REG_PA0,
};
// clang-format on

constexpr CpuModel ccpu_model = {
    .type = CPU_CCPU,
    .name = "CCPU",
    .family = "Cinematronics CPU",
    .version = "1.0",
    .file = "src/cpu/ccpu/ccpu",
    .register_layout = layout,
    .window_layout =
        {{{25, 0, 55, 2}, {0, 0, 24, 22}, {25, 3, 55, 9}, {25, 13, 55, 9}, {0, 23, 80, 1}}},
    .special_text = special_text,

    .state = live_state<cpu>(),
    .save_module = "ccpu",
    .registers = registers,
    .icount = &ccpu_icount,

    .reset = ccpu_reset,
    .exit = ccpu_exit,
    .execute = ccpu_execute,
    .set_irq_line = ccpu_set_irq_line,
    .dasm = ccpu_dasm,
    .after_load = limit_state,

    .irq_line_count = 2,
    .bus = Memory::layout,
    .program_base = CCPU_PROGRAM_BASE,
    .address_bits = 15,
    .endianess = CPU_BIG_ENDIAN,
    .align_unit = 2,
    .max_inst_len = 3,
};

}  // namespace
}  // namespace ccpu

// `extern` is needed because a const object at namespace scope is otherwise private to its source
// file.
extern const CpuTypeEntry cpu_ccpu_entry = cpu_type_entry<ccpu::ccpu_model>();

// Nothing is checked here; a memory size outside the enum is noticed only when a page jump runs.
void ccpu_configure(int jmi_mode, int memory_size, int monitor_type) {
    ccpu::configuration = {jmi_mode, memory_size, monitor_type};
}

}  // namespace vesk

// The Signetics 2650: an 8-bit processor with two banks of registers, a return stack of eight
// addresses on the chip, and a serial pin in each direction, SENSE and FLAG.
#include <utility>

#include "cpu/cpu_model.h"
#include "cpu/s2650/cycles.h"
#include "cpu/s2650/dispatch.h"

namespace vesk {
namespace s2650 {
namespace {

// Assigning a whole new state puts the members not named here back to their defaults. WC makes
// sums and rotations take in the carry, and COM makes comparisons unsigned.
void s2650_reset(const void*) { cpu = {.psl = WC | COM}; }

// At least one instruction runs, even for a count of zero, and the last one runs whole, so the
// result can exceed the request: with 3 cycles and two-cycle instructions the count goes 3, 1, -1
// and 4 is returned.
[[gnu::flatten]] int s2650_execute(int cycles) {
    s2650_icount = cycles;
    do {
        // The program counter is past the opcode before run() starts, since immediate() reads
        // operands from there and halt() steps back by one.
        cpu.prev_pc = advance(1);
        const u8 opcode = Memory::fetch_opcode<u8>(cpu.prev_pc);
        // Charged before run(), because halt() cuts what is left to zero: a HALT met at 100 leaves
        // 98, then 0, and the slice counts as fully spent.
        s2650_icount -= s2650_cycles[opcode >> 2];
        run(opcode);
    } while (s2650_icount > 0);
    return cycles - s2650_icount;
}

void s2650_drive_flag(u32 level) { assign(cpu.psu, FLAG, flag_if(level != 0, FLAG)); }
void s2650_drive_sense(u32 level) { assign(cpu.psu, SENSE, flag_if(level != 0, SENSE)); }
u32 s2650_sense_level() { return (psu_with_sense() & SENSE) != 0; }
u32 flag_level() { return s2650_get_flag(); }

void s2650_set_irq_line(int line, int state) {
    // SENSE is only a status bit, so a change to it never raises an interrupt.
    if (line == S2650_LINE_SENSE) return s2650_drive_sense(state);
    // The level is kept even while interrupts are inhibited, so CPSU or RETE can still take the
    // request later.
    cpu.irq_level = u8(state);
    s2650_take_interrupt();
}

// PSU is the high byte: 0x20 and 0x48 give 0x2048.
u32 status() { return make_word(cpu.psu, cpu.psl); }

// The banks stay as they are.
void set_status(u32 value) {
    cpu.psu = high_byte(value);
    cpu.psl = low_byte(value);
}

u32 stack_pointer() { return cpu.psu & STACK_POINTER; }
void set_stack_pointer(u32 value) { assign(cpu.psu, STACK_POINTER, value); }

// Entries are counted from the start of the array, not from the stack pointer; past its end reads
// give 0 and writes are dropped.
u32 read_stack(u32 n) { return n < cpu.ras.size() ? cpu.ras[n] : 0; }

void write_stack(u32 n, u32 value) {
    if (n < cpu.ras.size()) cpu.ras[n] = u16(value);
}

// Showing the registers must not read the board's port.
std::string special_text(int code) {
    return code == S2650_REG_SI ? string_printf("SI:%X", (cpu.psu & SENSE) != 0) : "";
}

// R1 to R3 are the bank in use and the primed ones the idle bank, because s2650_swap_banks()
// exchanges the contents.
constexpr Register registers[] = {
    reg(S2650_REG_PC, "PC:%04X", cpu.pc).also(REG_PC).masked(ADDRESS_MASK).saved_as("PC"),
    reg(S2650_REG_PS, "PS:%04X", status, set_status),
    reg(S2650_REG_R0, "R0:%02X", cpu.regs[0]),
    reg(S2650_REG_R1, "R1:%02X", cpu.regs[1]),
    reg(S2650_REG_R2, "R2:%02X", cpu.regs[2]),
    reg(S2650_REG_R3, "R3:%02X", cpu.regs[3]),
    reg(S2650_REG_R1_ALT, "R1'%02X", cpu.regs[4]),
    reg(S2650_REG_R2_ALT, "R2'%02X", cpu.regs[5]),
    reg(S2650_REG_R3_ALT, "R3'%02X", cpu.regs[6]),
    reg(S2650_REG_HALT, "HALT:%X", cpu.halted).saved_as("halted"),
    line_register<s2650_set_irq_line, S2650_LINE_IRQ>(S2650_REG_IRQ_STATE, "IRQ:%X", cpu.irq_level)
        .saved_as("irq_level"),
    reg(S2650_REG_SI, nullptr, s2650_sense_level, s2650_drive_sense),
    reg(S2650_REG_FO, "FO:%X", flag_level, s2650_drive_flag),
    reg(REG_PREVIOUSPC, nullptr, cpu.prev_pc).read_only().saved_as("prev_pc"),
    reg(REG_SP, nullptr, stack_pointer, set_stack_pointer),
    saved("PSU", cpu.psu),
    saved("PSL", cpu.psl),
    saved("regs", cpu.regs),
    saved("ras", cpu.ras),
};

// clang-format off
constexpr i8 layout[] = {
    S2650_REG_PC, S2650_REG_PS, S2650_REG_R0, S2650_REG_R1, S2650_REG_R2, S2650_REG_R3, NEXT_LINE,
    S2650_REG_SI, S2650_REG_FO, S2650_REG_R1_ALT, S2650_REG_R2_ALT, S2650_REG_R3_ALT, NEXT_LINE,
    S2650_REG_HALT, S2650_REG_IRQ_STATE,
};
// clang-format on

constexpr CpuModel s2650_model = {
    .type = CPU_S2650,
    .name = "S2650",
    .family = "Signetics 2650",
    .version = "1.1",
    .file = "src/cpu/s2650/s2650",
    .register_layout = layout,
    .window_layout =
        {{{32, 0, 48, 4}, {0, 0, 31, 22}, {32, 5, 48, 8}, {32, 14, 48, 8}, {0, 23, 80, 1}}},
    .flags_register = S2650_REG_PS,
    .flag_letters = "SFI??421NPDRWVLC",
    .special_text = special_text,

    .state = live_state<cpu>(),
    .save_module = "s2650",
    .registers = registers,
    .irq_callback = &cpu.ack_callback,
    .icount = &s2650_icount,
    .read_stack = read_stack,
    .write_stack = write_stack,

    .reset = s2650_reset,
    .execute = s2650_execute,
    .set_irq_line = s2650_set_irq_line,
    .dasm = dasm_as_number<Memory, u8>,

    .irq_line_count = 2,
    .bus = Memory::layout,
    .address_bits = 15,
    .endianess = CPU_LITTLE_ENDIAN,
    .max_inst_len = 3,
};

}  // namespace

void s2650_take_interrupt() {
    if (cpu.irq_level == LINE_CLEAR || (cpu.psu & INTERRUPT_INHIBIT)) return;
    // The program counter still points at the HALT, so step over it; otherwise the handler would
    // return into the HALT again.
    if (std::exchange(cpu.halted, false)) advance(1);
    const u8 vector = cpu.ack_callback ? cpu.ack_callback(S2650_LINE_IRQ) : 0;
    // The vector is decoded like a relative operand from address 0: 0x83 has bit 7 set and a
    // distance of 3, so the handler's address is read from the pointer at 0x0003, for two more
    // cycles.
    call(relative_to(0, vector));
    // Keeps a line that is still raised from entering the handler again before the program clears
    // the bit.
    cpu.psu |= INTERRUPT_INHIBIT;
}

}  // namespace s2650

// A const at namespace scope is local to its source file unless declared extern.
extern const CpuTypeEntry cpu_s2650_entry = cpu_type_entry<s2650::s2650_model>();

bool s2650_get_flag() { return s2650::cpu.psu & s2650::FLAG; }

}  // namespace vesk

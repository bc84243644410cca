// The Zilog Z80: a 16-bit address space, one maskable interrupt line and NMI.
#include "core/cpu_interface.h"
#include "cpu/z80/cycles.h"
#include "cpu/z80/dispatch.h"
#include "cpu/z80/frame.h"

namespace vesk {
namespace z80 {
namespace {

struct Z80Context : Z80Registers {
    using Memory = Bus8A16;

    static constexpr const char* name = "Z80";
    static constexpr int nop_cycles = 4;
    static constexpr Quirks quirks = {
        .compare_copies_operand = true,
        .word_sums_copy_result = true,
        .rrca_copies_result = true,
        .block_io_wraps_port = true,
    };
    static inline CycleTables cycles = standard_cycles;

    // Sound boards' programs of noise push and store into ROM, and where the board ignores writes,
    // a great deal.
    static constexpr bool serves_strays = true;

    static u32 physical(u16 address) { return address; }
    static u8 in(u16 port) { return port_read<u8>(port); }
    static void out(u16 port, u8 value) { port_write(port, value); }
    static bool execute_added(u8) { return false; }

    int pending_line() const { return irq_pending() ? 0 : NO_LINE; }
    void accept(int) { accept_interrupt(*this); }
};

Z80Context cpu;

void z80_init() { Z80Context::cycles = standard_cycles; }

int z80_execute(int cycles) {
    cpu.icount = cycles;
    pay_owed_cycles(cpu);
    do {
        execute_instruction(cpu);
    } while (cpu.icount > 0);
    pay_owed_cycles(cpu);
    return cycles - cpu.icount;
}

void z80_set_irq_line(int line, int state) {
    if (line == NMI_LINE) {
        set_nmi_state(cpu, state);
    } else {
        set_irq_state(cpu, state);
    }
}

constexpr Register own_registers[] = {
    refresh_register<cpu>("R:%02X"),
    reg(Z80_REG_I, "I:%02X", cpu.i),
    reg(Z80_REG_IM, "IM:%X", cpu.im),
    line_register<z80_set_irq_line, NMI_LINE>(Z80_REG_NMI_STATE, "NMI:%X", cpu.nmi_state),
    line_register<z80_set_irq_line, 0>(Z80_REG_IRQ_STATE, "IRQ:%X", cpu.irq_state),
    daisy_register<cpu, 0>(Z80_REG_DC0, "DC0:%X"),
    daisy_register<cpu, 1>(Z80_REG_DC1, "DC1:%X"),
    daisy_register<cpu, 2>(Z80_REG_DC2, "DC2:%X"),
    daisy_register<cpu, 3>(Z80_REG_DC3, "DC3:%X"),
    saved("irq_state", cpu.irq_state),
};

constexpr auto registers = join_registers(common_registers<cpu>, own_registers);

// clang-format off
constexpr i8 register_layout[] = {
    Z80_REG_PC, Z80_REG_SP, Z80_REG_AF, Z80_REG_BC, Z80_REG_DE, Z80_REG_HL, NEXT_LINE,
    Z80_REG_IX, Z80_REG_IY, Z80_REG_AF2, Z80_REG_BC2, Z80_REG_DE2, Z80_REG_HL2, NEXT_LINE,
    Z80_REG_R, Z80_REG_I, Z80_REG_IM, Z80_REG_IFF1, Z80_REG_IFF2, NEXT_LINE,
    Z80_REG_NMI_STATE, Z80_REG_IRQ_STATE, Z80_REG_DC0, Z80_REG_DC1, Z80_REG_DC2, Z80_REG_DC3,
};
// clang-format on

constexpr CpuModel z80_model = {
    .type = CPU_Z80,
    .name = Z80Context::name,
    .family = "Zilog Z80",
    .version = "3.3",
    .file = "src/cpu/z80/z80",
    .register_layout = register_layout,
    .window_layout =
        {{{27, 0, 53, 4}, {0, 0, 26, 22}, {27, 5, 53, 8}, {27, 14, 53, 8}, {0, 23, 80, 1}}},
    .flags_register = Z80_REG_AF,
    .flag_letters = "SZ5H3PNC",

    .state = live_state<cpu>(),
    .save_module = "z80",
    .registers = registers,
    .irq_callback = &cpu.irq_callback,
    .icount = &cpu.icount,
    .read_stack = Frame<cpu>::read_stack,
    .write_stack = Frame<cpu>::write_stack,

    .init = z80_init,
    .reset = Frame<cpu>::reset,
    .execute = z80_execute,
    .burn = Frame<cpu>::burn,
    .set_irq_line = z80_set_irq_line,
    .dasm = dasm_as_number<Z80Context::Memory, u8>,
    .get_cycle_table = Frame<cpu>::get_cycle_table,
    .set_cycle_table = Frame<cpu>::set_cycle_table,
    .after_load = Frame<cpu>::after_load,

    .irq_line_count = 1,
    .default_irq_vector = 0xff,
    .bus = Z80Context::Memory::layout,
    .address_bits = 16,
    .endianess = CPU_LITTLE_ENDIAN,
    .max_inst_len = 4,
};

}  // namespace
}  // namespace z80

u8 z80_upper_port_address() { return high_byte(activecpu_get_reg(Z80_REG_BC)); }

extern const CpuTypeEntry cpu_z80_entry = cpu_type_entry<z80::z80_model>();

}  // namespace vesk

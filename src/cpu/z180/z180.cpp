// The Zilog Z180: a faster Z80 with a few more instructions, an MMU in front of a 20-bit bus, DMA,
// and vectored interrupts beside the Z80's own line.
#include "cpu/z180/cycles.h"
#include "cpu/z180/peripherals.h"
#include "cpu/z80/dispatch.h"
#include "cpu/z80/frame.h"

namespace vesk {
namespace z80 {
namespace {

// From INT1 on, in the order of the vector table.
enum Z180Line : int { LINE_INT0, LINE_INT1, LINE_INT2, LINE_DMA0 = 5, LINE_DMA1 };

// The shared Z80 templates take this type as their Cpu and pick up its quirks and cycle tables at
// compile time or through the object. Ports and address translation go through `chip`, so internal
// registers and the MMU apply to program accesses.
struct Z180Context : Z80Registers {
    using Memory = Bus8A20;

    static constexpr const char* name = "Z180";
    static constexpr int nop_cycles = 3;
    // With these off, a compare takes flag bits 5 and 3 from the difference, 16-bit sums leave
    // them clear, and RRCA takes them from the accumulator as it was before the rotation.
    static constexpr Quirks quirks = {
        .compare_copies_operand = false,
        .word_sums_copy_result = false,
        .rrca_copies_result = false,
        .block_io_wraps_port = false,
    };
    static inline CycleTables cycles = standard_z180_cycles;

    u32 physical(u16 address) const { return chip.translate(address); }
    u8 in(u16 port) { return chip.read_port(port); }
    void out(u16 port, u8 value) { chip.write_port(port, value); }

    int pending_line() const;
    void accept(int line);
    bool execute_added(u8 opcode);

    Z180Peripherals chip;
    u8 int1_state = LINE_CLEAR;
    u8 int2_state = LINE_CLEAR;
};

// The one context that the functions below, the register table and Frame<cpu> all work on. It has
// static storage, which lets it serve as a template argument and lets the constant tables point
// into it.
Z180Context cpu;

// --- Interrupts ---------------------------------------------------------------------------------

int Z180Context::pending_line() const {
    // INT0 goes before INT1, and INT1 before INT2. The answer ignores iff1, so a line found here
    // may still be turned down by accept.
    if (irq_pending()) return LINE_INT0;
    if (int1_state != LINE_CLEAR) return LINE_INT1;
    return int2_state != LINE_CLEAR ? LINE_INT2 : NO_LINE;
}

void Z180Context::accept(int line) {
    if (line == LINE_INT0) return accept_interrupt(*this);
    if (!iff1) return;
    wake_for_interrupt(*this);
    iff1 = iff2 = 0;
    call_through_table(*this, (chip.io[IL] & 0xe0) + 2 * (line - LINE_INT1));
}

void z180_set_irq_line(int line, int state) {
    if (line == NMI_LINE) {
        // Clearing DME stops both channels, because z180_execute tests it before giving them
        // turns, while their DE bits stay as they are. A later write to DSTAT that sets a DE bit
        // turns DME on again.
        if (set_nmi_state(cpu, state)) cpu.chip.io[DSTAT] &= ~DSTAT_DME;
    } else if (line == LINE_INT0) {
        set_irq_state(cpu, state);
    } else if (line == LINE_INT1 || line == LINE_INT2) {
        (line == LINE_INT1 ? cpu.int1_state : cpu.int2_state) = u8(state);
        if (state != LINE_CLEAR) cpu.accept(line);
    }
}

// --- The added instructions ---------------------------------------------------------------------

void test(u8 value) { cpu.f() = szp_flags[value] | FLAG_H; }

// The largest product, 255 * 255 = 65025, fits the pair, so nothing is lost. Both factors are read
// before the pair is overwritten, and no flag changes: 0x0c05 becomes 0x003c.
void multiply(u16& pair) { pair = high_byte(pair) * low_byte(pair); }

void output_to_page0(unsigned number) {
    cpu.out(fetch_operand(cpu), register_or_zero(cpu, number));
}

void test_port() {
    // The port is C alone with a zero high byte, so the access can reach the internal registers,
    // which need bits 8 to 15 clear.
    const u8 mask = fetch_operand(cpu);
    test(cpu.in(cpu.c()) & mask);
}

// OTIM and its kin step through the ports as well. They repeat at the cost of OTIR.
void block_output_to_ports(u8 opcode) {
    constexpr u8 otir = 0xb3;
    // B counts down before it is tested, so a B of 0 wraps to 255 and the repeating forms run 256
    // times. C steps as a byte of its own: going up from 0xff it returns to 0x00 and leaves B
    // alone.
    --cpu.b();
    cpu.out(cpu.c(), read(cpu, cpu.hl));
    cpu.hl += block_step(opcode);
    cpu.c() += block_step(opcode);
    cpu.f() = flag_if(cpu.b() == 0, FLAG_Z) | FLAG_N;
    if (block_repeats(opcode)) repeat_if(cpu, otir, cpu.b() != 0);
}

void sleep() {
    cpu.halt = SLEEPING;
    // Gives up the rest of the slice but keeps an overdraft: 50 cycles left become 0, while -3
    // stays -3 and is still counted in what z180_execute returns.
    cpu.icount = std::min(cpu.icount, 0);
}

// A line that waits ends the sleep, even one that interrupts may not take: the program then goes
// on after SLP with interrupts still off.
void sleep_until_a_line_waits() {
    const int line = cpu.pending_line();
    if (line == NO_LINE) return sleep();
    // This comes before accept, which returns early while iff1 is 0 and would then leave the CPU
    // asleep.
    cpu.halt = RUNNING;
    cpu.accept(line);
}

// False means that the opcode is not one of the added ones. Operands are fetched inside the cases,
// so the program counter has not moved when the opcode is turned down. Bits 3 to 5 give the
// register; 6 stands for none, which is why 0x34 has a case of its own that reads memory at HL.
bool Z180Context::execute_added(u8 opcode) {
    const unsigned number = bits(opcode, 3, 3);
    // clang-format off
    switch (opcode) {
    case 0x00: case 0x08: case 0x10: case 0x18: case 0x20: case 0x28: case 0x30: case 0x38:
        input_to_register(cpu, number, fetch_operand(cpu)); break;      // IN0 r,(n)
    case 0x01: case 0x09: case 0x11: case 0x19: case 0x21: case 0x29: case 0x31: case 0x39:
        output_to_page0(number); break;                                 // OUT0 (n),r
    case 0x04: case 0x0c: case 0x14: case 0x1c: case 0x24: case 0x2c: case 0x3c:
        test(a() & numbered_register(cpu, number)); break;              // TST r
    case 0x34: test(a() & read(cpu, hl)); break;                        // TST (HL)
    case 0x64: test(a() & fetch_operand(cpu)); break;                   // TST n
    case 0x74: test_port(); break;                                      // TSTIO n
    case 0x4c: multiply(bc); break;                                     // MLT BC
    case 0x5c: multiply(de); break;                                     // MLT DE
    case 0x6c: multiply(hl); break;                                     // MLT HL
    case 0x7c: multiply(sp); break;                                     // MLT SP
    case 0x76: sleep(); break;                                          // SLP
    case 0x83: case 0x8b: case 0x93: case 0x9b:
        block_output_to_ports(opcode); break;                           // OTIM OTDM OTIMR OTDMR
    default: return false;
    }
    // clang-format on
    return true;
}

// --- Execution ----------------------------------------------------------------------------------

void z180_dma_channel0() {
    if (cpu.chip.run_dma_channel0(cpu.icount)) cpu.accept(LINE_DMA0);
}

void z180_dma_channel1() {
    if (cpu.chip.run_dma_channel1(cpu.icount)) cpu.accept(LINE_DMA1);
}

// A burst keeps the CPU off the bus; otherwise the channels get a turn after each instruction.
int z180_execute(int cycles) {
    cpu.icount = cycles;
    pay_owed_cycles(cpu);
    if (cpu.halt == SLEEPING) sleep_until_a_line_waits();

    while (cpu.icount > 0) {
        // Sampled before the instruction, so when a program turns DMA on, the instruction that
        // does so is not followed by a turn. The first one comes in the next pass.
        bool dma_takes_turns = cpu.chip.dma_enabled();
        if (dma_takes_turns && cpu.chip.dma_bursts()) [[unlikely]] {
            // In burst mode channel 0 runs ahead of the instruction and channel 1 gets no turn in
            // this pass. If channel 0 has no request waiting, it returns at once and the
            // instruction runs as usual.
            dma_takes_turns = false;
            z180_dma_channel0();
            if (cpu.icount <= 0) break;
        }
        execute_instruction(cpu);
        if (dma_takes_turns) {
            z180_dma_channel0();
            z180_dma_channel1();
        }
    }
    // Paid before the result is worked out, so that these cycles count in this slice. An overdraft
    // counts too: 100 cycles asked for and -4 left give 104.
    pay_owed_cycles(cpu);
    return cycles - cpu.icount;
}

// --- The frame ----------------------------------------------------------------------------------

void z180_init() {
    Z180Context::cycles = standard_z180_cycles;
    cpu.chip.reset();
}

void z180_reset(const void* daisy_chain) {
    Frame<cpu>::reset(daisy_chain);
    cpu.chip.reset();
}

void rebuild_mmu() { cpu.chip.rebuild_mmu(); }

// The saved state holds the I/O registers but not the table derived from them, so translation
// would use stale pages without the rebuild.
void z180_after_load() {
    Frame<cpu>::after_load();
    rebuild_mmu();
}

// Turns a register number into an index of `io`, which works because the enum lists these
// registers in address order without gaps: Z180_REG_CBAR is 0x3a places after Z180_REG_CNTLA0. The
// row refers to the stored byte, past the masks that ports go through.
constexpr Register io_register(int number, const char* format) {
    return reg(number, format, cpu.chip.io[number - Z180_REG_CNTLA0]);
}

// The MMU rows need their hook because a write made here does not pass through write_port, which
// would otherwise rebuild the table. The line rows go through z180_set_irq_line, so setting one
// can raise an interrupt.
constexpr Register own_registers[] = {
    refresh_register<cpu>("R   :%02X"),
    reg(Z180_REG_I, "I   :%02X", cpu.i),
    reg(Z180_REG_IM, "IM  :%X", cpu.im),
    line_register<z180_set_irq_line, NMI_LINE>(Z180_REG_NMI_STATE, nullptr, cpu.nmi_state),
    line_register<z180_set_irq_line, LINE_INT0>(Z180_REG_INT0_STATE, "INT0:%X", cpu.irq_state),
    line_register<z180_set_irq_line, LINE_INT1>(Z180_REG_INT1_STATE, "INT1:%X", cpu.int1_state),
    line_register<z180_set_irq_line, LINE_INT2>(Z180_REG_INT2_STATE, "INT2:%X", cpu.int2_state),
    daisy_register<cpu, 0>(Z180_REG_DC0, "DC0:%X"),
    daisy_register<cpu, 1>(Z180_REG_DC1, "DC1:%X"),
    daisy_register<cpu, 2>(Z180_REG_DC2, "DC2:%X"),
    daisy_register<cpu, 3>(Z180_REG_DC3, "DC3:%X"),
    io_register(Z180_REG_CCR, "CCR :%02X"),
    io_register(Z180_REG_IL, "IL  :%02X"),
    io_register(Z180_REG_ITC, "ITC :%02X"),
    io_register(Z180_REG_CBR, "CBR :%02X").then(rebuild_mmu),
    io_register(Z180_REG_BBR, "BBR :%02X").then(rebuild_mmu),
    io_register(Z180_REG_CBAR, "CBAR:%02X").then(rebuild_mmu),
    io_register(Z180_REG_OMCR, "OMCR:%02X"),
    io_register(Z180_REG_IOCR, "IOCR:%02X"),
    reg(Z180_REG_PIN_STATES, nullptr, cpu.chip.pin_states)
        .written_by([](u32 value) { cpu.chip.write_pin_states(value); })
        .saved_as("pin_states"),
    saved("int0_state", cpu.irq_state),
    saved("int1_state", cpu.int1_state),
    saved("int2_state", cpu.int2_state),
    saved("io", cpu.chip.io),
    saved("tmdr_latch", cpu.chip.tmdr_latch),
    saved("tmdr_latched", cpu.chip.tmdr_latched),
};

// These come last, behind the rows that give some of them a text.
constexpr auto plain_io_registers = register_file<IO_REGISTER_COUNT>(
    [](int address) { return io_register(Z180_REG_CNTLA0 + address, nullptr); });

constexpr auto registers = join_registers(common_registers<cpu>, own_registers, plain_io_registers);

// clang-format off
constexpr i8 register_layout[] = {
    Z180_REG_PC, Z180_REG_SP, Z180_REG_AF, Z180_REG_BC, Z180_REG_DE, Z180_REG_HL, NEXT_LINE,
    Z180_REG_IX, Z180_REG_IY, Z180_REG_AF2, Z180_REG_BC2, Z180_REG_DE2, Z180_REG_HL2, NEXT_LINE,
    Z180_REG_R, Z180_REG_I, Z180_REG_IL, Z180_REG_IM, Z180_REG_IFF1, Z180_REG_IFF2, NEXT_LINE,
    Z180_REG_INT0_STATE, Z180_REG_INT1_STATE, Z180_REG_INT2_STATE,
    Z180_REG_DC0, Z180_REG_DC1, Z180_REG_DC2, Z180_REG_DC3, NEXT_LINE,
    Z180_REG_CCR, Z180_REG_ITC, Z180_REG_CBR, Z180_REG_BBR, Z180_REG_CBAR, Z180_REG_OMCR,
};
// clang-format on

constexpr CpuModel z180_model = {
    .type = CPU_Z180,
    .name = Z180Context::name,
    .family = "Zilog Z8x180",
    .version = "0.2",
    .file = "src/cpu/z180/z180",
    .register_layout = register_layout,
    .window_layout =
        {{{27, 0, 53, 6}, {0, 0, 26, 22}, {27, 7, 53, 6}, {27, 14, 53, 8}, {0, 23, 80, 1}}},
    .flags_register = Z180_REG_AF,
    .flag_letters = "SZ5H3PNC",

    .state = live_state<cpu>(),
    .save_module = "z180",
    .registers = registers,
    .irq_callback = &cpu.irq_callback,
    .icount = &cpu.icount,
    .read_stack = Frame<cpu>::read_stack,
    .write_stack = Frame<cpu>::write_stack,

    .init = z180_init,
    .reset = z180_reset,
    .execute = z180_execute,
    .burn = Frame<cpu>::burn,
    .set_irq_line = z180_set_irq_line,
    .dasm = dasm_as_number<Z180Context::Memory, u8>,
    .get_cycle_table = Frame<cpu>::get_cycle_table,
    .set_cycle_table = Frame<cpu>::set_cycle_table,
    .after_load = z180_after_load,

    .irq_line_count = 1,
    .default_irq_vector = 0xff,
    .bus = Z180Context::Memory::layout,
    .address_bits = 20,
    .endianess = CPU_LITTLE_ENDIAN,
    .max_inst_len = 4,
};

}  // namespace
}  // namespace z80

extern const CpuTypeEntry cpu_z180_entry = cpu_type_entry<z80::z180_model>();

u8 z180_internal_r(u32 offset) { return z80::cpu.chip.io[offset % z80::IO_REGISTER_COUNT]; }

void z180_internal_w(u32 offset, u8 data) {
    // Goes through the register table instead of storing into `io`, so that hooks such as the MMU
    // rebuild can run. Offsets repeat every 64: 0x7a reaches CBAR at 0x3a.
    cpu_z180_entry.set_reg(Z180_REG_CNTLA0 + offset % z80::IO_REGISTER_COUNT, data);
}

// Only the low 16 bits count, so 0x12345 reads logical address 0x2345, which the MMU then
// translates.
u8 z180_read_logical(u32 address) { return read(z80::cpu, u16(address)); }
void z180_write_logical(u32 address, u8 data) { write(z80::cpu, u16(address), data); }

}  // namespace vesk

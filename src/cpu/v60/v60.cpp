// The NEC V60: 32 general registers of 32 bits, instructions of 1 to 11 bytes, and 16 MB on a
// little-endian halfword bus. There is no memory management here, and an instruction is one cycle.
#include "cpu/cpu_model.h"
#include "cpu/v60/dispatch.h"
#include "cpu/v60/state.h"

namespace vesk {
namespace v60 {
namespace {

// --- Interrupts ---

constexpr u32 NMI_VECTOR = 2;
// Vectors are words counted from SBR, so this one is read at SBR + 0x100.
constexpr u32 FIRST_IRQ_VECTOR = 0x40;

void v60_interrupt(u32 vector) {
    // The mask clears the interrupt enable, bit 18, so a line that stays asserted does not
    // interrupt its own handler at once. It keeps bit 28, the choice of stack, so SP remains valid
    // without a switch.
    constexpr u32 psw_kept = 0xd4f8ffff, psw_set = 0x80000000;
    cpu.halted = false;
    // This pushes the PSW, so it must come before the change below; the return from the handler
    // then restores the old enable bit.
    enter_vector(vector, PC);
    PSW = (PSW & psw_kept) | psw_set;
}

// A held request waits until it is taken, a pulsed one does not, and an asserted one stays.
void serve_request() {
    const bool enabled = PSW & PSW_INTERRUPT_ENABLE;
    const bool used_up = enabled ? cpu.irq_state != LINE_ASSERT : cpu.irq_state == LINE_PULSE;
    if (used_up) cpu.irq_state = LINE_CLEAR;
    // The request is cleared before the callback runs, so a new state that the callback sets is
    // not lost. Its result is added to the first vector; without a callback the vector is 0x40.
    if (enabled) v60_interrupt(FIRST_IRQ_VECTOR + (cpu.irq_callback ? cpu.irq_callback(0) : 0));
}

inline void check_interrupt() {
    if (cpu.irq_state != LINE_CLEAR) serve_request();
}

void set_nmi_line(int state) {
    if (state < LINE_CLEAR || state > LINE_PULSE) return;
    // An asserted NMI line interrupts once, on the change. Asserting it again does nothing until
    // it has been cleared or pulsed, while each pulse interrupts. The enable bit in the PSW plays
    // no part.
    const bool still_asserted = state == LINE_ASSERT && cpu.nmi_state;
    cpu.nmi_state = state == LINE_ASSERT;
    if (state != LINE_CLEAR && !still_asserted) v60_interrupt(NMI_VECTOR);
}

void v60_set_irq_line(int line, int state) {
    if (line == NMI_LINE) return set_nmi_line(state);
    // Every line but the NMI shares this one state. An enabled request is taken here at once, not
    // at the next instruction.
    cpu.irq_state = state;
    check_interrupt();
}

// --- Running ---

void v60_init() { named(V60_REG_PIR) = 0x6000; }

// The other registers and the lines stay as they are.
void v60_reset(const void*) {
    PC = 0xfffff0;
    // Written directly and not through `v60_write_psw`, so SP is not exchanged with a stack slot.
    // The low bits are 0, and unpacking them clears all four flags.
    PSW = PSW_INTERRUPT_STACK;
    unpack_flags();
    named(V60_REG_SBR) = 0;
    named(V60_REG_SYCW) = 0x70;
    named(V60_REG_TKCW) = 0xe000;
    named(V60_REG_PSW2) = 0xf002;
    cpu.halted = false;
}

int v60_execute(int cycles) {
    v60_icount = cycles;
    // A request that can be taken wakes a halted processor here, before the loop tests `halted`.
    check_interrupt();
    while (v60_icount > 0 && !cpu.halted) {
        cpu.ppc = PC;
        --v60_icount;
        cpu.opcode = read<u8>(PC);
        // A handler that has set PC itself gives `JUMPED`, which is 0, so the addition below
        // leaves its target alone.
        const u32 length = v60_optable[cpu.opcode]();
        PC += length;
        // PC is already on the next instruction, which is the address that an interrupt must
        // return to.
        check_interrupt();
    }
    // A halted processor uses up the rest of its cycles. The count can also be below zero, as
    // `scan` charges for long strings: with 10 cycles asked for and 128 extra charged by the first
    // instruction, it ends at -119 and 129 are returned.
    if (v60_icount > 0) v60_icount = 0;  // halted
    return cycles - v60_icount;
}

// --- Registers ---

constexpr const char* formats[ALL_REGISTERS] = {
    "R0:%08X",    "R1:%08X",    "R2:%08X",     "R3:%08X",    "R4:%08X",    "R5:%08X",
    "R6:%08X",    "R7:%08X",    "R8:%08X",     "R9:%08X",    "R10:%08X",   "R11:%08X",
    "R12:%08X",   "R13:%08X",   "R14:%08X",    "R15:%08X",   "R16:%08X",   "R17:%08X",
    "R18:%08X",   "R19:%08X",   "R20:%08X",    "R21:%08X",   "R22:%08X",   "R23:%08X",
    "R24:%08X",   "R25:%08X",   "R26:%08X",    "R27:%08X",   "R28:%08X",   "AP:%08X",
    "FP:%08X",    "SP:%08X",    "PC:%08X",     "PSW:%08X",   "TR:%08X",    "PIR:%08X",
    "ISP:%08X",   "L0SP:%08X",  "L1SP:%08X",   "L2SP:%08X",  "L3SP:%08X",  "SBR:%08X",
    "SYCW:%08X",  "TKCW:%08X",  "PSW2:%08X",   "ATBR0:%08X", "ATLR0:%08X", "ATBR1:%08X",
    "ATLR1:%08X", "ATBR2:%08X", "ATLR2:%08X",  "ATBR3:%08X", "ATLR3:%08X", "TRMODE:%08X",
    "ADTR0:%08X", "ADTR1:%08X", "ADTMR0:%08X", "ADTMR1:%08X"};

// The nth format belongs to the nth register from R0, so `formats` must keep the order of the
// register numbers.
constexpr auto numbered_registers =
    register_file<ALL_REGISTERS>([](int n) { return reg(V60_REG_R0 + n, formats[n], cpu.reg[n]); });

// PC and SP are references into `cpu.reg` and are saved with it. The flags need entries of their
// own, because the PSW in `cpu.reg` may be older than they are. `cpu.opcode` has none: it is
// fetched anew before each handler runs.
constexpr Register other_registers[] = {
    reg(REG_PREVIOUSPC, nullptr, cpu.ppc).read_only().saved_as("ppc"),
    reg(REG_PC, nullptr, PC),
    reg(REG_SP, nullptr, SP),
    saved("reg", cpu.reg),
    saved("CY", cpu.flag_cy),
    saved("OV", cpu.flag_ov),
    saved("S", cpu.flag_s),
    saved("Z", cpu.flag_z),
    saved("irq_state", cpu.irq_state),
    saved("nmi_state", cpu.nmi_state),
    saved("halted", cpu.halted),
};

constexpr auto registers = join_registers(numbered_registers, other_registers);

// The layout holds i8 values, so a register number too large for one would not compile.
constexpr i8 R0 = V60_REG_R0;

// clang-format off
constexpr i8 register_layout[] = {
    V60_REG_PC, V60_REG_TR, NEXT_LINE,
    NEXT_LINE,
    R0, R0 + 1, NEXT_LINE,
    R0 + 2, R0 + 3, NEXT_LINE,
    R0 + 4, R0 + 5, NEXT_LINE,
    R0 + 6, R0 + 7, NEXT_LINE,
    R0 + 8, R0 + 9, NEXT_LINE,
    R0 + 10, R0 + 11, NEXT_LINE,
    R0 + 12, R0 + 13, NEXT_LINE,
    R0 + 14, R0 + 15, NEXT_LINE,
    R0 + 16, R0 + 17, NEXT_LINE,
    R0 + 18, R0 + 19, NEXT_LINE,
    R0 + 20, R0 + 21, NEXT_LINE,
    R0 + 22, R0 + 23, NEXT_LINE,
    R0 + 24, R0 + 25, NEXT_LINE,
    R0 + 26, R0 + 27, NEXT_LINE,
    R0 + 28, R0 + 29, NEXT_LINE,
    R0 + 30, R0 + 31, NEXT_LINE,
    NEXT_LINE,
    V60_REG_SBR, V60_REG_ISP, NEXT_LINE,
    V60_REG_L0SP, V60_REG_L1SP, NEXT_LINE,
    V60_REG_L2SP, V60_REG_L3SP,
};
// clang-format on

constexpr CpuModel v60_model = {
    .type = CPU_V60,
    .name = "V60",
    .family = "NEC V60",
    .version = "1.0",
    .file = "",
    .register_layout = register_layout,
    .window_layout =
        {{{45, 0, 35, 13}, {0, 0, 44, 13}, {0, 14, 44, 8}, {45, 14, 35, 8}, {0, 23, 80, 1}}},

    .state = live_state<cpu>(),
    .save_module = "v60",
    .registers = registers,
    .irq_callback = &cpu.irq_callback,
    .icount = &v60_icount,

    .init = v60_init,
    .reset = v60_reset,
    .execute = v60_execute,
    .set_irq_line = v60_set_irq_line,
    .dasm = dasm_as_number<Memory, u8>,

    .irq_line_count = 1,
    .bus = Memory::layout,
    .address_bits = 24,
    .endianess = CPU_LITTLE_ENDIAN,
    .max_inst_len = 11,
};

}  // namespace
}  // namespace v60

// A const at namespace scope is local to its file unless it is declared `extern`.
extern const CpuTypeEntry cpu_v60_entry = cpu_type_entry<v60::v60_model>();

}  // namespace vesk

// The Intel 8080 and the 8085A, which adds three interrupt lines with fixed vectors.
#include "cpu/cpu_model.h"
#include "cpu/i8085/dispatch.h"

namespace vesk {
namespace i8085 {
namespace {

constexpr u8 OP_JMP = 0xc3;
constexpr u8 OP_CALL = 0xcd;

// These sources carry an address to call, while the vector of INTR is an opcode. Comparing for
// equality is enough because `isrv` holds one source at a time.
bool has_fixed_vector(u8 source) {
    return source == RST55 || source == RST65 || source == RST75 || source == TRAP;
}

// Taking the vector leaves `waiting_vector` at 0, which marks the source as accepted, while `isrv`
// goes on naming it. Until the next EI, request() therefore chooses nothing further, and only
// request_trap() can displace it.
void i8085_accept_interrupt() {
    cpu.accepted_vector = std::exchange(cpu.waiting_vector, 0);
    // `pc` has stayed on the HLT and must step past it before a call pushes it, or the handler
    // would return into the halt.
    if (std::exchange(cpu.halt, 0)) ++cpu.pc;
    disable_interrupts();
    if (cpu.isrv == INTR && cpu.irq_ack) cpu.accepted_vector = cpu.irq_ack(I8085_LINE_INTR);

    const u32 vector = cpu.accepted_vector;
    // For INTR, 0xcd1234 has 0xcd in bits 16-23 and calls 0x1234, while 0xff has 0 there and runs
    // as the one-byte opcode 0xff, an RST. The fixed vectors have 0 there too, so their source has
    // to be tested before the last branch.
    const u8 long_opcode = bits(vector, 16, 8);
    if (long_opcode == OP_JMP) {
        i8085_icount -= cycles_of[OP_JMP];
        cpu.pc = u16(vector);
    } else if (long_opcode == OP_CALL) {
        i8085_icount -= cycles_of[OP_CALL];
        call(u16(vector));
    } else if (has_fixed_vector(cpu.isrv)) {
        call(u16(vector));
    } else {
        i8085_run_opcode(low_byte(vector));
    }
}

// EI opens the gate only after the next instruction, so that a handler's RET comes first.
[[gnu::noinline]] void interrupt_gate() {
    // The flag is used up on the pass straight after EI, which stays closed while one more
    // instruction runs. On the following pass it is false, and a vector still waiting is accepted.
    // A requested TRAP heeds neither the delay nor the enable bit.
    const bool delayed = std::exchange(cpu.ei_delay_active, false);
    const bool open = (cpu.interrupts_enabled() && !delayed) || (cpu.ireq & TRAP);
    if (open && cpu.waiting_vector != 0) i8085_accept_interrupt();
}

// At least one instruction runs, whatever the budget, and the last may overrun it: given 10 cycles
// and a count that ends at -3, the result is 13.
int i8085_execute(int cycles) {
    i8085_icount = cycles;
    do {
        if (cpu.waiting_vector != 0 || cpu.ei_delay_active) [[unlikely]]
            interrupt_gate();
        i8085_run_opcode(Memory::fetch_opcode<u8>(cpu.pc++));
    } while (i8085_icount > 0);
    return cycles - i8085_icount;
}

void i8085_set_irq_line(int line, int state) {
    static constexpr struct {
        Source source;
        u32 vector;
    } inputs[] = {{INTR, 1}, {RST55, RST55_VECTOR}, {RST65, RST65_VECTOR}, {RST75, RST75_VECTOR}};

    const bool asserted = state != LINE_CLEAR;
    if (line == NMI_LINE) {
        cpu.nmi_state = i8(state);
        // Releasing this line only records the level. The TRAP bit stays in `ireq`, whereas
        // drive_pin() withdraws it.
        if (asserted) request_trap();
    } else if (u32(line) < std::size(inputs)) {
        // A negative line became a huge number in the test above, so the index is in range. The
        // level is kept even if no request follows, since enable_interrupts() looks at the one of
        // INTR again.
        cpu.irq_state[line] = i8(state);
        // On the 8080 all four lines share the INTR entry. Its vector must not be 0, which would
        // mean that nothing waits.
        const auto& input = inputs[cpu.is_8085 ? line : I8085_LINE_INTR];
        if (asserted && cpu.interrupts_enabled()) request(input.source, input.vector);
        // Only the bit in `ireq` goes. A source already chosen keeps its vector until EI finds the
        // bit gone and drops it.
        if (!asserted && !cpu.interrupts_enabled()) withdraw(input.source);
    }
}

template <CpuType Type>
void i8085_reset(const void*) {
    // Fields not named here take their defaults, so `irq_ack` becomes null and the recorded levels
    // of the lines are cleared as well.
    cpu = {.is_8085 = Type == CPU_8085A};
}

// Seen from outside, the stack does not wrap.
bool on_stack(u32 n) { return cpu.sp + 2 * u64{n} < 0xffff; }
// `n` counts words up from `sp`. With `sp` at 0xfffe, word 0 is read and word 1, at 0x10000, gives
// 0.
u32 read_stack(u32 n) { return on_stack(n) ? read16(cpu.sp + 2 * n) : 0; }

void write_stack(u32 n, u32 value) {
    if (on_stack(n)) write16(cpu.sp + 2 * n, u16(value));
}

template <int Line>
constexpr Register line_state_register(const char* format) {
    // The sum needs the register numbers from INTR_STATE to RST75_STATE to follow the order of
    // I8085Line.
    return reg(I8085_REG_INTR_STATE + Line, format, cpu.irq_state[Line]).read_by([]() -> u32 {
        return cpu.irq_state[Line];
    });
}

// The 8080's flags are seen as its PUSH PSW shows them; the state keeps them as they are.
constexpr Register i8085_psw = reg(I8085_REG_AF, "AF:%04X", cpu.af).saved_as("AF");
constexpr Register i8080_psw = i8085_psw.read_by([]() -> u32 { return cpu.program_status(); });

constexpr Register common_registers[] = {
    reg(I8085_REG_BC, "BC:%04X", cpu.bc).saved_as("BC"),
    reg(I8085_REG_DE, "DE:%04X", cpu.de).saved_as("DE"),
    reg(I8085_REG_HL, "HL:%04X", cpu.hl).saved_as("HL"),
    reg(I8085_REG_SP, "SP:%04X", cpu.sp).also(REG_SP).saved_as("SP"),
    reg(I8085_REG_PC, "PC:%04X", cpu.pc).also(REG_PC).saved_as("PC"),
    reg(I8085_REG_HALT, "HALT:%d", cpu.halt).saved_as("HALT"),
    reg(I8085_REG_IM, "IM:%02X", cpu.im).saved_as("IM"),
    reg(I8085_REG_IREQ, "IREQ:%02X", cpu.ireq).saved_as("IREQ"),
    reg(I8085_REG_ISRV, "ISRV:%02X", cpu.isrv).saved_as("ISRV"),
    reg(I8085_REG_VECTOR, "VEC:%02X", cpu.intr).saved_as("INTR"),
    reg(I8085_REG_TRAP_STATE, "TRAP:%X", cpu.nmi_state).read_by([]() -> u32 {
        return cpu.nmi_state;
    }),
    line_state_register<I8085_LINE_INTR>("INTR:%X"),
    line_state_register<I8085_LINE_RST55>("RST55:%X"),
    line_state_register<I8085_LINE_RST65>("RST65:%X"),
    line_state_register<I8085_LINE_RST75>("RST75:%X"),
    saved("IRQ2", cpu.waiting_vector),
    saved("IRQ1", cpu.accepted_vector),
    saved("ei_delay", cpu.ei_delay_active),
};

constexpr auto i8085_registers = join_registers(
    std::array{i8085_psw}, common_registers,
    std::array{saved("NMI_STATE", cpu.nmi_state), saved("IRQ_STATE", cpu.irq_state)});

// The last two names differ from the 8085A's in case alone, so merging the lists would rename
// entries in one model's saved state.
constexpr auto i8080_registers = join_registers(
    std::array{i8080_psw}, common_registers,
    std::array{saved("nmi_state", cpu.nmi_state), saved("irq_state", cpu.irq_state)});

// clang-format off
constexpr i8 i8085_layout[] = {
    I8085_REG_PC, I8085_REG_SP, I8085_REG_AF, I8085_REG_BC, I8085_REG_DE, I8085_REG_HL, NEXT_LINE,
    I8085_REG_HALT, I8085_REG_IM, I8085_REG_IREQ, I8085_REG_ISRV, I8085_REG_VECTOR, NEXT_LINE,
    I8085_REG_TRAP_STATE, I8085_REG_INTR_STATE,
    I8085_REG_RST55_STATE, I8085_REG_RST65_STATE, I8085_REG_RST75_STATE,
};

constexpr i8 i8080_layout[] = {
    I8085_REG_AF, I8085_REG_BC, I8085_REG_DE, I8085_REG_HL, I8085_REG_SP, I8085_REG_PC, NEXT_LINE,
    I8085_REG_HALT, I8085_REG_IREQ, I8085_REG_ISRV, I8085_REG_VECTOR,
    I8085_REG_TRAP_STATE, I8085_REG_INTR_STATE,
};
// clang-format on

constexpr CpuModel i8085_model = {
    .type = CPU_8085A,
    .name = "8085A",
    .family = "Intel 8080",
    .version = "1.1",
    .file = "src/cpu/i8085/i8085",
    .register_layout = i8085_layout,
    .window_layout =
        {{{25, 0, 55, 3}, {0, 0, 24, 22}, {25, 4, 55, 9}, {25, 14, 55, 8}, {0, 23, 80, 1}}},
    .flags_register = I8085_REG_AF,
    .flag_letters = "SZ?H?PNC",

    .state = live_state<cpu>(),
    .save_module = "i8085",
    .registers = i8085_registers,
    .irq_callback = &cpu.irq_ack,
    .icount = &i8085_icount,
    .read_stack = read_stack,
    .write_stack = write_stack,

    .reset = i8085_reset<CPU_8085A>,
    .execute = i8085_execute,
    .set_irq_line = i8085_set_irq_line,
    .dasm = dasm_as_number<Memory, u8>,

    .irq_line_count = 4,
    .default_irq_vector = 0xff,
    .bus = Memory::layout,
    .address_bits = 16,
    .endianess = CPU_LITTLE_ENDIAN,
    .max_inst_len = 3,
};

// Whatever is not replaced here follows the 8085A's model, including `execute` and the one shared
// `cpu`. At run time `is_8085`, set by the reset, tells the two apart.
constexpr CpuModel i8080_model = [] {
    CpuModel model = i8085_model;
    model.type = CPU_8080;
    model.name = "8080";
    model.version = "1.2";
    model.register_layout = i8080_layout;
    model.window_layout = {
        {{25, 0, 55, 2}, {0, 0, 24, 22}, {25, 3, 55, 10}, {25, 14, 55, 8}, {0, 23, 80, 1}}};
    model.save_module = "i8080";
    model.registers = i8080_registers;
    model.reset = i8085_reset<CPU_8080>;
    return model;
}();

// Unlike i8085_set_irq_line(), this requests a source even while interrupts are disabled, so it
// can wait for EI. TRAP needs its own path because request() would not let it displace another
// source.
void drive_pin(Source source, bool level, u32 vector) {
    if (!level) {
        withdraw(source);
    } else if (source == TRAP) {
        request_trap();
    } else {
        request(source, vector);
    }
}

}  // namespace
}  // namespace i8085

extern const CpuTypeEntry cpu_8080_entry = cpu_type_entry<i8085::i8080_model>();
extern const CpuTypeEntry cpu_8085a_entry = cpu_type_entry<i8085::i8085_model>();

void i8085_pin_trap(bool level) { i8085::drive_pin(i8085::TRAP, level, i8085::TRAP_VECTOR); }
void i8085_pin_rst75(bool level) { i8085::drive_pin(i8085::RST75, level, i8085::RST75_VECTOR); }
void i8085_pin_rst65(bool level) { i8085::drive_pin(i8085::RST65, level, i8085::RST65_VECTOR); }
void i8085_pin_rst55(bool level) { i8085::drive_pin(i8085::RST55, level, i8085::RST55_VECTOR); }

u32 i8085_pin_intr(u32 value) {
    i8085::drive_pin(i8085::INTR, value != 0, value);
    return value;
}

void i8085_pin_sid(bool level) {
    // The level shares `im` with the enable bit and the masks. EI, DI and SIM change only their
    // own bits, so it survives them until RIM reads it.
    i8085::cpu.im = with_bit(i8085::cpu.im, i8085::IM_SID_BIT, level);
}

}  // namespace vesk

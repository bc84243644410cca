// The Intel 8086 and 80186: 16-bit registers, a 20-bit address space in segments, INTR and NMI.
// The 80186's on-chip peripherals are a device of their own (i80186.h), which boards wire up.
//
// The lines are not sampled between instructions. An interrupt is entered when its line rises, or
// when STI, POPF or IRET finds INTR high.
#include "cpu/i86/i86.h"

#include "cpu/i86/dispatch.h"
#include "cpu/i86/frame.h"

namespace vesk {
namespace i86 {
namespace {

// Caps the debt in both charge_interrupt_entry and after_load. At 16,777,216 it keeps i86_execute
// far from overflowing an int when it subtracts the debt from a slice.
constexpr int most_pending_cycles = 1 << 24;

struct I86Context : I86Registers {
    static constexpr Quirks quirks = {
        .charges_addressing = true,
        .repeats_resume = true,
        .decrypts_some_operands = true,
        .pushed_flag_bits = 0xf000,
        .multiply_sets_result_flags = true,
        .shifts_set_aux = true,
    };

    // Interrupts are also entered between time slices, so they are paid for at a slice's edges.
    int pending_cycles = 0;

    // The cost cannot go straight to `icount`: i86_execute overwrites that at the start of a
    // slice, and an entry made between slices would come free.
    void charge_interrupt_entry() {
        pending_cycles += cost::interrupt_entry.on(*this);
        pending_cycles = std::min(pending_cycles, most_pending_cycles);
    }

    void poll_interrupt() {
        if (intr_line && interrupt_enable) enter_interrupt(*this, acknowledge_interrupt(*this));
    }

    // Returning `successor` after a load of SS lets the next instruction, normally the load of SP,
    // finish before an interrupt can push through a half-changed SS:SP.
    static Next hold_off_interrupts() { return Next::successor; }

    // The handler returns to the BOUND, to try it again.
    void check_bounds() {
        if (!read_bounds(*this).fails()) return;
        ip = instr_start.offset;
        enter_interrupt(*this, OUT_OF_BOUNDS);
    }

    Next execute_own(u8 opcode);
};

I86Context cpu;

// --- Instructions -------------------------------------------------------------------------------

Next repeat_prefix(Repeat kind) {
    cpu.repeat = kind;
    return Next::rest;
}

// The operand goes on the bus, for a coprocessor that is not there.
void escape() {
    // decode runs for a register operand too, because it takes the ModR/M byte and any
    // displacement out of the instruction stream. The byte read from memory is dropped.
    if (decode(cpu).in_memory()) read<u8>(cpu.effective_address);
    charge(cpu, cost::escape);
}

// The CPU stays on it until an interrupt comes.
void illegal_opcode() {
    // The fetch has left IP just past the opcode. One step back makes the log name the opcode's
    // own address and the next step fetch it again.
    --cpu.ip;
    error_log_printf("illegal instruction %.2x at %.5x\n", read<u8>(cpu.code_address()),
                     cpu.code_address().linear() & address_mask);
    charge(cpu, cost::illegal);
}

Next I86Context::execute_own(u8 opcode) {
    switch (opcode) {
    case 0x90: charge(cpu, cost::nop); break;
    case 0x9b: charge(cpu, cost::wait); break;
    case 0xd8 ... 0xdf: escape(); break;
    case 0xeb: jump_relative<u8>(cpu); break;
    case 0xf0: charge(cpu, cost::prefix); return repeat_prefix(Repeat::none);  // LOCK
    case 0xf2: return repeat_prefix(Repeat::while_not_zero);
    case 0xf3: return repeat_prefix(Repeat::while_zero);
    case 0xf4: halt(cpu); break;
    // One more instruction runs before INTR is looked at, so a routine ending in STI and RET
    // returns before the next interrupt nests on its stack.
    case 0xfb: change_flag(cpu, interrupt_enable, true); return Next::successor_then_poll;
    default:
        if (model == MODEL_8086 || !execute_extension(cpu, opcode)) illegal_opcode();
    }
    return Next::boundary;
}

// --- The frame ----------------------------------------------------------------------------------

template <Model Chip>
void i86_reset(const void*) {
    Frame<cpu>::clear(Chip);
    go_to(cpu, {0xf000, 0xfff0});
}

int i86_execute(int cycles) {
    // Interrupts entered since the last slice count as time already used. With `cycles` 100 and 40
    // pending, 60 are left to run; if the last instruction ends at -3, the result is 103.
    cpu.icount = cycles - std::exchange(cpu.pending_cycles, 0);
    // The halted state outlasts a slice, so a halted CPU goes through `halt` again with the new
    // slice's cycles before the loop looks at them.
    if (cpu.halted) halt(cpu);
    while (cpu.icount > 0) execute_step(cpu);
    cpu.icount -= std::exchange(cpu.pending_cycles, 0);
    return cycles - cpu.icount;
}

// A negative count from a saved state would lengthen the next slice, and a huge one would swallow
// many.
void after_load() { cpu.pending_cycles = std::clamp(cpu.pending_cycles, 0, most_pending_cycles); }

u32 get_pc() { return cpu.code_address().linear() & address_mask; }
u32 get_previous_pc() { return cpu.instr_start.linear() & address_mask; }

// The sum is 64 bits wide so that a large `n` cannot wrap past the range checks: 0x80000000 gives
// an offset of 0x100000000, where 32 bits would give 0.
u64 stack_entry(u32 n) { return (cpu.stack_top().linear() & address_mask) + 2 * u64{n}; }

u32 read_stack(u32 n) { return stack_entry(n) <= 0xffffe ? read_linear_word(stack_entry(n)) : 0; }

void write_stack(u32 n, u32 value) {
    if (stack_entry(n) <= 0xffffd) write_linear_word(stack_entry(n), value);
}

constexpr Register own_registers[] = {
    reg(REG_PC, nullptr, get_pc, Frame<cpu>::set_pc),
    reg(REG_PREVIOUSPC, nullptr, get_previous_pc),
    reg(I86_REG_IP, "IP: %04X", cpu.ip),
    reg(I86_REG_AX, "AX:%04X", cpu.general[AX]),
    reg(I86_REG_CX, "CX:%04X", cpu.general[CX]),
    reg(I86_REG_DX, "DX:%04X", cpu.general[DX]),
    reg(I86_REG_BX, "BX:%04X", cpu.general[BX]),
    reg(I86_REG_SP, "SP: %04X", cpu.general[SP]),
    reg(I86_REG_SI, "SI: %04X", cpu.general[SI]),
    reg(I86_REG_DI, "DI: %04X", cpu.general[DI]),
    reg(I86_REG_VECTOR, "V:%02X", cpu.vector_register).masked(0xff),
    reg(I86_REG_PENDING, "P:%X", cpu.intr_line).read_only(),
    saved("prev_cs", cpu.instr_start.segment),
    saved("prev_ip", cpu.instr_start.offset),
    saved("pending_cycles", cpu.pending_cycles),
};

constexpr auto registers = join_registers(own_registers, common_registers<cpu, i86_set_irq_line>);

// clang-format off
constexpr i8 register_layout[] = {
    I86_REG_AX, I86_REG_BX, I86_REG_DS, I86_REG_ES, I86_REG_SS, I86_REG_FLAGS, I86_REG_CS,
    I86_REG_VECTOR, NEXT_LINE,
    I86_REG_CX, I86_REG_DX, I86_REG_SI, I86_REG_DI, I86_REG_SP, I86_REG_BP, I86_REG_IP,
    I86_REG_IRQ_STATE, I86_REG_NMI_STATE,
};
// clang-format on

template <Model Chip>
constexpr CpuModel make_model(CpuType type, const char* name) {
    return describe<cpu>({
        .type = type,
        .name = name,
        .family = "Intel 80x86",
        .version = "1.4",
        .file = "src/cpu/i86/i86",
        .register_layout = register_layout,
        .flag_letters = "????ODITSZ?A?PNC",

        .save_module = "i86",
        .registers = registers,
        .read_stack = read_stack,
        .write_stack = write_stack,

        .reset = i86_reset<Chip>,
        .execute = i86_execute,
        .set_irq_line = i86_set_irq_line,
        .after_load = after_load,
    });
}

constexpr CpuModel i86_model = make_model<MODEL_8086>(CPU_I86, "I86");
constexpr CpuModel i186_model = make_model<MODEL_80186>(CPU_I186, "I186");

}  // namespace
}  // namespace i86

void i86_set_irq_line(int line, int state) {
    using i86::cpu;
    if (line != NMI_LINE) {
        cpu.intr_line = state;
        cpu.poll_interrupt();
    } else if (std::exchange(cpu.nmi_line, state) != u32(state) && state) {
        // NMI acts on a change to a nonzero state and ignores IF. 0 to 1 enters, 1 to 1 does
        // nothing, and 1 to 0 only stores the level so that the next rise counts.
        enter_interrupt(cpu, i86::NON_MASKABLE);
    }
}

void i86_set_irq_callback(IrqAckCallback callback) { i86::cpu.acknowledge = callback; }

extern const CpuTypeEntry cpu_i86_entry = cpu_type_entry<i86::i86_model>();
extern const CpuTypeEntry cpu_i186_entry = cpu_type_entry<i86::i186_model>();

}  // namespace vesk

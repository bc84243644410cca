// The NEC V20, V30 and V33: the 80186's instructions and some of NEC's own. The three differ only
// in speed here. Bit fields, 8080 emulation and the V33's expanded addresses are not modelled.
//
// The lines are sampled between instructions, and each assertion yields one interrupt.
#include "cpu/nec/nec.h"

#include <algorithm>
#include <functional>

#include "cpu/i86/dispatch.h"
#include "cpu/i86/frame.h"
#include "cpu/nec/dispatch_prefixed.h"
#include "cpu/zero_run.h"

namespace vesk {
namespace i86 {
namespace {

constexpr u32 PENDING_INTR = 1;
constexpr u32 PENDING_NMI = 2;

// A hold-off lasts until it has kept one request waiting for one instruction.
enum class IrqDelay : i8 { spent = -1, none = 0, armed = 1 };

struct NecContext : I86Registers {
    static constexpr Quirks quirks = {
        .charges_each_place = true,
        .overflowed_division_is_free = true,
        .costs_follow_ip = true,
        .reports_undefined_forms = true,
        .loads_any_segment = true,
        .shift_counts_wrap = true,
        .fixed_decimal_base = true,
        .pushes_operand_as_read = true,
        .has_mode_flag = true,
        .counted_shifts_keep_overflow = true,
        .test_immediate_keeps_aux = true,
        .aam_tests_whole_word = true,
        .passes_runs_of_zeros = true,
    };

    u32 pending = 0;
    IrqDelay irq_delay = IrqDelay::none;

    void charge_interrupt_entry() { charge(*this, cost::interrupt_entry); }
    static void poll_interrupt() {}

    Next hold_off_interrupts() {
        irq_delay = IrqDelay::armed;
        return Next::boundary;
    }

    // The handler returns to the next instruction.
    void check_bounds() {
        const BoundsCheck check = read_bounds(*this);
        if (check.fails()) enter_interrupt(*this, OUT_OF_BOUNDS);
        error_log_printf("%06x: bound %04x high %04x low %04x tmp\n", code_address().linear(),
                         check.upper, check.lower, check.index);
    }

    Next execute_own(u8 opcode);
    void pass_repeated_additions(int cost);
};

NecContext cpu;

// --- Instructions -------------------------------------------------------------------------------

u8 peek(int ahead, Stream stream) {
    const u16 ip = std::exchange(cpu.ip, cpu.ip + ahead);
    const u8 value = fetch(cpu, stream);
    cpu.ip = ip;
    return value;
}

bool is_segment_prefix(u8 opcode) { return (opcode & 0xe7) == 0x26; }

bool is_string_opcode(u8 opcode) {
    switch (opcode) {
    case 0x6c ... 0x6f:
    case 0xa4 ... 0xa7:
    case 0xaa ... 0xaf: return true;
    default: return false;
    }
}

// One segment prefix may stand between it and its instruction.
Next repeat_prefix(Repeat kind, const char* complaint) {
    u8 opcode = fetch(cpu, Stream::opcode);
    if (is_segment_prefix(opcode)) {
        override_segment(cpu, Segment(bits(opcode, 3, 2)));
        opcode = fetch(cpu, Stream::opcode);
    }
    if (is_string_opcode(opcode)) {
        cpu.repeat = kind;
    } else {
        log_at_pc(cpu, complaint);
    }
    --cpu.ip;
    return Next::rest;
}

// Drops the whole passes of a loop that does nothing.
void skip_idle_passes(int cycles_per_pass) {
    if (cpu.irq_delay == IrqDelay::none && cpu.icount > 0) cpu.icount %= cycles_per_pass;
}

constexpr u8 short_jump_opcode = 0xeb;

void no_operation() {
    charge(cpu, cost::nop);
    if (peek(0, Stream::opcode) == short_jump_opcode && i8(peek(1, Stream::argument)) == -3) {
        skip_idle_passes(cost::nop.on(cpu) + cost::jump_short.on(cpu));
    }
}

void jump_short() {
    if (jump_relative<u8>(cpu) == -2) skip_idle_passes(cost::jump_short.on(cpu));
}

void escape() {
    const ModRm m = decode(cpu);
    if (error_log_enabled()) {
        error_log_printf("%06x: Unimplemented floating point control %04x\n",
                         cpu.code_address().linear(), m.byte);
    }
    charge(cpu, cost::escape);
}

void set_al_from_carry() {
    cpu.al() = cpu.carry ? 0xff : 0;
    log_at_pc(cpu, "Undefined opcode (SETALC)");
    charge(cpu, cost::setalc);
}

// An old hold-off must not let the next instruction run before the awaited interrupt.
void stand_by() {
    log_at_pc(cpu, "HALT");
    cpu.irq_delay = IrqDelay::none;
    halt(cpu);
}

void only_report(const char* text, const Cost& cost) {
    log_at_pc(cpu, text);
    charge(cpu, cost);
}

Next NecContext::execute_own(u8 opcode) {
    switch (opcode) {
    case 0x0f: execute_second_opcode(cpu); break;
    case 0x64: return repeat_prefix(Repeat::while_not_carry, "REPNC invalid");
    case 0x65: return repeat_prefix(Repeat::while_carry, "REPC invalid");
    case 0x90: no_operation(); break;
    case 0x9b: only_report("Hardware POLL", cost::wait); break;
    case 0xd6: set_al_from_carry(); break;
    case 0xd8 ... 0xdf: escape(); break;
    case 0xeb: jump_short(); break;
    case 0xf0: only_report("Warning - BUSLOCK", cost::prefix); return hold_off_interrupts();
    case 0xf2: return repeat_prefix(Repeat::while_not_zero, "REPNE invalid");
    case 0xf3: return repeat_prefix(Repeat::while_zero, "REPE invalid");
    case 0xf4: stand_by(); break;
    case 0xfb: change_flag(cpu, interrupt_enable, true); break;
    default:
        if (!execute_extension(cpu, opcode)) only_report("Invalid Opcode", cost::illegal);
    }
    return Next::boundary;
}

// --- Runs of zeros ------------------------------------------------------------------------------

// Pairs of zero bytes from CS:IP on, in the opcode window as it stands and within the segment.
struct ZeroPairs {
    const u8* opcodes = nullptr;
    const u8* arguments = nullptr;
    u32 count = 0;

    bool covers(const u8* byte) const {
        const auto within = [&](const u8* first) {
            return !std::less{}(byte, first) && std::less{}(byte, first + 2 * count);
        };
        return within(opcodes) || within(arguments);
    }
};

ZeroPairs zero_pairs_ahead(u32 most) {
    const OpcodeWindow& window = live_memory.window;
    const u32 address = (cpu.segment[CS] * 16u + cpu.ip) & address_mask;
    const u32 offset = address - window.start;
    if (offset >= window.size) return {};

    const u32 bytes =
        std::min({window.size - offset, 0x10000u - cpu.ip, address_mask + 1 - address});
    ZeroPairs pairs = {window.opcodes + offset, window.arguments + offset};
    pairs.count = zero_units<u16>(pairs.opcodes, std::min(most, bytes / 2));
    if (pairs.arguments != pairs.opcodes)
        pairs.count = zero_units<u16>(pairs.arguments, pairs.count);
    return pairs;
}

// Opcode 00 is ADD r/m8,r8, and memory of zeros holds it as ADD [BX+SI],AL. Once one has run, the
// rest of the run adds AL to the same byte again and again; it is passed over at once, as far as
// the slice goes, and the byte, the flags, IP and the cycles come out as one instruction at a time
// would leave them. Only where nothing could come between: the instruction had no prefix, no trap
// or request is waiting to be taken, and the bus reads and writes the byte without a call, at a
// place outside the run.
void NecContext::pass_repeated_additions(int cost) {
    if (icount <= 0 || ip != u16(instr_start.offset + 2) || trap_enable) return;
    if (pending & (PENDING_NMI | flag_if(interrupt_enable, PENDING_INTR))) return;

    const ZeroPairs run = zero_pairs_ahead(u32(icount + cost - 1) / u32(cost));
    if (run.count == 0) return;
    const u32 address = data_address(general[BX] + general[SI]).linear();
    const QuietPlace place = Memory::quiet_place<u8, true>(address);
    if (!place.quiet || (place.write && run.covers(place.write))) return;

    // Where the write lands apart from the read, or nowhere, each reads the same byte.
    const u8 addend = al();
    u8 augend = *place.read;
    if (place.write == place.read) augend = u8(augend + (run.count - 1) * addend);
    const u8 sum = calculate(*this, ADD, augend, addend);
    if (place.write) *place.write = sum;

    ip += 2 * run.count;
    instr_start = {segment[CS], u16(ip - 2)};
    icount -= int(run.count) * cost;
}

// --- Interrupts ---------------------------------------------------------------------------------

void necv_set_irq_line(int line, int state) {
    if (line != NMI_LINE) {
        cpu.intr_line = state;
        cpu.pending = (cpu.pending & ~PENDING_INTR) | flag_if(state, PENDING_INTR);
    } else if (std::exchange(cpu.nmi_line, state) != u32(state) && state) {
        cpu.pending |= PENDING_NMI;
    }
}

void consider_requests() {
    if (!(cpu.pending & (PENDING_NMI | flag_if(cpu.interrupt_enable, PENDING_INTR)))) return;
    if (cpu.irq_delay == IrqDelay::armed) {
        cpu.irq_delay = IrqDelay::spent;
        return;
    }

    cpu.irq_delay = IrqDelay::none;
    if (cpu.pending & PENDING_NMI) {
        cpu.pending &= ~PENDING_NMI;
        enter_interrupt(cpu, NON_MASKABLE);
    } else {
        const u32 number = acknowledge_interrupt(cpu);
        necv_set_irq_line(0, 0);
        enter_interrupt(cpu, number);
    }
}

// --- The frame ----------------------------------------------------------------------------------

template <Model Chip>
void necv_reset(const void*) {
    Frame<cpu>::clear(Chip);
    cpu.native_mode = true;
    go_to(cpu, {0xffff, 0});
}

int necv_execute(int cycles) {
    cpu.icount = cycles;

    // Any request ends a HALT. If it is masked, the program just goes on.
    if (cpu.pending) cpu.halted = false;
    if (cpu.halted) halt(cpu);

    while (cpu.icount > 0) {
        if (cpu.pending) consider_requests();
        execute_step(cpu);
    }
    return cycles - cpu.icount;
}

u32 read_stack(u32 n) { return read_linear_word(cpu.stack_top().linear() + 2 * n); }
void write_stack(u32 n, u32 value) { write_linear_word(cpu.stack_top().linear() + 2 * n, value); }

constexpr Register own_registers[] = {
    reg(REG_PC, nullptr, Frame<cpu>::get_pc, Frame<cpu>::set_pc),
    reg(NEC_REG_IP, "IP:%04X", cpu.ip),
    reg(NEC_REG_AW, "AW:%04X", cpu.general[AX]),
    reg(NEC_REG_CW, "CW:%04X", cpu.general[CX]),
    reg(NEC_REG_DW, "DW:%04X", cpu.general[DX]),
    reg(NEC_REG_BW, "BW:%04X", cpu.general[BX]),
    reg(NEC_REG_SP, "SP:%04X", cpu.general[SP]),
    reg(NEC_REG_IX, "IX:%04X", cpu.general[SI]),
    reg(NEC_REG_IY, "IY:%04X", cpu.general[DI]),
    reg(NEC_REG_VECTOR, "V:%02X", cpu.vector_register),
    reg(NEC_REG_PENDING, "P:%X", cpu.pending).saved_as("pending"),
    saved("MF", cpu.native_mode),
    saved("irq_delay", cpu.irq_delay),
};

constexpr auto registers = join_registers(own_registers, common_registers<cpu, necv_set_irq_line>);

// clang-format off
constexpr i8 register_layout[] = {
    NEC_REG_IP, NEC_REG_SP, NEC_REG_FLAGS, NEC_REG_AW, NEC_REG_CW, NEC_REG_DW, NEC_REG_BW,
    NEC_REG_BP, NEC_REG_IX, NEC_REG_IY, NEXT_LINE,
    NEC_REG_ES, NEC_REG_CS, NEC_REG_SS, NEC_REG_DS, NEC_REG_VECTOR, NEC_REG_NMI_STATE,
    NEC_REG_IRQ_STATE,
};
// clang-format on

template <Model Chip>
constexpr CpuModel make_model(CpuType type, const char* name) {
    return describe<cpu>({
        .type = type,
        .name = name,
        .family = "NEC V-Series",
        .version = "1.6",
        .file = "src/cpu/nec/nec",
        .register_layout = register_layout,
        .flag_letters = "M???ODITSZ?A?PNC",

        .save_module = "nec",
        .registers = registers,
        .read_stack = read_stack,
        .write_stack = write_stack,

        .reset = necv_reset<Chip>,
        .execute = necv_execute,
        .set_irq_line = necv_set_irq_line,
    });
}

constexpr CpuModel v20_model = make_model<MODEL_V20>(CPU_V20, "V20");
constexpr CpuModel v30_model = make_model<MODEL_V30>(CPU_V30, "V30");
constexpr CpuModel v33_model = make_model<MODEL_V33>(CPU_V33, "V33");

}  // namespace
}  // namespace i86

extern const CpuTypeEntry cpu_v20_entry = cpu_type_entry<i86::v20_model>();
extern const CpuTypeEntry cpu_v30_entry = cpu_type_entry<i86::v30_model>();
extern const CpuTypeEntry cpu_v33_entry = cpu_type_entry<i86::v33_model>();

}  // namespace vesk

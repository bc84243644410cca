// System control: the status and control registers, traps and bounds checks, STOP and RESET.
#include "base/log.h"
#include "core/cpu_interface.h"
#include "cpu/m68000/alu.h"
#include "cpu/m68000/dispatch.h"

namespace vesk::m68000 {
namespace {

// --- The status register ------------------------------------------------------------------------

template <typename Cpu>
void write_sr(u32 value) {
    // The new mask must be in place before after_sr_write, which on the 68020 takes a pending
    // interrupt that the mask now lets through.
    Cpu::state.set_sr(value);
    Cpu::after_sr_write();
}

template <typename Cpu>
void move_to_sr(Opcode op) {
    // The check comes first, so a refused instruction neither reads its operand nor moves past it.
    if (require_supervisor<Cpu>()) write_sr<Cpu>(read_source<Cpu, u16>(op.ea()));
}

template <typename Cpu>
void move_to_ccr(Opcode op) {
    Cpu::state.set_ccr(read_source<Cpu, u16>(op.ea()));
}

// This 68010 lets user programs read it, as the 68000 does.
template <typename Cpu>
void move_from_sr(Opcode op) {
    // The core is tested first because require_supervisor does more than answer: when it says no,
    // the handler just returns and leaves the exception to it.
    if (Cpu::is_68020 && !require_supervisor<Cpu>()) return;
    Destination<Cpu, u16>(op.ea()).write(Cpu::state.sr());
}

template <typename Cpu>
void move_from_ccr(Opcode op) {
    if (require_68010<Cpu>()) Destination<Cpu, u16>(op.ea()).write(Cpu::state.ccr());
}

template <typename Cpu, Operation operation>
void logic_to_sr(Opcode) {
    if (require_supervisor<Cpu>()) write_sr<Cpu>(combine<operation>(Cpu::state.sr(), Cpu::fetch()));
}

template <typename Cpu, Operation operation>
void logic_to_ccr(Opcode) {
    // The immediate is a whole word, but set_ccr looks at its low five bits alone.
    Cpu::state.set_ccr(combine<operation>(Cpu::state.ccr(), Cpu::fetch()));
}

// --- Control registers --------------------------------------------------------------------------

template <typename Cpu>
void move_to_usp(Opcode op) {
    // Past the check S is set, so the user stack is not the active one and this reaches its banked
    // copy. With A7 as the source, the supervisor's own pointer is copied.
    if (require_supervisor<Cpu>()) Cpu::state.stack_pointer(user_stack) = Cpu::state.a(op.y());
}

template <typename Cpu>
void move_from_usp(Opcode op) {
    if (require_supervisor<Cpu>()) Cpu::state.a(op.y()) = Cpu::state.stack_pointer(user_stack);
}

// A null value marks a code that names no register. The mask applies to writes; reads give the
// whole value.
struct ControlRegister {
    u32* value = nullptr;
    u32 writable_bits = ~0u;
};

// The stack pointers resolve to A7 or to a bank entry according to S and M at the time of the
// call, so the result must be used before either changes.
ControlRegister control_register(M68000Registers& state, u32 code) {
    switch (code) {
    case 0x000: return {&state.sfc, 7};
    case 0x001: return {&state.dfc, 7};
    case 0x002: return {&state.cacr};
    case 0x800: return {&state.stack_pointer(user_stack)};
    case 0x801: return {&state.vbr};
    case 0x802: return {&state.caar};
    case 0x803: return {&state.stack_pointer(master_stack)};
    case 0x804: return {&state.stack_pointer(interrupt_stack)};
    default: return {};
    }
}

// This 68010 looks at only two bits of the register's code.
template <typename Cpu>
void movec(Opcode op) {
    // The short circuit matters: if the first check fails, the second must not raise another
    // exception.
    if (!require_68010<Cpu>() || !require_supervisor<Cpu>()) return;
    const u16 extension = Cpu::fetch();
    // With bits 0 and 11 left, each code folds onto SFC, DFC, USP or VBR: 0x803 becomes 0x801, the
    // VBR. So the rejection below can happen on the 68020 only.
    const u32 code = extension & (Cpu::is_68020 ? 0xfff : 0x801);
    const ControlRegister control = control_register(Cpu::state, code);
    if (!control.value) return Cpu::reject(illegal_instruction_vector);

    // The top four bits count through D0 to D7 and then A0 to A7: extension 0x8801 pairs A0 with
    // the VBR.
    u32& general = Cpu::state.gpr[bits(extension, 12, 4)];
    const bool to_control = bit(op.word, 0);
    if (to_control) {
        *control.value = general & control.writable_bits;
    } else {
        general = *control.value;
    }
}

// Function codes are not modelled, so MOVES reaches the same memory as MOVE.
template <typename T>
void moves(Opcode op) {
    if (!require_supervisor<M68020>()) return;
    const u16 extension = M68020::fetch();
    const bool names_address_register = bit(extension, 15);
    const bool to_memory = bit(extension, 11);
    u32& reg = M68020::state.gpr[bits(extension, 12, 4)];

    // Built after the extension word is fetched, since the address may have extension words of its
    // own behind it.
    const Destination<M68020, T> memory(op.ea());
    if (to_memory) {
        memory.write(T(reg));
    } else if (names_address_register) {
        // An address register is loaded whole: the word 0x8000 becomes 0xffff8000. A data register
        // keeps its upper part.
        reg = as_signed(memory.read());
    } else {
        set_low(reg, memory.read());
    }
    if (!to_memory || is_long<T>) charge<M68020>({.m68020 = 2});
}

// --- Exceptions ---------------------------------------------------------------------------------

template <typename Cpu, Vector vector>
void rejected(Opcode) {
    // On the 68020 reject stacks the address of this instruction, so a handler that returns
    // unchanged meets it again. A trap stacks the address after it.
    Cpu::reject(vector);
}

template <typename Cpu>
void trap(Opcode op) {
    // TRAP #3 takes vector 32 + 3 = 35.
    Cpu::trap(Vector(first_trap_vector + bits(op.word, 0, 4)));
}

template <typename Cpu>
void trapv(Opcode) {
    if (Cpu::state.v_bit) Cpu::trap(trapv_vector);
}

// The operand is only there for the trap handler to read.
template <u32 operand_bytes>
void trapcc(Opcode op) {
    // Skipped whether or not the trap is taken, and before it, so that the stacked program counter
    // lies past the operand.
    M68020::state.pc += operand_bytes;
    if (M68020::state.holds(op.condition())) M68020::trap(trapv_vector);
}

template <typename Cpu, typename T>
void chk(Opcode op) {
    if (is_long<T> && error_log_enabled()) {
        const bool in_register = mode_of(op.ea()) == data_register;
        error_log_printf(in_register ? "%08x: Chk 32d\n" : "%08x: Chk 32\n",
                         activecpu_get_reg(REG_PC));
    }
    const i32 bound = as_signed(read_source<Cpu, T>(op.ea()));
    const i32 value = as_signed(T(Cpu::state.d(op.x())));
    // Both ends are allowed. A negative bound lets nothing through, not even 0.
    if (value >= 0 && value <= bound) return;

    // N tells the handler which side failed: set for below zero, clear for above the bound. It has
    // to be set before the trap stacks the status register.
    Cpu::state.n_bit = value < 0;
    if (!Cpu::is_68020 && value >= 0) Cpu::state.v_bit = false;
    Cpu::trap(chk_vector);
}

// CMP2 and CHK2. The range runs upward from the lower bound and may wrap, which serves signed and
// unsigned bounds alike. An address register is compared whole, with sign-extended bounds.
template <typename T>
void compare_bounds(Opcode op) {
    M68000Registers& state = M68020::state;
    const u16 extension = M68020::fetch();
    const bool names_address_register = bit(extension, 15);
    const bool traps = bit(extension, 11);
    const u32 reg = state.gpr[bits(extension, 12, 4)];
    // The low part of a data register is sign-extended just as the bounds are, so that all three
    // compare as 32-bit numbers.
    const u32 value = names_address_register ? reg : as_signed(T(reg));

    // The address is worked out once. The upper bound lies directly after the lower one.
    const u32 address = address_of<M68020, T>(op.ea());
    const u32 lower = as_signed(read_in_space_of<M68020, T>(op.ea(), address));
    const u32 upper = as_signed(read_in_space_of<M68020, T>(op.ea(), address + sizeof(T)));

    // Z is set when this is 0, that is, when the value equals either bound.
    state.z_value = value != lower && value != upper;
    // Distances from the lower bound are compared without sign. For bytes from 0xf0 to 0x10 the
    // span is 0x20: 0x00 lies 0x10 up and is inside, 0x20 lies 0x30 up and is outside. Unsigned
    // bounds of 0x10 and 0xf0 extend to a span of 0xffffffe0, where 0x80 is inside and 0x05
    // outside.
    state.c_bit = value - lower > upper - lower;
    // Bit 11 tells CHK2 from CMP2. The flags are complete by now, so the frame holds them.
    if (traps && state.c_bit) M68020::trap(chk_vector);
}

template <typename Cpu>
void rte(Opcode) {
    if (require_supervisor<Cpu>()) Cpu::return_from_exception();
}

template <typename Cpu>
void stop(Opcode) {
    // The operand is fetched before the core stops, so an interrupt that ends the stop returns to
    // the next instruction.
    if (require_supervisor<Cpu>()) Cpu::stop(Cpu::fetch());
}

template <typename Cpu>
void reset(Opcode) {
    // Only the hook is told; this handler changes no register. Without a hook the instruction just
    // takes its time.
    if (require_supervisor<Cpu>() && Cpu::state.reset_out_hook) Cpu::state.reset_out_hook();
}

// --- Rows ---------------------------------------------------------------------------------------

template <typename Cpu, Operation operation>
void add_status_logic(Decoder& decoder, u32 code) {
    // Both rows have the immediate mode in their low six bits. The size field above it picks the
    // target: 000 for the condition codes, 001 for the whole register.
    decoder.add(Pattern("0000 ccc 000 111100").with('c', code), {20, 12},
                logic_to_ccr<Cpu, operation>);
    decoder.add(Pattern("0000 ccc 001 111100").with('c', code), {20, 12},
                logic_to_sr<Cpu, operation>);
}

template <typename Cpu>
void add_status_moves(Decoder& decoder) {
    decoder.add("0100 0000 11 eeeeee", timing<u16>({8, 8}).in_register({6, 8}),
                forms(data_alterable, move_from_sr<Cpu>));
    decoder.add("0100 0010 11 eeeeee", timing<u16>({8, 4}).in_register({6, 4}),
                forms(data_alterable, move_from_ccr<Cpu>));
    decoder.add("0100 0100 11 eeeeee", timing<u16>({12, 4}), forms(data_modes, move_to_ccr<Cpu>));
    decoder.add("0100 0110 11 eeeeee", timing<u16>({12, 8}), forms(data_modes, move_to_sr<Cpu>));
    add_status_logic<Cpu, Operation::bit_or>(decoder, 0b000);
    add_status_logic<Cpu, Operation::bit_and>(decoder, 0b001);
    add_status_logic<Cpu, Operation::bit_eor>(decoder, 0b101);
}

template <typename T>
void add_68020_size(Decoder& decoder) {
    decoder.add(sized<T>("0000 1110 ss eeeeee"), timing<T>({.m68020 = 5}),
                forms(memory_alterable, moves<T>));
    decoder.add(sized<T>("0000 0ss 011 eeeeee"),
                timing<T>({.m68020 = 18}).except(pc_indexed, {.m68020 = 23}),
                forms(control_modes, compare_bounds<T>));
}

void add_68020_system(Decoder& decoder) {
    add_68020_size<u8>(decoder);
    add_68020_size<u16>(decoder);
    add_68020_size<u32>(decoder);
    // The long form has 100 where the word form in add_system has 110.
    decoder.add("0100 xxx 100 eeeeee", timing<u32>({.m68020 = 8}),
                forms(data_modes, chk<M68020, u32>));
    // The last three bits give the operand's length: none for 100, a word for 010, a long word for
    // 011. The template argument must match them.
    decoder.add("0101 cccc 1111 1100", {.m68020 = 4}, trapcc<0>);
    decoder.add("0101 cccc 1111 1010", {.m68020 = 6}, trapcc<2>);
    decoder.add("0101 cccc 1111 1011", {.m68020 = 8}, trapcc<4>);

    // ILLEGAL, and BKPT with no hardware to acknowledge it.
    constexpr Handler illegal = rejected<M68020, illegal_instruction_vector>;
    decoder.add("0100 1010 1111 1100", {.m68020 = 4}, illegal);
    decoder.add("0100 1000 0100 1nnn", {.m68020 = 10}, illegal);
}

}  // namespace

template <typename Cpu>
void add_system(Decoder& decoder) {
    add_status_moves<Cpu>(decoder);
    decoder.add("0100 1110 0110 0 yyy", {4, 2}, move_to_usp<Cpu>);
    decoder.add("0100 1110 0110 1 yyy", {4, 2}, move_from_usp<Cpu>);
    decoder.add("0100 1110 0111 1010", {4, 6}, movec<Cpu>);
    decoder.add("0100 1110 0111 1011", {4, 12}, movec<Cpu>);

    decoder.add("0100 1110 0111 0000", {132, 518}, reset<Cpu>);
    decoder.add("0100 1110 0111 0010", {4, 8}, stop<Cpu>);
    decoder.add("0100 1110 0111 0011", {20, 20}, rte<Cpu>);
    decoder.add("0100 1110 0111 0110", {4, 4}, trapv<Cpu>);
    // The row holds just what comes on top of the exception, which trap charges itself: on the
    // 68020 4 + 20 = 24 cycles.
    decoder.add("0100 1110 0100 nnnn", {0, 4}, trap<Cpu>, AtZero::run_ends);
    decoder.add("0100 xxx 110 eeeeee", timing<u16>({10, 8}), forms(data_modes, chk<Cpu, u16>));

    // No coprocessor answers, so all of line F traps on the 68020 too.
    decoder.add("1010 nnnn nnnn nnnn", {0, 4}, rejected<Cpu, line_a_vector>, AtZero::run_ends);
    decoder.add("1111 nnnn nnnn nnnn", {0, 4}, rejected<Cpu, line_f_vector>, AtZero::run_ends);

    // These handlers work on M68020::state directly, so they must not get into the other core's
    // table.
    if constexpr (Cpu::is_68020) add_68020_system(decoder);
}

template void add_system<M68000>(Decoder&);
template void add_system<M68020>(Decoder&);

}  // namespace vesk::m68000

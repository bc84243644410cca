// Program flow: branches, jumps, calls, returns, stack frames, and Scc.
#include "cpu/m68000/dispatch.h"

namespace vesk::m68000 {
namespace {

// Displacements count from the word after the opcode. T is their size: a byte lies in the opcode.
template <typename Cpu, typename T>
inline u32 branch_target(Opcode op) {
    // Taken before the fetch, which moves the program counter past the displacement. For a byte of
    // 0xfe in an opcode at 0x1000, the base is 0x1002 and the target 0x1000.
    const u32 base = Cpu::state.pc;
    return base + as_signed(is_byte<T> ? T(op.word) : fetch<Cpu, T>());
}

// A 68020 that jumps to the same instruction is waiting for an interrupt, and gives up its slice.
template <typename Cpu>
inline void jump_or_idle(u32 target) {
    Cpu::jump(target);
    // prev_pc is the address of the running opcode, stored by `step`. `step` still takes off this
    // instruction's cycles afterwards, so the counter ends below zero.
    if (Cpu::is_68020 && target == Cpu::state.prev_pc) m68k_cycle_counter = 0;
}

template <typename Cpu>
inline void call(u32 target) {
    // The callers work out `target` first, so its extension words have been fetched by the time
    // the return address is pushed.
    push<Cpu>(Cpu::return_address());
    Cpu::jump(target);
}

template <typename Cpu, typename T>
void bra(Opcode op) {
    jump_or_idle<Cpu>(branch_target<Cpu, T>(op));
}

template <typename Cpu, typename T>
void bsr(Opcode op) {
    call<Cpu>(branch_target<Cpu, T>(op));
}

template <typename Cpu, Condition condition, typename T>
void bcc(Opcode op) {
    if (Cpu::state.holds(condition)) return Cpu::jump(branch_target<Cpu, T>(op));
    // A branch not taken has not fetched its displacement, so it is stepped over here: 2 bytes for
    // a word, 4 for a long word. A byte displacement went by with the opcode.
    if (!is_byte<T>) Cpu::state.pc += sizeof(T);
    charge<Cpu>({-2, is_byte<T> ? -2 : 0});
}

// Even on the 68000, this branch takes no address error.
template <typename Cpu, Condition condition>
void dbcc(Opcode op) {
    if (!Cpu::state.holds(condition)) {
        u32& counter = Cpu::state.d(op.y());
        // Only the low word counts, and it is tested as it was before the decrement. A count of 3
        // branches three times, then goes from 0 to 0xffff and falls through, so the loop body
        // runs four times.
        const u16 before = u16(counter);
        set_low(counter, u16(before - 1));
        if (before != 0) {
            Cpu::state.pc = branch_target<Cpu, u16>(op);
            return;
        }
        if (condition != if_false) charge<Cpu>({.m68020 = 4});
    }
    // Reached when the condition holds or the count has run out; in both cases the displacement is
    // still unread.
    Cpu::state.pc += 2;
    charge<Cpu>({.m68000 = 2});
}

template <typename Cpu>
void scc(Opcode op) {
    const bool holds = Cpu::state.holds(op.condition());
    Destination<Cpu, u8>(op.ea()).write(holds ? 0xff : 0x00);
    // A true condition in a data register takes 6 cycles on the 68000 instead of 4.
    if (holds && mode_of(op.ea()) == data_register) charge<Cpu>({.m68000 = 2});
}

template <typename Cpu>
void jmp(Opcode op) {
    jump_or_idle<Cpu>(address_of<Cpu, u32>(op.ea()));
}

template <typename Cpu>
void jsr(Opcode op) {
    call<Cpu>(address_of<Cpu, u32>(op.ea()));
}

template <typename Cpu>
void rts(Opcode) {
    Cpu::jump(pop<Cpu, u32>());
}

template <typename Cpu>
void rtr(Opcode op) {
    // The word with the condition codes lies on top of the return address, so it is popped first.
    Cpu::state.set_ccr(pop<Cpu, u16>());
    rts<Cpu>(op);
}

template <typename Cpu>
void rtd(Opcode) {
    // Both cores have this row in their tables, so the check for the processor is made at run
    // time.
    if (!require_68010<Cpu>()) return;
    const u32 target = pop<Cpu, u32>();
    // The displacement is added after the return address is popped, and fetched before the jump
    // moves the program counter. With a displacement of 8 the stack pointer rises by 12 in all.
    Cpu::state.sp() += as_signed(Cpu::fetch());
    Cpu::jump(target);
}

// LINK A7 stores the stack pointer as already decremented.
template <typename Cpu, typename T>
void link(Opcode op) {
    u32& frame = Cpu::state.a(op.y());
    u32& sp = Cpu::state.sp();
    // With SP at 0x1000, LINK A6,#-8 stores the old A6 at 0xffc, points A6 there and leaves SP at
    // 0xff4.
    sp -= 4;
    Cpu::write(sp, frame);
    frame = sp;
    sp += as_signed(fetch<Cpu, T>());
}

template <typename Cpu>
void unlk(Opcode op) {
    u32& frame = Cpu::state.a(op.y());
    Cpu::state.sp() = frame;
    // The popped value is assigned last, so UNLK A7 ends with A7 holding what was popped and not
    // the stepped pointer.
    frame = pop<Cpu, u32>();
}

void nop(Opcode) {}

// Modules are not modelled: CALLM only steps over its operands, and RTM does nothing.
void callm(Opcode op) {
    // Passes the word that precedes the extension words of the address. address_of is then called
    // only to consume those, and its result is dropped.
    M68020::state.pc += 2;
    address_of<M68020, u32>(op.ea());
}

// --- Rows ---------------------------------------------------------------------------------------

// In a branch, the conditions true and false stand for BRA and BSR.
template <typename Cpu, Condition condition, typename T>
void add_branch(Decoder& decoder, Pattern pattern) {
    pattern = pattern.with('c', condition);
    if constexpr (condition == if_true) {
        decoder.add(pattern, {10, 10}, bra<Cpu, T>);
    } else if constexpr (condition == if_false) {
        decoder.add(pattern, {18, 7}, bsr<Cpu, T>);
    } else {
        decoder.add(pattern, {10, 6}, bcc<Cpu, condition, T>);
    }
}

template <typename Cpu, Condition condition>
void add_condition(Decoder& decoder) {
    // The byte row also covers displacements 0x00 and 0xff, and the next rows take these over, so
    // the order matters. On the 68000, 0xff remains a byte displacement of -1.
    add_branch<Cpu, condition, u8>(decoder, "0110 cccc dddddddd");
    add_branch<Cpu, condition, u16>(decoder, "0110 cccc 00000000");
    if constexpr (Cpu::is_68020) add_branch<Cpu, condition, u32>(decoder, "0110 cccc 11111111");
    decoder.add(Pattern("0101 cccc 11 001 yyy").with('c', condition), {10, 6},
                dbcc<Cpu, condition>);
}

template <typename Cpu, u32... condition>
void add_conditions(Decoder& decoder, std::integer_sequence<u32, condition...>) {
    (add_condition<Cpu, Condition(condition)>(decoder), ...);
}

}  // namespace

template <typename Cpu>
void add_flow(Decoder& decoder) {
    add_conditions<Cpu>(decoder, std::make_integer_sequence<u32, 16>());
    // The condition stays a free field here, and `scc` reads it from the opcode at run time;
    // branches and DBcc have a handler for each condition. Mode 001 is not in data_alterable, so
    // the DBcc rows survive.
    decoder.add("0101 cccc 11 eeeeee", timing<u8>({8, 6}).in_register({4, 4}),
                forms(data_alterable, scc<Cpu>));

    // With a base of 0 the 68020 pays only for the address: JMP (An) costs it 4 cycles, against
    // the 16 listed for the 68000.
    decoder.add("0100 1110 11 eeeeee", Timing({16, 22, 28, 22, 26, 22, 24}, 0),
                forms(control_modes, jmp<Cpu>));
    decoder.add("0100 1110 10 eeeeee", Timing({24, 30, 36, 30, 34, 30, 32}, 0),
                forms(control_modes, jsr<Cpu>));

    decoder.add("0100 1110 0101 0 yyy", {16, 5}, link<Cpu, u16>);
    decoder.add("0100 1110 0101 1 yyy", {12, 6}, unlk<Cpu>);
    decoder.add("0100 1110 0111 0001", {4, 2}, nop);
    decoder.add("0100 1110 0111 0100", {16, 10}, rtd<Cpu>);
    decoder.add("0100 1110 0111 0101", {16, 10}, rts<Cpu>);
    decoder.add("0100 1110 0111 0111", {20, 14}, rtr<Cpu>);

    if constexpr (Cpu::is_68020) {
        decoder.add("0100 1000 0000 1 yyy", {.m68020 = 6}, link<Cpu, u32>);
        decoder.add("0000 0110 11 eeeeee", timing<u8>({.m68020 = 60}), forms(control_modes, callm));
        // The sixteen values of `rrrr` are the data and address register modes, which
        // control_modes leaves out of the CALLM row.
        decoder.add("0000 0110 1100 rrrr", {.m68020 = 19}, nop);  // RTM
    }
}

// The template is defined only in this source file, so both cores have to be instantiated here for
// the table builder to link.
template void add_flow<M68000>(Decoder&);
template void add_flow<M68020>(Decoder&);

}  // namespace vesk::m68000

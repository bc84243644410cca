// The Z8002's instructions. When one runs, its words are in `cpu.op` and `cpu.pc` is past them.
#pragma once

#include "cpu/z8000/addressing.h"
#include "cpu/z8000/alu.h"

namespace vesk::z8000 {

// --- Loads and stacks ---

template <typename T, Mode To, Mode From>
void load() {
    Operand<T, To>().set(value_of<T, From>());
}

template <Mode From>
void load_address() {
    // The address itself is the result; memory is not read.
    word_register(3) = locate<From>();
}

template <Mode From>
void load_multiple() {
    // The address is taken once, before the loop, because the registers being loaded may include
    // the one it came from. Nibble 7 is one less than the number of registers, and they wrap: from
    // R14 with a 3 there, R14, R15, R0 and R1 are loaded.
    const u16 address = locate<From>();
    for (unsigned n = 0; n <= nibble(7); ++n) {
        cpu.regs[(nibble(5) + n) % 16] = read<u16>(address + 2 * n);
    }
}

template <Mode To>
void store_multiple() {
    const u16 address = locate<To>();
    for (unsigned n = 0; n <= nibble(7); ++n) {
        write<u16>(address + 2 * n, cpu.regs[(nibble(5) + n) % 16]);
    }
}

template <typename T, Mode From>
void push_from() {
    // The value is read before `push` lowers the stack register, so pushing that register stores
    // its old value.
    push(value_of<T, From>(), nibble(2));
}

template <typename T, Mode To>
void pop_to() {
    // The target is located before the pop raises the stack register, and written after it. An
    // address based on that register thus uses its old value, and a pop into the register itself
    // keeps the popped value.
    const Operand<T, To> target;
    target.set(pop<T>(nibble(2)));
}

template <typename T, Mode With>
void exchange() {
    const Operand<T, reg3> first;
    const Operand<T, With> second;
    const T value = second.get();
    second.set(first.get());
    first.set(value);
}

template <typename T, Mode M>
void clear() {
    Operand<T, M>().set(0);
}

// --- Arithmetic and logic ---

template <Operation Op, typename T, Mode M>
void apply(Operand<T, M> target, T source) {
    const T result = operate<Op>(target.get(), source);
    // CP and BIT must not write their operand back: in memory, that would be an extra bus access.
    if (!only_sets_flags(Op)) target.set(result);
}

template <Operation Op, typename T, Mode To, Mode From>
void alu() {
    apply<Op>(Operand<T, To>(), value_of<T, From>());
}

// BIT, SET and RES with the bit's number in a register.
template <Operation Op, typename T>
void dynamic_bit() {
    // The number wraps at the operand's width: 12 in the register means bit 4 of a byte, but bit
    // 12 of a word.
    apply<Op>(Operand<T, reg5>(), T(word_register(3) % bit_count<T>));
}

template <typename T, Mode M>
void negate() {
    const Operand<T, M> operand;
    const AluResult<T> difference = alu_subtract<T>(0, operand.get());
    // Unlike SUB, this sets only C, Z, S and V, so a byte leaves D and H as DAB needs them from
    // the last byte sum.
    set_sum_flags(difference);
    operand.set(difference.value);
}

template <typename T, Mode M>
void complement() {
    const Operand<T, M> operand;
    operand.set(finish_logic<T>(~operand.get()));
}

template <typename T, Mode M>
void test() {
    finish_logic(value_of<T, M>());
}

template <typename T, Mode M>
void test_and_set() {
    const Operand<T, M> operand;
    // S must take the old top bit before all ones replace it, as it is the only trace of whether
    // the operand was already set.
    set_flag(FLAG_S, is_negative(operand.get()));
    operand.set(T(-1));
}

template <typename T>
void test_condition() {
    const Operand<T, reg2> operand;
    operand.set(with_bit(operand.get(), 0, condition(nibble(3))));
}

inline void decimal_adjust() {
    const Operand<u8, reg2> operand;
    operand.set(decimal_adjusted(operand.get()));
}

// The lower half's sign fills the upper half.
template <typename T>
void extend_sign() {
    const Operand<T, reg2> operand;
    operand.set(T(sign_extend(u32(operand.get()), bit_count<T> / 2)));
}

// The opcode has its flag bits where the FCW has them, bits 4 to 7, so the masked word can be used
// directly in all three operations.
inline void set_named_flags() { cpu.fcw |= cpu.op[0] & FLAGS_CZSV; }
inline void reset_named_flags() { cpu.fcw &= ~(cpu.op[0] & FLAGS_CZSV); }
inline void complement_named_flags() { cpu.fcw ^= cpu.op[0] & FLAGS_CZSV; }

template <typename T, Mode From>
void multiply() {
    // The table's cycles are already charged when this runs, so these only correct them. A zero
    // multiplier gives some back. Otherwise a long pays 7 for each one bit of the multiplicand:
    // 0xff costs 56 more.
    constexpr int saved_by_zero = sizeof(T) == 2 ? 52 : 252;
    constexpr int cycles_per_one_bit = sizeof(T) == 2 ? 0 : 7;

    const Operand<Double<T>, reg3> target;
    // The multiplicand is the lower half of the target, and the product then fills both halves.
    const T multiplicand = T(target.get());
    const T multiplier = value_of<T, From>();
    if (multiplier == 0) {
        z8000_icount += saved_by_zero;
    } else {
        z8000_icount -= cycles_per_one_bit * std::popcount(multiplicand);
    }
    target.set(product_of(multiplicand, multiplier));
}

template <typename T, Mode From>
void divide() {
    const Operand<Double<T>, reg3> target;
    target.set(divided<T>(target.get(), value_of<T, From>()));
}

// --- Shifts and rotates ---

template <Rotation Kind, typename T>
void rotate() {
    const Operand<T, reg2> operand;
    const T before = operand.get();
    T value = rotated_once<Kind>(before);
    // Bit 1 of the opcode asks for a second place. C then comes from the second step, while V
    // compares the final sign with that of the original operand.
    if (bit(cpu.op[0], 1)) value = rotated_once<Kind>(value);
    set_flags(FLAGS_ZS, zero_and_sign(value));
    set_overflow_on_sign_change(before, value);
    operand.set(value);
}

template <Shift Kind, typename T>
void shift_by(int count, bool reports_overflow) {
    const Operand<T, reg2> operand;
    const T before = operand.get();
    const T after = shifted<Kind>(before, count);
    // When overflow is not reported, V keeps its old value.
    if (reports_overflow) set_overflow_on_sign_change(before, after);
    operand.set(after);
}

template <Shift Kind, typename T>
void static_shift() {
    const u16 count = cpu.op[1];
    // A negative count shifts right, and only the low byte of its magnitude matters: 0xfffd
    // negated has the low byte 3, so the count is -3.
    shift_by<Kind, T>(is_negative(count) ? -low_byte(-count) : low_byte(count), Kind == arithmetic);
}

template <Shift Kind, typename T>
void dynamic_shift() {
    // Only the low byte of the register counts, as a signed number. A logical shift of a byte
    // leaves V alone; the other dynamic shifts set it.
    shift_by<Kind, T>(i8(word_register(5)), Kind == arithmetic || sizeof(T) > 1);
}

// Three digits go round: the two of a byte, and the low one of a link byte.
template <Rotation Kind>
void rotate_digits() {
    const Operand<u8, reg2> byte;
    const Operand<u8, reg3> link;
    const u8 high = bits(byte.get(), 4, 4);
    const u8 low = bits(byte.get(), 0, 4);
    const u8 entering = bits(link.get(), 0, 4);
    // Both results come from digits read before either register is written. With 0x12 in the byte
    // and 0x34 in the link, RL leaves 0x24 and 0x31, and the other direction 0x41 and 0x32. The
    // link's upper digit stays, and counts for Z.
    const u8 new_link = with_bits(link.get(), 0, 4, Kind == RL ? high : low);
    byte.set(Kind == RL ? low << 4 | entering : entering << 4 | high);
    link.set(new_link);
    set_flag(FLAG_Z, new_link == 0);
}

// --- Blocks: one element each time the instruction runs ---

enum Direction { up = 1, down = -1 };
enum Repetition { once, repeated };

inline u16& block_source() { return word_register(2); }
inline u16& block_target() { return word_register(6); }
// This holds for transfers only. In a search or comparison nibble 7 is the condition code, so
// there the template argument decides on repetition.
inline bool repeat_selected() { return nibble(7) == 0; }

template <typename T, Direction Way>
void advance(u16& address) {
    address += Way * int(sizeof(T));
}

inline void count_element(bool repeat) {
    constexpr u16 instruction_length = 4;
    // The counter is lowered before it is tested, so a start at 0 means 65536 elements. To repeat,
    // PC goes back over the instruction's two words and it is fetched again, so each element pays
    // its own cycles and an interrupt can be taken between two of them.
    const bool finished = --word_register(5) == 0;
    set_flag(FLAG_V, finished);
    if (repeat && !finished) cpu.pc -= instruction_length;
}

template <typename T, Direction Way>
void finish_transfer() {
    advance<T, Way>(block_source());
    advance<T, Way>(block_target());
    count_element(repeat_selected());
}

template <typename T, Direction Way>
void block_move() {
    write(block_target(), read<T>(block_source()));
    finish_transfer<T, Way>();
}

// Z tells whether the instruction's condition was met.
template <typename T, Direction Way>
void compare_with_source(T value) {
    // The order matters: the condition needs the flags of this comparison, so it is evaluated
    // before Z is replaced by its outcome. V is replaced later, by `count_element`.
    operate<CP>(value, read<T>(block_source()));
    set_flag(FLAG_Z, condition(nibble(7)));
    advance<T, Way>(block_source());
}

template <typename T, Direction Way, Repetition Repeat>
void block_search() {
    compare_with_source<T, Way>(get_register<T>(nibble(6)));
    // Repetition ends at a match, with Z set, or when the counter runs out, with V set; both can
    // happen at once. The source address is by then one element past the match.
    count_element(Repeat == repeated && !flag(FLAG_Z));
}

template <typename T, Direction Way, Repetition Repeat>
void block_compare() {
    compare_with_source<T, Way>(read<T>(block_target()));
    advance<T, Way>(block_target());
    count_element(Repeat == repeated && !flag(FLAG_Z));
}

// The source byte is an index into a table at the target address: 0x41 with a table at 0x2000
// reads 0x2041. The table's address is therefore not advanced.
inline u8 translated_source() { return read<u8>(block_target() + read<u8>(block_source())); }

template <Direction Way, Repetition Repeat>
void translate() {
    write(block_source(), translated_source());
    advance<u8, Way>(block_source());
    count_element(Repeat == repeated);
}

template <Direction Way, Repetition Repeat>
void translate_and_test() {
    const u8 value = translated_source();
    high_half(cpu.regs[2]) = value;
    set_flag(FLAG_Z, value == 0);
    advance<u8, Way>(block_source());
    count_element(Repeat == repeated);
}

// --- Ports. A word is two bytes, the low one first. Nothing is wired to the special space. ---

enum Space { standard, special };

template <typename T, Space In>
T read_port(u16 port) {
    T value = 0;
    // No port is touched here, but the instruction still stores the 0 in its target.
    if (In == special) return value;
    for (unsigned n = 0; n < sizeof(T); ++n) value |= port_read<u8>(u16(port + n)) << 8 * n;
    return value;
}

template <typename T, Space In>
void write_port(u16 port, T value) {
    if (In == special) return;
    for (unsigned n = 0; n < sizeof(T); ++n) port_write<u8>(u16(port + n), u8(value >> 8 * n));
}

template <typename T, Space In, Mode To, Mode Port>
void input() {
    Operand<T, To>().set(read_port<T, In>(locate<Port>()));
}

template <typename T, Space In, Mode Port, Mode From>
void output() {
    write_port<T, In>(locate<Port>(), value_of<T, From>());
}

template <typename T, Space In, Direction Way>
void block_input() {
    write(block_target(), read_port<T, In>(block_source()));
    finish_transfer<T, Way>();
}

template <typename T, Space In, Direction Way>
void block_output() {
    write_port<T, In>(block_target(), read<T>(block_source()));
    finish_transfer<T, Way>();
}

// --- Program control ---

template <Mode To>
void jump() {
    if (condition(nibble(3))) cpu.pc = locate<To>();
}

template <Mode To>
void call() {
    // PC is already past the instruction, so it is the return address, and it must be saved before
    // the jump replaces it.
    push(cpu.pc);
    cpu.pc = locate<To>();
}

inline void call_relative() {
    push(cpu.pc);
    // The displacement counts words and is subtracted, so a positive one goes back: 5 leads 10
    // bytes before the next instruction.
    cpu.pc -= 2 * sign_extend(cpu.op[0], 12);
}

inline void jump_relative() {
    // Here the displacement is added. PC is already past this one word, so 0xff, or -1, jumps to
    // the instruction itself.
    if (condition(nibble(1))) cpu.pc += 2 * i8(cpu.op[0]);
}

inline void return_if() {
    if (condition(nibble(3))) cpu.pc = pop<u16>();
}

template <typename T>
T decremented_counter() {
    const Operand<T, reg1> counter;
    // A counter of 0 wraps to its highest value and is not finished, so it gives 256 rounds for a
    // byte and 65536 for a word. No flags change.
    counter.set(counter.get() - 1);
    return counter.get();
}

inline void decrement_and_jump() {
    const u16 count = bit(cpu.op[0], 7) ? decremented_counter<u16>() : decremented_counter<u8>();
    // The seven bits are an unsigned number of words, so the jump only goes back, by at most 254
    // bytes.
    if (count != 0) cpu.pc -= 2 * bits(cpu.op[0], 0, 7);
}

// --- CPU control. Nothing is privileged. ---

inline void no_operation() {}

inline u16 selected_enables() {
    return flag_if(bit(cpu.op[0], 0), VI_ENABLE) | flag_if(bit(cpu.op[0], 1), NVI_ENABLE);
}

inline void disable_interrupts() { change_fcw(cpu.fcw & ~selected_enables()); }
// `change_fcw` makes a request of a line that is held while it becomes enabled; a plain write to
// the FCW would miss it.
inline void enable_interrupts() { change_fcw(cpu.fcw | selected_enables()); }

inline void load_control() {
    constexpr u16* controls[] = {nullptr, nullptr,   &cpu.fcw, &cpu.refresh,
                                 nullptr, &cpu.psap, nullptr,  &cpu.nsp};
    // Selectors 0, 1, 4 and 6 name no register and do nothing. Bit 3 gives the direction: clear
    // reads the control register, set writes it.
    u16* const control = controls[bits(cpu.op[0], 0, 3)];
    if (!control) return;
    if (!bit(cpu.op[0], 3)) {
        word_register(2) = *control;
    } else if (control == &cpu.fcw) {
        // A new FCW may change the mode, and then R15 and `nsp` must be exchanged too.
        change_fcw(word_register(2));
    } else {
        *control = word_register(2);
    }
}

template <Mode From>
void load_status() {
    // Both words are read before the FCW changes, as a change of mode replaces R15, which the
    // address may depend on.
    const u32 status = value_of<u32, From>();
    change_fcw(u16(status >> 16));
    cpu.pc = u16(status);
}

inline void interrupt_return() {
    // The words come off in the reverse of the order in which `take` pushed them: the saved
    // requests, the FCW, the PC. The FCW is applied last, since it may switch stacks and the pops
    // need the one that `take` used.
    cpu.irq_srv &= ~pop<u16>();
    const u16 fcw = pop<u16>();
    cpu.pc = pop<u16>();
    change_fcw(fcw);
}

inline void halt() {
    cpu.irq_req |= HALTED;
    // Cycles that are left are given up, which ends the run, but a count already below 0 stays, so
    // that the overrun is still reported.
    z8000_icount = std::min(z8000_icount, 0);
}

// The trap is taken before the next instruction is fetched. The number travels in the low byte of
// `irq_req`, which `take` pushes, so the handler finds it on the stack.
inline void system_call() { raise_request(Z8000_SYSTEM_CALL, low_byte(cpu.op[0])); }
inline void breakpoint() { raise_request(Z8000_TRAP, 0); }

}  // namespace vesk::z8000

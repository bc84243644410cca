// What the 6809, the HD6309 and the KONAMI have in common: stacks, interrupts, operands and the
// instructions that all three know. A model derives from `Engine<Model>` and supplies
// `execute_opcode` and `indexed_address`.
#pragma once

#include <algorithm>
#include <array>
#include <bit>

#include "cpu/m6809/state.h"

namespace vesk::m6809 {

template <typename Model>
class Engine : public M6809Registers {
public:
    // Reset leaves the state of FIRQ as it is.
    void reset() {
        int_flags = nmi_line = irq_lines[M6809_IRQ_LINE] = 0;
        dp = md = 0;
        enter(VECTOR_RESET, CC_I | CC_F);
    }

    int execute(int cycles) {
        check_irq_lines();
        cycles_left = cycles;
        pay_pending_cycles();
        if (is_waiting()) cycles_left = 0;
        while (cycles_left > 0) {
            prev_pc = pc;
            model().execute_opcode(fetch_opcode());
        }
        pay_pending_cycles();
        return cycles - cycles_left;
    }

    void set_irq_line(int line, int state) {
        if (line == M6809_IRQ_LINE || line == M6809_FIRQ_LINE) {
            irq_lines[line] = state;
            if (state != LINE_CLEAR) check_irq_lines();
        } else if (line == NMI_LINE && state != nmi_line) {
            nmi_line = state;
            if (state == LINE_CLEAR || !(int_flags & INT_NMI_ARMED)) return;
            int_flags &= ~INT_SYNC;
            take_interrupt(VECTOR_NMI, CC_I | CC_F, true);
        }
    }

    // The lines are not polled between instructions: this runs when a line rises, when a slice
    // begins, and after the instructions that are meant to change the masks.
    void check_irq_lines() {
        if (!irq_lines[M6809_IRQ_LINE] && !irq_lines[M6809_FIRQ_LINE]) return;
        int_flags &= ~INT_SYNC;
        if (irq_lines[M6809_FIRQ_LINE] && !(cc & CC_F)) {
            take_interrupt(VECTOR_FIRQ, CC_I | CC_F, md & MD_FIRQ_AS_IRQ);
            if (ack_callback) ack_callback(M6809_FIRQ_LINE);
        } else if (irq_lines[M6809_IRQ_LINE] && !(cc & CC_I)) {
            take_interrupt(VECTOR_IRQ, CC_I, true);
            if (ack_callback) ack_callback(M6809_IRQ_LINE);
        }
    }

    // --- Memory: big-endian, a byte at a time from the lowest address, wrapping at 64 KB ---

    template <typename T>
    static T read(u16 address) {
        T value = Memory::read_byte(address);
        for (unsigned n = 1; n < sizeof(T); ++n) value = value << 8 | Memory::read_byte(++address);
        return value;
    }

    template <typename T>
    static void write(u16 address, T value) {
        for (int n = sizeof(T) - 1; n >= 0; --n) Memory::write_byte(address++, u8(value >> 8 * n));
    }

protected:
    Model& model() { return static_cast<Model&>(*this); }

    u8 fetch_opcode() { return Memory::fetch_opcode<u8>(pc++); }

    // Whether the opcode window already holds `address`, so that a fetch from it moves nothing
    // and calls nothing that the next fetch would not call anyway.
    static bool in_window(u16 address) {
        const OpcodeWindow& window = live_memory.window;
        return address - window.start < window.size;
    }

    bool next_opcode_is(u8 opcode) const {
        return in_window(pc) && Memory::fetch_opcode<u8>(pc) == opcode;
    }

    template <typename T>
    T fetch() {
        T value = 0;
        for (unsigned n = 0; n < sizeof(T); ++n) {
            value = value << 8 | Memory::fetch_argument<u8>(pc++);
        }
        return value;
    }

    // --- Operands. Indexing may step a register, so the address always comes first. ---

    u16 address(Mode mode) {
        if (mode == Mode::direct) return dp << 8 | fetch<u8>();
        return mode == Mode::extended ? fetch<u16>() : model().indexed_address();
    }

    template <typename T>
    [[gnu::always_inline]] T operand(Mode mode) {
        return mode == Mode::immediate ? fetch<T>() : read<T>(address(mode));
    }

    template <typename T>
    [[gnu::always_inline]] void apply(BinaryOperation<T> operation, T& accumulator, Mode mode) {
        const T value = operand<T>(mode);
        accumulator = operation(cc, accumulator, value);
    }

    template <typename T>
    [[gnu::always_inline]] void apply(UnaryOperation<T> operation, T& accumulator) {
        accumulator = operation(cc, accumulator);
    }

    template <typename T>
    [[gnu::always_inline]] void modify(UnaryOperation<T> operation, Mode mode) {
        const u16 place = address(mode);
        write(place, operation(cc, read<T>(place)));
    }

    template <typename T>
    void store(const T& source, Mode mode) {
        const u16 place = address(mode);
        write(place, Alu::logical(cc, source));
    }

    // Unlike its neighbours in the opcode map, CLR does not read first.
    template <typename T>
    void clear_memory(Mode mode) {
        write(address(mode), Alu::clear<T>(cc, 0));
    }

    // The automatic increments and decrements: ,R+ ,R++ ,-R and ,--R for forms 0 to 3.
    static u16 stepped_address(u16& base, unsigned form) {
        const int step = 1 + bit(form, 0);
        if (bit(form, 1)) return base -= step;
        base += step;
        return base - step;
    }

    // --- Stacks ---

    template <typename T>
    static void push(u16& stack, T value) {
        for (unsigned n = 0; n < sizeof(T); ++n) Memory::write_byte(--stack, u8(value >> 8 * n));
    }

    template <typename T>
    static void pull(u16& stack, T& target) {
        target = read<T>(stack);
        stack += sizeof(T);
    }

    void push_registers(u16& stack, u16 other_stack) {
        const u8 list = fetch<u8>();
        push_list(stack, other_stack, list);
        cycles_left -= stacked_bytes(list);
    }

    void pull_registers(u16& stack, u16& other_stack) {
        const u8 list = fetch<u8>();
        pull_list(stack, other_stack, list);
        cycles_left -= stacked_bytes(list);
        if (list & LIST_CC) check_irq_lines();
    }

    // Gives the cycles that stacking W took, which native mode does too.
    int push_entire_state() {
        cc |= CC_E;
        push_list(s, u, LIST_ABOVE_W);
        if (is_native()) push(s, w);
        push_list(s, u, LIST_BELOW_W);
        return is_native() ? sizeof w : 0;
    }

    // --- Flow ---

    // Short and long branches, by the low digit of Motorola's opcode.
    template <typename Offset>
    void branch(unsigned condition) {
        const auto offset = std::make_signed_t<Offset>(fetch<Offset>());
        if (!Alu::condition(cc, condition)) return;
        pc += offset;
        const bool always = condition % 16 == 0;
        if (always && pc == prev_pc) give_up_slice();
        if (!always && sizeof(Offset) == 2) --cycles_left;
    }

    template <typename Offset>
    void branch_to_subroutine() {
        const auto offset = std::make_signed_t<Offset>(fetch<Offset>());
        call(pc + offset);
    }

    void call(u16 target) {
        push(s, pc);
        pc = target;
    }

    void return_from_interrupt() {
        pull(s, cc);
        if (cc & CC_E) {
            pull_list(s, u, LIST_A | LIST_B);
            if (is_native()) pull(s, w);
            pull_list(s, u, LIST_ABOVE_W);
            cycles_left -= is_native() ? 11 : 9;
        } else {
            pull(s, pc);
        }
        check_irq_lines();
    }

    void software_interrupt(Vector vector, u8 masks = 0) {
        cycles_left -= push_entire_state();
        enter(vector, masks);
    }

    void wait_for_interrupt(u8 wait) {
        int_flags |= wait;
        check_irq_lines();
        if (is_waiting()) give_up_slice();
    }

    // --- The rest ---

    void set_cc(u8 value) {
        cc = value;
        check_irq_lines();
    }

    void load_s(Mode mode) {
        apply(Alu::load, s, mode);
        int_flags |= INT_NMI_ARMED;
    }

    // LEAX, LEAY, LEAS and LEAU.
    void load_address(u16& target) {
        target = address(Mode::indexed);
        if (&target == &s) {
            int_flags |= INT_NMI_ARMED;
        } else if (&target != &u) {
            Alu::set_flags(cc, CC_Z, flag_if(target == 0, CC_Z));
        }
    }

    void multiply() {
        d = a() * b();
        set_zero_and_carry(d == 0, bit(d, 7));
    }

    void sign_extend_b() { d = Alu::logical<u16>(cc, i8(b())); }

    void set_zero_and_carry(bool zero, bool carry) {
        Alu::set_flags(cc, CC_Z | CC_C, flag_if(zero, CC_Z) | flag_if(carry, CC_C));
    }

private:
    static constexpr int entire_state_cycles = 19;
    static constexpr int fast_interrupt_cycles = 10;
    static constexpr int cycles_after_cwai = 7;

    // A byte for each register in the list and a second for each of X, Y, U or S and PC, the high
    // four bits. Counted ahead: without a population-count instruction on the host, every push and
    // pull would call out for the count.
    static constexpr auto stacked_byte_counts = [] {
        std::array<u8, 256> counts{};
        for (unsigned list = 0; list < counts.size(); ++list) {
            counts[list] = u8(std::popcount(list) + std::popcount(list >> 4));
        }
        return counts;
    }();

    static int stacked_bytes(u8 list) { return stacked_byte_counts[list]; }

    void pay_pending_cycles() {
        cycles_left -= pending_cycles;
        pending_cycles = 0;
    }

    void give_up_slice() { cycles_left = std::min(cycles_left, 0); }

    void enter(Vector vector, u8 masks) {
        cc |= masks;
        pc = read<u16>(vector);
    }

    void take_interrupt(Vector vector, u8 masks, bool stacks_entire_state) {
        if (int_flags & INT_CWAI) {
            int_flags &= ~INT_CWAI;
            pending_cycles += cycles_after_cwai;
        } else if (stacks_entire_state) {
            pending_cycles += entire_state_cycles + push_entire_state();
        } else {
            cc &= ~CC_E;
            push_list(s, u, LIST_PC | LIST_CC);
            pending_cycles += fast_interrupt_cycles;
        }
        enter(vector, masks);
    }

    void push_list(u16& stack, u16 other_stack, u8 list) {
        if (list & LIST_PC) push(stack, pc);
        if (list & LIST_OTHER_STACK) push(stack, other_stack);
        if (list & LIST_Y) push(stack, y);
        if (list & LIST_X) push(stack, x);
        if (list & LIST_DP) push(stack, dp);
        if (list & LIST_B) push(stack, b());
        if (list & LIST_A) push(stack, a());
        if (list & LIST_CC) push(stack, cc);
    }

    void pull_list(u16& stack, u16& other_stack, u8 list) {
        if (list & LIST_CC) pull(stack, cc);
        if (list & LIST_A) pull(stack, a());
        if (list & LIST_B) pull(stack, b());
        if (list & LIST_DP) pull(stack, dp);
        if (list & LIST_X) pull(stack, x);
        if (list & LIST_Y) pull(stack, y);
        if (list & LIST_OTHER_STACK) pull(stack, other_stack);
        if (list & LIST_PC) pull(stack, pc);
    }
};

}  // namespace vesk::m6809

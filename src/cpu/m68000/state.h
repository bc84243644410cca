// The programmer's model of the 68000 family: sixteen registers, the status register, and up to
// three stack pointers of which the active one is A7.
#pragma once

#include <array>
#include <type_traits>

#include "base/bits.h"
#include "core/bus.h"
#include "core/cpu_type.h"
#include "cpu/arithmetic.h"
#include "cpu/m68000/m68000.h"

namespace vesk::m68000 {

// An operand's size is its type: u8, u16 or u32.
template <typename T>
inline constexpr bool is_byte = sizeof(T) == 1;

template <typename T>
inline constexpr bool is_long = sizeof(T) == 4;

template <typename T>
constexpr i32 as_signed(T value) {
    return std::make_signed_t<T>(value);
}

// A byte or word result leaves the rest of a data register alone.
template <typename T>
void set_low(u32& reg, T value) {
    if constexpr (is_long<T>) {
        reg = value;
    } else {
        store_low(reg, value);
    }
}

// clang-format off
enum Condition : u32 {
    if_true,    if_false, if_high,  if_low_or_same, if_carry_clear, if_carry_set,
    if_unequal, if_equal, if_overflow_clear, if_overflow_set, if_plus, if_minus,
    if_greater_or_equal, if_less, if_greater, if_less_or_equal,
};
// clang-format on

struct ConditionCodes {
    u32 z_value = 1;  // Z is set while this is 0
    bool n_bit = false;
    bool v_bit = false;
    bool c_bit = false;
    bool x_bit = false;

    u8 ccr() const { return u8(x_bit << 4 | n_bit << 3 | !z_value << 2 | v_bit << 1 | c_bit); }

    void set_ccr(u32 value) {
        x_bit = bit(value, 4);
        n_bit = bit(value, 3);
        z_value = !bit(value, 2);
        v_bit = bit(value, 1);
        c_bit = bit(value, 0);
    }

    // The flags of a move or a logical operation.
    template <typename T>
    T test(T result) {
        z_value = result;
        n_bit = is_negative(result);
        v_bit = c_bit = false;
        return result;
    }

    [[gnu::always_inline]] bool holds(Condition condition) const {
        switch (condition) {
        case if_true: return true;
        case if_false: return false;
        case if_high: return !c_bit && z_value;
        case if_low_or_same: return c_bit || !z_value;
        case if_carry_clear: return !c_bit;
        case if_carry_set: return c_bit;
        case if_unequal: return z_value;
        case if_equal: return !z_value;
        case if_overflow_clear: return !v_bit;
        case if_overflow_set: return v_bit;
        case if_plus: return !n_bit;
        case if_minus: return n_bit;
        case if_greater_or_equal: return n_bit == v_bit;
        case if_less: return n_bit != v_bit;
        case if_greater: return n_bit == v_bit && z_value;
        case if_less_or_equal: return n_bit != v_bit || !z_value;
        }
        return false;
    }
};

enum StackPointer { user_stack, interrupt_stack, master_stack };

inline constexpr u32 SR_SUPERVISOR = 0x2000;
inline constexpr u32 SR_AFTER_RESET = 0x2700;
inline constexpr u32 NMI_LEVEL = 7;

// What a save state holds in another form than the running CPU does.
struct SavedWords {
    u16 sr = 0;
    u32 int_level = 0;
    int stopped = 0;
    int halted = 0;
};

struct M68000Registers : ConditionCodes {
    u32 pc = 0;
    u32 prev_pc = 0;  // of the instruction that is running
    u16 ir = 0;
    std::array<u32, 16> gpr{};     // D0 to D7, then A0 to A7
    std::array<u32, 3> sp_bank{};  // the entry of the active stack is stale

    bool t1_bit = false;  // the trace bits are kept, but nothing is traced
    bool t0_bit = false;
    bool s_bit = false;
    bool m_bit = false;
    u32 irq_mask = 0;

    u32 vbr = 0;
    u32 sfc = 0;
    u32 dfc = 0;
    u32 cacr = 0;
    u32 caar = 0;

    // The aligned long word of code that a 68020 read last. Jumps and writes do not discard it.
    u32 fetch_addr = 0;
    u32 fetch_data = 0;

    u32 irq_level = 0;
    bool stopped = false;  // until an interrupt is taken
    bool halted = false;   // until a reset

    CpuType cpu_kind = CPU_M68000;
    IrqAckCallback irq_ack_hook = nullptr;
    void (*reset_out_hook)() = nullptr;
    SavedWords saved;

    u32& d(u32 n) { return gpr[n]; }
    u32& a(u32 n) { return gpr[8 + n]; }
    u32& sp() { return a(7); }

    StackPointer active_stack() const {
        return !s_bit ? user_stack : m_bit ? master_stack : interrupt_stack;
    }
    u32& stack_pointer(StackPointer which) {
        return which == active_stack() ? sp() : sp_bank[which];
    }
    u32 stack_pointer(StackPointer which) const {
        return which == active_stack() ? gpr[15] : sp_bank[which];
    }

    void bank_stack_pointer() { sp_bank[active_stack()] = sp(); }

    void select_stack(bool supervisor, bool master) {
        bank_stack_pointer();
        s_bit = supervisor;
        m_bit = master;
        sp() = sp_bank[active_stack()];
    }

    u16 sr() const {
        return u16(t1_bit << 15 | t0_bit << 14 | s_bit << 13 | m_bit << 12 | irq_mask << 8 | ccr());
    }

    // Sets the bits and leaves A7 as it is.
    void load_sr(u32 value) {
        const bool is_68020 = cpu_kind == CPU_M68EC020 || cpu_kind == CPU_M68020;
        t1_bit = bit(value, 15);
        t0_bit = bit(value, 14) && is_68020;
        s_bit = bit(value, 13);
        m_bit = bit(value, 12) && is_68020;
        irq_mask = bits(value, 8, 3);
        set_ccr(value);
    }

    // As an instruction does it: A7 follows S and M.
    void set_sr(u32 value) {
        bank_stack_pointer();
        load_sr(value);
        sp() = sp_bank[active_stack()];
    }

    // Enters supervisor state, and gives the status register that the frame is to hold.
    u16 begin_exception() {
        const u16 before = sr();
        t1_bit = t0_bit = false;
        select_stack(true, m_bit);
        return before;
    }
};

// --- The two cores ------------------------------------------------------------------------------

// Every instruction is written once, as a template over one of the cores below, which say how it
// fetches, reaches memory, jumps and takes exceptions.

enum Vector : u32 {
    bus_error_vector = 2,
    address_error_vector = 3,
    illegal_instruction_vector = 4,
    zero_divide_vector = 5,
    chk_vector = 6,
    trapv_vector = 7,
    privilege_violation_vector = 8,
    trace_vector = 9,
    line_a_vector = 10,
    line_f_vector = 11,
    format_error_vector = 14,
    uninitialized_interrupt_vector = 15,
    spurious_interrupt_vector = 24,  // the autovectors follow it, by level
    first_trap_vector = 32,
    first_user_vector = 48,
};

// The cycles left to whichever CPU of the family is running.
extern int m68k_cycle_counter;

// A cost on each of the two cores.
struct Cycles {
    int m68000 = 0;
    int m68020 = 0;

    constexpr Cycles operator+(Cycles other) const {
        return {m68000 + other.m68000, m68020 + other.m68020};
    }
};

struct M68000Context : M68000Registers {
    u32 last_jump_target = 0;  // its top byte lives on in return addresses
    bool running = false;
    M68kFetchOverride fetch_override;
};

// The 68000 and 68010: a 16-bit bus that ignores the low address bit of a word.
struct M68000 {
    static constexpr bool is_68020 = false;
    static constexpr int Cycles::*cycle_column = &Cycles::m68000;
    static constexpr u32 addr_mask = 0x00ffffff;

    static M68000Context state;

    [[gnu::always_inline]] static u16 fetch() {
        const u32 address = state.pc;
        state.pc += 2;
        return Bus16beA24::fetch_opcode<u16>(address);
    }

    template <typename T>
    static T read(u32 address) {
        if constexpr (is_long<T>) {
            const u16 high = Bus16beA24::read_word(address);
            return make_dword(high, Bus16beA24::read_word(address + 2));
        } else {
            return Bus16beA24::read<T>(address);
        }
    }

    template <typename T>
    static void write(u32 address, T data) {
        if constexpr (is_long<T>) {
            Bus16beA24::write_word(address, u16(data >> 16));
            Bus16beA24::write_word(address + 2, u16(data));
        } else {
            Bus16beA24::write<T>(address, data);
        }
    }

    // An operand that is addressed from the program counter.
    template <typename T>
    static T read_program(u32 address);

    static void jump(u32 target) {
        if (target & 1) [[unlikely]] {
            return address_error(target);
        }
        state.last_jump_target = target;
        state.pc = target & addr_mask;
    }

    static u32 return_address() { return (state.last_jump_target & ~addr_mask) | state.pc; }
    static u32 bus_address(u32 address) { return address & addr_mask; }

    // An exception in place of the running instruction, and one that follows it.
    static void reject(Vector vector);
    static void trap(Vector vector);

    // Follows an instruction's write to the whole status register.
    static void after_sr_write();

    static void stop(u16 sr);
    static void return_from_exception();
    static void address_error(u32 target);
};

struct M68020Context : M68000Registers {
    u32 addr_mask = 0;
    u32 irq_cycles = 0;  // spent on taking interrupts, and not charged yet
};

// The 68EC020 and 68020: a 32-bit bus that splits an unaligned operand, and no address errors.
struct M68020 {
    static constexpr bool is_68020 = true;
    static constexpr int Cycles::*cycle_column = &Cycles::m68020;

    static M68020Context state;

    [[gnu::always_inline]] static u16 fetch() {
        const u32 address = state.pc;
        const u32 aligned = address & ~3u;
        if (aligned != state.fetch_addr) {
            state.fetch_addr = aligned;
            state.fetch_data = Bus32beA32::fetch_opcode<u32>(aligned & state.addr_mask);
        }
        state.pc = address + 2;
        return u16(state.fetch_data >> (address & 2 ? 0 : 16));
    }

    // An aligned operand takes one access; the others are split.
    template <typename T>
    [[gnu::always_inline]] static T read(u32 address) {
        if (address % sizeof(T) != 0) [[unlikely]]
            return T(read_unaligned(address, sizeof(T)));
        return read_aligned<T>(address);
    }

    template <typename T>
    [[gnu::always_inline]] static void write(u32 address, T data) {
        if (address % sizeof(T) != 0) [[unlikely]]
            return write_unaligned(address, sizeof(T), data);
        write_aligned(address, data);
    }

    template <typename T>
    static T read_program(u32 address);

    static void jump(u32 target) { state.pc = target; }
    static u32 return_address() { return state.pc; }
    static u32 bus_address(u32 address) { return address & state.addr_mask; }

    static void reject(Vector vector);
    static void trap(Vector vector);
    static void after_sr_write();
    static void stop(u16 sr);
    static void return_from_exception();

private:
    template <typename T>
    [[gnu::always_inline]] static T read_aligned(u32 address) {
        if (state.cpu_kind == CPU_M68020) return Bus32beA32::read<T>(address);
        return Bus32beA24::read<T>(address);
    }

    template <typename T>
    [[gnu::always_inline]] static void write_aligned(u32 address, T data) {
        if (state.cpu_kind == CPU_M68020) return Bus32beA32::write<T>(address, data);
        Bus32beA24::write<T>(address, data);
    }

    static u32 read_unaligned(u32 address, u32 bytes);
    static void write_unaligned(u32 address, u32 bytes, u32 value);
};

}  // namespace vesk::m68000

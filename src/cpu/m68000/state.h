// The programmer's model of the 68000 family: sixteen registers, the status register, and up to
// three stack pointers of which the active one is A7.
#pragma once

#include <array>
#include <type_traits>

#include "base/bits.h"
#include "core/cpu_type.h"
#include "cpu/arithmetic.h"
#include "cpu/m68000/m68000.h"

namespace vesk::m68k {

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
constexpr void set_low(u32& reg, T value) {
    reg = (reg & ~low_mask(bit_count<T>)) | value;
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

struct M68kCpuState : ConditionCodes {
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

}  // namespace vesk::m68k

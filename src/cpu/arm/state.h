// The ARM's registers. R15 holds the program counter between the flags above it and the mode below.
#pragma once

#include "base/bits.h"
#include "core/bus.h"

namespace vesk::arm {

using Memory = Bus32leA26;

inline constexpr u32 FLAG_N = 1u << 31;
inline constexpr u32 FLAG_Z = 1u << 30;
inline constexpr u32 FLAG_C = 1u << 29;
inline constexpr u32 FLAG_V = 1u << 28;
inline constexpr u32 IRQ_DISABLE = 1u << 27;
inline constexpr u32 FIQ_DISABLE = 1u << 26;
inline constexpr u32 FLAGS = FLAG_N | FLAG_Z | FLAG_C | FLAG_V;
inline constexpr u32 PC_MASK = 0x03fffffc;
inline constexpr u32 MODE_MASK = 3;

enum Mode : u32 { MODE_USER, MODE_FIQ, MODE_IRQ, MODE_SVC };

inline constexpr u32 LINK_REGISTER = 14;
inline constexpr u32 PC_REGISTER = 15;
inline constexpr int REGISTER_COUNT = 27;

struct ArmContext {
    u32 registers[REGISTER_COUNT];
    bool irq_pending;
    bool fiq_pending;
    bool executing;
    IrqAckCallback irq_callback;
};

inline ArmContext cpu;
inline int arm_icount;

// While an instruction runs, this holds that instruction's own address.
inline constexpr u32& R15 = cpu.registers[PC_REGISTER];

// Where each mode finds its sixteen registers.
// clang-format off
inline constexpr u8 arm_bank_map[4][16] = {
    {0, 1, 2, 3, 4, 5, 6, 7,  8,  9, 10, 11, 12, 13, 14, 15},
    {0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 15},
    {0, 1, 2, 3, 4, 5, 6, 7,  8,  9, 10, 11, 12, 23, 24, 15},
    {0, 1, 2, 3, 4, 5, 6, 7,  8,  9, 10, 11, 12, 25, 26, 15},
};
// clang-format on

inline Mode mode() { return Mode(R15 & MODE_MASK); }
inline u32 pc() { return R15 & PC_MASK; }
inline bool carry_flag() { return R15 & FLAG_C; }

inline u32& banked(Mode bank, u32 n) { return cpu.registers[arm_bank_map[bank][n]]; }
inline u32& r(u32 n) { return banked(mode(), n); }

// The pipeline has fetched two more instructions by the time one runs.
inline constexpr u32 PREFETCH = 8;

inline void change_r15(u32 mask, u32 value) { R15 = (R15 & ~mask) | (value & mask); }
inline void set_pc(u32 address) { change_r15(PC_MASK, address); }

// Addresses wrap within the 26-bit space: a program counter that runs over the top starts again
// at 0, and never carries into the flags above it.
inline u32 pc_ahead(u32 bytes) { return (pc() + bytes) & PC_MASK; }
inline u32 r15_ahead(u32 bytes) { return (R15 & ~PC_MASK) | pc_ahead(bytes); }

// As a first operand or a base, R15 comes without its status.
inline u32 first_operand(u32 n) { return n == PC_REGISTER ? pc_ahead(PREFETCH) : r(n); }

// A user program can change only the flags.
inline void set_status(u32 value) { change_r15(mode() == MODE_USER ? FLAGS : ~PC_MASK, value); }

inline void enter_exception(u32 vector, Mode new_mode, u32 disabled) {
    banked(new_mode, LINK_REGISTER) = r15_ahead(4);
    change_r15(PC_MASK | MODE_MASK | disabled, vector | new_mode | disabled);
}

}  // namespace vesk::arm

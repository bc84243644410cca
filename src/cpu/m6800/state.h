// The live state of the 6800 family, and what the files of the core ask of each other.
#pragma once

#include "core/bus.h"
#include "cpu/m6800/m6800.h"
#include "cpu/motorola_alu.h"

namespace vesk::m6800 {

using Memory = Bus8A16;
using Alu =
    MotorolaAlu<MotorolaRules{.right_shifts_set_overflow = true, .test_clears_carry = true}>;

inline constexpr u8 FLAG_I = 0x10;

// Bits of `wait_state`.
inline constexpr u8 M6800_WAI = 0x08;  // waiting with the registers already stacked
inline constexpr u8 M6800_SLP = 0x10;  // asleep with nothing stacked

// The timer's control and status register. Each flag's enable lies three bits below it.
inline constexpr u8 TCSR_ICF = 0x80;   // input captured
inline constexpr u8 TCSR_OCF = 0x40;   // output compare matched
inline constexpr u8 TCSR_TOF = 0x20;   // counter overflowed
inline constexpr u8 TCSR_IEDG = 0x02;  // capture when the line is asserted, not when it is cleared
inline constexpr u8 TCSR_FLAGS = TCSR_ICF | TCSR_OCF | TCSR_TOF;

enum Vector : u16 {
    VECTOR_TRAP = 0xffee,
    VECTOR_OVERFLOW = 0xfff2,
    VECTOR_COMPARE = 0xfff4,
    VECTOR_CAPTURE = 0xfff6,
    VECTOR_IRQ1 = 0xfff8,
    VECTOR_SWI = 0xfffa,
    VECTOR_NMI = 0xfffc,
    VECTOR_RESET = 0xfffe,
};

// All that tells the models apart.
using Handler = void (*)();
using HandlerTable = std::array<Handler, 256>;
using CycleTable = std::array<u8, 256>;

struct InstructionSet {
    HandlerTable handlers;
    CycleTable cycles;
};

extern const InstructionSet m6800_instructions;
extern const InstructionSet m6803_instructions;
extern const InstructionSet hd63701_instructions;
extern const InstructionSet nsc8105_instructions;

// The counter counts CPU cycles. Its high half counts its wraps since the slice began, and the
// high halves of the two event times say in which of those periods they fall.
struct OnChipTimer {
    static constexpr u32 period = 0x10000;

    u32 counter = 0;
    u32 output_compare = 0xffff;
    u32 overflow_point = 0xffff;
    u32 next_event = 0xffff;  // the earlier of the two
    u16 input_capture = 0;
    u8 tcsr = 0;
    u8 tcsr_pending = 0;   // flags raised since TCSR was read; they cannot be cleared yet
    u8 counter_latch = 0;  // the high byte of a counter write

    u8 requests() const { return tcsr & tcsr << 3 & TCSR_FLAGS; }

    void raise(u8 flag) {
        tcsr |= flag;
        tcsr_pending |= flag;
    }

    void schedule() {
        next_event = output_compare < overflow_point ? output_compare : overflow_point;
    }
};

struct OnChipPort {
    u8 direction = 0;  // a set bit is an output
    u8 data = 0;
};

struct M6800Context {
    u16 pc = 0, prev_pc = 0;
    u16 s = 0;  // points at the next free byte
    u16 x = 0;
    u8 a = 0, b = 0;
    u8 cc = 0;
    u8 wait_state = 0;

    u8 nmi_state = LINE_CLEAR;
    u8 irq_state[2]{};
    IrqAckCallback irq_callback = nullptr;

    int icount = 0;
    int extra_cycles = 0;  // for interrupt entries, charged at either end of a slice
    int chain_length = 0;  // the CLIs, SEIs and TAPs that wait for the instruction in progress
    const InstructionSet* instructions = nullptr;

    OnChipTimer timer;
    OnChipPort ports[2];
    u8 ram_ctrl = 0;

    u16 d() const { return make_word(a, b); }

    void set_d(u16 value) {
        a = high_byte(value);
        b = low_byte(value);
    }
};

extern M6800Context cpu;

// --- Memory. Words go a byte at a time, high byte first. ---

inline u8 read(u16 address) { return Memory::read_byte(address); }
inline void write(u16 address, u8 value) { Memory::write_byte(address, value); }

inline u16 read16(u16 address) {
    const u8 high = read(address);
    return make_word(high, read(address + 1));
}

inline void write16(u16 address, u16 value) {
    write(address, high_byte(value));
    write(address + 1, low_byte(value));
}

inline void push(u8 value) { write(cpu.s--, value); }
inline u8 pull() { return read(++cpu.s); }

inline void push16(u16 value) {
    push(low_byte(value));
    push(high_byte(value));
}

inline u16 pull16() {
    const u8 high = pull();
    return make_word(high, pull());
}

// --- Interrupts and time ---

void push_registers();
void enter_interrupt(Vector vector);

// Nothing polls the lines between instructions: whatever may unmask or raise a request calls these.
void check_irq_lines();
void check_timer_requests();

void set_irq_line(int line, int state);
void check_timer_event();

inline void charge(int cycles) {
    cpu.icount -= cycles;
    cpu.timer.counter += cycles;
    if (cpu.timer.counter >= cpu.timer.next_event) [[unlikely]]
        check_timer_event();
}

// Lets time pass up to the next timer event or the end of the slice.
void eat_cycles();

// The execute loop names its model's set, so that its tables' addresses are constants.
inline void execute_instruction(const InstructionSet& instructions) {
    cpu.prev_pc = cpu.pc;
    const u8 opcode = Memory::fetch_opcode<u8>(cpu.pc++);
    instructions.handlers[opcode]();
    charge(instructions.cycles[opcode]);
}

}  // namespace vesk::m6800

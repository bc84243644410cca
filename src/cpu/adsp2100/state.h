// The registers of the ADSP-2100 family and its two memories.
#pragma once

#include <array>

#include "base/bits.h"
#include "core/bus.h"
#include "cpu/adsp2100/adsp2100.h"

namespace vesk::adsp2100 {

using Memory = Bus16leA17;

inline constexpr u32 ADDRESS_MASK = 0x3fff;
inline constexpr u32 NO_LOOP = 0xffff;  // an end address that the program counter never reaches
inline constexpr int IRQ_LINES = 4;

// The first sixteen are numbered as instructions number them.
enum DataRegister : u8 {
    AX0,
    AX1,
    MX0,
    MX1,
    AY0,
    AY1,
    MY0,
    MY1,
    SI,
    SE,
    AR,
    MR0,
    MR1,
    MR2,
    SR0,
    SR1,
    AF,
    MF,
    SB,
    ZERO,
    DATA_REGISTERS,
};

// The bits of ASTAT.
enum AstatBit : unsigned { AZ, AN, AV, AC, AS, AQ, MV, SS };

// The bits of MSTAT. The last two are only stored.
enum MstatBit : unsigned {
    ALTERNATE_BANK,
    BIT_REVERSE,
    AV_LATCH,
    AR_SATURATE,
    INTEGER_MODE,
    TIMER_ENABLE,
    GO_MODE,
};

// SE, SB and MR2 are kept sign-extended.
using Adsp2100RegisterBank = std::array<u16, DATA_REGISTERS>;

// A stack of the sequencer. SSTAT has a bit for its being empty, and above that one for overflow.
template <u32 Capacity, unsigned EmptyBit>
struct Stack {
    std::array<u32, Capacity> entries;
    u32 depth;

    u32 top() const { return entries[depth == 0 ? 0 : depth - 1]; }

    // A full stack refuses the value.
    bool push(u32 value, u8& sstat) {
        if (depth == Capacity) {
            sstat = with_bit(sstat, EmptyBit + 1, true);
            return false;
        }
        entries[depth++] = value;
        sstat = with_bit(sstat, EmptyBit, false);
        return true;
    }

    // An empty stack gives its bottom entry again.
    u32 pop(u8& sstat) {
        if (depth != 0 && --depth == 0) sstat = with_bit(sstat, EmptyBit, true);
        return entries[depth];
    }

    void limit_depth() {
        if (depth > Capacity) depth = Capacity;
    }
};

inline constexpr u8 ALL_STACKS_EMPTY = 0x55;

struct Adsp2100Context {
    Adsp2100RegisterBank regs;
    Adsp2100RegisterBank alt_regs;

    // The address generators: DAG1 has registers 0-3, DAG2 has 4-7.
    std::array<u16, 8> i;
    std::array<i32, 8> m;
    std::array<u16, 8> l;
    std::array<u16, 8> base;  // of the circular buffer
    u8 px;                    // the low byte of a program word

    u32 pc;
    u32 ppc;
    u32 loop_end;
    u32 loop_condition;
    u32 cntr;
    u8 astat, sstat, mstat;

    Stack<16, 0> pc_stack;
    Stack<4, 2> cntr_stack;
    Stack<4, 4> status_stack;  // MSTAT, IMASK and ASTAT, from the low byte up
    Stack<4, 6> loop_stack;    // the end address above the 4-bit condition

    u8 flag_in;
    std::array<u8, 4> flag_out;  // FO, FL0, FL1, FL2

    u8 imask, icntl;
    std::array<u8, IRQ_LINES> irq_state;
    std::array<bool, IRQ_LINES> irq_latch;

    bool is_2105;
};

inline Adsp2100Context cpu;
inline Adsp2100RxCallback adsp2100_rx_callback;
inline Adsp2100TxCallback adsp2100_tx_callback;

inline bool flag(AstatBit n) { return bit(cpu.astat, n); }
inline void set_flag(AstatBit n, bool set) { cpu.astat = with_bit(cpu.astat, n, set); }
inline bool mode(MstatBit n) { return bit(cpu.mstat, n); }

inline u16 read_data(u32 address) { return Memory::read_word(2 * address); }
inline void write_data(u32 address, u16 value) { Memory::write_word(2 * address, value); }

// On a bus this small the CPU's own memory spans all addresses, whatever its map says.
inline u8* program_word(u32 address) {
    static_assert(!Memory::layout.is_sparse());
    return live_memory.ram_base + ADSP2100_PROGRAM_BASE + 4 * (address & ADDRESS_MASK);
}

inline u32 read_program(u32 address) {
    u32 word;
    std::memcpy(&word, program_word(address), sizeof word);
    return word;
}

inline void write_program(u32 address, u32 word) {
    std::memcpy(program_word(address), &word, sizeof word);
}

}  // namespace vesk::adsp2100

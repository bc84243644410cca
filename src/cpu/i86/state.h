// The state of the 8086 and its relatives, in Intel's names. The instructions in this folder are
// templates over a family (i86.cpp, nec/nec.cpp), which derives from `I86Registers` and adds:
//
//     quirks                    where the families part ways within a shared instruction
//     execute_own(opcode)       the opcodes that they do not share
//     charge_interrupt_entry()
//     poll_interrupt()          called when interrupts may just have been enabled
//     hold_off_interrupts()     called after a load of SS
//     check_bounds()            BOUND
#pragma once

#include <array>
#include <bit>

#include "core/cpu_type.h"
#include "cpu/arithmetic.h"

namespace vesk::i86 {

enum Model : u8 { MODEL_8086, MODEL_80186, MODEL_V20, MODEL_V30, MODEL_V33, MODEL_COUNT };

// In the order of their encodings.
enum WordRegister : u8 { AX, CX, DX, BX, SP, BP, SI, DI };
enum Segment : u8 { ES, CS, SS, DS, NO_SEGMENT };

// Bit numbers in the flags word. MF is the V-series' mode flag.
enum Flag { CF = 0, PF = 2, AF = 4, ZF = 6, SF = 7, TF = 8, IF = 9, DF = 10, OF = 11, MF = 15 };

enum Interrupt {
    DIVIDE_ERROR,
    SINGLE_STEP,
    NON_MASKABLE,
    BREAKPOINT,
    OVERFLOW_TRAP,
    OUT_OF_BOUNDS
};

enum class Repeat : u8 { none, while_not_zero, while_zero, while_not_carry, while_carry };

// What follows an opcode. Only at a boundary can an interrupt or the end of a time slice come.
enum class Next {
    boundary,
    rest,                 // it was a prefix
    successor,            // another instruction
    successor_then_poll,  // another instruction, then a look at the interrupt line
    successor_then_trap,  // another instruction, then the single-step interrupt
};

struct Quirks {
    // Timing.
    bool charges_addressing = false;  // else each memory access is charged
    bool charges_each_place = false;  // of a shift or rotate
    bool repeats_resume = false;      // a repeated instruction yields at the end of a time slice
    bool overflowed_division_is_free = false;
    bool costs_follow_ip = false;  // some counts are higher when an instruction leaves IP odd

    // Decoding.
    bool decrypts_some_operands = false;   // see `Stream::by_family`
    bool reports_undefined_forms = false;  // of the groups; else most act as a neighbour does
    bool loads_any_segment = false;        // MOV can load CS, and always holds interrupts off
    bool shift_counts_wrap = false;        // at 32; those of rotates do not
    bool fixed_decimal_base = false;       // AAM and AAD ignore their operand
    bool pushes_operand_as_read = false;   // PUSH r/m stores SP as it was before

    // Flags that the manuals leave open.
    bool has_mode_flag = false;
    u16 pushed_flag_bits = 0;
    bool multiply_sets_result_flags = false;
    bool shifts_set_aux = false;
    bool counted_shifts_keep_overflow = false;  // even by a count of one
    bool test_immediate_keeps_aux = false;
    bool aam_tests_whole_word = false;

    // Speed: a run of ADD [BX+SI],AL through memory of zeros is passed over (`alu_to_operand`).
    bool passes_runs_of_zeros = false;
};

struct FarAddress {
    u16 segment = 0;
    u16 offset = 0;

    constexpr u32 linear() const { return segment * 16 + offset; }

    // An offset wraps within its segment.
    constexpr FarAddress operator+(int bytes) const { return {segment, u16(offset + bytes)}; }
};

// A segment register and an offset register, joined in a host register. Left to itself, g++ reads
// such a pair of nearby fields in one wide load, which stalls when the last instruction has just
// written one of them.
inline FarAddress join(u16 segment, u16 offset) {
    return std::bit_cast<FarAddress>(u32{segment} | u32{offset} << 16);
}

struct I86Registers {
    std::array<u16, 8> general = {};
    std::array<u16, 4> segment = {};
    u16 ip = 0;

    bool carry = false;
    bool aux = false;
    bool zero = false;
    bool sign = false;
    bool overflow = false;
    u8 parity_byte = 1;  // PF is its parity, worked out when someone asks
    bool trap_enable = false;
    bool interrupt_enable = false;
    bool descending = false;
    bool native_mode = false;

    // The instruction in progress.
    FarAddress instr_start;
    Segment segment_override = NO_SEGMENT;
    Repeat repeat = Repeat::none;

    // The last memory operand. An instruction that needs one and is given a register finds this.
    FarAddress effective_address;

    bool halted = false;
    u32 nmi_line = 0;
    u32 intr_line = 0;
    u32 vector_register = 0;  // only kept and shown
    IrqAckCallback acknowledge = nullptr;

    Model model = MODEL_8086;
    int icount = 0;

    u8& al() { return low_half(general[AX]); }
    u8& ah() { return high_half(general[AX]); }
    u8& cl() { return low_half(general[CX]); }

    FarAddress code_address() const { return join(segment[CS], ip); }
    FarAddress stack_top() const { return {segment[SS], general[SP]}; }

    // An address in the segment that a prefix names, else in the usual one.
    FarAddress data_address(u16 offset, Segment usual = DS) const {
        return {segment[segment_override == NO_SEGMENT ? usual : segment_override], offset};
    }

    bool parity() const { return has_even_parity(parity_byte); }

    u16 flags() const {
        return u16(carry << CF | parity() << PF | aux << AF | zero << ZF | sign << SF |
                   trap_enable << TF | interrupt_enable << IF | descending << DF | overflow << OF |
                   native_mode << MF);
    }

    void set_low_flags(u8 flags) {
        carry = bit(flags, CF);
        parity_byte = !bit(flags, PF);
        aux = bit(flags, AF);
        zero = bit(flags, ZF);
        sign = bit(flags, SF);
    }
};

void set_flags(auto& cpu, u16 flags) {
    cpu.set_low_flags(low_byte(flags));
    cpu.trap_enable = bit(flags, TF);
    cpu.interrupt_enable = bit(flags, IF);
    cpu.descending = bit(flags, DF);
    cpu.overflow = bit(flags, OF);
    cpu.native_mode = cpu.quirks.has_mode_flag && bit(flags, MF);
}

// A register by its encoding. Bytes run AL, CL, DL, BL, AH, CH, DH, BH.
// Where each byte register lies among the bytes of the word registers.
constexpr u8 byte_register_place[8] = {0, 2, 4, 6, 1, 3, 5, 7};

template <typename T>
T& general(I86Registers& cpu, unsigned n) {
    if constexpr (sizeof(T) == 1) {
        return reinterpret_cast<u8*>(cpu.general.data())[byte_register_place[n % 8]];
    } else {
        return cpu.general[n];
    }
}

template <typename T>
T& accumulator(I86Registers& cpu) {
    return general<T>(cpu, AX);
}

// Where products and dividends keep their upper half: AH or DX.
template <typename T>
T& extension(I86Registers& cpu) {
    if constexpr (sizeof(T) == 1) {
        return cpu.ah();
    } else {
        return cpu.general[DX];
    }
}

}  // namespace vesk::i86

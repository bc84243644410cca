// The instructions of the Cinematronics CPU. Each has a form for either accumulator, and gives the
// state in which the next one runs.
#pragma once

#include "base/log.h"
#include "cpu/ccpu/access.h"
#include "cpu/ccpu/cycles.h"
#include "cpu/ccpu/peripherals.h"

namespace vesk::ccpu {

// From the frame wait on, the rest of the slice is hurried through.
inline bool wait_flag;

// An arithmetic shift within 12 bits: 0xffe (-2) becomes 0xfff (-1), where a plain shift would
// give 0x7ff.
constexpr u16 halved(u16 value) { return (signed_word(value) >> 1) & WORD_MASK; }
// The top bit drops out: 0xc00 becomes 0x800.
constexpr u16 doubled(u16 value) { return (value << 1) & WORD_MASK; }

// B is the upper word of the pair.
inline void shift_pair_right() {
    // Has to read the low bit of B before the next line shifts it away; that bit becomes the sign
    // bit of A.
    cpu.reg_a = cpu.reg_a >> 1 | bit(cpu.reg_b, 0) << SIGN_BIT;
    cpu.reg_b = halved(cpu.reg_b);
}

// Only logs; the caller still decides the next state.
inline void log_unfinished(const char* instruction) {
    error_log_printf("UNFINISHED: %s\n", instruction);
}

inline void jump_if(bool taken) {
    // An untaken jump pays this as well.
    ccpu_icount -= JUMP_CYCLES;
    // J replaces the whole offset within the page: from an opcode at 0x2345, J = 0x678 leads to
    // 0x2678.
    if (taken) cpu.reg_pc = page_of_opcode() + cpu.reg_j;
}

inline void jump_on_minus(u8 opcode) {
    // On these boards the analog test replaces the sign test in every state.
    if (configuration.jmi_mode == CCPU_JMI_ANALOG) return jump_if(analog_test_passes());
    if (cpu.reg_state == STATE_AA || cpu.reg_state == STATE_BB) {
        return jump_if(bit(cpu.reg_a, SIGN_BIT));
    }
    // The remaining states are STATE_A, after a calculation, and STATE_B. The first tests the
    // saved accumulator and the second the live B.
    const bool after_a = cpu.reg_state == STATE_A;
    if (opcode == 0x51) return log_unfinished(after_a ? "opJMI 3\n" : "opJMI 4\n");
    jump_if(bit(after_a ? cpu.reg_acc : cpu.reg_b, SIGN_BIT));
}

// The small boards count their pages from 1.
inline u32 page_from_p() {
    switch (configuration.memory_size) {
    case CCPU_MEMORY_4K:
    case CCPU_MEMORY_8K: return (cpu.reg_p & 3) - 1;
    // Four pages counted from 0, where the smaller boards reach page 0 with P = 1.
    case CCPU_MEMORY_16K: return cpu.reg_p & 3;
    default: return cpu.reg_p & 7;
    }
}

// The accumulator is settled at compile time, so a change made here affects both forms; what
// differs between them is chosen by `OnB`.
template <bool OnB>
struct Form {
    static constexpr u16& acc = OnB ? cpu.reg_b : cpu.reg_a;

    // The state after an instruction that calculates nothing. A calculation leads to STATE_A.
    static constexpr SelectState plain = OnB ? STATE_B : STATE_AA;

    // Saves what the conditional jumps test later. It must run before the accumulator or A
    // changes, since it reads both.
    static void record(u16 operand, u16 result) {
        cpu.reg_cmp = operand;
        cpu.reg_pa0 = low_byte(cpu.reg_a);
        cpu.reg_acc = acc;
        cpu.result_word = result;
    }

    static SelectState calculate(u16 operand, u16 result, u16 new_accumulator) {
        // The arguments were worked out from the old accumulator before the call, and `record`
        // needs that old value too.
        record(operand, result);
        acc = new_accumulator;
        return STATE_A;
    }

    // The result is deliberately left unmasked, for its carry: equal values, such as 7 and 7, give
    // 0x1000, and 0 - 1 gives 0xfff.
    static u16 difference(u16 operand) { return acc + (operand ^ WORD_MASK) + 1; }

    // The recorded result is the old A, in either form, and not the value loaded.
    static SelectState load(u16 value) { return calculate(value, cpu.reg_a, value); }
    static SelectState logical_and(u16 value) { return calculate(value, cpu.reg_a, acc & value); }
    static SelectState compare(u16 value) { return calculate(value, difference(value), acc); }

    static SelectState add(u16 value) {
        return calculate(value, acc + value, (acc + value) & WORD_MASK);
    }

    static SelectState subtract(u16 value) {
        // The difference is worked out twice, once with its carry for the record and once cut to
        // 12 bits for the accumulator.
        return calculate(value, difference(value), difference(value) & WORD_MASK);
    }

    static SelectState store(u8 address) {
        cpu.reg_i = address;
        Memory::write_word(2 * address, acc);
        return plain;
    }

    template <typename T>
    static SelectState set(T& destination, u32 value) {
        // T is the type of the register, so the value is cut to its width.
        destination = T(value);
        return plain;
    }

    static SelectState unfinished(const char* instruction) {
        log_unfinished(instruction);
        return STATE_A;
    }

    static SelectState load_j(u32 n) {
        const u8 operand = fetch();
        // For 0x45 followed by 0x12, J becomes 0x200 | 0x10 | 0x5 = 0x215.
        return set(cpu.reg_j, bits(operand, 0, 4) << 8 | (operand & 0xf0) | n);
    }

    static SelectState load_input(u32 n) {
        // The B form has eight switches to choose from, so 0x19 reads switch 1 here but input 9 in
        // the A form. Either way the accumulator becomes 0 or 1.
        if (OnB) return load(bit(port_read<u16>(CCPU_PORT_SWITCHES), n % 8));
        return load(bit(port_read<u16>(CCPU_PORT_INPUTS), n));
    }

    static SelectState output(u32 n) {
        // B is the source after STATE_B too, although that state runs in the A form.
        const bool from_b = OnB || cpu.reg_state == STATE_B;
        from_b ? output_from_b(n % 8) : output_from_a(n % 8);
        return from_b ? STATE_B : STATE_AA;
    }

    static SelectState load_from_table() {
        const u8 value = program_byte(page_of_opcode() + acc);
        // Steps over the byte after the opcode. Done any earlier, it would put an opcode at 0x1fff
        // in the wrong page.
        ++cpu.reg_pc;
        return load(value);
    }

    // A is the multiplier, and the product builds up in B.
    static SelectState multiply_step(u16 multiplicand) {
        const bool adds = bit(cpu.reg_a, 0);
        if (OnB) {
            record(multiplicand, (signed_word(cpu.reg_b) >> 1) + multiplicand);
            // In this form A is not shifted, so its low bit stays as it was for the next step.
            cpu.reg_b = halved(cpu.reg_b);
        } else {
            // Recorded before the pair is shifted, because the low byte of the old A is saved as
            // well.
            record(multiplicand, (adds ? halved(cpu.reg_b) : cpu.reg_a) + multiplicand);
            if (adds) cpu.reg_acc = bits(cpu.reg_b, 0, 4);
            shift_pair_right();
        }
        if (adds) cpu.reg_b = (cpu.reg_b + multiplicand) & WORD_MASK;
        return STATE_A;
    }

    // The adder meanwhile sees the opcode's own bits as its operand.
    static SelectState shift(u8 opcode) {
        const u16 operand = bits(opcode, 0, 4) << 8 | opcode;
        // Taken before any shift, as `acc` refers to the live register.
        const u16 sum = acc + operand;
        switch (opcode) {
        case 0xeb: return calculate(operand, sum, acc >> 1);           // LSR
        case 0xec: return calculate(operand, sum, doubled(acc));       // LSL
        case 0xed: return calculate(operand, cpu.reg_a, halved(acc));  // ASR
        case 0xee:                                                     // ASRD
            if (OnB) return calculate(operand, sum, halved(acc));
            // `calculate` sets one accumulator only, so the shift of the pair records first and
            // then moves both.
            record(operand, sum);
            shift_pair_right();
            return STATE_A;
        case 0xfb: return unfinished(OnB ? "opLSRf 2\n" : "opLSRf 1\n");
        case 0xfc: return unfinished(OnB ? "opLSLf 2\n" : "opLSLf 1\n");
        case 0xfd: return unfinished(OnB ? "opASRf 2\n" : "opASRf 1\n");
        case 0xfe: return unfinished(OnB ? "opASRDf 2\n" : "opASRDf 1\n");
        default:  // LSLD
            if (OnB && opcode == 0xef) return unfinished("opLSLD 1\n");
            // Both accumulators double in the A form, each masked on its own.
            if (!OnB) cpu.reg_b = doubled(cpu.reg_b);
            return calculate(operand, sum, doubled(acc));
        }
    }

    static SelectState jump_to_page() {
        if (u32(configuration.memory_size) > CCPU_MEMORY_32K) {
            error_log_printf("Out of range JPP!\n");
            if (OnB) return STATE_BB;
        }
        cpu.reg_pc = (page_from_p() << WORD_BITS) + cpu.reg_j;
        // The other accumulator is selected for the next instruction: B after the A form, and A
        // after the B form, since STATE_B runs as A.
        return OnB ? STATE_B : STATE_BB;
    }

    // The first eight of the sixteen also select B for the next instruction.
    static SelectState jump(u8 opcode) {
        // True for 0x50 to 0x57.
        const bool selects_b = !bit(opcode, 3);
        switch (opcode % 8) {
        case 0:
            if (selects_b) return jump_to_page();
            jump_if(true);
            break;
        case 1: jump_on_minus(opcode); break;
        case 2:
            if (selects_b && !OnB) error_log_printf("The hell? No PC incrementing?\n");
            break;
        // Compares the last operand with the accumulator from before that calculation, both
        // unsigned.
        case 3: jump_if(cpu.reg_cmp < cpu.reg_acc); break;
        case 4: jump_if(cpu.reg_cmp == cpu.reg_acc); break;
        case 5: jump_if(cpu.result_word <= WORD_MASK); break;
        case 6: jump_if(bit(cpu.reg_pa0, 0)); break;
        }
        // After the B form the next state is STATE_B in either half of the row.
        return selects_b && !OnB ? STATE_BB : plain;
    }

    static SelectState vector_instruction(u8 opcode) {
        // The other opcode that comes here is 0xe0, which draws.
        if (opcode == 0xf0) {
            start_vector();
        } else if (OnB) {
            log_unfinished("opVDR B 1\n");
        } else {
            draw_vector();
        }
        return plain;
    }
};

}  // namespace vesk::ccpu

// The instructions of the Cinematronics CPU. Each has a form for either accumulator, and gives the
// state in which the next one runs.
#include <array>

#include "base/log.h"
#include "cpu/ccpu/board.h"

namespace vesk::ccpu {
namespace {

// Runs the processor for a slice of cycles, one opcode at a time. The high nibble of an opcode
// picks the operation, and `Form` supplies it for A or for B. An instruction returns the state for
// the next one, and only STATE_BB selects the B form. Calculations also leave their operand, the
// old accumulator and the unmasked result in `cpu`, where the conditional jumps look for them, so
// these must be recorded before the accumulator changes.
constexpr int JUMP_CYCLES = 2;  // more, for the jumps that decide, whichever way they do
constexpr int WAITING_CYCLES = 100;
constexpr u16 PAGE_MASK = 0xf000;

// Rows 0 to D cost the same across the row, while E and F go by the low nibble: 0x4a takes
// by_row[4] = 3, and 0xe2 and 0xf2 both take 7.
constexpr auto ccpu_cycles = [] {
    constexpr u8 by_row[] = {1, 1, 1, 1, 3, 2, 3, 3, 1, 1, 3, 3, 3, 2};
    constexpr u8 in_last_two_rows[] = {1, 2, 7, 2, 1, 0, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1};
    std::array<u8, 256> cycles{};
    for (u32 opcode = 0; opcode < cycles.size(); ++opcode) {
        cycles[opcode] = opcode < 0xe0 ? by_row[opcode / 16] : in_last_two_rows[opcode % 16];
    }
    cycles[0x20] = cycles[0x30] = 3;  // with an operand byte
    return cycles;
}();

// From the frame wait on, the rest of the slice is hurried through.
bool wait_flag;

// Offsets count from the start of the program, so 0x0123 is fetched from 0x8123.
u8 program_byte(u32 offset) { return Memory::fetch_opcode<u8>(u16(CCPU_PROGRAM_BASE + offset)); }
u8 fetch() { return program_byte(cpu.reg_pc++); }
// Valid only while the counter stands just past the opcode. Without the -1, an opcode at 0x1fff,
// which leaves the counter at 0x2000, would be given the next page.
u16 page_of_opcode() { return (cpu.reg_pc - 1) & PAGE_MASK; }

// Words lie at even byte addresses, so word 0xff is at 0x1fe.
u16 read_ram(u8 address) { return Memory::read_word(2 * address); }
// P gives the high nibble: with P = 3 and n = 5 the address is 0x35.
u8 direct_address(u32 n) { return u8(cpu.reg_p << 4 | n); }
u16 indirect() { return read_ram(cpu.reg_i); }

u16 direct(u32 n) {
    cpu.reg_i = direct_address(n);
    return indirect();
}

// An immediate nibble of zero stands for the byte that follows.
u16 immediate(u32 n) { return n != 0 ? n : fetch(); }

// The sign is kept: 0x801 becomes 0xc00.
constexpr u16 halved(u16 value) { return (signed_word(value) >> 1) & WORD_MASK; }
constexpr u16 doubled(u16 value) { return (value << 1) & WORD_MASK; }

// B is the upper word of the pair.
void shift_pair_right() {
    // A goes first, because it takes the low bit of B before B is shifted. With B = 0x003 and A =
    // 0x001, the pair becomes 0x001 and 0x800.
    cpu.reg_a = cpu.reg_a >> 1 | bit(cpu.reg_b, 0) << SIGN_BIT;
    cpu.reg_b = halved(cpu.reg_b);
}

void log_unfinished(const char* instruction) { error_log_printf("UNFINISHED: %s\n", instruction); }

void jump_if(bool taken) {
    // Charged on top of the cycles in the table, whether or not the jump is taken.
    ccpu_icount -= JUMP_CYCLES;
    if (taken) cpu.reg_pc = page_of_opcode() + cpu.reg_j;
}

void jump_on_minus(u8 opcode) {
    if (configuration.jmi_mode == CCPU_JMI_ANALOG) return jump_if(analog_test_passes());
    // `reg_state` is still the one left by the instruction before this jump, since the loop
    // assigns it only after the form returns.
    if (cpu.reg_state == STATE_AA || cpu.reg_state == STATE_BB) {
        return jump_if(bit(cpu.reg_a, SIGN_BIT));
    }
    const bool after_a = cpu.reg_state == STATE_A;
    if (opcode == 0x51) return log_unfinished(after_a ? "opJMI 3\n" : "opJMI 4\n");
    // After a calculation the test is on `reg_acc`, the accumulator as it was before that
    // calculation.
    jump_if(bit(after_a ? cpu.reg_acc : cpu.reg_b, SIGN_BIT));
}

// The small boards count their pages from 1.
u32 page_from_p() {
    switch (configuration.memory_size) {
    case CCPU_MEMORY_4K:
    case CCPU_MEMORY_8K: return (cpu.reg_p & 3) - 1;
    case CCPU_MEMORY_16K: return cpu.reg_p & 3;
    // Eight pages, so three bits of P count: P = 6 gives page 6 here, but page 2 on a 16K board.
    default: return cpu.reg_p & 7;
    }
}

template <bool OnB>
struct Form {
    // An alias for the live register, not to be confused with `reg_acc`, which holds the
    // accumulator's value from before the last calculation.
    static constexpr u16& acc = OnB ? cpu.reg_b : cpu.reg_a;

    // The state after an instruction that calculates nothing. A calculation leads to STATE_A.
    static constexpr SelectState plain = OnB ? STATE_B : STATE_AA;

    static void record(u16 operand, u16 result) {
        cpu.reg_cmp = operand;
        // This comes from A in both forms.
        cpu.reg_pa0 = low_byte(cpu.reg_a);
        cpu.reg_acc = acc;
        cpu.result_word = result;
    }

    static SelectState calculate(u16 operand, u16 result, u16 new_accumulator) {
        record(operand, result);
        // Must follow `record`, which saves the old value of the same register.
        acc = new_accumulator;
        return STATE_A;
    }

    // Adds the complement plus one, so a carry out of 12 bits means no borrow: 5 - 3 gives 0x1002,
    // and 3 - 5 gives 0xffe.
    static u16 difference(u16 operand) { return acc + (operand ^ WORD_MASK) + 1; }

    static SelectState load(u16 value) { return calculate(value, cpu.reg_a, value); }
    static SelectState logical_and(u16 value) { return calculate(value, cpu.reg_a, acc & value); }
    // The accumulator is written back unchanged, but the next state is STATE_A as after any
    // calculation.
    static SelectState compare(u16 value) { return calculate(value, difference(value), acc); }

    static SelectState add(u16 value) {
        // The recorded sum keeps its carry: 0x800 + 0x900 is recorded as 0x1100 and leaves 0x100
        // in the accumulator.
        return calculate(value, acc + value, (acc + value) & WORD_MASK);
    }

    static SelectState subtract(u16 value) {
        return calculate(value, difference(value), difference(value) & WORD_MASK);
    }

    // Records nothing, so a jump after a store still tests the calculation before it.
    static SelectState store(u8 address) {
        cpu.reg_i = address;
        Memory::write_word(2 * address, acc);
        return plain;
    }

    template <typename T>
    static SelectState set(T& destination, u32 value) {
        destination = T(value);
        return plain;
    }

    static SelectState unfinished(const char* instruction) {
        log_unfinished(instruction);
        return STATE_A;
    }

    static SelectState load_j(u32 n) {
        const u8 operand = fetch();
        // The operand's nibbles are swapped above n: 0x4c followed by 0xab loads J with 0xbac.
        return set(cpu.reg_j, bits(operand, 0, 4) << 8 | (operand & 0xf0) | n);
    }

    static SelectState load_input(u32 n) {
        if (OnB) return load(bit(port_read<u16>(CCPU_PORT_SWITCHES), n % 8));
        return load(bit(port_read<u16>(CCPU_PORT_INPUTS), n));
    }

    static SelectState output(u32 n) {
        // STATE_B runs in the A form, so the state has to be tested as well. Returning STATE_B
        // again lets a series of outputs stay with B.
        const bool from_b = OnB || cpu.reg_state == STATE_B;
        from_b ? output_from_b(n % 8) : output_from_a(n % 8);
        return from_b ? STATE_B : STATE_AA;
    }

    static SelectState load_from_table() {
        // Read before the increment, because `page_of_opcode` expects the counter just past the
        // opcode. An opcode at 0x2010 with 0x0a4 in the accumulator reads 0x20a4, and the next
        // opcode is at 0x2012.
        const u8 value = program_byte(page_of_opcode() + acc);
        ++cpu.reg_pc;
        return load(value);
    }

    // A is the multiplier, and the product builds up in B.
    static SelectState multiply_step(u16 multiplicand) {
        // Taken first, as the shift below replaces the low bit of A.
        const bool adds = bit(cpu.reg_a, 0);
        if (OnB) {
            record(multiplicand, (signed_word(cpu.reg_b) >> 1) + multiplicand);
            cpu.reg_b = halved(cpu.reg_b);
        } else {
            record(multiplicand, (adds ? halved(cpu.reg_b) : cpu.reg_a) + multiplicand);
            // Replaces the accumulator that `record` has just saved, so it has to come after it.
            if (adds) cpu.reg_acc = bits(cpu.reg_b, 0, 4);
            shift_pair_right();
        }
        // The addition follows the shift. With A = 3, B = 0 and a multiplicand of 5, one step
        // gives B = 5, A = 1, and the next B = 7, A = 0x800.
        if (adds) cpu.reg_b = (cpu.reg_b + multiplicand) & WORD_MASK;
        return STATE_A;
    }

    // The adder meanwhile sees the opcode's own bits as its operand.
    static SelectState shift(u8 opcode) {
        // For 0xec the operand is 0xcec.
        const u16 operand = bits(opcode, 0, 4) << 8 | opcode;
        const u16 sum = acc + operand;
        switch (opcode) {
        case 0xeb: return calculate(operand, sum, acc >> 1);           // LSR
        case 0xec: return calculate(operand, sum, doubled(acc));       // LSL
        case 0xed: return calculate(operand, cpu.reg_a, halved(acc));  // ASR
        case 0xee:                                                     // ASRD
            if (OnB) return calculate(operand, sum, halved(acc));
            record(operand, sum);
            shift_pair_right();
            return STATE_A;
        case 0xfb: return unfinished(OnB ? "opLSRf 2\n" : "opLSRf 1\n");
        case 0xfc: return unfinished(OnB ? "opLSLf 2\n" : "opLSLf 1\n");
        case 0xfd: return unfinished(OnB ? "opASRf 2\n" : "opASRf 1\n");
        case 0xfe: return unfinished(OnB ? "opASRDf 2\n" : "opASRDf 1\n");
        default:  // LSLD
            if (OnB && opcode == 0xef) return unfinished("opLSLD 1\n");
            if (!OnB) cpu.reg_b = doubled(cpu.reg_b);
            return calculate(operand, sum, doubled(acc));
        }
    }

    static SelectState jump_to_page() {
        // The cast makes a negative size count as out of range too.
        if (u32(configuration.memory_size) > CCPU_MEMORY_32K) {
            error_log_printf("Out of range JPP!\n");
            if (OnB) return STATE_BB;
        }
        // The page goes above the 12 bits of J: page 2 with J = 0x345 gives 0x2345. No jump cycles
        // are charged here.
        cpu.reg_pc = (page_from_p() << WORD_BITS) + cpu.reg_j;
        return OnB ? STATE_B : STATE_BB;
    }

    // The first eight of the sixteen also select B for the next instruction.
    static SelectState jump(u8 opcode) {
        const bool selects_b = !bit(opcode, 3);
        // 7 has no case, so 0x57 and 0x5f jump nowhere and only set the next state.
        switch (opcode % 8) {
        case 0:
            if (selects_b) return jump_to_page();
            jump_if(true);
            break;
        case 1: jump_on_minus(opcode); break;
        case 2:
            if (selects_b && !OnB) error_log_printf("The hell? No PC incrementing?\n");
            break;
        case 3: jump_if(cpu.reg_cmp < cpu.reg_acc); break;
        case 4: jump_if(cpu.reg_cmp == cpu.reg_acc); break;
        // Taken when the last result had no carry, which after a subtraction or comparison means a
        // borrow.
        case 5: jump_if(cpu.result_word <= WORD_MASK); break;
        case 6: jump_if(bit(cpu.reg_pa0, 0)); break;
        }
        // From the B form this gives STATE_B, which runs the next instruction on A, so a selection
        // of B does not carry on through a second jump.
        return selects_b && !OnB ? STATE_BB : plain;
    }

    static SelectState vector_instruction(u8 opcode) {
        if (opcode == 0xf0) {
            start_vector();
        } else if (OnB) {
            log_unfinished("opVDR B 1\n");
        } else {
            draw_vector();
        }
        return plain;
    }

    // Rows E and F, which are nearly alike.
    static SelectState run_without_operand(u8 opcode) {
        switch (opcode % 16) {
        case 0x0: return vector_instruction(opcode);
        case 0x1: return set(cpu.reg_j, indirect());
        case 0x2: return load_from_table();
        case 0x3: return multiply_step(indirect());
        case 0x4: OnB ? log_unfinished("opLLT 1\n") : normalize_vector(); return STATE_A;
        // Returning the state unchanged lets a selection of B outlast the wait.
        case 0x5: wait_flag = true; return cpu.reg_state;
        case 0x6: return store(cpu.reg_i);
        case 0x7: return add(indirect());
        case 0x8: return subtract(indirect());
        case 0x9: return logical_and(indirect());
        case 0xa: return load(indirect());
        default: return shift(opcode);
        }
    }

    static SelectState run(u8 opcode) {
        const u32 n = opcode % 16;
        switch (opcode / 16) {
        case 0x0: return load(n << 8);
        case 0x1: return load_input(n);
        case 0x2: return add(immediate(n));
        case 0x3: return subtract(immediate(n));
        case 0x4: return load_j(n);
        case 0x5: return jump(opcode);
        case 0x6: return add(direct(n));
        case 0x7: return subtract(direct(n));
        case 0x8: return set(cpu.reg_p, n);
        case 0x9: return output(n);
        case 0xa: return load(direct(n));
        case 0xb: return compare(direct(n));
        case 0xc: return set(cpu.reg_i, read_ram(direct_address(n)));
        case 0xd: return store(direct_address(n));
        default: return run_without_operand(opcode);
        }
    }
};

}  // namespace

int ccpu_execute(int cycles) {
    ccpu_icount = cycles;
    wait_flag = false;
    // A wait lasts only to the end of its slice; the next slice starts at normal speed, with the
    // instruction after it.
    do {
        const u8 opcode = fetch();
        cpu.reg_state =
            cpu.reg_state == STATE_BB ? Form<true>::run(opcode) : Form<false>::run(opcode);
        // The count may end below zero, and the overshoot is included in the cycles returned.
        ccpu_icount -= ccpu_cycles[opcode] + (wait_flag ? WAITING_CYCLES : 0);
    } while (ccpu_icount > 0);
    return cycles - ccpu_icount;
}

}  // namespace vesk::ccpu

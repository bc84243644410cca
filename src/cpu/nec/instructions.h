// NEC's own instructions, behind opcode 0F: single bits, nibbles and packed-decimal strings.
#pragma once

#include "cpu/i86/instructions.h"
#include "cpu/nec/cycles.h"

namespace vesk::i86 {

// In the order of their encodings.
enum BitOperation { TEST1, CLR1, SET1, NOT1 };

// The values index `warnings` in decimal_string, so both must keep the same order.
enum DecimalOperation { ADD4S, SUB4S, CMP4S };

template <typename T>
void single_bit(auto& cpu, BitOperation operation, bool number_is_immediate) {
    const ModRm m = decode(cpu);
    const T operand = read_operand<T>(cpu, m);
    charge(cpu, cost::single_bit[operation][number_is_immediate]);
    // The immediate follows the ModRM bytes, so it can be fetched only after decode. The number
    // wraps at the operand's width: 11 on a byte means bit 3.
    const unsigned n = (number_is_immediate ? immediate<u8>(cpu) : cpu.cl()) % bit_count<T>;

    // Only TEST1 changes flags, and it writes nothing back.
    if (operation == TEST1) {
        cpu.zero = !bit(operand, n);
        cpu.carry = cpu.overflow = false;
    } else {
        const bool set = operation == NOT1 ? !bit(operand, n) : operation == SET1;
        write_operand(cpu, m, with_bit(operand, n, set));
    }
}

// The low digit of AL and the operand's two form a ring of three.
void rotate_digits(auto& cpu, bool left) {
    // With AL 12 and the operand 34 (hex), left gives 13 and 42, right gives 14 and 23. AL's high
    // digit stays.
    const ModRm m = decode(cpu);
    const u8 operand = read_operand<u8>(cpu, m);
    const u8 incoming = bits(cpu.al(), 0, 4);
    cpu.al() = with_bits(cpu.al(), 0, 4, left ? operand >> 4 : operand);
    write_operand(cpu, m, u8(left ? operand << 4 | incoming : incoming << 4 | operand >> 4));
    charge<u8>(cpu, left ? cost::rol4 : cost::ror4, m);
}

// --- Packed-decimal strings ---------------------------------------------------------------------

int read_digit_pair(auto& cpu, FarAddress address) {
    charge_access<u8>(cpu, cost::bytewise);
    const u8 digits = read<u8>(address);
    return 10 * bits(digits, 4, 4) + bits(digits, 0, 4);
}

// Works in binary on values of two digits: 58 + 67 is 125, which leaves 25 and sets the carry for
// the next pair.
int add_digit_pairs(auto& cpu, FarAddress source, FarAddress destination) {
    const int addend = read_digit_pair(cpu, source) + cpu.carry;
    const int sum = read_digit_pair(cpu, destination) + addend;
    cpu.carry = sum > 99;
    return sum % 100;
}

// The source is taken from the destination. 20 - 35 is -15, which becomes 85 with the carry set as
// a borrow.
int subtract_digit_pairs(auto& cpu, FarAddress source, FarAddress destination) {
    const int minuend = read_digit_pair(cpu, destination);
    const int difference = minuend - read_digit_pair(cpu, source) - cpu.carry;
    cpu.carry = difference < 0;
    return cpu.carry ? difference + 100 : difference;
}

// CL digits at DS:IX and ES:IY, the lowest first. No register changes.
void decimal_string(auto& cpu, DecimalOperation operation) {
    constexpr const char* warnings[] = {
        "Warning: seg_prefix defined for add4s",
        "Warning: seg_prefix defined for sub4s",
        "Warning: seg_prefix defined for cmp4s",
    };
    if (cpu.segment_override != NO_SEGMENT) log_at_pc(cpu, warnings[operation]);

    cpu.carry = false;
    cpu.zero = true;
    // An odd count rounds up to whole bytes, so 5 digits process 3 bytes, high digit included.
    // With CL zero the loop is skipped, leaving carry clear and zero set.
    const int bytes = (cpu.cl() + 1) / 2;
    for (int n = 0; n < bytes; ++n) {
        const FarAddress source = cpu.data_address(cpu.general[SI] + n);
        const FarAddress destination = {cpu.segment[ES], u16(cpu.general[DI] + n)};
        charge(cpu, operation == CMP4S ? cost::decimal_byte_comparison : cost::decimal_byte_sum);

        const int value = operation == ADD4S ? add_digit_pairs(cpu, source, destination)
                                             : subtract_digit_pairs(cpu, source, destination);
        // Zero survives only if every pair came out 0. The final carry does not count: 50 + 50 in
        // one byte leaves both zero and carry set.
        if (value != 0) cpu.zero = false;
        if (operation != CMP4S) {
            charge_access<u8>(cpu, cost::bytewise);
            // Packs the binary value back into two digits, 85 becoming hex 85.
            write(destination, u8((value / 10) << 4 | value % 10));
        }
    }
    charge(cpu, cost::decimal_string);
}

}  // namespace vesk::i86

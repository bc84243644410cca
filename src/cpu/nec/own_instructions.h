// NEC's own instructions, behind opcode 0F: single bits, nibbles and packed-decimal strings.
#pragma once

#include "cpu/i86/access.h"

namespace vesk::x86 {

// In the order of their encodings.
enum BitOperation { TEST1, CLR1, SET1, NOT1 };

// decimal_string indexes its warnings by these values, so both must keep the same order.
enum DecimalOperation { ADD4S, SUB4S, CMP4S };

namespace cost {

// clang-format off
// By operation, then by where the bit number is: in CL, or an immediate.
constexpr Cost single_bit[4][2] = {
    {{{}, {3, 3, 4}}, {{}, {4, 4, 4}}},
    {{{}, {5, 5, 4}}, {{}, {6, 6, 4}}},
    {{{}, {4, 4, 4}}, {{}, {5, 5, 4}}},
    {{{}, {4, 4, 4}}, {{}, {5, 5, 4}}},
};
constexpr CostByForm rol4 = {{{}, {13, 13, 9}},  {{}, {28, 28, 15}}};
constexpr CostByForm ror4 = {{{}, {17, 17, 13}}, {{}, {32, 32, 19}}};
constexpr Cost decimal_byte_sum        = {{}, {19, 19, 18}};
constexpr Cost decimal_byte_comparison = {{}, {19, 19, 14}};
// Charged once a string, even when CL is zero; the byte costs above come once for each pass.
constexpr Cost decimal_string          = {{}, {7, 7, 2}};
constexpr Cost setalc                  = {{}, {3, 3, 3}};
constexpr Cost silent_opcode           = {{}, {2, 2, 2}};
// clang-format on

}  // namespace cost

// TEST1 alone touches the flags; the other three write the operand back.
template <typename T>
void single_bit(auto& cpu, BitOperation operation, bool number_is_immediate) {
    const ModRm m = decode(cpu);
    const T operand = read_operand<T>(cpu, m);
    charge(cpu, cost::single_bit[operation][number_is_immediate]);
    // An immediate number follows the operand's address bytes, so it can be fetched only after
    // decode. It wraps at the operand's width: 19 means bit 3 of a byte or a word.
    const unsigned n = (number_is_immediate ? immediate<u8>(cpu) : cpu.cl()) % bit_count<T>;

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
    const ModRm m = decode(cpu);
    const u8 operand = read_operand<u8>(cpu, m);
    // Taken before AL changes, since it goes into the operand. With low digit 3 in AL and operand
    // 0x12, left leaves 1 and 0x23, right leaves 2 and 0x31.
    const u8 incoming = bits(cpu.al(), 0, 4);
    cpu.al() = with_bits(cpu.al(), 0, 4, left ? operand >> 4 : operand);
    write_operand(cpu, m, u8(left ? operand << 4 | incoming : incoming << 4 | operand >> 4));
    charge<u8>(cpu, left ? cost::rol4 : cost::ror4, m);
}

// --- Packed-decimal strings ---------------------------------------------------------------------

int read_digit_pair(auto& cpu, FarAddress address) {
    charge_access<u8>(cpu, cost::bytewise);
    const u8 digits = read<u8>(address);
    // 0x47 gives 10 * 4 + 7 = 47, so the pairs are added and subtracted in binary.
    return 10 * bits(digits, 4, 4) + bits(digits, 0, 4);
}

// Carry links the pairs: it comes in from the pair below and goes out to the one above. 58 + 67 =
// 125 sets it and returns 25.
int add_digit_pairs(auto& cpu, FarAddress source, FarAddress destination) {
    const int addend = read_digit_pair(cpu, source) + cpu.carry;
    const int sum = read_digit_pair(cpu, destination) + addend;
    cpu.carry = sum > 99;
    return sum % 100;
}

// Carry is the borrow here: 12 - 35 = -23 sets it and returns 77.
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
    // An odd count rounds up, and the high digit of the last byte takes part too: CL = 5 handles
    // three bytes. CL = 0 handles none and leaves carry clear and zero set.
    const int bytes = (cpu.cl() + 1) / 2;
    for (int n = 0; n < bytes; ++n) {
        const FarAddress source = cpu.data_address(cpu.general[SI] + n);
        // The cast wraps the offset from 0xffff to 0 inside ES, which no override replaces.
        const FarAddress destination = {cpu.segment[ES], u16(cpu.general[DI] + n)};
        charge(cpu, operation == CMP4S ? cost::decimal_byte_comparison : cost::decimal_byte_sum);

        const int value = operation == ADD4S ? add_digit_pairs(cpu, source, destination)
                                             : subtract_digit_pairs(cpu, source, destination);
        // Zero covers the whole string, so a later pair must not set it again. It disregards
        // carry: 50 + 50 leaves both set.
        if (value != 0) cpu.zero = false;
        // CMP4S subtracts like SUB4S but keeps only the flags.
        if (operation != CMP4S) {
            charge_access<u8>(cpu, cost::bytewise);
            write(destination, u8((value / 10) << 4 | value % 10));
        }
    }
    charge(cpu, cost::decimal_string);
}

// --- Dispatch -----------------------------------------------------------------------------------

inline void skip_unimplemented(Registers& cpu, int operand_bytes, const char* text) {
    // Operand bytes are stepped over unread; otherwise they would run as the next instruction.
    cpu.ip += operand_bytes;
    log_at_pc(cpu, text);
    charge(cpu, cost::least);
}

void execute_second_opcode(auto& cpu) {
    const u8 opcode = immediate<u8>(cpu);
    switch (opcode) {
    case 0x10 ... 0x1f: {
        // Bit 0 gives the width and bit 3 the source of the number: 0x1d is SET1 on a word, with
        // an immediate.
        const auto operation = BitOperation(bits(opcode, 1, 2));
        return bit(opcode, 0) ? single_bit<u16>(cpu, operation, bit(opcode, 3))
                              : single_bit<u8>(cpu, operation, bit(opcode, 3));
    }
    case 0x20: return decimal_string(cpu, ADD4S);
    case 0x22: return decimal_string(cpu, SUB4S);
    case 0x26: return decimal_string(cpu, CMP4S);
    case 0x28: return rotate_digits(cpu, true);
    case 0x2a: return rotate_digits(cpu, false);
    case 0x31: return skip_unimplemented(cpu, 1, "Unimplemented bitfield INS");
    case 0x33: return skip_unimplemented(cpu, 1, "Unimplemented bitfield EXT");
    case 0x92: return charge(cpu, cost::silent_opcode);
    case 0xe0:
        return skip_unimplemented(cpu, 1, "V33 unimplemented BRKXA (break to expansion address)");
    case 0xf0:
        return skip_unimplemented(cpu, 1,
                                  "V33 unimplemented RETXA (return from expansion address)");
    case 0xff:
        return skip_unimplemented(cpu, 1, "unimplemented BRKEM (break to 8080 emulation mode)");
    // No operand length is assumed, so execution goes on right behind the second opcode byte.
    default: return skip_unimplemented(cpu, 0, "Unknown V20 instruction");
    }
}

}  // namespace vesk::x86

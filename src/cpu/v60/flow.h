// The V60's branches, calls, traps and returns. Displacements count from the opcode.
#pragma once

#include "base/log.h"
#include "cpu/v60/instructions.h"

namespace vesk::v60 {

inline u32 jump_to(u32 target) {
    PC = target;
    return JUMPED;
}

// --- Branches ---

// The displacement is the instruction's last T.
template <typename T>
u32 branch_if(bool taken, u32 length) {
    return taken ? jump_to(PC + as_signed(read<T>(PC + length - sizeof(T)))) : length;
}

// The opcode's low digit is the condition.
template <typename T>
u32 branch() {
    return branch_if<T>(condition(cpu.opcode), 1 + sizeof(T));
}

// DBcc. In the place of the condition "never" stands TB, which only tests the counter for zero.
inline u32 decrement_and_branch() {
    constexpr unsigned never = 11;
    const u8 selector = read<u8>(PC + 1);
    const unsigned code = bits(selector, 5, 3) << 1 | bit(cpu.opcode, 0);
    u32& counter = general(selector);
    return branch_if<u16>(code == never ? counter == 0 : --counter != 0 && condition(code), 4);
}

inline u32 opJMP() { return jump_to(Operands::one().first<u8>().address()); }

// --- Subroutines ---

inline u32 opBSR() {
    constexpr u32 length = 3;
    push(PC + length);
    return branch_if<u16>(true, length);
}

inline u32 opJSR() {
    Operands operands = Operands::one();
    const u32 target = operands.first<u8>().address();
    push(operands.next_instruction());
    return jump_to(target);
}

inline u32 opRSR() { return jump_to(pop()); }

inline u32 opCALL() {
    Operands operands = Operands::two();
    const u32 target = operands.first<u8>().address();
    const u32 arguments = operands.second<u32>().address();
    push(AP);
    AP = arguments;
    push(operands.next_instruction());
    return jump_to(target);
}

inline u32 opRET() {
    const u32 argument_size = Operands::one().first_value<u32>();
    PC = pop();
    AP = pop();
    SP += argument_size;
    return JUMPED;
}

// --- Traps ---

inline u32 trap(u32 vector, u32 exception_code, u32 return_address) {
    push(exception_code << 8);
    enter_vector(vector, return_address);
    return JUMPED;
}

inline u32 opTRAP() {
    constexpr u32 first_vector = 0x30;
    Operands operands = Operands::one();
    const u8 selector = operands.first_value<u8>();
    if (!condition(bits(selector, 4, 4))) return operands.length();
    const u32 vector = first_vector + bits(selector, 0, 4);
    return trap(vector, vector, operands.next_instruction());
}

// Traps on an overflow, and is a NOP otherwise.
inline u32 opBRKV() {
    constexpr u32 vector = 0x15, exception_code = 0x0d;
    if (!cpu.flag_ov) return 1;
    push(PC);
    return trap(vector, exception_code, PC + 1);
}

inline u32 opCHLVL() {
    constexpr u32 first_vector = 0x18, levels = 4;
    Operands operands = Operands::two();
    const u8 level = operands.first_value<u8>();
    const u8 argument = operands.second_value<u8>();
    if (level >= levels) {
        error_log_printf("Illegal data field on opCHLVL\n");
        return operands.length();
    }
    push(argument);
    return trap(first_vector + level, first_vector + level, operands.next_instruction());
}

// The frame comes off the old stack, and the operand's further bytes off the new one.
inline void leave_exception(u16 released) {
    PC = pop();
    v60_write_psw(pop());
    SP += released;
}

inline u32 opRETIS() {
    leave_exception(Operands::one().first_value<u16>());
    return JUMPED;
}

inline u32 opRETIU() {
    const u16 released = Operands::one().first_value<u16>();
    error_log_printf("INTERRUPT: Exiting, reading stack from: %x\n", SP);
    leave_exception(released);
    error_log_printf("INTERRUPT: Exiting PC: %x, SP: %x\n", PC, SP);
    return JUMPED;
}

}  // namespace vesk::v60

// Arithmetic and logic instructions, and the groups whose ModR/M byte picks the operation.
#pragma once

#include "cpu/i86/alu.h"
#include "cpu/i86/flow.h"
#include "cpu/i86/moves.h"

namespace vesk::i86 {

// --- Two operands -------------------------------------------------------------------------------

// Memory of zeros holds a run of ADD [BX+SI],AL, through which a program running wild spends long
// stretches: a family may pass the rest of the run over at once, given what one of them cost.
template <typename T, AluOperation Operation, typename Cpu>
void alu_to_operand(Cpu& cpu) {
    // Taken before decoding, so that the cost handed over below covers the operand's address and
    // accesses as well as the final charge.
    const int before = cpu.icount;
    const ModRm m = decode<Stream::by_family>(cpu);
    const T result = calculate(cpu, Operation, read_operand<T>(cpu, m), general<T>(cpu, m.reg()));
    // CMP is kept from writing, so its operand in memory is only read.
    if (Operation != CMP) write_operand(cpu, m, result);
    charge<T>(cpu, Operation == CMP ? cost::compare_operand : cost::alu_to_operand, m);
    // The test is made at compile time, so a family without this quirk need not have
    // pass_repeated_additions(). A ModR/M byte of 0 is the [BX+SI],AL form.
    if constexpr (Cpu::quirks.passes_runs_of_zeros && Operation == ADD && !is_word<T>) {
        if (m.byte == 0) cpu.pass_repeated_additions(before - cpu.icount);
    }
}

template <typename T, AluOperation Operation>
void alu_to_register(auto& cpu) {
    const ModRm m = decode<Stream::by_family>(cpu);
    T& target = general<T>(cpu, m.reg());
    // The register is the first operand, so SUB, SBB and CMP take the ModR/M operand away from it.
    const T result = calculate(cpu, Operation, target, read_operand<T>(cpu, m));
    if (Operation != CMP) target = result;
    charge<T>(cpu, cost::alu_to_register, m);
}

template <typename T, AluOperation Operation>
void alu_to_accumulator(auto& cpu) {
    T& target = accumulator<T>(cpu);
    const T result = calculate(cpu, Operation, target, immediate<T, Stream::by_family>(cpu));
    if (Operation != CMP) target = result;
    charge(cpu, cost::alu_accumulator);
}

// `Immediate` may be narrower than `T`: a byte of 0xff then acts on a word as 0xffff. Decoding
// comes first because the immediate follows the ModR/M byte and any displacement in the
// instruction stream.
template <typename T, typename Immediate = T, Stream From = Stream::argument>
void alu_immediate_group(auto& cpu) {
    const ModRm m = decode<From>(cpu);
    const auto operation = AluOperation(m.reg());
    const T operand = read_operand<T>(cpu, m);
    const T result = calculate(cpu, operation, operand, T(signed_immediate<Immediate>(cpu)));
    charge<T>(cpu, operation == CMP ? cost::compare_immediate : cost::alu_immediate, m);
    if (operation != CMP) write_operand(cpu, m, result);
}

template <typename T>
void test_register(auto& cpu) {
    const ModRm m = decode<Stream::by_family>(cpu);
    // The result is dropped, as TEST is an AND that keeps only the flags.
    calculate(cpu, AND, read_operand<T>(cpu, m), general<T>(cpu, m.reg()));
    charge<T>(cpu, cost::test_register, m);
}

template <typename T>
void test_accumulator(auto& cpu) {
    calculate(cpu, AND, accumulator<T>(cpu), immediate<T, Stream::by_family>(cpu));
    charge<T>(cpu, cost::test_accumulator);
}

// --- Decimal arithmetic -------------------------------------------------------------------------

inline void decimal_adjust(auto& cpu, int direction) {
    adjust_packed(cpu, direction);
    charge(cpu, cost::decimal_adjust);
}

inline void ascii_adjust(auto& cpu, int direction) {
    adjust_unpacked(cpu, direction);
    charge(cpu, direction > 0 ? cost::aaa : cost::aas);
}

u8 number_base(auto& cpu) {
    // The byte is fetched even where the base is fixed at 10, so that `ip` still moves past it.
    const u8 base = immediate<u8>(cpu);
    return cpu.quirks.fixed_decimal_base ? 10 : base;
}

// AAM.
void split_digits(auto& cpu) {
    const u8 base = number_base(cpu);
    charge(cpu, cost::aam);
    // A base of 0 raises the divide error with AX and the flags not yet touched by the division,
    // but with the cycles already charged.
    if (base == 0) return enter_interrupt(cpu, DIVIDE_ERROR);

    // With base 10, an AL of 53 gives 5 in AH and 3 in AL. For an AL of 10 the result is 0x0100,
    // which sets the zero flag only where AL alone is tested.
    cpu.general[AX] = make_word(cpu.al() / base, cpu.al() % base);
    if (cpu.quirks.aam_tests_whole_word) {
        set_result_flags(cpu, cpu.general[AX]);
    } else {
        set_result_flags(cpu, cpu.al());
    }
}

// AAD.
void join_digits(auto& cpu) {
    const u8 base = number_base(cpu);
    // The sum is cut to a byte before it goes into the whole of AX, which clears AH: 5 and 3 in
    // base 10 give 53. Carry, overflow and aux keep their values.
    cpu.general[AX] = set_result_flags(cpu, u8(cpu.ah() * base + cpu.al()));
    charge(cpu, cost::aad);
}

// --- Opcodes F6 and F7 --------------------------------------------------------------------------

template <typename T>
void test_immediate(auto& cpu, ModRm m, T operand) {
    // calculate() clears aux as for any AND, so the old value is saved for the families that keep
    // it.
    const bool aux = cpu.aux;
    calculate(cpu, AND, operand, immediate<T>(cpu));
    if (cpu.quirks.test_immediate_keeps_aux) cpu.aux = aux;
    charge<T>(cpu, cost::test_immediate, m);
}

// The handler of a divide error returns to the next instruction.
template <typename T>
void divide_by_operand(auto& cpu, ModRm m, T divisor, bool is_signed) {
    const bool fits = divide(cpu, divisor, is_signed);
    // With the quirk, a quotient that does not fit costs nothing here, but a divisor of 0 is still
    // charged.
    if (fits || divisor == 0 || !cpu.quirks.overflowed_division_is_free) {
        charge<T>(cpu, is_signed ? cost::idiv : cost::div, m);
    }
    if (!fits) enter_interrupt(cpu, DIVIDE_ERROR);
}

template <typename T>
void unary_group(auto& cpu) {
    enum { TEST, SECOND_TEST, NOT, NEG, MUL, IMUL, DIV, IDIV };

    const ModRm m = decode(cpu);
    // The operand is read before the operation is known, and so also for the forms that are then
    // reported as undefined.
    const T operand = read_operand<T>(cpu, m);
    switch (m.reg()) {
    case SECOND_TEST:
        if (cpu.quirks.reports_undefined_forms) {
            return report_undefined(
                cpu, m, is_word<T> ? "Undefined opcode 0xf7 0x08" : "Undefined opcode 0xf6 0x08");
        }
        [[fallthrough]];
    case TEST: return test_immediate(cpu, m, operand);
    case NOT:
    case NEG:
        // NEG subtracts from 0, so any operand but 0 sets the carry. NOT goes past calculate() and
        // leaves the flags alone.
        write_operand(cpu, m, m.reg() == NOT ? T(~operand) : calculate<T>(cpu, SUB, 0, operand));
        return charge<T>(cpu, cost::negate, m);
    case MUL:
    case IMUL:
        multiply(cpu, operand, m.reg() == IMUL);
        return charge<T>(cpu, m.reg() == IMUL ? cost::imul : cost::mul, m);
    case DIV:
    case IDIV: return divide_by_operand(cpu, m, operand, m.reg() == IDIV);
    }
}

// --- INC and DEC, and the rest of opcodes FE and FF ---------------------------------------------

enum { INC, DEC, CALL_NEAR, CALL_FAR, JUMP_NEAR, JUMP_FAR, PUSH, NO_OPERATION };

inline void count_register(auto& cpu, unsigned n, bool down) {
    cpu.general[n] = count(cpu, cpu.general[n], down);
    charge<u16>(cpu, cost::increment.in_register);
}

template <typename T>
void count_operand(auto& cpu, ModRm m, T operand) {
    // Anything but INC counts down. byte_group() relies on this for the values above DEC that it
    // lets through.
    write_operand(cpu, m, count(cpu, operand, m.reg() != INC));
    charge<T>(cpu, cost::increment, m);
}

void byte_group(auto& cpu) {
    const ModRm m = decode(cpu);
    const u8 operand = read_operand<u8>(cpu, m);
    // Where undefined forms are not reported, values 2 to 7 go on to count_operand() and act as
    // DEC.
    if (m.reg() > DEC && cpu.quirks.reports_undefined_forms) {
        return report_undefined(cpu, m, "FE Pre with unimplemented mod");
    }
    count_operand(cpu, m, operand);
}

void push_operand(auto& cpu, ModRm m, u16 operand) {
    // A register operand may have to be pushed with another value than the one read, which
    // as_pushed() gives. It is asked before push() lowers SP.
    const bool as_read = m.in_memory() || cpu.quirks.pushes_operand_as_read;
    push(cpu, as_read ? operand : as_pushed(cpu, m.rm()));
    charge<u16>(cpu, cost::push_operand, m);
}

void word_group(auto& cpu) {
    // Only the ModR/M byte is fetched at first, so that the no-operation form ends there without
    // forming an address. The other forms make up for it below if they refer to memory.
    const ModRm m = {fetch(cpu, Stream::by_family)};
    if (m.reg() == NO_OPERATION && !cpu.quirks.reports_undefined_forms) {
        return charge(cpu, cost::least);
    }
    if (m.in_memory()) form_address(cpu, m);
    const u16 operand = read_operand<u16>(cpu, m);

    switch (m.reg()) {
    case INC:
    case DEC: return count_operand(cpu, m, operand);
    case CALL_NEAR: call(cpu, operand); return charge<u16>(cpu, cost::call_indirect, m);
    case CALL_FAR:
        // The word already read is the offset, and the one after it in memory is the segment.
        call(cpu, FarAddress{read_second_word(cpu), operand});
        return charge<u16>(cpu, cost::call_far_indirect, m);
    case JUMP_NEAR: cpu.ip = operand; return charge<u16>(cpu, cost::jump_indirect, m);
    case JUMP_FAR:
        // As in the far call, the segment comes from the second word, but nothing is pushed.
        go_to(cpu, {read_second_word(cpu), operand});
        return charge(cpu, cost::jump_far_indirect);
    case PUSH: return push_operand(cpu, m, operand);
    // Only value 7 gets here, and only where undefined forms are reported, since the early return
    // above takes it otherwise.
    default: return report_undefined(cpu, m, "FF Pre with unimplemented mod");
    }
}

}  // namespace vesk::i86

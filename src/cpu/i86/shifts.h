// The shift and rotate instructions.
#pragma once

#include "cpu/i86/alu.h"
#include "cpu/i86/instructions.h"

namespace vesk::i86 {

// By their byte opcodes.
enum class ShiftCount : u8 { immediate = 0xc0, one = 0xd0, cl = 0xd2 };

template <typename T>
void charge_shift(auto& cpu, ModRm m, bool counted, unsigned places) {
    if (!cpu.quirks.charges_each_place) {
        // A count of 0 is charged as a counted shift, without the cost for several places.
        charge<T>(cpu, places == 1 ? cost::shift_once : cost::shift_counted, m);
        if (places > 1) charge(cpu, cost::shift_several_places);
        return;
    }
    charge<T>(cpu, counted ? cost::shift_counted : cost::shift_once, m);
    if (m.reg() != SAL && (counted || m.reg() >= SHL)) cpu.icount -= places;
}

template <typename T, ShiftCount Count>
void shift_group(auto& cpu) {
    constexpr Stream from = Count == ShiftCount::immediate ? Stream::argument : Stream::by_family;
    constexpr bool counted = Count != ShiftCount::one;

    const ModRm m = decode<from>(cpu);
    const auto operation = ShiftOperation(m.reg());
    const T operand = read_operand<T>(cpu, m);
    unsigned places = !counted ? 1 : Count == ShiftCount::cl ? cpu.cl() : immediate<u8>(cpu);
    charge_shift<T>(cpu, m, counted, places);

    // The operand and any count byte have been fetched and charged by now, so leaving early still
    // puts IP at the next instruction.
    if (operation == SAL && cpu.quirks.reports_undefined_forms) {
        return error_log_printf("%06x: Undefined opcode 0x%02x 0x30 (SHLA)\n",
                                cpu.code_address().linear(), int(Count) + is_word<T>);
    }
    // The 80186 uses the low five bits of the count: 33 shifts once, and 32 leaves operand and
    // flags alone.
    if (cpu.model == MODEL_80186) places %= 32;
    if (places == 0) return;

    const T result = operation < SHL ? rotate(cpu, operation, operand, places)
                                     : shift(cpu, operation, operand, places);
    // A single place overflows when it changes the sign: byte 0x40 shifted left gives 0x80, and
    // their exclusive or, 0xc0, is negative. For other counts this step leaves OF as it was.
    if (places == 1 && !(counted && cpu.quirks.counted_shifts_keep_overflow)) {
        cpu.overflow = is_negative(T(operand ^ result));
    }
    write_operand(cpu, m, result);
}

}  // namespace vesk::i86

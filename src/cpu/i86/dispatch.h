// The opcode map that all of the 8086 family share, and the step from one boundary to the next.
#pragma once

#include "cpu/i86/extensions.h"

namespace vesk::i86 {

// A case that breaks ends the step with Next::boundary. One that returns lets its handler say
// whether something must still follow: the rest of a prefixed instruction, or a successor that no
// interrupt may separate from it. A new handler that returns a Next has to be returned here too,
// or its request is lost.
[[gnu::always_inline]] inline Next execute_opcode(auto& cpu, u8 opcode) {
    // clang-format off
    switch (opcode) {
    case 0x00: alu_to_operand<u8, ADD>(cpu); break;
    case 0x01: alu_to_operand<u16, ADD>(cpu); break;
    case 0x02: alu_to_register<u8, ADD>(cpu); break;
    case 0x03: alu_to_register<u16, ADD>(cpu); break;
    case 0x04: alu_to_accumulator<u8, ADD>(cpu); break;
    case 0x05: alu_to_accumulator<u16, ADD>(cpu); break;
    case 0x06: push_segment(cpu, ES); break;
    case 0x07: pop_segment(cpu, ES); break;
    case 0x08: alu_to_operand<u8, OR>(cpu); break;
    case 0x09: alu_to_operand<u16, OR>(cpu); break;
    case 0x0a: alu_to_register<u8, OR>(cpu); break;
    case 0x0b: alu_to_register<u16, OR>(cpu); break;
    case 0x0c: alu_to_accumulator<u8, OR>(cpu); break;
    case 0x0d: alu_to_accumulator<u16, OR>(cpu); break;
    case 0x0e: push_segment(cpu, CS); break;

    case 0x10: alu_to_operand<u8, ADC>(cpu); break;
    case 0x11: alu_to_operand<u16, ADC>(cpu); break;
    case 0x12: alu_to_register<u8, ADC>(cpu); break;
    case 0x13: alu_to_register<u16, ADC>(cpu); break;
    case 0x14: alu_to_accumulator<u8, ADC>(cpu); break;
    case 0x15: alu_to_accumulator<u16, ADC>(cpu); break;
    case 0x16: push_segment(cpu, SS); break;
    // Interrupts wait for one more instruction, so that a program can load SP right after SS. An
    // interrupt between the two would push onto the new segment at the old offset. Popping ES or
    // DS has no such need and simply breaks.
    case 0x17: pop_segment(cpu, SS); return cpu.hold_off_interrupts();
    case 0x18: alu_to_operand<u8, SBB>(cpu); break;
    case 0x19: alu_to_operand<u16, SBB>(cpu); break;
    case 0x1a: alu_to_register<u8, SBB>(cpu); break;
    case 0x1b: alu_to_register<u16, SBB>(cpu); break;
    case 0x1c: alu_to_accumulator<u8, SBB>(cpu); break;
    case 0x1d: alu_to_accumulator<u16, SBB>(cpu); break;
    case 0x1e: push_segment(cpu, DS); break;
    case 0x1f: pop_segment(cpu, DS); break;

    case 0x20: alu_to_operand<u8, AND>(cpu); break;
    case 0x21: alu_to_operand<u16, AND>(cpu); break;
    case 0x22: alu_to_register<u8, AND>(cpu); break;
    case 0x23: alu_to_register<u16, AND>(cpu); break;
    case 0x24: alu_to_accumulator<u8, AND>(cpu); break;
    case 0x25: alu_to_accumulator<u16, AND>(cpu); break;
    // The override has to outlive this call, so a prefix asks for the rest of its instruction; a
    // plain break would end the step, and the next step would clear the override before the
    // operand is reached.
    case 0x26: return override_segment(cpu, ES);
    // The sign gives the direction: +1 adjusts after an addition, -1 after a subtraction. The
    // ASCII adjustments below follow the same rule.
    case 0x27: decimal_adjust(cpu, +1); break;
    case 0x28: alu_to_operand<u8, SUB>(cpu); break;
    case 0x29: alu_to_operand<u16, SUB>(cpu); break;
    case 0x2a: alu_to_register<u8, SUB>(cpu); break;
    case 0x2b: alu_to_register<u16, SUB>(cpu); break;
    case 0x2c: alu_to_accumulator<u8, SUB>(cpu); break;
    case 0x2d: alu_to_accumulator<u16, SUB>(cpu); break;
    case 0x2e: return override_segment(cpu, CS);
    case 0x2f: decimal_adjust(cpu, -1); break;

    case 0x30: alu_to_operand<u8, XOR>(cpu); break;
    case 0x31: alu_to_operand<u16, XOR>(cpu); break;
    case 0x32: alu_to_register<u8, XOR>(cpu); break;
    case 0x33: alu_to_register<u16, XOR>(cpu); break;
    case 0x34: alu_to_accumulator<u8, XOR>(cpu); break;
    case 0x35: alu_to_accumulator<u16, XOR>(cpu); break;
    case 0x36: return override_segment(cpu, SS);
    case 0x37: ascii_adjust(cpu, +1); break;
    case 0x38: alu_to_operand<u8, CMP>(cpu); break;
    case 0x39: alu_to_operand<u16, CMP>(cpu); break;
    case 0x3a: alu_to_register<u8, CMP>(cpu); break;
    case 0x3b: alu_to_register<u16, CMP>(cpu); break;
    case 0x3c: alu_to_accumulator<u8, CMP>(cpu); break;
    case 0x3d: alu_to_accumulator<u16, CMP>(cpu); break;
    case 0x3e: return override_segment(cpu, DS);
    case 0x3f: ascii_adjust(cpu, -1); break;

    // The low three bits of the opcode are the register number, so 0x43 counts BX up and 0x4b
    // counts it down. The last argument is true for counting down.
    case 0x40 ... 0x47: count_register(cpu, opcode % 8, false); break;
    case 0x48 ... 0x4f: count_register(cpu, opcode % 8, true); break;

    case 0x50 ... 0x57: push_register(cpu, opcode % 8); break;
    case 0x58 ... 0x5f: pop_register(cpu, opcode % 8); break;

    // Conditions come in pairs, with the odd opcode negating the even one, so eight conditions
    // cover sixteen branches.
    case 0x70: branch(cpu, holds(cpu, Condition::overflow)); break;
    case 0x71: branch(cpu, !holds(cpu, Condition::overflow)); break;
    case 0x72: branch(cpu, holds(cpu, Condition::below)); break;
    case 0x73: branch(cpu, !holds(cpu, Condition::below)); break;
    case 0x74: branch(cpu, holds(cpu, Condition::equal)); break;
    case 0x75: branch(cpu, !holds(cpu, Condition::equal)); break;
    case 0x76: branch(cpu, holds(cpu, Condition::below_or_equal)); break;
    case 0x77: branch(cpu, !holds(cpu, Condition::below_or_equal)); break;
    case 0x78: branch(cpu, holds(cpu, Condition::sign)); break;
    case 0x79: branch(cpu, !holds(cpu, Condition::sign)); break;
    case 0x7a: branch(cpu, holds(cpu, Condition::parity)); break;
    case 0x7b: branch(cpu, !holds(cpu, Condition::parity)); break;
    case 0x7c: branch(cpu, holds(cpu, Condition::less)); break;
    case 0x7d: branch(cpu, !holds(cpu, Condition::less)); break;
    case 0x7e: branch(cpu, holds(cpu, Condition::less_or_equal)); break;
    case 0x7f: branch(cpu, !holds(cpu, Condition::less_or_equal)); break;

    // 0x82 performs the same operations on bytes, but only this opcode passes Stream::by_family,
    // so the two cases can't be merged.
    case 0x80: alu_immediate_group<u8, u8, Stream::by_family>(cpu); break;
    case 0x81: alu_immediate_group<u16>(cpu); break;
    case 0x82: alu_immediate_group<u8>(cpu); break;
    // The operand is a word but the immediate is one byte, which is sign-extended: 0xff adds -1,
    // not 255.
    case 0x83: alu_immediate_group<u16, u8>(cpu); break;
    case 0x84: test_register<u8>(cpu); break;
    case 0x85: test_register<u16>(cpu); break;
    case 0x86: exchange<u8>(cpu); break;
    case 0x87: exchange<u16>(cpu); break;
    case 0x88: move_to_operand<u8>(cpu); break;
    case 0x89: move_to_operand<u16>(cpu); break;
    case 0x8a: move_from_operand<u8>(cpu); break;
    case 0x8b: move_from_operand<u16>(cpu); break;
    case 0x8c: store_segment(cpu); break;
    case 0x8d: load_effective_address(cpu); break;
    // Which segment register is loaded is known only after decoding, unlike 0x17, where the opcode
    // names SS. The handler therefore decides whether interrupts must wait.
    case 0x8e: return load_segment(cpu);
    case 0x8f: pop_operand(cpu); break;

    // The range starts at 0x91 because 0x90, which would exchange AX with itself, goes to
    // execute_own.
    case 0x91 ... 0x97: exchange_accumulator(cpu, opcode % 8); break;
    case 0x98: extend_sign<u8>(cpu); break;
    case 0x99: extend_sign<u16>(cpu); break;
    case 0x9a: call_far(cpu); break;
    case 0x9c: push_flags(cpu); break;
    // The popped flags may turn on interrupts or tracing, which take effect around the following
    // instruction, so the handler picks the Next. The same goes for return_from_interrupt.
    case 0x9d: return pop_flags(cpu);
    case 0x9e: store_ah_in_flags(cpu); break;
    case 0x9f: load_ah_from_flags(cpu); break;

    case 0xa0: load_direct<u8>(cpu); break;
    case 0xa1: load_direct<u16>(cpu); break;
    case 0xa2: store_direct<u8>(cpu); break;
    case 0xa3: store_direct<u16>(cpu); break;
    case 0xa4: string_instruction<u8, MOVS>(cpu); break;
    case 0xa5: string_instruction<u16, MOVS>(cpu); break;
    case 0xa6: string_instruction<u8, CMPS>(cpu); break;
    case 0xa7: string_instruction<u16, CMPS>(cpu); break;
    case 0xa8: test_accumulator<u8>(cpu); break;
    case 0xa9: test_accumulator<u16>(cpu); break;
    case 0xaa: string_instruction<u8, STOS>(cpu); break;
    case 0xab: string_instruction<u16, STOS>(cpu); break;
    case 0xac: string_instruction<u8, LODS>(cpu); break;
    case 0xad: string_instruction<u16, LODS>(cpu); break;
    case 0xae: string_instruction<u8, SCAS>(cpu); break;
    case 0xaf: string_instruction<u16, SCAS>(cpu); break;

    case 0xb0 ... 0xb7: load_immediate<u8>(cpu, opcode % 8); break;
    case 0xb8 ... 0xbf: load_immediate<u16>(cpu, opcode % 8); break;

    // The count of bytes to release is fetched as an argument, before the return replaces IP. The
    // form without a count passes 0.
    case 0xc2: return_near(cpu, immediate<u16>(cpu), cost::return_near_releasing); break;
    case 0xc3: return_near(cpu, 0, cost::return_near); break;
    case 0xc4: load_far_pointer(cpu, ES); break;
    case 0xc5: load_far_pointer(cpu, DS); break;
    case 0xc6: move_immediate<u8>(cpu); break;
    case 0xc7: move_immediate<u16>(cpu); break;
    case 0xca: return_far(cpu, immediate<u16>(cpu), cost::return_far_releasing); break;
    case 0xcb: return_far(cpu, 0, cost::return_far); break;
    case 0xcc: software_interrupt(cpu, BREAKPOINT, cost::breakpoint); break;
    case 0xcd: software_interrupt(cpu, immediate<u8>(cpu), cost::software_interrupt); break;
    case 0xce: interrupt_on_overflow(cpu); break;
    case 0xcf: return return_from_interrupt(cpu);

    case 0xd0: shift_group<u8, ShiftCount::one>(cpu); break;
    case 0xd1: shift_group<u16, ShiftCount::one>(cpu); break;
    case 0xd2: shift_group<u8, ShiftCount::cl>(cpu); break;
    case 0xd3: shift_group<u16, ShiftCount::cl>(cpu); break;
    case 0xd4: split_digits(cpu); break;
    case 0xd5: join_digits(cpu); break;
    case 0xd7: translate(cpu); break;

    // The flag test is only half of the condition; loop also counts CX down. Plain LOOP passes
    // true, leaving CX alone to decide.
    case 0xe0: loop(cpu, !cpu.zero, cost::loopne); break;
    case 0xe1: loop(cpu, cpu.zero, cost::loope); break;
    case 0xe2: loop(cpu, true, cost::loop); break;
    // This tests CX without changing it, so it goes through branch and not loop.
    case 0xe3: branch(cpu, cpu.general[CX] == 0, cost::jcxz); break;
    case 0xe4: input<u8>(cpu, immediate<u8>(cpu), cost::in_fixed); break;
    // The template argument is the width of the data, not of the port. A port in the code is a
    // single byte even for a word transfer, so it reaches 0 to 255; the DX forms reach all 65536.
    case 0xe5: input<u16>(cpu, immediate<u8>(cpu), cost::in_fixed); break;
    case 0xe6: output<u8>(cpu, immediate<u8>(cpu), cost::out_fixed); break;
    case 0xe7: output<u16>(cpu, immediate<u8>(cpu), cost::out_fixed); break;
    case 0xe8: call_relative(cpu); break;
    case 0xe9: jump_relative<u16>(cpu); break;
    case 0xea: jump_far(cpu); break;
    case 0xec: input<u8>(cpu, cpu.general[DX], cost::in_dx); break;
    case 0xed: input<u16>(cpu, cpu.general[DX], cost::in_dx); break;
    case 0xee: output<u8>(cpu, cpu.general[DX], cost::out_dx); break;
    case 0xef: output<u16>(cpu, cpu.general[DX], cost::out_dx); break;

    case 0xf5: change_flag(cpu, cpu.carry, !cpu.carry); break;
    case 0xf6: unary_group<u8>(cpu); break;
    case 0xf7: unary_group<u16>(cpu); break;
    case 0xf8: change_flag(cpu, cpu.carry, false); break;
    case 0xf9: change_flag(cpu, cpu.carry, true); break;
    // Only clearing the interrupt flag is handled here. Setting it, 0xfb, falls to execute_own.
    case 0xfa: change_flag(cpu, cpu.interrupt_enable, false); break;
    case 0xfc: change_flag(cpu, cpu.descending, false); break;
    case 0xfd: change_flag(cpu, cpu.descending, true); break;
    case 0xfe: byte_group(cpu); break;
    case 0xff: word_group(cpu); break;

    // Opcodes on which the models may differ end up here, among them 0x0f, 0x60 to 0x6f, 0xc0,
    // 0xc1, 0xc8 and 0xc9. The result is passed on as it is, so the family can also ask for a
    // successor.
    default: return cpu.execute_own(opcode);
    }
    // clang-format on
    return Next::boundary;
}

// Must run before the first fetch, so that instr_start is the address of the first prefix if there
// is one. It also drops the prefixes of the previous instruction, so it may not run between a
// prefix and its opcode.
inline void begin_instruction(I86Registers& cpu) {
    cpu.instr_start = cpu.code_address();
    cpu.segment_override = NO_SEGMENT;
    cpu.repeat = Repeat::none;
}

// A code segment of nothing but prefixes would hold the real chip for ever.
constexpr int most_opcodes_in_a_step = 0x10000;

// What follows a prefix, or an instruction that its successor must follow at once: the rest of
// the step. Apart from the step itself, so that the step of a plain instruction carries none of it.
template <typename Cpu>
[[gnu::noinline]] void continue_step(Cpu& cpu, Next next) {
    // Both requests are remembered until the chain ends, since the instruction that made one may
    // be followed by another that asks for a successor of its own.
    bool poll = false;
    bool trap = false;
    // The count starts at 1 for the opcode that execute_step has already run.
    for (int opcodes = 1; next != Next::boundary; ++opcodes) {
        // After a prefix the state must stay. With POP SS and then an ES override before a MOV,
        // the first round starts a new instruction and runs the prefix; the second gets Next::rest
        // and leaves the override in place for the MOV.
        if (next != Next::rest) begin_instruction(cpu);
        poll |= next == Next::successor_then_poll;
        trap |= next == Next::successor_then_trap;
        // By now 65536 opcodes have run, as many as a segment has bytes. The chain is cut here,
        // and the next step starts without the prefixes gathered so far.
        if (opcodes == most_opcodes_in_a_step) {
            // Taking one cycle per opcode makes sure that time moves on; otherwise an endless run
            // of free prefixes could keep the caller from ever using up its cycles.
            cpu.icount -= opcodes;  // repeat prefixes cost nothing by themselves
            break;
        }
        next = execute_opcode(cpu, fetch(cpu, Stream::opcode));
    }
    // Polling waits until the successor is complete, so a pair such as STI and RET is not split by
    // an interrupt that was already pending.
    if (poll) cpu.poll_interrupt();
    if (trap) enter_interrupt(cpu, SINGLE_STEP);
}

// Runs an instruction with its prefixes, and any that must follow it at once.
[[gnu::always_inline]] inline void execute_step(auto& cpu) {
    // Comes ahead of the fetch below, which moves IP past the opcode.
    begin_instruction(cpu);
    const Next next = execute_opcode(cpu, fetch(cpu, Stream::opcode));
    if (next != Next::boundary) [[unlikely]]
        continue_step(cpu, next);
}

}  // namespace vesk::i86

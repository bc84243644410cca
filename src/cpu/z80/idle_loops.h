// Loops that only pass time are not run: their cycles and refresh counts are taken in one step.
#pragma once

#include <algorithm>

#include "cpu/z80/access.h"

namespace vesk::z80 {

// The opcodes that the core looks for, or whose cost it needs, outside the dispatch.
enum Opcode : u8 {
    OP_NOP = 0x00,
    OP_JR = 0x18,
    OP_JR_NZ = 0x20,
    OP_LD_SP_NN = 0x31,
    OP_LD_A_R = 0x78,  // plus the register's number
    OP_OR_R = 0xb0,    // likewise
    OP_JP_NZ = 0xc2,
    OP_JP = 0xc3,
    OP_RST = 0xc7,  // plus the target
    OP_CALL = 0xcd,
    OP_PREFIX_IX = 0xdd,
    OP_EI = 0xfb,
    OP_PREFIX_IY = 0xfd,
    OP_RST_38 = 0xff,
};

template <typename Cpu>
int cost_of(Cpu& cpu, u8 opcode) {
    return cpu.cycles[Z80_TABLE_MAIN][opcode];
}

template <typename Cpu>
int cost_when_taken(Cpu& cpu, u8 opcode) {
    return cost_of(cpu, opcode) + cpu.cycles[Z80_TABLE_EXTRA][opcode];
}

// Lets at least `cycles` pass, as the NOPs that a halted CPU runs.
template <typename Cpu>
void burn(Cpu& cpu, int cycles) {
    if (cycles <= 0) return;
    const int count = (cycles - 1) / Cpu::nop_cycles + 1;
    cpu.r += count;
    cpu.icount -= count * Cpu::nop_cycles;
}

// Skips as many rounds of a loop as fit into `cycles`, up to `limit`, and gives their number.
inline int skip_rounds(Z80Registers& cpu, int cycles, int round_cycles, int round_instructions,
                       int limit = 0x7fffffff) {
    if (cycles <= 0 || round_cycles <= 0) return 0;
    const int rounds = std::min(cycles / round_cycles, limit);
    cpu.r += u32(rounds) * round_instructions;
    cpu.icount -= rounds * round_cycles;
    return rounds;
}

// After a jump that went `distance` bytes back from its own opcode: to itself, or to a NOP, EI or
// LD SP,nn just before it.
template <typename Cpu>
[[gnu::noinline]] void skip_endless_loop(Cpu& cpu, u8 jump, int distance) {
    if (cpu.ei_delay_active) return;
    const auto skip_with = [&](u8 first) {
        const int first_cost = cost_of(cpu, first);
        skip_rounds(cpu, cpu.icount - first_cost, first_cost + cost_of(cpu, jump), 2);
    };
    const u8 target = opcode_at(cpu, cpu.pc);
    if (distance == 0) skip_rounds(cpu, cpu.icount, cost_of(cpu, jump), 1);
    if (distance == 1 && (target == OP_NOP || target == OP_EI)) skip_with(OP_NOP);
    if (distance == 3 && target == OP_LD_SP_NN) skip_with(OP_LD_SP_NN);
}

// After DEC rr: LD A with one half of rr, OR with the other, and a jump back while not zero.
// `high` is the register number of the pair's high half.
template <typename Cpu>
[[gnu::noinline]] void skip_counting_loop(Cpu& cpu, u16& pair, u8 high) {
    const u8 low = high + 1;
    const auto code = [&](int offset) { return opcode_at(cpu, cpu.pc + offset); };
    const auto tests = [&](u8 first, u8 second) {
        return code(0) == OP_LD_A_R + first && code(1) == OP_OR_R + second;
    };
    if (pair <= 1 || cpu.pc > 0xfffb || !(tests(high, low) || tests(low, high))) return;

    const u8 jump = code(2);
    const bool loops_by_jr = jump == OP_JR_NZ && i8(code(3)) == -5;
    const bool loops_by_jp =
        jump == OP_JP_NZ &&
        make_word(operand_at(cpu, cpu.pc + 4), operand_at(cpu, cpu.pc + 3)) == cpu.pc - 1;
    if (!loops_by_jr && !loops_by_jp) return;

    const int round_cycles =
        cost_of(cpu, OP_LD_A_R + high) + cost_of(cpu, OP_OR_R + low) + cost_when_taken(cpu, jump);
    pair -= skip_rounds(cpu, cpu.icount - 1, round_cycles, 4, pair);
}

}  // namespace vesk::z80

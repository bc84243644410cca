// The 6502, 2A03, 65C02 and 6510 at work: their own instructions, their opcode maps and the loop.
#include <utility>

#include "base/log.h"
#include "cpu/m6502/common_opcodes.h"
#include "cpu/m6502/cycles.h"
#include "cpu/m6502/dispatch.h"
#include "cpu/m6502/state.h"

namespace vesk::m6502 {
namespace {

using Cpu = M6502Context;
using Map = HandlerTable<Cpu>;

// --- The 6502 and 2A03 --------------------------------------------------------------------------

template <bool ClearsDecimal>
void software_interrupt(Cpu& cpu) {
    ++cpu.pc;
    enter_handler(cpu, VECTOR_IRQ, cpu.p | FLAG_B, ClearsDecimal);
}

void load_status(Cpu& cpu, u8 status, bool was_masked) {
    cpu.p = status;
    if (was_masked && !cpu.flag(FLAG_I) && cpu.irq_state != LINE_CLEAR) cpu.after_cli = true;
}

void clear_interrupt_mask(Cpu& cpu) { load_status(cpu, cpu.p & ~FLAG_I, cpu.flag(FLAG_I)); }
void pull_status(Cpu& cpu) { load_status(cpu, pull(cpu) | FLAG_R | FLAG_B, cpu.flag(FLAG_I)); }

void return_from_interrupt(Cpu& cpu) {
    const u8 status = pull(cpu);
    cpu.pc = pull16(cpu);
    load_status(cpu, status | FLAG_R | FLAG_B, true);
}

// The pointer's second byte comes from the page of its first.
void jump_indirect_within_page(Cpu& cpu) {
    const u16 pointer = fetch_operand16(cpu);
    const u8 low = read(cpu, pointer);
    const u8 high = read(cpu, make_word(high_byte(pointer), low_byte(pointer + 1)));
    cpu.jump(make_word(high, low));
}

[[gnu::noinline]] void illegal(Cpu& cpu) {
    const u16 address = cpu.pc - 1;
    error_log_printf("M6502 illegal opcode %04x: %02x\n", address, opcode_at(cpu, address));
}

template <DecimalMode Decimal>
constexpr Map documented_handlers(Handler<Cpu> undefined) {
    Map map = common_handlers<Decimal, Cpu>(undefined);
    map[0x00] = software_interrupt<false>;  // BRK
    map[0x28] = pull_status;                // PLP
    map[0x40] = return_from_interrupt;      // RTI
    map[0x58] = clear_interrupt_mask;       // CLI
    map[0x6c] = jump_indirect_within_page;  // JMP (abs)
    return map;
}

// --- The 65C02 ----------------------------------------------------------------------------------

void test_for_zero(Cpu& cpu, u8 value) { set_zero(cpu, !(cpu.a & value)); }

// A pointer that straddles two pages is read correctly, and gives a cycle back.
void jump_through(Cpu& cpu, u16 pointer) {
    if (low_byte(pointer) == 0xff) ++cpu.icount;
    cpu.jump(read16(cpu, pointer));
}

constexpr Map m65c02_handlers() {
    Map map = documented_handlers<CMOS_DECIMAL>(illegal);
    add_cmos_instructions<test_for_zero>(map);
    map[0x00] = software_interrupt<true>;
    map[0x6c] = [](Cpu& cpu) { jump_through(cpu, fetch_operand16(cpu)); };
    map[0x7c] = [](Cpu& cpu) { jump_through(cpu, timed_sum(cpu, fetch_operand16(cpu), cpu.x)); };
    return map;
}

// --- The 6510: what the NMOS die does with the undocumented opcodes -----------------------------

constexpr auto add = add_with_carry<NMOS_DECIMAL, Cpu>;
constexpr auto subtract = subtract_with_carry<NMOS_DECIMAL, Cpu>;

// The bits of A that read as set while it is both source and target of the internal bus.
constexpr u8 leaking_bits = 0xee;

// The old value goes back to memory while the new one is being worked out.
template <auto Operation>
u8 after_rewriting(Cpu& cpu, u8 value) {
    write(cpu, cpu.ea, value);
    return Operation(cpu, value);
}

template <auto Change, auto Consume>
u8 combined(Cpu& cpu, u8 value) {
    const u8 result = Change(cpu, value);
    Consume(cpu, result);
    return result;
}

// A documented read-modify-write group, and beside it the one that goes on to use the result.
template <auto Change, auto Consume>
constexpr void add_modify_groups(Map& map, int row) {
    add_modify_group<after_rewriting<Change>>(map, row);
    constexpr auto both = combined<Change, Consume>;
    map[row + 0x03] = modify<both, X_INDIRECT>;
    map[row + 0x07] = modify<both, ZERO_PAGE>;
    map[row + 0x0f] = modify<both, ABSOLUTE>;
    map[row + 0x13] = modify<both, INDIRECT_Y>;
    map[row + 0x17] = modify<both, ZERO_PAGE_X>;
    map[row + 0x1b] = modify<both, ABSOLUTE_Y>;
    map[row + 0x1f] = modify<both, ABSOLUTE_X>;
}

void lax(Cpu& cpu, u8 value) { cpu.a = cpu.x = set_nz(cpu, value); }
void lxa(Cpu& cpu, u8 value) { lax(cpu, (cpu.a | leaking_bits) & value); }
void xaa(Cpu& cpu, u8 value) { load<A>(cpu, (cpu.a | leaking_bits) & cpu.x & value); }
void asr(Cpu& cpu, u8 value) { cpu.a = shift_right(cpu, cpu.a & value); }

void las(Cpu& cpu, u8 value) {
    cpu.s &= value;
    lax(cpu, cpu.s);
}

void anc(Cpu& cpu, u8 value) {
    bitwise_and(cpu, value);
    set_carry(cpu, is_negative(cpu.a));
}

void axs(Cpu& cpu, u8 value) {
    cpu.x &= cpu.a;
    compare<X>(cpu, value);
    cpu.x -= value;
}

// AND and ROR, through the adder: it supplies C and V, and in decimal mode adjusts the digits.
void arr(Cpu& cpu, u8 value) {
    const u8 masked = cpu.a & value;
    cpu.a = rotate_right(cpu, masked);
    set_carry_and_overflow(cpu, bit(masked, 7), bit(masked, 7) != bit(masked, 6));
    if (!cpu.flag(FLAG_D)) return;

    const auto needs_adjusting = [](u8 digit) { return digit + (digit & 1) > 5; };
    if (needs_adjusting(masked & 0x0f)) cpu.a = with_bits(cpu.a, 0, 4, cpu.a + 6);
    set_carry(cpu, needs_adjusting(masked >> 4));
    if (cpu.flag(FLAG_C)) cpu.a += 0x60;
}

template <Mode M>
void sax(Cpu& cpu) {
    write(cpu, effective_address<M>(cpu), cpu.a & cpu.x);
}

template <Mode M>
void store_masked_by_page(Cpu& cpu, u8 value) {
    const u16 address = effective_address<M>(cpu);
    write(cpu, address, value & (high_byte(address) + 1));
}

void shs(Cpu& cpu) {
    cpu.s = cpu.a & cpu.x;
    store_masked_by_page<ABSOLUTE_Y>(cpu, cpu.s);
}

template <int Bytes>
void skip(Cpu& cpu) {
    cpu.pc += Bytes;
}

// The CPU stays on this opcode until it is reset.
[[gnu::noinline]] void jam(Cpu& cpu) {
    --cpu.pc;
    error_log_printf("M6510 KILL opcode %04x: %02x\n", cpu.pc, opcode_at(cpu, cpu.pc));
}

// clang-format off
constexpr Map m6510_handlers() {
    Map map = documented_handlers<NMOS_DECIMAL>(jam);
    add_modify_groups<shift_left<Cpu>, bitwise_or<Cpu>>(map, 0x00);     // ASL, SLO
    add_modify_groups<rotate_left<Cpu>, bitwise_and<Cpu>>(map, 0x20);   // ROL, RLA
    add_modify_groups<shift_right<Cpu>, exclusive_or<Cpu>>(map, 0x40);  // LSR, SRE
    add_modify_groups<rotate_right<Cpu>, add>(map, 0x60);               // ROR, RRA
    add_modify_groups<decrement<Cpu>, compare<A, Cpu>>(map, 0xc0);      // DEC, DCP
    add_modify_groups<increment<Cpu>, subtract>(map, 0xe0);             // INC, ISB

    map[0x83] = sax<X_INDIRECT>;
    map[0x87] = sax<ZERO_PAGE>;
    map[0x8f] = sax<ABSOLUTE>;
    map[0x97] = sax<ZERO_PAGE_Y>;
    map[0xa3] = consume<lax, X_INDIRECT>;
    map[0xa7] = consume<lax, ZERO_PAGE>;
    map[0xaf] = consume<lax, ABSOLUTE>;
    map[0xb3] = consume<lax, INDIRECT_Y>;
    map[0xb7] = consume<lax, ZERO_PAGE_Y>;
    map[0xbf] = consume<lax, ABSOLUTE_Y>;
    map[0xbb] = consume<las, ABSOLUTE_Y>;

    map[0x0b] = map[0x2b] = consume<anc, IMMEDIATE>;
    map[0x4b] = consume<asr, IMMEDIATE>;
    map[0x6b] = consume<arr, IMMEDIATE>;
    map[0x8b] = consume<xaa, IMMEDIATE>;
    map[0xab] = consume<lxa, IMMEDIATE>;
    map[0xcb] = consume<axs, IMMEDIATE>;
    map[0xeb] = consume<subtract, IMMEDIATE>;

    map[0x93] = [](Cpu& cpu) { store_masked_by_page<INDIRECT_Y>(cpu, cpu.a & cpu.x); };  // SHA
    map[0x9f] = [](Cpu& cpu) { store_masked_by_page<ABSOLUTE_Y>(cpu, cpu.a & cpu.x); };
    map[0x9c] = [](Cpu& cpu) { store_masked_by_page<ABSOLUTE_X>(cpu, cpu.y); };          // SHY
    map[0x9e] = [](Cpu& cpu) { store_masked_by_page<ABSOLUTE_Y>(cpu, cpu.x); };          // SHX
    map[0x9b] = shs;

    for (const int nop : {0x1a, 0x3a, 0x5a, 0x7a, 0xda, 0xfa}) map[nop] = skip<0>;
    for (const int nop : {0x80, 0x82, 0x89, 0xc2, 0xe2, 0x04, 0x44, 0x64}) map[nop] = skip<1>;
    for (const int nop : {0x14, 0x34, 0x54, 0x74, 0xd4, 0xf4}) map[nop] = skip<1>;
    for (const int nop : {0x0c, 0x1c, 0x3c, 0x5c, 0x7c, 0xdc, 0xfc}) map[nop] = skip<2>;
    return map;
}
// clang-format on

// --- Running ------------------------------------------------------------------------------------

using Set = InstructionSet<Cpu>;
constexpr Set m6502_instructions = {documented_handlers<NMOS_DECIMAL>(illegal), m6502_cycles};
constexpr Set n2a03_instructions = {documented_handlers<NO_DECIMAL>(illegal), m6502_cycles};
constexpr Set m65c02_instructions = {m65c02_handlers(), m65c02_cycles};
constexpr Set m6510_instructions = {m6510_handlers(), m6510_cycles};

// An IRQ that an instruction unmasks is taken before the next one by an NMOS part, after it by a
// CMOS part.
template <Process Chip, const Set& Instructions>
[[gnu::flatten]] int execute(int cycles) {
    cpu.icount = cycles;
    do {
        if (Chip == NMOS && cpu.pending_irq) take_irq(Chip);
        do {
            execute_instruction<Instructions>(cpu);
        } while (cpu.icount > 0 && !(cpu.pending_irq | cpu.after_cli));

        if (cpu.pending_irq && (Chip == CMOS || !cpu.after_cli)) take_irq(Chip);
        if (std::exchange(cpu.after_cli, false) && cpu.irq_state) cpu.pending_irq = true;
    } while (cpu.icount > 0);
    return cycles - cpu.icount;
}

}  // namespace

int m6502_execute(int cycles) { return execute<NMOS, m6502_instructions>(cycles); }
int n2a03_execute(int cycles) { return execute<NMOS, n2a03_instructions>(cycles); }
int m65c02_execute(int cycles) { return execute<CMOS, m65c02_instructions>(cycles); }
int m6510_execute(int cycles) { return execute<NMOS, m6510_instructions>(cycles); }

}  // namespace vesk::m6502

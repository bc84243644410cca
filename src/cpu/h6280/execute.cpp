// The HuC6280 at work: the 65C02's instructions, and its own for pages, ports and block transfers.
#include <algorithm>
#include <utility>

#include "base/log.h"
#include "cpu/h6280/cycles.h"
#include "cpu/h6280/state.h"
#include "cpu/m6502/common_opcodes.h"
#include "cpu/m6502/dispatch.h"

namespace vesk::h6280 {
namespace {

using namespace m6502;
using Cpu = H6280Context;

// --- Flow and interrupts ------------------------------------------------------------------------

void branch_to_subroutine(Cpu& cpu) {
    // Pushed before the offset is fetched, so the stack gets the address of the instruction's last
    // byte, which is what RTS expects. A BSR at 0x4000 pushes 0x4001, and an offset of 0x10 then
    // leads to 0x4012.
    push16(cpu, cpu.pc);
    cpu.icount -= 8;
    const i8 offset = fetch_operand(cpu);
    cpu.pc += offset;
}

template <Mode M>
void jump_indirect(Cpu& cpu) {
    cpu.pc = read16(cpu, effective_address<M>(cpu));
}

void software_interrupt(Cpu& cpu) {
    error_log_printf("BRK %04x\n", cpu.pc);
    // Skips the byte after the opcode, so RTI resumes two bytes past the BRK.
    ++cpu.pc;
    enter_handler(cpu, VECTOR_IRQ2, cpu.p | FLAG_B, true);
}

void return_from_interrupt(Cpu& cpu) {
    cpu.p = pull(cpu);
    // The return address must be off the stack before `check_irq`, which may push it again and
    // enter a handler.
    cpu.pc = pull16(cpu);
    check_irq();
}

void pull_status(Cpu& cpu) {
    cpu.p = pull(cpu);
    check_irq();
}

void clear_interrupt_mask(Cpu& cpu) {
    if (!cpu.flag(FLAG_I)) return;
    cpu.p &= ~FLAG_I;
    check_irq();
}

// --- Data ---------------------------------------------------------------------------------------

template <Mode M>
void test_memory(Cpu& cpu) {
    // The mask precedes the address in the instruction, so it has to be fetched in a statement of
    // its own before `operand` reads on.
    const u8 mask = fetch_operand(cpu);
    test_masked(cpu, operand<M>(cpu), mask);
}

void store_page_registers(Cpu& cpu, u8 selected) {
    for (unsigned n = 0; n < 8; ++n) {
        if (bit(selected, n)) cpu.mpr[n] = cpu.a;
    }
}

void load_page_register(Cpu& cpu, u8 selected) {
    for (unsigned n = 0; n < 8; ++n) {
        // If several bits are set the highest one wins: 0x05 loads page register 0 and then 2.
        // With none set A keeps its value.
        if (bit(selected, n)) cpu.a = cpu.mpr[n];
    }
}

template <u32 Port>
void store_to_port(Cpu& cpu) {
    port_write<u8>(Port, fetch_operand(cpu));
}

enum Stepping { UP, DOWN, FIXED, ALTERNATING };

// Works out the address of byte n from the start address, wrapping at 16 bits. ALTERNATING from
// 0x2000 gives 0x2000, 0x2001, 0x2000 and so on.
constexpr u16 stepped(u16 address, Stepping stepping, int n) {
    switch (stepping) {
    case UP: return address + n;
    case DOWN: return address - n;
    case ALTERNATING: return address + n % 2;
    default: return address;
    }
}

// The count is tested after it is decremented, so a length of 0 moves 65,536 bytes.
template <Stepping From, Stepping To>
void transfer_block(Cpu& cpu) {
    const u16 source = read16(cpu, cpu.pc);
    const u16 destination = read16(cpu, cpu.pc + 2);
    // A length of 0 becomes 0xffff in 16 bits and then 65,536 as an int, while 1 stays 1.
    const int length = u16(read16(cpu, cpu.pc + 4) - 1) + 1;
    cpu.pc += 6;
    for (int n = 0; n < length; ++n) {
        // One byte is read and written at a time, so in overlapping blocks later reads see earlier
        // writes.
        write(cpu, stepped(destination, To, n), read(cpu, stepped(source, From, n)));
    }
    cpu.icount -= 17 + 6 * length;
}

void set_t(Cpu& cpu) {
    cpu.p |= FLAG_T;
    error_log_printf("%04x: WARNING H6280 SET\n", cpu.pc);
}

// Kept out of line so that the flattened `execute` does not absorb the logging. The opcode is
// already fetched, so the logged address is the one after it.
[[gnu::noinline]] void illegal(Cpu& cpu) {
    error_log_printf("%04x: WARNING - h6280 illegal opcode\n", cpu.pc);
}

// clang-format off
constexpr HandlerTable<Cpu> handlers() {
    // The shared handlers go in first, because the assignments below replace some of them.
    HandlerTable<Cpu> map = common_handlers<CMOS_DECIMAL, Cpu>(illegal);
    add_cmos_instructions<bit_test<Cpu>>(map);
    map[0x00] = software_interrupt;                          // BRK
    map[0x28] = pull_status;                                 // PLP
    map[0x40] = return_from_interrupt;                       // RTI
    map[0x44] = branch_to_subroutine;                        // BSR
    map[0x58] = clear_interrupt_mask;                        // CLI
    map[0x6c] = jump_indirect<ABSOLUTE>;                     // JMP (abs)
    map[0x7c] = jump_indirect<ABSOLUTE_X>;                   // JMP (abs,X)

    map[0x02] = [](Cpu& cpu) { std::swap(cpu.x, cpu.y); };   // SXY
    map[0x22] = [](Cpu& cpu) { std::swap(cpu.a, cpu.x); };   // SAX
    map[0x42] = [](Cpu& cpu) { std::swap(cpu.a, cpu.y); };   // SAY
    map[0x62] = [](Cpu& cpu) { cpu.a = 0; };                 // CLA
    map[0x82] = [](Cpu& cpu) { cpu.x = 0; };                 // CLX
    map[0xc2] = [](Cpu& cpu) { cpu.y = 0; };                 // CLY
    map[0x54] = map[0xd4] = [](Cpu&) {};                     // CSL, CSH: the clock stays as it is
    map[0xf4] = set_t;                                       // SET

    map[0x03] = store_to_port<0>;                            // ST0
    map[0x13] = store_to_port<2>;                            // ST1
    map[0x23] = store_to_port<3>;                            // ST2
    map[0x43] = consume<load_page_register, IMMEDIATE>;      // TMA
    map[0x53] = consume<store_page_registers, IMMEDIATE>;    // TAM
    map[0x83] = test_memory<ZERO_PAGE>;                      // TST
    map[0x93] = test_memory<ABSOLUTE>;
    map[0xa3] = test_memory<ZERO_PAGE_X>;
    map[0xb3] = test_memory<ABSOLUTE_X>;
    map[0x73] = transfer_block<UP, UP>;                      // TII
    map[0xc3] = transfer_block<DOWN, DOWN>;                  // TDD
    map[0xd3] = transfer_block<UP, FIXED>;                   // TIN
    map[0xe3] = transfer_block<UP, ALTERNATING>;             // TIA
    map[0xf3] = transfer_block<ALTERNATING, UP>;             // TAI
    return map;
}
// clang-format on

constexpr InstructionSet<Cpu> instructions = {handlers(), h6280_cycles};

// An expiry stops the timer. Until that is acknowledged, a restarted one counts on below zero.
void count_timer_down(int cycles) {
    // Unsigned subtraction keeps the wrap defined when the count runs far below zero.
    cpu.timer_value = int(u32(cpu.timer_value) - u32(cycles));
    if (cpu.timer_value <= 0 && cpu.timer_ack) expire_timer();
}

}  // namespace

[[gnu::flatten]] int execute(int cycles) {
    // Cycles owed for interrupts taken between slices come off this one. The loop still runs one
    // instruction if nothing is left.
    cpu.icount = cycles - std::exchange(cpu.extra_cycles, 0);
    do {
        const int before = cpu.icount;
        execute_instruction<instructions>(cpu);
        if (cpu.timer_status) count_timer_down(before - cpu.icount);

        // A branch to itself gives up the slice, unseen by the timer.
        if (cpu.pc == cpu.prev_pc) [[unlikely]] {
            cpu.icount = std::min(cpu.icount, 0);
            cpu.extra_cycles = 0;
            return cycles;
        }
    } while (cpu.icount > 0);
    // Interrupts taken during the loop are charged here: 100 cycles asked, -3 left and 7 owed make
    // 110 returned.
    cpu.icount -= std::exchange(cpu.extra_cycles, 0);
    return cycles - cpu.icount;
}

}  // namespace vesk::h6280

// The Hudson HuC6280: a 65C02 with eight page registers for a 21-bit bus, an interrupt controller
// and a timer.
#include <algorithm>
#include <utility>

#include "base/log.h"
#include "cpu/cpu_model.h"
#include "cpu/h6280/cycles.h"
#include "cpu/h6280/state.h"
#include "cpu/m6502/dispatch.h"

namespace vesk {
namespace h6280 {

// The single live state, which the handlers receive by reference and the interrupt, timer and
// frame functions below use directly.
H6280Context cpu;

namespace {

using namespace m6502;
using Cpu = H6280Context;

// --- Flow and interrupts ------------------------------------------------------------------------

void branch_to_subroutine(Cpu& cpu) {
    push16(cpu, cpu.pc);
    // The cycle table holds 0 for this opcode, so the whole cost is taken here.
    cpu.icount -= 8;
    const i8 offset = fetch_operand(cpu);
    cpu.pc += offset;
}

template <Mode M>
void jump_indirect(Cpu& cpu) {
    cpu.pc = read16(cpu, effective_address<M>(cpu));
}

// I is set before the pushes: a stack mapped onto the interrupt controller would otherwise take
// a request with each of them, without end.
void enter_without_interruption(Vector vector, u8 pushed_status) {
    cpu.p |= FLAG_I;
    enter_handler(cpu, vector, pushed_status, true);
}

void software_interrupt(Cpu& cpu) {
    error_log_printf("BRK %04x\n", cpu.pc);
    ++cpu.pc;
    enter_without_interruption(VECTOR_IRQ2, cpu.p | FLAG_B);
}

void return_from_interrupt(Cpu& cpu) {
    cpu.p = pull(cpu);
    cpu.pc = pull16(cpu);
    check_irq();
}

// May enter a handler at once, for the same reason as RTI: the pulled status can clear I.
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
    const u8 mask = fetch_operand(cpu);
    test_masked(cpu, operand<M>(cpu), mask);
}

void store_page_registers(Cpu& cpu, u8 selected) {
    // A goes to each page register whose bit is set, so 0x81 changes the first and the last.
    for (unsigned n = 0; n < 8; ++n) {
        if (bit(selected, n)) cpu.mpr[n] = cpu.a;
    }
}

void load_page_register(Cpu& cpu, u8 selected) {
    for (unsigned n = 0; n < 8; ++n) {
        if (bit(selected, n)) cpu.a = cpu.mpr[n];
    }
}

template <u32 Port>
void store_to_port(Cpu& cpu) {
    port_write<u8>(Port, fetch_operand(cpu));
}

enum Stepping { UP, DOWN, FIXED, ALTERNATING };

constexpr u16 stepped(u16 address, Stepping stepping, int n) {
    switch (stepping) {
    // The result is cut to 16 bits: one step up from 0xffff is 0x0000, and one step down from
    // 0x0000 is 0xffff.
    case UP: return address + n;
    case DOWN: return address - n;
    case ALTERNATING: return address + n % 2;
    default: return address;
    }
}

// The count is tested after it is decremented, so a length of 0 moves 65,536 bytes.
template <Stepping From, Stepping To>
void transfer_block(Cpu& cpu) {
    // The three operands are read before any byte moves, so a block that overwrites its own
    // instruction still runs as it began.
    const u16 source = read16(cpu, cpu.pc);
    const u16 destination = read16(cpu, cpu.pc + 2);
    const int length = u16(read16(cpu, cpu.pc + 4) - 1) + 1;
    // Moved on before the copy, because an NMI raised by one of the accesses is taken at once and
    // must push the address of the next instruction.
    cpu.pc += 6;
    // From here on `check_irq` only notes that it was called, so maskable interrupts wait until
    // the whole block has moved.
    cpu.in_block_transfer = true;
    for (int n = 0; n < length; ++n) {
        write(cpu, stepped(destination, To, n), read(cpu, stepped(source, From, n)));
    }
    cpu.in_block_transfer = false;
    // The table has 0 for the block transfers. 16 bytes cost 17 + 96 = 113 cycles, which may take
    // the counter well below zero. The surplus shows in what `h6280_execute` returns.
    cpu.icount -= 17 + 6 * length;
    // The transfer flag must be down by now, or `check_irq` would put itself off again. The
    // exchange clears the note, so that one transfer's wait does not carry over to the next.
    if (std::exchange(cpu.irq_check_waits, false)) check_irq();
}

void set_t(Cpu& cpu) {
    cpu.p |= FLAG_T;
    error_log_printf("%04x: WARNING H6280 SET\n", cpu.pc);
}

[[gnu::noinline]] void illegal(Cpu& cpu) {
    error_log_printf("%04x: WARNING - h6280 illegal opcode\n", cpu.pc);
}

// clang-format off
constexpr HandlerTable<Cpu> handlers() {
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
    cpu.timer_value = int(u32(cpu.timer_value) - u32(cycles));
    if (cpu.timer_value <= 0 && cpu.timer_ack) expire_timer();
}

// Runs at least one instruction and returns the cycles used, which may exceed those asked for.
// Interrupts add their cost to `extra_cycles` instead of the counter. It is collected at both ends
// of the slice, so those cycles do not reach the timer.
[[gnu::flatten]] int h6280_execute(int cycles) {
    cpu.icount = cycles - std::exchange(cpu.extra_cycles, 0);
    do {
        const int before = cpu.icount;
        execute_instruction<instructions>(cpu);
        // The status is tested after the instruction, so one that starts the timer is already
        // counted in full, and one that stops it is not counted. The timer comes before the test
        // for a branch to itself: if it takes an interrupt, the program counter moves to the
        // handler and the slice goes on.
        if (cpu.timer_status) count_timer_down(before - cpu.icount);

        // A branch to itself gives up the slice, unseen by the timer.
        if (cpu.pc == cpu.prev_pc) [[unlikely]] {
            cpu.icount = std::min(cpu.icount, 0);
            cpu.extra_cycles = 0;
            return cycles;
        }
    } while (cpu.icount > 0);
    cpu.icount -= std::exchange(cpu.extra_cycles, 0);
    return cycles - cpu.icount;
}

// The timer counts CPU cycles internally, while its register shows and takes steps of this many.
constexpr int cycles_per_timer_step = 1024;

// --- Interrupts ---------------------------------------------------------------------------------

// In order of priority. `mask` is the source's bit in the mask and status registers.
struct IrqSource {
    int line;
    u8 mask;
    Vector vector;
};

// `check_irq` takes the first row that matches, so the order of the rows decides the priority. The
// mask bits follow another order, with IRQ2 in bit 0 and IRQ1 in bit 1.
constexpr IrqSource irq_sources[] = {
    {H6280_LINE_IRQ1, 0x02, VECTOR_IRQ1},
    {H6280_LINE_IRQ2, 0x01, VECTOR_IRQ2},
    {H6280_LINE_TIMER, 0x04, VECTOR_TIMER},
};

// Leaves the interrupt mask out of account, since the status register shows masked requests too.
// With IRQ1 and the timer asserted the result is 0x06.
u8 asserted_sources() {
    u8 status = 0;
    for (const IrqSource& source : irq_sources) {
        status |= flag_if(cpu.irq_state[source.line] != LINE_CLEAR, source.mask);
    }
    return status;
}

void take_interrupt(Vector vector) {
    // Charged separately because a line can change between slices, when `icount` is about to be
    // overwritten by `h6280_execute`.
    cpu.extra_cycles += 7;
    // B is cleared in the pushed status, which sets a hardware interrupt apart from a BRK.
    cpu.p &= ~FLAG_B;
    enter_without_interruption(vector, cpu.p);
}

void set_irq_line(int line, int state) {
    const bool asserted = state != LINE_CLEAR;
    if (line == NMI_LINE) {
        if (std::exchange(cpu.nmi_state, state) != state && asserted) take_interrupt(VECTOR_NMI);
    } else if (u32(line) < std::size(cpu.irq_state)) {
        // Stored whether or not it can be served now, so a masked request stays pending until a
        // later `check_irq`.
        cpu.irq_state[line] = state;
        if (asserted) check_irq();
    }
}

// --- The frame ----------------------------------------------------------------------------------

// Everything but the cycle counter: a board may reset a CPU from one of its own handlers.
void reset(const void*) {
    const int icount = cpu.icount;
    cpu = {};
    cpu.icount = icount;
    cpu.p = FLAG_I | FLAG_Z;
    cpu.s = 0xff;
    // Read last, through the state that has just been reset.
    cpu.pc = read16(cpu, VECTOR_RESET);
}

// Saved states hold each line's state in a byte, as they always have, so that states saved before
// still load: a nonzero state keeps its value up to 0xff, and is saved as asserted above that.
struct SavedLines {
    u8 nmi = 0;
    u8 irq[3]{};
} saved_lines;

// 1 stays 1, while 0x100 becomes 0xff where a plain cast would give 0 and lose the request.
u8 saved_line(int state) { return state == LINE_CLEAR ? 0 : u8(std::clamp(state, 1, 0xff)); }

// Fills the bytes that the save-state entries point at, since the live states are wider ints.
void before_save() {
    saved_lines.nmi = saved_line(cpu.nmi_state);
    for (size_t line = 0; line < std::size(cpu.irq_state); ++line) {
        saved_lines.irq[line] = saved_line(cpu.irq_state[line]);
    }
}

void after_load() {
    // The value is subtracted from the next slice, so a negative one would lengthen it and a huge
    // one would swallow it.
    cpu.extra_cycles = std::clamp(cpu.extra_cycles, 0, 0xffff);
    // The states are copied directly, not through `set_irq_line`, so loading does not itself take
    // an interrupt.
    cpu.nmi_state = saved_lines.nmi;
    std::ranges::copy(saved_lines.irq, cpu.irq_state);
}

// Seen from outside, the stack runs on into the next page.
bool on_stack(u32 n) { return cpu.s + 2 * u64{n} < 0x1ff; }
// Outside the range a read gives 0 and a write is dropped. With S at 0xff the last word is 127, as
// 0xff + 254 is below 0x1ff. The 64-bit product in the test keeps a huge n from wrapping back into
// range.
u32 read_stack(u32 n) { return on_stack(n) ? read16(cpu, stack_address(cpu) + 2 * n) : 0; }

void write_stack(u32 n, u32 value) {
    if (on_stack(n)) write16(cpu, stack_address(cpu) + 2 * n, u16(value));
}

template <int Line>
constexpr Register irq_register(int number, const char* format) {
    return line_register<set_irq_line, Line>(number, format, cpu.irq_state[Line]);
}

// `cpu_frame::init` registers the rows that have a saved name. The line rows have none, because
// their state is saved through the bytes of `saved_lines`. A write to the interrupt mask runs
// `check_irq`, as it can release a waiting request.
constexpr Register registers[] = {
    reg(REG_PREVIOUSPC, nullptr, cpu.prev_pc).read_only().saved_as("prev_pc"),
    reg(H6280_REG_PC, "PC:%04X", cpu.pc).also(REG_PC).saved_as("PC"),
    reg(H6280_REG_S, "S:%02X", cpu.s).also(REG_SP).saved_as("S"),
    reg(H6280_REG_P, "P:%02X", cpu.p).saved_as("P"),
    reg(H6280_REG_A, "A:%02X", cpu.a).saved_as("A"),
    reg(H6280_REG_X, "X:%02X", cpu.x).saved_as("X"),
    reg(H6280_REG_Y, "Y:%02X", cpu.y).saved_as("Y"),
    reg(H6280_REG_IM, "IM:%02X", cpu.irq_mask).then(check_irq).saved_as("irq_mask"),
    reg(H6280_REG_TMR, "TMR:%02X", cpu.timer_status).saved_as("timer_status"),
    line_register<set_irq_line, NMI_LINE>(H6280_REG_NMI, "NMI:%X", cpu.nmi_state),
    irq_register<H6280_LINE_IRQ1>(H6280_REG_IRQ1, "IRQ1:%X"),
    irq_register<H6280_LINE_IRQ2>(H6280_REG_IRQ2, "IRQ2:%X"),
    irq_register<H6280_LINE_TIMER>(H6280_REG_IRQT, "IRQT:%X"),
    saved("mpr", cpu.mpr),
    saved("nmi_state", saved_lines.nmi),
    saved("irq_state", saved_lines.irq),
    saved("extra_cycles", cpu.extra_cycles),
    saved("timer_ack", cpu.timer_ack),
    saved("timer_value", cpu.timer_value),
    saved("timer_load", cpu.timer_load),
};

// clang-format off
constexpr i8 register_layout[] = {
    H6280_REG_PC, H6280_REG_S, H6280_REG_P, H6280_REG_A, H6280_REG_X, H6280_REG_Y, NEXT_LINE,
    H6280_REG_IM, H6280_REG_TMR, H6280_REG_NMI, H6280_REG_IRQ1, H6280_REG_IRQ2, H6280_REG_IRQT,
};
// clang-format on

constexpr CpuModel h6280_model = {
    .type = CPU_H6280,
    .name = "HuC6280",
    .family = "Hudsonsoft 6280",
    .version = "1.07",
    .file = "src/cpu/h6280/h6280",
    .register_layout = register_layout,
    .window_layout =
        {{{25, 0, 55, 4}, {0, 0, 24, 22}, {25, 5, 55, 8}, {25, 14, 55, 8}, {0, 23, 80, 1}}},
    .flags_register = H6280_REG_P,
    .flag_letters = "NVRBDIZC",

    .state = live_state<cpu>(),
    .save_module = "h6280",
    .registers = registers,
    .irq_callback = &cpu.irq_callback,
    .icount = &cpu.icount,
    .read_stack = read_stack,
    .write_stack = write_stack,

    .reset = reset,
    .execute = h6280_execute,
    .set_irq_line = set_irq_line,
    .dasm = dasm_as_number<H6280Context::Memory, u8>,
    .before_save = before_save,
    .after_load = after_load,

    .irq_line_count = 3,
    .bus = H6280Context::Memory::layout,
    .address_bits = 21,
    .endianess = CPU_LITTLE_ENDIAN,
    .max_inst_len = 3,
};

}  // namespace

void check_irq() {
    if (cpu.in_block_transfer) {
        cpu.irq_check_waits = true;
        return;
    }
    if (cpu.flag(FLAG_I)) return;
    // A set mask bit disables its source: status 0x06 under mask 0x02 leaves 0x04, the timer.
    const u8 requests = asserted_sources() & ~cpu.irq_mask;
    for (const IrqSource& source : irq_sources) {
        if (!(requests & source.mask)) continue;
        take_interrupt(source.vector);
        if (source.line == H6280_LINE_TIMER) {
            // The timer's request is raised by the CPU itself, so it is dropped here as soon as it
            // is taken. The other lines go through `acknowledge`.
            cpu.irq_state[source.line] = LINE_CLEAR;
        } else {
            cpu.acknowledge(source.line);
        }
        return;
    }
}

void expire_timer() {
    cpu.timer_status = 0;
    cpu.timer_ack = false;
    set_irq_line(H6280_LINE_TIMER, LINE_ASSERT);
}

}  // namespace h6280

extern const CpuTypeEntry cpu_h6280_entry = cpu_type_entry<h6280::h6280_model>();

// --- On-chip registers --------------------------------------------------------------------------

u8 h6280_timer_r(u32 offset) {
    using namespace h6280;
    // Whole steps that remain, rounded down: 5120 cycles read as 5 and 5119 as 4.
    if (offset == 0) return (cpu.timer_value / cycles_per_timer_step) & 0x7f;
    return offset == 1 ? cpu.timer_status : 0;
}

void h6280_timer_w(u32 offset, u8 data) {
    using namespace h6280;
    if (offset == 0) {
        // One more than the value written, so 0 still gives a full step and 4 gives 5120 cycles.
        // The running count changes at once as well as the reload value.
        cpu.timer_value = cpu.timer_load = ((data & 0x7f) + 1) * cycles_per_timer_step;
    } else if (offset == 1) {
        // Only a start from standstill reloads, so writing 1 again leaves a running count alone.
        // The old status is needed for this, so the test comes before the assignment.
        if (bit(data, 0) && !cpu.timer_status) cpu.timer_value = cpu.timer_load;
        cpu.timer_status = bit(data, 0);
    }
}

u8 h6280_irq_status_r(u32 offset) {
    using namespace h6280;
    if (offset == 0) return cpu.irq_mask;
    return offset == 1 ? asserted_sources() : 0;
}

void h6280_irq_status_w(u32 offset, u8 data) {
    using namespace h6280;
    if (offset == 0) {
        cpu.irq_mask = bits(data, 0, 3);
        // Clearing a mask bit may release a request that is already pending.
        check_irq();
    } else if (offset == 1) {
        // Any value written acknowledges the timer: the count starts afresh from the reload value
        // and may expire again.
        cpu.timer_value = cpu.timer_load;
        cpu.timer_ack = true;
    }
}

}  // namespace vesk

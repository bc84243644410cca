// The Intel MCS-48 microcontrollers and the N7751: 128 bytes of RAM, a timer that can also count
// edges of T1, and one interrupt input. Program memory is whatever the board maps.
#include "cpu/i8039/i8039.h"

#include <algorithm>

#include "base/log.h"
#include "cpu/i8039/cycles.h"
#include "cpu/i8039/dispatch.h"
#include "cpu/i8039/frame.h"

namespace vesk {
namespace i8039 {
namespace {

// Runs a single-chip microcontroller core over one shared state: `i8039_execute` fetches an
// opcode, calls its handler from a table, charges its cycles and then feeds them to the timer or
// counter. Interrupts are entered at the moment something lets them through: a change of the input
// line, an enabling instruction, the end of another interrupt or a timer overflow. An entry's
// cycles go straight to the running budget when a count caused it, and otherwise wait in
// `irq_extra_cycles`. The register tables and models at the end describe this same state to the
// emulator.
constexpr int interrupt_cycles = 2;
constexpr int prescaler_period = 32;
// Eight entries of two bytes. `sp` wraps within them, so a ninth nested call overwrites the oldest
// entry.
constexpr int stack_bytes = 16;
constexpr u16 MEMORY_BANK_1 = 0x800;

enum Interrupt : u8 { NO_INTERRUPT, EXTERNAL_INTERRUPT, TIMER_INTERRUPT };

struct I8039Context : I8039Registers {
    static constexpr auto& cycles = i8039_cycles;

    u8 ram[128]{};
    u8 sp = 0;                // counts bytes, where the PSW counts entries
    u8 register_pointer = 0;  // the selected bank's place in `ram`
    u8 bus = 0;
    u8 p1 = 0, p2 = 0;  // the output latches

    u8 timer = 0;
    u8 prescaler = 0;
    u8 last_t1 = 0;
    bool timer_on = false, counter_on = false;

    bool irq_state = false;
    bool external_irq_enabled = false, timer_irq_enabled = false;
    u8 pending_irq = NO_INTERRUPT;  // the timer's, while the external one is in service
    u8 executing_irq = NO_INTERRUPT;
    u8 irq_extra_cycles = 0;  // for entries that the execute loop has yet to charge

    // Interrupts are served in memory bank 0. The flip-flop keeps the selection for afterwards.
    u16 a11 = 0, a11_flip_flop = 0;

    static constexpr u16 page_bits = 0xf00;
    static constexpr u32 expander_port = MCS48_PORT_P4;
    u16 memory_bank() const { return a11; }

    u8& r(int n) { return ram[register_pointer + n]; }
    // The modulo drops the address bit that 128 bytes of RAM lack: 0x85 reads the same byte as
    // 0x05.
    u8 read_ram(u8 address) const { return ram[address % sizeof ram]; }
    void write_ram(u8 address, u8 value) { ram[address % sizeof ram] = value; }

    static bool t0() { return in(MCS48_PORT_T0); }
    static bool t1() { return in(MCS48_PORT_T1); }

    // `register_pointer` and `sp` are copies of PSW fields and must be refreshed whenever the PSW
    // is replaced whole. A value of 0x13 selects bank 1 and depth 3, which gives a
    // `register_pointer` of 24 and an `sp` of 6.
    void load_psw(u8 value) {
        psw = value;
        register_pointer = bank_start();
        sp = 2 * (psw & PSW_DEPTH);
    }

    // Keeps the depth in the PSW in step with `sp`. The cast makes the step below zero wrap
    // properly: 0 - 1 becomes 255, and 255 % 16 is 15, which is depth 7. Halfway through a push or
    // pop `sp` is odd, and the division rounds down.
    void move_sp(int bytes) {
        sp = u8(sp + bytes) % stack_bytes;
        psw = (psw & ~PSW_DEPTH) | sp / 2;
    }

    // The low byte goes first, then the high four bits of the address beside the PSW's upper half.
    // With `pc` at 0xa12 and a PSW of 0x90 the bytes are 0x12 and 0x9a.
    void push_pc() {
        for (const u8 value : {low_byte(pc), stacked_high_byte()}) {
            ram[STACK_START + sp] = value;
            move_sp(+1);
        }
    }

    // Takes the bytes in the reverse order of `push_pc` and leaves the PSW's upper half alone.
    // `return_and_restore` picks that half out of the returned byte, while a caller that wants
    // only the address can ignore it.
    u8 pop_pc() {
        move_sp(-1);
        const u8 high = ram[STACK_START + sp];
        move_sp(-1);
        pc = make_word(high & ~PSW_STACKED, ram[STACK_START + sp]);
        return high;
    }

    // Only logs, so execution goes on with the next byte. It reports `prev_pc` because fetching
    // the opcode has already moved `pc`.
    void illegal(u8) const {
        error_log_printf("I8039:  PC = %04x,  Illegal opcode = %02x\n", prev_pc,
                         Memory::read_byte(prev_pc));
    }

    // Defined further down, since it needs the entry functions, and those need `cpu`.
    void end_interrupt();
};

I8039Context cpu;
// What is left of the time slice. It can fall below zero, as an instruction is not cut short.
int i8039_icount;

// --- Interrupts and the timer. A result is the cycles that an interrupt's entry took. ---

int enter_interrupt(Interrupt interrupt, u16 vector) {
    // Blocks further entries until `end_interrupt` clears it.
    cpu.executing_irq = interrupt;
    cpu.push_pc();
    cpu.pc = vector;
    // The handler runs with `a11` at 0, so its jumps stay in bank 0; `end_interrupt` puts the
    // saved selection back.
    cpu.a11_flip_flop = std::exchange(cpu.a11, 0);
    // The entry's cycles do not pass through `run_timer`, so the prescaler gets them here. The
    // next `run_timer` notices if they complete a period.
    if (cpu.timer_on) cpu.prescaler += interrupt_cycles;
    return interrupt_cycles;
}

// The input is not sampled between instructions: whatever could let it through calls this.
void i8039_take_external_irq() {
    // The line is a level, not an edge: a request that is refused here stays in `irq_state` and is
    // tried again by the next caller.
    if (!cpu.irq_state || !cpu.external_irq_enabled || cpu.executing_irq != NO_INTERRUPT) return;
    // This can run outside the execute loop, for instance from `i8039_set_irq_line`, so the cost
    // is stored for the loop to collect.
    cpu.irq_extra_cycles += enter_interrupt(EXTERNAL_INTERRUPT, EXTERNAL_VECTOR);
    if (cpu.irq_ack) cpu.irq_ack(0);
}

// The flag is set even with the interrupt disabled, so that a program can poll it. An overflow
// during an external interrupt is kept as pending; one during the timer's own interrupt leaves
// nothing but the flag.
int i8039_timer_overflow() {
    cpu.timer_flag = true;
    if (!cpu.timer_irq_enabled) return 0;
    if (cpu.executing_irq == EXTERNAL_INTERRUPT) cpu.pending_irq = TIMER_INTERRUPT;
    if (cpu.executing_irq != NO_INTERRUPT) return 0;
    cpu.pending_irq = NO_INTERRUPT;
    return enter_interrupt(TIMER_INTERRUPT, TIMER_VECTOR);
}

// `executing_irq` has to be cleared first, or both entry functions would refuse. `a11` has to be
// restored before them too, because a new entry saves it again.
void I8039Context::end_interrupt() {
    executing_irq = NO_INTERRUPT;
    a11 = a11_flip_flop;
    if (irq_state) {
        i8039_take_external_irq();
    } else if (pending_irq == TIMER_INTERRUPT) {
        irq_extra_cycles += i8039_timer_overflow();
    }
}

// The line number is ignored, as there is one input. Any state other than `LINE_CLEAR` counts as
// asserted.
void i8039_set_irq_line(int, int state) {
    cpu.irq_state = state != LINE_CLEAR;
    i8039_take_external_irq();
}

// The step from 0xff to 0 is the overflow. This runs inside the execute loop, so the entry's
// cycles come off the budget directly.
void count() {
    if (++cpu.timer == 0) i8039_icount -= i8039_timer_overflow();
}

// Samples T1 once per elapsed cycle. Only a rise counts: 0 then 1 is an edge, while 1 then 1 or 1
// then 0 is not.
void run_counter(int cycles) {
    for (int n = 0; n < cycles; ++n) {
        const u8 t1 = in(MCS48_PORT_T1);
        if (t1 > std::exchange(cpu.last_t1, t1)) count();
    }
}

// Counts once per 32 cycles and keeps the remainder: 31 + 2 gives one count and leaves 1. At most
// one period is taken per call, so `cycles` must stay small.
void run_timer(int cycles) {
    cpu.prescaler += cycles;
    if (cpu.prescaler < prescaler_period) return;
    cpu.prescaler -= prescaler_period;
    count();
}

// --- The instructions that the UPI-41 lacks or has differently ---

void start_timer() {
    // The timer and the counter share `timer`, so starting one stops the other. The count itself
    // is kept. The execute loop tests `timer_on` after the handler, so this instruction's own
    // cycles already count.
    cpu.timer_on = true;
    cpu.counter_on = false;
    cpu.prescaler = 0;
}

void start_counter() {
    cpu.counter_on = true;
    cpu.timer_on = false;
    // Takes the present level as the starting point, so that an input that is already high is not
    // mistaken for an edge.
    cpu.last_t1 = in(MCS48_PORT_T1);
}

// The line may have been asserted while the interrupt was disabled, and nothing else would notice
// it now.
void enable_external_irq() {
    cpu.external_irq_enabled = true;
    i8039_take_external_irq();
}

// Also drops an overflow that waits for the external interrupt to end.
void disable_timer_irq() {
    cpu.timer_irq_enabled = false;
    cpu.pending_irq = NO_INTERRUPT;
}

// During an interrupt only the flip-flop takes the new bank, and `a11` follows in `end_interrupt`.
// Otherwise both are set, so they agree when no interrupt is in service.
void select_memory_bank(u16 bank) {
    cpu.a11_flip_flop = bank;
    cpu.a11 = cpu.executing_irq == NO_INTERRUPT ? bank : 0;
}

// `pc` is not advanced past the operand because it is replaced at once. Page 3 with operand 0x45
// in bank 1 gives 0xb45.
void jump(u8 page) { cpu.pc = cpu.a11 | make_word(page, Memory::fetch_opcode<u8>(cpu.pc)); }

// A jump to itself, or to a NOP just before it, can only wait for the next time slice.
void jump_in_page_0() {
    jump(0);
    constexpr u8 nop = 0x00;
    // `prev_pc` is still the address of this jump. A jump at 0x021 is idle if it goes to 0x021, or
    // to 0x020 when a NOP lies there.
    const bool idle = cpu.pc == cpu.prev_pc ||
                      (cpu.pc + 1 == cpu.prev_pc && Memory::fetch_opcode<u8>(cpu.pc) == nop);
    // Only gives up time that is left; a budget already below zero keeps its debt.
    if (idle) i8039_icount = std::min(i8039_icount, 0);
}

void log_unimplemented() {
    error_log_printf("I8039:  PC = %04x,  Unimplemented opcode = %02x\n", cpu.prev_pc,
                     Memory::read_byte(cpu.prev_pc));
}

template <u8 Op>
void instruction() {
    constexpr int pp = bits(Op, 0, 2);
    // Only P1 and P2 have a latch here. Opcodes with 0 or 3 in these bits fail the test and fall
    // through to the later lines and finally to `common_instruction`.
    [[maybe_unused]] constexpr bool has_latch = pp == 1 || pp == 2;
    [[maybe_unused]] constexpr u32 port = pp == 1 ? MCS48_PORT_P1 : MCS48_PORT_P2;
    [[maybe_unused]] constexpr u32 bus = MCS48_PORT_BUS;
    // ORL and ANL on a port change this latch rather than what the pins read, and IN masks the
    // pins with it: a latch bit of 0 reads as 0.
    [[maybe_unused]] u8& latch = pp == 1 ? cpu.p1 : cpu.p2;

    // clang-format off
    if constexpr (Op == 0x04) jump_in_page_0();                                          // JMP
    else if constexpr (fits_pattern(Op, "ppp00100")) jump(bits(Op, 5, 3));               // JMP
    else if constexpr (Op == 0x86) jump_if(cpu, cpu.irq_state);                          // JNI
    else if constexpr (Op == 0xe5) select_memory_bank(0);                                // SEL MB0
    else if constexpr (Op == 0xf5) select_memory_bank(MEMORY_BANK_1);                    // SEL MB1

    else if constexpr (Op == 0x08) cpu.a = in(bus);                                      // INS A,BUS
    else if constexpr (Op == 0x02) out(bus, cpu.a);                                      // OUTL BUS,A
    else if constexpr (Op == 0x88) out(bus, in(bus) | cpu.fetch_operand());              // ORL BUS,#n
    else if constexpr (Op == 0x98) out(bus, in(bus) & cpu.fetch_operand());              // ANL BUS,#n
    else if constexpr (fits_pattern(Op, "000010pp") && has_latch) cpu.a = in(port) & latch;                 // IN A,Pp
    else if constexpr (fits_pattern(Op, "001110pp") && has_latch) out(port, latch = cpu.a);                 // OUTL Pp,A
    else if constexpr (fits_pattern(Op, "100010pp") && has_latch) out(port, latch |= cpu.fetch_operand());  // ORL Pp,#n
    else if constexpr (fits_pattern(Op, "100110pp") && has_latch) out(port, latch &= cpu.fetch_operand());  // ANL Pp,#n
    else if constexpr (fits_pattern(Op, "1000000r")) cpu.a = in(cpu.r(Op & 1));          // MOVX A,@Rr
    else if constexpr (fits_pattern(Op, "1001000r")) out(cpu.r(Op & 1), cpu.a);          // MOVX @Rr,A

    else if constexpr (Op == 0x05) enable_external_irq();                                // EN I
    else if constexpr (Op == 0x15) cpu.external_irq_enabled = false;                     // DIS I
    else if constexpr (Op == 0x25) cpu.timer_irq_enabled = true;                         // EN TCNTI
    else if constexpr (Op == 0x35) disable_timer_irq();                                  // DIS TCNTI
    else if constexpr (Op == 0x42) cpu.a = cpu.timer;                                    // MOV A,T
    else if constexpr (Op == 0x62) cpu.timer = cpu.a;                                    // MOV T,A
    else if constexpr (Op == 0x45) start_counter();                                      // STRT CNT
    else if constexpr (Op == 0x55) start_timer();                                        // STRT T
    else if constexpr (Op == 0x65) cpu.timer_on = cpu.counter_on = false;                // STOP TCNT
    else if constexpr (Op == 0x75) log_unimplemented();                                  // ENT0 CLK
    else common_instruction<Op>(cpu);
    // clang-format on
}

constexpr auto i8039_opcode_table = handlers_by_opcode([]<u8 Op>() { return instruction<Op>; });

// --- The frame ---

int i8039_execute(int cycles) {
    // Interrupts entered since the last slice are paid for first. The exchange clears the sum so
    // that it is charged once.
    i8039_icount = cycles - std::exchange(cpu.irq_extra_cycles, 0);
    // At least one instruction runs, even if those entries used up the whole slice.
    do {
        const u8 opcode = cpu.fetch_opcode();
        i8039_opcode_table[opcode]();
        const int cost = cpu.cycles[opcode];
        i8039_icount -= cost;
        if (cpu.counter_on) run_counter(cost);
        if (cpu.timer_on) run_timer(cost);
    } while (i8039_icount > 0);
    i8039_icount -= std::exchange(cpu.irq_extra_cycles, 0);
    // May exceed the request: asked for 1 cycle, a 2-cycle instruction leaves the budget at -1 and
    // the result is 2.
    return cycles - i8039_icount;
}

void i8039_reset(const void*) {
    // Everything returns to its default, RAM included, except what is copied back below. The line
    // level and the callback are among those, as they belong to the board rather than the chip.
    const I8039Context before = std::exchange(cpu, {});
    cpu.prev_pc = before.prev_pc;
    cpu.f1 = before.f1;
    cpu.timer = before.timer;
    cpu.timer_flag = before.timer_flag;
    cpu.irq_state = before.irq_state;
    cpu.irq_ack = before.irq_ack;

    // Depth 0 and bank 0, which agrees with the cleared `sp` and `register_pointer`, so `load_psw`
    // is not needed.
    cpu.psw = 0x08;
    // With all latch bits at 1, IN passes the pins through unmasked.
    cpu.p1 = cpu.p2 = 0xff;
    cpu.timer_on = true;
}

// The register pointer and the stack index follow the PSW.
void derive_from_psw() { cpu.load_psw(cpu.psw); }

u8* stack_entry(u32 n) { return &cpu.ram[STACK_START + 2 * (cpu.sp + n) % stack_bytes]; }
u32 read_stack(u32 n) { return load_le<u16>(stack_entry(n)); }
void write_stack(u32 n, u32 value) { store_le(stack_entry(n), u16(value)); }

// The entries name members of the one live `cpu`. `sp` and `register_pointer` are listed although
// `derive_from_psw` computes both again from the PSW after a load.
constexpr Register own_registers[] = {
    reg(MCS48_REG_PC, "PC:%04X", cpu.pc).also(REG_PC).saved_as("PC"),
    reg(REG_PREVIOUSPC, nullptr, cpu.prev_pc).read_only().saved_as("PREVPC"),
    reg(MCS48_REG_A, "A:%02X", cpu.a).saved_as("A"),
    reg(MCS48_REG_SP, "SP:%02X", cpu.sp).also(REG_SP).masked(stack_bytes - 1).saved_as("SP"),
    reg(MCS48_REG_PSW, "PSW:%02X", cpu.psw).saved_as("PSW"),
    reg(MCS48_REG_P1, "P1:%02X", cpu.p1).saved_as("P1"),
    reg(MCS48_REG_P2, "P2:%02X", cpu.p2).saved_as("P2"),
    reg(MCS48_REG_TC, "TC:%02X", cpu.timer).saved_as("Timer"),
    line_register<i8039_set_irq_line, 0>(MCS48_REG_IRQ_STATE, "IRQ:%X", cpu.irq_state)
        .masked(0xffffffff)
        .saved_as("IRQ State"),
    saved("RAM", cpu.ram),
    saved("Bus", cpu.bus),
    saved("F1", cpu.f1),
    saved("Pending IRQ", cpu.pending_irq),
    saved("Executing IRQ", cpu.executing_irq),
    saved("Master Clock", cpu.prescaler),
    saved("Register Pointer", cpu.register_pointer),
    saved("T flag", cpu.timer_flag),
    saved("Timer ON", cpu.timer_on),
    saved("Clock ON", cpu.counter_on),
    saved("Last T1", cpu.last_t1),
    saved("External IRQ Enable", cpu.external_irq_enabled),
    saved("Timer/Counter IRQ Enable", cpu.timer_irq_enabled),
    saved("A11", cpu.a11),
    saved("A11 FF", cpu.a11_flip_flop),
    saved("IRQ extra cycles", cpu.irq_extra_cycles),
};

constexpr auto registers = join_registers(own_registers, bank_registers<cpu>(MCS48_REG_R0));

// clang-format off
constexpr i8 register_layout[] = {
    MCS48_REG_PC, MCS48_REG_SP, MCS48_REG_PSW, MCS48_REG_A,
    MCS48_REG_IRQ_STATE, MCS48_REG_TC, MCS48_REG_P1, MCS48_REG_P2, NEXT_LINE,
    MCS48_REG_R0, MCS48_REG_R1, MCS48_REG_R2, MCS48_REG_R3,
    MCS48_REG_R4, MCS48_REG_R5, MCS48_REG_R6, MCS48_REG_R7,
};
// clang-format on

constexpr CpuModel make_model(CpuType type, const char* name) {
    // `describe` adds the fields shared with the UPI-41 and overwrites them if set here. The flag
    // letters run from bit 7 of the PSW down to bit 0, ending in the three bits of the stack
    // depth.
    return describe<cpu>({
        .type = type,
        .name = name,
        .family = "Intel 8039",
        .version = "1.2",
        .file = "src/cpu/i8039/i8039",
        .register_layout = register_layout,
        .flags_register = MCS48_REG_PSW,
        .flag_letters = "CAFB?421",

        .save_module = "i8039",
        .registers = registers,
        .icount = &i8039_icount,
        .read_stack = read_stack,
        .write_stack = write_stack,

        .reset = i8039_reset,
        .execute = i8039_execute,
        .set_irq_line = i8039_set_irq_line,
        .after_set_context = derive_from_psw,
        .after_load = derive_from_psw,
    });
}

// The four models differ only in type and name, and share one state and one cycle budget.
constexpr CpuModel i8035_model = make_model(CPU_I8035, "I8035");
constexpr CpuModel i8039_model = make_model(CPU_I8039, "I8039");
constexpr CpuModel i8048_model = make_model(CPU_I8048, "I8048");
constexpr CpuModel n7751_model = make_model(CPU_N7751, "N7751");

}  // namespace
}  // namespace i8039

// A const object at namespace scope has internal linkage by default; `extern` makes the entry
// visible to other source files.
extern const CpuTypeEntry cpu_i8035_entry = cpu_type_entry<i8039::i8035_model>();
extern const CpuTypeEntry cpu_i8039_entry = cpu_type_entry<i8039::i8039_model>();
extern const CpuTypeEntry cpu_i8048_entry = cpu_type_entry<i8039::i8048_model>();
extern const CpuTypeEntry cpu_n7751_entry = cpu_type_entry<i8039::n7751_model>();

}  // namespace vesk

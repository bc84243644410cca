// The Intel UPI-41: an MCS-48 that is a slave on a host's bus, with a one-byte buffer each way and
// a status register in place of the external memory.
#include "cpu/i8x41/i8x41.h"

#include "base/log.h"
#include "core/cpu_interface.h"
#include "cpu/i8039/dispatch.h"
#include "cpu/i8039/frame.h"
#include "cpu/i8x41/cycles.h"

namespace vesk {
namespace i8039 {
namespace {

// Bits of `enable`. The first two are also those of `pending_irqs`.
constexpr u8 IBF_IRQ = 0x01;
constexpr u8 TIMER_IRQ = 0x02;
constexpr u8 DMA_PINS = 0x04;   // without effect
constexpr u8 FLAG_PINS = 0x08;  // without effect
constexpr u8 TIMER_RUNNING = 0x10;
constexpr u8 COUNTER_RUNNING = 0x20;

// The low five bits of `count` divide machine cycles by 32; the timer register is the eight bits
// above. MOV T,A with 0xff makes `count` 0x1fe0, 32 cycles short of overflow.
constexpr unsigned prescaler_bits = 5;
constexpr u32 count_mask = low_mask(8 + prescaler_bits);
constexpr u16 SUBTYPE_8041 = 8041;  // one buffer serves both directions

struct I8x41Context : I8039Registers {
    static constexpr auto& cycles = i8x41_cycles;

    u16 count = 0;  // the timer register above its prescaler
    u16 subtype = SUBTYPE_8041;
    u8 status = 0;
    u8 enable = IBF_IRQ | TIMER_IRQ;
    u8 dbb_in = 0xff, dbb_out = 0xff;
    u8 pending_irqs = 0;
    bool in_service = false;

    static constexpr u16 page_bits = 0x700;
    static constexpr u32 expander_port = 4;
    static u16 memory_bank() { return 0; }

    static u32 ram_address(u8 address) { return UPI41_RAM_START + address % UPI41_RAM_SIZE; }
    static u8 read_ram(u8 address) { return Memory::read_byte(ram_address(address)); }
    static void write_ram(u8 address, u8 value) { Memory::write_byte(ram_address(address), value); }
    u8& r(int n) { return live_memory.ram_base[UPI41_RAM_START + bank_start() + n]; }

    bool t0() const { return status & UPI41_STATUS_T0; }
    bool t1() const { return status & UPI41_STATUS_T1; }
    void set_status(u8 mask, bool set) { status = (status & ~mask) | flag_if(set, mask); }

    void load_psw(u8 value) { psw = value; }
    u8 depth() const { return psw & PSW_DEPTH; }
    // Masking makes the depth wrap: a push at 7 leads to 0, and a pop at 0 leads to 7. The rest of
    // the PSW is kept.
    void set_depth(u32 depth) { psw = (psw & ~PSW_DEPTH) | (depth & PSW_DEPTH); }

    void push_pc() {
        // Each level takes two bytes, the low byte of PC first. The depth names the next free
        // level, so it is raised after the writes here and lowered before the reads in pop_pc.
        write_ram(STACK_START + 2 * depth(), low_byte(pc));
        write_ram(STACK_START + 2 * depth() + 1, stacked_high_byte());
        set_depth(depth() + 1);
    }

    u8 pop_pc() {
        set_depth(depth() - 1);
        const u8 high = read_ram(STACK_START + 2 * depth() + 1);
        // The stacked high byte can hold more than PC bits, and the mask keeps three of them: 0xb5
        // gives page 0x500. The whole byte is returned for a caller that wants the rest.
        pc = (high << 8 & page_bits) | read_ram(STACK_START + 2 * depth());
        return high;
    }

    void end_interrupt() { in_service = false; }

    void illegal(u8 opcode) const {
        error_log_printf("i8x41 #%d: illegal opcode at 0x%03x: %02x\n", active_cpu, prev_pc,
                         opcode);
    }
};

I8x41Context cpu;
int i8x41_icount;

// --- Interrupts and the timer ---

// A request waits for the RETR that ends the service of another. Entry costs no cycles.
void take_pending_interrupt() {
    if (cpu.pending_irqs == 0 || cpu.in_service) return;
    // The host goes before the timer. With both pending (0x03), this clears bit 0, enters
    // EXTERNAL_VECTOR and leaves 0x02 to wait for RETR.
    const bool from_host = cpu.pending_irqs & IBF_IRQ;
    cpu.pending_irqs &= ~(from_host ? IBF_IRQ : TIMER_IRQ);
    cpu.in_service = true;
    cpu.push_pc();
    cpu.pc = from_host ? EXTERNAL_VECTOR : TIMER_VECTOR;
}

// A request from a disabled source is dropped, not remembered. That is why enable_ibf_irq looks at
// the status to raise one anew.
void request(u8 irq) { cpu.pending_irqs |= cpu.enable & irq; }

void disable(u8 irq) {
    cpu.enable &= ~irq;
    cpu.pending_irqs &= ~irq;
}

void set_input_full(bool full) {
    cpu.set_status(UPI41_STATUS_IBF, full);
    // The old request goes first: emptying the buffer withdraws an interrupt not yet taken, and
    // filling it asks again only if the interrupt is enabled.
    cpu.pending_irqs &= ~IBF_IRQ;
    if (full) request(IBF_IRQ);
}

void advance_count(int steps) {
    cpu.count += steps;
    if (cpu.count <= count_mask) return;
    // The excess is kept, so no cycles are lost: 0x1fff plus 2 becomes 1. `timer_flag` is set even
    // when the timer interrupt is disabled, for programs that poll it.
    cpu.count &= count_mask;
    cpu.timer_flag = true;
    request(TIMER_IRQ);
}

void i8x41_set_irq_line(int line, int state) {
    const bool asserted = state != LINE_CLEAR;
    switch (line) {
    case UPI41_LINE_IBF: set_input_full(asserted); break;
    case UPI41_LINE_T0: cpu.set_status(UPI41_STATUS_T0, asserted); break;
    case UPI41_LINE_T1:
        // The counter steps on a fall of T1. The old level is still in `status` here, so the test
        // must come before set_status.
        if (cpu.t1() && !asserted && (cpu.enable & COUNTER_RUNNING)) advance_count(1);
        cpu.set_status(UPI41_STATUS_T1, asserted);
        break;
    }
    // A change of line from outside takes its interrupt at once, rather than after the next
    // instruction.
    take_pending_interrupt();
}

// --- The host's side ---

u32 host_read_data() {
    // The byte stays in `dbb_out`; only the full flag goes, so a second read returns the same
    // value.
    cpu.set_status(UPI41_STATUS_OBF, false);
    return cpu.dbb_out;
}

template <bool IsCommand>
void host_write(u32 value) {
    // F1 tells the program whether the byte is a command or data. It and the buffer are set before
    // the line rises, because that may enter the interrupt straight away.
    cpu.f1 = IsCommand;
    cpu.dbb_in = u8(value);
    if (cpu.subtype == SUBTYPE_8041) cpu.dbb_out = cpu.dbb_in;
    i8x41_set_irq_line(UPI41_LINE_IBF, LINE_ASSERT);
}

// --- The instructions that the MCS-48 lacks or has differently ---

void read_input_buffer() {
    if (cpu.irq_ack) cpu.irq_ack(UPI41_LINE_IBF);
    // Clearing the flag also withdraws a pending request, so a program that polls for the byte is
    // not interrupted for it afterwards.
    set_input_full(false);
    cpu.a = cpu.dbb_in;
}

void write_output_buffer() {
    cpu.dbb_out = cpu.a;
    cpu.set_status(UPI41_STATUS_OBF, true);
}

void enable_ibf_irq() {
    // If the interrupt was already enabled, the byte made its request on arrival; asking again
    // could run the handler twice for one byte.
    if (cpu.enable & IBF_IRQ) return;
    cpu.enable |= IBF_IRQ;
    if (cpu.status & UPI41_STATUS_IBF) request(IBF_IRQ);
}

// The chain is resolved at compile time, giving one function per opcode. What differs from the
// MCS-48 must be caught before the final branch hands the opcode to common_instruction.
template <u8 Op>
void instruction() {
    // Three bits are taken, though the port patterns have two: bit 2 is 0 in each of them, so 0x39
    // gives port 1.
    [[maybe_unused]] constexpr u32 port = bits(Op, 0, 3);
    // JMP keeps the upper three address bits in its opcode: 0x64 with operand 0x20 goes to 0x320.
    [[maybe_unused]] constexpr u8 page = bits(Op, 5, 3);

    // clang-format off
    if constexpr (fits_pattern(Op, "ppp00100")) cpu.pc = make_word(page, cpu.fetch_operand());  // JMP
    else if constexpr (Op == 0x23) cpu.a = Memory::fetch_opcode<u8>(cpu.pc++);                  // MOV A,#n

    else if constexpr (Op == 0x22) read_input_buffer();                                         // IN A,DBB
    else if constexpr (Op == 0x02) write_output_buffer();                                       // OUT DBB,A
    else if constexpr (Op == 0x90) cpu.status = with_bits(cpu.status, 4, 4, cpu.a >> 4);        // MOV STS,A
    else if constexpr (Op == 0x86) jump_if(cpu, cpu.status & UPI41_STATUS_OBF);                 // JOBF
    else if constexpr (Op == 0xd6) jump_if(cpu, !(cpu.status & UPI41_STATUS_IBF));              // JNIBF
    else if constexpr (Op == 0xe5) cpu.enable |= DMA_PINS;                                      // EN DMA
    else if constexpr (Op == 0xf5) cpu.enable |= FLAG_PINS;                                     // EN FLAGS

    else if constexpr (fits_pattern(Op, "000010pp")) cpu.a = in(port);                          // IN A,Pp
    else if constexpr (fits_pattern(Op, "001110pp")) out(port, cpu.a);                          // OUTL Pp,A
    else if constexpr (fits_pattern(Op, "100010pp")) out(port, in(port) | cpu.fetch_operand()); // ORL Pp,#n
    else if constexpr (fits_pattern(Op, "100110pp")) out(port, in(port) & cpu.fetch_operand()); // ANL Pp,#n

    else if constexpr (Op == 0x05) enable_ibf_irq();                                            // EN I
    else if constexpr (Op == 0x15) disable(IBF_IRQ);                                            // DIS I
    else if constexpr (Op == 0x25) cpu.enable |= TIMER_IRQ;                                     // EN TCNTI
    else if constexpr (Op == 0x35) disable(TIMER_IRQ);                                          // DIS TCNTI
    else if constexpr (Op == 0x42) cpu.a = u8(cpu.count >> prescaler_bits);                     // MOV A,T
    else if constexpr (Op == 0x62) cpu.count = cpu.a << prescaler_bits;                         // MOV T,A
    else if constexpr (Op == 0x45) cpu.enable |= COUNTER_RUNNING;                               // STRT CNT
    else if constexpr (Op == 0x55) cpu.enable |= TIMER_RUNNING;                                 // STRT T
    else if constexpr (Op == 0x65) cpu.enable &= ~(TIMER_RUNNING | COUNTER_RUNNING);            // STOP TCNT
    else common_instruction<Op>(cpu);
    // clang-format on
}

constexpr auto handlers = handlers_by_opcode([]<u8 Op>() { return instruction<Op>; });

// --- The frame ---

int i8x41_execute(int cycles) {
    i8x41_icount = cycles;
    // At least one instruction runs, even for a `cycles` of 0, and the last may overrun: with 1
    // cycle left, a two-cycle instruction makes the result one more than was asked.
    do {
        const u8 opcode = cpu.fetch_opcode();
        i8x41_icount -= cpu.cycles[opcode];
        // The timer moves before the handler runs, so MOV A,T sees its own cycles, and the STRT T
        // that starts the timer is not counted.
        if (cpu.enable & TIMER_RUNNING) advance_count(cpu.cycles[opcode]);
        handlers[opcode]();
        // Tested here rather than in the call, which would cost a third of the speed.
        if (cpu.pending_irqs != 0) [[unlikely]]
            take_pending_interrupt();
    } while (i8x41_icount > 0);
    return cycles - i8x41_icount;
}

// Each field returns to its initialiser, so a new one needs nothing more to be reset.
void i8x41_reset(const void*) { cpu = {}; }

// Seen from outside, the stack goes up a byte at a time.
bool on_stack(u32 n) { return cpu.depth() + u64{n} <= PSW_DEPTH; }

u32 read_stack(u32 n) {
    if (!on_stack(n)) return 0;
    const u8 address = STACK_START + cpu.depth() + n;
    return make_word(cpu.read_ram(address + 1), cpu.read_ram(address));
}

void write_stack(u32 n, u32 value) {
    if (!on_stack(n)) return;
    const u8 address = STACK_START + cpu.depth() + n;
    cpu.write_ram(address, low_byte(value));
    cpu.write_ram(address + 1, high_byte(value));
}

// Looking at the buffers must not count as a read by the host.
std::string buffer_text(int code) {
    if (code == UPI41_HOST_DATA) return string_printf("DBBI:%02X", cpu.dbb_in);
    if (code == UPI41_HOST_COMMAND) return string_printf("DBBO:%02X", cpu.dbb_out);
    return "";
}

// The host's ports are reached as registers: reading UPI41_HOST_DATA clears the output flag, and
// writing it or UPI41_HOST_COMMAND fills the input buffer. The buffers are saved under entries of
// their own, which have no such effects.
constexpr Register own_registers[] = {
    reg(REG_PREVIOUSPC, nullptr, cpu.prev_pc).read_only().saved_as("PPC"),
    reg(UPI41_REG_PC, "PC:%04X", cpu.pc).also(REG_PC).masked(0x7ff).saved_as("PC"),
    reg(
        UPI41_REG_SP, "S:%X", []() -> u32 { return cpu.depth(); },
        [](u32 value) { cpu.set_depth(value); })
        .also(REG_SP),
    reg(UPI41_REG_PSW, "PSW:%02X", cpu.psw).saved_as("PSW"),
    reg(UPI41_REG_A, "A:%02X", cpu.a).saved_as("A"),
    reg(UPI41_REG_T, "T:%04X", cpu.count).masked(count_mask).saved_as("TIMER"),
    reg(UPI41_HOST_DATA, nullptr, host_read_data, host_write<false>),
    reg(
        UPI41_HOST_COMMAND, nullptr, []() -> u32 { return 0; }, host_write<true>),
    reg(UPI41_HOST_STATUS, "STAT:%02X", cpu.status).saved_as("STATE"),
    saved("SUBTYPE", cpu.subtype),
    saved("TOVF", cpu.timer_flag),
    saved("ENABLE", cpu.enable),
    saved("DBBI", cpu.dbb_in),
    saved("DBBO", cpu.dbb_out),
    saved("F1", cpu.f1),
    saved("PENDING", cpu.pending_irqs),
    saved("IN_SERVICE", cpu.in_service),
};

constexpr auto registers = join_registers(own_registers, bank_registers<cpu>(UPI41_REG_R0));

// clang-format off
constexpr i8 register_layout[] = {
    UPI41_REG_PC, UPI41_REG_SP, UPI41_REG_PSW, UPI41_REG_A, UPI41_REG_T,
    UPI41_HOST_DATA, UPI41_HOST_COMMAND, NEXT_LINE,
    UPI41_REG_R0, UPI41_REG_R1, UPI41_REG_R2, UPI41_REG_R3,
    UPI41_REG_R4, UPI41_REG_R5, UPI41_REG_R6, UPI41_REG_R7,
};
// clang-format on

constexpr CpuModel i8x41_model = describe<cpu>({
    .type = CPU_I8X41,
    .name = "I8X41",
    .family = "Intel 8x41",
    .version = "0.1",
    .file = "src/cpu/i8x41/i8x41",
    .register_layout = register_layout,
    .flags_register = UPI41_REG_PSW,
    .flag_letters = "CA0B?sss",
    .special_text = buffer_text,

    .save_module = "i8x41",
    .registers = registers,
    .icount = &i8x41_icount,
    .read_stack = read_stack,
    .write_stack = write_stack,

    .reset = i8x41_reset,
    .execute = i8x41_execute,
    .set_irq_line = i8x41_set_irq_line,
    .after_load = [] { cpu.pending_irqs &= IBF_IRQ | TIMER_IRQ; },
});

}  // namespace
}  // namespace i8039

extern const CpuTypeEntry cpu_i8x41_entry = cpu_type_entry<i8039::i8x41_model>();

}  // namespace vesk

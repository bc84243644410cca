// The Motorola 68EC020 and 68020: run loop, bus, exceptions, interrupts and registers.
//
// They differ only in having 24 or 32 address lines. The instruction cache, function codes, modules
// and coprocessors are not modelled.
#include "cpu/m68020/m68020.h"

#include <algorithm>

#include "cpu/m68000/frame.h"
#include "cpu/zero_run.h"

namespace vesk {
namespace m68000 {

constinit M68020Context M68020::state;

namespace {

constexpr M68020Context& cpu = M68020::state;

// --- Exceptions ---------------------------------------------------------------------------------

constexpr int vector_cycles(u32 vector) {
    switch (vector) {
    case bus_error_vector:
    case address_error_vector: return 50;
    case illegal_instruction_vector:
    case trapv_vector:
    case line_a_vector:
    case line_f_vector: return 20;
    case zero_divide_vector: return 38;
    case chk_vector: return 40;
    case privilege_violation_vector: return 34;
    case trace_vector: return 25;
    case uninitialized_interrupt_vector: return 30;
    }
    if (vector < spurious_interrupt_vector || vector >= first_user_vector) return 4;
    return vector < first_trap_vector ? 30 : 20;
}

// The top four bits of a frame's fourth word.
enum FrameFormat : u32 {
    normal_frame = 0,
    throwaway_frame = 1,  // on the interrupt stack, while the real one is on the master stack
    six_word_frame = 2,   // also holds the address of the instruction that trapped
};

void push_frame(FrameFormat format, u32 vector, u32 pc, u16 sr) {
    if (format == six_word_frame) push<M68020>(cpu.prev_pc);
    push<M68020>(u16(format << 12 | 4 * vector));
    push<M68020>(pc);
    push<M68020>(sr);
}

void take_exception(FrameFormat format, Vector vector, u32 stacked_pc) {
    push_frame(format, vector, stacked_pc, cpu.begin_exception());
    cpu.pc = cpu.vbr + 4 * vector;
    cpu.pc = M68020::read<u32>(cpu.pc);
    m68k_cycle_counter -= vector_cycles(vector);
}

u32 acknowledge(u32 level) {
    int answer = M68K_AUTOVECTOR;
    if (cpu.irq_ack_hook) {
        answer = cpu.irq_ack_hook(int(level));
    } else {
        cpu.irq_level = 0;
    }
    if (answer == M68K_AUTOVECTOR) return spurious_interrupt_vector + level;
    return answer == M68K_SPURIOUS_INTERRUPT ? spurious_interrupt_vector : u32(answer);
}

// The request stays until its line is cleared; only the raised mask holds it off.
void m68k_exc_interrupt(u32 level) {
    cpu.stopped = false;
    if (cpu.halted) return;
    const u32 vector = acknowledge(level);
    if (vector > 0xff) return;

    const u16 sr = cpu.begin_exception();
    cpu.irq_mask = level;
    u32 target = M68020::read<u32>(cpu.vbr + 4 * vector);
    if (target == 0) target = M68020::read<u32>(cpu.vbr + 4 * uninitialized_interrupt_vector);

    push_frame(normal_frame, vector, cpu.pc, sr);
    if (cpu.m_bit) {
        cpu.select_stack(true, false);
        push_frame(throwaway_frame, vector, cpu.pc, sr | SR_SUPERVISOR);
    }
    cpu.pc = target;
    cpu.irq_cycles += vector_cycles(vector);
}

void m68k_irq_check() {
    if (cpu.irq_level > cpu.irq_mask) m68k_exc_interrupt(cpu.irq_level);
}

// A rise to level 7 passes any mask.
void set_irq_line(int line, int state) {
    const u32 before = std::exchange(cpu.irq_level, requested_level(line, state));
    if (cpu.irq_level == NMI_LEVEL && before != NMI_LEVEL) {
        m68k_exc_interrupt(NMI_LEVEL);
    } else {
        m68k_irq_check();
    }
}

// --- Running ------------------------------------------------------------------------------------

// How many long words of zeros, up to `most`, the fetches from the aligned `address` on read.
u32 zero_long_words(u32 address, u32 most) {
    u32 count = 0;
    while (count < most) {
        const u32 bus_address = address & cpu.addr_mask;
        const OpcodeWindow& window = live_memory.window;
        if (bus_address - window.start >= window.size) mem_set_opbase(bus_address);
        const u32 offset = bus_address - window.start;
        if (offset >= window.size) break;

        const u32 end = std::min(most, count + (window.size - offset) / 4);
        const u32 found = zero_units<u32>(window.opcodes + (offset & ~3u), end - count);
        count += found;
        if (count < end || found == 0) break;
        address += 4 * found;
    }
    return count;
}

// Opcode 0 is ORI.B #data,D0, and in memory of zeros it comes with #0: a run of them changes only
// the program counter, the prefetched long word and the cycles once the first has set D0 and the
// flags, which the others leave as they are. A program running wild spends long stretches of
// cleared or unmapped memory so; the run after one that has just run is passed over at once, as
// far as the slice goes.
void pass_repeated_ori(int cost) {
    if (cost <= 0) return;
    const u32 most = u32((m68k_cycle_counter + cost - 1) / cost);
    const u32 long_word = cpu.pc & ~3u;  // an odd address fetches as the even one below it
    const bool aligned = (cpu.pc & 2) == 0;
    if (!aligned && (cpu.fetch_addr != long_word || (cpu.fetch_data & 0xffff) != 0)) return;

    // An aligned one takes its long word whole; the other has its opcode in the prefetched long
    // word and its data in the next.
    const u32 first_long_word = aligned ? long_word : long_word + 4;
    const u32 count = zero_long_words(first_long_word, most);
    if (count == 0) return;
    cpu.pc += 4 * count;
    cpu.prev_pc = cpu.pc - 4;
    cpu.fetch_addr = first_long_word + 4 * (count - 1);
    cpu.fetch_data = 0;
    m68k_cycle_counter -= int(count) * cost;
}

void charge_interrupts() { m68k_cycle_counter -= int(std::exchange(cpu.irq_cycles, 0)); }

int m68020_execute(int cycles) {
    if (cpu.stopped || cpu.halted) {
        cpu.irq_cycles = 0;
        m68k_cycle_counter = 0;
        return cycles;
    }
    m68k_cycle_counter = cycles;
    charge_interrupts();

    const DispatchTable& table = m68k_dispatch<M68020>();
    do {
        step<M68020>(table);
        if (cpu.ir == 0 && m68k_cycle_counter > 0) [[unlikely]]
            pass_repeated_ori(table[0].cycles);
    } while (m68k_cycle_counter > 0);

    cpu.prev_pc = cpu.pc;
    charge_interrupts();
    return cycles - m68k_cycle_counter;
}

// The general registers, the condition codes and a pending interrupt survive.
void m68k_reset_pulse(const void*) {
    cpu.stopped = cpu.halted = false;
    cpu.set_sr(SR_AFTER_RESET | cpu.ccr());
    cpu.vbr = 0;

    cpu.fetch_addr = 0x1000;  // anywhere but at the vectors
    cpu.pc = 0;
    cpu.sp() = fetch<M68020, u32>();
    cpu.pc = fetch<M68020, u32>();
}

// --- Registers ----------------------------------------------------------------------------------

void set_sr(u32 value) {
    cpu.set_sr(value);
    m68k_irq_check();
}

u32 get_bus_pc() { return cpu.pc & cpu.addr_mask; }
void set_bus_pc(u32 value) { cpu.pc = value & cpu.addr_mask; }
u32 get_sp() { return cpu.sp(); }

void m68k_state_presave() { save_status(cpu, cpu.irq_level << 8); }

void m68k_state_postload() {
    constexpr u32 max_irq_cycles = 1 << 24;  // so that no file can overflow the cycle counter
    restore_status(cpu, bits(cpu.saved.int_level, 8, 3));
    cpu.irq_cycles = std::min(cpu.irq_cycles, max_irq_cycles);
}

constexpr Register own_registers[] = {
    reg(M68000_REG_PC, "PC :%08X", cpu.pc),
    reg(M68000_REG_SP, "SP :%08X", cpu.gpr[15]).also(REG_SP),
    stack_pointer_register<M68020, interrupt_stack>(M68000_REG_ISP, "ISP:%08X"),
    stack_pointer_register<M68020, user_stack>(M68000_REG_USP, "USP:%08X"),
    stack_pointer_register<M68020, master_stack>(M68000_REG_MSP, "MSP:%08X"),
    reg(M68000_REG_SR, "SR :%04X", get_sr<M68020>, set_sr),
    reg(M68000_REG_VBR, "VBR:%08X", cpu.vbr),
    reg(M68000_REG_SFC, "SFC:%X", cpu.sfc).masked(7),
    reg(M68000_REG_DFC, "DFC:%X", cpu.dfc).masked(7),
    reg(M68000_REG_CACR, "CCR:%08X", cpu.cacr),
    reg(M68000_REG_CAAR, "CAR:%08X", cpu.caar),
    reg(M68000_REG_PREF_ADDR, "PAR:%08X", cpu.fetch_addr).read_only(),
    reg(M68000_REG_PREF_DATA, "PDA:%08X", cpu.fetch_data).read_only(),
    reg(REG_PC, nullptr, get_bus_pc, set_bus_pc),
    reg(REG_PREVIOUSPC, nullptr, cpu.prev_pc).read_only(),
    saved("INT_CYCLES", cpu.irq_cycles),
};

constexpr auto registers =
    join_registers(own_registers, common_save_entries<M68020>,
                   general_registers<M68020>({"D0 :%08X", "D1 :%08X", "D2 :%08X", "D3 :%08X",
                                              "D4 :%08X", "D5 :%08X", "D6 :%08X", "D7 :%08X",
                                              "A0 :%08X", "A1 :%08X", "A2 :%08X", "A3 :%08X",
                                              "A4 :%08X", "A5 :%08X", "A6 :%08X", "A7 :%08X"}));

// clang-format off
constexpr i8 register_layout[] = {
    M68000_REG_PC, M68000_REG_MSP, NEXT_LINE,
    M68000_REG_SR, M68000_REG_ISP, NEXT_LINE,
    M68000_REG_SFC, M68000_REG_USP, NEXT_LINE,
    M68000_REG_DFC, M68000_REG_VBR, NEXT_LINE,
    M68000_REG_D0, M68000_REG_A0, NEXT_LINE,
    M68000_REG_D1, M68000_REG_A1, NEXT_LINE,
    M68000_REG_D2, M68000_REG_A2, NEXT_LINE,
    M68000_REG_D3, M68000_REG_A3, NEXT_LINE,
    M68000_REG_D4, M68000_REG_A4, NEXT_LINE,
    M68000_REG_D5, M68000_REG_A5, NEXT_LINE,
    M68000_REG_D6, M68000_REG_A6, NEXT_LINE,
    M68000_REG_D7, M68000_REG_A7,
};
// clang-format on

template <CpuType type, typename Memory>
void init() {
    cpu.cpu_kind = type;
    cpu.addr_mask = Memory::layout.address_mask();
}

template <CpuType type, typename Memory>
constexpr CpuModel make_model() {
    return describe<M68020>({
        .type = type,
        .name = type == CPU_M68020 ? "68020" : "68EC020",
        .version = "3.2",
        .file = "src/cpu/m68000/m68kvesk",
        .register_layout = register_layout,
        .flag_letters = "TtSM?III???XNZVC",
        .save_module = type == CPU_M68020 ? "m68020" : "m68ec020",
        .registers = registers,
        .read_stack = read_stack<M68020, get_sp>,
        .write_stack = write_stack<M68020, get_sp>,
        .init = init<type, Memory>,
        .reset = m68k_reset_pulse,
        .execute = m68020_execute,
        .set_irq_line = set_irq_line,
        .dasm = dasm_as_number<Memory, u16>,
        .before_save = m68k_state_presave,
        .after_load = m68k_state_postload,
        .bus = Memory::layout,
        .address_bits = Memory::layout.address_bits,
        .align_unit = 4,
    });
}

constexpr CpuModel m68ec020_model = make_model<CPU_M68EC020, Bus32beA24>();
constexpr CpuModel m68020_model = make_model<CPU_M68020, Bus32beA32>();

}  // namespace

// --- What instructions ask of the core ----------------------------------------------------------

// An unaligned operand goes in the largest aligned pieces that fit, the most significant first.
namespace {
bool word_fits(u32 address, u32 bytes_left) { return address % 2 == 0 && bytes_left >= 2; }
}  // namespace

u32 M68020::read_unaligned(u32 address, u32 bytes) {
    u32 value = 0;
    while (bytes > 0) {
        const u32 piece = word_fits(address, bytes) ? 2 : 1;
        value <<= 8 * piece;
        value |= piece == 2 ? read_aligned<u16>(address) : read_aligned<u8>(address);
        address += piece;
        bytes -= piece;
    }
    return value;
}

void M68020::write_unaligned(u32 address, u32 bytes, u32 value) {
    while (bytes > 0) {
        const u32 piece = word_fits(address, bytes) ? 2 : 1;
        bytes -= piece;
        if (piece == 2) {
            write_aligned(address, u16(value >> 8 * bytes));
        } else {
            write_aligned(address, u8(value >> 8 * bytes));
        }
        address += piece;
    }
}

template <typename T>
T M68020::read_program(u32 address) {
    return read_data_or_opcodes<M68020, Bus32beA32, T>(address);
}

template u8 M68020::read_program(u32);
template u16 M68020::read_program(u32);
template u32 M68020::read_program(u32);

void M68020::reject(Vector vector) {
    take_exception(normal_frame, vector, cpu.prev_pc);
    m68k_cycle_counter += base_cycles<M68020>();
}

void M68020::trap(Vector vector) {
    take_exception(vector < first_trap_vector ? six_word_frame : normal_frame, vector, cpu.pc);
}

void M68020::after_sr_write() { m68k_irq_check(); }

void M68020::stop(u16 sr) {
    cpu.stopped = true;
    set_sr(sr);
    m68k_cycle_counter = 0;
}

// A throwaway frame gives only a status register, which selects the stack of the next frame.
void M68020::return_from_exception() {
    constexpr int frames_at_a_time = 16;
    for (int n = 0; n < frames_at_a_time; ++n) {
        const u32 format = read<u16>(cpu.sp() + 6) >> 12;
        if (format > six_word_frame) return reject(format_error_vector);

        const u16 sr = pop<M68020, u16>();
        if (format != throwaway_frame) {
            cpu.pc = pop<M68020, u32>();
            cpu.sp() += format == six_word_frame ? 6 : 2;
            return set_sr(sr);
        }
        cpu.sp() += 6;
        cpu.set_sr(sr);
    }

    // The chain may be endless. Starting the instruction again lets time pass.
    cpu.pc = cpu.prev_pc;
}

}  // namespace m68000

extern const CpuTypeEntry cpu_m68ec020_entry = cpu_type_entry<m68000::m68ec020_model>();
extern const CpuTypeEntry cpu_m68020_entry = cpu_type_entry<m68000::m68020_model>();

}  // namespace vesk

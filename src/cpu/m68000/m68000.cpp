// The Motorola 68000 and 68010: run loop, exceptions, interrupts and registers, and what the
// whole family shares towards boards.
//
// The 68010 is a 68000 with MOVEC, RTD and MOVE from CCR. It has the 68000's timing and its
// six-byte exception frame, and no loop mode.
#include <algorithm>

#include "base/log.h"
#include "core/cpu_interface.h"
#include "cpu/m68000/frame.h"
#include "cpu/zero_run.h"

namespace vesk {
namespace m68000 {

constinit M68000Context M68000::state;

namespace {

constexpr M68000Context& cpu = M68000::state;

// --- Exceptions ---------------------------------------------------------------------------------

constexpr int m68000_exception_cycles(u32 vector) {
    switch (vector) {
    case illegal_instruction_vector:
    case trapv_vector:
    case privilege_violation_vector:
    case line_a_vector:
    case line_f_vector: return 38;
    case zero_divide_vector: return 42;
    case chk_vector: return 44;
    }
    if (vector < spurious_interrupt_vector) return 0;
    return vector >= first_trap_vector && vector < first_user_vector ? 38 : 46;
}

void m68000_exception(u32 vector, u32 stacked_pc) {
    m68k_cycle_counter -= m68000_exception_cycles(vector);
    const u16 sr = cpu.begin_exception();
    cpu.sp() -= 6;
    M68000::write(cpu.sp(), sr);
    M68000::write(cpu.sp() + 2, stacked_pc);

    const u32 target = M68000::read<u32>(cpu.vbr + 4 * vector);
    if (vector == address_error_vector && target & 1) {
        cpu.halted = true;  // a double fault
        m68k_cycle_counter = -1;
    } else {
        M68000::jump(target);
    }
}

// Taking an interrupt consumes its request, whatever the line does afterwards.
void take_pending_interrupt() {
    const u32 level = cpu.irq_level;
    if (cpu.halted || (level <= cpu.irq_mask && level != NMI_LEVEL)) return;
    cpu.irq_level = 0;
    cpu.stopped = false;

    const int answer = cpu.irq_ack_hook ? cpu.irq_ack_hook(int(level)) : M68K_AUTOVECTOR;
    m68000_exception(answer < 0 ? spurious_interrupt_vector + level : u8(answer), cpu.pc);
    cpu.irq_mask = level;
}

// --- Running ------------------------------------------------------------------------------------

bool may_go_on(const DispatchEntry& last) {
    return m68k_cycle_counter > 0 || (m68k_cycle_counter == 0 && last.at_zero != AtZero::run_ends);
}

// Opcode 0 is ORI.B #data,D0, and in memory of zeros it comes with #0: once one has set D0 and
// the flags, a run of others changes only the program counter and the cycles. A program running
// wild spends long stretches of cleared or unmapped memory so. Their words come from the opcode
// window, never from a handler, so the run after one that has just run is passed over at once, as
// far as the window and the slice go; what lies beyond runs one instruction at a time, which moves
// the window as it would have.
void pass_repeated_ori(int cost) {
    if (m68k_cycle_counter < 0 || cost <= 0) return;
    const u32 most = u32(m68k_cycle_counter / cost) + 1;  // the slice runs on at a count of 0
    const OpcodeWindow& window = live_memory.window;
    const u32 offset = cpu.pc - window.start;
    if (offset >= window.size) return;

    // An odd address fetches the word below it.
    const u32 count = zero_units<u32>(window.opcodes + (offset & ~1u),
                                      std::min(most, (window.size - offset) / 4));
    if (count == 0) return;
    cpu.pc += 4 * count;
    cpu.prev_pc = cpu.pc - 4;
    m68k_cycle_counter = int(i64{m68k_cycle_counter} - i64{count} * cost);
}

void m68000_run() {
    constexpr u16 reset_opcode = 0x4e70;
    const DispatchTable& table = m68k_dispatch<M68000>();
    for (;;) {
        const DispatchEntry& last = step<M68000>(table);
        if (cpu.ir == 0) pass_repeated_ori(last.cycles);
        if (!may_go_on(last)) break;
    }

    // A slice does not end between RESET and the instruction after it. A RESET refused in user
    // state has jumped to the privilege violation instead.
    const bool reset_ran = cpu.ir == reset_opcode && cpu.pc == cpu.prev_pc + 2;
    if (reset_ran && !cpu.halted) step<M68000>(table);
}

int m68000_execute(int cycles) {
    m68k_cycle_counter = cycles;
    cpu.running = true;
    take_pending_interrupt();
    if (cpu.stopped || cpu.halted) {
        m68k_cycle_counter = 0;
    } else if (m68k_cycle_counter >= 0) {
        m68000_run();
    }
    cpu.running = false;
    return cycles - m68k_cycle_counter;
}

// Between slices an interrupt is taken at once, and for free. In the middle of an instruction the
// level can only wait for the next check.
void m68000_set_irq_line(int line, int state) {
    cpu.irq_level = requested_level(line, state);
    if (cpu.running) return;
    const int counter = m68k_cycle_counter;
    take_pending_interrupt();
    m68k_cycle_counter = counter;
}

void m68000_reset(const void* param) {
    M68000Context cleared;
    cleared.cpu_kind = cpu.cpu_kind;
    cleared.reset_out_hook = cpu.reset_out_hook;
    cleared.fetch_override = param && cpu.cpu_kind == CPU_M68000
                                 ? *static_cast<const M68kFetchOverride*>(param)
                                 : cpu.fetch_override;
    cpu = cleared;

    cpu.load_sr(SR_AFTER_RESET);
    cpu.sp() = fetch<M68000, u32>();
    cpu.pc = fetch<M68000, u32>() & M68000::addr_mask;
    cpu.bank_stack_pointer();
}

// --- Registers ----------------------------------------------------------------------------------

// A write from outside exchanges no stack pointers.
void set_sr(u32 value) {
    cpu.bank_stack_pointer();
    cpu.load_sr(value);
}

u32 get_isp() { return cpu.stack_pointer(interrupt_stack); }

void m68000_pre_save() { save_status(cpu, cpu.irq_level | cpu.stopped << 7); }
void m68000_post_load() { restore_status(cpu, bits(cpu.saved.int_level, 0, 3)); }

constexpr Register own_registers[] = {
    reg(M68000_REG_PC, "PC:%06X", cpu.pc).also(REG_PC),
    stack_pointer_register<M68000, interrupt_stack>(M68000_REG_ISP, "ISP:%08X").also(REG_SP),
    stack_pointer_register<M68000, user_stack>(M68000_REG_USP, "USP:%08X"),
    reg(M68000_REG_SR, "SR:%08X", get_sr<M68000>, set_sr),
    reg(M68000_REG_VBR, "VBR:%08X", cpu.vbr),
    reg(M68000_REG_SFC, "SFC:%08X", cpu.sfc),
    reg(M68000_REG_DFC, "DFC:%08X", cpu.dfc),
    reg(REG_PREVIOUSPC, nullptr, cpu.prev_pc).read_only(),
    saved("INT_CYCLES", m68k_cycle_counter),
    saved("JUMP_TARGET", cpu.last_jump_target),
};

constexpr auto registers = join_registers(
    own_registers, common_save_entries<M68000>,
    general_registers<M68000>({"D0:%08X", "D1:%08X", "D2:%08X", "D3:%08X", "D4:%08X", "D5:%08X",
                               "D6:%08X", "D7:%08X", "A0:%08X", "A1:%08X", "A2:%08X", "A3:%08X",
                               "A4:%08X", "A5:%08X", "A6:%08X", "A7:%08X"}));

// clang-format off
constexpr i8 register_layout[] = {
    M68000_REG_PC, M68000_REG_ISP, NEXT_LINE,
    M68000_REG_SR, M68000_REG_USP, NEXT_LINE,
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

template <CpuType type>
constexpr CpuModel make_model() {
    return describe<M68000>({
        .type = type,
        .name = type == CPU_M68000 ? "68000" : "68010",
        .version = "0.16",
        .file = "src/cpu/m68000/asmintf",
        .register_layout = register_layout,
        .flag_letters = "T?S??III???XNZVC",
        .save_module = "m68000",
        .registers = registers,
        .read_stack = read_stack<M68000, get_isp>,
        .write_stack = write_stack<M68000, get_isp>,
        .init = [] { cpu.cpu_kind = type; },
        .reset = m68000_reset,
        .execute = m68000_execute,
        .set_irq_line = m68000_set_irq_line,
        .dasm = dasm_as_number<Bus16beA24, u16>,
        .before_save = m68000_pre_save,
        .after_load = m68000_post_load,
        .bus = Bus16beA24::layout,
        .address_bits = 24,
        .align_unit = 2,
    });
}

constexpr CpuModel m68000_model = make_model<CPU_M68000>();
constexpr CpuModel m68010_model = make_model<CPU_M68010>();

}  // namespace

// --- What instructions ask of the core ----------------------------------------------------------

template <typename T>
T M68000::read_program(u32 address) {
    const M68kFetchOverride& board = cpu.fetch_override;
    if (is_byte<T> && board.code_read_byte) return T(board.code_read_byte(address));
    if (sizeof(T) == 2 && board.code_read_word) return T(board.code_read_word(address));
    if (is_long<T> && board.code_read_long) return T(board.code_read_long(address));
    return read_data_or_opcodes<M68000, Bus16beA24, T>(address);
}

template u8 M68000::read_program(u32);
template u16 M68000::read_program(u32);
template u32 M68000::read_program(u32);

void M68000::address_error(u32 target) { m68000_exception(address_error_vector, target - 2); }

// Only a privileged instruction is charged for as well.
void M68000::reject(Vector vector) {
    if (vector != privilege_violation_vector) m68k_cycle_counter += base_cycles<M68000>();
    m68000_exception(vector, cpu.prev_pc);
}

void M68000::trap(Vector vector) { m68000_exception(vector, cpu.pc); }

// If this instruction ends the slice, the next slice begins with the check.
void M68000::after_sr_write() {
    if (cpu.irq_level != 0 && m68k_cycle_counter >= base_cycles<M68000>()) take_pending_interrupt();
}

void M68000::stop(u16 sr) {
    cpu.set_sr(sr);
    cpu.stopped = true;
    m68k_cycle_counter += base_cycles<M68000>();  // free, if an interrupt is already waiting
    take_pending_interrupt();
    if (cpu.stopped) m68k_cycle_counter = 0;
}

void M68000::return_from_exception() {
    const u16 sr = pop<M68000, u16>();
    const u32 target = pop<M68000, u32>();
    cpu.set_sr(sr);
    jump(target);
    after_sr_write();
}

}  // namespace m68000

int m68000::m68k_cycle_counter;

void set_m68k_reset_callback(int cpu, void (*callback)()) {
    const CpuType type = cpu >= 0 && cpu < cpu_count ? cpunum_entry(cpu).type_number : CPU_DUMMY;
    if (type < CPU_M68000 || type > CPU_M68020) {
        constexpr const char* complaint = "Trying to set m68k reset vector on non-68k cpu\n";
        error_log_printf("%s", complaint);
        fatal_error("%s", complaint);
    }
    const CpuContextScope context(cpu);
    if (type == CPU_M68000 || type == CPU_M68010) {
        m68000::M68000::state.reset_out_hook = callback;
    } else {
        m68000::M68020::state.reset_out_hook = callback;
    }
}

extern const CpuTypeEntry cpu_m68000_entry = cpu_type_entry<m68000::m68000_model>();
extern const CpuTypeEntry cpu_m68010_entry = cpu_type_entry<m68000::m68010_model>();

}  // namespace vesk

// The 6502 and its relatives the 65C02, 6510 and 2A03: a 16-bit address space, IRQ, NMI and the
// set-overflow pin.
#include "cpu/m6502/m6502.h"

#include <utility>

#include "base/log.h"
#include "core/cpu_interface.h"
#include "cpu/cpu_model.h"
#include "cpu/m6502/cycles.h"
#include "cpu/m6502/dispatch.h"

namespace vesk {
namespace m6502 {

inline constexpr u8 FLAG_R = 0x20;  // has no function; like B, it reads as set

enum Vector : u16 { VECTOR_NMI = 0xfffa, VECTOR_RESET = 0xfffc, VECTOR_IRQ = 0xfffe };

enum Subtype : u8 { SUBTYPE_6502, SUBTYPE_65C02, SUBTYPE_6510, SUBTYPE_2A03 };

struct M6502Context : M6502Registers {
    using Memory = Bus8A16;
    static constexpr u16 zero_page = 0;
    static constexpr u8 cleared_by_results = 0;
    static constexpr int page_crossing_cycles = 1;
    static constexpr int taken_branch_cycles = 1;

    bool pending_irq = false;  // the IRQ is looked at next time, and dropped if I is set then
    bool after_cli = false;    // this instruction has unmasked an asserted line
    u8 nmi_state = LINE_CLEAR;
    u8 irq_state = LINE_CLEAR;
    u8 so_state = LINE_CLEAR;
    Subtype subtype = SUBTYPE_6502;
    int number = 0;  // among the machine's CPUs

    static u32 physical(u16 address) { return address; }

    // A jump to itself with no interrupt in sight gives up the rest of the slice.
    void jump(u16 target) {
        if (target == prev_pc && !pending_irq && !after_cli && icount > 0) icount = 0;
        pc = ea = target;
    }
};

M6502Context cpu;

// The CMOS part leaves decimal mode on reset and on an interrupt, and looks at IRQ at other times.
enum Process { NMOS, CMOS };

[[gnu::cold]] void take_irq(Process process);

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

// The data sheets make every opcode the 65C02 leaves undefined a no-operation of a stated length,
// so that a program that meets one stays in step with its instructions.
template <int Length>
void reserved(Cpu& cpu) {
    illegal(cpu);
    cpu.pc += Length - 1;
}

constexpr Map m65c02_handlers() {
    Map map = documented_handlers<CMOS_DECIMAL>(illegal);
    add_cmos_instructions<test_for_zero>(map);
    for (const int nop : {0x02, 0x22, 0x42, 0x62, 0x82, 0xc2, 0xe2}) map[nop] = reserved<2>;
    for (const int nop : {0x44, 0x54, 0xd4, 0xf4}) map[nop] = reserved<2>;
    for (const int nop : {0x5c, 0xdc, 0xfc}) map[nop] = reserved<3>;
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
constexpr Map m6502_handlers = documented_handlers<NMOS_DECIMAL>(illegal);
constexpr Map n2a03_handlers = documented_handlers<NO_DECIMAL>(illegal);  // it has no decimal mode

constexpr Set m6502_instructions = {m6502_handlers, m6502_cycles};
constexpr Set n2a03_instructions = {n2a03_handlers, m6502_cycles};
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

int m6502_execute(int cycles) { return execute<NMOS, m6502_instructions>(cycles); }
int n2a03_execute(int cycles) { return execute<NMOS, n2a03_instructions>(cycles); }
int m65c02_execute(int cycles) { return execute<CMOS, m65c02_instructions>(cycles); }
int m6510_execute(int cycles) { return execute<NMOS, m6510_instructions>(cycles); }

// --- Interrupts ---------------------------------------------------------------------------------

void enter_interrupt(Vector vector, Process process) {
    cpu.ea = vector;
    cpu.icount -= 7;
    enter_handler(cpu, vector, cpu.p & ~FLAG_B, process == CMOS);
}

template <Process Chip>
void set_irq_line(int line, int state) {
    const bool asserted = state != LINE_CLEAR;
    if (line == NMI_LINE) {
        const bool changed = std::exchange(cpu.nmi_state, state) != state;
        if (changed && asserted) enter_interrupt(VECTOR_NMI, Chip);
    } else if (line == M6502_LINE_SO) {
        if (std::exchange(cpu.so_state, state) != LINE_CLEAR && !asserted) cpu.p |= FLAG_V;
    } else {
        cpu.irq_state = state;
        if (asserted) cpu.pending_irq = true;
    }
}

// --- The frame ----------------------------------------------------------------------------------

template <Subtype Type>
void init() {
    cpu.subtype = Type;
    cpu.number = active_cpu;
}

template <Process Chip>
void reset(const void*) {
    cpu.pc = read16(cpu, VECTOR_RESET);
    cpu.s = 0xff;
    cpu.p = FLAG_R | FLAG_B | FLAG_I | FLAG_Z | (Chip == NMOS ? cpu.p & FLAG_D : 0);
    cpu.pending_irq = cpu.after_cli = false;
    cpu.irq_callback = nullptr;
}

// Seen from outside, the stack does not wrap.
bool on_stack(u32 n) { return cpu.s + 2 * u64{n} < 0xff; }
u32 read_stack(u32 n) { return on_stack(n) ? read16(cpu, stack_address(cpu) + 2 * n) : 0; }

void write_stack(u32 n, u32 value) {
    if (on_stack(n)) write16(cpu, stack_address(cpu) + 2 * n, u16(value));
}

template <int Line>
constexpr Register line(int number, const char* format, u8& state) {
    return line_register<set_irq_line<NMOS>, Line>(number, format, state);
}

constexpr Register registers[] = {
    reg(M6502_REG_PC, "PC:%04X", cpu.pc).also(REG_PC).saved_as("PC"),
    reg(M6502_REG_S, "S:%02X", cpu.s).also(REG_SP).saved_as("SP"),
    reg(M6502_REG_P, "P:%02X", cpu.p).saved_as("P"),
    reg(M6502_REG_A, "A:%02X", cpu.a).saved_as("A"),
    reg(M6502_REG_X, "X:%02X", cpu.x).saved_as("X"),
    reg(M6502_REG_Y, "Y:%02X", cpu.y).saved_as("Y"),
    saved("pending", cpu.pending_irq),
    saved("after_cli", cpu.after_cli),
    line<NMI_LINE>(M6502_REG_NMI_STATE, "NMI:%X", cpu.nmi_state).saved_as("nmi_state"),
    line<M6502_LINE_IRQ>(M6502_REG_IRQ_STATE, "IRQ:%X", cpu.irq_state).saved_as("irq_state"),
    line<M6502_LINE_SO>(M6502_REG_SO_STATE, "SO:%X", cpu.so_state).saved_as("so_state"),
    reg(M6502_REG_EA, "EA:%04X", cpu.ea).saved_as("ea"),
    reg(M6502_REG_ZP, "ZP:%03X", cpu.zp).saved_as("zp"),
    reg(REG_PREVIOUSPC, nullptr, cpu.prev_pc).read_only().saved_as("prev_pc"),
    reg(M6502_REG_SUBTYPE, nullptr, cpu.subtype).read_only(),
};

// clang-format off
constexpr i8 m6502_layout[] = {
    M6502_REG_PC, M6502_REG_S, M6502_REG_P, M6502_REG_A, M6502_REG_X, M6502_REG_Y, NEXT_LINE,
    M6502_REG_EA, M6502_REG_ZP, M6502_REG_NMI_STATE, M6502_REG_IRQ_STATE, M6502_REG_SO_STATE,
};
constexpr i8 relatives_layout[] = {
    M6502_REG_A, M6502_REG_X, M6502_REG_Y, M6502_REG_S, M6502_REG_PC, M6502_REG_P, NEXT_LINE,
    M6502_REG_EA, M6502_REG_ZP, M6502_REG_NMI_STATE, M6502_REG_IRQ_STATE,
};
// clang-format on

template <Subtype Type, int (*Execute)(int)>
constexpr CpuModel model(CpuType type, const char* name, const char* save_module) {
    constexpr Process process = Type == SUBTYPE_65C02 ? CMOS : NMOS;
    using Layout = std::span<const i8>;
    return {
        .type = type,
        .name = name,
        .family = "Motorola 6502",
        .version = Type == SUBTYPE_2A03 ? "1.0" : "1.2",
        .file = "src/cpu/m6502/m6502",
        .register_layout = Type == SUBTYPE_6502 ? Layout(m6502_layout) : Layout(relatives_layout),
        .window_layout =
            {{{25, 0, 55, 2}, {0, 0, 24, 22}, {25, 3, 55, 9}, {25, 13, 55, 9}, {0, 23, 80, 1}}},
        .flags_register = M6502_REG_P,
        .flag_letters = "NVRBDIZC",

        .state = live_state<cpu>(),
        .save_module = save_module,
        .registers = registers,
        .irq_callback = &cpu.irq_callback,
        .icount = &cpu.icount,
        .read_stack = read_stack,
        .write_stack = write_stack,

        .init = init<Type>,
        .reset = reset<process>,
        .execute = Execute,
        .set_irq_line = set_irq_line<process>,
        .dasm = dasm_as_number<M6502Context::Memory, u8>,

        .irq_line_count = 1,
        .bus = M6502Context::Memory::layout,
        .address_bits = 16,
        .endianess = CPU_LITTLE_ENDIAN,
        .max_inst_len = 3,
    };
}

constexpr auto m6502_model = model<SUBTYPE_6502, m6502_execute>(CPU_M6502, "M6502", "m6502");
constexpr auto m6510_model = model<SUBTYPE_6510, m6510_execute>(CPU_M6510, "M6510", "m6510");
constexpr auto n2a03_model = model<SUBTYPE_2A03, n2a03_execute>(CPU_N2A03, "N2A03", "n2a03");
constexpr auto m65c02_model = model<SUBTYPE_65C02, m65c02_execute>(CPU_M65C02, "M65C02", "m65c02");

}  // namespace

void take_irq(Process process) {
    if (!cpu.flag(FLAG_I)) {
        enter_interrupt(VECTOR_IRQ, process);
        cpu.acknowledge(M6502_LINE_IRQ);
    }
    cpu.pending_irq = false;
}

}  // namespace m6502

// Sound is also rendered while another CPU, or none, is active: the stack and the vector must still
// be those of the CPU that the registers belong to.
void n2a03_enter_irq() {
    using namespace m6502;
    if (cpu.number >= cpu_count || cpunum_entry(cpu.number).icount != &cpu.icount) return;
    const CpuContextScope context(cpu.number);
    take_irq(NMOS);
}

extern const CpuTypeEntry cpu_m6502_entry = cpu_type_entry<m6502::m6502_model>();
extern const CpuTypeEntry cpu_m65c02_entry = cpu_type_entry<m6502::m65c02_model>();
extern const CpuTypeEntry cpu_m6510_entry = cpu_type_entry<m6502::m6510_model>();
extern const CpuTypeEntry cpu_n2a03_entry = cpu_type_entry<m6502::n2a03_model>();

}  // namespace vesk

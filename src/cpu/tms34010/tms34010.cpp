// The TMS34010 and TMS34020: 32-bit processors that address memory by the bit and have drawing
// instructions, display timing and a host interface on the chip. The TMS34020 is the same core with
// its own I/O registers and a few of its added instructions.
#include <algorithm>
#include <utility>

#include "core/cpu_interface.h"
#include "cpu/cpu_model.h"
#include "cpu/tms34010/access.h"
#include "cpu/tms34010/dispatch.h"
#include "cpu/tms34010/peripherals.h"
#include "cpu/tms34010/pixels.h"

namespace vesk {
namespace tms34010 {

// --- Fields ---

namespace {

// The low five bits of a code are the size, with 0 standing for 32, and bit 5 asks for sign
// extension. Code 48 is thus a signed 16-bit field.
template <u32 Code>
constexpr FieldDefinition definition_of() {
    constexpr u32 size = Code % 32 ? Code % 32 : 32;
    constexpr bool sign_extends = bit(Code, 5);
    return {size, sign_extends, sign_extends ? read_signed_field<size> : read_field<size>,
            write_field<size>};
}

template <u32... Code>
constexpr auto definitions_of(std::integer_sequence<u32, Code...>) {
    return std::array{definition_of<Code>()...};
}

// All 64 definitions are built at compile time, so changing a field size is a table copy that
// brings the matching read and write routines with it.
constexpr auto field_definitions = definitions_of(std::make_integer_sequence<u32, 64>());

}  // namespace

// Ignores bits above the sixth, which lets tms34010_set_st pass the shifted status word without
// masking it.
FieldDefinition decode_field(u32 code) { return field_definitions[code % 64]; }

// --- The status word ---

enum StatusBit : u32 {
    ST_FIELD_0 = 0,
    ST_FIELD_1 = 6,
    ST_IE = 21,
    ST_PBX = 25,
    ST_V = 28,
    ST_Z = 29,
    ST_C = 30,
    ST_N = 31,
};

u32 tms34010_get_st() {
    // The N flag is widened first because shifting a promoted int into bit 31 would reach the sign
    // bit; the rest stay below it.
    return u32{cpu.n_flag} << ST_N | cpu.c_flag << ST_C | cpu.z_flag << ST_Z | cpu.v_flag << ST_V |
           cpu.pbx_flag << ST_PBX | cpu.ie_flag << ST_IE |
           encode_field(cpu.fields[1]) << ST_FIELD_1 | encode_field(cpu.fields[0]) << ST_FIELD_0;
}

// Bits outside the named flags and the two fields are dropped. Setting IE here does not let a
// waiting interrupt in: that takes a call to tms34010_check_interrupt.
void tms34010_set_st(u32 st) {
    cpu.n_flag = bit(st, ST_N);
    cpu.c_flag = bit(st, ST_C);
    cpu.z_flag = bit(st, ST_Z);
    cpu.v_flag = bit(st, ST_V);
    cpu.pbx_flag = bit(st, ST_PBX);
    cpu.ie_flag = bit(st, ST_IE);
    cpu.fields[1] = decode_field(st >> ST_FIELD_1);
    cpu.fields[0] = decode_field(st >> ST_FIELD_0);
}

// No flags, 16 bits in field 0 and 32 in field 1.
void tms34010_reset_st() { tms34010_set_st(16 << ST_FIELD_0); }

// --- Interrupts ---

namespace {

constexpr u32 TRAP_NMI = 8;
constexpr int NO_LINE = -1;

// Ties a bit of INTPEND and INTENB to its trap number. The line is what the acknowledge callback
// receives, and NO_LINE marks sources that have none.
struct InterruptSource {
    u16 mask;
    u32 trap;
    int line;
};

// Highest priority first.
constexpr InterruptSource maskable_interrupts[] = {
    {INT_HOST, 9, NO_LINE}, {INT_DISPLAY, 10, NO_LINE}, {INT_WINDOW, 11, NO_LINE}, {INT_X1, 1, 0},
    {INT_X2, 2, 1},
};

// Vectors are 32 bits each and run downwards from the top of the address space: trap 0 is at
// 0xffffffe0 and trap 8 at 0xfffffee0.
u32 trap_vector(u32 number) { return read_long(0xffffffe0 - 32 * number); }

}  // namespace

// IE goes first, or a stack that lies over INTENB would let the same interrupt in again.
void enter_trap(u32 number, bool saves_context) {
    // Taken before the reset, so the saved word keeps the interrupted program's IE, PBX and field
    // sizes.
    const u32 st = tms34010_get_st();
    tms34010_reset_st();
    if (saves_context) {
        // PC goes first, which leaves the status word on top of the stack, at SP, and PC 32 bits
        // above it.
        tms34010_push32(cpu.pc);
        tms34010_push32(st);
    }
    cpu.pc = trap_vector(number);
}

// Takes at most one interrupt per call. The NMI passes by both IE and INTENB.
void tms34010_check_interrupt() {
    u16& pending = cpu.io_regs[INTPEND];
    if (pending & INT_NMI) {
        // The NMI's request is used up on entry. The maskable ones stay pending, and it is the
        // cleared IE that keeps them from entering again at once.
        pending &= ~INT_NMI;
        return enter_trap(TRAP_NMI, !(cpu.io_regs[HSTCTLH] & HSTCTLH_NMI_MODE));
    }
    if (!cpu.ie_flag) return;
    for (const InterruptSource& source : maskable_interrupts) {
        if (!(pending & cpu.io_regs[INTENB] & source.mask)) continue;
        enter_trap(source.trap, true);
        // Called after the trap is entered, so a callback that changes the line through
        // tms34010_set_irq_line finds IE already clear and cannot nest a maskable interrupt.
        if (source.line != NO_LINE && cpu.irq_callback) cpu.irq_callback(source.line);
        return;
    }
}

namespace {

// --- Running ---

void tms34010_init() {
    executing_cpu = -1;
    // A fresh context has null field and pixel routines; this call and the next fill them in.
    tms34010_reset_st();
    tms34010_select_pixel_functions();
    display_init();
}

template <CpuType Type>
void tms34010_reset(const void* param) {
    // Replaces the whole context, so registers, routine pointers, configuration and irq_callback
    // all return to their defaults. The steps below rebuild what running needs, and a null
    // parameter leaves no_config in place.
    cpu = {.is_34020 = Type == CPU_TMS34020};
    if (param) cpu.config = static_cast<const Tms34010Config*>(param);
    display_reset();
    tms34010_reset_st();
    tms34010_select_pixel_functions();
    // Clears the low four bits, so PC starts on a 16-bit word.
    cpu.pc = trap_vector(TRAP_RESET) & ~15u;

    // The host has yet to load the program, and the vector with it.
    cpu.reset_deferred = cpu.config->halt_on_reset;
    // Sets the halt bit, which makes tms34010_execute return early until it is cleared.
    if (cpu.reset_deferred) tms34010_io_register_w(HSTCTLH, HSTCTLH_HALT, 0);
}

[[gnu::always_inline]] inline void run_instruction() {
    cpu.opcode = opcode_at(cpu.pc);
    // PC is past the opcode before the handler runs: fetch_word then finds the operands there, and
    // repeat_instruction can go back by exactly one word.
    cpu.pc += 16;
    // The upper 12 bits choose the handler. The lower four are left for it to read from
    // cpu.opcode, usually as the number of Rd.
    tms34010_opcode_table[cpu.opcode >> 4]();
}

// The budget is looked at after every fourth instruction only.
int tms34010_execute(int cycles) {
    // A halted chip reports its whole slice as used, so time still passes for it.
    if (cpu.io_regs[HSTCTLH] & HSTCTLH_HALT) {
        tms34010_icount = 0;
        return cycles;
    }
    tms34010_icount = cycles;
    // On the first slice after the halt the vector is read again, replacing the PC that the reset
    // took from memory.
    if (cpu.reset_deferred) {
        cpu.reset_deferred = false;
        cpu.pc = trap_vector(TRAP_RESET);
    }
    // What the host or another CPU left pending is taken as the chip runs, never merely because
    // its context was made the active one (to save a state, say).
    tms34010_check_interrupt();

    // Set only around the loop. It must return to -1 afterwards, or later writes from the host
    // would pass for the program's own.
    executing_cpu = active_cpu;
    do {
        run_instruction();
        run_instruction();
        run_instruction();
        run_instruction();
    } while (tms34010_icount > 0);
    executing_cpu = -1;
    // Includes any overshoot: a budget of 100 that ends with -3 left returns 103.
    return cycles - tms34010_icount;
}

u32 tms34010_dasm(std::string& text, u32 pc) { return dasm_as_number<Memory, u16>(text, pc >> 3); }

// --- Registers ---

void before_save() { cpu.st = tms34010_get_st(); }

// Rebuilds what the state does not hold. The flags and field routines come from the saved status
// word, and the pixel routines from the I/O registers, so both must have been loaded by now.
void after_load() {
    constexpr i64 beyond_any_block = i64{1} << 32;
    // Keeps a loaded value from being negative or absurdly large.
    cpu.gfx_cycles = std::clamp<i64>(cpu.gfx_cycles, 0, beyond_any_block);
    tms34010_set_st(cpu.st);
    tms34010_select_pixel_functions();
    display_after_load();
}

// clang-format off
constexpr const char* formats[2][15] = {
    {"A0 :%08X", "A1 :%08X", "A2 :%08X", "A3 :%08X", "A4 :%08X",
     "A5 :%08X", "A6 :%08X", "A7 :%08X", "A8 :%08X", "A9 :%08X",
     "A10:%08X", "A11:%08X", "A12:%08X", "A13:%08X", "A14:%08X"},
    {"B0 :%08X", "B1 :%08X", "B2 :%08X", "B3 :%08X", "B4 :%08X",
     "B5 :%08X", "B6 :%08X", "B7 :%08X", "B8 :%08X", "B9 :%08X",
     "B10:%08X", "B11:%08X", "B12:%08X", "B13:%08X", "B14:%08X"},
};
// clang-format on

template <File R>
constexpr auto file_rows(int first_number) {
    return register_file<15>(
        [=](int n) { return reg(first_number + n, formats[R][n], file_register<R>(n)); });
}

// The routine pointers have no row here, as their values mean nothing in another run. The saved ST
// row is filled by before_save, while the visible one goes through the functions that join and
// split the flags.
constexpr Register other_registers[] = {
    reg(TMS34010_REG_PC, "PC :%08X", cpu.pc).also(REG_PC).saved_as("PC"),
    reg(TMS34010_REG_SP, "SP :%08X", SP).also(REG_SP),
    reg(TMS34010_REG_ST, "ST :%08X", tms34010_get_st, tms34010_set_st),
    saved("ST", cpu.st),
    saved("regs", cpu.regs),
    saved("io_regs", cpu.io_regs),
    saved("src_pitch", cpu.src_pitch),
    saved("dst_pitch", cpu.dst_pitch),
    saved("mask_pitch", cpu.mask_pitch),
    saved("gfx_cycles", cpu.gfx_cycles),
    saved("gfx_rows_left", cpu.gfx_rows_left),
    saved("last_update_vcount", cpu.last_update_vcount),
    saved("reset_deferred", cpu.reset_deferred),
};

constexpr auto registers = join_registers(other_registers, file_rows<FILE_A>(TMS34010_REG_A0),
                                          file_rows<FILE_B>(TMS34010_REG_B0));

// PC and SP, then An beside Bn.
constexpr auto register_layout = [] {
    // Two entries for PC and SP, then three for each of 15 rows: a line break, An and Bn. The
    // highest number, B14, is 33 and fits an i8.
    std::array<i8, 2 + 15 * 3> layout = {TMS34010_REG_PC, TMS34010_REG_SP};
    for (int n = 0, next = 2; n < 15; ++n) {
        layout[next++] = NEXT_LINE;
        layout[next++] = i8(TMS34010_REG_A0 + n);
        layout[next++] = i8(TMS34010_REG_B0 + n);
    }
    return layout;
}();

// Counts 32-bit entries upwards from the last one pushed. Just after an interrupt that saved its
// context, entry 0 is the status word and entry 1 the old PC.
u32 read_stack(u32 n) { return read_long(SP + 32 * n); }
void write_stack(u32 n, u32 value) { write_long(SP + 32 * n, value); }

// Both chips share one live context and the same routines. Apart from type and names they differ
// here only in the reset, which sets is_34020. The address shift of 3 turns 32-bit bit addresses
// into the 29-bit byte addresses of the bus.
template <CpuType Type>
constexpr CpuModel describe = {
    .type = Type,
    .name = Type == CPU_TMS34010 ? "TMS34010" : "TMS34020",
    .family = Type == CPU_TMS34010 ? "Texas Instruments 34010" : "Texas Instruments 34020",
    .version = "1.0",
    .file = "src/cpu/tms34010/tms34010",
    .register_layout = register_layout,
    .window_layout =
        {{{40, 0, 39, 17}, {0, 0, 39, 17}, {0, 18, 39, 4}, {40, 18, 39, 4}, {0, 23, 80, 1}}},
    .flags_register = TMS34010_REG_ST,
    .flag_letters = "NCZV??P???I?????????EFFFFFEFFFFF",

    .state = live_state<cpu>(),
    .save_module = "tms34010",
    .registers = registers,
    .irq_callback = &cpu.irq_callback,
    .icount = &tms34010_icount,
    .read_stack = read_stack,
    .write_stack = write_stack,

    .init = tms34010_init,
    .reset = tms34010_reset<Type>,
    .exit = display_exit,
    .execute = tms34010_execute,
    .set_irq_line = tms34010_set_irq_line,
    .dasm = tms34010_dasm,
    .before_save = before_save,
    .after_load = after_load,

    .irq_line_count = 2,
    .bus = Memory::layout,
    .address_shift = 3,
    .address_bits = 29,
    .endianess = CPU_LITTLE_ENDIAN,
    .align_unit = 2,
    .max_inst_len = 10,
};

constexpr CpuModel tms34010_model = describe<CPU_TMS34010>;
constexpr CpuModel tms34020_model = describe<CPU_TMS34020>;

}  // namespace
}  // namespace tms34010

using namespace tms34010;

void tms34010_set_irq_line(int line, int state) {
    // Any other line gives an empty mask and leaves INTPEND as it was.
    const u16 source = line == 0 ? INT_X1 : line == 1 ? INT_X2 : 0;
    u16& pending = cpu.io_regs[INTPEND];
    // The pending bit follows the line: it stays set while the line is held, so the interrupt can
    // be taken again once the handler restores IE.
    pending = state != LINE_CLEAR ? pending | source : pending & ~source;
    tms34010_check_interrupt();
}

// Belongs to the active CPU's context, and a reset clears it.
void tms34010_set_irq_callback(IrqAckCallback callback) { cpu.irq_callback = callback; }

// A const object at namespace scope would otherwise be local to this source; extern makes it
// visible to others.
extern const CpuTypeEntry cpu_tms34010_entry = cpu_type_entry<tms34010_model>();
extern const CpuTypeEntry cpu_tms34020_entry = cpu_type_entry<tms34020_model>();

}  // namespace vesk

// The 26-bit ARM: sixteen registers at a time out of 27, four modes, two interrupt lines and a
// little-endian 32-bit bus. There are no coprocessors or aborts, and an instruction is three
// cycles.
#include "cpu/arm/arm.h"

#include "cpu/arm/dispatch.h"
#include "cpu/cpu_model.h"

namespace vesk {
namespace arm {
namespace {

// enter_exception ORs the mode into the two lowest bits of R15, so a vector must be a multiple of
// 4: 0x18 with MODE_IRQ leaves 0x1a there.
constexpr u32 IRQ_VECTOR = 0x18;
constexpr u32 FIQ_VECTOR = 0x1c;
// Charged whether or not the condition holds; skip() takes one more from arm_icount, so a skipped
// instruction costs 4.
constexpr int INSTRUCTION_CYCLES = 3;

// The chip has no acknowledge cycle, but a held line must be let go, or its handler would be
// entered again as soon as it returned.
void acknowledge(int line) {
    if (cpu.irq_callback) cpu.irq_callback(line);
}

// Must run between instructions, when R15 already points at the one to run next, because
// enter_exception saves that address plus 4 in the new mode's R14. FIQ goes first and masks both
// lines; IRQ masks only itself, so a FIQ can still break into its handler.
void check_interrupts() {
    if (cpu.fiq_pending && !(R15 & FIQ_DISABLE)) {
        enter_exception(FIQ_VECTOR, MODE_FIQ, IRQ_DISABLE | FIQ_DISABLE);
        // Acknowledged after the entry: a callback that changes a line while the CPU is idle comes
        // back into check_interrupts, and the mask bits set by then prevent a second entry.
        acknowledge(ARM_FIQ_LINE);
    } else if (cpu.irq_pending && !(R15 & IRQ_DISABLE)) {
        enter_exception(IRQ_VECTOR, MODE_IRQ, IRQ_DISABLE);
        acknowledge(ARM_IRQ_LINE);
    }
}

// A line that a memory handler raises waits for the end of the instruction.
void arm_set_irq_line(int line, int state) {
    // The level is kept, not an edge, so a masked request stays pending until the program unmasks
    // it or the line is cleared.
    if (line == ARM_IRQ_LINE) cpu.irq_pending = state != LINE_CLEAR;
    if (line == ARM_FIQ_LINE) cpu.fiq_pending = state != LINE_CLEAR;
    if (!cpu.executing) check_interrupts();
}

void arm_reset(const void*) {
    // Clears the pending lines and the callback along with all the banks.
    cpu = {};
    R15 = IRQ_DISABLE | FIQ_DISABLE | MODE_SVC;
}

// Runs at least one instruction and may overshoot: for 10 cycles, four unskipped instructions
// leave arm_icount at -2, and 12 is returned.
int arm_execute(int cycles) {
    arm_icount = cycles;
    cpu.executing = true;
    do {
        run_instruction(Memory::read_dword(pc()));
        // Looked at after every instruction, since any of them may have cleared a mask bit in R15
        // while a line was held.
        if (cpu.irq_pending || cpu.fiq_pending) [[unlikely]]
            check_interrupts();
        arm_icount -= INSTRUCTION_CYCLES;
    } while (arm_icount > 0);
    cpu.executing = false;
    return cycles - arm_icount;
}

// --- Registers and texts ---

u32 arm_dasm(std::string& text, u32 address) {
    text = string_printf("$%08x", std::rotl(Memory::read_dword(address), int(8 * (address % 4))));
    return 4;
}

std::string special_text(int code) {
    constexpr const char* mode_names[] = {" USER", " FIRQ", " IRQ ", " SVC "};
    if (code != CPU_INFO_FLAGS) return "";
    std::string text = flags_text("NZCVIF", bits(R15, 26, 6));
    for (char& letter : text) {
        if (letter == '.') letter = '-';
    }
    return text + mode_names[mode()];
}

// Indexed like cpu.registers, so the order must follow arm_bank_map: the IRQ mode's R14 is at 24,
// hence IR14.
constexpr const char* formats[REGISTER_COUNT] = {
    "R0  :%08x", "R1  :%08x", "R2  :%08x", "R3  :%08x", "R4  :%08x", "R5  :%08x", "R6  :%08x",
    "R7  :%08x", "R8  :%08x", "R9  :%08x", "R10 :%08x", "R11 :%08x", "R12 :%08x", "R13 :%08x",
    "R14 :%08x", "R15 :%08x", "FR8 :%08x", "FR9 :%08x", "FR10:%08x", "FR11:%08x", "FR12:%08x",
    "FR13:%08x", "FR14:%08x", "IR13:%08x", "IR14:%08x", "SR13:%08x", "SR14:%08x"};

// Banked registers are saved under their index, so FR8 is R16.
constexpr const char* save_names[REGISTER_COUNT] = {"R0",  "R1",  "R2",  "R3",  "R4",  "R5",  "R6",
                                                    "R7",  "R8",  "R9",  "R10", "R11", "R12", "R13",
                                                    "R14", "R15", "R16", "R17", "R18", "R19", "R20",
                                                    "R21", "R22", "R23", "R24", "R25", "R26"};

constexpr auto numbered_registers = register_file<REGISTER_COUNT>([](int n) {
    return reg(ARM_REG_R0 + n, formats[n], cpu.registers[n]).saved_as(save_names[n]);
});

// Writing the PC through set_pc leaves the flags and mode in R15 alone.
constexpr Register other_registers[] = {
    reg(REG_PC, nullptr, pc, set_pc),
    saved("IRQ", cpu.irq_pending),
    saved("FIQ", cpu.fiq_pending),
};

constexpr auto registers = join_registers(numbered_registers, other_registers);

constexpr i8 EMPTY_CELL = -2;

// clang-format off
constexpr i8 register_layout[] = {
    ARM_REG_R0,  EMPTY_CELL,   NEXT_LINE,
    ARM_REG_R1,  EMPTY_CELL,   NEXT_LINE,
    ARM_REG_R2,  ARM_REG_IR13, NEXT_LINE,
    ARM_REG_R3,  ARM_REG_IR14, NEXT_LINE,
    ARM_REG_R4,  EMPTY_CELL,   NEXT_LINE,
    ARM_REG_R5,  ARM_REG_SR13, NEXT_LINE,
    ARM_REG_R6,  ARM_REG_SR14, NEXT_LINE,
    ARM_REG_R7,  EMPTY_CELL,   NEXT_LINE,
    ARM_REG_R8,  ARM_REG_FR8,  NEXT_LINE,
    ARM_REG_R9,  ARM_REG_FR9,  NEXT_LINE,
    ARM_REG_R10, ARM_REG_FR10, NEXT_LINE,
    ARM_REG_R11, ARM_REG_FR11, NEXT_LINE,
    ARM_REG_R12, ARM_REG_FR12, NEXT_LINE,
    ARM_REG_R13, ARM_REG_FR13, NEXT_LINE,
    ARM_REG_R14, ARM_REG_FR14, NEXT_LINE,
    ARM_REG_R15,
};
// clang-format on

constexpr CpuModel arm_model = {
    .type = CPU_ARM,
    .name = "ARM",
    .family = "Acorn Risc Machine",
    .version = "1.0",
    .file = "src/cpu/arm/arm",
    .register_layout = register_layout,
    .window_layout =
        {{{0, 0, 29, 17}, {30, 0, 50, 17}, {0, 18, 48, 4}, {49, 18, 31, 4}, {0, 23, 80, 1}}},
    .special_text = special_text,

    .state = live_state<cpu>(),
    .save_module = "arm",
    .registers = registers,
    .irq_callback = &cpu.irq_callback,
    .icount = &arm_icount,

    .reset = arm_reset,
    .execute = arm_execute,
    .set_irq_line = arm_set_irq_line,
    .dasm = arm_dasm,

    .irq_line_count = 2,
    .bus = Memory::layout,
    .address_bits = 26,
    .endianess = CPU_LITTLE_ENDIAN,
    .align_unit = 4,
    .max_inst_len = 4,
};

}  // namespace
}  // namespace arm

// Without extern, a const at namespace scope would be private to this source file.
extern const CpuTypeEntry cpu_arm_entry = cpu_type_entry<arm::arm_model>();

}  // namespace vesk

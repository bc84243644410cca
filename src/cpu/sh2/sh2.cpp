// The Hitachi SH-2: a big-endian 32-bit RISC with sixteen registers, 16-bit instructions and
// delayed branches. There is no NMI here, and no address error or illegal-instruction exception.
#include "cpu/sh2/sh2.h"

#include <utility>

#include "cpu/cpu_model.h"
#include "cpu/sh2/dispatch.h"

namespace vesk {
namespace sh2 {
namespace {

// --- Interrupts ---

constexpr int LINE_COUNT = 16;
constexpr int FIRST_AUTO_VECTOR = 64;

int mask_level() { return bits(cpu.sr, SR_I, 4); }

// The line stays asserted; the raised mask keeps it from being taken again.
void sh2_take_interrupt() {
    const int level = int(std::bit_width(u16(cpu.pending_irq))) - 1;
    if (level <= mask_level()) return;

    const int vector = cpu.ack_callback ? cpu.ack_callback(level) : 0;
    if (std::exchange(cpu.sleeping, false)) cpu.pc += 2;
    enter_exception(vector != 0 ? vector : FIRST_AUTO_VECTOR + level / 2);
    cpu.sr = with_bits(cpu.sr, SR_I, 4, level);
}

void sh2_set_irq_line(int line, int state) {
    const bool asserted = state != LINE_CLEAR;
    if (line < 0 || line >= LINE_COUNT || bit(cpu.pending_irq, line) == asserted) return;

    cpu.pending_irq = with_bit(cpu.pending_irq, line, asserted);
    if (!asserted) return;
    if (cpu.delay) {
        cpu.check_irq = true;
    } else {
        sh2_take_interrupt();
    }
}

// --- Running ---

void sh2_reset(const void*) {
    cpu = {};
    cpu.pc = Memory::read_dword(0);
    SP = Memory::read_dword(4);
    cpu.sr = 15 << SR_I;
}

[[gnu::always_inline]] inline u16 next_instruction() {
    const u16 word = sh2_fetch(cpu.delay ? cpu.delay : cpu.pc);
    if (!std::exchange(cpu.delay, 0)) cpu.pc += 2;
    cpu.prev_pc = cpu.pc;
    return word;
}

// A word of zeros is no instruction: it does nothing but take its cycle. A program running wild
// spends long stretches in them, where nothing is mapped, in cleared memory or in the on-chip
// registers; the run of them that follows one is passed over at once, as far as the slice goes.
void pass_zero_words() {
    const u32 count = zero_words_at(cpu.pc, u32(sh2_icount - 1));
    cpu.pc += 2 * count;
    cpu.prev_pc = cpu.pc;
    sh2_icount -= int(count);
}

int sh2_execute(int cycles) {
    sh2_icount = cycles;
    do {
        if (cpu.sleeping) [[unlikely]] {
            takes_cycles(SLEEP_CYCLES);
        } else {
            const u16 word = next_instruction();
            run_instruction(word);
            if (word == 0 && !cpu.delay && !cpu.check_irq && sh2_icount > 1) pass_zero_words();
        }
        if (cpu.check_irq && !cpu.delay) [[unlikely]] {
            sh2_take_interrupt();
            cpu.check_irq = false;
        }
    } while (--sh2_icount > 0);
    return cycles - sh2_icount;
}

// The byte as the host stores it, which is not the one at that address.
u32 sh2_dasm(std::string& text, u32 pc) { return dasm_as_number<Memory, u8>(text, pc ^ 3); }

// --- Registers ---

u32& next_address() { return cpu.delay ? cpu.delay : cpu.pc; }
u32 external_pc() { return next_address() & EXTERNAL_MASK; }

void set_pc(u32 address) {
    next_address() = address;
    cpu.sleeping = false;
}

std::string special_text(int code) {
    const int n = code - SH2_REG_R0;
    if (n >= 0 && n < 16) return string_printf("R%-3d:%08X", n, cpu.r[n]);
    if (code == SH2_REG_PC) return string_printf("PC  :%08X", cpu.pc);
    if (code != CPU_INFO_FLAGS) return "";
    return flags_text("MQ", cpu.sr >> SR_Q) + std::to_string(mask_level()) +
           flags_text("ST", cpu.sr);
}

constexpr Register own_registers[] = {
    reg(SH2_REG_PC, nullptr, external_pc, set_pc),
    reg(REG_PC, nullptr, cpu.pc).written_by(set_pc).saved_as("PC"),
    reg(REG_SP, nullptr, SP).saved_as("SP"),
    reg(REG_PREVIOUSPC, nullptr, cpu.prev_pc).read_only().saved_as("prev_pc"),
    reg(SH2_REG_SR, "SR  :%08X", cpu.sr).then(sh2_take_interrupt).saved_as("SR"),
    reg(SH2_REG_PR, "PR  :%08X", cpu.pr).saved_as("PR"),
    reg(SH2_REG_GBR, "GBR :%08X", cpu.gbr).saved_as("GBR"),
    reg(SH2_REG_VBR, "VBR :%08X", cpu.vbr).saved_as("VBR"),
    reg(SH2_REG_MACH, "MACH:%08X", cpu.mach).saved_as("MACH"),
    reg(SH2_REG_MACL, "MACL:%08X", cpu.macl).saved_as("MACL"),
    reg(SH2_REG_EA, "EA  :%08X", cpu.ea).saved_as("EA"),
    saved("delay", cpu.delay),
    saved("pending_irq", cpu.pending_irq),
    saved("check_irq", cpu.check_irq),
    saved("sleeping", cpu.sleeping),
    saved("FREGS", cpu.fregs),
};

// R15 is saved as SP.
constexpr const char* save_names[16] = {"R0", "R1", "R2",  "R3",  "R4",  "R5",  "R6",  "R7",
                                        "R8", "R9", "R10", "R11", "R12", "R13", "R14", nullptr};

constexpr auto general_registers = register_file<16>(
    [](int n) { return reg(SH2_REG_R0 + n, nullptr, cpu.r[n]).saved_as(save_names[n]); });

constexpr auto registers = join_registers(own_registers, general_registers);

constexpr i8 REG_R0 = SH2_REG_R0;

// clang-format off
constexpr i8 sh2_register_layout[] = {
    SH2_REG_PC,  REG_R0 + 15, SH2_REG_SR,   SH2_REG_PR,   NEXT_LINE,
    SH2_REG_GBR, SH2_REG_VBR, SH2_REG_MACH, SH2_REG_MACL, NEXT_LINE,
    REG_R0,      REG_R0 + 1,  REG_R0 + 2,   REG_R0 + 3,   NEXT_LINE,
    REG_R0 + 4,  REG_R0 + 5,  REG_R0 + 6,   REG_R0 + 7,   NEXT_LINE,
    REG_R0 + 8,  REG_R0 + 9,  REG_R0 + 10,  REG_R0 + 11,  NEXT_LINE,
    REG_R0 + 12, REG_R0 + 13, REG_R0 + 14,  SH2_REG_EA,
};
// clang-format on

constexpr WindowLayout sh2_window_layout = {
    {{0, 0, 80, 6}, {0, 7, 39, 15}, {40, 7, 39, 7}, {40, 15, 39, 7}, {0, 23, 80, 1}}};

constexpr CpuModel sh2_model = {
    .type = CPU_SH2,
    .name = "SH-2",
    .family = "Hitachi SH7600",
    .version = "1.01",
    .file = "src/cpu/sh2/sh2",
    .register_layout = sh2_register_layout,
    .window_layout = sh2_window_layout,
    .special_text = special_text,

    .state = live_state<cpu>(),
    .save_module = "sh2",
    .registers = registers,
    .irq_callback = &cpu.ack_callback,
    .icount = &sh2_icount,

    .reset = sh2_reset,
    .execute = sh2_execute,
    .set_irq_line = sh2_set_irq_line,
    .dasm = sh2_dasm,

    .irq_line_count = LINE_COUNT,
    .bus = Memory::layout,
    .onchip_read = [](u32 address, u32) -> u32 { return sh2_internal_r(address); },
    .onchip_write = [](u32 address, u32 data, u32) { sh2_internal_w(address, u8(data)); },
    .address_bits = 32,
    .endianess = CPU_BIG_ENDIAN,
    .align_unit = 2,
    .max_inst_len = 2,
};

}  // namespace
}  // namespace sh2

extern const CpuTypeEntry cpu_sh2_entry = cpu_type_entry<sh2::sh2_model>();

}  // namespace vesk

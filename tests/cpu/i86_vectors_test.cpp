// The cases were recorded on an 8086. Its relatives must pass them wherever the chips agree.
#include <gtest/gtest.h>

#include <utility>

#include "base/bits.h"
#include "cpu/i86/i86.h"
#include "cpu/vector_runner.h"

namespace vesk {
namespace {

// The V-series numbers these alike.
// clang-format off
constexpr VectorRegister registers[] = {
    {"ax", I86_REG_AX}, {"bx", I86_REG_BX}, {"cx", I86_REG_CX}, {"dx", I86_REG_DX},
    {"cs", I86_REG_CS}, {"ss", I86_REG_SS}, {"ds", I86_REG_DS}, {"es", I86_REG_ES},
    {"sp", I86_REG_SP}, {"bp", I86_REG_BP}, {"si", I86_REG_SI}, {"di", I86_REG_DI},
    {"ip", I86_REG_IP}, {"flags", I86_REG_FLAGS},
};
// clang-format on

constexpr u16 defined_flags = 0x0fd5;
constexpr u16 zero_flag = 0x40;
constexpr u16 overflow_flag = 0x800;

u32 given(const VectorCase& test, const char* name) { return test.before.registers.at(name); }
// The offset wraps at 64 KB and the sum at 1 MB: segment 0xffff with offset 0x10 gives 0x100000,
// which is cut to address 0.
u32 linear(u32 segment, u32 offset) { return (segment * 16 + u16(offset)) & 0xfffff; }

u8 code_byte(const VectorCase& test, int n) {
    return test.before.memory.at(linear(given(test, "cs"), given(test, "ip") + n));
}

bool is_repeat_prefix(u8 code) { return code == 0xf2 || code == 0xf3; }

// Masking with 0xe7 drops bits 3 and 4, so one comparison catches the segment overrides 26, 2e, 36
// and 3e. The count is also the distance from IP to the opcode, which after_opcode() relies on.
int prefix_count(const VectorCase& test) {
    int n = 0;
    while ((code_byte(test, n) & 0xe7) == 0x26 || is_repeat_prefix(code_byte(test, n))) ++n;
    return n;
}

// This is the ModRM byte where the opcode has one, and the number base for D4 and D5.
u8 after_opcode(const VectorCase& test) { return code_byte(test, prefix_count(test) + 1); }
u32 reg_field(const VectorCase& test) { return bits(after_opcode(test), 3, 3); }

bool is_repeated(const VectorCase& test) {
    for (int n = 0; n < prefix_count(test); ++n) {
        if (is_repeat_prefix(code_byte(test, n))) return true;
    }
    return false;
}

// The count of D2 and D3 is in CL. From 32 on, five bits no longer hold it: 33 would shift by 1.
bool has_long_count(const VectorCase& test) { return low_byte(given(test, "cx")) >= 32; }

// No sum or difference of decimal numbers leaves AL and the flags so.
bool follows_no_decimal_operation(const VectorCase& test) {
    // True means that the case is left out. With carry set none is. For DAA, two digits and a
    // carry make at most 9 + 9 + 1 = 0x13, so a half carry leaves a low digit of 3 or less. For
    // DAS, a result without borrow is at most 0x99, and a half borrow leaves at least 6, as in
    // 0x10 - 0x09 - 1 = 0x06.
    const u8 al = low_byte(given(test, "ax"));
    const bool aux = bit(given(test, "flags"), 4);
    if (bit(given(test, "flags"), 0)) return false;
    return test.group == "27" ? aux && (al & 0x0f) > 3 : al > 0x99 || (aux && al < 6);
}

// An entry that names a register concerns just the masked bits of it; one without a register
// concerns the whole case. A rule narrows either kind to the cases for which it returns true.
constexpr Departure common_departures[] = {
    {"*", "bits without a meaning", "flags", u16(~defined_flags)},
    {"9f", "LAHF shows a bit without a meaning", "ax", 0x0200},
    {"6? c[0189] d6", "undocumented on the 8086, and other instructions on its relatives"},
    {"d[0-3].6 ff.7", "undocumented"},
    {.groups = "8[ce]",
     .reason = "no such segment register",
     .rule = [](const VectorCase& test) { return reg_field(test) > 3; }},
    {.groups = "f[67].7", .reason = "REP negating a quotient is undocumented", .rule = is_repeated},
    {.groups = "27 2f", .reason = "undocumented", .rule = follows_no_decimal_operation},
};

constexpr Departure i186_departures[] = {
    {.groups = "d[23].?", .reason = "counts have five bits", .rule = has_long_count},
};

// In the last entry, 0xf4 is the ModRM byte of PUSH SP in its FF form: register operand, operation
// 6, register 4. The 8086 pushes SP as already lowered by 2.
constexpr Departure nec_departures[] = {
    {.groups = "d[23].[457]", .reason = "shift counts wrap", .rule = has_long_count},
    {"d[23].?", "undefined after a counted shift", "flags", overflow_flag},
    {"f[67].1", "undocumented"},
    {.groups = "d[45]",
     .reason = "the base is always ten",
     .rule = [](const VectorCase& test) { return after_opcode(test) != 10; }},
    {"d4", "the whole of AW is tested", "flags", zero_flag},
    {.groups = "ff.6",
     .reason = "SP is pushed as it was",
     .rule = [](const VectorCase& test) { return after_opcode(test) == 0xf4; }},
};

// Flags pushed on the stack: by PUSHF, or under the return address of an interrupt.
u8 memory_mask(const VectorCase& test, u32 address) {
    // Cut to 16 bits, the difference survives a wrapping stack: SP going from 2 to 0xfffc still
    // counts as 6 bytes, the flags, CS and IP of an interrupt. The flags are pushed first, so they
    // lie just below the old SP.
    const u16 pushed_bytes = given(test, "sp") - test.after.registers.at("sp");
    if (test.group != "9c" && pushed_bytes != 6) return 0xff;
    const u16 mask = defined_flags & test.flag_mask;
    if (address == linear(given(test, "ss"), given(test, "sp") - 2)) return low_byte(mask);
    if (address == linear(given(test, "ss"), given(test, "sp") - 1)) return high_byte(mask);
    return 0xff;
}

// A repeated instruction may yield. It gets the shortest slice in which it makes headway.
int finish_repeats(CpuRig& rig, const VectorCase& test) {
    // IP stays on the instruction until the repeat is finished. A run that leaves CX alone was too
    // short to do an iteration, so the next one gets a cycle more. The limit of 100 ends the loop
    // for a core that never gets ahead. The result is 0, not the sum of the slices.
    int slice = 1;
    while (rig.get(I86_REG_IP) == given(test, "ip") && slice < 100) {
        const u32 count = rig.get(I86_REG_CX);
        rig.run(slice);
        if (rig.get(I86_REG_CX) == count) ++slice;
    }
    return 0;
}

// STI and loads of SS run the next instruction too, so a NOP is put there and taken off IP again.
int execute(CpuRig& rig, const VectorCase& test) {
    if (test.group[0] == 'a') return finish_repeats(rig, test);
    if (test.group != "17" && test.group != "8e" && test.group != "fb") return rig.step();

    const u32 end = test.after.registers.at("ip");
    // This refers to the rig's own memory, so the byte has to be put back before memory is
    // compared with the case. IP is corrected only if it stands one past the expected end; a core
    // that stopped before the NOP is left as it is.
    u8& successor = rig.byte(linear(test.after.registers.at("cs"), end));
    const u8 original = std::exchange(successor, 0x90);
    const int cycles = rig.step();
    successor = original;
    if (rig.get(I86_REG_IP) == u16(end + 1)) rig.set(I86_REG_IP, end);
    return cycles;
}

void run_8086_vectors(CpuType type, std::span<const Departure> own_departures) {
    // Each chip runs the same 8086 cases, its own departures listed ahead of the common ones.
    std::vector<Departure> departures(own_departures.begin(), own_departures.end());
    departures.insert(departures.end(), std::begin(common_departures), std::end(common_departures));
    run_vectors({.type = type,
                 .file = "8086",
                 .registers = registers,
                 .departures = departures,
                 .flags_register = "flags",
                 .execute = execute,
                 .memory_mask = memory_mask});
}

TEST(Vectors, I86) { run_8086_vectors(CPU_I86, {}); }
TEST(Vectors, I186) { run_8086_vectors(CPU_I186, i186_departures); }
TEST(Vectors, V20) { run_8086_vectors(CPU_V20, nec_departures); }
TEST(Vectors, V30) { run_8086_vectors(CPU_V30, nec_departures); }
TEST(Vectors, V33) { run_8086_vectors(CPU_V33, nec_departures); }

}  // namespace
}  // namespace vesk

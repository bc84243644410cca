/*
 * Replays the 68000 vector set on the 68000, 68010 and 68EC020 through run_vectors. Each TEST
 * passes a register map, a table of permitted departures and a function that executes one case.
 * Helpers read the code, the starting state and the expected end state of a case to decide whether
 * a departure applies to it. The execute functions patch code memory around a step where a plain
 * step would not do, and put it back before they return.
 */
#include <gtest/gtest.h>

#include "base/bits.h"
#include "cpu/m68000/m68000.h"
#include "cpu/vector_runner.h"

namespace vesk {
namespace {

// clang-format off
constexpr VectorRegister registers[] = {
    {"sr", M68000_REG_SR}, {"usp", M68000_REG_USP}, {"ssp", M68000_REG_ISP}, {"pc", M68000_REG_PC},
    {"d0", M68000_REG_D0}, {"d1", M68000_REG_D1}, {"d2", M68000_REG_D2}, {"d3", M68000_REG_D3},
    {"d4", M68000_REG_D4}, {"d5", M68000_REG_D5}, {"d6", M68000_REG_D6}, {"d7", M68000_REG_D7},
    {"a0", M68000_REG_A0}, {"a1", M68000_REG_A1}, {"a2", M68000_REG_A2}, {"a3", M68000_REG_A3},
    {"a4", M68000_REG_A4}, {"a5", M68000_REG_A5}, {"a6", M68000_REG_A6},
};
// clang-format on

constexpr u32 flag_n = 8, flag_z = 4, flag_v = 2;

u16 code_word(const VectorCase& test, u32 n) {
    const u32 address = test.before.registers.at("pc") + 2 * n;
    return make_word(test.before.memory.at(address), test.before.memory.at(address + 1));
}

bool overflows(const VectorCase& test) { return test.after.registers.at("sr") & flag_v; }

bool traps(const VectorCase& test) {
    // An untrapped CHK is at most 6 bytes long, with an absolute long operand, so a larger step of
    // the pc means that the vector was taken.
    return test.after.registers.at("pc") - test.before.registers.at("pc") > 6;
}

constexpr Departure decimal_flags = {"[AS]BCD NBCD", "undefined flags", "sr", flag_n | flag_v};
// The mask names the bits that may differ, here N and Z, and the overflows rule limits this to
// cases whose expected V is set.
constexpr Departure division_flags = {"DIV?", "undefined flags", "sr", flag_n | flag_z, overflows};
constexpr Departure chk_flags = {"CHK", "undefined flags", "sr", 0x0f};

constexpr Departure m68000_departures[] = {
    decimal_flags,
    division_flags,
    chk_flags,
    {"Bcc BSR JMP JSR RT? TRAP* CHK", "the program counter has 24 bits", "pc", 0xff000000},
};

// CHK stacks its undefined flags.
u8 defined_bits(const VectorCase& test, u32 address) {
    // The stacked status word starts at ssp, which puts its low byte at ssp + 1. The mask 0xf8
    // still compares X and N there but drops Z, V and C.
    const bool stacked_ccr = test.group == "CHK" && address == test.after.registers.at("ssp") + 1;
    return stacked_ccr && traps(test) ? 0xf8 : 0xff;
}

// No slice ends with RESET, so the instruction after it is made a NOP and taken back.
int execute_68000(CpuRig& rig, const VectorCase& test) {
    if (test.group != "RESET") return rig.step();
    const u32 next = rig.get(M68000_REG_PC) + 2;
    const u32 word = rig.peek(next, 2);
    rig.load(next, {0x4e71}, 2);
    const int cycles = rig.step() - 4;
    rig.load(next, {word}, 2);
    rig.set(M68000_REG_PC, rig.get(M68000_REG_PC) - 2);
    return cycles;
}

void run_68000_vectors(CpuType type) {
    run_vectors({.type = type,
                 .file = "68000",
                 .registers = registers,
                 .departures = m68000_departures,
                 .execute = execute_68000,
                 .memory_mask = defined_bits});
}

TEST(Vectors, M68000) { run_68000_vectors(CPU_M68000); }
TEST(Vectors, M68010) { run_68000_vectors(CPU_M68010); }

// --- The 68EC020, wherever it agrees with the 68000 ---------------------------------------------

bool stores_its_base_register(const VectorCase& test) {
    const u16 opcode = code_word(test, 0);
    // A predecrement list is reversed: bit 7 stands for A0 and bit 0 for A7. With 0x48e0, 0x0080
    // the base is A0 and bit 7 is set, so the rule holds.
    return bits(opcode, 3, 3) == 4 && bit(code_word(test, 1), 7 - bits(opcode, 0, 3));
}

bool has_digit_above_nine(const VectorCase& test) {
    const auto invalid = [](u32 value) { return bits(value, 0, 4) > 9 || bits(value, 4, 4) > 9; };
    const auto data = [&](u32 n) { return test.before.registers.at("d" + std::to_string(n)); };
    const u16 opcode = code_word(test, 0);
    if (bits(opcode, 3, 3) == 0) {
        // NBCD has a single operand, and its bits 9 to 11 belong to the opcode rather than to a
        // register number.
        return invalid(data(bits(opcode, 0, 3))) ||
               (test.group != "NBCD" && invalid(data(bits(opcode, 9, 3))));
    }
    for (const auto& [address, value] : test.before.memory) {
        // The 16 bytes from the pc count as instruction words; the rest of the listed memory is
        // taken as operands.
        const bool is_code = address - test.before.registers.at("pc") < 16;
        if (!is_code && invalid(value)) return true;
    }
    return false;
}

// The stack pointers are compared by name, so only the bits themselves differ.
constexpr u32 t0_and_m = 0x5000;

constexpr Departure m68020_departures[] = {
    decimal_flags,
    division_flags,
    chk_flags,
    {"*toSR", "the status register has two more bits", "sr", t0_and_m},
    {"RTE TRAP", "exception frames have a format word"},
    {.groups = "TRAPV CHK", .reason = "exception frames have a format word", .rule = traps},
    {.groups = "MOVEM.?", .reason = "stored decremented", .rule = stores_its_base_register},
    {.groups = "?BCD", .reason = "not decimal", .rule = has_digit_above_nine},
};

// Which words of the instruction extend an indexed mode. For an instruction without an effective
// address this may name a word that it does not use.
std::vector<u32> index_words(const VectorCase& test) {
    const u16 opcode = code_word(test, 0);
    const u32 line = opcode >> 12;
    std::vector<u32> words;
    if (bits(opcode, 3, 3) == 6 || bits(opcode, 0, 6) == 0b111'011) {
        const bool has_immediate = line == 0 && !bit(opcode, 8);
        const bool has_list = test.group.starts_with("MOVEM");
        // The index word follows the immediate or the register list. ADDI.L #n,(d8,A0,D0.W) has
        // its opcode, two immediate words, and then the index as word 3.
        words.push_back(has_immediate && test.group.ends_with(".l") ? 3
                        : has_immediate || has_list                 ? 2
                                                                    : 1);
    }
    if (line >= 1 && line <= 3 && bits(opcode, 6, 3) == 6) {
        // The destination's extension comes last in a MOVE. MOVE.W #5,(4,A0,D0.W) advances the pc
        // by 6, and 6 / 2 - 1 names word 2.
        words.push_back((test.after.registers.at("pc") - test.before.registers.at("pc")) / 2 - 1);
    }
    return words;
}

// The 68000 ignores the scale and format bits of an index word, so they are cleared for the run.
int execute_68020(CpuRig& rig, const VectorCase& test) {
    const u32 pc = rig.get(M68000_REG_PC);
    std::vector<BusByte> originals;
    for (const u32 n : index_words(test)) {
        u8& high = rig.byte(pc + 2 * n);
        originals.push_back({pc + 2 * n, high});
        // Clears scale bits 10 and 9 and format bit 8 but keeps the index register and its size:
        // 0x2f becomes 0x28.
        high &= 0xf8;
    }
    const int cycles = rig.step();
    for (const BusByte& original : originals) rig.byte(original.address) = original.value;
    return cycles;
}

TEST(Vectors, M68EC020) {
    run_vectors({.type = CPU_M68EC020,
                 .file = "68000",
                 .registers = registers,
                 .departures = m68020_departures,
                 .execute = execute_68020});
}

}  // namespace
}  // namespace vesk

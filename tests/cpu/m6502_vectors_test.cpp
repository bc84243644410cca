/*
 * Runs recorded single-instruction cases against the 6502 family and the HuC6280, whose shared
 * register table works for both. Each test hands run_vectors() a CPU type, a case file, a list of
 * accepted departures and a function that runs one case. That function first puts into the core
 * what the cases cannot express, the B bit and for the HuC6280 the page registers, and then steps
 * once. The page registers travel through a copy of the CPU's context, both on the way in and when
 * results are collected.
 */
#include <gtest/gtest.h>

#include "base/bits.h"
#include "core/cpu_interface.h"
#include "cpu/h6280/state.h"
#include "cpu/m6502/m6502.h"
#include "cpu/vector_runner.h"

namespace vesk {
namespace {

using h6280::FLAG_T;
using m6502::FLAG_B;
using m6502::FLAG_D;

// The HuC6280 numbers these alike.
constexpr VectorRegister registers[] = {
    {"pc", M6502_REG_PC}, {"s", M6502_REG_S}, {"a", M6502_REG_A},
    {"x", M6502_REG_X},   {"y", M6502_REG_Y}, {"p", M6502_REG_P},
};

// The cores keep B in P, where the cases have it only in the copies that are pushed.
constexpr Departure break_flag = {"*", "B is a bit of P", "p", FLAG_B};

// B has to be set before the step, since an instruction that pushes P takes the bit from there.
int step_with_break_flag(CpuRig& rig, const VectorCase&) {
    rig.set(M6502_REG_P, rig.get(M6502_REG_P) | FLAG_B);
    return rig.step();
}

void run_6502_vectors(CpuType type, const char* file, std::span<const Departure> departures) {
    run_vectors({.type = type,
                 .file = file,
                 .registers = registers,
                 .departures = departures,
                 .execute = step_with_break_flag});
}

constexpr Departure documented_only[] = {
    break_flag,
    {"?[37bf] [0-9b-f]2 [013-7df]4 [01357df]c 9[ce] [1357df]a 8[09]", "undocumented opcodes"},
};

// The 6502 and 2A03 skip the undocumented opcodes. The M6510 runs the same 6502 file with only the
// B departure, so there those opcodes are checked as well.
TEST(Vectors, M6502) { run_6502_vectors(CPU_M6502, "6502", documented_only); }
TEST(Vectors, N2A03) { run_6502_vectors(CPU_N2A03, "2a03", documented_only); }
TEST(Vectors, M6510) { run_6502_vectors(CPU_M6510, "6502", {&break_flag, 1}); }

TEST(Vectors, M65C02) { run_6502_vectors(CPU_M65C02, "65c02", {&break_flag, 1}); }

// --- HuC6280 ------------------------------------------------------------------------------------

// Its page registers have no register numbers.
template <typename Visit>
void for_each_page_register(CpuRig& rig, Visit visit) {
    // CPU 0 must be the active one while its context is copied out and back. A visitor that takes
    // the page by reference changes the copy, and set_context() puts the change into force.
    const CpuContextScope scope(0);
    h6280::H6280Context context;
    rig.entry().get_context(&context);
    for (int n = 0; n < 8; ++n) visit("mpr" + std::to_string(n), context.mpr[n]);
    rig.entry().set_context(&context);
}

int step_with_pages(CpuRig& rig, const VectorCase& test) {
    // The pages go in before the step because the opcode itself is fetched through them.
    for_each_page_register(rig,
                           [&](auto name, u8& page) { page = test.before.registers.at(name); });
    const int cycles = step_with_break_flag(rig, test);
    rig.port_writes.clear();  // the cases do not record them
    return cycles;
}

void add_pages(CpuRig& rig, const VectorCase&, NamedValues& values) {
    for_each_page_register(rig, [&](auto name, u8 page) { values[name] = page; });
}

bool with_t_set(const VectorCase& test) { return test.before.registers.at("p") & FLAG_T; }

bool in_decimal_mode(const VectorCase& test) { return test.before.registers.at("p") & FLAG_D; }

// Finds the operand of TMA, the byte after the opcode. The top three bits of its address choose
// the page register and the low 13 are the offset: 0xe001 is offset 1 in the page of mpr7. An
// operand of 0 has no single bit either, so it counts as a departure too.
bool selects_several_pages(const VectorCase& test) {
    const u16 pc = test.before.registers.at("pc") + 1;
    const u32 page = test.before.registers.at("mpr" + std::to_string(pc >> 13));
    return !std::has_single_bit(test.before.memory.at(page << 13 | bits(pc, 0, 13)));
}

// T is ignored in P everywhere, but whole cases are left out only where a set T changes the work
// of the instruction or is pushed with P, as by 00 and 08.
constexpr Departure h6280_departures[] = {
    break_flag,
    {"*", "T is cleared only along with N and Z", "p", FLAG_T},
    {.groups = "[0-7][159d] [1357]2 00 08", .reason = "T is not modelled", .rule = with_t_set},
    {"[67ef][159d] [7f]2", "V is undefined in decimal mode", "p", m6502::FLAG_V, in_decimal_mode},
    {.groups = "43", .reason = "TMA takes the highest page alone", .rule = selects_several_pages},
};

TEST(Vectors, H6280) {
    run_vectors({.type = CPU_H6280,
                 .file = "huc6280",
                 .registers = registers,
                 .departures = h6280_departures,
                 .execute = step_with_pages,
                 .translate = add_pages});
}

}  // namespace
}  // namespace vesk

/*
 * Runs the Z80 and Z180 cores against the same file of instruction vectors. Both tests pass
 * run_vectors one register map, which cuts pairs such as AF into the vectors' single bytes, and a
 * list of departures naming where the core may differ. A departure picks opcode groups and can be
 * narrowed to a register, to some of its bits or by a rule on the case. Before comparison,
 * pass_halt adjusts the core's PC.
 */
#include <gtest/gtest.h>

#include "cpu/vector_runner.h"
#include "cpu/z80/z80.h"

namespace vesk {
namespace {

// The Z180 numbers these alike.
// clang-format off
constexpr VectorRegister registers[] = {
    {"pc", Z80_REG_PC},       {"sp", Z80_REG_SP},       {"ix", Z80_REG_IX}, {"iy", Z80_REG_IY},
    {"a", Z80_REG_AF, 8, 8},  {"f", Z80_REG_AF, 0, 8},  {"af_", Z80_REG_AF2},
    {"b", Z80_REG_BC, 8, 8},  {"c", Z80_REG_BC, 0, 8},  {"bc_", Z80_REG_BC2},
    {"d", Z80_REG_DE, 8, 8},  {"e", Z80_REG_DE, 0, 8},  {"de_", Z80_REG_DE2},
    {"h", Z80_REG_HL, 8, 8},  {"l", Z80_REG_HL, 0, 8},  {"hl_", Z80_REG_HL2},
    {"i", Z80_REG_I},         {"r", Z80_REG_R},         {"im", Z80_REG_IM},
    {"iff1", Z80_REG_IFF1},   {"iff2", Z80_REG_IFF2},
};
// clang-format on

constexpr u32 flags_53 = 0x28;
// Half carry 0x10, parity or overflow 0x04, and carry 0x01.
constexpr u32 flags_h_pv_c = 0x15;

// If IFF1 was already set, EI runs alone and the case still counts.
constexpr Departure enable_interrupts = {
    .groups = "fb [df]d_fb",
    .reason = "an EI that enables interrupts runs the next instruction too",
    .rule = [](const VectorCase& test) { return test.before.registers.at("iff1") == 0; },
};
constexpr Departure reti = {"ed_[4-7]d", "RETI leaves IFF1 alone, as documented", "iff1"};
constexpr Departure block_io = {"ed_[ab][23ab]", "undocumented flags of block I/O", "f",
                                flags_h_pv_c};

constexpr Departure z80_departures[] = {
    enable_interrupts,
    reti,
    block_io,
    {"3[7f] [df]d_3[7f]", "SCF and CCF do not recall the instruction before", "f", flags_53},
    {"cb_[4-7]?", "BIT takes flags 5 and 3 from the tested bit alone", "f", flags_53},
    {"ed_b?", "a repeating round has the flags of a last one", "f", flags_53},
};

// A case without port traffic is never internal, and testing for that first keeps traffic[0]
// valid. The whole 16-bit address counts: 0x0012 is on the chip, 0x0112 is not.
bool uses_internal_port(const VectorCase& test) {
    const auto& traffic = test.port_reads.empty() ? test.port_writes : test.port_reads;
    return !traffic.empty() && traffic[0].address < 0x40;
}

constexpr Departure z180_departures[] = {
    enable_interrupts,
    reti,
    block_io,
    {"*", "undocumented flags", "f", flags_53},
    {"ed_[4-7]c ed_[67]4 ed_76", "the Z180 has instructions of its own here"},
    {.groups = "*", .reason = "these ports are on the chip", .rule = uses_internal_port},
};

// The core stays on a HALT until an interrupt comes.
void pass_halt(CpuRig& rig, const VectorCase&, NamedValues& values) {
    // The vectors expect PC past the HALT. The register reads 1 while halted, so 0x0010 becomes
    // 0x0011, and the cast wraps 0xffff to 0.
    values["pc"] = u16(values["pc"] + rig.get(Z80_REG_HALT));
}

TEST(Vectors, Z80) {
    run_vectors({.type = CPU_Z80,
                 .file = "z80",
                 .registers = registers,
                 .departures = z80_departures,
                 .translate = pass_halt});
}

TEST(Vectors, Z180) {
    run_vectors({.type = CPU_Z180,
                 .file = "z80",
                 .registers = registers,
                 .departures = z180_departures,
                 .translate = pass_halt});
}

}  // namespace
}  // namespace vesk

// Runs a CPU against single-instruction cases from independent sets. They are read from the folder
// that VESK_CPU_VECTORS names, by default ../shared/vectors; without them the test is skipped.
// Each CPU has an adapter in a file of its own; z80_vectors_test.cpp shows the manner.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "support/cpu_rig.h"

namespace vesk {

using NamedValues = std::map<std::string, u32, std::less<>>;

struct VectorState {
    NamedValues registers;
    std::map<u32, u8> memory;
};

struct VectorCase {
    std::string group;
    VectorState before;
    VectorState after;
    std::vector<BusByte> port_reads;
    std::vector<BusByte> port_writes;
    std::optional<int> cycles;
    u32 flag_mask = 0xffffffff;
};

// Where the core keeps a register of the cases: in all or part of one of its own. They are written
// in the order of the table. Registers that it does not list are neither set nor compared.
struct VectorRegister {
    const char* name;
    int number;
    unsigned low_bit = 0;
    unsigned bit_count = 32;
};

// Something the core knowingly does otherwise. It concerns the cases of `groups` (shell patterns,
// separated by spaces) for which `rule`, if given, holds. With a register named, only those bits
// of it go uncompared; otherwise the cases are set aside.
struct Departure {
    const char* groups;
    const char* reason;
    const char* register_name = nullptr;
    u32 bits = 0xffffffff;
    bool (*rule)(const VectorCase& test) = nullptr;
};

struct VectorAdapter {
    CpuType type;
    const char* file;  // without ".txt.gz"
    std::span<const VectorRegister> registers;
    std::span<const Departure> departures;
    const char* flags_register = nullptr;  // the one that a case's flag mask is for
    const void* configuration = nullptr;

    // Runs the instruction and gives its cycles, where one step of the rig does not do. Memory is
    // loaded and the listed registers are set.
    int (*execute)(CpuRig& rig, const VectorCase& test) = nullptr;

    // Turns the registers read from the core into the cases' terms, or adds unlisted ones.
    void (*translate)(CpuRig& rig, const VectorCase& test, NamedValues& registers) = nullptr;

    // The bits of the byte at an address that are defined after a case.
    u8 (*memory_mask)(const VectorCase& test, u32 address) = nullptr;
};

// The body of a test named `TEST(Vectors, <Cpu>)`.
void run_vectors(const VectorAdapter& adapter);

}  // namespace vesk

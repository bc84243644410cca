// CPUs of any type with nothing but RAM and recording ports, for tests and benchmarks of the cores.
// A rig is a TestMachine, so there can be one at a time.
//
//     CpuRig rig(CPU_Z80);
//     rig.load(0, {0x3e, 0x12});
//     rig.step();
//     rig.get(Z80_REG_AF);
#pragma once

#include <map>
#include <span>
#include <vector>

#include "support/test_machine.h"

namespace vesk {

// A byte at an address of memory or of the port space. A wider access counts as its bytes.
struct BusByte {
    u32 address;
    u8 value;

    auto operator<=>(const BusByte&) const = default;
};

class CpuRig {
public:
    enum class Memory {
        // Every address of even the widest bus is a byte of its own, and writes are recorded.
        watched,
        // Plain RAM at full speed and part of the saved state: 2 MB at most, repeated over the bus.
        plain,
        // The same with 128 KB at most.
        plain_small,
    };

    struct Options {
        Memory memory = Memory::watched;
        const void* configuration = nullptr;  // for the core's reset
        u32 second_type = CPU_DUMMY;          // a second CPU, with plain memory of its own
    };

    // The CPU has been reset with memory all zero. One with reset vectors wants `reset` again.
    explicit CpuRig(u32 type);
    CpuRig(u32 type, const Options& options);
    ~CpuRig();

    // Makes the other CPU the one that the functions below act on.
    void select(int cpu) { cpu_ = cpu; }
    const CpuTypeEntry& entry() const;

    void reset();
    int run(int cycles);           // gives the cycles used
    int step() { return run(1); }  // one instruction
    void set_line(int line, int state);

    u32 get(int regnum) const;
    void set(int regnum, u32 value);

    // Memory by byte address on the bus. Units are stored in the CPU's byte order.
    u8& byte(u32 address);
    void load(u32 address, const std::vector<u32>& units, int unit_bytes = 1);
    u32 peek(u32 address, int unit_bytes = 1);

    // All of a plain memory, in host order.
    std::span<u8> ram();

    int irq_vector;                 // what an acknowledge gives; at first the type's default
    std::vector<int> acknowledged;  // the lines
    std::map<u32, u8> port_values;  // what ports read; the others read `idle_port_value`
    u8 idle_port_value = 0xff;

    std::vector<BusByte> memory_writes;
    std::vector<BusByte> port_reads;
    std::vector<BusByte> port_writes;
    void clear_traffic();

    TestMachine machine;

private:
    template <typename T>
    struct Wiring;

    std::span<u8> page_at(u32 address);

    Options options_;
    int cpu_ = 0;
    std::map<u32, std::vector<u8>> pages_;  // the watched memory of a wide bus
};

}  // namespace vesk

// The CPU types, and the row through which the emulator meets a CPU core.
#pragma once

#include <array>
#include <string>

#include "base/types.h"

namespace vesk {

// clang-format off
enum CpuType : u32 {
    CPU_DUMMY, CPU_Z80, CPU_Z180, CPU_8080, CPU_8085A,
    CPU_M6502, CPU_M65C02, CPU_M6510, CPU_N2A03, CPU_H6280,
    CPU_I86, CPU_I186, CPU_V20, CPU_V30, CPU_V33, CPU_V60,
    CPU_I8035, CPU_I8039, CPU_I8048, CPU_N7751, CPU_I8X41,
    CPU_M6800, CPU_M6801, CPU_M6802, CPU_M6803, CPU_M6808, CPU_HD63701, CPU_NSC8105,
    CPU_M6805, CPU_M68705, CPU_HD63705, CPU_HD6309, CPU_M6809, CPU_KONAMI,
    CPU_M68000, CPU_M68010, CPU_M68EC020, CPU_M68020,
    CPU_T11, CPU_S2650, CPU_TMS34010, CPU_TMS34020, CPU_TMS9980, CPU_TMS9995,
    CPU_Z8000, CPU_TMS320C10, CPU_CCPU, CPU_ADSP2100, CPU_ADSP2105, CPU_PSXCPU,
    CPU_ASAP, CPU_UPD7810, CPU_R3000BE, CPU_R3000LE, CPU_ARM, CPU_SH2,
    CPU_TYPE_COUNT
};
// clang-format on

// Flags that a machine may add to a type.
inline constexpr u32 CPU_FLAG_16BIT_PORTS = 0x4000;  // a Z80 or Z180 decodes all 16 port lines
inline constexpr u32 CPU_FLAG_AUDIO = 0x8000;        // suspended while sound is off
inline constexpr u32 CPU_FLAGS_MASK = 0xff00;

inline constexpr int MAX_CPUS = 8;

// Registers that every core has. Its own are numbered from 1.
inline constexpr int REG_PREVIOUSPC = -1;
inline constexpr int REG_PC = -2;
inline constexpr int REG_SP = -3;
inline constexpr int REG_SP_CONTENTS = -4;  // REG_SP_CONTENTS - n is the nth word on the stack

// Codes of `CpuTypeEntry::info`. A register's number asks for that register's text.
inline constexpr int CPU_INFO_FLAGS = 0x80;
inline constexpr int CPU_INFO_NAME = 0x81;
inline constexpr int CPU_INFO_FAMILY = 0x82;
inline constexpr int CPU_INFO_VERSION = 0x83;
inline constexpr int CPU_INFO_FILE = 0x84;  // types with equal texts share one live register set
inline constexpr int CPU_INFO_CREDITS = 0x85;
inline constexpr int CPU_INFO_REG_LAYOUT = 0x86;  // register numbers as bytes, -1 breaks the line
inline constexpr int CPU_INFO_WIN_LAYOUT = 0x87;  // five rectangles of four bytes

enum LineState : int {
    LINE_CLEAR,
    LINE_ASSERT,
    LINE_HOLD,  // asserted until the CPU acknowledges it
    LINE_PULSE,
};

constexpr LineState line_state(bool asserted) { return asserted ? LINE_ASSERT : LINE_CLEAR; }

inline constexpr int NMI_LINE = 127;

// Called by a core as it takes an interrupt; gives the vector.
using IrqAckCallback = int (*)(int line);

enum Endianess : u32 { CPU_LITTLE_ENDIAN, CPU_BIG_ENDIAN };

// The shape of a bus, and with it the shape of the two-level table that decodes its addresses.
struct BusLayout {
    int data_bits;
    Endianess byte_order;
    int address_bits;

    constexpr int lane_shift() const { return data_bits / 16; }
    constexpr int lookup_bits() const { return address_bits - lane_shift(); }
    constexpr int level1_bits() const { return lookup_bits() < 20 ? 12 : (lookup_bits() + 4) / 2; }
    constexpr int level2_bits() const { return lookup_bits() - level1_bits(); }
    constexpr int level1_shift() const { return address_bits - level1_bits(); }
    constexpr u32 address_mask() const { return 0xffffffff >> (32 - address_bits); }

    // A small space has host memory behind every address; a large one only where its map asks.
    constexpr bool is_sparse() const { return address_bits > 20; }

    constexpr bool operator==(const BusLayout&) const = default;
};

struct CpuTypeEntry {
    CpuType type_number;

    // Once for each CPU, with that CPU active. Registers its save-state entries.
    void (*init)();
    void (*reset)(const void* param);
    void (*exit)() = nullptr;

    // Runs whole instructions until `*icount`, which starts at `cycles`, is used up. Returns
    // `cycles` less what is left in `*icount`.
    int (*execute)(int cycles);
    void (*burn)(int cycles) = nullptr;

    // Copy the live registers out and in. `get_context` gives their size, and only that for null.
    u32 (*get_context)(void* destination);
    void (*set_context)(const void* source);

    const void* (*get_cycle_table)(int which) = nullptr;
    void (*set_cycle_table)(int which, const void* table) = nullptr;

    u32 (*get_reg)(int regnum);
    void (*set_reg)(int regnum, u32 value);

    // `state` is LINE_CLEAR or LINE_ASSERT.
    void (*set_irq_line)(int line, int state);
    void (*set_irq_ack_callback)(IrqAckCallback callback);

    // A null context means the live one.
    std::string (*info)(const void* context, int code);

    // Gives the instruction's length in bytes.
    u32 (*dasm)(std::string& text, u32 pc);

    int irq_line_count;  // NMI not counted
    int default_irq_vector = 0;
    int nmi_acknowledged_as = NMI_LINE;  // the line a core names as it takes NMI
    int* icount;
    double overclock = 1.0;

    BusLayout bus;
    u32 (*onchip_read)(u32 offset, u32 mem_mask) = nullptr;
    void (*onchip_write)(u32 offset, u32 data, u32 mem_mask) = nullptr;

    // The byte address of an opcode is the program counter shifted right by `address_shift` (left
    // when that is negative), plus `program_base`.
    u32 program_base = 0;
    int address_shift = 0;

    int address_bits;  // of the program counter, which the bus may exceed
    Endianess endianess;
    int align_unit;
    int max_inst_len;
};

// Defined in cpu/, indexed by type.
extern const std::array<const CpuTypeEntry*, CPU_TYPE_COUNT> cpu_type_table;

}  // namespace vesk

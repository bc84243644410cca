// The live state of the 6502 family.
#pragma once

#include "cpu/m6502/instructions.h"
#include "cpu/m6502/m6502.h"

namespace vesk::m6502 {

inline constexpr u8 FLAG_R = 0x20;  // has no function; like B, it reads as set

enum Vector : u16 { VECTOR_NMI = 0xfffa, VECTOR_RESET = 0xfffc, VECTOR_IRQ = 0xfffe };

enum Subtype : u8 { SUBTYPE_6502, SUBTYPE_65C02, SUBTYPE_6510, SUBTYPE_2A03 };

struct M6502Context : Registers {
    using Memory = Bus8A16;
    static constexpr u16 zero_page = 0;
    static constexpr u8 cleared_by_results = 0;
    static constexpr int page_crossing_cycles = 1;
    static constexpr int taken_branch_cycles = 1;

    bool pending_irq = false;  // the IRQ is looked at next time, and dropped if I is set then
    bool after_cli = false;    // this instruction has unmasked an asserted line
    u8 nmi_state = LINE_CLEAR;
    u8 irq_state = LINE_CLEAR;
    u8 so_state = LINE_CLEAR;
    Subtype subtype = SUBTYPE_6502;
    int number = 0;  // among the machine's CPUs

    static u32 physical(u16 address) { return address; }

    // A jump to itself with no interrupt in sight gives up the rest of the slice.
    void jump(u16 target) {
        if (target == prev_pc && !pending_irq && !after_cli && icount > 0) icount = 0;
        pc = ea = target;
    }
};

extern M6502Context cpu;

// The CMOS part leaves decimal mode on reset and on an interrupt, and looks at IRQ at other times.
enum Process { NMOS, CMOS };

[[gnu::cold]] void take_irq(Process process);

int m6502_execute(int cycles);
int m65c02_execute(int cycles);
int m6510_execute(int cycles);
int n2a03_execute(int cycles);

}  // namespace vesk::m6502

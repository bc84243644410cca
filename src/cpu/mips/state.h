// The registers of the MIPS I processors, and the fields of their instructions.
#pragma once

#include <array>

#include "base/bits.h"
#include "core/cpu_type.h"

namespace vesk::mips {

using RegisterFile = std::array<u32, 32>;

inline constexpr unsigned LINK_REGISTER = 31;

// --- Coprocessor 0 ---

enum Cop0Register : unsigned {
    INDEX = 0,
    RANDOM = 1,
    ENTRY_LO = 2,
    CONTEXT = 4,
    BAD_VADDR = 8,
    ENTRY_HI = 10,
    SR = 12,
    CAUSE = 13,
    EPC = 14,
    PRID = 15,
};

inline constexpr u32 SR_IEC = 1 << 0;   // interrupts enabled
inline constexpr u32 SR_KUC = 1 << 1;   // user mode
inline constexpr u32 SR_ISC = 1 << 16;  // cache isolated from memory
inline constexpr u32 SR_SWC = 1 << 17;  // caches swapped
inline constexpr u32 SR_TS = 1 << 21;   // TLB shut down
inline constexpr u32 SR_BEV = 1 << 22;  // exception vector in the boot ROM
inline constexpr u32 SR_RE = 1 << 25;   // byte order reversed in user mode
inline constexpr unsigned SR_CU0_BIT = 28;

inline constexpr u32 INTERRUPT_BITS = 0xff00;  // requests in Cause, their masks in SR
inline constexpr u32 CAUSE_LINES = 0xfc00;
inline constexpr unsigned CAUSE_LINE0_BIT = 10;
inline constexpr unsigned CAUSE_CE_BIT = 28;  // two bits: which coprocessor was unusable
inline constexpr unsigned CAUSE_BD_BIT = 31;  // EPC is the branch before the instruction

inline constexpr int LINE_COUNT = 6;
inline constexpr u32 PROCESSOR_ID = 0x200;
inline constexpr u32 RESET_VECTOR = 0xbfc00000;
inline constexpr u32 BOOT_EXCEPTION_VECTOR = 0xbfc00180;

enum ExceptionCode : u32 {
    EXC_INTERRUPT = 0,
    EXC_ADDRESS_LOAD = 4,
    EXC_ADDRESS_STORE = 5,
    EXC_SYSCALL = 8,
    EXC_BREAK = 9,
    EXC_RESERVED = 10,
    EXC_COP_UNUSABLE = 11,
    EXC_OVERFLOW = 12,
};

// --- Registers ---

struct MipsRegisters {
    u32 pc;
    u32 hi;
    u32 lo;
    RegisterFile r;
    RegisterFile cp0r;
    IrqAckCallback ack_callback;

    void set_r(unsigned n, u32 value) {
        if (n != 0) r[n] = value;
    }

    bool in_user_mode() const { return cp0r[SR] & SR_KUC; }

    bool may_use_coprocessor(unsigned z) const {
        return bit(cp0r[SR], SR_CU0_BIT + z) || (z == 0 && !in_user_mode());
    }

    bool interrupt_due() const {
        return (cp0r[SR] & SR_IEC) && (cp0r[SR] & cp0r[CAUSE] & INTERRUPT_BITS);
    }

    void set_line(int line, bool asserted) {
        cp0r[CAUSE] = with_bit(cp0r[CAUSE], CAUSE_LINE0_BIT + line, asserted);
    }

    // The low six bits of SR are a stack of three KU/IE pairs, which an exception pushes.
    void enter_exception(ExceptionCode code, bool in_delay_slot, u32 vector) {
        cp0r[EPC] = in_delay_slot ? pc - 4 : pc;
        cp0r[CAUSE] = with_bit(with_bits(cp0r[CAUSE], 2, 5, code), CAUSE_BD_BIT, in_delay_slot);
        cp0r[SR] = with_bits(cp0r[SR], 0, 6, cp0r[SR] << 2);
        pc = cp0r[SR] & SR_BEV ? BOOT_EXCEPTION_VECTOR : vector;
    }

    void restore_from_exception() { cp0r[SR] = with_bits(cp0r[SR], 0, 4, cp0r[SR] >> 2); }
};

// While an instruction runs, `pc` is its own address.
struct PsxCpuContext : MipsRegisters {
    u32 delay_pc;
    bool delay;  // the instruction at `pc` is in the slot of a branch to `delay_pc`
};

extern PsxCpuContext psxcpu;

// --- Instructions ---

struct Instruction {
    u32 word;

    unsigned op() const { return bits(word, 26, 6); }
    unsigned coprocessor() const { return bits(word, 26, 2); }
    unsigned rs() const { return bits(word, 21, 5); }
    unsigned rt() const { return bits(word, 16, 5); }
    unsigned rd() const { return bits(word, 11, 5); }
    unsigned sa() const { return bits(word, 6, 5); }
    unsigned funct() const { return bits(word, 0, 6); }
    u32 immediate() const { return sign_extend(word, 16); }
    u32 unsigned_immediate() const { return bits(word, 0, 16); }
    u32 index() const { return bits(word, 0, 26); }
    bool is_cop_operation() const { return bit(word, 25); }
};

enum Opcode : unsigned {
    SPECIAL = 0x00,
    REGIMM,
    J,
    JAL,
    BEQ,
    BNE,
    BLEZ,
    BGTZ,
    ADDI = 0x08,
    ADDIU,
    SLTI,
    SLTIU,
    ANDI,
    ORI,
    XORI,
    LUI,
    COP0 = 0x10,
    COP1,
    COP2,
    COP3,
    LB = 0x20,
    LH,
    LWL,
    LW,
    LBU,
    LHU,
    LWR,
    SB = 0x28,
    SH,
    SWL,
    SW,
    SWR = 0x2e,
    LWC1 = 0x31,
    LWC2,
    LWC3,
    SWC1 = 0x39,
    SWC2,
    SWC3,
};

enum SpecialFunction : unsigned {
    SLL = 0x00,
    SRL = 0x02,
    SRA,
    SLLV,
    SRLV = 0x06,
    SRAV,
    JR = 0x08,
    JALR,
    SYSCALL = 0x0c,
    BREAK,
    MFHI = 0x10,
    MTHI,
    MFLO,
    MTLO,
    MULT = 0x18,
    MULTU,
    DIV,
    DIVU,
    ADD = 0x20,
    ADDU,
    SUB,
    SUBU,
    AND,
    OR,
    XOR,
    NOR,
    SLT = 0x2a,
    SLTU,
};

enum RegimmFunction : unsigned { BLTZ = 0x00, BGEZ, BLTZAL = 0x10, BGEZAL };
enum CopFunction : unsigned { MFC = 0, CFC = 2, MTC = 4, CTC = 6, BC = 8 };
enum CopBranch : unsigned { BCF, BCT };
enum Cop0Operation : unsigned { TLBR = 0x01, TLBWI, TLBWR = 0x06, TLBP = 0x08, RFE = 0x10 };

// The end of the register that LWL and SWL, or LWR and SWR, move.
enum class Side { left, right };

}  // namespace vesk::mips

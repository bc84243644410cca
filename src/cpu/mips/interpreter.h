// The MIPS I integer instructions. Each takes one cycle, and a load has no delay slot.
//
// `Model` is the processor around them. It supplies
//     cpu                      its registers
//     traps_overflow           whether ADD, ADDI and SUB raise an exception
//     checks_unused_fields     whether some instructions insist on their zero fields
//     links_first              whether a call writes its link before it reads its operand
//     slot_address()           the base of branch targets and links
//     branch(target), exception(code)
//     load<T>(rt, address), store<T>(address, value)
//     load_part<Side>(rt, address), store_part<Side>(address, value)
//     coprocessor(instruction), coprocessor_transfer(instruction, address)
#pragma once

#include "cpu/arithmetic.h"
#include "cpu/mips/state.h"

namespace vesk::mips {

template <typename Model>
class Interpreter {
public:
    [[gnu::always_inline]] static void run(Instruction in) {
        const u32 s = cpu.r[in.rs()];
        const u32 t = cpu.r[in.rt()];
        const u32 immediate = in.immediate();
        const u32 address = s + immediate;

        switch (in.op()) {
        case SPECIAL: return special(in, s, t);
        case REGIMM: return branch_on_sign(in);
        case J: return jump(in);
        case JAL: link(LINK_REGISTER); return jump(in);
        case BEQ: return branch_if(s == t, in);
        case BNE: return branch_if(s != t, in);
        // BLEZ and BGTZ compare with zero alone, so rt must be zero where the model checks unused
        // fields and is ignored elsewhere. i32() makes 0x80000000 count as negative.
        case BLEZ: return rejects(in.rt()) ? reserved() : branch_if(i32(s) <= 0, in);
        case BGTZ: return rejects(in.rt()) ? reserved() : branch_if(i32(s) > 0, in);

        case ADDI: return set_signed(in.rt(), alu_add(s, immediate));
        case ADDIU: return cpu.set_r(in.rt(), s + immediate);
        case SLTI: return cpu.set_r(in.rt(), i32(s) < i32(immediate));
        case SLTIU: return cpu.set_r(in.rt(), s < immediate);
        case ANDI: return cpu.set_r(in.rt(), s & in.unsigned_immediate());
        case ORI: return cpu.set_r(in.rt(), s | in.unsigned_immediate());
        case XORI: return cpu.set_r(in.rt(), s ^ in.unsigned_immediate());
        // The shift pushes out whatever sign extension put in the upper half: 0x8001 gives
        // 0x80010000.
        case LUI: return cpu.set_r(in.rt(), immediate << 16);

        case LB: return Model::template load<i8>(in.rt(), address);
        case LBU: return Model::template load<u8>(in.rt(), address);
        case LH: return Model::template load<i16>(in.rt(), address);
        case LHU: return Model::template load<u16>(in.rt(), address);
        case LW: return Model::template load<u32>(in.rt(), address);
        case LWL: return Model::template load_part<Side::left>(in.rt(), address);
        case LWR: return Model::template load_part<Side::right>(in.rt(), address);
        case SB: return Model::store(address, u8(t));
        case SH: return Model::store(address, u16(t));
        case SW: return Model::store(address, t);
        case SWL: return Model::template store_part<Side::left>(address, t);
        case SWR: return Model::template store_part<Side::right>(address, t);

        case COP0:
        case COP1:
        case COP2:
        case COP3: return Model::coprocessor(in);
        case LWC1:
        case LWC2:
        case LWC3:
        case SWC1:
        case SWC2:
        case SWC3: return Model::coprocessor_transfer(in, address);
        default: return reserved();
        }
    }

    static void branch_if(bool taken, Instruction in) {
        // Counts in words from the delay slot: if slot_address() is 0x1004, an immediate of 3
        // leads to 0x1010 and one of -1 to 0x1000. A branch not taken tells the model nothing.
        if (taken) Model::branch(Model::slot_address() + (in.immediate() << 2));
    }

private:
    static constexpr auto& cpu = Model::cpu;

    [[gnu::always_inline]] static void special(Instruction in, u32 s, u32 t) {
        const unsigned rd = in.rd();
        switch (in.funct()) {
        case SLL: return cpu.set_r(rd, t << in.sa());
        case SRL: return cpu.set_r(rd, t >> in.sa());
        case SRA: return cpu.set_r(rd, i32(t) >> in.sa());
        case SLLV: return cpu.set_r(rd, t << s % 32);
        case SRLV: return cpu.set_r(rd, t >> s % 32);
        case SRAV: return cpu.set_r(rd, i32(t) >> s % 32);

        case JR: return rejects(rd) ? reserved() : Model::branch(s);
        case JALR: return Model::branch(link_and_read(rd, in.rs()));
        case SYSCALL: return Model::exception(EXC_SYSCALL);
        case BREAK: return Model::exception(EXC_BREAK);

        case MFHI: return cpu.set_r(rd, cpu.hi);
        case MFLO: return cpu.set_r(rd, cpu.lo);
        case MTHI: return rejects(rd) ? reserved() : set_hi_lo(s, cpu.lo);
        case MTLO: return rejects(rd) ? reserved() : set_hi_lo(cpu.hi, s);
        // Widening before multiplying keeps all 64 bits. For 0xffffffff times 2, MULT sees -1 and
        // sets HI to 0xffffffff, while MULTU sets HI to 1; LO is 0xfffffffe in both.
        case MULT: return rejects(rd) ? reserved() : set_product(i64{i32(s)} * i32(t));
        case MULTU: return rejects(rd) ? reserved() : set_product(u64{s} * t);
        // Both divisions share one routine: i32 widens to its i64 parameters with the sign, u32
        // with zeros.
        case DIV: return rejects(rd) ? reserved() : divide(i32(s), i32(t));
        case DIVU: return rejects(rd) ? reserved() : divide(s, t);

        case ADD: return set_signed(rd, alu_add(s, t));
        case ADDU: return cpu.set_r(rd, s + t);
        case SUB: return set_signed(rd, alu_subtract(s, t));
        case SUBU: return cpu.set_r(rd, s - t);
        case AND: return cpu.set_r(rd, s & t);
        case OR: return cpu.set_r(rd, s | t);
        case XOR: return cpu.set_r(rd, s ^ t);
        case NOR: return cpu.set_r(rd, ~(s | t));
        // For s = 0xffffffff and t = 1, SLT gives 1, as -1 is below 1, and SLTU gives 0.
        case SLT: return cpu.set_r(rd, i32(s) < i32(t));
        case SLTU: return cpu.set_r(rd, s < t);
        default: return reserved();
        }
    }

    static void reserved() { Model::exception(EXC_RESERVED); }
    static bool rejects(unsigned unused_field) {
        return Model::checks_unused_fields && unused_field != 0;
    }

    // --- Arithmetic ---

    static void set_signed(unsigned n, AluResult<u32> result) {
        // The exception leaves before set_r(), so the destination keeps its old value. 0x7fffffff
        // + 1 goes this way; a model that does not trap stores the wrapped 0x80000000.
        if (Model::traps_overflow && result.overflow) return Model::exception(EXC_OVERFLOW);
        cpu.set_r(n, result.value);
    }

    static void set_hi_lo(u32 hi, u32 lo) {
        cpu.hi = hi;
        cpu.lo = lo;
    }

    static void set_product(u64 product) { set_hi_lo(u32(product >> 32), u32(product)); }

    // In 64 bits, where the least number divided by -1 does not trap the host.
    static void divide(i64 dividend, i64 divisor) {
        // A zero divisor leaves HI and LO as they were. The quotient rounds towards zero and the
        // remainder takes the dividend's sign: -7 by 2 gives LO = -3 and HI = -1.
        if (divisor != 0) set_hi_lo(u32(dividend % divisor), u32(dividend / divisor));
    }

    // --- Jumps and branches ---

    static void link(unsigned n) { cpu.set_r(n, Model::slot_address() + 4); }

    // The order shows only where the two are one register, which the architecture leaves open.
    static u32 link_and_read(unsigned link_register, unsigned operand) {
        const u32 before = cpu.r[operand];
        link(link_register);
        return Model::links_first ? cpu.r[operand] : before;
    }

    static void jump(Instruction in) {
        // Only the low 28 bits are replaced. The top four come from the delay slot's address, so a
        // jump stays within that slot's 256 MB region.
        Model::branch(with_bits(Model::slot_address(), 0, 28, in.index() << 2));
    }

    static void branch_on_sign(Instruction in) {
        // For REGIMM the rt field selects the operation and names no register.
        switch (in.rt()) {
        case BLTZ: return branch_if(is_negative(cpu.r[in.rs()]), in);
        case BGEZ: return branch_if(!is_negative(cpu.r[in.rs()]), in);
        // The link is written while the arguments are worked out, before branch_if() looks at the
        // condition, so it stays whether or not the branch is taken.
        case BLTZAL: return branch_if(is_negative(link_and_read(LINK_REGISTER, in.rs())), in);
        case BGEZAL: return branch_if(!is_negative(link_and_read(LINK_REGISTER, in.rs())), in);
        default: return reserved();
        }
    }
};

}  // namespace vesk::mips

// From a MIPS I instruction word to its operation: the major opcode, and for SPECIAL the function
// field.
#pragma once

#include "cpu/mips/instructions.h"

namespace vesk::mips {

template <typename Model>
class Interpreter : public Instructions<Model> {
    using Base = Instructions<Model>;
    using Base::branch_on_sign, Base::cpu, Base::divide, Base::jump, Base::link,
        Base::link_and_read, Base::rejects, Base::reserved, Base::set_hi_lo, Base::set_product,
        Base::set_signed;

public:
    using Base::branch_if;

    [[gnu::always_inline]] static void run(Instruction in) {
        // Both registers are read before decoding, whatever the format, so s and t keep the values
        // from before the instruction even if a case writes the same register.
        const u32 s = cpu.r[in.rs()];
        const u32 t = cpu.r[in.rt()];
        const u32 immediate = in.immediate();
        const u32 address = s + immediate;

        switch (in.op()) {
        case SPECIAL: return special(in, s, t);
        case REGIMM: return branch_on_sign(in);
        case J: return jump(in);
        // The link comes first because it is worked out from slot_address(), which a model's
        // branch() may change by moving the program counter.
        case JAL: link(LINK_REGISTER); return jump(in);
        case BEQ: return branch_if(s == t, in);
        case BNE: return branch_if(s != t, in);
        case BLEZ: return rejects(in.rt()) ? reserved() : branch_if(i32(s) <= 0, in);
        case BGTZ: return rejects(in.rt()) ? reserved() : branch_if(i32(s) > 0, in);

        case ADDI: return set_signed(in.rt(), alu_add(s, immediate));
        case ADDIU: return cpu.set_r(in.rt(), s + immediate);
        case SLTI: return cpu.set_r(in.rt(), i32(s) < i32(immediate));
        // The immediate is sign-extended and then compared as unsigned: 0xffff becomes 0xffffffff,
        // so any s below that gives 1.
        case SLTIU: return cpu.set_r(in.rt(), s < immediate);
        case ANDI: return cpu.set_r(in.rt(), s & in.unsigned_immediate());
        case ORI: return cpu.set_r(in.rt(), s | in.unsigned_immediate());
        case XORI: return cpu.set_r(in.rt(), s ^ in.unsigned_immediate());
        case LUI: return cpu.set_r(in.rt(), immediate << 16);

        // The type argument asks for both the width and the extension: i8 for a byte widened with
        // its sign, u8 for one widened with zeros.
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

private:
    [[gnu::always_inline]] static void special(Instruction in, u32 s, u32 t) {
        const unsigned rd = in.rd();
        switch (in.funct()) {
        case SLL: return cpu.set_r(rd, t << in.sa());
        case SRL: return cpu.set_r(rd, t >> in.sa());
        case SRA: return cpu.set_r(rd, i32(t) >> in.sa());
        // % binds tighter than <<, so only the low five bits of s count: 33 shifts by 1. In C++ a
        // shift of a u32 by 32 or more would be undefined.
        case SLLV: return cpu.set_r(rd, t << s % 32);
        case SRLV: return cpu.set_r(rd, t >> s % 32);
        case SRAV: return cpu.set_r(rd, i32(t) >> s % 32);

        case JR: return rejects(rd) ? reserved() : Model::branch(s);
        // Passes the number of the register and not s, since rd may equal rs, and the model
        // decides whether the jump then goes to the old value or to the link.
        case JALR: return Model::branch(link_and_read(rd, in.rs()));
        case SYSCALL: return Model::exception(EXC_SYSCALL);
        case BREAK: return Model::exception(EXC_BREAK);

        case MFHI: return cpu.set_r(rd, cpu.hi);
        case MFLO: return cpu.set_r(rd, cpu.lo);
        case MTHI: return rejects(rd) ? reserved() : set_hi_lo(s, cpu.lo);
        case MTLO: return rejects(rd) ? reserved() : set_hi_lo(cpu.hi, s);
        case MULT: return rejects(rd) ? reserved() : set_product(i64{i32(s)} * i32(t));
        case MULTU: return rejects(rd) ? reserved() : set_product(u64{s} * t);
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
        case SLT: return cpu.set_r(rd, i32(s) < i32(t));
        case SLTU: return cpu.set_r(rd, s < t);
        default: return reserved();
        }
    }
};

}  // namespace vesk::mips

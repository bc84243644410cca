// The MIPS I integer instructions, as a class template over the model that runs them. Each takes
// one cycle, and a load has no delay slot.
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
class Instructions {
public:
    static void branch_if(bool taken, Instruction in) {
        if (taken) Model::branch(Model::slot_address() + (in.immediate() << 2));
    }

protected:
    static constexpr auto& cpu = Model::cpu;

    static void reserved() { Model::exception(EXC_RESERVED); }
    static bool rejects(unsigned unused_field) {
        return Model::checks_unused_fields && unused_field != 0;
    }

    // --- Arithmetic ---

    static void set_signed(unsigned n, AluResult<u32> result) {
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
        Model::branch(with_bits(Model::slot_address(), 0, 28, in.index() << 2));
    }

    static void branch_on_sign(Instruction in) {
        switch (in.rt()) {
        case BLTZ: return branch_if(is_negative(cpu.r[in.rs()]), in);
        case BGEZ: return branch_if(!is_negative(cpu.r[in.rs()]), in);
        case BLTZAL: return branch_if(is_negative(link_and_read(LINK_REGISTER, in.rs())), in);
        case BGEZAL: return branch_if(!is_negative(link_and_read(LINK_REGISTER, in.rs())), in);
        default: return reserved();
        }
    }
};

}  // namespace vesk::mips

// The 9900 instruction set, a function for each format. `spend` takes the cycles of the TMS9980A,
// then those of the TMS9995.
#pragma once

#include "cpu/tms9900/access.h"
#include "cpu/tms9900/alu.h"

namespace vesk::tms9900 {

// The operations of each format, in the order of their opcodes.
enum class DualOperand { SZC = 2, S, C, A, MOV, SOC };
// These enums are cast straight from opcode bits, so the order of their members must not change.
enum class WithRegister { COC, CZC, XOR, XOP, LDCR, STCR, MPY, DIV };
enum class Jump { JMP, JLT, JLE, JEQ, JHE, JGT, JNE, JNC, JOC, JNO, JL, JH, JOP, SBO, SBZ, TB };
enum class SingleOperand { BLWP, B, X, CLR, NEG, INV, INC, INCT, DEC, DECT, BL, SWPB, SETO, ABS };
enum class Immediate { LI, AI, ANDI, ORI, CI, STWP, STST, LWPI, LIMI };
enum class Control { IDLE = IDLE_SIGNAL, RSET, RTWP, CKON, CKOF, LREX };

// X runs its operand through the opcode table, while the table's class derives from Instructions,
// so the name has to be declared ahead of both.
template <typename Chip>
class OpcodeMap;

template <typename Chip>
class Instructions : protected Access<Chip> {
protected:
    using Base = Access<Chip>;
    using Base::cru_base, Base::cru_input, Base::cru_output, Base::effective_address, Base::is_9995,
        Base::next_word, Base::read, Base::read_register, Base::spend, Base::workspace_switch,
        Base::write, Base::write_register;

    template <typename T = u16>
    [[gnu::always_inline]] static u16 source_address(u16 opcode) {
        return Base::template operand_address<T>(bits(opcode, 0, 6));
    }

    // Unlike a general operand, this costs no cycles and touches no memory; it only works out
    // where the register lies.
    static u16 register_operand(u32 n) { return even(register_address(n)); }

    // The TMS9995 traps, so that software can stand in for the instruction.
    static void undefined(u16) {
        spend(6, 0);
        if constexpr (is_9995) {
            cpu.mid_latched = true;
            workspace_switch(MACRO_INSTRUCTION_VECTOR);
            // This follows the switch so that R15 keeps the status from before the trap. The mask
            // becomes 1, which leaves levels 0 and 1 unmasked.
            set_status(EXTENDED_STATUS | INTERRUPT_MASK, 1);
            cpu.interrupt_inhibit = true;
        }
    }

    // --- Two general operands ---

    template <DualOperand Operation, typename T>
    static void dual_operand(u16 opcode) {
        using enum DualOperand;
        // Both addresses are settled, with their index words and increments, before either operand
        // is read. The source comes first because its index word precedes the destination's.
        const u16 from = source_address<T>(opcode);
        const u16 to = Base::template operand_address<T>(bits(opcode, 6, 6));
        const T source = Base::template read<T>(from);
        // A MOV on the TMS9995 does not read its target. On the other chip the read takes place
        // although MOV ignores the value, because an access costs cycles and reaches the bus.
        const T target = is_9995 && Operation == MOV ? 0 : Base::template read<T>(to);
        switch (Operation) {
        case SZC: write(to, tested<T>(target & ~source)); break;
        case S: write(to, subtract(target, source)); break;
        // The source is the first operand here, so a byte comparison takes its parity from the
        // source. Nothing is written.
        case C: compare(source, target); break;
        case A: write(to, add(target, source)); break;
        case MOV: write(to, tested(source)); break;
        case SOC: write(to, tested<T>(target | source)); break;
        }
        spend(14, Operation == MOV ? 12 : 16);
    }

    // --- A general operand, and a register or a number ---

    static void with_register(u16 opcode) {
        using enum WithRegister;
        const auto operation = WithRegister(bits(opcode, 10, 3));
        const u32 n = bits(opcode, 6, 4);
        // A count of 16 does not fit in four bits and is encoded as 0. XOP uses the raw field
        // instead, so its number 0 stays 0.
        const int count = n == 0 ? 16 : n;
        switch (operation) {
        // XOP takes the address with its low bit intact, since the called routine receives it in
        // R11 and may want a byte.
        case XOP: return extended_operation(n, effective_address(opcode, sizeof(u16)));
        case LDCR: return count <= 8 ? load_cru<u8>(opcode, count) : load_cru<u16>(opcode, count);
        case STCR: return count <= 8 ? store_cru<u8>(opcode, count) : store_cru<u16>(opcode, count);
        default: break;
        }

        const u16 source = read(source_address(opcode));
        const u16 to = register_operand(n);
        const u16 target = read(to);
        switch (operation) {
        case MPY: return multiply(to, target, source);
        case DIV: return divide(to, target, source);
        // COC asks whether the ones of the source are all ones in the register, CZC whether they
        // are all zeros. EQUAL is the only flag that either changes.
        case COC: set_flag(EQUAL, (source & ~target) == 0); break;
        case CZC: set_flag(EQUAL, (source & target) == 0); break;
        default: write(to, tested<u16>(target ^ source)); break;
        }
        spend(14, 16);
    }

    static void write_pair(u16 address, u16 first, u16 second) {
        write(address, first);
        write(address + 2, second);
    }

    static void multiply(u16 to, u32 a, u32 b) {
        // The high half goes to the named register and the low half to the next word: 0xffff *
        // 0xffff is 0xfffe0001, stored as 0xfffe and 0x0001. No flags change.
        write_pair(to, u16(a * b >> 16), u16(a * b));
        spend(52, 92);
    }

    static void divide(u16 to, u16 high, u16 divisor) {
        // The quotient fits in 16 bits exactly when the divisor exceeds the high word, and this
        // test also catches zero. With 0x00010000, a divisor of 2 gives 0x8000, but a divisor of 1
        // would need 17 bits. On overflow both registers keep their values.
        set_flag(OVERFLOWED, divisor <= high);
        if (status(OVERFLOWED)) return spend(16, 24);
        const u32 dividend = make_dword(high, read(to + 2));
        write_pair(to, u16(dividend / divisor), u16(dividend % divisor));
        spend(92, 112);
    }

    static void extended_operation(u32 number, u16 address) {
        // The value is dropped, but the read still costs its cycles and reaches the bus.
        if (!is_9995) read(even(address));
        workspace_switch(u16(FIRST_XOP_VECTOR + number * VECTOR_SIZE));
        // Set after the switch, so the caller's saved status lacks it. R11 is likewise written in
        // the new workspace, not the caller's.
        cpu.st |= IN_XOP;
        write_register(LINK, address);
        cpu.interrupt_inhibit = true;
        spend(36, 60);
    }

    // LDCR and STCR reach a byte through its whole word, and read the count as a register too.
    template <typename T>
    static u32 place_in_word(u16 address) {
        // The byte at an even address is the high half: with 0x12ab in memory, the even address
        // yields 0x12 and the odd one 0xab.
        return sizeof(T) == 1 && !bit(address, 0) ? 8 : 0;
    }

    template <typename T>
    static void load_cru(u16 opcode, int count) {
        const u16 address = source_address<T>(opcode);
        // The flags describe the whole byte or word, even when fewer bits are sent.
        const T value = tested(T(read(even(address)) >> place_in_word<T>(address)));
        read_register(count);
        cru_output(cru_base(), count, value);
        spend(20 + 2 * count, 9 + 5 * count);
    }

    template <typename T>
    static void store_cru(u16 opcode, int count) {
        const u16 address = source_address<T>(opcode);
        const u16 word = read(even(address));
        read_register(count);
        const T value = tested(T(cru_input(cru_base(), count)));
        if (is_9995) {
            // The byte is merged into the word read above, so its neighbour is written back
            // unchanged. For a word operand the value replaces all 16 bits.
            write(even(address), with_bits(word, place_in_word<T>(address), bit_count<T>, value));
        } else {
            write(address, value);
        }
        const int when_full = count == bit_count<T> ? 2 : 0;
        if (sizeof(T) == 1) return spend(42 + when_full, 19 + 4 * count);
        spend(58 + when_full, 27 + 4 * count);
    }

    // --- Jumps and single CRU bits ---

    static bool holds(Jump condition) {
        using enum Jump;
        switch (condition) {
        // `status` with two flags is true when either is set, so its negation here means neither
        // less-than exception holds: not greater and not equal.
        case JLT: return !status(ARITHMETIC_GREATER | EQUAL);
        case JLE: return !status(LOGICAL_GREATER) || status(EQUAL);
        case JEQ: return status(EQUAL);
        case JHE: return status(LOGICAL_GREATER | EQUAL);
        case JGT: return status(ARITHMETIC_GREATER);
        case JNE: return !status(EQUAL);
        case JNC: return !status(CARRY);
        case JOC: return status(CARRY);
        case JNO: return !status(OVERFLOWED);
        case JL: return !status(LOGICAL_GREATER | EQUAL);
        case JH: return status(LOGICAL_GREATER) && !status(EQUAL);
        case JOP: return status(ODD_PARITY);
        // Only JMP gets here, as the opcode table sends SBO, SBZ and TB to cru_bit.
        default: return true;
        }
    }

    static void jump(u16 opcode) {
        if (!holds(Jump(bits(opcode, 8, 4)))) return spend(8, 12);
        // The displacement is signed and counts words from the instruction after the jump: 0x10ff
        // adds -2 and so jumps to itself, while 0x1000 simply goes on.
        cpu.pc += 2 * i8(opcode);
        spend(10, 12);
    }

    static void cru_bit(u16 opcode) {
        const auto operation = Jump(bits(opcode, 8, 4));
        // The sum may fall below zero or past the last CRU address; the mask in cru_output and
        // cru_input wraps it.
        const int address = cru_base() + i8(opcode);
        if (operation == Jump::TB) {
            set_flag(EQUAL, cru_input(address, 1));
        } else {
            cru_output(address, 1, operation == Jump::SBO);
        }
        spend(12, 32);
    }

    // --- Shifts ---

    static void shift(u16 opcode) {
        int count = bits(opcode, 4, 4);
        if (count == 0) {
            // A zero count field defers to the low four bits of R0, and a zero there means 16. So
            // R0 = 0x0020 shifts by 16.
            count = bits(read_register(0), 0, 4);
            spend(10, 8);
        }
        if (count == 0) count = 16;
        const u16 address = register_operand(bits(opcode, 0, 4));
        // `shifted` sets the carry and `tested` the comparison flags. The two groups do not
        // overlap, so neither call undoes the other.
        write(address, tested(shifted(Shift(bits(opcode, 8, 2)), read(address), count)));
        spend(12 + 2 * count, 20 + 4 * count);
    }

    // --- One general operand ---

    static void single_operand(u16 opcode) {
        using enum SingleOperand;
        const auto operation = SingleOperand(bits(opcode, 6, 4));
        if (operation > ABS) return undefined(opcode);
        // For B, BL and BLWP the address itself is the target and nothing is loaded from it: B
        // *R11 goes to the address held in R11.
        const u16 address = source_address(opcode);
        switch (operation) {
        case BLWP:
            workspace_switch(address);
            cpu.interrupt_inhibit = true;
            return spend(26, 44);
        case B: cpu.pc = address; return spend(8, 12);
        case BL:
            // PC is already past any index word, so this is the return address. The target was
            // worked out earlier, which lets BL *R11 use the old R11.
            write_register(LINK, cpu.pc);
            cpu.pc = address;
            return spend(12, 20);
        case X: return execute_operand(read(address));
        case CLR: write(address, u16{0}); return spend(10, 12);
        case SETO: write(address, u16{0xffff}); return spend(10, 12);
        default: return modify(operation, address);
        }
    }

    static void modify(SingleOperand operation, u16 address) {
        using enum SingleOperand;
        const u16 value = read(address);
        switch (operation) {
        case ABS: return absolute(address, value);
        // Negating 0 sets the carry, since nothing is borrowed, and negating 0x8000 gives 0x8000
        // with overflow.
        case NEG: write(address, subtract<u16>(0, value)); return spend(12, 12);
        case SWPB: write(address, std::rotl(value, 8)); return spend(10, 52);
        case INC: write(address, add<u16>(value, 1)); break;
        case INCT: write(address, add<u16>(value, 2)); break;
        // The carry means no borrow: 5 becomes 4 with the carry set, while 0 becomes 0xffff with
        // it clear.
        case DEC: write(address, subtract<u16>(value, 1)); break;
        case DECT: write(address, subtract<u16>(value, 2)); break;
        default: write(address, tested<u16>(~value)); break;
        }
        spend(10, 12);
    }

    // The flags tell of the operand, not of the result.
    static void absolute(u16 address, u16 value) {
        compare<u16>(value, 0);
        // 0x8000 has no positive counterpart in 16 bits, so it stays as it is and is reported as
        // overflow. The carry is always cleared.
        set_status(CARRY | OVERFLOWED, flag_if(value == sign_bit<u16>, OVERFLOWED));
        const bool negative = is_negative(value);
        // The TMS9995 writes the operand back even when it is unchanged; the other chip writes
        // only a negated one.
        if (negative || is_9995) write(address, u16(negative ? -value : value));
        spend(negative ? 14 : 12, 12);
    }

    // A chain of X instructions may be endless, so each further link is a step of its own.
    static void execute_operand(u16 opcode) {
        constexpr u16 x_opcode = 0x0480;
        spend(4, 8);
        if (with_bits(opcode, 0, 6, 0) == x_opcode) {
            // An X opcode is never 0, so 0 can mean that no link is waiting.
            cpu.chained_x = opcode;
        } else {
            // PC still points past the X, so any index or immediate words of the executed
            // instruction are fetched from there.
            OpcodeMap<Chip>::execute(opcode);
        }
    }

    // --- Immediate operands and control ---

    static void immediate_or_control(u16 opcode) {
        const auto operation = Immediate(bits(opcode, 5, 4));
        // Up to STST the low four bits name a register and only bit 4 is unused; from LWPI on
        // there is no register, so all five are. The TMS9995 traps 0x0210, which the other chip
        // runs as LI R0.
        const u16 unused_bits = operation < Immediate::LWPI ? 0x10 : 0x1f;
        if (is_9995 && (opcode & unused_bits)) return undefined(opcode);
        if (operation > Immediate::LIMI) return control(opcode);
        immediate(operation, register_operand(bits(opcode, 0, 4)));
    }

    static void immediate(Immediate operation, u16 address) {
        using enum Immediate;
        // These two have no immediate word, so they must be done before next_word moves PC.
        if (operation == STWP || operation == STST) {
            write(address, operation == STWP ? cpu.wp : cpu.st);
            return spend(8, 12);
        }
        const u16 value = next_word();
        switch (operation) {
        case LI: write(address, tested(value)); return spend(12, 12);
        case LWPI: cpu.wp = value; return spend(10, 16);
        case LIMI: set_interrupt_mask(value); return spend(16, 20);
        case AI: write(address, add(read(address), value)); break;
        case ANDI: write(address, tested<u16>(read(address) & value)); break;
        case ORI: write(address, tested<u16>(read(address) | value)); break;
        default: compare(read(address), value); break;
        }
        spend(14, 16);
    }

    static void set_interrupt_mask(u16 mask) {
        set_status(INTERRUPT_MASK, mask & INTERRUPT_MASK);
        // A new mask can release a request that was waiting or hold back one that was pending.
        Chip::update_pending();
    }

    static void control(u16 opcode) {
        using enum Control;
        const u32 code = bits(opcode, 5, 3);
        switch (Control(code)) {
        // RTWP shares this encoding but sends no signal to the board, so it leaves before
        // signal_external.
        case RTWP: return return_with_workspace();
        case IDLE: cpu.idle = true; break;
        case RSET: set_interrupt_mask(0); break;
        case CKON:
        case CKOF:
        case LREX: break;
        default: return undefined(opcode);
        }
        Chip::signal_external(code);
        spend(12, 28);
    }

    static void return_with_workspace() {
        // All three registers are read through the current WP, so WP must be replaced last.
        cpu.st = read_register(OLD_ST);
        if (!is_9995) cpu.st &= ~EXTENDED_STATUS;
        cpu.pc = read_register(OLD_PC);
        cpu.wp = read_register(OLD_WP);
        // The restored status carries its own interrupt mask, so the pending request has to be
        // judged again.
        Chip::update_pending();
        spend(14, 24);
    }

    // --- The TMS9995's own ---

    static void added_in_9995(u16 opcode) {
        constexpr u16 LST = 0x0080, LWP = 0x0090, DIVS = 0x0180, MPYS = 0x01c0;
        // The tests go from the highest opcode down, so each needs only a lower bound. Whatever
        // falls through is below 0x0180.
        if (opcode >= MPYS) return multiply_signed(read(source_address(opcode)));
        if (opcode >= DIVS) return divide_signed(read(source_address(opcode)));

        const u16 address = register_operand(bits(opcode, 0, 4));
        switch (with_bits(opcode, 0, 4, 0)) {
        case LST:
            cpu.st = read(address);
            Chip::update_pending();
            break;
        case LWP: cpu.wp = read(address); break;
        default: return undefined(opcode);
        }
        // These two cost only their wait states, but time must pass even where there are none.
        if (Tms9995::is_internal_ram(cpu.pc - 2) && Tms9995::is_internal_ram(address)) spend(0, 1);
    }

    static void multiply_signed(i16 factor) {
        // R0 is the implied factor, and R0 and R1 take the product. The flags come from all 32
        // bits, so 0x00010000 counts as greater than zero although its low half is 0.
        const u32 product = tested<u32>(i16(read_register(0)) * factor);
        write_pair(cpu.wp, u16(product >> 16), u16(product));
        spend(0, 100);
    }

    static void divide_signed(i16 divisor) {
        const u16 high = read_register(0);
        // The division is done in 64 bits because the lowest 32-bit value divided by -1 would
        // overflow an i32.
        const i64 dividend = i32(make_dword(high, read_register(1)));
        // Zero is ruled out before dividing. The quotient must survive the trip through i16:
        // 0x00010000 / 2 is 32768 and fails, while 0x00010000 / -2 is -32768 and fits.
        const bool fits = divisor != 0 && dividend / divisor == i16(dividend / divisor);
        set_status(COMPARISON | OVERFLOWED, flag_if(!fits, OVERFLOWED));
        if (!fits) return spend(0, 40);
        // The remainder takes the sign of the dividend: -7 / 2 stores -3 in R0 and -1 in R1. The
        // flags describe the quotient.
        write_pair(cpu.wp, tested(u16(dividend / divisor)), u16(dividend % divisor));
        spend(0, 132);
    }
};

}  // namespace vesk::tms9900

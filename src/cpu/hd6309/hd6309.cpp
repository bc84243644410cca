// The Hitachi HD6309: a 6809 with a second accumulator pair, a faster native mode, two traps, and
// instructions in most of the opcode map's holes.
#include "cpu/hd6309/hd6309.h"

#include "cpu/hd6309/cycles.h"
#include "cpu/m6809/dispatch.h"
#include "cpu/m6809/frame.h"

namespace vesk {
namespace m6809 {
namespace {

// Decodes and runs instructions by offering each opcode first to the decoders shared with the 6809
// and then to the ones here; an opcode both refuse ends in a trap. Prefixed opcodes go the same
// way through execute_prefixed, with a pair of decoders for each prefix. Instructions work on the
// registers in place, and D and W also serve as the 32-bit Q. The cycles are charged after the
// instruction, from a table chosen by the mode bit in MD. The tables at the end describe the
// registers and the model to the rest of the program.
constexpr u8 MD_MODES = MD_NATIVE | MD_FIRQ_AS_IRQ;
// The causes that trap() records. LDMD leaves them as they are, and BITMD tests and clears them.
constexpr u8 MD_TRAPS = MD_ILLEGAL_TRAP | MD_DIV_ZERO_TRAP;

// Which of the single-operand instructions a register has: a bit for each low opcode digit.
constexpr u16 OPERATIONS_ON_W = 0b1011'0110'0101'1000;
// Bits 3, 10, 12, 13 and 15 are set, so E and F have the operations with low digits 3, A, C, D and
// F. W also has 4, 6 and 9.
constexpr u16 OPERATIONS_ON_E_AND_F = 0b1011'0100'0000'1000;

class Hd6309Context : public OpcodeMap<Hd6309Context> {
public:
    // E and F have no storage of their own: they are references into W, so a write to either
    // changes W and Q at once.
    u8& e() { return high_half(w); }
    u8& f() { return low_half(w); }

    // A prefixed opcode is charged twice over: execute_prefixed takes the cost from its own page,
    // and the page 0 entry of the prefix is added here. The mode is read after execution, so LDMD
    // is charged by the mode it has just set.
    void execute_opcode(u8 opcode) {
        if (!execute_page0(opcode) && !execute_own_page0(opcode)) trap(MD_ILLEGAL_TRAP);
        charge(cycles_page0_emulation, cycles_page0_native, opcode);
    }

    // Bit 7 is not looked at: 0x07, a plain 5-bit offset on the 6809, would pass too. The answer
    // has a meaning only for post-bytes with bit 7 set.
    static bool is_own_form(u8 post) {
        const u8 form = post & 0x0f;
        return form == 0x7 || form == 0xa || form == 0xe || is_based_on_w(post);
    }

    u16 own_address(u8 post, u16& base) {
        // This test has to come first. The forms based on W end in F or 0, and the switch would
        // take them for its default, base + W.
        if (is_based_on_w(post)) return indirect_if(post, address_from_w(post));
        switch (post & 0x0f) {
        // E and F are signed offsets: with 0xfe in E the address is two below the base.
        case 0x7: return indirect_if(post, base + i8(e()));
        case 0xa: return indirect_if(post, base + i8(f()));
        default: return indirect_if(post, base + w);
        }
    }

    int index_cycles(u8 post) const {
        return (is_native() ? cycles_index_native : cycles_index_emulation)[post & 0x7f];
    }

    // Beside a 16-bit register, half of an accumulator pair stands for the whole.
    u16 transfer_source(u8 code, bool mixed) {
        // The word is tried first. With D at 0x1234 and mixed set, code A yields 0x1234; without
        // mixed it yields only the byte 0x12. A code that names no register reads as zero.
        if (const u16* word = any_word(code, mixed)) return *word;
        const u8* byte = any_byte(code);
        return byte ? *byte : 0;
    }

    void transfer_into(u8 code, bool mixed, u16 value) {
        // A byte register keeps the low half of the value, 0x34 of 0x1234, and a code that names
        // no register drops it.
        if (u16* word = any_word(code, mixed)) {
            *word = value;
        } else if (u8* byte = any_byte(code)) {
            *byte = value;
        }
    }

private:
    void charge(const u8* emulation, const u8* native, u8 opcode) {
        cycles_left -= (is_native() ? native : emulation)[opcode];
    }

    // Both causes share one vector, so the bit left in MD is what lets a handler tell them apart.
    // It stays set until BITMD clears it.
    void trap(u8 cause) {
        md |= cause;
        software_interrupt(VECTOR_TRAP);
    }

    // --- Registers and addresses ---

    u32 q() const { return u32{d} << 16 | w; }

    void set_q(u32 value) {
        d = value >> 16;
        w = value;
    }

    // Returns null for a code without a 16-bit register, which the callers test for. Widening
    // turns A or B into D, and E or F into W.
    u16* any_word(u8 code, bool widen) {
        if (code == CODE_W || (widen && code >= CODE_E)) return &w;
        if (widen && (code == CODE_A || code == CODE_B)) return &d;
        return code == CODE_V ? &v : word_register(code);
    }

    u8* any_byte(u8 code) {
        if (code >= CODE_E) return code == CODE_E ? &e() : &f();
        return byte_register(code);
    }

    // These take the places of the plain 16-bit address and of [,R+].
    static bool is_based_on_w(u8 post) { return (post & 0x1f) == 0x0f || (post & 0x1f) == 0x10; }

    u16 address_from_w(u8 post) {
        switch (post >> 5 & 3) {
        case 0: return w;
        case 1: return w + fetch_word();
        // The address is W before the step: from 0x1000, W becomes 0x1002 and 0x1000 is returned.
        // The next case steps first and returns the new W.
        case 2: return (w += 2) - 2;
        default: return w -= 2;
        }
    }

    // --- The opcodes that the 6809 lacks ---

    bool execute_own_page0(u8 opcode) {
        switch (opcode) {
        // True is returned even if the second byte proves illegal, because execute_prefixed has
        // trapped by then and false would trap again.
        case 0x10:
        case 0x11: execute_prefixed(opcode); return true;
        // The cast to i16 extends the sign into D: 0x8000 in W makes Q 0xffff8000.
        case 0x14: set_q(Alu::logical<u32>(cc, i16(w))); return true;   // SEXW
        case 0xcd: set_q(Alu::logical(cc, fetch<u32>())); return true;  // LDQ #
        }
        // In these rows the 6809 leaves only the low digits 1, 2, 5 and B open, so the row alone
        // settles the addressing mode.
        switch (opcode >> 4) {
        case 0x0: combine_in_memory(opcode, Mode::direct); return true;
        case 0x6: combine_in_memory(opcode, Mode::indexed); return true;
        case 0x7: combine_in_memory(opcode, Mode::extended); return true;
        default: return false;
        }
    }

    void execute_prefixed(u8 prefix) {
        const u8 opcode = fetch_opcode();
        if (prefix == 0x10) {
            if (!execute_page10(opcode) && !execute_own_page10(opcode)) trap(MD_ILLEGAL_TRAP);
            charge(cycles_page10_emulation, cycles_page10_native, opcode);
        } else {
            if (!execute_page11(opcode) && !execute_own_page11(opcode)) trap(MD_ILLEGAL_TRAP);
            charge(cycles_page11_emulation, cycles_page11_native, opcode);
        }
    }

    bool execute_own_page10(u8 opcode) {
        if (opcode >= 0x80) return word_accumulator_group(opcode, mode_of(opcode));
        // D takes whatever register_group accepts, while W is filtered by its mask first: 0x50,
        // 0x57 and 0x58 are refused and trap.
        if (opcode >> 4 == 0x4) return register_group(opcode, d);
        if (opcode >> 4 == 0x5)
            return bit(OPERATIONS_ON_W, opcode & 0x0f) && register_group(opcode, w);
        if (opcode >= 0x30 && opcode <= 0x37) {
            combine_registers(opcode);
            return true;
        }
        switch (opcode) {
        case 0x38: push(s, w); return true;  // PSHSW
        case 0x39: pull(s, w); return true;  // PULSW
        case 0x3a: push(u, w); return true;  // PSHUW
        case 0x3b: pull(u, w); return true;  // PULUW
        default: return false;
        }
    }

    bool word_accumulator_group(u8 opcode, Mode mode) {
        // The addressing mode is stripped, so one case serves up to four opcodes. The row decides
        // between W and D as the accumulator.
        switch (without_mode(opcode)) {
        case 0x80: apply(Alu::subtract, w, mode); return true;
        case 0x81: apply(Alu::compare, w, mode); return true;
        case 0x82: apply(Alu::subtract_with_carry, d, mode); return true;
        case 0x84: apply(Alu::bitwise_and, d, mode); return true;
        case 0x85: apply(Alu::bit_test, d, mode); return true;
        case 0x86: apply(Alu::load, w, mode); return true;
        case 0x87: return store_unless_immediate(w, mode);
        case 0x88: apply(Alu::exclusive_or, d, mode); return true;
        case 0x89:
            apply(Alu::add_with_carry, d, mode);
            // Done after the addition, which works on cc itself and could otherwise leave a half
            // carry there.
            cc &= ~CC_H;
            return true;
        case 0x8a: apply(Alu::bitwise_or, d, mode); return true;
        case 0x8b: apply(Alu::add, w, mode); return true;
        case 0xcc:
        // Immediate mode is refused before address() runs, since working out an address may
        // consume operand bytes. Bit 0 tells the store, 0xcd, from the load, 0xcc.
        case 0xcd: return mode != Mode::immediate && move_q(address(mode), bit(opcode, 0));
        default: return false;
        }
    }

    bool move_q(u16 place, bool to_memory) {
        if (to_memory) {
            write(place, Alu::logical(cc, q()));
        } else {
            set_q(Alu::logical(cc, read<u32>(place)));
        }
        return true;
    }

    bool execute_own_page11(u8 opcode) {
        if (opcode >= 0x80) return byte_accumulator_group(opcode, mode_of(opcode));
        if (opcode >= 0x40 && opcode < 0x60) {
            return bit(OPERATIONS_ON_E_AND_F, opcode & 0x0f) &&
                   register_group(opcode, opcode < 0x50 ? e() : f());
        }
        if (opcode >= 0x30 && opcode <= 0x37) {
            combine_bits(opcode);
            return true;
        }
        switch (opcode) {
        case 0x38: transfer_memory(+1, +1); return true;
        case 0x39: transfer_memory(-1, -1); return true;
        case 0x3a: transfer_memory(+1, 0); return true;
        case 0x3b: transfer_memory(0, +1); return true;
        case 0x3c: test_and_clear_traps(fetch_byte() & MD_TRAPS); return true;      // BITMD
        // Only the mode bits are replaced, so a recorded trap cause survives.
        case 0x3d: md = (md & ~MD_MODES) | (fetch_byte() & MD_MODES); return true;  // LDMD
        default: return false;
        }
    }

    bool byte_accumulator_group(u8 opcode, Mode mode) {
        // These three exist once, in E's half of the map. 0xcd to 0xcf match none of them and fall
        // to the default of the second switch.
        switch (without_mode(opcode)) {
        case 0x8d: divide_d(operand<u8>(mode)); return true;
        case 0x8e: divide_q(operand<u16>(mode)); return true;
        case 0x8f: multiply_d(operand<u16>(mode)); return true;
        }
        u8& byte = bit(opcode, 6) ? f() : e();
        switch (opcode & 0x0f) {
        case 0x0: apply(Alu::subtract, byte, mode); return true;
        case 0x1: apply(Alu::compare, byte, mode); return true;
        case 0x6: apply(Alu::load, byte, mode); return true;
        case 0x7: return store_unless_immediate(byte, mode);
        case 0xb: apply(Alu::add, byte, mode); return true;
        default: return false;
        }
    }

    // --- Instructions ---

    // OIM, AIM, EIM and TIM.
    void combine_in_memory(u8 opcode, Mode mode) {
        // The mask precedes the address bytes in the instruction, so it must be fetched first. The
        // address is worked out once for both read and write, because an indexed mode may step its
        // register.
        const u8 mask = fetch_byte();
        const u16 place = address(mode);
        const u8 value = read<u8>(place);
        switch (opcode & 0x0f) {
        case 0x1: write(place, Alu::bitwise_or(cc, value, mask)); break;
        case 0x2: write(place, Alu::bitwise_and(cc, value, mask)); break;
        case 0x5: write(place, Alu::exclusive_or(cc, value, mask)); break;
        default: Alu::bit_test(cc, value, mask);
        }
    }

    // ADDR to CMPR. A code that names no register of the operation's width counts as zero.
    void combine_registers(u8 opcode) {
        const u8 post = fetch_byte();
        const u8 source = post >> 4, target = post & 0x0f;
        // Post-byte 0x89 combines A with B as bytes; 0x81 pairs A with X, so D stands in for A and
        // the operation is 16 bits wide.
        if (is_byte_code(source) && is_byte_code(target)) {
            combine(opcode, any_byte(source), any_byte(target));
        } else {
            combine(opcode, any_word(source, true), any_word(target, true));
        }
    }

    template <typename T>
    void combine(u8 opcode, const T* source, T* target) {
        constexpr u8 ADCR = 0x31, CMPR = 0x37;
        static constexpr BinaryOperation<T> operations[] = {
            Alu::add,         Alu::add_with_carry, Alu::subtract,     Alu::subtract_with_carry,
            Alu::bitwise_and, Alu::bitwise_or,     Alu::exclusive_or, Alu::subtract,
        };
        // CMPR uses the subtraction in the last slot, and its result is then not stored. Flags are
        // set even when there is no target register.
        const T result = operations[opcode & 7](cc, target ? *target : 0, source ? *source : 0);
        if (opcode <= ADCR) cc &= ~CC_H;
        if (target && opcode != CMPR) *target = result;
    }

    // BAND to STBT. The post-byte holds the register, the source bit and the target bit.
    void combine_bits(u8 opcode) {
        constexpr u8 STBT = 0x37;
        constexpr RegisterCode registers[] = {CODE_CC, CODE_A, CODE_B, CODE_E};
        // For example, 0x53 is 01 010 011: register A, source bit 2, target bit 3.
        const u8 post = fetch_byte();
        const u16 place = address(Mode::direct);
        u8 memory = read<u8>(place);
        u8& named = *any_byte(registers[post >> 6]);

        u8& target = opcode == STBT ? memory : named;
        const u8 target_bit = 1 << (post & 7);
        // The source bit is moved to the target's position, so source is either 0 or target_bit,
        // and inverted is the other. Each case below can then touch no other bit of the target.
        const u8 source = flag_if(bit(opcode == STBT ? named : memory, post >> 3 & 7), target_bit);
        const u8 inverted = source ^ target_bit;
        switch (opcode) {
        case 0x30: target &= ~inverted; break;  // BAND
        case 0x31: target &= ~source; break;    // BIAND
        case 0x32: target |= source; break;     // BOR
        case 0x33: target |= inverted; break;   // BIOR
        case 0x34: target ^= source; break;     // BEOR
        case 0x35: target ^= inverted; break;   // BIEOR
        default: target = (target & ~target_bit) | source;
        }
        if (opcode == STBT) write(place, memory);
    }

    // TFM moves one byte and runs again, so that interrupts can come between the bytes.
    void transfer_memory(int source_step, int target_step) {
        const u8 post = fetch_byte();
        const u8 source = post >> 4, target = post & 0x0f;
        // With W at 2, two passes move a byte each and go back to the instruction; the third finds
        // zero here and lets execution go on.
        if (w == 0) {
            cycles_left -= 3;
            return;
        }
        if (source > CODE_S) return;

        u16& from = *word_register(source);
        const u8 value = read<u8>(from);
        from += source_step;
        if (target <= CODE_S) {
            u16& to = *word_register(target);
            write(to, value);
            to += target_step;
        }
        pc = prev_pc;
        --w;
    }

    void test_and_clear_traps(u8 traps) {
        // Z is set when none of the chosen bits was set, so the test has to precede the clearing.
        Alu::set_flags(cc, CC_Z, flag_if(!(md & traps), CC_Z));
        md &= ~traps;
    }

    // N and Z look at the whole 32-bit product; V and C are cleared.
    void multiply_d(i16 factor) {
        // The product is complete before set_q overwrites D: 0xfffe times 3 gives Q 0xfffffffa.
        set_q(i16(d) * factor);
        Alu::set_flags(cc, CC_N | CC_Z | CC_V | CC_C, Alu::sign_and_zero(q()));
    }

    void divide_d(i8 divisor) {
        if (divisor == 0) cycles_left -= 8;
        // 100 divided by 7 leaves 14 in B and 2 in A.
        divide(i16(d), divisor, b(), a());
    }

    void divide_q(i16 divisor) { divide(i32(q()), divisor, w, d); }

    // A quotient that does not fit is stored all the same, cut short.
    template <typename T>
    void divide(i64 dividend, int divisor, T& quotient, T& remainder) {
        // Leaves the registers undivided and keeps the host from dividing by zero. The 64-bit
        // dividend also lets the most negative Q be divided by -1 without overflow.
        if (divisor == 0) return trap(MD_DIV_ZERO_TRAP);
        const i64 whole = dividend / divisor;
        quotient = T(whole);
        remainder = T(dividend % divisor);
        // 1000 / 2 is 500, or 0x1f4; B keeps 0xf4, which reads as -12, so V is set. N and Z follow
        // the shortened quotient, and C is its lowest bit.
        const bool overflow = whole != std::make_signed_t<T>(quotient);
        Alu::set_flags(cc, CC_N | CC_Z | CC_V | CC_C,
                       Alu::sign_and_zero(quotient) | flag_if(overflow, CC_V) |
                           flag_if(bit(quotient, 0), CC_C));
    }
};

Hd6309Context cpu;

// A capital marks a set bit: native mode alone shows as (MD:efiZ). Other codes get an empty
// string.
std::string flags_with_mode(int code) {
    if (code != CPU_INFO_FLAGS) return {};
    return flags_text(cc_letters, cpu.cc) +
           string_printf(" (MD:%c%c%c%c)", cpu.md & MD_DIV_ZERO_TRAP ? 'E' : 'e',
                         cpu.md & MD_ILLEGAL_TRAP ? 'F' : 'f', cpu.md & MD_FIRQ_AS_IRQ ? 'I' : 'i',
                         cpu.is_native() ? 'Z' : 'z');
}

// E and F need accessors because they are halves of W, and only W is given a saved entry for them.
constexpr Register own_registers[] = {
    reg(
        HD6309_REG_E, "E:%02X", []() -> u32 { return cpu.e(); },
        [](u32 value) { cpu.e() = value; }),
    reg(
        HD6309_REG_F, "F:%02X", []() -> u32 { return cpu.f(); },
        [](u32 value) { cpu.f() = value; }),
    reg(HD6309_REG_V, "V:%04X", cpu.v).saved_as("V"),
    reg(HD6309_REG_MD, "MD:%02X", cpu.md).saved_as("MD"),
    saved("W", cpu.w),
};

constexpr auto registers = join_registers(common_registers<cpu>, own_registers);

// clang-format off
constexpr i8 register_layout[] = {
    M6809_REG_A, M6809_REG_B, HD6309_REG_E, HD6309_REG_F, HD6309_REG_MD, M6809_REG_CC, M6809_REG_DP, NEXT_LINE,
    M6809_REG_X, M6809_REG_Y, M6809_REG_S, M6809_REG_U, HD6309_REG_V, NEXT_LINE,
    M6809_REG_PC, M6809_REG_NMI_STATE, M6809_REG_IRQ_STATE, M6809_REG_FIRQ_STATE,
};
// clang-format on

constexpr CpuModel hd6309_model = describe<cpu>({
    .type = CPU_HD6309,
    .name = "HD6309",
    .family = "Hitachi 6309",
    .version = "1.0",
    .file = "src/cpu/hd6309/hd6309",
    .register_layout = register_layout,
    .special_text = flags_with_mode,
    .save_module = "hd6309",
    .registers = registers,
});

}  // namespace
}  // namespace m6809

// Without extern, a const at namespace scope would have internal linkage and other sources could
// not refer to it.
extern const CpuTypeEntry cpu_hd6309_entry = cpu_type_entry<m6809::hd6309_model>();

}  // namespace vesk

// Motorola's opcode map and post-bytes, which the HD6309 extends. Each page gives false for an
// opcode that the two do not share, and leaves it to the model. A model also supplies
// `index_cycles`, and `own_address` for the post-bytes that `is_own_form` claims.
#pragma once

#include "cpu/m6809/instructions.h"

namespace vesk::m6809 {

// The digits of the post-byte of TFR and EXG. The 6809 lacks W, V, E and F.
enum RegisterCode : u8 {
    CODE_D,
    CODE_X,
    CODE_Y,
    CODE_U,
    CODE_S,
    CODE_PC,
    CODE_W,
    CODE_V,
    CODE_A,
    CODE_B,
    CODE_CC,
    CODE_DP,
    CODE_E = 14,
    CODE_F,
};

// The test leans on the enum's order, words first and bytes from 8 up. The unnamed codes 12 and 13
// count as bytes too.
constexpr bool is_byte_code(u8 code) { return code >= CODE_A; }
// Bits 4 and 5 hold the mode only in opcodes from 80h on. AEh, for example, gives 2, which is
// indexed.
constexpr Mode mode_of(u8 opcode) { return Mode(opcode >> 4 & 3); }

// An opcode from 80h on, as if its operand were immediate.
constexpr u8 without_mode(u8 opcode) { return opcode & 0xcf; }

// This layer sits between the engine and a model. It decodes the shared opcodes into engine calls
// and turns to `model()` where the processors differ, so a model runs its own decoding only for
// what comes back false.
template <typename Model>
class OpcodeMap : public Engine<Model> {
    using Base = Engine<Model>;

public:
    using Base::a, Base::b, Base::cc, Base::d, Base::dp, Base::pc, Base::s, Base::u, Base::x,
        Base::y;

    // Bits 5 and 6 of the post-byte choose X, Y, U or S, whose codes run from 1 to 4, so the
    // pointer here is never null. The register is bound by reference because the stepping forms
    // change it. With bit 7 clear the low five bits are a signed offset: 1Fh means X - 1, for one
    // extra cycle.
    u16 indexed_address() {
        const u8 post = fetch_byte();
        u16& base = *word_register(CODE_X + (post >> 5 & 3));
        if (!bit(post, 7)) {
            this->cycles_left -= 1;
            return base + sign_extend(post, 5);
        }
        // A model's own forms are asked for first and so take precedence over the shared ones.
        // They bypass `indirect_if`, which leaves any indirection to `own_address`.
        const u16 place = Model::is_own_form(post) ? model().own_address(post, base)
                                                   : indirect_if(post, shared_address(post, base));
        // The charge covers the whole post-byte, own forms included.
        this->cycles_left -= model().index_cycles(post);
        return place;
    }

protected:
    using Base::address, Base::apply, Base::model;

    u8 fetch_byte() { return this->template fetch<u8>(); }
    u16 fetch_word() { return this->template fetch<u16>(); }

    // Bit 4 asks for one more step, where the word stored at the address becomes the address. So
    // 84h is ,X and 94h is [,X]. The short form uses that bit as part of its offset and must
    // return before reaching this.
    static u16 indirect_if(u8 post, u16 place) {
        return bit(post, 4) ? Base::template read<u16>(place) : place;
    }

    // The 6809's registers; null for any other code.
    u16* word_register(u8 code) {
        // The code is the index, so this order has to match `RegisterCode` from D to PC.
        constexpr static u16 M6809Registers::*words[] = {&M6809Registers::d, &M6809Registers::x,
                                                         &M6809Registers::y, &M6809Registers::u,
                                                         &M6809Registers::s, &M6809Registers::pc};
        return code <= CODE_PC ? &(this->*words[code]) : nullptr;
    }

    // The pointers lead into the live registers, so writing through one changes the processor at
    // once. Word codes and codes without a register give null.
    u8* byte_register(u8 code) {
        switch (code) {
        case CODE_A: return &a();
        case CODE_B: return &b();
        case CODE_CC: return &cc;
        case CODE_DP: return &dp;
        default: return nullptr;
        }
    }

    // The high digit picks the group. The prefixes 10h and 11h land in `control_group`, which
    // refuses them, so the model gets to handle the other pages.
    [[gnu::always_inline]] bool execute_page0(u8 opcode) {
        switch (opcode >> 4) {
        case 0x0: return memory_group(opcode, Mode::direct);
        case 0x1:
        case 0x3: return control_group(opcode);
        case 0x2: this->template branch<u8>(opcode); return true;
        case 0x4: return register_group(opcode, a());
        case 0x5: return register_group(opcode, b());
        case 0x6: return memory_group(opcode, Mode::indexed);
        case 0x7: return memory_group(opcode, Mode::extended);
        case 0x8:
        case 0xc: return accumulator_group<Mode::immediate>(opcode);
        case 0x9:
        case 0xd: return accumulator_group<Mode::direct>(opcode);
        case 0xa:
        case 0xe: return accumulator_group<Mode::indexed>(opcode);
        default: return accumulator_group<Mode::extended>(opcode);
        }
    }

    bool execute_page10(u8 opcode) {
        const Mode mode = mode_of(opcode);
        // 20h is left out because the unconditional long branch is 16h on page 0.
        if (opcode > 0x20 && opcode < 0x30) {
            this->template branch<u16>(opcode);
            return true;
        }
        // Below 80h the mode bits belong to the opcode itself, so they are folded away only above.
        // AEh becomes 8Eh with indexed mode, and loads Y.
        switch (opcode < 0x80 ? opcode : without_mode(opcode)) {
        case 0x3f: this->software_interrupt(VECTOR_SWI2); return true;
        // `apply` assigns whatever the operation returns, so a compare has to hand the register
        // back unchanged.
        case 0x83: apply(Alu::compare, d, mode); return true;
        case 0x8c: apply(Alu::compare, y, mode); return true;
        case 0x8e: apply(Alu::load, y, mode); return true;
        case 0x8f: return store_unless_immediate(y, mode);
        // Loading S also arms NMI, which a plain `apply` would not do.
        case 0xce: this->load_s(mode); return true;
        case 0xcf: return store_unless_immediate(s, mode);
        default: return false;
        }
    }

    bool execute_page11(u8 opcode) {
        switch (opcode < 0x80 ? opcode : without_mode(opcode)) {
        case 0x3f: this->software_interrupt(VECTOR_SWI3); return true;
        case 0x83: apply(Alu::compare, u, mode_of(opcode)); return true;
        case 0x8c: apply(Alu::compare, s, mode_of(opcode)); return true;
        default: return false;
        }
    }

    // The single-operand instructions, by the low digit of the opcode.
    template <typename T>
    [[gnu::always_inline]] bool register_group(u8 opcode, T& target) {
        // The digits missing here are refused without touching the target or the flags.
        switch (opcode & 0x0f) {
        case 0x0: apply(Alu::negate, target); return true;
        case 0x3: apply(Alu::complement, target); return true;
        case 0x4: apply(Alu::shift_right, target); return true;
        case 0x6: apply(Alu::rotate_right, target); return true;
        case 0x7: apply(Alu::shift_right_arithmetic, target); return true;
        case 0x8: apply(Alu::shift_left, target); return true;
        case 0x9: apply(Alu::rotate_left, target); return true;
        case 0xa: apply(Alu::decrement, target); return true;
        case 0xc: apply(Alu::increment, target); return true;
        case 0xd: apply(Alu::test, target); return true;
        case 0xf: apply(Alu::clear, target); return true;
        default: return false;
        }
    }

    template <typename T>
    bool store_unless_immediate(const T& source, Mode mode) {
        // The refusal comes before any operand byte is fetched, so a model can still use the
        // opcode with PC right behind it.
        if (mode == Mode::immediate) return false;
        this->store(source, mode);
        return true;
    }

private:
    u16 shared_address(u8 post, u16& base) {
        // Sums wrap at 64 KB, so an offset of FFFFh in D acts as -1. The default passes the whole
        // post-byte because stepping looks only at its low two bits.
        switch (post & 0x0f) {
        case 0x4: return base;
        case 0x5: return base + i8(b());
        case 0x6: return base + i8(a());
        case 0x8: return base + i8(fetch_byte());
        case 0x9: return base + fetch_word();
        case 0xb: return base + d;
        case 0xc: return past_pc(i8(fetch_byte()));
        case 0xd: return past_pc(fetch_word());
        case 0xf: return fetch_word();
        default: return Base::stepped_address(base, post);
        }
    }

    // PC is read here, after the argument has been fetched, so the offset counts from the byte
    // that follows it. With an offset of 5 stored at 1002h, PC is 1003h and the result 1008h.
    // Adding to `pc` in the same expression as the fetch would leave that order open.
    u16 past_pc(int offset) const { return pc + offset; }

    bool memory_group(u8 opcode, Mode mode) {
        // Unused digits must leave before `address` runs, since it moves PC and may step an index
        // register. TST never writes back, JMP takes the address without reading it, and CLR
        // writes without reading.
        switch (opcode & 0x0f) {
        case 0x1:
        case 0x2:
        case 0x5:
        case 0xb: return false;
        case 0xd: Alu::test(cc, this->template operand<u8>(mode)); return true;
        case 0xe: pc = address(mode); return true;
        case 0xf: this->template clear_memory<u8>(mode); return true;
        }
        // The address is worked out once for both the read and the write, since a second call
        // would fetch and step again. Every digit that gets this far is one that `register_group`
        // accepts, so its result can be dropped.
        const u16 place = address(mode);
        u8 value = Memory::read_byte(place);
        register_group(opcode, value);
        Memory::write_byte(place, value);
        return true;
    }

    // Opcodes 80h to BFh work on A, D and X; those from C0h on B, D and U.
    template <Mode M>
    bool accumulator_group(u8 opcode) {
        const bool upper_half = bit(opcode, 6);
        u8& byte = upper_half ? b() : a();
        switch (opcode & 0x0f) {
        case 0x0: apply(Alu::subtract, byte, M); break;
        case 0x1: apply(Alu::compare, byte, M); break;
        case 0x2: apply(Alu::subtract_with_carry, byte, M); break;
        // D makes this a 16-bit operation, since the operand takes its width from the register.
        case 0x3: upper_half ? apply(Alu::add, d, M) : apply(Alu::subtract, d, M); break;
        case 0x4: apply(Alu::bitwise_and, byte, M); break;
        case 0x5: apply(Alu::bit_test, byte, M); break;
        case 0x6: apply(Alu::load, byte, M); break;
        case 0x7: return store_unless_immediate(byte, M);
        case 0x8: apply(Alu::exclusive_or, byte, M); break;
        case 0x9: apply(Alu::add_with_carry, byte, M); break;
        case 0xa: apply(Alu::bitwise_or, byte, M); break;
        case 0xb: apply(Alu::add, byte, M); break;
        case 0xc: upper_half ? apply(Alu::load, d, M) : apply(Alu::compare, x, M); break;
        // From C0h on this is STD. Below, the immediate slot 8Dh holds BSR with its one-byte
        // offset, and the other modes are JSR.
        case 0xd:
            if (upper_half) return store_unless_immediate(d, M);
            M == Mode::immediate ? this->template branch_to_subroutine<u8>()
                                 : this->call(address(M));
            break;
        case 0xe: apply(Alu::load, upper_half ? u : x, M); break;
        case 0xf: return store_unless_immediate(upper_half ? u : x, M);
        }
        return true;
    }

    bool control_group(u8 opcode) {
        switch (opcode) {
        case 0x12: break;                                                     // NOP
        case 0x13: this->wait_for_interrupt(INT_SYNC); break;                 // SYNC
        // Condition 0 means always. The opcode itself would pass 6 as its low digit and test the
        // flags.
        case 0x16: this->template branch<u16>(0); break;                      // LBRA
        case 0x17: this->template branch_to_subroutine<u16>(); break;         // LBSR
        case 0x19: a() = Alu::decimal_adjust(cc, a()); break;                 // DAA
        case 0x1a: this->set_cc(cc | fetch_byte()); break;                    // ORCC
        // `set_cc` looks at the lines again, so a request that this unmasks is taken before the
        // next opcode.
        case 0x1c: this->set_cc(cc & fetch_byte()); break;                    // ANDCC
        case 0x1d: this->sign_extend_b(); break;                              // SEX
        case 0x1e: transfer(true); break;                                     // EXG
        case 0x1f: transfer(false); break;                                    // TFR
        case 0x30: this->load_address(x); break;                              // LEAX
        case 0x31: this->load_address(y); break;                              // LEAY
        case 0x32: this->load_address(s); break;                              // LEAS
        case 0x33: this->load_address(u); break;                              // LEAU
        // The first argument is the stack in use, the second the other pointer, which can be
        // stacked like any register.
        case 0x34: this->push_registers(s, u); break;                         // PSHS
        case 0x35: this->pull_registers(s, u); break;                         // PULS
        case 0x36: this->push_registers(u, s); break;                         // PSHU
        case 0x37: this->pull_registers(u, s); break;                         // PULU
        case 0x39: Base::pull(s, pc); break;                                  // RTS
        // B is added unsigned and no flag changes: X = 0010h with B = FFh gives 010Fh.
        case 0x3a: x += b(); break;                                           // ABX
        case 0x3b: this->return_from_interrupt(); break;                      // RTI
        case 0x3c: stack_and_wait(); break;                                   // CWAI
        case 0x3d: this->multiply(); break;                                   // MUL
        case 0x3f: this->software_interrupt(VECTOR_SWI, CC_I | CC_F); break;  // SWI
        default: return false;
        }
        return true;
    }

    void stack_and_wait() {
        // `cc` is changed directly because `set_cc` could take an interrupt before the state is
        // stacked. Once INT_CWAI is set, the interrupt finds the registers already on the stack
        // and does not push them again.
        cc &= fetch_byte();
        this->push_entire_state();
        this->wait_for_interrupt(INT_CWAI);
    }

    // The models differ over codes of mixed size and codes without a register.
    void transfer(bool both_ways) {
        const u8 post = fetch_byte();
        const u8 first = post >> 4, second = post & 0x0f;
        const bool mixed = is_byte_code(first) != is_byte_code(second);
        // Both registers are read before either is written, so an exchange loses nothing.
        // Post-byte 12h with X = 1111h and Y = 2222h puts 2222h in X, then the saved 1111h in Y.
        const u16 value = model().transfer_source(first, mixed);
        if (both_ways) model().transfer_into(first, mixed, model().transfer_source(second, mixed));
        model().transfer_into(second, mixed, value);
    }
};

}  // namespace vesk::m6809

// The V60's operands. Each is a field of the instruction: a mode byte, and whatever displacements
// or immediate that mode takes. The "m" bit in an earlier byte selects one of two sets of modes.
#pragma once

#include "cpu/v60/state.h"

namespace vesk::v60 {

// What an instruction wants of a field.
enum class Use : u8 {
    value,
    address,
    store,
    bit_value,
    bit_address,
};

// A field that cannot be decoded counts as an immediate 0. Storing to an immediate does nothing.
struct Operand {
    // A word, like the others: the decoder hands an operand of three words back faster.
    enum Kind : u32 { in_register, in_memory, immediate };

    Kind kind;
    u32 base;        // the register's number, an address, or the immediate
    u32 offset = 0;  // in bytes, or for the bit uses in bits

    // For instructions that want nothing but an address, a register gives its number.
    u32 address() const { return base + offset; }

    // A double word is a register and the next, R0 after R31.
    template <typename T>
    [[gnu::always_inline]] T get() const {
        if (kind == in_memory) return read<T>(address());
        if (kind == immediate) return T(base);
        return T(u64{general(base + 1)} << 32 | general(base));
    }

    template <typename T>
    [[gnu::always_inline]] void set(T value) const {
        if (kind == in_memory) {
            write(address(), value);
        } else if (kind == in_register) {
            if constexpr (sizeof(T) < 4) {
                store_low(general(base), value);
            } else {
                general(base) = u32(value);
            }
            if (sizeof(T) == 8) general(base + 1) = u32(u64{value} >> 32);
        }
    }
};

// Decodes the field at `position` and moves that past it. `size`, in bytes, is the step of the
// autoincrement modes and the scale of an index.
Operand decode_field(u32& position, bool m, unsigned size, Use use);

// The operands of the running instruction, to be taken in their order.
class Operands {
public:
    // Two fields, or a field and a register that the second byte names.
    static Operands two() { return {read<u8>(PC + 1), 2}; }

    // Always two fields: the second byte's low bits select the operation within a group.
    static Operands of_group() { return {u8(read<u8>(PC + 1) | BOTH_FIELDS), 2}; }

    // One field, whose m bit is in the opcode.
    static Operands one() { return {u8(BOTH_FIELDS | flag_if(bit(cpu.opcode, 0), FIRST_M)), 1}; }

    template <typename T>
    Operand first(Use use = Use::address) {
        if (!(form_ & (BOTH_FIELDS | SECOND_IS_REGISTER))) return short_register();
        return field(form_ & FIRST_M, sizeof(T), use);
    }

    template <typename T>
    Operand second(Use use = Use::address) {
        if (second_is_register()) return short_register();
        return field(form_ & (form_ & BOTH_FIELDS ? SECOND_M : FIRST_M), sizeof(T), use);
    }

    template <typename T>
    T first_value() {
        return first<T>(Use::value).template get<T>();
    }

    template <typename T>
    T second_value() {
        if (second_is_register()) return T(register_at_start_);
        return second<T>(Use::value).template get<T>();
    }

    template <typename T>
    void store_second(T value) {
        second<T>(Use::store).set(value);
    }

    // A byte that is a number up to 127, or names the register that holds one.
    u32 extension() {
        const u8 byte = read<u8>(position_++);
        return bit(byte, 7) ? general(byte) : byte;
    }

    u32 next_instruction() const { return position_; }
    u32 length() const { return position_ - start_; }

private:
    static constexpr u8 BOTH_FIELDS = 0x80;
    static constexpr u8 FIRST_M = 0x40;
    static constexpr u8 SECOND_M = 0x20;
    static constexpr u8 SECOND_IS_REGISTER = 0x20;  // without BOTH_FIELDS

    Operands(u8 form, u32 bytes_used) : form_(form), position_(PC + bytes_used) {}

    bool second_is_register() const {
        return (form_ & (BOTH_FIELDS | SECOND_IS_REGISTER)) == SECOND_IS_REGISTER;
    }

    Operand short_register() const { return {Operand::in_register, bits(form_, 0, 5)}; }

    Operand field(bool m, unsigned size, Use use) { return decode_field(position_, m, size, use); }

    u8 form_;
    u32 position_;
    u32 start_ = PC;
    u32 register_at_start_ = general(form_);  // before the first field can step it
};

}  // namespace vesk::v60

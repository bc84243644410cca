// The V60's moves and conversions, its port transfers and its stack instructions.
#pragma once

#include "base/log.h"
#include "cpu/v60/instructions.h"

namespace vesk::v60 {

// --- What may happen to a value on its way ---

template <typename From, typename To = From>
To copied(From value) {
    return value;
}

// The sign comes from the top bit of From, so the byte 0x80 becomes the halfword 0xff80. The flags
// stay as they were.
template <typename From, typename To>
To sign_extended(From value) {
    return To(as_signed(value));
}

template <typename From, typename To>
To truncated(From value) {
    // Overflow means that the signed value does not survive the cut. From halfword to byte, 0x0080
    // is 128 but would read back as -128, so it overflows; 0xff80 is -128 on both sides and does
    // not. The other flags are left alone.
    cpu.flag_ov = as_signed(value) != as_signed(To(value));
    return To(value);
}

template <typename T>
T negated(T value) {
    return subtract<T>(0, value);
}

template <typename T>
T inverted(T value) {
    return with_flags(T(~value));
}

inline u8 bits_reversed(u8 value) {
    u8 result = 0;
    // Bit 0 goes in first and is shifted furthest up, so 0x01 gives 0x80.
    for (unsigned n = 0; n < 8; ++n) result = u8(result << 1 | bit(value, n));
    return result;
}

inline u32 bytes_reversed(u32 value) { return __builtin_bswap32(value); }
inline u8 condition_value(u8 code) { return condition(code); }

// --- Moves ---

template <typename From, typename To>
[[gnu::always_inline]] inline u32 move_with(To (*conversion)(From), Operands operands) {
    operands.store_second(conversion(operands.first_value<From>()));
    return operands.length();
}

template <auto Conversion, auto Format = Operands::two>
u32 move() {
    return move_with(Conversion, Format());
}

inline u32 opMOVD() {
    Operands operands = Operands::two();
    const Operand source = operands.first<u64>();
    const Operand target = operands.second<u64>();
    target.set(source.get<u64>());
    return operands.length();
}

template <typename T>
u32 move_address() {
    // Only the address is stored; nothing is read from the place it names.
    Operands operands = Operands::two();
    operands.store_second(operands.first<T>().address());
    return operands.length();
}

template <typename T>
u32 exchange() {
    Operands operands = Operands::two();
    const Operand first = operands.first<T>();
    const Operand second = operands.second<T>();
    // Both operands are located before either is written, and this copy keeps the first value once
    // `first.set` has replaced it.
    const T old_first = first.get<T>();
    first.set(second.get<T>());
    second.set(old_first);
    return operands.length();
}

// --- Ports ---

template <typename T>
u32 input() {
    Operands operands = Operands::two();
    // The operand's address is the port number. A word is read as two halves, at the port and at
    // the port + 2.
    operands.store_second(read<T, Ports>(operands.first<T>().address()));
    return operands.length();
}

template <typename T>
u32 output() {
    Operands operands = Operands::two();
    const T value = operands.first_value<T>();
    write<T, Ports>(operands.second<T>().address(), value);
    return operands.length();
}

// --- Privileged registers, numbered from ISP ---

inline u32* privileged(u32 number) {
    // The number comes from the program, so it is checked before it indexes the registers. It is
    // unsigned, so a negative one is too large and fails as well.
    if (number > V60_REG_ADTMR1 - V60_REG_ISP) return nullptr;
    return &named(V60RegisterNumber(V60_REG_ISP + number));
}

inline u32 opLDPR() {
    Operands operands = Operands::two();
    const u32 value = operands.first_value<u32>();
    if (u32* const target = privileged(operands.second_value<u32>())) {
        *target = value;
    } else {
        error_log_printf("Invalid operand on LDPR\n");
    }
    return operands.length();
}

inline u32 opSTPR() {
    Operands operands = Operands::two();
    const u32* const source = privileged(operands.first_value<u32>());
    // The target is decoded before the source is checked, so the length counts both operands even
    // when nothing is stored.
    const Operand target = operands.second<u32>(Use::store);
    if (source) {
        target.set(*source);
    } else {
        error_log_printf("Invalid operand on STPR\n");
    }
    return operands.length();
}

// --- The stack ---

inline u32 store_single(u32 value) {
    Operands operands = Operands::one();
    operands.first<u32>(Use::store).set(value);
    return operands.length();
}

inline u32 opGETPSW() { return store_single(v60_pack_psw()); }
// The argument is evaluated first, so SP has already gone up by 4 when the target operand is
// decoded.
inline u32 opPOP() { return store_single(pop()); }

inline u32 opPUSH() {
    Operands operands = Operands::one();
    push(operands.first_value<u32>());
    return operands.length();
}

// In a mask of registers, the bit that would be SP's stands for the PSW.
inline constexpr int MASK_PSW_BIT = 31;

inline u32 opPUSHM() {
    Operands operands = Operands::one();
    const u32 mask = operands.first_value<u32>();
    if (bit(mask, MASK_PSW_BIT)) push(v60_pack_psw());
    // Going down from FP leaves the lowest register at the lowest address, the order in which
    // `opPOPM` takes them. The mask 0x80000003 pushes PSW, R1, R0 and pops R0, R1, PSW.
    for (int n = MASK_PSW_BIT - 1; n >= 0; --n) {
        if (bit(mask, n)) push(cpu.reg[n]);
    }
    return operands.length();
}

inline u32 opPOPM() {
    Operands operands = Operands::one();
    const u32 mask = operands.first_value<u32>();
    for (int n = 0; n < MASK_PSW_BIT; ++n) {
        if (bit(mask, n)) cpu.reg[n] = pop();
    }
    if (bit(mask, MASK_PSW_BIT)) {
        // Only the low half is restored. The interrupt enable and the choice of stack are in the
        // high half and stay, so SP needs no switch. The slot is still a whole word, hence the 4.
        PSW = with_bits(PSW, 0, 16, read<u16>(SP));
        SP += 4;
        unpack_flags();
    }
    return operands.length();
}

inline u32 opPREPARE() {
    Operands operands = Operands::one();
    // Read before FP and SP change, since the operand may depend on them.
    const u32 frame_size = operands.first_value<u32>();
    push(FP);
    // FP now points at the saved FP, with the frame below it. From SP = 0x1000 and a frame of
    // 0x20, FP becomes 0xffc and SP 0xfdc; `opDISPOSE` brings SP back to 0x1000.
    FP = SP;
    SP -= frame_size;
    return operands.length();
}

inline u32 opDISPOSE() {
    SP = FP;
    FP = pop();
    return 1;
}

}  // namespace vesk::v60

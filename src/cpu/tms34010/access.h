// The TMS34010's fields of 1 to 32 bits at any bit address, over a bus of 16-bit words.
#pragma once

#include "cpu/tms34010/state.h"

namespace vesk::tms34010 {

template <u32 Size>
u32 read_field(u32 address) {
    const u32 shift = address % 16;
    if (Size == 8 && shift % 8 == 0) return Memory::read_byte(address >> 3);
    if (shift + Size <= 16) return bits(read_word(address), shift, Size);

    u64 words = read_long(address);
    if (Size == 32 && shift != 0) {
        words |= u64{read_long(address + 32)} << 32;
    } else if (shift + Size > 32) {
        words |= u64{read_word(address + 32)} << 32;
    }
    return bits(words, shift, Size);
}

template <u32 Size>
u32 read_signed_field(u32 address) {
    return sign_extend(read_field<Size>(address), Size);
}

// Only whole bytes, words and longs are written without being read first.
template <u32 Size>
void write_field(u32 address, u32 value) {
    const u32 shift = address % 16;
    if (Size == 8 && shift % 8 == 0) return Memory::write_byte(address >> 3, u8(value));
    if (Size == 16 && shift == 0) return write_word(address, u16(value));
    if (Size == 32 && shift == 0) return write_long(address, value);
    if (shift + Size <= 16) {
        return write_word(address, with_bits(read_word(address), shift, Size, value));
    }

    const u32 first = with_bits(read_long(address), shift, Size, value);
    const auto with_rest = [&](u32 old) {
        return with_bits(old, 0, shift + Size - 32, value >> (32 - shift));
    };
    if (Size == 32) {
        const u32 second = with_rest(read_long(address + 32));
        write_long(address, first);
        write_long(address + 32, second);
    } else {
        write_long(address, first);
        if (shift + Size > 32) write_word(address + 32, u16(with_rest(read_word(address + 32))));
    }
}

// The status word and the instructions define a field in six bits: FE, then FS with 0 for 32.
FieldDefinition decode_field(u32 code);
inline u32 encode_field(const FieldDefinition& field) {
    return field.sign_extends << 5 | field.size % 32;
}

}  // namespace vesk::tms34010

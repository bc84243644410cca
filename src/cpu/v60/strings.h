// The V60's instructions on strings of characters, on strings of bits and on bit fields.
#pragma once

#include <algorithm>

#include "cpu/v60/instructions.h"

namespace vesk::v60 {

inline constexpr u32& FILL_OR_STOP_CHARACTER = cpu.reg[26];
inline constexpr u32& SECOND_POSITION = cpu.reg[27];
inline constexpr u32& FIRST_POSITION = cpu.reg[28];

enum Direction { up = 1, down = -1 };

// Calls `visit(0)`, `visit(1)` and so on while that gives true, and gives the index it got to.
//
// An instruction costs one cycle, but a length from a register can ask for up to 2^32 elements,
// and a loop of such instructions would stall the host. So the elements that a length in the
// instruction itself can ask for (up to 127) come with the instruction, each further element
// costs a cycle, and a run longer than any board's RAM is taken as complete.
template <typename Visit>
u32 scan(u32 count, Visit visit) {
    constexpr u32 free_elements = 0x80, most_elements = 0x100000;
    const u32 limit = std::min(count, most_elements);
    u32 index = 0;
    while (index < limit && visit(index)) ++index;
    if (index > free_elements) v60_icount -= index - free_elements;
    return index == limit ? count : index;
}

// The index of the nth element visited.
template <Direction Way>
u32 nth_of(u32 count, u32 n) {
    return Way == up ? n : count - 1 - n;
}

// --- Characters ---

enum Variant { plain, with_fill, with_stop };

template <typename T>
struct String {
    u32 start;
    u32 length;

    u32 address(u32 index) const { return start + index * u32{sizeof(T)}; }
    T operator[](u32 index) const { return read<T>(address(index)); }

    template <Direction Way>
    void fill_from(u32 first) const {
        const u32 count = length - first;
        scan(count, [&](u32 n) {
            write(address(first + nth_of<Way>(count, n)), T(FILL_OR_STOP_CHARACTER));
            return true;
        });
    }
};

template <typename T>
struct TwoStrings {
    Operands operands = Operands::of_group();
    String<T> first{operands.first<T>().address(), operands.extension()};
    String<T> second{operands.second<T>().address(), operands.extension()};
    u32 shared = std::min(first.length, second.length);
};

template <Variant Kind, typename T>
bool is_stop(T character) {
    return Kind == with_stop && character == T(FILL_OR_STOP_CHARACTER);
}

// S: the first string is the greater. Filling changes memory, but not the outcome.
template <typename T, Variant Kind>
u32 compare_strings() {
    const TwoStrings<T> strings;
    const String<T> first = strings.first;
    const String<T> second = strings.second;
    if (Kind == with_fill) {
        const u32 shorter = first.length < second.length ? first.start : second.start;
        const String<T> padded{shorter, std::max(first.length, second.length)};
        padded.template fill_from<up>(strings.shared);
    }

    T a = 0, b = 0;
    const u32 index = scan(strings.shared, [&](u32 n) {
        a = first[n];
        b = second[n];
        return a == b && !is_stop<Kind>(a);
    });
    const bool ran_through = index == strings.shared;
    cpu.flag_s = ran_through ? first.length > second.length : a > b;
    cpu.flag_z = ran_through && first.length == second.length;
    if (Kind == with_stop) cpu.flag_cy = ran_through || a != b;
    FIRST_POSITION = first.address(index);
    SECOND_POSITION = second.address(index);
    return strings.operands.length();
}

template <typename T, Direction Way, Variant Kind>
u32 move_string() {
    const TwoStrings<T> strings;
    const String<T> source = strings.first;
    const String<T> target = strings.second;
    const u32 moved = scan(strings.shared, [&](u32 n) {
        const u32 index = nth_of<Way>(strings.shared, n);
        const T character = source[index];
        write(target.address(index), character);
        return !is_stop<Kind>(character);
    });
    if (Kind == with_fill) target.template fill_from<Way>(moved);

    const u32 written = Kind == with_fill ? target.length : moved;
    FIRST_POSITION = source.address(nth_of<Way>(source.length, moved));
    SECOND_POSITION = target.address(nth_of<Way>(target.length, written));
    return strings.operands.length();
}

enum Goal { first_equal, first_different };

// Z: there is no such character.
template <typename T, Direction Way, Goal Sought>
u32 search_string() {
    Operands operands = Operands::of_group();
    const String<T> string{operands.first<T>().address(), operands.extension()};
    const T character = operands.second_value<T>();
    const u32 passed = scan(string.length, [&](u32 n) {
        return (string[nth_of<Way>(string.length, n)] == character) != (Sought == first_equal);
    });
    const u32 index = nth_of<Way>(string.length, passed);
    FIRST_POSITION = string.address(index);
    SECOND_POSITION = index;
    cpu.flag_z = passed == string.length;
    return operands.length();
}

// --- Bits, numbered upward from the lowest of a byte ---

struct BitPlace {
    explicit BitPlace(Operand operand, u32 further = 0)
        : address(operand.base + (operand.offset + further) / 8),
          bit_number((operand.offset + further) % 8) {}

    u32 address;
    unsigned bit_number;
};

// A field is reached through the word at its address, and the byte after that if it needs it.
class BitField {
public:
    BitField(Operand operand, u32 length)
        : place_(operand), width_(length == 32 ? 32 : length % 32) {
        window_ = read<u32>(place_.address);
        if (overhangs()) window_ |= u64{read<u8>(place_.address + 4)} << 32;
    }

    unsigned width() const { return width_; }
    u32 get() const { return bits(window_, place_.bit_number, width_); }

    void set(u32 value) const {
        const u64 changed = with_bits(window_, place_.bit_number, width_, value);
        write(place_.address, u32(changed));
        if (overhangs()) write(place_.address + 4, u8(changed >> 32));
    }

private:
    bool overhangs() const { return place_.bit_number + width_ > 32; }

    BitPlace place_;
    unsigned width_;
    u64 window_;
};

enum Alignment { right_unsigned, right_signed, left };

template <Alignment Aligned>
u32 extract_field() {
    Operands operands = Operands::of_group();
    const BitField field{operands.first<u32>(Use::bit_value), operands.extension()};
    u32 value = field.get();
    if (Aligned == right_signed && field.width() > 0) value = sign_extend(value, field.width());
    if (Aligned == left) value = u32(u64{value} << (32 - field.width()));
    operands.store_second(value);
    return operands.length();
}

template <Alignment Aligned>
u32 insert_field() {
    Operands operands = Operands::of_group();
    const u64 value = operands.first_value<u32>();
    const BitField field{operands.second<u32>(Use::bit_address), operands.extension()};
    field.set(u32(Aligned == left ? value >> (32 - field.width()) : value));
    return operands.length();
}

// Walks along a bit string, holding the byte that it is in.
template <Direction Way>
struct BitCursor : BitPlace {
    using BitPlace::BitPlace;

    static constexpr unsigned first_bit = Way == up ? 0 : 7;

    bool get() const { return bit(byte, bit_number); }
    void set(bool value) { byte = with_bit(byte, bit_number, value); }
    void write_back() const { write(address, byte); }
    bool at_first_bit() const { return bit_number == first_bit; }
    bool at_last_bit() const { return bit_number == 7 - first_bit; }

    void advance() {
        bit_number = (bit_number + Way) % 8;
        if (!at_first_bit()) return;
        address += Way;
        byte = read<u8>(address);
    }

    u8 byte = read<u8>(address);
};

// Stores the number of bits passed over. Z: there is no such bit.
template <bool Sought>
u32 search_bits() {
    Operands operands = Operands::of_group();
    BitCursor<up> cursor(operands.first<u8>(Use::bit_address));
    const u32 length = operands.extension();
    const u32 passed = scan(length, [&](u32) {
        FIRST_POSITION = cursor.address;
        if (cursor.get() == Sought) return false;
        cursor.advance();
        return true;
    });
    cpu.flag_z = passed == length;
    operands.store_second(passed);
    return operands.length();
}

template <Direction Way>
u32 move_bits() {
    Operands operands = Operands::of_group();
    const Operand from = operands.first<u8>(Use::bit_address);
    const u32 length = operands.extension();
    const Operand to = operands.second<u8>(Use::bit_address);

    BitCursor<Way> source(from, nth_of<Way>(length, 0));
    BitCursor<Way> target(to, nth_of<Way>(length, 0));
    scan(length, [&](u32) {
        FIRST_POSITION = source.address;
        SECOND_POSITION = target.address;
        target.set(source.get());
        source.advance();
        if (target.at_last_bit()) target.write_back();
        target.advance();
        return true;
    });
    if (!target.at_first_bit()) target.write_back();
    return operands.length();
}

}  // namespace vesk::v60

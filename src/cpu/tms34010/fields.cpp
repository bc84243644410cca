/*
 * Builds a table of field definitions at compile time, one for each value of a six-bit code, so
 * that decoding is a single lookup that ignores the higher bits.
 */
#include "cpu/tms34010/fields.h"

#include <utility>

namespace vesk::tms34010 {
namespace {

template <u32 Code>
constexpr FieldDefinition definition_of() {
    // Size 0 means 32 bits; code 37 is a sign-extended field of 5 bits.
    constexpr u32 size = Code % 32 ? Code % 32 : 32;
    constexpr bool sign_extends = bit(Code, 5);
    return {size, sign_extends, sign_extends ? read_signed_field<size> : read_field<size>,
            write_field<size>};
}

template <u32... Code>
constexpr auto definitions_of(std::integer_sequence<u32, Code...>) {
    return std::array{definition_of<Code>()...};
}

constexpr auto field_definitions = definitions_of(std::make_integer_sequence<u32, 64>());

}  // namespace

FieldDefinition decode_field(u32 code) { return field_definitions[code % 64]; }

}  // namespace vesk::tms34010

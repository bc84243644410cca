// What NEC's own instructions cost on the V20, V30 and V33.
#pragma once

#include "cpu/i86/cycles.h"

namespace vesk::i86 {

namespace cost {

// clang-format off
// By operation, then by where the bit number is: in CL, or an immediate.
constexpr Cost single_bit[4][2] = {
    {{{}, {3, 3, 4}}, {{}, {4, 4, 4}}},
    {{{}, {5, 5, 4}}, {{}, {6, 6, 4}}},
    {{{}, {4, 4, 4}}, {{}, {5, 5, 4}}},
    {{{}, {4, 4, 4}}, {{}, {5, 5, 4}}},
};
constexpr CostByForm rol4 = {{{}, {13, 13, 9}},  {{}, {28, 28, 15}}};
constexpr CostByForm ror4 = {{{}, {17, 17, 13}}, {{}, {32, 32, 19}}};
constexpr Cost decimal_byte_sum        = {{}, {19, 19, 18}};
constexpr Cost decimal_byte_comparison = {{}, {19, 19, 14}};
constexpr Cost decimal_string          = {{}, {7, 7, 2}};
constexpr Cost setalc                  = {{}, {3, 3, 3}};
constexpr Cost silent_opcode           = {{}, {2, 2, 2}};
// clang-format on

}  // namespace cost

}  // namespace vesk::i86

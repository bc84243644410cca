// What each instruction costs on each model. On top of this the Intel chips pay for forming an
// address, and the V-series for each memory access.
#pragma once

#include "cpu/i86/state.h"

namespace vesk::i86 {

// A Cost holds ten counts, five models by two parities of IP, laid out at compile time from the
// braces in the tables below. Instructions hand these constants to charge, and on picks the single
// count that applies to the running chip.
class Cost {
public:
    using IntelCounts = std::array<u8, 2>;  // 8086, 80186
    using NecCounts = std::array<u8, 3>;    // V20, V30, V33

    // Some V-series counts are higher when the instruction leaves IP odd.
    constexpr Cost(IntelCounts intel, NecCounts even, NecCounts odd)
        : counts_{{intel[0], intel[1], even[0], even[1], even[2]},
                  {intel[0], intel[1], odd[0], odd[1], odd[2]}} {}
    // One V-series set serves both parities, so lea takes 4 on a V20 whether IP is even or odd.
    // Giving a third set is what makes a cost depend on IP.
    constexpr Cost(IntelCounts intel, NecCounts nec) : Cost(intel, nec, nec) {}

    // The Intel chips' counts never depend on IP, so their charges skip the test.
    template <typename Cpu>
    int on(const Cpu& cpu) const {
        // IP is read at the moment of the charge, so the row is right only once the whole
        // instruction has been fetched; charging before an immediate is read could pick the other
        // row. A word moved to memory takes a V30 9 with IP even and 13 with it odd, while the
        // 8086 has 9 in both rows.
        return counts_[Cpu::quirks.costs_follow_ip ? cpu.ip & 1 : 0][cpu.model];
    }

private:
    // The first index is 1 for an odd IP and the second is cpu.model, so the model constants must
    // run 8086, 80186, V20, V30, V33 to match the constructor. A count has to fit in a byte: the
    // largest below is 175, and a constant above 255 in the braces would not compile.
    u8 counts_[2][MODEL_COUNT];
};

// Indexed by whether the operand is a word.
using CostByWidth = std::array<Cost, 2>;

// A cost is picked in two steps, first by where the operand lives and then by whether it is a
// word. Tables choose a constructor by how many costs they list, so adding or dropping one pair of
// braces changes what the remaining entries mean.
struct CostByForm {
    constexpr CostByForm(Cost r8, Cost r16, Cost m8, Cost m16)
        : in_register{r8, r16}, in_memory{m8, m16} {}
    // For instructions whose register form costs the same at both widths: r fills both register
    // entries, and only memory is split by width.
    constexpr CostByForm(Cost r, Cost m8, Cost m16) : CostByForm(r, r, m8, m16) {}
    // Width makes no difference here. The memory cost is passed on twice, and the constructor
    // above then doubles the register cost.
    constexpr CostByForm(Cost r, Cost m) : CostByForm(r, m, m) {}

    CostByWidth in_register;
    CostByWidth in_memory;
};

// A repeat pays repeat_start once and then for each item. From the movs table alone, ten bytes
// take 9 + 10 * 17 = 179 on an 8086 and 2 + 10 * 8 = 82 on a V20, where the item count comes from
// single.
struct StringCost {
    CostByWidth single;
    Cost repeat_start;
    // There is no split by width here: on the Intel chips a repeated word is charged like a
    // repeated byte.
    Cost::IntelCounts repeat_item;  // the V-series pays for each item as for a single one
};

namespace cost {

// clang-format off
// --- Addressing (Intel), by r/m field ---
constexpr u8 address_without_displacement[8] = {7, 8, 8, 7, 5, 5, 6, 5};
// A displacement adds 4 to every form but r/m 6, where it adds 3. Without a displacement, r/m 6
// means a bare 16-bit address instead of BP, so its 6 is the price of a different form and the two
// tables can't be derived from each other.
constexpr u8 address_with_displacement[8]    = {11, 12, 12, 11, 9, 9, 9, 9};

// --- Memory accesses (V-series), as {byte, word} ---
using Access = std::array<u8, 2>;
// A word is not a fixed step above a byte: it adds 4 for operands and string reads, 18 for string
// writes and 7 for bytewise, so each pair is spelled out.
constexpr Access operand_read  = {6, 10};
constexpr Access operand_write = {7, 11};
constexpr Access string_read   = {7, 11};
constexpr Access string_write  = {7, 25};
constexpr Access bytewise      = {7, 14};

// Each count below is {8086, 80186}, {V20, V30, V33} and, where they differ, the V-series again
// for an odd IP. Forms run register, memory byte, memory word.

// --- Moves ---
constexpr CostByForm move_to_operand = {
    {{2, 2}, {2, 2, 2}},  {{9, 12}, {9, 9, 3}},     {{9, 12}, {13, 9, 3}, {13, 13, 5}}};
// Where a third set is given, the V20 keeps its even count, as its bus is 8 bits wide in any case,
// and the V30 rises to the V20's figure: here 15, 11, 5 becomes 15, 15, 7.
constexpr CostByForm move_from_operand = {
    {{2, 2}, {2, 2, 2}},  {{8, 9}, {11, 11, 5}},    {{8, 9}, {15, 11, 5}, {15, 15, 7}}};
constexpr CostByForm move_immediate = {
    {{4, 3}, {4, 4, 4}},  {{4, 4}, {4, 4, 4}},  {{10, 12}, {11, 11, 11}},  {{10, 13}, {15, 15, 15}}};
constexpr CostByForm exchange = {
    {{4, 4}, {3, 3, 3}},  {{17, 17}, {16, 18, 8}},  {{17, 17}, {24, 16, 8}, {24, 24, 12}}};
constexpr CostByForm store_segment = {{{2, 2}, {2, 2, 2}},  {{9, 11}, {14, 10, 3}, {14, 14, 5}}};
constexpr CostByForm load_segment  = {{{2, 2}, {2, 2, 2}},  {{8, 11}, {15, 11, 5}, {15, 15, 7}}};
// In a CostByWidth the two outer braces open the std::array and the plain array inside it; the
// next one opens the Cost for a byte, followed by the Cost for a word.
constexpr CostByWidth load_immediate = {{{{4, 3},  {11, 11, 5}}, {{4, 4},  {15, 11, 5}, {15, 15, 7}}}};
constexpr CostByWidth load_direct    = {{{{10, 8}, {10, 10, 5}}, {{10, 8}, {14, 10, 5}, {14, 14, 7}}}};
constexpr CostByWidth store_direct   = {{{{10, 9}, {9, 9, 3}},   {{10, 9}, {13, 9, 3},  {13, 13, 5}}}};
constexpr Cost exchange_accumulator = {{3, 3},   {3, 3, 3}};
constexpr Cost load_far_pointer     = {{24, 18}, {26, 18, 10}, {26, 26, 14}};
constexpr Cost lea                  = {{2, 6},   {4, 4, 2}};
constexpr Cost xlat                 = {{11, 11}, {9, 9, 5}};
constexpr Cost lahf                 = {{4, 2},   {3, 3, 2}};
constexpr Cost sahf                 = {{4, 3},   {3, 3, 2}};
constexpr Cost cbw                  = {{2, 2},   {2, 2, 2}};
constexpr Cost cwd                  = {{5, 4},   {4, 4, 4}};

// --- Ports ---
constexpr CostByWidth in_fixed  = {{{{10, 10}, {9, 9, 5}}, {{14, 10}, {13, 9, 5}, {13, 13, 7}}}};
constexpr CostByWidth in_dx     = {{{{8, 8},   {8, 8, 5}}, {{12, 8},  {12, 8, 5}, {12, 12, 7}}}};
constexpr CostByWidth out_fixed = {{{{10, 9},  {8, 8, 3}}, {{14, 9},  {12, 8, 3}, {12, 12, 5}}}};
constexpr CostByWidth out_dx    = {{{{8, 7},   {8, 8, 3}}, {{12, 7},  {12, 8, 3}, {12, 12, 5}}}};

// --- The stack ---
constexpr Cost push_register = {{15, 10}, {12, 8, 3}};
constexpr Cost push_segment  = {{14, 9},  {12, 8, 3}};
constexpr Cost push_cs       = {{14, 9},  {12, 8, 5}};
constexpr Cost push_flags    = {{14, 9},  {12, 8, 3}};
constexpr Cost pop_register  = {{12, 10}, {12, 8, 5}};
constexpr Cost pop_segment   = {{12, 8},  {12, 8, 5}};
constexpr Cost pop_flags     = {{12, 8},  {12, 8, 5}};
constexpr CostByForm push_operand = {{{15, 10}, {4, 4, 4}},    {{24, 16}, {4, 4, 4}}};
constexpr CostByForm pop_operand  = {{{12, 10}, {21, 21, 21}}, {{25, 20}, {21, 21, 21}}};

// --- Arithmetic and logic ---
constexpr CostByForm alu_to_operand = {
    {{3, 3}, {2, 2, 2}},  {{16, 10}, {16, 13, 7}},  {{16, 10}, {24, 16, 7}, {24, 24, 21}}};
// Kept apart from alu_to_operand because a comparison writes nothing back: with a memory operand
// the 8086 takes 9 instead of 16. The V-series counts are the same in both tables.
constexpr CostByForm compare_operand = {
    {{3, 3}, {2, 2, 2}},  {{9, 10}, {16, 13, 7}},   {{9, 10}, {24, 16, 7}, {24, 24, 21}}};
constexpr CostByForm alu_to_register = {
    {{3, 3}, {2, 2, 2}},  {{9, 10}, {11, 10, 6}},   {{9, 10}, {15, 11, 6}, {15, 15, 8}}};
constexpr CostByForm test_register = {
    {{3, 3}, {2, 2, 2}},  {{9, 10}, {10, 10, 6}},   {{9, 10}, {14, 10, 6}, {14, 14, 8}}};
// All four forms are listed because the 8086 takes 3 for a byte register but 2 for a word
// register.
constexpr CostByForm increment = {
    {{3, 3}, {2, 2, 2}},  {{2, 3}, {2, 2, 2}},  {{15, 15}, {16, 16, 7}},  {{15, 15}, {24, 16, 7}}};
constexpr CostByForm alu_immediate     = {{{4, 4}, {4, 4, 2}}, {{17, 16}, {26, 18, 7}, {26, 26, 11}}};
// This differs from alu_immediate only for the Intel chips with a memory operand, 10 instead of 17
// and 16, since the result is dropped.
constexpr CostByForm compare_immediate = {{{4, 4}, {4, 4, 2}}, {{10, 10}, {26, 18, 7}, {26, 26, 11}}};
constexpr CostByForm test_immediate    = {{{4, 4}, {4, 4, 4}}, {{10, 10}, {11, 11, 11}}};
constexpr CostByForm negate            = {{{3, 3}, {2, 2, 2}}, {{16, 10}, {16, 16, 16}}};
constexpr CostByWidth test_accumulator = {{{{4, 4}, {10, 10, 6}}, {{4, 4}, {14, 10, 6}, {14, 14, 8}}}};
constexpr Cost alu_accumulator = {{4, 4},   {4, 4, 2}};
constexpr Cost decimal_adjust  = {{4, 4},   {3, 3, 2}};
constexpr Cost aaa             = {{4, 8},   {7, 7, 4}};
constexpr Cost aas             = {{4, 7},   {7, 7, 4}};
constexpr Cost aam             = {{83, 19}, {15, 15, 12}};
constexpr Cost aad             = {{60, 15}, {7, 7, 8}};

constexpr CostByForm mul  = {{{70, 26},  {30, 30, 30}}, {{118, 35}, {30, 30, 30}},
                             {{76, 32},  {36, 36, 36}}, {{128, 41}, {36, 36, 36}}};
// Multiplications and divisions have one figure per form, with no term for the values of the
// operands.
constexpr CostByForm imul = {{{80, 25},  {30, 30, 30}}, {{128, 34}, {30, 30, 30}},
                             {{86, 31},  {36, 36, 36}}, {{138, 40}, {36, 36, 36}}};
constexpr CostByForm div  = {{{80, 29},  {43, 43, 43}}, {{144, 38}, {43, 43, 43}},
                             {{86, 35},  {53, 53, 53}}, {{154, 44}, {53, 53, 53}}};
constexpr CostByForm idiv = {{{101, 44}, {43, 43, 43}}, {{165, 53}, {43, 43, 43}},
                             {{107, 50}, {53, 53, 53}}, {{175, 59}, {53, 53, 53}}};

constexpr CostByForm shift_once = {
    {{2, 2}, {6, 6, 2}},  {{15, 15}, {16, 16, 7}},  {{15, 15}, {24, 16, 7}}};
constexpr CostByForm shift_counted = {
    {{8, 5}, {7, 7, 2}},  {{20, 17}, {19, 19, 6}},  {{20, 17}, {27, 19, 6}}};
// The empty braces make all three V-series counts zero, so this adds time on the Intel chips
// alone.
constexpr Cost shift_several_places = {{4, 1}, {}};

// --- Transfers of control ---
constexpr Cost jump_short        = {{15, 14}, {12, 12, 12}};
constexpr Cost jump_near         = {{15, 14}, {15, 15, 15}};
constexpr Cost jump_far          = {{15, 14}, {27, 27, 27}};
constexpr Cost jump_far_indirect = {{24, 26}, {15, 15, 15}};
constexpr Cost call_near         = {{19, 15}, {24, 24, 24}};
constexpr Cost call_far          = {{28, 23}, {29, 21, 9}, {29, 29, 13}};
constexpr CostByForm jump_indirect     = {{{11, 11}, {13, 13, 13}}, {{18, 17}, {13, 13, 13}}};
constexpr CostByForm call_indirect     = {{{16, 13}, {16, 16, 16}}, {{21, 19}, {20, 20, 20}}};
constexpr CostByForm call_far_indirect = {{{37, 38}, {16, 16, 16}}, {{37, 38}, {26, 26, 26}}};
constexpr Cost return_near           = {{20, 16}, {19, 19, 10}};
constexpr Cost return_near_releasing = {{24, 18}, {24, 24, 10}};
constexpr Cost return_far            = {{32, 22}, {29, 29, 16}};
constexpr Cost return_far_releasing  = {{31, 25}, {32, 32, 16}};
constexpr Cost iret                  = {{32, 28}, {39, 39, 19}};
constexpr Cost breakpoint            = {{2, 0},   {50, 50, 24}};
constexpr Cost software_interrupt    = {{0, 2},   {50, 50, 24}};
constexpr Cost interrupt_entry       = {{51, 45}, {20, 20, 20}};  // besides the pushes

// Both outcomes are kept together so that one argument can carry them. A LOOP entered with CX at 3
// on an 8086 is taken twice and then falls through: 17 + 17 + 5 = 39.
struct Branch {
    Cost not_taken;
    Cost taken;
};
constexpr Branch conditional = {{{4, 4}, {4, 4, 3}}, {{16, 13}, {10, 10, 3}}};
constexpr Branch jcxz        = {{{6, 5}, {5, 5, 3}}, {{18, 15}, {13, 13, 6}}};
constexpr Branch loop        = {{{5, 6}, {5, 5, 3}}, {{17, 16}, {13, 13, 6}}};
constexpr Branch loopne      = {{{5, 6}, {5, 5, 3}}, {{17, 16}, {14, 14, 6}}};
constexpr Branch loope       = {{{6, 6}, {5, 5, 3}}, {{18, 16}, {14, 14, 6}}};
constexpr Branch into        = {{{4, 4}, {3, 3, 3}}, {{2, 3},   {52, 52, 26}}};

// --- Strings: a byte, a word, the start of a repeat, a repeated item ---
constexpr StringCost movs = {{{{{18, 14}, {8, 8, 6}},    {{18, 14}, {16, 16, 10}}}},         {{9, 8}, {2, 2, 2}}, {17, 8}};
constexpr StringCost cmps = {{{{{22, 22}, {14, 14, 14}}, {{22, 22}, {14, 14, 14}}}},         {{9, 5}, {2, 2, 2}}, {21, 22}};
constexpr StringCost stos = {{{{{11, 10}, {4, 4, 3}},    {{11, 10}, {8, 4, 3}, {8, 8, 5}}}}, {{9, 6}, {2, 2, 2}}, {10, 9}};
constexpr StringCost lods = {{{{{12, 12}, {4, 4, 3}},    {{12, 12}, {8, 4, 3}, {8, 8, 5}}}}, {{9, 6}, {2, 2, 2}}, {11, 11}};
constexpr StringCost scas = {{{{{15, 15}, {4, 4, 3}},    {{15, 15}, {8, 4, 3}, {8, 8, 5}}}}, {{9, 5}, {2, 2, 2}}, {14, 15}};
// The 8086 column is 0 because that chip has no string instructions for ports.
constexpr StringCost port_string =
                            {{{{{0, 14},  {8, 8, 8}},    {{0, 14},  {18, 10, 8}}}},          {{0, 8}, {2, 2, 2}}, {0, 8}};

// --- Processor control ---
constexpr Cost prefix       = {{2, 2}, {2, 2, 2}};
constexpr Cost flag_control = {{2, 2}, {2, 2, 2}};
constexpr Cost nop          = {{2, 2}, {3, 3, 3}};
constexpr Cost escape       = {{2, 2}, {2, 2, 2}};
constexpr Cost wait         = {{3, 6}, {1, 1, 1}};
constexpr Cost illegal      = {{10, 10}, {10, 10, 10}};
constexpr Cost least        = {{1, 1}, {1, 1, 1}};  // no encoding may be free, or time would stop

// --- What the 8086 lacks ---
constexpr Cost pusha = {{0, 68}, {67, 35, 20}};
constexpr Cost popa  = {{0, 83}, {75, 43, 22}};
constexpr Cost bound = {{0, 33}, {20, 20, 20}};
constexpr Cost leave = {{0, 8},  {8, 8, 8}};
constexpr Cost enter_flat      = {{0, 15}, {23, 23, 23}};  // level 0
constexpr Cost enter_outermost = {{0, 25}, {23, 23, 23}};  // level 1
// The base is below that of level 1 because copies are charged separately: on an 80186, level 2
// comes to 20 + 16 = 36 against 25 for level 1.
constexpr Cost enter_nested    = {{0, 20}, {23, 23, 23}};
// Charged level - 1 times by enter_frame. Level 3 makes two copies, so it takes 20 + 2 * 16 = 52
// on an 80186 and 23 + 2 * 38 = 99 on a V20.
constexpr Cost enter_per_copy  = {{0, 16}, {38, 38, 38}};
constexpr Cost push_byte       = {{0, 14}, {11, 7, 3}, {11, 11, 5}};
constexpr Cost push_word       = {{0, 14}, {12, 8, 5}, {12, 12, 5}};
// Byte and word in these two names refer to the immediate. The other factor is a word in both,
// which is why neither table is split by operand width.
constexpr CostByForm imul_by_byte = {{{0, 22}, {31, 31, 31}}, {{0, 29}, {39, 39, 39}}};
constexpr CostByForm imul_by_word = {{{0, 25}, {38, 38, 38}}, {{0, 32}, {47, 47, 47}}};
// clang-format on

}  // namespace cost
}  // namespace vesk::i86

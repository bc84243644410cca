// The V60's opcode map. An opcode without an instruction is logged and skipped, one byte of it.
#include "cpu/v60/dispatch.h"

#include <span>

#include "cpu/v60/decimal.h"
#include "cpu/v60/floating_point.h"
#include "cpu/v60/flow.h"
#include "cpu/v60/moves.h"
#include "cpu/v60/strings.h"
#include "cpu/v60/system.h"

namespace vesk::v60 {
namespace {

// One line of an opcode map: the first code, the function that runs the instruction, and how many
// codes share it. Handlers take no arguments; they find the instruction through PC and cpu.opcode.
struct Row {
    u8 code;
    Handler handler;
    // Where the low bit is an m bit, the first code must be even, since Operands::one() reads that
    // bit from the opcode: 0xd0 and 0xd1 are both DEC.B, with the bit clear and set.
    u8 count = 1;  // of codes in a run, whose low bits are an m bit or a condition
};

// Puts a handler in every slot, so that a lookup needs no test for null. Where rows overlap, the
// later one wins. As the tables are built at compile time, a row that runs past Size does not
// compile.
template <size_t Size>
constexpr std::array<Handler, Size> table_of(std::span<const Row> rows, Handler unhandled) {
    std::array<Handler, Size> table{};
    table.fill(unhandled);
    // After the fill, which would wipe the rows if it came second. A code of 0x60 with a count of
    // 11 covers 0x60 to 0x6a, so 0x6b stays unhandled.
    for (const Row& row : rows) std::fill_n(table.begin() + row.code, row.count, row.handler);
    return table;
}

u32 op_unhandled() {
    error_log_printf("Unhandled OpCode found : %02x at %08x", cpu.opcode, PC);
    // The true length of an unknown instruction cannot be told, so the byte behind the opcode is
    // taken as the next one.
    return 1;
}

// For a second byte that has no row in its group. The message gives only the opcode; the second
// byte has to be looked up at PC + 1.
u32 group_unhandled() {
    error_log_printf("Unhandled %02X opcode at PC: /%06x\n", cpu.opcode, PC);
    return 1;
}

// Serves the two floating-point groups, 0x5c and 0x5f. It differs from group_unhandled() only in
// the form of its message.
u32 float_unhandled() {
    error_log_printf("Unhandled %02X opcode at %08x", cpu.opcode, PC);
    return 1;
}

// The low bits of the second byte select the instruction.
template <const auto& Rows, Handler Unhandled>
u32 group() {
    // One table for each pair of rows and fallback. Rows is a reference parameter, so the rows
    // must have static storage, as arrays at namespace scope do.
    static constexpr auto table = table_of<32>(Rows, Unhandled);
    // The remainder keeps the low five bits, so the index stays below 32. Operands::of_group()
    // reads the same byte again for the m bits above them, so PC must still be at the opcode.
    // Under 0x5c, a second byte of 0x58 selects 0x18, a subtraction whose first field has its m
    // bit set.
    return table[read<u8>(PC + 1) % table.size()]();
}

// clang-format off
template <typename T>
constexpr Row string_rows[] = {
    {0x00, compare_strings<T, plain>},                      // CMPC
    {0x01, compare_strings<T, with_fill>},                  // CMPCF
    {0x02, compare_strings<T, with_stop>},                  // CMPCS
    {0x08, move_string<T, up, plain>},                      // MOVCU
    {0x09, move_string<T, down, plain>},                    // MOVCD
    {0x0a, move_string<T, up, with_fill>},                  // MOVCFU
    {0x0b, move_string<T, down, with_fill>},                // MOVCFD
    {0x0c, move_string<T, up, with_stop>},                  // MOVCSU
    {0x18, search_string<T, up, first_equal>},              // SCHCU
    {0x19, search_string<T, down, first_equal>},            // SCHCD
    {0x1a, search_string<T, up, first_different>},          // SKPCU
    {0x1b, search_string<T, down, first_different>},        // SKPCD
};

// The types are those of source and target: a packed byte holds two digits, a zoned halfword one
// in each byte. With a pattern of 0x30, CVTD.PZ turns 0x47 into 0x3734, and CVTD.ZP turns that
// back. Sums take in the carry and leave a new one, so long numbers are worked from the lowest
// pair up: 0x75 and 0x48 with the carry clear make 123, which stores 0x23 and sets the carry.
constexpr Row decimal_rows[] = {
    {0x00, decimal<add_decimal>},                           // ADDDC
    {0x01, decimal<subtract_decimal>},                      // SUBDC
    {0x10, decimal<packed_to_zoned, u8, u16>},              // CVTD.PZ
    {0x18, decimal<zoned_to_packed, u16, u8>},              // CVTD.ZP
};

// The direction of a move is part of its row because it decides the result when source and target
// overlap.
constexpr Row bit_string_rows[] = {
    {0x00, search_bits<false>},                             // SCH0BSU
    {0x02, search_bits<true>},                              // SCH1BSU
    {0x08, move_bits<up>},                                  // MOVBSU
    {0x09, move_bits<down>},                                // MOVBSD
};

// These reuse handlers of the main table but must name Operands::of_group, as the low five bits of
// the second byte have already selected the row. Operands::two() would take them for a register: a
// second byte of 0x18, a subtraction with both m bits clear, would get R24 as its first operand.
constexpr Row float_rows[] = {
    {0x00, examine<float_compare, Operands::of_group>},     // CMPF.S
    {0x08, move<copied<u32>, Operands::of_group>},          // MOVF.S
    {0x10, modify<float_scale, Operands::of_group>},        // SCLF.S
    {0x17, modify<float_add, Operands::of_group>},          // ADDF.S
    {0x18, modify<float_subtract, Operands::of_group>},     // SUBF.S
    {0x19, modify<float_multiply, Operands::of_group>},     // MULF.S
    {0x1a, modify<float_divide, Operands::of_group>},       // DIVF.S
};

// Only extraction has a signed row: an inserted field is not widened, so its sign makes no
// difference.
constexpr Row bit_field_rows[] = {
    {0x08, extract_field<right_signed>},                    // EXTBFS
    {0x09, extract_field<right_unsigned>},                  // EXTBFZ
    {0x0a, extract_field<left>},                            // EXTBFL
    {0x18, insert_field<right_unsigned>},                   // INSBFR
    {0x19, insert_field<left>},                             // INSBFL
};

// Conversions go through move and not modify, since the result depends on the source alone and not
// on what the target held.
constexpr Row conversion_rows[] = {
    {0x00, move<word_to_float, Operands::of_group>},        // CVTWS
    {0x01, move<float_to_word, Operands::of_group>},        // CVTSW
};

// Operations take the destination first, so SUB.B gives destination minus source, and CMP.B sets
// its flags by the same subtraction. Shifts and rotates need no rows for a direction, as the count
// is signed: 0xfe means two places to the right. DIVX and DIVUX leave the quotient in the low word
// and the remainder in the high one, so 17 by 5 gives 3 and 2. TASI fits in with INC and DEC
// because test_and_set() ignores its second argument. From 0xd0 on, every row covers a pair of
// codes.
constexpr Row main_rows[] = {
    {0x00, opHALT},
    {0x02, opSTPR},
    {0x08, move<bits_reversed>},                            // RVBIT
    {0x09, move<copied<u8>>},                               // MOV.B
    {0x0a, move<sign_extended<u8, u16>>},                   // MOVS.BH
    {0x0b, move<copied<u8, u16>>},                          // MOVZ.BH
    {0x0c, move<sign_extended<u8, u32>>},                   // MOVS.BW
    {0x0d, move<copied<u8, u32>>},                          // MOVZ.BW
    {0x10, opCLRTLBA},
    {0x12, opLDPR},
    {0x13, update_psw<u32>},                                // UPDPSW.W
    {0x19, move<truncated<u16, u8>>},                       // MOVT.HB
    {0x1b, move<copied<u16>>},                              // MOV.H
    {0x1c, move<sign_extended<u16, u32>>},                  // MOVS.HW
    {0x1d, move<copied<u16, u32>>},                         // MOVZ.HW
    {0x20, input<u8>},                                      // IN.B
    {0x21, output<u8>},                                     // OUT.B
    {0x22, input<u16>},                                     // IN.H
    {0x23, output<u16>},                                    // OUT.H
    {0x24, input<u32>},                                     // IN.W
    {0x25, output<u32>},                                    // OUT.W
    {0x29, move<truncated<u32, u8>>},                       // MOVT.WB
    {0x2b, move<truncated<u32, u16>>},                      // MOVT.WH
    {0x2c, move<bytes_reversed>},                           // RVBYT
    {0x2d, move<copied<u32>>},                              // MOV.W
    {0x38, move<inverted<u8>>},                             // NOT.B
    {0x39, move<negated<u8>>},                              // NEG.B
    {0x3a, move<inverted<u16>>},                            // NOT.H
    {0x3b, move<negated<u16>>},                             // NEG.H
    {0x3c, move<inverted<u32>>},                            // NOT.W
    {0x3d, move<negated<u32>>},                             // NEG.W
    {0x3f, opMOVD},
    {0x40, move_address<u8>},                               // MOVEA.B
    {0x41, exchange<u8>},                                   // XCH.B
    {0x42, move_address<u16>},                              // MOVEA.H
    {0x43, exchange<u16>},                                  // XCH.H
    {0x44, move_address<u32>},                              // MOVEA.W
    {0x45, exchange<u32>},                                  // XCH.W
    {0x47, move<condition_value>},                          // SETF
    {0x48, opBSR},
    {0x49, opCALL},
    {0x4a, update_psw<u16>},                                // UPDPSW.H
    {0x4b, opCHLVL},
    {0x4d, check_access},                                   // CHKAR
    {0x4e, check_access},                                   // CHKAW
    {0x4f, check_access},                                   // CHKAE
    {0x50, modify<remainder<u8>>},                          // REM.B
    {0x51, modify<remainder_unsigned<u8>>},                 // REMU.B
    {0x52, modify<remainder<u16>>},                         // REM.H
    {0x53, modify<remainder_unsigned<u16>>},                // REMU.H
    {0x54, modify<remainder<u32>>},                         // REM.W
    {0x55, modify<remainder_unsigned<u32>>},                // REMU.W
    {0x58, group<string_rows<u8>, group_unhandled>},
    {0x59, group<decimal_rows, group_unhandled>},
    {0x5a, group<string_rows<u16>, group_unhandled>},
    {0x5b, group<bit_string_rows, group_unhandled>},
    {0x5c, group<float_rows, float_unhandled>},
    {0x5d, group<bit_field_rows, group_unhandled>},
    {0x5f, group<conversion_rows, float_unhandled>},
    {0x60, branch<u8>, 11},                                 // BV to BR
    {0x6c, branch<u8>, 4},                                  // BLT to BGT
    {0x70, branch<u16>, 11},                                // BV to BR
    {0x7c, branch<u16>, 4},                                 // BLT to BGT
    {0x80, modify<add<u8>>},                                // ADD.B
    {0x81, modify<multiply<u8>>},                           // MUL.B
    {0x82, modify<add<u16>>},                               // ADD.H
    {0x83, modify<multiply<u16>>},                          // MUL.H
    {0x84, modify<add<u32>>},                               // ADD.W
    {0x85, modify<multiply<u32>>},                          // MUL.W
    {0x86, modify<multiply_extended>},                      // MULX
    {0x87, examine<test_bit>},                              // TEST1
    {0x88, modify<logical_or<u8>>},                         // OR.B
    {0x89, modify<rotate<u8>>},                             // ROT.B
    {0x8a, modify<logical_or<u16>>},                        // OR.H
    {0x8b, modify<rotate<u16>>},                            // ROT.H
    {0x8c, modify<logical_or<u32>>},                        // OR.W
    {0x8d, modify<rotate<u32>>},                            // ROT.W
    {0x90, modify<add_with_carry<u8>>},                     // ADDC.B
    {0x91, modify<multiply_unsigned<u8>>},                  // MULU.B
    {0x92, modify<add_with_carry<u16>>},                    // ADDC.H
    {0x93, modify<multiply_unsigned<u16>>},                 // MULU.H
    {0x94, modify<add_with_carry<u32>>},                    // ADDC.W
    {0x95, modify<multiply_unsigned<u32>>},                 // MULU.W
    {0x96, modify<multiply_extended_unsigned>},             // MULUX
    {0x97, modify<set_bit>},                                // SET1
    {0x98, modify<subtract_with_carry<u8>>},                // SUBC.B
    {0x99, modify<rotate_through_carry<u8>>},               // ROTC.B
    {0x9a, modify<subtract_with_carry<u16>>},               // SUBC.H
    {0x9b, modify<rotate_through_carry<u16>>},              // ROTC.H
    {0x9c, modify<subtract_with_carry<u32>>},               // SUBC.W
    {0x9d, modify<rotate_through_carry<u32>>},              // ROTC.W
    {0xa0, modify<logical_and<u8>>},                        // AND.B
    {0xa1, modify<divide<u8>>},                             // DIV.B
    {0xa2, modify<logical_and<u16>>},                       // AND.H
    {0xa3, modify<divide<u16>>},                            // DIV.H
    {0xa4, modify<logical_and<u32>>},                       // AND.W
    {0xa5, modify<divide<u32>>},                            // DIV.W
    {0xa6, modify<divide_extended>},                        // DIVX
    {0xa7, modify<clear_bit>},                              // CLR1
    {0xa8, modify<subtract<u8>>},                           // SUB.B
    {0xa9, modify<shift_logical<u8>>},                      // SHL.B
    {0xaa, modify<subtract<u16>>},                          // SUB.H
    {0xab, modify<shift_logical<u16>>},                     // SHL.H
    {0xac, modify<subtract<u32>>},                          // SUB.W
    {0xad, modify<shift_logical<u32>>},                     // SHL.W
    {0xb0, modify<logical_xor<u8>>},                        // XOR.B
    {0xb1, modify<divide_unsigned<u8>>},                    // DIVU.B
    {0xb2, modify<logical_xor<u16>>},                       // XOR.H
    {0xb3, modify<divide_unsigned<u16>>},                   // DIVU.H
    {0xb4, modify<logical_xor<u32>>},                       // XOR.W
    {0xb5, modify<divide_unsigned<u32>>},                   // DIVU.W
    {0xb6, modify<divide_extended_unsigned>},               // DIVUX
    {0xb7, modify<invert_bit>},                             // NOT1
    {0xb8, examine<subtract<u8>>},                          // CMP.B
    {0xb9, modify<shift_arithmetic<u8>>},                   // SHA.B
    {0xba, examine<subtract<u16>>},                         // CMP.H
    {0xbb, modify<shift_arithmetic<u16>>},                  // SHA.H
    {0xbc, examine<subtract<u32>>},                         // CMP.W
    {0xbd, modify<shift_arithmetic<u32>>},                  // SHA.W
    {0xc6, decrement_and_branch, 2},                        // DBcc and TB
    {0xc8, opBRK},
    {0xc9, opBRKV},
    {0xca, opRSR},
    {0xcb, opTRAPFL},
    {0xcc, opDISPOSE},
    {0xcd, opNOP},
    {0xd0, modify_single<subtract<u8>>, 2},                 // DEC.B
    {0xd2, modify_single<subtract<u16>>, 2},                // DEC.H
    {0xd4, modify_single<subtract<u32>>, 2},                // DEC.W
    {0xd6, opJMP, 2},
    {0xd8, modify_single<add<u8>>, 2},                      // INC.B
    {0xda, modify_single<add<u16>>, 2},                     // INC.H
    {0xdc, modify_single<add<u32>>, 2},                     // INC.W
    {0xde, opPREPARE, 2},
    {0xe0, modify_single<test_and_set>, 2},                 // TASI
    {0xe2, opRET, 2},
    {0xe4, opPOPM, 2},
    {0xe6, opPOP, 2},
    {0xe8, opJSR, 2},
    {0xea, opRETIU, 2},
    {0xec, opPUSHM, 2},
    {0xee, opPUSH, 2},
    {0xf0, test<u8>, 2},                                    // TEST.B
    {0xf2, test<u16>, 2},                                   // TEST.H
    {0xf4, test<u32>, 2},                                   // TEST.W
    {0xf6, opGETPSW, 2},
    {0xf8, opTRAP, 2},
    {0xfa, opRETIS, 2},
};
// clang-format on

}  // namespace

// With 256 slots any opcode byte is a valid index. The table is a constant, so nothing has to run
// before the first lookup. A new instruction needs just a row in main_rows or in its group's rows.
constexpr std::array<Handler, 256> v60_optable = table_of<256>(main_rows, op_unhandled);

}  // namespace vesk::v60

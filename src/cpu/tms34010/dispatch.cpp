/*
 * Maps a 16-bit opcode to the function that runs it, through a table of 4096 handlers indexed by
 * the opcode's top twelve bits. The table is worked out at compile time: a row's pattern becomes a
 * set of slots, and its handler is written to them, in one pass for each pairing of register file
 * and field. Slots that no pattern covers keep the illegal-opcode handler, which enters a trap and
 * may halt the processor. One table serves both processors, so rows for the TMS34020 alone test
 * the model when they run.
 */
#include "cpu/tms34010/dispatch.h"

#include <string_view>

#include "base/log.h"
#include "core/cpu_interface.h"
#include "core/scheduler.h"
#include "cpu/tms34010/arithmetic.h"
#include "cpu/tms34010/blocks.h"
#include "cpu/tms34010/control.h"
#include "cpu/tms34010/moves.h"
#include "cpu/tms34010/pixels.h"

namespace vesk::tms34010 {
namespace {

// The table's slots that fit a pattern as the data sheet has it. R is the register file's bit and F
// the field's; any other letter stands for either value.
class Slots {
public:
    // The twelve letters are shifted in from the left, so the last one is bit 0 of the slot, or
    // bit 4 of the opcode. "0000 1001 000n" gives a fixed_ of 0x090 and a free_ of 0x001, which
    // stands for slots 0x090 and 0x091. The pattern must hold exactly twelve letters besides
    // spaces: fewer would put its bits too low, and more could index past the table.
    constexpr Slots(std::string_view pattern, File file = FILE_A, int field = 0) {
        for (const char letter : pattern) {
            if (letter == ' ') continue;
            // R and F are resolved here to a fixed bit, from file and field taken as truth values;
            // a pattern with neither can leave both arguments out.
            const bool set = letter == '1' || (letter == 'R' && file) || (letter == 'F' && field);
            fixed_ = fixed_ << 1 | set;
            // Lower-case letters sort after the digits and capitals in ASCII, so this one test
            // picks out the letters that may vary. Their bits in fixed_ stay 0, which contains()
            // and assign() rely on.
            free_ = free_ << 1 | (letter >= 'a');
        }
    }

    // Clearing the free bits leaves just those the pattern decides. For "1110 101x xxx1", fixed_
    // is 0xEA1 and free_ is 0x01E, so slot 0xEAB becomes 0xEA1 and matches, while 0xEAA becomes
    // 0xEA0 and does not.
    constexpr bool contains(u32 slot) const { return (slot & ~free_) == fixed_; }

    // Overwrites whatever the slots held, so where two patterns share a slot the one assigned last
    // wins.
    constexpr void assign(std::array<Handler, 4096>& table, Handler handler) const {
        // Steps down through the non-empty subsets of the free bits: the subtraction borrows
        // through the fixed positions and the mask removes what it leaves there. A free_ of binary
        // 1110 gives 14, 12, 10, 8, 6, 4 and 2.
        for (u32 varied = free_; varied != 0; varied = (varied - 1) & free_) {
            table[fixed_ | varied] = handler;
        }
        // The loop ends on reaching 0 without writing it, so the slot with the free bits clear is
        // filled here. For a pattern with no free letters this is the only write.
        table[fixed_] = handler;
    }

private:
    u32 fixed_ = 0;
    u32 free_ = 0;
};

// Wraps a handler so that the model is tested each time the instruction runs. The table is
// constant and shared by both models, so the choice can't be made while it is built.
template <Handler Instruction>
void on_34020() {
    cpu.is_34020 ? Instruction() : tms34010_illegal_opcode();
}

// A row of opcodes<R, F>, which exists once for each of the four pairings of register file and
// field, so that handlers can have both built in as template arguments. A row without R in its
// pattern goes to the same slots under both files and the later one stays, so its handler must
// work alike for either; the same goes for F.
struct Opcode {
    const char* pattern;
    Handler handler;
};

// clang-format off
template <File R, int F>
constexpr Opcode opcodes[] = {
    // Program control
    {"0000 0000 001R", unary<R, get_revision, 1>},                            // REV
    {"0000 0001 0000", implied<do_nothing, 6>},                               // EMU
    {"0000 0001 001R", unary<R, exchange_pc, 2>},                             // EXGPC
    {"0000 0001 010R", unary<R, get_pc, 1>},                                  // GETPC
    {"0000 0001 011R", unary<R, jump, 2>},                                    // JUMP
    {"0000 0001 100R", unary<R, get_status, 1>},                              // GETST
    {"0000 0001 101R", unary<R, put_status, 3>},                              // PUTST
    {"0000 0001 1100", implied<pop_status, 8>},                               // POPST
    {"0000 0001 1110", implied<push_status, 2>},                              // PUSHST
    {"0000 0011 0000", implied<do_nothing, 1>},                               // NOP
    {"0000 0011 0010", implied<clear_carry, 1>},                              // CLRC
    {"0000 1101 1110", implied<set_carry, 1>},                                // SETC
    {"0000 0011 0110", implied<disable_interrupts, 3>},                       // DINT
    {"0000 1101 0110", implied<enable_interrupts, 3>},                        // EINT
    {"0000 1001 000n", implied<software_trap, 16>},                           // TRAP
    {"0000 1001 001R", unary<R, call, 3>},                                    // CALL
    {"0000 1101 0011", implied<call_to<fetch_relative_target>, 3>},           // CALLR
    {"0000 1101 0101", implied<call_to<fetch_long>, 4>},                      // CALLA
    {"0000 1001 0100", implied<return_from_interrupt, 11>},                   // RETI
    {"0000 1001 011n", implied<return_from_subroutine, 7>},                   // RETS
    {"0000 1101 100R", decrement_and_jump<R, Condition::UC>},                 // DSJ
    {"0000 1101 101R", decrement_and_jump<R, Condition::EQ>},                 // DSJEQ
    {"0000 1101 110R", decrement_and_jump<R, Condition::NE>},                 // DSJNE
    {"0011 1dkk kkkR", decrement_and_jump_short<R>},                          // DSJS
    {"1100 0000 dddd", jump_if<Condition::UC>},
    {"1100 0001 dddd", jump_if<Condition::P>},
    {"1100 0010 dddd", jump_if<Condition::LS>},
    {"1100 0011 dddd", jump_if<Condition::HI>},
    {"1100 0100 dddd", jump_if<Condition::LT>},
    {"1100 0101 dddd", jump_if<Condition::GE>},
    {"1100 0110 dddd", jump_if<Condition::LE>},
    {"1100 0111 dddd", jump_if<Condition::GT>},
    {"1100 1000 dddd", jump_if<Condition::C>},
    {"1100 1001 dddd", jump_if<Condition::NC>},
    {"1100 1010 dddd", jump_if<Condition::EQ>},
    {"1100 1011 dddd", jump_if<Condition::NE>},
    {"1100 1100 dddd", jump_if<Condition::V>},
    {"1100 1101 dddd", jump_if<Condition::NV>},
    {"1100 1110 dddd", jump_if<Condition::N>},
    {"1100 1111 dddd", jump_if<Condition::NN>},

    // Arithmetic
    {"0100 000s sssR", binary<R, add, rs<R>, 1>},                             // ADD
    {"0100 001s sssR", binary<R, add_with_carry, rs<R>, 1>},                  // ADDC
    {"0000 1011 000R", binary<R, add, fetch_signed_word, 2>},                 // ADDI
    {"0000 1011 001R", binary<R, add, fetch_long, 3>},
    {"0001 00kk kkkR", binary<R, add, constant_1_to_32, 1>},                  // ADDK
    {"0100 010s sssR", binary<R, subtract, rs<R>, 1>},                        // SUB
    {"0100 011s sssR", binary<R, subtract_with_borrow, rs<R>, 1>},            // SUBB
    {"0000 1011 111R", binary<R, subtract, inverted<fetch_signed_word>, 2>},  // SUBI
    {"0000 1101 000R", binary<R, subtract, inverted<fetch_long>, 3>},
    {"0001 01kk kkkR", binary<R, subtract, constant_1_to_32, 1>},             // SUBK
    {"0100 100s sssR", binary<R, compare, rs<R>, 1>},                         // CMP
    {"0000 1011 010R", binary<R, compare, inverted<fetch_signed_word>, 2>},   // CMPI
    {"0000 1011 011R", binary<R, compare, inverted<fetch_long>, 3>},
    {"0000 0011 100R", unary<R, absolute_value, 1>},                          // ABS
    {"0000 0011 101R", unary<R, negate, 1>},                                  // NEG
    {"0000 0011 110R", unary<R, negate_with_borrow, 1>},                      // NEGB
    {"0101 100s sssR", divide<R, i32, 39, 40>},                               // DIVS
    {"0101 101s sssR", divide<R, u32, 37, 37>},                               // DIVU
    {"0101 110s sssR", multiply<R, i32, 20>},                                 // MPYS
    {"0101 111s sssR", multiply<R, u32, 21>},                                 // MPYU
    {"0110 110s sssR", binary<R, modulo<i32>, rs<R>, 40>},                    // MODS
    {"0110 111s sssR", binary<R, modulo<u32>, rs<R>, 35>},                    // MODU

    // Logic
    {"0101 000s sssR", binary<R, bitwise_and, rs<R>, 1>},                     // AND
    {"0101 001s sssR", binary<R, bitwise_and_not, rs<R>, 1>},                 // ANDN
    {"0000 1011 100R", binary<R, bitwise_and_not, fetch_long, 3>},            // ANDI
    {"0101 010s sssR", binary<R, bitwise_or, rs<R>, 1>},                      // OR
    {"0000 1011 101R", binary<R, bitwise_or, fetch_long, 3>},                 // ORI
    {"0101 011s sssR", binary<R, exclusive_or, rs<R>, 1>},                    // XOR
    {"0000 1011 110R", binary<R, exclusive_or, fetch_long, 3>},               // XORI
    {"0000 0011 111R", unary<R, complement, 1>},                              // NOT
    {"0001 11kk kkkR", binary<R, test_bit, inverted<constant>, 1>},           // BTST
    {"0100 101s sssR", binary<R, test_bit, rs<R>, 2>},
    {"0110 101s sssR", binary<R, leftmost_one, rs<R>, 1>},                    // LMO
    {"0111 101s sssR", binary<R, rightmost_one, rs<R>, 1>},                   // RMO
    {"0000 01F1 000R", unary<R, extend_sign<F>, 3>},                          // SEXT
    {"0000 01F1 001R", unary<R, extend_with_zeros<F>, 1>},                    // ZEXT

    // Shifts
    {"0010 00kk kkkR", binary<R, shift_left_arithmetic, constant, 3>},        // SLA
    {"0110 000s sssR", binary<R, shift_left_arithmetic, rs<R>, 3>},
    {"0010 01kk kkkR", binary<R, shift_left, constant, 1>},                   // SLL
    {"0110 001s sssR", binary<R, shift_left, rs<R>, 1>},
    {"0010 10kk kkkR", binary<R, shift_right<i32>, constant, 1>},             // SRA
    {"0110 010s sssR", binary<R, shift_right<i32>, rs<R>, 1>},
    {"0010 11kk kkkR", binary<R, shift_right<u32>, constant, 1>},             // SRL
    {"0110 011s sssR", binary<R, shift_right<u32>, rs<R>, 1>},
    {"0011 00kk kkkR", binary<R, rotate_left, constant, 1>},                  // RL
    {"0110 100s sssR", binary<R, rotate_left, rs<R>, 1>},

    // Points
    {"1110 000s sssR", binary<R, add_points, rs<R>, 1>},                      // ADDXY
    {"1110 001s sssR", binary<R, subtract_points, rs<R>, 1>},                 // SUBXY
    {"1110 010s sssR", binary<R, compare_points, rs<R>, 1>},                  // CMPXY
    {"1110 110s sssR", binary<R, move_x, rs<R>, 1>},                          // MOVX
    {"1110 111s sssR", binary<R, move_y, rs<R>, 1>},                          // MOVY

    // Registers and field definitions
    {"0100 110s sssR", binary<R, load, rs<R>, 1>},                            // MOVE
    {"0100 111s sssR", binary<R == FILE_A ? FILE_B : FILE_A, load, rs<R>, 1>},
    {"0001 10kk kkkR", binary<R, assign, constant_1_to_32, 1>},               // MOVK
    {"0000 1001 110R", binary<R, load, fetch_signed_word, 2>},                // MOVI
    {"0000 1001 111R", binary<R, load, fetch_long, 3>},
    {"0000 1001 100R", move_multiple_to_memory<R>},                           // MMTM
    {"0000 1001 101R", move_multiple_from_memory<R>},                         // MMFM
    {"0000 01F1 01es", set_field<F>},                                         // SETF
    {"1101 01F1 000R", unary<R, exchange_field<F>, 1>},                       // EXGF

    // MOVE
    {"1000 00Fs sssR", move_to_memory<R, Field<F>, INDIRECT, 1>},
    {"1001 00Fs sssR", move_to_memory<R, Field<F>, POSTINCREMENT, 1>},
    {"1010 00Fs sssR", move_to_memory<R, Field<F>, PREDECREMENT, 2>},
    {"1011 00Fs sssR", move_to_memory<R, Field<F>, DISPLACED, 3>},
    {"0000 01F1 100R", move_to_memory<R, Field<F>, ABSOLUTE, 3>},
    {"1000 01Fs sssR", move_from_memory<R, Field<F>, INDIRECT, 3>},
    {"1001 01Fs sssR", move_from_memory<R, Field<F>, POSTINCREMENT, 3>},
    {"1010 01Fs sssR", move_from_memory<R, Field<F>, PREDECREMENT, 4>},
    {"1011 01Fs sssR", move_from_memory<R, Field<F>, DISPLACED, 5>},
    {"0000 01F1 101R", move_from_memory<R, Field<F>, ABSOLUTE, 5>},
    {"1000 10Fs sssR", move_in_memory<R, Field<F>, INDIRECT, INDIRECT, 3>},
    {"1001 10Fs sssR", move_in_memory<R, Field<F>, POSTINCREMENT, POSTINCREMENT, 4>},
    {"1010 10Fs sssR", move_in_memory<R, Field<F>, PREDECREMENT, PREDECREMENT, 4>},
    {"1011 10Fs sssR", move_in_memory<R, Field<F>, DISPLACED, DISPLACED, 5>},
    {"1101 00Fs sssR", move_in_memory<R, Field<F>, DISPLACED, POSTINCREMENT, 5>},
    {"1101 01F0 000R", move_in_memory<R, Field<F>, ABSOLUTE, POSTINCREMENT, 5>},
    {"0000 01F1 1100", move_in_memory<R, Field<F>, ABSOLUTE, ABSOLUTE, 7>},

    // MOVB
    {"1000 110s sssR", move_to_memory<R, Byte, INDIRECT, 1>},
    {"1010 110s sssR", move_to_memory<R, Byte, DISPLACED, 3>},
    {"0000 0101 111R", move_to_memory<R, Byte, ABSOLUTE, 1>},
    {"1000 111s sssR", move_from_memory<R, Byte, INDIRECT, 3>},
    {"1010 111s sssR", move_from_memory<R, Byte, DISPLACED, 5>},
    {"0000 0111 111R", move_from_memory<R, Byte, ABSOLUTE, 5>},
    {"1001 110s sssR", move_in_memory<R, Byte, INDIRECT, INDIRECT, 3>},
    {"1011 110s sssR", move_in_memory<R, Byte, DISPLACED, DISPLACED, 5>},
    {"0000 0011 0100", move_in_memory<R, Byte, ABSOLUTE, ABSOLUTE, 6>},

    // Pixels
    {"1111 100s sssR", binary<R, put_pixel, rs<R>, 2>},                       // PIXT
    {"1111 101s sssR", binary<R, get_pixel, rs<R>, 4>},
    {"1111 110s sssR", binary<R, copy_pixel, rs<R>, 4>},
    {"1111 000s sssR", binary<R, put_pixel_xy, rs<R>, 4>},
    {"1111 001s sssR", binary<R, get_pixel_xy, rs<R>, 6>},
    {"1111 010s sssR", binary<R, copy_pixel_xy, rs<R>, 7>},
    {"1111 011s sssR", binary<R, draw_and_advance, rs<R>, 4>},                // DRAV
    {"1110 011s sssR", binary<R, compare_with_window, rs<R>, 1>},             // CPW
    {"1110 100s sssR", binary<R, convert_to_linear, rs<R>, 3>},               // CVXYL
    {"1101 1111 z001", draw_line_step},                                       // LINE
    {"0000 1111 fff0", block_instruction},                                    // PIXBLT, FILL

    // TMS34020 only
    {"0000 0000 1000", on_34020<implied<do_nothing, 1>>},
    {"0000 0000 1111", on_34020<move_bit_block>},                             // BLMOVE
    {"0000 0010 100R", on_34020<replicate_pixel<R>>},                         // RPIX
    {"0000 1100 000R", on_34020<binary<R, add_points, fetch_long, 1>>},       // ADDXYI
    {"0011 01kk kkkR", on_34020<binary<R, compare, constant_1_to_32, 1>>},    // CMPK
};
// clang-format on

// The TMS34020's instructions that are only logged. Their further words run as instructions.
struct UnmodelledOpcode {
    // Holds neither R nor F, as Slots is built from it without a file or field.
    const char* pattern;
    const char* message;
};

// clang-format off
constexpr UnmodelledOpcode unmodelled_opcodes[] = {
    {"0000 0110 0000", "020:cexec_l\n"},
    {"1101 1000 0xxx", "020:cexec_s\n"},
    {"0000 1000 1111", "020:clip\n"},
    {"0000 0110 0110", "020:cmovcg_a\n"},
    {"0000 0110 0111", "020:cmovcg_b\n"},
    {"0000 0110 101x", "020:cmovcm_f\n"},
    {"0000 0110 110x", "020:cmovcm_b\n"},
    {"0000 0110 0010", "020:cmovgc_a\n"},
    {"0000 0110 0011", "020:cmovgc_b\n"},
    {"0000 0110 0100", "020:cmovgc_a_s\n"},
    {"0000 0110 0101", "020:cmovgc_b_s\n"},
    {"0000 0110 100x", "020:cmovmc_f\n"},
    {"0000 0110 1110", "020:cmovmc_f_va\n"},
    {"0000 0110 1111", "020:cmovmc_f_vb\n"},
    {"0000 1000 001x", "020:cmovmc_b\n"},
    {"0000 1010 1000", "020:cvdxyl_a\n"},
    {"0000 1010 1001", "020:cvdxyl_b\n"},
    {"0000 1010 0110", "020:cvmxyl_a\n"},
    {"0000 1010 0111", "020:cvmxyl_b\n"},
    {"1110 101x xxx0", "020:cvsxyl_a\n"},
    {"1110 101x xxx1", "020:cvsxyl_b\n"},
    {"0000 0010 1010", "020:exgps_a\n"},
    {"0000 0010 1011", "020:exgps_b\n"},
    {"1101 1110 x001", "020:fline\n"},
    {"0000 1010 1011", "020:fpixeq\n"},
    {"0000 1010 1101", "020:fpixne\n"},
    {"0000 0010 1100", "020:getps_a\n"},
    {"0000 0010 1101", "020:getps_b\n"},
    {"0000 0000 0100", "020:idle\n"},
    {"0000 1100 0101", "020:linit\n"},
    {"0000 1010 0011", "020:pfill_xy\n"},
    {"0000 1110 0001", "020:pixblt_l_m_l\n"},
    {"0000 1000 0110", "020:retm\n"},
    {"0000 0010 0111", "020:setcdp\n"},
    {"0000 0010 1111", "020:setcmp\n"},
    {"0000 0010 0101", "020:setcsp\n"},
    {"0111 111x xxx0", "020:swapf_a\n"},
    {"0111 111x xxx1", "020:swapf_b\n"},
    {"0000 1110 1111", "020:tfill_xy\n"},
    {"0000 1000 0000", "020:trapl\n"},
    {"0000 1000 0101", "020:vblt_b_l\n"},
    {"0000 1010 0101", "020:vfill_l\n"},
    {"0000 1010 0000", "020:vlcol\n"},
};
// clang-format on

void unmodelled_instruction() {
    // Charged before the log test, so that timing is the same with the log on or off.
    charge(1);
    if (!error_log_enabled()) return;
    // One handler stands in for all these rows and isn't told which was met, so the row is found
    // again from the opcode.
    for (const UnmodelledOpcode& row : unmodelled_opcodes) {
        // Dropping the low four bits gives back the slot the opcode was dispatched from: 0x0C57
        // gives 0x0C5, which matches "0000 1100 0101".
        if (Slots(row.pattern).contains(cpu.opcode >> 4)) error_log_printf("%s", row.message);
    }
}

template <File R, int F>
constexpr void assign_opcodes(std::array<Handler, 4096>& table) {
    // R and F are used twice and must agree: once to choose the handlers, and once to set the
    // pattern's bits. With FILE_B and 1, "0000 01F1 000R" is slot 0x071, and its handler is
    // extend_sign<1> on the B registers.
    for (const Opcode& row : opcodes<R, F>) Slots(row.pattern, R, F).assign(table, row.handler);
}

constexpr std::array<Handler, 4096> build_table() {
    std::array<Handler, 4096> table{};
    // The default goes in first, since the assignments below overwrite it; done last, it would
    // erase them. It leaves no slot null, so a slot can be called without a test.
    table.fill(tms34010_illegal_opcode);
    // A pattern with both R and F spreads over all four of these calls, so leaving one out would
    // make its instructions illegal for that pairing.
    assign_opcodes<FILE_A, 0>(table);
    assign_opcodes<FILE_A, 1>(table);
    assign_opcodes<FILE_B, 0>(table);
    assign_opcodes<FILE_B, 1>(table);
    // These rows go in after the modelled ones and would replace any they overlapped. An
    // instruction that gains a handler in opcodes must lose its row here, or it would still only
    // be logged.
    for (const UnmodelledOpcode& row : unmodelled_opcodes) {
        // On the TMS34010 the wrapper sends these opcodes to the illegal-opcode handler instead.
        Slots(row.pattern).assign(table, on_34020<unmodelled_instruction>);
    }
    return table;
}

}  // namespace

// With constinit, the build fails if the table can't be computed at compile time, so it is
// complete before any code runs and doesn't depend on the order in which globals are initialised.
constinit const std::array<Handler, 4096> tms34010_opcode_table = build_table();

// Reached from slots that no pattern fills and, on a TMS34010, through on_34020().
void tms34010_illegal_opcode() {
    constexpr u32 tolerated_opcode = 0x0007;
    // Its slot, 0x000, has no pattern, so it arrives here too. It passes as a one-cycle
    // instruction, while the slot's other fifteen opcodes do trap.
    if (cpu.opcode == tolerated_opcode) return charge(1);

    // The trap is entered first because the test below needs pc to point at the trap's handler.
    enter_trap(TRAP_ILLEGAL_OPCODE, true);
    charge(16);

    // Without a handler, the trap would repeat until the stack had run over all of memory.
    if (cpu.pc == 0 || tms34010_opcode_table[opcode_at(cpu.pc) >> 4] == tms34010_illegal_opcode) {
        // The handler's first word is only looked up, not run: a pc of 0, or a word whose slot
        // still holds this function, counts as having no handler.
        cpu_drive_halt_line(active_cpu, LINE_ASSERT);
    }
}

}  // namespace vesk::tms34010

/*
 * Builds, at compile time, the tables that turn uPD7810 opcodes into handlers: one for the first
 * byte, and one for the byte after each prefix. Each table is first filled with illegal rows,
 * which the legal opcodes then replace, so the order of the row calls matters. Handlers take no
 * arguments: they find their opcode in cpu.op or, after a prefix, in cpu.op2, fetch any operand
 * bytes themselves and work on the shared cpu. A prefix has a row of its own in the main table,
 * whose handler fetches the second byte and runs the row found there.
 */
#include "cpu/upd7810/dispatch.h"

#include "cpu/upd7810/instructions.h"

namespace vesk::upd7810 {
namespace {

constexpr u16 SOFTI_VECTOR = 0x0060;

// A run of opcodes with both ends included. {0x0e, 0x3e, 0x10} means 0x0e, 0x1e, 0x2e and 0x3e.
struct Opcodes {
    int first, last, step;

    constexpr Opcodes(int only) : Opcodes(only, only) {}
    constexpr Opcodes(int first, int last, int step = 1) : first(first), last(last), step(step) {}
};

// Length in bytes, with any prefix counted in, then the cycles when executed and when skipped.
// Given two numbers, an instruction costs the same either way: {2, 8} is 8 cycles in both cases,
// {2, 14, 11} is 14 or 11.
struct Timing {
    u8 length, cycles, skip_cycles;

    constexpr Timing(u8 length, u8 cycles) : Timing(length, cycles, cycles) {}
    constexpr Timing(u8 length, u8 cycles, u8 skip_cycles)
        : length(length), cycles(cycles), skip_cycles(skip_cycles) {}
};

// A later row takes the place of an earlier one.
struct TableBuilder {
    OpcodeTable rows{};

    // Writes whole rows, so whatever an earlier call or a direct assignment put there is lost. The
    // tables are constants, so an index out of range stops the build.
    constexpr void operator()(Opcodes opcodes, Timing timing, void (*handler)()) {
        for (int n = opcodes.first; n <= opcodes.last; n += opcodes.step) {
            rows[n] = {handler, timing.length, timing.cycles, timing.skip_cycles};
        }
    }
};

// Calls `visit.operator()<Op>(8 * Op)` for all fifteen operations.
template <Operation Op = ANA, typename Visit>
constexpr void for_each_operation(Visit visit) {
    // The operation is a template argument and not a parameter, because a handler is a plain
    // function pointer and its lambda can capture nothing. The number passed is the operation in
    // its place in bits 3-6: XRA is 2, which gives 0x10.
    visit.template operator()<Op>(8 * Op);
    if constexpr (Op != EQA) for_each_operation<Operation(Op + 1)>(visit);
}

// clang-format off
constexpr OpcodeTable upd7810_op_48 = [] {
    TableBuilder row;
    // The base for the rows below: whatever they leave alone keeps this handler. The next two rows
    // give some ranges the other illegal handler, and legal opcodes inside those ranges are laid
    // over them in turn.
    row({0x00, 0xff}, {2, 8}, upd7810_illegal2);
    row({0x00, 0x0f}, {2, 8}, upd7810_illegal);
    row({0x18, 0x3f}, {2, 8}, upd7810_illegal);
    // Has to follow the row for 0x18-0x3f, which would otherwise reset its 32 cycles to 8.
    row({0x2c}, {2, 32}, upd7810_illegal);

    // The low two bits pick the register: 1 is A, 2 is B and 3 is C. Hence these rows start at 1,
    // and the opcode with 0 there stays illegal.
    row({0x01, 0x03}, {2, 8}, shift_and_skip<shift_right<u8>>);                        // SLRC r2
    row({0x05, 0x07}, {2, 8}, shift_and_skip<shift_left<u8>>);                         // SLLC r2
    row({0x21, 0x23}, {2, 8}, [] { shift_right(r2(cpu.op2)); });                       // SLR r2
    row({0x25, 0x27}, {2, 8}, [] { shift_left(r2(cpu.op2)); });                        // SLL r2
    // The old carry is read as an argument before the shift overwrites it. With A = 0x01 and CY
    // set, the result is 0x80 and CY is set again by the bit that left.
    row({0x31, 0x33}, {2, 8}, [] { shift_right(r2(cpu.op2), cpu.flag(CY)); });         // RLR r2
    row({0x35, 0x37}, {2, 8}, [] { shift_left(r2(cpu.op2), cpu.flag(CY)); });          // RLL r2
    row({0xa0}, {2, 8}, [] { shift_right(cpu.ea); });                                  // DSLR EA
    row({0xa4}, {2, 8}, [] { shift_left(cpu.ea); });                                   // DSLL EA
    row({0xb0}, {2, 8}, [] { shift_right(cpu.ea, cpu.flag(CY)); });                    // DRLR EA
    row({0xb4}, {2, 8}, [] { shift_left(cpu.ea, cpu.flag(CY)); });                     // DRLL EA
    row({0x38}, {2, 17}, rotate_digits_left);                                          // RLD
    row({0x39}, {2, 17}, rotate_digits_right);                                         // RRD

    row({0x2a}, {2, 8}, [] { cpu.psw &= ~CY; });                                       // CLC
    row({0x2b}, {2, 8}, [] { cpu.psw |= CY; });                                        // STC
    // The product always fits: 255 * 255 is 65025.
    row({0x2d, 0x2f}, {2, 32}, [] { cpu.ea = cpu.a() * r2(cpu.op2); });                // MUL r2
    // The quotient goes to EA and the remainder to the register: 1000 / 7 leaves 142 and 6.
    // Dividing by 0 gives 0xffff and leaves the register alone.
    row({0x3d, 0x3f}, {2, 59}, [] { divide(r2(cpu.op2)); });                           // DIV r2
    // Goes round the ALU functions, so no flag changes. 0x80 stays 0x80.
    row({0x3a}, {2, 8}, [] { cpu.a() = -cpu.a(); });                                   // NEGA

    // Each of the two has opcodes at +0 and at +2 to +4; the one at +1 stays illegal. Both share a
    // handler, and only cpu.op2 differs between them.
    for (const int sk : {0x08, 0x18}) {                                                // SK, SKN
        row({sk}, {2, 8}, skip_on_flag);
        row({sk + 2, sk + 4}, {2, 8}, skip_on_flag);
    }
    // Again one handler for both, over 0x40-0x4c and 0x50-0x54, then the same 0x20 higher. The
    // gaps keep the illegal row.
    for (const int skit : {0x40, 0x60}) {                                              // SKIT, SKNIT
        row({skit, skit + 0x0c}, {2, 8}, skip_on_request);
        row({skit + 0x10, skit + 0x14}, {2, 8}, skip_on_request);
    }
    row({0x28}, {2, 8}, [] { cpu.pc = cpu.ea; });                                      // JEA
    row({0x29}, {2, 17}, [] { call(cpu.bc); });                                        // CALB
    row({0x3b}, {2, 12}, halt);                                                        // HLT
    row({0xbb}, {2, 12}, halt);                                                        // STOP

    // One lambda serves two lengths. indexed fetches an offset byte when the low three bits are 3
    // or 7, as in 0x8b and 0x8f, and uses a register for 4 to 6. So the three-byte row covers
    // 0x8b-0x8f first, and the two-byte row then replaces 0x8c-0x8e.
    const auto load_indexed = [] { cpu.ea = read16(indexed(cpu.op2)); };
    const auto store_indexed = [] { write16(indexed(cpu.op2), cpu.ea); };
    // The step of 2 matches the word moved: 0x84 reads at DE and leaves DE two higher.
    row({0x82, 0x85}, {2, 14, 11}, [] { cpu.ea = read16(rpa(cpu.op2, 2)); });          // LDEAX rpa
    row({0x8b, 0x8f}, {3, 20}, load_indexed);                                          // LDEAX (rp+n)
    row({0x8c, 0x8e}, {2, 20}, load_indexed);                                          // LDEAX (HL+r)
    row({0x92, 0x95}, {2, 14, 11}, [] { write16(rpa(cpu.op2, 2), cpu.ea); });          // STEAX rpa
    row({0x9b, 0x9f}, {3, 20}, store_indexed);                                         // STEAX (rp+n)
    row({0x9c, 0x9e}, {2, 20}, store_indexed);                                         // STEAX (HL+r)
    // The program counter is already past both opcode bytes, so the table begins one byte further
    // on. That leaves room for a JB, which jumps to the address just loaded into BC. A is an
    // offset in bytes: entry 3 needs A = 6.
    row({0xa8}, {2, 17}, [] { cpu.bc = read16(cpu.pc + 1 + cpu.a()); });               // TABLE
    row({0xc0}, {2, 14, 11}, [] { cpu.ea = cpu.ecnt; });                               // DMOV EA,ECNT
    row({0xc1}, {2, 14, 11}, [] { cpu.ea = cpu.ecpt; });                               // DMOV EA,ECPT
    row({0xd2, 0xd3}, {2, 14, 11}, [] { cpu.etm[bit(cpu.op2, 0)] = cpu.ea; });         // DMOV ETMn,EA
    return row.rows;
}();

// Makes the table for moves between A and a special register, whose number is the low six bits of
// the second byte: ZCM, 0x28, is at 0xe8. Only the registers listed get the handler. This matters
// beyond timing, since special_storage holds null for numbers that name no register, and the
// handlers do not test for it.
template <size_t Count>
constexpr OpcodeTable special_moves(const Special (&specials)[Count], void (*handler)()) {
    TableBuilder row;
    row({0x00, 0xbf}, {2, 8}, upd7810_illegal2);
    row({0xc0, 0xff}, {2, 10}, upd7810_illegal2);
    for (const Special special : specials) row({0xc0 + special}, {2, 10}, handler);
    return row.rows;
}

constexpr OpcodeTable upd7810_op_4C =
    special_moves(readable_specials, [] { cpu.a() = read_special(sr(cpu.op2)); });     // MOV A,sr1
constexpr OpcodeTable upd7810_op_4D =
    special_moves(writable_specials, [] { write_special(sr(cpu.op2), cpu.a()); });     // MOV sr,A

constexpr OpcodeTable upd7810_op_60 = [] {
    TableBuilder row;
    row({0x00, 0xff}, {2, 8}, upd7810_illegal2);
    for_each_operation([&]<Operation Op>(int n) {
        row({n + 0x80, n + 0x87}, {2, 8}, [] { operate<Op>(cpu.a(), r(cpu.op2)); });   // op A,r
        // The bit tests store nothing and give the same flags with their operands exchanged, so
        // only the form with A first exists. The opcodes of the other form stay illegal.
        if (is_bit_test(Op)) return;
        // The register is the first operand here, so SUB leaves r - A in r.
        row({n, n + 7}, {2, 8}, [] { operate<Op>(r(cpu.op2), cpu.a()); });             // op r,A
    });
    return row.rows;
}();

constexpr OpcodeTable upd7810_op_64 = [] {
    TableBuilder row;
    row({0x00, 0xff}, {3, 11}, upd7810_illegal2);
    // A register's number is split round the operation: its bit 3 goes to bit 7 and its low three
    // bits stay. EOM, 0x0b, becomes 0x83, and adding to it (n = 0x40) is 0xc3. MVI is the case
    // where the operation field is 0, which no Operation uses.
    for (const Special special : modifiable_specials) {
        row({sr2_field(special)}, {3, 14, 11}, load_special_immediate);                // MVI sr2,n
        for_each_operation([&]<Operation Op>(int n) {
            row({n + sr2_field(special)}, {3, 20, 11}, operate_on_special<Op>);        // op sr2,n
        });
    }
    return row.rows;
}();

constexpr OpcodeTable upd7810_op_70 = [] {
    TableBuilder row;
    row({0x00, 0xff}, {2, 8}, upd7810_illegal2);
    row({0x0e, 0x3e, 0x10}, {4, 20}, [] { write16(fetch_operand16(), rp(cpu.op2)); }); // SSPD ... SHLD
    row({0x0f, 0x3f, 0x10}, {4, 20}, [] { rp(cpu.op2) = read16(fetch_operand16()); }); // LSPD ... LHLD
    // The type is given because the operands differ in size: the byte is widened with zeros, and
    // the carry is that of the 16-bit sum.
    row({0x41, 0x43}, {2, 11}, [] { operate<ADD, u16>(cpu.ea, r2(cpu.op2)); });        // EADD EA,r2
    row({0x61, 0x63}, {2, 11}, [] { operate<SUB, u16>(cpu.ea, r2(cpu.op2)); });        // ESUB EA,r2
    row({0x68, 0x6f}, {4, 17}, [] { r(cpu.op2) = read(fetch_operand16()); });          // MOV r,word
    row({0x78, 0x7f}, {4, 17}, [] { write(fetch_operand16(), r(cpu.op2)); });          // MOV word,r
    for_each_operation([&]<Operation Op>(int n) {
        const u8 skip_cycles = Op == ADDNC || Op == ADD || Op == ADC || is_bit_test(Op) ? 8 : 11;
        // Starts at 1 because rpa has no pair for 0. The handler steps the pair by 1, the default,
        // for a byte.
        row({n + 0x81, n + 0x87}, {2, 11, skip_cycles},
            [] { operate<Op>(cpu.a(), read(rpa(cpu.op2))); });                         // opX rpa
    });
    return row.rows;
}();

constexpr OpcodeTable upd7810_op_74 = [] {
    TableBuilder row;
    row({0x00, 0xff}, {2, 8}, upd7810_illegal2);
    // Three forms share each operation's number. For ADD, n is 0x40: 0x40-0x47 take a register and
    // an immediate, 0xc0 the working area, and 0xc5-0xc7 add BC, DE or HL to EA. 0xc1-0xc4 stay
    // illegal.
    for_each_operation([&]<Operation Op>(int n) {
        row({n, n + 7}, {3, 11}, [] { operate_immediate<Op>(r(cpu.op2)); });           // op r,n
        row({n + 0x80}, {3, 14, 11}, [] { operate<Op>(cpu.a(), read(wa())); });        // opW wa
        // Both operands are 16-bit here, so the type is deduced, and the comparisons and bit tests
        // work on the whole of EA.
        row({n + 0x85, n + 0x87}, {2, 11}, [] { operate<Op>(cpu.ea, rp3(cpu.op2)); }); // Dop EA,rp3
    });
    return row.rows;
}();
// clang-format on

constexpr struct {
    u8 opcode;
    const OpcodeTable* table;
} prefixes[] = {
    {0x48, &upd7810_op_48}, {0x4c, &upd7810_op_4C}, {0x4d, &upd7810_op_4D}, {0x60, &upd7810_op_60},
    {0x64, &upd7810_op_64}, {0x70, &upd7810_op_70}, {0x74, &upd7810_op_74},
};

// Null for each byte that is not a prefix. The main table takes its prefix rows from the same
// list, so upd7810_prefix runs only for bytes that have a table here.
constexpr auto table_of_prefix = [] {
    std::array<const OpcodeTable*, 256> tables{};
    for (const auto& prefix : prefixes) tables[prefix.opcode] = prefix.table;
    return tables;
}();

// Runs the second half of a prefixed instruction. cpu.op must still hold the prefix, as it selects
// the table.
void upd7810_prefix() {
    cpu.op2 = fetch_opcode();
    const Upd7810Opcode& row = (*table_after(cpu.op))[cpu.op2];
    // The whole time of the instruction is charged here, since the prefix's own row counts 0
    // cycles. The timers advance before the handler runs, so a handler that reads or writes a
    // timer register finds it already up to date.
    upd7810_icount -= row.cycles;
    upd7810_timers(row.cycles);
    row.handler();
}

// clang-format off
constexpr void add_transfers(TableBuilder& row) {
    row({0x08, 0x0f}, {1, 4}, [] { cpu.a() = r1(cpu.op); });                           // MOV A,r1
    row({0x18, 0x1f}, {1, 4}, [] { r1(cpu.op) = cpu.a(); });                           // MOV r1,A
    row({0xa5, 0xa7}, {1, 4}, [] { cpu.ea = rp3(cpu.op); });                           // DMOV EA,rp3
    row({0xb5, 0xb7}, {1, 4}, [] { rp3(cpu.op) = cpu.ea; });                           // DMOV rp3,EA
    row({0x10}, {1, 4}, exchange_accumulators);                                        // EXA
    row({0x11}, {1, 4}, exchange_pairs);                                               // EXX
    row({0x50}, {1, 4}, [] { std::swap(cpu.hl, cpu.hl2); });                           // EXH

    row({0x68, 0x6e}, {2, 7}, [] { r(cpu.op) = fetch_operand(); });                    // MVI r,n
    // The high digit selects SP, BC, DE, HL or EA. The row for HL, 0x34, is replaced below, as are
    // those for MVI A and MVI L in the range above.
    row({0x04, 0x44, 0x10}, {3, 10}, [] { rp(cpu.op) = fetch_operand16(); });          // LXI rp,nn
    // The operand is an argument, so it is fetched whether or not the load takes effect, and the
    // program counter moves past it in both cases. MVI L and LXI HL share the L0 flag and so
    // belong to the same string, while MVI A has L1 to itself.
    row({0x69}, {2, 7}, [] { load_first_of_string<L1>(cpu.a(), fetch_operand()); });           // MVI A,n
    row({0x6f}, {2, 7}, [] { load_first_of_string<L0>(low_half(cpu.hl), fetch_operand()); });  // MVI L,n
    row({0x34}, {3, 10}, [] { load_first_of_string<L0>(cpu.hl, fetch_operand16()); });         // LXI HL,nn
    // Set after the rows are written, because a row call replaces the whole entry, clear_mask
    // included. Each mask names the other string's flag, not the one that the instruction itself
    // uses.
    row.rows[0x69].clear_mask = L0;
    row.rows[0x6f].clear_mask = L1;
    row.rows[0x34].clear_mask = L1;

    const auto load_indexed = [] { cpu.a() = read(indexed(cpu.op)); };
    const auto store_indexed = [] { write(indexed(cpu.op), cpu.a()); };
    row({0x01}, {2, 10}, [] { cpu.a() = read(wa()); });                                // LDAW wa
    row({0x63}, {2, 10}, [] { write(wa(), cpu.a()); });                                // STAW wa
    // wa fetches the offset before store_immediate is entered, so the offset comes first in the
    // program and the value second.
    row({0x71}, {3, 13}, [] { store_immediate(wa()); });                               // MVIW wa,n
    row({0x49, 0x4b}, {2, 10}, [] { store_immediate(rp3(cpu.op)); });                  // MVIX rp3,n
    row({0x29, 0x2f}, {1, 7}, [] { cpu.a() = read(rpa(cpu.op)); });                    // LDAX rpa
    row({0xab, 0xaf}, {2, 7}, load_indexed);                                           // LDAX (rp+n)
    row({0xac, 0xae}, {1, 7}, load_indexed);                                           // LDAX (HL+r)
    row({0x39, 0x3f}, {1, 7}, [] { write(rpa(cpu.op), cpu.a()); });                    // STAX rpa
    row({0xbb, 0xbf}, {2, 7}, store_indexed);                                          // STAX (rp+n)
    row({0xbc, 0xbe}, {1, 7}, store_indexed);                                          // STAX (HL+r)
    row({0xa0, 0xa4}, {1, 10}, [] { rp1(cpu.op) = pop(); });                           // POP rp1
    row({0xb0, 0xb4}, {1, 13}, [] { push(rp1(cpu.op)); });                             // PUSH rp1
    row({0x31}, {1, 13}, move_block);                                                  // BLOCK
}

constexpr void add_arithmetic(TableBuilder& row) {
    // Plain 16-bit steps that leave the flags alone and wrap from 0xffff to 0. The high digit
    // picks SP, BC, DE or HL.
    row({0x02, 0x32, 0x10}, {1, 7}, [] { ++rp(cpu.op); });                             // INX rp
    row({0x03, 0x33, 0x10}, {1, 7}, [] { --rp(cpu.op); });                             // DCX rp
    row({0xa8}, {1, 7}, [] { ++cpu.ea; });                                             // INX EA
    row({0xa9}, {1, 7}, [] { --cpu.ea; });                                             // DCX EA
    row({0x41, 0x43}, {1, 4}, [] { step_by_one<ADD>(r2(cpu.op)); });                   // INR r2
    row({0x51, 0x53}, {1, 4}, [] { step_by_one<SUB>(r2(cpu.op)); });                   // DCR r2
    row({0x20}, {2, 16}, step_working_area<ADD>);                                      // INRW wa
    row({0x30}, {2, 16}, step_working_area<SUB>);                                      // DCRW wa
    row({0x61}, {1, 4}, decimal_adjust);                                               // DAA

    // Two operations share each row of the opcode map. Only the second works on memory.
    for_each_operation([&]<Operation Op>(int n) {
        // Clearing bit 3 of n brings an even operation and the odd one after it to the same row.
        // XRA (2) and ORA (3) both get 0x10, so their immediate forms are 0x16 and 0x17, and ORA's
        // form on the working area is 0x15.
        const int first = n & 0x70;
        row({first + 6 + Op % 2}, {2, 7}, [] { operate_immediate<Op>(cpu.a()); });     // op A,n
        if constexpr (Op % 2 == 1) row({first + 5}, {3, 19}, operate_on_working_area<Op>);  // opW wa,n
    });
}

constexpr void add_control(TableBuilder& row) {
    row({0x00}, {1, 4}, [] {});                                                        // NOP
    row({0xaa}, {1, 4}, [] { cpu.iff = 1; });                                          // EI
    row({0xba}, {1, 4}, [] { cpu.iff = 0; });                                          // DI
    // The bit's number is in the opcode: 0x5b tests bit 3 and skips if it is set.
    row({0x58, 0x5f}, {2, 10}, [] { cpu.skip_if(bit(read(wa()), cpu.op & 7)); });      // BIT b,wa
    // The low six bits are a signed distance, -32 to 31, from the byte after the instruction. 0xff
    // is -1, a jump to itself.
    row({0xc0, 0xff}, {1, 10}, [] { cpu.pc += sign_extend(cpu.op, 6); });              // JR
    row({0x4e, 0x4f}, {2, 10}, jump_extended);                                         // JRE
    row({0x54}, {3, 10}, [] { cpu.pc = fetch_operand16(); });                          // JMP
    row({0x21}, {1, 4}, [] { cpu.pc = cpu.bc; });                                      // JB
    row({0x40}, {3, 16}, [] { call(fetch_operand16()); });                             // CALL
    row({0x78, 0x7f}, {2, 13}, call_fixed_area);                                       // CALF
    row({0x80, 0x9f}, {1, 16}, call_through_table);                                    // CALT
    row({OP_SOFTI}, {1, 16}, [] { enter_interrupt(SOFTI_VECTOR); });                   // SOFTI
    row({0xb8}, {1, 10}, [] { cpu.pc = pop(); });                                      // RET
    row({0xb9}, {1, 10}, return_and_skip);                                             // RETS
    row({0x62}, {1, 13}, return_from_interrupt);                                       // RETI
}
// clang-format on

}  // namespace

constexpr OpcodeTable upd7810_op_main = [] {
    TableBuilder row;
    row({0x00, 0xff}, {1, 4}, upd7810_illegal);
    add_transfers(row);
    add_arithmetic(row);
    add_control(row);
    // No cycles here, as upd7810_prefix charges those of the full instruction. The length of 1
    // covers the prefix alone.
    for (const auto& prefix : prefixes) row({prefix.opcode}, {1, 0}, upd7810_prefix);
    return row.rows;
}();

// Lets a caller that has only met the prefix find the row with the full length and the skip
// cycles. The result is null for any other byte.
const OpcodeTable* table_after(u8 prefix) { return table_of_prefix[prefix]; }

}  // namespace vesk::upd7810

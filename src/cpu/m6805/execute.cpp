// The 6805 family at work: its instructions, its opcode map and the loop.
#include "base/log.h"
#include "cpu/m6805/cycles.h"
#include "cpu/m6805/state.h"

namespace vesk::m6805 {
namespace {

using HandlerTable = std::array<void (*)(), 256>;

using ByteRegister = u8 M6805Context::*;
// Pointers to members can be template arguments, so one handler template serves both registers
// without a test at run time.
constexpr ByteRegister A = &M6805Context::a;
constexpr ByteRegister X = &M6805Context::x;

// --- Addressing ---------------------------------------------------------------------------------

enum Mode { IMMEDIATE, DIRECT, EXTENDED, INDEXED_16, INDEXED_8, INDEXED };

// The program counter has 16 bits here, but the chip has no more address lines for it than for
// data.
inline u8 fetch() { return Memory::fetch_argument<u8>(cpu.pc++ & cpu.address_mask); }

inline u16 fetch16() {
    // The high byte comes first in the instruction. It needs a statement of its own, because C++
    // does not fix the order in which two fetches in one argument list would run.
    const u8 high = fetch();
    return make_word(high, fetch());
}

template <Mode M>
inline u16 effective_address() {
    static_assert(M != IMMEDIATE);
    switch (M) {
    case DIRECT: return fetch();
    case EXTENDED: return fetch16();
    case INDEXED_16: return fetch16() + cpu.x;
    // The sum is not cut to 8 bits: offset 0xf0 with X at 0x20 gives 0x110, beyond the direct
    // page.
    case INDEXED_8: return fetch() + cpu.x;
    default: return cpu.x;
    }
}

template <Mode M>
inline u8 operand() {
    if constexpr (M == IMMEDIATE) {
        return fetch();
    } else {
        return read(effective_address<M>());
    }
}

// --- Data ---------------------------------------------------------------------------------------

template <auto Operation, ByteRegister R, Mode M>
void apply() {
    const u8 value = operand<M>();
    // The result goes back to the register for compare and bit_test too, so those operations have
    // to return the register's own value.
    cpu.*R = Operation(cpu.cc, cpu.*R, value);
}

template <ByteRegister R, Mode M>
void store() {
    write(effective_address<M>(), Alu::logical(cpu.cc, cpu.*R));
}

// The two kinds of target for an operation on one operand.
template <ByteRegister R>
struct InRegister {
    template <auto Operation>
    static void modify() {
        cpu.*R = Operation(cpu.cc, cpu.*R);
    }

    // Goes through modify, so what Alu::test returns is written back and has to equal the value
    // tested.
    static void test() { modify<Alu::test<u8>>(); }
    static void clear() { modify<Alu::clear<u8>>(); }
};

template <Mode M>
struct InMemory {
    template <auto Operation>
    static void modify() {
        // Worked out once and kept, since effective_address consumes operand bytes: a second call
        // would move the program counter again.
        const u16 address = effective_address<M>();
        write(address, Operation(cpu.cc, read(address)));
    }

    // TST does not write, and CLR does not read.
    static void test() { Alu::test(cpu.cc, operand<M>()); }
    static void clear() { write(effective_address<M>(), Alu::clear<u8>(cpu.cc, 0)); }
};

template <unsigned Bit, bool Set>
u8 change_bit(u8&, u8 value) {
    // The first parameter is the condition codes, there only to fit the signature that modify
    // calls. BSET and BCLR leave the flags alone.
    return with_bit(value, Bit, Set);
}

// --- Flow ---------------------------------------------------------------------------------------

// A branch back over its own `length` bytes gives up the rest of the slice.
void branch_if(bool condition, int length) {
    // Fetched before the condition is tested, so that a branch not taken still steps over its
    // offset byte.
    const i8 offset = fetch();
    if (!condition) return;
    cpu.pc += offset;
    // An offset of 0xfe is -2, a two-byte branch to itself. The loop still subtracts the branch's
    // own cost afterwards. A count already below zero, as interrupt entry can leave it, is kept so
    // that the overrun is not lost.
    if (offset == -length && cpu.icount > 0) cpu.icount = 0;
}

// The pin is active low.
bool interrupt_pin_low() {
    return (cpu.is_hd63705() ? cpu.nmi_state : cpu.irq_state[M6805_LINE_IRQ]) != LINE_CLEAR;
}

// An odd opcode is the opposite of the one before it.
template <u8 Opcode>
void branch() {
    // The low bit of the opcode inverts the test: 0x28 branches when H is clear, 0x29 when it is
    // set. Subtracting it brings both to one case label, while the default hands the whole opcode
    // to Alu::condition.
    constexpr bool opposite = bit(Opcode, 0);
    switch (Opcode - opposite) {
    case 0x28: return branch_if(!(cpu.cc & Alu::H) != opposite, 2);   // BHCC
    case 0x2c: return branch_if(!(cpu.cc & FLAG_I) != opposite, 2);   // BMC
    case 0x2e: return branch_if(interrupt_pin_low() != opposite, 2);  // BIL
    default: return branch_if(Alu::condition(cpu.cc, Opcode), 2);
    }
}

template <unsigned Bit, bool Set>
void branch_on_bit() {
    // The direct address is the second byte and the offset the third, so this read must come
    // before branch_if fetches.
    const bool value = bit(operand<DIRECT>(), Bit);
    // The tested bit is copied to carry whether or not the branch is taken.
    Alu::set_flags(cpu.cc, Alu::C, flag_if(value, Alu::C));
    branch_if(value == Set, 3);
}

void call(u16 target) {
    // The caller has already fetched the operand, so the address pushed is that of the next
    // instruction.
    push_pc();
    cpu.pc = target;
}

void branch_to_subroutine() {
    // The offset counts from the end of the instruction. A BSR at 0x100 with offset 0x10 calls
    // 0x112 and stacks 0x102.
    const i8 offset = fetch();
    call(cpu.pc + offset);
}

void return_from_subroutine() {
    const u8 high = pull();
    // Masking strips the extra ones that take_interrupt stacks: with a mask of 0x7ff, 0xf923
    // returns to 0x123.
    cpu.pc = make_word(high, pull()) & cpu.address_mask;
}

void return_from_interrupt() {
    cpu.cc = pull();
    cpu.a = pull();
    cpu.x = pull();
    return_from_subroutine();
}

// Logs and returns. The program counter is already past the opcode, so execution goes on with the
// next byte.
void illegal() { error_log_printf("M6805: illegal opcode\n"); }

// --- The opcode map -----------------------------------------------------------------------------

template <unsigned Bit = 0>
constexpr void add_bit_and_branch_rows(HandlerTable& map) {
    constexpr u8 column = 2 * Bit;
    map[0x00 + column] = branch_on_bit<Bit, true>;                          // BRSET
    map[0x01 + column] = branch_on_bit<Bit, false>;                         // BRCLR
    map[0x10 + column] = InMemory<DIRECT>::modify<change_bit<Bit, true>>;   // BSET
    map[0x11 + column] = InMemory<DIRECT>::modify<change_bit<Bit, false>>;  // BCLR
    map[0x20 + column] = branch<0x20 + column>;
    map[0x21 + column] = branch<0x21 + column>;
    // Recurses at compile time over bits 0 to 7, which fills rows 0x00, 0x10 and 0x20 completely.
    if constexpr (Bit < 7) add_bit_and_branch_rows<Bit + 1>(map);
}

template <typename Target>
constexpr void add_modify_row(HandlerTable& map, int row) {
    map[row + 0x0] = Target::template modify<Alu::negate<u8>>;
    map[row + 0x3] = Target::template modify<Alu::complement<u8>>;
    map[row + 0x4] = Target::template modify<Alu::shift_right<u8>>;
    map[row + 0x6] = Target::template modify<Alu::rotate_right<u8>>;
    map[row + 0x7] = Target::template modify<Alu::shift_right_arithmetic<u8>>;
    map[row + 0x8] = Target::template modify<Alu::shift_left<u8>>;
    map[row + 0x9] = Target::template modify<Alu::rotate_left<u8>>;
    map[row + 0xa] = Target::template modify<Alu::decrement<u8>>;
    map[row + 0xc] = Target::template modify<Alu::increment<u8>>;
    map[row + 0xd] = Target::test;
    map[row + 0xf] = Target::clear;
}

template <Mode M>
constexpr void add_register_row(HandlerTable& map, int row) {
    map[row + 0x0] = apply<Alu::subtract<u8>, A, M>;
    map[row + 0x1] = apply<Alu::compare<u8>, A, M>;
    map[row + 0x2] = apply<Alu::subtract_with_carry<u8>, A, M>;
    map[row + 0x3] = apply<Alu::compare<u8>, X, M>;
    map[row + 0x4] = apply<Alu::bitwise_and<u8>, A, M>;
    map[row + 0x5] = apply<Alu::bit_test<u8>, A, M>;
    map[row + 0x6] = apply<Alu::load<u8>, A, M>;
    map[row + 0x8] = apply<Alu::exclusive_or<u8>, A, M>;
    map[row + 0x9] = apply<Alu::add_with_carry<u8>, A, M>;
    map[row + 0xa] = apply<Alu::bitwise_or<u8>, A, M>;
    map[row + 0xb] = apply<Alu::add<u8>, A, M>;
    map[row + 0xe] = apply<Alu::load<u8>, X, M>;
    // These four need an address, which immediate mode does not have. JSR works out its target
    // before call pushes, so the return address lies after the operand.
    if constexpr (M != IMMEDIATE) {
        map[row + 0x7] = store<A, M>;
        map[row + 0xc] = [] { cpu.pc = effective_address<M>(); };  // JMP
        map[row + 0xd] = [] { call(effective_address<M>()); };     // JSR
        map[row + 0xf] = store<X, M>;
    }
}

constexpr HandlerTable make_handlers() {
    HandlerTable map;
    // Must precede the rows, which overwrite only the opcodes they define.
    map.fill(illegal);
    add_bit_and_branch_rows(map);
    add_modify_row<InMemory<DIRECT>>(map, 0x30);
    add_modify_row<InRegister<A>>(map, 0x40);
    add_modify_row<InRegister<X>>(map, 0x50);
    add_modify_row<InMemory<INDEXED_8>>(map, 0x60);
    add_modify_row<InMemory<INDEXED>>(map, 0x70);
    add_register_row<IMMEDIATE>(map, 0xa0);
    add_register_row<DIRECT>(map, 0xb0);
    add_register_row<EXTENDED>(map, 0xc0);
    add_register_row<INDEXED_16>(map, 0xd0);
    add_register_row<INDEXED_8>(map, 0xe0);
    add_register_row<INDEXED>(map, 0xf0);

    map[0x80] = return_from_interrupt;           // RTI
    map[0x81] = return_from_subroutine;          // RTS
    map[0x83] = software_interrupt;              // SWI
    map[0x97] = [] { cpu.x = cpu.a; };           // TAX
    map[0x98] = [] { cpu.cc &= ~Alu::C; };       // CLC
    map[0x99] = [] { cpu.cc |= Alu::C; };        // SEC
    map[0x9a] = [] { cpu.cc &= ~FLAG_I; };       // CLI
    map[0x9b] = [] { cpu.cc |= FLAG_I; };        // SEI
    map[0x9c] = [] { cpu.s = cpu.stack_mask; };  // RSP
    map[0x9d] = [] {};                           // NOP
    map[0x9f] = [] { cpu.a = cpu.x; };           // TXA
    // Falls in the column that the immediate row leaves empty for want of a JSR.
    map[0xad] = branch_to_subroutine;            // BSR
    return map;
}

constexpr HandlerTable handlers = make_handlers();

}  // namespace

// Runs at least one instruction, even for a budget of zero or less, and returns the cycles really
// spent. With 10 cycles and 4-cycle instructions the count goes 6, 2, -2 and the result is 12.
int execute(int cycles) {
    cpu.icount = cycles;
    do {
        // Checked before every instruction, so a request that is still masked stays pending and is
        // taken soon after the mask opens.
        if (cpu.pending) [[unlikely]]
            take_interrupt();
        const u8 opcode = Memory::fetch_opcode<u8>(cpu.pc++ & cpu.address_mask);
        handlers[opcode]();
        // Charged after the handler, because branch_if may set the count to 0: the subtraction
        // then takes it below zero and ends the loop.
        cpu.icount -= m6805_cycles[opcode];
    } while (cpu.icount > 0);
    return cycles - cpu.icount;
}

}  // namespace vesk::m6805

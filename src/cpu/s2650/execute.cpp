// The instructions of the 2650. The top six bits of an opcode are the operation, and the low two a
// register or a condition.
#include <algorithm>
#include <utility>

#include "cpu/arithmetic.h"
#include "cpu/s2650/state.h"

namespace vesk::s2650 {
namespace {

// By operation. A row is 32 opcodes.
// clang-format off
constexpr u8 s2650_cycles[64] = {
    2, 2, 3, 4,  2, 2, 3, 3,
    2, 2, 3, 4,  2, 3, 3, 3,
    2, 2, 3, 4,  2, 3, 3, 3,
    2, 2, 3, 4,  2, 2, 3, 3,
    2, 2, 3, 4,  2, 2, 3, 3,
    2, 2, 3, 4,  2, 2, 3, 3,
    2, 2, 3, 4,  2, 3, 3, 3,
    2, 2, 3, 4,  2, 3, 3, 3,
};
// clang-format on

constexpr int INDIRECT_CYCLES = 2;
constexpr u8 WRITABLE_PSU = FLAG | INTERRUPT_INHIBIT | STACK_POINTER;

// The values of CC, and of the condition field that tests it.
enum Condition : u32 { ZERO, POSITIVE, NEGATIVE, ALWAYS };

// --- Addresses ----------------------------------------------------------------------------------

constexpr u16 within_page(u16 address, int distance) {
    return (address & PAGE_MASK) | ((address + distance) & OFFSET_MASK);
}

u16 advance(int bytes) { return std::exchange(cpu.pc, within_page(cpu.pc, bytes)); }
u8 immediate() { return Memory::fetch_argument<u8>(advance(1)); }

// Bit 7 of an operand's first byte makes its address that of a pointer.
u16 resolved(u8 first_byte, u16 address) {
    if (!bit(first_byte, 7)) return address;
    s2650_icount -= INDIRECT_CYCLES;
    const u8 high = Memory::read_byte(address);
    return make_word(high, Memory::read_byte(within_page(address, 1))) & ADDRESS_MASK;
}

u16 relative_to(u16 origin, u8 operand) {
    return resolved(operand, within_page(origin, sign_extend(operand, 7)));
}

u16 relative() {
    const u8 operand = immediate();
    return relative_to(cpu.pc, operand);
}

u16 zero_relative() { return relative_to(0, immediate()); }

u16 branch_address() {
    const u8 high = immediate();
    return resolved(high, make_word(high, immediate()) & ADDRESS_MASK);
}

u16 indexed_branch_address() { return (branch_address() + cpu.regs[3]) & ADDRESS_MASK; }

struct AbsoluteOperand {
    u8& reg;
    u16 address;
};

// Where the opcode's register serves as an index, the operation is on R0.
AbsoluteOperand absolute(u8& reg) {
    enum IndexMode { NONE, INCREMENT, DECREMENT, PLAIN };
    const u8 high = immediate();
    const u16 address =
        resolved(high, within_page(cpu.pc & PAGE_MASK, make_word(high, immediate())));
    const u32 mode = bits(high, 5, 2);
    if (mode == NONE) return {reg, address};
    if (mode == INCREMENT) ++reg;
    if (mode == DECREMENT) --reg;
    return {cpu.regs[0], within_page(address, reg)};
}

// --- Operations ---------------------------------------------------------------------------------

void set_condition(Condition condition) { assign(cpu.psl, CC, condition << 6); }
void set_condition_by(int value) { set_condition(Condition((value > 0) | (value < 0) << 1)); }

void load(u8& reg, u8 value) {
    reg = value;
    set_condition_by(i8(value));
}

void exclusive_or(u8& reg, u8 value) { load(reg, reg ^ value); }
void logical_and(u8& reg, u8 value) { load(reg, reg & value); }
void inclusive_or(u8& reg, u8 value) { load(reg, reg | value); }

// Without WC the carry in is that of a plain sum or difference.
void sum(u8& reg, u8 value, bool plain_carry) {
    const auto result = alu_add(reg, value, cpu.psl & WC ? cpu.psl & CARRY : plain_carry);
    assign(cpu.psl, CARRY | IDC | OVF,
           flag_if(result.carry, CARRY) | flag_if(result.half_carry(), IDC) |
               flag_if(result.overflow, OVF));
    load(reg, result.value);
}

// After a subtraction, both carries are set where nothing was borrowed.
void add(u8& reg, u8 value) { sum(reg, value, false); }
void subtract(u8& reg, u8 value) { sum(reg, ~value, true); }

void compare(u8& reg, u8 value) {
    set_condition_by(cpu.psl & COM ? reg - value : i8(reg) - i8(value));
}

void test_under_mask(u8 value, u8 mask) { set_condition((value & mask) == mask ? ZERO : NEGATIVE); }

// A decimal sum starts with a bias of 0x66, which stays in each digit that did not carry.
void decimal_adjust(u8& reg) {
    if (!(cpu.psl & CARRY)) reg -= 0x60;
    if (!(cpu.psl & IDC)) reg -= 0x06;
}

void finish_rotation(u8& reg, u8 result, bool bit_out) {
    if (cpu.psl & WC) assign(cpu.psl, CARRY | IDC, flag_if(bit_out, CARRY) | (result & IDC));
    assign(cpu.psl, OVF, flag_if(is_negative<u8>(reg ^ result), OVF));
    load(reg, result);
}

bool rotated_in(bool bit_out) { return cpu.psl & WC ? cpu.psl & CARRY : bit_out; }

void rotate_left(u8& reg) { finish_rotation(reg, reg << 1 | rotated_in(bit(reg, 7)), bit(reg, 7)); }

void rotate_right(u8& reg) {
    finish_rotation(reg, reg >> 1 | rotated_in(bit(reg, 0)) << 7, bit(reg, 0));
}

template <void (*Operation)(u8&, u8)>
void on_absolute(u8& reg) {
    const AbsoluteOperand operand = absolute(reg);
    Operation(operand.reg, Memory::read_byte(operand.address));
}

void store_absolute(u8& reg) {
    const AbsoluteOperand operand = absolute(reg);
    Memory::write_byte(operand.address, operand.reg);
}

u8 read_relative() { return Memory::read_byte(relative()); }

// --- Program status -----------------------------------------------------------------------------

void s2650_swap_banks() { std::swap_ranges(&cpu.regs[1], &cpu.regs[4], &cpu.regs[4]); }

void set_psl(u8 value) {
    if ((cpu.psl ^ value) & RS) s2650_swap_banks();
    cpu.psl = value;
}

void store_status(u32 field) {
    if (field == 2) load(cpu.regs[0], psu_with_sense() & (SENSE | WRITABLE_PSU));  // SPSU
    if (field == 3) load(cpu.regs[0], cpu.psl);                                    // SPSL
}

void load_status(u32 field) {
    if (field == 2) cpu.psu = cpu.regs[0] & (SENSE | WRITABLE_PSU);  // LPSU
    if (field == 3) set_psl(cpu.regs[0]);                            // LPSL
}

void test_status(u32 field) {
    if (field > 1) return;
    const u8 mask = immediate();
    test_under_mask(field == 0 ? psu_with_sense() : cpu.psl, mask);  // TPSU, TPSL
}

void change_status(u32 field) {
    enum Change { CPSU, CPSL, PPSU, PPSL };
    const u8 mask = immediate();
    switch (field) {
    case CPSU: cpu.psu &= ~mask; break;
    case CPSL: set_psl(cpu.psl & ~mask); break;
    case PPSU: cpu.psu |= mask & WRITABLE_PSU; return;
    case PPSL: return set_psl(cpu.psl | mask);
    }
    s2650_take_interrupt();
}

// --- Control transfers --------------------------------------------------------------------------

bool holds(u32 condition) { return condition == ALWAYS || condition == bits(cpu.psl, 6, 2); }

void jump(u16 target) { cpu.pc = target; }

// A ninth call overwrites the oldest return address.
void call(u16 target) {
    assign(cpu.psu, STACK_POINTER, cpu.psu + 1);
    cpu.ras[cpu.psu & STACK_POINTER] = std::exchange(cpu.pc, target);
}

void return_from_call() {
    cpu.pc = cpu.ras[cpu.psu & STACK_POINTER] & ADDRESS_MASK;
    assign(cpu.psu, STACK_POINTER, cpu.psu - 1);
}

void return_if(bool taken) {
    if (taken) return_from_call();
}

void return_and_enable_if(bool taken) {
    if (!taken) return;
    return_from_call();
    cpu.psu &= ~INTERRUPT_INHIBIT;
    s2650_take_interrupt();
}

template <void (*Transfer)(u16)>
void relative_if(bool taken) {
    taken ? Transfer(relative()) : void(advance(1));
}

template <void (*Transfer)(u16)>
void absolute_if(bool taken) {
    taken ? Transfer(branch_address()) : void(advance(2));
}

// A branch on "not always" would be no use, so its opcodes are ZBRR, ZBSR, BXA and BSXA.
template <void (*Transfer)(u16)>
void relative_unless(u32 condition) {
    condition == ALWAYS ? Transfer(zero_relative()) : relative_if<Transfer>(!holds(condition));
}

template <void (*Transfer)(u16)>
void absolute_unless(u32 condition) {
    condition == ALWAYS ? Transfer(indexed_branch_address())
                        : absolute_if<Transfer>(!holds(condition));
}

// The program counter stays on the HALT, which so gives up each slice until an interrupt comes.
void halt() {
    advance(-1);
    cpu.halted = true;
    s2650_icount = std::min(s2650_icount, 0);
}

void run(u8 opcode) {
    const u32 field = opcode & 3;
    u8& r = cpu.regs[field];
    u8& r0 = cpu.regs[0];

    // clang-format off
    switch (opcode & 0xfc) {
    case 0x00: return load(r0, r);                              // LODZ
    case 0x04: return load(r, immediate());                     // LODI
    case 0x08: return load(r, read_relative());                 // LODR
    case 0x0c: return on_absolute<load>(r);                     // LODA
    case 0x10: return store_status(field);                      // SPSU, SPSL
    case 0x14: return return_if(holds(field));                  // RETC
    case 0x18: return relative_if<jump>(holds(field));          // BCTR
    case 0x1c: return absolute_if<jump>(holds(field));          // BCTA
    case 0x20: return exclusive_or(r0, r);                      // EORZ
    case 0x24: return exclusive_or(r, immediate());             // EORI
    case 0x28: return exclusive_or(r, read_relative());         // EORR
    case 0x2c: return on_absolute<exclusive_or>(r);             // EORA
    case 0x30: return load(r, port_read<u8>(S2650_IO_CONTROL)); // REDC
    case 0x34: return return_and_enable_if(holds(field));       // RETE
    case 0x38: return relative_if<call>(holds(field));          // BSTR
    case 0x3c: return absolute_if<call>(holds(field));          // BSTA
    case 0x40: return field == 0 ? halt() : logical_and(r0, r); // HALT, ANDZ
    case 0x44: return logical_and(r, immediate());              // ANDI
    case 0x48: return logical_and(r, read_relative());          // ANDR
    case 0x4c: return on_absolute<logical_and>(r);              // ANDA
    case 0x50: return rotate_right(r);                          // RRR
    case 0x54: return load(r, port_read<u8>(immediate()));      // REDE
    case 0x58: return relative_if<jump>(r != 0);                // BRNR
    case 0x5c: return absolute_if<jump>(r != 0);                // BRNA
    case 0x60: return inclusive_or(r0, r);                      // IORZ
    case 0x64: return inclusive_or(r, immediate());             // IORI
    case 0x68: return inclusive_or(r, read_relative());         // IORR
    case 0x6c: return on_absolute<inclusive_or>(r);             // IORA
    case 0x70: return load(r, port_read<u8>(S2650_IO_DATA));    // REDD
    case 0x74: return change_status(field);                     // CPSU, CPSL, PPSU, PPSL
    case 0x78: return relative_if<call>(r != 0);                // BSNR
    case 0x7c: return absolute_if<call>(r != 0);                // BSNA
    case 0x80: return add(r0, r);                               // ADDZ
    case 0x84: return add(r, immediate());                      // ADDI
    case 0x88: return add(r, read_relative());                  // ADDR
    case 0x8c: return on_absolute<add>(r);                      // ADDA
    case 0x90: return load_status(field);                       // LPSU, LPSL
    case 0x94: return decimal_adjust(r);                        // DAR
    case 0x98: return relative_unless<jump>(field);             // BCFR, ZBRR
    case 0x9c: return absolute_unless<jump>(field);             // BCFA, BXA
    case 0xa0: return subtract(r0, r);                          // SUBZ
    case 0xa4: return subtract(r, immediate());                 // SUBI
    case 0xa8: return subtract(r, read_relative());             // SUBR
    case 0xac: return on_absolute<subtract>(r);                 // SUBA
    case 0xb0: return port_write<u8>(S2650_IO_CONTROL, r);      // WRTC
    case 0xb4: return test_status(field);                       // TPSU, TPSL
    case 0xb8: return relative_unless<call>(field);             // BSFR, ZBSR
    case 0xbc: return absolute_unless<call>(field);             // BSFA, BSXA
    case 0xc0: return field == 0 ? void() : load(r, r0);        // NOP, STRZ
    case 0xc4: return;
    case 0xc8: return Memory::write_byte(relative(), r);        // STRR
    case 0xcc: return store_absolute(r);                        // STRA
    case 0xd0: return rotate_left(r);                           // RRL
    case 0xd4: return port_write<u8>(immediate(), r);           // WRTE
    case 0xd8: return relative_if<jump>(++r != 0);              // BIRR
    case 0xdc: return absolute_if<jump>(++r != 0);              // BIRA
    case 0xe0: return compare(r0, r);                           // COMZ
    case 0xe4: return compare(r, immediate());                  // COMI
    case 0xe8: return compare(r, read_relative());              // COMR
    case 0xec: return on_absolute<compare>(r);                  // COMA
    case 0xf0: return port_write<u8>(S2650_IO_DATA, r);         // WRTD
    case 0xf4: return test_under_mask(r, immediate());          // TMI
    case 0xf8: return relative_if<jump>(--r != 0);              // BDRR
    case 0xfc: return absolute_if<jump>(--r != 0);              // BDRA
    }
    // clang-format on
}

}  // namespace

void s2650_take_interrupt() {
    if (cpu.irq_level == LINE_CLEAR || (cpu.psu & INTERRUPT_INHIBIT)) return;
    if (std::exchange(cpu.halted, false)) advance(1);
    const u8 vector = cpu.ack_callback ? cpu.ack_callback(S2650_LINE_IRQ) : 0;
    call(relative_to(0, vector));
    cpu.psu |= INTERRUPT_INHIBIT;
}

int s2650_execute(int cycles) {
    s2650_icount = cycles;
    do {
        cpu.prev_pc = advance(1);
        const u8 opcode = Memory::fetch_opcode<u8>(cpu.prev_pc);
        s2650_icount -= s2650_cycles[opcode >> 2];
        run(opcode);
    } while (s2650_icount > 0);
    return cycles - s2650_icount;
}

}  // namespace vesk::s2650

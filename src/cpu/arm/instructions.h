// The ARM's instruction classes. Each leaves R15 at the instruction that is to run next. `Code` is
// bits 27 to 20 of the instruction, which hold its class and its options.
#pragma once

#include <bit>

#include "base/log.h"
#include "cpu/arithmetic.h"
#include "cpu/arm/state.h"
#include "cpu/opcode_pattern.h"

namespace vesk::arm {

// The pipeline has fetched two more instructions by the time one runs.
inline constexpr u32 PREFETCH = 8;

inline void advance() { R15 += 4; }

// As a first operand or a base, R15 comes without its status.
inline u32 first_operand(u32 n) { return n == PC_REGISTER ? pc() + PREFETCH : r(n); }

// --- The barrel shifter ---

enum ShiftType : u32 { LSL, LSR, ASR, ROR };

struct Shifted {
    u32 value;
    bool carry;
};

// By 1 to 255 places.
[[gnu::always_inline]] inline Shifted shift(ShiftType type, u32 value, u32 count) {
    const u32 places = count < 33 ? count : 33;
    switch (type) {
    case LSL: return {u32(u64{value} << places), bit(u64{value} << places, 32)};
    case LSR: return {u32(u64{value} >> places), bit(value, places - 1)};
    case ASR: return {u32(i64{i32(value)} >> places), bit(i64{i32(value)}, places - 1)};
    default: return {std::rotr(value, int(count)), bit(value, (count - 1) % 32)};
    }
}

[[gnu::always_inline]] inline Shifted arm_shifter(u32 word) {
    const u32 rm = bits(word, 0, 4);
    const u32 value = rm == PC_REGISTER ? R15 + PREFETCH : r(rm);
    const auto type = ShiftType(bits(word, 5, 2));
    const bool by_register = bit(word, 4);
    const u32 count = by_register ? low_byte(r(bits(word, 8, 4))) : bits(word, 7, 5);

    if (count != 0) return shift(type, value, count);
    if (by_register || type == LSL) return {value, carry_flag()};

    // The other shifts by a constant 0 stand for RRX and for shifts by 32.
    if (type == ROR) return {value >> 1 | flag_if(carry_flag(), sign_bit<u32>), bit(value, 0)};
    return shift(type, value, 32);
}

inline Shifted rotated_immediate(u32 word) {
    const int places = 2 * bits(word, 8, 4);
    const u32 value = std::rotr(bits(word, 0, 8), places);
    return {value, places != 0 ? is_negative(value) : carry_flag()};
}

// --- Data processing ---

// clang-format off
enum Operation : u32 {
    AND, EOR, SUB, RSB, ADD, ADC, SBC, RSC, TST, TEQ, CMP, CMN, ORR, MOV, BIC, MVN,
};
// clang-format on

struct Outcome {
    u32 value;
    u32 carry_and_overflow;
};

inline u32 sign_and_zero(u32 value) { return (value & FLAG_N) | flag_if(value == 0, FLAG_Z); }

// A subtraction adds the complement, so that its carry means "no borrow".
inline Outcome add(u32 a, u32 b, bool carry) {
    const AluResult<u32> sum = alu_add(a, b, carry);
    return {sum.value, flag_if(sum.carry, FLAG_C) | flag_if(sum.overflow, FLAG_V)};
}

[[gnu::always_inline]] inline Outcome operate(Operation operation, u32 a, Shifted second) {
    const u32 b = second.value;
    const u32 logical_flags = flag_if(second.carry, FLAG_C) | (R15 & FLAG_V);
    switch (operation) {
    case AND:
    case TST: return {a & b, logical_flags};
    case EOR:
    case TEQ: return {a ^ b, logical_flags};
    case SUB:
    case CMP: return add(a, ~b, true);
    case ADD:
    case CMN: return add(a, b, false);
    case RSB: return add(b, ~a, true);
    case ADC: return add(a, b, carry_flag());
    case SBC: return add(a, ~b, carry_flag());
    case RSC: return add(b, ~a, carry_flag());
    case ORR: return {a | b, logical_flags};
    case MOV: return {b, logical_flags};
    case BIC: return {a & ~b, logical_flags};
    default: return {~b, logical_flags};
    }
}

template <u8 Code>
void arm_data_processing(u32 word) {
    constexpr bool immediate = bit(Code, 5);
    constexpr auto operation = Operation(bits(Code, 1, 4));
    constexpr bool sets_flags = bit(Code, 0);
    constexpr bool only_tests = operation >= TST && operation <= CMN;

    const Shifted second = immediate ? rotated_immediate(word) : arm_shifter(word);
    const Outcome result = operate(operation, first_operand(bits(word, 16, 4)), second);

    const u32 rd = bits(word, 12, 4);
    if (rd == PC_REGISTER) [[unlikely]] {
        if (sets_flags) set_status(result.value);
        return only_tests ? advance() : set_pc(result.value);
    }
    if (!only_tests) r(rd) = result.value;
    if (sets_flags) change_r15(FLAGS, sign_and_zero(result.value) | result.carry_and_overflow);
    advance();
}

inline void arm_multiply(u32 word) {
    const bool accumulates = bit(word, 21);
    const bool sets_flags = bit(word, 20);

    u32 result = r(bits(word, 0, 4)) * r(bits(word, 8, 4));
    if (accumulates) result += r(bits(word, 12, 4));
    r(bits(word, 16, 4)) = result;
    if (sets_flags) change_r15(FLAG_N | FLAG_Z, sign_and_zero(result));
    advance();
}

// --- Transfers ---

struct TransferOptions {
    bool pre_indexed;
    bool upward;
    bool writes_back;
    bool loads;
};

constexpr TransferOptions transfer_options(u8 code) {
    return {bit(code, 4), bit(code, 3), bit(code, 1), bit(code, 0)};
}

// An unaligned load turns the word until the addressed byte is its lowest.
inline u32 load_word(u32 address) {
    return std::rotr(Memory::read_dword(address), int(8 * (address % 4)));
}

template <u8 Code>
void arm_single_transfer(u32 word) {
    constexpr TransferOptions options = transfer_options(Code);
    constexpr bool register_offset = bit(Code, 5);
    constexpr bool byte = bit(Code, 2);
    const u32 rn = bits(word, 16, 4);
    const u32 rd = bits(word, 12, 4);

    const u32 offset = register_offset ? arm_shifter(word).value : bits(word, 0, 12);
    const u32 base = options.pre_indexed && options.writes_back ? r(rn) : first_operand(rn);
    const u32 indexed = options.upward ? base + offset : base - offset;
    const u32 address = options.pre_indexed ? indexed : base;
    if (options.pre_indexed && options.writes_back) r(rn) = indexed;

    const bool jumps = options.loads && !byte && rd == PC_REGISTER;
    if constexpr (options.loads) {
        const u32 value = byte ? Memory::read_byte(address) : load_word(address);
        if (jumps) set_pc(value);
        if (!jumps) r(rd) = value;
    } else if constexpr (byte) {
        Memory::write_byte(address, low_byte(r(rd)));
    } else {
        Memory::write_dword(address, rd == PC_REGISTER ? R15 + PREFETCH : r(rd));
    }

    if (!options.pre_indexed && offset != 0) r(rn) = indexed;
    if (!jumps) advance();
}

// Calls `transfer(register number, address)` in the order in which the bus sees them.
template <u8 Code, typename Transfer>
void for_each_listed(u32 list, u32 base, Transfer transfer) {
    constexpr TransferOptions options = transfer_options(Code);
    constexpr u32 step = options.upward ? 4 : -4;
    for (u32 address = options.pre_indexed ? base + step : base; list != 0; address += step) {
        const u32 n = options.upward ? std::countr_zero(list) : std::bit_width(list) - 1;
        list &= ~(1u << n);
        transfer(n, address);
    }
}

template <u8 Code>
void arm_block_transfer(u32 word) {
    constexpr TransferOptions options = transfer_options(Code);
    const u32 rn = bits(word, 16, 4);
    const u32 list = bits(word, 0, 16);
    const bool jumps = options.loads && bit(list, PC_REGISTER);

    // S restores the status along with the program counter, and else picks the user's registers.
    constexpr bool s_bit = bit(Code, 2);
    const Mode bank = s_bit && !jumps ? MODE_USER : mode();

    u32& base_register = r(rn);
    const u32 base = base_register;
    const u32 stored_r15 = R15 + PREFETCH + 4;
    if constexpr (options.writes_back) {
        if (options.loads && !options.upward && rn == PC_REGISTER) {
            error_log_printf("%08x:  Illegal LDRM writeback to r15\n", R15);
        }
        const u32 length = 4 * std::popcount(list);
        base_register = options.upward ? base + length : base - length;
    }

    if constexpr (options.loads) {
        u32 target = 0;
        for_each_listed<Code>(list, base, [&](u32 n, u32 address) {
            (n == PC_REGISTER ? target : banked(bank, n)) = Memory::read_dword(address);
        });
        if (jumps && s_bit) set_status(target);
        return jumps ? set_pc(target) : advance();
    } else {
        // The lowest register leaves before the base is written back.
        const u32 lowest = std::countr_zero(list);
        for_each_listed<Code>(list, base, [&](u32 n, u32 address) {
            const u32& source = banked(bank, n);
            const u32 value = n == lowest && &source == &base_register ? base : source;
            Memory::write_dword(address, n == PC_REGISTER ? stored_r15 : value);
        });
        advance();
    }
}

// --- Flow ---

template <bool Links>
void arm_branch(u32 word) {
    if (Links) r(LINK_REGISTER) = R15 + 4;
    set_pc(R15 + PREFETCH + (word << 2));  // the offset spans the address space, and wraps with it
}

inline void software_interrupt(u32) {
    constexpr u32 vector = 0x08;
    enter_exception(vector, MODE_SVC, IRQ_DISABLE);
}

// Passing over an instruction costs a cycle more than running it.
inline void skip() {
    --arm_icount;
    advance();
}

inline void undefined_instruction(u32) {
    error_log_printf("%08x:  Undefined instruction\n", R15);
    skip();
}

// --- Dispatch ---

template <u8 Code>
void multiply_or_data_processing(u32 word) {
    constexpr u32 multiply_mark = 0b1001;
    return bits(word, 4, 4) == multiply_mark ? arm_multiply(word) : arm_data_processing<Code>(word);
}

using Handler = void (*)(u32 word);

template <u8 Code>
constexpr Handler handler_of() {
    if constexpr (fits_pattern(Code, "000000as")) {
        return multiply_or_data_processing<Code>;
    } else if constexpr (fits_pattern(Code, "00ioooos")) {
        return arm_data_processing<Code>;
    } else if constexpr (fits_pattern(Code, "01ipubwl")) {
        return arm_single_transfer<Code>;
    } else if constexpr (fits_pattern(Code, "100puswl")) {
        return arm_block_transfer<Code>;
    } else if constexpr (fits_pattern(Code, "101lxxxx")) {
        return arm_branch<bit(Code, 4)>;
    } else {
        return fits_pattern(Code, "1111xxxx") ? software_interrupt : undefined_instruction;
    }
}

template <size_t... Code>
constexpr std::array<Handler, 256> handlers_of(std::index_sequence<Code...>) {
    return {handler_of<Code>()...};
}

inline constexpr auto handlers = handlers_of(std::make_index_sequence<256>());

// For each condition, a bit for each of the sixteen values of NZCV under which it holds.
inline constexpr auto conditions = [] {
    constexpr u32 n = 0xff00, z = 0xf0f0, c = 0xcccc, v = 0xaaaa, less = n ^ v;
    // clang-format off
    return std::array<u32, 16>{
        z,      ~z,     c,     ~c,    n,          ~n,       v,   ~v,  // EQ NE CS CC MI PL VS VC
        c & ~z, ~c | z, ~less, less,  ~z & ~less, z | less, ~0u, 0,   // HI LS GE LT GT LE AL NV
    };
    // clang-format on
}();

inline void run_instruction(u32 word) {
    const bool holds = bit(conditions[bits(word, 28, 4)], bits(R15, 28, 4));
    return holds ? handlers[bits(word, 20, 8)](word) : skip();
}

}  // namespace vesk::arm

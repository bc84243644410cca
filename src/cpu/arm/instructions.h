// The ARM's instruction classes. Each leaves R15 at the instruction that is to run next. `Code` is
// bits 27 to 20 of the instruction, which hold its class and its options.
#pragma once

#include <array>
#include <bit>

#include "base/log.h"
#include "cpu/arm/alu.h"

namespace vesk::arm {

inline void advance() { set_pc(R15 + 4); }

// --- Data processing ---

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
        Memory::write_dword(address, rd == PC_REGISTER ? r15_ahead(PREFETCH) : r(rd));
    }

    if (!options.pre_indexed && offset != 0) r(rn) = indexed;
    if (!jumps) advance();
}

// Calls `transfer(register number, address)` in the order in which the bus sees them. Out of line,
// it would take a copy of the closure, which g++ writes a field at a time and reads back in wide
// loads that must wait for those stores.
template <u8 Code, typename Transfer>
[[gnu::always_inline]] inline void for_each_listed(u32 list, u32 base, Transfer transfer) {
    constexpr TransferOptions options = transfer_options(Code);
    constexpr u32 step = options.upward ? 4 : -4;
    for (u32 address = options.pre_indexed ? base + step : base; list != 0; address += step) {
        const u32 n = options.upward ? std::countr_zero(list) : std::bit_width(list) - 1;
        list &= ~(1u << n);
        transfer(n, address);
    }
}

// The registers in each half of a list, counted ahead: without a population-count instruction on
// the host, every LDM and STM that writes back would call out for the count.
inline constexpr auto listed_in_byte = [] {
    std::array<u8, 256> counts{};
    for (unsigned byte = 0; byte < counts.size(); ++byte) counts[byte] = u8(std::popcount(byte));
    return counts;
}();

inline u32 listed_count(u32 list) {
    return listed_in_byte[list & 0xff] + listed_in_byte[list >> 8];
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
    const u32 stored_r15 = r15_ahead(PREFETCH + 4);
    if constexpr (options.writes_back) {
        if (options.loads && !options.upward && rn == PC_REGISTER) {
            error_log_printf("%08x:  Illegal LDRM writeback to r15\n", R15);
        }
        const u32 length = 4 * listed_count(list);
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
    if (Links) r(LINK_REGISTER) = r15_ahead(4);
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

}  // namespace vesk::arm

// Builds a core's dispatch table, which has a handler and a cost for each of the 65,536 opcodes.
// Each group of instructions adds its own rows: a bit pattern, the cycles, and the handlers.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "cpu/m68000/instructions.h"

namespace vesk::m68000 {

struct Opcode {
    u32 word;

    u32 x() const { return bits(word, 9, 3); }
    u32 y() const { return bits(word, 0, 3); }
    u32 ea() const { return bits(word, 0, 6); }
    u32 quick() const { return ((x() - 1) & 7) + 1; }  // 0 stands for 8
    Condition condition() const { return Condition(bits(word, 8, 4)); }

    // MOVE's destination has its register above its mode.
    u32 destination_ea() const { return bits(word, 6, 3) << 3 | x(); }
};

// Entered with the program counter just past the opcode.
using Handler = void (*)(Opcode);

// A 68000 runs on while its cycle count is exactly zero, except after a few instructions.
enum class AtZero : u8 { run_goes_on, run_ends };

struct DispatchEntry {
    Handler handler;
    u16 cycles;  // charged after the handler
    AtZero at_zero;
    bool assigned;  // false where the opcode is no instruction
};

using DispatchTable = std::array<DispatchEntry, 0x10000>;

// --- Sets of modes ------------------------------------------------------------------------------

using ModeSet = u32;

template <typename... Modes>
constexpr ModeSet set_of(Modes... modes) {
    return (... | (1u << modes));
}

inline constexpr ModeSet all_modes = low_mask(mode_count);
inline constexpr ModeSet pc_modes = set_of(pc_displaced, pc_indexed);
inline constexpr ModeSet data_modes = all_modes & ~set_of(address_register);
inline constexpr ModeSet data_alterable = data_modes & ~pc_modes & ~set_of(immediate);
inline constexpr ModeSet memory_alterable = data_alterable & ~set_of(data_register);
inline constexpr ModeSet control_alterable =
    memory_alterable & ~set_of(postincrement, predecrement);
inline constexpr ModeSet control_modes = control_alterable | pc_modes;

// An address register has no byte to offer.
template <typename T>
inline constexpr ModeSet source_modes = is_byte<T> ? data_modes : all_modes;

template <typename T>
using ByMode = std::array<T, mode_count>;

// An instruction's handler for each mode; null where it does not have the mode.
using Forms = ByMode<Handler>;

// One handler for all of `modes`.
Forms forms(ModeSet modes, Handler handler);

// A handler of its own for each common mode among `modes`, and the one of `any_mode` for the rest.
// `pick` is given the mode as a constant.
template <ModeSet modes, typename Pick>
constexpr auto specialise(Pick pick) {
    ByMode<decltype(pick(std::integral_constant<Mode, any_mode>()))> picked{};
    const auto fill = [&]<u32 mode>() {
        if constexpr (bit(modes, mode)) {
            constexpr bool common = (mode <= absolute_long && mode != indexed) || mode == immediate;
            picked[mode] = pick(std::integral_constant < Mode, common ? Mode(mode) : any_mode > ());
        }
    };
    [&]<u32... mode>(std::integer_sequence<u32, mode...>) {
        (fill.template operator()<mode>(), ...);
    }
    (std::make_integer_sequence<u32, mode_count>());
    return picked;
}

// --- Cycles -------------------------------------------------------------------------------------

// An instruction's cost in each mode.
class Timing {
public:
    // `base` plus the time to reach an operand.
    Timing(Cycles base, bool long_operand);

    // For the control modes, whose times on the 68000 follow no rule and are listed in their order.
    Timing(const std::array<int, 7>& m68000_totals, int m68020_base);

    // The same with another total for one mode, or for both kinds of register.
    Timing except(Mode mode, Cycles total) const;
    Timing in_register(Cycles total) const;

    Cycles operator[](u32 mode) const { return totals_[mode]; }

private:
    ByMode<Cycles> totals_;
};

template <typename T>
Timing timing(Cycles base) {
    return {base, is_long<T>};
}

template <typename T>
constexpr int by_size(int byte_or_word, int long_word) {
    return is_long<T> ? long_word : byte_or_word;
}

// --- Rows ---------------------------------------------------------------------------------------

// An opcode as the manual draws it, from bit 15 down: digits are fixed, letters are fields.
class Pattern {
public:
    Pattern(const char* picture);

    // The same with a field fixed.
    Pattern with(char letter, u32 value) const;

    u16 mask() const { return mask_; }
    u16 match() const { return match_; }

private:
    std::string_view picture_;
    u16 mask_ = 0;
    u16 match_ = 0;
};

// Fills in the usual size field, `ss`.
template <typename T>
Pattern sized(Pattern pattern) {
    return pattern.with('s', sizeof(T) / 2);
}

// A later row takes opcodes over from an earlier one.
class Decoder {
public:
    Decoder(DispatchTable& table, int Cycles::*column) : table_(table), column_(column) {}

    void add(Pattern pattern, Cycles cycles, Handler handler, AtZero at_zero = AtZero::run_goes_on);

    // For a pattern that ends in an effective address, `eeeeee`.
    void add(Pattern pattern, const Timing& timing, const Forms& forms,
             AtZero at_zero = AtZero::run_goes_on);

private:
    DispatchTable& table_;
    int Cycles::*column_;
};

template <typename Cpu>
void add_moves(Decoder& decoder);
template <typename Cpu>
void add_arithmetic(Decoder& decoder);
template <typename Cpu>
void add_multiplication(Decoder& decoder);
template <typename Cpu>
void add_decimal(Decoder& decoder);
template <typename Cpu>
void add_shifts(Decoder& decoder);
template <typename Cpu>
void add_bit_operations(Decoder& decoder);
template <typename Cpu>
void add_flow(Decoder& decoder);
template <typename Cpu>
void add_system(Decoder& decoder);

// Built on the first call.
template <typename Cpu>
const DispatchTable& m68k_dispatch();

// Runs one instruction.
template <typename Cpu>
inline const DispatchEntry& step(const DispatchTable& table) {
    Cpu::state.prev_pc = Cpu::state.pc;
    const u16 word = Cpu::state.ir = Cpu::fetch();
    const DispatchEntry& entry = table[word];
    entry.handler({word});
    m68k_cycle_counter -= entry.cycles;
    return entry;
}

// What `step` is going to charge for the running instruction.
template <typename Cpu>
int base_cycles() {
    return m68k_dispatch<Cpu>()[Cpu::state.ir].cycles;
}

}  // namespace vesk::m68000

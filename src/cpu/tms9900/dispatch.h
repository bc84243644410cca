// From a 9900 opcode to the function of its format: a table of 256 handlers, chosen by the high
// byte and built from the first opcode of each format.
#pragma once

#include "cpu/tms9900/instructions.h"

namespace vesk::tms9900 {

template <typename Chip>
class OpcodeMap : Instructions<Chip> {
    using Base = Instructions<Chip>;
    using Base::added_in_9995, Base::cru_bit, Base::immediate_or_control, Base::is_9995, Base::jump,
        Base::shift, Base::single_operand, Base::undefined, Base::with_register;
    using Handler = void (*)(u16 opcode);

public:
    static void execute(u16 opcode) {
        // The table sits inside the function because a static member's initializer could not call
        // make_opcode_table while the class is still incomplete. It is built at compile time, once
        // for each chip.
        static constexpr auto opcode_table = make_opcode_table();
        opcode_table[high_byte(opcode)](opcode);
    }

private:
    static constexpr std::array<Handler, 256> make_opcode_table() {
        struct Range {
            u16 first;
            Handler handler;
        };
        using enum DualOperand;
        // clang-format off
        constexpr Range ranges[] = {
            {0x0000, is_9995 ? added_in_9995 : undefined},
            {0x0200, immediate_or_control},
            {0x0400, single_operand},
            {0x0800, shift},
            {0x0c00, undefined},
            {0x1000, jump},
            {0x1d00, cru_bit},
            {0x2000, with_register},
            {0x4000, Base::template dual_operand<SZC, u16>},
            {0x5000, Base::template dual_operand<SZC, u8>},
            {0x6000, Base::template dual_operand<S, u16>},
            {0x7000, Base::template dual_operand<S, u8>},
            {0x8000, Base::template dual_operand<C, u16>},
            {0x9000, Base::template dual_operand<C, u8>},
            {0xa000, Base::template dual_operand<A, u16>},
            {0xb000, Base::template dual_operand<A, u8>},
            {0xc000, Base::template dual_operand<MOV, u16>},
            {0xd000, Base::template dual_operand<MOV, u8>},
            {0xe000, Base::template dual_operand<SOC, u16>},
            {0xf000, Base::template dual_operand<SOC, u8>},
        };
        // clang-format on
        std::array<Handler, 256> table{};
        // Each range fills the table from its first opcode to the end, and the next one overwrites
        // its tail, so the ranges must stay in ascending order. Jumps first claim 0x10 to 0xff,
        // then the CRU bits take over from 0x1d, which leaves 0x10 to 0x1c to jumps. The first
        // range starts at zero, so no entry stays null. A first opcode counts by its high byte
        // alone; what differs below that is told apart in the handlers.
        for (const Range& range : ranges) {
            for (size_t n = high_byte(range.first); n < table.size(); ++n) table[n] = range.handler;
        }
        return table;
    }
};

}  // namespace vesk::tms9900

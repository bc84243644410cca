// The KONAMI CPU: the 6809's registers and interrupts under an opcode map and a post-byte of its
// own, with block moves, 16-bit shifts and an output port for banking.
#include "cpu/konami/konami.h"

#include <array>

#include "base/log.h"
#include "cpu/konami/cycles.h"
#include "cpu/m6809/frame.h"

namespace vesk {

void (*konami_line_control_callback)(int lines) = nullptr;

namespace m6809 {
namespace {

// Every operand in memory comes through the post-byte, direct and extended ones included.
constexpr Mode in_memory = Mode::indexed;

constexpr u8 POST_EXTENDED = 0x07;
constexpr u8 POST_DIRECT = 0xc4;
constexpr u8 POST_INDIRECT = 0x08;

constexpr Mode memory_if(bool condition) { return condition ? in_memory : Mode::immediate; }

// ,--PC: PC stepped back two, from past the post-byte onto the opcode.
constexpr u8 POST_BACK_ONTO_OPCODE = 0x73;

// The loads, compares and tests of memory, whose second run in a row reads what the first read
// and leaves what the first left; with the width of their operand.
constexpr int settled_operand_bytes(u8 opcode) {
    // clang-format off
    switch (opcode) {
    case 0x12: case 0x13:  // LDA, LDB
    case 0x2a: case 0x2b:  // BITA, BITB
    case 0x36: case 0x37:  // CMPA, CMPB
    case 0x92: return 1;   // TST
    case 0x41: case 0x43: case 0x45: case 0x47: case 0x49:  // LDD, LDX, LDY, LDU, LDS
    case 0x4b: case 0x4d: case 0x4f: case 0x51: case 0x53:  // CMPD, CMPX, CMPY, CMPU, CMPS
    case 0xcb: return 2;   // TSTD
    default: return 0;
    }
    // clang-format on
}

// The 16-bit increment and decrement: V compares bits 15 and 16, and C is set but never cleared.
template <int Step>
u16 step_word(u8& cc, u16 value) {
    const u32 result = value + Step;
    Alu::logical<u16>(cc, result);
    cc |= flag_if(bit(result, 15) != bit(result, 16), CC_V) | flag_if(bit(result, 16), CC_C);
    return result;
}

// Unlike the other rotations, this one does not go through the carry.
u16 rotate_word_round(u8& cc, u16 value) {
    const u16 result = std::rotl(value, 1);
    Alu::set_flags(cc, CC_N | CC_Z | CC_C,
                   Alu::sign_and_zero(result) | flag_if(is_negative(value), CC_C));
    return result;
}

template <typename T>
T absolute(u8& cc, T value) {
    return is_negative(value) ? Alu::negate(cc, value) : Alu::subtract<T>(cc, value, 0);
}

class KonamiContext : public Engine<KonamiContext> {
public:
    void execute_opcode(u8 opcode) {
        const int before = cycles_left;
        switch (opcode >> 4) {
        case 0x1:
        case 0x2:
        case 0x3: byte_group(opcode); break;
        case 0x4:
        case 0x5: word_group(opcode); break;
        case 0x6:
        case 0x7: branch_group(opcode); break;
        default: other_group(opcode);
        }
        cycles_left -= konami_cycles[opcode];
        if (pc == prev_pc) [[unlikely]]
            repeat_in_place(opcode, before - cycles_left);
    }

    u16 indexed_address() {
        const u8 post = fetch<u8>();
        if (konami_postbyte_cycles[post] == NO) {
            error_log_printf("KONAMI: Unknown/Invalid postbyte at PC = %04x\n", u16(pc - 1));
            return 0;
        }
        cycles_left -= konami_postbyte_cycles[post];
        const u16 place = plain_address(post & ~POST_INDIRECT);
        return post & POST_INDIRECT ? read<u16>(place) : place;
    }

private:
    // Such an instruction that finds its operand through ,--PC or [,--PC] runs again and again.
    // Where what it reads holds still (memory without a handler: nothing else runs in this CPU's
    // slice, and the instruction writes nothing), every run after the first is the same as the
    // first, and the rest of the slice is taken at once, a whole run at a time.
    void repeat_in_place(u8 opcode, int cost) {
        const int width = settled_operand_bytes(opcode);
        if (width == 0 || cost <= 0 || cycles_left <= 0 || !in_window(u16(pc + 1))) return;
        const u8 post = Memory::fetch_argument<u8>(u16(pc + 1));
        if ((post & ~POST_INDIRECT) != POST_BACK_ONTO_OPCODE) return;
        u16 place = pc;
        if (post & POST_INDIRECT) {
            if (!holds_still(place, 2)) return;
            place = read<u16>(place);
        }
        if (!holds_still(place, width)) return;
        const int runs = (cycles_left + cost - 1) / cost;
        cycles_left -= runs * cost;
    }

    static bool holds_still(u16 place, int width) {
        for (int n = 0; n < width; ++n) {
            if (Memory::quiet_stretch(u16(place + n)).size == 0) return false;
        }
        return true;
    }

    u16 plain_address(u8 post) {
        if (post == POST_EXTENDED) return fetch<u16>();
        if (post == POST_DIRECT) return dp << 8 | fetch<u8>();

        u16& base = index_register(post);
        const u16 start = base;  // PC counts from before an offset
        const u8 form = post & 7;
        if (bit(post, 7)) return start + (form == 7 ? d : i8(form == 0 ? a() : b()));
        switch (form) {
        case 4: return start + i8(fetch<u8>());
        case 5: return start + fetch<u16>();
        case 6: return start;
        default: return stepped_address(base, form);
        }
    }

    u16& index_register(u8 post) {
        switch (post >> 4 & 7) {
        case 2: return x;
        case 3: return y;
        case 5: return u;
        case 6: return s;
        default: return pc;
        }
    }

    // --- The opcode map ---

    // In fours: A and B with an immediate, then with memory.
    void byte_group(u8 opcode) {
        u8& byte = bit(opcode, 0) ? b() : a();
        const Mode mode = memory_if(bit(opcode, 1));
        switch (opcode & ~3) {
        case 0x10: apply(Alu::load, byte, mode); break;
        case 0x14: apply(Alu::add, byte, mode); break;
        case 0x18: apply(Alu::add_with_carry, byte, mode); break;
        case 0x1c: apply(Alu::subtract, byte, mode); break;
        case 0x20: apply(Alu::subtract_with_carry, byte, mode); break;
        case 0x24: apply(Alu::bitwise_and, byte, mode); break;
        case 0x28: apply(Alu::bit_test, byte, mode); break;
        case 0x2c: apply(Alu::exclusive_or, byte, mode); break;
        case 0x30: apply(Alu::bitwise_or, byte, mode); break;
        case 0x34: apply(Alu::compare, byte, mode); break;
        default: other_group(opcode);
        }
    }

    // In pairs: with an immediate, then with memory.
    void word_group(u8 opcode) {
        const Mode mode = memory_if(bit(opcode, 0));
        switch (opcode & ~1) {
        case 0x40: apply(Alu::load, d, mode); break;
        case 0x42: apply(Alu::load, x, mode); break;
        case 0x44: apply(Alu::load, y, mode); break;
        case 0x46: apply(Alu::load, u, mode); break;
        case 0x48: load_s(mode); break;
        case 0x4a: apply(Alu::compare, d, mode); break;
        case 0x4c: apply(Alu::compare, x, mode); break;
        case 0x4e: apply(Alu::compare, y, mode); break;
        case 0x50: apply(Alu::compare, u, mode); break;
        case 0x52: apply(Alu::compare, s, mode); break;
        case 0x54: apply(Alu::add, d, mode); break;
        case 0x56: apply(Alu::subtract, d, mode); break;
        default: other_group(opcode);
        }
    }

    // Row 7 holds the opposites of row 6, and the upper half of each row the long branches.
    void branch_group(u8 opcode) {
        const unsigned condition = (opcode & 7) << 1 | bit(opcode, 4);
        bit(opcode, 3) ? branch<u16>(condition) : branch<u8>(condition);
    }

    void other_group(u8 opcode) {
        // clang-format off
        switch (opcode) {
        case 0x08: load_indexed_address(x); break;
        case 0x09: load_indexed_address(y); break;
        case 0x0a: load_indexed_address(u); break;
        case 0x0b: load_indexed_address(s); break;
        case 0x0c: push_registers(s, u); break;
        case 0x0d: push_registers(u, s); break;
        case 0x0e: pull_registers(s, u); break;
        case 0x0f: pull_registers(u, s); break;

        case 0x38: case 0x39: set_lines(operand<u8>(memory_if(opcode == 0x39))); break;
        case 0x3a: store(a(), in_memory); break;
        case 0x3b: store(b(), in_memory); break;
        case 0x3c: set_cc(cc & fetch<u8>()); break;
        case 0x3d: set_cc(cc | fetch<u8>()); break;
        case 0x3e: exchange(fetch<u8>()); break;
        case 0x3f: transfer(fetch<u8>()); break;

        case 0x58: store(d, in_memory); break;
        case 0x59: store(x, in_memory); break;
        case 0x5a: store(y, in_memory); break;
        case 0x5b: store(u, in_memory); break;
        case 0x5c: store(s, in_memory); break;

        case 0x80: apply(Alu::clear, a()); break;
        case 0x81: apply(Alu::clear, b()); break;
        case 0x82: clear_memory<u8>(in_memory); break;
        case 0x83: case 0x84: case 0x85: on_a_b_or_memory(Alu::complement, opcode - 0x83); break;
        case 0x86: case 0x87: case 0x88: on_a_b_or_memory(Alu::negate, opcode - 0x86); break;
        case 0x89: case 0x8a: case 0x8b: on_a_b_or_memory(Alu::increment, opcode - 0x89); break;
        case 0x8c: case 0x8d: case 0x8e: on_a_b_or_memory(Alu::decrement, opcode - 0x8c); break;
        case 0x8f: pull(s, pc); break;  // RTS
        case 0x90: apply(Alu::test, a()); break;
        case 0x91: apply(Alu::test, b()); break;
        case 0x92: Alu::test(cc, operand<u8>(in_memory)); break;
        case 0x93: case 0x94: case 0x95: on_a_b_or_memory(Alu::shift_right, opcode - 0x93); break;
        case 0x96: case 0x97: case 0x98: on_a_b_or_memory(Alu::rotate_right, opcode - 0x96); break;
        case 0x99: case 0x9a: case 0x9b:
            on_a_b_or_memory(Alu::shift_right_arithmetic, opcode - 0x99);
            break;
        case 0x9c: case 0x9d: case 0x9e: on_a_b_or_memory(Alu::shift_left, opcode - 0x9c); break;
        case 0x9f: return_from_interrupt(); break;
        case 0xa0: case 0xa1: case 0xa2: on_a_b_or_memory(Alu::rotate_left, opcode - 0xa0); break;

        case 0xa8: pc = address(in_memory); break;  // JMP
        case 0xa9: call(address(in_memory)); break;
        case 0xaa: branch_to_subroutine<u8>(); break;
        case 0xab: branch_to_subroutine<u16>(); break;
        case 0xae: break;            // NOP
        case 0xb0: x += b(); break;  // ABX
        case 0xb1: a() = Alu::decimal_adjust(cc, a()); break;
        case 0xb2: sign_extend_b(); break;
        case 0xb3: multiply(); break;
        default: added_group(opcode);
        }
        // clang-format on
    }

    // The instructions that the 6809 lacks.
    void added_group(u8 opcode) {
        constexpr unsigned not_zero = 0x6;  // BNE's condition
        // clang-format off
        switch (opcode) {
        case 0xa3: modify<u16>(Alu::shift_right, in_memory); break;
        case 0xa4: modify<u16>(Alu::rotate_right, in_memory); break;
        case 0xa5: modify<u16>(Alu::shift_right_arithmetic, in_memory); break;
        case 0xa6: modify<u16>(Alu::shift_left, in_memory); break;
        case 0xa7: modify<u16>(Alu::rotate_left, in_memory); break;
        case 0xac: apply(Alu::decrement, b()); branch<u8>(not_zero); break;  // BDBNZ
        case 0xad: Alu::logical(cc, --x); branch<u8>(not_zero); break;       // XDBNZ

        case 0xb4: multiply_x_by_y(); break;
        case 0xb5: divide_x_by_b(); break;
        case 0xb6: for (; u != 0; cycles_left -= 2) move_byte(); break;  // BLKMOV
        case 0xb7: move_byte(); break;                                   // MOV1
        case 0xb8: case 0xb9: repeat_on_d(Alu::shift_right, opcode); break;
        case 0xba: case 0xbb: repeat_on_d(Alu::rotate_right, opcode); break;
        case 0xbc: case 0xbd: repeat_on_d(Alu::shift_right_arithmetic, opcode); break;
        case 0xbe: case 0xbf: repeat_on_d(Alu::shift_left, opcode); break;
        case 0xc0: case 0xc1: repeat_on_d(rotate_word_round, opcode); break;

        case 0xc2: apply(Alu::clear, d); break;
        case 0xc3: clear_memory<u16>(in_memory); break;
        case 0xc4: apply(Alu::negate, d); break;
        case 0xc5: modify<u16>(Alu::negate, in_memory); break;
        case 0xc6: apply(step_word<+1>, d); break;
        case 0xc7: modify<u16>(step_word<+1>, in_memory); break;
        case 0xc8: apply(step_word<-1>, d); break;
        case 0xc9: modify<u16>(step_word<-1>, in_memory); break;
        case 0xca: apply(Alu::test, d); break;
        case 0xcb: Alu::test(cc, operand<u16>(in_memory)); break;
        case 0xcc: apply(absolute, a()); break;
        case 0xcd: apply(absolute, b()); break;
        case 0xce: apply(absolute, d); break;
        case 0xcf: fill(a()); break;
        case 0xd0: fill(d); break;
        default: log_illegal();
        }
        // clang-format on
    }

    // --- Instructions ---

    void log_illegal() const { error_log_printf("KONAMI: illegal opcode at %04x\n", pc); }

    // LEA has no direct or extended form.
    void load_indexed_address(u16& target) {
        const u8 post = Memory::fetch_argument<u8>(pc);
        if (post != POST_EXTENDED && post != POST_DIRECT) return load_address(target);
        ++pc;
        cycles_left -= konami_postbyte_cycles[post];
        log_illegal();
    }

    [[gnu::always_inline]] void on_a_b_or_memory(UnaryOperation<u8> operation, int which) {
        which == 2 ? modify(operation, in_memory) : apply(operation, which == 0 ? a() : b());
    }

    static void set_lines(u8 lines) {
        if (konami_line_control_callback) konami_line_control_callback(lines);
    }

    // Each step is a function of D and the flags alone, and every one of these operations comes
    // back to a state it had within 17 steps: a shift stays put once D has emptied or filled, a
    // rotation through the carry repeats every 17 steps, one without it every 16. Once a step
    // meets the state of 1, 16 or 17 steps before, the rest of the count only goes round again.
    void repeat_on_d(UnaryOperation<u16> operation, u8 opcode) {
        const int count = operand<u8>(memory_if(bit(opcode, 0)));
        std::array<u32, 256> states;  // D and the flags before each step
        for (int step = 0; step < count; ++step) {
            const u32 state = u32{d} << 8 | cc;
            states[size_t(step)] = state;
            for (const int period : {1, 16, 17}) {
                if (step < period || states[size_t(step - period)] != state) continue;
                const u32 last = states[size_t(step - period + (count - step) % period)];
                d = u16(last >> 8);
                cc = u8(last);
                return;
            }
            apply(operation, d);
        }
    }

    void move_byte() {
        const u8 value = read<u8>(y++);
        write(x++, value);
        --u;
    }

    template <typename T>
    void fill(T value) {
        for (; u != 0; --u) {
            write(x, value);
            x += sizeof(T);
            cycles_left -= 1 + int{sizeof(T)};
        }
    }

    void multiply_x_by_y() {
        const u32 product = u32{x} * y;
        x = product >> 16;
        y = product;
        set_zero_and_carry(product == 0, bit(product, 15));
    }

    void divide_x_by_b() {
        const u8 divisor = b();
        b() = divisor ? x % divisor : 0;
        x = divisor ? x / divisor : 0;
        set_zero_and_carry(x == 0, bit(x, 7));
    }

    // --- TFR and EXG, which number the registers A, B, X, Y, S, U ---

    void transfer(u8 post) { set_numbered(post >> 4 & 7, numbered(post & 0x0f)); }

    void exchange(u8 post) {
        const u16 first = numbered(post >> 4), second = numbered(post & 0x0f);
        set_numbered(post >> 4, second);
        set_numbered(post & 0x0f, first);
    }

    u16 numbered(u8 number) {
        if (number < 2) return number == 0 ? a() : b();
        const u16* word = numbered_word(number);
        return word ? *word : 0xff;
    }

    void set_numbered(u8 number, u16 value) {
        if (number < 2) {
            (number == 0 ? a() : b()) = value;
        } else if (u16* word = numbered_word(number)) {
            *word = value;
        }
    }

    u16* numbered_word(u8 number) {
        switch (number) {
        case 2: return &x;
        case 3: return &y;
        case 4: return &s;
        case 5: return &u;
        default: error_log_printf("Unknown TFR/EXG idx at PC:%04x\n", pc); return nullptr;
        }
    }
};

KonamiContext cpu;

constexpr CpuModel konami_model = describe<cpu>({
    .type = CPU_KONAMI,
    .name = "KONAMI",
    .family = "KONAMI 5000x",
    .version = "1.0",
    .file = "src/cpu/konami/konami",
    .save_module = "konami",
    .exit = [] { konami_line_control_callback = nullptr; },
});

}  // namespace
}  // namespace m6809

extern const CpuTypeEntry cpu_konami_entry = cpu_type_entry<m6809::konami_model>();

}  // namespace vesk

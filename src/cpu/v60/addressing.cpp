/*
 * Turns an operand's mode byte, with the displacements or immediate behind it, into a register
 * number, an address or an immediate. decode() picks the set of modes by the m bit; the indexed
 * mode then takes a second mode byte and reuses the plain modes for its base. Reads move the
 * caller's position through a reference, so bytes must be taken in the order in which they lie in
 * memory. Autoincrement and autodecrement change their register during decoding, so a field must
 * be decoded only once.
 */
#include "cpu/v60/addressing.h"

#include "base/log.h"

namespace vesk::v60 {
namespace {

// The top three bits of a mode byte. The low five name a register.
enum PlainGroup : u8 { displaced = 0, indirect = 3, deferred = 4, registerless = 7 };
// Groups 0 to 2 have no name here: m_mode() takes them as the width of a double displacement.
enum MGroup : u8 { register_direct = 3, autoincrement, autodecrement, indexed, reserved };

// Mode bytes of the group without a register.
enum RegisterlessMode : u8 {
    PC_DISPLACED = 0xf0,  // below it, the immediates 0 to 15
    DIRECT = 0xf3,
    IMMEDIATE = 0xf4,
    PC_DEFERRED = 0xf8,
    DIRECT_DEFERRED = 0xfb,
    PC_DOUBLE = 0xfc,
};

// By the numbers under which they are logged.
enum Error : int {
    RESERVED_GROUP = 1,
    RESERVED_MODE = 2,
    INDEXED_QUICK = 4,
    RESERVED_INDEXED = 5,
    BITS_NOT_IN_MEMORY = 6,
};

constexpr const char* use_tags[] = {"AM1", "AM2", "AM3", "BAM1", "BAM2"};

// Modes with displacements come in threes, for a `width` of 0, 1 and 2: 8, 16 and 32 bits.
constexpr unsigned WIDTHS = 3;

class FieldDecoder {
public:
    FieldDecoder(u32& position, unsigned size, Use use)
        : position_(position), start_(position), size_(size), use_(use) {}

    Operand decode(bool m) {
        const u8 mode = next<u8>();
        if (m) return m_mode(mode);
        return group_of(mode) == registerless ? registerless_mode(mode) : based(mode);
    }

private:
    static unsigned group_of(u8 mode) { return mode >> 5; }
    static Operand memory(u32 base, u32 offset = 0) { return {Operand::in_memory, base, offset}; }

    bool addresses_bits() const { return use_ >= Use::bit_value; }

    template <typename T>
    T next() {
        position_ += sizeof(T);
        return read<T>(position_ - sizeof(T));
    }

    u32 unsigned_value(unsigned width) {
        return width == 0 ? next<u8>() : width == 1 ? next<u16>() : next<u32>();
    }

    // Also a bit offset, which may reach below its base.
    u32 displacement(unsigned width) { return sign_extend(unsigned_value(width), 8 << width); }

    u32 pointer(u32 base, unsigned width) { return read<u32>(base + displacement(width)); }

    Operand double_displaced(u32 base, unsigned width) {
        // A statement of its own, because both displacements move the position and C++ leaves the
        // order of function arguments open.
        const u32 inner = pointer(base, width);
        return memory(inner, displacement(width));
    }

    // The plain modes with a register, which can also be indexed.
    Operand based(u8 mode) {
        const unsigned group = group_of(mode);
        if (group == indirect) return memory(general(mode));
        // 0xa3 is group 5, so a 16-bit displacement from R3 leads to the pointer. Group 7 would
        // give a width of 3, but both callers take it out first.
        if (group >= deferred) return memory(pointer(general(mode), group - deferred));
        return memory(general(mode), displacement(group - displaced));
    }

    static bool is_absolute(u8 mode) {
        return (mode >= PC_DISPLACED && mode <= DIRECT) ||
               (mode >= PC_DEFERRED && mode <= DIRECT_DEFERRED);
    }

    // The modes without a register that can also be indexed.
    Operand absolute(u8 mode) {
        // The two direct modes are tested first, as the subtractions below would give them a width
        // of 3.
        if (mode == DIRECT) return memory(next<u32>());
        if (mode == DIRECT_DEFERRED) return memory(read<u32>(next<u32>()));
        if (mode >= PC_DEFERRED) return memory(pointer(PC, mode - PC_DEFERRED));
        return memory(PC, displacement(mode - PC_DISPLACED));
    }

    Operand registerless_mode(u8 mode) {
        if (mode < PC_DISPLACED || mode == IMMEDIATE) return immediate(mode);
        if (is_absolute(mode)) return absolute(mode);
        // Unsigned, so that 0xf5 to 0xf7 wrap to huge widths and fail the test, as does 0xff with
        // a width of 3.
        const unsigned width = mode - PC_DOUBLE;
        return width < WIDTHS ? double_displaced(PC, width) : invalid(RESERVED_MODE);
    }

    Operand immediate(u8 mode) {
        if (addresses_bits()) return invalid(BITS_NOT_IN_MEMORY);
        if (use_ == Use::store) {
            error_log_printf(mode == IMMEDIATE ? "CPU - AM3 - IMM\n" : "CPU - AM3 - IMMQ\n");
            if (mode == IMMEDIATE) position_ += 2 * size_;
            return {Operand::immediate, 0};
        }
        if (mode != IMMEDIATE) return {Operand::immediate, bits(mode, 0, 4)};
        const unsigned width = std::countr_zero(size_);
        return {Operand::immediate, width < WIDTHS ? unsigned_value(width) : 0};
    }

    Operand m_mode(u8 mode) {
        u32& reg = general(mode);
        switch (group_of(mode)) {
        case register_direct:
            if (addresses_bits()) return invalid(BITS_NOT_IN_MEMORY);
            return {Operand::in_register, bits(mode, 0, 5)};
        // The operand keeps the old address: with the register at 0x100 and a size of 4, the
        // register becomes 0x104 and the operand lies at 0x100.
        case autoincrement: reg += size_; return memory(reg - size_);
        case autodecrement: reg -= size_; return memory(reg);
        case indexed: return indexed_by(addresses_bits() ? reg : reg * size_);
        case reserved: return invalid(RESERVED_GROUP);
        default: return double_displaced(reg, group_of(mode));
        }
    }

    Operand indexed_by(u32 offset) {
        const u8 mode = next<u8>();
        // address() folds in the base's displacement as bytes and leaves the offset to the index
        // alone, which for the bit uses counts bits.
        if (group_of(mode) != registerless) return memory(based(mode).address(), offset);
        if (is_absolute(mode)) return memory(absolute(mode).address(), offset);
        return invalid(mode < PC_DISPLACED ? INDEXED_QUICK : RESERVED_INDEXED);
    }

    Operand invalid(Error error) {
        if (use_ == Use::value && error == RESERVED_GROUP) {
            error_log_printf("CPU - AM1 - 1 (PC=%06x)", PC);
        } else {
            error_log_printf("CPU - %s - %d\n", use_tags[int(use_)], error);
        }
        // Whatever was read, the field counts as its mode byte alone. After a bad indexed mode
        // this steps back over the second byte.
        position_ = start_ + 1;
        return {Operand::immediate, 0};
    }

    u32& position_;
    u32 start_;
    unsigned size_;
    Use use_;
};

}  // namespace

[[gnu::flatten]] Operand decode_field(u32& position, bool m, unsigned size, Use use) {
    return FieldDecoder(position, size, use).decode(m);
}

}  // namespace vesk::v60

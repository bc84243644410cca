/*
 * Finds a register's row by number, then reads, writes or prints the live value behind it. Text is
 * made from what get returns, so a getter shapes it too.
 */
#include "cpu/register_table.h"

#include <algorithm>
#include <cstring>

#include "base/text.h"

namespace vesk {

// The host is little-endian, so the first bytes of a number are its low ones.
u32 Register::get() const {
    if (getter) return getter();
    u32 value = 0;
    std::memcpy(&value, storage, std::min<size_t>(size, sizeof value));
    return value;
}

void Register::set(u32 value) const {
    value &= write_mask;
    if (setter) {
        setter(value);
    } else if (storage) {
        // Widened so that a 64-bit register can be filled; its high half becomes zero.
        const u64 extended = value;
        std::memcpy(storage, &extended, size);
    }
    if (after_write) after_write();
}

std::string Register::text() const {
    if (!format || (is_shown && !is_shown())) return "";
    return string_printf(format, get());
}

const Register* find_register(std::span<const Register> table, int number) {
    // Rows without a second number hold 0 there and would match.
    if (number == 0) return nullptr;
    for (const Register& row : table) {
        if (row.number == number || row.second_number == number) return &row;
    }
    return nullptr;
}

}  // namespace vesk

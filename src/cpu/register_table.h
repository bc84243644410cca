// A core describes its registers once, in a table that serves access by number, the register texts
// and the save-state entries. Rows point into the core's live state, which must be a global.
//
//     constexpr Register registers[] = {
//         reg(X_REG_PC, "PC:%04X", cpu.pc).also(REG_PC).saved_as("PC"),
//         reg(X_REG_D3, "D3:%08X", cpu.d[3]),
//         reg(X_REG_SR, "SR:%04X", pack_status, unpack_status),
//         reg(REG_PREVIOUSPC, nullptr, cpu.prev_pc).read_only(),
//         saved("D", cpu.d),
//     };
#pragma once

#include <array>
#include <span>
#include <string>

#include "core/save_state.h"

namespace vesk {

struct Register {
private:
    static void ignore(u32) {}

    template <typename T>
    constexpr Register with(T Register::*field, T value) const {
        Register changed = *this;
        changed.*field = value;
        return changed;
    }

public:
    int number = 0;  // 0: not reachable by number
    int second_number = 0;
    const char* format = nullptr;  // takes one u32; null: the register has no text
    const char* save_name = nullptr;

    void* storage = nullptr;
    u32 size = 0;
    u32 write_mask = 0xffffffff;
    void (*add_to_state)(const char* module, int cpu, const char* name, void* storage) = nullptr;

    // Where given, these take the place of the storage.
    u32 (*getter)() = nullptr;
    void (*setter)(u32 value) = nullptr;

    void (*after_write)() = nullptr;
    bool (*is_shown)() = nullptr;

    constexpr Register also(int other) const { return with(&Register::second_number, other); }
    constexpr Register saved_as(const char* name) const { return with(&Register::save_name, name); }
    constexpr Register masked(u32 mask) const { return with(&Register::write_mask, mask); }
    constexpr Register read_by(u32 (*get)()) const { return with(&Register::getter, get); }
    constexpr Register written_by(void (*set)(u32)) const { return with(&Register::setter, set); }
    constexpr Register read_only() const { return written_by(ignore); }
    constexpr Register then(void (*hook)()) const { return with(&Register::after_write, hook); }
    constexpr Register shown_if(bool (*test)()) const { return with(&Register::is_shown, test); }

    u32 get() const;
    void set(u32 value) const;
    std::string text() const;
};

// State that is only saved: a number, a flag, or an array of them.
template <typename T>
constexpr Register saved(const char* name, T& storage) {
    const auto add_to_state = [](const char* module, int cpu, const char* entry, void* data) {
        state_save_add(module, cpu, entry, *static_cast<T*>(data));
    };
    return {
        .save_name = name, .storage = &storage, .size = sizeof(T), .add_to_state = add_to_state};
}

// A register kept in a variable. It reads zero-extended; of a 64-bit one, the low half.
template <typename T>
constexpr Register reg(int number, const char* format, T& storage) {
    static_assert(std::is_integral_v<T> || std::is_enum_v<T>);
    Register row = saved(nullptr, storage);
    row.number = number;
    row.format = format;
    if (std::is_same_v<T, bool>) row.write_mask = 1;
    return row;
}

// A register that is worked out from others. Without `set`, writes are ignored.
constexpr Register reg(int number, const char* format, u32 (*get)(), void (*set)(u32) = nullptr) {
    return {.number = number, .format = format, .getter = get, .setter = set};
}

// The state of an input line. Writing it drives the line.
template <void (*SetLine)(int, int), int Line, typename T>
constexpr Register line_register(int number, const char* format, T& state) {
    return reg(number, format, state).written_by([](u32 value) { SetLine(Line, value); });
}

// The rows `row(0)` to `row(Count - 1)`, for a file of like registers.
template <size_t Count, typename Row>
constexpr std::array<Register, Count> register_file(Row row) {
    std::array<Register, Count> rows;
    for (size_t n = 0; n < Count; ++n) rows[n] = row(int(n));
    return rows;
}

// One table out of several, for relatives that add to what they have in common.
template <typename... Tables>
constexpr auto join_registers(const Tables&... tables) {
    std::array<Register, (sizeof(Tables) + ...) / sizeof(Register)> rows;
    size_t next = 0;
    for (const auto table : {std::span<const Register>(tables)...}) {
        for (const Register& row : table) rows[next++] = row;
    }
    return rows;
}

// The first row of that number, or null.
const Register* find_register(std::span<const Register> table, int number);

}  // namespace vesk

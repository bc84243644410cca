// Constant tables that are put together from parts while the program is compiled: port lists and
// ROM lists. A table converts to the span that a game record holds.
#pragma once

#include <array>

#include "base/types.h"

namespace vesk {

// Not constexpr, so that a table which calls it does not compile. The error shows the reason.
void table_is_wrong(const char* reason);

template <typename Row, size_t Capacity>
class Table {
public:
    using value_type = Row;
    static constexpr size_t capacity = Capacity;

    constexpr void append(const Row& row) { rows_[count_++] = row; }

    template <size_t N>
    constexpr void append(const Table<Row, N>& other) {
        for (const Row& row : other) append(row);
    }

    constexpr size_t size() const { return count_; }
    constexpr const Row* data() const { return rows_.data(); }
    constexpr const Row* begin() const { return data(); }
    constexpr const Row* end() const { return data() + count_; }
    constexpr const Row& operator[](size_t index) const { return rows_[index]; }
    constexpr Row& operator[](size_t index) { return rows_[index]; }

private:
    std::array<Row, Capacity> rows_{};
    size_t count_ = 0;
};

// A part of a table is a single row or another table.
template <typename Part>
struct AsTable {
    using Type = Table<Part, 1>;
};

template <typename Row, size_t Capacity>
struct AsTable<Table<Row, Capacity>> {
    using Type = Table<Row, Capacity>;
};

template <typename... Parts>
inline constexpr size_t rows_in = (size_t{0} + ... + AsTable<Parts>::Type::capacity);

// The rows of all the parts, in order.
template <typename First, typename... Rest>
constexpr auto join(const First& first, const Rest&... rest) {
    Table<typename AsTable<First>::Type::value_type, rows_in<First, Rest...>> table;
    table.append(first);
    (table.append(rest), ...);
    return table;
}

}  // namespace vesk

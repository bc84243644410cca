// Indexing with what the game's program chose. A value that the program wrote (a register, a RAM
// byte, a map row's offset, a loaded state) indexes only through these, through `bank_select`, or
// through the drawing services, which bound their codes and colours themselves:
//
//     MappedRam<u8> background;                                  // published by its map row:
//     {0xd000, 0xdfff, HANDLER_RAM, {HANDLER_RAM, &background}},
//     const u8 attributes = background[index + 0x800];           // wraps round the RAM
//
//     u8 clut[128][16];
//     const u8* row = wrapped(clut, clut_bank);                  // wraps round the array
//
//     for (StepBudget budget{0x10000}; budget.take();) { ... }   // a list that could be endless
//
// Each wraps as the board's address lines would where the size is a power of two.
#pragma once

#include <array>
#include <span>

#include "base/types.h"

namespace vesk {

// RAM that a map row publishes: where it lies and its length, set before the machine starts. An
// index past its end wraps round.
template <typename T>
struct MappedRam {
    T* base = nullptr;
    u32 size = 0;  // in bytes, as the row publishes it

    u32 count() const { return size / sizeof(T); }

    T& operator[](u32 index) const {
        const u32 n = count();
        return base[index < n ? index : index % n];
    }

    std::span<T> span() const { return {base, count()}; }
};

// An element of a driver's own table, chosen by the program: the index wraps round the table.
template <typename T, size_t N>
constexpr T& wrapped(T (&items)[N], u32 index) {
    return items[index % N];
}

template <typename T, size_t N>
constexpr T& wrapped(std::array<T, N>& items, u32 index) {
    return items[index % N];
}

template <typename T, size_t N>
constexpr const T& wrapped(const std::array<T, N>& items, u32 index) {
    return items[index % N];
}

// Of a span that is not empty, such as a ROM region.
template <typename T>
constexpr T& wrapped(std::span<T> items, u32 index) {
    return items[index < items.size() ? index : index % items.size()];
}

// How many steps a loop that the program steers may take: a display list, a blitter's run, a DMA.
class StepBudget {
public:
    explicit constexpr StepBudget(u32 steps) : left_(steps) {}

    // Takes one step; false once none are left.
    constexpr bool take() {
        if (left_ == 0) return false;
        --left_;
        return true;
    }

    // Takes so many steps at once, such as the pixels of one drawing; false once too few are left,
    // which spends the rest.
    constexpr bool take(u32 steps) {
        if (left_ < steps) {
            left_ = 0;
            return false;
        }
        left_ -= steps;
        return true;
    }

    constexpr bool spent() const { return left_ == 0; }

private:
    u32 left_;
};

}  // namespace vesk

// How a driver says what a CPU sees: one table of address ranges, with a read and a write column.
//
// In each direction the first matching row wins, and `{}` leaves that direction to later rows.
// Addresses are byte addresses on every bus.
#pragma once

#include <array>
#include <concepts>
#include <span>

#include "base/types.h"

namespace vesk {

// What a column can name in place of a function.
// clang-format off
enum HandlerValue : u8 {
    HANDLER_NONE,
    HANDLER_BANK1,  HANDLER_BANK2,  HANDLER_BANK3,  HANDLER_BANK4,  HANDLER_BANK5,  HANDLER_BANK6,
    HANDLER_BANK7,  HANDLER_BANK8,  HANDLER_BANK9,  HANDLER_BANK10, HANDLER_BANK11, HANDLER_BANK12,
    HANDLER_BANK13, HANDLER_BANK14, HANDLER_BANK15, HANDLER_BANK16, HANDLER_BANK17, HANDLER_BANK18,
    HANDLER_BANK19, HANDLER_BANK20, HANDLER_BANK21, HANDLER_BANK22, HANDLER_BANK23, HANDLER_BANK24,
    HANDLER_RAM,            // the CPU's own memory, at the same address
    HANDLER_ROM,            // reads as RAM; writes are logged and dropped
    HANDLER_RAMROM,         // RAM whose writes also reach the decrypted opcodes
    HANDLER_NOP,            // reads 0, ignores writes
    HANDLER_UNMAPPED = 31,  // logged; lets a variant take out a row of its base map
};
// clang-format on

inline constexpr int MAX_BANKS = 24;

// A handler's offset counts bus-wide elements from the start of its row. A set bit of `mem_mask`
// marks a data bit that the access does not touch.
template <typename T>
struct HandlerTypes {
    using Read = T (*)(u32 offset, T mem_mask);
    using Write = void (*)(u32 offset, T data, T mem_mask);
};

template <>
struct HandlerTypes<u8> {
    using Read = u8 (*)(u32 offset);
    using Write = void (*)(u32 offset, u8 data);
};

template <typename T>
using ReadFunction = typename HandlerTypes<T>::Read;
template <typename T>
using WriteFunction = typename HandlerTypes<T>::Write;

// Stores the bits that a write touches.
template <typename T>
constexpr void combine_data(T& target, T data, T mem_mask) {
    target = T((target & mem_mask) | (data & ~mem_mask));
}

// Whether an access touches the lowest byte of the bus, or the one above it.
constexpr bool accessing_low_byte(u32 mem_mask) { return (mem_mask & 0x00ff) == 0; }
constexpr bool accessing_high_byte(u32 mem_mask) { return (mem_mask & 0xff00) == 0; }

template <typename T>
struct ReadHandler {
    constexpr ReadHandler() = default;
    constexpr ReadHandler(HandlerValue special) : value(special) {}
    constexpr ReadHandler(ReadFunction<T> handler) : function(handler) {}

    HandlerValue value = HANDLER_NONE;
    ReadFunction<T> function = nullptr;
};

template <typename Ram, typename T>
concept Publishable =
    std::same_as<decltype(Ram::base), T*> && std::same_as<decltype(Ram::size), u32>;

// `base` and `size` receive the memory behind the row and its length in bytes, before the game's
// init function runs.
template <typename T>
struct WriteHandler {
    constexpr WriteHandler() = default;
    constexpr WriteHandler(HandlerValue special, T** base = nullptr, u32* size = nullptr)
        : value(special), base_out(base), size_out(size) {}
    constexpr WriteHandler(WriteFunction<T> handler, T** base = nullptr, u32* size = nullptr)
        : function(handler), base_out(base), size_out(size) {}

    // Or into one object that holds both, as drivers' `MappedRam` does.
    template <typename Ram>
    requires Publishable<Ram, T>
    constexpr WriteHandler(HandlerValue special, Ram* ram)
        : value(special), base_out(&ram->base), size_out(&ram->size) {}
    template <typename Ram>
    requires Publishable<Ram, T>
    constexpr WriteHandler(WriteFunction<T> handler, Ram* ram)
        : function(handler), base_out(&ram->base), size_out(&ram->size) {}

    HandlerValue value = HANDLER_NONE;
    WriteFunction<T> function = nullptr;
    T** base_out = nullptr;
    u32* size_out = nullptr;
};

template <typename T>
struct MapRow {
    u32 start = 0;
    u32 end = 0;  // inclusive
    ReadHandler<T> read;
    WriteHandler<T> write;
};

// A map of any of the three widths, as a CPU slot holds it. The rows must outlive the run.
struct AddressMap {
    constexpr AddressMap() = default;

    // `decoded_bits` is for a board that wires fewer address lines than its CPU has.
    template <typename T, size_t N>
    constexpr AddressMap(const MapRow<T> (&table)[N], int decoded_bits = 0)
        : AddressMap(std::span<const MapRow<T>>(table), decoded_bits) {}

    template <typename T, size_t N>
    constexpr AddressMap(const std::array<MapRow<T>, N>& table, int decoded_bits = 0)
        : AddressMap(std::span<const MapRow<T>>(table), decoded_bits) {}

    template <typename T>
    constexpr AddressMap(std::span<const MapRow<T>> table, int decoded_bits = 0)
        : data_bits(8 * sizeof(T)), address_bits(decoded_bits) {
        if constexpr (sizeof(T) == 1) rows8 = table;
        if constexpr (sizeof(T) == 2) rows16 = table;
        if constexpr (sizeof(T) == 4) rows32 = table;
    }

    int data_bits = 0;     // 0: there is no map
    int address_bits = 0;  // 0: all of them
    std::span<const MapRow<u8>> rows8;
    std::span<const MapRow<u16>> rows16;
    std::span<const MapRow<u32>> rows32;
};

}  // namespace vesk

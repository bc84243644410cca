// Memory maps made from other maps, and the handlers that many boards' maps need.
//
// A bank is switched with `bank_select` (core/memory.h), which stays inside its region; a save
// state holds every bank's selection by itself. A masked write is merged with `combine_data`.
#pragma once

#include <algorithm>
#include <type_traits>

#include "core/memory.h"
#include "core/memory_map.h"
#include "core/regions.h"
#include "video/tilemap.h"

namespace vesk {

// --- Maps ---------------------------------------------------------------------------------------

// The rows of several maps, each a plain array or the result of one of these functions.
template <typename First, typename... Rest>
constexpr auto join_maps(const First& first, const Rest&... rest) {
    using Row = std::remove_cvref_t<decltype(first[0])>;
    std::array<Row, (sizeof(First) + ... + sizeof(Rest)) / sizeof(Row)> rows;
    auto end = std::copy(std::begin(first), std::end(first), rows.begin());
    ((end = std::copy(std::begin(rest), std::end(rest), end)), ...);
    return rows;
}

// A variant of `base`: the `changes` come first, and so win. HANDLER_UNMAPPED takes a range out.
template <typename Map, size_t N>
constexpr auto amend_map(const Map& base,
                         const std::remove_cvref_t<decltype(base[0])> (&changes)[N]) {
    return join_maps(changes, base);
}

// `map` and its mirrors: `Count` copies in all, `stride` apart. Only the first publishes pointers.
// HANDLER_RAM is other memory at every address, so RAM is mirrored with `shared_ram_r` and `_w`.
template <size_t Count, typename T, size_t N>
constexpr std::array<MapRow<T>, Count * N> mirrored(const MapRow<T> (&map)[N], u32 stride) {
    std::array<MapRow<T>, Count * N> rows;
    for (size_t i = 0; i < rows.size(); ++i) {
        MapRow<T>& row = rows[i] = map[i % N];
        row.start += u32(i / N) * stride;
        row.end += u32(i / N) * stride;
        if (i < N) continue;
        row.write.base_out = nullptr;
        row.write.size_out = nullptr;
    }
    return rows;
}

// --- Banks --------------------------------------------------------------------------------------

// Bank `number` of the `size`-byte banks that `region` holds from `first` on. A number past the
// last wraps round them, as the address lines that no ROM answers would make it.
inline void bank_select_numbered(int bank, int region, u32 first, u32 size, u32 number) {
    const u32 length = region_length(region);
    const u32 count = length > first ? (length - first) / size : 0;
    bank_select(bank, region, first + (count ? number % count : 0) * size);
}

// --- Reads that the board answers with a fixed value: open bus, a strap, an unfitted chip ------

template <u8 Value>
u8 constant_r(u32) {
    return Value;
}

// --- RAM that appears elsewhere: in a mirror, or in another CPU's map ---------------------------
//
//     {0xc000, 0xc7ff, HANDLER_RAM, {HANDLER_RAM, &mailbox}},              // its owner
//     {0x8000, 0x87ff, shared_ram_r<mailbox>, shared_ram_w<mailbox>},      // anyone else
//
// `Mask` repeats the RAM through a row that is longer than it is.

template <auto& Ram, u32 Mask = ~0u>
u8 shared_ram_r(u32 offset) {
    return Ram[offset & Mask];
}

template <auto& Ram, u32 Mask = ~0u>
void shared_ram_w(u32 offset, u8 data) {
    Ram[offset & Mask] = data;
}

// The element of the RAM that a pointer variable or a `MappedRam` leads to.
template <auto& Ram>
using RamElement = std::remove_reference_t<decltype(Ram[0])>;

// For 16-bit and 32-bit buses. Byte RAM on one lane is `lsb_r<shared_ram_r<ram>>` and so on.
template <auto& Ram, u32 Mask = ~0u>
RamElement<Ram> shared_wide_ram_r(u32 offset, RamElement<Ram>) {
    return Ram[offset & Mask];
}

template <auto& Ram, u32 Mask = ~0u>
void shared_wide_ram_w(u32 offset, RamElement<Ram> data, RamElement<Ram> mem_mask) {
    combine_data(Ram[offset & Mask], data, mem_mask);
}

// --- RAM that holds a tilemap -------------------------------------------------------------------
//
// The tile of an offset is `(offset >> Shift) & Mask`: `Shift` is for attributes that lie between
// the codes, and `Mask` for those that follow them.

template <auto& Ram, Tilemap*& Layer, int Shift = 0, u32 Mask = ~0u>
void tile_ram_w(u32 offset, u8 data) {
    if (Ram[offset] == data) return;
    Ram[offset] = data;
    tilemap_dirty_tile(Layer, offset >> Shift & Mask);
}

template <auto& Ram, Tilemap*& Layer, int Shift = 0, u32 Mask = ~0u>
void wide_tile_ram_w(u32 offset, RamElement<Ram> data, RamElement<Ram> mem_mask) {
    const RamElement<Ram> before = Ram[offset];
    combine_data(Ram[offset], data, mem_mask);
    if (Ram[offset] != before) tilemap_dirty_tile(Layer, offset >> Shift & Mask);
}

// For boards whose tile RAM has no byte strobes: a write stores the whole word the bus carries.
template <auto& Ram, Tilemap*& Layer, int Shift = 0, u32 Mask = ~0u>
void whole_word_tile_ram_w(u32 offset, RamElement<Ram> data, RamElement<Ram>) {
    if (Ram[offset] == data) return;
    Ram[offset] = data;
    tilemap_dirty_tile(Layer, offset >> Shift & Mask);
}

}  // namespace vesk

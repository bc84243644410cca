// Konami's K053251 priority encoder: sixteen 6-bit registers that give each layer of the board's
// picture a priority and a palette bank. The board reads them to order and colour what it draws.
//
//     {0x0e0000, 0x0e001f, {}, lsb_w<K053251_w>},
//     const int order = K053251_get_priority(K053251_CI2);
//     const int base = K053251_get_palette_index(K053251_CI0);
#pragma once

#include <array>
#include <cstddef>
#include <utility>

#include "base/types.h"

namespace vesk {

// The five colour inputs whose palette banks registers 9 and 10 hold.
inline constexpr int K053251_CI0 = 0;
inline constexpr int K053251_CI1 = 1;
inline constexpr int K053251_CI2 = 2;
inline constexpr int K053251_CI3 = 3;
inline constexpr int K053251_CI4 = 4;

// From the video start: the registers start clear and go into saved states.
void K053251_vh_start();

// A changed palette bank renders every tilemap again.
void K053251_w(u32 offset, u8 data);

int K053251_get_priority(int input);
int K053251_get_palette_index(int input);

// The order, back to front, in which a board draws its layers 0 to N - 1 of these priorities: a
// larger value lies further back. The boards sort with fixed compare-and-swap steps, each place
// against every later one in turn, swapping only for a strictly larger value behind it.
template <size_t N>
constexpr std::array<int, N> K053251_sort_layers(const std::array<int, N>& priority) {
    std::array<int, N> order{};
    for (size_t i = 0; i < N; ++i) order[i] = int(i);
    for (size_t i = 0; i + 1 < N; ++i) {
        for (size_t j = i + 1; j < N; ++j) {
            if (priority[size_t(order[i])] < priority[size_t(order[j])]) {
                std::swap(order[i], order[j]);
            }
        }
    }
    return order;
}

// The codes of `priority_map` that hide a sprite of class `p`: none when it lies behind the
// frontmost layer (the last drawn), and one more layer's for each that it passes. The layers are
// drawn with codes 1, 2, 4 (and 8), so the masks are those of three or four layers.
template <size_t N>
constexpr u32 k053251_sprite_mask(int p, const std::array<int, N>& layerpri) {
    static_assert(N == 3 || N == 4);
    constexpr std::array<u32, 5> masks =
        N == 3 ? std::array<u32, 5>{0, 0xf0, 0xfc, 0xfe}
               : std::array<u32, 5>{0, 0xff00, 0xfff0, 0xfffc, 0xfffe};
    for (size_t passed = 0; passed < N; ++passed) {
        if (p <= layerpri[N - 1 - passed]) return masks[passed];
    }
    return masks[N];
}

}  // namespace vesk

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

// The layers of a frame as a board draws them, back to front: which of the entries it sorted
// lies in each place, and the priority of that place, the largest first. The sprites' masks are
// taken against the places, not against the layers' own numbering.
template <size_t N>
struct K053251Layers {
    std::array<int, N> order{};
    std::array<int, N> priority{};
};

// A larger priority lies further back. The boards sort with fixed compare-and-swap steps, each
// place against every later one in turn, swapping only for a strictly larger value behind it.
template <size_t N>
constexpr K053251Layers<N> K053251_sort_layers(const std::array<int, N>& priority) {
    K053251Layers<N> sorted{.priority = priority};
    for (size_t i = 0; i < N; ++i) sorted.order[i] = int(i);
    for (size_t i = 0; i + 1 < N; ++i) {
        for (size_t j = i + 1; j < N; ++j) {
            if (sorted.priority[i] < sorted.priority[j]) {
                std::swap(sorted.order[i], sorted.order[j]);
                std::swap(sorted.priority[i], sorted.priority[j]);
            }
        }
    }
    return sorted;
}

// The codes of `priority_map` that hide a sprite of class `p`: none when its class is no larger
// than the frontmost place's priority (the place drawn last), and one more place's code for each
// place in front of it. The places are drawn with codes 1, 2, 4 (and 8), back to front.
template <size_t N>
constexpr u32 k053251_sprite_mask(int p, const K053251Layers<N>& layers) {
    static_assert(N == 3 || N == 4);
    constexpr std::array<u32, 5> masks =
        N == 3 ? std::array<u32, 5>{0, 0xf0, 0xfc, 0xfe}
               : std::array<u32, 5>{0, 0xff00, 0xfff0, 0xfffc, 0xfffe};
    for (size_t passed = 0; passed < N; ++passed) {
        if (p <= layers.priority[N - 1 - passed]) return masks[passed];
    }
    return masks[N];
}

}  // namespace vesk

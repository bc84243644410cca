// Konami's K053251 priority encoder: sixteen 6-bit registers that give each layer of the board's
// picture a priority and a palette bank. The board reads them to order and colour what it draws.
//
//     {0x0e0000, 0x0e001f, {}, lsb_w<K053251_w>},
//     const int order = K053251_get_priority(K053251_CI2);
//     const int base = K053251_get_palette_index(K053251_CI0);
#pragma once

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

}  // namespace vesk

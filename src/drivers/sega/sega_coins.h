// The coinage switches of Sega's System E and C boards: four bits for each chute, with the same
// fifteen settings; what the sixteenth, 0, does is each board's own.
#pragma once

#include "drivers/driver.h"

namespace vesk::sega {

inline constexpr DipSetting coin_settings[] = {
    {0x7, "4 Coins/1 Credit"},      {0x8, "3 Coins/1 Credit"},
    {0x9, "2 Coins/1 Credit"},      {0x5, "2 Coins/1 Credit 5/3 6/4"},
    {0x4, "2 Coins/1 Credit, 4/3"}, {0xf, "1 Coin/1 Credit", is_default},
    {0x3, "1 Coin/1 Credit, 5/6"},  {0x2, "1 Coin/1 Credit, 4/5"},
    {0x1, "1 Coin/1 Credit, 2/3"},  {0x6, "2 Coins/3 Credits"},
    {0xe, "1 Coin/2 Credits"},      {0xd, "1 Coin/3 Credits"},
    {0xc, "1 Coin/4 Credits"},      {0xb, "1 Coin/5 Credits"},
    {0xa, "1 Coin/6 Credits"},
};

}  // namespace vesk::sega

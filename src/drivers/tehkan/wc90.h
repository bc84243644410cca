// What World Cup '90 and its bootleg share: the programs' regions, and the two banks of switches
// but for one name.
#pragma once

#include "drivers/common/roms.h"
#include "drivers/common/switches.h"

namespace vesk {

// The main and the sub CPU's programs, each with its banked ROM at 0x10000; the sound program.
constexpr auto wc90_program_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("", 0x00000, 0x8000),
         rom_load("", 0x10000, 0x10000), rom_region(REGION_TYPE_CPU2, 0x20000),
         rom_load("", 0x00000, 0xc000), rom_load("", 0x10000, 0x10000),
         rom_region(REGION_TYPE_CPU3, 0x10000), rom_load("", 0x0000, 0xc000));

// clang-format off
constexpr auto wc90_dsw1(const char* countdown, const char* normal, const char* fast) {
    return port(
        dip(0x0f, "Coinage", {{0x00, "10 Coins/1 Credit"}, {0x08, "9 Coins/1 Credit"},
                              {0x04, "8 Coins/1 Credit"}, {0x0c, "7 Coins/1 Credit"},
                              {0x02, "6 Coins/1 Credit"}, {0x0a, "5 Coins/1 Credit"},
                              {0x06, "4 Coins/1 Credit"}, {0x0e, "3 Coins/1 Credit"},
                              {0x09, "2 Coins/1 Credit"}, {0x0f, "1 Coin/1 Credit", is_default},
                              {0x01, "2 Coins/3 Credits"}, {0x07, "1 Coin/2 Credits"},
                              {0x0b, "1 Coin/3 Credits"}, {0x03, "1 Coin/4 Credits"},
                              {0x0d, "1 Coin/5 Credits"}, {0x05, "1 Coin/6 Credits"}}),
        dip(0x30, "Difficulty", {{0x30, "Easy", is_default}, {0x10, "Normal"}, {0x20, "Hard"},
                                 {0x00, "Hardest"}}),
        dip(0x40, countdown, {{0x40, normal, is_default}, {0x00, fast}}),
        dip(0x80, "Demo Sounds", {{0x00, "Off"}, {0x80, "On", is_default}}));
}

constexpr auto wc90_dsw2(const char* two_player_time) {
    return port(
        dip(0x03, "1 Player Game Time", {{0x01, "1:00"}, {0x02, "1:30"}, {0x03, "2:00", is_default},
                                         {0x00, "2:30"}}),
        dip(0x1c, two_player_time, {{0x0c, "1:00"}, {0x14, "1:30"}, {0x04, "2:00"}, {0x18, "2:30"},
                                    {0x1c, "3:00", is_default}, {0x08, "3:30"}, {0x10, "4:00"},
                                    {0x00, "5:00"}}),
        unknown_switches<0x60>(),
        dip(0x80, "Language", {{0x00, "English", is_default}, {0x80, "Japanese"}}));
}
// clang-format on

}  // namespace vesk

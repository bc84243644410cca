// The switches and controls that Konami's 8-bit boards of 1982-1985 share: two banks of coinage
// with sixteen settings each, the coin and start buttons, and an 8-way stick on the low bits.
#pragma once

#include <algorithm>

#include "drivers/driver.h"

namespace vesk {

// Sixteen settings from "4 Coins/1 Credit" to "1 Coin/7 Credits" and, at 0, `zero`; which value
// gives which of the others is not known.
constexpr auto konami_coinage(u16 mask, const char* name, const char* zero = "Unknown") {
    DipSetting settings[16];
    for (u16 value = 0; value < 16; ++value) {
        settings[value] = {value, value == 0 ? zero : "Unknown", value == 15};
    }
    return dip_field(mask, name, settings);
}

constexpr auto konami_coinage_port(const char* coin_a_zero = "Unknown",
                                   const char* coin_b_zero = "Unknown") {
    return port(konami_coinage(0x0f, "Coin A", coin_a_zero),
                konami_coinage(0xf0, "Coin B", coin_b_zero));
}

// The coinage whose every setting is known, from the sports boards on, but for what 0 gives.
inline constexpr DipSetting konami_coin_settings[15] = {{0x0f, "1 Coin/1 Credit", is_default},
                                                        {0x02, "4 Coins/1 Credit"},
                                                        {0x05, "3 Coins/1 Credit"},
                                                        {0x08, "2 Coins/1 Credit"},
                                                        {0x04, "3 Coins/2 Credits"},
                                                        {0x01, "4 Coins/3 Credits"},
                                                        {0x03, "3 Coins/4 Credits"},
                                                        {0x07, "2 Coins/3 Credits"},
                                                        {0x0e, "1 Coin/2 Credits"},
                                                        {0x06, "2 Coins/5 Credits"},
                                                        {0x0d, "1 Coin/3 Credits"},
                                                        {0x0c, "1 Coin/4 Credits"},
                                                        {0x0b, "1 Coin/5 Credits"},
                                                        {0x0a, "1 Coin/6 Credits"},
                                                        {0x09, "1 Coin/7 Credits"}};

// With `zero` at 0.
constexpr auto konami_coinage_known(u16 mask, const char* name, const char* zero) {
    DipSetting settings[16];
    std::ranges::copy(konami_coin_settings, settings);
    settings[15] = {0x00, zero};
    return dip_field(mask, name, settings);
}

// With nothing at 0.
constexpr auto konami_coinage_known(u16 mask, const char* name) {
    return dip_field(mask, name, konami_coin_settings);
}

// The same settings with the four switches wired in the other order, and "Free Play" at 0.
constexpr auto konami_coinage_reversed(u16 mask, const char* name) {
    const auto reversed = [](u16 value) {
        return u16(bit(value, 0) << 3 | bit(value, 1) << 2 | bit(value, 2) << 1 | bit(value, 3));
    };
    DipSetting settings[16];
    for (size_t i = 0; i < 15; ++i) {
        settings[i] = konami_coin_settings[i];
        settings[i].value = reversed(settings[i].value);
    }
    settings[15] = {0x00, "Free Play"};
    return dip_field(mask, name, settings);
}

// "Coin A" with "Free Play" at 0 on the low four bits, "Coin B" with nothing at 0 on the high four.
inline constexpr auto konami_coinage_no_zero =
    port(konami_coinage_known(0x0f, "Coin A", "Free Play"), konami_coinage_known(0xf0, "Coin B"));

// "Coin A" on the low four bits, "Coin B" on the high four.
constexpr auto konami_coinage_known_port(const char* coin_b_zero = "Disabled") {
    return port(konami_coinage_known(0x0f, "Coin A", "Free Play"),
                konami_coinage_known(0xf0, "Coin B", coin_b_zero));
}

// "Free Play" at 0 of "Coin A" alone.
inline constexpr auto konami_coinage_free_play_port =
    port(konami_coinage_known(0x0f, "Coin A", "Free Play"), konami_coinage_known(0xf0, "Coin B"));

inline constexpr StickBits konami_stick{.up = 0x04, .down = 0x08, .left = 0x01, .right = 0x02};

// Coins 1 to 3 and the two start buttons, active low, on the low five bits.
inline constexpr auto konami_system_port =
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN3),
         active_low(0x08, IPT_START1), active_low(0x10, IPT_START2), active_low(0xe0, IPT_UNUSED));

// The same with the service button in the place of the third coin.
inline constexpr auto konami_service_port =
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_SERVICE1),
         active_low(0x08, IPT_START1), active_low(0x10, IPT_START2), active_low(0xe0, IPT_UNUSED));

// A player's 8-way stick on the low four bits and two buttons above it.
constexpr auto konami_player(int player) {
    return port(joystick_8way(player, konami_stick), buttons(player, {0x10, 0x20}),
                active_low(0xc0, IPT_UNUSED));
}

// The third bank of switches of the 6809 boards from 1986 on: "Flip Screen", the controls of an
// upright cabinet and the service mode on its low three bits.
inline constexpr auto konami_flip_controls_service =
    join(on_when_low(0x01, "Flip Screen"),
         dip(0x02, "Upright Controls", {{0x02, "Single", is_default}, {0x00, "Dual"}}),
         service_mode(0x04));

constexpr auto konami_unused_switch(u16 mask) {
    return dip(mask, "Unused", {{mask, "Off", is_default}, {0x00, "On"}});
}

// Eight steps of difficulty on bits 4-6, from the easiest at 0x70.
inline constexpr auto konami_eight_difficulties = dip(0x70, "Difficulty",
                                                      {{0x70, "1 (Easiest)", is_default},
                                                       {0x60, "2"},
                                                       {0x50, "3"},
                                                       {0x40, "4"},
                                                       {0x30, "5 (Average)"},
                                                       {0x20, "6"},
                                                       {0x10, "7"},
                                                       {0x00, "8 (Hardest)"}});

// Sixteen steps of difficulty on four switches, from "Easy 1" with all of them off down to
// "Difficult 4" with all of them on.
constexpr auto konami_sixteen_difficulties(u16 mask) {
    constexpr const char* names[16] = {"Easy 1",      "Easy 2",      "Easy 3",      "Easy 4",
                                       "Normal 1",    "Normal 2",    "Normal 3",    "Normal 4",
                                       "Normal 5",    "Normal 6",    "Normal 7",    "Normal 8",
                                       "Difficult 1", "Difficult 2", "Difficult 3", "Difficult 4"};
    DipSetting settings[16];
    for (u16 step = 0; step < 16; ++step) settings[step] = {u16(15 - step), names[step], step == 0};
    return dip_field(mask, "Difficulty", settings);
}

inline constexpr auto konami_lives_to_255 =
    dip(0x03, "Lives", {{0x03, "3", is_default}, {0x02, "4"}, {0x01, "5"}, {0x00, "255"}});

inline constexpr auto konami_demo_sounds = on_when_low(0x80, "Demo Sounds", is_default);

}  // namespace vesk

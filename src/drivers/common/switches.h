// The DIP switches of a port list.
//
//     port(dip(0x03, "Lives", {{0x00, "2"}, {0x01, "3", is_default}, {0x02, "5"}}),
//          on_when_low(0x04, "Demo Sounds", is_default), cabinet(0x08, 0x00), service_mode(0x80))
#pragma once

#include <array>
#include <bit>

#include "drivers/common/inputs.h"

namespace vesk {

inline constexpr bool is_default = true;

struct DipSetting {
    u16 value = 0;
    const char* name = "";
    bool is_default = false;
};

// The settings' values are the port's own bits. Exactly one of them is the default.
template <size_t N>
constexpr InputRows<N + 1> dip(u16 mask, const char* name, const DipSetting (&settings)[N]) {
    InputRows<N + 1> rows;
    rows.append({mask, 0, IPT_DIP_NAME, name});
    int defaults = 0;
    for (const DipSetting& setting : settings) {
        if (setting.value & ~mask) table_is_wrong("a setting has bits outside its switch");
        if (setting.is_default) rows[0].default_value = setting.value;
        defaults += setting.is_default;
        rows.append({mask, setting.value, IPT_DIP_SETTING, setting.name});
    }
    if (defaults != 1) table_is_wrong("a switch needs one default");
    return rows;
}

// The low bits of `field`, dealt out to the set bits of `mask` from the lowest up.
constexpr u16 scatter_bits(u32 field, u16 mask) {
    u16 value = 0;
    for (u32 place = 1; place <= mask; place <<= 1) {
        if (!(mask & place)) continue;
        if (field & 1) value |= place;
        field >>= 1;
    }
    return value;
}

// The same, with values that count from the switch's lowest bit. One table thus serves wherever
// a board puts it, as a coinage table does for "Coin A" and "Coin B".
template <size_t N>
constexpr InputRows<N + 1> dip_field(u16 mask, const char* name, const DipSetting (&table)[N]) {
    DipSetting settings[N];
    for (size_t i = 0; i < N; ++i) {
        if (table[i].value >> std::popcount(mask)) table_is_wrong("a setting is too wide");
        settings[i] = {scatter_bits(table[i].value, mask), table[i].name, table[i].is_default};
    }
    return dip(mask, name, settings);
}

template <size_t N>
constexpr InputRows<N + 1> dip_field(u16 mask, const char* name,
                                     const std::array<DipSetting, N>& table) {
    DipSetting settings[N];
    for (size_t i = 0; i < N; ++i) settings[i] = table[i];
    return dip_field(mask, name, settings);
}

// A table of settings with one more at its end.
template <size_t N>
constexpr std::array<DipSetting, N + 1> with_setting(const DipSetting (&table)[N],
                                                     DipSetting last) {
    std::array<DipSetting, N + 1> settings{};
    for (size_t i = 0; i < N; ++i) settings[i] = table[i];
    settings[N] = last;
    return settings;
}

// --- Common switches ----------------------------------------------------------------------------

// "Off" and "On". It is off unless `is_default` is passed.
constexpr auto on_when_low(u16 mask, const char* name, bool on = false) {
    return dip(mask, name, {{mask, "Off", !on}, {0, "On", on}});
}

constexpr auto on_when_high(u16 mask, const char* name, bool on = false) {
    return dip(mask, name, {{0, "Off", !on}, {mask, "On", on}});
}

constexpr auto off_on(Active level, u16 mask, const char* name) {
    return level == Active::low ? on_when_low(mask, name) : on_when_high(mask, name);
}

// `upright` is the value of the default setting.
constexpr auto cabinet(u16 mask, u16 upright) {
    return dip(mask, "Cabinet",
               {{upright, "Upright", is_default}, {u16(upright ^ mask), "Cocktail"}});
}

constexpr auto service_mode(u16 mask, Active level = Active::low) {
    return with_key(with_flags(off_on(level, mask, "Service Mode"), IPF_TOGGLE), KEY_F2);
}

// Skips the level for as long as its key is held.
constexpr auto rack_test(u16 mask, Active level = Active::low) {
    return with_key(with_flags(off_on(level, mask, "Rack Test"), IPF_CHEAT_ONLY), KEY_F1);
}

// The same switch with the setting of that value offered only while cheats are on.
template <size_t N>
constexpr InputRows<N> with_cheat_setting(InputRows<N> rows, u16 value) {
    bool found = false;
    for (size_t row = 1; row < rows.size(); ++row) {
        if (rows[row].type == IPT_DIP_SETTING && rows[row].default_value == value) {
            rows[row].type |= IPF_CHEAT_ONLY;
            found = true;
        }
    }
    if (!found) table_is_wrong("no setting has the cheat value");
    return rows;
}

// --- Switches that are not known ----------------------------------------------------------------

// A switch named "Unknown" on each of these bits.
template <u16 Mask>
constexpr auto unknown_switches(Active level = Active::low) {
    InputRows<3 * std::popcount(Mask)> rows;
    for (u32 place = 1; place <= Mask; place <<= 1) {
        if (Mask & place) rows.append(off_on(level, u16(place), "Unknown"));
    }
    return rows;
}

// A switch whose name and bits are known, but not what its values mean.
template <u16 Mask>
constexpr auto unknown_settings(const char* name, u16 default_value = Mask) {
    DipSetting settings[1 << std::popcount(Mask)];
    u32 field = 0;
    for (DipSetting& setting : settings) {
        const u16 value = scatter_bits(field++, Mask);
        setting = {value, "Unknown", value == default_value};
    }
    return dip(Mask, name, settings);
}

}  // namespace vesk

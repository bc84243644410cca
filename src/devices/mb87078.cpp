#include "devices/mb87078.h"

#include <array>
#include <cmath>

namespace vesk {
namespace {

// The control byte, above the channel number.
constexpr u8 ENABLE = 0x04;
constexpr u8 FIXED_0_DB = 0x08;
constexpr u8 FIXED_MINUS_32_DB = 0x10;

constexpr float mute = -256;

int percent(float decibels) { return int(100 * std::pow(10.0, decibels / 20.0)); }

struct Channel {
    u8 control = ENABLE;
    u8 level = 0x3f;
    float decibels = 0;

    float wanted_decibels() const {
        if (!(control & ENABLE)) return mute;
        if (control & FIXED_MINUS_32_DB) return -32;
        return control & FIXED_0_DB ? 0 : float(level - 0x3f) / 2;
    }
};

struct Mb87078 {
    Mb87078Interface wiring{};
    std::array<Channel, 4> channels;
    int selected = 0;
    bool in_reset = false;

    void report_changes() {
        for (int n = 0; n < int(channels.size()); ++n) {
            Channel& channel = channels[n];
            if (channel.decibels == channel.wanted_decibels()) continue;
            channel.decibels = channel.wanted_decibels();
            if (wiring.gain_changed_cb) wiring.gain_changed_cb(n, percent(channel.decibels));
        }
    }
};

std::array<Mb87078, 4> chips;

}  // namespace

void mb87078_start(int which, const Mb87078Interface& interface) {
    if (which < 0 || which >= int(chips.size())) return;
    chips[which] = Mb87078();
    chips[which].wiring = interface;
}

void mb87078_reset_comp_w(int which, bool level) {
    Mb87078& chip = chips.at(which);
    chip.in_reset = !level;
    if (!chip.in_reset) return;
    for (Channel& channel : chip.channels) channel = {.decibels = channel.decibels};
    chip.report_changes();
}

void mb87078_write(int which, u8 data, bool select) {
    Mb87078& chip = chips.at(which);
    if (chip.in_reset) return;
    if (select) {
        chip.selected = data & 3;
        chip.channels[chip.selected].control = data;
    } else {
        chip.channels[chip.selected].level = data & 0x3f;
    }
    chip.report_changes();
}

float mb87078_get_decibels(int which, int channel) {
    return chips.at(which).channels.at(channel).decibels;
}

int mb87078_get_gain_percent(int which, int channel) {
    return percent(mb87078_get_decibels(which, channel));
}

}  // namespace vesk

#include "devices/mb87078.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "core/save_state.h"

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
int registered_in = -1;  // the state registry's generation whose states hold the chips

// A loaded state gives the registers; the gains follow them, and the board hears any that the
// chip last reported otherwise.
void mb87078_postload() {
    for (Mb87078& chip : chips) {
        chip.selected &= 3;
        chip.report_changes();
    }
}

}  // namespace

// The board starts the chip at each reset. The first start of a run finds it as at power on and
// registers what states keep of it: the registers, from which the gains follow.
void mb87078_start(int which, const Mb87078Interface& interface) {
    if (which < 0 || which >= int(chips.size())) return;
    if (std::exchange(registered_in, state_save_generation()) != state_save_generation()) {
        for (int n = 0; n < int(chips.size()); ++n) {
            Mb87078& chip = chips[n];
            chip = Mb87078();  // as at power on: every gain at 0 dB
            for (int channel = 0; channel < int(chip.channels.size()); ++channel) {
                const std::string prefix = "channel " + std::to_string(channel) + " ";
                state_save_add("mb87078", n, prefix + "control", chip.channels[channel].control);
                state_save_add("mb87078", n, prefix + "level", chip.channels[channel].level);
            }
            state_save_add("mb87078", n, "selected", chip.selected);
            state_save_add("mb87078", n, "in reset", chip.in_reset);
        }
        ss_register_postload_func(mb87078_postload);
    }
    chips[which].wiring = interface;
    // The start pulses the reset line, which brings every channel back to 0 dB and reports each
    // channel that was elsewhere.
    mb87078_reset_comp_w(which, false);
    mb87078_reset_comp_w(which, true);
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

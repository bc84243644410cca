// Fujitsu MB87078: four volume controls with 64 steps of 0.5 dB. A machine may have four.
#pragma once

#include "base/types.h"

namespace vesk {

struct Mb87078Interface {
    void (*gain_changed_cb)(int channel, int percent);
};

// Leaves every channel at 0 dB.
void mb87078_start(int which, const Mb87078Interface& interface);

// The reset input, active low.
void mb87078_reset_comp_w(int which, bool level);

// With `select`, a control byte that also picks the channel; without, that channel's attenuation.
void mb87078_write(int which, u8 data, bool select);

float mb87078_get_decibels(int which, int channel);
int mb87078_get_gain_percent(int which, int channel);

}  // namespace vesk

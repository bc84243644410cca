/*
 * Turns key presses, mouse motion and stick deflection into a position that a port can read.
 * Positions are held in host steps, and Scale converts them to port units by the sensitivity from
 * the settings row. An update makes the old target the new starting point and then works out the
 * next target. Reads interpolate between the two and change neither.
 */
#include "core/analog_control.h"

#include <algorithm>
#include <cmath>

#include "core/run_options.h"
#include "core/scheduler.h"

namespace vesk {
namespace {

constexpr double full_deflection = 128;

// The pedal's second sequence is a switch in disguise: "Y" has it come up by itself.
constexpr InputCode pedal_auto_release = KEY_Y;

struct Mechanics {
    bool vertical = false;
    bool follows_stick = false;
    bool has_end_stops = false;
};

Mechanics mechanics_of(u32 type) {
    switch (input_type(type)) {
    case IPT_PADDLE:
    case IPT_AD_STICK_X: return {.follows_stick = true, .has_end_stops = true};
    case IPT_PADDLE_V:
    case IPT_AD_STICK_Y: return {.vertical = true, .follows_stick = true, .has_end_stops = true};
    case IPT_DIAL_V:
    case IPT_TRACK_Y: return {.vertical = true};
    case IPT_PEDAL: return {.vertical = true, .has_end_stops = true};
    default: return {};
    }
}

// Halves go away from zero.
i64 divide_rounding(i64 value, int divisor) {
    return (value + (value < 0 ? -1 : 1) * (divisor / 2)) / divisor;
}

// The settings are the array element right after the entry, so a lone copy of an entry must not be
// passed here.
const InputPort& settings_row(const InputPort& entry) { return (&entry)[1]; }

// A control's range in the port's units, and how steps relate to them.
struct Scale {
    // Sensitivity is kept at 1 or more because it is used as a divisor.
    explicit Scale(const InputPort& entry)
        : sensitivity(std::max(1, analog_sensitivity(settings_row(entry).type))),
          rest(entry.default_value),
          min(settings_row(entry).mask),
          max(settings_row(entry).default_value) {
        // With a mask of 0xff, 0xC0 to 0x40 becomes -64 to 64, which keeps the end stop
        // comparisons in order.
        if (min > max) min -= entry.mask > 0xff ? 0x10000 : 0x100;  // the range runs through 0
    }

    i64 to_units(i64 steps) const { return divide_rounding(steps * sensitivity, 100); }
    i64 to_steps(i64 units) const { return divide_rounding(units * 100, sensitivity); }
    i64 rest_steps() const { return rest * 100 / sensitivity; }

    // The sensitivity bends the response between the rest position and either end.
    i64 steps_for_stick(int deflection) const {
        // At sensitivity 50 the exponent is 2: half deflection, 64, gives a share of 0.25. With
        // rest 128 and max 255 that is 159.75 units, or 319 steps.
        const double share = std::pow(std::abs(deflection) / full_deflection, 100.0 / sensitivity);
        return i64((share * ((deflection > 0 ? max : min) - rest) + rest) * 100 / sensitivity);
    }

    int sensitivity, rest, min, max;
};

// The mouse's motion with that of the keys.
i64 motion(const InputPort& entry, int trackball) {
    const int key_delta = analog_key_delta(settings_row(entry).type);
    const InputSeq& second_keys = input_port_seq(settings_row(entry));

    i64 delta = trackball;
    if (input_seq_pressed(input_port_seq(entry))) delta -= key_delta;
    if (input_type(entry.type) == IPT_PEDAL) {
        // The negation that follows turns this into a fall, while the first key raises the pedal.
        if (delta == 0 && second_keys.first() == pedal_auto_release) delta = key_delta;
        delta = -delta;
    } else if (input_seq_pressed(second_keys)) {
        delta += key_delta;
    }
    return delta;
}

}  // namespace

void AnalogControl::move_to_rest(const InputPort& entry) {
    // Equal ends leave no distance to cover, so reads give the rest position at once.
    previous_ = current_ = Scale(entry).rest_steps();
}

void AnalogControl::update(const InputPort& entry, const AnalogDevices& devices) {
    if (entry.type & IPF_CHEAT_ONLY && !run_options.cheat) return;

    const Mechanics mechanics = mechanics_of(entry.type);
    const Scale scale(entry);
    const auto on_axis = [&](AnalogPair pair) { return mechanics.vertical ? pair.y : pair.x; };
    const int direction = entry.type & IPF_REVERSE ? -1 : 1;
    const bool self_centers = entry.type & IPF_SELF_CENTER;
    const i64 rest = scale.rest_steps();
    const i64 delta = direction * motion(entry, on_axis(devices.trackball));

    previous_ = current_;
    if (!mechanics.follows_stick) {
        current_ = (self_centers ? rest : current_) + delta;
    } else if (on_axis(devices.stick) != 0 || on_axis(devices.last_stick) != 0) {
        // The frame in which the stick returns to zero still comes here and puts the control at
        // rest; after that, keys and mouse take over.
        current_ = scale.steps_for_stick(direction * on_axis(devices.stick));
    } else if (delta == 0 && self_centers && current_ != rest) {
        current_ += (current_ > rest ? -100 : 100) / scale.sensitivity;
    } else {
        current_ += delta;
    }

    // The clamped position is stored, so pushing on against a stop builds up no excess to undo.
    if (mechanics.has_end_stops) {
        const i64 units = scale.to_units(current_);
        if (units < scale.min) current_ = scale.to_steps(scale.min);
        if (units > scale.max) current_ = scale.to_steps(scale.max);
    }
}

u16 AnalogControl::read(const InputPort& entry) const {
    const i64 distance = current_ - previous_;
    const i64 covered = cpu_scale_by_frame_fraction(int(std::abs(distance)));
    // Without end stops the position can leave 16 bits, and the cast wraps it: -1 reads as 0xffff.
    return u16(Scale(entry).to_units(previous_ + (distance < 0 ? -covered : covered)));
}

}  // namespace vesk

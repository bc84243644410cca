/*
 * Runs up to four one-shots from one static array. Each input write compares the new level with
 * the stored ones, triggers or ends a pulse on the right edge, and then stores the level. A
 * trigger raises the output and arms a timer, whose callback drops the output and reports the
 * change. Until a unit is configured its inputs are ignored and its output reads 0.
 */
#include "devices/ttl74123.h"

#include <array>
#include <string>

#include "core/save_state.h"
#include "core/timer.h"

namespace vesk {
namespace {

struct OneShot {
    const Ttl74123Interface* interface = nullptr;
    Timer* timer = nullptr;
    int a = 1;
    int b = 1;
    int clear = 1;
    int output = 1;
    int pulsing = 0;
};

std::array<OneShot, 4> units;

OneShot* unit(int which) {
    if (which < 0 || which >= int(units.size()) || !units[size_t(which)].interface) return nullptr;
    return &units[size_t(which)];
}

void changed(const OneShot& chip) {
    if (chip.interface->output_changed) chip.interface->output_changed();
}

// The unit comes back as the timer's parameter, which a loaded state may hold anything in.
void TTL74123_timeout(int which) {
    OneShot* const found = unit(which);
    if (!found) return;
    OneShot& chip = *found;
    chip.pulsing = 0;
    chip.output = 0;
    changed(chip);
}

void trigger(OneShot& chip) {
    // A retrigger leaves the output high, so it only restarts the timer and reports nothing.
    if (!chip.pulsing) {
        chip.output = 1;
        changed(chip);
    }
    // In seconds: 10 kilohms and 1 microfarad give 0.0068, or 6.8 ms.
    const double width = 0.68 * chip.interface->resistance * chip.interface->capacitance;
    timer_arm(chip.timer, width, int(&chip - units.data()));
    chip.pulsing = 1;
}

void end_pulse(OneShot& chip) {
    // The output stays up until the zero-delay timer fires, so that TTL74123_timeout is the one
    // place where a pulse ends.
    if (chip.pulsing) timer_arm(chip.timer, 0, int(&chip - units.data()));
}

}  // namespace

void TTL74123_config(int which, const Ttl74123Interface& interface) {
    if (which < 0 || which >= int(units.size())) return;
    OneShot& chip = units[size_t(which)];
    const std::string name = "ttl74123";
    // Keeps the address of the interface, not a copy, so the caller's object must outlive the
    // unit.
    chip = {.interface = &interface, .timer = timer_new(TTL74123_timeout)};
    timer_save_schedule(chip.timer, name, "pulse" + std::to_string(which));
    state_save_add(name, which, "a", chip.a);
    state_save_add(name, which, "b", chip.b);
    state_save_add(name, which, "clear", chip.clear);
    state_save_add(name, which, "output", chip.output);
    state_save_add(name, which, "pulsing", chip.pulsing);
    changed(chip);
}

void TTL74123_A_w(int which, int data) {
    OneShot* chip = unit(which);
    if (!chip) return;
    const int level = data != 0;
    // A triggers on its falling edge, while B and clear are high.
    if (!level && chip->a && chip->b && chip->clear) trigger(*chip);
    if (level && !chip->a) end_pulse(*chip);
    chip->a = level;
}

void TTL74123_B_w(int which, int data) {
    OneShot* chip = unit(which);
    if (!chip) return;
    const int level = data != 0;
    if (level && !chip->b && !chip->a && chip->clear) trigger(*chip);
    if (!level && chip->b) end_pulse(*chip);
    chip->b = level;
}

void TTL74123_clear_w(int which, int data) {
    OneShot* chip = unit(which);
    if (!chip) return;
    const int level = data != 0;
    // Releasing clear also triggers when A is already low and B high.
    if (level && !chip->clear && !chip->a && chip->b) trigger(*chip);
    if (!level && chip->clear) end_pulse(*chip);
    chip->clear = level;
}

int TTL74123_output_r(int which) {
    const OneShot* chip = unit(which);
    return chip ? chip->output : 0;
}

int TTL74123_output_comp_r(int which) { return !TTL74123_output_r(which); }

}  // namespace vesk

/*
 * Holds up to four flip-flops and works out their outputs from the stored inputs at each input
 * call. The new levels are stored first, then preset, clear or a rising clock edge decides the
 * outputs, and the callback runs only when one of them differs.
 */
#include "devices/ttl7474.h"

#include <array>

#include "core/save_state.h"

namespace vesk {
namespace {

struct Ttl7474 {
    struct Outputs {
        int q = TTL_UNCHANGED;
        int not_q = TTL_UNCHANGED;

        bool operator==(const Outputs&) const = default;
    };

    void (*output_cb)() = nullptr;
    int clear = 0;
    int preset = 0;
    int clock = 1;
    int d = 1;
    Outputs outputs;

    // Preset wins over clear for q, but with both active the two outputs are 1. Without either,
    // only a rising edge takes in d, and otherwise the outputs hold.
    Outputs next_outputs(bool rising_edge) const {
        if (preset) return {1, clear != 0};
        if (clear) return {0, 1};
        return rising_edge ? Outputs{d, d == 0} : outputs;
    }
};

std::array<Ttl7474, 4> chips;

void apply(int& input, int level) {
    if (level != TTL_UNCHANGED) input = level;
}

}  // namespace

void ttl7474_config(int which, const Ttl7474Interface& interface) {
    if (which < 0 || which >= int(chips.size())) return;
    Ttl7474& chip = chips[size_t(which)];
    chip = {interface.output_cb};
    state_save_add("ttl7474", which, "clear", chip.clear);
    state_save_add("ttl7474", which, "preset", chip.preset);
    state_save_add("ttl7474", which, "clock", chip.clock);
    state_save_add("ttl7474", which, "d", chip.d);
    state_save_add("ttl7474", which, "q", chip.outputs.q);
    state_save_add("ttl7474", which, "not q", chip.outputs.not_q);
}

void ttl7474_set_inputs(int which, int clear, int preset, int clock, int d) {
    Ttl7474& chip = chips.at(which);
    const bool was_low = chip.clock == 0;
    apply(chip.clear, clear);
    apply(chip.preset, preset);
    apply(chip.clock, clock);
    apply(chip.d, d);

    // The edge is judged against the clock from before this call, while d is already the new one,
    // so both may change together.
    const Ttl7474::Outputs outputs = chip.next_outputs(was_low && chip.clock != 0);
    if (outputs == chip.outputs) return;
    // Stored before the callback, so that it reads the new outputs.
    chip.outputs = outputs;
    if (chip.output_cb) chip.output_cb();
}

int ttl7474_output(int which) { return chips.at(which).outputs.q; }
int ttl7474_output_comp(int which) { return chips.at(which).outputs.not_q; }

}  // namespace vesk

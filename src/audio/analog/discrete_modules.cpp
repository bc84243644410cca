/*
 * Computes the nodes of a discrete circuit, one struct for each kind of module. The structs hold
 * no data: their static functions work on the node they are given, reading its inputs through
 * pointers and leaving the result in its output, or in its sample for the output node. Two
 * dispatchers at the end pick the struct by the node's type, one to reset and one to step. Nodes
 * are stepped in table order and overwrite their outputs in place, which is what makes feedback
 * loops possible. A reset has to come before the first step, since it works out the filter's
 * coefficient.
 */
#include "audio/analog/discrete_modules.h"

#include <algorithm>
#include <cmath>

namespace vesk {
namespace {

constexpr double full_circle = 6.2831854;

// The same as `fmod`, which is slow, and needed only above the sample rate.
double wrap(double phase) {
    // A phase of 7 takes the second line and gives 0.717; one of 20 needs fmod, which takes off
    // three circles and gives 1.150. A phase of exactly one circle becomes 0.
    if (std::abs(phase) < full_circle) return phase;
    if (phase > 0 && phase < 2 * full_circle) return phase - full_circle;
    return std::fmod(phase, full_circle);
}

// Holds only for modules whose first input is an enable. Constants, latches, one-shots and 555
// timers put something else there and don't ask.
bool is_enabled(const DiscreteNode& node) { return node.input(0) != 0; }

struct Constant {
    static void step(DiscreteNode& node) { node.output = node.input(0); }
};

struct Latch : DiscreteLatch {
    // The program writes to the constant, not to the output, so this replaces whatever was last
    // written.
    static void reset(DiscreteNode& node) { node.constants[VALUE] = node.input(INITIAL); }

    static void step(DiscreteNode& node) {
        node.output = node.input(VALUE) * node.input(GAIN) + node.input(BIAS);
    }
};

// Runs on while it is disabled.
struct Oscillator {
    // The numbers follow the order in which the table's builder functions list the inputs; a sine
    // wave leaves 3 and 4 empty.
    enum { FREQUENCY = 1, AMPLITUDE, DUTY, INITIAL_PHASE = 5 };

    static void reset(DiscreteNode& node) { node.phase = wrap(node.input(INITIAL_PHASE)); }

    // Gives the new phase as it was before it wrapped.
    static double advance(DiscreteNode& node) {
        // At 12000 Hz and 48000 samples a second this adds a quarter of a circle for each sample.
        const double phase = node.phase + full_circle * node.input(FREQUENCY) * node.sample_time;
        node.phase = wrap(phase);
        return phase;
    }
};

struct SquareWave : Oscillator {
    static void step(DiscreteNode& node) {
        advance(node);
        // A duty of 25 puts the edge at 75 percent of the circle, or 4.712, and the output is high
        // above it. With a duty of 0 the edge is the full circle, which the wrapped phase does not
        // reach.
        const double rising_edge = (100 - node.input(DUTY)) * (full_circle / 100);
        node.output = is_enabled(node) && node.phase > rising_edge ? node.input(AMPLITUDE) : 0;
    }
};

struct SineWave : Oscillator {
    static void step(DiscreteNode& node) {
        const double phase = advance(node);
        node.output = is_enabled(node) ? node.input(AMPLITUDE) * std::sin(phase) : 0;
    }
};

struct HeldNoise : Oscillator {
    // A noise node has no initial phase among its inputs, so it starts from 0.
    static void reset(DiscreteNode& node) { node.phase = 0; }

    // A cycle that ends exactly on the full circle ends too: the phase starts again from 0, so
    // noise at the sample rate or at some of its whole fractions (12000 and 6000 Hz at 48000)
    // would otherwise never end one.
    static void step(DiscreteNode& node) {
        const bool cycle_ended = advance(node) >= full_circle;
        // The cycles run on while the node is disabled, but no value is drawn. Once enabled again,
        // it stays at 0 until the next cycle ends.
        if (!is_enabled(node)) {
            node.output = 0;
        } else if (cycle_ended) {
            // A draw of 0 gives the full amplitude, 16384 gives 0 and 24576 gives minus half of
            // it.
            node.output = node.input(AMPLITUDE) * (1 - node.noise.below(32768) / 16384.0);
        }
    }
};

struct OneShot {
    enum { TRIGGER = 1, REARM, AMPLITUDE, DURATION };
    using Pulse = DiscreteNode::Pulse;

    static void reset(DiscreteNode& node) {
        node.pulse = Pulse::idle;
        node.output = 0;
    }

    static void step(DiscreteNode& node) {
        const bool triggered = node.input(TRIGGER) != 0;
        const bool rearms = node.input(REARM) != 0;
        switch (node.pulse) {
        case Pulse::idle:
            // Loaded anew for each idle sample, so the duration that counts is the one at the
            // trigger. This is also why a reset can leave the time alone.
            node.remaining = node.input(DURATION);
            if (triggered) node.pulse = Pulse::running;
            break;
        case Pulse::running:
            // With rearm, a held trigger keeps the time from running.
            if (triggered && rearms) break;
            // The triggering sample is already high and takes off nothing: a duration of 2.5
            // samples leaves 1.5, 0.5 and then -0.5, which makes three high samples.
            node.remaining -= node.sample_time;
            if (node.remaining < 0) node.pulse = Pulse::expired;
            break;
        case Pulse::expired:
            // Takes a sample of its own, so two pulses are at least two low samples apart.
            if (rearms) node.pulse = Pulse::idle;
            break;
        }
        node.output = node.pulse == Pulse::running ? node.input(AMPLITUDE) : 0;
    }
};

struct Gain {
    enum { SIGNAL = 1, GAIN };

    static void step(DiscreteNode& node) {
        node.output = is_enabled(node) ? node.input(SIGNAL) * node.input(GAIN) : 0;
    }
};

struct Adder {
    static void step(DiscreteNode& node) {
        // Inputs that are not connected are constants of 0 and add nothing.
        const double sum = node.input(1) + node.input(2) + node.input(3) + node.input(4);
        node.output = is_enabled(node) ? sum : 0;
    }
};

struct RcFilter {
    enum { SIGNAL = 1, RESISTANCE, CAPACITANCE };

    static void reset(DiscreteNode& node) {
        // Read from the constants and only at a reset, so neither part can be driven by another
        // node.
        const double time_constant = node.constants[RESISTANCE] * node.constants[CAPACITANCE];
        // 400 ohms and 1e-6 farads give 0.0004 seconds, and at 48000 samples a second a
        // coefficient of about 0.051. Without a time constant it is 1, and the signal passes
        // unfiltered.
        node.coefficient = time_constant > 0 ? 1 - std::exp(-node.sample_time / time_constant) : 1;
        node.output = 0;
    }

    // The tail is cut off before it reaches the denormal numbers, which are slow.
    static void step(DiscreteNode& node) {
        const double level = node.output + node.coefficient * (node.input(SIGNAL) - node.output);
        // Disabling drops the stored level, so the filter starts from 0 afterwards. The comparison
        // also fails for a level that is no number, which lets the filter recover from a runaway
        // loop.
        node.output = is_enabled(node) && std::abs(level) > 1e-100 ? level : 0;
    }
};

struct Timer555 {
    enum { RESET, TRIGGER, THRESHOLD, THRESHOLD_LEVEL, SUPPLY };

    static void reset(DiscreteNode& node) { node.flip_flop = false; }

    static bool is_open(const DiscreteNode& node, int pin) {
        // A constant or any other type of node counts as a real voltage, so a constant of 0 on the
        // reset pin holds the timer in reset.
        return node.sources[pin] && node.sources[pin]->type == DSS_INPUT;
    }

    static void step(DiscreteNode& node) {
        constexpr double reset_level = 0.7;
        const double supply = node.input(SUPPLY);
        // An open pin with a supply of 5 volts gives 3.33. The trigger is compared with half of
        // this level, whichever way it was found.
        const double level =
            is_open(node, THRESHOLD_LEVEL) ? supply * 2 / 3 : node.input(THRESHOLD_LEVEL);
        const bool high = node.input(THRESHOLD) > level;
        const bool armed = node.input(TRIGGER) > level / 2;

        if (!is_open(node, RESET) && node.input(RESET) <= reset_level) {
            node.flip_flop = false;
        } else if (armed) {
            node.flip_flop = !high || !node.flip_flop;
        } else if (high) {
            node.flip_flop = false;
        }
        node.output = node.flip_flop ? supply : 0;
    }
};

struct Output {
    enum { LEFT, RIGHT };

    // A feedback loop can run away to infinity, and from there to no number at all.
    static i32 to_sample(double level) {
        // The test must come first: clamping passes on what is no number, and converting that to
        // an integer is undefined. Fractions are cut towards 0.
        return std::isnan(level) ? 0 : i32(std::clamp(level, -32768.0, 32767.0));
    }

    static void step(DiscreteNode& node) {
        node.sample = {to_sample(node.input(LEFT)), to_sample(node.input(RIGHT))};
    }
};

}  // namespace

void discrete_reset_nodes(std::span<DiscreteNode> nodes) {
    for (DiscreteNode& node : nodes) {
        switch (node.type) {
        case DSS_INPUT: Latch::reset(node); break;
        case DSS_NOISE: HeldNoise::reset(node); break;
        case DSS_SQUAREWAVE:
        case DSS_SINEWAVE: Oscillator::reset(node); break;
        case DSS_ONESHOT: OneShot::reset(node); break;
        case DST_RCFILTER: RcFilter::reset(node); break;
        case DSD_NE555: Timer555::reset(node); break;
        // The remaining types keep nothing from one sample to the next.
        default: break;
        }
    }
}

void discrete_step_nodes(std::span<DiscreteNode> nodes) {
    for (DiscreteNode& node : nodes) {
        switch (node.type) {
        case DSS_NULL: break;
        case DSS_CONSTANT: Constant::step(node); break;
        case DSS_INPUT: Latch::step(node); break;
        case DSS_NOISE: HeldNoise::step(node); break;
        case DSS_SQUAREWAVE: SquareWave::step(node); break;
        case DSS_SINEWAVE: SineWave::step(node); break;
        case DSS_ONESHOT: OneShot::step(node); break;
        case DST_RCFILTER: RcFilter::step(node); break;
        case DST_GAIN: Gain::step(node); break;
        case DST_ADDER: Adder::step(node); break;
        case DSD_NE555: Timer555::step(node); break;
        case DSO_OUTPUT: Output::step(node); break;
        }
    }
}

}  // namespace vesk

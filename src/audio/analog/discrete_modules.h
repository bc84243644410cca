// What each type of node in a discrete circuit computes.
#pragma once

#include "audio/analog/discrete.h"
#include "audio/sample_math.h"
#include "base/noise.h"

namespace vesk {

// A node must stay where it is, since inputs point at constants and outputs.
struct DiscreteNode {
    enum class Pulse { idle, running, expired };

    double input(int number) const { return *inputs[number]; }

    DiscreteModuleType type = DSS_NULL;
    double output = 0;
    std::array<const double*, DISCRETE_INPUTS> inputs{};
    std::array<double, DISCRETE_INPUTS> constants{};
    std::array<const DiscreteNode*, DISCRETE_INPUTS> sources{};  // null for a constant
    double sample_time = 1;

    // Each module has its own use for some of these.
    double phase = 0;
    double remaining = 0;
    double coefficient = 0;
    Pulse pulse = Pulse::idle;
    bool flip_flop = false;
    Noise noise;
    StereoSample sample;
};

// The inputs of a `DSS_INPUT`, whose first constant is what the program has written.
struct DiscreteLatch {
    enum { VALUE, ADDRESS, MASK, GAIN, BIAS, INITIAL };
};

// Also readies new nodes, once their inputs are wired.
void discrete_reset_nodes(std::span<DiscreteNode> nodes);

// Works out one sample, node by node.
void discrete_step_nodes(std::span<DiscreteNode> nodes);

}  // namespace vesk

// Sound circuits of discrete parts, as a network of nodes that is worked out for every sample.
// An input is a constant or another node's output; one further down the table is a sample old.
//
//     constexpr auto thrust_on = discrete_node(1);
//     constexpr auto hiss = discrete_node(2);
//     constexpr auto rumble = discrete_node(3);
//     constexpr DiscreteNodeDesc circuit[] = {
//         dss_input(thrust_on, 0x03, 0x3f),
//         dss_noise(hiss, thrust_on, 12000, 4000),
//         dst_rcfilter(rumble, 1, hiss, 400, 1e-6),
//         dso_output(rumble, rumble),
//     };
//     constexpr DiscreteInterface discrete_interface{circuit};
#pragma once

#include <array>
#include <span>

#include "audio/sound_type.h"

namespace vesk {

enum class DiscreteNodeId : int {};

// Numbers 1 to 254 are the board's to give.
constexpr DiscreteNodeId discrete_node(int number) { return DiscreteNodeId(number); }
inline constexpr DiscreteNodeId NODE_00 = discrete_node(0);     // not connected
inline constexpr DiscreteNodeId NODE_255 = discrete_node(255);  // the output

// Sources, transforms, a device and the output.
enum DiscreteModuleType : int {
    DSS_NULL,  // ends a table early
    DSS_CONSTANT,
    DSS_INPUT,
    DSS_NOISE,
    DSS_SQUAREWAVE,
    DSS_SINEWAVE,
    DSS_ONESHOT,
    DST_RCFILTER,
    DST_GAIN,
    DST_ADDER,
    DSD_NE555,
    DSO_OUTPUT,
};

struct DiscreteInput {
    constexpr DiscreteInput() = default;
    constexpr DiscreteInput(double constant) : value(constant) {}
    constexpr DiscreteInput(DiscreteNodeId source) : node(source) {}

    DiscreteNodeId node = NODE_00;
    double value = 0;
};

inline constexpr int DISCRETE_INPUTS = 6;

struct DiscreteNodeDesc {
    DiscreteNodeId node = NODE_00;
    DiscreteModuleType type = DSS_NULL;
    std::array<DiscreteInput, DISCRETE_INPUTS> inputs{};
};

struct DiscreteInterface {
    static constexpr SoundType sound_type = SOUND_DISCRETE;

    std::span<const DiscreteNodeDesc> nodes;
};

// The value of the input node that answers to the low 12 bits of the offset, if there is one.
void discrete_sound_w(u32 offset, u8 data);
u8 discrete_sound_r(u32 offset);

// --- The nodes ----------------------------------------------------------------------------------
// In Hz, seconds, ohms, farads and radians. A node whose `enable` is 0 gives 0.

constexpr DiscreteNodeDesc dss_constant(DiscreteNodeId node, DiscreteInput value) {
    return {node, DSS_CONSTANT, {value}};
}

// What was last written where `offset & mask` is the address, times the gain, plus the bias.
constexpr DiscreteNodeDesc dss_input(DiscreteNodeId node, int address, int mask, double gain = 1,
                                     double bias = 0, double initial = 0) {
    return {node, DSS_INPUT, {0, address, mask, gain, bias, initial}};
}

// 0, and then the amplitude for the last `duty` percent of each cycle.
constexpr DiscreteNodeDesc dss_squarewave(DiscreteNodeId node, DiscreteInput enable,
                                          DiscreteInput frequency, DiscreteInput amplitude,
                                          DiscreteInput duty, double phase = 0) {
    return {node, DSS_SQUAREWAVE, {enable, frequency, amplitude, duty, {}, phase}};
}

constexpr DiscreteNodeDesc dss_sinewave(DiscreteNodeId node, DiscreteInput enable,
                                        DiscreteInput frequency, DiscreteInput amplitude,
                                        double phase = 0) {
    return {node, DSS_SINEWAVE, {enable, frequency, amplitude, {}, {}, phase}};
}

// In each cycle a new value, up to the amplitude either side of 0.
constexpr DiscreteNodeDesc dss_noise(DiscreteNodeId node, DiscreteInput enable,
                                     DiscreteInput frequency, DiscreteInput amplitude) {
    return {node, DSS_NOISE, {enable, frequency, amplitude}};
}

// A pulse. With `rearm` it is timed from the trigger's end and can be fired again; without, it
// fires once until the machine is reset.
constexpr DiscreteNodeDesc dss_oneshot(DiscreteNodeId node, DiscreteInput trigger,
                                       DiscreteInput rearm, DiscreteInput amplitude,
                                       DiscreteInput duration) {
    return {node, DSS_ONESHOT, {0, trigger, rearm, amplitude, duration}};
}

constexpr DiscreteNodeDesc dst_gain(DiscreteNodeId node, DiscreteInput enable, DiscreteInput input,
                                    DiscreteInput gain) {
    return {node, DST_GAIN, {enable, input, gain}};
}

constexpr DiscreteNodeDesc dst_adder(DiscreteNodeId node, DiscreteInput enable, DiscreteInput a,
                                     DiscreteInput b, DiscreteInput c = {}, DiscreteInput d = {}) {
    return {node, DST_ADDER, {enable, a, b, c, d}};
}

// A low-pass.
constexpr DiscreteNodeDesc dst_rcfilter(DiscreteNodeId node, DiscreteInput enable,
                                        DiscreteInput input, double resistance,
                                        double capacitance) {
    return {node, DST_RCFILTER, {enable, input, resistance, capacitance}};
}

// A 555 timer's comparators and flip-flop, in volts. An input node on `reset` or `threshold_level`
// stands for an open pin: no reset, and two thirds of the supply.
constexpr DiscreteNodeDesc dsd_ne555(DiscreteNodeId node, DiscreteInput reset,
                                     DiscreteInput trigger, DiscreteInput threshold,
                                     DiscreteInput threshold_level, DiscreteInput supply) {
    return {node, DSD_NE555, {reset, trigger, threshold, threshold_level, supply}};
}

// In sample values.
constexpr DiscreteNodeDesc dso_output(DiscreteInput left, DiscreteInput right) {
    return {NODE_255, DSO_OUTPUT, {left, right}};
}

}  // namespace vesk

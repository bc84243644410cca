// The discrete circuit's nodes at the ends of their inputs and past them, sample by sample against
// the nodes' own arithmetic, and the input map's decode of the offset's low twelve bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "audio/analog/discrete.h"
#include "audio/sound_system.h"
#include "support/sound_machine.h"

namespace vesk {
namespace {

using Table = std::vector<DiscreteNodeDesc>;

constexpr int rate = 44100;
constexpr double circle = 6.2831854;  // the circuit's own circle, not quite 2 pi

constexpr auto a = discrete_node(1);
constexpr auto b = discrete_node(2);
constexpr auto c = discrete_node(3);
constexpr auto d = discrete_node(4);

// What the output node makes of a level: truncated toward 0, and held to 16 bits.
i16 sample_of(double level) { return i16(std::clamp(std::trunc(level), -32768.0, 32767.0)); }

struct Board {
    explicit Board(Table nodes, int sample_rate = rate)
        : table(std::move(nodes)), machine(DiscreteInterface{table}, sample_rate) {
        machine.make_stereo();
        machine.start();
    }

    std::vector<i16> left(int samples) {
        std::vector<i16> heard;
        while (int(heard.size()) < samples) {
            const std::vector<i16> frame = machine.record_frames(1).left.samples;
            heard.insert(heard.end(), frame.begin(), frame.end());
        }
        heard.resize(samples);
        return heard;
    }

    Table table;
    SoundMachine machine;
};

// A node's output, sample by sample from the first, as the node's own steps give it.
struct Row {
    const char* name;
    DiscreteNodeDesc node;  // numbered `a`, fed constants
    std::function<double(int)> expected;
};

// The phase after n steps of phase = fmod(phase + circle f / rate, circle), and the phase before
// the last wrap.
struct Phase {
    double phase, unwrapped;
};
Phase phase_after(int n, double initial, double frequency) {
    Phase p{std::fmod(initial, circle), 0};
    for (int i = 0; i <= n; ++i) {
        p.unwrapped = p.phase + circle * frequency / rate;
        p.phase = std::fmod(p.unwrapped, circle);
    }
    return p;
}

std::function<double(int)> square(double enable, double frequency, double amplitude, double duty,
                                  double initial = 0) {
    return [=](int n) {
        const double rising_edge = (100 - duty) * 0.062831854;
        const double phase = phase_after(n, initial, frequency).phase;
        return enable != 0 && phase > rising_edge ? amplitude : 0;
    };
}

std::function<double(int)> sine(double frequency, double amplitude, double initial = 0) {
    return
        [=](int n) { return amplitude * std::sin(phase_after(n, initial, frequency).unwrapped); };
}

std::function<double(int)> constant(double level) {
    return [=](int) { return level; };
}

TEST(DiscreteEdgesProbe, EachSourceAtTheEndsOfItsInputsAndPastThem) {
    const Row rows[] = {
        {"a square wave of duty 50 at 1000 Hz", dss_squarewave(a, 1, 1000, 1000, 50),
         square(1, 1000, 1000, 50)},
        {"duty 0: never high", dss_squarewave(a, 1, 1000, 1000, 0), constant(0)},
        {"duty 100: high but where the phase is 0", dss_squarewave(a, 1, 1000, 1000, 100),
         square(1, 1000, 1000, 100)},
        {"duty 100 standing at phase 0: low", dss_squarewave(a, 1, 0, 1000, 100), constant(0)},
        {"duty 150, past the top: high even at phase 0", dss_squarewave(a, 1, 0, 1000, 150),
         constant(1000)},
        {"duty -20, below the bottom: never high", dss_squarewave(a, 1, 1000, 1000, -20),
         constant(0)},
        {"a frequency past the sample rate wraps a circle and more at each step",
         dss_squarewave(a, 1, 2.2345678 * rate, 1000, 30), square(1, 2.2345678 * rate, 1000, 30)},
        {"a negative frequency runs the phase below 0: never high",
         dss_squarewave(a, 1, -441, 1000, 100), constant(0)},
        {"an initial phase past the circle: taken round it (10 is 3.72: high)",
         dss_squarewave(a, 1, 0, 1000, 50, 10), constant(1000)},
        {"an initial phase past the circle (7 is 0.72: low)", dss_squarewave(a, 1, 0, 1000, 50, 7),
         constant(0)},
        {"an enable of -1 enables", dss_squarewave(a, -1, 1000, 1000, 50),
         square(-1, 1000, 1000, 50)},
        {"an enable of 0 disables", dss_squarewave(a, 0, 1000, 1000, 50), constant(0)},
        {"a negative amplitude is high below 0", dss_squarewave(a, 1, 1000, -1000, 50),
         square(1, 1000, -1000, 50)},
        {"a sine wave at 1000 Hz, from the phase it has moved to", dss_sinewave(a, 1, 1000, 10000),
         sine(1000, 10000)},
        {"a sine wave past the sample rate", dss_sinewave(a, 1, 2.2345678 * rate, 10000),
         sine(2.2345678 * rate, 10000)},
        {"a sine wave from an initial phase of three circles and more",
         dss_sinewave(a, 1, 1000, 10000, 20), sine(1000, 10000, 20)},
        {"a sine wave at a negative frequency", dss_sinewave(a, 1, -1000, 10000),
         sine(-1000, 10000)},
        {"a disabled sine wave", dss_sinewave(a, 0, 1000, 10000), constant(0)},
        {"noise at 0 Hz never takes a value", dss_noise(a, 1, 0, 10000), constant(0)},
        {"noise at a negative frequency never takes a value", dss_noise(a, 1, -1000, 10000),
         constant(0)},
        {"disabled noise", dss_noise(a, 0, 2 * rate, 10000), constant(0)},
        {"a one-shot held triggered and re-armed stays up", dss_oneshot(a, 1, 1, 1000, 0),
         constant(1000)},
        {"a one-shot of duration 0 held triggered without re-arming: its first sample",
         dss_oneshot(a, 1, 0, 1000, 0), [](int n) { return n == 0 ? 1000 : 0; }},
        {"a one-shot of negative duration: its first sample", dss_oneshot(a, 1, 0, 1000, -1),
         [](int n) { return n == 0 ? 1000 : 0; }},
        {"a one-shot of 100 samples without re-arming: up until its time is below 0",
         dss_oneshot(a, 1, 0, 1000, 100.5 / rate), [](int n) { return n <= 100 ? 1000 : 0; }},
        {"a one-shot that is never triggered", dss_oneshot(a, 0, 1, 1000, 1), constant(0)},
        {"an RC filter without resistance passes its input at once",
         dst_rcfilter(a, 1, 5000, 0, 1e-6), constant(5000)},
        {"an RC filter without capacitance passes its input at once",
         dst_rcfilter(a, 1, 5000, 10000, 0), constant(5000)},
        {"an RC filter of 10 k and 1 uF: a step of 1 - e^(-1/441) of the way each sample",
         dst_rcfilter(a, 1, 20000, 10000, 1e-6),
         [](int n) { return 20000 * (1 - std::pow(std::exp(-1.0 / 441), n + 1)); }},
        {"a disabled RC filter", dst_rcfilter(a, 0, 5000, 10000, 1e-6), constant(0)},
        {"a gain of -1 enabled by -0.5", dst_gain(a, -0.5, 12345.5, -1), constant(-12345.5)},
        {"a disabled gain", dst_gain(a, 0, 1000, 2), constant(0)},
        {"an adder of four", dst_adder(a, 1, 1, -20, 300, 4000), constant(4281)},
        {"a disabled adder", dst_adder(a, 0, 1, 2, 3, 4), constant(0)},
    };
    constexpr int samples = 2000;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Board board({row.node, dso_output(a, 0)});
        const std::vector<i16> heard = board.left(samples);
        int wrong = 0, first = -1;
        for (int n = 0; n < samples; ++n) {
            if (heard[n] == sample_of(row.expected(n))) continue;
            if (wrong++ == 0) first = n;
        }
        EXPECT_EQ(wrong, 0) << "first at sample " << first << ": " << heard[std::max(first, 0)]
                            << " for " << row.expected(std::max(first, 0));
    }
}

// Noise takes a value in (-amplitude, amplitude] at each cycle's end, and holds it between. A
// cycle whose end falls exactly on the full circle (at the sample rate itself, and at some of its
// whole fractions) ends there too, and takes its value.
TEST(DiscreteEdgesProbe, NoiseTakesAValueAtEachCyclesEndWithinItsAmplitude) {
    const struct {
        int sample_rate;
        double frequency;
        int values;  // in a second
    } cases[] = {{rate, 1000, 1000},
                 {rate, rate / 4.0, rate / 4},
                 {rate, rate / 2.0, rate / 2},
                 {rate, double(rate), rate},
                 {rate, 2.5 * rate, rate},
                 // Two of the four pitches of the Asteroids explosion.
                 {48000, 12000, 12000},
                 {48000, 6000, 6000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frequency << " Hz at " << c.sample_rate);
        Board board({dss_noise(a, 1, c.frequency, 10000), dso_output(a, 0)}, c.sample_rate);
        const std::vector<i16> heard = board.left(c.sample_rate);
        int changes = 0;
        for (size_t n = 1; n < heard.size(); ++n) changes += heard[n] != heard[n - 1];
        // A new value may by chance be the one before.
        EXPECT_NEAR(changes, c.values, c.values / 100 + 2);
        EXPECT_GE(*std::ranges::min_element(heard), -9999);
        EXPECT_LE(*std::ranges::max_element(heard), 10000);
    }
}

// An oscillator's phase runs on while it is disabled: enabled again, it sounds as one that was
// never disabled does, sample for sample.
TEST(DiscreteEdgesProbe, AnOscillatorResumesAtThePhaseItRanOnTo) {
    constexpr auto enable = discrete_node(5);
    const struct {
        const char* name;
        DiscreteNodeDesc gated, free;
    } cases[] = {
        {"a sine wave", dss_sinewave(a, enable, 1234.5, 10000, 1),
         dss_sinewave(b, 1, 1234.5, 10000, 1)},
        {"a square wave", dss_squarewave(a, enable, 987.6, 1000, 30, 2),
         dss_squarewave(b, 1, 987.6, 1000, 30, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Board board({dss_input(enable, 0, 0xfff), c.gated, c.free, dso_output(a, b)});
        const Recording disabled = board.machine.record_frames(3);
        EXPECT_TRUE(disabled.left.is_silent());
        EXPECT_FALSE(disabled.right.is_silent());
        discrete_sound_w(0, 1);
        board.machine.record_frames(1);  // the write lands within it
        const Recording enabled = board.machine.record_frames(2);
        EXPECT_EQ(enabled.left.samples, enabled.right.samples);
    }
}

// Supply 5 V and the threshold level 3 V from constants: high is a threshold above 3, armed a
// trigger above 1.5, and a reset at 0.7 V or below clears the flip-flop.
TEST(DiscreteEdgesProbe, A555sComparatorsAtTheirLevels) {
    constexpr auto reset = discrete_node(5);
    constexpr auto level = discrete_node(6);
    constexpr auto trigger = discrete_node(7);
    constexpr auto threshold = discrete_node(8);
    const struct {
        const char* name;
        double reset, trigger, threshold;
        int first, second;  // the first two samples
    } cases[] = {
        {"a trigger at half the level is not armed, nor a threshold at the level high", 5, 1.5, 3,
         0, 0},
        {"armed and not high: set", 5, 1.5001, 3, 5, 5},
        {"armed and high: turned over at each sample", 5, 1.5001, 3.0001, 5, 0},
        {"high and not armed: cleared", 5, 0, 3.0001, 0, 0},
        {"a reset at 0.7 V clears it", 0.7, 1.5001, 3, 0, 0},
        {"a reset above 0.7 V lets it be set", 0.70001, 1.5001, 3, 5, 5},
        {"a reset below 0 clears it", -5, 1.5001, 3, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Board board({dss_constant(reset, c.reset), dss_constant(level, 3),
                     dss_constant(trigger, c.trigger), dss_constant(threshold, c.threshold),
                     dsd_ne555(a, reset, trigger, threshold, level, 5), dso_output(a, 0)});
        const std::vector<i16> heard = board.left(4);
        EXPECT_EQ(heard[0], c.first);
        EXPECT_EQ(heard[1], c.second);
        EXPECT_EQ(heard[2], c.first);
    }
}

// An input node on the reset pin leaves the reset alone; one on the threshold level pin stands
// for two thirds of the supply.
TEST(DiscreteEdgesProbe, A555sOpenPins) {
    constexpr auto open_reset = discrete_node(5);
    constexpr auto open_level = discrete_node(6);
    const struct {
        double threshold;
        int first, second;
    } cases[] = {{5.9, 9, 9}, {6.1, 9, 0}};  // supply 9 V: the level is 6 V, the trigger 3 V
    for (const auto& c : cases) {
        SCOPED_TRACE(c.threshold);
        Board board({dss_input(open_reset, 0, 0xfff), dss_input(open_level, 1, 0xfff, 1, 0, 100),
                     dsd_ne555(a, open_reset, 3.01, c.threshold, open_level, 9), dso_output(a, 0)});
        const std::vector<i16> heard = board.left(3);
        EXPECT_EQ(heard[0], c.first);
        EXPECT_EQ(heard[1], c.second);
    }
}

// The output truncates toward 0 and holds its sample to 16 bits.
TEST(DiscreteEdgesProbe, TheOutputTruncatesEachLevel) {
    const struct {
        double level;
        i16 sample;
    } cases[] = {{1.9, 1},
                 {-1.9, -1},
                 {32767.9, 32767},
                 {-32768.9, -32768},
                 {40000, 32767},
                 {-40000, -32768},
                 {0.4, 0},
                 {-0.4, 0},
                 {std::numeric_limits<double>::infinity(), 32767},
                 {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Board board({dss_constant(a, c.level), dso_output(a, -c.level)});
        const Recording heard = board.machine.record_frames(1);
        EXPECT_EQ(heard.left.samples[10], c.sample);
    }
}

// Each input node answers where offset AND mask is its address, both as integers of their low
// twelve bits; the offset's bits above them are not decoded. A later node takes the offsets it
// shares with an earlier one.
TEST(DiscreteEdgesProbe, TheInputMapDecodesTheOffsetsLowTwelveBits) {
    struct Reach {
        u32 offset;
        int node;  // which node's value it reaches, -1 for none
    };
    const struct {
        const char* name;
        Table nodes;
        std::vector<int> homes;  // an offset where each node answers, -1 for none
        std::vector<Reach> reaches;
    } cases[] = {
        {"an address past twelve bits is its low twelve",
         {dss_input(a, 0x1003, 0xfff)},
         {0x003},
         {{0x003, 0}, {0x1003, 0}, {0xfffff003, 0}, {0x004, -1}, {0x002, -1}}},
        {"an address of -1 is 0xfff",
         {dss_input(a, -1, 0xfff)},
         {0xfff},
         {{0xfff, 0}, {0x1fff, 0}, {0xffe, -1}, {0x000, -1}}},
        {"a fractional address is truncated",
         {dss_input(a, 3.7, 0xfff)},
         {0x003},
         {{0x003, 0}, {0x004, -1}}},
        {"mask 0 and address 0: every offset",
         {dss_input(a, 0, 0)},
         {0x000},
         {{0x000, 0}, {0x7ff, 0}, {0xfff, 0}, {0xffffffff, 0}}},
        {"an address with bits outside its mask: no offset",
         {dss_input(a, 0x13, 0x0f)},
         {-1},
         {{0x003, -1}, {0x013, -1}, {0x113, -1}}},
        {"mask bits above twelve decode nothing",
         {dss_input(a, 3, 0xf00f)},
         {0x003},
         {{0x003, 0}, {0x013, 0}, {0xff3, 0}, {0x004, -1}}},
        {"a later node takes what it shares with an earlier",
         {dss_input(a, 1, 0x01), dss_input(b, 0x101, 0xf0f)},
         {0x001, 0x101},
         {{0x001, 0}, {0x0f1, 0}, {0x301, 0}, {0x101, 1}, {0x1f1, 1}, {0x111, 1}, {0x100, -1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Table nodes = c.nodes;
        nodes.push_back(dso_output(0, 0));
        Board board(nodes);
        for (const Reach& reach : c.reaches) {
            SCOPED_TRACE(reach.offset);
            for (size_t n = 0; n < c.homes.size(); ++n) {
                if (c.homes[n] >= 0) discrete_sound_w(u32(c.homes[n]), u8(0x40 + n));
            }
            discrete_sound_w(reach.offset, 0x99);
            EXPECT_EQ(discrete_sound_r(reach.offset), reach.node < 0 ? 0 : 0x99);
            for (size_t n = 0; n < c.homes.size(); ++n) {
                if (c.homes[n] < 0) continue;
                EXPECT_EQ(discrete_sound_r(u32(c.homes[n])),
                          int(n) == reach.node ? 0x99 : int(0x40 + n))
                    << "node " << n;
            }
        }
    }
}

// What the program reads back is the node's value truncated and taken to its low byte; what it
// writes is a byte, scaled by the node's gain and moved by its bias; a reset brings back each
// initial value.
TEST(DiscreteEdgesProbe, AnInputsValueAtItsEnds) {
    Board board({dss_input(a, 0, 0xfff, 1, 0, 300), dss_input(b, 1, 0xfff, 1, 0, -1),
                 dss_input(c, 2, 0xfff, 1, 0, 2.9), dss_input(d, 3, 0xfff, -128.5, 0.25, 0),
                 dso_output(d, 0)});
    EXPECT_EQ(discrete_sound_r(0), 300 & 0xff);
    EXPECT_EQ(discrete_sound_r(1), 0xff);
    EXPECT_EQ(discrete_sound_r(2), 2);
    for (const int data : {0x00, 0x01, 0xff}) {
        discrete_sound_w(3, u8(data));
        EXPECT_EQ(discrete_sound_r(3), data);
        const Recording heard = board.machine.record_frames(2);
        EXPECT_EQ(heard.left.samples.back(), sample_of(data * -128.5 + 0.25)) << data;
    }
    discrete_sound_w(0, 0);
    discrete_sound_w(1, 0);
    sound_system_reset();
    EXPECT_EQ(discrete_sound_r(0), 300 & 0xff);
    EXPECT_EQ(discrete_sound_r(1), 0xff);
    EXPECT_EQ(discrete_sound_r(3), 0);
}

// A machine reset gives every node what its start gave it: the input its initial value, the
// oscillators their initial phases, the one-shot its idle state (so that it fires again), the
// filter and the 555 their empty start. What follows sounds as the first frame did.
TEST(DiscreteEdgesProbe, AResetStartsEveryNodeAgain) {
    constexpr auto square_wave = discrete_node(5);
    constexpr auto sine_wave = discrete_node(6);
    constexpr auto pulse = discrete_node(7);
    constexpr auto filtered = discrete_node(8);
    constexpr auto timer = discrete_node(9);
    constexpr auto sum = discrete_node(10);
    Board board(
        {dss_input(a, 0, 0xfff, 100, 0, 5), dss_squarewave(square_wave, 1, 1000, 1000, 30, 1),
         dss_sinewave(sine_wave, 1, 700, 3000, 2), dss_oneshot(pulse, a, 0, 2000, 0.003),
         dst_rcfilter(filtered, 1, a, 1000, 1e-6), dsd_ne555(timer, 5, a, 0, 3, 500),
         dst_adder(sum, 1, square_wave, sine_wave, pulse, timer), dso_output(sum, filtered)});
    const Recording first = board.machine.record_frames(1);
    ASSERT_FALSE(first.right.is_silent());
    discrete_sound_w(0, 0);
    board.machine.record_frames(3);
    sound_system_reset();
    const Recording again = board.machine.record_frames(1);
    // The stream still owes the sample before the reset, made at the frame's end.
    const auto from_the_reset = [](const Waveform& heard) {
        return std::vector<i16>(heard.samples.begin() + 1, heard.samples.end());
    };
    const auto as_started = [](const Waveform& heard) {
        return std::vector<i16>(heard.samples.begin(), heard.samples.end() - 1);
    };
    EXPECT_EQ(from_the_reset(again.left), as_started(first.left));
    EXPECT_EQ(from_the_reset(again.right), as_started(first.right));
    EXPECT_EQ(discrete_sound_r(0), 5);
}

// Up to 255 nodes before the end of the table.
TEST(DiscreteEdgesProbe, AsManyNodesAsTheTableHolds) {
    for (const int count : {254, 255}) {
        Table nodes;
        for (int n = 1; n < count; ++n) nodes.push_back(dss_constant(discrete_node(n), n));
        nodes.push_back(dso_output(discrete_node(count - 1), 0));
        SoundMachine machine(DiscreteInterface{nodes}, rate);
        EXPECT_TRUE(machine.try_start()) << count;
    }
}

}  // namespace
}  // namespace vesk

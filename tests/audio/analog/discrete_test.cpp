/*
 * Builds small tables of discrete nodes, starts a machine on them and checks what the output node
 * plays on its left and right. Board holds the table and the machine together; the tests drive
 * input nodes through discrete_sound_w and read them back with discrete_sound_r. Faulty tables go
 * to a bare SoundMachine instead, since they must fail to start. A circuit with feedback then
 * takes random writes in the RegisterNoise suite.
 */
#include "audio/analog/discrete.h"

#include <algorithm>
#include <cmath>

#include "audio/register_noise.h"
#include "support/log_capture.h"

namespace vesk {
namespace {

using Table = std::vector<DiscreteNodeDesc>;

constexpr auto a = discrete_node(1);
constexpr auto b = discrete_node(2);
constexpr auto c = discrete_node(3);
constexpr auto d = discrete_node(4);

struct Board {
    explicit Board(Table nodes) : table(std::move(nodes)) {
        machine.make_stereo();
        machine.start();
    }

    // The level on the left after a write.
    int after(u32 offset, u8 data) {
        discrete_sound_w(offset, data);
        // Two frames are run and only the last sample is taken, so the write has taken effect by
        // then.
        return machine.record_frames(2).left.samples.back();
    }

    // Must stay declared before machine, whose initializer reads it: members are built in the
    // order of declaration.
    Table table;
    SoundMachine machine{DiscreteInterface{table}};
};

TEST(Discrete, OscillatesAtTheFrequencyThatANodeGives) {
    // Duty 25 of 1000 gives the mean of 250. The wave is low for the first three quarters of its 2
    // ms cycle, hence the silence up to 1.4 ms. The sine's enable of -1 counts as on.
    Board board({dss_constant(c, 500), dss_squarewave(a, 1, c, 1000, 25),
                 dss_sinewave(b, -1, 1200, 3000), dso_output(a, b)});
    const Recording sound = board.machine.record(0.2);
    EXPECT_NEAR(sound.left.pitch(), 500, 1);
    EXPECT_NEAR(sound.left.mean(), 250, 5);
    EXPECT_EQ(sound.left.between(0, 0.0014).highest(), 0);
    EXPECT_NEAR(sound.right.amplitude_at(1200), 3000, 10);
}

TEST(Discrete, DecodesInputsAndResetsThem) {
    Board board({dss_input(a, 3, 0x0f, 10, 5, 7), dss_input(b, 0x13, 0xfff, 1000),
                 dst_gain(c, 1, a, -2), dst_adder(d, 1, b, c, 100, 200), dso_output(d, 0)});
    // Offset 4 reaches no input, so node a keeps its initial 7 x 10 + 5 = 75.
    EXPECT_EQ(board.after(0x04, 1), 300 - 2 * 75);
    EXPECT_EQ(board.after(0x1ff3, 2), 300 - 2 * 25);
    // Offset 0x13 fits both inputs, but the later one takes it: b becomes 1000 and a stays at 25.
    EXPECT_EQ(board.after(0x13, 1), 1300 - 2 * 25);
    EXPECT_EQ(board.after(0x13, 40), 32767);  // clipped
    // The read gives back the byte written, 2, not the scaled level of 25.
    EXPECT_EQ(discrete_sound_r(0x23), 2);
    sound_system_reset();
    EXPECT_EQ(discrete_sound_r(0x23), 7);
}

TEST(Discrete, ReadsALaterNodeOneSampleLate) {
    // Node b adds 1 to its own last value, and a copies b before b has moved on, so the left
    // trails the right by one step.
    Board board({dst_gain(a, 1, b, 1), dst_adder(b, 1, b, 1), dso_output(a, b)});
    const Recording ramp = board.machine.record_frames(1);
    EXPECT_GT(ramp.left.samples[100], 90);
    EXPECT_EQ(ramp.right.samples[100], ramp.left.samples[100] + 1);
}

TEST(Discrete, FiltersAStepAndHoldsNoise) {
    Board board(
        {dst_rcfilter(a, 1, 10000, 10000, 1e-6), dss_noise(b, 1, 1000, 5000), dso_output(a, b)});
    Recording sound = board.machine.record(0.5);
    // 10 kilohms into 1 uF is a time constant of 0.01 s, so the step has come 63% of the way, to
    // about 6321.
    EXPECT_NEAR(sound.left.between(0, 0.01).highest(), 10000 * (1 - std::exp(-1)), 30);
    EXPECT_NEAR(sound.right.rms(), 5000 / std::sqrt(3), 200);
    std::vector<i16>& noise = sound.right.samples;
    // Half a second at 1000 Hz holds about 500 values. std::unique overwrites the samples, so the
    // rms has to be taken first.
    EXPECT_NEAR(std::unique(noise.begin(), noise.end()) - noise.begin(), 500, 3);
}

TEST(Discrete, TimesAOneShot) {
    Board board({dss_input(a, 0, 1), dss_oneshot(b, a, 1, 1000, 0.1),
                 dss_oneshot(c, a, 0, 1000, 0.1), dso_output(b, c)});
    for (const bool first : {true, false}) {
        discrete_sound_w(0, 1);
        board.machine.run_for(0.2);
        discrete_sound_w(0, 0);
        const Recording pulses = board.machine.record(0.2);
        // The counts take in the 0.2 s run before the recording: the re-arming one-shot stays up
        // while triggered and 0.1 s more, 0.3 s in all. The other gives a single pulse of 0.1 s
        // and does not fire in the second round.
        EXPECT_NEAR(std::ranges::count(pulses.left.samples, 1000), 0.3 * 44100, 3);
        EXPECT_NEAR(std::ranges::count(pulses.right.samples, 1000), first ? 4410 : 0, 3);
    }
}

TEST(Discrete, SetsAndClearsA555) {
    constexpr auto reset = discrete_node(5);
    constexpr auto open_pin = discrete_node(6);
    // The reset goes through a gain node because an input node wired straight to that pin counts
    // as unconnected. The open level pin stands for two thirds of 12 V, so the threshold compares
    // with 8 V and the trigger with 4 V.
    Board board({dss_input(a, 0, 3), dss_input(b, 1, 3), dss_input(c, 2, 3, 1, 0, 1),
                 dst_gain(reset, 1, c, 1), dss_input(open_pin, 3, 3),
                 dsd_ne555(d, reset, a, b, open_pin, 12), dso_output(d, 0)});
    EXPECT_EQ(board.after(0, 4), 0);
    EXPECT_EQ(board.after(0, 5), 12);
    // With the trigger low and the threshold not above 8 V, the flip-flop holds its state.
    EXPECT_EQ(board.after(0, 0), 12);
    EXPECT_EQ(board.after(1, 8), 12);
    EXPECT_EQ(board.after(2, 0), 0);
    board.after(2, 1);
    EXPECT_EQ(board.after(0, 5), 12);
    // The trigger goes low first; otherwise a threshold of 9 V would turn the output over at each
    // sample instead of clearing it.
    board.after(0, 0);
    EXPECT_EQ(board.after(1, 9), 0);
}

TEST(Discrete, RefusesAFaultyTable) {
    const DiscreteNodeDesc output = dso_output(0, 0);
    // Node 255 is accepted, so its table fails only for want of an output, while 256 is refused as
    // a number. An empty descriptor ends the table, which hides the output after it.
    const std::pair<Table, const char*> cases[] = {
        {{dss_constant(discrete_node(256), 0)}, "Invalid node number on node 00"},
        {{output, {a, DiscreteModuleType(12)}}, "Invalid function type on node 01"},
        {{output, {a, DiscreteModuleType(-1)}}, "specified in interface, item 02"},
        {Table(256, output), "Upper limit of 255 nodes"},
        {{dss_constant(b, 0), dss_constant(b, 0), output}, "NODE_02 defined more than once"},
        {{dss_constant(a, d), output}, "NODE_01 referenced a non existant node NODE_04"},
        {{dss_constant(a, 0), {}, output}, "Counldnt find an output node"},
        {{dss_constant(NODE_255, 0)}, "Counldnt find an output node"},
    };
    for (const auto& [table, message] : cases) {
        LogCapture log;
        SoundMachine machine(DiscreteInterface{table});
        EXPECT_FALSE(machine.try_start());
        EXPECT_NE(log.text().find(message), std::string::npos) << message;
    }
}

// The last two nodes run away.
constexpr DiscreteNodeDesc circuit[] = {
    dss_input(a, 0, 7, 400, -20000),
    dss_input(b, 1, 7, 300),
    dss_noise(c, 1, b, a),
    dss_sinewave(d, b, a, c),
    dst_adder(discrete_node(5), 1, discrete_node(6), d),
    dst_gain(discrete_node(6), 1, discrete_node(5), a),
    dso_output(d, discrete_node(6)),
};
constexpr NoiseRow noise_row{
    .describe = [](SoundMachine& machine) { machine.add_sound(DiscreteInterface{circuit}); },
    .poke =
        [](Noise& noise) {
            const u32 offset = noise.next();
            // What is read goes into what is written, so a change in the readback also changes the
            // sound that follows.
            discrete_sound_w(offset, discrete_sound_r(offset) ^ u8(noise.next()));
        },
    .saves_state = true,
};
INSTANTIATE_TEST_SUITE_P(Discrete, RegisterNoise, testing::Values(noise_row));

}  // namespace
}  // namespace vesk

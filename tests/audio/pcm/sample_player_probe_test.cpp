// The sample player at the ends of what a board asks of it: a recording played to its end and
// past it, loops of no sample and of one, volumes at 0, at the top and past it, a rate of 0, and
// channel and sample numbers either side of their ranges.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "audio/pcm/samples.h"
#include "support/log_capture.h"
#include "support/sound_machine.h"

namespace vesk {
namespace {

constexpr int rate = 44100;
constexpr const char* no_files[] = {"none.wav"};
constexpr SamplesInterface two_channels{.channels = 2, .volume = 100, .samplenames = no_files};

// Recording n is n + 1 hundred samples at the output's rate, each sample 1000 x (n + 1) and its
// place in the recording, so that every sample of every recording differs; recording 3 is empty
// and recording 4 is one sample of 1234.
GameSamples recordings() {
    GameSamples set;
    for (int n = 0; n < 3; ++n) {
        GameSample sample{rate, 16, {}};
        for (int i = 0; i < 100 * (n + 1); ++i) sample.data.push_back(i16(1000 * (n + 1) + i));
        set.samples.push_back(sample);
    }
    set.samples.push_back(GameSample{rate, 16, {}});
    set.samples.push_back(GameSample{rate, 16, {1234}});
    return set;
}

struct Player {
    Player() {
        machine.start();
        sample_set_recordings(recordings());
    }

    SoundMachine machine{two_channels, rate};
};

TEST(SamplePlayerProbe, EachRecordingToItsEndAndEachLoop) {
    const struct {
        const char* name;
        int samplenum;
        bool loop;
        std::function<int(int)> expected;  // the nth sample heard
        bool playing;                      // after a frame
    } rows[] = {
        {"recording 0 once: its 100 samples, then silence", 0, false,
         [](int n) { return n < 100 ? 1000 + n : 0; }, false},
        {"recording 1 once: its 200", 1, false, [](int n) { return n < 200 ? 2000 + n : 0; },
         false},
        {"recording 0 looped: from its start again after its last", 0, true,
         [](int n) { return 1000 + n % 100; }, true},
        {"an empty recording once: nothing", 3, false, [](int) { return 0; }, false},
        {"an empty recording looped: nothing, and it ends", 3, true, [](int) { return 0; }, false},
        {"a one-sample recording once: that sample", 4, false,
         [](int n) { return n == 0 ? 1234 : 0; }, false},
        {"a one-sample recording looped: that sample held", 4, true, [](int) { return 1234; },
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Player player;
        sample_start(1, row.samplenum, row.loop);
        const std::vector<i16> heard = player.machine.record_frames(1).left.samples;
        ASSERT_GT(heard.size(), 300u);
        int wrong = 0, first = -1;
        for (int n = 0; n < int(heard.size()); ++n) {
            if (heard[n] == row.expected(n)) continue;
            if (wrong++ == 0) first = n;
        }
        EXPECT_EQ(wrong, 0) << "first at sample " << first;
        EXPECT_EQ(sample_playing(1), row.playing);
        EXPECT_FALSE(sample_playing(0));
    }
}

// The volume goes to the mixer as volume x 100 / 255 in hundredths, truncated; past 255 it is
// louder still. The mixer scales in 256ths of its own, so a level is heard within one of them.
TEST(SamplePlayerProbe, EachVolumeAtItsEndsAndPastThem) {
    const struct {
        int volume;
        int hundredths;
    } rows[] = {{255, 100}, {128, 50}, {3, 1},    {2, 0},    {1, 0},
                {0, 0},     {-1, 0},   {-255, 0}, {510, 200}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.volume);
        Player player;
        sample_start(0, 4, true);
        sample_set_channel_volume(0, row.volume);
        const std::vector<i16> heard = player.machine.record_frames(1).left.samples;
        const double expected = 1234.0 * row.hundredths / 100;
        EXPECT_NEAR(heard.back(), expected, row.hundredths == 0 ? 0 : 1234.0 / 256 + 1);
        EXPECT_TRUE(sample_playing(0));
    }
}

// At a rate of 0 a recording stands where it is, and goes on from there when the rate comes back.
TEST(SamplePlayerProbe, ARateOf0HoldsTheRecordingWhereItStands) {
    Player player;
    sample_start(0, 2, false);
    player.machine.record_frames(1);  // 300 samples long: it has ended
    EXPECT_FALSE(sample_playing(0));

    sample_start(0, 2, false);
    sample_set_freq(0, 0);
    const std::vector<i16> held = player.machine.record_frames(2).left.samples;
    EXPECT_TRUE(sample_playing(0));
    EXPECT_EQ(held.front(), 3000);
    EXPECT_EQ(held.back(), 3000);
    sample_set_freq(0, rate);
    const std::vector<i16> after = player.machine.record_frames(1).left.samples;
    EXPECT_EQ(after[0], 3000);
    EXPECT_EQ(after[1], 3001);
    EXPECT_EQ(after[299], 3299);
    EXPECT_EQ(after[300], 0);
    EXPECT_FALSE(sample_playing(0));
}

// Channels 0 and 1 and recordings 0 to 4 are the board's; a number either side is logged and
// changes nothing.
TEST(SamplePlayerProbe, ChannelAndSampleNumbersEitherSideOfTheirRanges) {
    const struct {
        const char* name;
        std::function<void()> call;
        const char* logged;  // "" for nothing
    } rows[] = {
        {"channel -1 started", [] { sample_start(-1, 0, true); },
         "error: sample_start() called with channel = -1, but only 2 channels allocated\n"},
        {"channel 2 started", [] { sample_start(2, 0, true); },
         "error: sample_start() called with channel = 2, but only 2 channels allocated\n"},
        {"sample -1", [] { sample_start(0, -1, true); },
         "error: sample_start() called with samplenum = -1, but only 5 samples available\n"},
        {"sample 5", [] { sample_start(0, 5, true); },
         "error: sample_start() called with samplenum = 5, but only 5 samples available\n"},
        {"channel 2 retuned", [] { sample_set_freq(2, 8000); },
         "error: sample_adjust() called with channel = 2, but only 2 channels allocated\n"},
        {"channel -1 made louder", [] { sample_set_channel_volume(-1, 255); },
         "error: sample_adjust() called with channel = -1, but only 2 channels allocated\n"},
        {"channel 2 stopped", [] { sample_stop(2); },
         "error: sample_stop() called with channel = 2, but only 2 channels allocated\n"},
        {"channel 2 asked", [] { EXPECT_FALSE(sample_playing(2)); },
         "error: sample_playing() called with channel = 2, but only 2 channels allocated\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Player player;
        sample_start(1, 0, true);
        LogCapture log;
        row.call();
        EXPECT_EQ(log.text(), row.logged);
        const std::vector<i16> heard = player.machine.record_frames(1).left.samples;
        EXPECT_EQ(heard[150], 1050);  // channel 1 alone plays on, as it was
        EXPECT_FALSE(sample_playing(0));
    }
}

}  // namespace
}  // namespace vesk

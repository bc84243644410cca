#include "host/sound.h"
#include "platform/platform_fixture.h"

namespace vesk {
namespace {

constexpr i64 millisecond = ticks_per_second / 1000;

class SoundOutput : public PlatformTest {
protected:
    void start(int sample_rate, bool stereo) {
        open(32, 32);
        Machine->audio_sample_rate = sample_rate;
        channels = stereo ? 2 : 1;
        osd_audio_start(stereo);
        fake_host.keep_samples = true;
    }
    void TearDown() override { osd_audio_stop(); }

    // Gives how many samples a channel the ring was given for a frame of `frame`'s length.
    int push(const std::vector<i16>& frame) {
        const size_t before = fake_host.samples.size();
        osd_audio_push_frame(frame);
        return int(fake_host.samples.size() - before) / channels;
    }
    int push(int length = 735) { return push(std::vector<i16>(length * channels)); }

    int queued() const {
        return (fake_host.write_position - host_sound_play_position() + fake_host.ring_size) %
               fake_host.ring_size;
    }

    int channels = 0;
};

// The machine's frames are all 735 samples long; what the ring is given is longer or shorter.
TEST_F(SoundOutput, StaysBetweenItsMarksWhileTheClocksDisagree) {
    start(44100, true);
    EXPECT_EQ(fake_host.ring_size, 65536);

    // The play position has moved on, which makes the ring look nearly full.
    fake_host.now += 50 * millisecond;
    EXPECT_EQ(push(), 734);

    for (const double drift : {1.0, 1.01, 0.99}) {
        int played = 0;
        for (int frame = 0; frame < 2000; ++frame) {
            fake_host.now += i64(drift * ticks_per_second / 60);
            if (frame > 1000) {
                ASSERT_GT(queued(), 13107 - 500) << drift;
                ASSERT_LT(queued(), 26214 + 500) << drift;
            }
            played = push();
            ASSERT_NEAR(played, 735, MAX_SAMPLE_ADJUSTMENT);
        }
        if (drift == 1.0) {
            EXPECT_EQ(played, 735);
        }
    }
}

TEST_F(SoundOutput, DoesNotWriteOnThePlayPosition) {
    start(44100, true);
    for (int frame = 0; frame < 20; ++frame) {
        EXPECT_EQ(push(), 735);
        fake_host.now += ticks_per_second / 60;
        EXPECT_NEAR(queued(), 19660, 8);
    }
}

TEST_F(SoundOutput, PlaysEveryFrameAsItIsUnthrottled) {
    run_options.throttle = false;
    machine.md.frame_rate = 57;
    start(22050, false);
    EXPECT_EQ(fake_host.channels, 1);
    fake_host.queued_bytes = 0;  // as dry as a ring can be
    for (const int length : {386, 387, 386}) EXPECT_EQ(push(length), length);
}

// A rising line, frame after frame, stays a line however each frame is played: no step at the
// joins, and each frame's last sample is played as its last. Below the lower mark the frames are
// played a sample longer each frame, above the upper mark a sample shorter.
TEST_F(SoundOutput, StretchesAFrameEvenlyOnFromTheOneBefore) {
    start(44100, true);
    for (const int tenths_held : {1, 3, 5}) {
        osd_audio_stop();
        osd_audio_start(true);
        fake_host.queued_bytes = fake_host.ring_size * tenths_held / 10;
        const int longer = tenths_held == 1 ? 1 : tenths_held == 5 ? -1 : 0;
        const size_t first = fake_host.samples.size();
        for (int frame = 0; frame < 3; ++frame) {
            std::vector<i16> line(735 * 2);
            for (int i = 0; i < 735; ++i) {
                line[2 * i] = i16((frame * 735 + i) * 4);
                line[2 * i + 1] = i16(-line[2 * i]);
            }
            EXPECT_EQ(push(line), 735 + (frame + 1) * longer) << tenths_held;
            EXPECT_EQ(fake_host.samples.end()[-2], line.end()[-2]) << tenths_held;
        }
        int before = -4;  // where the line stood a sample before it began
        for (size_t i = first; i < fake_host.samples.size(); i += 2) {
            const int left = fake_host.samples[i];
            ASSERT_EQ(fake_host.samples[i + 1], -left);
            ASSERT_GE(left - before, 3) << tenths_held << " at " << i;
            ASSERT_LE(left - before, 5) << tenths_held << " at " << i;
            before = left;
        }
    }
}

TEST_F(SoundOutput, VolumeIsClampedAndSurvivesSilence) {
    run_options.volume = -6;
    start(44100, false);
    EXPECT_EQ(fake_host.volume, -600);
    osd_set_attenuation(-40);
    osd_enable_sound(false);
    EXPECT_EQ(fake_host.volume, HOST_VOLUME_SILENT);
    osd_enable_sound(true);
    EXPECT_EQ(fake_host.volume, -3200);
    osd_set_attenuation(5);
    EXPECT_EQ(osd_get_attenuation(), 0);
}

TEST_F(SoundOutput, GoesOnInSilenceWithoutADevice) {
    fake_host.has_sound = false;
    testing::internal::CaptureStderr();
    start(44100, true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error creating DirectSound: the fake host refuses\n");
    EXPECT_EQ(push(), 0);
}

}  // namespace
}  // namespace vesk

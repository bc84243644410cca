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
        length = osd_audio_start(stereo);
    }
    void TearDown() override { osd_audio_stop(); }

    int push() { return length = osd_audio_push_frame(std::vector<i16>(length * channels)); }

    int channels = 0;
    int length = 0;
};

TEST_F(SoundOutput, StaysBetweenItsMarksWhileTheClocksDisagree) {
    start(44100, true);
    EXPECT_EQ(fake_host.ring_size, 65536);
    EXPECT_EQ(length, 735);

    // The play position has moved on, which makes the ring look nearly full.
    fake_host.now += 50 * millisecond;
    EXPECT_EQ(push(), 734);

    for (const double drift : {1.0, 1.01, 0.99}) {
        for (int frame = 0; frame < 2000; ++frame) {
            fake_host.now += i64(drift * ticks_per_second / 60);
            const int queued = (fake_host.write_position - host_sound_play_position()) & 0xffff;
            if (frame > 1000) {
                ASSERT_GT(queued, 13107 - 500) << drift;
                ASSERT_LT(queued, 26214 + 500) << drift;
            }
            ASSERT_NEAR(push(), 735, MAX_SAMPLE_ADJUSTMENT);
        }
        if (drift == 1.0) {
            EXPECT_EQ(length, 735);
        }
    }
}

TEST_F(SoundOutput, DoesNotWriteOnThePlayPosition) {
    start(44100, true);
    for (int frame = 0; frame < 20; ++frame) {
        EXPECT_EQ(push(), 735);
        fake_host.now += ticks_per_second / 60;
        EXPECT_NEAR((fake_host.write_position - host_sound_play_position()) & 0xffff, 19660, 8);
    }
}

TEST_F(SoundOutput, CarriesTheFractionAndIsNotAdjustedUnthrottled) {
    run_options.throttle = false;
    machine.md.frame_rate = 57;
    start(22050, false);
    EXPECT_EQ(fake_host.channels, 1);
    int total = 0;
    for (int frame = 0; frame < 57; ++frame) total += push();
    EXPECT_NEAR(total, 22050, 1);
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
    EXPECT_EQ(push(), 735);
}

}  // namespace
}  // namespace vesk

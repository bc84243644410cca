/*
 * Measures frame pacing on the fake host's clock, so results depend on the ticks that tests add
 * and not on the speed of the real machine. Most tests open a small display and go through
 * osd_update_frame; one runs the steps of a frame itself to control what drawing costs. Skipping
 * works in cycles of twelve frames, which is why many counts here are built on twelve.
 */
#include "platform/pacing.h"

#include "platform/platform_fixture.h"

namespace vesk {
namespace {

constexpr i64 millisecond = ticks_per_second / 1000;

class Pacing : public PlatformTest {
protected:
    void SetUp() override { machine.start(); }
};

TEST_F(Pacing, HoldsTheFrameRateMostlyAsleep) {
    machine.md.frame_rate = 50;
    open(32, 32);
    run_frames(1);
    for (int frame = 0; frame < 30; ++frame) {
        const i64 before = fake_host.now;
        // At 50 frames a second a frame has 20 ms. Emulation takes 5, and the other 15 have to be
        // waited out, with at least 13 sleeps a frame on average.
        run_frames(1, 5 * millisecond);
        EXPECT_NEAR(fake_host.now - before, 20 * millisecond, millisecond / 20);
    }
    EXPECT_GE(fake_host.sleeps, 30 * 13);
    EXPECT_EQ(pacing_status_text(), "auto 0 100%  50/50 fps");

    tap(KEY_F10);
    const i64 before = fake_host.now;
    run_frames(24);
    EXPECT_LT(fake_host.now - before, millisecond);
}

TEST_F(Pacing, EachLevelSkipsThatManyOfTwelve) {
    run_options.autoframeskip = false;
    for (int level = 0; level <= 12; ++level) {
        run_options.frameskip = level;
        open(32, 32);
        EXPECT_FALSE(osd_frame_skipped());
        fake_host.frames_presented = 0;
        int weight = 0;
        for (int frame = 0; frame < 12; ++frame) {
            // Read before run_frames moves on to the next frame. A shown frame also stands for
            // skipped ones, so the sum stays 12: at level 11 the one shown frame weighs 12. Level
            // 12 still shows one as well.
            if (!osd_frame_skipped()) weight += pacing_frame_weight();
            run_frames(1);
        }
        EXPECT_EQ(fake_host.frames_presented, std::max(12 - level, 1));
        EXPECT_EQ(weight, 12);
        close();
    }
}

TEST_F(Pacing, SkipsAsManyFramesAsASlowHostNeedsAndNoLonger) {
    pacing_start(60);
    int frame = 0;
    const auto level_after = [&](int cycles, i64 ticks_to_draw) {
        for (const int end = frame + 12 * cycles; frame < end; ++frame) {
            pacing_begin_frame();
            if (!osd_frame_skipped()) {
                fake_host.now += ticks_to_draw;
                pacing_wait_for_frame();
                pacing_frame_shown(frame);
            }
            pacing_end_frame();
        }
        // Characters 4 and 5 hold the level, as in "auto 0"; stoi passes over the blank.
        return std::stoi(pacing_status_text().substr(4, 2));
    };
    fake_host.clock_step = millisecond / 20;

    EXPECT_EQ(level_after(3, 32 * millisecond), 0);  // the first cycles are not judged
    // Twelve frames at 60 a second have 200 ms, enough for about six drawings of 32 ms, so about
    // six are skipped.
    EXPECT_NEAR(level_after(30, 32 * millisecond), 6, 1);
    EXPECT_EQ(level_after(30, millisecond), 0);

    pacing_set_paused(true);
    EXPECT_EQ(level_after(3, 100 * millisecond), 0);
    pacing_set_paused(false);
    // The first cycle after a pause is not judged either; the slow frames show in the level after
    // the next two.
    EXPECT_EQ(level_after(1, 100 * millisecond), 0);
    EXPECT_EQ(level_after(2, 100 * millisecond), 11);
}

TEST_F(Pacing, TheLevelsFormARingWithAutomaticSkipping) {
    open(32, 32);
    const auto after = [](void (*change)()) {
        change();
        return pacing_status_text().substr(0, 6);
    };
    // Automatic sits between 11 and 0, so one step down from it gives 11 and one step up from
    // there returns to it.
    EXPECT_EQ(after(pacing_lower_frameskip), "fskp11");
    EXPECT_EQ(after(pacing_raise_frameskip), "auto 0");
    EXPECT_EQ(after(pacing_raise_frameskip), "fskp 0");
    EXPECT_EQ(after(pacing_raise_frameskip), "fskp 1");
    EXPECT_EQ(after(pacing_lower_frameskip), "fskp 0");
    EXPECT_EQ(after(pacing_lower_frameskip), "auto 0");
}

TEST_F(Pacing, FramesToRunCountsFromTheSecondEmulatedSecond) {
    for (const int limit : {1, 100}) {
        run_options.frames_to_run = limit;
        open(32, 32);
        // These five frames fall into the first emulated second and must not use up the limit of
        // 1. The machine keeps its time for the second pass, where counting starts at once.
        if (limit == 1) {
            run_frames(5);
            machine.run_for(1.01);
        }
        int frames = 0;
        // The cap of 200 ends the loop should the request to quit not come.
        for (; !osd_quit_requested() && frames < 200; ++frames) run_frames(1);
        EXPECT_EQ(frames, std::max(limit, 2));

        testing::internal::CaptureStdout();
        close();
        double rate = 0;
        std::sscanf(testing::internal::GetCapturedStdout().c_str(), "Average FPS: %lf", &rate);
        EXPECT_NEAR(rate, 60, 0.1);
    }
}

TEST_F(Pacing, WaitsForTheMonitorOnlyAtFullSpeed) {
    run_options.waitvsync = true;
    open(32, 32);
    run_frames(13);
    EXPECT_TRUE(fake_host.screen.waited_for_vblank);
    // 20 ms a frame against the 16.7 of 60 a second is 83 percent, too slow to wait for the
    // monitor as well.
    run_frames(12, 20 * millisecond);
    EXPECT_EQ(pacing_speed_percent(), 83);
    EXPECT_FALSE(fake_host.screen.waited_for_vblank);
}

}  // namespace
}  // namespace vesk

// The start-up screens and the keys of a running game, in whole runs on the fake host.
#include <gtest/gtest.h>

#include <deque>

#include "app/run_loop.h"
#include "core/machine.h"
#include "core/run_options.h"
#include "support/fake_host.h"
#include "support/scratch_directory.h"
#include "support/screen_text.h"
#include "support/scripted_cpu.h"
#include "ui/ui.h"
#include "video/bitmap.h"

namespace vesk {
namespace {

// Counts frames of the emulated game, not of the host: the start-up screens and a pause do not add
// to it. It is a global because the interrupt handler below captures nothing.
int frames_run;

void construct(MachineDescription& md) {
    static constexpr MapRow<u8> map[] = {{0x0000, 0xffff, HANDLER_RAM, HANDLER_RAM}};
    make_scripted(*mdesc_add_cpu(md, "", CPU_Z80, 6000)).memory(map).vblank_irq([] {
        ++frames_run;
    });
    md.frame_rate = 60;
    md.screen_width = md.screen_height = 256;
    md.initial_visible_area = {0, 255, 0, 255};
    md.total_colors = 2;
    md.video_update_fn = [](Bitmap* bitmap, const Rectangle* clip) {
        bitmap_fill(bitmap, 0, clip);
    };
}

constexpr RomModule roms[] = {rom_region(REGION_TYPE_CPU1, 0x10000)};

// A script of steps, one for each time that the keys are read. When it is used up, the host asks
// to quit.
class UiFlow : public testing::Test {
protected:
    // The host, the options and the counter are globals, so they are cleared on both sides of a
    // test.
    UiFlow() { reset(); }
    ~UiFlow() override { reset(); }

    static void reset() {
        fake_host = {};
        run_options = {};
        frames_run = 0;
    }

    void then(std::function<void()> step) { steps.push_back(std::move(step)); }
    void wait(int frames) {
        steps.insert(steps.end(), frames, [] {});
    }

    // Takes four steps: keys down, keys up and two empty ones. The keys are copied into the step,
    // since it runs long after this call has returned.
    void press(std::vector<InputCode> keys) {
        then([=] {
            for (const InputCode key : keys) fake_host.hold(key);
        });
        then([] { fake_host.presses.clear(); });
        wait(2);
    }

    // Only queues the check; the screen is looked at when run() gets to this step.
    void expect_text(std::string text, bool shown = true) {
        then(
            [=] { EXPECT_EQ(find_text(Machine->screen_bitmap, text).has_value(), shown) << text; });
    }

    void pass_start_up_screens() {
        wait(2);
        for (const InputCode key : {KEY_O, KEY_K, KEY_SPACE}) press({key});
        wait(6);
    }

    // False when the run ended before the script.
    bool run() {
        // No frame is to be skipped, as a check may fall on any of them, and none needs to wait
        // for real time.
        run_options.autoframeskip = run_options.throttle = false;
        fake_host.on_frame = [this](int frame) {
            if (!steps.empty()) {
                steps.front()();
                steps.pop_front();
            } else if (fake_host.quit_at_frame == 0) {
                fake_host.quit_at_frame = frame + 1;
            }
        };
        EXPECT_EQ(emulate_game(game), 0);
        // Takes out the steps that were not reached, which also leaves the script empty for
        // another run.
        return std::exchange(steps, {}).empty();
    }

    ScratchDirectory scratch;
    GameRecord game{"test", "", "1984", "A Game", "A Maker", construct, {}, roms};
    std::deque<std::function<void()>> steps;
};

TEST_F(UiFlow, TheStartUpScreensWaitForTheirKeys) {
    game.flags = GAMEFLAG_NO_SOUND | ORIENT_ROT90;
    wait(2);
    // K ahead of O must not count: the first screen is still there afterwards.
    press({KEY_K});
    press({KEY_O});
    expect_text("\"A Game\"");
    // Right does the work of K here, and Left that of O on the next screen.
    press({KEY_RIGHT});
    expect_text("The game lacks sound.");
    press({KEY_LEFT});
    // K stays down through the next five frames, and the screen that waits for any key must not
    // take it for a new press.
    then([] { fake_host.hold(KEY_K); });
    wait(5);
    expect_text("1984 A Maker");
    expect_text("Press Any Key");
    then([] { EXPECT_EQ(frames_run, 0); });
    press({KEY_SPACE});
    wait(6);
    expect_text("Press Any Key", false);
    EXPECT_TRUE(run());
    EXPECT_GT(frames_run, 0);
}

// A frame that takes 300 ms has the keys read twice: by the first key asked about in it, which
// finds them a quarter of a second old, and after it. A tap may come at either reading.
TEST_F(UiFlow, ATapDuringASlowFrameIsSeen) {
    for (const int reading : {0, 1}) {
        reset();
        // An empty directory for each round, so that files kept by the last one cannot change how
        // this run starts.
        const ScratchDirectory first_run;
        fake_host.present_time = 300'000'000;
        // The extra step moves the whole script by one reading, so its taps fall on the other of
        // the two.
        wait(2 + reading);
        pass_start_up_screens();
        EXPECT_TRUE(run()) << reading;
        EXPECT_GT(frames_run, 0) << reading;
    }
}

TEST_F(UiFlow, EveryScreenEndsWhenTheHostQuits) {
    // Each way leads to another place where the host's request has to be noticed: the first
    // screen, a later one, the menu of a paused game, and the prompt for a state. An empty list of
    // keys just waits for four steps.
    const std::vector<std::vector<InputCode>> ways_in[] = {
        {},
        {{KEY_O}, {KEY_K}},
        {{KEY_O}, {KEY_K}, {KEY_SPACE}, {}, {KEY_P}, {KEY_TAB}},
        {{KEY_O}, {KEY_K}, {KEY_SPACE}, {}, {KEY_F7}},
    };
    for (const auto& way : ways_in) {
        reset();
        const ScratchDirectory first_run;
        wait(2);
        for (const std::vector<InputCode>& keys : way) press(keys);
        EXPECT_TRUE(run());
        // Whatever is on the screen may take at most 3 more frames to end.
        EXPECT_LE(fake_host.frame, fake_host.quit_at_frame + 3);
    }
}

TEST_F(UiFlow, CancelEndsEvenAPausedGame) {
    pass_start_up_screens();
    press({KEY_P});
    press({KEY_ESCAPE});
    // Escape ends the run before the script is used up: the step that releases the key is still
    // waiting.
    EXPECT_FALSE(run());
    EXPECT_GT(frames_run, 0);
}

TEST_F(UiFlow, APauseHoldsTheGameAndItsMessage) {
    int paused_at = 0;
    pass_start_up_screens();
    then([] { ui_popup_message_timed(1, "Message %d", 7); });
    press({KEY_P});
    then([&] { paused_at = frames_run; });
    // Longer than the message's one second, or 60 frames, so it would be gone if its time ran on
    // during the pause.
    wait(70);
    expect_text("Message 7");
    // Shift with the pause key lets exactly one frame through and stays paused.
    press({KEY_LEFT_SHIFT, KEY_P});
    then([&] { EXPECT_EQ(frames_run, paused_at + 1); });
    press({KEY_P});
    // The frames before and after the pause add up: the message lasts through these 50 and is gone
    // 8 later.
    wait(50);
    expect_text("Message 7");
    wait(8);
    expect_text("Message 7", false);
    EXPECT_TRUE(run());
}

TEST_F(UiFlow, TheStatePromptTakesALetterOrADigit) {
    pass_start_up_screens();
    press({KEY_LEFT_SHIFT, KEY_F7});
    // Neither a letter nor a digit, so the prompt stays open. The 7 of the keypad then counts as
    // an ordinary 7.
    press({KEY_F1});
    expect_text("Select position to save to");
    press({KEY_PAD_7});
    press({KEY_F7});
    // Escape closes only the prompt here; the game goes on and the script runs to its end.
    press({KEY_ESCAPE});
    expect_text("Load cancelled");
    EXPECT_TRUE(run());
    EXPECT_TRUE(file_exists("sta/test-7.sta"));
}

TEST_F(UiFlow, LoadingFromAnEmptyPositionSaysSo) {
    pass_start_up_screens();
    press({KEY_F7});
    press({KEY_3});
    wait(2);
    expect_text("Error: No state in position 3");
    EXPECT_TRUE(run());
}

}  // namespace
}  // namespace vesk

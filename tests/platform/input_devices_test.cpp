/*
 * Runs the input devices against a fake host: the constructor describes a mouse and two sticks,
 * open() lets the platform find them, and a test then changes the fake state. A change is seen
 * after a poll, which comes from the test, from a frame, or from a key query once enough fake time
 * has passed. Codes are checked both in the lists and in the queries for what is down.
 */
#include "platform/input_devices.h"

#include "platform/platform_fixture.h"
#include "support/scoped_games.h"

namespace vesk {
namespace {

constexpr u32 os_escape = 0x1b1b01;
constexpr u32 os_a = 0x41411e;
constexpr u32 os_b = 0x424230;

class InputDevices : public PlatformTest {
protected:
    InputDevices() {
        run_options.mouse = run_options.joystick = true;
        fake_host.mice = {{.buttons = {"Left"}}};
        // Y has equal ends, 7 and 7, so there is no range to scale a reading by; the axis is still
        // listed but has to count as centered. Both sticks are alike, so their codes differ by the
        // stick alone.
        const HostDevice stick{{"Fire"}, {{"X", 0, 65535}, {"Y", 7, 7}}, {"Hat"}};
        fake_host.joysticks = {stick, stick};
    }

    // Joins name and standard code, as in "B:1"; a code that is not in the list gives an empty
    // string.
    static std::string listed(std::span<const OsCodeInfo> list, u32 os_code) {
        for (const OsCodeInfo& info : list) {
            if (info.os_code == os_code)
                return info.name + (":" + std::to_string(info.standard_code));
        }
        return "";
    }
};

TEST_F(InputDevices, ListsControlsUnderTheNumbersThatSettingsStore) {
    open();
    EXPECT_EQ(osd_get_keyboard_codes().size(), 106u);
    EXPECT_EQ(listed(osd_get_keyboard_codes(), os_b), "B:1");
    // The low byte of the code is the number in the name: 0xcb is 203, and 0x64 below is 100.
    EXPECT_EQ(listed(osd_get_keyboard_codes(), 0x25cb), "Key 203:81");
    EXPECT_EQ(listed(osd_get_keyboard_codes(), 0x7c64), "Key 100:32769");
    EXPECT_EQ(listed(osd_get_joystick_codes(), 0x0700), "Mouse Left:32769");
    EXPECT_EQ(listed(osd_get_joystick_codes(), 0x1101), "J2 Y +:118");
    EXPECT_EQ(listed(osd_get_joystick_codes(), 0x1600), "J2 Fire:119");
    EXPECT_EQ(listed(osd_get_joystick_codes(), 0x0400), "J1 Hat L:32769");
}

TEST_F(InputDevices, ReadsAxesAndHatsAndNothingThatIsNotThere) {
    open();
    // X switches on a quarter of the way out from the middle: 32768 + 8192 = 40960 counts as down,
    // 40959 does not, though both round to 32 as analog value (8192 / 256). Hats are in hundredths
    // of a degree: 4500 is up and right, while 31501, just past the diagonal at 31500, is up
    // alone.
    const struct {
        i32 x;
        int hat;
        int analog;
        std::vector<u32> active;
    } cases[] = {
        {40959, HOST_HAT_CENTERED, 32, {}},  {40960, 4500, 32, {0x100, 0x200, 0x500}},
        {24576, 18000, -32, {0x300}},        {0, 22500, -128, {0x000, 0x300, 0x400}},
        {65535, 31501, 128, {0x100, 0x200}},
    };
    fake_host.joystick_states[1].axes = {32767, 7};
    for (const auto& c : cases) {
        fake_host.joystick_states[0].axes = {c.x, 7};
        fake_host.joystick_states[0].hats[0] = c.hat;
        input_devices_poll();

        std::vector<u32> active;
        // Asks for the whole range, so the codes of the centered second stick and of controls that
        // do not exist have to be up too. The result comes in rising order, which the expected
        // lists must follow.
        for (u32 code = 0; code <= 0xffff; ++code) {
            if (osd_joystick_is_down(code)) active.push_back(code);
        }
        EXPECT_EQ(active, c.active);
        EXPECT_EQ(osd_read_analog_joystick(0).x, c.analog);
        EXPECT_EQ(osd_read_analog_joystick(0).y, 0);
        EXPECT_EQ(osd_read_analog_joystick(2).x, 0);
    }
}

TEST_F(InputDevices, TakesTheMouseOnlyWhileAGameUsesIt) {
    open();
    EXPECT_FALSE(fake_host.mice_captured);
    // Reading the trackball is what captures the mouse; opening alone leaves it free.
    osd_read_trackball(0);
    EXPECT_TRUE(fake_host.mice_captured);
    EXPECT_FALSE(fake_host.cursor_shown);

    fake_host.mouse_states[0] = {3, -4};
    fake_host.hold(KEY_A);
    input_devices_poll();
    EXPECT_EQ(osd_read_trackball(0).y, -4);

    // A is still held on the fake host, so it reads as up here because of the lost focus alone. A
    // pause, further down, releases the mouse but goes on reading keys.
    fake_host.focused = false;
    input_devices_poll();
    EXPECT_EQ(osd_read_trackball(0).y, 0);
    EXPECT_FALSE(osd_key_is_down(os_a));

    fake_host.focused = true;
    osd_set_paused(true);
    input_devices_poll();
    EXPECT_FALSE(fake_host.mice_captured);
    EXPECT_TRUE(fake_host.cursor_shown);
    EXPECT_TRUE(osd_key_is_down(os_a));
}

TEST_F(InputDevices, SteadyKeysArriveTogetherAndKeepTaps) {
    run_options.steadykey = true;
    open();
    fake_host.tap(KEY_A, 1, 4);
    fake_host.tap(KEY_B, 2, 3);
    fake_host.tap(KEY_A, 8);
    std::string a;
    std::string b;
    // A starts at 1 and B at 2, yet both first read as down in poll 3 and both are up again in
    // poll 6. The lone tap at 8 comes out one poll late, in 9.
    for (int poll = 1; poll <= 10; ++poll) {
        input_devices_poll();
        a += osd_key_is_down(os_a) ? '#' : '.';
        b += osd_key_is_down(os_b) ? '#' : '.';
    }
    EXPECT_EQ(a, "..###...#.");
    EXPECT_EQ(b, "..###.....");
}

TEST_F(InputDevices, LoopsWithoutFramesStillSeeKeysAndTheRequestToQuit) {
    open();
    run_frames(1);
    fake_host.hold(KEY_A);
    // Still the state of the last poll. After a second without a frame the query polls by itself.
    EXPECT_FALSE(osd_key_is_down(os_a));
    fake_host.now += ticks_per_second;
    EXPECT_TRUE(osd_key_is_down(os_a));
    EXPECT_TRUE(osd_await_key());

    fake_host.events.push_back(HostEvent::quit);
    fake_host.now += ticks_per_second;
    EXPECT_TRUE(osd_quit_requested());
    // False although A is still held: the request to quit ends the wait. Escape then reads as up,
    // down and up, a full press for loops that wait for one.
    EXPECT_FALSE(osd_await_key());
    for (const bool down : {false, true, false}) EXPECT_EQ(osd_key_is_down(os_escape), down);
}

TEST_F(InputDevices, WaitsOnTheTerminalWhileTheWindowIsHidden) {
    ASSERT_TRUE(osd_init());
    EXPECT_FALSE(osd_await_key());
    fake_host.has_terminal = true;
    fake_host.terminal_keys = 1;
    EXPECT_TRUE(osd_await_key());
    // One key typed in the terminal gives one reading as down; the second query finds it used up.
    EXPECT_TRUE(osd_key_is_down(os_b));
    EXPECT_FALSE(osd_key_is_down(os_b));
}

TEST_F(InputDevices, ControlPanelsHaveTheirLayouts) {
    static constexpr GameRecord records[] = {{.name = "neogeo", .flags = GAMEFLAG_NOT_A_GAME},
                                             {.name = "cart", .parent_name = "neogeo"}};
    const ScopedGames games(records);
    const u32 second_fire = IPT_BUTTON1 | ipf_player(2);

    run_options.hotrodse = true;
    open();
    EXPECT_EQ(input_type_default_seq(IPT_UI_UP).first(), KEY_PAD_8);
    EXPECT_EQ(input_type_default_seq(second_fire), (InputSeq{KEY_A, INPUT_CODE_OR, JOY2_BUTTON1}));
    close();

    // The layout depends on more than the direct parent: this game's parent is cart, whose parent
    // is neogeo. open() sets up the defaults, so the game has to change before that call.
    machine.game.parent_name = "cart";
    open();
    EXPECT_EQ(input_type_default_seq(second_fire).first(), KEY_RIGHT_BRACKET);
    EXPECT_TRUE(input_type_default_seq(IPT_BUTTON5).empty());
}

}  // namespace
}  // namespace vesk

/*
 * Checks the window in two stages. The WindowSizing tests give plain numbers to the sizing
 * calculations and need no host. The Window tests open the platform on the fake host, change its
 * window, modes, events or renderer, and read back where the picture was placed and in which
 * colors. Host events are taken up while frames run, so a frame has to run between pushing one and
 * checking its effect.
 */
#include "platform/window.h"

#include "core/machine_description.h"
#include "platform/platform_fixture.h"
#include "ui/ui_font.h"

namespace vesk {

// googletest finds this through the namespace of its argument, and that lookup does not see into
// the unnamed namespace below, so it has to stay outside.
void PrintTo(const HostRect& rect, std::ostream* out) {
    *out << rect.width << "x" << rect.height << " at " << rect.x << "," << rect.y;
}

namespace {

TEST(WindowSizing, KeepsTheShapeAndTheFarCorner) {
    // The visible area is 198 by 98, and a border pixel on each side makes 200 by 100 the least
    // size, which the wanted 5 by 5 grows to.
    const SizingRules rules{{0, 197, 0, 97}, 2.0, true, {0, 0, 1000, 700}};
    const HostRect wanted{300, 300, 400, 300};
    const struct {
        HostRect wanted;
        DraggedEdges edges;
        HostRect expected;
    } cases[] = {
        {wanted, {.right = true}, {300, 300, 400, 200}},
        {wanted, {.left = true}, {300, 400, 400, 200}},
        {wanted, {.bottom = true}, {300, 300, 600, 300}},
        {wanted, {.top = true}, {100, 300, 600, 300}},
        {wanted, {.right = true, .top = true}, {300, 300, 600, 300}},
        {{300, 300, 600, 100}, {.right = true, .top = true}, {300, 100, 600, 300}},
        {{300, 300, 600, 100}, {.left = true, .bottom = true}, {300, 300, 600, 300}},
        {{300, 500, 600, 100}, BOTTOM_RIGHT, {300, 500, 400, 200}},
        {{100, 100, 600, 100}, {.left = true, .top = true}, {300, 0, 400, 200}},
        {{10, 10, 5, 5}, BOTTOM_RIGHT, {10, 10, 200, 100}},
        {{0, 0, 5000, 5000}, BOTTOM_RIGHT, {0, 0, 1000, 500}},
    };
    // A dragged side edge sets the width and the height follows: 400 wide gives 200 high. A corner
    // takes the larger fit, so 400 by 300 becomes 600 by 300. What lies opposite the drag stays
    // put: pulling the top left of {100, 100, 600, 100} keeps the corner at 700, 200, and as a
    // height of 300 would reach above 0, the size stops at 400 by 200.
    for (const auto& c : cases) {
        EXPECT_EQ(window_constrain_sizing(c.wanted, c.edges, rules), c.expected);
    }
}

TEST(WindowSizing, MonitorShapeComesFromTheVideoFlags) {
    const struct {
        u32 video_flags;
        bool swap_xy;
        double expected;
    } cases[] = {
        {0, false, 4.0 / 3},
        {0, true, 3.0 / 4},
        {VIDEO_DUAL_MONITOR, false, 2.0 / 3},
        {VIDEO_DUAL_MONITOR, true, 3.0 / 2},
        {VIDEO_DUAL_MONITOR | video_aspect(8, 3), false, 8.0 / 3},
        {video_aspect(4, 6), true, 6.0 / 4},
    };
    for (const auto& c : cases) {
        // Two 4:3 monitors, one above the other, make 4:6, which is 2/3. An aspect given in the
        // flags wins over that, and swapped axes turn the fraction over.
        const PictureShape shape{.video_flags = c.video_flags, .swap_xy = c.swap_xy};
        EXPECT_DOUBLE_EQ(monitor_aspect(shape), c.expected) << c.video_flags;
    }
}

TEST(WindowSizing, ScalesSuitThePixelsAndTheEffect) {
    PictureShape shape{.visible = {0, 255, 0, 223}};
    EXPECT_EQ(integer_scale_factors(shape, 1024, 768), (Scale{3, 3}));
    EXPECT_EQ(integer_scale_factors(shape, 1920, 1080), (Scale{3, 3}));
    // The factor stays at 1 although 256 pixels do not fit into a width of 100.
    EXPECT_EQ(integer_scale_factors(shape, 100, 2000), (Scale{1, 4}));
    shape.video_flags = VIDEO_PIXEL_SHAPE_1_2;
    EXPECT_EQ(integer_scale_factors(shape, 1024, 768), (Scale{3, 2}));
    shape.effect = find_effect("rgb3");
    EXPECT_EQ(integer_scale_factors(shape, 1024, 768), (Scale{2, 2}));
    // At 2 by 1 the effect is given up, so the caller gets none in its place.
    EXPECT_EQ(effect_for_scales(*shape.effect, {2, 1}), EffectId::none);
}

using Window = PlatformTest;

TEST_F(Window, OpensAsLargeAsTheMonitorsShapeAllows) {
    open(224, 256, 16, 0, ORIENT_ROT90);
    run_frames(1);
    EXPECT_EQ(fake_host.title, "VESK: A Test [test]");
    // 540 / 720 is 3:4, the shape of a monitor turned on its side.
    EXPECT_EQ(fake_host.window, (HostRect{244, 20, 540, 720}));
    EXPECT_EQ(fake_host.screen.place, (HostRect{0, 0, 540, 720}));

    window_toggle_maximized();
    // The window opens large, so the toggle takes it to the small size: 224 pixels and a border
    // pixel on either side.
    EXPECT_EQ(fake_host.window.width, 226);
}

TEST_F(Window, FailsWithTheHostsReasonWhereThereIsNoDisplay) {
    fake_host.has_display = false;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(osd_init());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Unable to open a window: the fake host refuses\n");
}

TEST_F(Window, TakesItsShapeBackOnceADragEndsUnlessControlIsHeld) {
    open();
    for (const bool control : {false, true}) {
        fake_host.control_held = control;
        // The first pass leaves the window 600 by 450, as 600 * 3 / 4 is 450. The second makes it
        // 400 wide, where the shape would ask for 300 lines; with control held the height stays
        // 450 and the picture fills the window.
        fake_host.window.width = control ? 400 : 600;
        const int dragged_height = fake_host.window.height;
        fake_host.events.push_back(HostEvent::resized);

        // Soon after the event just the picture has its shape back; the window follows during the
        // next 20 frames, when the drag counts as over.
        run_frames(2);
        EXPECT_EQ(fake_host.window.height, dragged_height);
        EXPECT_EQ(fake_host.screen.place.height, 450);
        run_frames(20);
        EXPECT_EQ(fake_host.window.height, 450);
        EXPECT_EQ(fake_host.screen.place, (HostRect{0, 0, fake_host.window.width, 450}));
    }
}

TEST_F(Window, ChoosesTheFullScreenMode) {
    fake_host.modes = {{320, 200, 16, 70}, {640, 480, 8, 60},  {640, 480, 32, 60},
                       {640, 480, 16, 75}, {640, 480, 16, 60}, {800, 600, 16, 60},
                       {1024, 768, 32, 60}};
    // The last number is the refresh rate, 0 unless an option asks for one. 320 by 200 is too low
    // for a game of 240 lines and is taken when the options name it; a resolution that is not in
    // the list gives no mode, yet the window still goes full screen.
    const struct {
        void (*set_options)();
        std::optional<HostDisplayMode> expected;
    } cases[] = {
        {[] {}, {{640, 480, 16, 0}}},
        {[] { run_options.matchrefresh = true; }, {{640, 480, 16, 60}}},
        {[] { run_options.refresh = 75; }, {{640, 480, 16, 75}}},
        {[] { run_options.switchbpp = false; }, {{640, 480, 32, 0}}},
        {[] { run_options.switchres = false; }, {{1024, 768, 32, 0}}},
        {[] {
             run_options.resolution = {320, 200};
         },
         {{320, 200, 16, 0}}},
        {[] {
             run_options.resolution = {123, 456};
         },
         std::nullopt},
        {[] { run_options.ddraw = false; }, std::nullopt},
    };
    for (const auto& c : cases) {
        // This also clears the window option that the fixture set, so open() goes full screen.
        run_options = {};
        c.set_options();
        open(320, 240);
        run_frames(1);
        EXPECT_TRUE(fake_host.full_screen);
        EXPECT_FALSE(fake_host.cursor_shown);
        EXPECT_EQ(fake_host.chosen_mode, c.expected) << "case " << &c - cases;
        close();
    }
}

TEST_F(Window, AltEnterGoesFullScreenAndBack) {
    run_options.full_screen_brightness = 2;
    fake_host.modes = {{640, 480, 16, 60}};
    open();
    screen->row<u16>(0)[0] = gray_pen;
    const HostRect before = fake_host.window;

    fake_host.hold(KEY_LEFT_ALT);
    tap(KEY_ENTER);
    EXPECT_EQ(fake_host.screen.place, (HostRect{0, 0, 640, 480}));
    // Gray 100 in 5-6-5 bits: 100 >> 3 is 12 and 100 >> 2 is 25. The brightness of 2 is not in the
    // pixel but in the gamma ramp, where 128 * 2 reaches the top and 127 * 2 = 254 does not.
    EXPECT_EQ(shown_pixel(0, 0), 12u << 11 | 25 << 5 | 12);
    EXPECT_LT(fake_host.gamma_ramp.at(127), 0xffff);
    EXPECT_EQ(fake_host.gamma_ramp.at(128), 0xffff);

    tap(KEY_ENTER);
    EXPECT_FALSE(fake_host.full_screen);
    EXPECT_TRUE(fake_host.cursor_shown);
    EXPECT_EQ(fake_host.window, before);
    EXPECT_EQ(shown_pixel(0, 0), 0x646464u);
}

TEST_F(Window, FallsBackToThePlainCopyInItsOwnColors) {
    run_options.scanlines = true;
    open();
    screen->row<u16>(0)[0] = red_pen;
    // Losing the renderer once is no reason to fall back: while it can be made again, the picture
    // stays accelerated.
    fake_host.events.push_back(HostEvent::renderer_lost);
    run_frames(2);
    EXPECT_TRUE(fake_host.screen.accelerated);

    fake_host.renderer_works = false;
    run_frames(1);
    EXPECT_FALSE(fake_host.screen.accelerated);
    // The plain copy scales by whole numbers: 256 * 3 by 224 * 3 is 768 by 672, centered in 960 by
    // 720 with 96 and 24 left over at the sides.
    EXPECT_EQ(fake_host.screen.place, (HostRect{96, 24, 768, 672}));
    // Pure red in 5-5-5 bits; the black pixel one line below it is the scanline.
    EXPECT_EQ(fake_host.screen.pixel(2, 1), 0x7c00u);
    EXPECT_EQ(fake_host.screen.pixel(2, 2), 0u);
}

TEST_F(Window, FollowsAVisibleAreaThatGrowsEvenBeyondTheBitmap) {
    open();
    // The last pixel of the bitmap, which open() makes 320 by 288. The area below starts at column
    // 8, so it is shown at 319 - 8 = 311. Everything beyond it has no bitmap behind it, but the
    // screen still gets 1300 lines and two for the border.
    screen->row<u16>(287)[319] = red_pen;
    run_frames(1);
    osd_set_display_area(8, 999, 0, 1299);
    run_frames(1);
    EXPECT_EQ(fake_host.screen.height, 1302);
    EXPECT_EQ(shown_pixel(311, 287), 0xff0000u);
}

TEST_F(Window, ConvertsOnlyWhatAGameMarksAndMissesNothingWhileMinimized) {
    open(256, 224, 16, VIDEO_MARKS_DIRTY);
    run_frames(1);
    screen->row<u16>(20)[20] = screen->row<u16>(100)[100] = red_pen;
    osd_mark_dirty_area(20, 20, 20, 20);
    run_frames(1);
    EXPECT_EQ(shown_pixel(20, 20), 0xff0000u);
    // Drawn but not marked, so the picture keeps the old color.
    EXPECT_EQ(shown_pixel(100, 100), 0u);

    fake_host.minimized = true;
    // A mark made while minimized has to last until a frame is shown again.
    osd_mark_dirty_area(100, 100, 100, 100);
    run_frames(1);
    fake_host.minimized = false;
    run_frames(1);
    EXPECT_EQ(shown_pixel(100, 100), 0xff0000u);

    // Nothing is marked here: a changed pen has to reach the pixels that use it without the game's
    // help.
    osd_modify_pen(red_pen, 1, 2, 3);
    run_frames(1);
    EXPECT_EQ(shown_pixel(20, 20), 0x010203u);
}

TEST_F(Window, ShowsTheFrameRateAtTheTopRightOnRequest) {
    open();
    ASSERT_TRUE(ui_font_build());
    osd_allocate_pens({}, component_pens);
    const auto lit_pixels = [](int from_x) {
        int count = 0;
        for (int x = from_x; x < from_x + 64; ++x) count += shown_pixel(x, 3) == 0xffffff;
        return count;
    };
    run_frames(1);
    EXPECT_EQ(lit_pixels(192), 0);
    tap(KEY_F11);
    EXPECT_GT(lit_pixels(192), 10);
    EXPECT_EQ(lit_pixels(0), 0);
    ui_font_free();
}

}  // namespace
}  // namespace vesk

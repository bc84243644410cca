// The setup menu and its screens, the sliders, the graphics viewer and the profiler.
#include "audio/mixer.h"
#include "core/cabinet.h"
#include "core/input_defaults.h"
#include "core/input_port_list.h"
#include "core/memory_card.h"
#include "core/osd.h"
#include "core/scheduler.h"
#include "menu_rig.h"
#include "support/log_capture.h"
#include "support/scoped_games.h"
#include "ui/gfx_viewer.h"
#include "ui/history.h"
#include "ui/profiler.h"
#include "ui/sliders.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

TEST(SetupMenu, OffersWhatAppliesAndReopensWhereItWasClosed) {
    MenuRig rig;
    rig.start();
    rig.press(KEY_TAB);
    EXPECT_TRUE(shows("Analog Controls"));
    for (const char* absent : {"Cheat", "Memory Card", "Calibrate"}) EXPECT_FALSE(shows(absent));

    coin_counts[0] = 3;
    coin_lockouts[1] = true;
    rig.choose("Bookkeeping Info");
    // Tab closes the menu from inside a screen, and the next Tab comes back to that same screen,
    // with the new counts on it.
    rig.press(KEY_TAB);
    EXPECT_FALSE(ui_setup_menu_active());
    rig.press(KEY_TAB);
    // A coin slot with a count of zero is shown as NA.
    EXPECT_TRUE(shows("Coin A: 3") && shows("Coin B: NA (locked)") && !shows("Tickets"));

    rig.press(KEY_ENTER);
    rig.choose("Return to Game");
    rig.type({KEY_TAB, KEY_ENTER});
    EXPECT_TRUE(shows("Config Menu"));
}

TEST(SetupMenu, ShowsTheHistory) {
    const GameRecord games[] = {idle_game};
    const ScopedGames scope(games);
    // The rig runs the record that stands in the scoped table, so that the history's names can be
    // matched to it.
    MenuRig rig(games[0]);
    write_file("history.dat", "$info=idle\n$bio\nNothing\never happens.\n\n$end\n");
    // Forgets what an earlier test may have loaded, so that the file just written is read. The
    // unload at the end does the same for the tests that follow.
    history_unload();
    rig.start();
    rig.open({"Game History"});
    EXPECT_TRUE(shows("Nothing ever happens."));
    history_unload();
}

TEST(SetupMenu, ASecondRecordingAddsAndACancelledOneClears) {
    MenuRig rig;
    rig.start();
    // Enter starts a recording on the selected row, and the key goes into it. Moving the clock on
    // by a second and running 60 frames lets the recording come to its end.
    const auto record = [&](InputCode key) {
        rig.type({KEY_ENTER, key});
        fake_host.now += 1'000'000'000;
        rig.run_frames(60);
    };
    // A reference to the live setting, so each check below sees the latest recording.
    const InputSeq& pause = input_type_default_seq(IPT_UI_PAUSE);
    rig.open({"Input (general)"});
    rig.go_to("Pause");
    record(KEY_J);
    record(KEY_K);
    EXPECT_EQ(pause, (InputSeq{KEY_J, INPUT_CODE_OR, KEY_K}));
    // Leaving the row and coming back ends the adding: the next recording replaces the sequence
    // instead of extending it with OR.
    rig.type({KEY_DOWN, KEY_UP});
    record(KEY_L);
    EXPECT_EQ(pause, InputSeq{KEY_L});
    // Escape during a recording cancels it and empties the sequence; it does not leave the menu.
    record(KEY_ESCAPE);
    EXPECT_TRUE(pause.empty());

    rig.press(KEY_ESCAPE);
    rig.choose("Input (this game)");
    record(KEY_J);
    EXPECT_EQ(input_port_entries()[sample_button].seq, InputSeq{KEY_J});
    record(KEY_ESCAPE);
    // A control of one game falls back to the general setting when it is cleared, where the
    // general one above became empty.
    EXPECT_EQ(input_port_entries()[sample_button].seq, InputSeq{INPUT_CODE_DEFAULT});
}

TEST(SetupMenu, SwitchesAndAnalogSettingsStopAtTheirEnds) {
    MenuRig rig;
    rig.start();
    const std::span<InputPort> ports = input_port_entries();
    // No setting of the switch has this value, which is why the menu shows it as invalid. Left
    // still finds its way to a proper one.
    ports[sample_dip].default_value = 0x30;
    rig.open({"Dip Switches"});
    EXPECT_TRUE(shows("INVALID"));
    rig.press(KEY_LEFT, 2);
    EXPECT_EQ(ports[sample_dip].default_value, 0x10);
    // The setting after 0x10 is now for cheaters only, and the cheat option is off, so Right must
    // not move to it. Once the flag is gone the same key works.
    ports[sample_dip + 2].type |= IPF_CHEAT_ONLY;
    rig.press(KEY_RIGHT);
    EXPECT_EQ(ports[sample_dip].default_value, 0x10);
    ports[sample_dip + 2].type &= ~IPF_CHEAT_ONLY;
    rig.press(KEY_RIGHT, 2);
    EXPECT_EQ(ports[sample_dip].default_value, 0x20);

    rig.press(KEY_ESCAPE);
    rig.choose("Analog Controls");
    // Twelve presses are more than the first row has room for, so it stops at 1. Left on the
    // second row then turns on the reverse flag, and Right on the third brings it to 51.
    rig.press(KEY_LEFT, 12);
    rig.type({KEY_DOWN, KEY_LEFT, KEY_DOWN, KEY_RIGHT});
    EXPECT_EQ(ports[sample_paddle_settings].type, analog_settings_type(51, 1));
    EXPECT_TRUE(ports[sample_paddle].type & IPF_REVERSE);
}

TEST(SetupMenu, MemoryCardsAreMadeLoadedAndSaved) {
    GameRecord games[] = {idle_game, {.name = "neogeo", .flags = GAMEFLAG_NOT_A_GAME}};
    // Having neogeo as its parent is what gives the idle game a Memory Card item; without one the
    // item is absent.
    games[0].parent_name = "neogeo";
    const ScopedGames scope(games);
    MenuRig rig(games[0]);
    rig.start();
    neogeo_memcard_clear();
    // Picks an item, checks the answer on the screen and dismisses it with Enter, so that the next
    // item can be chosen.
    const auto answer_to = [&](std::string_view item, std::string_view answer) {
        rig.choose(item);
        EXPECT_TRUE(shows(answer)) << answer;
        rig.press(KEY_ENTER);
    };

    rig.open({"Memory Card"});
    rig.press(KEY_LEFT);
    // Card 999 does not exist yet, so loading fails. Creating it works once, and the second
    // attempt finds the file there.
    answer_to("Load Memory Card 999", "Failed To Load");
    answer_to("Create", "Created OK!");
    answer_to("Create", "(It already exists ?)");
    answer_to("Load", "Load OK!");
    EXPECT_TRUE(neogeo_memcard_inserted);
    // Changes the last byte of the card in memory only. Finding it at offset 2047 of the file
    // shows that ejecting wrote the card back.
    neogeo_memcard_data.back() = 0x5a;
    answer_to("Eject", "Ejected!");
    EXPECT_EQ(read_file("memcard/MEMCARD.999").at(2047), 0x5a);

    rig.choose("Manager");
    EXPECT_TRUE(neogeo_memcard_manager_request);
    EXPECT_FALSE(ui_setup_menu_active());
}

TEST(Sliders, EachMovesItsValueWithinItsRange) {
    MenuRig rig;
    rig.start_with_cheats();
    const int first = mixer_alloc_channels(std::array{50, 80});
    // The sliders were built at the start, before these two channels existed, so they are built
    // again.
    ui_sliders_build();
    const auto levels = [&] {
        return std::pair(mixer_get_channel_level(first), mixer_get_channel_level(first + 1));
    };

    rig.type({KEY_TILDE, KEY_RIGHT, KEY_LEFT});
    EXPECT_TRUE(shows("Volume  -1dB"));
    rig.press(KEY_DOWN);
    rig.press_with(KEY_LEFT_ALT, KEY_RIGHT);
    // Alt moves all channels in proportion, by a tenth of their first levels: 50 to 55 and 80 to
    // 88.
    EXPECT_EQ(levels(), std::pair(55, 88));
    for (int i = 0; i < 3; ++i) rig.press_with(KEY_LEFT_ALT, KEY_RIGHT);
    // The second step gives 60 and 96. A third would take 80 to 104, beyond 100, so both channels
    // stop there and keep their ratio.
    EXPECT_EQ(levels(), std::pair(60, 96));
    rig.press_with(KEY_LEFT_CONTROL, KEY_LEFT);
    rig.type({KEY_DOWN, KEY_RIGHT});
    // Control makes the step 1, from 60 to 59. The plain step is 5, so 96 stops at 100.
    EXPECT_EQ(levels(), std::pair(59, 100));
    rig.press_with(KEY_LEFT_SHIFT, KEY_LEFT);
    // Shift gives every channel the level that the selected one reaches: 100 - 5 = 95.
    EXPECT_EQ(levels(), std::pair(95, 95));

    rig.type({KEY_DOWN, KEY_LEFT});
    EXPECT_TRUE(shows("Overclock CPU0  95%"));
    EXPECT_DOUBLE_EQ(cpu_get_overclock(0), 0.95);
    rig.type({KEY_DOWN, KEY_LEFT, KEY_DOWN});
    EXPECT_EQ(osd_get_brightness(), 95);
    // A step is 0.05, so twelve would lead from 1.00 to 0.40; the slider stops at 0.50.
    rig.press(KEY_LEFT, 12);
    EXPECT_TRUE(shows("Gamma 0.50"));
    // Down from the last slider goes round to the first.
    rig.press(KEY_DOWN);
    EXPECT_TRUE(shows("Volume"));
}

TEST(Sliders, TheDisplayAndTheMenuCloseEachOther) {
    MenuRig rig;
    rig.start();
    // Without the cheat option there are no channel or overclock sliders, so gamma is two rows
    // below the volume.
    rig.type({KEY_TILDE, KEY_DOWN, KEY_DOWN});
    EXPECT_TRUE(shows("Gamma 1.00"));
    // Down and Up together leave the selection where it is, while Right wins over Left.
    rig.hold({KEY_DOWN, KEY_UP}, 1);
    rig.hold({KEY_LEFT, KEY_RIGHT}, 1);
    EXPECT_TRUE(shows("Gamma 1.05"));

    rig.press(KEY_TAB);
    EXPECT_TRUE(ui_setup_menu_active() && !ui_osd_active());
    rig.press(KEY_TILDE);
    EXPECT_TRUE(ui_osd_active() && !ui_setup_menu_active());
    EXPECT_TRUE(shows("Gamma 1.05"));
    rig.press(KEY_TILDE);
    EXPECT_FALSE(ui_osd_active());

    // With the debug option on, the key does not bring up the display.
    run_options.debug = true;
    rig.press(KEY_TILDE);
    EXPECT_FALSE(ui_osd_active());
    run_options.debug = false;
}

// Each step presses its keys, and then expects its text.
struct ViewerStep {
    std::vector<InputCode> keys;
    const char* text;
};

// The viewer does not return until F4 is pressed, so the steps are fed to it from the host's frame
// callback. A step takes three frames: its keys go down, they are released, and the text is
// checked. Tick 4, for example, is step 4 / 3 = 1 in phase 4 % 3 = 1.
void run_viewer(std::vector<ViewerStep> steps) {
    size_t tick = 0;
    fake_host.on_frame = [&](int) {
        const size_t step = tick / 3;
        const size_t phase = tick++ % 3;
        if (step == steps.size()) return fake_host.hold(KEY_F4);
        if (phase == 0) {
            for (const InputCode key : steps[step].keys) fake_host.hold(key);
        } else {
            fake_host.presses.clear();
        }
        if (phase == 2) {
            EXPECT_TRUE(shows(steps[step].text)) << steps[step].text;
        }
    };
    ui_gfx_viewer(Machine->screen_bitmap);
    // The callback refers to this function's locals, so it has to be removed before they go.
    fake_host.on_frame = {};
}

TEST(GfxViewer, PagesStopAtThePalettesEnd) {
    MenuRig rig;
    rig.start();
    // The board has no graphics, so Right stays on the palette. With 16 colours to a row, the last
    // of the 300, number 299, is in row 299 / 16 = 18, or 12 in hex, on the second page. The first
    // page ends with row F.
    run_viewer({{{KEY_RIGHT}, "PALETTE"},
                {{KEY_PAGE_DOWN}, " 12"},
                {{KEY_PAGE_DOWN}, " 12"},
                {{KEY_PAGE_UP}, "  F"}});
}

TEST(GfxViewer, WalksThroughTheDemosGraphics) {
    MenuRig rig(*find_game_record("pacman"));
    rig.use_demo_roms();
    rig.start();
    // Gives the viewer a tilemap to show. It has 64 columns and 32 rows of 8 pixel tiles, 512 by
    // 256, which appears as 256x512 because the game's screen is turned.
    tilemap_new([](u32 index) { tile_info_set(0, index, 1); }, tilemap_map_rows,
                TILEMAP_TYPE_OPAQUE, 8, 8, 64, 32);
    // Left on the first screen and Right on the last have no effect. The 256 codes of set 0 fit on
    // one page, so a plain Page Down does not move; Shift moves by 1 code and Control by 28, from
    // 1 to 1D. The colour and the first code carry over to set 1. Scrolling the tilemap back by 8
    // from 0 wraps to 256 - 8 = 248.
    run_viewer({{{KEY_LEFT}, "PALETTE"},
                {{KEY_RIGHT}, "CLUT"},
                {{KEY_RIGHT}, "GFXSET 0 COLOR  0 CODE 0-FF"},
                {{KEY_PAGE_DOWN}, "CODE 0-FF"},
                {{KEY_LEFT_SHIFT, KEY_PAGE_DOWN}, "CODE 1-FF"},
                {{KEY_LEFT_CONTROL, KEY_PAGE_DOWN}, "CODE 1D-FF"},
                {{KEY_UP}, "COLOR  1"},
                {{KEY_RIGHT}, "GFXSET 1 COLOR  1 CODE 1D-3F"},
                {{KEY_RIGHT}, "TILEMAP 0 (256x512)  X:0  Y:0"},
                {{KEY_LEFT_CONTROL, KEY_D}, "X:248"},
                {{KEY_RIGHT, KEY_PAGE_UP}, "X:248  Y:72"}});
}

TEST(Profiler, ChargesTheInnermostMark) {
    MenuRig rig;
    rig.start();
    // The clock now moves only when the test moves it, so the ticks below are exact.
    fake_host.clock_step = 0;
    // Marks first and lets the time pass afterwards, so the ticks go to whatever is innermost once
    // the mark is made.
    const auto spend = [](ProfilerCategory mark, int ticks) {
        profiler_mark(mark);
        fake_host.now += ticks;
    };
    profiler_start();
    spend(PROFILER_CPU1, 10);
    spend(PROFILER_SOUND, 20);
    spend(PROFILER_END, 20);
    spend(PROFILER_END, 1000);
    spend(PROFILER_IDLE, 50);
    spend(PROFILER_END, 0);
    profiler_show(Machine->screen_bitmap);
    // CPU 1 has 10 + 20 = 30 ticks, the sound 20 and idling 50, together 100; the 1000 spent
    // outside all marks count for nothing. The second figure leaves idling out: 30 of 50 is 60%
    // and 20 of 50 is 40%.
    EXPECT_TRUE(shows("CPU 1   30% 60%") && shows("Sound   20% 40%") && shows("Idle    50%"));

    LogCapture log;
    // The marks nest ten deep. The eleventh is refused with one message, and the eleventh end,
    // with nothing left to close, gives the other.
    for (int depth = 0; depth < 11; ++depth) profiler_mark(PROFILER_EXTRA);
    for (int depth = 0; depth < 11; ++depth) profiler_mark(PROFILER_END);
    EXPECT_EQ(log.text(),
              "Profiler error: FILO buffer overflow\nProfiler error: FILO buffer underflow\n");

    // Six frames on, nothing of this is left.
    for (int frame = 0; frame < 6; ++frame) profiler_show(Machine->screen_bitmap);
    // Wipes the text of the earlier calls, so that the search sees the last one alone.
    bitmap_fill(Machine->screen_bitmap, 0);
    profiler_show(Machine->screen_bitmap);
    EXPECT_FALSE(shows("CPU"));
    profiler_stop();
    // fake_host is shared by all tests, so the usual step is put back, taken from a fresh host.
    fake_host.clock_step = FakeHost().clock_step;
}

}  // namespace
}  // namespace vesk

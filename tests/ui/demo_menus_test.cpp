// The menus, the cheats and the high scores as a player meets them, with the demo running.
#include "core/input_port.h"
#include "menu_rig.h"
#include "ui/cheat/cheat_list.h"

namespace vesk {
namespace {

// The byte at this address holds two decimal digits of the score, one in each nibble; the search
// test below relies on that when it types the value.
constexpr u32 score = 0x4c00;
constexpr u32 high_score = 0x4c02;

class DemoMenus : public testing::Test, protected MenuRig {
protected:
    DemoMenus() : MenuRig(*find_game_record("pacman")) { use_demo_roms(); }

    void restart() {
        ASSERT_TRUE(stop());
        start();
    }

    void begin_game() {
        run_frames(10);
        hold({KEY_5}, 5);
        hold({KEY_1}, 5);
        run_frames(40);
    }

    // Wanders about until a spark has been picked up, in a new game if need be.
    void collect_a_spark() {
        const u8 before = peek(score);
        for (int frame = 0; frame < 5000 && peek(score) == before; frame += 4) {
            constexpr InputCode ways[] = {KEY_LEFT, KEY_UP, KEY_RIGHT, KEY_DOWN};
            // A turn of the loop takes 4 frames, 2 with the key down and the 2 that hold() adds.
            // The divisor grows with the frame, so the legs get longer: frame 40 gives 40 / 42 =
            // 0, left, frame 44 gives 44 / 42 = 1, up, and frame 144 gives 144 / 47 = 3, down.
            hold({ways[frame / (40 + frame / 20) % 4]}, 2);
        }
        ASSERT_NE(peek(score), before);
    }

    bool coin_is_worked_by(InputCode key) {
        const u16 idle = input_port_read(0);
        fake_host.hold(key);
        run_frames(2);
        // The change must be exactly bit 0x20, so a key that moves another input as well does not
        // pass.
        const bool worked = (input_port_read(0) ^ idle) == 0x20;
        // With no keys to add, this keeps the tested key down for 8 more frames and then releases
        // it, which leaves the port idle for the next call.
        hold({}, 8);
        return worked;
    }
};

TEST_F(DemoMenus, AControlAndASwitchSurviveARestart) {
    start();
    run_frames(2);
    const u16 switches = input_port_read(2);

    open({"Input (this game)", "Coin 1"});
    press(KEY_Q);
    fake_host.now += 1'000'000'000;
    run_frames(60);
    EXPECT_TRUE(shows("Q", UI_COLOR_INVERSE));
    press(KEY_ESCAPE);
    choose("Dip Switches");
    go_to("Lives");
    press(KEY_RIGHT);
    close_menus();
    const u16 changed = input_port_read(2);
    EXPECT_NE(changed, switches);

    restart();
    run_frames(2);
    EXPECT_EQ(input_port_read(2), changed);
    EXPECT_TRUE(coin_is_worked_by(KEY_Q));
    EXPECT_FALSE(coin_is_worked_by(KEY_5));
}

TEST_F(DemoMenus, ASearchFindsTheScoreAndItsCheatHoldsAndIsSaved) {
    start_with_cheats();
    begin_game();
    poke(high_score + 1, 0x50);  // out of reach, so that it does not move with the score
    collect_a_spark();

    open({"Cheat", "Start a New Cheat Search", "Energy"});
    close_menus();
    // Each round changes the score before it searches for the new value, so that bytes which
    // merely happened to match drop out.
    for (int step = 0; step < 4 && cheat_list.empty(); ++step) {
        collect_a_spark();
        open({"Cheat", "Continue Search"});
        go_to("Lives");
        const u8 now = peek(score);
        // A score byte of 0x30 is typed as 3, 0 and Enter. This works while both nibbles are 0 to
        // 9.
        type({KEY_0 + now / 16, KEY_0 + now % 16, KEY_ENTER});
        close_menus();
    }
    ASSERT_EQ(cheat_list.size(), 1u);
    EXPECT_EQ(cheat_list[0].subcheats[0].address, score);

    const u8 first = cheat_list[0].subcheats[0].data;
    // Were it zero, the check after the restart could not tell a cheat at work from a fresh score.
    ASSERT_NE(first, 0);
    ASSERT_NE(peek(score), first);
    open({"Cheat", "Enable/Disable a Cheat", "4C00"});
    press(KEY_S);
    close_menus();
    poke(score, 0x90);
    run_frames(1);
    EXPECT_EQ(peek(score), first);

    restart();
    begin_game();
    // The saved cheat comes back switched off: the score stays 0 until Enter on its row turns it
    // on.
    EXPECT_EQ(peek(score), 0);
    open({"Cheat", "Enable/Disable a Cheat", "4C00"});
    EXPECT_EQ(peek(score), first);
}

TEST_F(DemoMenus, AHighScoreSurvivesARestartAndAReset) {
    write_file("hiscore.dat", "pacman:\n0:4c02:2:00:00\n");
    start();
    begin_game();
    collect_a_spark();
    run_frames(1);
    const u8 best = peek(high_score);
    ASSERT_NE(best, 0);

    restart();
    run_frames(10);
    EXPECT_EQ(peek(high_score), best);
    open({"Reset Game"});
    run_frames(10);
    EXPECT_EQ(peek(high_score), best);
    EXPECT_TRUE(ui_setup_menu_active());
}

}  // namespace
}  // namespace vesk

/*
 * Checks the texts shown to the player: a language file read from memory, and the disclaimer,
 * warning and game information screens of a made-up machine. The screen functions take no
 * arguments, so their tests set up the current machine first. Loaded translations are global
 * state, which ui_text_exit must drop before the next test.
 */
#include "ui/ui_text.h"

#include <gmock/gmock.h>

#include "audio/psg/ay8910.h"
#include "audio/psg/sn76496.h"
#include "core/files.h"
#include "support/scoped_games.h"
#include "support/test_machine.h"
#include "ui/info_text.h"

namespace vesk {
namespace {

using testing::HasSubstr;

TEST(UiText, ALanguageFileTranslatesExactMatches) {
    // Text before the first section is dropped, CR LF also ends a line, and the author keeps the
    // '=' after the first. "OFF" differs from "Off" in case, so "Aus" is not used; ";Geld" stands
    // where a translation is due and counts as text, not as a comment.
    ui_text_init(osd_fopen_memory("On\nignored\n"
                                  "[LangInfo]\r\nVersion=3\nAuthor=A=B\nFont\n"
                                  "[Strings\n; Off\nOFF\nAus\n\nCoin\n;Geld\nOK")
                     .get());
    EXPECT_EQ(ui_string_lookup(UI_STR_ON), "On");
    EXPECT_EQ(ui_string_lookup(UI_STR_OFF), "Off");
    EXPECT_EQ(ui_string_lookup(UI_STR_COIN), ";Geld");
    // The file ends before a translation for OK, so the built-in word stays.
    EXPECT_EQ(ui_string_lookup(UI_STR_OK), "OK");
    EXPECT_EQ(ui_language_info().version, 3);
    EXPECT_EQ(ui_language_info().author, "A=B");

    ui_text_exit();
    EXPECT_EQ(ui_string_lookup(UI_STR_COIN), "Coin");
}

TEST(UiText, ATranslationIsNoFormat) {
    TestMachine machine;
    machine.game.description = "100%d";
    const std::string padding(5000, '-');
    // Just the first %s takes the description; %n, the second %s and the %d within the description
    // stay as they are, and the 5000 dashes must arrive uncut.
    ui_text_init(osd_fopen_memory("[Strings]\n" + ui_string_lookup(UI_STR_NOT_ENTITLED) +
                                  "\n%n %s %s" + padding)
                     .get());
    EXPECT_THAT(disclaimer_text(), HasSubstr("\n\n%n 100%d %s" + padding + "\n\nOtherwise"));
    ui_text_exit();
}

TEST(UiText, WarningsPointToWorkingRelatives) {
    // The bios is no game, so head leads the family of dead and mute, and other is no relative.
    // Missing sound alone still counts as working.
    static constexpr GameRecord games[] = {
        {.name = "bios", .flags = GAMEFLAG_NOT_A_GAME},
        {.name = "head", .parent_name = "bios", .flags = GAMEFLAG_PROTECTION},
        {.name = "dead", .parent_name = "head", .flags = GAMEFLAG_NOT_WORKING | GAMEFLAG_NO_SOUND},
        {.name = "mute", .parent_name = "head", .flags = GAMEFLAG_NO_SOUND},
        {.name = "other", .parent_name = "bios"},
    };
    const ScopedGames scope(games);
    TestMachine machine;
    const auto text_for = [](const GameRecord& game) {
        Machine->game = &game;
        return warnings_text();
    };
    const std::string clones = "\n\nThere are working clones of this game. They are:\n\nmute\n";
    const std::string last_line = "\n\nType OK to continue";
    EXPECT_THAT(text_for(games[1]), HasSubstr("fully emulated.\n" + clones + last_line));
    EXPECT_EQ(text_for(games[2]), "THIS GAME DOESN'T WORK PROPERLY\n" + clones + last_line);
    EXPECT_EQ(text_for(games[3]),
              "There are known problems with this game:\n\nThe game lacks sound.\n" + last_line);
}

TEST(UiText, GameInformationGivesClocksAndScreen) {
    TestMachine machine;
    machine.game = {"test", "", "1984", "A Game", "A Maker"};
    machine.game.flags = ORIENT_ROT90;
    machine.add_cpu(CPU_M68000, 3579545);
    machine.add_cpu(CPU_M68000 | CPU_FLAG_AUDIO, 640000);
    machine.md.sound_flags = SOUNDFLAG_STEREO;
    // Two chips of one clock, and two of clocks of their own.
    static constexpr AY8910Interface alike{.num = 2, .baseclock = 1500000};
    static constexpr SN76496Interface apart{.num = 2, .baseclock = {2000000, 4000000}};
    mdesc_add_sound(machine.md, "alike", alike);
    mdesc_add_sound(machine.md, "apart", apart);
    EXPECT_EQ(game_info_text(),
              "A Game\n1984 A Maker\n\nCPU:\n68000 3.579545 MHz\n68000 640.000 kHz (sound)\n"
              "\nSound (stereo):\n2xAY-8910 1.500000 MHz\nSN76496 2.000000 MHz\n"
              "SN76496 4.000000 MHz\n\nScreen Resolution:\n256 x 256 (V) 60.000000 Hz\n");
}

TEST(UiText, WrappingGoesOnAfterALongWord) {
    // "aa bb" fills the 5 columns exactly; "longword" is too wide for a line and is kept whole on
    // its own.
    EXPECT_EQ(wrap_text("aa bb cc\nlongword dd ee ff", 5), "aa bb\ncc\nlongword\ndd ee\nff");
}

}  // namespace
}  // namespace vesk

// The history databases and the high scores.
#include <gmock/gmock.h>

#include <filesystem>

#include "base/text.h"
#include "menu_rig.h"
#include "support/scoped_games.h"
#include "ui/cheat/cheat_engine.h"
#include "ui/history.h"

namespace vesk {
namespace {

constexpr GameRecord games[] = {{"one"}, {"two"}, {"clone", "one"}};

// Each case names the entry wanted by its index in games. A line end becomes a blank and an empty
// line becomes a newline, whether lines end in LF, CR LF or CR. An entry without text gives an
// empty string, and no entry at all gives nullopt. The clone's own entry has no $bio, so its
// parent's is taken. A line such as $5 is not a tag and stays in the text.
TEST(History, EntriesAreFoundAndReflowed) {
    const ScopedGames scope(games);
    const std::string long_word(5000, 'x');
    const struct {
        std::string file;
        int game;
        std::optional<std::string> text;
    } cases[] = {
        {"$info=one\n$bio\nHello , a=b\nc\n\nSecond\n\n$end", 0, "Hello, a = b c \nSecond \n"},
        {"$INFO = ONE,\r\n$Bio\r\nA\r\n\r\nB\r\nC", 0, "A \nB C "},
        {"$info=one\r$bio\rA\r\rB\rC", 0, "A \nB C "},
        {"$info=one,two\n$bio\nA", 1, std::nullopt},
        {"$info=other,two\n$bio\nA", 1, "A "},
        {"$info=clone\n$vesk\nB\n\n$info=one\n$bio\nA", 2, "A "},
        {"$info=one\n$bio\nIt cost\n$5\n$end\nnot this", 0, "It cost $5 "},
        {"$info=one\n$bio\nA\n$info=two\n$bio\nB", 0, "A "},
        {"$info=one\n$bio\n" + long_word, 0, long_word + " "},
        {"$info=one\n$bio", 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Datafile(c.file).text_for(games[c.game], DATAFILE_HISTORY_TAG), c.text) << c.file;
    }
}

TEST(History, BothFilesContributeHoweverManyEntriesTheyHave) {
    const ScopedGames scope(games);
    const ScratchDirectory scratch;
    history_unload();
    // There is no unload between this load and the next: one that found no files must not keep a
    // later one from finding them.
    EXPECT_EQ(history_text_load(games[0]), std::nullopt);

    std::string history;
    for (int i = 0; i < 4000; ++i) history += "$info=two\n$bio\nOther\n\n";
    write_file("history.dat", history + "$info=one\n$bio\nStory");
    write_file("veskinfo.dat", "$info=clone\n$vesk\nNotes");
    // The story comes from the parent's entry, behind 4000 others, and the notes from the clone's
    // own entry in the second file.
    EXPECT_EQ(history_text_load(games[2]), "Story Notes ");
    // What was loaded outlives the scratch directory, so it is dropped here before another test
    // asks for a history.
    history_unload();
}

class Hiscore : public testing::Test, protected MenuRig {
protected:
    Hiscore() {
        // The entry for idle shares its ranges with other, and the remark between does not end it,
        // but the blank line does: 0x4020 is outside. The entry for idler must not be taken for it
        // either. The ranges take 3 + 1 = 4 bytes, as many as the file below holds.
        write_file("hiscore.dat",
                   "idler:\n0:4080:1:00:00\n\nidle:\nother:\n; a remark\n"
                   "0:4000:3:00:11\n0:4010:1:22:22\n\n0:4020:1:00:00\n");
        write_file("hi/idle.hi", "abcd");
    }

    // Writes the first and last byte that each range waits for, which is the sign that the game
    // has set up its table. The range at 0x4010 is one byte long, so that byte is both.
    void initialise_table() {
        poke(0x4000, 0x00);
        poke(0x4002, 0x11);
        poke(0x4010, 0x22);
        run_frames(1);
    }
};

TEST_F(Hiscore, LoadingWaitsForTheGamesOwnTable) {
    start();
    // Starting fills the awaited places with the complements of their values, 0x00 to 0xff, 0x11
    // to 0xee and 0x22 to 0xdd, so that they cannot match before the game writes them.
    EXPECT_EQ((std::array{peek(0x4000), peek(0x4002), peek(0x4010), peek(0x4020), peek(0x4080)}),
              (std::array<u8, 5>{0xff, 0xee, 0xdd, 0, 0}));
    poke(0x4000, 0x00);
    poke(0x4002, 0x11);
    // The range at 0x4010 still holds 0xdd, so nothing is loaded however many frames pass, and
    // stopping must leave the file alone.
    run_frames(2);
    stop();
    EXPECT_EQ(read_text_file("hi/idle.hi"), "abcd");

    start();
    initialise_table();
    EXPECT_EQ(peek(0x4010), 'd');
    poke(0x4001, 'B');
    stop();
    EXPECT_EQ(read_text_file("hi/idle.hi"), "aBcd");
}

// An entry of hiscore.dat that has grown or shrunk is no reason to lose the scores kept under the
// old one.
TEST_F(Hiscore, AFileOfAnotherLengthChangesNothingAndIsKept) {
    for (const std::string& kept :
         {std::string("abc"), std::string("abcde"), std::string(100, 'z')}) {
        write_file("hi/idle.hi", kept);
        start();
        // Only the moment when the table appears is captured: that is when the length is compared
        // and the warning is due.
        testing::internal::CaptureStderr();
        initialise_table();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "warning: hi/idle.hi holds " + std::to_string(kept.size()) +
                      " bytes, where hiscore.dat's ranges take 4: it was not loaded: it is left "
                      "as it is\n");
        EXPECT_EQ(peek(0x4000), 0x00);
        EXPECT_EQ(peek(0x4010), 0x22);
        EXPECT_TRUE(stop());
        EXPECT_EQ(read_text_file("hi/idle.hi"), kept);
    }
}

TEST_F(Hiscore, AFailedWriteIsAFailedRun) {
    // The constructor has made hi a directory. A plain file of that name makes it impossible to
    // create anything below it.
    std::filesystem::remove_all("hi");
    write_file("hi", "a file in the directory's way");
    start();
    initialise_table();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(stop());
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("hi/idle.hi"));
}

TEST_F(Hiscore, NothingIsSavedOnceACheatHasBeenUsed) {
    start_with_cheats("idle:0:4001:39:001:Nine\n");
    initialise_table();
    cheat_activate(cheat_list[0], true);
    // The cheat writes 0x39, the character 9, to 0x4001, so a save would leave a9cd in the file.
    run_frames(1);
    stop();
    EXPECT_EQ(read_text_file("hi/idle.hi"), "abcd");
}

TEST_F(Hiscore, AnImpossibleRangeVoidsTheEntry) {
    // In turn: a CPU that the board does not have, a length of zero, a length above 64K, and one
    // too large for 32 bits.
    for (const char* range : {"1:4010:1", "0:4010:0", "0:4010:10001", "0:4010:fffffffff"}) {
        write_file("hiscore.dat", string_printf("idle:\n0:4000:1:00:00\n%s:00:00\n", range));
        start();
        // The first range is sound by itself, and would have put 0xff here at the start. A zero
        // shows that the bad second range took it down too.
        EXPECT_EQ(peek(0x4000), 0) << range;
        stop();
    }
}

}  // namespace
}  // namespace vesk

/*
 * Gives command lines and option files to vesk() and checks the exit status, the chosen game,
 * run_options and the printed text. Files are written by relative names into the fixture's scratch
 * directory. Since each vesk() call first stops the run before it, options are looked at before
 * the next call, while recordings and logs are read back after frontend_stop(). The wildcard test
 * at the end needs no front end.
 */
#include <filesystem>

#include "app/frontend_fixture.h"
#include "app/game_names.h"
#include "base/log.h"
#include "core/files.h"
#include "core/run_options.h"
#include "support/fake_host.h"

namespace vesk {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

TEST_F(Frontend, TakesAGameByItsNameOrItsArchive) {
    // The directory is split off and kept, the ending dropped, and the case of the name ignored.
    EXPECT_EQ(vesk({"sets/ROCKET.zip"}), 0);
    EXPECT_EQ(game, find_game_record("rocket"));
    EXPECT_EQ(run_options.game_directory, "sets/");

    EXPECT_EQ(vesk({"rocket", "plain"}), 1);
    EXPECT_EQ(errors, "error: duplicate gamename: plain\nerror while parsing cmdline\n");
    // "bios" has a record, but as a resource it cannot be played.
    EXPECT_EQ(vesk({"bios"}), 1);
    EXPECT_EQ(game, nullptr);
}

TEST_F(Frontend, SuggestsGamesForAMistypedName) {
    EXPECT_EQ(vesk({"plan"}), 1);
    EXPECT_THAT(errors, StartsWith("\n\"plan\" approximately matches the following\n"
                                   "supported games (best match first):\n\n"
                                   "plain     Plain\n"
                                   "plainb    Plain (bootleg)\n"));
    EXPECT_EQ(fuzzy_distance("RKT", "rocket"), 2);
    EXPECT_EQ(fuzzy_distance("rockets", "the rocket"), 2);
}

TEST_F(Frontend, TheMoreParticularSourceOfAnOptionWins) {
    // Ordered from general to particular: the program, the source file that defines the games, the
    // parent, the game itself. Earlier files stay in place, so each new one has to win over all
    // those before it.
    const char* const files[] = {"vesk.ini", "frontend_fixture.ini", "rocket.ini", "rocketb.ini"};
    write_file("vector.ini", "refresh 70");
    for (int level = 1; const char* file : files) {
        write_file(file, "frameskip " + std::to_string(level));
        vesk({"rocketb"});
        EXPECT_EQ(run_options.frameskip, level++);
    }
    // "vector.ini" was there all along, but it counts only for a vector game, as "vecrun" shows
    // below.
    EXPECT_EQ(run_options.refresh, 0);

    vesk({"rocketb", "-fs", "9"});
    EXPECT_EQ(run_options.frameskip, 9);
    vesk({"rocketb", "-noreadconfig"});
    EXPECT_EQ(run_options.frameskip, 0);
    vesk({"vecrun"});
    EXPECT_EQ(run_options.refresh, 70);
}

TEST_F(Frontend, WorksOutWhatOptionsMean) {
    // The sums behind the checks: a beam of 1.5 times 0x10000 is 0x18000, a flicker of 50 percent
    // of 255 is 127.5, cut to 127, and 16:9 is 1.7777778. The height in the resolution also
    // becomes the vector height.
    vesk({"rocket", "-r", "800x600x16", "-dr", "320x200", "-screen_aspect", "16:9", "-beam", "1.5",
          "-flicker", "50", "-nosound", "-effect", "scan50"});
    EXPECT_EQ(errors, "");
    EXPECT_EQ(run_options.resolution.depth, 16);
    EXPECT_EQ(run_options.vector_height, 600);
    EXPECT_EQ(run_options.debug_width, 320);
    EXPECT_FLOAT_EQ(run_options.screen_aspect, 1.7777778f);
    EXPECT_EQ(run_options.beam_width, 0x18000);
    EXPECT_EQ(run_options.vector_flicker, 127);
    EXPECT_EQ(run_options.samplerate, 0);
}

TEST_F(Frontend, RefusesImpossibleValues) {
    const std::vector<std::string> cases[] = {
        {"-r", "800"},      {"-r", "800x600x8"},       {"-r", "-800x600"},
        {"-r", "800x"},     {"-r", "100000x600"},      {"-dr", "1x99999999999"},
        {"-bpp", "24"},     {"-screen_aspect", "4:0"}, {"-screen_aspect", "-4:3"},
        {"-effect", "fog"},
    };
    for (const auto& arguments : cases) {
        EXPECT_EQ(vesk(arguments), 1);
        EXPECT_THAT(errors, StartsWith("error: invalid value for "));
    }
    // The second value is 2 to the power of 31, one more than an int holds. The largest int itself
    // is accepted below.
    for (const char* frames : {"-5", "2147483648"}) {
        EXPECT_EQ(vesk({"-frames_to_run", frames}), 1);
        EXPECT_THAT(errors, StartsWith(std::string("error invalid value for frames_to_run: ") +
                                       frames + "\n"));
    }
    EXPECT_EQ(vesk({"rocket", "-ftr", "2147483647"}), 0);
    EXPECT_EQ(run_options.frames_to_run, 2147483647);

    // What is an error on the command line is only passed over in a file: the 16 outlives the bad
    // 24, the effect keeps its default, and the game still starts.
    write_file("vesk.ini", "bpp 16\nbpp 24\neffect fog\n");
    EXPECT_EQ(vesk({"rocket"}), 0);
    EXPECT_EQ(run_options.bpp, 16);
    EXPECT_EQ(run_options.effect, "none");
}

// The header keeps the wall clock too, so that a calendar reads on playback as it did.
TEST_F(Frontend, ARecordingChoosesItsGameEvenFromASortedList) {
    const HostDateTime recorded{
        .year = 1999, .month = 12, .day = 31, .hour = 23, .minute = 58, .second = 7, .weekday = 5};
    fake_host.local_time = recorded;
    vesk({"rocketj", "-record", "run"});
    osd_fwrite(*run_options.record_file, "!");
    EXPECT_TRUE(osd_fsettle(*run_options.record_file));  // as the game does when it starts
    EXPECT_TRUE(frontend_stop());
    // The year is stored low byte first: 1999 is 0x07cf.
    const std::string time{'\xcf', '\x07', 12, 31, 23, 58, 7, 5};
    // The header takes 32 bytes: the name filled with zeros to 16, eight of time, and eight more
    // zeros. The game's own data begins right after it, at the "!".
    EXPECT_EQ(read_text_file("inp/run.inp"),
              "rocketj" + std::string(9, 0) + time + std::string(8, 0) + "!");

    // With the host's clock cleared, the time checked below can only come from the header.
    fake_host.local_time = {};
    // A wait for a key now meets the end of the file at once instead of holding up the test.
    ASSERT_TRUE(std::freopen("/dev/null", "r", stdin));
    vesk({"plain", "-playback", "run", "-sortdriver"});
    EXPECT_EQ(game, find_game_record("rocketj"));
    EXPECT_THAT(out, StartsWith("Playing back previously recorded game rocketj ("));
    EXPECT_EQ(osd_fgetc(*run_options.playback_file), '!');
    EXPECT_EQ(run_options.start_time, recorded);

    // With no header to go by, the game on the command line stands, and the byte already looked at
    // must be given back to the reader.
    write_file("inp/bare.inp", "!");
    vesk({"plain", "-playback", "bare"});
    EXPECT_EQ(game, find_game_record("plain"));
    EXPECT_EQ(osd_fgetc(*run_options.playback_file), '!');
    EXPECT_FALSE(run_options.start_time);

    EXPECT_EQ(vesk({"plain", "-playback", "none"}), 1);
    EXPECT_EQ(errors, "failed to open none for playback\n");
}

// However the two names are written, a recording never goes over the one being played back.
TEST_F(Frontend, ARecordingIsNotMadeOverThePlayback) {
    write_file("inp/run.inp", "rocketj");
    // A link's target is relative to the link's own directory, so this one leads to inp/run.inp.
    std::filesystem::create_symlink("run.inp", "inp/link.inp");
    ASSERT_TRUE(std::freopen("/dev/null", "r", stdin));
    for (const char* record : {"run", "run.inp", "link"}) {
        EXPECT_EQ(vesk({"rocketj", "-playback", "run", "-record", record}), 1) << record;
        EXPECT_EQ(errors, "failed to open " + std::string(record) +
                              " for recording: it is the file being played back\n");
        // Opening the file for writing would have emptied it, so the refusal must come before
        // that.
        EXPECT_EQ(read_text_file("inp/run.inp"), "rocketj");
    }
    EXPECT_EQ(vesk({"rocketj", "-playback", "run", "-record", "other"}), 0);
}

TEST_F(Frontend, AGamesOptionFileMayTurnTheLogOn) {
    write_file("rocket.ini", "log 1");
    vesk({"rocket"});
    error_log_printf("line %d\n", 1);
    // Closes the log and turns it off, so that the file can be read back whole.
    frontend_stop();
    EXPECT_FALSE(error_log_enabled());
    EXPECT_EQ(read_text_file("error.log"), "line 1\n");
}

TEST(Wildcards, LookAtEightCharacters) {
    // The "?" may stand past the end of the name, and what follows a "*" is not looked at:
    // "pacman*x" matches without an x. A pattern with no star must cover the whole name, so "pac"
    // fails.
    for (const char* pattern : {"", "*", "pac*", "PA?MAN", "pacman?", "pacman*x"})
        EXPECT_TRUE(wildcard_matches(pattern, "pacman")) << pattern;
    for (const char* pattern : {"pac", "pacmans", "?", "m*"})
        EXPECT_FALSE(wildcard_matches(pattern, "pacman")) << pattern;
    // The first eight characters, "The Rock", are the same in both.
    EXPECT_TRUE(wildcard_matches("The Rock and more", "The Rocket"));
}

}  // namespace
}  // namespace vesk

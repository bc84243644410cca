// The built program, from outside.
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "app/game_files.h"
#include "support/scratch_directory.h"
#include "support/zip_builder.h"

namespace vesk {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class Program : public testing::Test {
protected:
    // No display is offered: only running a game may need one.
    int vesk(const std::string& arguments) {
        // The arguments come after the redirections, so a test can add its own: a later >/dev/full
        // takes the place of >out, and out is left empty. They may also carry on the shell's line,
        // as "pacman & sleep 2; ..." does. The environment must be NAME=value words, since env
        // reads them before the program's name.
        const std::string command = "env -u DISPLAY -u COLUMNS " + environment +
                                    " '" VESK_PROGRAM "' </dev/null >out 2>errors " + arguments;
        // std::system gives a wait status, not an exit code, so it is decoded before a test
        // compares it. -1 stands for a shell that was itself ended by a signal or could not be
        // started.
        const int status = std::system(command.c_str());
        // The next run truncates both files, so out and errors tell of the latest run alone. A
        // test that compares two runs must copy the first text before the second call.
        out = read_text_file("out");
        errors = read_text_file("errors");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    ScratchDirectory scratch;
    std::string environment;
    std::string out;
    std::string errors;
};

TEST_F(Program, ExplainsItself) {
    EXPECT_EQ(vesk(""), 0);
    EXPECT_THAT(out, StartsWith("V.E.S.K. v"));
    EXPECT_THAT(out, HasSubstr("\n\nUsage:  VESK gamename [options]\n"));

    EXPECT_EQ(vesk("-showusage"), 0);
    EXPECT_THAT(out, StartsWith("Usage: vesk [game] [options]\nOptions:\n\n*** Frontend Related"));
    EXPECT_THAT(out, HasSubstr("\n-[no]window / -[no]w           run in a window/run on full"));
}

TEST_F(Program, ReadsBackTheConfigurationItCreates) {
    EXPECT_EQ(vesk("-rompath 'my roms;more' -gamma 1.25 -nowindow -r 640x480 -showconfig"), 0);
    const std::string wanted = out;
    // The single quotes in the command are for the shell. The double quotes expected here are the
    // program's own: the value holds a space and a semicolon and must come back from the file as
    // one value.
    EXPECT_THAT(wanted, HasSubstr("\nrompath                 \"my roms;more\"\n"));

    EXPECT_EQ(vesk("-rompath 'my roms;more' -gamma 1.25 -nowindow -r 640x480 -createconfig"), 0);
    EXPECT_EQ(vesk("-showconfig"), 0);
    // No options are given this time, so an equal text can only come through the file that
    // -createconfig wrote.
    EXPECT_EQ(out, wanted);
    EXPECT_EQ(errors, "");

    // The file now holds gamma 1.25, so seeing 2.000000 shows that the command line wins over it.
    vesk("-gamma 2 -showconfig");
    EXPECT_THAT(out, HasSubstr("\ngamma                   2.000000\n"));
}

TEST_F(Program, SaysWhatWentWrongAndFails) {
    // Writing a file below vesk.ini makes vesk.ini a directory, which cannot be opened for
    // writing.
    write_file("vesk.ini/x", "in the way");
    write_file("bad.zip", "no archive");
    // Opening a FIFO for reading blocks until a writer comes, and none does here. The program has
    // to look at the file's type before it opens it, or this test hangs.
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    const std::pair<const char*, const char*> cases[] = {
        {"-nologfile", "error: unknown option -nologfile\n"},
        {"-createconfig", "vesk.ini: Is a directory\n"},
        {"nosuch", "\"nosuch\" approximately matches the following\n"},
        {"-listroms nosuch", "Game \"nosuch\" not supported!\n"},
        {"-verifyroms nosuch", "romset \"  nosuch\" not supported!\n"},
        {"-romident nosuch", "nosuch: No such file or directory\n"},
        {"-romident pipe", "pipe: not a regular file\n"},
        {"-romident bad.zip", "Error in zipfile bad.zip\nThe zipfile seems to be corrupt"},
        {"-listinfo -showconfig >/dev/full", "error: couldn't write the output"},
    };
    for (const auto& [arguments, message] : cases) {
        EXPECT_EQ(vesk(arguments), 1) << arguments;
        // The streams are joined because a row names only its message, not the stream that carries
        // it.
        EXPECT_THAT(out + errors, HasSubstr(message));
    }
}

TEST_F(Program, SuggestsGamesAndWeighsItsOptionFiles) {
    // Ties go to the games listed first, so the typing is close enough to have few.
    EXPECT_EQ(vesk("pacmn"), 1);
    EXPECT_THAT(out + errors, HasSubstr("\npacman "));

    environment = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";
    // Each directory holds a different one of the game's files, so the file that is not reported
    // missing tells which rompath was in force. The sets stay incomplete, so each run fails with 1
    // before the game begins.
    write_file("vesk.ini", "rompath general\n");
    write_file("pacman.ini", "rompath particular\n");
    write_file("general/pacman/pacman.6e", std::string(0x1000, 'x'));
    write_file("particular/pacman/pacman.6f", std::string(0x1000, 'x'));
    write_file("given/pacman/pacman.6h", std::string(0x1000, 'x'));

    EXPECT_EQ(vesk("pacman"), 1);
    // pacman.6e lies in the directory that vesk.ini names and pacman.6f in the one that pacman.ini
    // names: 6e missing and 6f found means that the game's own file wins. With -rompath given, 6f
    // is missing and 6h is found, so the command line wins over both.
    EXPECT_THAT(out, HasSubstr("pacman.6e    NOT FOUND"));
    EXPECT_THAT(out, Not(HasSubstr("pacman.6f    NOT FOUND")));
    EXPECT_EQ(vesk("pacman -rompath given"), 1);
    EXPECT_THAT(out, HasSubstr("pacman.6f    NOT FOUND"));
    EXPECT_THAT(out, Not(HasSubstr("pacman.6h    NOT FOUND")));
}

TEST_F(Program, KeepsAnOldRecordingWhenTheGameCannotStart) {
    environment = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";
    write_file("inp/rec1.inp", "an older recording");
    EXPECT_EQ(vesk("pacman -record rec1 -rompath nosuchdir"), 1);
    EXPECT_THAT(out, HasSubstr("required files are missing"));
    EXPECT_EQ(read_text_file("inp/rec1.inp"), "an older recording");
    // The empty braces become the end iterator, so this counts the directory's entries. One entry
    // means that no half-made recording is left beside the old one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("inp"), {}), 1);
}

// A closed terminal ends the run as a request to terminate does: through its quit, saving what
// that saves. Here the game's information waits for a key when the signal comes.
TEST_F(Program, EndsOnAHangUpAsOnTermination) {
    environment = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";
    const GameRecord* const game = find_game_record("pacman");
    ASSERT_NE(game, nullptr);
    // Names and lengths are right but the contents are zeros, which is enough for the program to
    // get as far as its information screen.
    for (const RomFile& file : rom_files(*game))
        write_file(std::string("roms/pacman/") + file.entry->name, std::string(file.length, 0));
    write_file("cfg/pacman.cfg", "");  // no copyright notice
    for (const char* signal : {"TERM", "HUP"}) {
        // env replaces itself with the program, so $! is the program's own process, and wait makes
        // its exit status the shell's. Death by the signal itself would give 128 plus its number,
        // 143 for TERM and 129 for HUP, so 0 proves an orderly end.
        EXPECT_EQ(vesk(std::string("pacman & sleep 2; kill -") + signal + " $!; wait $!"), 0)
            << signal;
    }
}

// On a display of its own, the game is started and got under way (the recording is kept only
// then), and the display server is ended under it. Every wait is for a state, with a bound of
// minutes; what did not come about is said in `failed`.
constexpr const char* lose_the_display = R"(
vesk=
: >display
Xvfb -displayfd 3 -nolisten tcp -screen 0 640x480x24 3>display 2>/dev/null &
server=$!
trap 'kill -9 $server $vesk 2>/dev/null' EXIT
for ((tries = 0; tries < 1200; ++tries)); do [[ -s display ]] && break; sleep 0.1; done
export DISPLAY=:$(cat display)

SDL_AUDIODRIVER=dummy "$1" robotron -window -record run </dev/null >out 2>errors &
vesk=$!
window=$(timeout 120 xdotool search --sync --onlyvisible --name robotron) ||
    { echo "no window" >failed; exit; }
xdotool windowfocus --sync "$window"
for ((tries = 0; tries < 200; ++tries)); do
    [[ -f inp/run.inp ]] && break
    for key in o k space; do xdotool keydown $key sleep 0.2 keyup $key; done
done
[[ -f inp/run.inp ]] || { echo "the game did not begin" >failed; exit; }

kill $server
timeout 120 tail --pid=$vesk --sleep-interval=0.1 --follow /dev/null ||
    { echo "the program did not end" >failed; exit; }
wait $vesk
echo $? >status
)";

// What a quit saves is saved, and the run fails, saying why.
TEST_F(Program, EndsAsOnAQuitWhenItsDisplayGoesAway) {
    const GameRecord* const game = find_game_record("robotron");
    ASSERT_NE(game, nullptr);
    for (const RomFile& file : rom_files(*game))
        write_file(std::string("roms/robotron/") + file.entry->name, std::string(file.length, 0));
    write_file("lose-the-display", lose_the_display);
    // The script writes this file only when a step fails, so it has to exist, empty, beforehand
    // for the check below to read it.
    write_file("failed", "");

    // The desktop's own libraries do not free what they allocate.
    std::system("ASAN_OPTIONS=detect_leaks=0 bash lose-the-display '" VESK_PROGRAM
                "' >/dev/null 2>&1");
    // An assertion, because status is written only at the script's end: after a failed step the
    // checks below would say nothing useful.
    ASSERT_EQ(read_text_file("failed"), "");
    EXPECT_EQ(read_text_file("status"), "1\n");
    errors = read_text_file("errors");
    EXPECT_THAT(errors, HasSubstr("error: the display went away, so the game ends as on a quit\n"));
    // Leak reports are switched off above, so this catches the other reports a sanitized build
    // would print.
    EXPECT_THAT(errors, Not(HasSubstr("Sanitizer")));
    EXPECT_FALSE(read_file("nvram/robotron.nv").empty());  // its CMOS RAM
    EXPECT_THAT(read_text_file("cfg/robotron.cfg"), StartsWith("VESKCFG"));
}

TEST_F(Program, ListsEveryGame) {
    for (const char* listing :
         {"-list", "-listfull", "-listdetails", "-gamelist", "-listinfo", "-listsourcefile"}) {
        EXPECT_EQ(vesk(listing), 0) << listing;
        // The last game's name shows that the listing ran to its end.
        EXPECT_THAT(out, HasSubstr(game_list().back()->name));
    }
    for (const char* listing : {"-listgames", "-listclones", "-listsamdir", "-listcrc", "-listcpu",
                                "-listdupcrc", "-listwrongmerge", "-listromsize", "-wrongfps",
                                "-listpalettesize", "-wrongorientation"}) {
        // Of these listings only success and a silent error stream are asked, not that the last
        // game appears.
        EXPECT_EQ(vesk(listing), 0) << listing;
        EXPECT_EQ(errors, "");
    }
}

// Two chips of one type in one slot may run at clocks of their own.
TEST_F(Program, ListsEachChipWithItsOwnClock) {
    ASSERT_EQ(vesk("-listinfo"), 0);
    // The tab and the newline are part of the search, so a longer name that begins the same way
    // does not match.
    const size_t start = out.find("\tname strnskil\n");
    ASSERT_NE(start, std::string::npos);
    // The block ends at the first line holding only a closing bracket, so chips of the games after
    // it cannot satisfy the check.
    const std::string block = out.substr(start, out.find("\n)\n", start) - start);
    EXPECT_THAT(block, HasSubstr("\tchip ( type audio name SN76496 clock 2000000 )\n"
                                 "\tchip ( type audio name SN76496 clock 4000000 )\n"));
}

TEST_F(Program, IdentifiesFilesInDirectoriesAndArchives) {
    // The bytes are alike and only the lengths differ: 3000 is no power of two, 4096 is. The
    // archive is reported by its member's name, and the exact comparison fixes the order of the
    // two lines.
    write_file("found/odd.bin", std::string(3000, 'x'));
    write_file("found/set.zip", build_zip({{"even.bin", std::string(4096, 'x')}}));
    EXPECT_EQ(vesk("-romident found"), 0);
    EXPECT_EQ(out, "odd.bin      NOT A ROM\neven.bin     NO MATCH\n");
}

// A game whose files are judged by length alone, so that any bytes make a good set.
const GameRecord* game_without_checksums() {
    for (const GameRecord* game : game_list()) {
        const std::vector<RomFile> files = rom_files(*game);
        const auto unrecorded = [](const RomFile& file) {
            return file.entry->checksum == Checksum::unrecorded && file.length <= 0x10000;
        };
        // A game without a parent needs no files from another set. The size test also keeps out a
        // game with no files, for which all_of would be true.
        if (!*game->parent_name && files.size() > 1 && std::ranges::all_of(files, unrecorded))
            return game;
    }
    return nullptr;
}

TEST_F(Program, VerifiesDirectoriesAndArchives) {
    const GameRecord* const game = game_without_checksums();
    ASSERT_NE(game, nullptr);
    const std::string name = game->name;
    // The exit code tells three cases apart: 1 for a set that is not found, 0 for a good one, 2
    // for a bad one.
    EXPECT_EQ(vesk("-verifyroms " + name), 1);

    std::vector<ZipMember> members;
    for (const RomFile& file : rom_files(*game))
        members.push_back({file.entry->name, std::string(file.length, 'x')});
    write_file("roms/" + name + ".zip", build_zip(members));
    EXPECT_EQ(vesk("-verifyroms " + name), 0);
    EXPECT_EQ(out, "1 romsets found, 1 were OK.\n");

    // The archive is still there and still good. The set turns bad because the five-byte file in
    // the game's directory is taken before the archive's member of the same name.
    write_file("roms/" + name + "/" + members[0].name, "short");
    EXPECT_EQ(vesk("-verifyroms " + name), 2);
    EXPECT_THAT(out, EndsWith("romset " + name + " is bad\n1 romsets found, 0 were OK.\n"));
}

}  // namespace
}  // namespace vesk

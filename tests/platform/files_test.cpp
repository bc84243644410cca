/*
 * Exercises the file layer on real files in a scratch directory: where each type lives, the order
 * of a search, and what a save leaves behind when it is finished, dropped, killed or impossible.
 * Saves go to a temporary beside the target, which takes the target's name when the file is closed
 * or, for a recording, settled. Many tests therefore check the directory listing as well as the
 * content. save() and content_of() carry most cases through open, transfer and close.
 */
#include "core/files.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <filesystem>

#include "core/nvram.h"
#include "core/run_options.h"
#include "platform/osd_file.h"
#include "support/log_capture.h"
#include "support/scratch_directory.h"
#include "support/zip_builder.h"

namespace vesk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::string content_of(const FileHandle& file) {
    // Tells a file that can't be opened from an empty one, which gives "".
    if (!file) return "(none)";
    const std::vector<u8> bytes = osd_fread_all(*file);
    return {bytes.begin(), bytes.end()};
}

// One result covers the whole save: it is false when the open fails as well as when a write or the
// close does.
bool save(std::string_view game, std::string_view name, FileType type, std::string_view text) {
    FileHandle file = osd_fopen(game, name, type, FOR_WRITING);
    if (file) osd_fwrite(*file, text);
    return osd_fclose(std::move(file));
}

class Files : public testing::Test {
protected:
    // run_options is global, so it is reset on both sides of a test to keep one test's search
    // paths out of the next.
    Files() { run_options = {}; }
    ~Files() override { run_options = {}; }

    // The tests' relative paths lie inside this directory. As a member it is made before the
    // constructor's body runs and removed after the destructor's.
    ScratchDirectory scratch;
};

TEST_F(Files, EachTypeIsWrittenWhereItIsLookedFor) {
    const std::pair<FileType, const char*> places[] = {
        {FT_DISK_IMAGE_RW, "roms/game/1.chd"},
        {FT_DISK_DIFF, "diff/game/1.dif"},
        {FT_NVRAM, "nvram/game.nv"},
        {FT_HISCORE, "hi/game.hi"},
        {FT_CONFIG, "cfg/game.cfg"},
        {FT_INPUT_LOG, "inp/game.inp"},
        {FT_STATE, "sta/game-1.sta"},
        {FT_MEMCARD, "memcard/1.mem"},
        {FT_CHEAT, "1"},
    };
    for (const auto& [type, path] : places) {
        // A recording has to be settled before it is closed, or it would not appear under its own
        // name. The other types need just the close.
        if (type == FT_INPUT_LOG) {
            FileHandle file = osd_fopen("game", "1", type, FOR_WRITING);
            ASSERT_TRUE(file && osd_fsettle(*file));
            osd_fwrite(*file, path);
            EXPECT_TRUE(osd_fclose(std::move(file)));
        } else {
            // Each file contains its own path, so one type landing in another's place would show.
            EXPECT_TRUE(save("game", "1", type, path));
        }
        EXPECT_EQ(read_text_file(path), path);
        EXPECT_EQ(content_of(osd_fopen("game", "1", type)), path);
    }
    write_file("inp/game.old", "");
    // save() doesn't settle the recording, so the empty file already there must stay empty.
    EXPECT_TRUE(save("game.old", "", FT_INPUT_LOG, "kept"));
    EXPECT_EQ(read_text_file("inp/game.old"), "");
}

TEST_F(Files, MisuseOfATypeIsLogged) {
    LogCapture log;
    EXPECT_FALSE(osd_fopen("game", "a", FT_ROM, FOR_WRITING));
    EXPECT_FALSE(osd_fopen("game", "a", FT_SNAPSHOT));
    EXPECT_FALSE(osd_fopen("game", "a", FileType(19)));
    // The types are logged in hexadecimal, so 19 appears as 13.
    EXPECT_EQ(log.text(),
              "osd_fopen: type 01 write not supported\n"
              "osd_fopen: type 0f read not supported\n"
              "osd_fopen(): unknown filetype 13\n");
}

TEST_F(Files, RomsAreSearchedInOrder) {
    // Files pile up from here on, and each new one must win over those before it. From last choice
    // to first: the second directory, an archive in the first, a loose file there in another case,
    // the exact name, and the game's own directory.
    run_options.rompath = "one;two";
    const auto found = [] { return content_of(osd_fopen("game", "a.bin", FT_ROM)); };
    EXPECT_EQ(found(), "(none)");
    write_file("two/game/a.bin", "second directory");
    EXPECT_EQ(found(), "second directory");
    // The member is found despite its folder and its upper-case name.
    write_file("one/game.zip", build_zip({{"set/A.BIN", "archive"}}));
    EXPECT_EQ(found(), "archive");
    write_file("one/game/A.Bin", "another case");
    EXPECT_EQ(found(), "another case");
    write_file("one/game/a.bin", "exact");
    EXPECT_EQ(found(), "exact");
    write_file("here/game/a.bin", "the game's argument");
    run_options.game_directory = "here/";
    EXPECT_EQ(found(), "the game's argument");
    EXPECT_EQ(osd_file_crc(*osd_fopen("game", "a.bin", FT_ROM)), crc_of("the game's argument"));
}

TEST_F(Files, AnEmptyPieceOfAPathIsNotTheRoot) {
    write_file("game/a.bin", "x");
    run_options.rompath = ";roms;";
    // The scratch path loses its leading slash here. If the empty piece were joined on as "/", the
    // result would be the real path of the file just written, and the open would succeed.
    EXPECT_FALSE(osd_fopen(scratch.path().substr(1) + "/game", "a.bin", FT_ROM));
    // Likewise, "/tmp" is a directory that an empty piece could wrongly find.
    EXPECT_FALSE(osd_file_exists("tmp", FT_ROM));
}

TEST_F(Files, ChecksumsFindARenamedMember) {
    write_file("roms/game.zip", build_zip({{"renamed", "abcd"}, {"named", "xy"}}));
    // Without a checksum there is just the name to go by, and no member has it.
    EXPECT_FALSE(osd_file_checksum("game", "a.bin"));
    EXPECT_EQ(osd_file_checksum("game", "a.bin", crc_of("abcd"))->length, 4u);
    // A matching name wins over the checksum: the member called "named" is returned though the
    // checksum belongs to the other.
    EXPECT_EQ(osd_file_checksum("game", "named", crc_of("abcd"))->crc, crc_of("xy"));
}

TEST_F(Files, SetsAndSnapshotsAreSeenToExist) {
    // An empty archive will do, as the check is for the set's presence and not its contents.
    write_file("roms/packed.zip", "");
    write_file("samples/loose/a.wav", "");
    EXPECT_TRUE(osd_file_exists("packed", FT_ROM));
    EXPECT_TRUE(osd_file_exists("loose", FT_SAMPLE));
    EXPECT_FALSE(osd_file_exists("shot", FT_SNAPSHOT));
    EXPECT_TRUE(save("", "shot", FT_SNAPSHOT, ""));
    EXPECT_TRUE(osd_file_exists("shot", FT_SNAPSHOT));
}

TEST_F(Files, AnUnfinishedWriteLeavesTheOldFile) {
    write_file("nvram/game.nv", "old");
    // The handle is a temporary destroyed without osd_fclose(), which abandons the write.
    osd_fwrite(*osd_fopen("game", "", FT_NVRAM, FOR_WRITING), "new");
    EXPECT_EQ(read_text_file("nvram/game.nv"), "old");
    // One entry means that the temporary has gone too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("nvram"), {}), 1);
}

TEST_F(Files, BeingKilledWhileSavingLeavesTheOldFile) {
    ASSERT_TRUE(save("game", "a", FT_STATE, "old"));
    const auto die_halfway = [] {
        const FileHandle file = osd_fopen("game", "a", FT_STATE, FOR_WRITING);
        osd_fwrite(*file, std::string(1 << 20, 'x'));
        // SIGKILL can't be caught, so nothing in the child gets to tidy up. The child shares the
        // scratch directory, and the parent sees what it left.
        std::raise(SIGKILL);
    };
    EXPECT_EXIT(die_halfway(), testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(content_of(osd_fopen("game", "a", FT_STATE)), "old");

    // The leftover of the killed run must not stand in the way of the next save.
    ASSERT_TRUE(save("game", "a", FT_STATE, "new"));
    EXPECT_EQ(content_of(osd_fopen("game", "a", FT_STATE)), "new");
}

namespace fs = std::filesystem;

std::vector<std::string> names_in(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, and the comparisons need a fixed one.
    std::ranges::sort(names);
    return names;
}

TEST_F(Files, ATemporaryLeftByAKilledRunIsRemovedAndOneInUseKept) {
    const auto die_halfway = [] {
        const FileHandle file = osd_fopen("game", "a", FT_STATE, FOR_WRITING);
        osd_fwrite(*file, "unfinished");
        std::raise(SIGKILL);
    };
    EXPECT_EXIT(die_halfway(), testing::KilledBySignal(SIGKILL), "");
    EXPECT_THAT(names_in("sta"), ElementsAre("game-a.sta.tmp0"));

    FileHandle writing = osd_fopen("game", "a", FT_STATE, FOR_WRITING);
    // The listing looks the same as before, but tmp0 now belongs to the open file: the dead run's
    // leftover was cleared and its name used again.
    EXPECT_THAT(names_in("sta"), ElementsAre("game-a.sta.tmp0"));
    // A second save while the first is open has to choose another temporary and leave tmp0 alone,
    // since it is in use.
    ASSERT_TRUE(save("game", "a", FT_STATE, "second"));
    EXPECT_THAT(names_in("sta"), ElementsAre("game-a.sta", "game-a.sta.tmp0"));
    osd_fwrite(*writing, "first");
    // The file closed last wins, so "first" replaces "second".
    EXPECT_TRUE(osd_fclose(std::move(writing)));
    EXPECT_THAT(names_in("sta"), ElementsAre("game-a.sta"));
    EXPECT_EQ(read_text_file("sta/game-a.sta"), "first");
}

// A user may link a file to /dev/null so that it is never kept, or to a FIFO. Neither is replaced.
TEST_F(Files, ALinkToAFifoIsWrittenInPlace) {
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    const std::pair<FileType, const char*> links[] = {
        {FT_NVRAM, "nvram/game.nv"},    {FT_HISCORE, "hi/game.hi"},   {FT_CONFIG, "cfg/game.cfg"},
        {FT_INPUT_LOG, "inp/game.inp"}, {FT_STATE, "sta/game-1.sta"}, {FT_MEMCARD, "memcard/1.mem"},
        {FT_SNAPSHOT, "snap/1.png"},
    };
    for (const auto& [type, path] : links) {
        fs::create_directories(fs::path(path).parent_path());
        fs::create_symlink(scratch.path() + "/pipe", path);

        testing::internal::CaptureStderr();
        // With no reader on the FIFO the save must fail with a message instead of waiting for one.
        EXPECT_FALSE(save("game", "1", type, "unread"));
        EXPECT_THAT(testing::internal::GetCapturedStderr(),
                    HasSubstr(std::string(path) + ": it is a FIFO that nothing reads"));

        // With O_NONBLOCK, opening the reading end returns at once even though there is no writer
        // yet.
        const int reader = open("pipe", O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        EXPECT_TRUE(save("game", "1", type, path));
        // Zeroed, so that the bytes received end as a C string.
        std::array<char, 64> received{};
        EXPECT_EQ(read(reader, received.data(), received.size()), ssize_t(strlen(path)));
        EXPECT_STREQ(received.data(), path);
        close(reader);

        EXPECT_TRUE(fs::is_symlink(path));
        // The link is alone in its directory, so no temporary was left beside it.
        EXPECT_THAT(names_in(fs::path(path).parent_path()), ElementsAre(fs::path(path).filename()));
    }
    EXPECT_TRUE(fs::is_fifo("pipe"));
    EXPECT_THAT(names_in("."), testing::Contains("pipe"));
    // Nor was one left beside the FIFO that the link points to.
    EXPECT_THAT(names_in("."), testing::Not(testing::Contains(testing::StartsWith("pipe."))));
}

TEST_F(Files, ALinkToARegularFileReplacesItsTarget) {
    write_file("kept/game.nv", "old");
    fs::create_directories("nvram");
    fs::create_symlink(scratch.path() + "/kept/game.nv", "nvram/game.nv");
    // The link is followed first, so the new file takes the place of the target and the link
    // itself survives. The temporary belongs in the target's directory, which is why that is the
    // one listed below.
    EXPECT_TRUE(save("game", "", FT_NVRAM, "new"));
    EXPECT_TRUE(fs::is_symlink("nvram/game.nv"));
    EXPECT_EQ(read_text_file("kept/game.nv"), "new");
    EXPECT_THAT(names_in("kept"), ElementsAre("game.nv"));
}

TEST_F(Files, ARecordingReplacesTheOldOneOnlyOnceSettled) {
    write_file("inp/game.inp", "old");
    FileHandle file = osd_fopen("game", "", FT_INPUT_LOG, FOR_WRITING);
    osd_fwrite(*file, "new");
    // Closing succeeds, but without osd_fsettle() the recording is dropped together with its
    // temporary.
    EXPECT_TRUE(osd_fclose(std::move(file)));
    EXPECT_THAT(names_in("inp"), ElementsAre("game.inp"));
    EXPECT_EQ(read_text_file("inp/game.inp"), "old");

    file = osd_fopen("game", "", FT_INPUT_LOG, FOR_WRITING);
    osd_fwrite(*file, "new");
    // Settling gives the file its final name while it stays open, and later writes go on into the
    // same file.
    EXPECT_TRUE(osd_fsettle(*file));
    EXPECT_EQ(read_text_file("inp/game.inp"), "new");
    osd_fwrite(*file, " and on");
    EXPECT_TRUE(osd_fclose(std::move(file)));
    EXPECT_EQ(read_text_file("inp/game.inp"), "new and on");
    EXPECT_THAT(names_in("inp"), ElementsAre("game.inp"));
}

TEST_F(Files, FailedWritesAreReported) {
    // Three different failures: a directory that can't be created, a target that is itself a
    // directory, and a device that opens but refuses each write for lack of space. The messages
    // must name the path in each case.
    write_file("nvram", "a file in the directory's way");
    write_file("cfg/game.cfg/x", "a directory in the file's way");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(save("game", "", FT_NVRAM, "x"));
    EXPECT_FALSE(save("game", "", FT_CONFIG, "x"));
    EXPECT_FALSE(save("", "/dev/full", FT_CHEAT, "x"));
    const std::string errors = testing::internal::GetCapturedStderr();
    for (const char* path : {"nvram/game.nv", "cfg/game.cfg", "/dev/full"})
        EXPECT_THAT(errors, HasSubstr(path));
}

TEST_F(Files, AnUpdateMixesReadsAndWrites) {
    write_file("cheat.dat", "abcdef");
    // Opening a cheat file for writing keeps its contents, unlike the types that are replaced as a
    // whole.
    FileHandle file = osd_fopen("", "cheat.dat", FT_CHEAT, FOR_WRITING);
    EXPECT_EQ(osd_fgetc(*file), 'a');
    // Reads and writes share one position: after 'a' is read, B goes over b, and the next read
    // gives c.
    osd_fwrite(*file, "B");
    EXPECT_EQ(osd_fgetc(*file), 'c');
    EXPECT_TRUE(osd_fseek(*file, -1, SeekFrom::end));
    // The position is on f. Bytes are exchanged in pairs and an odd last one stays put, so 1, 2, 3
    // is written as 213 and the six bytes become eight.
    osd_fwrite_swap(*file, std::array<u8, 3>{'1', '2', '3'});
    EXPECT_EQ(osd_fsize(*file), 8u);
    EXPECT_TRUE(osd_fclose(std::move(file)));
    EXPECT_EQ(read_text_file("cheat.dat"), "aBcde213");
}

TEST_F(Files, DiskAndMemoryReadAlike) {
    const std::string long_line(5000, 'x');
    const std::string text = "a\r\nb\r\r" + long_line + "\nend";
    write_file("text", text);
    for (const FileHandle& file : {open_disk_file("text"), osd_fopen_memory(text)}) {
        std::vector<std::string> lines;
        while (const auto line = osd_fgets(*file)) lines.push_back(*line);
        // CR LF counts as one line end and a lone CR as another, so the two CRs after b give an
        // empty line. The last line needs no terminator.
        EXPECT_THAT(lines, ElementsAre("a", "b", "", long_line, "end"));
        EXPECT_TRUE(osd_feof(*file));

        EXPECT_TRUE(osd_fseek(*file, -3, SeekFrom::current));
        std::array<u8, 4> bytes{};
        // Three bytes remain: "end" is read as n, e, d, and the fourth element keeps its zero.
        EXPECT_EQ(osd_fread_swap(*file, bytes), 3u);
        EXPECT_THAT(bytes, ElementsAre('n', 'e', 'd', 0));

        EXPECT_FALSE(osd_fseek(*file, -1));
        // A position past the end is accepted, and reading there gives nothing; one before the
        // start is refused.
        EXPECT_TRUE(osd_fseek(*file, 100000));
        EXPECT_EQ(content_of(file), "");
    }
}

TEST_F(Files, GenericNvramFillsWhatTheFileLacks) {
    std::array<u8, 4> memory{};
    generic_nvram_base = memory.data();
    generic_nvram_length = memory.size();

    // The file holds two of the four bytes, and the handler fills the rest with 0xff. The flag is
    // false to load and true to save.
    generic_nvram_handler_ff(osd_fopen_memory("ab").get(), false);
    EXPECT_THAT(memory, ElementsAre('a', 'b', 0xff, 0xff));

    FileHandle file = osd_fopen("game", "", FT_NVRAM, FOR_WRITING);
    generic_nvram_handler_ff(file.get(), true);
    EXPECT_TRUE(osd_fclose(std::move(file)));
    EXPECT_EQ(read_text_file("nvram/game.nv"), "ab\xff\xff");

    // With no file at all, the whole memory gets the fill value.
    generic_nvram_handler_00(nullptr, false);
    EXPECT_THAT(memory, testing::Each(0));
    // The global must not go on pointing at this test's array.
    generic_nvram_base = nullptr;
}

TEST(Paths, SplitAtTheLastSeparator) {
    // Slash, backslash and colon all separate, and the last one in the string decides.
    EXPECT_EQ(osd_dirname("c:roms\\new/game.zip"), "c:roms\\new/");
    EXPECT_EQ(osd_dirname("game"), "");
    EXPECT_EQ(osd_basename("c:game.zip"), "game.zip");
    EXPECT_EQ(osd_newname("a.b/c.d.e"), "a.b/c.d");
    // The dot belongs to the directory, so there is no extension to remove.
    EXPECT_EQ(osd_newname("a.b/c"), "a.b/c");
}

}  // namespace
}  // namespace vesk

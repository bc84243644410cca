/*
 * Builds archives in memory, writes them as a.zip and checks what the zip reader returns and logs.
 * Tests that go through `load` start with an empty reader cache, so one archive cannot affect the
 * next. The tests of a length limit and of repeated failure call the reader directly, because they
 * need to pass that limit or to leave the cache alone.
 */
#include "platform/zip.h"

#include <gmock/gmock.h>

#include "base/bits.h"
#include "base/text.h"
#include "support/log_capture.h"
#include "support/scratch_directory.h"
#include "support/zip_builder.h"

namespace vesk {
namespace {

using testing::HasSubstr;

class Zip : public testing::Test {
protected:
    static std::string load(std::span<const u8> archive, std::string_view name) {
        // Every call reuses one file name, so whatever the reader remembers of the last archive is
        // dropped first.
        zip_cache_clear();
        write_file("a.zip", archive);
        const FileHandle file = load_zipped_file("a.zip", name);
        if (!file) return "(none)";
        const std::vector<u8> bytes = osd_fread_all(*file);
        return {bytes.begin(), bytes.end()};
    }

    ScratchDirectory scratch;
    LogCapture log;
};

TEST_F(Zip, ReadsMembersOfEverySizeAndMethod) {
    for (const size_t size : {0, 1, 0xffff, 0x10000, 500000}) {
        std::string content(size, 0);
        // The first 32 bytes are 0, as 31 * 31 / 1000 is 0, and later neighbours differ more and
        // more, so the data has both long runs and quick changes.
        for (size_t i = 0; i < size; ++i) content[i] = char(i * i / 1000);
        for (const bool deflated : {false, true})
            EXPECT_TRUE(load(build_zip({{"a", content, deflated}}), "a") == content) << size;
    }
}

TEST_F(Zip, FindsMembersByBaseNameOrChecksum) {
    // Without directory and case the first two names are equal, and the earlier member wins. A
    // backslash does not end a directory, so "b" finds nothing.
    const auto archive = build_zip({{"set/A1.BIN", "first"}, {"a1.bin", "2"}, {"set\\b", "third"}});
    EXPECT_EQ(load(archive, "a1.bin"), "first");
    EXPECT_EQ(load(archive, "b"), "(none)");
    // The text needs a checksum with a letter among its hex digits, or the two spellings would be
    // the same name.
    EXPECT_EQ(load(archive, string_printf("%08x", crc_of("first"))), "first");
    EXPECT_EQ(load(archive, string_printf("%08X", crc_of("first"))), "(none)");
}

TEST_F(Zip, FindsTheEndBeforeTheLongestComment) {
    // This is the longest comment a 16-bit length allows. It puts the 22-byte end record 65557
    // bytes before the end of the file.
    EXPECT_EQ(load(build_zip({{"a", "x"}}, std::string(0xffff, '-')), "a"), "x");
    EXPECT_THAT(log.text(), HasSubstr("Retry reading of zip ecd for 2048 bytes\n"));
}

TEST_F(Zip, NamesWhatIsWrong) {
    // Fields, by their distance from the end of an archive with one member named "a".
    constexpr int end = 22;
    // A directory entry has 46 bytes and then its name, here one byte. So `end - n` is byte n of
    // the end record, `entry - n` is byte n of the entry, and `entry + 2` reaches the member's
    // last two bytes.
    constexpr int entry = end + 47;
    // Some rows hit the upper half of a 32-bit field: 1 at `entry - 26` turns the length 100 into
    // 65636.
    const struct {
        bool deflated;
        int from_end;
        u16 value;
        const char* step;
    } cases[] = {
        {true, end - 0, 0, "Reading ECD (end of central directory)"},
        {true, end - 4, 1, "Cannot span disks"},
        {true, end - 14, 0xffff, "Reading central directory"},
        {true, end - 18, 0xffff, "Reading central directory"},
        {true, entry - 28, 2, "Invalid filename length in directory"},
        {true, entry - 6, 21, "Version too new"},
        {true, entry - 6, 0x0114, "OS not supported"},
        {true, entry - 34, 1, "Cannot span disks"},
        {true, entry - 10, 9, "Compression method unsupported"},
        {true, entry - 44, 0xffff, "Reading header"},
        {true, entry - 22, 0xffff, "Reading compressed data"},
        {true, entry - 20, 2, "Inflating compressed data"},
        {true, entry - 20, 40, "Inflating compressed data"},
        {true, entry - 24, 99, "Inflating compressed data"},
        {true, entry - 26, 1, "Inflating compressed data"},
        {true, entry - 26, 0xffff, "Member too large"},
        {false, entry - 24, 99, "Wrong uncompressed size in store compression"},
        {false, entry + 2, 0, "Wrong checksum"},
    };
    for (const auto& fault : cases) {
        std::vector<u8> archive = build_zip({{"a", std::string(100, 'x'), fault.deflated}});
        store_le(&archive[archive.size() - fault.from_end], fault.value);

        LogCapture steps;
        // gtest allows one capture of stdout at a time, so each pass must take its own back before
        // the next begins.
        testing::internal::CaptureStdout();
        EXPECT_EQ(load(archive, "a"), "(none)");
        EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("Error in zipfile a.zip\n"));
        EXPECT_THAT(steps.text(), HasSubstr(std::string("a.zip: ") + fault.step + "\n"));
    }
}

// A small archive can hold a member of a gigabyte: a ROM needs only its own length and one byte.
TEST_F(Zip, UnpacksOfALongMemberOnlyWhatIsWanted) {
    const std::string long_member(largest_zip_member + 1, 'x');
    for (const bool deflated : {true, false}) {
        write_file("a.zip", build_zip({{"big", long_member, deflated}, {"small", "abc"}}));
        zip_cache_clear();
        const FileHandle file = load_zipped_file("a.zip", "big", 4096);
        ASSERT_TRUE(file);
        EXPECT_EQ(osd_fsize(*file), long_member.size());
        EXPECT_EQ(osd_fread_all(*file).size(), 4097u);
        // The checksum covers the 4096 bytes asked for, without the extra one.
        EXPECT_EQ(osd_file_crc(*file), crc_of(long_member.substr(0, 4096)));

        EXPECT_FALSE(load_zipped_file("a.zip", "big"));
        EXPECT_THAT(log.text(), HasSubstr("a.zip: Member too large\n"));

        const FileHandle small = load_zipped_file("a.zip", "small", 4096);
        ASSERT_TRUE(small);
        EXPECT_EQ(osd_fsize(*small), 3u);
        EXPECT_EQ(osd_file_crc(*small), crc_of("abc"));
    }
}

TEST_F(Zip, ABrokenArchiveIsReportedOnceAndReadAgainWhenItChanges) {
    write_file("a.zip", "short");
    EXPECT_FALSE(zip_member_checksum("a.zip", "a", 0));
    EXPECT_FALSE(zip_member_checksum("a.zip", "b", 0));
    // The whole log is compared, so a second report for "b" would fail here.
    EXPECT_EQ(log.text(), "Error in zipfile a.zip: Reading ECD (end of central directory)\n");

    // The cache is not cleared: the reader itself has to notice the new file.
    write_file("a.zip", build_zip({{"a", "x"}}));
    EXPECT_TRUE(zip_member_checksum("a.zip", "a", 0));
}

}  // namespace
}  // namespace vesk

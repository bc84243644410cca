/*
 * Lists of regions and files are loaded from a scratch directory, loose or zipped, and the bytes
 * in memory, the result and the printed text are compared with what is expected. The fixture's
 * load() frees the old regions, captures standard output and leaves it in `report`, so a test can
 * run list after list. Many lists begin with `dots`, a region of '.' in which untouched bytes can
 * be seen. A last test prints a list without loading it.
 */
#include "core/rom_loader.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>

#include "support/fake_host.h"
#include "support/scoped_games.h"
#include "support/scratch_directory.h"
#include "support/scripted_cpu.h"
#include "support/test_machine.h"
#include "support/zip_builder.h"

namespace vesk {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

constexpr int region = REGION_TYPE_USER1;
constexpr RomModule dots = rom_region(region, 8, region_erased_to('.'));

class RomLoader : public testing::Test {
protected:
    RomLoader() {
        // The fake host is shared by all the tests, so it is reset both before and after each one.
        fake_host = {};
        write_file("roms/test/lower", "abcd");
        write_file("roms/test/upper", "ABCD");
    }
    ~RomLoader() override { fake_host = {}; }

    RomLoadResult load(const std::vector<RomModule>& list) {
        // A test may load several lists in turn, and regions left from one would otherwise still
        // stand when the next is loaded.
        region_free_all();
        testing::internal::CaptureStdout();
        const RomLoadResult result = load_rom_list(list);
        report = testing::internal::GetCapturedStdout();
        return result;
    }

    static std::string contents(int type = region) {
        return {region_bytes(type).begin(), region_bytes(type).end()};
    }

    ScratchDirectory scratch;
    TestMachine machine;
    std::string report;
};

TEST_F(RomLoader, SpreadsFilesOverTheirRegion) {
    // Some results need working out. Swapping goes on through rom_continue and rom_reload: "ba" at
    // 0, "dc" at 6, and the first two bytes again at 3. Nibble loads take the low four bits: 'a'
    // is 0x61 and 'A' is 0x41, which make 0x11. A copy onto its own source uses the old bytes,
    // giving "ababcd". The inverted region also has its four bytes reversed, so 'd' (0x64) leads
    // as 0x9b; the fifth, a zero outside any full group, becomes 0xff.
    const std::pair<std::vector<RomModule>, std::string> cases[] = {
        {{dots, rom_load("lower", 0, 4, every_other_byte),
          rom_load("upper", 1, 4, every_other_byte)},
         "aAbBcCdD"},
        {{dots, rom_load("lower", 2, 4, every_other_word)}, "..ab..cd"},
        // The last byte lands on the region's last: the skip after it would lie past the end, and
        // is not counted.
        {{dots, rom_load("lower", 1, 4, every_other_byte)}, ".a.b.c.d"},
        {{dots, rom_load("lower", 4, 4), rom_copy(region, 4, 0, 4)}, "abcdabcd"},
        {{dots, rom_load("lower", 0, 2, swapped_bytes), rom_continue(6, 2), rom_reload(3, 2)},
         "ba.ba.dc"},
        {{dots, rom_load("lower", 0, 4, low_nibbles), rom_load("upper", 0, 4, high_nibbles)},
         "\x11\x22\x33\x44...."},
        {{dots, rom_load("lower", 0, 4), rom_copy(region, 0, 2, 4), rom_fill(7, 1, '!')},
         "ababcd.!"},
        {{rom_region(region, 5, REGIONFLAG_32BIT | REGIONFLAG_BIG_ENDIAN | REGIONFLAG_INVERT),
          rom_load("lower", 0, 4)},
         "\x9b\x9c\x9d\x9e\xff"},
    };
    for (const auto& [list, expected] : cases) {
        EXPECT_EQ(load(list), RomLoadResult::loaded);
        EXPECT_EQ(contents(), expected);
        EXPECT_THAT(report, testing::Not(HasSubstr("WARNING")));
    }
}

TEST_F(RomLoader, RegionsSuitTheirCpuAndTheSound) {
    static constexpr MapRow<u16> map[] = {{0, 3, HANDLER_ROM, HANDLER_ROM}};
    // The CPU's big-endian 16-bit bus decides how its region is stored: the file's "abcd" ends up
    // in swapped pairs, as "badc".
    make_scripted(machine.add_cpu(CPU_M68000), {16, CPU_BIG_ENDIAN, 24}).memory(map);
    // With sound off, the region marked REGIONFLAG_SOUND_ONLY is left out, and its absent file is
    // not missed.
    Machine->audio_sample_rate = 0;
    EXPECT_EQ(load({rom_region(REGION_TYPE_CPU1, 4), rom_load("lower", 0, 4),
                    rom_region(region, 4, REGIONFLAG_SOUND_ONLY), rom_load("absent", 0, 4)}),
              RomLoadResult::loaded);
    EXPECT_EQ(contents(REGION_TYPE_CPU1), "badc");
    EXPECT_EQ(region_base(region), nullptr);

    // Only a region marked so is skipped: a sound CPU's program or a sound PROM is still needed.
    EXPECT_EQ(load({rom_region(REGION_TYPE_CPU2, 4), rom_load("absent", 0, 4),
                    rom_region(REGION_TYPE_SOUND1, 4), rom_load("absent", 0, 4)}),
              RomLoadResult::files_missing);
}

TEST_F(RomLoader, FindsAParentsFileByItsChecksum) {
    static constexpr GameRecord games[] = {{.name = "parent"}};
    const ScopedGames scope(games);
    machine.game.parent_name = "parent";
    // The parent's archive holds the bytes under another name, so the checksum alone ties them to
    // "chip".
    write_file("roms/parent.zip", build_zip({{"renamed", "wxyz"}}));
    EXPECT_EQ(load({dots, rom_load("chip", 0, 4).with_crc(crc_of("wxyz"))}), RomLoadResult::loaded);
    EXPECT_EQ(contents(), "wxyz....");
}

TEST_F(RomLoader, WarnsAndGoesOnWhenNobodyCanAnswer) {
    const RomModule lower = rom_load("lower", 0, 4);
    // None of these stops the load. A checksum that is the exact inverse of the file's is told as
    // a ROM that needs a redump, not as a wrong CRC.
    const std::pair<RomModule, std::string> cases[] = {
        {rom_load("absent", 0, 4).optional(), "OPTIONAL absent       NOT FOUND\n"},
        {rom_load("absent", 0, 4).no_good_dump(), "absent       NOT FOUND (NO GOOD DUMP KNOWN)\n"},
        {rom_load("lower", 0, 8), "WRONG LENGTH (expected: 00000008 found: 00000004)\n"},
        {lower.no_good_dump(), "lower        NO GOOD DUMP KNOWN\n"},
        {lower.with_crc(~crc_of("abcd")), "lower        ROM NEEDS REDUMP\n"},
        {lower.with_crc(1), "WRONG CRC (expected: 00000001 found: ed82cd11)\n"},
    };
    for (const auto& [entry, line] : cases) {
        EXPECT_EQ(load({dots, entry}), RomLoadResult::loaded);
        EXPECT_THAT(report, EndsWith(line + "WARNING: the game might not run correctly.\n"
                                            "Press any key to continue\n"));
    }
}

// A file far longer than its ROM is not read whole, loose or in an archive, and its length is
// told whole.
TEST_F(RomLoader, ReadsOfALongFileOnlyWhatItsRomNeeds) {
    write_file("roms/test/huge", "abcd");
    // The length becomes 0x100001000, more than 32 bits can hold; cut to 32 bits it would be told
    // as 00001000.
    std::filesystem::resize_file("roms/test/huge", (u64{1} << 32) + 4096);
    write_file("roms/test.zip", build_zip({{"long", "wxyz" + std::string(0x100000 - 4, 0)}}));
    const struct {
        RomModule entry;
        std::string loaded, line;
    } cases[] = {
        {rom_load("huge", 0, 4).with_crc(crc_of("abcd")), "abcd....",
         "huge         WRONG LENGTH (expected: 00000004 found: 100001000)\n"},
        {rom_load("long", 0, 4).with_crc(crc_of("wxyz")), "wxyz....",
         "long         WRONG LENGTH (expected: 00000004 found: 00100000)\n"},
    };
    for (const auto& [entry, loaded, line] : cases) {
        EXPECT_EQ(load({dots, entry}), RomLoadResult::loaded);
        EXPECT_EQ(contents(), loaded);
        // The warning follows the length line directly, so the checksum raised no complaint: it
        // was taken over the first four bytes.
        EXPECT_THAT(report,
                    HasSubstr("\r" + line + "WARNING: the game might not run correctly.\n"));
    }
}

TEST_F(RomLoader, SaysWhyAFileCannotBeRead) {
    namespace fs = std::filesystem;
    write_file("roms/test/locked", "abcd");
    fs::permissions("roms/test/locked", fs::perms::none);
    // Others must be able to enter the scratch directory, so that the file itself refuses the
    // child's new user and not the path to it.
    fs::permissions(scratch.path(), fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::add);
    // Permissions bind every user but the superuser.
    const auto load_as_nobody = [&] {
        constexpr int nobody = 65534;
        // EXPECT_EXIT runs this in a child process, so giving up the superuser's rights does not
        // touch the other tests. The group goes first, because setgid needs the rights that setuid
        // gives away. Status 2 tells a failure here from a failed check.
        if (getuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) std::exit(2);
        const RomLoadResult result = load({dots, rom_load("locked", 0, 4)});
        const bool told = report.ends_with(
            "\rlocked       CAN'T BE READ: Permission denied\n"
            "ERROR: required files are missing, the game cannot be run.\n");
        // The exit status is what the parent process looks at, so both conditions are folded into
        // it.
        std::exit(told && result == RomLoadResult::files_missing ? 0 : 1);
    };
    EXPECT_EXIT(load_as_nobody(), testing::ExitedWithCode(0), "");
}

TEST_F(RomLoader, AnEncryptedMemberIsThereButCannotBeRead) {
    write_file("roms/test.zip", build_zip({{"sealed", "abcd", true, true}}));
    EXPECT_EQ(load({dots, rom_load("sealed", 0, 4).with_crc(crc_of("abcd"))}),
              RomLoadResult::files_missing);
    EXPECT_THAT(report, EndsWith("sealed       CAN'T BE READ: the zip archive's member is "
                                 "encrypted\n"
                                 "ERROR: required files are missing, the game cannot be run.\n"));
}

TEST_F(RomLoader, NamesEveryMissingFile) {
    // Between the region and the last entry stand 498 absent files, and the report must still end
    // with the last one's name.
    std::vector<RomModule> list(500, rom_load("absent", 0, 4));
    list.front() = dots;
    list.back().name = "last";
    EXPECT_EQ(load(list), RomLoadResult::files_missing);
    EXPECT_THAT(report, EndsWith("last         NOT FOUND\n"
                                 "ERROR: required files are missing, the game cannot be run.\n"));
    EXPECT_EQ(region_base(region), nullptr);
}

TEST_F(RomLoader, RefusesFaultyLists) {
    // The ends are counted against 8 bytes. Every other byte from 2 puts the fourth at 2 + 3 * 2 =
    // 8, one too far; 5 + 4 and 7 + 2 both come to 9. The offset 0xffffffff plus 4 would wrap to 3
    // in 32 bits and is refused all the same.
    const std::pair<RomModule, std::string> cases[] = {
        {rom_continue(0, 1), "ROM_CONTINUE not preceded by ROM_LOAD"},
        {rom_load("lower", 2, 4, every_other_byte), "lower out of memory region space"},
        {rom_load("lower", 0xffffffff, 4), "lower out of memory region space"},
        {rom_load("lower", 0, 3, swapped_bytes), "lower length not an even multiple of group size"},
        {rom_load("lower", 0, 0), "lower has an invalid length"},
        {rom_load("lower", 5, 4), "lower out of memory region space"},
        {rom_fill(8, 1, 0), "FILL out of memory region space"},
        {rom_fill(7, 2, 0), "FILL out of memory region space"},
        {rom_copy(region, 0, 6, 4), "COPY out of target memory region space"},
        {rom_copy(REGION_TYPE_GFX1, 0, 0, 1), "COPY from an invalid region"},
        {rom_copy(region, 5, 0, 4), "COPY out of source memory region space"},
    };
    for (const auto& [entry, fault] : cases) {
        EXPECT_EQ(load({dots, entry}), RomLoadResult::failed);
        EXPECT_THAT(report, EndsWith("Error in RomModule definition: " + fault + "\n"));
    }
    EXPECT_EQ(load({rom_load("lower", 0, 4)}), RomLoadResult::failed);
    EXPECT_THAT(report, StartsWith("Error: missing ROM_REGION header"));
}

TEST(RomList, PrintsEachFileWithItsWholeLength) {
    // The parts of a file are added up: "a" has 2 bytes and 2 more from rom_continue, while
    // rom_reload reads the same ones again and adds none. Regions and fills get no line, and "c",
    // without a checksum, has nothing in that column.
    constexpr RomModule list[] = {
        dots, rom_load("a", 0, 2).with_crc(0xabc), rom_continue(4, 2), rom_reload(0, 2),
        dots, rom_load("b", 0, 8).no_good_dump(),  rom_fill(0, 1, 0),  rom_load("c", 0, 1),
    };
    testing::internal::CaptureStdout();
    print_rom_list(list, "game");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "This is the list of the ROMs required for driver \"game\".\n"
              "Name              Size       Checksum\n"
              "a                   4 bytes  00000abc\n"
              "b                   8 bytes  NO GOOD DUMP KNOWN\n"
              "c                   1 bytes\n");
}

}  // namespace
}  // namespace vesk

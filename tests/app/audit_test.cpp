/*
 * Runs the front end's audit commands on small sets of files and compares exit codes and printed
 * reports word for word. Each test lays out ROM or sample files, loose or zipped, by relative
 * path, and then calls `vesk` as a command line would. In the verify commands 0 means that what
 * was found is usable, 1 that nothing was found and 2 that something found is bad. `out` holds the
 * output of the last call alone, so it has to be checked before the next one.
 */
#include "app/audit.h"

#include <unistd.h>

#include <filesystem>

#include "app/frontend_fixture.h"
#include "base/text.h"
#include "support/zip_builder.h"

namespace vesk {
namespace {

// Writes a whole dump of 16 bytes made from the label, so files with different labels differ in
// checksum but not in length.
void supply(const std::string& path, const char* dump) { write_file(path, rom_content(dump)); }

u32 crc(const char* dump) { return crc_of(rom_content(dump)); }

TEST_F(Frontend, VerifiesAParentsSet) {
    // The length is right and the content wrong, so r1 fails on its checksum while r2 is missing
    // altogether.
    supply("roms/rocket/r1", "other");
    EXPECT_EQ(vesk({"-verifyroms", "rocket"}), 2);
    EXPECT_EQ(out,
              string_printf("rocket  : r1                16 bytes %08x INCORRECT CHECKSUM: %08x\n"
                            "rocket  : r2                16 bytes %08x NOT FOUND\n"
                            "romset rocket is bad\n1 romsets found, 0 were OK.\n",
                            crc("r1"), crc("other"), crc("r2")));
    // The same audit, with the lines for single files left out.
    EXPECT_EQ(vesk({"-verifysets", "rocket"}), 2);
    EXPECT_EQ(out, "romset rocket is bad\n1 romsets found, 0 were OK.\n");

    supply("roms/rocket/r1", "r1");
    // The member's name matches no ROM, so r2 can only be found by its checksum. The set is also
    // split between a folder and an archive.
    write_file("roms/rocket.zip", build_zip({{"renamed", rom_content("r2")}}));
    EXPECT_EQ(vesk({"-vset", "rocket"}), 0);
    EXPECT_EQ(out, "romset rocket is good\n1 romsets found, 1 were OK.\n");
}

TEST_F(Frontend, AClonesSetNeedsFilesOfItsOwn) {
    // The parent's r2 has the same content as the clone's b2, but a shared dump alone does not
    // make the clone present.
    write_file("roms/rocket.zip", build_zip({{"r2", rom_content("r2")}}));
    EXPECT_EQ(vesk({"-vset", "rocketb"}), 1);
    EXPECT_EQ(out, "romset \" rocketb\" not found!\n");

    // One file of its own is enough: b2 is then taken from the parent's archive, under the name
    // r2.
    supply("roms/rocketb/r1", "b1");
    EXPECT_EQ(vesk({"-vset", "rocketb"}), 0);
    EXPECT_EQ(out, "romset rocketb [rocket] is good\n1 romsets found, 1 were OK.\n");
}

// Permissions bind every user but the superuser, so the audit runs as nobody, in a child.
TEST_F(Frontend, SaysWhyAFileThatIsThereCannotBeRead) {
    namespace fs = std::filesystem;
    supply("roms/rocket/r1", "r1");
    supply("roms/rocket/r2", "r2");
    fs::permissions("roms/rocket/r2", fs::perms::none);
    // The child must still be able to enter the test's folder after it changes user, or it would
    // fail before it reached r2.
    fs::permissions(".", fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    const auto verify_as_nobody = [&] {
        constexpr int nobody = 65534;
        // The group goes first, since a process that has given up the superuser may no longer
        // change it. Code 2 tells a failed switch from a wrong report, which gives 1. Any other
        // user stays as they are, and the missing permissions bind them as the files' owner.
        if (getuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) std::exit(2);
        const SetAudit audit = audit_verify_roms(frontend_test_games()[0]);
        // The readable r1 must not appear in the report.
        const bool told =
            audit.result == SET_AUDIT_BAD &&
            audit.report == string_printf(
                                "rocket  : r2                16 bytes %08x CAN'T BE READ: "
                                "Permission denied\n",
                                crc("r2"));
        std::exit(told ? 0 : 1);
    };
    // The body runs in a child process, so neither the change of user nor `std::exit` touches the
    // test itself.
    EXPECT_EXIT(verify_as_nobody(), testing::ExitedWithCode(0), "");
}

// The directory of an encrypted archive holds the right lengths and checksums, but the game could
// not read a byte of it.
TEST_F(Frontend, AnEncryptedArchiveIsNoReadableSet) {
    // Stored and deflated members are both tried, as either could be refused for a different
    // reason.
    for (const bool deflated : {true, false}) {
        write_file("roms/rocket.zip", build_zip({{"r1", rom_content("r1"), deflated, true},
                                                 {"r2", rom_content("r2"), deflated, true}}));
        EXPECT_EQ(vesk({"-verifyroms", "rocket"}), 2);
        EXPECT_EQ(out,
                  string_printf("rocket  : r1                16 bytes %08x CAN'T BE READ: the zip "
                                "archive's member is encrypted\n"
                                "rocket  : r2                16 bytes %08x CAN'T BE READ: the zip "
                                "archive's member is encrypted\n"
                                "romset rocket is bad\n1 romsets found, 0 were OK.\n",
                                crc("r1"), crc("r2")));
    }
}

TEST_F(Frontend, AResourceAloneIsNoSet) {
    supply("roms/bios/bios", "bios");
    EXPECT_EQ(vesk({"-verifyroms", "vecrun"}), 1);
    // An empty file that is no dump makes the set count as present, and the dump in `bios` then
    // satisfies the audit.
    write_file("roms/vecrun/readme", "");
    EXPECT_EQ(vesk({"-verifyroms", "vecrun"}), 0);
}

TEST_F(Frontend, BadDumpsAreTheBestAvailable) {
    // `lost` is left out on purpose: a ROM with no good dump known may be missing, and the set
    // still counts as OK.
    supply("roms/rocketj/worn", "worn");
    EXPECT_EQ(vesk({"-verifyroms", "rocketj"}), 0);
    EXPECT_EQ(out,
              "rocketj : worn              16 bytes ROM NEEDS REDUMP\n"
              "rocketj : lost              16 bytes NOT FOUND - NO GOOD DUMP KNOWN\n"
              "romset rocketj [rocket] is best available\n1 romsets found, 1 were OK.\n");
}

TEST_F(Frontend, UnrecordedFilesAreJudgedByLengthAndSharedByName) {
    // No checksum is on record, so any 16 bytes pass.
    supply("roms/plain/p1", "anything");
    EXPECT_EQ(vesk({"-verifyroms", "plain*"}), 0);
    EXPECT_EQ(out, "1 romsets found, 1 were OK.\n");
    // Two games match the pattern, hence two steps of progress, but plainb has no files yet and is
    // not counted.
    EXPECT_EQ(errors, "50%\r100%\r");

    // Written directly, since `supply` would give the right length; these are 5 bytes instead of
    // 16.
    write_file("roms/plainb/p2", "short");
    EXPECT_EQ(vesk({"-verifyroms", "plainb"}), 2);
    EXPECT_THAT(out,
                testing::StartsWith(
                    "plainb  : p2                16 bytes INCORRECT LENGTH:        5\nromset"));
}

TEST_F(Frontend, VerifiesSampleSets) {
    // With no name given the pattern is `*`, which the message pads to eight characters.
    EXPECT_EQ(vesk({"-verifysamples"}), 1);
    EXPECT_EQ(out, "sampleset \"       *\" not found!\n");

    write_file("samples/rocket.zip", build_zip({{"boom.wav", "x"}}));
    // A clone's sample does not serve its parent: rocket still lacks hiss.wav, and one bad set
    // makes the exit code 2.
    write_file("samples/rocketb/hiss.wav", "x");
    EXPECT_EQ(vesk({"-verifysamples"}), 2);
    EXPECT_EQ(out,
              "rocket  : hiss.wav NOT FOUND\nsampleset rocket is bad\n"
              "sampleset rocketb is good\n2 samplesets found, 1 were OK.\n");
}

TEST_F(Frontend, IdentifiesFilesByChecksum) {
    supply("found/a", "r2");
    // The extension is matched in either case, a member is listed without its folder, and the
    // empty one gives no line.
    write_file("found/b.ZIP", build_zip({{"set/c", rom_content("worn")}, {"empty", ""}}));
    supply("found/d", "unknown");
    // Both hold a known dump, so their absence from the output shows that hidden files and
    // subfolders are skipped.
    supply("found/.hidden", "r1");
    supply("found/deeper/e", "r1");

    EXPECT_EQ(vesk({"-romident", "found"}), 0);
    // One content can belong to several games; further matches leave the file's name blank.
    EXPECT_EQ(out,
              "a            = r2            The Rocket (set 1)\n"
              "             = b2            Rocket \"B\"\n"
              "c            = (BAD) worn          Rocket (Japan)\n"
              "d            NO MATCH\n");

    const std::pair<const char*, const char*> summaries[] = {
        {"found", "PARTKNOWN found\n"},
        {"found/a", "KNOWN     found/a\n"},
        {"found/d", "UNKNOWN   found/d\n"},
        {"lost", "lost: No such file or directory\nERROR     lost\n"},
    };
    for (const auto& [path, summary] : summaries) {
        vesk({"-isknown", path});
        EXPECT_EQ(out, summary);
    }
}

}  // namespace
}  // namespace vesk

/*
 * Runs the listing commands through vesk() on the fixture's games and compares what they print.
 * Short listings are compared whole, spaces included, and large tables by excerpts. Checksums in
 * the expected texts are computed from the names of the dumps, but counts, sizes and names are
 * written out, so they must be changed along with the game table.
 */
#include "app/frontend_fixture.h"
#include "app/listinfo.h"
#include "audio/sound_type.h"
#include "base/text.h"
#include "support/zip_builder.h"

namespace vesk {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

// Eight lower-case digits with leading zeros, as the listings print a checksum.
std::string crc(const char* dump) { return string_printf("%08x", crc_of(rom_content(dump))); }

TEST_F(Frontend, ListsGames) {
    // A leading "The" moves behind the title, and without clones the bracketed part goes too.
    // Sizes add up whole files: 16 for "r1" and 16 for "r2" make rocket's 32. A duplicate is one
    // checksum under two names, as "r2" and "b2". A wrong merge is that, or one name with two
    // checksums, as "r1".
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"-list", "pl*"},
         "\nVESK currently supports the following games:\n\nplain     plainb    \n\n"
         "Total ROM sets displayed:    2 - Total ROM sets supported:    6\n"},
        {{"-listfull", "rocket"}, "Name:     Description:\nrocket    \"Rocket, The (set 1)\"\n"},
        {{"-listfull", "-noclones", "-sortdriver"},
         "Name:     Description:\nplain     \"Plain\"\nrocket    \"Rocket, The\"\n"
         "vecrun    \"Vector Run\"\n"},
        {{"-listgames", "Vector*"}, "1980 Acme                                 Vector Run\n"},
        {{"-listclones", "rocket"}, "Name:    Clone of:\nrocketb  rocket  \nrocketj  rocket  \n"},
        {{"-listsamdir"}, "Name:     Samples dir:\nrocket    rocket\nrocketb   rocket\n"},
        {{"-vsam", "ROCKET"}, "*rocket\nboom.wav\n\nhiss.wav\nboom.wav\n"},
        {{"-listromsize"}, "rocket  \t1981 \t32\nvecrun  \t1980 \t16\nplain   \t1981 \t16\n"},
        {{"-wrongorientation"}, "plain 248x248\n"},
        {{"-wrongfps"}, "plain 248x248 60.000000Hz\n"},
        {{"-listdupcrc"}, crc("r2") + " r2           rocket   <-> b2           rocketb \n"},
        {{"-listwrongmerge"},
         "r1           " + crc("r1") + " rocket   <-> " + crc("b1") + " rocketb \n" + crc("r2") +
             " r2           rocket   <-> b2           rocketb \n"},
    };
    // The first argument is printed on a failure, to tell which command went wrong.
    for (const auto& [arguments, listing] : cases) {
        EXPECT_EQ(vesk(arguments), 0);
        EXPECT_EQ(out, listing) << arguments[0];
    }
}

TEST_F(Frontend, ListsTables) {
    // A ROM known to have no good dump is listed with a checksum of zeros, while one whose
    // checksum is merely unrecorded leaves the column blank. In the game list, rocketb's three
    // flags turn three columns to "No"; its sound stays "Yes", where rocket's imperfect sound
    // gives "Part".
    const std::pair<const char*, std::string> cases[] = {
        {"-listcrc", "\n00000000 lost         Rocket (Japan)\n" + crc("bios") +
                         " bios         Vector Run\n         p1           Plain\n"},
        {"-listcpu", "\t0\t2\t0\t"},
        {"-listdetails", "\nrocket   frontend_fixture.cpp 68000    [68000 ]          "},
        {"-gamelist",
         "| Rocket, The (set 1)              |  Yes  |  Yes  |Part(2)|  Yes  | rocket   |\n"
         "| Rocket \"B\"                       | No(1) |   No  | Yes(2)|   No  | rocketb  |\n"},
    };
    for (const auto& [command, excerpt] : cases) {
        vesk({command});
        EXPECT_THAT(out, HasSubstr(excerpt));
    }
}

TEST_F(Frontend, ListinfoDescribesAGameInFull) {
    // Follows the first record from the fixture to its text. Offsets are in hexadecimal and sizes
    // in decimal, so "r2" has size 16, its two halves together, at offs 10, which is 0x10.
    // "boom.wav" is named once though listed twice, and the screen is 224 by 256 after the turn.
    vesk({"-listinfo"});
    EXPECT_THAT(out,
                StartsWith("game (\n"
                           "\tname rocket\n"
                           "\tdescription \"The Rocket (set 1)\"\n"
                           "\tyear 1981\n"
                           "\tmanufacturer \"Acme\"\n"
                           "\trom ( name r1 size 16 crc " +
                           crc("r1") +
                           " region cpu1 offs 0 )\n"
                           "\trom ( name r2 size 16 crc " +
                           crc("r2") +
                           " region gfx2 flags dispose offs 10 )\n"
                           "\tsample boom.wav\n"
                           "\tsample hiss.wav\n"
                           "\tchip ( type cpu name 68000 clock 3000000 )\n"
                           "\tchip ( type cpu flags audio name 68000 clock 1000000 )\n"
                           "\tchip ( type audio name " +
                           sound_type_name({SOUND_SAMPLES}) +
                           " )\n"
                           "\tvideo ( screen raster orientation vertical x 224 y 256 aspectx 3 "
                           "aspecty 4 freq 60.000000 )\n"
                           "\tsound ( channels 1 )\n"
                           "\tinput ( players 2 control joy4way buttons 3 coins 2 tilt yes )\n"
                           "\tdipswitch ( name \"Lives\" entry \"2\" entry \"3\" default \"3\" )\n"
                           "\tdriver ( status good color good sound imperfect palettesize 16 "
                           "blit plain )\n"
                           ")\n\n"));
}

TEST_F(Frontend, ListinfoRelatesSets) {
    vesk({"-listinfo"});
    // A ROM merges with its parent's by checksum where it has one, so "b2" merges with "r2"; "p1"
    // has none and merges by name, and "p2" has no partner. "vecrun" takes ROMs from "bios"
    // without being its clone. The last excerpt shows that resources come after the games, though
    // "bios" stands in the middle of the table.
    for (const char* excerpt : {
             "\\\"B\\\"\"\n\tmanufacturer \"bootleg\"\n\tcloneof rocket\n\tromof rocket\n",
             "\trom ( name b2 merge r2 size 16 crc ",
             "\tsampleof rocket\n",
             "\trom ( name lost size 16 crc 00000000 region proms flags 0x1 offs 10 )\n",
             "\tmanufacturer \"Acme\"\n\tromof bios\n\trom ( name bios merge bios ",
             "\tvideo ( screen vector orientation horizontal aspectx 4 aspecty 3 ",
             "\trom ( name p1 merge p1 size 16 region cpu1 offs 0 )\n\trom ( name p2 size 16 "
             "region",
             ")\n\nresource (\n\tname bios\n",
             "\tdriver ( status preliminary color good sound good palettesize 16 blit plain "
             ")\n)\n\n"
             "resource",
         })
        EXPECT_THAT(out, HasSubstr(excerpt));
    EXPECT_THAT(out, EndsWith(" region user1 offs 0 )\n)\n\n"));

    // The expected text is a raw string, so its backslashes are really printed: tab and backslash
    // get short escapes, other bytes outside plain ASCII two hexadecimal digits.
    EXPECT_EQ(listinfo_quoted("a\t\\\x01\xe9"), R"("a\t\\\x01\xe9")");
}

}  // namespace
}  // namespace vesk

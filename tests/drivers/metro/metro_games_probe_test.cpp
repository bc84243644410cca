// The Metro games against the values their description gives: every port of each board's list
// read at the word its map gives it, Bal Cube's graphics turned bit for bit before the complement
// every board makes, and the byte of the bus that carries each board's sample commands.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "core/state_image.h"
#include "support/element_probe.h"
#include "support/port_reads.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

TEST(MetroGamesProbe, EveryPortReadsAtTheWordItsMapGivesIt) {
    struct Case {
        const char* game;
        std::initializer_list<PortRead> reads;
    } const cases[] = {
        {"karatour", {{0x400002, 0}, {0x400004, 1}, {0x400006, 2}, {0x40000a, 3}, {0x40000c, 4}}},
        {"pangpoms",
         {{0x800004, 0},
          {0x800006, 1},
          {0x800008, 2},
          {0x80000a, 3},
          {0x80000c, 4},
          {0x80000e, 5}}},
        {"skyalert", {{0x400004, 0}, {0x400008, 2}, {0x40000e, 5}}},
        {"lastfort", {{0xc00004, 0}, {0xc00006, 1}, {0xc0000c, 4}}},
        {"poitto", {{0x800000, 0}, {0x800002, 1}, {0x800004, 2}, {0x800006, 3}}},
        {"dharma", {{0xc00000, 0}, {0xc00002, 1}, {0xc00004, 2}, {0xc00006, 3}}},
        {"toride2g", {{0x800000, 0}, {0x800002, 1}, {0x800004, 2}, {0x800006, 3}}},
        {"daitorid", {{0xc00000, 0}, {0xc00002, 1}, {0xc00004, 2}}},
        {"pururun", {{0x400000, 0}, {0x400002, 1}, {0x400004, 2}}},
        {"balcube", {{0x500000, 0}, {0x500002, 1}}},
        {"bangball", {{0xd00000, 0}, {0xd00002, 1}}},
        {"dokyusei", {{0x478882, 5}, {0x478884, 6}, {0x478886, 7}}},
        {"dokyusp", {{0x278882, 5}}},
        {"gakusai", {{0x278882, 5}}},
        {"gakusai2", {{0x678882, 5}}},
        {"mouja", {{0x478880, 0}, {0x478882, 1}, {0x478884, 2}}},
        {"blzntrnd", {{0xe00000, 0}, {0xe00002, 1}, {0xe00004, 2}, {0xe00006, 3}, {0xe00008, 4}}},
    };
    for (const Case& c : cases) expect_port_reads(c.game, c.reads, 16);
}

// A ROM byte 0x01 is 0x80 turned round, and 0x7f complemented.
TEST(MetroGamesProbe, BalCubesGraphicsAreTurnedBitForBitThenComplemented) {
    for (const char* game : {"balcube", "bangball"}) {
        SCOPED_TRACE(game);
        BoardRig board(game, graphics_of(0x01));
        EXPECT_EQ(region_bytes(REGION_TYPE_GFX1)[0x1234], 0x7f);
    }
    BoardRig board("daitorid", graphics_of(0x01));
    EXPECT_EQ(region_bytes(REGION_TYPE_GFX1)[0x1234], 0xfe);
}

// Mouja's OKI takes its commands on the high byte of its port, the other sound boards' on the
// low: a phrase select (0x80 | phrase) waits in the chip for its voices.
TEST(MetroGamesProbe, MoujasOkiTakesItsCommandsOnTheHighByte) {
    struct Case {
        const char* game;
        u32 port;
        u16 command;
        u32 other_byte;  // the byte of the port that is not the chip's
    } const cases[] = {{"mouja", 0xd00000, 0x8100, 0xd00001},
                       {"gakusai", 0x700000, 0x0081, 0x700000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        board.write<u16>(c.port, c.command);
        EXPECT_EQ(state_entry<i32>(state_image_save(), "OKIM6295 0 command"), 1);
        board.write(c.other_byte, 0x82);
        EXPECT_EQ(state_entry<i32>(state_image_save(), "OKIM6295 0 command"), 1)
            << "the other byte is no command";
    }
}

}  // namespace
}  // namespace vesk

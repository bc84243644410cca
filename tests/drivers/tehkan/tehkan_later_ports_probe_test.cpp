// Tehkan World Cup, World Cup '90 and Euro League, Solomon's Key, Pinball Action, Super Pinball
// Action and the Tecmo 16-bit board: every input port read where the board's handler reads it,
// Tehkan World Cup's trackballs by the distance from their references, their sticks taking over.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/port_reads.h"

namespace vesk {
namespace {

TEST(TehkanLaterPorts, EveryPortReadsWhereItsHandlerReadsIt) {
    expect_port_reads(
        "tehkanwc", {{0xf840, 0}, {0xf850, 1}, {0xf870, 2}, {0xf803, 5}, {0xf813, 8}, {0xf802, 9}});
    expect_port_reads("gridiron",
                      {{0xf840, 0}, {0xf850, 1}, {0xf803, 5}, {0xf813, 8}, {0xf802, 9}});
    expect_port_reads(
        "teedoff", {{0xf840, 0}, {0xf850, 1}, {0xf803, 5}, {0xf813, 8}, {0xf802, 9}, {0xf806, 9}});
    for (const char* game : {"wc90", "wc90a", "wc90t"}) {
        expect_port_reads(game, {{0xfc00, 0}, {0xfc02, 1}, {0xfc06, 2}, {0xfc07, 3}, {0xfc05, 4}});
    }
    expect_port_reads("wc90b", {{0xfd00, 0}, {0xfd02, 1}, {0xfd06, 2}, {0xfd08, 3}});
    for (const char* game : {"solomon", "pbaction", "pbactio2"}) {
        expect_port_reads(game, {{0xe600, 0}, {0xe601, 1}, {0xe602, 2}, {0xe604, 3}, {0xe605, 4}});
    }
    expect_port_reads(
        "spbactn", {{0x090000, 0}, {0x090010, 1}, {0x090020, 2}, {0x090040, 3}, {0x090030, 4}}, 16);
    for (const char* game : {"fstarfrc", "ginkun"}) {
        expect_port_reads(game, {{0x150040, 0}, {0x150030, 1}, {0x150050, 2}}, 16);
    }
}

// Port 3 + axis (player 1) or 6 + axis (player 2) less the reference the program set, but where
// port 10's stick bits for that axis (player 1's from bit 0, player 2's from bit 4, two a axis)
// read 0xc1 for the first and 0x3f for the second.
TEST(TehkanLaterPorts, TehkanWorldCupsTrackballsReadTheirDistanceUnlessTheStickIsPushed) {
    BoardRig board("tehkanwc");
    set_port(3, 0x12);
    set_port(4, 0x34);
    set_port(6, 0x56);
    set_port(7, 0x78);
    struct Read {
        u8 sticks;
        u32 address;
        u8 value;
    };
    board.write(0xf801, 0x04);  // the reference: port 4 + 4
    board.write(0xf810, 0xf0);
    constexpr Read reads[] = {
        {0x00, 0xf800, 0x12},
        {0x00, 0xf801, u8(0x34 - 0x38)},
        {0x00, 0xf810, u8(0x56 - 0x46)},
        {0x00, 0xf811, 0x78},
        {0x01, 0xf800, 0xc1},
        {0x02, 0xf800, 0x3f},
        {0x03, 0xf800, 0xc1},
        {0x04, 0xf801, 0xc1},
        {0x08, 0xf801, 0x3f},
        {0x08, 0xf800, 0x12},
        {0x10, 0xf810, 0xc1},
        {0x20, 0xf810, 0x3f},
        {0x40, 0xf811, 0xc1},
        {0x80, 0xf811, 0x3f},
        {0x80, 0xf801, u8(0x34 - 0x38)},
    };
    for (const Read& r : reads) {
        set_port(10, r.sticks);
        EXPECT_EQ(board.read(r.address), r.value)
            << std::hex << "sticks " << int(r.sticks) << " at " << r.address;
    }
}

}  // namespace
}  // namespace vesk

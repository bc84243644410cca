// Tehkan World Cup, World Cup '90 and Euro League, Solomon's Key, Pinball Action, Super Pinball
// Action and the Tecmo 16-bit board: every input port read where the board's handler reads it,
// Tehkan World Cup's trackballs by the distance from their references, their sticks taking over;
// and the scroll registers of Rygar, World Cup '90, Euro League and Tehkan World Cup.
#include <gtest/gtest.h>

#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/port_reads.h"
#include "support/state_entries.h"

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

// Each scroll register takes the byte its address names, each address written with a value of its
// own and the addresses beside the registers written after them, which must leave them; the
// registers are read from the saved state. Rygar's foreground x low, x high and y at f800-f802 and
// the background's at f803-f805 (f7ff is the ROM window, f806 the sound command). World Cup '90's
// twelve bytes, each layer's y low and high at +2 and +3 and x low and high at +6 and +7 of fc00
// (text), fc20 (foreground) and fc40 (background). Euro League's foreground y at fd04 and x at
// fd06, background y at fd08 and x at fd0a. Tehkan World Cup's x low and high at ec00-ec01 and y at
// ec02, which either CPU also reads back.
TEST(TehkanLaterPorts, EachScrollRegisterTakesTheByteItsAddressNames) {
    struct Register {
        const char* entry;
        std::vector<u8> bytes;
    };
    struct Case {
        const char* game;
        std::vector<std::pair<u32, u8>> writes;  // the registers', then those beside them
        std::vector<Register> registers;
    };
    const Case cases[] = {
        {"rygar",
         {{0xf800, 0x11},
          {0xf801, 0x12},
          {0xf802, 0x13},
          {0xf803, 0x21},
          {0xf804, 0x22},
          {0xf805, 0x23},
          {0xf7ff, 0x77},
          {0xf806, 0x78}},
         {{"tecmo 0 0", {0x11, 0x12, 0x13}}, {"tecmo 0 1", {0x21, 0x22, 0x23}}}},
        {"wc90",
         {{0xfc02, 0x01}, {0xfc03, 0x02}, {0xfc06, 0x03}, {0xfc07, 0x04}, {0xfc22, 0x05},
          {0xfc23, 0x06}, {0xfc26, 0x07}, {0xfc27, 0x08}, {0xfc42, 0x09}, {0xfc43, 0x0a},
          {0xfc46, 0x0b}, {0xfc47, 0x0c}, {0xfc01, 0xf1}, {0xfc04, 0xf2}, {0xfc05, 0xf3},
          {0xfc08, 0xf4}, {0xfc21, 0xf5}, {0xfc24, 0xf6}, {0xfc25, 0xf7}, {0xfc28, 0xf8},
          {0xfc41, 0xf9}, {0xfc44, 0xfa}, {0xfc45, 0xfb}, {0xfc48, 0xfc}},
         // Of each layer: x low, x high, y low, y high.
         {{"wc90 0 0", {0x03, 0x04, 0x01, 0x02}},
          {"wc90 0 1", {0x07, 0x08, 0x05, 0x06}},
          {"wc90 0 2", {0x0b, 0x0c, 0x09, 0x0a}}}},
        {"wc90b",
         {{0xfd04, 0x31},
          {0xfd06, 0x32},
          {0xfd08, 0x33},
          {0xfd0a, 0x34},
          {0xfd03, 0xe1},
          {0xfd05, 0xe2},
          {0xfd07, 0xe3},
          {0xfd09, 0xe4},
          {0xfd0b, 0xe5}},
         // Foreground y, x; background y, x.
         {{"wc90b 0 0", {0x31, 0x32, 0x33, 0x34}}}},
        {"tehkanwc",
         {{0xec00, 0x41}, {0xec01, 0x42}, {0xec02, 0x43}, {0xebff, 0xd1}, {0xec03, 0xd2}},
         {{"tehkanwc 0 0", {0x41, 0x42}}, {"tehkanwc 0 1", {0x43}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        for (const auto& [address, data] : c.writes) board.write(address, data);
        const std::vector<u8> image = state_image_save();
        for (const Register& r : c.registers) {
            const size_t at = state_entry_offset(image, r.entry);
            ASSERT_LE(at + r.bytes.size(), image.size()) << r.entry;
            EXPECT_EQ(std::vector<u8>(image.begin() + long(at),
                                      image.begin() + long(at + r.bytes.size())),
                      r.bytes)
                << r.entry;
        }
    }
    BoardRig board("tehkanwc");
    board.write(0xec00, 0x51);
    board.write(0xec01, 0x52, 1);
    board.write(0xec02, 0x53);
    for (const int cpu : {0, 1}) {
        EXPECT_EQ(board.read(0xec00, cpu), 0x51) << cpu;
        EXPECT_EQ(board.read(0xec01, cpu), 0x52) << cpu;
        EXPECT_EQ(board.read(0xec02, cpu), 0x53) << cpu;
    }
}

}  // namespace
}  // namespace vesk

// Every port of the SNK and Rock-Ola boards, set to a value of its own and read where the board's
// handlers read it: a port list that counts its ports otherwise than the board moves every port
// after it, and each input slot of the triple-Z80 boards reads the source its table names.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/input_port.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

u32 port(int number) { return own_port_value(number) & 0xff; }
u32 live(int number) { return input_port_read(number) & 0xff; }

struct Read {
    const char* what;
    u32 address;
    u32 compared;  // bits the board leaves as the port gives them
    std::function<u32()> expected;
};

struct Board {
    const char* game;
    std::vector<Read> reads;
};

constexpr u8 eight_steps[8] = {0xf0, 0x30, 0x10, 0x50, 0x40, 0xc0, 0x80, 0xa0};

TEST(SnkPortsProbe, EachHandlerReadsItsOwnPort) {
    const Board boards[] = {
        // The rotary-12 table: slot 0 (0xc000) port 0 without the busy bit while no command
        // waits, slots 1 and 3 the dials over ports 1 and 2 (their stick in the low nibble),
        // slot 5 (0xc300) port 3, slot 9 (0xc500) port 4, slot 11 (0xc600) port 5.
        {"tnk3",
         {{"system", 0xc000, 0xff, [] { return port(0) & ~0x20u; }},
          {"player 1 stick", 0xc100, 0x0f, [] { return port(1); }},
          {"player 2 stick", 0xc200, 0x0f, [] { return port(2); }},
          {"buttons", 0xc300, 0xff, [] { return port(3); }},
          {"switches 1", 0xc500, 0xff, [] { return port(4); }},
          {"switches 2", 0xc600, 0xff, [] { return port(5); }},
          {"no source", 0xc180, 0xff, [] { return 0u; }}}},
        {"ikari",
         {{"system", 0xc000, 0xff, [] { return port(0) & ~0x01u; }},
          {"buttons", 0xc300, 0xff, [] { return port(3); }},
          {"switches 1", 0xc500, 0xff, [] { return port(4); }},
          {"switches 2", 0xc600, 0xff, [] { return port(5); }},
          // Ikari Warriors' registers at 0xce00 ... 0xcee0 read all ones, but 0xcec0.
          {"all ones", 0xcea0, 0xff, [] { return 0xffu; }}}},
        // The rotary-8 table: the dial's top three bits through its table of eight.
        {"ikarijpb",
         {{"system", 0xc000, 0xff, [] { return port(0) & ~0x20u; }},
          {"player 1 dial", 0xc100, 0xff,
           [] { return (live(1) & 0x0f) | eight_steps[(live(1) >> 5) & 7]; }},
          {"player 2 dial", 0xc200, 0xff,
           [] { return (live(2) & 0x0f) | eight_steps[(live(2) >> 5) & 7]; }},
          {"buttons", 0xc300, 0xff, [] { return port(3); }},
          {"switches 1", 0xc500, 0xff, [] { return port(4); }}}},
        // The joystick table: slots 1, 3, 9 and 11 are ports 1 to 4.
        {"athena",
         {{"system", 0xc000, 0xff, [] { return port(0) & ~0x01u; }},
          {"player 1", 0xc100, 0xff, [] { return port(1); }},
          {"player 2", 0xc200, 0xff, [] { return port(2); }},
          {"switches 1", 0xc500, 0xff, [] { return port(3); }},
          {"switches 2", 0xc600, 0xff, [] { return port(4); }}}},
        {"psychos",
         {{"sticks", 0xc100, 0xff, [] { return port(1); }},
          {"buttons", 0xc200, 0xff, [] { return port(2); }},
          {"switches 1", 0xc500, 0xff, [] { return port(3); }},
          {"switches 2", 0xc600, 0xff, [] { return port(4); }}}},
        // The four-player table: slots 1-8 ports 1-8, slot 9 none, slots 10 and 11 ports 9, 10.
        {"tdfever",
         {{"system", 0xc000, 0xff, [] { return port(0) & ~0x08u; }},
          {"player 1", 0xc100, 0xff, [] { return port(1); }},
          {"player 2", 0xc180, 0xff, [] { return port(2); }},
          {"player 3", 0xc200, 0xff, [] { return port(3); }},
          {"player 4", 0xc280, 0xff, [] { return port(4); }},
          {"dial 1", 0xc300, 0xff, [] { return live(5); }},
          {"dial 4", 0xc480, 0xff, [] { return live(8); }},
          {"no source", 0xc500, 0xff, [] { return 0u; }},
          {"switches 1", 0xc580, 0xff, [] { return port(9); }},
          {"switches 2", 0xc600, 0xff, [] { return port(10); }}}},
        // Marvin's Maze, Mad Crasher and Vanguard II: ports 0-4 at 0x8000, 0x8100, 0x8200, 0x8400
        // and 0x8500, port 0 without the busy bit while no command waits.
        {"marvins",
         {{"system", 0x8000, 0x1c, [] { return port(0); }},
          {"player 1", 0x8100, 0x1f, [] { return port(1); }},
          {"player 2", 0x8200, 0x1f, [] { return port(2); }},
          {"switches 1", 0x8400, 0xff, [] { return port(3); }},
          {"switches 2", 0x8500, 0xff, [] { return port(4); }}}},
        {"madcrash",
         {{"system", 0x8000, 0x9f, [] { return port(0); }},
          {"player 1", 0x8100, 0x3f, [] { return port(1); }},
          {"switches 1", 0x8400, 0xff, [] { return port(3); }},
          {"switches 2", 0x8500, 0xff, [] { return port(4); }}}},
        {"vangrd2",
         {{"player 2", 0x8200, 0x3f, [] { return port(2); }},
          {"switches 2", 0x8500, 0xff, [] { return port(4); }}}},
        // ASO's switches at 0xc500 and 0xc600 (its port 0's bit 5 the vertical blank), HAL21's at
        // 0xc400 and 0xc500; Gladiator 1984's ports at 0xa000-0xa200, 0xa400 and 0xa500.
        {"aso",
         {{"system", 0xc000, 0xdf, [] { return port(0); }},
          {"player 1", 0xc100, 0xff, [] { return port(1); }},
          {"player 2", 0xc200, 0xff, [] { return port(2); }},
          {"switches 1", 0xc500, 0xff, [] { return port(3); }},
          {"switches 2", 0xc600, 0xff, [] { return port(4); }}}},
        {"hal21",
         {{"system", 0xc000, 0xff, [] { return port(0); }},
          {"player 1", 0xc100, 0xff, [] { return port(1); }},
          {"player 2", 0xc200, 0xff, [] { return port(2); }},
          {"switches 1", 0xc400, 0xff, [] { return port(3); }},
          {"switches 2", 0xc500, 0xff, [] { return port(4); }}}},
        {"sgladiat",
         {{"system", 0xa000, 0xdf, [] { return port(0); }},
          {"player 1", 0xa100, 0xff, [] { return port(1); }},
          {"player 2", 0xa200, 0xff, [] { return port(2); }},
          {"switches 1", 0xa400, 0xff, [] { return port(3); }},
          {"switches 2", 0xa500, 0xff, [] { return port(4); }}}},
        {"sasuke",
         {{"players", 0xb004, 0xff, [] { return port(0); }},
          {"port 1", 0xb005, 0xff, [] { return port(1); }},
          {"switches", 0xb006, 0xff, [] { return port(2); }},
          {"coin", 0xb007, 0xfe, [] { return port(3); }}}},
        {"vanguard",
         {{"player 1", 0x3104, 0xff, [] { return port(0); }},
          {"player 2", 0x3105, 0xff, [] { return port(1); }},
          {"switches", 0x3106, 0xff, [] { return port(2); }},
          {"starts", 0x3107, 0xfc, [] { return port(3); }}}},
        {"fantasy",
         {{"player 1", 0x2104, 0xff, [] { return port(0); }},
          {"switches", 0x2106, 0xff, [] { return port(2); }},
          {"starts", 0x2107, 0xfc, [] { return port(3); }}}},
        // Pioneer Balloon's bits 0-2 of the players' ports carry nothing.
        {"pballoon",
         {{"player 1", 0xb104, 0xf8, [] { return port(0); }},
          {"player 2", 0xb105, 0xf8, [] { return port(1); }},
          {"switches", 0xb106, 0xff, [] { return port(2); }}}},
        {"lasso",
         {{"player 1", 0x1804, 0xff, [] { return port(0); }},
          {"player 2", 0x1805, 0xff, [] { return port(1); }},
          {"switches", 0x1806, 0xff, [] { return port(2); }},
          {"coins", 0x1807, 0xff, [] { return port(3); }}}},
        {"wwjgtin",
         {{"player 1", 0x1804, 0xff, [] { return port(0); }},
          {"switches", 0x1806, 0xff, [] { return port(2); }},
          {"coins", 0x1807, 0xff, [] { return port(3); }}}},
        // Munch Mobile: ports 0-2 at 0xbf01-0xbf03, the switches 3 and 4 at 0xbe02 and 0xbe03.
        {"joyfulr",
         {{"system", 0xbf01, 0xff, [] { return port(0); }},
          {"player 1", 0xbf02, 0xff, [] { return port(1); }},
          {"player 2", 0xbf03, 0xff, [] { return port(2); }},
          {"switches 1", 0xbe02, 0xff, [] { return port(3); }},
          {"switches 2", 0xbe03, 0xff, [] { return port(4); }}}},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        set_every_port();
        board.run_frames(1);
        set_every_port();
        for (const Read& r : b.reads) {
            EXPECT_EQ(board.read(r.address) & r.compared, r.expected() & r.compared) << r.what;
        }
    }
}

// Where each CPU sees the RAM it shares: TNK III's CPU B reads CPU A's 0xd000 on at 0xc800 and
// the top 2 KB at the same addresses, with RAM of its own at 0xf000; Ikari Warriors' CPU B sees
// 0xd000-0xffff where CPU A does. Munch Mobile's sprite tables answer 0x400 higher as well.
TEST(SnkPortsProbe, SharedRamWhereEachCpuSeesIt) {
    struct Case {
        const char* game;
        int writer;
        u32 written;
        int reader;
        u32 read;
        bool shared;
    } const cases[] = {
        {"tnk3", 0, 0xd000, 1, 0xc800, true},    {"tnk3", 0, 0xf7ff, 1, 0xefff, true},
        {"tnk3", 1, 0xfa00, 0, 0xfa00, true},    {"tnk3", 1, 0xf000, 0, 0xf000, false},
        {"ikari", 0, 0xd123, 1, 0xd123, true},   {"ikari", 1, 0xfff0, 0, 0xfff0, true},
        {"joyfulr", 0, 0xa012, 0, 0xa412, true}, {"joyfulr", 0, 0xac34, 0, 0xa834, true},
        {"joyfulr", 0, 0xb056, 0, 0xb456, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game + std::string(" ") + std::to_string(c.written));
        BoardRig board(c.game);
        board.write(c.read, 0x00, c.reader);
        board.write(c.written, 0x5a, c.writer);
        EXPECT_EQ(board.read(c.read, c.reader) == 0x5a, c.shared);
    }
}

}  // namespace
}  // namespace vesk

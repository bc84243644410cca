// Every input port of the System 16A, 16B and 18 games and of the road boards, read back where the
// board's handler returns it: each port set to a value of its own, so that a port list that
// numbers its ports otherwise than the board (one port more, or two in the other order) shows as
// a value in the wrong place. The control latch beside them, which drives the coin counter and
// the board's lamps.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/cabinet.h"
#include "drivers/dataeast/port_values.h"
#include "drivers/sega/system16.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// Within the range of every analog control that stands at these ports.
constexpr u16 port_value[9] = {0x5a, 0x63, 0x74, 0x5c, 0xa3, 0x6d, 0x79, 0x85, 0x4e};

u32 value_of(int port) { return port_value[port]; }

struct Read {
    u32 address;
    std::function<u32()> expected;
    u16 compared = 0xffff;
    std::function<void(BoardRig&)> before{};  // what the program writes first
};

Read port_at(u32 address, int port) {
    return {address, [port] { return value_of(port); }, 0xff};
}

struct Game {
    const char* game;
    std::vector<Read> reads;
};

// The standard map's five reads: the 16A order puts the coinage switch at io + 0x2000.
std::vector<Read> standard(u32 io, bool order_16a) {
    return {port_at(io + 0x1000, 2), port_at(io + 0x1002, 0), port_at(io + 0x1006, 1),
            port_at(io + 0x2000, order_16a ? 3 : 4), port_at(io + 0x2002, order_16a ? 4 : 3)};
}

std::vector<Read> with(std::vector<Read> reads, std::initializer_list<Read> more) {
    reads.insert(reads.end(), more.begin(), more.end());
    return reads;
}

void write_word(BoardRig& board, u32 address, u16 value) { board.write<u16>(address, value); }

// Passing Shot (4 players): the first word, from the system port and each player's bit 6.
u32 passht4b_system() {
    u32 value = value_of(2);
    const int players[] = {0, 1, 5, 6};
    for (int n = 0; n < 4; ++n) {
        if (!(value_of(players[n]) & 0x40)) value &= ~(0x10u << n);
    }
    return value;
}

u32 passht4b_buttons() {
    u32 value = 0xff;
    const int players[] = {0, 1, 5, 6};
    for (int n = 0; n < 4; ++n) {
        const u32 p = value_of(players[n]);
        if (!(p & 0x10)) value &= ~(1u << 2 * n);
        if (!(p & 0x20)) value &= ~(2u << 2 * n);
        if (!(p & 0x80)) value &= ~(3u << 2 * n);
    }
    return value;
}

// Major League's bat strength: 0 with bit 0, 3 with bit 1, 7 with bit 2, else 15.
u32 strength(int port) {
    const u32 p = value_of(port) & 0x07;
    return p & 1 ? 0 : p & 2 ? 3 : p & 4 ? 7 : 15;
}

const Game games[] = {
    {"shinobi", standard(0xc40000, false)},
    {"aliensyn", standard(0xc40000, false)},
    {"eswat", standard(0xc40000, false)},
    {"wb3", standard(0xc40000, false)},
    {"alexkidd", standard(0xc40000, true)},
    {"bodyslam", standard(0xc40000, true)},
    {"shinobia", standard(0xc40000, true)},
    {"fantzone", standard(0xc40000, true)},
    // The control latch reads back at 0xc40002, its low byte as written.
    {"quartet2",
     with(standard(0xc40000, true), {{0xc40002, [] { return 0x35u; }, 0xffff,
                                      [](BoardRig& b) { write_word(b, 0xc40002, 0xca35); }}})},
    {"quartet",
     {port_at(0xc41000, 0),
      port_at(0xc41002, 1),
      port_at(0xc41004, 2),
      port_at(0xc41006, 3),
      port_at(0xc42000, 4),
      port_at(0xc42002, 5),
      {0xc40002, [] { return 0x35u; }, 0xffff,
       [](BoardRig& b) { write_word(b, 0xc40002, 0xca35); }}}},
    {"mjleague",
     {port_at(0xc42000, 3),
      port_at(0xc42002, 4),
      // With the control latch's bit 2 clear, both trackballs' X axes.
      {0xc41002, [] { return (value_of(0) & 0x80) | (value_of(6) & 0x3f) << 1; }, 0xff},
      {0xc41006, [] { return (value_of(1) & 0x80) | (value_of(8) & 0x3f) << 1; }, 0xff},
      {0xc41000,
       [] { return (value_of(2) & 0x3f) | (value_of(6) & 0x40) | (value_of(8) & 0x40) << 1; },
       0xff},
      {0xc41004, [] { return strength(0) | strength(1) << 4; }, 0xff},
      // With bit 2 set, both trackballs' Y axes, through the same words.
      {0xc41002, [] { return (value_of(0) & 0x80) | (value_of(5) & 0x3f) << 1; }, 0xff,
       [](BoardRig& b) { write_word(b, 0xc40002, 0x04); }},
      {0xc41006, [] { return (value_of(1) & 0x80) | (value_of(7) & 0x3f) << 1; }, 0xff},
      {0xc41000,
       [] { return (value_of(2) & 0x3f) | (value_of(5) & 0x40) | (value_of(7) & 0x40) << 1; },
       0xff},
      {0xc40002, [] { return 0x04u; }, 0x04}}},
    {"atomicp",
     {port_at(0xc41000, 0), port_at(0xc41002, 1), port_at(0xc41004, 3), port_at(0xc41006, 4)}},
    {"altbeast", with(standard(0xc40000, false), {{0xc41004, [] { return 0xffu; }, 0xffff}})},
    {"sdi",
     {port_at(0xc41000, 2),
      port_at(0xc41004, 0),
      port_at(0xc41002, 1),
      port_at(0xc42000, 4),
      port_at(0xc42002, 3),
      port_at(0xc42004, 4),
      {0xc43000, [] { return ~value_of(5) & 0xff; }, 0xff},
      port_at(0xc43004, 6),
      port_at(0xc43008, 7),
      port_at(0xc4300c, 8)}},
    {"passsht", with(standard(0xc40000, false), {port_at(0xc41004, 1)})},
    {"timscanr", with(standard(0xc40000, false), {port_at(0xc41004, 5)})},
    {"dduxbl", with(standard(0xc40000, false), {port_at(0xc41004, 1)})},
    {"wb3bl", with(standard(0xc40000, false), {port_at(0xc41004, 1)})},
    {"hwchamp", {port_at(0xc41000, 2), port_at(0xc42000, 4), port_at(0xc42002, 3)}},
    {"passht4b",
     {port_at(0xc42000, 4),
      port_at(0xc42002, 3),
      port_at(0xc43000, 0),
      port_at(0xc43002, 1),
      port_at(0xc43004, 5),
      port_at(0xc43006, 6),
      {0xc41000, passht4b_system, 0xff},
      {0xc41002, passht4b_buttons, 0xff},
      {0xc41004, [] { return value_of(1) << 4 | (value_of(6) & 15); }},
      {0xc41006, [] { return value_of(0) << 4 | (value_of(5) & 15); }}}},
    {"wrestwar",
     {port_at(0xc41002, 0),
      port_at(0xc41006, 1),
      port_at(0xc42000, 4),
      port_at(0xc42002, 3),
      {0xffe082, [] { return value_of(2); }, 0xff}}},
    {"bayroute", standard(0x900000, false)},
    {"riotcity", standard(0xf80000, false)},
    {"toryumon", standard(0xe40000, false)},
    {"goldnaxe",
     {port_at(0xc42000, 4),
      port_at(0xc42002, 3),
      port_at(0xc41000, 2),
      {0xffecd0, [] { return value_of(0) << 8 | value_of(1); }},
      {0xffec96, [] { return value_of(2) << 8; }, 0xff00}}},
    {"goldnaxa",
     {port_at(0xc42000, 4),
      port_at(0xc42002, 3),
      {0xffecd0, [] { return value_of(0) << 8 | value_of(1); }},
      {0xffec96, [] { return value_of(2) << 8; }, 0xff00}}},
    {"tturf",
     {{0x2001e6, [] { return value_of(2) << 8; }, 0xff00},
      {0x2001e8, [] { return value_of(0) << 8; }, 0xff00},
      {0x2001ea, [] { return value_of(1) << 8; }, 0xff00},
      port_at(0x602002, 3),
      port_at(0x602000, 4)}},
    {"tturfbl",
     {port_at(0x602002, 3), port_at(0x602000, 4), port_at(0x600000, 4), port_at(0x600002, 3),
      port_at(0x601000, 2), port_at(0x601002, 0), port_at(0x601004, 1)}},
    {"fpoint",
     {port_at(0x601000, 2),
      port_at(0x601002, 0),
      port_at(0x601004, 1),
      port_at(0x600000, 4),
      port_at(0x600002, 3),
      // The three windows that answer with the system port's low byte twice, from their first
      // word to their last, and the words on either side of them, where nothing answers.
      {0x02002c, [] { return 0u; }},
      {0x02002e, [] { return value_of(2) << 8 | value_of(2); }},
      {0x020048, [] { return value_of(2) << 8 | value_of(2); }},
      {0x02004a, [] { return 0u; }},
      {0x443028, [] { return 0u; }},
      {0x44302a, [] { return value_of(2) << 8 | value_of(2); }},
      {0x44304c, [] { return value_of(2) << 8 | value_of(2); }},
      {0x44304e, [] { return 0u; }},
      {0xfe003c, [] { return 0u; }},
      {0xfe003e, [] { return value_of(2) << 8 | value_of(2); }},
      {0xfe0040, [] { return 0u; }}}},
    // System 18.
    {"astorm",
     {port_at(0xa00000, 3), port_at(0xa00002, 4), port_at(0xa01002, 0), port_at(0xa01004, 1),
      port_at(0xa01000, 2), port_at(0xa01006, 5)}},
    {"moonwalk",
     {port_at(0xc40000, 3), port_at(0xc40002, 4), port_at(0xc41002, 0), port_at(0xc41004, 1),
      port_at(0xc41000, 2), port_at(0xc41006, 5)}},
    {"shdancer",
     {port_at(0xe4000a, 3), port_at(0xe4000c, 4), port_at(0xe40000, 0), port_at(0xe40002, 1),
      port_at(0xe40008, 2)}},
    {"shdancbl",
     {port_at(0xc40000, 3), port_at(0xc40002, 4), port_at(0xc41002, 0), port_at(0xc41004, 1),
      port_at(0xc41000, 2)}},
    // The road boards. Out Run's bit 4 of the system port is the gear.
    {"outrun",
     {port_at(0x140014, 3),
      port_at(0x140016, 4),
      {0x140010, [] { return value_of(2); }, 0xef},
      {0x140030, [] { return value_of(0); }, 0xff,
       [](BoardRig& b) { write_word(b, 0x140030, 0 << 2); }},
      {0x140030, [] { return value_of(1); }, 0xff,
       [](BoardRig& b) { write_word(b, 0x140030, 1 << 2); }},
      {0x140030, [] { return value_of(5); }, 0xff,
       [](BoardRig& b) { write_word(b, 0x140030, 2 << 2); }},
      {0x140030, [] { return 0u; }, 0xffff, [](BoardRig& b) { write_word(b, 0x140030, 3 << 2); }},
      // The select is bits 2-3 of the low byte: the other bits and the high byte choose nothing.
      {0x140030, [] { return value_of(0); }, 0xff,
       [](BoardRig& b) { write_word(b, 0x140030, 0xfff3); }},
      {0x140030, [] { return value_of(1); }, 0xff,
       [](BoardRig& b) { write_word(b, 0x140030, 0x0107); }},
      {0x140030, [] { return value_of(5); }, 0xff,
       [](BoardRig& b) { write_word(b, 0x140030, 0xfe0b); }},
      {0x140030, [] { return value_of(5); }, 0xff,
       [](BoardRig& b) { b.write(0x140030, u8(0x04)); }},
      {0x140030, [] { return value_of(1); }, 0xff,
       [](BoardRig& b) { b.write(0x140031, u8(0x04)); }}}},
    {"shangon",
     {port_at(0xe01000, 2),
      port_at(0xe0100a, 3),
      port_at(0xe0100c, 4),
      port_at(0xe030f8, 0),
      {0xe030fa, [] { return value_of(1) << 8 | value_of(5); }}}},
    // Hang-On's game switches name bits 0-5 alone.
    {"hangon",
     {port_at(0xe01000, 2),
      port_at(0xe0100a, 3),
      {0xe0100c, [] { return value_of(4); }, 0x3f},
      port_at(0xe03028, 0),
      {0xe0302a, [] { return (value_of(1) << 8) + value_of(5); }},
      // The pedal button: with the control latch's bit 2 the brake (port 5), else with bit 3 the
      // accelerator (port 1), 0xffff while that port is not 0; neither bit reads 0.
      {0xe03020, [] { return 0xffffu; }, 0xffff,
       [](BoardRig& b) { write_word(b, 0xe00002, 0x04); }},
      {0xe03020, [] { return 0xffffu; }, 0xffff,
       [](BoardRig& b) { write_word(b, 0xe00002, 0x08); }},
      {0xe03020, [] { return 0u; }, 0xffff, [](BoardRig& b) { write_word(b, 0xe00002, 0x00); }},
      {0xe03020, [] { return 0u; }, 0xffff, [](BoardRig& b) { write_word(b, 0xe00002, 0xf3); }},
      // The high byte alone leaves the latch: bits 2-3 stay clear.
      {0xe03020, [] { return 0u; }, 0xffff, [](BoardRig& b) { b.write(0xe00002, u8(0x0c)); }},
      {0xe03020, [] { return 0u; }, 0xffff,
       [](BoardRig& b) {
           set_port(5, 0);
           write_word(b, 0xe00002, 0x0c);
       }},
      {0xe03020, [] { return 0xffffu; }, 0xffff,
       [](BoardRig& b) { write_word(b, 0xe00002, 0x08); }},
      {0xe03020, [] { return 0u; }, 0xffff,
       [](BoardRig& b) {
           set_port(5, value_of(5));
           set_port(1, 0);
           write_word(b, 0xe00002, 0x08);
       }},
      {0xe03020, [] { return 0xffffu; }, 0xffff,
       [](BoardRig& b) { write_word(b, 0xe00002, 0x0c); }}}},
    {"sharrier",
     {port_at(0x140010, 2),
      port_at(0x140014, 3),
      port_at(0x140016, 4),
      {0x140024, [] { return 0u; }},
      {0x140026, [] { return 0u; }},
      // The stick reaches the program through work RAM, written by each frame's update.
      {0x040492, [] { return value_of(5) << 8 | value_of(6); }, 0xffff,
       [](BoardRig& b) { b.draw(); }}}},
    {"enduror",
     {port_at(0x140010, 2),
      port_at(0x140014, 3),
      port_at(0x140016, 4),
      {0x140030, [] { return value_of(0); }, 0xff,
       [](BoardRig& b) { write_word(b, 0x140030, 0xc); }},
      {0x140030, [] { return value_of(1) & 1 ? 0xffu : 0u; }, 0xffff,
       [](BoardRig& b) { write_word(b, 0x140030, 0); }},
      {0x140030, [] { return value_of(1) & 2 ? 0xffu : 0u; }, 0xffff,
       [](BoardRig& b) { write_word(b, 0x140030, 4); }},
      {0x140030, [] { return value_of(1) & 4 ? 0xffu : 0u; }, 0xffff,
       [](BoardRig& b) { write_word(b, 0x140030, 8); }},
      {0x140030, [] { return 0u; }, 0xffff, [](BoardRig& b) { write_word(b, 0x140030, 2); }},
      // The whole word is the select: 0x010c is none of the four.
      {0x140030, [] { return 0u; }, 0xffff, [](BoardRig& b) { write_word(b, 0x140030, 0x010c); }},
      // Each byte written alone merges into it: 0x01 | 0x0c, then the high byte cleared.
      {0x140030, [] { return 0u; }, 0xffff,
       [](BoardRig& b) {
           write_word(b, 0x140030, 0x0100);
           b.write(0x140031, u8(0x0c));
       }},
      {0x140030, [] { return value_of(0); }, 0xff,
       [](BoardRig& b) { b.write(0x140030, u8(0x00)); }}}},
    {"aburner2",
     {port_at(0x150000, 0),
      port_at(0x150004, 1),
      port_at(0x150006, 2),
      {0x130000, [] { return value_of(3); }, 0xff, [](BoardRig& b) { write_word(b, 0x130000, 0); }},
      {0x130000, [] { return value_of(4); }, 0xff, [](BoardRig& b) { write_word(b, 0x130000, 4); }},
      {0x130000, [] { return value_of(5); }, 0xff, [](BoardRig& b) { write_word(b, 0x130000, 8); }},
      {0x130000, [] { return 0x80u; }, 0xffff, [](BoardRig& b) { write_word(b, 0x130000, 0xc); }},
      {0x130000, [] { return 0u; }, 0xffff, [](BoardRig& b) { write_word(b, 0x130000, 1); }},
      {0x130000, [] { return 0x80u; }, 0xffff, [](BoardRig& b) { write_word(b, 0x130000, 0x10); }},
      {0x130000, [] { return 0u; }, 0xffff, [](BoardRig& b) { write_word(b, 0x130000, 0x14); }},
      // The select's high byte alone is not written: select 4 stays.
      {0x130000, [] { return value_of(4); }, 0xff,
       [](BoardRig& b) {
           write_word(b, 0x130000, 4);
           b.write(0x130000, u8(0x08));
       }},
      // Only the select's low byte counts: 0x0108 is select 8.
      {0x130000, [] { return value_of(5); }, 0xff,
       [](BoardRig& b) { write_word(b, 0x130000, 0x0108); }},
      {0x140000, [] { return 0x2du; }, 0xff}}},
    {"thndrbld", {port_at(0x150000, 0), port_at(0x150004, 1), port_at(0x150006, 2)}},
};

TEST(System16Ports, EveryPortReadsWhereItsHandlerReadsIt) {
    for (const Game& game : games) {
        SCOPED_TRACE(game.game);
        BoardRig board(game.game);
        for (int port = 0; port < 9; ++port) set_port(port, port_value[port]);
        for (const Read& read : game.reads) {
            if (read.before) read.before(board);
            const u32 value = board.read<u16>(read.address);
            EXPECT_EQ(value & read.compared, read.expected() & read.compared)
                << "at " << std::hex << read.address;
        }
    }
}

// Out Run's gear: the system port's bit 4, a flip-flop that the lever's low position (bit 2 of its
// port) sets to low gear and its high position (bit 3) to high, low winning when both are seen;
// between them it holds. The port's own bit 4 never shows through.
TEST(System16Ports, OutRunsGearFollowsTheLeverAndHoldsBetweenItsPositions) {
    struct Case {
        u16 lever, system;
        u16 gear;  // bit 4 of what the program reads
    };
    constexpr Case cases[] = {{0x00, 0xff, 0x00}, {0x08, 0xff, 0x10}, {0x00, 0x00, 0x10},
                              {0xf3, 0xef, 0x10}, {0x0c, 0xff, 0x00}, {0x00, 0xff, 0x00},
                              {0xf7, 0x00, 0x00}, {0x08, 0x10, 0x10}, {0x04, 0x00, 0x00}};
    BoardRig board("outrun");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "lever " << c.lever << " port " << c.system);
        set_port(6, c.lever);
        set_port(2, c.system);
        EXPECT_EQ(board.read<u16>(0x140010) & 0xff, (c.system & 0xefu) | c.gear);
    }
}

// Heavyweight Champ's serial channels at 0xc43020, 0xc43022 and 0xc43024: a write loads the
// channel's count with 7, each read gives its value shifted right by the count and lowers it.
// Channel 1 is 0xff while port 1's bit 0 is set, channel 2 while its bit 1 is: the bits come out
// from the top, 1, 3, 7 .. 0xff; a channel whose bit is clear gives 0 throughout.
TEST(System16Ports, HeavyweightChampsSecondAndThirdChannelsFollowTheirButtons) {
    struct Case {
        u32 address;
        u16 buttons;  // port 1
        bool on;
    };
    for (const Case& c : {Case{0xc43022, 0x01, true}, Case{0xc43024, 0x02, true},
                          Case{0xc43022, 0x02, false}, Case{0xc43024, 0x01, false}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.address << " buttons " << c.buttons);
        BoardRig board("hwchamp");
        set_port(1, c.buttons);
        board.write<u16>(c.address, 0);
        for (int read = 0; read < 8; ++read) {
            EXPECT_EQ(board.read<u16>(c.address) & 0xff, c.on ? 0xffu >> (7 - read) : 0u)
                << "read " << read;
        }
    }
}

// Heavyweight Champ's channel 0 (0xc43020): port 0's low byte, or, while port 1's bit 2, 3, 4 or
// 5 is set (the later winning), 0x60, 0xa0, 0xe0 or 0x20, which become 0x38, 200, 0xff and 0 while
// the phase flag is set. The flag starts clear and turns over at each read made with the channel's
// count at 0: the eighth read after a write, and every read after it.
TEST(System16Ports, HeavyweightChampsFirstChannelTurnsItsPhaseAtTheLastBit) {
    struct Step {
        u16 buttons;  // port 1
        bool load;    // a write first
        std::vector<u16> reads;
    };
    const Step steps[] = {
        {0x00, true, {0x00, 0x01, 0x02, 0x05, 0x0b, 0x16, 0x2d, 0x5a}},  // port 0 = 0x5a
        {0x04, false, {0x38, 0x60, 0x38}},
        {0x04, true, {0x00, 0x01, 0x03, 0x06, 0x0c, 0x18, 0x30, 0x60}},
        {0x04, false, {0x38, 0x60}},
        {0x3c, false, {0x00, 0x20}},
        {0x18, false, {0xff, 0xe0}},
        {0x08, false, {200, 0xa0}},
        {0x00, false, {0x5a, 0x5a}},
    };
    BoardRig board("hwchamp");
    set_port(0, 0x15a);
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << std::hex << "buttons " << s.buttons);
        set_port(1, s.buttons);
        if (s.load) board.write<u16>(0xc43020, 0);
        for (size_t n = 0; n < s.reads.size(); ++n) {
            EXPECT_EQ(board.read<u16>(0xc43020) & 0xff, s.reads[n]) << "read " << n;
        }
    }
}

// Body Slam's match clock, run at each vertical blank: from work RAM word 0x400 (the time-up flag
// over the frame count) and 0x404 (BCD seconds over minutes) it writes words 0x200 and 0x202 in
// the same layout. A frame count not 0 steps down; at 0 with the clock at 0:00 the flag is set;
// otherwise the count starts again at 0x40 and the seconds step down in BCD, 00 to 59 with a
// minute less, a low digit of 0 to 9 with the tens less.
TEST(System16Ports, BodySlamsMatchClockCountsDownInBcd) {
    struct Case {
        u16 frames, clock;  // words 0x400 and 0x404
        u16 out_frames, out_clock;
    };
    constexpr Case cases[] = {
        {0x0005, 0x3002, 0x0004, 0x3002}, {0x0001, 0x0000, 0x0000, 0x0000},
        {0x0000, 0x0000, 0x0100, 0x0000}, {0x0100, 0x0000, 0x0100, 0x0000},
        {0x01ff, 0x1203, 0x01fe, 0x1203}, {0x0000, 0x0002, 0x0040, 0x5901},
        {0x0000, 0x0001, 0x0040, 0x5900}, {0x0000, 0x1003, 0x0040, 0x0903},
        {0x0000, 0x2000, 0x0040, 0x1900}, {0x0000, 0x4505, 0x0040, 0x4405},
        {0x0000, 0x0100, 0x0040, 0x0000},
    };
    BoardRig board("bodyslam");
    ASSERT_NE(system16::sys16_vblank_hook, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.frames << " " << c.clock);
        board.write<u16>(0xffc400, c.frames);
        board.write<u16>(0xffc404, c.clock);
        system16::sys16_vblank_hook();
        EXPECT_EQ(board.read<u16>(0xffc200), c.out_frames);
        EXPECT_EQ(board.read<u16>(0xffc202), c.out_clock);
    }
}

// The first Fantasy Zone set's words at 0xc40000-0xc40003 are RAM for its reads, and 0xc40002 for
// its writes too: the control latch there is never written, so no coin counts and no lamp lights,
// while the word reads back; the sound command at 0xc40000 still reaches the sound CPU.
TEST(System16Ports, TheFirstFantasyZoneSetsControlWordIsRam) {
    BoardRig board("fantzono");
    const u32 coins = coin_counts[0];
    board.write<u16>(0xc40002, 0x000d);  // the counter's and both lamps' bits
    EXPECT_EQ(board.read<u16>(0xc40002), 0x000d);
    EXPECT_EQ(coin_counts[0] - coins, 0u);
    EXPECT_EQ(led_state & 3, 0u);
    board.write<u16>(0xc40000, 0x0042);
    board.run_frames(1);
    EXPECT_EQ(board.read<u8>(0xe800, 1), 0x42);
    EXPECT_EQ(board.read<u16>(0xc40002), 0x000d);
}

// Passing Shot's four-player words are worked out when the program reads the first of them: the
// other three keep what that read found, though the players move on, until it is read again.
TEST(System16Ports, PassingShotsFourPlayerWordsHoldWhatTheirFirstWordsReadFound) {
    BoardRig board("passht4b");
    for (int port = 0; port < 9; ++port) set_port(port, port_value[port]);
    board.read<u16>(0xc41000);
    set_port(0, 0x00);
    set_port(1, 0x00);
    set_port(6, 0x00);
    EXPECT_EQ(board.read<u16>(0xc41004), value_of(1) << 4 | (value_of(6) & 15));
    EXPECT_EQ(board.read<u16>(0xc41006), value_of(0) << 4 | (value_of(5) & 15));
    board.read<u16>(0xc41000);
    EXPECT_EQ(board.read<u16>(0xc41004), 0);
    EXPECT_EQ(board.read<u16>(0xc41006), value_of(5) & 15);
}

// The control latch, written through its low byte only: coin counter 0 counting the rising edges
// of its bit, board lamps 0 and 1 each from its own. The 16B boards hold it at io + 0 (Flash
// Point), the 16A boards at io + 2 (Body Slam, whose io + 0 is the sound command), both with the
// counter at bit 0 and the lamps at bits 2 and 3; Super Hang-On's and Hang-On's at 0xe00002, Space
// Harrier's and Enduro Racer's at 0x140002 the same, the four-player Passing Shot's at 0xc4600a;
// Heavyweight Champ's at 0xc40000 drives no lamp 1. Out Run's lamp register at 0x140020 has the
// counter at bit 4, lamp 0 at bit 2 and lamp 1 at bit 1. A write to the high byte alone, and one
// to the word past the latch, changes neither.
TEST(System16Ports, TheControlLatchDrivesTheCoinCounterAndLampsFromItsLowByte) {
    struct Write {
        const char* what;
        u32 address;
        bool word;  // else a byte
        u16 data;
        u32 coins;  // counted since the start
        u32 lamps;  // lamps 0 and 1
    };
    struct Board {
        const char* game;
        u32 latch;
        int coin, lamp0, lamp1;  // their bits
        bool lamp1_driven = true;
    };
    for (const Board b : {Board{"fpoint", 0xc40000, 0, 2, 3}, Board{"bodyslam", 0xc40002, 0, 2, 3},
                          Board{"shangon", 0xe00002, 0, 2, 3}, Board{"outrun", 0x140020, 4, 2, 1},
                          Board{"hangon", 0xe00002, 0, 2, 3}, Board{"sharrier", 0x140002, 0, 2, 3},
                          Board{"enduror", 0x140002, 0, 2, 3}, Board{"passht4b", 0xc4600a, 0, 2, 3},
                          Board{"hwchamp", 0xc40000, 0, 2, 3, false}}) {
        SCOPED_TRACE(b.game);
        const u16 coin = u16(1 << b.coin), lamp0 = u16(1 << b.lamp0), lamp1 = u16(1 << b.lamp1);
        const Write writes[] = {
            {"the counter's bit", b.latch, true, coin, 1, 0},
            {"both lamps' bits", b.latch, true, u16(lamp0 | lamp1), 1, 3},
            {"the high byte alone", b.latch, false, 0xff, 1, 3},
            {"a word of the high byte's bits", b.latch, true, 0xff00, 1, 0},
            {"lamp 0's bit alone", b.latch, true, lamp0, 1, 1},
            {"the low byte alone", b.latch + 1, false, u16(coin | lamp1), 2, 2},
            {"the word past the latch", b.latch + 2, true, lamp0, 2, 2},
        };
        BoardRig board(b.game);
        const u32 before = coin_counts[0];
        for (const Write& w : writes) {
            if (w.word) {
                board.write<u16>(w.address, w.data);
            } else {
                board.write(w.address, u8(w.data));
            }
            EXPECT_EQ(coin_counts[0] - before, w.coins) << w.what;
            EXPECT_EQ(led_state & 3, w.lamps & (b.lamp1_driven ? 3u : 1u)) << w.what;
        }
    }
}

}  // namespace
}  // namespace vesk

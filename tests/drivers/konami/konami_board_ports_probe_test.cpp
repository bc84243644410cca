// The input ports of Konami's 6809 and 68000 boards of 1985-1988, each read where its board's
// handler reads it. A port is known by one of its own entries, a switch by its name or a control by
// its kind and player: that entry alone is moved, and the read at the handler's address must change
// in its bits and no others. A list that numbers its ports otherwise, or a handler that reads the
// wrong one, moves other bits or none.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/input_port.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

// One entry of a port: a switch by its name, or a control by its kind and player.
struct Landmark {
    const char* name = nullptr;
    u32 type = 0;
    int player = 1;
};

constexpr Landmark dip(const char* name) { return {name}; }
constexpr Landmark control(u32 type, int player = 1) { return {nullptr, type, player}; }

struct Read {
    u32 address;
    Landmark landmark;
    enum Kind { byte, word, ym2203 } kind = byte;
    int cpu = 0;
    u8 ym_register = 0;  // for the YM2203's ports: 14 is port A, 15 port B
};

struct Board {
    const char* game;
    std::vector<Read> reads;
};

InputPort* find_entry(const Landmark& l) {
    for (InputPort& entry : input_port_entries()) {
        if (entry.type == PORT_START) continue;
        if (l.name) {
            if (input_type(entry.type) == IPT_DIP_NAME && entry.name &&
                std::strcmp(entry.name, l.name) == 0)
                return &entry;
        } else if (input_type(entry.type) == input_type(l.type) &&
                   input_player_index(entry.type) == l.player - 1) {
            return &entry;
        }
    }
    return nullptr;
}

u16 read(BoardRig& board, const Read& r) {
    switch (r.kind) {
    case Read::word: return board.read<u16>(r.address, r.cpu);
    case Read::ym2203:  // the register select is the odd address, the data the even
        board.write(r.address + 1, r.ym_register, r.cpu);
        return board.read(r.address, r.cpu);
    case Read::byte: break;
    }
    return board.read(r.address, r.cpu);
}

Read word(u32 address, Landmark l) { return {address, l, Read::word}; }

TEST(KonamiBoardPorts, EveryPortReadsWhereItsHandlerReadsIt) {
    const Landmark coin = control(IPT_COIN1), p1 = control(IPT_BUTTON1, 1),
                   p2 = control(IPT_BUTTON1, 2);
    const std::vector<Read> nemesis_group = {word(0x05cc00, coin),
                                             word(0x05cc06, dip("Flip Screen"))};
    const std::vector<Read> gradius_group = {word(0x05c402, dip("Coin A")),
                                             word(0x05c404, dip("Lives")),
                                             word(0x05c406, dip("Flip Screen")),
                                             word(0x05cc00, coin),
                                             word(0x05cc02, p1),
                                             word(0x05cc04, p2)};
    const auto salamander_group = [&](const char* coins, const char* switches) {
        return std::vector<Read>{word(0x0c0002, dip(coins)), word(0x0c2000, coin),
                                 word(0x0c2002, p1), word(0x0c2004, p2),
                                 word(0x0c2006, dip(switches))};
    };
    const auto city_bomber_group = [&](u32 base, const char* switches) {
        return std::vector<Read>{word(base, dip(switches)), word(base + 2, p2), word(base + 4, p1),
                                 word(base + 6, coin), word(base + 8, dip("Coin A"))};
    };
    const auto plus = [](std::vector<Read> some, std::initializer_list<Read> more) {
        some.insert(some.end(), more);
        return some;
    };
    const Board boards[] = {
        {"contra",
         {{0x0010, coin},
          {0x0011, p1},
          {0x0012, p2},
          {0x0014, dip("Coin A")},
          {0x0015, dip("Lives")},
          {0x0016, dip("Sound")}}},
        {"combasc",
         {{0x0400, p1},
          {0x0401, dip("Flip Screen")},
          {0x0402, dip("Coin A")},
          {0x0403, dip("Difficulty")},
          {0x0404, control(IPT_STICK_UP, 1)},
          {0x0404, control(IPT_STICK_UP, 2)}}},
        {"hcastle",
         {{0x0410, coin},
          {0x0411, p1},
          {0x0412, p2},
          {0x0413, dip("Allow Continue")},
          {0x0414, dip("Coin A")},
          {0x0415, dip("Damage")}}},
        // The LS138's first two groups: bit 1 picks between pairs, bit 0 within a pair.
        {"mx5000",
         {{0x0400, p1},
          {0x0401, p2},
          {0x0402, dip("Flip Screen")},
          {0x0403, coin},
          {0x0406, dip("Lives")},
          {0x0407, dip("Coin A")}}},
        {"fastlane",
         {{0x0800, dip("Flip Screen")},
          {0x0801, p2},
          {0x0802, p1},
          {0x0803, coin},
          {0x0900, dip("Coin A")},
          {0x0901, dip("Lives")}}},
        {"labyrunr",
         {{0x0a00, control(IPT_START2)},
          {0x0a01, control(IPT_START1)},
          {0x0b00, control(IPT_SERVICE1)},
          {0x0800, dip("Coin A"), Read::ym2203, 0, 14},
          {0x0800, dip("Lives"), Read::ym2203, 0, 15},
          {0x0900, dip("Continues"), Read::ym2203, 0, 15}}},
        {"rockrage",
         {{0x2e00, coin},
          {0x2e01, p1},
          {0x2e02, p2},
          {0x2e03, dip("Lives")},
          {0x2e40, dip("Coin A")}}},
        {"battlnts",
         {{0x2e00, dip("Coin A")},
          {0x2e01, p2},
          {0x2e02, dip("Continue limit")},
          {0x2e03, coin},
          {0x2e04, dip("Lives")}}},
        {"thehustl", {{0x2e02, p1}, {0x2e04, dip("Balls")}}},
        {"bladestl",
         {{0x2e00, coin},
          {0x2e01, dip("Period time set")},
          {0x2e02, p2},
          {0x2e03, dip("Bonus time set")},
          {0x2e40, dip("Coin A")}}},
        {"nemesis",
         plus(nemesis_group, {word(0x05cc02, p1), word(0x05cc04, p2), word(0x05c400, dip("Coin A")),
                              word(0x05c402, dip("Lives"))})},
        // Its first player's third button alone in port 1, and nothing in port 2.
        {"konamigt",
         plus(nemesis_group, {word(0x05cc02, control(IPT_BUTTON3)), word(0x05c400, dip("Coin A")),
                              word(0x05c402, dip("Difficulty"))})},
        {"gradius", gradius_group},
        {"twinbee", gradius_group},
        {"rf2",
         {word(0x05c402, dip("Coin A")), word(0x05c404, dip("Difficulty")),
          word(0x05c406, dip("Flip Screen")), word(0x05cc00, coin),
          word(0x05cc02, control(IPT_BUTTON3))}},
        {"salamand", salamander_group("Coinage", "Lives")},
        {"lifefrcj", salamander_group("Coin A", "Bonus Life")},
        {"blkpnthr", plus(salamander_group("Coin A", "Lives"), {word(0x0c2000, dip("Continue"))})},
        {"citybomb", city_bomber_group(0x0f0000, "Qualify")},
        {"kittenk", city_bomber_group(0x070000, "Lives")},
    };
    for (const Board& tested : boards) {
        SCOPED_TRACE(tested.game);
        BoardRig board(tested.game);
        for (const Read& r : tested.reads) {
            InputPort* const entry = find_entry(r.landmark);
            const std::string what = r.landmark.name
                                         ? r.landmark.name
                                         : "type " + std::to_string(r.landmark.type) + " player " +
                                               std::to_string(r.landmark.player);
            if (!entry) {
                ADD_FAILURE() << "no entry " << what;
                continue;
            }
            input_port_vblank_start();
            const u16 before = read(board, r);
            const u16 rest = entry->default_value;
            entry->default_value = rest ^ entry->mask;
            input_port_vblank_start();
            const u16 after = read(board, r);
            entry->default_value = rest;
            input_port_vblank_start();
            EXPECT_EQ(u16(before ^ after), entry->mask)
                << std::hex << "at " << r.address << ": " << what;
        }
    }
}

// Konami GT's and RF2's wheel and two buttons in one word: the wheel's seven bits, 0x0300 with the
// second button and 0xf000 with the first.
TEST(KonamiBoardPorts, KonamiGtReadsItsWheelAndButtonsInOneWord) {
    for (const char* game : {"konamigt", "rf2"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        input_port_vblank_start();
        EXPECT_EQ(board.read<u16>(0x070000) & 0x7f, 0x40) << "the wheel at its middle";
        InputPort* const first = find_entry(control(IPT_BUTTON1));
        InputPort* const second = find_entry(control(IPT_BUTTON2));
        ASSERT_TRUE(first && second);
        // Port 7 bit 5 (button 2) alone, then bit 6 (button 1) with it.
        second->default_value ^= second->mask;
        input_port_vblank_start();
        EXPECT_EQ(board.read<u16>(0x070000), 0x0340) << "the second button alone";
        first->default_value ^= first->mask;
        input_port_vblank_start();
        EXPECT_EQ(board.read<u16>(0x070000), 0xf340);
        second->default_value ^= second->mask;
        input_port_vblank_start();
        EXPECT_EQ(board.read<u16>(0x070000), 0xf040) << "the first button alone";
    }
}

// The ports whose contents are not known, by their place in the lists: Jackal's main CPU
// and Double Dribble's second.
TEST(KonamiBoardPorts, JackalAndDoubleDribbleReadTheirPortsInTheListsOrder) {
    struct Case {
        const char* game;
        int cpu;
        std::vector<std::pair<u32, int>> reads;  // address, port
    };
    const Case cases[] = {
        {"jackal", 0, {{0x0010, 0}, {0x0011, 1}, {0x0012, 2}, {0x0013, 3}, {0x0018, 4}}},
        {"ddribble",
         1,
         {{0x2800, 3}, {0x2801, 0}, {0x2802, 1}, {0x2803, 2}, {0x2c00, 4}, {0x3000, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        const std::vector<u16> ports = ports_of_their_own(6);
        for (const auto& [address, port] : c.reads) {
            EXPECT_EQ(board.read(address, c.cpu), ports[size_t(port)] & 0xff)
                << std::hex << address;
        }
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Combat School's trackballs (ports 4-7) read at 0x0404-0x0407, each axis its last position's
// seven bits with the sign of its last move; all four are taken at a read of 0x0404, and an axis
// that did not move while its partner did takes its sign from it: the first of a pair the
// opposite sign, the second the same.
TEST(KonamiBoardPorts, CombatSchoolsTrackballsReadTheirSignsAsTheirPairsMove) {
    BoardRig board("combasct");
    struct Step {
        u16 axes[4];
        u8 reads[4];
    };
    const Step steps[] = {
        {{0x10, 0xf0, 0x00, 0x00}, {0x10, 0xf0, 0x00, 0x00}},
        {{0x10, 0xf8, 0x00, 0x00}, {0x90, 0x78, 0x00, 0x00}},  // only the second moved, up
        {{0x20, 0xf8, 0x00, 0x00}, {0x20, 0x78, 0x00, 0x00}},  // only the first, up
        {{0x18, 0xf8, 0x00, 0x00}, {0x98, 0xf8, 0x00, 0x00}},  // only the first, down
        {{0x18, 0xf8, 0x00, 0x05}, {0x18, 0x78, 0x80, 0x05}},  // the other pair's second, up
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << std::hex << s.axes[0] << " " << s.axes[1] << " "
                                        << s.axes[2] << " " << s.axes[3]);
        u16 current[4];
        for (int axis = 0; axis < 4; ++axis) {
            set_analog(4 + axis, s.axes[axis]);
            current[axis] = input_port_read(4 + axis) & 0xff;
        }
        // A reversed axis reads the other way: the steps are given as the ports read.
        for (int axis = 0; axis < 4; ++axis) ASSERT_EQ(current[axis], s.axes[axis]) << axis;
        for (u32 offset = 0; offset < 4; ++offset) {
            EXPECT_EQ(board.read(0x0404 + offset), s.reads[offset]) << offset;
        }
    }
}

// Blades of Steel's trackballs (ports 5-8) at 0x2f00-0x2f03: half the position, and bit 7 when
// it moved back since the last read of that axis.
TEST(KonamiBoardPorts, BladesOfSteelsTrackballsReadHalfTheirPositionAndTheirDirection) {
    BoardRig board("bladestl");
    struct Step {
        int axis;
        u16 position;
        u8 read;
    };
    const Step steps[] = {{0, 0x40, 0x20}, {0, 0x30, 0x98}, {0, 0x31, 0x18}, {3, 0xfe, 0xff},
                          {3, 0x02, 0x01}, {1, 0x00, 0x00}, {1, 0xff, 0xff}};
    for (const Step& s : steps) {
        set_analog(5 + s.axis, s.position);
        ASSERT_EQ(input_port_read(5 + s.axis) & 0xff, s.position) << s.axis;
        EXPECT_EQ(board.read(0x2f00 + u32(s.axis)), s.read)
            << "axis " << s.axis << " at " << s.position;
    }
}

// The bootleg of Jackal reads each dial as one of eight low bits, its eighth of a turn.
TEST(KonamiBoardPorts, TopGunnersDialsReadAnEighthOfATurnLow) {
    BoardRig board("topgunbl");
    for (const auto& [position, read] :
         {std::pair{0, 0xfe}, {31, 0xfe}, {32, 0xfd}, {160, 0xdf}, {255, 0x7f}}) {
        for (int dial = 0; dial < 2; ++dial) {
            set_analog(5 + dial, u16(position));
            EXPECT_EQ(board.read(0x0014 + u32(dial)), read)
                << "dial " << dial << " at " << position;
        }
    }
}

}  // namespace
}  // namespace vesk

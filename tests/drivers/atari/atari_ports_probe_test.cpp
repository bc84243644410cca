// Every port of the Atari System 1, System 2 and Gauntlet boards, set to a value of its own and
// read where the board's handlers read it: a port list that counts its ports otherwise than the
// board moves every port after it.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/input_port.h"
#include "core/input_port_list.h"
#include "core/machine.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

struct Read {
    const char* what;
    int cpu;
    u32 address;
    bool word;
    u32 compared;  // bits the board leaves as the port gives them
    std::function<u32()> expected;
};

struct Board {
    const char* game;
    std::vector<Read> reads;
};

u32 port(int number) { return own_port_value(number); }

TEST(AtariPortsProbe, EachHandlerReadsItsOwnPort) {
    constexpr int main = 0, sound = 1;
    const Board boards[] = {
        {"gauntlet",
         {
             {"player 1", main, 0x803000, true, 0xffff, [] { return port(0); }},
             {"player 2", main, 0x803002, true, 0xffff, [] { return port(1); }},
             {"player 3", main, 0x803004, true, 0xffff, [] { return port(2); }},
             {"player 4", main, 0x803006, true, 0xffff, [] { return port(3); }},
             // Bits 4 and 5 tell of the latches, bit 6 is the vertical blank.
             {"port 4", main, 0x803008, true, 0xff8f, [] { return port(4); }},
             {"coins", sound, 0x1020, false, 0xff, [] { return port(5) & 0xff; }},
             // Bits 6-7 the latches (both empty), bit 5 the speech chip, bit 4 the self-test
             // switch of port 4's bit 3.
             {"sound status", sound, 0x1030, false, 0xdf,
              [] { return 0x20u | (port(4) & 0x08 ? 0x10u : 0u); }},
         }},
        {"marble",
         {
             // Bit 4 the vertical blank; bit 7 set while no command waits.
             {"port 4", main, 0xf60000, true, 0xffef, [] { return port(4); }},
             {"coins", sound, 0x1820, false, 0x67, [] { return port(5) & 0xff; }},
             {"self-test on the 6502", sound, 0x1820, false, 0x80,
              [] { return (port(5) ^ (port(4) & 0x40 ? 0 : 0x80)) & 0xff; }},
         }},
        {"paperboy",
         {
             // Port 1 in the low byte and port 2 in the high; bits 4 and 5 the latches, both
             // empty.
             {"switches", main, 0x1800, true, 0xffff,
              [] { return (port(1) & 0xff) | (port(2) & 0xff) << 8; }},
             // Bits 0-1 the latches, bit 2 the speech chip, bit 4 the self-test switch.
             {"6502 switches", sound, 0x1840, false, 0xeb, [] { return port(0) & 0xff; }},
             {"6502 self-test", sound, 0x1840, false, 0x10,
              [] { return (port(0) ^ (port(2) & 0x80 ? 0 : 0x10)) & 0xff; }},
             // Each POKEY's pots register reads its bank of switches.
             {"POKEY 0 switches", sound, 0x1808, false, 0xff, [] { return port(11) & 0xff; }},
             {"POKEY 1 switches", sound, 0x1838, false, 0xff, [] { return port(12) & 0xff; }},
         }},
    };
    // The other System 2 games count their ports as Paperboy does.
    std::vector<Board> all(std::begin(boards), std::end(boards));
    for (const char* game : {"720", "ssprint", "csprint", "apb"}) {
        Board other = all.back();
        other.game = game;
        all.push_back(other);
    }
    // Vindicators Part II's players 3 and 4 have no stick of their own to translate.
    all.push_back({"vindctr2",
                   {
                       {"player 3", main, 0x803004, true, 0xffff, [] { return port(2); }},
                       {"player 4", main, 0x803006, true, 0xffff, [] { return port(3); }},
                       {"port 4", main, 0x803008, true, 0xff8f, [] { return port(4); }},
                       {"coins", sound, 0x1020, false, 0xff, [] { return port(5) & 0xff; }},
                   }});
    for (const Board& b : all) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        const auto set = [&] {
            set_every_port();
            // Gauntlet's first player plays the warrior, each port its own player's.
            if (std::string(b.game) == "gauntlet") set_switches(6, 0);
        };
        set();
        board.run_frames(1);
        set();
        for (const Read& r : b.reads) {
            const u32 got =
                r.word ? board.read<u16>(r.address, r.cpu) : board.read(r.address, r.cpu);
            EXPECT_EQ(got & r.compared, r.expected() & r.compared) << r.what;
        }
    }
}

// "Player 1 Plays" puts the chosen player's controls and the first player's in each other's place.
TEST(AtariPortsProbe, GauntletsFirstPlayerTakesTheChosenCharactersControls) {
    BoardRig board("gauntlet");
    set_every_port();
    for (int chosen = 0; chosen < 4; ++chosen) {
        SCOPED_TRACE(chosen);
        set_switches(6, u16(chosen));
        for (int player = 0; player < 4; ++player) {
            const int expected = player == 0 ? chosen : player == chosen ? 0 : player;
            EXPECT_EQ(board.read<u16>(0x803000 + 2 * u32(player)), port(expected))
                << "player " << player + 1;
        }
    }
}

// Vindicators Part II's one stick (port 6 for player 1, port 7 for player 2: up 1, down 2, left
// 4, right 8) presses the tread directions that drive the tank its way.
TEST(AtariPortsProbe, VindicatorsOneStickPressesTheTreads) {
    struct Case {
        u16 stick;
        u16 cleared;
    } const cases[] = {
        {0x5, 0x20}, {0x9, 0x10}, {0x1, 0x30}, {0x6, 0x80}, {0xa, 0x40},
        {0x2, 0xc0}, {0x4, 0x60}, {0x8, 0x90}, {0xf, 0x20}, {0x0, 0x00},
    };
    BoardRig board("vindctr2");
    for (const int player : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("player " + std::to_string(player + 1) + " stick " +
                         std::to_string(c.stick));
            set_every_port();
            int number = -1;
            for (InputPort* row = Machine->input_ports; row->type != IPT_END; ++row) {
                if (row->type == PORT_START) {
                    ++number;
                } else if (number == 6 || number == 7) {
                    row->default_value = number == 6 + player ? c.stick & row->mask : 0;
                }
            }
            input_port_vblank_start();
            EXPECT_EQ(board.read<u16>(0x803000 + 2 * u32(player)), port(player) & ~c.cleared);
        }
    }
}

// Marble Madness's trackballs sit turned by 45 degrees: an even address latches each player's
// x + y and x - y, 8 bits each, and the odd one reads the second.
TEST(AtariPortsProbe, MarblesTrackballsReadTheirSumAndDifference) {
    BoardRig board("marble");
    const u16 x1 = 0x30, y1 = 0x50, x2 = 0xf0, y2 = 0x20;
    set_analog(0, x1);
    set_analog(1, y1);
    set_analog(2, x2);
    set_analog(3, y2);
    ASSERT_EQ(input_port_read(0) & 0xff, x1) << "the rig sets the trackball";
    EXPECT_EQ(board.read<u16>(0xf20000) & 0xff, (x1 + y1) & 0xff);
    EXPECT_EQ(board.read<u16>(0xf20002) & 0xff, (x1 - y1) & 0xff);
    EXPECT_EQ(board.read<u16>(0xf20004) & 0xff, (x2 + y2) & 0xff);
    EXPECT_EQ(board.read<u16>(0xf20006) & 0xff, (x2 - y2) & 0xff);
}

// System 2's converter: the channel a strobe's address picks reads port 3 + channel, the pedals
// (the first `pedal count` channels) inverted in all 16 bits, the others in the low byte.
TEST(AtariPortsProbe, System2ConverterReadsEachChannelsPort) {
    struct Case {
        const char* game;
        int pedals;
    } const cases[] = {{"paperboy", 0}, {"ssprint", 3}, {"csprint", 2}, {"apb", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        for (int channel = 0; channel < 4; ++channel) {
            const u16 value = u16(0x21 + 0x13 * channel);
            set_analog(3 + channel, value);
            const u16 read = u16(input_port_read(3 + channel));
            board.write<u16>(0x1480 + 2 * u32(channel), 0);
            const u16 expected = channel < c.pedals ? u16(~read) : u16(0xff00 | (read & 0xff));
            EXPECT_EQ(board.read<u16>(0x1400), expected) << "channel " << channel;
        }
    }
}

// System 2's LETA: 720's 16-bit dial (port 7) a byte at a time, high first, then 0xff; the others
// read the low byte of port 7 + k.
TEST(AtariPortsProbe, System2LetaReadsTheDials) {
    for (const char* game : {"720", "ssprint", "apb"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        for (int k = 0; k < 4; ++k) set_analog(7 + k, u16(0x1234 + 0x1111 * k));
        for (u32 k = 0; k < 4; ++k) {
            const u16 port = u16(input_port_read(7 + int(k)));
            const u16 dial = u16(input_port_read(7));
            const u8 expected = std::string(game) != "720" ? u8(port)
                                : k == 0                   ? u8(dial >> 8)
                                : k == 1                   ? u8(dial)
                                                           : u8(0xff);
            EXPECT_EQ(board.read(0x1810 + k, 1), expected) << "k " << k;
        }
    }
}

// System 1's converter: each read starts a conversion of the channel its address names and gives
// the one before. Digital sticks: 0xf0 where bit 0x80 >> offset of port 0 is set; Road Runner's
// stick port (offset AND 1); Road Blasters' pedal port 1. Its wheel reads on the trackball's
// address.
TEST(AtariPortsProbe, System1ConverterReadsEachChannel) {
    {
        BoardRig board("peterpak");
        set_every_port();
        for (u32 offset = 0; offset < 8; ++offset) {
            board.read<u16>(0xf40000 + 2 * offset);
            board.run_frames(1);
            set_every_port();
            const u8 expected = (port(0) & (0x80 >> offset)) ? 0xf0 : 0x00;
            EXPECT_EQ(board.read<u16>(0xf40000 + 2 * offset) & 0xff, expected) << offset;
        }
    }
    {
        BoardRig board("roadrunn");
        set_analog(0, 0x30);
        set_analog(1, 0xc0);
        for (const u32 offset : {0u, 1u, 8u, 9u}) {
            board.read<u16>(0xf40000 + 2 * offset);
            board.run_frames(1);
            EXPECT_EQ(board.read<u16>(0xf40000 + 2 * offset) & 0xff,
                      input_port_read(int(offset & 1)) & 0xff)
                << offset;
        }
    }
    {
        BoardRig board("roadblst");
        set_analog(0, 0x22);
        set_analog(1, 0x99);
        board.read<u16>(0xf40000);
        board.run_frames(1);
        EXPECT_EQ(board.read<u16>(0xf40000) & 0xff, input_port_read(1) & 0xff) << "the pedal";
        EXPECT_EQ(board.read<u16>(0xf20000) & 0xff, input_port_read(0) & 0xff) << "the wheel";
    }
}

}  // namespace
}  // namespace vesk

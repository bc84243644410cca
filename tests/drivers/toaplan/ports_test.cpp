// Every input port of the Toaplan boards, each given a value of its own, read at the address and
// in the byte where the board's handler reads it: a port list numbered otherwise would move every
// later port. The port numbers are those of each board's own list: 0 the vertical blank, 1 and 2
// the players, 3 and 4 the switches, 5 the coins and starts, 6 the jumpers, where the board has
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/cabinet.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

struct Read {
    u32 address;
    int port;
    u16 mask = 0xff;  // of the bits that the port gives
    enum Kind { word, z80_port, ay } kind = word;
    int cpu = 0;
};

struct Board {
    const char* game;
    std::vector<Read> reads;
};

std::vector<Read> words_from(u32 first, u32 step, std::initializer_list<int> ports) {
    std::vector<Read> reads;
    for (const int port : ports) {
        reads.push_back({first, port});
        first += step;
    }
    return reads;
}

std::vector<Read> operator+(std::vector<Read> some, const std::vector<Read>& more) {
    some.insert(some.end(), more.begin(), more.end());
    return some;
}

std::vector<Read> z80(std::initializer_list<std::pair<u32, int>> ports, int cpu = 1) {
    std::vector<Read> reads;
    for (const auto& [address, port] : ports)
        reads.push_back({address, port, 0xff, Read::z80_port, cpu});
    return reads;
}

u16 read(BoardRig& board, const Read& r) {
    switch (r.kind) {
    case Read::z80_port: return board.in(r.address, r.cpu);
    case Read::ay:  // the select and data addresses of a sound Z80's AY, and its register
        board.write(r.address, u8(r.mask >> 8), r.cpu);
        return board.read(r.address + 1, r.cpu);
    case Read::word: break;
    }
    return board.read<u16>(r.address, r.cpu);
}

TEST(ToaplanPorts, EveryPortReadsWhereItsHandlerReadsIt) {
    const auto toaplan1 = [](std::initializer_list<u32> p1_p2_system_dipa_dipb_jumpers) {
        std::vector<std::pair<u32, int>> ports;
        const int numbers[] = {1, 2, 5, 3, 4, 6};
        int i = 0;
        for (const u32 address : p1_p2_system_dipa_dipb_jumpers)
            ports.push_back({address, numbers[i++]});
        std::vector<Read> reads;
        for (const auto& [address, port] : ports)
            reads.push_back({address, port, 0xff, Read::z80_port, 1});
        return reads;
    };
    const Board boards[] = {
        {"rallybik", toaplan1({0x00, 0x10, 0x20, 0x40, 0x50, 0x70})},
        {"truxton", toaplan1({0x00, 0x10, 0x20, 0x40, 0x50, 0x70})},
        {"hellfire", toaplan1({0x40, 0x50, 0x60, 0x00, 0x10, 0x20})},
        {"zerowing", toaplan1({0x00, 0x08, 0x80, 0x20, 0x28, 0x88})},
        {"demonwld", toaplan1({0x80, 0xc0, 0x60, 0xe0, 0xa0, 0x20})},
        {"outzone", toaplan1({0x14, 0x18, 0x10, 0x08, 0x0c, 0x1c})},
        // Port 6's bit 7 is the sound processor's, which is not there.
        {"fireshrk",
         words_from(0x140000, 2, {1, 2, 3, 4, 5}) + std::vector<Read>{{0x14000a, 6, 0x7f}}},
        {"vimana", words_from(0x440006, 2, {3, 5, 1, 2, 4, 6})},
        {"tekipaki", {{0x180000, 4}, {0x180010, 5}, {0x180020, 3}, {0x180050, 1}, {0x180060, 2}}},
        // The dials' bits 0 and 1 in the players' words.
        {"ghox",
         {{0x18000c, 1, 0xfc},
          {0x18000e, 2, 0xfc},
          {0x180006, 4},
          {0x180008, 5},
          {0x180010, 3},
          {0x18100c, 6}}},
        {"dogyuun", words_from(0x200010, 4, {1, 2, 3}) + words_from(0x21f004, 2, {4, 5, 6})},
        {"kbash", words_from(0x200004, 2, {4, 5, 6}) + words_from(0x208010, 4, {1, 2, 3})},
        {"truxton2", words_from(0x700000, 2, {4, 5, 6, 1, 2, 3})},
        {"pipibibs", words_from(0x19c020, 4, {4, 5, 6, 3, 1, 2})},
        // "200000-200010 ports 1-4": five words for four ports, of which only the ends are sure.
        {"fixeight", {{0x200000, 1}, {0x200010, 4}}},
        {"vfive", words_from(0x200010, 4, {1, 2, 3}) + words_from(0x21f004, 2, {4, 5, 6})},
        {"batsugun", words_from(0x200010, 4, {1, 2, 3}) + words_from(0x21f004, 2, {4, 5, 6})},
        {"snowbro2", words_from(0x700000, 4, {8, 6, 7, 1, 2, 3, 4, 5})},
        {"mahoudai", words_from(0x21c020, 4, {1, 2, 3, 4, 5, 6})},
        {"battleg", words_from(0x21c020, 4, {1, 2, 3, 4, 5, 6})},
        {"batrider", {{0x500000, 1, 0xffff}, {0x500002, 2}, {0x500004, 3}}},
        // The vertical blank in bit 7 of port 0.
        {"twincobr",
         std::vector<Read>{
             {0x078000, 3}, {0x078002, 4}, {0x078004, 1}, {0x078006, 2}, {0x078008, 0, 0x7f}} +
             z80({{0x10, 5}, {0x40, 3}, {0x50, 4}})},
        {"wardner", std::vector<Read>{{0x50, 3, 0xff, Read::z80_port, 0},
                                      {0x52, 4, 0xff, Read::z80_port, 0},
                                      {0x54, 1, 0xff, Read::z80_port, 0},
                                      {0x56, 2, 0xff, Read::z80_port, 0},
                                      {0x58, 0, 0x7f, Read::z80_port, 0}}},
        // The AYs' ports A and B, registers 14 and 15, at a080/a081 and a090/a091.
        {"tigerh",
         {{0xa080, 0, 0x0eff, Read::ay, 1},
          {0xa080, 1, 0x0fff, Read::ay, 1},
          {0xa090, 2, 0x0eff, Read::ay, 1},
          {0xa090, 3, 0x0fff, Read::ay, 1}}},
        {"snowbros", {{0x500000, 0, 0xffff}, {0x500002, 1, 0xffff}, {0x500004, 2, 0xffff}}},
        {"mjsister", {{0x21, 2, 0xff, Read::z80_port, 0}}},
    };
    for (const Board& tested : boards) {
        SCOPED_TRACE(tested.game);
        BoardRig board(tested.game);
        int count = 0;
        for (const Read& r : tested.reads) count = std::max(count, r.port + 1);
        const std::vector<u16> ports = ports_of_their_own(count);
        for (const Read& r : tested.reads) {
            const u16 mask = r.kind == Read::ay ? 0xff : r.mask;
            EXPECT_EQ(read(board, r) & mask, ports[size_t(r.port)] & mask)
                << std::hex << "at " << r.address << ", port " << std::dec << r.port;
        }
    }
}

// Each coin write, as its board's table gives it: the slots each value locks and the counters it
// counts, from every slot open and the counts where they stood.
TEST(ToaplanCoins, EachCoinWriteLocksAndCountsAsItsTableSays) {
    struct Case {
        const char* game;
        u32 address;  // a Z80 port of the sound CPU, or a 68000 word's
        bool z80;
        std::vector<u8> values;
        std::array<bool, 2> locked;
        std::array<u32, 2> counted;
    };
    const Case cases[] = {
        {"truxton", 0x30, true, {0x00}, {true, true}, {0, 0}},
        {"truxton", 0x30, true, {0x01}, {true, false}, {0, 0}},
        {"truxton", 0x30, true, {0x02}, {false, true}, {0, 0}},
        {"truxton", 0x30, true, {0x00, 0x09}, {false, true}, {0, 0}},
        {"truxton", 0x30, true, {0x00, 0x0a}, {true, false}, {0, 0}},
        {"truxton", 0x30, true, {0x00, 0x0c}, {false, false}, {0, 0}},
        {"truxton", 0x30, true, {0x00, 0xec}, {false, false}, {0, 0}},
        {"truxton", 0x30, true, {0xe1}, {true, false}, {1, 0}},
        {"truxton", 0x30, true, {0xe2}, {false, true}, {0, 1}},
        {"truxton", 0x30, true, {0xed, 0xee, 0xed}, {false, false}, {2, 1}},
        {"truxton", 0x30, true, {0xe4, 0xe8}, {false, false}, {0, 0}},
        // Bits 2 and 3 hold the slots open, bits 0 and 1 drive the counters; 0 shuts both.
        {"tekipaki", 0x180040, false, {0x00}, {true, true}, {0, 0}},
        {"tekipaki", 0x180040, false, {0x0c}, {false, false}, {0, 0}},
        {"tekipaki", 0x180040, false, {0x0d, 0x0c, 0x0e}, {false, false}, {1, 1}},
        {"tekipaki", 0x180040, false, {0x04}, {false, true}, {0, 0}},
        {"tekipaki", 0x180040, false, {0x09}, {true, false}, {1, 0}},
        // Twin Cobra: 8 to 11 the counters' levels, 12 to 15 lock and unlock.
        {"twincobr", 0x07800a, false, {12, 15}, {true, false}, {0, 0}},
        {"twincobr", 0x07800a, false, {14, 13}, {false, true}, {0, 0}},
        {"twincobr", 0x07800a, false, {9, 8, 11, 10, 9}, {false, false}, {2, 1}},
        {"twincobr", 0x20, true, {12, 14}, {true, true}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << std::hex << " at " << c.address);
        BoardRig board(c.game);
        coin_lockout_set_all(false);
        const std::array<u32, 2> before{coin_counts[0], coin_counts[1]};
        for (const u8 value : c.values) {
            if (c.z80) {
                board.out(c.address, value, 1);
            } else {
                board.write<u16>(c.address, value);
            }
        }
        for (int slot = 0; slot < 2; ++slot) {
            EXPECT_EQ(coin_lockouts[size_t(slot)], c.locked[size_t(slot)]) << "slot " << slot;
            EXPECT_EQ(coin_counts[size_t(slot)] - before[size_t(slot)], c.counted[size_t(slot)])
                << "counter " << slot;
        }
    }
}

}  // namespace
}  // namespace vesk

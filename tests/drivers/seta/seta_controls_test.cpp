// Seta's boards: every coin, start, stick direction, button and mahjong key that a game's ports
// hold reaches a word that its program reads, with the select word written first where the board
// scans its keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/machine.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

struct Read {
    u32 address;
    u32 select = 0;  // nonzero: `value` is written here first
    u16 value = 0;
};

struct Wiring {
    const char* game;
    std::vector<Read> reads;
    int cpu = 0;
    bool bytes = false;  // an 8-bit bus
};

std::vector<Read> words(u32 from, u32 to) {
    std::vector<Read> reads;
    for (u32 a = from; a <= to; a += 2) reads.push_back({a});
    return reads;
}

std::vector<Read> bytes(std::initializer_list<u32> addresses) {
    std::vector<Read> reads;
    for (const u32 a : addresses) reads.push_back({a});
    return reads;
}

// A key port read once for each bit of its select word.
std::vector<Read> scanned(u32 keys, u32 select, int first_bit, int rows) {
    std::vector<Read> reads;
    for (int row = 0; row < rows; ++row)
        reads.push_back({keys, select, u16(1 << (first_bit + row))});
    return reads;
}

std::vector<Read> operator+(std::vector<Read> a, const std::vector<Read>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The mahjong boards' key port: the first pressed key in one mode, the special keys in the other.
std::vector<Read> srmp2_keys(u32 port_0, u32 keys) {
    return {{port_0}, {keys, keys, 1}, {keys, keys + 2, 0}};
}

const Wiring wirings[] = {
    {"thunderl", words(0xb00000, 0xb00005)},
    {"wits", words(0xb00000, 0xb00005) + words(0xb00008, 0xb0000b)},
    {"drgnunit", words(0xb00000, 0xb00005)},
    {"qzkklogy", words(0xb00000, 0xb00005)},
    {"atehate", words(0xb00000, 0xb00005)},
    {"blandia", words(0x400000, 0x400005)},
    {"blockcar", words(0x500000, 0x500005)},
    {"krzybowl", words(0x500000, 0x500005)},
    {"umanclub", words(0x400000, 0x400005)},
    {"extdwnhl", words(0x400000, 0x400005)},
    {"msgundam", words(0x400000, 0x400005)},
    {"oisipuzl", words(0x400000, 0x400005)},
    {"kiwame", words(0xd00000, 0xd00009) + scanned(0xd00000, 0xfffd0a, 0, 5)},
    {"calibr50", words(0xa00000, 0xa00019)},
    {"usclssic", words(0xb40000, 0xb40007) + words(0xb40010, 0xb40011)},
    {"tndrcade", bytes({0x1000, 0x1001, 0x1002}), 1, true},
    {"twineagl", bytes({0x1000, 0x1001, 0x1002}), 1, true},
    {"arbalest", bytes({0x1000, 0x1002, 0x1006}), 1, true},
    {"downtown", bytes({0x1000, 0x1001, 0x1002, 0x1003, 0x1004, 0x1005, 0x1006}), 1, true},
    {"srmp2", srmp2_keys(0x900000, 0xa00000)},
    {"mjyuugi", srmp2_keys(0x100000, 0x900000)},
    {"pzlbowl", words(0x500000, 0x500005)},
    {"myangel", words(0x700000, 0x700005)},
    {"myangel2", words(0x600000, 0x600005)},
    {"keithlcy", words(0x210008, 0x21000d)},
    {"survarts", words(0x210008, 0x21000d) + words(0x500008, 0x500009)},
    {"sxyreact", words(0x210008, 0x21000d) + words(0x500002, 0x500003)},
    {"hypreact", words(0x210008, 0x21000d) + scanned(0xc00000, 0xc00006, 0, 4)},
    {"hypreac2", words(0x210008, 0x21000d) + scanned(0x500000, 0x520000, 0, 4)},
    {"janjans1", words(0x210008, 0x21000d) + scanned(0x800002, 0x800000, 1, 4)},
    {"srmp4", words(0x210008, 0x21000d) + scanned(0xc0000a, 0xc0000e, 1, 4)},
    {"srmp7", words(0x210008, 0x21000d) + scanned(0x600000, 0x680000, 1, 4)},
};

TEST(SetaControls, EveryControlReachesTheWordsTheProgramReads) {
    for (const Wiring& wiring : wirings) {
        SCOPED_TRACE(wiring.game);
        BoardRig board(wiring.game);
        EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
        const auto reads = [&] {
            std::vector<u16> values;
            for (const Read& read : wiring.reads) {
                if (read.select) board.write<u16>(read.select, read.value, wiring.cpu);
                values.push_back(wiring.bytes ? board.read<u8>(read.address, wiring.cpu)
                                              : board.read<u16>(read.address, wiring.cpu));
            }
            return values;
        };
        EXPECT_EQ(controls_out_of_reach<u16>(board, reads), std::vector<std::string>{});
    }
}

// Hana Awase reads its ten buttons as the number of the lowest held, under the coin's bits; the
// first two also start a game.
TEST(SetaControls, HanaAwasesButtonsAndCoinReachItsKeyPort) {
    BoardRig board("hanaawas");
    const auto reads = [&] { return std::vector<u8>{board.in(0x00)}; };
    EXPECT_EQ(controls_out_of_reach<u8>(board, reads), std::vector<std::string>{});
}

}  // namespace
}  // namespace vesk

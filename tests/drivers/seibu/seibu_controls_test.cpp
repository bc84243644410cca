// Seibu's boards and their neighbours: every coin, start, stick direction and button that a
// game's ports hold reaches a place that one of its CPUs reads. The Pit's board reads player 2's
// controls in player 1's place while the screen is turned for them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/machine.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

struct Read {
    u32 address;
    int cpu = 0;
    bool word = false;
};

struct Wiring {
    const char* game;
    std::vector<Read> reads;
    u32 flip = 0;            // nonzero: the reads are taken again with the screen flipped here
    bool psg_ports = false;  // the AY-8910 at I/O 0x08/0x0c reads the panel on its two ports
};

std::vector<Read> bytes(u32 from, u32 to, int cpu = 0) {
    std::vector<Read> reads;
    for (u32 a = from; a <= to; ++a) reads.push_back({a, cpu});
    return reads;
}

std::vector<Read> words(u32 from, u32 to, int cpu = 0) {
    std::vector<Read> reads;
    for (u32 a = from; a <= to; a += 2) reads.push_back({a, cpu, true});
    return reads;
}

std::vector<Read> operator+(std::vector<Read> a, const std::vector<Read>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Wiring wirings[] = {
    {"cchasm", words(0xf80004, 0xf80004) + words(0xf8000a, 0xf8000a) + bytes(0x6000, 0x6000, 1)},
    {"jack", bytes(0xb500, 0xb505)},
    {"zzyzzyxx", bytes(0xb500, 0xb505)},
    {"freeze", bytes(0xb500, 0xb505)},
    {"sucasino", bytes(0xb500, 0xb505)},
    {"thepit", bytes(0xa000, 0xa000) + bytes(0xa800, 0xa800), 0xb006},
    {"intrepid", bytes(0xa000, 0xa000) + bytes(0xa800, 0xa800), 0xb006},
    {"portman", bytes(0xa000, 0xa000) + bytes(0xa800, 0xa800), 0xb006},
    {"bagman", {}, 0, true},
    {"pickin", {}, 0, true},
    {"timelimt", bytes(0xa000, 0xa000) + bytes(0xa800, 0xa800)},
    {"stinger", bytes(0xf008, 0xf008) + bytes(0xf010, 0xf010) + bytes(0xf018, 0xf018)},
    {"wiz", bytes(0xf008, 0xf008) + bytes(0xf010, 0xf010) + bytes(0xf018, 0xf018)},
    {"kncljoe", bytes(0xd800, 0xd804)},
    {"empcity", bytes(0xc200, 0xc205)},
    {"dynduke", bytes(0x0b000, 0x0b003) + bytes(0x4013, 0x4013, 2)},
    {"raiden", bytes(0x0b000, 0x0b003) + bytes(0x4013, 0x4013, 2)},
    {"raidena", bytes(0x0e000, 0x0e003) + bytes(0x4013, 0x4013, 2)},
    {"dcon", words(0xe0000, 0xe0004) + bytes(0x4013, 0x4013, 1)},
    {"sdgndmps", words(0xe0000, 0xe0004) + bytes(0x4013, 0x4013, 1)},
    {"cabal", words(0xa0010, 0xa0010) + bytes(0x4013, 0x4013, 1)},
    {"cabalbl", words(0xa0008, 0xa0008) + words(0xa0010, 0xa0010) + bytes(0x4006, 0x4006, 1)},
    {"bloodbro", words(0xe0000, 0xe0004) + bytes(0x4013, 0x4013, 1)},
    {"skysmash", words(0xe0000, 0xe0004) + bytes(0x4013, 0x4013, 1)},
};

TEST(SeibuControls, EveryControlReachesWhatAProgramReads) {
    for (const Wiring& wiring : wirings) {
        SCOPED_TRACE(wiring.game);
        BoardRig board(wiring.game);
        EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
        const auto take = [&](std::vector<u16>& values) {
            for (const Read& read : wiring.reads) {
                values.push_back(read.word ? board.read<u16>(read.address, read.cpu)
                                           : board.read(read.address, read.cpu));
            }
            if (!wiring.psg_ports) return;
            for (const u8 reg : {14, 15}) {
                board.out(0x08, reg);
                values.push_back(board.in(0x0c));
            }
        };
        const std::function<std::vector<u16>()> reads = [&] {
            std::vector<u16> values;
            take(values);
            if (wiring.flip) {
                board.write(wiring.flip, 1);
                take(values);
                board.write(wiring.flip, 0);
            }
            return values;
        };
        EXPECT_EQ(controls_out_of_reach<u16>(board, reads), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vesk

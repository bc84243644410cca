// The controls of the smaller Z80 boards: every coin, start, stick direction and button reaches an
// address or I/O port that the program reads.
#include <gtest/gtest.h>

#include "support/control_probe.h"

namespace vesk {
namespace {

struct Reads {
    u32 from, to;     // from..to inclusive
    bool io = false;  // the CPU's I/O space rather than its memory
};

struct ControlReads {
    const char* game;
    std::vector<Reads> reads;
};

const ControlReads control_reads[] = {
    {"buggychl", {{0xd600, 0xd603}, {0xd608, 0xd609}}},
    {"40love", {{0x8808, 0x880d}}},
    {"undoukai", {{0xa808, 0xa80d}}},
    {"flstory", {{0xd800, 0xd806}}},
    {"onna34ro", {{0xd800, 0xd806}}},
    {"lsasquad", {{0xe800, 0xe807}}},
    {"storming", {{0xe800, 0xe807}}},
    {"lkage", {{0xf080, 0xf087}}},
    {"lkageb", {{0xf080, 0xf087}}},
    {"retofinv", {{0xc000, 0xc007}}},
    {"retofin1", {{0xc000, 0xc007}}},
    {"tsamurai", {{0xf800, 0xf805}}},
    {"m660", {{0xf800, 0xf805}}},
    {"vsgongf", {{0xf800, 0xf805}}},
    {"grchamp", {{0x00, 0x06, true}}},
    {"crbaloon", {{0x00, 0x03, true}}},
    {"bking2", {{0x00, 0x06, true}}},
    {"fightrol", {{0xf800, 0xf805}}},
};

TEST(TaitoZ80Boards, EveryControlReachesWhatTheProgramReads) {
    for (const ControlReads& game : control_reads) {
        SCOPED_TRACE(game.game);
        BoardRig board(game.game);
        const auto reads = [&] {
            std::vector<u8> values;
            for (const auto& [from, to, io] : game.reads) {
                for (u32 address = from; address <= to; ++address)
                    values.push_back(io ? board.in(address) : board.read(address));
            }
            return values;
        };
        EXPECT_EQ(controls_out_of_reach<u8>(board, reads), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vesk

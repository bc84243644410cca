// The Pacific Novelty boards: every coin, start, stick direction and button reaches the program,
// through Mr. F. Lea's I/O CPU and its sound chips' ports, and through the bitplane boards' input
// select.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/machine.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

constexpr int mrflea_io_cpu = 1;

// Each of the two sound chips' register selects, 15 and 14, then a read of its data port.
std::vector<u8> mrflea_reads(BoardRig& board) {
    std::vector<u8> values;
    for (const u8 chip_port : {0x40, 0x44}) {
        for (const u8 select : {0x0f, 0x0e}) {
            board.out(chip_port + 1, select, mrflea_io_cpu);
            values.push_back(board.in(chip_port, mrflea_io_cpu));
        }
    }
    return values;
}

std::vector<u8> thief_reads(BoardRig& board) {
    std::vector<u8> values;
    for (const u8 select : {0x01, 0x02, 0x04, 0x08}) {
        board.out(0x30, select);
        values.push_back(board.in(0x31));
    }
    return values;
}

TEST(PacificControls, EveryControlReachesTheProgram) {
    {
        BoardRig board("mrflea");
        EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
        const auto reads = [&] { return mrflea_reads(board); };
        EXPECT_EQ(controls_out_of_reach<u8>(board, reads), std::vector<std::string>{});
    }
    for (const char* game : {"sharkatt", "thief", "natodef"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
        const auto reads = [&] { return thief_reads(board); };
        EXPECT_EQ(controls_out_of_reach<u8>(board, reads), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vesk

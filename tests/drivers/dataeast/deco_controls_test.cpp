// The controls of Data East's 8-bit boards and of the HuC6280 board: every coin, start, stick
// direction and button reaches a byte that the program reads, and Trio The Punch's through the
// latch that chooses what its one input address returns.
#include <gtest/gtest.h>

#include <optional>

#include "support/control_probe.h"

namespace vesk {
namespace {

struct Read {
    u32 address;
    bool port = false;                                        // in the Z80's I/O space
    std::optional<std::pair<u32, u8>> select = std::nullopt;  // written first
};

struct ControlReads {
    const char* game;
    std::vector<Read> reads;
};

std::vector<Read> memory(std::initializer_list<u32> addresses) {
    std::vector<Read> reads;
    for (const u32 address : addresses) reads.push_back({address});
    return reads;
}

std::vector<Read> ports(std::initializer_list<u32> addresses) {
    std::vector<Read> reads;
    for (const u32 address : addresses) reads.push_back({address, true});
    return reads;
}

std::vector<Read> triothep_reads() {
    std::vector<Read> reads;
    for (u8 select = 0; select < 5; ++select)
        reads.push_back({0x1ff000, false, {{0x1ff000, select}}});
    return reads;
}

const ControlReads control_reads[] = {
    {"kchamp", ports({0x80, 0x90, 0x98, 0xa0})},
    {"kchampvs", ports({0x00, 0x40, 0x80, 0xc0})},
    {"firetrap", memory({0xf010, 0xf011, 0xf012, 0xf016})},
    {"brkthru", memory({0x1800, 0x1801, 0x1803})},
    {"darwin", memory({0x0800, 0x0801, 0x0803})},
    {"shootout", memory({0x1001, 0x1002})},
    {"shootouj", memory({0x1001, 0x1002})},
    {"sidepckt", memory({0x3000, 0x3001, 0x3003})},
    {"exprraid", memory({0x1801, 0x1802})},
    {"pcktgal", memory({0x1800, 0x1a00})},
    {"actfancr", memory({0x130000, 0x130001, 0x140000})},
    {"triothep", triothep_reads()},
};

TEST(DecoControls, EveryControlReachesAByteTheProgramReads) {
    for (const ControlReads& game : control_reads) {
        SCOPED_TRACE(game.game);
        BoardRig board(game.game);
        const auto reads = [&] {
            std::vector<u32> values;
            for (const Read& read : game.reads) {
                if (read.select) board.write(read.select->first, read.select->second);
                values.push_back(read.port ? board.in(read.address) : board.read(read.address));
            }
            return values;
        };
        EXPECT_EQ(controls_out_of_reach<u32>(board, reads), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vesk

#include <gtest/gtest.h>

#include "support/control_probe.h"

namespace vesk {
namespace {

// The words at which the program reads its controls, as each board's map lays them out.
std::vector<u16> words_at(BoardRig& board, u32 first, int count, u32 stride = 2) {
    std::vector<u16> values;
    for (int i = 0; i < count; ++i) values.push_back(board.read<u16>(first + stride * u32(i)));
    return values;
}

struct Case {
    const char* game;
    u32 ports;  // the first port's address
    int count;
    u32 stride = 2;
};

// Every coin, start, direction and button of the Williams and Midway TMS34010 boards' games
// changes what the program reads at its ports.
TEST(MidwayTms34010Boards, EveryControlReachesThePorts) {
    constexpr Case cases[] = {
        {"narc", 0x380000, 6},     {"trog", 0x380000, 6},     {"strkforc", 0x380000, 6},
        {"smashtv", 0x380000, 6},  {"hiimpact", 0x380000, 6}, {"mkla1", 0x380000, 6},
        {"term2", 0x380000, 6},    {"totcarn", 0x380000, 6},  {"mk", 0x2c0000, 4},
        {"mk2", 0x2c0000, 4},      {"nbajam", 0x2c0000, 4},   {"mk3", 0x300000, 4},
        {"wwfmania", 0x300000, 4}, {"openice", 0x300000, 4},  {"nbahangt", 0x300000, 4},
        {"rmpgwt", 0x300000, 4},   {"revx", 0x0c180000, 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        const std::function<std::vector<u16>()> reads = [&] {
            return words_at(board, c.ports, c.count, c.stride);
        };
        EXPECT_EQ(controls_out_of_reach<u16>(board, reads), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vesk

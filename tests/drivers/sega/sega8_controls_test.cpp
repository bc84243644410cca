// The controls of the G80 vector and raster boards, Zaxxon, Turbo and its relatives, and the
// smaller Sega and Deniam boards: every coin, start, stick direction and button reaches a byte
// that the program reads, through the switch multiplexers where a board has them.
#include <gtest/gtest.h>

#include <optional>

#include "support/control_probe.h"

namespace vesk {
namespace {

enum class Bus { memory, port, word };

struct Read {
    Bus bus;
    u32 address;
    // A latch the program writes first to choose what the address returns.
    std::optional<std::pair<u32, u8>> select = std::nullopt;
};

struct ControlReads {
    const char* game;
    std::vector<Read> reads;
};

std::vector<Read> ports(std::initializer_list<u32> addresses) {
    std::vector<Read> reads;
    for (const u32 address : addresses) reads.push_back({Bus::port, address});
    return reads;
}

std::vector<Read> memory(std::initializer_list<u32> addresses) {
    std::vector<Read> reads;
    for (const u32 address : addresses) reads.push_back({Bus::memory, address});
    return reads;
}

std::vector<Read> plus(std::vector<Read> reads, std::initializer_list<Read> more) {
    reads.insert(reads.end(), more);
    return reads;
}

// The G80 multiplexer's four control ports, and port 0xfc as each game wires it.
const std::vector<Read> g80_switches = ports({0xf8, 0xf9, 0xfa, 0xfb});
const Read g80_buttons_by_select{Bus::port, 0xfc, std::pair{0xf8u, u8(0x01)}};

const ControlReads control_reads[] = {
    {"spacfury", plus(g80_switches, {{Bus::port, 0xfc}})},
    {"zektor", plus(g80_switches, {g80_buttons_by_select})},
    {"tacscan", plus(g80_switches, {g80_buttons_by_select})},
    {"startrek", plus(g80_switches, {g80_buttons_by_select})},
    {"elim2", plus(g80_switches, {{Bus::port, 0xfc}})},
    {"elim4", plus(g80_switches, {{Bus::port, 0xfc, std::pair{0xf8u, u8(0x1e)}},
                                  {Bus::port, 0xfc, std::pair{0xf8u, u8(0x1f)}}})},
    {"astrob", ports({0xf8, 0xf9, 0xfa, 0xfb, 0xfc})},
    {"005", ports({0xf8, 0xf9, 0xfa, 0xfb, 0xfc})},
    {"monsterb", ports({0xf8, 0xf9, 0xfa, 0xfb, 0xfc})},
    {"spaceod", ports({0xf8, 0xf9, 0xfa, 0xfb, 0xfc})},
    {"pignewt", ports({0xf8, 0xf9, 0xfa, 0xfb, 0xfc})},
    {"sindbadm", ports({0xf8, 0xf9, 0xfa, 0xfb, 0xfc, 0x81})},
    {"zaxxon", memory({0xc000, 0xc001, 0xc100})},
    {"szaxxon", memory({0xc000, 0xc001, 0xc100})},
    {"futspy", memory({0xc000, 0xc001, 0xc100})},
    {"razmataz", memory({0xc004, 0xc00c, 0xc100})},
    {"ixion", memory({0xc001, 0xc100})},
    {"congo", memory({0xc000, 0xc001, 0xc008})},
    {"turbo", memory({0xfd00})},
    {"subroc3d", memory({0xa800, 0xa801})},
    {"buckrog", memory({0xe800, 0xe801})},
    {"suprloco", memory({0xc800, 0xd000, 0xd800})},
    {"appoooh", ports({0x00, 0x01, 0x04})},
    {"bankp", ports({0x00, 0x01, 0x02})},
    {"dotrikun", ports({0x00})},
    {"angelkds", ports({0x80, 0x81, 0x82})},
    {"logicpro", {{Bus::word, 0xc44000}, {Bus::word, 0xc44002}, {Bus::word, 0xc44004}}},
    {"karianx", {{Bus::word, 0xc44000}, {Bus::word, 0xc44002}, {Bus::word, 0xc44004}}},
};

TEST(Sega8BitBoards, EveryControlReachesAByteTheProgramReads) {
    for (const ControlReads& game : control_reads) {
        SCOPED_TRACE(game.game);
        BoardRig board(game.game);
        const auto reads = [&] {
            std::vector<u32> values;
            for (const Read& read : game.reads) {
                if (read.select) board.out(read.select->first, read.select->second);
                switch (read.bus) {
                case Bus::memory: values.push_back(board.read<u8>(read.address)); break;
                case Bus::port: values.push_back(board.in(read.address)); break;
                case Bus::word: values.push_back(board.read<u16>(read.address)); break;
                }
            }
            return values;
        };
        EXPECT_EQ(controls_out_of_reach<u32>(board, reads), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vesk

// How each Capcom board hands its sound command over: the byte the main CPU writes, read where the
// sound CPU (and a sample board's Z80) reads it, from the lane the board's handler takes.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/board_rig.h"

namespace vesk {
namespace {

enum class Bus { byte, word, port };

struct Access {
    int cpu;
    u32 address;
    Bus bus;
};

struct Case {
    const char* game;
    Access written;
    u16 data;
    std::vector<Access> read;  // each reads the command's byte
    u8 command;
};

TEST(CapcomSound, EachCommandReachesWhereItsSoundCpusReadIt) {
    const Case cases[] = {
        {"vulgus", {0, 0xc800, Bus::byte}, 0x5a, {{1, 0x6000, Bus::byte}}, 0x5a},
        {"1942", {0, 0xc800, Bus::byte}, 0x5a, {{1, 0x6000, Bus::byte}}, 0x5a},
        {"exedexes", {0, 0xc800, Bus::byte}, 0x5a, {{1, 0x6000, Bus::byte}}, 0x5a},
        {"commando", {0, 0xc800, Bus::byte}, 0x5a, {{1, 0x6000, Bus::byte}}, 0x5a},
        {"gunsmoke", {0, 0xc800, Bus::byte}, 0x5a, {{1, 0xc800, Bus::byte}}, 0x5a},
        {"1943", {0, 0xc800, Bus::byte}, 0x5a, {{1, 0xc800, Bus::byte}}, 0x5a},
        {"sonson", {0, 0x3010, Bus::byte}, 0x5a, {{1, 0xa000, Bus::byte}}, 0x5a},
        {"gng", {0, 0x3a00, Bus::byte}, 0x5a, {{1, 0xc800, Bus::byte}}, 0x5a},
        {"srumbler", {0, 0x400e, Bus::byte}, 0x5a, {{1, 0xe000, Bus::byte}}, 0x5a},
        {"lwings", {0, 0xf80c, Bus::byte}, 0x5a, {{1, 0xc800, Bus::byte}}, 0x5a},
        // Trojan's sample board reads the same latch at its port 0; Avengers' the byte its main
        // CPU stores at 0xf80d.
        {"trojan",
         {0, 0xf80c, Bus::byte},
         0x5a,
         {{1, 0xc800, Bus::byte}, {2, 0x00, Bus::port}},
         0x5a},
        {"avengers", {0, 0xf80d, Bus::byte}, 0x33, {{2, 0x00, Bus::port}}, 0x33},
        {"sidearms", {0, 0xc800, Bus::byte}, 0x5a, {{1, 0xd000, Bus::byte}}, 0x5a},
        {"blktiger", {0, 0x00, Bus::port}, 0x5a, {{1, 0xc800, Bus::byte}}, 0x5a},
        // The 68000 boards: Bionic Commando's low byte of a word, Tiger Road's high byte at
        // 0xfe4002, Last Duel's and Mad Gear's low byte at 0xfc4002, Street Fighter's at 0xc0001c
        // (its sample board reads the same latch at port 1).
        {"bionicc", {0, 0xfffff8, Bus::word}, 0x125a, {{1, 0xa000, Bus::byte}}, 0x5a},
        {"tigeroad", {0, 0xfe4002, Bus::word}, 0x5a12, {{1, 0xe000, Bus::byte}}, 0x5a},
        {"toramich", {0, 0xfe4002, Bus::word}, 0x5a12, {{1, 0xe000, Bus::byte}}, 0x5a},
        {"lastduel", {0, 0xfc4002, Bus::word}, 0x125a, {{1, 0xf800, Bus::byte}}, 0x5a},
        {"madgear", {0, 0xfc4002, Bus::word}, 0x125a, {{1, 0xf006, Bus::byte}}, 0x5a},
        {"sf1",
         {0, 0xc0001c, Bus::word},
         0x125a,
         {{1, 0xc800, Bus::byte}, {2, 0x01, Bus::port}},
         0x5a},
        // Tiger Road's MSM5205 board: the sound CPU's port 0x7f to the sample CPU's port 0.
        {"toramich", {1, 0x7f, Bus::port}, 0x44, {{2, 0x00, Bus::port}}, 0x44},
    };
    for (const Case& test : cases) {
        BoardRig board(test.game);
        switch (test.written.bus) {
        case Bus::byte: board.write(test.written.address, u8(test.data), test.written.cpu); break;
        case Bus::word: board.write<u16>(test.written.address, test.data, test.written.cpu); break;
        case Bus::port: board.out(test.written.address, u8(test.data), test.written.cpu); break;
        }
        board.run_frames(1);
        for (const Access& read : test.read) {
            const u8 value = read.bus == Bus::port ? board.in(read.address, read.cpu)
                                                   : board.read(read.address, read.cpu);
            EXPECT_EQ(value, test.command)
                << test.game << ", CPU " << read.cpu << " at " << std::hex << read.address;
        }
    }
    // Bionic Commando's command word reads back whole.
    BoardRig board("bionicc");
    board.write<u16>(0xfffff8, 0x125a);
    EXPECT_EQ(board.read<u16>(0xfffff8), 0x125a);
}

}  // namespace
}  // namespace vesk

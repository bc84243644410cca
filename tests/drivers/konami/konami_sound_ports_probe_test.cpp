// The K053260's two-way ports between a board's main CPU and its sound CPU: the main CPU writes
// registers 0 and 1 and reads the sound CPU's answers in registers 2 and 3, each in the low byte
// (Golfing Greats: the high byte) of a word at the board's rows; the sound CPU reaches all of them
// at its own. Each register holds a value of its own; a write past the main CPU's write rows
// reaches none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/board_rig.h"

namespace vesk {
namespace {

struct Ports {
    const char* game;
    int sound_cpu;
    u32 sound;                  // register 0 on the sound CPU's map
    u32 main;                   // register 0 (write) and 2 (read) on the main CPU's
    std::vector<int> writable;  // registers the main CPU's words 0 and 1 write (-1: none)
    bool high = false;          // in the high byte of the word
};

TEST(KonamiSoundPorts, EachCpuReachesTheOthersK053260RegistersAtItsRows) {
    const Ports boards[] = {
        // Asterix: one word of writes (register 0), two of reads (registers 2 and 3).
        {"asterix", 1, 0xfa00, 0x380200, {0, -1}},
        // Over Drive: two words each way, for each of the two chips.
        {"overdriv", 2, 0x0400, 0x1d8000, {0, 1}},
        {"overdriv", 2, 0x0600, 0x1e0000, {0, 1}},
        // The later TMNT boards: one word of writes, two of reads.
        {"lgtnfght", 1, 0xc000, 0x0a0020, {0, -1}},
        {"blswhstl", 1, 0xfa00, 0x780600, {0, -1}},
        {"tmnt2", 1, 0xfa00, 0x5c0600, {0, -1}},
        {"ssriders", 1, 0xfa00, 0x5c0600, {0, -1}},
        {"thndrx2", 1, 0xfc00, 0x400000, {0, -1}},
        // Golfing Greats: both words each way, in the high bytes.
        {"glfgreat", 1, 0xf800, 0x125000, {0, 1}, true},
    };
    for (const Ports& p : boards) {
        SCOPED_TRACE(std::string(p.game) + " at " + std::to_string(p.main));
        BoardRig board(p.game);
        board.write(p.sound + 2, 0x5a, p.sound_cpu);
        board.write(p.sound + 3, 0xa5, p.sound_cpu);
        const auto lane = [&](u32 at) {
            const u16 word = board.read<u16>(at);
            return p.high ? word >> 8 : word & 0xff;
        };
        EXPECT_EQ(lane(p.main), 0x5a);
        EXPECT_EQ(lane(p.main + 2), 0xa5);

        const auto in_lane = [&](u8 v) { return p.high ? u16(v << 8) : u16(v); };
        board.write<u16>(p.main, in_lane(0x3c));
        board.write<u16>(p.main + 2, in_lane(0xc3));
        board.write<u16>(p.main + 4, in_lane(0x99));  // the first word past the rows
        const u8 answers[2] = {0x3c, 0xc3};
        for (u32 word = 0; word < 2; ++word) {
            const int reg = p.writable[word];
            if (reg >= 0) {
                EXPECT_EQ(board.read(p.sound + u32(reg), p.sound_cpu), answers[word]);
            } else {
                EXPECT_EQ(board.read(p.sound + word, p.sound_cpu), 0) << "word " << word;
            }
        }
        EXPECT_EQ(board.read(p.sound + 2, p.sound_cpu), 0x5a) << "the answers stay";
        EXPECT_EQ(board.read(p.sound + 3, p.sound_cpu), 0xa5);
        EXPECT_EQ(board.read(p.sound + 4, p.sound_cpu), 0) << "nothing past the rows";
    }
}

}  // namespace
}  // namespace vesk

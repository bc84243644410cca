// Dead Eye's and Gypsy Juggler's cycle counter at 0x0c02 and Dead Eye's coin interrupt, seen by
// the main CPU's own programs. The counter counts the CPU's cycles since the last vertical blank,
// eight bits, read with bit 0 as bit 7 and so on: the program waits for SENSE (which the vertical
// blank turns over) to rise, then reads the counter 256 times at a fixed pace and stores each
// read in its RAM. A coin interrupts the CPU once, through vector 0x82, at the first frame that
// sees it held.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/bits.h"
#include "core/regions.h"
#include "support/board_rig.h"
#include "support/port_reads.h"

namespace vesk {
namespace {

u8 reversed_byte(u8 value) {
    u8 result = 0;
    for (int n = 0; n < 8; ++n) result |= u8(bit(value, n) << (7 - n));
    return result;
}

// 2650 code; the cycle counts are the 2650's own, by operation.
const std::vector<u8> counter_reader = {
    0xb4, 0x80,        // 0000 TPSU 0x80         SENSE set?                      2 cycles
    0x98, 0x7c,        // 0002 BCFR,eq 0x0000    no: ask again                   3
    0x05, 0xff,        // 0004 LODI,r1 0xff      the store's index, before 0     2
    0x06, 0x00,        // 0006 LODI,r2 0x00      256 reads                       2
    0x0c, 0x0c, 0x02,  // 0008 LODA,r0 0x0c02    the counter                     4
    0xcd, 0x2e, 0x00,  // 000b STRA,r0 0x0e00,r1+                                4
    0xfa, 0x78,        // 000e BDRR,r2 0x0008    the next read                   3
    0x40,              // 0010 HALT
};
constexpr int cycles_a_read = 4 + 4 + 3;

// The first read, at most one turn of the wait and the instructions before it after the blank,
// gives a small count; each later one 11 cycles more, on through the frame and round past 255, as
// a counter does.
TEST(DeadEyeCounterProbe, TheCounterCountsOnFromTheVerticalBlank) {
    for (const char* game : {"deadeye", "gypsyjug"}) {
        SCOPED_TRACE(game);
        BoardRig board(game, region_with(REGION_TYPE_CPU1, {{0x0000, counter_reader}}));
        board.run_frames(2);
        std::vector<int> counts;
        for (u32 at = 0x0e00; at <= 0x0eff; ++at) counts.push_back(reversed_byte(board.read(at)));
        EXPECT_LE(counts[0], (2 + 3) + (2 + 3) + 2 + 2 + 4) << "the first read after the blank";
        std::string steps;
        for (size_t n = 1; n < counts.size(); ++n) {
            const int step = (counts[n] - counts[n - 1]) & 0xff;
            if (step != cycles_a_read)
                steps += " read " + std::to_string(n) + ": " + std::to_string(step);
        }
        EXPECT_EQ(steps, "") << "the first count " << counts[0];
    }
}

// 2650 code that reads the counter once right after each vertical blank, as SENSE rises and as
// it falls, storing each read in turn from 0x0e00.
const std::vector<u8> blank_reader = {
    0x05, 0xff,        // 0000 LODI,r1 0xff
    0xb4, 0x80,        // 0002 TPSU 0x80         SENSE set?
    0x98, 0x7c,        // 0004 BCFR,eq 0x0002    no: ask again
    0x0c, 0x0c, 0x02,  // 0006 LODA,r0 0x0c02
    0xcd, 0x2e, 0x00,  // 0009 STRA,r0 0x0e00,r1+
    0xb4, 0x80,        // 000c TPSU 0x80         SENSE still set?
    0x18, 0x7c,        // 000e BCTR,eq 0x000c    yes: ask again
    0x0c, 0x0c, 0x02,  // 0010 LODA,r0 0x0c02
    0xcd, 0x2e, 0x00,  // 0013 STRA,r0 0x0e00,r1+
    0x1b, 0x6a,        // 0016 BCTR,un 0x0002
};

// Every frame, the first read after the blank is small (at most a turn of the wait and the read
// itself), whatever the frame before ran.
TEST(DeadEyeCounterProbe, EachFramesFirstReadIsSmall) {
    for (const char* game : {"deadeye", "gypsyjug"}) {
        SCOPED_TRACE(game);
        BoardRig board(game, region_with(REGION_TYPE_CPU1, {{0x0000, blank_reader}}));
        board.run_frames(61);
        std::string large;
        for (u32 n = 0; n < 60; ++n) {
            const int count = reversed_byte(board.read(0x0e00 + n));
            if (count > (2 + 3) + 4 + (2 + 3))
                large += " frame " + std::to_string(n) + ": " + std::to_string(count);
        }
        EXPECT_EQ(large, "");
    }
}

// 2650 code: the interrupt's vector 0x82 is a call through the pointer at 0x0002, here to a count
// of interrupts at 0x0e00.
const std::map<u32, std::vector<u8>> coin_counter = {
    {0x0000,
     {0x1b, 0x0e,    // BCTR,un 0x0010
      0x00, 0x40}},  // the pointer: 0x0040
    {0x0010,
     {0x74, 0x20,    // CPSU 0x20         interrupts on
      0x1b, 0x7e}},  // BCTR,un 0x0012
    {0x0040,
     {0x0c, 0x0e, 0x00,  // LODA,r0 0x0e00
      0x84, 0x01,        // ADDI,r0 1
      0xcc, 0x0e, 0x00,  // STRA,r0 0x0e00
      0x37}},            // RETE,un
};

// Held over three frames, a coin interrupts once; let go for a frame and held again, once more.
TEST(DeadEyeCounterProbe, ACoinHeldInterruptsOnce) {
    BoardRig board("deadeye", region_with(REGION_TYPE_CPU1, coin_counter));
    board.run_frames(1);
    EXPECT_EQ(board.read(0x0e00), 0) << "no coin";
    set_port(3, 0x01);
    board.run_frames(3);
    EXPECT_EQ(board.read(0x0e00), 1) << "held";
    set_port(3, 0x00);
    board.run_frames(1);
    set_port(3, 0x01);
    board.run_frames(2);
    EXPECT_EQ(board.read(0x0e00), 2) << "let go and held again";
}

}  // namespace
}  // namespace vesk

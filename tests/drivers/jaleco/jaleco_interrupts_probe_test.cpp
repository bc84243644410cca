// The main CPUs' interrupts on the Jaleco and NMK Z80 boards, counted by a program that stands in
// for the game's: the two restarts of a frame on the Argus family and Psychic 5, one of each;
// Momoko 120%'s one interrupt a frame; the coin's NMI on Exerion (active high) and Sky Fox (either
// slot, active low), once a frame while the coin is in and none without it.
#include <gtest/gtest.h>

#include <array>

#include "drivers/dataeast/port_values.h"
#include "support/z80_counters.h"

namespace vesk {
namespace {

TEST(JalecoInterruptsProbe, EachBoardTakesItsInterruptsEachFrame) {
    struct Case {
        const char* game;
        Z80Counters counters;
        int coin_port;              // -1: none
        u16 coin;                   // the port's value with a coin in
        u8 nmi, irq, rst08, rst10;  // in five frames
    } const cases[] = {
        {"argus", {.stack = 0xf000, .nmi = 0xe000, .irq = 0xe010, .mode = 0}, -1, 0, 0, 0, 5, 5},
        {"valtric", {.stack = 0xf000, .nmi = 0xe000, .irq = 0xe010, .mode = 0}, -1, 0, 0, 0, 5, 5},
        {"butasan", {.stack = 0xf000, .nmi = 0xe000, .irq = 0xe010, .mode = 0}, -1, 0, 0, 0, 5, 5},
        {"psychic5", {.stack = 0xf000, .nmi = 0xe000, .irq = 0xe010, .mode = 0}, -1, 0, 0, 0, 5, 5},
        {"momoko", {.stack = 0xd000, .nmi = 0xc000, .irq = 0xc010}, -1, 0, 0, 5, 0, 0},
        {"exerion", {.stack = 0x6800, .nmi = 0x6000, .irq = 0x6010}, 4, 0x01, 5, 0, 0, 0},
        {"exerion", {.stack = 0x6800, .nmi = 0x6000, .irq = 0x6010}, 4, 0x00, 0, 0, 0, 0},
        {"skyfox", {.stack = 0xd000, .nmi = 0xc000, .irq = 0xc010}, 4, 0xfe, 5, 0, 0, 0},
        {"skyfox", {.stack = 0xd000, .nmi = 0xc000, .irq = 0xc010}, 4, 0xfd, 5, 0, 0, 0},
        {"skyfox", {.stack = 0xd000, .nmi = 0xc000, .irq = 0xc010}, 4, 0xff, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " coin port value " << c.coin);
        BoardRig board(c.game, c.counters.program(REGION_TYPE_CPU1));
        if (c.coin_port >= 0) set_port(c.coin_port, c.coin);
        board.run_frames(2);
        const auto counts = [&] {
            return std::array<u8, 4>{board.read(c.counters.nmi), board.read(c.counters.irq),
                                     board.read(u16(c.counters.irq + 1)),
                                     board.read(u16(c.counters.irq + 2))};
        };
        const std::array<u8, 4> before = counts();
        board.run_frames(5);
        const std::array<u8, 4> after = counts();
        EXPECT_EQ(u8(after[0] - before[0]), c.nmi) << "NMIs";
        EXPECT_EQ(u8(after[1] - before[1]), c.irq) << "RST 38h";
        EXPECT_EQ(u8(after[2] - before[2]), c.rst08) << "RST 08h";
        EXPECT_EQ(u8(after[3] - before[3]), c.rst10) << "RST 10h";
    }
}

}  // namespace
}  // namespace vesk

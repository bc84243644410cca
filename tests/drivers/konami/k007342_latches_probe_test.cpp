// The latches of the K007342 and K007420 boards beyond their program banks: Rock 'n Rage's,
// Battlantis's and Blades of Steel's coin counters, lamps and sprite banks by their bits, Rock 'n
// Rage's video register kept whole, Blades of Steel's four trackball axes at 0x2f00-0x2f03, each
// answering from its own port, and its sound CPU's speech bank.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/bits.h"
#include "core/cabinet.h"
#include "core/input_port.h"
#include "core/state_image.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

TEST(K007342Latches, EachLatchBitActsAlone) {
    struct Case {
        const char* game;
        u32 address;
        u8 data;
        std::array<u32, 2> coins;
        u32 lamps;
        u32 sprite_bank;
        u8 vreg;
    };
    const Case cases[] = {
        // Rock 'n Rage 0x2f40: bits 0-1 the coin counters (4-6 the bank).
        {"rockrage", 0x2f40, 0x01, {1, 0}, 0, 0, 0},
        {"rockrage", 0x2f40, 0x02, {0, 1}, 0, 0, 0},
        {"rockrage", 0x2f40, 0xfc, {0, 0}, 0, 0, 0},
        // Its video register: the whole byte kept.
        {"rockrage", 0x2f00, 0xa5, {0, 0}, 0, 0, 0xa5},
        // Battlantis 0x2e08: bits 4-5 the coin counters; 0x2e0c bit 0 the sprite bank.
        {"battlnts", 0x2e08, 0x10, {1, 0}, 0, 0, 0},
        {"battlnts", 0x2e08, 0x20, {0, 1}, 0, 0, 0},
        {"battlnts", 0x2e08, 0xcf, {0, 0}, 0, 0, 0},
        {"battlnts", 0x2e0c, 0x01, {0, 0}, 0, 0x400, 0},
        {"battlnts", 0x2e0c, 0xfe, {0, 0}, 0, 0, 0},
        // Blades of Steel 0x2f40: bits 0-1 the coin counters, 2-3 the lamps, 7 the sprite bank.
        {"bladestl", 0x2f40, 0x03, {1, 1}, 0, 0, 0},
        {"bladestl", 0x2f40, 0x04, {0, 0}, 1, 0, 0},
        {"bladestl", 0x2f40, 0x08, {0, 0}, 2, 0, 0},
        {"bladestl", 0x2f40, 0x80, {0, 0}, 0, 0x400, 0},
        {"bladestl", 0x2f40, 0x70, {0, 0}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " " + std::to_string(c.address) + " = " +
                     std::to_string(c.data));
        BoardRig board(c.game);
        board.write(c.address, c.data);
        EXPECT_EQ(coin_counts[0], c.coins[0]);
        EXPECT_EQ(coin_counts[1], c.coins[1]);
        EXPECT_EQ(led_state & 3, c.lamps);
        const std::vector<u8> image = state_image_save();
        EXPECT_EQ(state_entry<u8>(image, "rockrage 0 0"), c.vreg);
        EXPECT_EQ(state_entry<u32>(image, "rockrage 0 1"), c.sprite_bank);
    }
}

// Axis n at 0x2f00 + n reads port 5 + n: bit 7 whether the axis went past a half turn since the
// last read (the difference's bit 7), bits 0-6 its position halved.
TEST(K007342Latches, BladesOfSteelsTrackballsAnswerEachFromItsOwnPort) {
    BoardRig board("bladestl");
    const u8 positions[4] = {0x9a, 0x35, 0xe1, 0x4c};
    for (int n = 0; n < 4; ++n) set_port(5 + n, positions[n]);
    for (u32 n = 0; n < 4; ++n) {
        const u8 v = u8(input_port_read(5 + int(n)));
        ASSERT_EQ(v, positions[n]) << "axis " << n;
        EXPECT_EQ(board.read(0x2f00 + n), u8((v & 0x80) | v >> 1)) << "axis " << n;
        EXPECT_EQ(board.read(0x2f00 + n), u8(v >> 1)) << "axis " << n << " read again";
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Blades of Steel's YM2203 port B (register 0x0f) gives the uPD7759 its 128 KB of samples by bits
// 3-5; the port's other bits bank nothing.
TEST(K007342Latches, BladesOfSteelsPortBBanksTheSpeechByBits3To5) {
    struct Case {
        u8 data;
        u32 base;
    };
    for (const Case& c :
         {Case{0x08, 0x20000}, Case{0x38, 0xe0000}, Case{0x28, 0xa0000}, Case{0xc7, 0x00000}}) {
        SCOPED_TRACE(std::to_string(c.data));
        BoardRig board("bladestl");
        board.write(0x1000, 0x07, 1);  // both ports out
        board.write(0x1001, 0xc0, 1);
        board.write(0x1000, 0x0f, 1);
        board.write(0x1001, c.data, 1);
        EXPECT_EQ(state_entry<u32>(state_image_save(), "uPD7759 0 bank base"), c.base);
    }
}

}  // namespace
}  // namespace vesk

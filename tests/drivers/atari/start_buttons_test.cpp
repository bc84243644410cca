// The Atari Games boards whose start switches double as one of the player's buttons: the button
// reads on the start's bit, pressed by its own key.
#include <gtest/gtest.h>

#include "base/bits.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

struct SharedBit {
    const char* game;
    u32 address;  // the word the program reads
    int player;
    u32 button;
    u16 mask;
};

constexpr SharedBit shared_bits[] = {
    {"eprom", 0x260000, 1, IPT_BUTTON2, 0x0100},    {"eprom", 0x260010, 2, IPT_BUTTON2, 0x0100},
    {"klaxp1", 0x260000, 1, IPT_BUTTON1, 0x0100},   {"klaxp1", 0x260010, 2, IPT_BUTTON1, 0x0100},
    {"badlands", 0xfe4000, 1, IPT_BUTTON2, 0x0010}, {"badlands", 0xfe4000, 2, IPT_BUTTON2, 0x0020},
    {"offtwall", 0x260000, 1, IPT_BUTTON1, 0x0200}, {"offtwall", 0x260000, 2, IPT_BUTTON1, 0x0002},
    {"offtwall", 0x260002, 3, IPT_BUTTON1, 0x0200}, {"pitfight", 0xfc0000, 1, IPT_BUTTON3, 0x0040},
    {"pitfight", 0xfc8000, 2, IPT_BUTTON3, 0x0040}, {"pitfight", 0xfc8000, 3, IPT_BUTTON3, 0x4000},
    {"thunderj", 0x260010, 1, IPT_BUTTON1, 0x0100}, {"thunderj", 0x260012, 2, IPT_BUTTON1, 0x0100},
    {"batman", 0x260000, 1, IPT_BUTTON1, 0x0200},   {"relief", 0x260000, 1, IPT_BUTTON4, 0x0100},
    {"relief", 0x260002, 2, IPT_BUTTON4, 0x0100},
};

TEST(AtariStartButtons, TheButtonOnAStartBitReadsPressed) {
    for (const SharedBit& c : shared_bits) {
        SCOPED_TRACE(std::string(c.game) + " player " + std::to_string(c.player));
        BoardRig board(c.game);
        board.run_frames(1);
        EXPECT_EQ(board.read<u16>(c.address) & c.mask, c.mask) << "up at rest";
        hold_active_low(c.button, c.player, true);
        board.run_frames(1);
        EXPECT_EQ(board.read<u16>(c.address) & c.mask, 0) << "held";
        hold_active_low(c.button, c.player, false);
    }
}

}  // namespace
}  // namespace vesk

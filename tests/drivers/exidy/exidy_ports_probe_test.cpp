// Every port of the Exidy boards, set to a value of its own and read where the board's handlers
// read it: a port list that counts its ports otherwise than the board moves every port after it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/input_port.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

u32 port(int number) { return own_port_value(number) & 0xff; }
u32 live(int number) { return input_port_read(number) & 0xff; }

struct Read {
    const char* what;
    bool io;  // a port of the CPU's I/O space
    u32 address;
    u32 compared;  // bits the board leaves as the port gives them
    std::function<u32()> expected;
};

struct Board {
    const char* game;
    std::vector<Read> reads;
};

u32 gray(u32 i) { return i ^ (i >> 1); }

TEST(ExidyPortsProbe, EachHandlerReadsItsOwnPort) {
    const Board boards[] = {
        // Port 0 the switches at 0x5100, port 1 at 0x5101, port 4 at 0x5105; port 2 only feeds
        // the interrupt condition, latched at the vertical blank without its bits 2, 4 and 7.
        {"targ",
         {{"switches", false, 0x5100, 0xff, [] { return port(0); }},
          {"controls", false, 0x5101, 0xff, [] { return port(1); }},
          {"player", false, 0x5105, 0xff, [] { return port(4); }},
          {"condition", false, 0x5103, 0xff, [] { return port(2) & 0x6b; }}}},
        {"mtrap",
         {{"switches", false, 0x5100, 0xff, [] { return port(0); }},
          {"controls", false, 0x5101, 0xff, [] { return port(1); }},
          {"buttons", false, 0x5213, 0xff, [] { return port(3); }}}},
        // Fax reads its ports 3 and 4 at 0x1c00 and 0x1a00 as well.
        {"fax",
         {{"switches", false, 0x5100, 0xff, [] { return port(0); }},
          {"controls", false, 0x5101, 0xff, [] { return port(1); }},
          {"player 1", false, 0x1c00, 0xff, [] { return port(3); }},
          {"player 1 again", false, 0x5213, 0xff, [] { return port(3); }},
          {"player 2", false, 0x1a00, 0xff, [] { return port(4); }}}},
        // Bit 7 of Circus's switches is the vertical blank; the paddle is read at 0xd000.
        {"circus",
         {{"players", false, 0xa000, 0xff, [] { return port(0); }},
          {"switches", false, 0xc000, 0x7f, [] { return port(1); }},
          {"paddle", false, 0xd000, 0xff, [] { return live(2); }}}},
        {"robotbwl",
         {{"players", false, 0xa000, 0xff, [] { return port(0); }},
          {"switches", false, 0xc000, 0x7f, [] { return port(1); }}}},
        // Star Fire's window from 0x8800: 0 port 0, 1 port 1, 5 port 4, 6 port 2, 7 port 3; with
        // bit 3 of the offset set, all ones.
        {"starfire",
         {{"switches", false, 0x8800, 0xff, [] { return port(0); }},
          {"controls", false, 0x8801, 0xff, [] { return port(1); }},
          {"throttle", false, 0x8805, 0xff, [] { return live(4); }},
          {"stick x", false, 0x8806, 0xff, [] { return live(2); }},
          {"stick y", false, 0x8807, 0xff, [] { return live(3); }},
          {"nothing", false, 0x8808, 0xff, [] { return 0xffu; }}}},
        // Fire One's offset 2 is the selected player's paddle in gray code: the select starts at
        // 0, player 2's port 3.
        {"fireone",
         {{"switches", false, 0x8800, 0xff, [] { return port(0); }},
          {"controls", false, 0x8801, 0xff, [] { return port(1); }},
          {"paddle", false, 0x8802, 0xff, [] { return (live(3) & 0xc0) | gray(live(3) & 0x3f); }}}},
        {"victory",
         {{"switches", true, 0x00, 0xff, [] { return port(0); }},
          {"switches mirror", true, 0x03, 0xff, [] { return port(0); }},
          {"port 1", true, 0x04, 0xff, [] { return port(1); }},
          {"dial", true, 0x08, 0xff, [] { return live(2); }},
          {"coins", true, 0x0a, 0xff, [] { return port(3); }},
          {"buttons", true, 0x0c, 0xff, [] { return port(4); }},
          {"port 5", true, 0x0e, 0xff, [] { return port(5); }}}},
        // The 440: port 0 at 0x2b03 (bits 6 and 7 tell of the interrupts), port 1 at I/O 0x60,
        // port 2 at 0x80, port 3's upper bits at 0x20 with the coins' interrupt state below and
        // the sound acknowledgement in bit 3; the gun at 0xc6 and 0xc5 on Top Secret's board.
        {"crossbow",
         {{"trigger and switches", false, 0x2b03, 0x3f, [] { return port(0); }},
          {"coinage", false, 0x2e60, 0xff, [] { return port(1); }},
          {"start", false, 0x2e80, 0xff, [] { return port(2); }},
          {"coins", false, 0x2e20, 0xf4, [] { return port(3); }}}},
        // Combat's ports 0 and 2 read inverted.
        {"combat",
         {{"trigger and switches", false, 0x2b03, 0x3f, [] { return port(0) ^ 0xff; }},
          {"coinage", false, 0x2e60, 0xff, [] { return port(1); }},
          {"start", false, 0x2e80, 0xff, [] { return port(2) ^ 0xff; }}}},
        {"topsecex",
         {{"steering", false, 0x2ec6, 0xff, [] { return live(4); }},
          {"fire", false, 0x2ec5, 0xff, [] { return port(5) & 1 ? 1u : 2u; }},
          {"weapons", false, 0x2ec7, 0xff, [] { return port(6); }},
          {"coins", false, 0x2e20, 0xf0, [] { return port(3) ^ 0x04; }}}},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        set_every_port();
        board.run_frames(1);
        set_every_port();
        for (const Read& r : b.reads) {
            const u32 got = r.io ? board.in(r.address) : board.read(r.address);
            EXPECT_EQ(got & r.compared, r.expected() & r.compared) << r.what;
        }
    }
}

}  // namespace
}  // namespace vesk

// Every port of the later Atari Games boards (Tetris to Relief Pitcher), set to a value of its own
// and read where the board's handlers read it, with no command or response waiting; the bits that
// tell of the beam are left out. A port list that counts its ports otherwise than the board moves
// every port after it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/cpu_interface.h"
#include "core/input_port.h"
#include "core/scheduler.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

u32 port(int number) { return own_port_value(number); }

struct Read {
    const char* what;
    int cpu;
    u32 address;
    bool word;
    u32 compared;  // bits the board gives as the handler makes them
    std::function<u32()> expected;
};

struct Board {
    const char* game;
    std::vector<Read> reads;
    std::vector<int> released =
        {};  // ports set to 0 after the others: a stick that only cheats use
};

// The JSA board's status byte at 0x2804 of its 6502: the coins of its port in bits 0-2.
Read jsa_coins(int cpu, int coin_port) {
    return {"coins on the JSA board",           cpu, 0x2804, false, 0x07,
            [=] { return port(coin_port) & 7; }};
}

std::vector<Board> boards() {
    constexpr int main = 0;
    return {
        // The POKEYs' all-pot inputs read the two ports; port 0's bit 6 is the vertical blank.
        {"atetris",
         {{"port 0", main, 0x2808, false, 0xbf, [] { return port(0) & 0xff; }},
          {"port 1", main, 0x2818, false, 0xff, [] { return port(1) & 0xff; }}}},
        {"atetcktl",
         {{"port 0", main, 0x2808, false, 0xbf, [] { return port(0) & 0xff; }},
          {"port 1", main, 0x2818, false, 0xff, [] { return port(1) & 0xff; }}}},
        // Port 1: bit 13 the command latch (empty), 14 the vertical and 15 the horizontal blank.
        {"toobin",
         {{"port 0", main, 0xff8800, true, 0xffff, [] { return port(0); }},
          {"port 1", main, 0xff9000, true, 0x3fff, [] { return port(1); }},
          jsa_coins(1, 2)}},
        // Port 1: bit 0 the vertical blank, bit 4 always inverted.
        {"vindictr",
         {{"port 0", main, 0x260000, true, 0xffff, [] { return port(0); }},
          {"port 1", main, 0x260010, true, 0xfffe, [] { return port(1) ^ 0x10; }},
          {"port 2", main, 0x260020, true, 0xffff, [] { return port(2); }},
          {"port 0, its last word", main, 0x26000e, true, 0xffff, [] { return port(0); }},
          {"port 1, its last word", main, 0x26001e, true, 0xfffe, [] { return port(1) ^ 0x10; }},
          {"port 2, its last word", main, 0x26002e, true, 0xffff, [] { return port(2); }},
          jsa_coins(1, 5)},
         {3, 4}},
        {"klax",
         {{"port 0", main, 0x260000, true, 0xf7ff, [] { return port(0); }},
          {"port 1", main, 0x260002, true, 0xffff, [] { return port(1); }}}},
        // Port 2: bit 4 the horizontal blank, bit 5 the vertical.
        {"blstroid",
         {{"port 2", main, 0xff9c00, true, 0xffcf, [] { return port(2); }},
          {"port 3", main, 0xff9c02, true, 0xffff, [] { return port(3); }},
          jsa_coins(1, 4)}},
        // Port 1: bit 10 the h256 toggle, bit 11 the vertical blank.
        {"xybots",
         {{"port 0", main, 0xffe100, true, 0xffff, [] { return port(0); }},
          {"port 1", main, 0xffe200, true, 0xf3ff, [] { return port(1); }},
          {"port 0, its last word", main, 0xffe1fe, true, 0xffff, [] { return port(0); }},
          {"port 1, its last word", main, 0xffe2fe, true, 0xf3ff, [] { return port(1); }},
          jsa_coins(1, 2)}},
        {"eprom",
         {{"port 0", main, 0x260000, true, 0xffff, [] { return port(0); }},
          {"port 1", main, 0x260010, true, 0xfffe, [] { return port(1) ^ 0x10; }},
          {"port 0, its last word", main, 0x26000e, true, 0xffff, [] { return port(0); }},
          {"port 1, its last word", main, 0x26001e, true, 0xfffe, [] { return port(1) ^ 0x10; }},
          jsa_coins(2, 6)}},
        {"klaxp1",
         {{"port 0", main, 0x260000, true, 0xffff, [] { return port(0); }},
          {"port 1", main, 0x260010, true, 0xfffe, [] { return port(1) ^ 0x10; }},
          jsa_coins(1, 2)}},
        // Port 1: bit 4 the horizontal blank, bit 5 the vertical.
        {"skullxbo",
         {{"port 0", main, 0xff5800, true, 0xffff, [] { return port(0); }},
          {"port 1", main, 0xff5802, true, 0xffcf, [] { return port(1); }},
          jsa_coins(1, 2)}},
        // The 6502's status: port 3, bit 4 inverted with nothing waiting, bits 7 and 4 again
        // while port 0's self-test bit is 0.
        {"badlands",
         {{"port 0", main, 0xfe4000, true, 0xffbf, [] { return port(0); }},
          {"6502 status", 1, 0x2804, false, 0x97,
           [] { return (port(3) ^ 0x10 ^ (port(0) & 0x80 ? 0 : 0x90)) & 0x97; }}}},
        // The 6502's port 3: bit 7 inverted while port 0's self-test bit 15 is 0.
        {"cyberbal",
         {{"port 0", main, 0xfe0000, true, 0xffff, [] { return port(0); }},
          {"port 1", main, 0xfe1000, true, 0x7fff, [] { return port(1); }},
          {"6502 port 3", 1, 0x2c02, false, 0x8f,
           [] { return (port(3) ^ (port(0) & 0x8000 ? 0 : 0x80)) & 0x8f; }}}},
        {"cyberb2p",
         {{"port 0", main, 0xfc0000, true, 0xffff, [] { return port(0); }},
          {"port 1", main, 0xfc2000, true, 0xffff, [] { return port(1); }},
          {"port 2", main, 0xfc4000, true, 0xbfff, [] { return port(2); }},
          {"sound state", main, 0xfe0000, true, 0xffff, [] { return 0xffffu; }},
          jsa_coins(1, 3)}},
        {"rampart",
         {{"port 0", main, 0x640000, true, 0xf7ff, [] { return port(0); }},
          {"port 1", main, 0x640002, true, 0xffff, [] { return port(1); }}}},
        {"ramprt2p",
         {{"port 0", main, 0x640000, true, 0xf7ff, [] { return port(0); }},
          {"port 1", main, 0x640002, true, 0xffff, [] { return port(1); }},
          {"the sticks", main, 0x6c0000, true, 0x0fff, [] { return port(2); }}}},
        {"arcadecl",
         {{"port 0", main, 0x640000, true, 0xffff, [] { return port(0); }},
          {"port 1", main, 0x640002, true, 0xffff, [] { return port(1); }},
          {"port 2", main, 0x640010, true, 0xff7f, [] { return port(2); }},
          {"port 3", main, 0x640012, true, 0xffff, [] { return port(3); }}}},
        {"sparkz",
         {{"port 0", main, 0x640000, true, 0xffff, [] { return port(0); }},
          {"port 1", main, 0x640002, true, 0xffff, [] { return port(1); }},
          {"port 2", main, 0x640010, true, 0xff7f, [] { return port(2); }},
          {"port 3", main, 0x640012, true, 0xffff, [] { return port(3); }}}},
        {"shuuz",
         {{"port 0", main, 0x105000, true, 0xf7ff, [] { return port(0); }},
          {"port 1", main, 0x105002, true, 0xffff, [] { return port(1); }}}},
        {"shuuz2",
         {{"port 0", main, 0x105000, true, 0xf7ff, [] { return port(0); }},
          {"port 1", main, 0x105002, true, 0xffff, [] { return port(1); }}}},
        // Port 3: bit 5 the command latch (empty), bit 7 the vertical blank.
        {"offtwall",
         {{"port 0", main, 0x260000, true, 0xffff, [] { return port(0); }},
          {"port 1", main, 0x260002, true, 0xffff, [] { return port(1); }},
          {"port 3", main, 0x260010, true, 0xff7f, [] { return port(3); }},
          {"port 4", main, 0x260012, true, 0xffff, [] { return port(4); }},
          jsa_coins(1, 2)}},
        // Port 0: bit 13 always inverted, bit 15 the vertical blank.
        {"hydra",
         {{"port 0", main, 0xfc0000, true, 0x7fff, [] { return port(0) ^ 0x2000; }},
          jsa_coins(1, 4)}},
        {"pitfight",
         {{"port 0", main, 0xfc0000, true, 0x7fff, [] { return port(0) ^ 0x2000; }},
          {"players 2 and 3", main, 0xfc8000, true, 0xffff, [] { return port(1); }},
          jsa_coins(1, 4)}},
        // Port 2: bit 0 the vertical blank, bit 4 always inverted.
        {"thunderj",
         {{"port 0", main, 0x260000, true, 0xffff, [] { return port(0); }},
          {"port 0, its last word", main, 0x26000e, true, 0xffff, [] { return port(0); }},
          {"port 1", main, 0x260010, true, 0xffff, [] { return port(1); }},
          {"port 2", main, 0x260012, true, 0xfffe, [] { return port(2) ^ 0x10; }},
          jsa_coins(2, 3)}},
        // Port 2: bits 4 and 5 the latches (empty), bit 7 the vertical blank.
        {"batman",
         {{"port 0", main, 0x260000, true, 0xffff, [] { return port(0); }},
          {"port 1", main, 0x260002, true, 0xffff, [] { return port(1); }},
          {"port 2", main, 0x260010, true, 0xff7f, [] { return port(2); }},
          jsa_coins(1, 3)}},
        // Port 2: bit 0 reads 0 in either blank, bit 7 the vertical blank.
        {"relief",
         {{"port 0", main, 0x260000, true, 0xffff, [] { return port(0); }},
          {"port 1", main, 0x260002, true, 0xffff, [] { return port(1); }},
          {"port 2", main, 0x260010, true, 0xff7e, [] { return port(2); }},
          {"port 3", main, 0x260012, true, 0xffff, [] { return port(3); }}}},
    };
}

TEST(AtariBoardsPortsProbe, EachHandlerReadsItsOwnPort) {
    for (const Board& b : boards()) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        const auto set = [&] {
            set_every_port();
            for (const int released : b.released) set_port(released, 0);
        };
        set();
        board.run_frames(1);
        for (int cpu = 0; cpu < cpu_count; ++cpu)
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_HALT);
        set();
        for (const Read& r : b.reads) {
            const u32 got =
                r.word ? board.read<u16>(r.address, r.cpu) : board.read(r.address, r.cpu);
            EXPECT_EQ(got & r.compared, r.expected() & r.compared) << r.what;
        }
    }
}

// The JSA board's self-test bit: bit 7 of its status byte inverts with the bit that the board's
// init names in its test port.
TEST(AtariBoardsPortsProbe, EachJsaBoardsSelfTestReadsItsSwitch) {
    struct Case {
        const char* game;
        int cpu, test_port;
        u16 test_mask;
    } const cases[] = {
        {"toobin", 1, 1, 0x1000},   {"vindictr", 1, 1, 0x0002}, {"blstroid", 1, 2, 0x0080},
        {"xybots", 1, 1, 0x0100},   {"eprom", 2, 1, 0x0002},    {"klaxp1", 1, 1, 0x0002},
        {"skullxbo", 1, 1, 0x0080}, {"cyberb2p", 1, 2, 0x8000}, {"offtwall", 1, 3, 0x0040},
        {"thunderj", 2, 2, 0x0002}, {"batman", 1, 2, 0x0040},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        set_every_port();
        set_port(c.test_port, u16(port(c.test_port) | c.test_mask));
        const u8 off = board.read(0x2804, c.cpu);
        set_port(c.test_port, u16(port(c.test_port) & ~c.test_mask));
        const u8 on = board.read(0x2804, c.cpu);
        EXPECT_EQ((off ^ on) & 0x80, 0x80);
    }
}

// Escape's converter: a read of 0x260020-0x26002f gives port 2 + (the word offset of the read
// before it, AND 3), so that the program names a channel by the address of one read and takes it
// with the next. Reads of the ports beside it (0x26001e, 0x260030) name no channel.
TEST(AtariBoardsPortsProbe, EscapesConverterGivesTheChannelTheReadBeforeNamed) {
    struct Row {
        const char* what;
        std::vector<u32> before;  // the reads before the one compared, at 0x260020
        int port;
    } const rows[] = {
        {"word 0", {0x260020}, 2},
        {"word 1", {0x260022}, 3},
        {"word 2", {0x260024}, 4},
        {"word 3", {0x260026}, 5},
        {"word 4", {0x260028}, 2},
        {"the last word, 7", {0x26002e}, 5},
        {"the first word past it", {0x260026, 0x260030}, 5},
        {"the word before it", {0x260024, 0x26001e}, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        BoardRig board("eprom");
        board.run_frames(1);
        for (int cpu = 0; cpu < cpu_count; ++cpu)
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_HALT);
        // The two sticks' axes, each at a place of its own.
        for (int p = 2; p <= 5; ++p) set_analog(p, u16(0x20 + 0x30 * (p - 2)));
        for (int p = 3; p <= 5; ++p) ASSERT_NE(input_port_read(p), input_port_read(p - 1));
        for (const u32 address : row.before) board.read<u16>(address);
        EXPECT_EQ(board.read<u16>(0x260020), input_port_read(row.port));
    }
}

// The G1 board's converter: a write to word n of 0xfc8000-0xfc8007 (its data ignored) selects
// input n; a read of 0xfc8000 gives Hydra's port (n + 1) in its high byte, 0 for input 3, and
// Pit Fighter's port 1 whatever was selected.
TEST(AtariBoardsPortsProbe, TheG1ConverterReadsTheInputItsAddressSelected) {
    struct Row {
        const char* game;
        u32 address;  // written to
        int port;     // read in the high byte; -1 none
    } const rows[] = {
        {"hydra", 0xfc8000, 1},    {"hydra", 0xfc8002, 2},    {"hydra", 0xfc8004, 3},
        {"hydra", 0xfc8006, -1},   {"pitfight", 0xfc8000, 1}, {"pitfight", 0xfc8004, 1},
        {"pitfight", 0xfc8006, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.game) + " " + std::to_string(row.address & 7));
        BoardRig board(row.game);
        board.run_frames(1);
        for (int cpu = 0; cpu < cpu_count; ++cpu)
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_HALT);
        const bool pitfight = std::string(row.game) == "pitfight";
        if (pitfight) {
            set_every_port();  // port 1: the second and third players' buttons
        } else {
            for (int p = 1; p <= 3; ++p) set_analog(p, u16(0x31 * p));
            for (int p = 2; p <= 3; ++p) ASSERT_NE(input_port_read(p), input_port_read(p - 1));
        }
        board.write<u16>(0xfc8000, 0x0003);  // data that names no input: only the address does
        board.write<u16>(row.address, 0x0003);
        const u16 expected = pitfight       ? input_port_read(1)
                             : row.port < 0 ? u16(0)
                                            : u16(input_port_read(row.port) << 8);
        EXPECT_EQ(board.read<u16>(0xfc8000), expected);
    }
}

// Shuuz's trackball: a read of 0x103000 takes both axes as signed bytes and gives the low 16 bits
// of their sum; one of 0x103002 the difference of that sample, 0 before any. Both sums of two
// negative bytes and differences of opposite signs keep the bits above the byte.
TEST(AtariBoardsPortsProbe, ShuuzsTrackballGivesTheSumAndDifferenceOfASample) {
    struct Row {
        u16 x, y;  // the ports' settings
    } const rows[] = {{0x90, 0x90}, {0x30, 0x50}, {0xa0, 0x20}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << row.x << " " << row.y);
        BoardRig board("shuuz");
        board.run_frames(1);
        for (int cpu = 0; cpu < cpu_count; ++cpu)
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_HALT);
        set_analog(2, row.x);
        set_analog(3, row.y);
        EXPECT_EQ(board.read<u16>(0x103002), 0) << "no sample yet";
        const int x = i8(input_port_read(2)), y = i8(input_port_read(3));
        EXPECT_EQ(board.read<u16>(0x103000), u16(x + y));
        set_analog(2, u16(row.x ^ 0x55));  // the odd word reads no port
        EXPECT_EQ(board.read<u16>(0x103002), u16(x - y));
        EXPECT_EQ(board.read<u16>(0x103002), u16(x - y)) << "read again";
    }
}

}  // namespace
}  // namespace vesk

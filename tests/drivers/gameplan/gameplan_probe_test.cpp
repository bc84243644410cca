// The Game Plan board against the values its description gives: the eight fixed colours, the
// switch banks behind each select value of VIA 2, a plot's place and colour after a clear, and the
// sound link's registers.
#include <gtest/gtest.h>

#include "core/scheduler.h"
#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

TEST(GamePlanProbe, TheEightColoursAreTheFixedOnes) {
    BoardRig board("killcom");
    const Rgb colors[8] = {{0xff, 0xff, 0xff}, {0x20, 0xff, 0xff}, {0xff, 0x20, 0xff},
                           {0x20, 0x20, 0xff}, {0xff, 0xff, 0x20}, {0x20, 0xff, 0x20},
                           {0xff, 0x20, 0x20}, {0x00, 0x00, 0x00}};
    for (u32 i = 0; i < 8; ++i) EXPECT_EQ(palette_get_color(i), colors[i]) << i;
}

// Select 0x80 reads port 4 and 0x40 port 5, the two switch banks; 0x03 keeps the selection. Only
// the bits of each game's switches are compared.
TEST(GamePlanProbe, EachSelectValueReadsItsSwitchBank) {
    struct Case {
        const char* game;
        u8 mask4, mask5;
    };
    for (const Case& c : {Case{"kaos", 0xff, 0xff},
                          {"killcom", 0xcb, 0xc0},
                          {"megatack", 0x0b, 0xf7},
                          {"challeng", 0xc3, 0xf7}}) {
        BoardRig board(c.game);
        set_switches(4, 0x5a & c.mask4);
        set_switches(5, 0xa5 & c.mask5);
        for (const auto& [select, value, mask] :
             {std::tuple{0x80, 0x5a, c.mask4}, {0x40, 0xa5, c.mask5}, {0x03, 0xa5, c.mask5}}) {
            board.write(0x2800, u8(select));
            EXPECT_EQ(board.read(0x2801) & mask, value & mask) << c.game << " select " << select;
        }
    }
}

// Set X 10 and Y 20, colour 4 (yellow) through register 3, then a plot stepping X back and Y on:
// the pixel is (9, 21). A clear in colour 3 first fills the rest.
TEST(GamePlanProbe, APlotLandsWhereItsStepsTakeIt) {
    BoardRig board("killcom");
    const auto command = [&](u8 cmd, u32 reg, u8 data) {
        board.write(0x2000, cmd);
        board.write(0x2000 + reg, data);
    };
    command(0, 3, 3);
    board.write(0x2002, 7);  // the clear colour becomes the current one
    command(3, 1, 0);
    command(1, 1, 10);
    command(2, 1, 20);
    command(0, 3, 4);
    command(0, 1, 0x70);
    board.draw();
    EXPECT_EQ(board.color_at(9, 21), 4u);
    EXPECT_EQ(board.color_at(10, 20), 3u);
    EXPECT_EQ(board.color_at(200, 200), 3u);
}

// The sound link's registers, by VIA register (offset AND 0x0f): the main CPU's register 1 hands
// a command when the link is enabled (register 12 with bit 7: mode 0x40 disables it, 0x60 and the
// others enable it), register 0 reads the reply and the others 0; the sound CPU's register 0
// takes the command and clears the pending flag, register 5 reads 0x40 while one is pending,
// every other register 1, and its register 2 alone writes the reply.
TEST(GamePlanProbe, EachSoundLinkRegisterDoesWhatItsNumberSays) {
    struct Step {
        bool write;
        int cpu;
        u32 address;
        u8 value;  // written, or expected
    } const steps[] = {
        {false, 1, 0x0805, 0x00}, {true, 0, 0x3000, 0x11},  {false, 1, 0x0805, 0x00},
        {true, 0, 0x3001, 0x5a},  {false, 1, 0x0805, 0x40}, {false, 1, 0x0801, 0x01},
        {false, 1, 0x080f, 0x01}, {false, 1, 0x0800, 0x5a}, {false, 1, 0x0805, 0x00},
        {true, 1, 0x0803, 0x66},  {false, 0, 0x3000, 0x00}, {true, 1, 0x0802, 0x77},
        {false, 0, 0x3000, 0x77}, {false, 0, 0x3001, 0x00}, {false, 0, 0x300f, 0x00},
        {true, 0, 0x300c, 0xc0},  {true, 0, 0x3001, 0x33},  {false, 1, 0x0805, 0x00},
        {false, 0, 0x3000, 0x77}, {true, 0, 0x300c, 0x40},  {true, 0, 0x3001, 0x34},
        {false, 1, 0x0805, 0x00}, {true, 0, 0x300c, 0xe0},  {true, 0, 0x3001, 0x44},
        {false, 1, 0x0805, 0x40}, {false, 0, 0x3000, 0x00}, {false, 1, 0x0800, 0x44},
        {true, 0, 0x300c, 0xa0},  {true, 0, 0x3001, 0x45},  {false, 1, 0x0800, 0x45},
    };
    BoardRig board("killcom");
    for (const int cpu : {0, 1}) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    int n = 0;
    for (const Step& s : steps) {
        if (s.write) {
            board.write(s.address, s.value, s.cpu);
        } else {
            EXPECT_EQ(board.read(s.address, s.cpu), s.value)
                << "step " << n << std::hex << ", CPU " << s.cpu << " at 0x" << s.address;
        }
        ++n;
    }
}

}  // namespace
}  // namespace vesk

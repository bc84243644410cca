// The Capcom Z80 boards' windows whose memory a register picks: Black Tiger's background window at
// 0xc000 onto four 4 KB pages of its 16 KB RAM (port 0x0d), Capcom Baseball's window at 0xc000
// onto the scroll, palette and text RAMs (port 0 bits 6-7), and Pang's window at 0xd000 onto the
// video or the object RAM (port 7). The first and last byte of each choice hold values of their
// own, and the first byte past the window is other memory.
#include <gtest/gtest.h>

#include <vector>

#include "support/board_rig.h"

namespace vesk {
namespace {

struct Step {
    enum Kind { out, write, expect } kind;
    u32 address;
    u8 value;
};

struct Case {
    const char* game;
    const char* what;
    std::vector<Step> steps;
};

const Case cases[] = {
    {"blktiger",
     "each page's first and last byte its own",
     {{Step::out, 0x0d, 0},
      {Step::write, 0xc000, 0x11},
      {Step::write, 0xcfff, 0x12},
      {Step::out, 0x0d, 3},
      {Step::write, 0xc000, 0x31},
      {Step::write, 0xcfff, 0x32},
      {Step::expect, 0xc000, 0x31},
      {Step::out, 0x0d, 0},
      {Step::expect, 0xc000, 0x11},
      {Step::expect, 0xcfff, 0x12},
      {Step::out, 0x0d, 1},
      {Step::expect, 0xc000, 0x00},
      {Step::out, 0x0d, 3},
      {Step::expect, 0xcfff, 0x32}}},
    {"blktiger",
     "the byte past the window is the text RAM",
     {{Step::out, 0x0d, 0},
      {Step::write, 0xcfff, 0x12},
      {Step::write, 0xd000, 0x44},
      {Step::expect, 0xcfff, 0x12},
      {Step::out, 0x0d, 1},
      {Step::expect, 0xc000, 0x00}}},
    {"cbasebal",
     "the scroll RAM in banks 0 and 3, the palette in 1, the text RAM in 2",
     {{Step::out, 0x00, 0x00},
      {Step::write, 0xc000, 0x01},
      {Step::write, 0xcfff, 0x02},
      {Step::out, 0x00, 0x40},
      {Step::write, 0xc000, 0x11},
      {Step::write, 0xc7ff, 0x12},
      {Step::out, 0x00, 0x80},
      {Step::write, 0xc000, 0x21},
      {Step::write, 0xcfff, 0x22},
      {Step::out, 0x00, 0xc0},
      {Step::expect, 0xc000, 0x01},
      {Step::expect, 0xcfff, 0x02},
      {Step::out, 0x00, 0x40},
      {Step::expect, 0xc000, 0x11},
      {Step::expect, 0xc7ff, 0x12},
      {Step::out, 0x00, 0x80},
      {Step::expect, 0xc000, 0x21},
      {Step::expect, 0xcfff, 0x22}}},
    {"cbasebal",
     "past the palette's 0x800 bytes: reads 0, writes ignored",
     {{Step::out, 0x00, 0x40},
      {Step::write, 0xc800, 0x55},
      {Step::expect, 0xc800, 0x00},
      {Step::expect, 0xc000, 0x00},
      {Step::out, 0x00, 0x00},
      {Step::expect, 0xc800, 0x00}}},
    {"pang",
     "the video RAM at bank 0, the object RAM at any other",
     {{Step::out, 0x07, 0},
      {Step::write, 0xd000, 0x61},
      {Step::write, 0xdfff, 0x62},
      {Step::out, 0x07, 0x80},
      {Step::write, 0xd000, 0x71},
      {Step::write, 0xdfff, 0x72},
      {Step::expect, 0xd000, 0x71},
      {Step::out, 0x07, 1},
      {Step::expect, 0xdfff, 0x72},
      {Step::out, 0x07, 0},
      {Step::expect, 0xd000, 0x61},
      {Step::expect, 0xdfff, 0x62},
      {Step::write, 0xe000, 0x99},
      {Step::expect, 0xdfff, 0x62}}},
};

TEST(CapcomWindowsProbe, EachWindowShowsTheMemoryItsRegisterPicks) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + ": " + c.what);
        BoardRig board(c.game);
        for (const Step& step : c.steps) {
            switch (step.kind) {
            case Step::out: board.out(step.address, step.value); break;
            case Step::write: board.write(step.address, step.value); break;
            case Step::expect:
                EXPECT_EQ(board.read(step.address), step.value) << std::hex << step.address;
                break;
            }
        }
    }
}

}  // namespace
}  // namespace vesk

// The Capcom Z80 boards' windows whose memory a register picks: Black Tiger's background window at
// 0xc000 onto four 4 KB pages of its 16 KB RAM (port 0x0d), Capcom Baseball's window at 0xc000
// onto the scroll, palette and text RAMs (port 0 bits 6-7), and Pang's window at 0xd000 onto the
// video or the object RAM (port 7). The first and last byte of each choice hold values of their
// own, and the first byte past the window is other memory.
#include <gtest/gtest.h>

#include <vector>

#include "support/window_steps.h"

namespace vesk {
namespace {

const WindowCase cases[] = {
    {"blktiger",
     "each page's first and last byte its own",
     {{WindowStep::out, 0x0d, 0},
      {WindowStep::write, 0xc000, 0x11},
      {WindowStep::write, 0xcfff, 0x12},
      {WindowStep::out, 0x0d, 3},
      {WindowStep::write, 0xc000, 0x31},
      {WindowStep::write, 0xcfff, 0x32},
      {WindowStep::expect, 0xc000, 0x31},
      {WindowStep::out, 0x0d, 0},
      {WindowStep::expect, 0xc000, 0x11},
      {WindowStep::expect, 0xcfff, 0x12},
      {WindowStep::out, 0x0d, 1},
      {WindowStep::expect, 0xc000, 0x00},
      {WindowStep::out, 0x0d, 3},
      {WindowStep::expect, 0xcfff, 0x32}}},
    {"blktiger",
     "the byte past the window is the text RAM",
     {{WindowStep::out, 0x0d, 0},
      {WindowStep::write, 0xcfff, 0x12},
      {WindowStep::write, 0xd000, 0x44},
      {WindowStep::expect, 0xcfff, 0x12},
      {WindowStep::out, 0x0d, 1},
      {WindowStep::expect, 0xc000, 0x00}}},
    {"cbasebal",
     "the scroll RAM in banks 0 and 3, the palette in 1, the text RAM in 2",
     {{WindowStep::out, 0x00, 0x00},
      {WindowStep::write, 0xc000, 0x01},
      {WindowStep::write, 0xcfff, 0x02},
      {WindowStep::out, 0x00, 0x40},
      {WindowStep::write, 0xc000, 0x11},
      {WindowStep::write, 0xc7ff, 0x12},
      {WindowStep::out, 0x00, 0x80},
      {WindowStep::write, 0xc000, 0x21},
      {WindowStep::write, 0xcfff, 0x22},
      {WindowStep::out, 0x00, 0xc0},
      {WindowStep::expect, 0xc000, 0x01},
      {WindowStep::expect, 0xcfff, 0x02},
      {WindowStep::out, 0x00, 0x40},
      {WindowStep::expect, 0xc000, 0x11},
      {WindowStep::expect, 0xc7ff, 0x12},
      {WindowStep::out, 0x00, 0x80},
      {WindowStep::expect, 0xc000, 0x21},
      {WindowStep::expect, 0xcfff, 0x22}}},
    {"cbasebal",
     "past the palette's 0x800 bytes: reads 0, writes ignored",
     {{WindowStep::out, 0x00, 0x40},
      {WindowStep::write, 0xc800, 0x55},
      {WindowStep::expect, 0xc800, 0x00},
      {WindowStep::expect, 0xc000, 0x00},
      {WindowStep::out, 0x00, 0x00},
      {WindowStep::expect, 0xc800, 0x00}}},
    {"pang",
     "the video RAM at bank 0, the object RAM at any other",
     {{WindowStep::out, 0x07, 0},
      {WindowStep::write, 0xd000, 0x61},
      {WindowStep::write, 0xdfff, 0x62},
      {WindowStep::out, 0x07, 0x80},
      {WindowStep::write, 0xd000, 0x71},
      {WindowStep::write, 0xdfff, 0x72},
      {WindowStep::expect, 0xd000, 0x71},
      {WindowStep::out, 0x07, 1},
      {WindowStep::expect, 0xdfff, 0x72},
      {WindowStep::out, 0x07, 0},
      {WindowStep::expect, 0xd000, 0x61},
      {WindowStep::expect, 0xdfff, 0x62},
      {WindowStep::write, 0xe000, 0x99},
      {WindowStep::expect, 0xdfff, 0x62}}},
};

TEST(CapcomWindowsProbe, EachWindowShowsTheMemoryItsRegisterPicks) {
    for (const WindowCase& c : cases) {
        BoardRig board(c.game);
        run_window_steps(board, c);
    }
}

}  // namespace
}  // namespace vesk

// The Konami 8-bit boards' windows whose memory a register or a mirror picks: Tutankham's and Juno
// First's 4 KB ROM bank at 0x9000 (sixteen banks from 0x10000 by the low four bits), Mr. Goemon's
// 2 KB bank at 0xf800 (eight banks by bits 5-7), Roc'n Rope's interrupt vectors in the program's
// place, and the video RAM written again through its mirror on Fast Freddie (0xd400) and Jump
// Coaster (0xdc00), beside the attribute, sprite and plain RAM rows that follow it. Each case's
// first and last byte hold values of their own, and the first byte past the window is other
// memory.
#include <gtest/gtest.h>

#include <vector>

#include "support/window_steps.h"

namespace vesk {
namespace {

// Each 2 KB of the program region starts with its own number; its other bytes differ from it.
const RomFiller numbered_program = numbered_regions({REGION_TYPE_CPU1}, [](u32 at) {
    return u8((at >> 11) ^ ((at & 0x7ff) != 0 ? 0x80 | (at & 0x7f) : 0));
});

const WindowCase cases[] = {
    {"tutankhm",
     "the bank at 0x9000 by the select's low four bits",
     {{WindowStep::write, 0x8300, 0x00},
      {WindowStep::expect_rom, 0x9000, 0x10000},
      {WindowStep::expect_rom, 0x9fff, 0x10fff},
      {WindowStep::expect_rom, 0xa000, 0x0a000},
      {WindowStep::write, 0x8300, 0x0f},
      {WindowStep::expect_rom, 0x9000, 0x1f000},
      {WindowStep::expect_rom, 0x9fff, 0x1ffff},
      {WindowStep::write, 0x8300, 0x17},
      {WindowStep::expect_rom, 0x9000, 0x17000},
      {WindowStep::write, 0x8300, 0x10},
      {WindowStep::expect_rom, 0x9fff, 0x10fff}}},
    {"junofrst",
     "the bank at 0x9000 by the select at 0x8060",
     {{WindowStep::write, 0x8060, 0x01},
      {WindowStep::expect_rom, 0x9000, 0x11000},
      {WindowStep::expect_rom, 0x9fff, 0x11fff},
      {WindowStep::write, 0x8060, 0xfe},
      {WindowStep::expect_rom, 0x9000, 0x1e000},
      {WindowStep::expect_rom, 0xa000, 0x0a000}}},
    {"mrgoemon",
     "the bank at 0xf800 by bits 5-7",
     {{WindowStep::write, 0xf000, 0x00},
      {WindowStep::expect_rom, 0xf800, 0x10000},
      {WindowStep::expect_rom, 0xffff, 0x107ff},
      {WindowStep::write, 0xf000, 0x1f},
      {WindowStep::expect_rom, 0xf800, 0x10000},
      {WindowStep::write, 0xf000, 0x20},
      {WindowStep::expect_rom, 0xf800, 0x10800},
      {WindowStep::write, 0xf000, 0xe0},
      {WindowStep::expect_rom, 0xf800, 0x13800},
      {WindowStep::expect_rom, 0xffff, 0x13fff}}},
    // Each byte of the program region holds (offset >> 11) ^ (0x80 | offset & 0x7f), so the
    // vectors' neighbours read 0x1f ^ 0xf1 = 0xee at 0xfff1 and 0x1f ^ 0xfe = 0xe1 at 0xfffe.
    {"rocnrope",
     "the interrupt vectors at 0xfff2-0xfffd, written through 0x8182-0x818d",
     {{WindowStep::write, 0x8182, 0xa1},
      {WindowStep::write, 0x818d, 0xa2},
      {WindowStep::write, 0x818e, 0xa3},
      {WindowStep::expect, 0xfff1, 0xee},
      {WindowStep::expect, 0xfff2, 0xa1},
      {WindowStep::expect, 0xfffd, 0xa2},
      {WindowStep::expect, 0xfffe, 0xe1}}},
    {"fastfred",
     "the video RAM at 0xd000 and again through 0xd400",
     {{WindowStep::write, 0xd000, 0x11},  {WindowStep::write, 0xd3ff, 0x12},
      {WindowStep::write, 0xd401, 0x13},  {WindowStep::write, 0xd7fe, 0x14},
      {WindowStep::write, 0xd800, 0x21},  {WindowStep::write, 0xd83f, 0x22},
      {WindowStep::write, 0xd840, 0x31},  {WindowStep::write, 0xd85f, 0x32},
      {WindowStep::write, 0xd860, 0x41},  {WindowStep::write, 0xd8ff, 0x42},
      {WindowStep::expect, 0xd000, 0x11}, {WindowStep::expect, 0xd3ff, 0x12},
      {WindowStep::expect, 0xd001, 0x13}, {WindowStep::expect, 0xd3fe, 0x14},
      {WindowStep::expect, 0xd800, 0x21}, {WindowStep::expect, 0xd83f, 0x22},
      {WindowStep::expect, 0xd840, 0x31}, {WindowStep::expect, 0xd85f, 0x32},
      {WindowStep::expect, 0xd860, 0x41}, {WindowStep::expect, 0xd8ff, 0x42}}},
    {"jumpcoas",
     "the video RAM at 0xd800 and again through 0xdc00, the attributes and sprites at 0xd000",
     {{WindowStep::write, 0xd800, 0x51},
      {WindowStep::write, 0xdbff, 0x52},
      {WindowStep::write, 0xdc02, 0x53},
      {WindowStep::write, 0xdffd, 0x54},
      {WindowStep::write, 0xd000, 0x61},
      {WindowStep::write, 0xd03f, 0x62},
      {WindowStep::write, 0xd040, 0x71},
      {WindowStep::write, 0xd05f, 0x72},
      {WindowStep::write, 0xd060, 0x81},
      {WindowStep::expect, 0xd800, 0x51},
      {WindowStep::expect, 0xdbff, 0x52},
      {WindowStep::expect, 0xd802, 0x53},
      {WindowStep::expect, 0xdbfd, 0x54},
      {WindowStep::expect, 0xd000, 0x61},
      {WindowStep::expect, 0xd03f, 0x62},
      {WindowStep::expect, 0xd040, 0x71},
      {WindowStep::expect, 0xd05f, 0x72},
      {WindowStep::expect, 0xd060, 0x00}}},
};

TEST(Konami8WindowsProbe, EachWindowShowsTheMemoryItsRegisterOrMirrorPicks) {
    for (const WindowCase& c : cases) {
        BoardRig board(c.game, numbered_program);
        run_window_steps(board, c);
    }
}

}  // namespace
}  // namespace vesk

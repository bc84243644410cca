// The Konami 8-bit boards' windows whose memory a register or a mirror picks: Tutankham's and Juno
// First's 4 KB ROM bank at 0x9000 (sixteen banks from 0x10000 by the low four bits), Mr. Goemon's
// 2 KB bank at 0xf800 (eight banks by bits 5-7), and the video RAM written again through its mirror
// on Fast Freddie (0xd400) and Jump Coaster (0xdc00), beside the attribute, sprite and plain RAM
// rows that follow it. Each case's first and last byte hold values of their own, and the first
// byte past the window is other memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/regions.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// Each 2 KB of the program region starts with its own number; its other bytes differ from it.
const RomFiller numbered_program = numbered_regions({REGION_TYPE_CPU1}, [](u32 at) {
    return u8((at >> 11) ^ ((at & 0x7ff) != 0 ? 0x80 | (at & 0x7f) : 0));
});

struct Step {
    enum Kind { write, expect, expect_rom } kind;
    u32 address;
    u32 value;  // the byte written or read; for expect_rom the region offset whose byte is read
};

struct Case {
    const char* game;
    const char* what;
    std::vector<Step> steps;
};

const Case cases[] = {
    {"tutankhm",
     "the bank at 0x9000 by the select's low four bits",
     {{Step::write, 0x8300, 0x00},
      {Step::expect_rom, 0x9000, 0x10000},
      {Step::expect_rom, 0x9fff, 0x10fff},
      {Step::expect_rom, 0xa000, 0x0a000},
      {Step::write, 0x8300, 0x0f},
      {Step::expect_rom, 0x9000, 0x1f000},
      {Step::expect_rom, 0x9fff, 0x1ffff},
      {Step::write, 0x8300, 0x17},
      {Step::expect_rom, 0x9000, 0x17000},
      {Step::write, 0x8300, 0x10},
      {Step::expect_rom, 0x9fff, 0x10fff}}},
    {"junofrst",
     "the bank at 0x9000 by the select at 0x8060",
     {{Step::write, 0x8060, 0x01},
      {Step::expect_rom, 0x9000, 0x11000},
      {Step::expect_rom, 0x9fff, 0x11fff},
      {Step::write, 0x8060, 0xfe},
      {Step::expect_rom, 0x9000, 0x1e000},
      {Step::expect_rom, 0xa000, 0x0a000}}},
    {"mrgoemon",
     "the bank at 0xf800 by bits 5-7",
     {{Step::write, 0xf000, 0x00},
      {Step::expect_rom, 0xf800, 0x10000},
      {Step::expect_rom, 0xffff, 0x107ff},
      {Step::write, 0xf000, 0x1f},
      {Step::expect_rom, 0xf800, 0x10000},
      {Step::write, 0xf000, 0x20},
      {Step::expect_rom, 0xf800, 0x10800},
      {Step::write, 0xf000, 0xe0},
      {Step::expect_rom, 0xf800, 0x13800},
      {Step::expect_rom, 0xffff, 0x13fff}}},
    {"fastfred",
     "the video RAM at 0xd000 and again through 0xd400",
     {{Step::write, 0xd000, 0x11},  {Step::write, 0xd3ff, 0x12},  {Step::write, 0xd401, 0x13},
      {Step::write, 0xd7fe, 0x14},  {Step::write, 0xd800, 0x21},  {Step::write, 0xd83f, 0x22},
      {Step::write, 0xd840, 0x31},  {Step::write, 0xd85f, 0x32},  {Step::write, 0xd860, 0x41},
      {Step::write, 0xd8ff, 0x42},  {Step::expect, 0xd000, 0x11}, {Step::expect, 0xd3ff, 0x12},
      {Step::expect, 0xd001, 0x13}, {Step::expect, 0xd3fe, 0x14}, {Step::expect, 0xd800, 0x21},
      {Step::expect, 0xd83f, 0x22}, {Step::expect, 0xd840, 0x31}, {Step::expect, 0xd85f, 0x32},
      {Step::expect, 0xd860, 0x41}, {Step::expect, 0xd8ff, 0x42}}},
    {"jumpcoas",
     "the video RAM at 0xd800 and again through 0xdc00, the attributes and sprites at 0xd000",
     {{Step::write, 0xd800, 0x51},
      {Step::write, 0xdbff, 0x52},
      {Step::write, 0xdc02, 0x53},
      {Step::write, 0xdffd, 0x54},
      {Step::write, 0xd000, 0x61},
      {Step::write, 0xd03f, 0x62},
      {Step::write, 0xd040, 0x71},
      {Step::write, 0xd05f, 0x72},
      {Step::write, 0xd060, 0x81},
      {Step::expect, 0xd800, 0x51},
      {Step::expect, 0xdbff, 0x52},
      {Step::expect, 0xd802, 0x53},
      {Step::expect, 0xdbfd, 0x54},
      {Step::expect, 0xd000, 0x61},
      {Step::expect, 0xd03f, 0x62},
      {Step::expect, 0xd040, 0x71},
      {Step::expect, 0xd05f, 0x72},
      {Step::expect, 0xd060, 0x00}}},
};

TEST(Konami8WindowsProbe, EachWindowShowsTheMemoryItsRegisterOrMirrorPicks) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + ": " + c.what);
        BoardRig board(c.game, numbered_program);
        const std::span<const u8> program = region_bytes(REGION_TYPE_CPU1);
        for (const Step& step : c.steps) {
            switch (step.kind) {
            case Step::write: board.write(step.address, u8(step.value)); break;
            case Step::expect:
                EXPECT_EQ(board.read(step.address), step.value) << std::hex << step.address;
                break;
            case Step::expect_rom:
                ASSERT_LT(step.value, program.size());
                EXPECT_EQ(board.read(step.address), program[step.value])
                    << std::hex << step.address << " region " << step.value;
                break;
            }
        }
    }
}

}  // namespace
}  // namespace vesk

// Speed Ball: the background's, the characters' and the sprites' pens pixel by pixel where they
// land, the order of the three, the colour words, the RAM both CPUs share, the ports, the level and
// the kept background after a state load, worked out from the board's own description.
#include <gtest/gtest.h>

#include "support/channel_levels.h"
#include "support/dots.h"
#include "support/element_probe.h"
#include "support/port_reads.h"
#include "support/state_probe.h"
#include "support/z80_counters.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 character_half = 0x8000 / 2;

// Characters (16 bytes, two a row): pen bits 3 and 2 from the region's second half, 1 and 0 from
// the first; in each half pixel 0's two bits are bits 0 and 4 of the row's second byte (the higher
// pen bit from bit 0), pixel 1's bits 1 and 5, pixels 4-7 the same from the first byte. Character
// 0x105: pens 0xb, 4 at pixels 0 and 1, 2 at pixel 4, row 1's pixel 0 pen 1.
// Background tiles (128 bytes, eight a row; pen bits 3 to 0 at bit offsets 0, 2, 4, 6 from each
// pixel's x offset): 0x105's pixel 0 pen 8, 1 pen 1, 2 (byte 7) pen 4, 15 (byte 1) pen 2, row 1
// pixel 0 pen 0xf. Sprites (the same, pixels from bit 57 down in pairs, their ROM complemented):
// 0x180's pixel 0 pen 8, 1 pen 4, 15 pen 1, row 1 pixel 0 pen 3. Character 0x305's pixels 0 and 1
// pens 2 and 1, background tile 0x305's pens 4 and 2.
RomFiller marked_elements() {
    return inverted_graphics_with(
        {REGION_TYPE_GFX3}, {
                                {REGION_TYPE_GFX1, 0x105 * 16, {0x01, 0x11, 0x00, 0x10}},
                                {REGION_TYPE_GFX1, character_half + 0x105 * 16, {0x00, 0x21}},
                                {REGION_TYPE_GFX1, 0x305 * 16, {0x00, 0x21}},
                                {REGION_TYPE_GFX2, 0x305 * 128, {0x24}},
                                {REGION_TYPE_GFX2, 0x105 * 128, {0x81, 0x04, 0, 0, 0, 0, 0, 0x20}},
                                {REGION_TYPE_GFX2, 0x105 * 128 + 8, {0xaa}},
                                {REGION_TYPE_GFX3, 0x180 * 128, {0x02, 0, 0, 0, 0, 0, 0, 0x60}},
                                {REGION_TYPE_GFX3, 0x180 * 128 + 15, {0x05}},
                            });
}

// Background tile t is at (16 (15 - t / 16), 16 (t mod 16)), colours 0x200 + 16c; character t at
// (8 (31 - t / 32), 8 (t mod 32)), colours 0x100 + 16c; a sprite at (243 - byte 3, 239 - byte 0),
// code reversed(byte 1) + 256 with byte 2's bit 6 clear, colours 16c.
TEST(SpeedbalProbe, EachLayerAndTheSpritesLandWithTheirPens) {
    struct Case {
        const char* name;
        std::vector<std::pair<u32, u8>> writes;
        std::vector<Dot> dots;
    } const cases[] = {
        {"background tile 17",
         {{0xe000 + 34, 0x05}, {0xe000 + 35, 0x12}},
         {{224, 16, 0x228},
          {225, 16, 0x221},
          {226, 16, 0x224},
          {239, 16, 0x222},
          {224, 17, 0x22f},
          {227, 16, 0x220}}},
        {"character 35",
         {{0xe800 + 70, 0x05}, {0xe800 + 71, 0x13}},
         {{240, 24, 0x13b},
          {241, 24, 0x134},
          {244, 24, 0x132},
          {240, 25, 0x131},
          {242, 24, 0x200}}},
        {"background byte 1 0x3c: code 0x305, colour 12",
         {{0xe000 + 34, 0x05}, {0xe000 + 35, 0x3c}},
         {{224, 16, 0x2c4}, {225, 16, 0x2c2}}},
        {"character byte 1 0x3c: code 0x305, colour 12",
         {{0xe800 + 70, 0x05}, {0xe800 + 71, 0x3c}},
         {{240, 24, 0x1c2}, {241, 24, 0x1c1}}},
        {"a sprite in colour 13",
         {{0xff00, 179}, {0xff01, 0x01}, {0xff02, 0x0d}, {0xff03, 143}},
         {{100, 60, 0xd8}, {101, 60, 0xd4}}},
        {"a sprite, code 0x180",
         {{0xff00, 179}, {0xff01, 0x01}, {0xff02, 0x05}, {0xff03, 143}},
         {{100, 60, 0x58}, {101, 60, 0x54}, {115, 60, 0x51}, {100, 61, 0x53}, {102, 60, 0x200}}},
        {"byte 2's bit 6 set: code 0x80",
         {{0xff00, 179}, {0xff01, 0x01}, {0xff02, 0x45}, {0xff03, 143}},
         {{100, 60, 0x200}}},
        {"the later entry on top",
         {{0xff00, 179},
          {0xff01, 0x01},
          {0xff02, 0x05},
          {0xff03, 143},
          {0xff04, 179},
          {0xff05, 0x01},
          {0xff06, 0x06},
          {0xff07, 143}},
         {{100, 60, 0x68}}},
        {"the later entry on top, swapped",
         {{0xff00, 179},
          {0xff01, 0x01},
          {0xff02, 0x06},
          {0xff03, 143},
          {0xff04, 179},
          {0xff05, 0x01},
          {0xff06, 0x05},
          {0xff07, 143}},
         {{100, 60, 0x58}}},
        {"a character over the background",
         {{0xe000 + 2 * 1, 0x05},
          {0xe000 + 2 * 1 + 1, 0x12},
          {0xe800 + 2 * 34, 0x05},
          {0xe800 + 2 * 34 + 1, 0x13}},
         {{240, 16, 0x13b}, {242, 16, 0x224}}},
        {"a sprite over a character",
         {{0xe800 + 70, 0x05},
          {0xe800 + 71, 0x13},
          {0xff00, 215},
          {0xff01, 0x01},
          {0xff02, 0x05},
          {0xff03, 3}},
         {{240, 24, 0x58}, {241, 24, 0x54}, {244, 24, 0x132}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardRig board("speedbal", marked_elements());
        for (const auto& [address, value] : c.writes) board.write(address, value);
        board.draw();
        expect_dots(board, c.dots);
    }
}

// A colour is two bytes, the high one first: RRRRGGGG BBBBxxxx.
TEST(SpeedbalProbe, TheColourWordsAndTheSharedRam) {
    BoardRig board("speedbal");
    board.write(0xf000 + 2 * 0x123, 0x3c);
    board.write(0xf000 + 2 * 0x123 + 1, 0xa7);
    EXPECT_EQ(palette_get_color(0x123), (Rgb{0x33, 0xcc, 0xaa}));

    board.write(0xdc10, 0x5a);
    EXPECT_EQ(board.read(0xdc10, 1), 0x5a);
    board.write(0xdfff, 0xa5, 1);
    EXPECT_EQ(board.read(0xdfff), 0xa5);
    // The board's level 255 is above the mixer's 100, which takes it as 255 x 25 / 255.
    expect_channel_levels({{{"YM3812", 25}}});
}

TEST(SpeedbalProbe, EachPortReadsWhereTheProgramLooks) {
    expect_port_reads("speedbal", {{0x00, 0, false, true},
                                   {0x10, 1, false, true},
                                   {0x20, 2, false, true},
                                   {0x30, 3, false, true}});
}

TEST(SpeedbalProbe, ALoadedStateShowsTheSavedBackground) {
    BoardRig board("speedbal", marked_elements());
    expect_a_load_to_show_the_saved_writes(
        board,
        [&] {
            board.write(0xe000 + 34, 0x05);
            board.write(0xe000 + 35, 0x12);
        },
        [&] { board.write(0xe000 + 35, 0x13); },
        [&] {
            board.draw();
            return std::vector<u32>{board.color_at(224, 16), board.color_at(225, 16)};
        });
}

// The sound CPU's IRQ comes eight times a frame, and no NMI.
TEST(SpeedbalProbe, TheSoundCpuTakesEightIrqsAFrame) {
    const Z80Counters counters{.stack = 0xf300, .nmi = 0xf002, .irq = 0xf000, .width = 2};
    BoardRig board("speedbal", counters.program(REGION_TYPE_CPU2));
    board.run_frames(1);
    EXPECT_EQ(counters.taken_over(board, 1, 3), (Z80Taken{.nmis = 0, .irqs = 24}));
}

}  // namespace
}  // namespace vesk

// Comad's pinball board: the text's and the sprites' pens pixel by pixel, their flips, the two
// sprite passes round the text, the sprites' order, the blink, the scroll and the switch banks,
// worked out from the board's own description.
#include <gtest/gtest.h>

#include "core/scheduler.h"
#include "support/dots.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 text_half = 0x80000 / 2;
constexpr u32 sprite_half = 0x40000 / 2;

// A row is a nibble a pixel, the high nibble first: pixels 0-1 from the lower half's byte, 2-3
// from the upper half's, 4-7 the same from the next bytes; a text character's pixels 8-15 are 16
// bytes on. Text character 1 (32 bytes a character) and sprite tile 4 (16 bytes a tile) hold pens
// 1-8 in row 0, 11 in row 1; text pixels 8-9 hold 9 and 10; sprite tiles 5-7 pens 12-14 at (0, 0).
RomFiller marked_elements() {
    return graphics_with({
        {REGION_TYPE_GFX1, 32, {0x12, 0x56, 0xb0}},
        {REGION_TYPE_GFX1, text_half + 32, {0x34, 0x78}},
        {REGION_TYPE_GFX1, 48, {0x9a}},
        {REGION_TYPE_GFX2, 64, {0x12, 0x56, 0xb0}},
        {REGION_TYPE_GFX2, sprite_half + 64, {0x34, 0x78}},
        {REGION_TYPE_GFX2, 80, {0xc0}},
        {REGION_TYPE_GFX2, 96, {0xd0}},
        {REGION_TYPE_GFX2, 112, {0xe0}},
    });
}

constexpr u32 sprites = 0x880000;
constexpr u32 text_tile = 2 * 64 + 3;  // at (48, 16)

void sprite(BoardRig& board, u32 entry, std::array<u16, 5> words) {
    for (u32 i = 0; i < 5; ++i) board.write<u16>(sprites + 16 * entry + 2 * i, words[i]);
}

TEST(GalspnblProbe, TheTextAndTheSpritesLandWithTheirPens) {
    struct Case {
        const char* name;
        u16 scroll;
        u16 text_color;   // 0x0008: none
        u16 sprite_attr;  // 0: none
        std::vector<Dot> dots;
    };
    // Text colour c is entries 0x200 + 16c; a sprite's 16c; the bitmap's cleared words 0x400. The
    // scroll is 4 - the written byte. A 2 x 2 sprite at (100, 50): its tiles +0 and +1 on the first
    // row, +2 and +3 below.
    const Case cases[] = {
        {"text",
         4,
         0x0020,
         0,
         {{48, 16, 0x221},
          {49, 16, 0x222},
          {50, 16, 0x223},
          {51, 16, 0x224},
          {52, 16, 0x225},
          {53, 16, 0x226},
          {54, 16, 0x227},
          {55, 16, 0x228},
          {56, 16, 0x229},
          {57, 16, 0x22a},
          {48, 17, 0x22b}}},
        {"text scrolled one left", 5, 0x0020, 0, {{47, 16, 0x221}, {55, 17, 0x400}}},
        {"text bit 3 hides it", 4, 0x0028, 0, {{48, 16, 0x400}}},
        {"a sprite",
         4,
         0x0008,
         0x0004,
         {{100, 50, 0x31},
          {101, 50, 0x32},
          {102, 50, 0x33},
          {103, 50, 0x34},
          {104, 50, 0x35},
          {107, 50, 0x38},
          {100, 51, 0x3b},
          {108, 50, 0x3c},
          {100, 58, 0x3d},
          {108, 58, 0x3e}}},
        {"flipped x",
         4,
         0x0008,
         0x0005,
         {{107, 50, 0x3c}, {115, 50, 0x31}, {114, 50, 0x32}, {115, 58, 0x3d}}},
        {"flipped y", 4, 0x0008, 0x0006, {{100, 57, 0x3d}, {100, 65, 0x31}, {100, 64, 0x3b}}},
        {"scrolled one left", 5, 0x0008, 0x0004, {{99, 50, 0x31}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardRig board("galspnbl", marked_elements());
        board.write<u16>(0xa80050, c.scroll);
        board.write<u16>(0x904000 + 2 * text_tile, 1);
        board.write<u16>(0x900000 + 2 * text_tile, c.text_color);
        if (c.sprite_attr != 0) sprite(board, 0, {c.sprite_attr, 4, 0x0031, 50, 100});
        board.draw();
        expect_dots(board, c.dots);
    }
}

// Bit 5 puts a sprite over the text, else under it; entry 0 is drawn last, on top; bit 6 shows it
// on odd frames only.
TEST(GalspnblProbe, PassesOrderAndBlinkSayWhatShows) {
    BoardRig board("galspnbl", marked_elements());
    board.write<u16>(0xa80050, 4);
    board.write<u16>(0x904000 + 2 * text_tile, 1);
    board.write<u16>(0x900000 + 2 * text_tile, 0x0020);
    const auto at_text = [&] {
        board.draw();
        return board.color_at(48, 16);
    };
    sprite(board, 0, {0x0004, 4, 0x0030, 16, 48});
    EXPECT_EQ(at_text(), 0x221u) << "under the text";
    sprite(board, 0, {0x0024, 4, 0x0030, 16, 48});
    EXPECT_EQ(at_text(), 0x31u) << "over the text";
    sprite(board, 1, {0x0024, 4, 0x0040, 16, 48});
    EXPECT_EQ(at_text(), 0x31u) << "entry 0 over entry 1";
    sprite(board, 0, {0x0024, 4, 0x0040, 16, 48});
    sprite(board, 1, {0x0024, 4, 0x0030, 16, 48});
    EXPECT_EQ(at_text(), 0x41u) << "its colours swapped";
    sprite(board, 1, {0x0000, 4, 0x0030, 16, 48});
    sprite(board, 0, {0x0064, 4, 0x0030, 16, 48});
    for (int frame = 0; frame < 2; ++frame) {
        const bool odd = cpu_frame_number() & 1;
        EXPECT_EQ(at_text(), odd ? 0x31u : 0x221u) << "frame " << cpu_frame_number();
        board.run_frames(1);
    }
}

// The two DIP banks are ports 3 and 4, at 0xa80030 and 0xa80040.
TEST(GalspnblProbe, TheSwitchBanksReadWhereTheProgramLooks) {
    for (const char* game : {"hotpinbl", "galspnbl"}) {
        BoardRig board(game);
        const std::pair<int, u32> banks[] = {{3, 0xa80030}, {4, 0xa80040}};
        for (const auto& [port, address] : banks) {
            const u8 value = u8(0xa5 ^ port);
            set_switches(port, value);
            EXPECT_EQ(board.read<u16>(address) & 0xff, value) << game << " " << port;
        }
    }
}

}  // namespace
}  // namespace vesk

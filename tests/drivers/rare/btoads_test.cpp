#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/machine.h"
#include "cpu/tms34010/tms34010.h"
#include "drivers/rare/btoads_map.h"
#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

using namespace btoads;

// Mode 1: a foreground pixel below 0x80 is in front of everything; one with bit 7 set is behind
// a bg0 pixel and a bg1 pixel with bit 7 set, but in front of other bg1 pixels.
TEST(Btoads, ModeOneLaysHighForegroundPixelsBetweenThePlanes) {
    BoardRig board("btoads");
    board.write<u16>(display_control, 0x0100);  // mode 1, the first buffer drawn into
    constexpr int y = 10;
    board.write<u16>(draw_fg + fg_pixel(0, y), 0x85);  // nothing shows from the draw buffer
    board.write<u16>(display_fg + fg_pixel(0, y), 0x85);
    board.write<u16>(bg0 + bg_pair(0, y), 0x0003);
    board.write<u16>(bg1 + bg_pair(0, y), 0x9000);
    board.write<u16>(display_fg + fg_pixel(1, y), 0x85);
    board.write<u16>(bg1 + bg_pair(1, y), 0x1010);
    board.write<u16>(display_fg + fg_pixel(2, y), 0x05);
    board.write<u16>(bg0 + bg_pair(2, y), 0x0707);
    board.write<u16>(bg1 + bg_pair(2, y), 0x9090);
    board.draw();
    const u32 expected[] = {0x03, 0x90, 0x85, 0x85, 0x05, 0x05};
    for (int x = 0; x < 6; ++x) EXPECT_EQ(board.color_at(x, y), expected[x]) << x;

    board.write<u16>(display_control, 0x0000);  // mode 0: the foreground first
    board.draw();
    EXPECT_EQ(board.color_at(0, y), 0x85u);
    EXPECT_EQ(board.color_at(1, y), 0x85u);
}

// Bits 8 and 9 of a plane's word index do not exist: the four rows of 256 words are one.
TEST(Btoads, PlaneIndexIgnoresBitsEightAndNine) {
    BoardRig board("btoads");
    board.write<u16>(bg0 + 2 * 0x305, 0xabcd);
    EXPECT_EQ(board.read<u16>(bg0 + 2 * 0x005), 0xabcd);
}

// A row whose run length complements to 0 still draws two source pixels and moves the source on
// by two; with the shadow bit the pixels drawn are the bare colour nibble.
TEST(Btoads, SpriteRowsDrawAtLeastTwoPixels) {
    BoardRig board("btoads");
    board.write<u16>(display_control, 0x8000);  // the second buffer drawn into
    for (const bool shadow : {false, true}) {
        board.write<u16>(misc_control, shadow ? 0x0010 : 0);
        board.write<u16>(sprite_data, 0x0021);  // pixels 1, 2, 0, 0
        board.write<u16>(sprite_scale, 0);
        board.write<u16>(sprite_scale + 16, 0);
        board.write<u16>(sprite_control, 0xa1ff);  // colour nibble 0x50, run length 0

        std::vector<u16> shiftreg(TMS34010_SHIFTREG_WORDS);
        const u32 row = 7;
        cpu_config().to_shiftreg(0xa4000000 | row << 14 | 20, shiftreg);  // the row, column 20
        cpu_config().to_shiftreg(0xa8000000, shiftreg);                   // the sprite data
        cpu_config().from_shiftreg(0xac000000, shiftreg);                 // draws the row
        const u16 first = board.read<u16>(draw_fg + fg_pixel(20, int(row)));
        const u16 second = board.read<u16>(draw_fg + fg_pixel(21, int(row)));
        EXPECT_EQ(first, shadow ? 0x50 : 0x51);
        EXPECT_EQ(second, shadow ? 0x50 : 0x52);
        EXPECT_EQ(board.read<u16>(draw_fg + fg_pixel(22, int(row))), 0);

        // The source moved on by two: the next row starts at pixel 2, which is 0.
        board.write<u16>(draw_fg + fg_pixel(20, int(row)), 0);
        cpu_config().to_shiftreg(0xa4000000 | row << 14 | 20, shiftreg);
        cpu_config().from_shiftreg(0xac000000, shiftreg);
        EXPECT_EQ(board.read<u16>(draw_fg + fg_pixel(20, int(row))), 0);
        board.write<u16>(draw_fg + fg_pixel(21, int(row)), 0);
    }
}

// A source step of 0 would stand on one pixel for ever: the row stops after its budget.
TEST(Btoads, SpriteRowWithAStillSourceEnds) {
    BoardRig board("btoads");
    board.write<u16>(sprite_data, 0x0001);
    board.write<u16>(sprite_scale, 256);
    board.write<u16>(sprite_control, 0x0000);  // the longest run
    std::vector<u16> shiftreg(TMS34010_SHIFTREG_WORDS);
    cpu_config().to_shiftreg(0xa4000000, shiftreg);
    cpu_config().to_shiftreg(0xa8000000, shiftreg);
    cpu_config().from_shiftreg(0xac000000, shiftreg);
    EXPECT_EQ(board.read<u16>(draw_fg + fg_pixel(0, 0)) & 0x0f, 1);
}

// Three bytes of six bits make a colour, and a fourth starts the next one.
TEST(Btoads, PalettePortMovesOnAfterEachColour) {
    BoardRig board("btoads");
    board.write<u16>(palette_port, 7);
    for (const u16 v : {0x3f, 0x00, 0x10, 0x01, 0x02, 0x03}) board.write<u16>(palette_port + 4, v);
    const Rgb seventh = palette_get_color(7);
    const Rgb eighth = palette_get_color(8);
    EXPECT_EQ((std::array{seventh.red, seventh.green, seventh.blue}),
              (std::array<u8, 3>{0xff, 0x00, 0x41}));
    EXPECT_EQ((std::array{eighth.red, eighth.green, eighth.blue}),
              (std::array<u8, 3>{0x04, 0x08, 0x0c}));
}

}  // namespace
}  // namespace vesk

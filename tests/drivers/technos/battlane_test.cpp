// Battle Lane Vol. 5: the bitmap's planes, the palette's blue bit, the shared RAM, the tiles'
// scroll and the sprites.
#include <gtest/gtest.h>

#include "core/rom_loader.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr int sub = 1;
constexpr u32 video_ctrl = 0x1c00, scroll_x = 0x1c01, bitmap = 0x2000, palette = 0x1e00;

// Byte 0x120 is x 8-15 of line 32. Bits 1-3 of the control, inverted, pick the planes; none
// picked is all three.
TEST(BattlaneVideo, BitmapWritesSetAndClearThePickedPlanes) {
    BoardRig board("battlane", graphics_of(0x00));
    board.write(video_ctrl, 0x0e);  // no plane picked: all three
    board.write(bitmap + 0x120, 0x81);
    board.write(video_ctrl, 0x06);  // plane 2 alone
    board.write(bitmap + 0x120, 0x03);
    board.draw();
    EXPECT_EQ(board.color_at(8, 32), 7u);
    EXPECT_EQ(board.color_at(9, 32), 4u);
    EXPECT_EQ(board.color_at(15, 32), 3u);
    // A pixel of 0 lets the tiles show: tile RAM starts as 0xff, colour 3 of the tiles' base 32.
    EXPECT_EQ(board.color_at(10, 32), 32u + 3 * 8);
    EXPECT_EQ(board.read(bitmap + 0x120), 0x03);
}

// The bitmap's bytes at the corners of the shown area (x 8-247, lines 8-247): byte 0x108 is x
// 8-15 of line 8, bit 0 the leftmost pixel, and byte 0x1ef7 x 240-247 of line 247, bit 7 the
// rightmost; its neighbour 0x1ff7 (x 248-255) lies past the right edge.
TEST(BattlaneVideo, TheBitmapsBytesAtTheCornersOfTheScreen) {
    BoardRig board("battlane", graphics_of(0x00));
    board.write(video_ctrl, 0x0e);  // all three planes
    board.write(bitmap + 0x108, 0x01);
    board.write(bitmap + 0x1ef7, 0x80);
    board.write(bitmap + 0x1ff7, 0xff);
    board.draw();
    const u32 tiles = 32u + 3 * 8;  // tile RAM starts as 0xff: colour 3 of the tiles' base
    EXPECT_EQ(board.color_at(8, 8), 7u);
    EXPECT_EQ(board.color_at(9, 8), tiles);
    EXPECT_EQ(board.color_at(247, 247), 7u);
    EXPECT_EQ(board.color_at(246, 247), tiles);
    EXPECT_EQ(board.color_at(8, 247), tiles);
}

TEST(BattlaneVideo, TheLowBlueBitIsTakenWhenAColourIsWritten) {
    BoardRig board("battlane");
    board.write(video_ctrl, 0x00);
    board.write(palette + 5, 0xff);
    EXPECT_EQ(palette_get_color(5), (Rgb{0, 0, 0x21}));
    board.write(video_ctrl, 0x80);
    EXPECT_EQ(palette_get_color(5), (Rgb{0, 0, 0x21}));
    board.write(palette + 5, 0x3e);  // the complement: red 1, green 0, blue bits 6-7 set
    EXPECT_EQ(palette_get_color(5), (Rgb{0x21, 0, 0x47 + 0x97}));
}

TEST(BattlaneBoard, BothCpusSeeAllTheRam) {
    BoardRig board("battlane");
    board.write(0x0123, 0x5a, sub);
    board.write(0x1523, 0x6b, sub);
    board.write(0x1823, 0x7c, sub);
    EXPECT_EQ(board.read(0x0123), 0x5a);
    EXPECT_EQ(board.read(0x1523), 0x6b);
    EXPECT_EQ(board.read(0x1823), 0x7c);
}

// Each CPU counts its NMIs, the main one at 0x0100 and the sub at 0x0101.
void counting_programs(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const std::string_view name = file.entry->name;
    if (name != "da01-5" && name != "da02-2") return;
    const auto put = [&](u32 address, std::initializer_list<u8> code) {
        std::ranges::copy(code, bytes.begin() + (address - 0x8000));
    };
    put(0xfffc, {0x80, 0x10});                                        // NMI
    put(0xfffe, {0x80, 0x00});                                        // reset
    put(0x8000, {0x10, 0xce, 0x08, 0x00,                              // LDS #$0800
                 0x20, 0xfe});                                        // BRA *
    put(0x8010, {0x7c, 0x01, name == "da01-5" ? u8(0x00) : u8(0x01),  // INC $0100 or $0101
                 0x3b});                                              // RTI
}

// The vblank reaches both CPUs as NMI while bit 3 of the CPU control is low.
TEST(BattlaneBoard, TheVblankNmiReachesBothCpusUnlessBit3IsSet) {
    BoardRig board("battlane", counting_programs);
    board.write(0x1c03, 0x06);  // NMIs on, neither IRQ held
    board.run_frames(2);
    u8 main_nmis = board.read(0x0100);
    board.run_frames(4);
    EXPECT_EQ(board.read(0x0100) - main_nmis, 4);
    EXPECT_EQ(board.read(0x0101), board.read(0x0100));

    board.write(0x1c03, 0x0e);
    board.run_frames(1);  // one may already be on its way
    main_nmis = board.read(0x0100);
    board.run_frames(4);
    EXPECT_EQ(board.read(0x0100), main_nmis);
    EXPECT_EQ(board.read(0x0101), main_nmis);
}

// Tiles lie in four quadrants of 16 x 16, all flipped across; the control's bit 0 is the x
// scroll's ninth bit.
TEST(BattlaneVideo, TilesScrollAcrossTheirQuadrants) {
    BoardRig board("battlane", graphics_of(0x00));
    board.write(0x1000 + 0x111, 0x42);  // column 17, row 1
    board.write(0x1400 + 0x111, 0x01 | 0x04);
    board.write(video_ctrl, 0x01);
    board.write(scroll_x, 0x08);
    EXPECT_EQ(corner_of({.set = 2, .code = 0x42, .color = 2}), pixel(8 + 15, 16));
}

TEST(BattlaneVideo, ATallSpriteHasItsSecondTileAbove) {
    BoardRig board("battlane", graphics_of(0x00));
    board.write_bytes(0x1800, {0x70, 0x01 | 0x10 | 0x06 | 0x20, 0x50, 0x12});
    EXPECT_EQ(corner_of({.set = 0, .code = 0x112, .color = 0}), pixel(160, 128));
    EXPECT_EQ(corner_of({.set = 0, .code = 0x113, .color = 0}), pixel(160, 112));
}

}  // namespace
}  // namespace vesk

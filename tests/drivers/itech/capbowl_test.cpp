// The bowling boards: each row of video RAM brings its own colours, and Bowl-O-Rama's Turbo reader
// walks the graphics ROMs.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "core/rom_loader.h"
#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

// The TMS34061 at 0x5800: registers from 0x5800 (a high byte with bit 1 clear), direct accesses
// from 0x5b00 in the row that 0x4000 chose.
TEST(Capbowl, ARowsFirstBytesAreItsPalette) {
    BoardRig board("capbowl");
    board.write(0x5800 + 4 * 12, 0x26);  // display on
    board.write(0x4000, 5);              // row 5
    board.write(0x5b00 + 2, 0x0f);       // colour 1: red
    board.write(0x5b00 + 3, 0x0f);       //           and blue
    board.write(0x5b00 + 32, 0x01);      // pixels 0 and 1: colours 0 and 1
    board.draw();
    EXPECT_EQ(board.color_at(0, 5), 5u * 16);
    EXPECT_EQ(board.color_at(1, 5), 5u * 16 + 1);
    EXPECT_EQ(palette_get_color(5 * 16 + 1), (Rgb{0xff, 0x00, 0xff}));
}

// The graphics ROMs count up, but their last byte is 0xaa.
void counting_graphics(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_GFX1) return;
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i);
    bytes.back() = 0xaa;
}

TEST(Capbowl, TheTurboReaderWrapsAtEighteenBitsAndMarksClearNibbles) {
    BoardRig board("bowlrama", counting_graphics);
    board.write(0x0008, 0x03);
    board.write(0x0017, 0xff);
    board.write(0x0003, 0x55);  // no such register: the address stands
    board.write(0x0018, 0xff);
    EXPECT_EQ(board.read(0x0004), 0xaa);
    EXPECT_EQ(board.read(0x0000), 0xff) << "both nibbles of byte 0 are clear";
    EXPECT_EQ(board.read(0x0004), 0x00);
    EXPECT_EQ(board.read(0x0004), 0x01);
    EXPECT_EQ(board.read(0x0000), 0xf0);
}

}  // namespace
}  // namespace vesk

// Spiders: the picture read from the CRT controller's start address, page and length.
#include <gtest/gtest.h>

#include <vector>

#include "core/state_image.h"
#include "support/control_probe.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

void crtc(BoardRig& board, u8 reg, u8 value) {
    board.write(0xc000, reg);
    board.write(0xc001, value);
}

// 32 bytes across and 28 rows of 8 lines: 256 x 224 pixels, from address 0 of page 0.
void program_screen(BoardRig& board, u8 across = 32, u8 rows = 28) {
    crtc(board, 1, across);
    crtc(board, 6, rows);
    crtc(board, 12, 0);
    crtc(board, 13, 0);
}

TEST(Spiders, ThePictureStartsAtTheControllersAddress) {
    BoardRig board("spiders");
    program_screen(board);
    board.write(0x0000, 0x01);  // plane 0, the leftmost pixel
    board.write(0x4000, 0x01);  // plane 1
    board.draw();
    EXPECT_EQ(board.color_at(0, 0), 3u);

    crtc(board, 12, 0x05);  // start 0x0500: bit 10 is not an address line
    board.write(0x0100, 0x80);
    board.draw();
    EXPECT_EQ(board.color_at(7, 0), 1u);
    crtc(board, 12, 0x45);  // the second page
    board.write(0x2100, 0x02);
    board.draw();
    EXPECT_EQ(board.color_at(1, 0), 1u);
}

// The program may ask for up to 255 x 127 x 8 bytes; the walk ends at the screen's last row.
TEST(Spiders, ALongerPictureThanTheScreenStopsAtItsBottom) {
    BoardRig board("spiders");
    program_screen(board, 255, 127);
    board.write(0x0000, 0x01);
    board.draw();
    EXPECT_EQ(board.color_at(0, 0), 1u);
}

// PIA 1, with its registers in the other order: A and B data at 0xc048-0xc049, their controls
// after them. Port A reads the graphics ROM; port B drives its latch.
constexpr u32 rom_data = 0xc048;
constexpr u32 rom_latch = 0xc049;

void open_rom_reader(BoardRig& board) {
    board.write(0xc04b, 0x00);
    board.write(rom_latch, 0xff);  // port B drives all its lines
    board.write(0xc04a, 0x04);
    board.write(0xc04b, 0x04);
}

// The latch takes a nibble of the address at each read of port A, and in read mode gives the
// ROM's bytes in turn.
TEST(Spiders, TheGraphicsRomIsAddressedANibbleAtATime) {
    std::vector<u8> first(0x1000);
    std::vector<u8> second(0x1000);
    first[0x0f0] = 0x3c;
    second[0x234] = 0x5a;  // 0x1234
    second[0x235] = 0xa5;
    BoardRig board("spiders", patterned_rom_with({{"gfx1-1.bin", first}, {"gfx1-2.bin", second}}));
    open_rom_reader(board);
    for (const auto& [select, nibble] : {std::pair{3, 1}, {2, 2}, {1, 3}, {0, 4}}) {
        board.write(rom_latch, u8(select << 4 | (~nibble & 0x0f)));
        EXPECT_EQ(board.read(rom_data), 0);
    }
    board.write(rom_latch, 0x80);
    EXPECT_EQ(board.read(rom_data), 0x5a);
    EXPECT_EQ(board.read(rom_data), 0xa5);

    // A loaded state may hold any select and nibble; the latch keeps their two and four bits.
    std::vector<u8> image = state_image_save();
    set_state_entry<u16>(image, "spiders 0 1", 0);
    set_state_entry<bool>(image, "spiders 0 2", false);
    set_state_entry<u8>(image, "spiders 0 3", 0x45);
    set_state_entry<u8>(image, "spiders 0 4", 0xff);
    ASSERT_TRUE(state_image_load(image));
    open_rom_reader(board);
    EXPECT_EQ(board.read(rom_data), 0);
    board.write(rom_latch, 0x80);
    EXPECT_EQ(board.read(rom_data), 0x3c);
}

TEST(Spiders, EveryControlReachesThePia) {
    BoardRig board("spiders");
    board.write(0xc045, 0x04);  // the data registers of ports A and B
    board.write(0xc047, 0x04);
    const auto missed = controls_out_of_range<u8>(board, 0xc044, 0xc048);
    EXPECT_TRUE(missed.empty()) << testing::PrintToString(missed);
}

}  // namespace
}  // namespace vesk

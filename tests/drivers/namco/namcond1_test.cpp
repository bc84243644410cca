// Namco ND-1: the YGV608 programmed through its ports draws a sprite, keeps its registers to
// the 50 it has, and steps its pattern-name address; the board answers for its microcontroller.
#include <gtest/gtest.h>

#include "core/input_port_list.h"
#include "core/rom_loader.h"
#include "devices/ygv608.h"
#include "drivers/namco/namco_boards.h"

namespace vesk {
namespace {

constexpr u32 ports = 0x800000;

void port_w(BoardRig& board, u32 port, u8 data) { board.write<u16>(ports + 2 * port, data << 8); }
u8 port_r(BoardRig& board, u32 port) { return u8(board.read<u16>(ports + 2 * port) >> 8); }

void reg_w(BoardRig& board, u8 r, u8 data) {
    port_w(board, 5, r);
    port_w(board, 4, data);
}

TEST(Ygv608, DrawsASpriteWhereItsBytesPutIt) {
    StoppedBoard board("ncv1");
    reg_w(board, 7, 0x01);   // display on: two planes of 8-bit names
    reg_w(board, 10, 0x00);  // sprites on, all 8 x 8
    reg_w(board, 2, 0x02);   // the sprite table's address counts on with each write
    reg_w(board, 3, 0);
    for (const u8 byte : {u8(49), u8(60), u8(0x10), u8(1)}) port_w(board, 1, byte);  // colour 1
    board.draw();
    Rectangle extent{288, -1, 224, -1};
    for (int y = 0; y < 224; ++y) {
        for (int x = 0; x < 288; ++x) {
            if (board.color_at(x, y) / 16 != 1) continue;
            extent = {std::min(extent.min_x, x), std::max(extent.max_x, x),
                      std::min(extent.min_y, y), std::max(extent.max_y, y)};
        }
    }
    ASSERT_FALSE(extent.empty());
    EXPECT_GE(extent.min_x, 60);
    EXPECT_LE(extent.max_x, 67);
    EXPECT_GE(extent.min_y, 50);
    EXPECT_LE(extent.max_y, 57);
}

// Pattern 1 of the 8 x 8 set is pen 1 throughout; every other pattern is pen 0.
void one_solid_pattern(const RomFile& file, std::span<u8> bytes) {
    if (file.region->region != REGION_TYPE_GFX1) return patterned_rom(file, bytes);
    std::ranges::fill(bytes, u8{0});
    std::fill_n(bytes.begin() + 32, 32, u8{0x11});
}

TEST(Ygv608, PlaneBShowsThroughPenZeroOfPlaneA) {
    StoppedBoard board("ncv1", one_solid_pattern);
    reg_w(board, 7, 0x01);   // display on: two planes of 8-bit names, sprites behind plane A
    reg_w(board, 10, 0x10);  // no sprites
    reg_w(board, 0, 0x40);   // plane B's first name
    reg_w(board, 1, 0);
    port_w(board, 0, 1);
    board.draw();
    EXPECT_EQ(board.color_at(3, 3), 1u) << "plane A's pattern 0 is clear";
    EXPECT_EQ(board.color_at(11, 3), 0u) << "plane B's pattern 0 elsewhere";
}

TEST(Ygv608, ARegisterNumberPastTheFiftyWritesNothing) {
    StoppedBoard board("ncv1");
    port_w(board, 0, 0x5a);  // pattern name byte 0
    reg_w(board, 50, 0xab);
    reg_w(board, 63, 0xcd);
    port_w(board, 5, 50);
    EXPECT_EQ(port_r(board, 4), 0);
    EXPECT_EQ(port_r(board, 0), 0x5a) << "the name table lies past the registers";
}

TEST(Ygv608, AWholeNameStepsDownTheColumnAndOnToTheOtherPlane) {
    StoppedBoard board("ncv1");
    reg_w(board, 7, 0x04);       // 16-bit names, plane B off: 64 x 32
    reg_w(board, 0, 0x80 | 31);  // the last row, counting down the rows
    reg_w(board, 1, 63);         // of the last column
    port_w(board, 0, 1);
    port_w(board, 0, 2);
    port_w(board, 5, 0x40);  // read R#0 and R#1
    EXPECT_EQ(port_r(board, 4), 0xc0) << "row 0 of the other plane";
    EXPECT_EQ(port_r(board, 4), 0);
}

TEST(Ygv608, WritingOnesToTheStatusClearsThoseBitsOnly) {
    StoppedBoard board("ncv1");
    for (int tick = 0; tick < 16; ++tick) ygv608_timed_interrupt();
    EXPECT_EQ(port_r(board, 6), 0x18);
    port_w(board, 6, 0x08);
    EXPECT_EQ(port_r(board, 6), 0x10);
}

void set_bits(u32 type, bool on) {
    for (InputPort& entry : input_port_entries()) {
        if (input_type(entry.type) == input_type(type)) entry.default_value = on ? entry.mask : 0;
    }
}

TEST(NamcoNd1Mcu, TheMailboxShowsHeldAndNewlyPressedButtons) {
    StoppedBoard board("ncv1");
    board.write<u16>(0x400004, 0x1234);
    EXPECT_EQ(board.read<u16>(0x400004), 0x1234) << "the MCU is not running yet";
    board.write<u16>(0xc3ff0a, 1);
    EXPECT_EQ(board.read<u16>(0x400004), 0x0000);
    set_bits(IPT_BUTTON1, false);  // active low: pressed
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(0x400004), 0x1010);
    EXPECT_EQ(board.read<u16>(0x400004), 0x1000);

    set_bits(IPT_COIN1, true);
    board.run_frames(1);
    board.read<u16>(0x400000);
    EXPECT_EQ(board.read<u16>(0x40001a), 0x0001) << "coin 1 counts in the low byte of word 13";
}

}  // namespace
}  // namespace vesk

#include <gtest/gtest.h>

#include "core/input_port.h"
#include "core/rom_loader.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 gun = 0x10100000;
constexpr u32 sound_port = 0x10180000;
constexpr u32 palette = 0x14100000;

u32 sound_register(int n) { return sound_port + 4 * u32(n); }

// The selector reads the port 4 below what is written: 8-13 reach the guns' six axes, 4-7 the
// buttons' and coins' ports, and 0-3, which wrap round past every port, read 0.
TEST(Revx, GunSelectorReadsThePortFourBelow) {
    BoardRig board("revx");
    for (const u16 select : {4, 7, 8, 10, 13}) {
        board.write<u16>(gun, select);
        EXPECT_EQ(board.read<u16>(gun), input_port_read(select - 4)) << select;
    }
    EXPECT_NE(input_port_read(2), input_port_read(4));
    for (const u16 select : {0, 3}) {
        board.write<u16>(gun, select);
        EXPECT_EQ(board.read<u16>(gun), 0) << select;
    }
}

// With register 1 at 0x66 the port keeps to itself: both handshake registers read 5 and a command
// written to register 3 stays there instead of reaching the sound board.
TEST(Revx, SoundPortBypassedKeepsItsCommands) {
    BoardRig board("revx");
    EXPECT_EQ(board.read<u16>(sound_register(0)), 0x13);
    board.write<u16>(sound_register(1), 0x66);
    board.write<u16>(sound_register(3), 0x2a);
    EXPECT_EQ(board.read<u16>(sound_register(1)), 5);
    EXPECT_EQ(board.read<u16>(sound_register(5)), 5);
    EXPECT_EQ(board.read<u16>(sound_register(3)), 0x2a);
    EXPECT_EQ(board.read<u16>(sound_register(3) + 2), 0);  // odd offsets read nothing
    board.write<u16>(sound_register(6) + 2, 0x11);
    EXPECT_EQ(board.read<u16>(sound_register(6)), 0);
}

// The palette's words lie 32 bits apart: the odd words change nothing.
TEST(Revx, PaletteTakesOnlyEvenWords) {
    BoardRig board("revx");
    board.write<u16>(palette + 8, 0x7c00);
    board.write<u16>(palette + 10, 0x03ff);
    EXPECT_EQ(board.read<u16>(palette + 8), 0x7c00);
    EXPECT_EQ(board.read<u16>(palette + 10), 0x7c00);
}

// Pixels' values and their colour banks are two windows onto the same video RAM.
TEST(Revx, PixelAndBankWindowsShowOnePixel) {
    BoardRig board("revx");
    board.write<u16>(0x00000000 + 2 * 100, 0x3412);
    board.write<u16>(0x00100000 + 2 * 100, 0x0705);
    EXPECT_EQ(board.read<u16>(0x00000000 + 2 * 100), 0x3412);
    EXPECT_EQ(board.read<u16>(0x00100000 + 2 * 100), 0x0705);
}

// Graphics whose first bytes, once each block's four 512 KB ROMs are interleaved, are `image`.
RomFiller graphics_of(std::vector<u8> image) {
    return [image](const RomFile& file, std::span<u8> bytes) {
        if (file.region->region != REGION_TYPE_GFX1) return patterned_rom(file, bytes);
        std::fill(bytes.begin(), bytes.end(), 0);
        if (file.entry->offset >= 0x200000) return;
        const u32 q = file.entry->offset / 0x80000;
        for (u32 i = q; i < image.size(); i += 4) bytes[i / 4] = image[i];
    };
}

// The blitter reaches the graphics ROM as the game's init lays it out, and its interrupt reaches
// the TMS34020.
TEST(Revx, BlitterCopiesFromTheInterleavedGraphics) {
    BoardRig board("revx", graphics_of({7, 0, 9, 0x21, 4}));
    constexpr u32 blitter = 0x18180000;
    const auto set_reg = [&](u32 reg, u16 value) { board.write<u16>(blitter + 2 * reg, value); };
    set_reg(4, 10);             // X
    set_reg(5, 20);             // Y
    set_reg(6, 5);              // width
    set_reg(7, 1);              // height
    set_reg(8, 0x0300);         // colour bank
    set_reg(1, 0x8000 | 0x02);  // 8-bit pixels, non-zero ones copied
    const u32 row = 2 * (20 * 512 + 10) / 2;
    EXPECT_EQ(board.read<u16>(row), 0x0007);
    EXPECT_EQ(board.read<u16>(row + 2), 0x2109);
    EXPECT_EQ(board.read<u16>(row + 4) & 0xff, 0x04);
    EXPECT_EQ(board.read<u16>(0x00100000 + row), 0x0003);  // the zero pixel kept its bank
    EXPECT_EQ(board.read<u16>(0x00100000 + row + 2), 0x0303);
    EXPECT_NE(board.read<u16>(0x18000000 + 2 * 18) & 0x0002, 0);
}

}  // namespace
}  // namespace vesk

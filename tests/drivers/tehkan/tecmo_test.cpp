// The Tecmo 8-bit board: the bank window, and sprite blocks in their bit-interleaved order.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

// The main program's bytes tell the 2 KB step they lie in.
void numbered_steps(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU1) return;
    const u32 start = file.entry->offset;
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8((start + i) >> 11);
}

// Rygar's banked ROM is 32 KB; the register's five bits reach 64 KB, and the upper half wraps.
TEST(Tecmo, TheBankWindowWrapsInsideTheBankedRom) {
    BoardRig board("rygar", numbered_steps);
    board.write(0xf808, 0x08);
    EXPECT_EQ(board.read(0xf000), (0x10000 + 0x0800) >> 11);
    board.write(0xf808, 0xf8);
    EXPECT_EQ(board.read(0xf7ff), (0x10000 + 0x7800) >> 11);
    board.write(0xf808, 0x87);  // bits 0-2 are not wired
    EXPECT_EQ(board.read(0xf000), 0x10000 >> 11);
}

TEST(Tecmo, ASpriteBlockTakesItsCodesInInterleavedOrder) {
    BoardRig board("rygar", graphics_of(0));
    // Enabled, 8 x 8 tiles, code 0x17f aligned down to 0x140, colour 2, at (0x50, 0x40).
    board.write_bytes(0xe000, {0x14, 0x7f, 0x03, 0x02, 0x40, 0x50});
    EXPECT_EQ(corner_of({.set = 1, .code = 0x140, .color = 2}), pixel(0x50, 0x40));
    // Column 3, row 5: 1 + 2 + 4 + 32.
    EXPECT_EQ(corner_of({.set = 1, .code = 0x140 + 39, .color = 2}), pixel(0x50 + 24, 0x40 + 40));
    EXPECT_EQ(corner_of({.set = 1, .code = 0x140 + 63, .color = 2}), pixel(0x50 + 56, 0x40 + 56));
}

// Sprites of priority 3 hide behind the background's solid pixels.
TEST(Tecmo, APrioritySpriteHidesBehindTheBackground) {
    BoardRig board("rygar", graphics_of(0));
    board.write(0xdc00 + 2 * 32 + 6, 0x05);  // tile 5 under (48, 32): the layer sits 48 pixels left
    fill_element(3, 5, 1);
    board.write_bytes(0xe000, {0x04, 0x01, 0x00, 0xc0, 0x20, 0x30});
    EXPECT_EQ(corner_of({.set = 1, .code = 0x01, .color = 0}), nowhere);
    board.write(0xe003, 0x00);
    EXPECT_EQ(corner_of({.set = 1, .code = 0x01, .color = 0}), pixel(0x30, 0x20));
}

}  // namespace
}  // namespace vesk

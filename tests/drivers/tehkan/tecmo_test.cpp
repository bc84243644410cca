// The Tecmo 8-bit board: the bank window, and sprite blocks in their bit-interleaved order, which
// the 68000 boards share.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "drivers/tehkan/tecmo_sprites.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "video/gfx.h"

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

// Graphics bytes that differ from place to place, so that no two tiles look alike.
void scrambled_graphics(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region < REGION_TYPE_GFX1 || file.region->region > REGION_TYPE_GFX8) return;
    u32 state = file.entry->offset | 1;
    for (u8& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = u8(state >> 16);
    }
}

u8 pixel_of(int set, u32 code, int x, int y) {
    const GraphicsElement& gfx = *Machine->gfx[set];
    return gfx.pixels_of(code)[size_t(y) * gfx.row_stride + size_t(x)];
}

// A block of 2, 4 or 8 tiles a side is one element, its tiles in the bit-interleaved order.
TEST(Tecmo, ASpriteBlockHoldsItsTilesInInterleavedOrder) {
    for (const char* game : {"rygar", "gaiden"}) {
        BoardRig board(game, scrambled_graphics);
        constexpr int tiles = 3;
        for (int level = 1; level <= 3; ++level) {
            const int side = 1 << level;
            for (const u32 block : {0u, 5u}) {
                for (int row = 0; row < side; ++row) {
                    for (int column = 0; column < side; ++column) {
                        const u32 tile = block * u32(side * side) +
                                         tecmo_sprite_tile_order(u32(column), u32(row));
                        for (int y = 0; y < 8; y += 7) {
                            for (int x = 0; x < 8; x += 3) {
                                ASSERT_EQ(
                                    pixel_of(tiles + level, block, 8 * column + x, 8 * row + y),
                                    pixel_of(tiles, tile, x, y))
                                    << game << " side " << side << " column " << column << " row "
                                    << row;
                            }
                        }
                    }
                }
            }
        }
    }
}

// Drawn whole: an 8 x 8 block of code 0x17f aligned down to 0x140 is element 5 of the largest.
TEST(Tecmo, ASpriteBlockIsDrawnWhole) {
    BoardRig board("rygar", graphics_of(0));
    // Enabled, 8 x 8 tiles, code 0x17f, colour 2, at (0x50, 0x40).
    board.write_bytes(0xe000, {0x14, 0x7f, 0x03, 0x02, 0x40, 0x50});
    EXPECT_EQ(corner_of({.set = 6, .code = 5, .color = 2}), pixel(0x50, 0x40));
    // Flipped in x, the block's own top left corner is at its right.
    board.write(0xe000, 0x15);
    EXPECT_EQ(corner_of({.set = 6, .code = 5, .color = 2}), pixel(0x50 + 63, 0x40));
}

// Sprites of priority 3 hide behind the background's solid pixels.
TEST(Tecmo, APrioritySpriteHidesBehindTheBackground) {
    BoardRig board("rygar", graphics_of(0));
    board.write(0xdc00 + 2 * 32 + 6, 0x05);  // tile 5 under (48, 32): the layer sits 48 pixels left
    fill_element(2, 5, 1);
    board.write_bytes(0xe000, {0x04, 0x01, 0x00, 0xc0, 0x20, 0x30});
    EXPECT_EQ(corner_of({.set = 3, .code = 0x01, .color = 0}), nowhere);
    board.write(0xe003, 0x00);
    EXPECT_EQ(corner_of({.set = 3, .code = 0x01, .color = 0}), pixel(0x30, 0x20));
}

}  // namespace
}  // namespace vesk

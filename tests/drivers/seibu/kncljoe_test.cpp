// Knuckle Joe: the tile bank of the control register, the band of 64 lines that keeps sprites
// out, and the sprites' flip y that their bit gives when it is clear.
#include <gtest/gtest.h>

#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 tiles = 0xc000, control = 0xd801, sprites = 0xe800;

// Column 5, row 10 of the 64 x 32 layer.
constexpr u32 cell = 10 * 64 + 5;

TEST(Kncljoe, TheControlRegistersBankAddsToEveryTile) {
    BoardRig board("kncljoe", graphics_of(0x00));
    board.write(tiles + 2 * cell, 0x12);
    board.write(tiles + 2 * cell + 1, 0x43);
    board.write(control, 0x01);  // the layer turned along x only
    EXPECT_EQ(corner_of({.set = 0, .code = 0x112, .color = 3}), pixel(255 - 40, 80));
    board.write(control, 0x11);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x512, .color = 3}), pixel(255 - 40, 80));
}

TEST(Kncljoe, SpritesStayOutOfTheTopSixtyFourLines) {
    BoardRig board("kncljoe", graphics_of(0x00));
    board.write(control, 0x00);
    board.write_bytes(sprites, {10, 0x85, 0x21, 100});
    EXPECT_EQ(corner_of({.set = 1, .code = 0x21, .color = 5}), nowhere);
    board.write_bytes(sprites, {100, 0x85, 0x21, 100});
    EXPECT_EQ(corner_of({.set = 1, .code = 0x21, .color = 5}), pixel(100, 100));
}

TEST(Kncljoe, ASpriteIsFlippedAlongYWhileItsTopBitIsClear) {
    BoardRig board("kncljoe", graphics_of(0x00));
    board.write(control, 0x00);
    board.write_bytes(sprites, {100, 0x05 | 0x20, 0x21, 100});
    EXPECT_EQ(corner_of({.set = 1, .code = 0x121, .color = 5}), pixel(100, 115));
    board.write_bytes(sprites, {100, 0x05 | 0x10 | 0x40 | 0x80, 0x21, 100});
    EXPECT_EQ(corner_of({.set = 1, .code = 0x221, .color = 5}), pixel(115, 100));
}

// The scroll is the one byte at 0xd000: the bytes after it, where no row stands, move no tile of
// the scrolled rows; 0xd000 itself does.
TEST(Kncljoe, TheScrollIsItsOneAddress) {
    BoardRig board("kncljoe", graphics_of(0x00));
    board.write(tiles + 2 * cell, 0x12);
    board.write(tiles + 2 * cell + 1, 0x43);
    board.write(control, 0x01);
    board.write(0xd001, 0x10);
    board.write(0xd7ff, 0x10);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x112, .color = 3}), pixel(255 - 40, 80));
    board.write(0xd000, 0x10);
    EXPECT_NE(corner_of({.set = 0, .code = 0x112, .color = 3}), pixel(255 - 40, 80));
}

// The sprite bank is bit 2 of the control register at 0xd801 alone: the sound command at 0xd800
// and 0xd802 beside it leave it. The sprite RAM runs from 0xe800 to its last entry at 0xeffc; an
// entry at 0xf000, the work RAM, is no sprite.
TEST(Kncljoe, TheSpriteBankAndListTakeOnlyTheirOwnAddresses) {
    const struct {
        const char* what;
        std::vector<std::pair<u32, u8>> writes;
        u32 entry;
        int set;
        Rectangle corner;
    } cases[] = {
        {"bank 0, first entry", {{control, 0x00}}, sprites, 1, pixel(100, 100)},
        {"bank 1", {{control, 0x04}}, sprites, 2, pixel(100, 100)},
        {"bank 1: not in set 1", {{control, 0x04}}, sprites, 1, nowhere},
        {"the sound command and 0xd802",
         {{control, 0x00}, {0xd800, 0x04}, {0xd802, 0x04}},
         sprites,
         1,
         pixel(100, 100)},
        {"the last entry", {{control, 0x00}}, 0xeffc, 1, pixel(100, 100)},
        {"past the list", {{control, 0x00}}, 0xf000, 1, nowhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("kncljoe", graphics_of(0x00));
        for (const auto& [at, data] : c.writes) board.write(at, data);
        board.write_bytes(c.entry, {100, 0x85, 0x21, 100});
        EXPECT_EQ(corner_of({.set = c.set, .code = 0x21, .color = 5}), c.corner);
    }
}

}  // namespace
}  // namespace vesk

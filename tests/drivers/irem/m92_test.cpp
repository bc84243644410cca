// The M92 boards: the wide playfield at the last page, the sprite list's length and DMA, and the
// palette's banks.
#include <gtest/gtest.h>

#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 vram = 0xd0000;
constexpr u32 sprites = 0xf8000;
constexpr u32 palette = 0xf8800;

// A wide playfield at page 0xc000 would run past the 64 KB of video RAM: its second half shows
// page 0 instead, as the RAM's address lines would give it.
TEST(M92, AWidePlayfieldAtTheLastPageWrapsRoundTheVideoRam) {
    BoardRig board("bmaster", graphics_of(0));
    board.out(0x9c, 0x07);  // playfield 3: page 0xc000, wide
    // The pair's second half begins at layer line 256; bring its first tile to the picture's top
    // left (x 80, y 136): the wide layer's x is the register + 256 - 4.
    board.out(0x90, 120);
    board.out(0x94, 0xb4);
    board.out(0x95, 0xfe);
    board.write_bytes(vram, {0x34, 0x12, 0x05, 0x00});
    EXPECT_EQ(corner_of({.set = 0, .code = 0x1234, .color = 5}), pixel(80, 136));
}

TEST(M92, TheSpriteListIsCopiedByTheDmaAndCutToItsCount) {
    BoardRig board("bmaster", graphics_of(0));
    // y 360 and x 96 put a sprite at the picture's top left.
    const auto sprite = [&](u32 entry, u8 code) {
        board.write_bytes(sprites + 8 * entry, {360 & 0xff, 360 >> 8, code, 0x00, 3, 0, 96, 0});
    };
    sprite(15, 0x41);
    sprite(16, 0x42);
    board.write(0xf9000, 0xf0);  // 16 entries
    board.write(0xf9004, 8);
    EXPECT_EQ(board.in(0x02) & 0x80, 0x80);
    board.write(0xf9008, 0);
    EXPECT_EQ(board.in(0x02) & 0x80, 0);  // copying
    EXPECT_EQ(corner_of({.set = 1, .code = 0x41, .color = 3}), pixel(80, 136));
    EXPECT_EQ(corner_of({.set = 1, .code = 0x42, .color = 3}), nowhere);
    board.run_frames(1);
    EXPECT_EQ(board.in(0x02) & 0x80, 0x80);
}

TEST(M92, ThePaletteHasTwoBanksButLethalThunderSeesOnlyTheFirst) {
    for (const auto& [game, banked] : {std::pair{"bmaster", true}, {"lethalth", false}}) {
        BoardRig board(game);
        board.write(palette, 0x11);
        board.write(0xf9800, 0x02);
        board.write(palette, 0x22);
        board.write(0xf9800, 0x00);
        EXPECT_EQ(board.read(palette), banked ? 0x11 : 0x22) << game;
    }
}

}  // namespace
}  // namespace vesk

// Video System's 68000 boards: the sound command's handshake and the Z80's banks, the sprite
// chips' lookup with its padded rows and wrapping positions, the linked list's end, and a tile
// bank register.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr int sound = 1;

TEST(AerofgtSound, ACommandOnTheWrongByteLaneChangesNothing) {
    BoardRig board("pspikes");
    constexpr u32 command = 0xfff006;
    board.write<u8>(command, 0x42);  // the even byte: the high lane
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(command), 0);

    board.write<u16>(command, 0x1142);
    EXPECT_EQ(board.read<u16>(command), 1);
    board.run_frames(1);
    EXPECT_EQ(board.in(0x14, sound), 0x42);
    board.out(0x14, 0, sound);  // the Z80 acknowledges
    EXPECT_EQ(board.read<u16>(command), 0);
}

TEST(AerofgtSound, TheZ80BankTakesTwoBitsOfItsRegister) {
    BoardRig board("aerofgt");
    const std::span<const u8> rom = region_bytes(REGION_TYPE_CPU2);
    for (const u8 value : {u8(1), u8(5)}) {
        board.out(0x04, value, sound);
        EXPECT_EQ(board.read(0x8123, sound), rom[0x18123]) << int(value);
    }
    board.out(0x04, 3, sound);
    EXPECT_EQ(board.read(0x8123, sound), rom[0x28123]);
}

// Power Spikes' one sprite chip: entry 126 alone, three tiles wide and two high.
void one_chip_sprite(BoardRig& board, u16 x, u16 y) {
    constexpr u32 table = 0xffc000, lookup = 0x200000;
    for (u32 i = 0; i < 8; ++i) board.write<u16>(lookup + 2 * i, u16(0x100 + i));
    board.write<u16>(table + 2 * 0x1fe, 126);
    const u32 entry = table + 2 * 0x1f8;
    board.write<u16>(entry, y);
    board.write<u16>(entry + 2, x);
    board.write<u16>(entry + 4, 0x1000 | 0x0200 | 0x80);  // two rows, three columns, enabled
    board.write<u16>(entry + 6, 0);
}

TEST(AerofgtVideo, AChipSpriteRowTakesAPowerOfTwoOfLookupEntries) {
    BoardRig board("pspikes", graphics_of(0x00));
    one_chip_sprite(board, 32, 16);
    EXPECT_EQ(corner_of({.set = 1, .code = 0x100, .color = 0}), pixel(32, 16));
    EXPECT_EQ(corner_of({.set = 1, .code = 0x102, .color = 0}), pixel(64, 16));
    EXPECT_EQ(corner_of({.set = 1, .code = 0x104, .color = 0}), pixel(32, 32));
    EXPECT_EQ(corner_of({.set = 1, .code = 0x106, .color = 0}), pixel(64, 32));
    EXPECT_EQ(corner_of({.set = 1, .code = 0x103, .color = 0}), nowhere);
}

TEST(AerofgtVideo, ChipSpritePositionsWrapAtNineBits) {
    BoardRig board("pspikes", graphics_of(0x00));
    one_chip_sprite(board, 0x1f8, 0x1f8);  // the top left tile lies at (-8, -8)
    EXPECT_EQ(corner_of({.set = 1, .code = 0x105, .color = 0}), pixel(8, 8));
}

TEST(AerofgtVideo, AListWordWithBit15EndsTheListBeforeItsEntry) {
    BoardRig board("aerofgt", graphics_of(0xff));
    constexpr u32 table = 0x1d0000;
    board.write<u16>(0x1c0000, 0x123);  // lookup entry 0
    board.write<u16>(table + 8, 100);   // entry 1: y
    board.write<u16>(table + 10, 100);  // x
    board.write<u16>(table + 14, 0);    // first tile
    board.write<u16>(table, 1);
    board.write<u16>(table + 2, 0x8000);
    EXPECT_NE(corner_of({.set = 2, .code = 0x123, .color = 0}), nowhere);
    board.write<u16>(table, 0x8001);
    EXPECT_EQ(corner_of({.set = 2, .code = 0x123, .color = 0}), nowhere);
}

// Karate Blazers' bank register: bit 8 banks layer A by 0x2000 tiles. Unscrolled, tile 0 lies at
// the visible area's corner.
TEST(AerofgtVideo, KarateBlazersBanksLayerAWithBit8) {
    BoardRig board("karatblz", graphics_of(0xff));
    board.write<u16>(0x80000, 0x0005);
    EXPECT_EQ(corner_of({.set = 0, .code = 5, .color = 0}), pixel(8, 0));
    board.write<u16>(0xff002, 0x0100);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x2005, .color = 0}), pixel(8, 0));
}

}  // namespace
}  // namespace vesk

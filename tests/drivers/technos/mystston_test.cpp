// Mysterious Stones: the AY strobe, the coin's NMI among the IRQs, the foreground's colour and a
// sprite on the flipped screen.
#include <gtest/gtest.h>

#include "audio/psg/ay8910.h"
#include "counting_6502.h"
#include "support/element_probe.h"
#include "support/fake_host.h"

namespace vesk {
namespace {

constexpr u32 control = 0x2000, latch = 0x2030, strobe = 0x2040;
constexpr u32 foreground = 0x1000, sprites = 0x0780;

// The latch is the board's sound latch, which lands when the CPU next runs.
void put_latch(BoardRig& board, u8 value) {
    board.write(latch, value);
    board.run_frames(1);
}

TEST(Mystston, OnlyTheStrobesFallsDriveTheChipsAsTheBitsBeforeThemSay) {
    BoardRig board("mystston", counting_6502_program);
    put_latch(board, 5);
    board.write(strobe, 0xf0);  // rising: nothing
    board.write(strobe, 0x00);  // both fall, both as a register select: register 5
    put_latch(board, 0x0a);
    board.write(strobe, 0xa0);
    board.write(strobe, 0x00);  // both fall as data
    EXPECT_EQ(AY8910_read(0), 0x0a);
    EXPECT_EQ(AY8910_read(1), 0x0a);

    put_latch(board, 0x03);
    board.write(strobe, 0x20);
    board.write(strobe, 0x10);  // bit 4 set now, but it was clear before the fall: data
    EXPECT_EQ(AY8910_read(0), 0x03);
    EXPECT_EQ(AY8910_read(1), 0x0a);
}

TEST(Mystston, AHeldCoinIsOneNmiAmongTheIrqs) {
    BoardRig board("mystston", counting_6502_program);
    board.run_frames(2);
    const u8 irqs = board.read(irq_count);
    fake_host.hold(KEY_5);
    board.run_frames(3);
    EXPECT_EQ(board.read(nmi_count), 1);
    EXPECT_EQ(board.read(irq_count), irqs + 3 * 16 - 1);
}

TEST(Mystston, TheControlsLowBitsAreTheForegroundsColourSwapped) {
    BoardRig board("mystston", graphics_of(0x00));
    // Cell 5 of column 31 from the right: column 0, row 5.
    board.write(foreground + 31 * 32 + 5, 0x42);
    board.write(foreground + 0x400 + 31 * 32 + 5, 0x01);
    board.write(control, 0x01);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x142, .color = 2}), pixel(0, 40));
    board.write(control, 0x02);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x142, .color = 1}), pixel(0, 40));
}

// Unflipped, y byte 0xfc puts the sprite at 244; flipped, at 240 - 244 = -4, not taken round again.
TEST(Mystston, AFlippedSpriteMirrorsItsPlaceAndItsFlips) {
    BoardRig board("mystston", graphics_of(0x00));
    board.write(control, 0x80);
    board.write_bytes(sprites + 8, {0x01 | 0x10 | 0x08, 0x33, 0xfc, 0x40});
    EXPECT_EQ(corner_of({.set = 2, .code = 0x133, .color = 1}), pixel(64 + 15, -4 + 15));
}

}  // namespace
}  // namespace vesk

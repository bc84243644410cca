// '88 Games' program banked by copies into its low RAM, with the palette moving between the window
// and its home; Bottom of the Ninth's banks and its windows laid over the tile chip.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/regions.h"
#include "cpu/konami/konami.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

void noise_roms(const RomFile&, std::span<u8> bytes) { Noise(9).fill(bytes); }

TEST(Games88, TheBankLinesCopyTheBankAndMoveThePalette) {
    BoardRig board("88games", noise_roms);
    const std::span<const u8> program = region_bytes(REGION_TYPE_CPU1);
    const u32 bank3 = 0x10000 + 3 * 0x2000;

    konami_line_control_callback(0x03);  // both halves of bank 3; the palette at its home
    EXPECT_EQ(board.read(0x0000), program[bank3]);
    EXPECT_EQ(board.read(0x1fff), program[bank3 + 0x1fff]);
    board.write(0x1010, 0x5a);  // to the palette at its home, not to the window
    EXPECT_EQ(program[0x20010], 0x5a);
    EXPECT_EQ(board.read(0x1010), program[bank3 + 0x1010]);

    konami_line_control_callback(0x0b);  // the palette comes into the window
    EXPECT_EQ(board.read(0x0000), program[bank3]);
    EXPECT_EQ(board.read(0x1010), 0x5a);
    board.write(0x1011, 0x7c);
    EXPECT_EQ(board.read(0x1011), 0x7c);

    konami_line_control_callback(0x04);  // and goes home with what was written to it
    EXPECT_EQ(program[0x20011], 0x7c);
    EXPECT_EQ(board.read(0x1011), program[0x10000 + 4 * 0x2000 + 0x1011]);
}

TEST(Bottom9, TheBankRegisterPicksFromEitherRun) {
    BoardRig board("bottom9", noise_roms);
    const std::span<const u8> program = region_bytes(REGION_TYPE_CPU1);
    for (const auto& [data, offset] : {std::pair{0x16, 0x26000u}, {0x0e, 0x1e000u}}) {
        board.write(0x1f80, u8(data));
        EXPECT_EQ(board.read(0x6000), program[offset]) << data;
        EXPECT_EQ(board.read(0x7fff), program[offset + 0x1fff]) << data;
    }
}

TEST(Bottom9, TheSelectBitLaysTheTileChipOverThePaletteAndTheK051316) {
    BoardRig board("bottom9");
    board.write(0x1f90, 0x00);
    board.write(0x2010, 0x33);  // the palette
    board.write(0x0010, 0x44);  // the K051316's RAM
    board.write(0x1f90, 0x20);
    board.write(0x2010, 0x55);  // the K052109's code bytes
    board.write(0x0010, 0x66);  // and its colour bytes
    EXPECT_EQ(board.read(0x2010), 0x55);
    EXPECT_EQ(board.read(0x0010), 0x66);
    board.write(0x1f90, 0x00);
    EXPECT_EQ(board.read(0x2010), 0x33);
    EXPECT_EQ(board.read(0x0010), 0x44);
}

}  // namespace
}  // namespace vesk

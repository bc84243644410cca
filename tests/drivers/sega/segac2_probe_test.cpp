// The C2 board's decodes: the I/O chip's sixteen registers from 0x840000 to 0x84001e, and the
// colour window at 0x8c0000, whose 0x200 words repeat through it and follow the bank register 7
// chooses.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 io_chip = 0x840000;
constexpr u32 palette_ram = 0x8c0000;

// Registers 3, 7 and 12-15 read back the last byte written to them; the others read ports or
// the maker's name.
TEST(SegaC2DecodeProbe, EachIoRegisterKeepsItsOwnByteFromTheFirstToTheLast) {
    BoardRig board("columns");
    const auto value = [](u32 reg) { return u8(reg == 7 ? 0x10 : 0x31 + 7 * reg); };
    for (u32 reg = 0; reg < 16; ++reg)
        board.write<u16>(io_chip + 2 * reg, u16(0xa500 | value(reg)));
    // A byte to the high half alone, and words past the chip's last register, change nothing.
    board.write<u8>(io_chip + 2 * 3, 0x77);
    for (u32 past = 0x20; past < 0x40; past += 2) board.write<u16>(io_chip + past, 0x00ee);
    for (const u32 reg : {3u, 7u, 12u, 13u, 14u, 15u}) {
        EXPECT_EQ(board.read<u16>(io_chip + 2 * reg), 0xff00 | value(reg)) << "register " << reg;
    }
}

TEST(SegaC2DecodeProbe, TheColourWindowShowsTheBanksWordsFromItsFirstToItsLast) {
    BoardRig board("columns");
    const auto first = [](u32 bank) { return u16(0x0100 + bank); };
    const auto last = [](u32 bank) { return u16(0x0a00 + bank); };
    for (u32 bank = 0; bank < 4; ++bank) {
        board.write<u16>(io_chip + 2 * 7, u16(bank));
        board.write<u16>(palette_ram, first(bank));
        board.write<u16>(palette_ram + 0x3fe, last(bank));
    }
    for (u32 bank = 0; bank < 4; ++bank) {
        SCOPED_TRACE(bank);
        board.write<u16>(io_chip + 2 * 7, u16(bank | 0xfc));  // bits 2-7 choose no colours
        for (const u32 at : {0x000u, 0x400u, 0xc00u}) {
            EXPECT_EQ(board.read<u16>(palette_ram + at), first(bank)) << at;
        }
        for (const u32 at : {0x3feu, 0x7feu, 0xffeu}) {
            EXPECT_EQ(board.read<u16>(palette_ram + at), last(bank)) << at;
        }
        EXPECT_EQ(board.read<u16>(palette_ram + 2), 0);
        EXPECT_EQ(board.read<u16>(palette_ram + 0x3fc), 0);
        // The last word: red 0x10 x bank widened by its top bits, no green, blue 0xa0 widened.
        const Rgb colour = palette_get_color(bank * 0x200 + 0x1ff);
        const u8 red = u8(bank << 4 | bank << 4 >> 5);
        EXPECT_EQ(colour.red, red);
        EXPECT_EQ(colour.green, 0);
        EXPECT_EQ(colour.blue, 0xa5);
    }
}

}  // namespace
}  // namespace vesk

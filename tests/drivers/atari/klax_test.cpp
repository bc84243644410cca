// Klax: the motion-object manager's link list, the playfield's tiles and the EEPROM's unlock, on
// the board that shows them most plainly.
#include <gtest/gtest.h>

#include "drivers/atari/atari_mo.h"
#include "drivers/atari/atari_pf.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 spriteram = 0x3f2000;
constexpr u32 playfield = 0x3f0000;
constexpr u32 playfield_upper = 0x3f1000;
constexpr u32 eeprom = 0x0e0000;
constexpr u32 eeprom_enable = 0x1f0000;

// Element 1 of each set is solid pen 1: each byte holds two pixels, and a row takes a byte of
// each half of the region.
std::vector<u8> solid_element_1() {
    std::vector<u8> rom(0x20, 0);
    std::fill(rom.begin() + 16, rom.end(), 0x11);
    return rom;
}

BoardRig klax_board() {
    return BoardRig("klax", patterned_rom_with({{"136075-2.014", solid_element_1()},
                                                {"136075-2.013", solid_element_1()},
                                                {"136075-2.010", solid_element_1()},
                                                {"136075-2.009", solid_element_1()}}));
}

// One object of element 1, one tile square, its top at `top`.
void place_object(BoardRig& board, int entry, int link, int color, int x, int top) {
    const u32 address = spriteram + u32(entry) * 8;
    const int y = (-top - 8) & 0x1ff;  // the bottom edge, counted upward
    board.write<u16>(address, u16(link));
    board.write<u16>(address + 2, 1);
    board.write<u16>(address + 4, u16(x << 7 | color));
    board.write<u16>(address + 6, u16(y << 7));
}

TEST(KlaxBoard, TheLinkListIsDrawnInOrderAndStopsAtARepeatedEntry) {
    BoardRig board = klax_board();
    // 0 -> 5 -> 2 -> 5: the last drawn, entry 2, covers the others; entry 3 is not on the list.
    place_object(board, 0, 5, 1, 100, 100);
    place_object(board, 5, 2, 2, 100, 100);
    place_object(board, 2, 5, 3, 100, 100);
    place_object(board, 3, 0, 4, 200, 100);
    atarimo_force_update(0, 0);
    board.draw();
    EXPECT_EQ(board.color_at(104, 104), 3u * 16 + 1);
    EXPECT_TRUE(board.extent_of(1 * 16 + 1).empty());
    EXPECT_TRUE(board.extent_of(2 * 16 + 1).empty());
    EXPECT_TRUE(board.extent_of(4 * 16 + 1).empty());

    const Rectangle drawn = board.extent_of(3 * 16 + 1);
    EXPECT_EQ(drawn.min_x, 100);
    EXPECT_EQ(drawn.min_y, 100);
    EXPECT_EQ(drawn.width(), 8);
    EXPECT_EQ(drawn.height(), 8);
}

// The tile array runs down the columns; the upper word's high byte is the colour.
TEST(KlaxBoard, APlayfieldTileLandsInItsCellInItsColour) {
    BoardRig board = klax_board();
    const u32 cell = 3 * 32 + 2;  // column 3, row 2
    board.write<u16>(playfield + cell * 2, 1);
    board.write<u16>(playfield_upper + cell * 2, 0x0500);
    board.draw();
    const Rectangle drawn = board.extent_of(0x100 + 5 * 16 + 1);
    EXPECT_EQ(drawn.min_x, 24);
    EXPECT_EQ(drawn.min_y, 16);
    EXPECT_EQ(drawn.width(), 8);
    EXPECT_EQ(drawn.height(), 8);
}

// A cell that two bands show in two banks shows each band its own tile, frame after frame.
TEST(KlaxBoard, ACellShownByTwoBandsInTwoBanksShowsEachItsOwn) {
    BoardRig board = klax_board();
    const u32 cell = 3 * 32 + 2;  // column 3, row 2: lines 16 to 23
    board.write<u16>(playfield + cell * 2, 1);
    board.write<u16>(playfield_upper + cell * 2, 0x0500);
    ataripf_set_bank(0, 0x20000, 20);  // colour 5 becomes 7 from line 20
    for (int frame = 0; frame < 2; ++frame) {
        board.draw();
        const Rectangle above = board.extent_of(0x100 + 5 * 16 + 1);
        const Rectangle below = board.extent_of(0x100 + 7 * 16 + 1);
        EXPECT_EQ(above.min_y, 16);
        EXPECT_EQ(above.max_y, 19);
        EXPECT_EQ(below.min_y, 20);
        EXPECT_EQ(below.max_y, 23);
        EXPECT_EQ(below.min_x, 24);
        EXPECT_EQ(below.width(), 8);
    }
}

// Hard Drivin' has a factory table for its EEPROM; Klax has none, and finds its chip erased.
TEST(KlaxBoard, TheEepromIsErasedAfterARunOfABoardWithAFactoryTable) {
    { BoardRig other("harddriv"); }
    BoardRig board = klax_board();
    EXPECT_EQ(board.read<u16>(eeprom + 2), 0xffff);
}

TEST(KlaxBoard, EachEepromWriteNeedsItsOwnUnlock) {
    BoardRig board = klax_board();
    const u16 erased = board.read<u16>(eeprom + 2);
    EXPECT_EQ(erased, 0xffff) << "a first run finds the chip erased";
    board.write<u16>(eeprom + 2, 0x12);
    EXPECT_EQ(board.read<u16>(eeprom + 2), 0xffff) << "locked";
    board.write<u16>(eeprom_enable, 0);
    board.write<u16>(eeprom_enable, 0);
    board.write<u16>(eeprom + 2, 0x34);
    board.write<u16>(eeprom + 2, 0x56);
    EXPECT_EQ(board.read<u16>(eeprom + 2), 0xff34) << "the second write found it locked again";
}

}  // namespace
}  // namespace vesk

// Mag Max, Cop 01, Terra Cresta, Galivan and Armed Formation.
#include "drivers/nichibutsu/scrollers.h"

#include <gtest/gtest.h>

#include "support/element_probe.h"

namespace vesk {
namespace {

void write_words(BoardRig& board, u32 address, std::initializer_list<u16> words) {
    for (const u16 word : words) board.write<u16>(std::exchange(address, address + 2), word);
}

// --- Mag Max ------------------------------------------------------------------------------------

TEST(MagMax, SpritesAndTextUprightAndFlipped) {
    BoardRig board("magmax", graphics_of(0xff));
    write_words(board, 0x28000, {139, 0x85, 0x31, 8});
    board.write<u16>(0x20000 + 2 * (4 * 32 + 3), 9);
    board.write<u16>(0x30010, 0x20);
    EXPECT_EQ(corner_of({1, 0x185, 3}), pixel(136, 100));
    EXPECT_EQ(corner_of({0, 9, 0}), pixel(24, 32));

    // 0x64 keeps the 0x20 that the sprite's code needs and adds the flip, 0x04. The turned sprite
    // starts at (103, 139), so its own first corner is 15 pixels on, one short of the exact mirror
    // that the text gets.
    board.write<u16>(0x30010, 0x64);
    EXPECT_EQ(corner_of({1, 0x185, 3}), pixel(103 + 15, 139 + 15));
    EXPECT_EQ(corner_of({0, 9, 0}), pixel(255 - 24, 255 - 32));
    EXPECT_EQ(board.color_at(0, 16), 0u);
}

TEST(MagMax, TheRoadIsInPerspectiveAboveGroundAndCanHideSpritesBelow) {
    BoardRig board("magmax", graphics_of(0xff));
    const std::span<u8> rom = region_bytes(REGION_TYPE_USER1);
    std::ranges::fill(rom.first(0x4000), 0xff);
    rom[0x4000 + 200 + 2] = 1;        // lines 200-207, columns 16-23 of each 64
    rom[0x8000 + 32 + 3 * 4] = 0x50;  // its line 3, pixel 1
    rom[0x6000 + 8 + 1] = 2;          // underground: lines 8-15, columns 8-15
    rom[0xa000 + 2 * 32 + 4] = 0x0d;  // its line 1, pixel 0
    board.write<u16>(0x30014, 100);
    board.draw();
    EXPECT_EQ(board.extent_of(32 + 5), (Rectangle{17, 209, 103, 103}));
    EXPECT_EQ(board.extent_of(160 + 13), (Rectangle{8, 200, 165, 165}));

    std::ranges::fill(rom.subspan(202 / 2 * 128, 128), 0xff - 4);
    board.write<u16>(0x30012, 1);
    board.draw();
    EXPECT_EQ(board.extent_of(32 + 5), (Rectangle{20, 204, 103, 103}));

    write_words(board, 0x28000, {239 - 165, 1, 0, 128 + 7});
    EXPECT_EQ(corner_of({1, 1, 0}), nowhere);
    board.write<u16>(0x28006, 128 + 8);
    EXPECT_EQ(corner_of({1, 1, 0}), pixel(8, 165));

    board.write<u16>(0x30010, 0x04);
    board.draw();
    EXPECT_EQ(board.extent_of(160 + 13), (Rectangle{255 - 199, 255 - 7, 90, 90}));
}

TEST(MagMax, RoadColoursStayInsideThePalette) {
    BoardRig board("magmax", [](const RomFile& file, std::span<u8> bytes) {
        if (file.region->region == REGION_TYPE_USER2) std::ranges::fill(bytes, 0x0f);
    });
    board.write<u16>(0x30014, 0xff);
    board.draw();
    EXPECT_EQ(board.color_at(0, 16), (160u + 0x70) % 256);
}

TEST(MagMax, TheSoundCpuReadsTheCommandOverTheTempo) {
    BoardRig board("magmax");
    board.out(0, 7, 1);
    board.out(1, 0xc0, 1);
    board.out(0, 15, 1);
    board.out(1, 0, 1);
    board.write<u16>(0x3001c, 0x21);
    board.run_frames(1);
    EXPECT_EQ(board.in(6, 1), 0x42);

    // The command 0x21 reads doubled, as 0x42, with the tempo in bit 0. With port B at 1 that bit
    // is set within a frame; a 0 clears it at once, with no frame run before the read.
    board.out(1, 1, 1);
    board.run_frames(1);
    EXPECT_EQ(board.in(6, 1), 0x43);
    board.out(1, 0, 1);
    EXPECT_EQ(board.in(6, 1), 0x42);
}

// --- Cop 01 -------------------------------------------------------------------------------------

TEST(Cop01, TheBackgroundScrollsAndCanStandInFrontOfSprites) {
    BoardRig board("cop01", graphics_of(0xff));
    // Cells are 8 pixels wide: column 50 is at 400, less scroll 0x108 is 136, and row 13 at 104,
    // less 4 is 100.
    const u32 cell = 13 * 64 + 50;
    board.write(0xd000 + cell, 0x12);
    board.write(0xd800 + cell, 0x05);
    board.out(0x41, 8);
    board.out(0x42, 1);
    board.out(0x43, 4);
    EXPECT_EQ(corner_of({1, 0x112, 1}), pixel(136, 100));

    board.write_bytes(0xe000, {140, 0x90, 0x31, 8});
    board.out(0x40, 0x10);
    const ElementUse sprite{2, 0x110, 3};
    // Attribute 0x80 puts the cell in front of the sprite; with bit 4 set as well, 0x90, the
    // sprite shows again.
    board.write(0xd800 + cell, 0x80);
    EXPECT_EQ(corner_of(sprite), nowhere);
    board.write(0xd800 + cell, 0x90);
    EXPECT_EQ(corner_of(sprite), pixel(136, 100));

    board.write(0xf000 + 4 * 32 + 3, 9);
    board.out(0x40, 0x14);
    EXPECT_EQ(corner_of(sprite), pixel(255 - 136, 255 - 100));
    EXPECT_EQ(corner_of({0, 9, 0}), pixel(255 - 24, 255 - 32));
}

TEST(Cop01, TheTempoBitIsReadOnceInEachPeriod) {
    BoardRig board("cop01");
    board.out(0x44, 0x21);
    board.run_frames(1);  // 50,000 cycles: the timer is low
    EXPECT_EQ(board.in(6, 1), 0x42);
    board.run_frames(6);  // 350,000: high
    EXPECT_EQ(board.in(6, 1), 0x43);
    // No cycles pass between the two reads, so it is the first read that cleared the bit.
    EXPECT_EQ(board.in(6, 1), 0x42);
}

// --- Terra Cresta -------------------------------------------------------------------------------

TEST(TerraCresta, LayersAndSpritesWithTheirColourBanks) {
    BoardRig board("terracre", graphics_of(0xff));
    board.write<u16>(0x22000 + 2 * (40 * 32 + 3), 0x2912);
    board.write<u16>(0x26002, 600);
    write_words(board, 0x20000, {140, 0x23, 0x37, 8});
    board.write<u16>(0x28000 + 2 * (3 * 32 + 4), 9);
    // The sprite's colour bank is looked up by code / 2: 0x123 / 2 = 0x91. The 0x0c there becomes
    // the high digit above the sprite's own colour 3, giving 0xc3.
    region_bytes(REGION_TYPE_PROMS)[0x400 + 0x91] = 0x0c;
    EXPECT_EQ(corner_of({1, 0x112, 5}), pixel(40, 48));
    EXPECT_EQ(corner_of({2, 0x123, 0xc3}), pixel(151, 100));
    EXPECT_EQ(corner_of({0, 9, 0}), pixel(24, 32));

    board.write<u16>(0x26002, 0x2000 + 600);
    EXPECT_EQ(corner_of({1, 0x112, 5}), nowhere);

    const std::span<const u16> table = Machine->lookup_colortable;
    // The pen decides which two bits of colour 6 count. Pen 3 takes the low pair, 2: 0xc0 + 0x20 +
    // 3. Pen 11 takes the high pair, 1: 0xc0 + 0x10 + 11. Sprite bank 6 follows the same rule from
    // 0x80.
    EXPECT_EQ(table[16 + 0x63], 0xe3);
    EXPECT_EQ(table[16 + 0x6b], 0xdb);
    EXPECT_EQ(table[272 + 0x603], 0xa3);
    EXPECT_EQ(table[272 + 0x60b], 0x9b);
}

TEST(Scrollers, ACommandWaitsUntilTheSoundCpuClearsIt) {
    const std::pair<const char*, u32> boards[] = {
        {"terracre", 0x2600c}, {"terracra", 0x2600c}, {"terraf", 0x7c00a}, {"armedf", 0x6d00a}};
    for (const auto& [game, address] : boards) {
        BoardRig board(game);
        board.write<u16>(address, 0x21);
        board.run_frames(1);
        EXPECT_EQ(board.in(6, 1), 0x43) << game;
        board.in(4, 1);
        EXPECT_EQ(board.in(6, 1), 0x00) << game;
    }
}

// --- Galivan ------------------------------------------------------------------------------------

TEST(Galivan, TheBackgroundScrollsFlipsAndIsSwitchedOff) {
    BoardRig board("galivan", graphics_of(0xff));
    const std::span<u8> map = region_bytes(REGION_TYPE_GFX4);
    map[20 * 128 + 40] = 0x12;
    map[0x4000 + 20 * 128 + 40] = 0x29;
    // Scroll x is 0x258 = 600 and y 0x110 = 272, so column 40, row 20 lands at 640 - 600 and 320 -
    // 272.
    board.out(0x41, 0x58);
    board.out(0x42, 0x42);  // bit 6 alone does not switch the background off
    board.out(0x43, 0x10);
    board.out(0x44, 0x01);
    const ElementUse tile{1, 0x112, 5};
    EXPECT_EQ(corner_of(tile), pixel(40, 48));

    board.out(0x40, 0x04);
    EXPECT_EQ(corner_of(tile), pixel(255 - 40, 255 - 48));

    // Bit 6 takes effect only in the write after one with bit 7 set. Both bytes keep the low bits
    // at 2, so the tile has not merely scrolled away.
    board.out(0x42, 0x82);
    board.out(0x42, 0x42);
    EXPECT_EQ(corner_of(tile), nowhere);
}

TEST(Galivan, TextLiesOverSpritesUnlessItSaysOtherwise) {
    BoardRig board("galivan", graphics_of(0xff));
    board.write_bytes(0xe000, {144, 0xf3, 0x03, 8});
    region_bytes(REGION_TYPE_PROMS)[0x400 + 0x7c] = 0x04;
    const ElementUse sprite{2, 0x1f3, 0x40};
    board.write(0xd800 + 17 * 32 + 12, 9);
    board.write(0xdc00 + 17 * 32 + 12, 0x41);
    EXPECT_EQ(corner_of({0, 0x109, 2}), pixel(136, 96));

    fill_element(0, 0x109, 1);
    EXPECT_EQ(corner_of(sprite), nowhere);
    board.write(0xdc00 + 17 * 32 + 12, 0x49);
    EXPECT_EQ(corner_of(sprite), pixel(136, 96));
    board.out(0x40, 0x04);
    EXPECT_EQ(corner_of(sprite), pixel(255 - 136, 255 - 96));
}

TEST(Galivan, RomBankAndSoundCommand) {
    BoardRig board("galivan");
    region_bytes(REGION_TYPE_CPU1)[0x12000] = 0x76;
    EXPECT_EQ(board.read(0xc000), 0);
    board.out(0x40, 0x80);
    EXPECT_EQ(board.read(0xc000), 0x76);

    board.out(0x45, 0x21);
    board.run_frames(1);
    EXPECT_EQ(board.in(6, 1), 0x43);
    // Reading the command clears it here, with no read of port 4 in between.
    EXPECT_EQ(board.in(6, 1), 0x00);
}

TEST(NinjaEmaki, ScrollsThroughVideoRamAndClearsItsText) {
    BoardRig board("ninjemak", graphics_of(0xff));
    const std::span<u8> map = region_bytes(REGION_TYPE_GFX4);
    map[300 * 32 + 4] = 0x12;
    map[0x4000 + 300 * 32 + 4] = 0x45;
    // The scroll registers lie inside the text window: y is 16 and x 0x1298 = 4760, so column 300
    // shows at 4800 - 4760 = 40.
    board.write_bytes(0xd80b, {16, 0, 0x98, 0x12});
    board.write(0xd800 + 3 * 32 + 4, 9);
    EXPECT_EQ(corner_of({1, 0x112, 9}), pixel(40, 48));
    EXPECT_EQ(corner_of({0, 9, 0}), pixel(24, 32));

    region_bytes(REGION_TYPE_CPU1)[0x16000] = 0x76;
    // One write does three things: bits 6-7 select the page at 0x16000, the background goes off,
    // and character 0x320 fills columns 1-30 of rows 2-29.
    board.out(0x80, 0xd8);
    EXPECT_EQ(board.read(0xc000), 0x76);
    EXPECT_EQ(corner_of({1, 0x112, 9}), nowhere);
    EXPECT_EQ(corner_of({0, 0x320, 0}), (Rectangle{8, 240, 16, 232}));
}

// --- Armed Formation ----------------------------------------------------------------------------

TEST(ArmedFormation, LayersAndBufferedSpritesAtThreeDepths) {
    BoardRig board("armedf", graphics_of(0xff));
    write_words(board, 0x6d000, {0x0f00, 10, 20, 8, 12});
    board.write<u16>(0x66000 + 2 * (20 * 32 + 4), 0x1812);
    board.write<u16>(0x67000 + 2 * (13 * 32 + 7), 0x2013);
    board.write<u16>(0x68000 + 2 * (15 * 32 + 4), 9);
    board.write<u16>(0x69000 + 2 * (15 * 32 + 4), 0x21);
    EXPECT_EQ(corner_of({2, 0x12, 3}), pixel(310, 44));
    EXPECT_EQ(corner_of({1, 0x13, 4}), pixel(200, 100));
    EXPECT_EQ(corner_of({0, 0x109, 2}), pixel(120, 32));

    fill_element(1, 0x13, 1);
    const ElementUse sprite{3, 0x45, 6};
    for (const u16 priority : {0, 1, 2, 3}) {
        write_words(board, 0x60000, {u16(priority << 12 | 268), 0x2045, 0x0600, 200});
        // Sprites are drawn from a copy made at the end of a frame, so the new list stays unseen
        // until the call below. Only the first pass can check this, since later ones still hold an
        // earlier copy.
        if (priority == 0) {
            EXPECT_EQ(corner_of(sprite), nowhere);
        }
        Machine->mdesc->video_eof_fn();
        EXPECT_EQ(corner_of(sprite), priority < 2 ? pixel(215, 100) : nowhere) << priority;
    }
}

TEST(TerraForce, TheForegroundsTopScrollBitsGoThroughTheXRegister) {
    BoardRig board("terraf", graphics_of(0xff));
    board.write<u16>(0x7c000, 0x0f00);
    board.write<u16>(0x70000 + 2 * (45 * 32 + 23), 0x2013);
    // Column 45, row 23 needs scrolls of 720 - 200 = 0x208 and 368 - 100 = 0x10c. The low bytes
    // come from 0x0800 and 0x0c00. The top digits, 2 and 1, come from 0x2100, which goes to
    // 0x7c008 before the low byte, with the write to 0xc0000 between.
    write_words(board, 0x7c006, {0x0c00, 0x2100});
    board.write<u16>(0xc0000, 0);
    board.write<u16>(0x7c008, 0x0800);
    EXPECT_EQ(corner_of({1, 0x13, 4}), pixel(200, 100));
}

TEST(KodureOokami, ScrollsThroughTextRamAndBlanksItsText) {
    BoardRig board("kodure", graphics_of(0xff));
    board.write<u16>(0x7c000, 0x0f80);
    board.write<u16>(0x70000 + 2 * (45 * 32 + 23), 0x2013);
    write_words(board, 0x68000 + 22, {0x0c, 1, 0x08, 2});
    // Column 33 is the second one of the half at 0x800, and rows count backwards: 31 - 4 = 27. The
    // attribute lies 0x400 words further on.
    board.write<u16>(0x68000 + 2 * (0x800 + 27 * 32 + 1), 9);
    board.write<u16>(0x68000 + 2 * (0xc00 + 27 * 32 + 1), 0x21);
    EXPECT_EQ(corner_of({1, 0x13, 4}), pixel(200, 100));
    EXPECT_EQ(corner_of({0, 0x109, 2}), pixel(128 + 33 * 8, 32));

    // Dropping bit 7 blanks the text with 0x20, as far as the last word of the window.
    board.write<u16>(0x7c000, 0x0f00);
    EXPECT_EQ(corner_of({0, 0x109, 2}), nowhere);
    EXPECT_EQ(board.read<u16>(0x69ffe), 0x20);
}

}  // namespace
}  // namespace vesk

#include <gtest/gtest.h>

#include "core/regions.h"
#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr int mcu = 3;

// The MCU's side of one transfer: the address a byte and a nibble at a time on port A, strobed by
// port B's bits 1 and 2, then bit 4 falling with bit 3 saying which way.
void mcu_transfer(BoardRig& board, u16 address, bool read, u8 data = 0) {
    board.write(0x04, 0xff, mcu);  // port A drives
    board.write(0x00, u8(address), mcu);
    board.write(0x01, 0x10 | (read ? 0x08 : 0) | 0x01, mcu);
    board.write(0x01, 0x12 | (read ? 0x08 : 0) | 0x01, mcu);
    board.write(0x00, u8(address >> 8), mcu);
    board.write(0x01, 0x16 | (read ? 0x08 : 0) | 0x01, mcu);
    board.write(0x00, data, mcu);
    board.write(0x01, 0x06 | (read ? 0x08 : 0) | 0x01, mcu);  // bit 4 falls: the transfer
    board.write(0x01, 0x06 | (read ? 0x08 : 0), mcu);         // bit 0 falls: the latch to port A
    board.write(0x04, 0x00, mcu);                             // port A listens
}

TEST(Bublbobl, TheMcuReachesTheSharedRamBothWays) {
    BoardRig board("bublbobl");
    board.write(0x05, 0xff, mcu);
    board.write(0x01, 0x00, mcu);

    mcu_transfer(board, 0x0c05, false, 0x5a);
    EXPECT_EQ(board.read(0xfc05), 0x5a);

    board.write(0xfd23, 0xa7);
    mcu_transfer(board, 0x0d23, true);
    EXPECT_EQ(board.read(0x00, mcu), 0xa7);
}

TEST(Bublbobl, PortBDoesNothingWhileTheMcuDoesNotDriveIt) {
    BoardRig board("bublbobl");
    board.write(0x05, 0x00, mcu);
    board.write(0x01, 0xff, mcu);
    mcu_transfer(board, 0x0c05, false, 0x5a);
    EXPECT_EQ(board.read(0xfc05), 0x00);
}

// Solid tiles of pen 0, and a PROM that never puts a strip back at its object's own x: each object
// then stands 16 pixels right of the last one drawn.
void solid_tiles(const RomFile& file, std::span<u8> bytes) {
    const int region = file.region->region;
    if (region == REGION_TYPE_GFX1) {
        std::ranges::fill(bytes, 0xff);  // inverted on loading
    } else if (region == REGION_TYPE_PROMS) {
        std::ranges::fill(bytes, 0x04);
    } else {
        patterned_rom(file, bytes);
    }
}

TEST(Bublbobl, ObjectsStandSideBySideAndAnEmptyEntryTakesNoPlace) {
    BoardRig board("bublbobl", solid_tiles);
    board.draw();
    EXPECT_EQ(board.extent_of(0), (Rectangle{256, -1, 240, -1}));  // the picture is off

    board.write(0xfb40, 0x40);
    board.write_bytes(0xdd00, {0, 0, 0, 0});
    board.write_bytes(0xdd04, {0x00, 0x01, 0x00, 0x00});
    board.draw();
    EXPECT_EQ(board.extent_of(0), (Rectangle{0, 15, 16, 239}));

    board.write(0xfb40, 0xc0);  // flipped
    board.draw();
    EXPECT_EQ(board.extent_of(0), (Rectangle{240, 255, 16, 239}));
}

// Solid tiles, and a PROM that puts every strip at its object's own x.
void solid_tiles_in_place(const RomFile& file, std::span<u8> bytes) {
    solid_tiles(file, bytes);
    if (file.region->region == REGION_TYPE_PROMS) std::ranges::fill(bytes, 0x00);
}

TEST(Bublbobl, ALaterObjectLiesOverAnEarlierOne) {
    BoardRig board("bublbobl", solid_tiles_in_place);
    board.write(0xfb40, 0x40);
    board.write_bytes(0xdd00, {0x00, 0x00, 0x20, 0x00});  // its tiles in colour 0
    board.write_bytes(0xdd04, {0x00, 0x01, 0x28, 0x00});  // 8 pixels to the right, in colour 1
    for (u32 row = 0; row < 8; ++row) {
        for (const u32 column : {0x00u, 0x40u}) board.write(0xc081 + column + 2 * row, 0x04);
    }
    board.draw();
    EXPECT_EQ(board.extent_of(0), (Rectangle{32, 39, 16, 239}));
    EXPECT_EQ(board.extent_of(16), (Rectangle{40, 55, 16, 239}));
}

// One row of character 1 that gives each pixel its own pen and each plane its own bit: pens 8, 4,
// 2, 1, 3, 12, 0, 14 from left to right. The planes lie at bits 0 and 4 of each row's first half
// and at the same bits of the region's second half, the pixels of each byte right to left. The
// ROMs hold them inverted; all else is pen 15, the clear one.
void one_patterned_row(const RomFile& file, std::span<u8> bytes) {
    constexpr u32 half = 0x40000;
    const RomFiller gfx = graphics_with({{REGION_TYPE_GFX1, 16, {u8(~0x12), u8(~0xaa)}},
                                         {REGION_TYPE_GFX1, half + 16, {u8(~0x48), u8(~0x91)}}});
    gfx(file, bytes);
    if (file.region->region == REGION_TYPE_PROMS) {
        std::ranges::fill(bytes, 0x00);  // every row of every strip at the object's x
    }
}

TEST(Bublbobl, ATilesPixelsPlanesAndPlaceUprightAndFlipped) {
    constexpr int pens[8] = {8, 4, 2, 1, 3, 12, 0, 14};
    struct Case {
        u8 bank;  // bit 6 shows the picture, bit 7 flips it
        int x0, dx, y;
    };
    // The object at x 64, its first row at y (0 - 0xe0) & 0xff = 32; flipped, at 248 - x and
    // 248 - y with both flips inverted, so that the tile's row 0 is the screen's line 223.
    for (const Case c : {Case{0x40, 64, 1, 32}, Case{0xc0, 191, -1, 223}}) {
        BoardRig board("bublbobl", one_patterned_row);
        board.write(0xfb40, c.bank);
        board.write_bytes(0xc000, {0x01, 0x08});  // character 1, colour 2
        board.write_bytes(0xdd00, {0xe0, 0x00, 0x40, 0x00});
        board.draw();
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(board.color_at(c.x0 + c.dx * i, c.y), u32(32 + pens[i]))
                << "bank " << int(c.bank) << " pixel " << i;
        }
    }
}

// Before its first bank write the main CPU sees the first bank (the board's start copies it); then
// bank (data ^ 4) & 7 of the ROM from 0x10000. Tokio's bank is data & 7, and its picture is on from
// the start, where Bubble Bobble's waits for bit 6.
TEST(Bublbobl, TheFirstBankAtTheStartAndEachBankAfter) {
    struct Case {
        const char* game;
        int data;  // -1: before any write
        u32 bank;
    };
    for (const Case c : {Case{"bublbobl", -1, 0}, Case{"bublbobl", 0, 4}, Case{"bublbobl", 4, 0},
                         Case{"bublbobl", 3, 7}, Case{"tokio", -1, 0}, Case{"tokio", 3, 3}}) {
        BoardRig board(c.game);
        const bool tokio = std::string_view(c.game) == "tokio";
        if (c.data >= 0) board.write(tokio ? 0xfa80 : 0xfb40, u8(c.data));
        const std::span<const u8> rom = region_bytes(REGION_TYPE_CPU1);
        const u32 at = 0x10000 + c.bank * 0x4000;
        if (at + 0x4000 > rom.size()) continue;  // the region holds no such bank
        for (const u32 offset : {0x0000u, 0x1235u, 0x3fffu}) {
            EXPECT_EQ(board.read(0x8000 + offset), rom[at + offset])
                << c.game << " data " << c.data << " offset " << offset;
        }
    }
}

TEST(Bublbobl, TokiosPictureIsOnFromTheStart) {
    BoardRig board("tokio", solid_tiles_in_place);
    board.write_bytes(0xdd00, {0x00, 0x00, 0x40, 0x00});
    board.draw();
    EXPECT_FALSE(board.extent_of(0).empty());
}

}  // namespace
}  // namespace vesk

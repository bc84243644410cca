// The Pac-Land board: the bank register's ROM page and palette, and the front tiles whose priority
// bit puts them over the sprites.
#include <gtest/gtest.h>

#include "core/input_code.h"
#include "core/input_port_list.h"
#include "core/regions.h"
#include "core/rom_loader.h"
#include "support/board_rig.h"
#include "video/palette.h"
#include "video/resistor_weights.h"

namespace vesk {
namespace {

// Program and PROM bytes that differ from bank to bank; tiles of pen 0 and sprites of pen 15,
// whose look-up PROMs count up, so that a front tile shows colour 0 and a sprite colour 15.
void board_rom(const RomFile& file, std::span<u8> bytes) {
    const int region = file.region->region;
    for (size_t i = 0; i < bytes.size(); ++i) {
        switch (region) {
        case REGION_TYPE_CPU1: bytes[i] = u8(i * 3 + (i >> 13)); break;
        case REGION_TYPE_GFX3:
        case REGION_TYPE_GFX4: bytes[i] = 0xff; break;
        case REGION_TYPE_PROMS:
            bytes[i] = file.entry->offset < 0x800 ? u8(i + (i >> 8) * 5) : u8(i % 16);
            break;
        default: bytes[i] = 0;
        }
    }
}

TEST(PaclandBoard, TheBankRegisterChoosesTheRomPageAndThePalette) {
    BoardRig board("pacland", board_rom);
    board.write(0x3c00, 0x0b);  // ROM bank 3, palette 1
    EXPECT_EQ(board.read(0x4010), region_bytes(REGION_TYPE_CPU1)[0x16010]);

    const std::span<const u8> proms = region_bytes(REGION_TYPE_PROMS);
    const u8 red_green = proms[0x100 + 5];
    const Rgb expected{four_bit_gun(red_green), four_bit_gun(red_green >> 4),
                       four_bit_gun(proms[0x500 + 5])};
    EXPECT_EQ(palette_get_color(5), expected);
}

TEST(PaclandBoard, FrontTilesWithThePriorityBitCoverTheSprites) {
    BoardRig board("pacland", board_rom);
    board.write_bytes(0x2700, {0x00, 0x00});  // sprite 0: code 0, colour 0
    board.write_bytes(0x2f00, {100, 100});    // y and x
    board.write_bytes(0x3700, {0x00, 0x00});
    board.draw();
    EXPECT_EQ(board.extent_of(15), (Rectangle{52, 67, 133, 148}));

    board.write(2 * (17 * 64 + 7) + 1, 0x20);  // the front tile at column 7, row 17
    board.draw();
    EXPECT_EQ(board.color_at(60, 140), 0u);
    EXPECT_EQ(board.color_at(54, 134), 15u);
}

TEST(PaclandBoard, TheScrollRegistersAddressIsItsNinthBit) {
    BoardRig board("pacland", board_rom);
    board.write_bytes(0x2700, {0x00, 0x00});
    board.write_bytes(0x2f00, {100, 100});
    board.write_bytes(0x3700, {0x00, 0x00});
    board.write(2 * (17 * 64 + 7) + 1, 0x20);
    board.write(0x3801, 0x01);  // the front playfield 0x101 pixels to the left
    board.draw();
    EXPECT_EQ(board.color_at(60, 140), 15u) << "the tile has moved off";
    board.write(2 * (17 * 64 + 39) + 1, 0x20);  // 256 pixels on, it comes back within 1 pixel
    board.draw();
    EXPECT_EQ(board.color_at(60, 140), 0u);
}

// Each player's down and up reach the MCU at 0xd002, active low, beside the starts.
TEST(PaclandBoard, BothPlayersUpAndDownReachTheMcu) {
    struct Case {
        u32 type;
        int player;
        u8 bit;
    };
    for (const Case c : {Case{IPT_STICK_DOWN, 1, 0x01}, Case{IPT_STICK_UP, 1, 0x02},
                         Case{IPT_STICK_DOWN, 2, 0x04}, Case{IPT_STICK_UP, 2, 0x08}}) {
        BoardRig board("pacland", board_rom);
        for (InputPort& entry : input_port_entries()) {
            if (input_type(entry.type) == c.type &&
                input_player_index(entry.type) == c.player - 1) {
                entry.default_value = 0;
            }
        }
        board.run_frames(1);
        EXPECT_EQ(board.read(0xd002, 1) & 0x0f, 0x0f & ~c.bit) << c.type << " " << c.player;
    }
}

}  // namespace
}  // namespace vesk

// Data East's 8-bit boards: what a value the program chose does where the board has no place for
// it. Karate Champ's fourth sprite set selects none of its sprite ROMs; the bank registers of Shoot
// Out and of the 6809 boards name pages past their program regions, which the missing address
// lines fold back into them.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "support/board_rig.h"

namespace vesk {
namespace {

// The pens of the 32 x 32 square from (96, 124), where the sprite below lands.
std::vector<u32> square(BoardRig& board) {
    board.draw();
    std::vector<u32> pens;
    for (int y = 124; y < 156; ++y) {
        for (int x = 96; x < 128; ++x) pens.push_back(board.color_at(x, y));
    }
    return pens;
}

TEST(DecoBoards, KarateChampsFourthSpriteSetShowsNothing) {
    BoardRig board("kchamp");
    const std::vector<u32> without = square(board);
    for (const auto& [attributes, shown] :
         {std::pair{0x01, true}, {0x21, true}, {0x41, true}, {0x61, false}}) {
        board.write_bytes(0xea00, {116, 3, u8(attributes), 104});  // y, code, attributes, x
        EXPECT_EQ(square(board) != without, shown) << attributes;
    }
}

// A sprite's attribute bits above the flags are its code's bits 8 and up: 5-7 on the US board,
// whose sprite ROMs hold 2048 codes, and 6-7 on the Japanese one, whose ROMs hold 1024. Only codes
// 512-767 have pixels here.
TEST(DecoBoards, ShootOutSpriteCodesTakeTheirHighBitsFromTheAttributes) {
    struct Case {
        const char* game;
        u32 sprites;
        u8 attributes;  // bit 0 enables the entry
        bool shown;
    };
    for (const Case& c :
         {Case{"shootout", 0x1800, 0x41, true}, Case{"shootout", 0x1800, 0x81, false},
          Case{"shootouj", 0x2000, 0x81, true}, Case{"shootouj", 0x2000, 0x41, false}}) {
        BoardRig board(c.game, [](const RomFile& file, std::span<u8> bytes) {
            if (file.region->region != REGION_TYPE_GFX2) return patterned_rom(file, bytes);
            // 32 bytes an element in each plane's ROM.
            for (size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = i >= 0x4000 && i < 0x6000 ? 0xff : 0;
        });
        const auto entry = [&](u8 attributes) {
            board.write_bytes(c.sprites, {110, attributes, 136, 0x00});  // y, attributes, x, code
            return square(board);
        };
        const std::vector<u32> without = entry(u8(c.attributes & ~1));
        EXPECT_EQ(entry(c.attributes) != without, c.shown) << c.game << " " << int(c.attributes);
    }
}

// The bank register names 16 pages of 16 KB from 0x10000 on; the last lies 0xc000 past the end of
// both regions, which the address lines fold back onto the fixed program there.
TEST(DecoBoards, BankRegistersWrapRoundTheProgramRegion) {
    for (const auto& [game, bank_register] : {std::pair{"shootout", 0x1000u}, {"oscar", 0x3d00u}}) {
        BoardRig board(game, [](const RomFile& file, std::span<u8> bytes) {
            if (file.region->region != REGION_TYPE_CPU1) return;
            for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i * 13 + (i >> 9));
        });
        const auto bytes_at = [&](u32 address) {
            std::vector<u8> bytes;
            for (u32 i = 0; i < 0x40; ++i) bytes.push_back(board.read(address + i));
            return bytes;
        };
        board.write(bank_register, 0x00);
        const std::vector<u8> first_page = bytes_at(0x4000);
        board.write(bank_register, 0x0f);
        EXPECT_EQ(bytes_at(0x4000), bytes_at(0xc000)) << game;
        EXPECT_NE(bytes_at(0x4000), first_page) << game;
    }
}

}  // namespace
}  // namespace vesk

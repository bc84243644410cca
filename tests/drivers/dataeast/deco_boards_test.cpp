// Data East's 8-bit boards: what a value the program chose does where the board has no place for
// it. Karate Champ's fourth sprite set selects none of its sprite ROMs; the bank registers of Shoot
// Out and of the 6809 boards name pages past their program regions, which the missing address
// lines fold back into them.
#include <gtest/gtest.h>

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

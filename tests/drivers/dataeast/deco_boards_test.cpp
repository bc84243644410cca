// Data East's 8-bit boards: what a value the program chose does where the board has no place for
// it. Karate Champ's fourth sprite set selects none of its sprite ROMs; Shoot Out's bank register
// names pages past its program region, which the missing address lines fold back into it.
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

TEST(DecoBoards, ShootOutsBankRegisterWrapsRoundTheProgramRegion) {
    BoardRig board("shootout", [](const RomFile& file, std::span<u8> bytes) {
        if (file.region->region != REGION_TYPE_CPU1) return;
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i * 13 + (i >> 9));
    });
    const auto window = [&] {
        std::vector<u8> bytes;
        for (u32 address = 0x4000; address < 0x4040; ++address)
            bytes.push_back(board.read(address));
        return bytes;
    };
    const auto at = [&](u32 address) {
        std::vector<u8> bytes;
        for (u32 i = 0; i < 0x40; ++i) bytes.push_back(board.read(address + i));
        return bytes;
    };
    board.write(0x1000, 0x00);
    const std::vector<u8> first_page = window();
    board.write(0x1000, 0x0f);  // 0x10000 + 15 x 0x4000 lies 0xc000 past the region's end
    EXPECT_EQ(window(), at(0xc000));
    EXPECT_NE(window(), first_page);
}

}  // namespace
}  // namespace vesk

// Data East's ARM boards: Captain America's sprites of several columns and rows, a list full of
// them, and the games whose ports take no coin.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

void solid_sprites(const RomFile& file, std::span<u8> bytes) {
    std::ranges::fill(bytes, file.region->region == REGION_TYPE_GFX3 ? 0xff : 0x00);
}

// An entry of w columns and h rows at (100, 100), above the layers; a block with no columns or
// no rows draws nothing.
TEST(Deco32, CaptainAmericasSpritesAreBlocksOfTiles) {
    const struct {
        u32 columns, rows;
        Rectangle drawn;
    } cases[] = {
        {1, 1, {100, 115, 100, 115}},
        {2, 1, {100, 131, 100, 115}},
        {1, 3, {100, 115, 100, 147}},
        {0, 2, {}},
    };
    for (const auto& c : cases) {
        BoardRig board("captaven", solid_sprites);
        constexpr u32 last_entry = 0x110000 + 255 * 16;
        board.write<u32>(last_entry, 0xc000 | 100);  // unflipped
        board.write<u32>(last_entry + 4, 100);
        board.write<u32>(last_entry + 8, c.rows << 12 | c.columns << 8 | 0x20);
        board.write<u32>(last_entry + 12, 0x40);
        board.write<u32>(0x100000, 0);  // into the buffer
        board.draw();
        Rectangle drawn = board.extent_of(15);
        if (drawn.max_x < drawn.min_x) drawn = {};
        EXPECT_EQ(drawn, c.drawn) << c.columns << " x " << c.rows;
    }
}

// A full list of 256 blocks of two tiles: the first entry, drawn last, still shows in both its
// columns, away from the 255 others piled at one place.
TEST(Deco32, CaptainAmericasBusySpriteListIsDrawnWhole) {
    BoardRig board("captaven", solid_sprites);
    for (u32 entry = 0; entry < 256; ++entry) {
        const u32 at = 0x110000 + entry * 16;
        const u32 place = entry == 0 ? 200 : 100;
        board.write<u32>(at, 0xc000 | place);
        board.write<u32>(at + 4, place);
        board.write<u32>(at + 8, 1u << 12 | 2u << 8 | 0x20 | (entry == 0 ? 1 : 2));
        board.write<u32>(at + 12, 0x40);
    }
    board.write<u32>(0x100000, 0);
    board.draw();
    EXPECT_EQ(board.extent_of(1 * 16 + 15), (Rectangle{200, 231, 200, 215}));
    EXPECT_EQ(board.color_at(100, 100), 2 * 16 + 15u);
}

// Fighter's History's ports give starts but no coin slot: a game that takes no coin cannot be
// played, and its record says so.
TEST(Deco32, TheGamesThatTakeNoCoinAreMarkedNotWorking) {
    for (const char* name : {"captaven", "dragngun", "lockload", "fghthist", "fghthstw"}) {
        const GameRecord* game = find_game_record(name);
        ASSERT_NE(game, nullptr) << name;
        EXPECT_EQ(ports_take_coin_and_start(*game), !(game->flags & GAMEFLAG_NOT_WORKING)) << name;
    }
}

}  // namespace
}  // namespace vesk

#include <gtest/gtest.h>

#include "core/game_record.h"
#include "core/state_image.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

// Tile 0 solid in pen 1, every other tile empty.
void solid_tiles(const RomFile& file, std::span<u8> bytes) {
    if (file.region->region == REGION_TYPE_GFX1) {
        std::ranges::fill(bytes, 0x00);
        for (u32 plane = 0; plane < 4; ++plane) {
            for (u32 i = 0; i < 32; ++i)
                bytes[plane * (bytes.size() / 4) + i] = plane == 0 ? 0xff : 0;
        }
    } else {
        patterned_rom(file, bytes);
    }
}

// Every sprite is tile 0, and one whose y byte is 0 lies below the visible area. A sprite stands
// its y byte above 240; on a flipped screen a y byte of 0 with tile 0 stays out of sight.
TEST(Tnzs, ASpriteStandsByItsYByteAndTheFlipMovesIt) {
    BoardRig board("tnzs", solid_tiles);
    board.write(0xc200, 0x40);  // sprite 0 at x 0x40
    board.write(0xf000, 0x20);  // y byte
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{0x40, 0x4f, 240 - 0x20 + 2, 240 - 0x20 + 17}));

    board.write(0xf300, 0x40);
    board.write(0xf000, 0x00);
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{256, -1, 240, -1}));  // at y 242
}

// A column count of 1 stands for all sixteen columns.
TEST(Tnzs, AColumnCountOfOneDrawsAllSixteen) {
    BoardRig board("tnzs", solid_tiles);
    board.write(0xf301, 0x00);
    board.draw();
    const Rectangle nothing{256, -1, 240, -1};
    EXPECT_EQ(board.extent_of(1), nothing);
    board.write(0xf301, 0x01);
    board.draw();
    EXPECT_NE(board.extent_of(1), nothing);
}

// The second CPU reads the players, starts and coins at 0xc000-0xc002 on the boards that have
// those rows, and the dials at 0xf000-0xf003; the others reach them only through a part of the
// board that is not imitated, and are flagged.
TEST(Tnzs, EveryControlReachesTheSecondCpuOrTheGameIsFlagged) {
    struct Case {
        const char* game;
        bool playable;
    };
    for (const auto& [game, playable] :
         {Case{"kageki", true}, Case{"tnzsb", true}, Case{"insectx", true}, Case{"tnzs", false},
          Case{"arknoid2", false}, Case{"drtoppel", false}, Case{"chukatai", false},
          Case{"plumppop", false}, Case{"extrmatn", false}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        constexpr int second_cpu = 1;
        const bool reached =
            controls_out_of_bytes(board, {0xc000, 0xc001, 0xc002, 0xf000, 0xf001, 0xf002, 0xf003},
                                  second_cpu)
                .empty();
        EXPECT_EQ(reached, playable);
        EXPECT_EQ((find_game_record(game)->flags & GAMEFLAG_PROTECTION) != 0, !playable);
    }
}

// What the program writes to a page of its bank stays there while another page is in place, and
// a state holds it.
TEST(Tnzs, AStateHoldsEveryPageOfTheBank) {
    BoardRig board("tnzs");
    const auto select = [&](u8 page) { board.write(0xf600, u8(0x10 | page)); };
    select(2);
    board.write(0x8000, 0x5a);
    select(3);
    const std::vector<u8> image = state_image_save();
    select(2);
    board.write(0x8000, 0x00);
    ASSERT_TRUE(state_image_load(image));
    select(2);
    EXPECT_EQ(board.read(0x8000), 0x5a);
}

}  // namespace
}  // namespace vesk

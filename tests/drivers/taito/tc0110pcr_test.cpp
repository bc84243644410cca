// The TC0110PCR's colours in each of its wirings: the latch counting bytes or colours, the three
// word formats, the second chip's share of the palette, and the colours after a load. The
// TC0360PRI's registers on each byte lane.
#include "drivers/taito/tc0110pcr.h"

#include <gtest/gtest.h>

#include "core/state_image.h"
#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

TEST(Tc0110pcr, EachWiringPutsEachWordWhereItsFormatSays) {
    struct Case {
        const char* game;
        u32 chip;     // word 0 the latch, word 1 the colour
        u16 latch;    // for colour 0x23 of the chip
        u32 palette;  // the entry it sets
        u16 word;
        Rgb colour;
        bool past = true;  // the map gives the chip words past the data port, which do nothing
    };
    // Red 1, green 2, blue 4 in the 5-5-5 forms; red 1, green 2, blue 3 in the 4-4-4 one.
    for (const auto& [game, chip, latch, palette, word, colour, past] :
         {Case{"finalb", 0x200000, 0x0046, 0x23, 0x1041, {0x08, 0x10, 0x21}},
          Case{"bonzeadv", 0x200000, 0x0023, 0x23, 0x1041, {0x08, 0x10, 0x21}},
          Case{"othunder", 0x100000, 0x0023, 0x23, 0x1041, {0x21, 0x10, 0x08}},
          Case{"cadash", 0xa00000, 0x0023, 0x23, 0x0321, {0x11, 0x22, 0x33}},
          Case{"ninjaw", 0x350000, 0x0023, 0x1023, 0x1041, {0x08, 0x10, 0x21}, false}}) {
        SCOPED_TRACE(testing::Message() << game << " " << std::hex << word);
        BoardRig board(game);
        board.write<u16>(chip, latch);
        board.write<u16>(chip + 2, word);
        EXPECT_EQ(palette_get_color(palette), colour);
        EXPECT_EQ(board.read<u16>(chip + 2), word) << "the colour at the latch reads back";
        EXPECT_EQ(board.read<u16>(chip), 0xff) << "the latch does not";
        if (past) {
            board.write<u16>(chip + 4, 0x7fff);
            EXPECT_EQ(palette_get_color(palette), colour) << "the word past the data port";
            EXPECT_EQ(board.read<u16>(chip + 4), 0xff) << "the word past the data port";
            EXPECT_EQ(board.read<u16>(chip + 2), word) << "the latch after the word past it";
        }

        const std::vector<u8> saved = state_image_save();
        board.write<u16>(chip, latch);
        board.write<u16>(chip + 2, 0x7fff);
        ASSERT_TRUE(state_image_load(saved));
        EXPECT_EQ(palette_get_color(palette), colour) << "after a load";
    }
}

// A register written on the lane its handler does not serve keeps its value.
TEST(Tc0360pri, EachHandlerTakesItsOwnByteLane) {
    struct Case {
        const char* game;
        u32 registers;
        bool high_lane;
    };
    for (const auto& [game, registers, high_lane] :
         {Case{"dondokod", 0xb00000, false}, Case{"thundfox", 0x800000, true}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        board.write<u8>(registers + 2 * 5, 0x12);      // the high byte
        board.write<u8>(registers + 2 * 5 + 1, 0x34);  // the low byte
        EXPECT_EQ(tc0360pri_register(5), high_lane ? 0x12 : 0x34);
        board.write<u16>(registers + 2 * 9, 0x5678);
        EXPECT_EQ(tc0360pri_register(9), high_lane ? 0x56 : 0x78);
    }
}

}  // namespace
}  // namespace vesk

// Unico 16-bit board: sprites' signed places and priorities, and Zero Point's sample blocks.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "core/regions.h"
#include "support/control_probe.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 sprites = 0x930000;

void sprite(BoardRig& board, u32 entry, std::array<u16, 4> words) {
    for (u32 i = 0; i < 4; ++i) board.write<u16>(sprites + 8 * entry + 2 * i, words[i]);
}

TEST(Unico16, SpritesRunAcrossAndFoldTheirPlaceToTenBits) {
    BoardRig board("burglarx", graphics_of(0xff));        // inverted on loading: pen 0, clear
    sprite(board, 0, {64 + 100, 15 + 50, 0x40, 0x3104});  // 2 across, colour 4, in front
    EXPECT_EQ(corner_of({.set = 0, .code = 0x41, .color = 4}), pixel(116, 50));
    sprite(board, 0, {64 + 100, 15 + 50, 0x40, 0x3124});  // flipped across
    EXPECT_EQ(corner_of({.set = 0, .code = 0x40, .color = 4}), pixel(131, 50));
    sprite(board, 0, {0x250, 15 + 50, 0x40, 0x3004});  // 0x210 after the offset: -496
    EXPECT_EQ(corner_of({.set = 0, .code = 0x40, .color = 4}), nowhere);
}

TEST(Unico16, ZeroPointCopiesASampleBlockBelowTheBank) {
    std::vector<u8> samples(0x80000);
    samples[0x20000] = 0x11;  // at 0xa0000 of the region, the second copy
    samples[0x40000] = 0x22;  // at 0xc0000
    BoardRig board("zeropnt", patterned_rom_with({{"sound1.bin", samples}}));
    board.write<u16>(0x80018e, 0x0100);
    EXPECT_EQ(region_bytes(REGION_TYPE_SOUND1)[0x20000], 0x22);
    board.write<u16>(0x80018e, 0x0000);
    EXPECT_EQ(region_bytes(REGION_TYPE_SOUND1)[0x20000], 0x11);
}

// Zero Point's triggers lie among its coins; its guns' places are analog and read apart.
TEST(Unico16, EveryControlReachesTheWordsTheProgramReads) {
    for (const auto& [game, addresses] :
         {std::pair{"burglarx", std::vector<u32>{0x800000, 0x800018}},
          std::pair{"zeropnt", std::vector<u32>{0x800018}}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
        EXPECT_EQ(controls_out_of_words(board, addresses), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vesk

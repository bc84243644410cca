// Playmark boards: the sprite list and its end mark, Big Twin's bitmap, the EEPROM's start, and
// the controls that reach the program.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/machine.h"
#include "devices/eeprom.h"
#include "support/control_probe.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 sprites = 0x440000 + 2 * 3;  // the list starts at word 3

void sprite(BoardRig& board, u32 entry, std::array<u16, 4> words) {
    for (u32 i = 0; i < 4; ++i) board.write<u16>(sprites + 8 * entry + 2 * i, words[i]);
}

TEST(Playmark, TheSpriteListEndsAtItsMark) {
    BoardRig board("wbeachvl", graphics_of(0x00));
    for (u32 entry = 0; entry < 4; ++entry) sprite(board, entry, {0x2000, 0, 0, 0});
    sprite(board, 0, {0xf8 - 16 - 100, 0, 0x0c00 | (23 + 50), 0x0042});  // colour 3
    EXPECT_EQ(corner_of({.set = 0, .code = 0x42, .color = 3}), pixel(50, 100));
    sprite(board, 0, {0x4000 | (0xf8 - 16 - 100), 0, 0x0c00 | (23 + 50), 0x0042});  // flipped
    EXPECT_EQ(corner_of({.set = 0, .code = 0x42, .color = 3}), pixel(65, 100));
    sprite(board, 1, {0xf8 - 16 - 100, 0, 0x0c00 | 123, 0x0043});
    EXPECT_EQ(corner_of({.set = 0, .code = 0x43, .color = 3}), pixel(100, 100));
    sprite(board, 0, {0x2000, 0, 0, 0});  // ends the list before entry 1
    EXPECT_EQ(corner_of({.set = 0, .code = 0x43, .color = 3}), nowhere);
}

TEST(Playmark, BigTwinsBitmapHasAPenAWord) {
    BoardRig board("bigtwin", graphics_of(0x00));
    board.write<u16>(0x510004, u16(-4));  // bitmap x scroll 0
    board.write<u16>(0x510006, 0);
    board.write<u16>(0x600000 + 2 * (512 * 20 + 7), 0x0005);
    board.draw();
    EXPECT_EQ(board.color_at(7, 20), Machine->pens[0x105]);
}

// Cleared RAM is words of 0, which show entry 0x100, whether or not the program has written them.
TEST(Playmark, BigTwinsBitmapStartsAsWordsOfZero) {
    BoardRig board("bigtwin", graphics_of(0x00));
    board.write<u16>(0x510004, u16(-4));
    board.write<u16>(0x510006, 0);
    board.write<u16>(0x600000 + 2 * (512 * 20 + 7), 0x0000);
    board.draw();
    EXPECT_EQ(board.color_at(7, 20), Machine->pens[0x100]);
    EXPECT_EQ(board.color_at(8, 20), Machine->pens[0x100]);
}

TEST(Playmark, WorldBeachVolleysEepromStartsAsZeros) {
    BoardRig board("wbeachvl");
    const std::span<u8> image = eeprom_get_data();
    EXPECT_TRUE(std::ranges::all_of(image.first(128), [](u8 b) { return b == 0; }));
}

TEST(Playmark, EveryControlReachesTheProgram) {
    const std::pair<const char*, std::vector<u32>> wirings[] = {
        {"bigtwin", {0x700010, 0x700012, 0x700014}},
        {"wbeachvl", {0x710010, 0x710012, 0x710014, 0x710018, 0x71001a}},
    };
    for (const auto& [game, words] : wirings) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
        EXPECT_EQ(controls_out_of_words(board, words), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vesk

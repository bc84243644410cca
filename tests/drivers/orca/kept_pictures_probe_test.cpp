// What a loaded state shows on the Orca boards and on the other boards of their makers' families
// that keep a picture between frames (a bitmap of characters, a tile half, a painted bitmap): the
// saved picture, though other writes came between.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/state_pictures.h"

namespace vesk {
namespace {

// The bytes at their addresses, as the program would write them.
std::function<void(BoardRig&)> bytes(std::vector<std::pair<u32, u8>> writes) {
    return [=](BoardRig& board) {
        for (const auto& [address, data] : writes) board.write(address, data);
    };
}

std::function<void(BoardRig&)> words(std::vector<std::pair<u32, u16>> writes) {
    return [=](BoardRig& board) {
        for (const auto& [address, data] : writes) board.write<u16>(address, data);
    };
}

constexpr u32 cell = 10 * 32 + 5;

TEST(KeptPicturesProbe, ALoadedStateShowsTheSavedPicture) {
    const StatePicture cases[] = {
        // The palette bank and a cell's colour, kept in the characters' bitmap.
        {"marineb", bytes({{0x9000 + cell, 0x03}, {0x9a00, 1}}),
         bytes({{0x9000 + cell, 0x05}, {0x9a00, 0}, {0x9c00, 1}})},
        {"springer", bytes({{0x9000 + cell, 0x03}, {0xa002, 1}}),
         bytes({{0x9000 + cell, 0x05}, {0xa002, 0}})},
        // A cell's colour and its column's scroll.
        {"espial", bytes({{0x9400 + cell, 0x03}, {0x9020 + 5, 8}}),
         bytes({{0x9400 + cell, 0x05}, {0x9020 + 5, 24}})},
        // A column's colours, and the flip.
        {"zodiack", bytes({{0x9000 + 2 * 5 + 1, 0x35}, {0x7200, 1}}),
         bytes({{0x9000 + 2 * 5 + 1, 0x12}, {0x7200, 0}})},
        // A cell's colour and the graphics bank.
        {"funkybee", bytes({{0xc000 + 10 * 256 + 5, 2}, {0xe805, 1}}),
         bytes({{0xc000 + 10 * 256 + 5, 1}, {0xe805, 0}})},
        {"vastar", bytes({{0xc400 + cell, 0x05}, {0x9c00 + cell, 0x07}}),
         bytes({{0xc400 + cell, 0x09}, {0x9c00 + cell, 0x02}})},
        // A cell's character, made solid, and the next.
        {"hanaawas",
         [](BoardRig& board) {
             fill_element(0, 0x23, 7);
             board.write(0x8000 + cell, 0x23);
         },
         bytes({{0x8000 + cell, 0x24}})},
        // The painted bitmap.
        {"splash", words({{0x800000 + 2 * (100 * 512 + 40), 0x12}}),
         words({{0x800000 + 2 * (100 * 512 + 40), 0x34}})},
        // U.S. Classic's tile half: tile 0x123 shows 0x4123, made solid, while bit 4 is set.
        {"usclssic",
         [](BoardRig& board) {
             fill_element(1, 0x4123, 1);
             board.write<u16>(0xd00000 + 2 * (64 * 4 + 5), 0x0123);
             board.write<u16>(0xb40000, 0x10);
         },
         words({{0xb40000, 0x00}})},
        // A layer's bank.
        {"drgnunit", words({{0x900000 + 0x1000 + 2 * (64 * 4 + 5), 3}, {0x800004, 0}}),
         words({{0x800004, 8}})},
    };
    for (const StatePicture& c : cases) expect_loaded_state_shows_the_saved_picture(c);
}

}  // namespace
}  // namespace vesk

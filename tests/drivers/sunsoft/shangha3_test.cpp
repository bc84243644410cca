#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Graphics of pen 0 throughout.
void solid_graphics(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0x00);
}

constexpr u32 work_ram = 0x300000;
constexpr u32 list = 0x800;  // words, from a base of 0x100

struct Blitter {
    BoardRig board{"shangha3", solid_graphics};

    Blitter() { board.write<u16>(0x360000, list / 8); }

    void command(std::initializer_list<std::pair<u32, u16>> words) {
        for (const auto& [n, value] : words) board.write<u16>(work_ram + 2 * (list + n), value);
    }

    void run() {
        board.write<u16>(0x200008, 0);
        board.draw();
    }
};

// A window of 32 x 16 onto a tile map of colour 3, and nothing past the window.
TEST(Shangha3, TheListBlitterCopiesAWindowOfTheTileMap) {
    Blitter blitter;
    for (u32 word = 0; word < 64; ++word) blitter.board.write<u16>(work_ram + 2 * word, 0x3001);
    blitter.command(
        {{2, 10 << 4}, {3, 20 << 4}, {4, 0x8}, {6, 31}, {7, 15}, {10, 0x100}, {13, 0x100}});
    blitter.run();
    EXPECT_EQ(blitter.board.extent_of(3 * 16), (Rectangle{10, 41, 20, 35}));
}

// A zoom of 0 floods the window with the object's first pixels; sizes of 0 draw nothing.
TEST(Shangha3, AnUnzoomableObjectFloodsItsWindow) {
    Blitter blitter;
    blitter.command({{1, 1}, {2, 100 << 4}, {3, 100 << 4}, {5, 5}, {6, 7}, {7, 3}});
    blitter.run();
    EXPECT_EQ(blitter.board.extent_of(5 * 16), (Rectangle{100, 107, 100, 103}));

    blitter.command({{2, 200 << 4}, {5, 6}, {6, 0}, {7, 0}});
    blitter.run();
    EXPECT_TRUE(blitter.board.extent_of(6 * 16).empty());
}

}  // namespace
}  // namespace vesk

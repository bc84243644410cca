// Home Data's flipped screen, whole. Register 1 bit 7 mirrors every tile in place, in both axes,
// and leaves the maps as they stand: the program writes each cell at its mirror itself (Reikai
// Doushi's blitter turns its columns for it). Every RAM and register in noise, drawn upright; then
// every cell of every layer and page is written at its mirror across the visible area and the
// flip set, and the screen must show the upright picture turned half round.
#include <gtest/gtest.h>

#include <vector>

#include "support/flip_sweep.h"

namespace vesk {
namespace {

struct MirroredMaps {
    const char* game;
    u64 seed;
    int columns, rows;
    u32 cell_bytes;  // bytes a cell, one for each layer that shares it
    int mirror_row;  // the row that a row's mirror across the visible lines is, less the row
};

class HomedataHalfTurn : public testing::TestWithParam<MirroredMaps> {};

// Reikai Doushi: two pages of 32 x 32 cells, the attributes and then the codes 0x1000 on, four
// bytes a cell (one for each layer); 256 columns and the lines 16-239 show, so cell (c, r) mirrors
// to (31 - c, 31 - r). Mahjong Kojinkyouju: two layers of 64 x 32 cells, attribute and code a
// cell; 512 columns and the lines 16-223 show, so (c, r) mirrors to (63 - c, 29 - r).
TEST_P(HomedataHalfTurn, TheFlippedScreenIsTheUprightPictureTurnedHalfRound) {
    const MirroredMaps& maps = GetParam();
    SCOPED_TRACE(maps.game);
    BoardRig board(maps.game);
    Noise noise(maps.seed);
    stir_buses(noise);
    board.write(0x7ff1, 0x00);
    const Picture upright = picture_of(board);

    const u32 cells = u32(maps.columns * maps.rows);
    const u32 block = cells * maps.cell_bytes;  // a half (Reikai Doushi) or a layer
    std::vector<u8> ram(0x4000);
    for (u32 a = 0; a < ram.size(); ++a) ram[a] = board.read(a);
    for (u32 base = 0; base + block <= ram.size(); base += block) {
        for (int r = 0; r < maps.rows; ++r) {
            const int from_row = maps.mirror_row - r;
            if (from_row < 0 || from_row >= maps.rows) continue;
            for (int c = 0; c < maps.columns; ++c) {
                const u32 to = base + u32(r * maps.columns + c) * maps.cell_bytes;
                const u32 from =
                    base + u32(from_row * maps.columns + maps.columns - 1 - c) * maps.cell_bytes;
                for (u32 i = 0; i < maps.cell_bytes; ++i) board.write(to + i, ram[from + i]);
            }
        }
    }
    board.write(0x7ff1, 0x80);
    expect_half_turn(upright, picture_of(board), maps.game);
}

INSTANTIATE_TEST_SUITE_P(Boards, HomedataHalfTurn,
                         testing::Values(MirroredMaps{"reikaids", 1, 32, 32, 4, 31},
                                         MirroredMaps{"reikaids", 2, 32, 32, 4, 31},
                                         MirroredMaps{"mjkojink", 3, 64, 32, 2, 29},
                                         MirroredMaps{"mjkojink", 4, 64, 32, 2, 29}));

}  // namespace
}  // namespace vesk

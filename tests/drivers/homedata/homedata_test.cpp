#include <gtest/gtest.h>

#include "drivers/homedata/blit.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// A blitter stream of runs that count up, with no end byte anywhere.
void endless_stream(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_USER1) std::ranges::fill(bytes, 0x41);
}

TEST(Homedata, ABlitWithoutAnEndStopsAndDrawsTheHiddenPage) {
    BoardRig board("reikaids", endless_stream);
    homedata_blit(board, 0x0000, 0x0000);  // layer 0, attributes, from the corner
    EXPECT_EQ(board.read(0x2000), 0x41);
    EXPECT_EQ(board.read(0x2004), 0x42);
    EXPECT_EQ(board.read(0x0000), 0x00);

    homedata_blit(board, 0x8000,
                  0x0000);  // mirrored: columns from the right, attributes with bit 7
    EXPECT_EQ(board.read(0x2000 + 31 * 4), 0xc1);
    EXPECT_EQ(board.read(0x2000 + 30 * 4), 0xc2);
}

TEST(Homedata, MahjongBlitsStayInsideTheirLayers) {
    BoardRig board("mjkojink", endless_stream);
    homedata_blit(board, 0x40ff, 0xfff0);  // layer 1, codes, x -1: the first cell falls outside
    EXPECT_EQ(board.read(0x3000 + 1), 0x42);
    EXPECT_EQ(board.read(0x3000 + 3), 0x43);
}

}  // namespace
}  // namespace vesk

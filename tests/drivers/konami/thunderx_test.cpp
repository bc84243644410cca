// Super Contra and Thunder Cross: the K052109's banks and the K051960's sizes on the board, the
// palette banked over RAM, the program banked by the line-control instruction, and the
// co-processor's collision pass.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "cpu/konami/konami.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

TEST(Scontra, TheTileCallbackTakesTheBankThatTheColourBytesFieldSelects) {
    BoardRig board("scontra", graphics_of(0x00));
    board.write(0x1d80, 0x50);     // bank 1 is 5: bits 0-1 to the colour, bits 2-3 to the callback
    const u32 tile = 2 * 64 + 14;  // layer F, at the visible area's top left
    board.write(0x0000 + tile, 0x04);
    board.write(0x2000 + tile, 0x12);
    board.draw();
    // The colour's bits 0-4 (with bank bits 0-1 at 2-3) and the bank's upper bits above the code.
    EXPECT_EQ(corner_of({.set = 0, .code = 0x2412, .color = 48}), pixel(112, 16));
}

TEST(Scontra, TheK051960DrawsABlockOfEachSize) {
    constexpr int widths[8] = {1, 2, 1, 2, 4, 2, 4, 8};
    constexpr int heights[8] = {1, 1, 2, 2, 2, 4, 4, 8};
    constexpr u32 across[8] = {0, 1, 4, 5, 16, 17, 20, 21};
    constexpr u32 down[8] = {0, 2, 8, 10, 32, 34, 40, 42};
    for (int size = 0; size < 8; ++size) {
        BoardRig board("scontra", graphics_of(0x00));
        board.write_bytes(0x3c00, {0x80, u8(size << 5 | 0x01), 0x00, 0x00, 0x00, 192, 0x00, 160});
        board.draw();
        const int w = widths[size], h = heights[size];
        EXPECT_EQ(corner_of({.set = 1, .code = 0x100, .color = 32}), pixel(160, 64)) << size;
        EXPECT_EQ(corner_of({.set = 1, .code = 0x100 + across[w - 1] + down[h - 1], .color = 32}),
                  pixel(160 + 16 * (w - 1), 64 + 16 * (h - 1)))
            << size;
    }
}

TEST(Scontra, BankRegisterBitFourGivesThePaletteAreaBackToRam) {
    BoardRig board("scontra");
    board.write(0x1f80, 0x10);
    board.write(0x5800, 0x5a);
    EXPECT_EQ(board.read(0x5800), 0x5a);
    board.write(0x1f80, 0x00);
    board.write(0x5800, 0x7c);  // into the palette
    EXPECT_EQ(board.read(0x5800), 0x7c);
    board.write(0x1f80, 0x10);
    EXPECT_EQ(board.read(0x5800), 0x5a);
}

TEST(Thunderx, TheLineControlInstructionPicksTheUpperBanksFirst) {
    BoardRig board("thunderx", [](const RomFile& file, std::span<u8> bytes) {
        Noise(7).fill(bytes);
        (void)file;
    });
    const std::span<const u8> program = region_bytes(REGION_TYPE_CPU1);
    for (const auto& [lines, offset] : {std::pair{0x0c, 0x18000u}, {0x07, 0x0e000u}}) {
        konami_line_control_callback(lines);
        for (const u32 at : {0u, 0x1fffu}) {
            EXPECT_EQ(board.read(0x6000 + at), program[offset + at]) << lines;
        }
    }
}

constexpr u32 pmcram = 0x5800;

// The co-processor's RAM in view and enabled; the lists' bounds and masks, and two boxes.
void two_boxes_that_meet(BoardRig& board) {
    board.write(0x1f80, 0x10);
    board.write(0x1f98, 0x02);
    board.write_bytes(pmcram, {0x00, 15 + 5 * 2, 15 + 5 * 4, 0x01, 0x02, 0x00, 16, 16 + 5 * 2});
    board.write_bytes(pmcram + 16, {0x01, 4, 4, 100, 100});
    board.write_bytes(pmcram + 16 + 5 * 2, {0x02, 4, 4, 102, 102});
}

TEST(Thunderx, TheCollisionPassRunsOnceForEachRisingEdge) {
    BoardRig board("thunderx");
    two_boxes_that_meet(board);
    board.write(0x1f98, 0x06);
    EXPECT_EQ(board.read(pmcram + 16), 0x11);
    EXPECT_EQ(board.read(pmcram + 26), 0x12);

    board.write(pmcram + 16, 0x01);
    board.write(0x1f98, 0x06);  // still high: no pass
    EXPECT_EQ(board.read(pmcram + 16), 0x01);
    board.write(0x1f98, 0x02);
    board.write(0x1f98, 0x06);
    EXPECT_EQ(board.read(pmcram + 16), 0x11);
}

// The program's bounds reach some 64 KB past the 2 KB RAM; only the boxes in it take part.
TEST(Thunderx, ListsThatReachPastTheRamStopAtItsEnd) {
    BoardRig board("thunderx");
    two_boxes_that_meet(board);
    board.write_bytes(pmcram, {0xff, 0xff, 0xff, 0xff, 0xff, 0x00, 16, 0x00});
    board.write_bytes(pmcram + 0x7f9, {0x04, 8, 8, 100, 100});  // the last whole box
    board.write(0x1f98, 0x06);
    EXPECT_EQ(board.read(pmcram + 16), 0x11);
    EXPECT_EQ(board.read(pmcram + 0x7f9), 0x14);

    board.write(0x1f98, 0x02);
    board.write_bytes(pmcram, {0xff, 0xff, 0xff, 0xff, 0xff, 0x0f, 0xff, 0xff});
    board.write(pmcram + 16, 0x01);
    board.write(0x1f98, 0x06);  // both lists start past the RAM: nothing to test
    EXPECT_EQ(board.read(pmcram + 16), 0x01);
}

}  // namespace
}  // namespace vesk

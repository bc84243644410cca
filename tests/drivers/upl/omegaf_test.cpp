// Omega Fighter and Atomic Robokid: the layers' paged RAM windows and masked scrolls, the large
// sprites, and the program bank.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 behind_everything = 15;

struct PagedLayer {
    const char* game;
    u32 registers;  // of the first layer
    u32 window;     // where the CPU sees its page
    u8 page_written;
    int page_columns;  // where the page that it selects begins
};

// A page write keeps only the bits of the board's pages; a tile in page 1 lies 16 columns on.
// The scrolls keep 11 bits of X (9 on Atomic Robokid) and 9 of Y.
TEST(OmegaFighter, ALayerShowsThePageItsWindowSelectsAtItsMaskedScroll) {
    for (const PagedLayer& layer : {PagedLayer{"omegaf", 0xc100, 0xc400, 9, 16},
                                    PagedLayer{"robokid", 0xdd00, 0xd800, 3, 16}}) {
        SCOPED_TRACE(layer.game);
        BoardRig board(layer.game, graphics_of(0xff));
        fill_element(0, 0x734, 7);  // attribute 0xe5: code bits 9-8 and 10, colour 5
        board.write(layer.registers + 5, layer.page_written);
        board.write_bytes(layer.window + (3 << 1 | 4 << 5), {0x34, 0xe5});  // column 3, row 4
        // X 0x0912 scrolls by 0x112, Y 0x0220 by 0x20.
        const int x_scroll = 0x112;
        board.write_bytes(layer.registers, {0x12, 0x09, 0x20, 0x02});
        board.draw();
        const int x = 16 * (layer.page_columns + 3) - x_scroll, y = 16 * 4 - 0x20;
        EXPECT_EQ(board.extent_of(5 * 16 + 7), (Rectangle{x, x + 15, y, y + 15}));

        board.write(layer.registers + 4, 0);  // the layer off
        board.draw();
        EXPECT_EQ(board.color_at(x, y), behind_everything);
    }
}

TEST(OmegaFighter, ALargeSpriteTakesAQuarterOfItsCodeAndItsNinthXBit) {
    BoardRig board("omegaf", graphics_of(0xff));
    fill_element(4, 4, 7);
    const u32 color = 512 + 3 * 16 + 7;
    board.write_bytes(0xfa00 + 11, {100, 0xf0, 0x07, 0x13, 0x03});  // X 0xf0 - 256
    board.write_bytes(0xfa10 + 11, {150, 0x40, 0x04, 0x13, 0x03});  // not enabled
    board.draw();
    EXPECT_EQ(board.extent_of(color), (Rectangle{0, 15, 100, 131}));
}

// The program's bytes tell their 16K page of the ROM: 0 and 1 for the first 32K, then 2 on.
void numbered_pages(const RomFile& file, std::span<u8> bytes) {
    if (file.region->region != REGION_TYPE_CPU1 || file.entry->offset != 0) return;
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i >> 14);
}

TEST(OmegaFighter, TheBankTakesTheLowFourBitsAndStartsOnTheThirdPage) {
    BoardRig board("omegaf", numbered_pages);
    EXPECT_EQ(board.read(0x8000), 2);
    for (const auto& [written, page] : {std::pair{1, 1}, {3, 3}, {0x12, 2}, {0x15, 5}}) {
        board.write(0xc002, u8(written));
        EXPECT_EQ(board.read(0x8000), page) << written;
    }
}

}  // namespace
}  // namespace vesk

// Mat Mania and Mania Challenge: the background pages and their scroll, the sprites, the palette
// RAM and the latches between the 6502 and the 68705.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 page0_codes = 0x2000, page0_colors = 0x2200, page1_codes = 0x2400;
constexpr u32 page1_colors = 0x2600, pageselect = 0x3000, scroll = 0x3020;

// Cell n is column n >> 5 from the right and row n & 31; rows 16-31 come upside down.
TEST(MatmaniaVideo, PageCellsLandByColumnAndRowAndTheLowerHalfIsFlipped) {
    BoardRig board("matmania", graphics_of(0x00));
    board.write(page0_codes + 0x21, 0x42);
    board.write(page0_colors + 0x21, 0x28);  // colour 2, code bit 8
    EXPECT_EQ(corner_of({.set = 1, .code = 0x142, .color = 2}), pixel(224, 16));

    board.write(page1_codes + 0x31, 0x17);
    board.write(page1_colors + 0x31, 0x10);
    board.write(pageselect, 1);
    board.write(scroll, 0x80);  // row 17's 272 shows at 144; its own top row is at the bottom
    EXPECT_EQ(corner_of({.set = 1, .code = 0x17, .color = 1}), pixel(224, 159));
}

// Mania Challenge takes two code bits from the colour byte's bits 0-1.
TEST(MatmaniaVideo, ManiaChallengePagesTakeTheirCodeFromTheLowColourBits) {
    BoardRig board("maniach", graphics_of(0x00));
    board.write(page0_codes + 0x1e1, 0x99);  // column 15, row 1: the left edge
    board.write(page0_colors + 0x1e1, 0x33);
    EXPECT_EQ(corner_of({.set = 1, .code = 0x399, .color = 3}), pixel(0, 16));
}

TEST(MatmaniaVideo, SpritesAndTextLandWhereTheirBytesSay) {
    BoardRig board("matmania", graphics_of(0x00));
    board.write_bytes(0x0780, {0x20 | 0x08 | 0x01, 0x34, 0x70, 0x40});
    board.write_bytes(0x0784, {0x00, 0x35, 0x70, 0x60});  // bit 0 clear: not shown
    EXPECT_EQ(corner_of({.set = 2, .code = 0x234, .color = 1}), pixel(239 - 0x40, 128));
    EXPECT_EQ(corner_of({.set = 2, .code = 0x35, .color = 0}), nowhere);

    board.write(0x1000 + 0x45, 0x21);  // column 2, row 5
    board.write(0x1400 + 0x45, 0x23);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x321, .color = 2}), pixel(8 * 29, 40));
}

TEST(MatmaniaPalette, TheRamColoursTakeTheirGunsFromThreeBanks) {
    BoardRig board("matmania");
    board.write(0x3050 + 0x03, 0x0f);
    board.write(0x3050 + 0x13, 0x01);
    board.write(0x3050 + 0x23, 0x08);
    EXPECT_EQ(palette_get_color(64 + 3), (Rgb{0xff, 0x0e, 0x8f}));
}

constexpr int mcu = 2;
constexpr u32 mcu_data = 0x3040, mcu_status = 0x3041;
constexpr u32 port_a = 0, port_b = 1, port_c = 2, ddr_a = 4, ddr_b = 5;

TEST(ManiachMcu, TheLatchesCarryAByteEachWayAndTheStatusShowsWhatWaits) {
    BoardRig board("maniach");
    EXPECT_EQ(board.read(mcu_status), 3);
    board.write(ddr_b, 0x06, mcu);
    board.write(port_b, 0x02, mcu);  // B1 high, B2 low

    board.write(mcu_data, 0xa5);
    EXPECT_EQ(board.read(mcu_status), 1);
    EXPECT_EQ(board.read(port_c, mcu) & 3, 3);  // main sent, the microcontroller not
    board.write(port_b, 0x00, mcu);             // B1 falls: the byte is taken
    EXPECT_EQ(board.read(mcu_status), 3);
    EXPECT_EQ(board.read(port_a, mcu), 0xa5);

    board.write(mcu_data, 0x5a);
    board.write(port_b, 0x00, mcu);  // B1 stays low: no edge, nothing taken
    EXPECT_EQ(board.read(mcu_status), 1);
    EXPECT_EQ(board.read(port_a, mcu), 0xa5);
    board.write(port_b, 0x02, mcu);
    board.write(port_b, 0x00, mcu);
    EXPECT_EQ(board.read(port_a, mcu), 0x5a);

    board.write(ddr_a, 0xff, mcu);
    board.write(port_a, 0x3c, mcu);
    board.write(port_b, 0x04, mcu);  // B2 rises: port A's latch goes to the main CPU
    EXPECT_EQ(board.read(mcu_status), 2);
    EXPECT_EQ(board.read(port_c, mcu) & 3, 0);
    EXPECT_EQ(board.read(mcu_data), 0x3c);
    EXPECT_EQ(board.read(mcu_status), 3);
}

}  // namespace
}  // namespace vesk

// Zero Zone: a tile's pens pixel by pixel at its place down its column, the switch banks where the
// program reads them, and the picture kept in its bitmap after a write of the same word and after
// a loaded state, worked out from the board's own description.
#include <gtest/gtest.h>

#include "support/dots.h"
#include "support/element_probe.h"
#include "support/state_probe.h"

namespace vesk {
namespace {

constexpr u32 tiles = 0x09ce00;
constexpr u32 tile = 2 * 32 + 3;  // column 2, row 3: at (16, 24)

// Element 0xabc (32 bytes, 4 a row): a nibble a pixel, the high nibble first.
RomFiller marked_element() {
    return graphics_with({{REGION_TYPE_GFX1, 0xabc * 32, {0x12, 0x34, 0x56, 0x78, 0x9a}}});
}

TEST(ZerozoneProbe, ATileLandsDownItsColumnWithItsPens) {
    BoardRig board("zerozone", marked_element());
    board.write<u16>(tiles + 2 * tile, 0x3abc);
    board.draw();
    // Colour code 3 is entries 0x30 + pen.
    const Dot dots[] = {{16, 24, 0x31}, {17, 24, 0x32}, {18, 24, 0x33}, {19, 24, 0x34},
                        {20, 24, 0x35}, {23, 24, 0x38}, {16, 25, 0x39}, {17, 25, 0x3a},
                        {18, 25, 0x30}, {24, 24, 0x00}};
    expect_dots(board, dots);
}

// DIP 1 (port 3) is the word at 0x08000a, DIP 2 (port 4) the high byte at 0x080008.
TEST(ZerozoneProbe, TheSwitchBanksReadWhereTheProgramLooks) {
    BoardRig board("zerozone");
    set_switches(3, 0x5a);
    set_switches(4, 0xc3);
    EXPECT_EQ(board.read<u16>(0x08000a) & 0xff, 0x5a);
    EXPECT_EQ(board.read<u16>(0x080008), 0xc300);
}

// The tiles are drawn into a bitmap that keeps them; a loaded state shows the saved words.
TEST(ZerozoneProbe, ALoadedStateShowsTheSavedTiles) {
    BoardRig board("zerozone", marked_element());
    board.write<u16>(tiles + 2 * tile, 0x3abc);
    board.draw();
    board.write<u16>(tiles + 2 * tile, 0x3abc);
    board.draw();
    EXPECT_EQ(board.color_at(16, 24), 0x31u) << "the same word again";
    expect_a_load_to_show_the_saved_writes(
        board, [&] { board.write<u16>(tiles + 2 * tile, 0x3abc); },
        [&] { board.write<u16>(tiles + 2 * tile, 0x5abc); },
        [&] {
            board.draw();
            return std::vector<u32>{board.color_at(16, 24), board.color_at(17, 25)};
        });
}

}  // namespace
}  // namespace vesk

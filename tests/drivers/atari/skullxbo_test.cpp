// Skull & Crossbones: the motion objects' bank on an address line, and the commands that the text
// RAM holds for each band of 8 lines.
#include <gtest/gtest.h>

#include "drivers/atari/atari_mo.h"
#include "drivers/atari/atari_pf.h"
#include "drivers/atari/atarigen.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 text_ram = 0xffc000;

u32 text_word(u32 row, u32 col) { return text_ram + (row * 64 + col) * 2; }

BoardRig skullxbo_board() {
    return BoardRig("skullxbo", patterned_rom_with({{"5150", {}}, {"5151", {}}}));
}

TEST(SkullxboBoard, AddressBit10SelectsTheObjectBank) {
    BoardRig board = skullxbo_board();
    board.write<u16>(0xff0400, 0);
    EXPECT_EQ(atarimo_get_bank(0), 1);
    board.write<u16>(0xff03fe, 0);
    EXPECT_EQ(atarimo_get_bank(0), 0);
}

TEST(SkullxboBoard, ABandCommandWithBit15RaisesTheScanlineInterrupt) {
    BoardRig board = skullxbo_board();
    board.run_frames(1);
    EXPECT_EQ(atarisvc_scanline_int_state(), 0);
    board.write<u16>(text_word(5, 42), 0x8000);
    board.run_frames(1);
    EXPECT_EQ(atarisvc_scanline_int_state(), 1);
}

// A word whose low four bits are 0xd sets the scroll, counted from the band's first line.
TEST(SkullxboBoard, ABandCommandSetsTheYScrollFromItsLine) {
    BoardRig board = skullxbo_board();
    board.write<u16>(text_word(5, 50), u16(100 << 7 | 0xd));
    board.write<u16>(text_word(6, 51), u16(300 << 7 | 0xc));  // not a scroll
    board.run_frames(2);
    EXPECT_EQ(ataripf_get_yscroll(0), 100 - 40);
    EXPECT_EQ(atarimo_get_yscroll(0), 100 - 40);
}

}  // namespace
}  // namespace vesk

// Batman: the scroll commands in the text rows, and the latch that banks the characters.
#include <gtest/gtest.h>

#include "core/state_image.h"
#include "drivers/atari/atari_an.h"
#include "drivers/atari/atari_mo.h"
#include "drivers/atari/atari_pf.h"
#include "support/board_rig.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

constexpr u32 video_control = 0x3effc0;
constexpr u32 text_ram = 0x3f8000;
constexpr u32 latch = 0x260050;

// A program that waits at 0x400 with its interrupts masked, as the 68000 comes out of reset.
BoardRig batman_board() {
    std::vector<u8> high(0x20000, 0), low(0x20000, 0);
    const u16 words[] = {0x0010, 0xff00, 0x0000, 0x0400};  // the stack, then the start
    for (u32 i = 0; i < 4; ++i) {
        high[i] = u8(words[i] >> 8);
        low[i] = u8(words[i]);
    }
    high[0x200] = 0x60;  // BRA.S to itself
    low[0x200] = 0xfe;
    return BoardRig("batman", patterned_rom_with({{"085-2030.10r", high}, {"085-2031.7r", low}}));
}

TEST(BatmanBoard, TheTextRowsScrollThePlayfieldOnlyWhileRowScrollingIsOn) {
    for (const bool enabled : {false, true}) {
        BoardRig board = batman_board();
        if (enabled) board.write<u16>(video_control + 10 * 2, 0x2000);
        // Row 2's first command: playfield 0's y scroll, 0x55, from scanline 16.
        board.write<u16>(text_ram + (2 * 64 + 48) * 2, u16(0x55 << 7 | 15));
        board.run_frames(2);  // the chain of band calls starts after the first frame
        EXPECT_EQ(ataripf_get_yscroll(0), enabled ? 0x55 : 0) << "enabled " << enabled;
    }
}

// The video controller's registers are the board's state too: a new run that loads the state has
// no other copy of them.
TEST(BatmanBoard, ALoadedStateKeepsTheRowScrollingItWasSavedWith) {
    BoardRig board = batman_board();
    board.write<u16>(video_control + 10 * 2, 0x2000);
    const std::vector<u8> saved = state_image_save();
    board.write<u16>(video_control + 10 * 2, 0);
    ASSERT_TRUE(state_image_load(saved));
    board.write<u16>(text_ram + (2 * 64 + 48) * 2, u16(0x55 << 7 | 15));
    board.run_frames(2);
    EXPECT_EQ(ataripf_get_yscroll(0), 0x55);
}

// A scroll register sets 9 bits: the scrolls that the replay at each frame hands to the motion
// objects and the playfield stay within them, whatever a loaded state holds.
TEST(BatmanBoard, ALoadedStatesScrollsStayWithinTheirBits) {
    BoardRig board = batman_board();
    std::vector<u8> image = state_image_save();
    set_state_entry<int>(image, "atarivc 0 7", 0x7ffffff0);   // playfield 0's y scroll
    set_state_entry<int>(image, "atarivc 0 12", 0x7ffffff0);  // the motion objects'
    ASSERT_TRUE(state_image_load(image));
    board.run_frames(2);
    EXPECT_EQ(ataripf_get_yscroll(0), 0x1f0);
    EXPECT_EQ(atarimo_get_yscroll(0), 0x1f0);
}

TEST(BatmanBoard, TheCharacterBankFollowsLatchBits12To14) {
    BoardRig board = batman_board();
    board.write<u16>(latch, 0x3010);
    EXPECT_EQ(atarian_get_bank(0), 0x30000);
    board.write<u16>(latch, 0x7010);
    EXPECT_EQ(atarian_get_bank(0), 0x70000);
}

}  // namespace
}  // namespace vesk

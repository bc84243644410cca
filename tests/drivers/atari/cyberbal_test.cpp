// Cyberball: the extra 68000 runs once the main one releases it, the band commands in the text
// RAM, of which a word with bit 0 set is none, and the two inputs that choose the screen shown.
#include <gtest/gtest.h>

#include "base/guarded_alloc.h"
#include "core/state_image.h"
#include "drivers/atari/atari_an.h"
#include "drivers/atari/atari_pf.h"
#include "drivers/atari/program_pair.h"
#include "support/board_rig.h"
#include "support/fake_host.h"

namespace vesk {
namespace {

constexpr u32 left_text = 0xff6000;
constexpr u32 extra_ram = 0xffa000;  // written by the extra CPU, read by both
constexpr u32 release = 0xfd6000;

// The extra CPU writes 0x4321 to its RAM, then waits.
std::vector<u8> extra_program(bool odd) {
    return program_chip({{0x000, {0x00ff, 0xf000, 0x0000, 0x0400}},
                         {0x400, {0x33fc, 0x4321, 0x00ff, 0xa000, 0x60fe}}},
                        odd);
}

BoardRig cyberbal_board() {
    return BoardRig("cyberbal", patterned_rom_with({{"4123.1m", idle_chip(false)},
                                                    {"4124.1k", idle_chip(true)},
                                                    {"2127.3c", extra_program(false)},
                                                    {"2128.1b", extra_program(true)}}));
}

TEST(CyberbalBoard, TheExtraCpuRunsOnlyOnceReleased) {
    BoardRig board = cyberbal_board();
    board.run_frames(2);
    EXPECT_EQ(board.read<u16>(extra_ram), 0);
    board.write<u16>(release, 0);
    board.run_frames(2);
    EXPECT_EQ(board.read<u16>(extra_ram), 0x4321);
}

// The first band's commands lie in the last text row; every other row's x scroll word is no
// command.
TEST(CyberbalBoard, ABandCommandWithBit0SetIsIgnored) {
    for (const auto& [word, xscroll] :
         {std::pair{u16(100 << 7), 208}, std::pair{u16(100 << 7 | 1), 0}}) {
        BoardRig board = cyberbal_board();
        for (u32 row = 0; row < 31; ++row) board.write<u16>(left_text + (row * 64 + 51) * 2, 1);
        board.write<u16>(left_text + (31 * 64 + 51) * 2, word);
        board.run_frames(2);
        EXPECT_EQ(ataripf_get_xscroll(0), xscroll) << word;
    }
}

// The inputs are looked at as the interrupts change, which the extra CPU's vertical blank does
// once it runs. The right screen's colours are the upper 2048 of the palette.
TEST(CyberbalBoard, TheSelectInputsChooseTheScreenShown) {
    BoardRig board = cyberbal_board();
    board.write<u16>(release, 0);
    const auto shows_right = [&] {
        board.draw();
        return board.color_at(0, 0) >= 0x800 && board.color_at(300, 100) >= 0x800;
    };
    board.run_frames(2);
    EXPECT_FALSE(shows_right());
    fake_host.hold(KEY_0);  // "Select Right Screen"
    board.run_frames(2);
    fake_host.release(KEY_0);
    board.run_frames(2);
    EXPECT_TRUE(shows_right()) << "it stays once chosen";
    fake_host.hold(KEY_9);
    board.run_frames(2);
    EXPECT_FALSE(shows_right());
    fake_host.release(KEY_9);
}

// A loaded state may claim a second screen for the two-player board, whose maps give it none: the
// text RAM that the four-player board's right screen left behind, gone with its run, stays unread.
TEST(CyberbalBoard, ALoadedStateGivesTheOneScreenBoardNoSecondScreen) {
    BoardRig board("cyberb2p");
    u8* const gone = GuardedBlock(0x2000).data();
    atarian_1_base = {reinterpret_cast<u16*>(gone), 0x2000};
    std::vector<u8> image = state_image_save();
    constexpr size_t header = 32;
    std::fill(image.begin() + header, image.end(), 2);  // two screens, among much else
    ASSERT_TRUE(state_image_load(image));
    board.run_frames(2);
    atarian_1_base = {};
}

}  // namespace
}  // namespace vesk

// Atari System 2: the T-11's program banks, the interrupt enables, and the scroll registers' bank
// bits that extend the playfield's tile codes.
#include <gtest/gtest.h>

#include "cpu/t11/t11.h"
#include "drivers/atari/atari_an.h"
#include "drivers/atari/atari_mo.h"
#include "drivers/atari/atari_pf.h"
#include "drivers/atari/atarigen.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 bankselect = 0x1400;
constexpr u32 interrupt_enable = 0x1600;
constexpr u32 xscroll = 0x1700;
constexpr u32 yscroll = 0x1780;

TEST(AtariSystem2, ABankWordPointsItsWindowAndTheInstructionPagesIntoTheRom) {
    BoardRig board("720");
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU1);
    rom[0x20000] = 0x34;
    rom[0x20001] = 0x12;
    rom[0x8e000] = 0x78;
    rom[0x8e001] = 0x56;
    board.write<u16>(bankselect, 0x0400);  // index 1
    EXPECT_EQ(board.read<u16>(0x4000), 0x1234);
    EXPECT_EQ(cpunum_get_reg(0, T11_REG_B2), 0x20000u);
    board.write<u16>(bankselect + 2, 0xf000);  // index 60
    EXPECT_EQ(board.read<u16>(0x6000), 0x5678);
    EXPECT_EQ(cpunum_get_reg(0, T11_REG_B3), 0x8e000u);
}

TEST(AtariSystem2, TheVerticalBlankInterruptsOnlyWhileEnabled) {
    BoardRig board("paperboy");
    board.run_frames(2);
    EXPECT_EQ(atarisvc_video_int_state(), 0);
    board.write<u16>(interrupt_enable, 0x08);
    board.run_frames(2);
    EXPECT_EQ(atarisvc_video_int_state(), 1);
}

// Tile bit 10 picks the bank bits of the y scroll register over those of the x scroll.
TEST(AtariSystem2, TheScrollRegistersBankBitsExtendTheTileCodes) {
    BoardRig board("paperboy");
    board.write<u16>(xscroll, 0x0005);
    board.write<u16>(yscroll, 0x0019);  // bit 4: the scroll itself waits for the next frame
    EXPECT_EQ(ataripf_get_bank(0), 0x950000);
    const std::span<u32> lookup = ataripf_get_lookup(0);
    const u32 from_x = lookup[0x9500 | 0x3] >> 8 & 0xff;
    const u32 from_y = lookup[0x9500 | 0x4 | 0x1] >> 8 & 0xff;
    EXPECT_EQ(from_x, 0x3u | 5 << 2);
    EXPECT_EQ(from_y, 0x1u | 9 << 2);
}

// Element 1 of the text layer's set is solid pen 1.
std::vector<u8> solid_character_1() {
    std::vector<u8> rom(0x20, 0);
    std::fill(rom.begin() + 16, rom.end(), 0x0f);
    return rom;
}

TEST(AtariSystem2, ACharacterChangedAfterAFrameIsDrawnAnew) {
    BoardRig board("paperboy", patterned_rom_with({{"vid_t06", solid_character_1()}}));
    const u32 cell = 0x2000 + (3 * 64 + 5) * 2;  // row 3, column 5 of the text layer
    const u32 color = 0x40 + 2 * 4 + 1;          // colour 2's pen 1
    board.write<u16>(cell, 0x4001);
    board.draw();
    const Rectangle drawn = board.extent_of(color);
    EXPECT_EQ(drawn.min_x, 40);
    EXPECT_EQ(drawn.min_y, 24);
    EXPECT_EQ(drawn.width(), 8);
    EXPECT_EQ(drawn.height(), 8);
    board.write<u16>(cell, 0x0000);
    board.draw();
    EXPECT_TRUE(board.extent_of(color).empty()) << "character 0 shows what lies below";
}

// Cyberball's two screens start the second map of each layer. A board of one screen, started
// after it in the same process, has none: the second map's timer and tables were that run's, and
// a loaded state that names the map must find nothing there.
TEST(AtariSystem2, NoSecondMapOfAnEarlierTwoScreenBoardOutlivesItsRun) {
    {
        const BoardRig two_screens("cyberbal");
        ASSERT_FALSE(ataripf_get_vram(1).empty());
        ASSERT_FALSE(atarimo_get_code_lookup(1).empty());
        ASSERT_FALSE(atarian_get_lookup(1).empty());
    }
    const BoardRig board("ssprint");
    EXPECT_FALSE(ataripf_get_vram(0).empty());
    EXPECT_TRUE(ataripf_get_vram(1).empty());
    EXPECT_TRUE(atarimo_get_code_lookup(1).empty());
    EXPECT_TRUE(atarian_get_lookup(1).empty());
}

}  // namespace
}  // namespace vesk

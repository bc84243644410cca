// Return of the Jedi: the NVRAM's write enable, the latches between the CPUs, the program bank and
// the speech strobe.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;

TEST(ReturnOfTheJedi, NvramTakesWritesOnlyWhileEnabled) {
    BoardRig board("jedi");
    board.write(0x0800, 0x55);
    EXPECT_EQ(board.read(0x0800), 0x00);
    board.write(0x1c00, 0);  // enable
    board.write(0x0800, 0x55);
    EXPECT_EQ(board.read(0x0800), 0x55);
    board.write(0x1c01, 0);  // disable
    board.write(0x0800, 0xaa);
    EXPECT_EQ(board.read(0x0800), 0x55);
}

TEST(ReturnOfTheJedi, ACommandWaitsForTheSoundCpu) {
    BoardRig board("jedi");
    const u8 idle = board.read(0x0c01);
    board.write(0x1f00, 0x42);
    board.write(0x1f00, 0x43);  // overwrites the first
    board.run_frames(1);
    EXPECT_EQ(board.read(0x1c01, sound_cpu) & 0xc0, 0x80);
    EXPECT_EQ(board.read(0x0c01) ^ idle, 0x40);
    EXPECT_EQ(board.read(0x1800, sound_cpu), 0x43);
    EXPECT_EQ(board.read(0x1c01, sound_cpu) & 0xc0, 0x00);

    board.write(0x1400, 0x99, sound_cpu);  // the reply
    EXPECT_EQ(board.read(0x0c01) ^ idle, 0x20);
    EXPECT_EQ(board.read(0x1400), 0x99);
    EXPECT_EQ(board.read(0x0c01), idle);
}

TEST(ReturnOfTheJedi, TheHighestBankBitWins) {
    BoardRig board("jedi");
    const u8* const rom = region_base(REGION_TYPE_CPU1);
    board.write(0x1f80, 0x02);
    EXPECT_EQ(board.read(0x4123), rom[0x14123]);
    board.write(0x1f80, 0x00);  // stays
    EXPECT_EQ(board.read(0x4123), rom[0x14123]);
    board.write(0x1f80, 0x06);
    EXPECT_EQ(board.read(0x4123), rom[0x18123]);
}

// The background gives bits 0-3 of the colour, the sprites bits 4-7 and the characters bits 8-9.
TEST(ReturnOfTheJedi, TheLayersAreOredIntoOneColour) {
    const std::vector<u8> ones(0x8000, 0xff);
    BoardRig board("jedi", patterned_rom_with({{"11t_215.bin", {0}},
                                               {"06r_126.bin", ones},
                                               {"06n_127.bin", ones},
                                               {"01h_130.bin", ones},
                                               {"01f_131.bin", ones},
                                               {"01m_128.bin", ones},
                                               {"01k_129.bin", ones},
                                               {"136030.117", std::vector<u8>(0x400, 0x0f)},
                                               {"136030.118", std::vector<u8>(0x400, 0x0f)}}));
    board.write(0x1e87, 0);                    // the video on
    board.write_bytes(0x37c0 + 0, {0});        // sprite 0: code 0,
    board.write_bytes(0x37c0 + 128, {100});    // y 100, so at line 141,
    board.write_bytes(0x37c0 + 256, {50});     // x 50, so at 48
    for (int frame = 0; frame < 2; ++frame) {  // the sprite drawn afresh each time
        board.draw();
        EXPECT_EQ(board.color_at(48, 141), 0xffu);
        EXPECT_EQ(board.color_at(55, 156), 0xffu);
        EXPECT_EQ(board.color_at(56, 141), 0x0fu);
        EXPECT_EQ(board.color_at(100, 20), 0x0fu);
    }
    board.write(0x1e87, 1);
    board.draw();
    EXPECT_EQ(board.color_at(100, 20), 1024u);
}

}  // namespace
}  // namespace vesk

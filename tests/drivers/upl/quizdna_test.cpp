// The quiz board of NMK and Face: the video mirror in ROM bank 0, which starts cleared and which
// the bank register cannot leave the region from, and the tall sprites' tile order.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 bank_port = 0xc0;
constexpr u32 screen_port = 0xd0;

TEST(QuizDNA, TheVideoMirrorStartsClearedInEveryRun) {
    {
        BoardRig board("quizdna");
        board.out(bank_port, 0);
        board.write(0x8010, 0x5a);
        board.write(0xa020, 0xa5);
        EXPECT_EQ(board.read(0x8010), 0x5a);
        EXPECT_EQ(board.read(0x9010), 0x5a);  // the foreground's second copy
        EXPECT_EQ(board.read(0xa020), 0xa5);
    }
    BoardRig board("quizdna");
    board.out(bank_port, 0);
    for (u32 address = 0x8000; address < 0xc000; ++address) {
        ASSERT_EQ(board.read(address), 0) << std::hex << address;
    }
}

TEST(QuizDNA, BanksPastTheRegionWrapInsideIt) {
    BoardRig board("quizdna");
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU1);
    board.out(bank_port, 0x3f);
    const u32 wrapped = (0x10000 + 0x3f * 0x4000) % u32(rom.size());
    EXPECT_EQ(board.read(0x8123), rom[wrapped + 0x123]);
}

TEST(QuizDNA, GekiretsuScramblesTheBankNumber) {
    BoardRig gekiretu("gekiretu");
    gekiretu.out(bank_port, 0x0a);  // bank 0, the mirror
    gekiretu.write(0x8000, 0x77);
    EXPECT_EQ(gekiretu.read(0x8000), 0x77);
}

TEST(QuizDNA, ATallSpriteStepsThroughCodesByXor) {
    BoardRig board("quizdna", graphics_of(0x00));
    board.out(screen_port, 0x20);
    // y 0x40, four tiles tall; x 0x48, which the board moves to 0x80; code 0x11; colour 2.
    board.write_bytes(0xe000, {0x40, 0xc0, 0x48, 0x00, 0x11, 0x00, 0x02, 0x00});
    board.draw();
    const u32 expected[] = {0x11, 0x10, 0x13, 0x12};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(corner_of({.set = 2, .code = expected[k], .color = 2}),
                  pixel(0x80, 0x40 + 16 * k))
            << k;
    }
}

TEST(QuizDNA, TheScreenIsBlackUntilTheProgramEnablesIt) {
    BoardRig board("quizdna");
    board.draw();
    EXPECT_EQ(board.extent_of(board.color_at(100, 100)), (Rectangle{64, 447, 16, 239}));
}

}  // namespace
}  // namespace vesk
